// The desktop window, its main component and processor over the simulated instrument, connected
// through the saved ports of a fresh data folder.

#include "Main_Class/WindowTestSupport.h"

#include "app/AboutPanel.h"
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
