#pragma once

#include "MIDI_Engine/PortTestSupport.h"
#include "app/ProcessorTestSupport.h"
#include "app/VorpexAudioProcessor.h"

#include <memory>

// The processor over the simulated instrument (or the one with the transfer side), connected
// through its saved ports.
template <typename Instrument = testutil::SimulatedInstrument>
class ProcessorOnInstrumentPorts : public InstrumentPortsTest<Instrument>
{
protected:
    void SetUp() override
    {
        InstrumentPortsTest<Instrument>::SetUp();
        processor = std::make_unique<VorpexAudioProcessor>();
        ASSERT_NE (hub().getPortControl(), nullptr);
        ASSERT_TRUE (hub().getPortControl()->isOutputOpen());
    }

    void TearDown() override
    {
        processor.reset();
        InstrumentPortsTest<Instrument>::TearDown();
    }

    MidiCntrState& hub() { return processor->getHub(); }

    std::unique_ptr<VorpexAudioProcessor> processor;
};

using ProcessorOverInstrument = ProcessorOnInstrumentPorts<>;
