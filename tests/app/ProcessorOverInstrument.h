#pragma once

#include "app/ProcessorTestSupport.h"
#include "support/SimulatedInstrument.h"
#include "support/VirtualMidiDevices.h"

#include <memory>

// The processor over the simulated instrument, connected through its saved ports.
class ProcessorOverInstrument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FileMan::setBaseFolderOverride (temp.get());
        instrument = std::make_unique<testutil::SimulatedInstrument> (devices);
        FileMan::getDataFolder().createDirectory();
        juce::MemoryBlock ports;
        auto add = [&ports] (const juce::String& s, juce::uint8 end)
        {
            ports.append (s.toRawUTF8(), s.getNumBytesAsUTF8());
            ports.append (&end, 1);
        };
        add (instrument->getInputName(), 0x0F);
        add (instrument->getOutputName(), 0x10);
        add ("NONE", 0x11);
        ASSERT_TRUE (FileMan::getPortsFile().replaceWithData (ports.getData(), ports.getSize()));
        processor = std::make_unique<VorpexAudioProcessor>();
        ASSERT_NE (processor->getHub().getPortControl(), nullptr);
        ASSERT_TRUE (processor->getHub().getPortControl()->isOutputOpen());
    }

    void TearDown() override
    {
        processor.reset();
        instrument.reset();
        FileMan::setBaseFolderOverride (juce::File());
    }

    testutil::TempFolder temp;
    testutil::VirtualMidiDevices devices;
    std::unique_ptr<testutil::SimulatedInstrument> instrument;
    std::unique_ptr<VorpexAudioProcessor> processor;
};
