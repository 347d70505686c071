// The mixer panel over the processor and the simulated instrument: layout, the values shown, the
// controls that reach the instrument, the meters and the words for the owner.

#include "panels/ChMixerComp.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/ProcessorOverInstrument.h"
#include "instrument/WT5Class.h"
#include "look/FeelAndLook.h"
#include "look/GvtResor.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjProgramEditClass.h"
#include "support/PictureSheet.h"
#include "support/ProgramRecordBuilder.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using Command = testutil::SimulatedInstrument::ControllerCommand;

// The mixer's parameter number: sixteen positions a channel, both counted from 0. Channel 5's
// level (index 10) is 5 x 16 + 10 = 90. The panel event words checked below pack the pair the
// other way round, index x 16 + channel.
int position (int channel, int index)
{
    return channel * 16 + index;
}

// Matches the whole word, so an event of another kind, or one at the same position with another
// value, does not count.
bool contains (const juce::Array<ParameterEventWord>& events, int pos, int value)
{
    return events.contains (makeParameterEventWord (parameterChangedEvent, pos, value));
}
} // namespace

class MixerTest : public ProcessorOverInstrument
{
protected:
    void SetUp() override
    {
        ProcessorOverInstrument::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the next line would dereference a processor that may not exist.
        if (HasFatalFailure())
            return;
        mixer = std::make_unique<ChMixerComp> (*processor, look, &images);
        mixer->layOut (0, 64, 1024, 714);
        // Drains the events raised while the panel was built and laid out, so that a test finds
        // its own events and nothing older.
        hub().takeParameterEvents();
    }

    void TearDown() override
    {
        // The panel was built on the processor, so it has to go before the base fixture is torn
        // down.
        mixer.reset();
        ProcessorOverInstrument::TearDown();
    }

    // Polls until the command turns up anywhere in the instrument's list, whatever its place. An
    // equal command sent earlier would satisfy it too, so a test that asks several times needs
    // values that differ.
    bool instrumentHears (const Command& command)
    {
        return testutil::pumpUntil (
            [this, command]
            {
                // Held in a local so that begin and end belong to one and the same list.
                const auto commands = instrument->getControllerCommands();
                return std::find (commands.begin(), commands.end(), command) != commands.end();
            });
    }

    // auxTypes: record byte 108, bit 1 aux 1's type and bit 2 aux 2's (1 percent, 0 decibels).
    void loadProgram (int channel, const juce::String& name, int category, int subCategory, int auxTypes = 0)
    {
        // Fills the channel's edit buffer and nothing else: the program number at index 11 and the
        // bank's contents are set separately, and the header needs those as well to show a name.
        hub().getRoot().getProgramEdit (channel)->loadRecord (testutil::ProgramRecordBuilder (name)
                                                                  .byte (30, category)
                                                                  .byte (31, subCategory)
                                                                  .byte (108, auxTypes)
                                                                  .build());
    }

    // The program bank holds a record at each number from first to last: a channel's header names its
    // program only while the bank holds it.
    void bankHolds (int first, int last)
    {
        std::map<int, juce::MemoryBlock> records;
        for (int n = first; n <= last; ++n)
            records[n] = testutil::ProgramRecordBuilder().build();
        // Programs count from 0, so a bank reaching number last has last + 1 places: bankHolds (7,
        // 7) makes eight places with a record at 7 alone.
        hub().getProgramBank().bank.load (
            ObjProgramBankClass::typeCode,
            testutil::bankData (ObjProgramBankClass::typeCode, records, last + 1), 1, last + 1, true);
    }

    // The values of every control of a strip, and its two slot texts.
    juce::StringArray stripState (int channel)
    {
        juce::StringArray state;
        auto& strip = mixer->getStrip (channel);
        for (int i = 0; i < strip.getControlCount(); ++i)
            state.add (juce::String (strip.getControl (i).getValue()) + " " +
                       strip.getControl (i).getValueText());
        state.add (mixer->getHeaderRow().getSlot (channel).getNumberText());
        state.add (strip.getCategorySlot().getCategoryText());
        return state;
    }

    // Declared before the mixer, which is built with both, so that they are destroyed after it.
    FeelAndLook look;
    GvtResor images;
    std::unique_ptr<ChMixerComp> mixer;
};

TEST_F (MixerTest, TheStripsAreCentredInTheirDesignWidthAndNeverOverlap)
{
    const struct
    {
        // The margins fit (width - 974) / 2, rounded down and not below 0: 1100 gives 126 / 2 =
        // 63. The odd width 1025 settles the design width, since 51 / 2 gives 25 while the 973
        // pixels the channels really cover would give 26.
        int width, margin;
    } cases[] = { { 974, 0 }, { 1024, 25 }, { 1025, 25 }, { 1100, 63 }, { 973, 0 }, { 600, 0 }, { 0, 0 } };
    for (const auto& c : cases)
    {
        mixer->layOut (0, 64, c.width, 714);
        EXPECT_EQ (mixer->getMargin(), c.margin) << c.width;
        EXPECT_EQ (mixer->getBounds(), juce::Rectangle<int> (0, 64, c.width, 714));
        // The header row runs from the margin to the panel's right edge (as shown, scaled in a
        // panel narrower than the sixteen channels).
        const auto header = mixer->getHeaderRow().getBoundsInParent();
        EXPECT_EQ (header.getX(), c.margin) << c.width;
        EXPECT_EQ (header.getRight(), c.width) << c.width;
        // getBounds leaves out a component's transform and getBoundsInParent includes it. Below
        // 973 the row is scaled, so its plain bounds no longer equal the place it takes up in the
        // panel and are not compared.
        if (c.width >= 973)
            EXPECT_EQ (mixer->getHeaderRow().getBounds(),
                       juce::Rectangle<int> (c.margin, 0, c.width - c.margin, 88))
                << c.width;
        for (int k = 0; k < 16; ++k)
        {
            const auto b = mixer->getStrip (k).getBounds();
            // Strips are 58 wide at a pitch of 61, which leaves gaps of 3; the last one ends at 15
            // x 61 + 58 = 973 from the margin. These are unscaled bounds, so the same figures hold
            // for the narrow widths.
            EXPECT_EQ (b, juce::Rectangle<int> (c.margin + 61 * k, 88, 58, 570)) << c.width << " strip " << k;
            EXPECT_GE (b.getY(), mixer->getHeaderRow().getBottom()) << "strip " << k;
            if (k > 0)
            {
                EXPECT_FALSE (b.intersects (mixer->getStrip (k - 1).getBounds()))
                    << c.width << " strip " << k;
            }
        }
    }
    // A negative width must not give a negative margin.
    EXPECT_EQ (ChMixerComp::leftMargin (-50), 0);

    // Above the program selector the mixer is an 88-pixel strip: the header row and no strip.
    mixer->layOut (0, 64, 1024, 88);
    EXPECT_EQ (mixer->getHeaderRow().getBounds(), juce::Rectangle<int> (25, 0, 999, 88));
    // The strips keep their place from y = 88 down, and the panel now ends at 88, so they touch
    // its edge without overlapping it.
    for (int k = 0; k < 16; ++k)
        EXPECT_FALSE (mixer->getLocalBounds().intersects (mixer->getStrip (k).getBounds())) << k;
}

TEST (MixerRules, TheChannelsShrinkJustEnoughToShowWhole)
{
    // All sixteen channels span 973 x 658 (15 x 61 + 58 wide, 88 + 570 high); the foot bar covers a
    // page's last 4 rows.
    const struct
    {
        // The smaller of the two ratios wins, with 1 as the ceiling and 0.1 as the floor. At 736 x
        // 442 the height gives (442 - 4) / 658 = 0.67 against 736 / 973 = 0.76 for the width. At a
        // height of 88 the same sum would give 0.13, so there the height has to be left out.
        int width, height;
        float scale;
        const char* why;
    } cases[] = {
        { 1024, 684, 1.0f, "the window at 1024 x 768: room to spare" },
        { 973, 662, 1.0f, "exactly the channels' size" },
        { 736, 88, 736.0f / 973.0f, "the header row over the program selector: the width only" },
        { 1024, 88, 1.0f, "the header row in a wide window" },
        { 736, 442, 438.0f / 658.0f, "the narrow window's mixer page: the height counts most" },
        { 0, 714, 0.1f, "no width: the least scale" },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (ChMixerComp::contentScale (c.width, c.height), c.scale) << c.why;
}

TEST_F (MixerTest, AProgramShowsItsNumberNameAndCategoryAndRedrawsItsStrip)
{
    bankHolds (7, 7);
    loadProgram (2, "Warm Pad Strings", 5, 0, 0x02); // aux 1 in percent, aux 2 in decibels
    // The values go into the hub first; the single update at index 11 further down must then make
    // the strip read all of them again.
    hub().storeParameterValue (position (2, 9), -20);
    hub().storeParameterValue (position (2, 10), -12);
    hub().storeParameterValue (position (2, 4), 50);
    hub().storeParameterValue (position (2, 7), 0);
    hub().storeParameterValue (position (2, 1), 1);

    // Index 11 holds the channel's program number. Number 7 is in the bank, so the header can take
    // the name and category from the record loaded above.
    mixer->updateParameter (position (2, 11), 7);
    auto& slot = mixer->getHeaderRow().getSlot (2);
    EXPECT_EQ (slot.getNumberText(), "0007");
    EXPECT_EQ (slot.getNameLines().first, "Warm Pad");
    EXPECT_EQ (slot.getNameLines().second, "Strings");
    EXPECT_EQ (slot.getCategory(), 5);
    auto& strip = mixer->getStrip (2);
    EXPECT_EQ (strip.getCategorySlot().getCategoryText(), "STR/PADS");

    const struct
    {
        int index, value;
        const char* text;
    } shown[] = {
        { 9, -20, "L: 20" }, { 10, -12, "-12 dB" }, { 4, 50, "50%" }, { 7, 0, "OFF" }, { 1, 1, "ON" }
    };
    for (const auto& s : shown)
    {
        EXPECT_EQ (strip.getControl (s.index).getValue(), s.value) << s.index;
        EXPECT_EQ (strip.getControl (s.index).getValueText(), s.text) << s.index;
    }

    // A short name padded in its record stays on one line.
    loadProgram (2, "Rhodes 73", 2, 1);
    mixer->updateParameter (position (2, 11), 7);
    EXPECT_EQ (slot.getNameLines().first, "Rhodes 73");
    EXPECT_EQ (slot.getNameLines().second, "");

    // Numbers are padded to four digits, and a longer one is shown whole. The first pair spells
    // out its type because the list's element type cannot be deduced from the braced ones.
    for (const auto& [program, text] :
         { std::pair<int, const char*> (123, "0123"), { 8191, "8191" }, { 12345, "12345" } })
    {
        mixer->updateParameter (position (2, 11), program);
        EXPECT_EQ (slot.getNumberText(), text);
        // A number the bank does not hold shows alone, though the channel's edit buffer holds a
        // record (that of a program that left the bank).
        EXPECT_EQ (slot.getNameLines().first, "") << text;
        EXPECT_EQ (slot.getCategory(), 0) << text;
    }
}

TEST_F (MixerTest, TheProgramBankAndNumberPositionsAreNotShown)
{
    mixer->refreshProgramNames();
    const auto before = stripState (5);
    // Positions of the mixer run from 0 to 16 x 16 - 1 = 255. Indexes 14 and 15 lie inside that
    // range but have nothing on the strip to change; -1 and 300 lie outside it and must be
    // ignored.
    mixer->updateParameter (position (5, 14), 9);
    mixer->updateParameter (position (5, 15), 99);
    mixer->updateParameter (-1, 5);
    mixer->updateParameter (300, 5); // a received controller, not a mixer position
    EXPECT_EQ (stripState (5), before);
}

TEST_F (MixerTest, HidingParksThePanelAndRestoringMakesTheMixerTheCurrentPageAgain)
{
    hub().currentPage = 122;
    mixer->showPanel();
    EXPECT_TRUE (mixer->isShown());
    EXPECT_EQ (hub().currentPage, 113);
    EXPECT_EQ (hub().previousPage, 122);

    mixer->hidePanel();
    EXPECT_FALSE (mixer->isShown());
    EXPECT_FALSE (mixer->isVisible());
    // Parking overwrites the panel's bounds, so restorePanel has to bring back those of the last
    // layOut, here the one made in SetUp.
    EXPECT_EQ (mixer->getBounds(), juce::Rectangle<int> (-4000, 50, 50, 50));

    // Another page takes over while the mixer is parked. Finding 117 in previousPage afterwards
    // shows that restorePanel reads the page current at that moment instead of keeping the 122
    // from showPanel.
    hub().currentPage = 117;
    mixer->restorePanel();
    EXPECT_EQ (mixer->getBounds(), juce::Rectangle<int> (0, 64, 1024, 714));
    EXPECT_TRUE (mixer->isVisible());
    EXPECT_EQ (hub().currentPage, 113);
    EXPECT_EQ (hub().previousPage, 117);
}

TEST_F (MixerTest, MovingStripFivesLevelSendsTheMixerControllerAndPostsTheParameterEvent)
{
    mixer->refreshProgramNames();
    auto& fader = mixer->getStrip (5).getControl (Mixer_Channel::level);

    // The fader's top is its maximum, +24 dB; far below its track it stops at -96 dB.
    fader.pressAt (20, 100);
    fader.dragTo (20, 6);
    EXPECT_EQ (hub().getParameterValue (90), 24);
    EXPECT_EQ (fader.getValue(), 24);
    EXPECT_EQ (fader.getValueText(), "24 dB");
    fader.dragTo (20, 900);
    fader.releaseAt (20, 900);
    EXPECT_EQ (hub().getParameterValue (90), -96);

    // The value reached in mid-drag must go out as well as the one at release.
    EXPECT_TRUE (instrumentHears ({ 5, { 1, 0, 1, 0, 20 }, 24 }));
    EXPECT_TRUE (instrumentHears ({ 5, { 1, 0, 1, 0, 20 }, -96 }));
    const auto events = hub().takeParameterEvents();
    EXPECT_TRUE (contains (events, 90, 24));
    EXPECT_TRUE (contains (events, 90, -96));
    // A level is not one of the slot words the owner reads.
    EXPECT_EQ (mixer->pendingWords(), 0);
}

TEST_F (MixerTest, PanGoesOutAsTheCommandAndAsController10)
{
    mixer->refreshProgramNames();
    // The event names index 9 on channel 3 with the value 20; true lets it be sent on.
    mixer->handleControlEvent (makePanelEventWord (GvtCont::kindChange, 9, 15, 3, 20), true);
    EXPECT_EQ (hub().getParameterValue (position (3, 9)), 20);
    EXPECT_TRUE (instrumentHears ({ 3, { 1, 0, 1, 0, 22 }, 20 }));
    // 0xB3 is a MIDI control change on channel 3 counted from 0, and controller 10 is pan. Its
    // data byte cannot be negative, so the signed pan is shifted: 20 arrives as 83.
    EXPECT_TRUE (instrument->waitForReceived (
        [] (const testutil::Bytes& m) { return m.size() == 3 && m[0] == 0xB3 && m[1] == 10 && m[2] == 83; }));
}

TEST_F (MixerTest, AWheelNotchOnAChainBoxStepsFromTheStoredChainAndSendsIt)
{
    const struct
    {
        int stored;
        float wheel;
        int applied;
        const char* why;
    } cases[] = {
        { 0, 1.0f, 1, "from NONE up to the first chain" },
        { 12, 1.0f, 13, "one up" },
        { 12, -1.0f, 11, "one down" },
        { 1, -1.0f, 0, "from the first chain down to NONE" },
        { 3000, 1.0f, 3001, "a number above 2048 steps from itself" },
    };
    // Index 3 is the AUX 1 chain, so channel 5's position is 83.
    const int pos = position (5, 3);
    loadProgram (5, "Chained", 1, 0);
    auto& edit = *hub().getRoot().getProgramEdit (5);
    for (const auto& c : cases)
    {
        // Both the hub and the box start from the stored number, and the words left so far are
        // thrown away, so the comparison below sees this notch alone.
        hub().storeParameterValue (pos, c.stored);
        mixer->updateParameter (pos, c.stored);
        mixer->takeWords();
        auto& box = mixer->getStrip (5).getControl (Mixer_Channel::aux1Chain);
        box.wheelBy (c.wheel);
        EXPECT_EQ (hub().getParameterValue (pos), c.applied) << c.why;
        EXPECT_EQ (box.getValue(), c.applied) << c.why;
        // 0x35 is 53 = 3 x 16 + 5, the chain's index and then the channel. The word tells where
        // the change was and not the new number, so it is the same in every case.
        EXPECT_EQ (mixer->takeWords(), juce::Array<PanelEventWord> ({ 0x000C000000350000ull })) << c.why;
        EXPECT_TRUE (instrumentHears ({ 5, { 1, 0, 5, 1, 1 }, c.applied })) << c.why;
        EXPECT_TRUE (contains (hub().takeParameterEvents(), pos, c.applied)) << c.why;
        // The channel's program names the chain too: AUX 1's reference at record bytes 121-122.
        EXPECT_EQ (edit.getAux1FxChain(), c.applied) << c.why;
    }
    // The steps must write AUX 1's reference alone, leaving the program's other two chains at
    // NONE.
    EXPECT_EQ (edit.getInsertFxChain(), 0);
    EXPECT_EQ (edit.getAux2FxChain(), 0);
}

TEST_F (MixerTest, OnlyChangesTogglesAndStepsAreAppliedAndOnlyWhenSending)
{
    mixer->refreshProgramNames();
    const auto before = stripState (6);
    const int levelBefore = hub().getParameterValue (position (6, 10));
    // A change of level is of a kind that would be applied, but with sending off it must do
    // nothing. The three events after it have sending on and are refused for their kind.
    mixer->handleControlEvent (makePanelEventWord (GvtCont::kindChange, 10, 15, 6, 3), false);
    mixer->handleControlEvent (makePanelEventWord (GvtCont::kindEnter, 10, 15, 6, 3), true);
    mixer->handleControlEvent (makePanelEventWord (GvtCont::kindExit, 10, 15, 6, 3), true);
    mixer->handleControlEvent (makePanelEventWord (GvtCont::kindValueMenu, 10, 15, 6, 3), true);
    EXPECT_EQ (stripState (6), before);
    EXPECT_EQ (hub().getParameterValue (position (6, 10)), levelBefore);
    EXPECT_TRUE (hub().takeParameterEvents().isEmpty());

    // A toggle (the allocation lamp) and a step (an output switch) are applied.
    mixer->getStrip (6).getControl (Mixer_Channel::fxAllocation).pressAt (5, 5);
    EXPECT_EQ (hub().getParameterValue (position (6, 2)), 1);
    auto& output = mixer->getStrip (6).getControl (Mixer_Channel::aux2Output);
    output.pressAt (5, 5);
    output.releaseAt (5, 5);
    EXPECT_EQ (hub().getParameterValue (position (6, 8)), 1);
    EXPECT_EQ (output.getValue(), 1);
}

TEST_F (MixerTest, ClicksOnAProgramSlotOrAChainBoxReachTheOwnerAsWords)
{
    testutil::ChangeCounter counter (*mixer);
    auto& slot = mixer->getHeaderRow().getSlot (9);
    slot.press();
    slot.release();
    // Notices travel in two stages: delivering the slot's message lets the mixer take over the
    // slot's word and queue a notice of its own, which reaches the counter at the second dispatch.
    // Reversing the two would leave the counter at 0.
    slot.dispatchPendingMessages();
    EXPECT_EQ (mixer->takeWords(),
               juce::Array<PanelEventWord> ({ 0x000C000000B90000ull })); // 185 = 11 x 16 + 9
    EXPECT_EQ (slot.pendingWords(), 0);
    mixer->dispatchPendingMessages();
    EXPECT_EQ (counter.count, 1);

    QJ7_SKIP_WITHOUT_DISPLAY();
    // A click on strip 4's AUX 2 box asks for the chain selector of that slot: code 18, slot 6.
    widgettest::OnDesktop desktop (*mixer);
    const auto box = mixer->getStrip (4).getControl (Mixer_Channel::aux2Chain).getBoundsInParent() +
                     mixer->getStrip (4).getPosition();
    desktop.click (box.getCentreX(), box.getCentreY());
    // The third field, 0x64, is 100 = 6 x 16 + 4: index 6 on channel 4.
    EXPECT_EQ (mixer->takeWords(), juce::Array<PanelEventWord> ({ 0x0012000600640000ull }));
}

TEST_F (MixerTest, ANoteOnRaisesOnlyItsStripsMeter)
{
    mixer->showNoteOn (3, 100);
    // Channels 16 and -1 do not exist. If they were clamped or wrapped to 15 or 0, those meters
    // would show 127.
    mixer->showNoteOn (16, 127);
    mixer->showNoteOn (-1, 127);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (mixer->getStrip (k).getMeter().getShownLevel(), k == 3 ? 100 : 0) << k;
}

TEST_F (MixerTest, ThePanelPicture)
{
    const char* names[] = { "Concert Grand", "Suitcase 73", "Clavinet D6", "Full Drawbars",
                            "Warm Pad Strings" };
    // Covers the numbers 100 + k given to the sixteen channels; outside the bank the header would
    // show the numbers without names.
    bankHolds (100, 115);
    for (int k = 0; k < 16; ++k)
    {
        loadProgram (k, names[k % 5], 1 + k % 10, k % 4);
        hub().storeParameterValue (position (k, 11), 100 + k);
        // The sixteen strips spread over the ranges: levels from 0 down to -90 dB, pans from -60
        // to 60.
        hub().storeParameterValue (position (k, 10), -6 * k);
        hub().storeParameterValue (position (k, 9), 8 * k - 60);
        hub().storeParameterValue (position (k, 0), k);
    }
    hub().setCurrentChannel (4);
    // Brings everything stored above onto the strips at once, without an update for each position.
    mixer->refreshProgramNames();
    mixer->showNoteOn (4, 100);

    const auto picture = testutil::drawWithProgramLook ([this] { return widgettest::render (*mixer); });
    EXPECT_TRUE (testutil::writePictureToBuildFolder (picture, "mixer_panel.png").existsAsFile());

    // The gaps between the strips show the panel's own colour; the strips do not.
    const int margin = mixer->getMargin();
    const juce::Colour panel (ChMixerComp::panelColour);
    for (int k = 0; k < 15; ++k)
    {
        // Within a pitch of 61, columns 0 to 57 belong to the strip and 58 to 60 to the gap, so 59
        // is the middle of the gap and 30 is well inside the strip. The loop stops at 14 because
        // no gap between strips follows the last one.
        EXPECT_EQ (picture.getPixelAt (margin + 61 * k + 59, 300), panel) << k;
        EXPECT_NE (picture.getPixelAt (margin + 61 * k + 30, 300), panel) << k;
    }
    // Channel 5 (current channel 4 counted from 0) is lit in the header row.
    const auto box = MixButt::highlightBounds (5).translated (margin, 0);
    // Two pixels in from the lower left corner is past the outline and in the fill; the left edge
    // at half height is the outline itself.
    EXPECT_EQ (picture.getPixelAt (box.getX() + 2, box.getBottom() - 3),
               juce::Colour (MixButt::highlightFill));
    EXPECT_EQ (picture.getPixelAt (box.getX(), box.getCentreY()), juce::Colour (MixButt::highlightOutline));
    // Strip 4's meter shows the note; strip 3's stays dark at the same place.
    const auto meterArea = mixer->getStrip (4).getMeter().getBounds() + mixer->getStrip (4).getPosition();
    const auto lit = picture.getPixelAt (meterArea.getCentreX(), meterArea.getBottom() - 5);
    // One pitch of 61 to the left is the same spot on strip 3's meter.
    const auto dark = picture.getPixelAt (meterArea.getCentreX() - 61, meterArea.getBottom() - 5);
    EXPECT_GT (lit.getBrightness(), dark.getBrightness() + 0.2f);
}
