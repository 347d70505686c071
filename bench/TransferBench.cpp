// Receiving a bank of programs from the instrument: the system's own cost per object, and what the
// protocol puts on the wire per object. The instrument is a stand-in inside the process that
// answers at once from answers built before the timing starts, so the time measured is the
// system's: parsing the answers, checking and unpacking the pieces, storing into the bank and
// building the next request.
#include "BenchSupport.h"

#include "instrument/BulkReceiveSequence.h"
#include "instrument/WT5Class.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int firstProgram = 4096;
constexpr int programCount = 256;
constexpr int programSize = 2100; // a program of a few layers: two pieces
constexpr double dinBytesPerSecond = 3125.0;

void BM_ReceiveProgramBank (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const bench::DataFolder folder;

    bench::StandInInstrument instrument (138, firstProgram, firstProgram + programCount - 1, programSize);
    WT5Class root;
    root.loadBank (138);
    BulkReceiveSequence sequence (root,
                                  [&instrument] (const juce::MemoryBlock& b) { instrument.request (b); });
    int ends = 0;
    sequence.onEnd = [&ends] { ++ends; };

    for (auto _ : state)
    {
        sequence.startTransfer (138, BulkReceiveSequence::directionReceive, 0, 0);
        sequence.setRangeFields (firstProgram, firstProgram + programCount - 1);
        sequence.startReceive();
        instrument.deliver (*root.fifo,
                            [&sequence] (const juce::MemoryBlock& a) { sequence.handleAnswer (a); });
    }

    const double runs = (double) state.iterations();
    const double objects = runs * programCount;
    state.SetItemsProcessed ((int64_t) objects);
    state.counters["objects_stored_ok"] = ends == (int) state.iterations() ? 1 : 0;
    state.counters["wire_out_bytes_per_object"] = instrument.bytesOut / objects;
    state.counters["wire_in_bytes_per_object"] = instrument.bytesIn / objects;
    state.counters["round_trips_per_object"] = instrument.roundTrips / objects;
    state.counters["packed_payload_bytes_per_object"] = (double) instrument.payloadBytes / programCount;
    state.counters["data_bytes_per_object"] = programSize;
    state.counters["din_seconds_per_object"] =
        (instrument.bytesOut + instrument.bytesIn) / objects / dinBytesPerSecond;
    state.counters["din_seconds_per_256"] =
        (instrument.bytesOut + instrument.bytesIn) / runs / dinBytesPerSecond;
}
} // namespace

BENCHMARK (BM_ReceiveProgramBank)->Unit (benchmark::kMillisecond);
