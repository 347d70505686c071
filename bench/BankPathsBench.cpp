// The bank paths whose cost could grow with the bank: receiving a filled bank again, filling empty
// numbers into a bank of one, two and four times the factory size, one store at the front of a full
// bank, the start-up of the processor over full cache files, and the start-up
// repair of a cache file that lacks frames. Each is measured beside the plain memory work it can
// not beat.
#include "BenchSupport.h"

#include "app/VorpexAudioProcessor.h"
#include "instrument/BulkReceiveSequence.h"
#include "instrument/WT5Class.h"
#include "objects/ObjectTypes.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace
{
constexpr int programType = objtype::program;
constexpr int receivedDataSize = 2100; // a program of a few layers: two pieces

// The program bank's cache file with programs 1..filled at the size a receive gives them (other
// content, so every store writes), empty frames up to the frame that closes 8191.
juce::MemoryBlock programCache (int filled, int dataSize)
{
    return BankFraming::buildBank (programType, 1, WT5Class::getMaxId (programType) + 1,
                                   [filled, dataSize] (int n)
                                   {
                                       return n <= filled ? bench::namedRecord (
                                                                "Old", bench::patternBytes (dataSize, n + 99))
                                                          : juce::MemoryBlock();
                                   });
}

void writeCache (int typeCode, const juce::MemoryBlock& data)
{
    const auto file = WT5Class::getBankFile (typeCode);
    file.getParentDirectory().createDirectory();
    file.replaceWithData (data.getData(), data.getSize());
}

// Receiving programs 1..N again into a bank that holds them, through the whole receive path.
void BM_ReReceiveProgramBank (benchmark::State& state)
{
    const int programs = (int) state.range (0);
    const juce::ScopedJuceInitialiser_GUI gui;
    const bench::DataFolder folder;
    writeCache (programType, programCache (programs, receivedDataSize));
    bench::StandInInstrument instrument (programType, 1, programs, receivedDataSize);
    int ends = 0;
    {
        WT5Class root;
        root.loadBank (programType);
        BulkReceiveSequence sequence (root,
                                      [&instrument] (const juce::MemoryBlock& b) { instrument.request (b); });
        sequence.onEnd = [&ends] { ++ends; };
        for (auto _ : state)
        {
            sequence.startTransfer (programType, BulkReceiveSequence::directionReceive, 0, 0);
            sequence.setRangeFields (1, programs);
            sequence.startReceive();
            instrument.deliver (*root.fifo,
                                [&sequence] (const juce::MemoryBlock& a) { sequence.handleAnswer (a); });
        }
        state.counters["stored_as_received"] =
            root.programBank->bank.getName (programs).startsWith ("Grand Piano") ? 1 : 0;
    }
    state.counters["objects_stored_ok"] = ends == (int) state.iterations() ? 1 : 0;
    state.counters["us_per_object"] = benchmark::Counter (
        (double) programs * (double) state.iterations(),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    state.SetItemsProcessed ((int64_t) state.iterations() * programs);
}

// The banks loaded at start, each as large as the factory table gives it (some 14.5 MB in all),
// with every record's bytes repeated `scale` times and every frame up to the one that closes the
// highest number, as the exit save writes them.
struct FactorySize
{
    int typeCode;
    int bytes;
};
constexpr FactorySize factorySizes[] = {
    { objtype::program, 4141563 },     { objtype::setup, 6271696 },
    { objtype::fxChain, 2375936 },     { objtype::multiInfo, 229396 },
    { objtype::keyMap, 760824 },       { objtype::intonationTable, 4508 },
    { objtype::shiftPattern, 234444 }, { objtype::velocityPattern, 234920 },
    { objtype::arpeggiator, 254328 },
};

juce::MemoryBlock factorySizedBank (const FactorySize& f, int scale)
{
    const int frames = WT5Class::getMaxId (f.typeCode) + 1;
    const auto* tags = BankFraming::findTags (f.typeCode);
    const int overhead = tags->innerTag != nullptr ? 48 : 28;
    const int recordBytes = juce::jmax (0, f.bytes - 20 - frames * overhead);
    return BankFraming::buildBank (f.typeCode, 1, frames,
                                   [&] (int n)
                                   {
                                       const int size =
                                           recordBytes / frames + (n <= recordBytes % frames ? 1 : 0);
                                       const auto record = bench::namedRecord (
                                           "Factory", bench::patternBytes (juce::jmax (0, size - 20), n));
                                       juce::MemoryBlock scaled;
                                       for (int k = 0; k < scale; ++k)
                                           scaled.append (record.getData(), (size_t) size);
                                       return scaled;
                                   });
}

juce::int64 writeScaledCaches (int scale)
{
    juce::int64 total = 0;
    for (const auto& f : factorySizes)
    {
        const auto data = factorySizedBank (f, scale);
        writeCache (f.typeCode, data);
        total += (juce::int64) data.getSize();
    }
    return total;
}

// One store into number 1 of a program bank of the factory table's size, of the same size and of another
// size, beside a memmove of the bytes after it.
struct FullProgramBank
{
    FullProgramBank()
    {
        core.load (programType, factorySizedBank (factorySizes[0], 1), 1, WT5Class::getMaxId (programType),
                   true);
        const auto size = core.getSize (1);
        sameSize = bench::patternBytes (size, 5);
        otherSizes[0] = bench::patternBytes (size + 1, 6);
        otherSizes[1] = bench::patternBytes (size + 2, 7);
        bytesAfter = (size_t) ((int) core.allData.getSize() - core.getRawOffset (1) - size);
    }
    ObjBankCore core;
    juce::MemoryBlock sameSize, otherSizes[2];
    size_t bytesAfter = 0;
};

void BM_StoreNumberOneSameSize (benchmark::State& state)
{
    FullProgramBank bank;
    for (auto _ : state)
        benchmark::DoNotOptimize (bank.core.replaceObject (1, bank.sameSize));
    state.counters["bank_bytes"] = (double) bank.core.allData.getSize();
}

void BM_StoreNumberOneOtherSize (benchmark::State& state)
{
    FullProgramBank bank;
    int turn = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize (bank.core.replaceObject (1, bank.otherSizes[(turn++) & 1]));
    state.counters["bytes_after"] = (double) bank.bytesAfter;
}

void BM_MemmoveBytesAfterNumberOne (benchmark::State& state)
{
    FullProgramBank bank;
    auto block = bank.core.allData.toMemoryBlock();
    block.ensureSize (block.getSize() + 8);
    auto* from = static_cast<char*> (block.getData()) + bank.core.getRawOffset (1) + bank.sameSize.getSize();
    int turn = 0;
    for (auto _ : state)
    {
        const int shift = (turn++ & 1) != 0 ? 1 : -1;
        std::memmove (from + 1 + shift, from + 1, bank.bytesAfter);
        benchmark::ClobberMemory();
    }
    state.counters["bytes_after"] = (double) bank.bytesAfter;
}

void BM_ProcessorStartUp (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const bench::DataFolder folder;
    const auto total = writeScaledCaches ((int) state.range (0));
    for (auto _ : state)
    {
        VorpexAudioProcessor processor;
        benchmark::DoNotOptimize (&processor);
    }
    state.counters["cache_bytes"] = (double) total;
}

void BM_ReadCacheFilesAndOneMemcpy (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const bench::DataFolder folder;
    const auto total = writeScaledCaches ((int) state.range (0));
    juce::MemoryBlock all ((size_t) total, true); // the copy's target, made once
    for (auto _ : state)
    {
        size_t at = 0;
        for (const auto& f : factorySizes)
        {
            juce::FileInputStream in (WT5Class::getBankFile (f.typeCode));
            juce::MemoryBlock data ((size_t) in.getTotalLength());
            in.read (data.getData(), (int) data.getSize());
            std::memcpy (static_cast<char*> (all.getData()) + at, data.getData(), data.getSize());
            at += data.getSize();
        }
        benchmark::DoNotOptimize (all.getData());
    }
    state.counters["cache_bytes"] = (double) total;
}

// Filling empty numbers and receiving filled ones again at program banks of the factory table's
// size with every record repeated `scale` times. Each should cost about the same per object
// whatever the bank's size.
constexpr int objectsPerRun = 256;
constexpr int firstUserNumber = 4096;

// The program bank of the factory table's size (times scale) with the user half, 4096 on, empty;
// numbers 1..256 hold records of the size a receive gives them (other content), so receiving them
// again stores each where it lies.
juce::MemoryBlock programBankWithEmptyUserHalf (int scale)
{
    const auto& f = factorySizes[0];
    const int frames = WT5Class::getMaxId (f.typeCode) + 1;
    const int recordBytes = juce::jmax (0, f.bytes - 20 - frames * 48) / (firstUserNumber - 1);
    return BankFraming::buildBank (
        f.typeCode, 1, frames,
        [&] (int n)
        {
            if (n >= firstUserNumber)
                return juce::MemoryBlock();
            if (n <= objectsPerRun)
                return bench::namedRecord ("Old", bench::patternBytes (receivedDataSize, n + 99));
            const auto record =
                bench::namedRecord ("Factory", bench::patternBytes (juce::jmax (0, recordBytes - 20), n));
            juce::MemoryBlock scaled;
            for (int k = 0; k < scale; ++k)
                scaled.append (record.getData(), record.getSize());
            return scaled;
        });
}

// Receives programs first..first + 255 through the whole receive path into the bank, loaded afresh
// from its cache file before each run (not timed).
void receiveIntoBank (benchmark::State& state, const juce::MemoryBlock& bank, int first)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const bench::DataFolder folder;
    const int last = first + objectsPerRun - 1;
    writeCache (programType, bank);
    bench::StandInInstrument instrument (programType, first, last, receivedDataSize);
    int ends = 0;
    bool stored = true;
    {
        WT5Class root;
        BulkReceiveSequence sequence (root,
                                      [&instrument] (const juce::MemoryBlock& b) { instrument.request (b); });
        sequence.onEnd = [&ends] { ++ends; };
        auto& core = root.programBank->bank;
        for (auto _ : state)
        {
            // The bank as the start-up loads it, from its cache file.
            state.PauseTiming();
            root.loadBank (programType);
            state.ResumeTiming();
            sequence.startTransfer (programType, BulkReceiveSequence::directionReceive, 0, 0);
            sequence.setRangeFields (first, last);
            sequence.startReceive();
            instrument.deliver (*root.fifo,
                                [&sequence] (const juce::MemoryBlock& a) { sequence.handleAnswer (a); });
            stored = stored && core.getName (last).startsWith ("Grand Piano");
        }
        state.counters["bank_bytes"] = (double) core.allData.getSize();
    }
    state.counters["stored_as_received"] = stored ? 1 : 0;
    state.counters["objects_stored_ok"] = ends == (int) state.iterations() ? 1 : 0;
    state.counters["us_per_object"] = benchmark::Counter (
        (double) objectsPerRun * (double) state.iterations(),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

// 256 programs into the empty user half.
void BM_FillEmptyNumbers (benchmark::State& state)
{
    receiveIntoBank (state, programBankWithEmptyUserHalf ((int) state.range (0)), firstUserNumber);
}

// 256 programs again over numbers 1..256.
void BM_ReReceiveAtBankScale (benchmark::State& state)
{
    receiveIntoBank (state, programBankWithEmptyUserHalf ((int) state.range (0)), 1);
}

// A program cache file with every second frame missing (frames 1, 3, 5, ...), loaded and repaired.
void BM_StartUpRepair (benchmark::State& state)
{
    const int present = (int) state.range (0);
    const juce::ScopedJuceInitialiser_GUI gui;
    const bench::DataFolder folder;
    BankFraming::Tags tags = *BankFraming::findTags (programType);
    juce::MemoryOutputStream out;
    out.write ("Prog*Bank>", 10);
    for (int k = 0; k < present; ++k)
    {
        const auto record = bench::namedRecord ("Sparse", bench::patternBytes (452, k));
        BankFraming::appendFrame (out, tags, 2 * k + 1, record.getData(), record.getSize());
    }
    out.write ("<Prog*Bank", 10);
    writeCache (programType, out.getMemoryBlock());

    WT5Class root;
    for (auto _ : state)
        root.loadBank (programType);
    state.counters["kept"] = root.programBank->bank.getName (2 * present - 1).startsWith ("Sparse") ? 1 : 0;
    state.counters["us_per_object"] = benchmark::Counter (
        (double) present * (double) state.iterations(),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
} // namespace

BENCHMARK (BM_ReReceiveProgramBank)
    ->Arg (1024)
    ->Arg (2048)
    ->Arg (4096)
    ->Arg (8191)
    ->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FillEmptyNumbers)->Arg (1)->Arg (2)->Arg (4)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReReceiveAtBankScale)->Arg (1)->Arg (2)->Arg (4)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_StoreNumberOneSameSize)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_StoreNumberOneOtherSize)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_MemmoveBytesAfterNumberOne)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ProcessorStartUp)->Arg (1)->Arg (2)->Arg (4)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReadCacheFilesAndOneMemcpy)->Arg (1)->Arg (2)->Arg (4)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_StartUpRepair)->Arg (1024)->Arg (2048)->Arg (4096)->Unit (benchmark::kMillisecond);
