// The desktop window, its main component and processor over the simulated instrument, connected
// through the saved ports of a fresh data folder.

#include "Main_Class/WindowTestSupport.h"

#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"

// Each test opens the window itself, to see the start-up box.
class FirstRunTest : public InstrumentWindowTest<>
{
protected:
    FirstRunTest() { opensWindowAtStart = false; }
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
    EXPECT_TRUE (testutil::pumpUntil (
        [main]
        {
            auto* box = main->getAboutPanel();
            return box != nullptr && box->getScanPanel() != nullptr && box->getScanPanel()->isVisible() &&
                   !box->getScanPanel()->getBounds().isEmpty();
        }));
    const auto panelBounds = main->getAboutPanel()->getScanPanel()->getBounds();
    EXPECT_EQ (panelBounds.getPosition(), juce::Point<int> (214, 79));
    EXPECT_NE (main->getAppFoot()->getStatusText(), "TAMBERON QJ 7: ON-LINE");
    EXPECT_FALSE (window->getProcessor()->getHub().deviceRecognised.load());
    screenshot ("first_run_not_connected.png");

    // A click on the box during the scan closes it and leaves no scan marked as running.
    EXPECT_TRUE (window->getProcessor()->getHub().scanPanelShown.load());
    main->getAboutPanel()->mouseDown (
        juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f,
                          0.0f, main->getAboutPanel(), main->getAboutPanel(), juce::Time::getCurrentTime(),
                          {}, juce::Time::getCurrentTime(), 1, false));
    EXPECT_TRUE (testutil::pumpUntil ([main] { return main->getAboutPanel() == nullptr; }));
    EXPECT_FALSE (window->getProcessor()->getHub().scanPanelShown.load());
}

TEST_F (FirstRunTest, AClickOnThePictureDuringTheScanOpensTheChosenPortsAgain)
{
    devices.addInput ("Other In");
    devices.addOutput ("Other Out");
    instrument->setSilent (true);
    const auto fileBefore = portsFileBytes();
    createWindow();
    auto* main = window->getMainComp();
    ASSERT_NE (main, nullptr);
    auto& hub = window->getProcessor()->getHub();
    using Pair = std::pair<juce::String, juce::String>;
    const auto openPair = [&hub] { return Pair (openName (hub, true), openName (hub, false)); };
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
