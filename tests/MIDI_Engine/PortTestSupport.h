#pragma once

#include "HubTestSupport.h"
#include "app/XEventDrain.h"
#include "support/SimulatedInstrument.h"
#include "support/VirtualMidiDevices.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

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

// Runs the message loop until the hub (when there is one), the instrument and the windows are at
// rest: every message the loop had, and every one those brought in turn, has been handled, nothing
// is on its way between them (everything the hub sent has reached the instrument, the instrument's
// answers have come in and the hub has taken them), and the display's server has done what the
// windows asked of it and its events have been handled. Two quiet turns in a row, because an answer taken in
// one turn may bring a request in the next. The stages are asked in the order a message passes them, so one
// that moves on meanwhile is found at the next. Returns false when they never come to rest.
inline bool untilAtRest (MidiCntrState* hub, testutil::SimulatedInstrument& instrument)
{
    const auto quiet = [hub, &instrument]
    {
        if (hub == nullptr)
            return instrument.getFromInstrument().waitUntilDelivered (0);
        return hub->getPortControl()->hasSentAll() && instrument.getFromInstrument().waitUntilDelivered (0) &&
               !hub->getPortInput().hasPending();
    };
    int quietTurns = 0;
    return testutil::pumpUntil (
        [&]
        {
            if (!testutil::runPendingMessages())
                return false;
            // The windows too: what the server still had to do for them (a raise, a map) and the
            // events that brings (a crossing, a focus change) are done before the next step, not
            // during it.
            const bool serverHadEvents = XEventDrain::dispatchAfterServerCaughtUp();
            quietTurns = quiet() && !serverHadEvents ? quietTurns + 1 : 0;
            return quietTurns >= 2;
        });
}

// What the hub sent, as the instrument's log holds it. A test reads "what was sent since" from a
// starting point taken only once everything sent before has arrived: a message still on its way
// would count as sent after it.
namespace wire
{
// Sent behind the hub's messages to find how far the instrument has got with them: controller 3
// on channel 16, of which the instrument takes no notice.
inline bool isMarker (const Bytes& m)
{
    return m == Bytes{ 0xBF, 3, 77 };
}

// Waits until everything the hub has sent so far is in the instrument's log. The marker goes out
// behind it (messages due at once leave in the order they were sent, and the instrument logs each
// as it takes it), then the send queue is waited on to be empty as well, for a timed send due after
// the marker. What the program has only posted to the message loop is not sent yet and is not
// waited for: it goes out, and counts, when a call runs the loop. Returns false when that never
// happens.
inline bool untilSentArrived (MidiCntrState& hub, const testutil::SimulatedInstrument& instrument)
{
    // Every marker sent before was waited for, so all of them are in the log already.
    const int markers = instrument.countReceived (isMarker) + 1;
    auto& ports = *hub.getPortControl();
    ports.sendController (16, 3, 77);
    if (!instrument.waitForReceived (isMarker, markers))
        return false;
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) testutil::eventWaitMs;
    while (!ports.hasSentAll())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    return true;
}

// The size of the instrument's log once everything the hub has sent so far is in it: the starting
// point of a "sent since".
inline size_t settledLogSize (MidiCntrState& hub, const testutil::SimulatedInstrument& instrument)
{
    EXPECT_TRUE (untilSentArrived (hub, instrument)) << "what the hub sent never reached the instrument";
    return instrument.getLog().size();
}

// Every message the instrument got after its log held `from` messages, once everything the hub has
// sent so far is there, without the markers.
inline std::vector<Bytes> sentSince (MidiCntrState& hub, const testutil::SimulatedInstrument& instrument,
                                     size_t from)
{
    EXPECT_TRUE (untilSentArrived (hub, instrument)) << "what the hub sent never reached the instrument";
    const auto log = instrument.getLog();
    std::vector<Bytes> result;
    for (size_t i = from; i < log.size(); ++i)
        if (!isMarker (log[i]))
            result.push_back (log[i]);
    return result;
}

// What one call sends.
inline std::vector<Bytes> sentBy (MidiCntrState& hub, const testutil::SimulatedInstrument& instrument,
                                  const std::function<void()>& call)
{
    const auto from = settledLogSize (hub, instrument);
    call();
    return sentSince (hub, instrument, from);
}
} // namespace wire

// Saves the instrument's ports as the ones a hub opens at start.
inline void saveInstrumentPorts (const testutil::SimulatedInstrument& instrument)
{
    writePortsFile (portsFile (instrument.getInputName(), instrument.getOutputName()));
}

// The simulated instrument (or the one with the transfer side) on virtual ports of its own, saved as
// the ports the hub opens at start. A fixture that starts unconnected clears savesPortsAtStart in its
// constructor.
template <typename Instrument = testutil::SimulatedInstrument> class InstrumentPortsTest : public HubPortsTest
{
protected:
    void SetUp() override
    {
        HubPortsTest::SetUp();
        instrument = std::make_unique<Instrument> (devices);
        if (savesPortsAtStart)
            ::saveInstrumentPorts (*instrument);
    }

    void TearDown() override
    {
        instrument.reset();
        HubPortsTest::TearDown();
    }

    void saveInstrumentPorts() { ::saveInstrumentPorts (*instrument); }

    bool savesPortsAtStart = true;
    std::unique_ptr<Instrument> instrument;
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
        saveInstrumentPorts (*instrument);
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
    static bool until (const std::function<bool()>& pred) { return testutil::pumpUntil (pred); }

    std::unique_ptr<testutil::SimulatedInstrument> instrument;
    std::unique_ptr<MidiCntrState> hub;
};
