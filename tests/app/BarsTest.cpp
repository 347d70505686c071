/*
 * Tests the program's top bar and foot bar by pressing, dragging and painting them without running
 * the whole program. A user action leaves a command in the bar and posts a change message; a
 * listener then reads the command, so the tests deliver pending messages before looking at
 * results. The top bar queues its commands until they are taken, while the foot bar holds only the
 * latest one. Most tests put a bar directly over a hub on a temporary data folder; the window-drag
 * test uses the real main component, which turns drag steps into window moves. Paint tests draw
 * over magenta, so untouched pixels can be recognised.
 */
#include "MIDI_Engine/MidiCntrState.h"
#include "Main_Class/MainComp.h"
#include "ShellTestSupport.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"
#include "app/VorpexAudioProcessor.h"
#include "library/FileMan.h"
#include "support/PictureSheet.h"
#include "support/ScopedDataFolder.h"
#include "support/SimulatedInstrument.h"
#include "support/TestHelpers.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

using testutil::ChangeCounter;

namespace
{
juce::Image renderOf (juce::Component& c)
{
    return testutil::drawWithProgramLook (
        [&c]
        {
            // Sent inside the program's look, so that the component picks up that look before it
            // is painted.
            c.sendLookAndFeelChange();
            juce::Image image (juce::Image::RGB, c.getWidth(), c.getHeight(), true,
                               juce::SoftwareImageType());
            juce::Graphics g (image);
            // The image starts out magenta, a colour the bars are not expected to paint, so a
            // magenta pixel in the result means nothing was drawn there.
            g.fillAll (juce::Colours::magenta);
            c.paintEntireComponent (g, true);
            return image;
        });
}

// A hub whose data folder is a fresh temporary folder.
class WithHub : public ::testing::Test
{
protected:
    // Declared before the hub, so the folder is in place when the hub is constructed and goes only
    // after the hub is destroyed.
    testutil::ScopedDataFolder temp;
    MidiCntrState hub;
};

using TopBar = WithHub;
using FootBar = WithHub;

// The main component over a processor on a fresh data folder: the bar as the program runs it, its
// commands taken after each change message.
class TopBarOnTheMainComponent : public ::testing::Test
{
protected:
    TopBarOnTheMainComponent()
    {
        processor = std::make_unique<VorpexAudioProcessor>();
        main = std::make_unique<MainComp> (*processor);
    }
    ~TopBarOnTheMainComponent() override
    {
        // The main component holds a reference to the processor, so it must go first. The folder,
        // a member, outlives both because members are destroyed after this body has run.
        main.reset();
        processor.reset();
    }
    testutil::ScopedDataFolder temp;
    std::unique_ptr<VorpexAudioProcessor> processor;
    std::unique_ptr<MainComp> main;
};
} // namespace

TEST_F (TopBar, TabsInArrayOrderAtTheirDisplayPositions)
{
    AppBar bar (&hub);
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (0, 0, 1024, 64));
    // Rows follow the tab index, not the screen. From left to right the tabs are PROGRAM 40, MULTI
    // 141, MIXER 268, CONTROLS 369, MIDI 496, KEYS 597 and ABOUT 724: pairs 101 pixels apart (96
    // wide and a gap of 5), with 127 from one pair to the next.
    const struct
    {
        const char* text;
        int id, x, litVariant;
    } tabs[] = { { "PROGRAM", 301, 40, 1 }, { "MULTI", 302, 141, 1 }, { "MIDI", 77, 496, 0 },
                 { "KEYS", 967, 597, 0 },   { "MIXER", 816, 268, 0 }, { "CONTROLS", 817, 369, 0 },
                 { "ABOUT", 888, 724, 0 } };
    for (int i = 0; i < AppBar::numTabs; ++i)
    {
        auto* tab = bar.getTab (i);
        EXPECT_EQ (tab->getText(), tabs[i].text);
        EXPECT_EQ (tab->getId(), tabs[i].id);
        EXPECT_EQ (tab->getBounds(), juce::Rectangle<int> (tabs[i].x, 12, 96, 44)) << tabs[i].text;
        EXPECT_EQ (tab->litImageVariant, tabs[i].litVariant) << tabs[i].text;
        EXPECT_EQ (tab->textColour, 0xffeeeeeeu);
        EXPECT_TRUE (tab->isVisible());
        EXPECT_FALSE (tab->getToggleState());
    }
    EXPECT_EQ (bar.getAboutButton(), bar.getTab (AppBar::aboutTab));
    EXPECT_EQ (bar.getMenuButton()->getBounds(), juce::Rectangle<int> (2, 20, 36, 36));

    // The caption strip keeps 60 pixels from the right edge; the tabs keep their places while ABOUT
    // (ending at 820) stays 4 pixels left of the strip, down to a bar 884 wide.
    for (const int width : { 1024, 1028, 1400, 884, 700 })
    {
        bar.setSize (width, 64);
        EXPECT_EQ (bar.getCaptionStrip()->getBounds(), juce::Rectangle<int> (width - 60, 4, 54, 22));
        // At 884 the strip starts at 824, 4 pixels right of ABOUT's end at 820. At 700 it starts
        // at 640, where the tabs can't keep their places, so only the strip is checked.
        if (width >= 884)
            EXPECT_EQ (bar.getTab (AppBar::aboutTab)->getBounds(), juce::Rectangle<int> (724, 12, 96, 44));
    }
}

TEST_F (TopBar, ANarrowBarSqueezesTheTabsSoThatAboutStaysWhole)
{
    // A 736-pixel window left ABOUT (724..820) under the caption strip and past the edge. The row of
    // tabs from 40 to 820 is squeezed into 40..672: places and widths by 632 / 780.
    AppBar bar (&hub);
    bar.setSize (736, 64);
    // Offsets from 40 and widths are scaled and then cut to whole pixels. MULTI: 101 * 632 / 780 =
    // 81.8, so x is 40 + 81 = 121; the width 96 becomes 77.8, so 77. ABOUT: 684 * 632 / 780 =
    // 554.2, so x is 594 and its right edge 671, inside the limit of 672.
    const struct
    {
        int tab;
        juce::Rectangle<int> bounds;
    } cases[] = {
        { AppBar::programTab, { 40, 12, 77, 44 } }, { AppBar::multiTab, { 121, 12, 77, 44 } },
        { AppBar::mixerTab, { 224, 12, 77, 44 } },  { AppBar::controlsTab, { 306, 12, 77, 44 } },
        { AppBar::midiTab, { 409, 12, 77, 44 } },   { AppBar::keysTab, { 491, 12, 77, 44 } },
        { AppBar::aboutTab, { 594, 12, 77, 44 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (bar.getTab (c.tab)->getBounds(), c.bounds) << bar.getTab (c.tab)->getText();
    EXPECT_LE (bar.getTab (AppBar::aboutTab)->getRight(), bar.getCaptionStrip()->getX());
    // Neighbours by index are not always neighbours on screen: MULTI is followed by MIDI here. The
    // gaps between the pairs are held by the exact bounds above.
    for (int i = 0; i + 1 < AppBar::numTabs; ++i)
        EXPECT_FALSE (AppBar::tabBounds (i, 736).intersects (AppBar::tabBounds (i + 1, 736))) << i;
    ASSERT_TRUE (
        testutil::writePictureToBuildFolder (renderOf (bar), "shell_top_bar_narrow.png").existsAsFile());
}

TEST_F (TopBar, PressesBecomeCommandsForTheMainComponent)
{
    AppBar bar (&hub);
    ChangeCounter counter (bar);
    for (int i = 0; i < AppBar::numTabs; ++i)
    {
        bar.getTab (i)->press();
        EXPECT_EQ (counter.delivered(), i + 1);
        // Taking empties the queue, so a single id here also shows that the release of the tab
        // before added no command. A juce::Array built from one int holds that value; it is not a
        // size.
        EXPECT_EQ (bar.takeCommands(), juce::Array<int> (bar.getTab (i)->getId()));
        bar.getTab (i)->release();
    }
    bar.getTab (AppBar::keysTab)->press(); // the same tab again reports again
    EXPECT_EQ (counter.delivered(), 8);
    EXPECT_EQ (bar.takeCommands(), juce::Array<int> (967));
    bar.getTab (AppBar::keysTab)->release();

    // A button that is not one of the tabs is ignored.
    GvtBut stranger ("X", 5, GvtBut::lamp, true, 13.0f, 20);
    bar.buttonClicked (&stranger, 5);
    EXPECT_EQ (counter.delivered(), 8);
    EXPECT_TRUE (bar.takeCommands().isEmpty());

    // The menu button reports on release, not on press.
    bar.getMenuButton()->release();
    // Two deliveries are needed: the button's own pending message has to reach the bar before the
    // bar has a change of its own for the counter.
    bar.getMenuButton()->dispatchPendingMessages();
    EXPECT_EQ (counter.delivered(), 9);
    EXPECT_EQ (bar.takeCommands(), juce::Array<int> (128));

    // Two presses before the main component hears of either come as one change message, and both
    // commands wait for it, in order.
    for (const int tab : { AppBar::midiTab, AppBar::aboutTab })
    {
        bar.getTab (tab)->press();
        bar.getTab (tab)->release();
    }
    // JUCE merges change messages that are still pending, so the count rises by one, from 9 to 10,
    // for two presses. That is why the bar needs a queue: a single stored command would lose 77.
    EXPECT_EQ (counter.delivered(), 10);
    EXPECT_EQ (bar.takeCommands(), juce::Array<int> (77, 888));
    EXPECT_TRUE (bar.takeCommands().isEmpty()) << "a command is taken once";
}

TEST_F (TopBar, ADragThatStartsOnATabDoesNotMoveTheWindow)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    AppBar bar (&hub);
    ChangeCounter counter (bar);
    widgettest::OnDesktop onDesktop (bar);
    // The last argument is the button state. This first event, with the button up, only brings the
    // pointer over the tab.
    onDesktop.send (80, 30, false);
    onDesktop.send (80, 30, true); // on PROGRAM
    onDesktop.send (120, 40, true);
    onDesktop.send (160, 50, true);
    onDesktop.send (160, 50, false);
    EXPECT_EQ (counter.delivered(), 1);
    EXPECT_EQ (bar.takeCommands(), juce::Array<int> (301)) << "no drag step from the tab";

    onDesktop.send (250, 8, false);
    onDesktop.send (250, 8, true); // free space between the groups
    // This point lies inside MIXER (268..364 by 12..56), yet the drag still belongs to the bar,
    // because JUCE sends drag events to the component where the press began.
    onDesktop.send (270, 20, true);
    EXPECT_EQ (counter.delivered(), 2);
    EXPECT_EQ (bar.takeCommands(), juce::Array<int> (AppBar::moveCommand));
    EXPECT_EQ (bar.pressPoint, juce::Point<int> (250, 8));
    EXPECT_EQ (bar.dragPoint, juce::Point<int> (270, 20));
    onDesktop.send (270, 20, false);
}

TEST_F (TopBarOnTheMainComponent, DraggingFreeBarSpaceMovesTheWindowEveryStep)
{
    shelltest::FakeWindow window;
    main->setShellWindow (&window);
    auto& bar = *main->getAppBar();
    ChangeCounter counter (bar);

    // A delivered step adds the drag point minus this press point to the window's position. The
    // first adds (5, 3) and gives (105, 53), so the fake window starts at (100, 50); the second
    // adds (10, 3).
    bar.pressAt ({ 900, 30 });
    bar.dragTo ({ 905, 33 });
    // Called for the delivery, not the count: the window moves only when the main component hears
    // the change.
    counter.delivered();
    EXPECT_EQ (window.topLeft, juce::Point<int> (105, 53));
    bar.dragTo ({ 910, 33 }); // the window moved, so the pointer is 5 pixels right of the press point again
    counter.delivered();
    EXPECT_EQ (window.topLeft, juce::Point<int> (115, 56));
    EXPECT_EQ (counter.count, 2);

    // Two steps before the main component hears of either: the window follows once, to the last.
    bar.dragTo ({ 920, 33 });
    // Only this last point counts: (930, 40) minus (900, 30) adds (30, 10) to (115, 56). The step
    // to 920 leaves no trace.
    bar.dragTo ({ 930, 40 });
    counter.delivered();
    EXPECT_EQ (window.topLeft, juce::Point<int> (145, 66));
    // The window is a local of this test while the main component lives on in the fixture, so the
    // pointer must be cleared before the window goes.
    main->setShellWindow (nullptr);
}

TEST_F (TopBar, Picture)
{
    AppBar bar (&hub);
    bar.setBounds (0, 0, 1028, 64);
    bar.getTab (AppBar::programTab)->setToggleState (true);
    // The position is relative to the strip, which starts at 968 in this bar: 45 is bar x 1013.
    // The check below compares that place with strip x 10, away from the pointer.
    bar.getCaptionStrip()->pointerMovedTo (45);
    const auto image = renderOf (bar);
    ASSERT_TRUE (testutil::writePictureToBuildFolder (image, "shell_top_bar.png").existsAsFile());
    EXPECT_EQ (image.getPixelAt (300, 2), juce::Colour (0xff191919)) << "plain bar colour";
    EXPECT_EQ (image.getPixelAt (0, 30), juce::Colour (0xff575c63)) << "bevel light edge";
    EXPECT_EQ (image.getPixelAt (1027, 40), juce::Colours::black) << "bevel dark edge";
    EXPECT_EQ (image.getPixelAt (17, 29), juce::Colour (0xffbbbbbb)) << "menu bars";
    EXPECT_NE (image.getPixelAt (1028 - 60 + 45, 10), image.getPixelAt (1028 - 60 + 10, 10));

    // The dark corner under the window buttons, right of the strip (1022..1028), goes with them.
    const auto darkCorner = juce::Colour (0xff191919).overlaidWith (juce::Colour (0x6c000000));
    EXPECT_EQ (image.getPixelAt (1024, 10), darkCorner) << "with the window buttons";
    bar.showWindowButtons (false);
    const auto without = renderOf (bar);
    ASSERT_TRUE (testutil::writePictureToBuildFolder (without, "shell_top_bar_without_window_buttons.png")
                     .existsAsFile());
    // The first point is in the corner right of the strip, the other two inside the strip's area
    // (968..1022). Plain bar colour must show at all three.
    for (const auto& at : { juce::Point<int> (1024, 10), { 1010, 10 }, { 1012, 18 } })
        EXPECT_EQ (without.getPixelAt (at.x, at.y), juce::Colour (0xff191919)) << at.toString();
}

TEST_F (FootBar, ConnectionStatusFollowsTheHubsNotices)
{
    AppFoot foot (&hub);
    foot.setBounds (0, 744, 1028, 20);
    EXPECT_TRUE (foot.getStatusText().isEmpty());

    // Hands the hub's queued events to the foot bar, which in this test hears of them in no other
    // way. Taking them empties the queue, so a later call shows only newer events.
    auto showQueued = [this, &foot]
    {
        for (auto word : hub.takeShortEvents())
            foot.showConnectionEvent (word);
    };
    hub.sendIdentityRequest();
    showQueued();
    EXPECT_EQ (foot.getStatusText(), "OFF-LINE");

    // The replies differ only in the third argument, which therefore picks the name. An unknown
    // value, 9, still counts as on-line, and a new reply replaces the text without another
    // request.
    const struct
    {
        testutil::Bytes reply;
        const char* text;
    } replies[] = {
        { testutil::SimulatedInstrument::identityReply (0x46, 0x00, 8, 0), "TAMBERON QJ 7: ON-LINE" },
        { testutil::SimulatedInstrument::identityReply (0x46, 0x00, 1, 0), "TAMBERON WT6: ON-LINE" },
        { testutil::SimulatedInstrument::identityReply (0x46, 0x00, 9, 0),
          "Connected - Device Unknown: ON-LINE" },
    };
    for (const auto& r : replies)
    {
        hub.handleIdentityReply (r.reply.data(), (int) r.reply.size());
        showQueued();
        EXPECT_EQ (foot.getStatusText(), r.text);
    }

    // Other events leave the line alone.
    foot.showConnectionEvent (makeShortEventWord (ShortEventCode::noteOn, 0, 60, 100));
    foot.showConnectionEvent (makeShortEventWord (ShortEventCode::refreshAll, 0, 0, 0));
    EXPECT_EQ (foot.getStatusText(), "Connected - Device Unknown: ON-LINE");
}

TEST_F (FootBar, DrawerCommandsAndAFreshDragPointForEveryPress)
{
    AppFoot foot (&hub);
    foot.setBounds (0, 744, 1028, 20);
    ChangeCounter counter (foot);
    std::vector<int> commands;
    // The foot bar overwrites its command with each action, so the reader copies it at every
    // change message to keep the sequence.
    struct Reader : juce::ChangeListener
    {
        AppFoot& foot;
        std::vector<int>& commands;
        Reader (AppFoot& f, std::vector<int>& c)
            : foot (f)
            , commands (c)
        {
        }
        void changeListenerCallback (juce::ChangeBroadcaster*) override { commands.push_back (foot.command); }
    } reader (foot, commands);
    foot.addChangeListener (&reader);
    // Delivers at once. Without a step after each action the pending messages would merge and the
    // reader would see only the last command.
    auto step = [&foot] { foot.dispatchPendingMessages(); };

    foot.press();
    step();
    foot.dragTo ({ 300, -100 });
    step();
    foot.dragTo ({ 310, -200 });
    step();
    foot.release();
    step();
    EXPECT_EQ (commands, std::vector<int> ({ '|', '}', '}', '~' }));
    EXPECT_EQ (foot.dragPoint, juce::Point<int> (310, -200));

    // A plain click afterwards must not reuse the long drag.
    foot.press();
    step();
    // The release above left (310, -200) in place, so it is the new press that sets the point back
    // to the origin.
    EXPECT_EQ (foot.dragPoint, juce::Point<int>());
    foot.release();
    step();
    EXPECT_EQ (foot.command, '~');
    EXPECT_EQ (foot.dragPoint, juce::Point<int>());
    // The reader is destroyed before the foot bar, which must not be left with a pointer to it.
    foot.removeChangeListener (&reader);
}

TEST_F (FootBar, PictureAndNotePlayerPlace)
{
    AppFoot foot (&hub);
    foot.setBounds (0, 0, 1028, 20);
    const auto empty = renderOf (foot);
    for (int x = 0; x < 1028; x += 7)
        ASSERT_EQ (empty.getPixelAt (x, 9), juce::Colours::magenta)
            << "nothing drawn before the first status";

    foot.setNotePlayer (std::make_unique<juce::Component>());
    EXPECT_EQ (foot.getNotePlayer()->getBounds(), juce::Rectangle<int> (400, 0, 200, 20));
    // A new juce::Component is neither visible nor wants the keyboard focus, so both settings come
    // from the foot bar, which also takes ownership and sets the place.
    EXPECT_TRUE (foot.getNotePlayer()->getWantsKeyboardFocus());
    EXPECT_TRUE (foot.getNotePlayer()->isVisible());

    // About 220 characters, far too long for the status box, so that the cut at its right edge can
    // be checked.
    foot.setStatusText (juce::String ("TAMBERON QJ 7: ON-LINE ") +
                        juce::String::repeatedString ("long ", 40));
    const auto image = renderOf (foot);
    ASSERT_TRUE (testutil::writePictureToBuildFolder (image, "shell_foot_bar.png").existsAsFile());
    bool white = false;
    for (int x = 10; x < 40 && !white; ++x)
        for (int y = 3; y < 17; ++y)
            white = white || image.getPixelAt (x, y).getBrightness() > 0.9f;
    EXPECT_TRUE (white) << "the status text starts at x 10";
    // The range runs through the note player's place (400..600) too; the bare component there
    // paints nothing, so status text running on beneath it would show.
    for (int x = 511; x < 1028; ++x)
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ (image.getPixelAt (x, y), juce::Colours::magenta) << "cut at the box edge, at " << x;
}
