// Throughput of the 7-in-8 packing and the cost of loading a full program bank.
#include "objects/ObjBankCore.h"
#include "objects/SysexPacking.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

namespace
{
// The fixed seed gives the same bytes on each call and run, so timings compare like with like.
// With sevenBit the mask keeps values to 0..127, the range of SysEx data bytes.
juce::MemoryBlock randomBytes (size_t size, bool sevenBit)
{
    juce::MemoryBlock block (size);
    std::mt19937 rng (42);
    auto* p = static_cast<juce::uint8*> (block.getData());
    for (size_t i = 0; i < size; ++i)
        p[i] = (juce::uint8) (sevenBit ? rng() & 0x7f : rng());
    return block;
}

constexpr size_t mebibyte = 1 << 20;

void BM_Memcpy1MiB (benchmark::State& state)
{
    const auto source = randomBytes (mebibyte, false);
    juce::MemoryBlock target (mebibyte);
    for (auto _ : state)
    {
        std::memcpy (target.getData(), source.getData(), mebibyte);
        // Letting the pointer escape and then clobbering memory makes the copied bytes count as
        // read; without the pair the compiler could drop the memcpy.
        benchmark::DoNotOptimize (target.getData());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) mebibyte);
}

void BM_Pack1MiB (benchmark::State& state)
{
    const auto source = randomBytes (mebibyte, false);
    for (auto _ : state)
    {
        // The result is a new block in each pass, so making and freeing it is timed too, unlike
        // the memcpy target, which is made once.
        auto packed = packSysex7to8 (source, true);
        benchmark::DoNotOptimize (packed.getData());
    }
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) mebibyte);
}

void BM_Unpack1MiB (benchmark::State& state)
{
    const auto source = randomBytes (mebibyte, true);
    for (auto _ : state)
    {
        auto data = unpackSysex8to7 (source);
        benchmark::DoNotOptimize (data.getData());
    }
    // The rate counts packed bytes going in, while BM_Pack1MiB counts unpacked ones. Eight packed
    // bytes carry seven, so the two rates measure different quantities.
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) mebibyte);
}

// A program bank as the factory table gives it: frames 0001-8192, about 4.1 MB.
juce::MemoryBlock fullProgramBank()
{
    juce::MemoryBlock bank;
    // length() counts characters, which equals the byte count only while the text is plain ASCII.
    auto appendText = [&bank] (const juce::String& s) { bank.append (s.toRawUTF8(), (size_t) s.length()); };
    const auto record = randomBytes (452, false);
    appendText ("Prog*Bank>");
    for (int n = 1; n <= 8192; ++n)
    {
        const auto digits = juce::String (n).paddedLeft ('0', 4);
        appendText ("Prog*Dat*>" + digits + "Prog_Dat*>");
        bank.append (record.getData(), record.getSize());
        // Each frame is 24 bytes of opening tags and digits, 452 of record and 24 of closing: 500
        // in all. 8192 frames and the two 10-byte bank tags make 4,096,020 bytes.
        appendText ("<Prog_Dat*<Prog*Dat*" + digits);
    }
    appendText ("<Prog*Bank");
    return bank;
}

void BM_LoadFullProgramBank (benchmark::State& state)
{
    const auto bank = fullProgramBank();
    for (auto _ : state)
    {
        // A fresh core per pass keeps one load from reusing what the last one left.
        ObjBankCore core;
        benchmark::DoNotOptimize (core.load (138, bank, 1, 8191, true));
    }
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) bank.getSize());
    state.counters["bank_bytes"] = (double) bank.getSize();
}
} // namespace

BENCHMARK (BM_Memcpy1MiB);
BENCHMARK (BM_Pack1MiB);
BENCHMARK (BM_Unpack1MiB);
BENCHMARK (BM_LoadFullProgramBank)->Unit (benchmark::kMillisecond);

// This defines main(), so a program that links this file must have no other.
BENCHMARK_MAIN();
