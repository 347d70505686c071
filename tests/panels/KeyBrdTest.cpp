// The on-screen keyboard: key places and velocities, the octave strip, the channel menu, touch mode,
// the drag of its top band, and that no note is left sounding.

#include "PanelsOnWire.h"

#include "panels/KeyBrd.h"
#include "panels/OctaveKeyClass.h"
#include "panels/PianoKey.h"
#include "panels/i_Image.h"
#include "support/PictureSheet.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtLabel.h"
#include "widgets/WheelCnt.h"
#include "widgets/WidgetTestSupport.h"

// Checks the on-screen keyboard first through its static rules, then as a component whose MIDI
// output is captured. The rules cover key places, the velocity for a height, the strip's mapping
// of pixels to notes and the channel label's place. The component tests compare the bytes that
// went out: a note is the octave times 12 plus the key index, sent on the hub's current channel.
// Octave, channel, touch mode and the held-key flag live in the hub. Hub channels count from 0,
// while noteOn and noteOff take them from 1.
TEST (KeyBrdRules, KeysLieWhereTheKeyTableSays)
{
    // An octave is seven white keys, 7 * 60 = 420 pixels, so key 25 lies two octaves right of key
    // 1: 162 + 840 = 1002. Black keys are 39 wide and overlap their white neighbours.
    const struct
    {
        int index;
        juce::Rectangle<int> bounds;
    } keys[] = {
        { 0, { 130, 61, 60, 390 } },   { 1, { 162, 61, 39, 237 } },  { 2, { 190, 61, 60, 390 } },
        { 3, { 239, 61, 39, 237 } },   { 4, { 250, 61, 60, 390 } },  { 5, { 310, 61, 60, 390 } },
        { 6, { 343, 61, 39, 237 } },   { 8, { 411, 61, 39, 237 } },  { 10, { 477, 61, 39, 237 } },
        { 11, { 490, 61, 60, 390 } },  { 12, { 550, 61, 60, 390 } }, { 25, { 1002, 61, 39, 237 } },
        { 35, { 1330, 61, 60, 390 } },
    };
    for (const auto& k : keys)
        EXPECT_EQ (KeyBrd::keyBounds (k.index), k.bounds) << k.index;
    // White key w lies at 130 + 60 w.
    for (int i = 0, w = 0; i < KeyBrd::numKeys; ++i)
    {
        if (KeyBrd::keyTable[(size_t) (i % 12)].type == PianoKey::white)
        {
            EXPECT_EQ (KeyBrd::keyBounds (i).getX(), 130 + 60 * w) << i;
            ++w;
        }
    }
}

TEST (KeyBrdRules, VelocityDependsOnHowFarDownTheKeyIsHit)
{
    // Velocity climbs by one per pixel to 127, then falls by one per pixel, and is held at 5 or
    // more. White keys peak at row 241: 200 gives 127 - 41 = 86, 300 gives 127 - 59 = 68, and 370
    // would give -2, so it becomes 5. Black keys peak at row 127: 236 gives 127 - 109 = 18.
    const struct
    {
        int type, y, velocity;
    } cases[] = {
        { PianoKey::white, 0, 5 }, // the top 119 pixels give the lowest velocity
        { PianoKey::white, 100, 5 },   { PianoKey::white, 119, 5 },   { PianoKey::white, 120, 6 },
        { PianoKey::white, 200, 86 },  { PianoKey::white, 241, 127 }, // the loudest row
        { PianoKey::white, 242, 126 }, { PianoKey::white, 300, 68 },  { PianoKey::white, 370, 5 },
        { PianoKey::black, 0, 5 },     { PianoKey::black, 100, 100 }, { PianoKey::black, 127, 127 },
        { PianoKey::black, 130, 124 }, { PianoKey::black, 236, 18 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (PianoKey::velocityFor (c.type, c.y), c.velocity) << c.type << " at " << c.y;
}

TEST (KeyBrdRules, OctaveStripMapsPixelsAndNotes)
{
    const std::pair<int, int> pixels[] = { { 0, 0 },   { 1, 4 },   { 4, 10 },   { 11, 26 },
                                           { 12, 25 }, { 36, 75 }, { 60, 125 }, { 127, 266 } };
    for (const auto& [note, pixel] : pixels)
        EXPECT_EQ (OctaveKeyClass::pixelOfNote (note), pixel) << note;

    // The x is divided by a white key's width and rounded down, so only white notes come out: 89.4
    // / 3.573 is just over 25, that is 3 octaves and 4 white keys, note 36 + 7 = 43.
    const std::pair<float, int> notes[] = {
        { 0.0f, 0 },   { 3.6f, 2 },   { 7.2f, 4 },     { 10.8f, 5 },  { 14.3f, 7 }, { 17.9f, 9 },
        { 21.5f, 11 }, { 25.1f, 12 }, { 75.1f, 36 },   { 89.4f, 43 }, // a white key per 3.573 pixels
        { -0.5f, 0 },  { -30.0f, 0 }, { -1000.0f, 0 }, // left of the picture: the lowest note, never below
    };
    for (const auto& [x, note] : notes)
        EXPECT_EQ (OctaveKeyClass::noteFromX (x), note) << x;

    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2; adding 0.5 and cutting off
    // would turn 2.5 into 3.
    const std::pair<float, int> rounded[] = {
        { 0.5f, 0 }, { 1.5f, 2 }, { 2.5f, 2 }, { 323.4f, 323 }, { -0.5f, 0 }
    };
    for (const auto& [value, expected] : rounded)
        EXPECT_EQ (roundFloatToInt (value), expected) << value;
}

class KeyBoard : public PanelsOnWire
{
protected:
    void SetUp() override
    {
        PanelsOnWire::SetUp();
        keyboard = std::make_unique<KeyBrd> (hub());
        keyboard->setBounds (0, 338, 1024, 460);
        keyboard->setVisible (true);
    }

    void TearDown() override
    {
        // The keyboard goes before the base is torn down, because its destructor still sends
        // note-offs for sounding keys.
        keyboard.reset();
        PanelsOnWire::TearDown();
    }

    // The index counts semitones from the leftmost C. The pointer is dereferenced unchecked, so
    // the index must be below KeyBrd::numKeys.
    PianoKey& key (int index) { return *keyboard->getKey (index); }

    std::unique_ptr<KeyBrd> keyboard;
};

TEST_F (KeyBoard, BuiltInOctaveThreeWithItsChildrenInPlace)
{
    EXPECT_EQ (hub().keyboardOctave, 3);
    EXPECT_EQ (keyboard->getOctaveStrip()->getNote(), 36);
    EXPECT_EQ (keyboard->getOctaveStrip()->getBounds(), juce::Rectangle<int> (360, 22, 322, 21));
    EXPECT_EQ (keyboard->getKeyLabel (0)->getText(), "C-3");
    // Labels count white keys, not semitones: label 7 is the second C, and label 3 sits over key
    // 5, both at x 310.
    EXPECT_EQ (keyboard->getKeyLabel (7)->getText(), "C-4");
    EXPECT_EQ (keyboard->getKeyLabel (20)->getText(), "B-5");
    EXPECT_EQ (keyboard->getKeyLabel (21)->getText(), "");
    EXPECT_EQ (keyboard->getKeyLabel (3)->getBounds(), juce::Rectangle<int> (310, 51, 60, 10));
    EXPECT_EQ (keyboard->getChannelLabel()->getText(), "Channel  1");
    EXPECT_EQ (keyboard->getChannelLabel()->getBounds(), juce::Rectangle<int> (878, 20, 84, 24));
    EXPECT_EQ (keyboard->getPitchWheel()->getBounds(), juce::Rectangle<int> (12, 160, 44, 200));
    EXPECT_EQ (keyboard->getPitchWheel()->value, 64.0f);
    EXPECT_TRUE (keyboard->getPitchWheel()->hasSpring());
    EXPECT_EQ (keyboard->getModWheel()->getBounds(), juce::Rectangle<int> (76, 160, 44, 200));
    EXPECT_EQ (keyboard->getModWheel()->value, 0.0f);
    EXPECT_EQ (keyboard->getTopStrip()->getBounds(), juce::Rectangle<int> (0, 0, 1024, 51));
    EXPECT_EQ (keyboard->getSidePanel()->getBounds(), juce::Rectangle<int> (0, 51, 129, 400));
    EXPECT_EQ (keyboard->getTouchModeButton()->getText(), "Touch Mode OFF");
    // Black keys must stay in front, since they overlap the white ones: key 1 reaches from 162 to
    // 201, and key 2 begins at 190.
    EXPECT_TRUE (key (1).isAlwaysOnTop());
    EXPECT_FALSE (key (0).isAlwaysOnTop());
}

TEST (KeyBrdRules, TheChannelLabelMovesOnlyWhenItsPlaceRunsOutOfTheKeyboard)
{
    // The octave strip spans x 360..682.
    const struct
    {
        // x is width - 84, at most 878. Once that drops below 682 + 8 = 690, the label jumps to
        // 360 - 8 - 84 = 268: 774 still gives 690, but 773 would give 689.
        int width, x;
        const char* why;
    } cases[] = {
        { 1400, 878, "a wide keyboard: its own place" },
        { 962, 878, "the narrowest that keeps it" },
        { 961, 877, "one pixel in" },
        { 774, 690, "flush right, 8 pixels from the strip" },
        { 773, 268, "no room right of the strip: left of it, 8 pixels away" },
        { 736, 268, "the narrow window" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (KeyBrd::channelLabelBounds (c.width), juce::Rectangle<int> (c.x, 20, 84, 24)) << c.why;
}

TEST_F (KeyBoard, OnlyKeysAndLabelsThatLieWholeInsideShow)
{
    // White key w shows if its right edge, 190 + 60 w, fits the width; a black key also needs the
    // white key to its right. At 1125 that makes 16 white keys, two octaves plus C and D, and with
    // the C# between them 24 + 3 = 27 keys.
    const struct
    {
        int width, keys, labels;
        const char* why;
    } cases[] = {
        { 1024, 24, 14, "two octaves from C: the next C (970..1030) would be cut" },
        { 1390, 36, 21, "every key: the last white one ends at 1390 (the empty 22nd label lies beyond)" },
        { 736, 17, 10, "up to E above the middle octave's C (670..730)" },
        { 1125, 27, 16,
          "up to D (1030..1090): D# (1079..1118) would stand alone past it, its E (1090..1150) cut" },
        { 1150, 29, 17, "D# comes with E" },
    };
    for (const auto& c : cases)
    {
        keyboard->setSize (c.width, 460);
        int keys = 0, labels = 0;
        for (int i = 0; i < KeyBrd::numKeys; ++i)
            if (key (i).isVisible())
            {
                EXPECT_LE (key (i).getRight(), c.width) << c.why;
                // Key i + 1 exists for every black key, because the last key, 35, is a white B.
                if (key (i).getType() == PianoKey::black)
                    EXPECT_TRUE (key (i + 1).isVisible()) << c.why << ": black key " << i << " alone";
                ++keys;
            }
        for (int k = 0; k < KeyBrd::numLabels; ++k)
            labels += keyboard->getKeyLabel (k)->isVisible() ? 1 : 0;
        EXPECT_EQ (keys, c.keys) << c.why;
        EXPECT_EQ (labels, c.labels) << c.why;
        EXPECT_EQ (keyboard->getChannelLabel()->getBounds(), KeyBrd::channelLabelBounds (c.width)) << c.why;
        EXPECT_EQ (keyboard->getTopStrip()->getWidth(), c.width) << c.why;
    }

    // A sounding key that goes ends its note.
    keyboard->setSize (1390, 460);
    // Key 30 is an F# at 343 + 840 = 1183, so it fits in 1390 pixels but not in 1024.
    key (30).pressAt (200);
    ASSERT_TRUE (key (30).isSounding());
    keyboard->setSize (1024, 460);
    EXPECT_FALSE (key (30).isSounding());
}

TEST_F (KeyBoard, AKeyPlaysByItsHeightAndItsReleaseSendsTheNoteOff)
{
    EXPECT_EQ (sentBy ([&] { key (0).pressAt (200); }), std::vector<Bytes> ({ noteOn (1, 36, 86) }));
    EXPECT_TRUE (hub().keyMouseHeld.load());
    EXPECT_EQ (key (0).getVelocity(), 86);
    // Pressing again while it sounds does nothing.
    EXPECT_TRUE (sentBy ([&] { key (0).noteOn (241); }).empty());
    EXPECT_EQ (sentBy ([&] { key (0).release(); }), std::vector<Bytes> ({ noteOff (1, 36) }));
    EXPECT_FALSE (hub().keyMouseHeld.load());

    EXPECT_EQ (sentBy ([&] { key (13).pressAt (130); }), std::vector<Bytes> ({ noteOn (1, 49, 124) }));
    EXPECT_EQ (sentBy ([&] { key (13).release(); }), std::vector<Bytes> ({ noteOff (1, 49) }));

    // More than 370 pixels down plays nothing and lights nothing.
    EXPECT_TRUE (sentBy ([&] { key (2).pressAt (371); }).empty());
    EXPECT_FALSE (key (2).isSounding());
    key (2).release();
}

TEST_F (KeyBoard, NotesAboveTheRangeAreNotSentButTheKeyStillLights)
{
    keyboard->setOctave (10);
    EXPECT_EQ (keyboard->getKeyLabel (14)->getText(), "C-12");
    // Octave 10 starts at note 120, so key 7 is 127, the last MIDI note, and key 8 would be 128.
    // Neither its press nor its release may be sent, since a MIDI data byte ends at 127.
    EXPECT_EQ (sentBy ([&] { key (7).pressAt (200); }), std::vector<Bytes> ({ noteOn (1, 127, 86) }));
    EXPECT_TRUE (sentBy ([&] { key (8).pressAt (200); }).empty());
    EXPECT_TRUE (key (8).isSounding());
    EXPECT_TRUE (sentBy ([&] { key (8).release(); }).empty());
    key (7).release();
}

TEST_F (KeyBoard, TheNoteOffGoesWhereTheNoteWentEvenAfterOctaveAndChannelChanges)
{
    EXPECT_EQ (sentBy ([&] { key (4).pressAt (241); }), std::vector<Bytes> ({ noteOn (1, 40, 127) }));
    keyboard->setOctave (5);
    hub().setCurrentChannel (4);
    // Key 4 would now stand for note 64 on channel 5. The note-off has to use the note and channel
    // of the press, or note 40 would go on sounding.
    EXPECT_EQ (sentBy ([&] { key (4).release(); }), std::vector<Bytes> ({ noteOff (1, 40) }));
}

TEST_F (KeyBoard, HidingOrDeletingTheKeyboardEndsItsNotes)
{
    sentBy ([&] { key (0).pressAt (200); });
    EXPECT_EQ (sentBy ([&] { keyboard->setVisible (false); }), std::vector<Bytes> ({ noteOff (1, 36) }));
    EXPECT_FALSE (hub().keyMouseHeld.load()) << "no key is held any more";
    EXPECT_TRUE (sentBy ([&] { key (0).release(); }).empty());

    keyboard->setVisible (true);
    sentBy ([&] { key (2).pressAt (200); });
    EXPECT_EQ (sentBy ([&] { keyboard.reset(); }), std::vector<Bytes> ({ noteOff (1, 38) }));
}

TEST_F (KeyBoard, OctaveStripReleaseMovesTheKeysAndSilencesTheChannel)
{
    auto& strip = *keyboard->getOctaveStrip();
    hub().setCurrentChannel (2);
    // The pointer marks the middle of the two-octave window: x / 1.2 - 30 pixels of the picture.
    strip.pointerAt (1.2f * (30.0f + 5.0f * 25.0f + 1.0f));
    // The pointer stood at 1.2 * 156 = 187.2, which gives picture pixel 126 and white key 35, the
    // C of octave 5. The extra pixel matters: 125 / 3.573 is just below 35 and would pick the B,
    // note 59.
    EXPECT_EQ (strip.getNote(), 60);
    const auto sent = sentBy (
        [&]
        {
            // Change messages normally wait for the message loop, so the test posts the strip's
            // message and delivers it at once, inside sentBy, to catch what the keyboard sends.
            strip.sendChangeMessage();
            strip.dispatchPendingMessages();
        });
    EXPECT_EQ (hub().keyboardOctave, 5);
    EXPECT_EQ (strip.getNote(), 60);
    EXPECT_EQ (keyboard->getKeyLabel (0)->getText(), "C-5");
    ASSERT_EQ (sent.size(), 128u);
    for (int note = 0; note < 128; ++note)
        EXPECT_EQ (sent[(size_t) note], noteOff (3, note));
    EXPECT_EQ (sentBy ([&] { key (0).pressAt (200); }), std::vector<Bytes> ({ noteOn (3, 60, 86) }));
    key (0).release();

    // Near its left edge the strip picks note 0; outside the strip nothing changes.
    strip.pointerAt (3.0f);
    EXPECT_EQ (strip.getNote(), 0);
    EXPECT_EQ (strip.getOctave(), 0);
    strip.pointerAt (-1.0f);
    // One pixel past the right edge would mean picture pixel 239 and a high note if it counted, so
    // the note 0 below shows that it was ignored.
    strip.pointerAt ((float) strip.getWidth() + 1.0f);
    EXPECT_EQ (strip.getNote(), 0);
}

TEST_F (KeyBoard, ChannelSixteenFromTheMenuTellsTheInstrumentAndTakesTheNotes)
{
    juce::PopupMenu shown;
    std::function<void (int)> answer;
    // Takes the place of showing the menu: it keeps the menu and its callback, so the test can
    // look through the items and answer later.
    keyboard->menuShower = [&] (const juce::PopupMenu& menu, std::function<void (int)> chosen)
    {
        shown = menu;
        answer = std::move (chosen);
    };
    keyboard->getChannelLabel()->pressAt (10, 10);
    keyboard->getChannelLabel()->dispatchPendingMessages();
    ASSERT_NE (answer, nullptr) << "a click on the label opens the menu";

    int channel16 = 0, items = 0;
    for (juce::PopupMenu::MenuItemIterator it (shown); it.next();)
    {
        ++items;
        if (it.getItem().text == "Channel 16")
            channel16 = it.getItem().itemID;
    }
    EXPECT_EQ (items, 16);
    // Item 16 stands for hub channel 15. Id 0 is not available for a channel, because JUCE reports
    // a dismissed menu with it.
    ASSERT_EQ (channel16, 16);
    std::vector<int> toldOwner;
    keyboard->onChannelChosen = [&] (int channel)
    {
        EXPECT_EQ (hub().getCurrentChannel(), channel) << "told once the channel is current";
        toldOwner.push_back (channel);
    };

    const auto sent = sentBy ([&] { answer (channel16); });
    EXPECT_EQ (toldOwner, std::vector<int> ({ 15 }));
    ASSERT_EQ (sent.size(), 1u);
    const auto& m = sent[0];
    ASSERT_EQ (m.size(), 8u);
    // One SysEx message, F0 to F7, carries the channel as 0x0F, counted from 0. Byte 4 falls
    // between the two comparisons, so its value is not checked.
    EXPECT_EQ (Bytes (m.begin(), m.begin() + 4), Bytes ({ 0xF0, 0x07, 0x46, 0x08 }));
    EXPECT_EQ (Bytes (m.begin() + 5, m.end()), Bytes ({ 0x40, 0x0F, 0xF7 }));
    EXPECT_EQ (hub().getCurrentChannel(), 15);
    EXPECT_EQ (keyboard->getChannelLabel()->getText(), "Channel  16");
    EXPECT_EQ (sentBy ([&] { key (0).pressAt (200); }), std::vector<Bytes> ({ noteOn (16, 36, 86) }));
    EXPECT_EQ (sentBy ([&] { key (0).release(); }), std::vector<Bytes> ({ noteOff (16, 36) }));

    // A dismissed menu changes nothing.
    EXPECT_TRUE (sentBy ([&] { answer (0); }).empty());
    EXPECT_EQ (hub().getCurrentChannel(), 15);
    EXPECT_EQ (toldOwner.size(), 1u);
}

TEST_F (KeyBoard, InTouchModeMovingAcrossKeysPlaysAndReleasesEach)
{
    keyboard->getTouchModeButton()->press();
    EXPECT_TRUE (hub().touchMode.load());
    EXPECT_EQ (keyboard->getTouchModeButton()->getText(), "Touch Mode ON");
    const auto sent = sentBy (
        [&]
        {
            for (int index : { 0, 2, 4 })
            {
                key (index).moveTo (200);
                key (index).leave();
            }
        });
    EXPECT_EQ (sent, std::vector<Bytes> ({ noteOn (1, 36, 86), noteOff (1, 36), noteOn (1, 38, 86),
                                           noteOff (1, 38), noteOn (1, 40, 86), noteOff (1, 40) }));
    EXPECT_FALSE (hub().keyMouseHeld.load()) << "touch mode holds nothing";

    keyboard->getTouchModeButton()->press();
    EXPECT_FALSE (hub().touchMode.load());
    EXPECT_EQ (keyboard->getTouchModeButton()->getText(), "Touch Mode OFF");
    EXPECT_TRUE (sentBy ([&] { key (0).moveTo (200); }).empty()) << "outside touch mode a move plays nothing";
}

TEST_F (KeyBoard, DraggingTheTopBandMovesTheKeyboardAndReportsTheEnd)
{
    testutil::ChangeCounter counter (*keyboard);
    // A press over the octave strip's width does not arm the drag.
    keyboard->pressAt ({ 400, 10 });
    EXPECT_FALSE (keyboard->isDragArmed());
    keyboard->pressAt ({ 200, 46 });
    EXPECT_FALSE (keyboard->isDragArmed()) << "below the band";
    keyboard->release();
    keyboard->dispatchPendingMessages();
    EXPECT_EQ (counter.count, 0);

    keyboard->pressAt ({ 200, 10 });
    EXPECT_TRUE (keyboard->isDragArmed());
    keyboard->dragTo ({ 210, 60 });
    EXPECT_EQ (keyboard->getPosition(), juce::Point<int> (0, 388));
    keyboard->dragTo ({ 210, 30 }); // the pointer moved 20 up from where the keyboard followed it
    // Drag points are relative to the keyboard, which moves along, so each drag adds its y minus
    // the pressed 10: 338 + 50 = 388, then 388 + 20 = 408. The 10 pixels sideways are ignored.
    EXPECT_EQ (keyboard->getPosition(), juce::Point<int> (0, 408));
    keyboard->release();
    keyboard->dispatchPendingMessages();
    EXPECT_EQ (counter.count, 1);
    EXPECT_EQ (keyboard->changeCode, 126);
    EXPECT_FALSE (keyboard->isDragArmed());
}

TEST_F (KeyBoard, PictureShowsKeysLightsStripAndLabels)
{
    keyboard->setTopLeftPosition (0, 0);
    key (0).pressAt (200); // C lit
    key (3).pressAt (200); // D# lit
    key (0).showLight();
    key (3).showLight();
    const auto image = testutil::drawWithProgramLook ([&] { return widgettest::render (*keyboard); });
    ASSERT_TRUE (testutil::writePictureToBuildFolder (image, "panels_keyboard.png").existsAsFile());

    // The points follow from the key bounds: y 400 lies below the black keys, which end at 61 +
    // 237 = 298, while x 182 and 258 fall inside black keys 1 and 3.
    const auto at = [&image] (int x, int y) { return image.getPixelAt (x, y); };
    // An unlit white key: light ivory below the black keys; a lit one amber.
    EXPECT_GT (at (220, 400).getBrightness(), 0.75f);
    EXPECT_LT (at (220, 400).getSaturation(), 0.2f);
    const auto litWhite = at (160, 400);
    EXPECT_GT (litWhite.getRed(), litWhite.getBlue() + 60) << "lit key";
    // An unlit black key is dark; the lit one is warm.
    EXPECT_LT (at (182, 200).getBrightness(), 0.3f);
    const auto litBlack = at (258, 150);
    EXPECT_GT (litBlack.getRed(), litBlack.getBlue() + 40);
    // The octave strip: darkened left of the window (octave 3 starts at picture pixel 75), bright inside.
    const auto stripY = 22 + 15;
    // The strip shows its picture 1.2 times as wide: 40 / 1.2 is pixel 33, left of the window's
    // start at 75, and 100 / 1.2 is pixel 83, inside it.
    EXPECT_LT (at (360 + 40, stripY).getBrightness(), 0.7f * at (360 + 100, stripY).getBrightness());
    EXPECT_GT (at (360 + 100, stripY).getBrightness(), 0.7f);
    // Key labels: light text on black above the keys.
    bool labelText = false;
    for (int x = 130; x < 190; ++x)
        labelText = labelText || at (x, 56).getBrightness() > 0.6f;
    EXPECT_TRUE (labelText);
    EXPECT_EQ (at (132, 52), juce::Colours::black);
    key (0).release();
    key (3).release();
}
