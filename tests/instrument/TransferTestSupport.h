#pragma once

// The hub over virtual devices with the simulated instrument, transfer side included, on its saved
// ports, as the program runs a transfer.

#include "MIDI_Engine/PortTestSupport.h"
#include "support/SimulatedTransfer.h"

#include <memory>
#include <vector>

class HubOverTransfer : public InstrumentPortsTest<testutil::SimulatedTransfer>
{
protected:
    void SetUp() override
    {
        InstrumentPortsTest::SetUp();
        hub = std::make_unique<MidiCntrState>();
        ASSERT_TRUE (hub->getPortControl()->isOutputOpen());
    }

    void TearDown() override
    {
        hub.reset();
        InstrumentPortsTest::TearDown();
    }

    // The numbers of the objects the hub asked the instrument to open, in order.
    std::vector<int> opened() const
    {
        std::vector<int> result;
        for (auto& m : instrument->getTransferRequests())
            if (testutil::SimulatedTransfer::isOpenObject (m))
                result.push_back (testutil::SimulatedTransfer::numberOf (m));
        return result;
    }

    std::unique_ptr<MidiCntrState> hub;
};
