/*
 * Drives ZR_MidiClock::process with hand-made transport states and compares the MIDI bytes it
 * writes, and their sample offsets, with the expected ones. The clock carries state from one call
 * to the next, so the order of calls in a test matters: a stopped block usually comes first, to
 * use up the stop and song position sent when the clock first sees the transport. The run helper
 * drops the F8 clocks so that a test can list the other messages exactly, while clockSamples keeps
 * nothing but those clocks.
 */
#include "MIDI_Folder/ZR_MidiClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr double rate = 44100.0;

// A message as the tests compare it: its offset within the block, not since playback began, and
// its bytes widened to int so that they compare directly with hex literals.
struct Event
{
    int sample;
    std::vector<int> bytes;
    bool operator== (const Event& o) const { return sample == o.sample && bytes == o.bytes; }
};

// Lets gtest print readable events when a comparison fails. The stream goes back to decimal after
// each byte, or the next event's sample number would come out in hex.
std::ostream& operator<< (std::ostream& os, const Event& e)
{
    os << "@" << e.sample << ":";
    for (auto b : e.bytes)
        os << " " << std::hex << b << std::dec;
    return os;
}

juce::AudioPlayHead::PositionInfo transport (double ppq, bool playing, double bpm = 120.0)
{
    juce::AudioPlayHead::PositionInfo p;
    p.setBpm (bpm);
    p.setPpqPosition (ppq);
    p.setIsPlaying (playing);
    return p;
}

std::vector<Event> run (ZR_MidiClock& clock, const juce::AudioPlayHead::PositionInfo& p, int n,
                        bool withoutClocks = true)
{
    juce::MidiBuffer buffer;
    clock.process (p, &buffer, n, rate);
    std::vector<Event> out;
    for (const auto meta : buffer)
    {
        const auto* d = meta.data;
        if (withoutClocks && meta.numBytes == 1 && d[0] == 0xF8)
            continue;
        out.push_back ({ meta.samplePosition, std::vector<int> (d, d + meta.numBytes) });
    }
    return out;
}

std::vector<int> clockSamples (ZR_MidiClock& clock, const juce::AudioPlayHead::PositionInfo& p, int n)
{
    juce::MidiBuffer buffer;
    clock.process (p, &buffer, n, rate);
    std::vector<int> out;
    for (const auto meta : buffer)
        if (meta.numBytes == 1 && meta.data[0] == 0xF8)
            out.push_back (meta.samplePosition);
    return out;
}

const std::vector<int> stop{ 0xFC };
const std::vector<int> cont{ 0xFB };
// The song position message for v sixteenths, low seven bits first: 17 gives F2 11 00, and 400
// gives F2 10 03.
std::vector<int> spp (int v)
{
    return { 0xF2, v & 0x7F, (v >> 7) & 0x7F };
}
} // namespace

// At 24 clocks a quarter note, one clock lasts 22050 / 24 = 918.75 samples. The expected places
// are whole multiples of 919, so the last is 3676 and not the 3675 that exact fractions would
// give.
TEST (ZR_MidiClock, ClocksFallEvery919SamplesAt120BpmAnd44100)
{
    ZR_MidiClock clock;
    run (clock, transport (0.0, false), 512);

    // Run 4 blocks of 1024 samples from position 0 and gather the absolute sample numbers of F8.
    std::vector<int> absolute;
    const double q = 120.0 / 60.0 / rate;
    // Each block starts where the one before it ended, block 1 at 1024 * q = 0.0464 quarter notes;
    // a gap between them would look like a relocation.
    for (int block = 0; block < 4; ++block)
        for (auto s : clockSamples (clock, transport (block * 1024 * q, true), 1024))
            absolute.push_back (block * 1024 + s);

    ASSERT_EQ (absolute, (std::vector<int>{ 0, 919, 1838, 2757, 3676 }));
}

TEST (ZR_MidiClock, StartingAtZeroSendsContinueAndFirstClockAtSampleZero)
{
    ZR_MidiClock clock;
    EXPECT_EQ (run (clock, transport (0.0, false), 256), (std::vector<Event>{ { 0, stop }, { 0, spp (0) } }));
    EXPECT_TRUE (run (clock, transport (0.0, false), 256).empty());

    // Read without run, which would drop the F8: the order within sample 0 counts here, continue
    // before the first clock.
    juce::MidiBuffer buffer;
    clock.process (transport (0.0, true), &buffer, 256, rate);
    std::vector<Event> all;
    for (const auto meta : buffer)
        all.push_back ({ meta.samplePosition, std::vector<int> (meta.data, meta.data + meta.numBytes) });
    EXPECT_EQ (all, (std::vector<Event>{ { 0, cont }, { 0, { 0xF8 } } }));
}

TEST (ZR_MidiClock, StartingBetweenSixteenthsContinuesAtTheNextBoundary)
{
    ZR_MidiClock clock;
    // 1.1 quarter notes are 4.4 sixteenths, and the position announced is the next whole one, 5.
    EXPECT_EQ (run (clock, transport (1.1, false), 256), (std::vector<Event>{ { 0, stop }, { 0, spp (5) } }));

    // 1.25 - 1.1 quarter notes at 2 quarter notes per second: 3307.5 samples, so sample 3308.
    EXPECT_EQ (run (clock, transport (1.1, true), 4096), (std::vector<Event>{ { 3308, cont } }));
}

TEST (ZR_MidiClock, AFirstBlockAlreadyRunningSendsTheNextSixteenthAndNoContinue)
{
    ZR_MidiClock clock;
    const double q = 2.0 / rate;
    EXPECT_EQ (run (clock, transport (2.3, true), 4096), (std::vector<Event>{ { 0, spp (10) } }));
    // The sixteenth at 2.5 lies 4410 samples after 2.3, so it falls in this second block, at about
    // sample 314, and even there no continue may appear.
    EXPECT_TRUE (run (clock, transport (2.3 + 4096 * q, true), 4096).empty());
}

TEST (ZR_MidiClock, StoppingSendsStopAndTheStopPointOnce)
{
    ZR_MidiClock clock;
    const double q = 2.0 / rate;
    run (clock, transport (0.0, false), 512);
    run (clock, transport (0.0, true), 4096);
    const double stopPoint = 4096 * q; // 0.1857... quarter notes: sixteenth 1
    EXPECT_EQ (run (clock, transport (stopPoint, false), 512),
               (std::vector<Event>{ { 0, stop }, { 0, spp (1) } }));
    EXPECT_TRUE (run (clock, transport (stopPoint, false), 512).empty());
}

TEST (ZR_MidiClock, MovingWhileStoppedAnnouncesTheNewPositionOnceAndSmallDriftNothing)
{
    ZR_MidiClock clock;
    run (clock, transport (0.0, false), 512);

    const double tolerance = 0.001 * 2.0; // quarter notes in one millisecond at 120 bpm
    // 0.0018 quarter notes, just inside the tolerance of 0.002.
    EXPECT_TRUE (run (clock, transport (0.9 * tolerance, false), 512).empty());
    EXPECT_EQ (run (clock, transport (8.0, false), 512),
               (std::vector<Event>{ { 0, stop }, { 0, spp (32) } }));
    EXPECT_TRUE (run (clock, transport (8.0, false), 512).empty());
}

TEST (ZR_MidiClock, ARelocationWhileRunningStopsAnnouncesAndContinuesAtTheNextSixteenth)
{
    ZR_MidiClock clock;
    run (clock, transport (0.0, false), 512);
    run (clock, transport (0.0, true), 512); // continue sent: no flag pending any more

    // Jump to 4.1: stop and song position of the jump point, continue at 4.25 (3308 samples on).
    EXPECT_EQ (run (clock, transport (4.1, true), 4096),
               (std::vector<Event>{ { 0, stop }, { 0, spp (17) }, { 3308, cont } }));
}

TEST (ZR_MidiClock, ALoopEndWithinOneClockSendsOneStop)
{
    ZR_MidiClock clock;
    run (clock, transport (0.0, false), 512);

    auto p = transport (0.0, true);
    p.setIsLooping (true);
    p.setLoopPoints (juce::AudioPlayHead::LoopPoints{ 0.0, 0.3 });
    // The loop end is 6615 samples away; the stop goes out once it is 919 samples or less away.
    const auto events = run (clock, p, 8192);
    // 6615 - 919 = 5696. The block runs on past the loop end itself, and no second stop may follow
    // there.
    EXPECT_EQ (events, (std::vector<Event>{ { 0, cont }, { 5696, stop } }));
}

TEST (ZR_MidiClock, WithoutATempoOrBufferNothingHappens)
{
    // At 1.0e9 bpm a clock would last about 0.0001 samples, so that tempo is expected to be
    // refused just like a zero or negative tempo or sample rate.
    struct Case
    {
        double bpm;
        double sampleRate;
    } cases[] = { { 0.0, rate }, { -120.0, rate }, { 1.0e9, rate }, { 120.0, 0.0 }, { 120.0, -1.0 } };

    for (const auto& c : cases)
    {
        ZR_MidiClock clock;
        juce::MidiBuffer buffer;
        clock.process (transport (1.0, false, c.bpm), &buffer, 512, c.sampleRate);
        clock.process (transport (1.0, true, c.bpm), &buffer, 512, c.sampleRate);
        EXPECT_TRUE (buffer.isEmpty()) << c.bpm << " bpm at " << c.sampleRate;
        // A refused call must not be remembered either: the second call was playing at 1.0, yet
        // neither the playing flag nor the position may show it.
        EXPECT_FALSE (clock.wasPlaying);
        EXPECT_DOUBLE_EQ (clock.lastPosition, -999.0);
    }

    ZR_MidiClock clock;
    clock.process (transport (0.0, true), nullptr, 512, rate);
    EXPECT_FALSE (clock.wasPlaying);
}

TEST (ZR_MidiClock, ClockSwitchAndHelpers)
{
    ZR_MidiClock clock;
    clock.enabled = false;
    run (clock, transport (0.0, false), 512);
    // With the clocks on, these 2048 samples would hold an F8 at 0, 919 and 1838.
    EXPECT_TRUE (clockSamples (clock, transport (0.0, true), 2048).empty());

    EXPECT_EQ (ZR_MidiClock::roundHalfUp (2.5), 3);
    EXPECT_EQ (ZR_MidiClock::roundHalfUp (2.49), 2);
    // Halves go up towards plus infinity, so -2.5 gives -2 where std::round would give -3.
    EXPECT_EQ (ZR_MidiClock::roundHalfUp (-2.5), -2);
    EXPECT_DOUBLE_EQ (ZR_MidiClock::nextSixteenth (1.1), 1.25);
    EXPECT_DOUBLE_EQ (ZR_MidiClock::nextSixteenth (1.0), 1.0);
    EXPECT_EQ (ZR_MidiClock::songPositionValue (-3.0), 0);
    // Held to 14 bits, the most that two seven-bit data bytes can carry.
    EXPECT_EQ (ZR_MidiClock::songPositionValue (1.0e7), 16383);

    juce::MidiBuffer b;
    clock.addSongPosition (100.0, 7, b); // 400 sixteenths: 0x10 then 0x03
    const auto meta = *b.begin();
    EXPECT_EQ (meta.samplePosition, 7);
    EXPECT_EQ (std::vector<int> (meta.data, meta.data + meta.numBytes),
               (std::vector<int>{ 0xF2, 0x10, 0x03 }));
}
