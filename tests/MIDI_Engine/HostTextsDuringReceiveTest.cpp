// The plug-in host reads parameter texts on its own threads while the message thread receives objects
// into the banks. Run under the thread sanitizer, a read of the banks' bytes from the host thread
// shows as a race; the texts the host gets must still follow what was received.
#include "app/ProcessorOverInstrument.h"
#include "instrument/BulkReceiveSequence.h"
#include "support/SimulatedTransfer.h"

#include <thread>

namespace
{
using Bytes = std::vector<juce::uint8>;

using HostTextsDuringReceive = ProcessorOnInstrumentPorts<testutil::SimulatedTransfer>;

TEST_F (HostTextsDuringReceive, AHostThreadReadsNamesWhileProgramsArrive)
{
    constexpr int programs = 24;
    for (int n = 1; n <= programs; ++n)
        instrument->setObject (138, n, "Recv " + juce::String (n),
                               Bytes ((size_t) (300 + 97 * n), (juce::uint8) n));

    // The zone program (names from the program bank), the program number with its bank, the insert
    // FX chain and the current multi: every kind of text that names bank objects.
    const int positions[] = { 11, 15, 0, DATA_OPER::currentMultiPosition };
    std::atomic<bool> stop{ false };
    std::atomic<int> reads{ 0 };
    std::thread host (
        [&]
        {
            auto& parameters = processor->getParameters();
            while (!stop.load())
                for (int p : positions)
                    for (float x : { 0.0f, 0.0005f, 0.25f, 1.0f })
                    {
                        auto text = parameters[p]->getText (x, 64) + processor->getParameterText (p);
                        if (text.isNotEmpty())
                            ++reads;
                    }
        });

    hub().receiveMode = true;
    int ends = 0;
    {
        BulkReceiveSequence sequence (hub().getRoot(), [this] (const juce::MemoryBlock& body)
                                      { hub().sendMakerSysex (body); });
        sequence.onEnd = [&ends] { ++ends; };
        sequence.startTransfer (138, BulkReceiveSequence::directionReceive, 0, 0);
        sequence.setRangeFields (1, programs);
        sequence.startReceive();
        EXPECT_TRUE (testutil::pumpUntil ([&ends] { return ends > 0; }));
    }
    hub().receiveMode = false;
    stop = true;
    host.join();
    EXPECT_GT (reads.load(), 0);

    // The texts the host reads follow the banks shortly after they changed.
    const int value = 5;
    const auto normalised = processor->toNormalisedValue (11, value);
    juce::String hostText;
    EXPECT_TRUE (testutil::pumpUntil (
        [&]
        {
            std::thread other ([&] { hostText = processor->getParameters()[11]->getText (normalised, 64); });
            other.join();
            return hostText.contains ("Recv 5");
        }))
        << hostText;
    EXPECT_EQ (hostText, processor->getValueText (11, value)) << "the same text as on the message thread";
}
} // namespace
