#pragma once

// The desktop window and its processor over virtual MIDI devices, with the simulated instrument
// on its own ports: the fixture the window tests share.

#include "Main_Class/MainComp.h"
#include "Main_Class/WT6EditorApplication.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "MIDI_Engine/PortTestSupport.h"
#include "app/VorpexAudioProcessor.h"
#include "support/PictureSheet.h"
#include "support/SimulatedInstrument.h"

#include <cstdlib>

template <typename Instrument = testutil::SimulatedInstrument>
class InstrumentWindowTest : public HubPortsTest
{
protected:
    void SetUp() override
    {
        if (std::getenv ("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display (the test command runs under xvfb-run)";
        HubPortsTest::SetUp();
        instrument = std::make_unique<Instrument> (devices);
    }

    void TearDown() override
    {
        window.reset();
        instrument.reset();
        HubPortsTest::TearDown();
    }

    // Saves the instrument's ports as the ones the hub opens at start.
    void saveInstrumentPorts()
    {
        writePortsFile (portsFile (instrument->getInputName(), instrument->getOutputName()));
    }

    // Opens the window and waits until the start-up box has closed.
    void openWindow()
    {
        window = std::make_unique<WT6EditorApplication::MainWindow> ("QJ 7 Controller");
        ASSERT_TRUE (testutil::pumpUntil ([this] { return main().getAboutPanel() == nullptr; }, 8000));
        settle();
    }

    MainComp& main() { return *window->getMainComp(); }
    MidiCntrState& hub() { return window->getProcessor()->getHub(); }
    void settle() { testutil::pumpFor (settleTime); }

    // A click of the left button through the window's peer, as the player's mouse gives it.
    void click (juce::Component& target, juce::Point<int> at)
    {
        auto* peer = window->getPeer();
        ASSERT_NE (peer, nullptr);
        const auto p = peer->getComponent().getLocalPoint (&target, at).toFloat();
        // Clicks lie a second apart, so two are never taken for a double click; the button is
        // held as briefly as a player's click.
        static juce::int64 time = 1000;
        time += 1000;
        const std::pair<bool, juce::int64> steps[] = { { false, time },
                                                       { true, time + 10 },
                                                       { false, time + 60 } };
        for (const auto& [down, when] : steps)
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p,
                                    down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier)
                                         : juce::ModifierKeys(),
                                    juce::MouseInputSource::defaultPressure, 0.0f, when);
        settle();
    }

    void click (juce::Component& target) { click (target, target.getLocalBounds().getCentre()); }

    // The window's content as drawn with the program's look.
    juce::Image snapshot()
    {
        auto& content = main();
        content.repaint();
        settle();
        return testutil::drawWithProgramLook (
            [&content] { return content.createComponentSnapshot (content.getLocalBounds()); });
    }

    // The snapshot, also written beside the test programs.
    juce::Image screenshot (const juce::String& name)
    {
        auto image = snapshot();
        EXPECT_TRUE (testutil::writePictureToBuildFolder (image, name).existsAsFile());
        return image;
    }

    int settleTime = 60;
    std::unique_ptr<Instrument> instrument;
    std::unique_ptr<WT6EditorApplication::MainWindow> window;
};
