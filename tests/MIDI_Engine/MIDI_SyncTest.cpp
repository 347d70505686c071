/*
 * Checks the sync panel's state, texts, change messages and painting, then the queues of
 * HandlerComp. The owner hands the panel a mode, a preset code, a rate and a table of delays; mode
 * 0 takes the table index from the rate, while mode 1 uses index 6. User actions go through
 * choosePreset(), chooseRate() and the slider, and a delay is stored at the current index only if
 * the table reaches that far. Change messages arrive through the message loop, so the tests run it
 * before they count.
 */
#include "MIDI_Engine/MIDI_Sync.h"
#include "MIDI_Engine/HandlerComp.h"
#include "support/PictureSheet.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
void deliverMessages()
{
    // Runs the message loop for 20 ms, since change messages are posted and not delivered within
    // the call that sends them.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

juce::Array<int> table()
{
    // Entry i holds 10 + i, so the value on the slider tells which index was read: 13 means index
    // 3, 16 means index 6.
    return { 10, 11, 12, 13, 14, 15, 16 };
}

struct MIDI_SyncTest : ::testing::Test
{
    // Delivers first and then counts. JUCE merges change messages that are still waiting, so this
    // has to be called after each action that is to be counted by itself.
    int changesSeen()
    {
        deliverMessages();
        return changes.count;
    }

    MIDI_Sync panel;
    // Declared after panel because it is built from it and listens to it.
    testutil::ChangeCounter changes{ panel };
};
} // namespace

TEST_F (MIDI_SyncTest, StartsEmptyAndTakesTheOwnersValues)
{
    EXPECT_EQ (panel.getWidth(), 400);
    EXPECT_EQ (panel.getHeight(), 200);
    EXPECT_EQ (panel.getRateIndex(), 0);
    EXPECT_TRUE (panel.getDelays().isEmpty());
    EXPECT_FALSE (panel.isPresetLabelShown());

    // In mode 0 the rate 3.0 becomes index 3, which picks "96000 Hz" and the delay 13.
    panel.setup (0, 401, 3.0, table());
    EXPECT_EQ (panel.getRateIndex(), 3);
    EXPECT_EQ (panel.getRateLabelText(), "96000 Hz");
    EXPECT_EQ (panel.getDelaySlider().getValue(), 13);
    EXPECT_FALSE (panel.isPresetLabelShown()) << "sample-rate mode has no preset";

    // In mode 1 the index is 6 whatever the rate; the rate 1.0 still picks the label "48000 Hz".
    // The delay stays hidden, as 402 is not the user preset.
    panel.setup (1, 402, 1.0, table());
    EXPECT_EQ (panel.getRateIndex(), 6);
    EXPECT_EQ (panel.getRateLabelText(), "48000 Hz");
    EXPECT_TRUE (panel.isPresetLabelShown());
    EXPECT_EQ (panel.getPresetLabelText(), "MEDIUM");
    EXPECT_FALSE (panel.isDelayShown());
    EXPECT_EQ (panel.getDelaySlider().getValue(), 16);
    // Values set by the owner are not announced back; only the user's actions send change
    // messages.
    EXPECT_EQ (changesSeen(), 0);
}

TEST_F (MIDI_SyncTest, TextsByCode)
{
    const char* rates[] = { "44100 Hz", "48000 Hz", "88200 Hz", "96000 Hz", "176400 Hz", "192000 Hz" };
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ (MIDI_Sync::sampleRateText (c), rates[c]);
    // Codes just outside the known ones, here 6 and -1 for rates and 404 for presets, give an
    // empty text.
    EXPECT_EQ (MIDI_Sync::sampleRateText (6), "");
    EXPECT_EQ (MIDI_Sync::sampleRateText (-1), "");
    EXPECT_EQ (MIDI_Sync::presetText (400), "USER");
    EXPECT_EQ (MIDI_Sync::presetText (403), "LARGE");
    EXPECT_EQ (MIDI_Sync::presetText (404), "");
    EXPECT_EQ (MIDI_Sync::presetMenu().getNumItems(), 4);
    EXPECT_EQ (MIDI_Sync::sampleRateMenu().getNumItems(), 6);
}

TEST_F (MIDI_SyncTest, ChoosingUserShowsTheDelayAndClearsTheCurrentOne)
{
    panel.setup (1, 402, 0.0, table());
    panel.choosePreset (400);
    EXPECT_TRUE (panel.isDelayShown());
    // Choosing 400 sets the entry at the current index, 6 in this mode, to 0. The slider is not
    // updated, so table and slider differ until the slider is moved.
    EXPECT_EQ (panel.getDelays()[6], 0);
    EXPECT_EQ (panel.getDelaySlider().getValue(), 16) << "the slider keeps showing its old value";
    EXPECT_EQ (panel.getPresetLabelText(), "USER");
    EXPECT_EQ (panel.getPreset(), 400);
    EXPECT_EQ (changesSeen(), 1);

    panel.choosePreset (403);
    EXPECT_FALSE (panel.isDelayShown());
    EXPECT_EQ (panel.getPreset(), 403);
    EXPECT_EQ (changesSeen(), 2);

    // A dismissed menu gives 0, which must neither change the preset nor send a message.
    panel.choosePreset (0); // the menu dismissed
    EXPECT_EQ (panel.getPreset(), 403);
    EXPECT_EQ (changesSeen(), 2);
}

TEST_F (MIDI_SyncTest, SliderChangesStoreTheDelayOfTheCurrentRate)
{
    panel.setup (1, 400, 0.0, table());
    panel.getDelaySlider().setValueAndNotify (250);
    EXPECT_EQ (changesSeen(), 1);
    EXPECT_EQ (panel.getDelays()[6], 250);
    EXPECT_EQ (panel.getPreset(), 400);
    panel.getDelaySlider().setValueAndNotify (300);
    EXPECT_EQ (changesSeen(), 2);
    EXPECT_EQ (panel.getDelays()[6], 300);

    // Rate menu items count from 1, so item 5 is index 4: "176400 Hz" and the delay 14. This also
    // moves the index away from 6, although the panel was set up in mode 1.
    panel.chooseRate (5);
    EXPECT_EQ (panel.getRateIndex(), 4);
    EXPECT_EQ (panel.getRateLabelText(), "176400 Hz");
    EXPECT_EQ (panel.getDelaySlider().getValue(), 14);
    // With six rates the valid items are 1 to 6; 7 and 0 lie just outside and leave the index at
    // 4.
    panel.chooseRate (7);
    panel.chooseRate (0);
    EXPECT_EQ (panel.getRateIndex(), 4);
}

TEST_F (MIDI_SyncTest, IndexesOutsideTheTableAreIgnored)
{
    // Before setup the table is empty: the preset menu and the slider store nothing.
    panel.choosePreset (400);
    EXPECT_TRUE (panel.getDelays().isEmpty());
    panel.getDelaySlider().setValueAndNotify (100);
    deliverMessages();
    EXPECT_TRUE (panel.getDelays().isEmpty());

    // A real sample rate instead of its code keeps the index within the table.
    panel.setup (0, 400, 44100.0, table());
    EXPECT_EQ (panel.getRateIndex(), 0);
    EXPECT_EQ (panel.getRateLabelText(), "");
    // The rate is a double, and C++ leaves the conversion of a value like 1.0e300 to int
    // undefined, so the range has to be judged before converting. Rates that are too low or too
    // high both end at index 0.
    panel.setup (0, 400, -3.0, table());
    panel.setup (0, 400, 1.0e300, table());
    EXPECT_EQ (panel.getRateIndex(), 0);

    // A short table from the owner: buffer-range mode points past it and nothing is written there.
    panel.setup (1, 400, 2.0, { 1, 2, 3 });
    EXPECT_EQ (panel.getRateIndex(), 6);
    panel.choosePreset (400);
    panel.getDelaySlider().setValueAndNotify (77);
    deliverMessages();
    EXPECT_EQ (panel.getDelays(), (juce::Array<int>{ 1, 2, 3 }));
}

TEST_F (MIDI_SyncTest, PlacementAndRender)
{
    // placement() sets the bounds and also makes the panel visible.
    panel.placement (5, 6, 400, 120);
    EXPECT_TRUE (panel.isVisible());
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (5, 6, 400, 120));

    panel.setup (1, 400, 1.0, table());
    panel.getDelaySlider().setLevel (120);

    const auto image = testutil::drawWithProgramLook (
        [this]
        {
            // A software image keeps its pixels in memory, where getPixelAt() can read them
            // directly. It has the size given to placement(), so panel and picture coordinates
            // agree.
            juce::Image picture (juce::Image::ARGB, 400, 120, true, juce::SoftwareImageType());
            juce::Graphics g (picture);
            g.fillAll (juce::Colour (0xff303236));
            panel.paintEntireComponent (g, true);
            return picture;
        });
    testutil::writePictureToBuildFolder (image, "MIDI_Sync.png");

    EXPECT_EQ (image.getPixelAt (217, 31), juce::Colour (0xff282828)) << "the preset label's fill";
    EXPECT_EQ (image.getPixelAt (216, 30), juce::Colour (0xff575757)) << "and its border";
}

TEST (HandlerComp, QueuesAndAnnouncements)
{
    HandlerComp handler;
    testutil::ChangeCounter changes (handler);

    // The two numbers go to different queues: the second, 6, to queue 1 and the first, 5, to queue
    // 2. With false as the last argument no change message is sent.
    handler.postPair (5, 6, false);
    deliverMessages();
    EXPECT_EQ (changes.count, 0);
    EXPECT_EQ (handler.getMarker(), 99);
    EXPECT_EQ (handler.getQueue (1), (juce::Array<int>{ 6 }));
    EXPECT_EQ (handler.getQueue (2), (juce::Array<int>{ 5 }));

    // Puts 7 in queue 5 and 0.5 in the levels. Messages are delivered after each call from here
    // on, as JUCE would otherwise merge waiting ones and the count would fall short of 4.
    handler.post (7, 0.5f);
    deliverMessages();
    EXPECT_EQ (changes.count, 1);
    handler.postThird (8);
    deliverMessages();
    handler.postFourth (9);
    deliverMessages();
    // Announces a change without queueing anything; it is the fourth message counted below.
    handler.notify();
    deliverMessages();
    EXPECT_EQ (changes.count, 4);
    EXPECT_EQ (handler.getQueue (5), (juce::Array<int>{ 7 }));
    EXPECT_EQ (handler.getQueue (3), (juce::Array<int>{ 8 }));
    EXPECT_EQ (handler.getQueue (4), (juce::Array<int>{ 9 }));
    EXPECT_EQ (handler.getLevels(), (juce::Array<float>{ 0.5f }));
}
