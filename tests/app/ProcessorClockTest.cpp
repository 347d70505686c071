#include "app/ProcessorOverInstrument.h"
#include "support/SimulatedInstrument.h"
#include "support/VirtualMidiDevices.h"

namespace
{
using Bytes = std::vector<juce::uint8>;

// A host transport set by hand.
class HandPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (!hasPosition)
            return {};
        return info;
    }

    void set (double bpm, double ppq, bool playing)
    {
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        info.setIsPlaying (playing);
    }

    PositionInfo info;
    bool hasPosition = true;
};

// Only what the clock sends: song position, clock, start, continue and stop.
std::vector<Bytes> clockMessages (const std::vector<Bytes>& messages)
{
    std::vector<Bytes> out;
    for (const auto& m : messages)
        if (!m.empty() && (m[0] == 0xF2 || m[0] == 0xF8 || m[0] == 0xFA || m[0] == 0xFB || m[0] == 0xFC))
            out.push_back (m);
    return out;
}

int countOf (const std::vector<Bytes>& messages, juce::uint8 status)
{
    int n = 0;
    for (const auto& m : messages)
        n += (!m.empty() && m[0] == status) ? 1 : 0;
    return n;
}
} // namespace

// The processor over the simulated instrument, connected through its saved ports, with a hand-made
// transport.
class ProcessorClockTest : public ProcessorOverInstrument
{
protected:
    void SetUp() override
    {
        ProcessorOverInstrument::SetUp();
        if (HasFatalFailure())
            return;
        processor->setPlayHead (&head);
        instrument->getToInstrument().clearLog();
    }

    void runBlock (int numSamples)
    {
        juce::AudioBuffer<float> audio (2, numSamples);
        audio.clear();
        juce::MidiBuffer midi;
        processor->processBlock (audio, midi);
        EXPECT_TRUE (midi.isEmpty());
    }

    // What reached the instrument once count messages have arrived and everything the blocks
    // scheduled has gone out.
    std::vector<Bytes> received (size_t count)
    {
        auto& out = instrument->getToInstrument();
        EXPECT_TRUE (out.waitFor ([count] (const std::vector<Bytes>& m)
                                  { return clockMessages (m).size() >= count; }));
        everythingSent();
        return clockMessages (out.getMessages());
    }

    // Waits until every message the blocks scheduled, however late it is due, has reached the
    // instrument.
    void everythingSent()
    {
        EXPECT_TRUE (
            testutil::pumpUntil ([this] { return processor->getHub().getPortControl()->hasSentAll(); }));
    }

    // The first block ever is already running: the song position of the next sixteenth goes out,
    // the clocks, and no continue.
    void expectFirstRunningBlock (int numSamples, int clocks)
    {
        processor->getHub().clockSend = true;
        head.set (120.0, 0.0, true);
        runBlock (numSamples);
        const auto got = received ((size_t) clocks + 1);
        ASSERT_FALSE (got.empty());
        EXPECT_EQ (got[0], (Bytes{ 0xF2, 0, 0 }));
        EXPECT_EQ (countOf (got, 0xF8), clocks);
        EXPECT_EQ (countOf (got, 0xFB), 0);
        EXPECT_EQ (got.size(), (size_t) clocks + 1);
    }

    HandPlayHead head;
};

TEST_F (ProcessorClockTest, StopSongPositionAndContinueFollowTheTransport)
{
    // Clock sending is off: stop, song position and continue go out, timing clocks do not.
    processor->getHub().clockSend = false;
    head.set (120.0, 1.1, false);
    runBlock (512);
    runBlock (512); // the same position again: nothing new
    head.set (120.0, 1.1, true);
    runBlock (4096); // reaches 1.25 after 3308 samples
    const auto got = received (3);
    ASSERT_EQ (got.size(), 3u);
    EXPECT_EQ (got[0], (Bytes{ 0xFC }));
    EXPECT_EQ (got[1], (Bytes{ 0xF2, 5, 0 }));
    EXPECT_EQ (got[2], (Bytes{ 0xFB }));

    // Stopping sends stop and the song position of the stop point.
    instrument->getToInstrument().clearLog();
    head.set (120.0, 1.1 + 4096.0 * 2.0 / 44100.0, false);
    runBlock (512);
    const auto stopped = received (2);
    ASSERT_EQ (stopped.size(), 2u);
    EXPECT_EQ (stopped[0], (Bytes{ 0xFC }));
    EXPECT_EQ (stopped[1], (Bytes{ 0xF2, 6, 0 }));
}

TEST_F (ProcessorClockTest, TimingClocksFallOnTheGridOfTheHostsSampleRate)
{
    // From position 0 at 120 beats per minute, 1900 samples hold clocks at samples 0, 919 and 1838
    // at 44100 samples per second, at 0 and 1000 at 48000.
    expectFirstRunningBlock (1900, 3);
}

TEST_F (ProcessorClockTest, TheHostsSampleRateSetsTheClockInterval)
{
    processor->prepareToPlay (48000.0, 1900);
    EXPECT_EQ (processor->getHub().sampleRate, 48000.0);
    expectFirstRunningBlock (1900, 2);
    processor->prepareToPlay (0.0, 512); // not a rate: the last one stays
    EXPECT_EQ (processor->getHub().sampleRate, 48000.0);
}

// With clock sending on, the clock waits the timing table's delay for the host's rate: entry 1 at
// 48 kHz, entry 0 at 44.1 kHz.
TEST_F (ProcessorClockTest, TheTimingDelayOfTheHostsRateComesFirst)
{
    constexpr double delayMs = 300.0;
    processor->getHub().setTimingTable (0, { 0, (int) delayMs, 0, 0, 0, 0, 0 });
    processor->getHub().clockSend = true;
    auto& out = instrument->getToInstrument();
    const auto firstClockAfter = [&] (double rate, double position)
    {
        processor->prepareToPlay (rate, 1900);
        out.clearLog();
        head.set (120.0, position, true);
        const auto start = juce::Time::getMillisecondCounterHiRes();
        runBlock (1900);
        EXPECT_TRUE (out.waitFor ([] (const std::vector<Bytes>& m) { return countOf (m, 0xF8) > 0; }));
        return juce::Time::getMillisecondCounterHiRes() - start;
    };

    EXPECT_GE (firstClockAfter (48000.0, 0.0), delayMs - 1.0);
    EXPECT_LT (firstClockAfter (44100.0, 1900.0 * 2.0 / 48000.0), delayMs * 0.75);
}

TEST_F (ProcessorClockTest, SwitchingClockSendingOffStopsTheTimingClocks)
{
    processor->getHub().clockSend = true;
    head.set (120.0, 0.0, true);
    runBlock (1900);
    EXPECT_EQ (countOf (received (4), 0xF8), 3);

    instrument->getToInstrument().clearLog();
    processor->getHub().clockSend = false;
    head.set (120.0, 1900.0 * 2.0 / 44100.0, true);
    runBlock (1900);
    everythingSent();
    EXPECT_TRUE (clockMessages (instrument->getToInstrument().getMessages()).empty());
    EXPECT_FALSE (processor->getMidiClock().enabled);
}

TEST_F (ProcessorClockTest, WithoutAPositionOrAnOpenOutputTheClockDoesNotRun)
{
    head.hasPosition = false;
    runBlock (512);
    EXPECT_EQ (processor->getMidiClock().lastPosition, -999.0);

    head.hasPosition = true;
    head.set (0.0, 2.0, false); // no tempo: no clock interval
    runBlock (512);
    EXPECT_EQ (processor->getMidiClock().lastPosition, -999.0);

    processor->setPlayHead (nullptr);
    runBlock (512);
    everythingSent();
    EXPECT_TRUE (clockMessages (instrument->getToInstrument().getMessages()).empty());
}

TEST_F (ProcessorTest, TheClockIsNotRunWhileNoOutputIsOpen)
{
    HandPlayHead head;
    head.set (120.0, 1.0, true);
    processor->setPlayHead (&head);
    juce::AudioBuffer<float> audio (2, 256);
    audio.clear();
    audio.setSample (0, 3, 0.5f);
    juce::MidiBuffer midi;
    processor->processBlock (audio, midi);
    EXPECT_TRUE (midi.isEmpty());
    EXPECT_EQ (audio.getSample (0, 3), 0.5f);
    EXPECT_EQ (processor->getMidiClock().lastPosition, -999.0);
    EXPECT_FALSE (processor->getMidiClock().wasPlaying);
}
