/*
 * Turns a received arpeggiator block into values for the page's controls and into four step lists,
 * and builds the request that asks for such a block. decode() copies the plain bytes by table,
 * then works out mode, tempo and fraction, and reads the steps only for a step-sequencer record
 * that is long enough. All reads go through recordByte(), which skips the lead-in and gives 0
 * outside the block, so a short block needs no checks elsewhere.
 */
#include "arp/ArpRecord.h"

#include "instrument/FIFO_Class.h"

namespace arprecord
{
namespace
{
using namespace arpcontrols;

// The controls that take one record byte as it is.
struct Field
{
    Index control;
    int byte;
    bool isSigned;
};

// Mode, tempo, fraction and step count are missing here because decode() derives them separately.
constexpr Field fields[] = {
    { state, 6, false },
    { latch, 7, false },
    { playOrder, 8, false },
    { velocityPattern, 11, false },
    { beats, 13, false },
    { limitOption, 23, false },
    { durationMode, 37, false },
    { shiftMode, 26, false },
    { duration, 15, false },
    { fixedVelocity, 19, false },
    { shiftPattern, 45, false },
    { velocity, 18, false },
    { shiftLimit, 22, false },
    { amount, 21, true },
    { durationPattern, 39, false },
    { keyZoneLow, 4, false },
    { keyZoneHigh, 5, false },
};

int modeFromByte (int b)
{
    // Bit 7 is tested first, so 0x80 and above mean Off; 0 is Classic and 1..127 are Step
    // Sequencer.
    if ((b & 0x80) != 0)
        return modeOff;
    return b == 0 ? modeClassic : modeStepSequencer;
}
} // namespace

int recordSize (const juce::MemoryBlock& block)
{
    // A block shorter than the lead-in counts as 0 bytes rather than a negative size.
    return juce::jmax (0, (int) block.getSize() - leadIn);
}

int recordByte (const juce::MemoryBlock& block, int n)
{
    if (n < 0 || n >= recordSize (block))
        return 0;
    return static_cast<const juce::uint8*> (block.getData())[n + leadIn];
}

int signedRecordByte (const juce::MemoryBlock& block, int n)
{
    // The byte 0xFE, for example, reads as -2.
    return (int) (juce::int8) recordByte (block, n);
}

int tempoFromWord (int word)
{
    const int tempo = word / 100;
    // A word of 12050 gives tempo 120 and fraction 50; 1950 gives 19.
    return tempo < 20 ? systemTempo : tempo;
}

int fractionFromWord (int word)
{
    return word % 100;
}

Decoded decode (const juce::MemoryBlock& block)
{
    Decoded d;
    for (const auto& f : fields)
        d.values[(size_t) f.control] =
            f.isSigned ? signedRecordByte (block, f.byte) : recordByte (block, f.byte);

    const int modeValue = recordByte (block, modeByte);
    // Keeps the raw number for the control to clamp: a byte of 5 stores 5 here, while d.mode
    // becomes the step sequencer.
    d.values[mode] = (modeValue & 0x80) != 0 ? modeOff : modeValue;
    d.mode = modeFromByte (modeValue);

    // High byte first: 46 and 224 make 12000, which is tempo 120 with fraction 0.
    const int word = recordByte (block, tempoHigh) * 256 + recordByte (block, tempoLow);
    d.values[tempo] = tempoFromWord (word);
    d.values[fraction] = fractionFromWord (word);
    d.values[syncType] = 0; // the record holds no sync type

    d.hasSteps = d.mode == modeStepSequencer && recordSize (block) >= minimumStepRecord;
    if (!d.hasSteps)
        return d;

    // The step count is one byte, so every step position below stays far inside the int range;
    // positions past the block's end read 0.
    const int n = recordByte (block, stepCountByte);
    d.stepCount = n;
    d.values[numberSteps] = n;
    for (int i = 0; i < n; ++i)
    {
        d.notes.add (signedRecordByte (block, firstNoteByte + i));
        d.velocities.add (signedRecordByte (block, n + 58 + i));
        // With 16 steps, notes start at 52, velocities at 74, durations at 96 and beats at 122;
        // the bytes between the lists are skipped.
        d.durations.add (recordByte (block, 2 * n + 64 + i));
        d.beats.add (recordByte (block, 3 * n + 74 + i));
    }
    return d;
}

bool buildRequest (int context, int index, juce::MemoryBlock& out)
{
    // For any other context, out is left untouched.
    if (context == programContext)
        FIFO_Class::buildProgramArpRequest (out, 0, index);
    else if (context == setupZoneContext)
        FIFO_Class::buildMultiZoneRequest (out, 0, index);
    else
        return false;
    return true;
}
} // namespace arprecord
