#pragma once

// A hub on the simulated instrument and the seven-controller commands a call makes it send.

#include "MIDI_Engine/MidiCntrState.h"
#include "MIDI_Engine/PortTestSupport.h"

#include <functional>
#include <vector>

class CommandsOnWire : public HubWithInstrument
{
protected:
    using Command = testutil::SimulatedInstrument::ControllerCommand;

    // The commands the instrument decoded from what the call sent: counted from once everything sent
    // before the call has arrived, up to a command of a control on channel 16 that follows the call,
    // so that everything sent before it has arrived too. With afterPendingMessages the message loop
    // first handles what the call posted, for calls whose sending waits for a change message.
    std::vector<Command> commandsSentBy (const std::function<void()>& call, bool afterPendingMessages = false)
    {
        EXPECT_TRUE (wire::untilSentArrived (*hub, *instrument))
            << "what the hub sent never reached the instrument";
        const auto before = instrument->getControllerCommands().size();
        call();
        if (afterPendingMessages)
            EXPECT_TRUE (testutil::runPendingMessages());
        hub->sendCommand (0, 99, 0, 15, 99, 99, 99, 99, 99);
        const Command marker{ 15, { 99, 99, 99, 99, 99 }, 99 };
        EXPECT_TRUE (until (
            [&]
            {
                const auto all = instrument->getControllerCommands();
                return all.size() > before && all.back() == marker;
            }));
        auto all = instrument->getControllerCommands();
        std::vector<Command> result (all.begin() + (std::ptrdiff_t) before, all.end());
        if (!result.empty() && result.back() == marker)
            result.pop_back();
        return result;
    }
};
