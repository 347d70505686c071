// The plug-in's audio callback: what processBlock costs the host's audio thread, block by block,
// against the time one block lasts (48 kHz, 256 samples: 5.33 ms). Three loads: no MIDI, 64 host
// events a block, and the MIDI clock following a running transport and sending to an open output.
// Each iteration is timed on its own, so the median, the 99th percentile and the worst block are
// reported beside the budget. The data folder is a temporary one and the output a device of the
// benchmark's own that counts what reaches it.
#include "MIDI_Folder/MidiDeviceServices.h"
#include "app/VorpexAudioProcessor.h"
#include "library/FileMan.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr double blockBudgetUs = blockSize * 1.0e6 / sampleRate;
constexpr int blocksPerRun = 100000;
constexpr int blocksBetweenPauses = 64;
const char* const outputName = "Bench Out";

class CountingOutput final : public MidiOutputHandle
{
public:
    explicit CountingOutput (std::atomic<int>& c)
        : count (c)
    {
    }
    void sendMessageNow (const juce::MidiMessage&) override { ++count; }
    void sendSysexPiece (const juce::uint8*, int) override {}

private:
    std::atomic<int>& count;
};

class BenchDevices final : public MidiDeviceServices
{
public:
    juce::Array<juce::MidiDeviceInfo> getInputs() override { return {}; }
    juce::Array<juce::MidiDeviceInfo> getOutputs() override
    {
        return { juce::MidiDeviceInfo (outputName, "bench-out") };
    }
    std::unique_ptr<MidiInputHandle> openInput (const juce::String&, juce::MidiInputCallback*) override
    {
        return {};
    }
    std::unique_ptr<MidiOutputHandle> openOutput (const juce::String&) override
    {
        return std::make_unique<CountingOutput> (sent);
    }
    std::atomic<int> sent{ 0 };
};

class RunningTransport final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return info; }
    void advance (int samples)
    {
        info.setPpqPosition (*info.getPpqPosition() + samples / sampleRate * bpm / 60.0);
    }

    static constexpr double bpm = 120.0;
    PositionInfo info = []
    {
        PositionInfo p;
        p.setBpm (bpm);
        p.setPpqPosition (0.0);
        p.setIsPlaying (true);
        return p;
    }();
};

// The processor over a temporary data folder whose ports file names the benchmark's output.
struct ProcessorRig
{
    ProcessorRig()
    {
        folder.createDirectory();
        FileMan::setBaseFolderOverride (folder);
        MidiDeviceServices::setOverride (&devices);
        FileMan::getDataFolder().createDirectory();
        juce::MemoryOutputStream ports;
        ports << "NONE" << (char) 0x0F << outputName << (char) 0x10 << "NONE" << (char) 0x11;
        FileMan::getPortsFile().replaceWithData (ports.getData(), ports.getDataSize());
        processor = std::make_unique<VorpexAudioProcessor>();
        processor->prepareToPlay (sampleRate, blockSize);
    }

    ~ProcessorRig()
    {
        processor.reset();
        MidiDeviceServices::setOverride (nullptr);
        FileMan::setBaseFolderOverride (juce::File());
        folder.deleteRecursively();
    }

    juce::ScopedJuceInitialiser_GUI juce;
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("qj7-processor-bench", {});
    BenchDevices devices;
    std::unique_ptr<VorpexAudioProcessor> processor;
};

void reportBlocks (benchmark::State& state, std::vector<double>& micros)
{
    if (micros.empty())
        return;
    std::sort (micros.begin(), micros.end());
    const auto at = [&micros] (double q) { return micros[(size_t) (q * (double) (micros.size() - 1))]; };
    state.counters["median_us"] = at (0.5);
    state.counters["p99_us"] = at (0.99);
    state.counters["max_us"] = micros.back();
    state.counters["budget_us"] = blockBudgetUs;
    state.counters["max_of_budget_pct"] = 100.0 * micros.back() / blockBudgetUs;
    // Blocks that took more than a tenth of their budget: on a loaded machine these are the ones the
    // scheduler interrupted, which a host's real-time audio thread is spared.
    state.counters["blocks_over_tenth"] =
        (double) (micros.end() - std::upper_bound (micros.begin(), micros.end(), blockBudgetUs / 10.0));
}

enum class Load
{
    noMidi,
    events64,
    clockToOpenPort
};

void runBlocks (benchmark::State& state, Load load)
{
    ProcessorRig rig;
    auto& processor = *rig.processor;
    auto& hub = processor.getHub();
    RunningTransport transport;
    if (load == Load::clockToOpenPort)
    {
        hub.clockSend = true;
        processor.setPlayHead (&transport);
        if (hub.getPortControl() == nullptr || !hub.getPortControl()->isOutputOpen())
        {
            state.SkipWithError ("the benchmark's output did not open");
            return;
        }
    }

    juce::AudioBuffer<float> audio (2, blockSize);
    audio.clear();
    juce::MidiBuffer events, midi;
    for (int i = 0; i < 64; ++i)
        events.addEvent (i % 2 == 0 ? juce::MidiMessage::noteOn (1 + i % 16, 36 + i, (juce::uint8) 90)
                                    : juce::MidiMessage::noteOff (1 + i % 16, 36 + i - 1),
                         i * 4);
    midi.ensureSize (4096);

    std::vector<double> micros;
    micros.reserve (blocksPerRun);
    int blocks = 0;
    for (auto _ : state)
    {
        if (load == Load::events64)
            midi.addEvents (events, 0, blockSize, 0);
        const auto start = std::chrono::steady_clock::now();
        processor.processBlock (audio, midi);
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double> (end - start).count();
        state.SetIterationTime (seconds);
        micros.push_back (seconds * 1.0e6);

        // The message thread's share, outside the audio thread's time.
        if (load == Load::events64)
        {
            hub.drainMidiInput();
            hub.takeShortEvents();
        }
        transport.advance (blockSize);

        // The blocks come far faster than a host plays them; a pause now and then (not timed) lets
        // the message and sending threads keep up, as they do in real time.
        if (++blocks % blocksBetweenPauses == 0)
            juce::Thread::sleep (1);
    }
    reportBlocks (state, micros);
    if (load == Load::clockToOpenPort)
    {
        juce::Thread::sleep (50); // the last clocks leave the sending thread
        state.counters["clock_messages_sent"] = rig.devices.sent.load();
        state.counters["clock_messages_dropped"] = hub.getPortControl()->getNumAudioSendsDropped();
    }
    if (load == Load::events64)
        state.counters["host_events_dropped"] = hub.getHostInput().getNumQueueDropped();
}

void BM_ProcessBlockNoMidi (benchmark::State& state)
{
    runBlocks (state, Load::noMidi);
}

void BM_ProcessBlock64Events (benchmark::State& state)
{
    runBlocks (state, Load::events64);
}

void BM_ProcessBlockClockToOpenPort (benchmark::State& state)
{
    runBlocks (state, Load::clockToOpenPort);
}
} // namespace

BENCHMARK (BM_ProcessBlockNoMidi)->UseManualTime()->Iterations (blocksPerRun)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ProcessBlock64Events)
    ->UseManualTime()
    ->Iterations (blocksPerRun)
    ->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ProcessBlockClockToOpenPort)
    ->UseManualTime()
    ->Iterations (blocksPerRun)
    ->Unit (benchmark::kMicrosecond);
