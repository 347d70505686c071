/*
 * Drives an AboutPanel through its wait, its connection scan and its close, with a fake scanner in
 * place of the one that would look for the instrument. The fixture's hub is shared by box and
 * scanner: its deviceRecognised flag decides whether the end of the wait sends a change message or
 * starts a scan, and its scanPanelShown flag is up while the scan runs. Tests mostly end the wait
 * by calling waitEndedNow, then count the change messages that ask the owner to close the box.
 * Further tests check the layout at several sizes and the release of the modal state.
 */
#include "app/AboutPanel.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "ShellTestSupport.h"
#include "library/FileMan.h"
#include "support/PictureSheet.h"
#include "support/ScopedDataFolder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using testutil::ChangeCounter;

namespace
{
// Stands in for the connection scanner: places and shows itself with the not-connected texts
// and reports the end of its scan when the test says so.
class FakeScanner : public juce::Component, public juce::ChangeBroadcaster
{
public:
    explicit FakeScanner (MidiCntrState* h)
        : hub (h)
    {
        ++alive;
    }
    ~FakeScanner() override { --alive; }
    void startScan (int stepMs)
    {
        lastStep = stepMs;
        // The panel covers y 79 to 178 of the box, and its lower text line ends at its own y 85,
        // so the strip below that shows the plain background.
        setBounds (214, 79, 600, 100);
        setVisible (true);
    }
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff202020));
        g.setColour (juce::Colours::red);
        g.setFont (juce::Font ("Arial", 30.0f, juce::Font::bold));
        g.drawText ("NOT CONNECTED!", 0, 10, 600, 40, juce::Justification::centred, false);
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font ("Arial", 18.0f, juce::Font::plain));
        g.drawText ("- Check USB/MIDI cables.", 0, 55, 600, 30, juce::Justification::centred, false);
    }
    MidiCntrState* hub;
    // Static, so the count outlives a deleted scanner and carries over from test to test. Each box
    // must take its scanner with it, or a later check for 0 or 1 fails.
    static inline int alive = 0;
    static inline int lastStep = 0;
};

// Each test gets a new hub with no instrument recognised, so an ended wait leads to the scanner
// unless the test sets the flag first.
class AboutBox : public ::testing::Test
{
protected:
    std::unique_ptr<AboutPanel> startUpBox()
    {
        // The wait is long enough for a test to end it by hand before the timer does.
        auto box = std::make_unique<AboutPanel> (&hub, 1000, AboutPanel::scannerFactoryFor<FakeScanner>());
        box->startUpBox = true;
        box->setBounds (0, 0, 1028, 768);
        return box;
    }
    // The box as drawn with the program's look.
    static juce::Image pictureOf (AboutPanel& box)
    {
        return testutil::drawWithProgramLook (
            [&box]
            {
                // Sent inside the callback so that the box and its children take up the look in
                // force while they are drawn. The scale of 1 makes picture pixels equal box
                // coordinates.
                box.sendLookAndFeelChange();
                return box.createComponentSnapshot (box.getLocalBounds(), true, 1.0f);
            });
    }
    // Gives null both when no scan panel exists and when it is of another type.
    FakeScanner* scannerOf (AboutPanel& box) { return dynamic_cast<FakeScanner*> (box.getScanPanel()); }

    // Declared before the hub, so the folder is there when the hub is built and goes only after
    // the hub is destroyed.
    testutil::ScopedDataFolder temp;
    MidiCntrState hub;
};
} // namespace

TEST_F (AboutBox, TheInstrumentAnsweredWithinTheWait)
{
    auto box = startUpBox();
    ChangeCounter counter (*box);
    EXPECT_TRUE (box->isWaiting());
    // Must be set before the wait ends, since the panel chooses between reporting and scanning at
    // that moment.
    hub.deviceRecognised = true;
    box->waitEndedNow();
    EXPECT_FALSE (box->isWaiting());
    EXPECT_EQ (counter.delivered(), 1) << "the main component closes the box";
    EXPECT_EQ (box->getScanPanel(), nullptr);
    EXPECT_FALSE (hub.scanPanelShown.load());
}

TEST_F (AboutBox, NoAnswerStartsTheScannerUntilItsScanEnds)
{
    auto box = startUpBox();
    ChangeCounter counter (*box);
    box->waitEndedNow();
    auto* scanner = scannerOf (*box);
    ASSERT_NE (scanner, nullptr);
    EXPECT_EQ (FakeScanner::lastStep, 200);
    EXPECT_EQ (scanner->hub, &hub);
    EXPECT_EQ (scanner->getBounds(), juce::Rectangle<int> (214, 79, 600, 100));
    EXPECT_TRUE (scanner->isVisible());
    EXPECT_TRUE (hub.scanPanelShown.load());
    EXPECT_EQ (counter.delivered(), 0);

    const auto image = pictureOf (*box);
    ASSERT_TRUE (testutil::writePictureToBuildFolder (image, "shell_about_not_connected.png").existsAsFile());
    // Box point (220, 170) is (6, 91) in the scanner panel, below both text lines, so it must have
    // the fill colour.
    EXPECT_EQ (image.getPixelAt (220, 170), juce::Colour (0xff202020))
        << "the scanner panel is on the picture";

    // The listeners run before this call returns, so the checks below need no message loop. The
    // box deletes the scanner in response, so the pointer must not be used after this line.
    scanner->sendSynchronousChangeMessage(); // the scan ended
    EXPECT_EQ (box->getScanPanel(), nullptr);
    EXPECT_EQ (FakeScanner::alive, 0);
    EXPECT_FALSE (hub.scanPanelShown.load());
    EXPECT_EQ (counter.delivered(), 1);
}

TEST_F (AboutBox, AClickReportsInEveryStateAndClosingEndsTheScan)
{
    // During the wait: the timer is stopped by close.
    {
        auto box = startUpBox();
        ChangeCounter counter (*box);
        // A single click at (0, 0) without a drag, handed straight to the handler because the box
        // is in no window.
        box->mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f,
                                          0.0f, 0.0f, 0.0f, 0.0f, box.get(), box.get(), juce::Time(), {},
                                          juce::Time(), 1, false));
        EXPECT_EQ (counter.delivered(), 1);
        box->close();
        EXPECT_FALSE (box->isWaiting());
        EXPECT_FALSE (box->isVisible());
    }
    // During the scan: the scanner goes with the box and the hub no longer believes a scan runs.
    {
        auto box = startUpBox();
        ChangeCounter counter (*box);
        box->waitEndedNow();
        ASSERT_TRUE (hub.scanPanelShown.load());
        box->mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f,
                                          0.0f, 0.0f, 0.0f, 0.0f, box.get(), box.get(), juce::Time(), {},
                                          juce::Time(), 1, false));
        EXPECT_EQ (counter.delivered(), 1);
        EXPECT_FALSE (hub.scanPanelShown.load()) << "the click ended the scan";
        // The click has already ended the scan, so this checks that a close after it leaves the
        // flag down and no scanner alive.
        box->close();
        EXPECT_FALSE (hub.scanPanelShown.load());
        EXPECT_EQ (box->getScanPanel(), nullptr);
        EXPECT_EQ (FakeScanner::alive, 0);
    }
    // Deleting the box without close deletes the scanner too.
    {
        auto box = startUpBox();
        // The scanner is running when the box leaves the scope, so only the destructor can clear
        // the count and the flag checked below.
        box->waitEndedNow();
        EXPECT_EQ (FakeScanner::alive, 1);
    }
    EXPECT_EQ (FakeScanner::alive, 0);
    EXPECT_FALSE (hub.scanPanelShown.load());
}

TEST_F (AboutBox, TheAboutTabsBoxHasNoWaitAndNoScan)
{
    AboutPanel box (&hub, 0, AboutPanel::scannerFactoryFor<FakeScanner>());
    EXPECT_FALSE (box.isWaiting());
    EXPECT_FALSE (box.startUpBox);
    box.setBounds (0, 0, 1024, 768);
    // Lets anything posted while the box was built or sized arrive before the check that no
    // scanner came.
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_EQ (box.getScanPanel(), nullptr);

    // A scanner's message reaches the box only while it scans.
    juce::ChangeBroadcaster stranger;
    ChangeCounter counter (box);
    box.changeListenerCallback (&stranger);
    EXPECT_EQ (counter.delivered(), 0);

    // Without a scanner the end of an unanswered wait shows nothing and keeps the box open.
    AboutPanel bare (&hub, 0);
    bare.waitEndedNow();
    EXPECT_EQ (bare.getScanPanel(), nullptr);
    bare.close();
    EXPECT_FALSE (hub.scanPanelShown.load());
}

TEST_F (AboutBox, TheWaitRunsOnItsTimer)
{
    // Here the real timer ends the wait, so the message loop has to run until the scanner appears.
    AboutPanel box (&hub, 20, AboutPanel::scannerFactoryFor<FakeScanner>());
    EXPECT_TRUE (testutil::pumpUntil ([&box] { return box.getScanPanel() != nullptr; }));
    EXPECT_FALSE (box.isWaiting());
}

TEST_F (AboutBox, PictureLabelAndLinkMoveTogetherAtWiderWidths)
{
    auto box = startUpBox();
    const struct
    {
        // x0 is half of the width less 1024, rounded toward zero: 1280 gives 128, 1025 gives 0,
        // and 900 gives -62, where the picture is cut equally on both sides.
        int width, x0;
    } widths[] = { { 1024, 0 }, { 1028, 2 }, { 1280, 128 }, { 1025, 0 }, { 900, -62 } };
    for (const auto& w : widths)
    {
        box->setSize (w.width, 768);
        EXPECT_EQ (AboutPanel::pictureX (w.width), w.x0);
        EXPECT_EQ (box->getLinkButton()->getBounds(), juce::Rectangle<int> (w.x0 + 50, 50, 150, 30));
        EXPECT_EQ (box->getVersionLabel()->getBounds(), juce::Rectangle<int> (w.x0 + 50, 32, 150, 24));
    }
    // The version line word for word, written here rather than read from the build, so a build that
    // shows another version than the project's 1.0.2 (as the README gives it) fails.
    EXPECT_EQ (box->getVersionLabel()->getText(), "Version: 1.0.2");
    EXPECT_EQ (box->getLinkButton()->getButtonText(), "Visit Webpage");
    EXPECT_EQ (box->getLinkButton()->getTooltip(), "Visit Webpage");

    box->setSize (1280, 768);
    const auto image = pictureOf (*box);
    ASSERT_TRUE (testutil::writePictureToBuildFolder (image, "shell_about_box.png").existsAsFile());
    // At width 1280 the picture starts at x 128, so x 60 lies in the left margin and 128 + 512 is
    // the picture's middle.
    EXPECT_EQ (image.getPixelAt (60, 400), juce::Colours::black) << "black beside the picture";
    EXPECT_NE (image.getPixelAt (128 + 512, 400), juce::Colours::black);
    box->close();
}

TEST_F (AboutBox, TheCreditsStayWholeInAShortBox)
{
    const struct
    {
        // The first line sits at 720 or at the height less 38, whichever is smaller: 730 gives
        // 692, and 768 would give 730 and so stays at 720.
        int height, firstBaseLine;
        const char* why;
    } cases[] = {
        { 768, 720, "the window's size: the three lines on 720, 736 and 752" },
        { 1092, 720, "taller: the lines keep their place" },
        { 730, 692, "a plug-in host's editor: the last line on 724, its descent above the bottom" },
        { 150, 112, "the smallest editor: the lines stay at its bottom" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (AboutPanel::firstCreditsBaseLine (c.height), c.firstBaseLine) << c.why;
        // Two steps of 16 reach the last line and 4 more leave room for its descent: 692 + 32 + 4
        // = 728, inside 730.
        EXPECT_LE (c.firstBaseLine + 2 * AboutPanel::creditsLineStep + 4, c.height) << c.why;
    }

    auto box = startUpBox();
    box->setSize (1028, 730);
    const auto image = pictureOf (*box);
    ASSERT_TRUE (testutil::writePictureToBuildFolder (image, "shell_about_box_in_host.png").existsAsFile());
    box->close();
}

TEST_F (AboutBox, CloseLeavesTheModalState)
{
    juce::Component mainComponent;
    mainComponent.setBounds (0, 0, 1028, 768);
    auto box = startUpBox();
    // Adding the box this way does not show it; entering the modal state makes it visible.
    mainComponent.addChildComponent (*box);
    box->setAlwaysOnTop (true);
    box->enterModalState (false);
    EXPECT_TRUE (box->isVisible());
    // The argument false asks whether the box is modal at all, not whether it is the foremost
    // modal component.
    EXPECT_TRUE (box->isCurrentlyModal (false));
    box->close();
    EXPECT_FALSE (box->isCurrentlyModal (false));
    EXPECT_FALSE (box->isVisible());
    EXPECT_FALSE (box->isWaiting());
    // The parent does not own the box, so this only detaches it and the unique_ptr still deletes
    // it.
    mainComponent.removeChildComponent (box.get());
}
