// The keyboard drawer, the foot bar's note player and the front-panel controls in the desktop
// window, with the processor over virtual devices and the simulated instrument.

#include "Main_Class/WindowTestSupport.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "MIDI_Engine/PortTestSupport.h"
#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"
#include "app/VorpexAudioProcessor.h"
#include "panels/KeyBrd.h"
#include "panels/KeyPlayClass.h"
#include "panels/OctaveKeyClass.h"
#include "panels/PianoKey.h"
#include "panels/kontrols.h"
#include "support/PictureSheet.h"
#include "support/ServerClick.h"
#include "widgets/ChannelCntrClass.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtCont.h"
#include "widgets/GvtLabel.h"
#include "widgets/WheelCnt.h"
#include "widgets/WidgetTestSupport.h"

#include <cstdlib>

using testutil::SimulatedInstrument;

class KeysWindow : public InstrumentWindowTest<>
{
protected:
    void afterWindow() override { instrument->clearLog(); }

    KeyBrd& keyboard() { return *main().getKeyboard(); }

    // The pointer as the component's own mouse handlers get it, with the message loop run after each
    // step. (The window's peer is not used: under a display shared with other test programs, their
    // windows may lie over this one.)
    enum class Pointer
    {
        move,
        down,
        drag,
        up
    };
    void mouse (juce::Component& c, juce::Point<int> p, Pointer what)
    {
        const auto e = widgettest::mouseAt (c, p.x, p.y);
        switch (what)
        {
            case Pointer::move:
                c.mouseMove (e);
                break;
            case Pointer::down:
                c.mouseDown (e);
                break;
            case Pointer::drag:
                c.mouseDrag (e);
                break;
            case Pointer::up:
                c.mouseUp (e);
                break;
        }
        settle();
    }
    void click (juce::Component& c, juce::Point<int> p)
    {
        mouse (c, p, Pointer::down);
        mouse (c, p, Pointer::up);
    }

    // A click through the window's peer: it reaches whatever the player sees at that point.
    void clickThroughWindow (juce::Component& c, juce::Point<int> p) { InstrumentWindowTest<>::click (c, p); }

    // The foot bar pressed, dragged with the mouse to `endY` (the bar's own coordinates: -170 is
    // 170 pixels above its top) and let go.
    void pullFootBarTo (int endY)
    {
        auto& foot = *main().getAppFoot();
        mouse (foot, { 200, 10 }, Pointer::move);
        mouse (foot, { 200, 10 }, Pointer::down);
        for (int step = 1; step <= 4; ++step)
            mouse (foot, { 200, 10 + (endY - 10) * step / 4 }, Pointer::drag);
        mouse (foot, { 200, endY }, Pointer::up);
    }

    // The top of the open keyboard: it rests on the foot bar.
    int bottomKeyboardY() { return main().getAppFoot()->getY() - 460; }

    bool received (const Bytes& message, int count = 1)
    {
        return instrument->waitForReceived ([message] (const Bytes& m) { return m == message; }, count);
    }
};

TEST_F (KeysWindow, PullingTheFootBarUpMoreThan170PixelsOpensTheKeyboard)
{
    ASSERT_NE (main().getKeyboard(), nullptr);
    EXPECT_FALSE (keyboard().isVisible()) << "built hidden";
    EXPECT_TRUE (keyboard().isAlwaysOnTop());
    EXPECT_EQ (keyboard().getOctaveStrip()->getNote(), 36);
    const auto closed = snapshot();

    pullFootBarTo (-170);
    EXPECT_FALSE (hub().keyboardVisible);
    EXPECT_FALSE (keyboard().isVisible());

    pullFootBarTo (-171);
    EXPECT_TRUE (hub().keyboardVisible);
    EXPECT_TRUE (keyboard().isVisible());
    EXPECT_EQ (keyboard().getBounds(), juce::Rectangle<int> (0, bottomKeyboardY(), main().getWidth(), 460));
    EXPECT_EQ (keyboard().getChannelLabel()->getText(), "Channel  1");

    const auto image = snapshot();
    testutil::writePictureToBuildFolder (image, "keys_drawer_open.png");
    const int top = keyboard().getY();
    // White key 2 (D) below the black keys, the black key C# in the keyboard's place.
    EXPECT_GT (image.getPixelAt (220, top + 61 + 330).getBrightness(), 0.75f);
    EXPECT_LT (image.getPixelAt (181, top + 61 + 100).getBrightness(), 0.3f);
    // The open keyboard rests on the foot bar, which stays in view below it as with the keyboard
    // closed: no key covers it.
    const auto footBar = main().getAppFoot()->getBounds();
    EXPECT_EQ (keyboard().getBottom(), footBar.getY());
    for (int x = 20; x < footBar.getWidth(); x += 50)
        for (int y = footBar.getY(); y < footBar.getBottom(); y += 4)
            ASSERT_EQ (image.getPixelAt (x, y), closed.getPixelAt (x, y)) << x << ", " << y;

    // With the keyboard open the foot bar does nothing; KEYS closes it.
    pullFootBarTo (-300);
    EXPECT_TRUE (keyboard().isVisible());
    main().getAppBar()->getTab (AppBar::keysTab)->notifyListeners();
    settle();
    EXPECT_FALSE (hub().keyboardVisible);
    EXPECT_FALSE (keyboard().isVisible());
    main().getAppBar()->getTab (AppBar::keysTab)->notifyListeners();
    settle();
    EXPECT_TRUE (keyboard().isVisible());
}

// A drag up on the foot bar, through the window's peer, opens the keyboard wherever along the bar
// it starts: over the note player's place (x 400 to 599), which the player does not draw over,
// as well as beside it. The drag goes to the window's top edge in one step.
TEST_F (KeysWindow, ADragUpFromAnywhereAlongTheFootBarOpensTheKeyboard)
{
    auto& foot = *main().getAppFoot();
    ASSERT_GT (foot.getWidth(), 1000) << "the bar reaches past the last point probed";
    ASSERT_GT (foot.getY(), 171) << "room above the bar for the drag";
    const struct
    {
        int x;
        int endY; // in the bar's coordinates: -171 is 171 pixels above its top
        bool opens;
        const char* why;
    } drags[] = {
        { 20, -171, true, "under the status text" },
        { 399, -171, true, "just left of the note player" },
        { 400, -171, true, "the note player's left edge" },
        { 500, -171, true, "the middle of the note player" },
        { 599, -171, true, "the note player's right edge" },
        { 600, -171, true, "just right of the note player" },
        { 1000, -171, true, "near the bar's right end" },
        { 500, -170, false, "over the note player, the same 170 pixels that do not open it elsewhere" },
        { 20, -170, false, "170 pixels do not open it" },
    };
    for (const auto& d : drags)
    {
        SCOPED_TRACE (juce::String (d.x) + " to " + juce::String (d.endY) + ": " + d.why);
        ASSERT_FALSE (keyboard().isVisible());
        drag (foot, { d.x, 10 }, { d.x, d.endY });
        EXPECT_EQ (hub().keyboardVisible, d.opens);
        EXPECT_EQ (keyboard().isVisible(), d.opens);
        if (d.opens)
            EXPECT_EQ (keyboard().getBounds(),
                       juce::Rectangle<int> (0, bottomKeyboardY(), main().getWidth(), 460));
        if (d.x == 500 && d.opens)
            screenshot ("keys_drawer_opened_over_the_note_player.png");
        main().setKeyboardVisible (false);
        settle();
    }
}

TEST_F (KeysWindow, AClickOnAWhiteKeyPlaysAtItsHeightAndTheReleaseEndsTheNote)
{
    main().showPanel (MainComp::keyboardCode, true, 0, 0, 0);
    settle();
    ASSERT_TRUE (keyboard().isVisible());
    auto& c3 = *keyboard().getKey (0);
    mouse (c3, { 30, 200 }, Pointer::down);
    EXPECT_TRUE (received ({ 0x90, 36, 86 })) << "200 pixels down a white key: velocity 86";
    mouse (c3, { 30, 200 }, Pointer::up);
    EXPECT_TRUE (received ({ 0x80, 36, 0 }));

    // The keyboard's modulation wheel plays controller 1 on the current channel.
    hub().setCurrentChannel (2);
    keyboard().getModWheel()->setValue (90, true);
    settle();
    EXPECT_TRUE (received ({ 0xB2, 1, 90 }));
    keyboard().getPitchWheel()->setValue (127, true);
    settle();
    EXPECT_TRUE (received ({ 0xE2, 0x00, 127 })) << "127 x 128 as a 14-bit bend";
    // A pitch bend from the instrument on the current channel shows on the wheel, and is not sent back.
    instrument->clearLog();
    instrument->send ({ 0xE2, 0x00, 0x20 }); // 4096: a quarter of the way
    EXPECT_TRUE (testutil::pumpUntil ([this] { return keyboard().getPitchWheel()->value == 32.0f; }));
    settle();
    EXPECT_EQ (instrument->countReceived ([] (const Bytes& m) { return (m[0] & 0xF0) == 0xE0; }), 0);

    // A key held when the window goes ends its note.
    auto& d3 = *keyboard().getKey (2);
    mouse (d3, { 30, 241 }, Pointer::down);
    EXPECT_TRUE (received ({ 0x92, 38, 127 }));
    window.reset();
    EXPECT_TRUE (received ({ 0x82, 38, 0 }));
}

TEST_F (KeysWindow, ChannelSixteenFromTheKeyboardMenuSelectsTheChannel)
{
    main().showPanel (MainComp::keyboardCode, true, 0, 0, 0);
    settle();
    keyboard().menuShower = [] (const juce::PopupMenu& menu, std::function<void (int)> chosen)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().text == "Channel 16")
                chosen (it.getItem().itemID);
    };
    click (*keyboard().getChannelLabel(), { 40, 12 });
    EXPECT_TRUE (instrument->waitForReceived (
        [] (const Bytes& m)
        {
            return m.size() == 8 && m[0] == 0xF0 && m[1] == 0x07 && m[2] == 0x46 && m[3] == 0x08 &&
                   m[5] == 0x40 && m[6] == 0x0F && m[7] == 0xF7;
        },
        1));
    EXPECT_EQ (hub().getCurrentChannel(), 15);
    EXPECT_EQ (keyboard().getChannelLabel()->getText(), "Channel  16");
}

TEST_F (KeysWindow, ShiftZOnTheFootBarPlayerPlaysNote36)
{
    auto* player = main().getAppFoot()->getKeyPlayer();
    ASSERT_NE (player, nullptr);
    bool zDown = true;
    player->isKeyDown = [&zDown] (int code) { return code == 'Z' && zDown; };
    // The player takes the keys while it has the focus; a click on it gives it the focus.
    EXPECT_TRUE (player->getWantsKeyboardFocus());
    EXPECT_TRUE (player->isShowing());
    player->keyPressed (juce::KeyPress ('Z', juce::ModifierKeys::shiftModifier, 'Z'));
    EXPECT_TRUE (received ({ 0x90, 36, 100 }));
    EXPECT_EQ (player->getStatusText(), "Play Chn: 1 Key: C3 Vel: 100");
    zDown = false;
    player->keyStateChanged (false);
    EXPECT_TRUE (received ({ 0x80, 36, 0 }));
}

TEST_F (KeysWindow, ControlsShowsTheFrontPanelAndKnobZeroOnChannelFiveSendsItsController)
{
    main().getAppBar()->getTab (AppBar::controlsTab)->notifyListeners();
    settle();
    auto* controls = main().getKontrols();
    ASSERT_NE (controls, nullptr);
    EXPECT_TRUE (controls->isVisible());
    EXPECT_EQ (controls->getBounds(),
               juce::Rectangle<int> (0, 64, main().getWidth(), main().getHeight() - 84));
    EXPECT_EQ (hub().currentPage, 111);

    click (*controls->getChannelButton (4), { 25, 18 });
    EXPECT_EQ (controls->getShownChannel(), 4);

    auto& knob = *controls->getKnob (0);
    mouse (knob, { 40, 30 }, Pointer::down);
    mouse (knob, { 40, 10 }, Pointer::drag);
    mouse (knob, { 40, -10 }, Pointer::drag);
    mouse (knob, { 40, -10 }, Pointer::up);
    EXPECT_TRUE (received ({ 0xB4, 19, 20 })) << "40 pixels up: 20 steps, controller 19 on MIDI channel 5";
    EXPECT_EQ (knob.getValue(), 20);
    EXPECT_EQ (controls->getChannelDisplay (4)->getSlot (0), 20);

    // A controller from the instrument reaches the page through the asynchronous update.
    instrument->send ({ 0xB4, 20, 99 });
    EXPECT_TRUE (testutil::pumpUntil ([controls] { return controls->getKnob (1)->getValue() == 99; }));
    instrument->send ({ 0xB7, 19, 50 });
    EXPECT_TRUE (
        testutil::pumpUntil ([controls] { return controls->getChannelDisplay (7)->getSlot (0) == 50; }));
    EXPECT_EQ (knob.getValue(), 20) << "channel 8 is not shown";

    const auto image = snapshot();
    testutil::writePictureToBuildFolder (image, "keys_front_panel_page.png");
    const auto box = controls->channelBoxArea().translated (0, 64);
    EXPECT_EQ (image.getPixelAt (box.getX() + 10, box.getBottom() - 5), juce::Colour (kontrols::boxColour));

    // Another page hides it; CONTROLS again starts on channel 1.
    main().getAppBar()->getTab (AppBar::mixerTab)->notifyListeners();
    settle();
    EXPECT_FALSE (controls->isVisible());
    main().getAppBar()->getTab (AppBar::controlsTab)->notifyListeners();
    settle();
    EXPECT_TRUE (controls->isVisible());
    EXPECT_EQ (controls->getShownChannel(), 0);
    EXPECT_EQ (controls->getChannelDisplay (4)->getSlot (1), 99) << "every channel refreshed";
}

TEST_F (KeysWindow, DraggingTheKeyboardDownClosesIt)
{
    main().showPanel (MainComp::keyboardCode, true, 0, 0, 0);
    settle();
    const int bottomY = bottomKeyboardY();
    ASSERT_EQ (keyboard().getY(), bottomY);

    // Its top band dragged down until its top is at y 449: it snaps back open.
    const auto drag = [this] (int dy)
    {
        auto& k = keyboard();
        mouse (k, { 200, 10 }, Pointer::down);
        mouse (k, { 200, 10 + dy }, Pointer::drag);
        mouse (k, { 200, 10 }, Pointer::up); // the keyboard followed the pointer
    };
    drag (449 - bottomY);
    EXPECT_TRUE (hub().keyboardVisible);
    EXPECT_TRUE (keyboard().isVisible());
    EXPECT_EQ (keyboard().getY(), bottomY);

    drag (450 - bottomY);
    EXPECT_FALSE (hub().keyboardVisible);
    EXPECT_FALSE (keyboard().isVisible());
    EXPECT_EQ (keyboard().getY(), bottomY) << "put away at the bottom";
}

// The player resizes the window by its border, through the window's peer: the open keyboard stays
// open, at the bottom of the new size and as wide as the window.
TEST_F (KeysWindow, TheOpenKeyboardStaysOpenThroughAResizeOfTheWindow)
{
    main().showPanel (MainComp::keyboardCode, true, 0, 0, 0);
    settle();
    ASSERT_TRUE (keyboard().isVisible());

    enum class Grip
    {
        bottomRightCorner,
        rightEdge,
        bottomEdge
    };
    const struct
    {
        const char* how;
        Grip grip;
        juce::Point<int> by;
    } resizes[] = {
        { "the bottom-right corner dragged in", Grip::bottomRightCorner, { -24, -30 } },
        { "the right edge dragged out", Grip::rightEdge, { 300, 0 } },
        { "the bottom edge dragged up", Grip::bottomEdge, { 0, -150 } },
        { "the bottom-right corner dragged out", Grip::bottomRightCorner, { 60, 200 } },
    };
    for (const auto& r : resizes)
    {
        SCOPED_TRACE (r.how);
        const auto before = window->getBounds();
        // Inside the window's 4-pixel border.
        const juce::Point<int> grip =
            r.grip == Grip::rightEdge    ? juce::Point<int> (before.getWidth() - 2, 300)
            : r.grip == Grip::bottomEdge ? juce::Point<int> (300, before.getHeight() - 2)
                                         : juce::Point<int> (before.getWidth() - 2, before.getHeight() - 2);
        ASSERT_TRUE (testutil::sendThroughPeer (*window, { { grip, false, 0 },
                                                           { grip, true, 10 },
                                                           { grip + r.by / 2, true, 30 },
                                                           { grip + r.by, true, 50 },
                                                           { grip + r.by, false, 70 } }));
        settle();
        ASSERT_EQ (window->getBounds(),
                   before.withSize (before.getWidth() + r.by.x, before.getHeight() + r.by.y))
            << "the border took the drag";

        EXPECT_TRUE (hub().keyboardVisible);
        EXPECT_TRUE (keyboard().isVisible());
        EXPECT_EQ (keyboard().getBounds(),
                   juce::Rectangle<int> (0, bottomKeyboardY(), main().getWidth(), 460));
        EXPECT_EQ (main().getAppFoot()->getBounds(),
                   juce::Rectangle<int> (0, main().getHeight() - 24, main().getWidth(), 20));
        EXPECT_EQ (hub().getSetting (MidiCntrState::windowWidthEntry), juce::String (main().getWidth()));
        EXPECT_EQ (hub().getSetting (MidiCntrState::windowHeightEntry), juce::String (main().getHeight()));
    }
    screenshot ("keys_open_after_resize.png");

    // KEYS still closes it.
    main().getAppBar()->getTab (AppBar::keysTab)->notifyListeners();
    settle();
    EXPECT_FALSE (hub().keyboardVisible);
    EXPECT_FALSE (keyboard().isVisible());
}

TEST_F (KeysWindow, ReceivedWheelsShowOnTheKeyboardOfTheCurrentChannelAndOnTheFrontPanel)
{
    main().showPanel (PageIds::frontPanelControls, true, 0, 0, 0);
    settle();
    auto* controls = main().getKontrols();
    ASSERT_NE (controls, nullptr);
    hub().setCurrentChannel (3);
    const struct
    {
        int status, channel, data1, data2; // data1/data2: the wheel value's high and low bytes for 0xE0
        int keyboardPitch, keyboardMod;
        int display, displayPitch, displayMod;
    } words[] = {
        { 0xE0, 3, 0x00, 0x00, 0, 0, 3, 0, 0 },     // wheel value 0
        { 0xE0, 3, 0x20, 0x00, 64, 0, 3, 64, 0 },   // 8192: the centre
        { 0xE0, 3, 0x3F, 0xFF, 127, 0, 3, 127, 0 }, // 16383
        { 0xB0, 3, 1, 77, 127, 77, 3, 127, 77 },    // controller 1: the modulation wheel
        { 0xB0, 3, 7, 20, 127, 77, 3, 127, 77 },    // another controller: no wheel moves
        { 0xE0, 9, 0x00, 0x00, 127, 77, 9, 0, 0 },  // another channel: only its display
        { 0xB0, 25, 1, 11, 127, 77, 9, 0, 11 },     // channel taken modulo 16
    };
    for (const auto& w : words)
    {
        main().handleShortEvent (makeShortEventWord (w.status, w.channel, w.data1, w.data2));
        EXPECT_EQ (keyboard().getPitchWheel()->value, (float) w.keyboardPitch)
            << w.status << " " << w.channel;
        EXPECT_EQ (keyboard().getModWheel()->value, (float) w.keyboardMod) << w.status << " " << w.channel;
        EXPECT_EQ (controls->getChannelDisplay (w.display)->getPitchWheel(), w.displayPitch) << w.channel;
        EXPECT_EQ (controls->getChannelDisplay (w.display)->getModWheel(), w.displayMod) << w.channel;
    }
    settle();
    EXPECT_EQ (
        instrument->countReceived ([] (const Bytes& m) { return (m[0] & 0xF0) == 0xE0 || m[0] == 0xB3; }), 0)
        << "a wheel shown from received MIDI is not sent back";
}

// In a window 1133 pixels wide the keyboard ends inside the third octave's E (1090..1150): the black
// key D# (1079..1118) left of it would stand alone past the last white key D. It does not show, and a
// click where it would stand plays nothing.
TEST_F (KeysWindow, NoBlackKeyStandsPastTheLastWhiteKey)
{
    window->setSize (1133, window->getHeight());
    settle();
    ASSERT_EQ (main().getWidth(), 1125) << "the window's 4-pixel border on either side";
    main().showPanel (MainComp::keyboardCode, true, 0, 0, 0);
    settle();
    ASSERT_TRUE (keyboard().isVisible());
    auto& lastWhite = *keyboard().getKey (26); // D of the third octave: note 62
    ASSERT_TRUE (lastWhite.isVisible());
    EXPECT_FALSE (keyboard().getKey (27)->isVisible()) << "D#";
    EXPECT_FALSE (keyboard().getKey (28)->isVisible()) << "E, cut at the edge";

    const auto image = screenshot ("keys_drawer_1133.png");
    const int top = keyboard().getY();
    const juce::Point<int> whereDSharpWas (1100, 61 + 100); // right of D, in the black keys' band
    EXPECT_EQ (image.getPixelAt (whereDSharpWas.x, top + whereDSharpWas.y),
               juce::Colour (KeyBrd::backgroundColour));

    const auto isNoteOn = [] (const Bytes& m) { return m.size() == 3 && (m[0] & 0xF0) == 0x90; };
    auto from = settledLogSize();
    clickThroughWindow (keyboard(), whereDSharpWas);
    allSentArrived();
    EXPECT_TRUE (loggedSince (from, isNoteOn).empty()) << "note 63 is not played";

    // The last white key plays its note.
    from = settledLogSize();
    clickThroughWindow (lastWhite, { 30, 200 });
    allSentArrived();
    EXPECT_EQ (loggedSince (from, isNoteOn), std::vector<Bytes> ({ { 0x90, 62, 86 } }));
}

// The note player takes the computer's keyboard once the window holds the display's keyboard focus:
// these tests run alone.
class KeysWindowKeyboardFocus : public KeysWindow
{
};

// The open keyboard rests on the foot bar: at the size the window opens with, with the keyboard
// focus elsewhere, a click on the bar's status area, as the X server delivers it,
// still reaches the note player, and Shift+Z then plays.
TEST_F (KeysWindowKeyboardFocus, WithTheKeyboardOpenTheFootBarStillPlaysFromTheComputersKeyboard)
{
    ASSERT_EQ (window->getBounds().getWidth(), 1024);
    ASSERT_EQ (window->getBounds().getHeight(), 768);
    auto& foot = *main().getAppFoot();
    auto* player = foot.getKeyPlayer();
    ASSERT_NE (player, nullptr);
    player->isKeyDown = [] (int) { return false; };

    // The keyboard focus is elsewhere in the window: a field of the test's own, above where the
    // keyboard opens, stands in for a page's list or name field that took it.
    juce::TextEditor elsewhere;
    elsewhere.setBounds (10, 70, 100, 20);
    main().addAndMakeVisible (elsewhere);
    ASSERT_TRUE (testutil::clickFromServer (elsewhere, { 50, 10 })) << "not on the screen";
    settle();
    ASSERT_TRUE (testutil::pumpUntil ([&elsewhere] { return elsewhere.hasKeyboardFocus (false); }));
    ASSERT_FALSE (player->hasKeyboardFocus (false));
    main().getAppBar()->getTab (AppBar::keysTab)->notifyListeners();
    settle();
    ASSERT_TRUE (keyboard().isVisible());
    screenshot ("keys_drawer_open_foot_bar.png");

    const auto statusPoint = juce::Point<int> (450, 10); // in the status area, on the note player
    ASSERT_TRUE (foot.getStatusArea().contains (statusPoint));
    ASSERT_TRUE (testutil::clickFromServer (foot, statusPoint)) << "not on the screen";
    settle();
    ASSERT_TRUE (testutil::pumpUntil ([player] { return player->hasKeyboardFocus (false); }))
        << "the click reached the note player";
    ASSERT_NE (window->getPeer(), nullptr);
    window->getPeer()->handleKeyPress (juce::KeyPress ('Z', juce::ModifierKeys::shiftModifier, 'Z'));
    EXPECT_TRUE (received ({ 0x90, 36, 100 }));
    EXPECT_EQ (player->getStatusText(), "Play Chn: 1 Key: C3 Vel: 100");
    EXPECT_TRUE (keyboard().isVisible()) << "the keyboard stays open";
    main().removeChildComponent (&elsewhere);
}
