#pragma once

#include "HubTestSupport.h"
#include "support/SimulatedInstrument.h"
#include "support/VirtualMidiDevices.h"

using testutil::Bytes;

// A temporary data folder and virtual MIDI devices for every hub the test creates.
class HubPortsTest : public DataFolderTest
{
protected:
    juce::MemoryBlock portsFileBytes() const { return MidiCntrState::loadFileData (FileMan::getPortsFile()); }

    // The name of the open input or output of the hub, or "" when none is open.
    static juce::String openName (MidiCntrState& hub, bool isInput)
    {
        auto* ports = hub.getPortControl();
        const bool open = isInput ? ports->isInputOpen() : ports->isOutputOpen();
        const int index = isInput ? ports->currentInputIndex : ports->currentOutputIndex;
        if (!open || index < 0 || index >= ports->getDeviceList (isInput).size())
            return {};
        return ports->getDeviceList (isInput)[index]->deviceInfo.name;
    }

    testutil::VirtualMidiDevices devices;
};

// A hub connected to the simulated instrument through its saved ports.
class HubWithInstrument : public HubPortsTest
{
protected:
    void SetUp() override
    {
        HubPortsTest::SetUp();
        devices.addInput ("Other In");
        devices.addOutput ("Other Out");
        instrument = std::make_unique<testutil::SimulatedInstrument> (devices);
        writePortsFile (portsFile (instrument->getInputName(), instrument->getOutputName()));
        hub = std::make_unique<MidiCntrState>();
        ASSERT_TRUE (hub->getPortControl()->isInputOpen());
        ASSERT_TRUE (hub->getPortControl()->isOutputOpen());
        hub->takeShortEvents();
    }

    void TearDown() override
    {
        hub.reset();
        instrument.reset();
        HubPortsTest::TearDown();
    }

    // Runs the message loop until pred holds (the hub drains its input on the message thread).
    static bool until (const std::function<bool()>& pred) { return testutil::pumpUntil (pred, 3000); }

    std::unique_ptr<testutil::SimulatedInstrument> instrument;
    std::unique_ptr<MidiCntrState> hub;
};
