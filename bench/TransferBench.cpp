// Receiving a bank of programs from the instrument: the system's own cost per object, and what the
// protocol puts on the wire per object. The instrument is a stand-in inside the process that
// answers at once from answers built before the timing starts, so the time measured is the
// system's: parsing the answers, checking and unpacking the pieces, storing into the bank and
// building the next request.
#include "instrument/BulkReceiveSequence.h"
#include "instrument/WT5Class.h"
#include "library/FileMan.h"
#include "objects/SysexPacking.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <map>
#include <tuple>

namespace
{
constexpr int firstProgram = 4096;
constexpr int programCount = 256;
constexpr int programSize = 2100; // a program of a few layers: two pieces
constexpr double dinBytesPerSecond = 3125.0;

void add2 (juce::MemoryBlock& m, int v)
{
    const juce::uint8 g[] = { (juce::uint8) (v % 128), (juce::uint8) (v / 128) };
    m.append (g, 2);
}

void add3 (juce::MemoryBlock& m, int v)
{
    const juce::uint8 g[] = { (juce::uint8) (v % 128), (juce::uint8) ((v / 128) % 128),
                              (juce::uint8) (v / 16384) };
    m.append (g, 3);
}

juce::MemoryBlock head (int sub, int number)
{
    const juce::uint8 h[] = { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x5A, (juce::uint8) sub, 0x00 };
    juce::MemoryBlock m (h, sizeof (h));
    add2 (m, 138);
    add2 (m, number);
    return m;
}

// The instrument's answers to every request of one receive, built once.
struct StandInInstrument
{
    StandInInstrument()
    {
        for (int n = firstProgram; n < firstProgram + programCount; ++n)
        {
            juce::MemoryBlock data ((size_t) programSize);
            for (int i = 0; i < programSize; ++i)
                static_cast<juce::uint8*> (data.getData())[i] = (juce::uint8) ((i * 7 + n) & 0xFF);

            auto info = head (5, n);
            add3 (info, programSize);
            info.append ("\0Grand Piano         \xF7", 22);
            answers[{ 0x20, n, 0 }] = info;

            for (int offset = 0; offset < programSize; offset += 2048)
            {
                const int size = juce::jmin (2048, programSize - offset);
                auto load = head (1, n);
                add3 (load, offset);
                add3 (load, size);
                const auto packed = packSysex7to8 (
                    juce::MemoryBlock (static_cast<const char*> (data.getData()) + offset, (size_t) size),
                    false);
                payloadBytes += (int) packed.getSize();
                load.append (packed.getData(), packed.getSize());
                const int sum = FIFO_Class::packedChecksum (packed);
                const juce::uint8 tail[] = { (juce::uint8) (sum % 128), (juce::uint8) (sum / 128), 0xF7 };
                load.append (tail, 3);
                answers[{ 0x00, n, offset }] = load;
            }
        }
    }

    // A request body as the sender gets it (four bytes of room for the frame first).
    void request (const juce::MemoryBlock& body)
    {
        const auto* b = static_cast<const juce::uint8*> (body.getData());
        bytesOut += (double) body.getSize() + 1;
        ++roundTrips;
        const int sub = b[5];
        const int number = b[9] + 128 * b[10];
        const int offset = sub == 0 ? b[11] + 128 * b[12] + 16384 * b[13] : 0;
        const auto it = answers.find ({ sub, number, offset });
        if (it != answers.end())
        {
            pending.push_back (it->second);
            bytesIn += (double) it->second.getSize();
        }
    }

    std::map<std::tuple<int, int, int>, juce::MemoryBlock> answers;
    std::deque<juce::MemoryBlock> pending;
    int payloadBytes = 0;
    double bytesOut = 0, bytesIn = 0, roundTrips = 0;
};

void BM_ReceiveProgramBank (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const juce::TemporaryFile folder;
    folder.getFile().createDirectory();
    FileMan::setBaseFolderOverride (folder.getFile());

    StandInInstrument instrument;
    {
        WT5Class root;
        root.loadBank (138);
        auto& fifo = *root.fifo;
        BulkReceiveSequence sequence (root,
                                      [&instrument] (const juce::MemoryBlock& b) { instrument.request (b); });
        int ends = 0;
        sequence.onEnd = [&ends] { ++ends; };

        for (auto _ : state)
        {
            sequence.startTransfer (138, BulkReceiveSequence::directionReceive, 0, 0);
            sequence.setRangeFields (firstProgram, firstProgram + programCount - 1);
            sequence.startReceive();
            while (!instrument.pending.empty())
            {
                const auto answer = instrument.pending.front();
                instrument.pending.pop_front();
                // The hub hands the answer over without its F0; the sequence takes it from the queue.
                fifo.storeTransferReply (juce::MemoryBlock (static_cast<const char*> (answer.getData()) + 1,
                                                            answer.getSize() - 1));
                for (const auto& a : fifo.takeTransferReplies())
                    sequence.handleAnswer (a);
            }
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
    FileMan::setBaseFolderOverride (juce::File());
    folder.getFile().deleteRecursively();
}
} // namespace

BENCHMARK (BM_ReceiveProgramBank)->Unit (benchmark::kMillisecond);
