// The desktop window, its main component and processor over the simulated instrument, connected
// through the saved ports of a fresh data folder, or starting with no ports saved at all.

#include "Main_Class/WindowTestSupport.h"

#include "MIDI_Engine/MIDI_Setup.h"
#include "MIDI_Engine/MIDI_scan.h"
#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"
#include "support/ServerClick.h"

namespace
{
// Watches the start-up box from its creation and the connection scanner from the moment the box
// adds it, and notes whether the scanner's panel was ever on screen (shown, with a place of its
// own) while its scan still ran: every change of its visibility or bounds is looked at as it
// happens.
class ScanPanelWatch : private juce::ComponentListener
{
public:
    explicit ScanPanelWatch (AboutPanel& startUpBox)
        : box (&startUpBox)
    {
        box->addComponentListener (this);
    }

    ~ScanPanelWatch() override
    {
        if (box != nullptr)
            box->removeComponentListener (this);
        if (scan != nullptr)
            scan->removeComponentListener (this);
    }

    bool sawScanner() const noexcept { return scannerSeen; }
    bool shownWhileScanning() const noexcept { return shownEarly; }

private:
    void componentChildrenChanged (juce::Component&) override
    {
        auto* added = box != nullptr ? dynamic_cast<MIDI_scan*> (box->getScanPanel()) : nullptr;
        if (added == nullptr || added == scan.getComponent())
            return;
        scan = added;
        scannerSeen = true;
        scan->addComponentListener (this);
        check();
    }
    void componentMovedOrResized (juce::Component&, bool, bool) override { check(); }
    void componentVisibilityChanged (juce::Component&) override { check(); }

    void check()
    {
        if (scan != nullptr && scan->isScanning() && scan->isVisible() && !scan->getBounds().isEmpty())
            shownEarly = true;
    }

    juce::Component::SafePointer<AboutPanel> box;
    juce::Component::SafePointer<MIDI_scan> scan;
    bool scannerSeen = false, shownEarly = false;
};
} // namespace

// Each test opens the window itself, to see the start-up box.
class FirstRunTest : public InstrumentWindowTest<>
{
protected:
    FirstRunTest() { opensWindowAtStart = false; }

    using Pair = std::pair<juce::String, juce::String>;

    // The window opened with the instrument silent and a spare input and output beside it: the
    // connection scan follows.
    void createWindowWithSilentInstrument (const juce::String& spareIn, const juce::String& spareOut)
    {
        devices.addInput (spareIn);
        devices.addOutput (spareOut);
        instrument->setSilent (true);
        createWindow();
        ASSERT_NE (window->getMainComp(), nullptr);
    }

    // The names of the hub's open input and output ("" for none).
    Pair openPair()
    {
        auto& hub = window->getProcessor()->getHub();
        return { openName (hub, true), openName (hub, false) };
    }
};

TEST_F (FirstRunTest, TheInstrumentAnswersAndTheChannelsFollowIt)
{
    for (int channel = 0; channel < 16; ++channel)
        instrument->setChannelProgram (channel, 10 + channel * 3);
    createWindow();
    auto* main = window->getMainComp();
    ASSERT_NE (main, nullptr);
    EXPECT_EQ (window->getContentComponent(), main);
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (0, 0, 1024, 768));
    EXPECT_NE (main->getAboutPanel(), nullptr);

    auto& hub = window->getProcessor()->getHub();
    EXPECT_TRUE (testutil::pumpUntil (
        [main] { return main->getAppFoot()->getStatusText() == "TAMBERON QJ 7: ON-LINE"; }));
    EXPECT_TRUE (testutil::pumpUntil (
        [&hub]
        {
            for (int channel = 0; channel < 16; ++channel)
                if (hub.getZoneProgram (channel) != 10 + channel * 3)
                    return false;
            return true;
        }));
    EXPECT_TRUE (hub.deviceRecognised.load());
    // The start-up box closes once its wait is over, the instrument found.
    EXPECT_TRUE (testutil::pumpUntil ([main] { return main->getAboutPanel() == nullptr; }));
    screenshot ("first_run_online.png");

    // Quitting deletes the window: the settings and the caches are written on the way out.
    const auto settingsFile = MidiCntrState::getSettingsFile();
    settingsFile.deleteFile();
    window.reset();
    EXPECT_TRUE (settingsFile.existsAsFile());
    EXPECT_TRUE (MidiCntrState::getProgramCacheFile().existsAsFile());
    EXPECT_FALSE (instrument->getToInstrument().isOpen());
}

TEST_F (FirstRunTest, ASilentInstrumentLeadsToTheScanAndTheNotConnectedPanel)
{
    instrument->setSilent (true);
    createWindow();
    auto* main = window->getMainComp();
    ASSERT_NE (main, nullptr);
    ASSERT_NE (main->getAboutPanel(), nullptr);
    ScanPanelWatch watch (*main->getAboutPanel());

    // While the scan runs the picture shows without the panel.
    ASSERT_TRUE (testutil::pumpUntil (
        [main]
        {
            auto* box = main->getAboutPanel();
            auto* scan = box != nullptr ? dynamic_cast<MIDI_scan*> (box->getScanPanel()) : nullptr;
            return scan != nullptr && scan->isScanning();
        }));
    testutil::writePictureToBuildFolder (testutil::pictureWithProgramLook (*main), "first_run_scanning.png");

    EXPECT_TRUE (testutil::pumpUntil (
        [main]
        {
            auto* box = main->getAboutPanel();
            return box != nullptr && box->getScanPanel() != nullptr && box->getScanPanel()->isVisible() &&
                   !box->getScanPanel()->getBounds().isEmpty();
        }));
    auto* scan = dynamic_cast<MIDI_scan*> (main->getAboutPanel()->getScanPanel());
    ASSERT_NE (scan, nullptr);
    EXPECT_FALSE (scan->isScanning()) << "shown only once every pair was tried";
    EXPECT_TRUE (scan->isNotConnected());
    EXPECT_TRUE (watch.sawScanner());
    EXPECT_FALSE (watch.shownWhileScanning());
    const auto panelBounds = scan->getBounds();
    EXPECT_EQ (panelBounds.getPosition(), juce::Point<int> (214, 79));
    EXPECT_NE (main->getAppFoot()->getStatusText(), "TAMBERON QJ 7: ON-LINE");
    EXPECT_FALSE (window->getProcessor()->getHub().deviceRecognised.load());
    screenshot ("first_run_not_connected.png");

    // A click on the box over the panel closes it and leaves no scan marked as running.
    EXPECT_TRUE (window->getProcessor()->getHub().scanPanelShown.load());
    main->getAboutPanel()->mouseDown (
        juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f,
                          0.0f, main->getAboutPanel(), main->getAboutPanel(), juce::Time::getCurrentTime(),
                          {}, juce::Time::getCurrentTime(), 1, false));
    EXPECT_TRUE (testutil::pumpUntil ([main] { return main->getAboutPanel() == nullptr; }));
    EXPECT_FALSE (window->getProcessor()->getHub().scanPanelShown.load());
}

// The instrument's output was not the one saved: the start-up request goes unanswered and the scan
// finds the instrument at its second step. No panel says it is missing on the way.
TEST_F (FirstRunTest, AnInstrumentTheScanFindsNeverShowsTheNotConnectedPanel)
{
    devices.addOutput ("Spare Out");
    writePortsFile (portsFile (instrument->getInputName(), "Spare Out"));
    createWindow();
    auto* main = window->getMainComp();
    ASSERT_NE (main, nullptr);
    ASSERT_NE (main->getAboutPanel(), nullptr);
    ScanPanelWatch watch (*main->getAboutPanel());

    ASSERT_TRUE (testutil::pumpUntil ([main] { return main->getAboutPanel() == nullptr; }));
    EXPECT_TRUE (watch.sawScanner()) << "the scan ran";
    EXPECT_FALSE (watch.shownWhileScanning());
    EXPECT_TRUE (window->getProcessor()->getHub().deviceRecognised.load());
    EXPECT_EQ (openPair(), Pair (instrument->getInputName(), instrument->getOutputName()));
    EXPECT_TRUE (testutil::pumpUntil (
        [main] { return main->getAppFoot()->getStatusText() == "TAMBERON QJ 7: ON-LINE"; }));
    screenshot ("first_run_found_by_scan.png");
}

TEST_F (FirstRunTest, AClickOnThePictureDuringTheScanOpensTheChosenPortsAgain)
{
    const auto fileBefore = portsFileBytes();
    createWindowWithSilentInstrument ("Other In", "Other Out");
    ASSERT_FALSE (HasFatalFailure());
    auto* main = window->getMainComp();
    auto& hub = window->getProcessor()->getHub();
    const Pair chosen (instrument->getInputName(), instrument->getOutputName());
    ASSERT_EQ (openPair(), chosen);

    // The scan is trying a pair of its own when the player clicks the picture.
    ASSERT_TRUE (testutil::pumpUntil (
        [&]
        { return main->getAboutPanel() != nullptr && hub.scanPanelShown.load() && openPair() != chosen; }));
    auto& box = *main->getAboutPanel();
    const juce::Point<int> onThePicture (AboutPanel::pictureX (box.getWidth()) + 500, 400);
    ASSERT_TRUE (box.getScanPanel() == nullptr || !box.getScanPanel()->getBounds().contains (onThePicture));
    ASSERT_TRUE (testutil::clickThroughPeer (box, onThePicture));
    ASSERT_TRUE (testutil::pumpUntil ([main] { return main->getAboutPanel() == nullptr; }));
    EXPECT_EQ (openPair(), chosen) << "the ports chosen before are open again";

    // The MIDI set-up page opened and closed keeps the player's choice in the ports file.
    click (*main->getAppBar()->getTab (AppBar::midiTab));
    ASSERT_TRUE (main->getPanels().isShown (PanelId::midiSetup));
    click (*main->getAppBar()->getTab (AppBar::programTab));
    ASSERT_FALSE (main->getPanels().isShown (PanelId::midiSetup));
    EXPECT_EQ (openPair(), chosen);
    EXPECT_EQ (portsFileBytes(), fileBefore);
}

// A first start with no ports chosen yet: the ports file holds NONE / NONE.
class FirstRunWithoutPorts : public FirstRunTest
{
protected:
    FirstRunWithoutPorts() { savesPortsAtStart = false; }
};

TEST_F (FirstRunWithoutPorts, AfterAClickDuringTheScanTheMidiSetupPageNamesNoPort)
{
    createWindowWithSilentInstrument ("Spare In 2", "Spare Out 2");
    ASSERT_FALSE (HasFatalFailure());
    auto* main = window->getMainComp();
    auto& hub = window->getProcessor()->getHub();
    ASSERT_EQ (openPair(), Pair());
    const auto noPortsFile = portsFile ("NONE", "NONE");
    ASSERT_EQ (portsFileBytes(), juce::MemoryBlock (noPortsFile.data(), noPortsFile.size()));

    // The scan has an input and an output of its own open when the player clicks the picture.
    ASSERT_TRUE (testutil::pumpUntil (
        [&]
        {
            return main->getAboutPanel() != nullptr && hub.scanPanelShown.load() &&
                   openName (hub, true).isNotEmpty() && openName (hub, false).isNotEmpty();
        }));
    auto& box = *main->getAboutPanel();
    ASSERT_TRUE (testutil::clickFromServer (box, { AboutPanel::pictureX (box.getWidth()) + 500, 400 }));
    ASSERT_TRUE (testutil::pumpUntil ([main] { return main->getAboutPanel() == nullptr; }));
    EXPECT_EQ (openPair(), Pair()) << "no port open, as none was chosen";

    click (*main->getAppBar()->getTab (AppBar::midiTab));
    auto* page = main->getMidiSetup();
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (page->getShownName (true), juce::String ("NONE"));
    EXPECT_EQ (page->getShownName (false), juce::String ("NONE"));
    EXPECT_FALSE (page->inputOpen);
    EXPECT_FALSE (page->outputOpen);
    EXPECT_EQ (portsFileBytes(), juce::MemoryBlock (noPortsFile.data(), noPortsFile.size()));

    // In the picture each name box holds no more text than "NONE" takes.
    const auto image = screenshot ("first_run_midi_setup_no_ports.png");
    int noneWidth = 0;
    testutil::drawWithProgramLook (
        [&]
        {
            noneWidth = juce::roundToInt (
                juce::Font ("Arial", 18.0f, juce::Font::plain).getStringWidthFloat ("NONE"));
            return juce::Image();
        });
    for (bool isInput : { true, false })
    {
        const auto row = main->getLocalArea (page, MIDI_Setup::portRowBounds (isInput));
        int lastText = -1;
        for (int x = row.getX() + 2; x < row.getRight() - 50; ++x)
            for (int y = row.getY() + 2; y < row.getBottom() - 2; ++y)
                if (image.getPixelAt (x, y).getBrightness() > 0.6f)
                    lastText = x;
        EXPECT_GT (lastText, row.getX() + 10) << (isInput ? "input" : "output") << ": a name shows";
        EXPECT_LE (lastText, row.getX() + 10 + noneWidth + 1) << (isInput ? "input" : "output");
    }
}
