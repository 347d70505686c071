// Texts of effect-algorithm parameter values: the dispatcher by format and unit code, the number
// scales, the name lists and the tables of stored texts it uses.
#include "look/ParDes.h"

#include <cmath>
#include <limits>

using namespace pardes;

namespace
{
// One format whose values pick a fixed text. The dispatcher scans these rows before its switch, so
// a format listed here is settled by its row alone and a switch case with the same number would
// never run.
struct FxChoice
{
    int format;
    // Number of usable texts, which is the bound the dispatcher checks before indexing. Rows with
    // two choices fill the third slot with a placeholder that this count keeps out of reach, so
    // count must not exceed three.
    int count;
    const char* texts[3];
};

// clang-format off
const FxChoice fxChoices[] = {
    { 50, 2, { "OUT", "IN", "" } },
    { 66, 2, { "Ch->4T", "4T->Ch", "" } },
    { 67, 2, { "FL->4T", "4T->FL", "" } },
    { 68, 2, { "Dly->Rvb", "Rvb->Dly", "" } },
    { 69, 2, { "Dly->Ch", "Ch>Dly", "" } },
    { 70, 2, { "Ch->Rvb", "Rvb->Ch", "" } },
    { 76, 2, { "FL->Rvb", "Rvb->FL", "" } },
    { 77, 2, { "FL->DLY", "DLY->FL", "" } },
    { 84, 2, { "L*R", "OSC", "" } },
    { 86, 2, { "Rvb->Shp", "Shp->Rvb", "" } },
    { 88, 2, { "FL->Shp", "Shp->FL", "" } },
    { 89, 2, { "FL->Pch", "Pch->FL", "" } },
    { 93, 3, { "PreDist", "PostDist", "Bypass" } },
    { 97, 2, { "Rvb->Cmp", "Cmp->Rvb", "" } },
    { 101, 2, { "Triangle", "Trapzoid", "" } },
    { 103, 3, { "EVEN", "ODD", "ALL" } },
    { 104, 3, { "L", "R", "L&R" } },
    { 111, 2, { "OUTPUT", "INPUT", "" } },
    { 113, 3, { "(L+R)/2", "L", "R" } },
    { 114, 3, { "L & R", "L", "R" } },
    { 118, 3, { "", "SLOW", "FAST" } },
    { 119, 2, { "CW", "CCW", "" } },
    { 123, 3, { "Normal", "No Accel", "Stopped" } },
    { 124, 2, { "RISE", "FALL", "" } },
    { 125, 2, { "NOTCH", "PEAK", "" } },
    { 126, 3, { "LOW", "MID", "HIGH" } },
};
// This and the following NamedValue lists are searched by value, not by position, so the order of
// entries carries no meaning. The first match wins, so a repeated value would hide the later
// entry.
const NamedValue fxLfoShapeTextNames[] = {
    { 0, "---" },
    { 1, "Sine" },
    { 2, "Saw+" },
    { 3, "Saw-" },
    { 4, "Pulse" },
    { 5, "Triangle" },
    { 6, "Expon" },
};
const NamedValue fxTapConfigTextNames[] = {
    { 0, "Dual 1 Tab" },
    { 1, "Link 1 Tab" },
    { 2, "Link 2 Tab" },
};
const NamedValue fxLfoModeTextNames[] = {
    { 0, "Flange" },
    { 1, "Chor Tri" },
    { 2, "Chor Trap" },
    { 3, "Delay" },
};
const NamedValue fxCabinetTextNames[] = {
    { 0, "Basic" },
    { 1, "Lead 12" },
    { 2, "2x12" },
    { 3, "Open 12" },
    { 4, "Open 10" },
    { 5, "4x12" },
    { 6, "Hot 2x12" },
    { 7, "Hot 12" },
};
const NamedValue fxFilterTypeTextNames[] = {
    { 0, "Lowpass" },
    { 1, "HighPass" },
    { 2, "BandPass" },
    { 3, "Notch" },
};
const NamedValue fxChannelMixTextNames[] = {
    { 0, "L" },
    { 1, "R" },
    { 2, "(L+R)/2" },
    { 3, "(L-R)/2" },
};
// Only the first four values are listed; fxDelaySelectText supplies "D" for the rest.
const NamedValue fxDelaySelectTextNames[] = {
    { 0, "OFF" },
    { 1, "A" },
    { 2, "B" },
    { 3, "C" },
};
// Indexed directly by value, so the order matters: nine FWD, nine SYM, nine REV, and within each
// block R counts slower than S. Value 13 is 9 + 3 + 1, the second block, second R, second S: "SYM
// R2S2". fxReverbEnvelopeText holds the last index, 26, as a literal, so a change in length must
// be made there too.
const char* const reverbEnvelopes[] = {
    "FWD R1S1",
    "FWD R1S2",
    "FWD R1S3",
    "FWD R2S1",
    "FWD R2S2",
    "FWD R2S3",
    "FWD R3S1",
    "FWD R3S2",
    "FWD R3S3",
    "SYM R1S1",
    "SYM R1S2",
    "SYM R1S3",
    "SYM R2S1",
    "SYM R2S2",
    "SYM R2S3",
    "SYM R3S1",
    "SYM R3S2",
    "SYM R3S3",
    "REV R1S1",
    "REV R1S2",
    "REV R1S3",
    "REV R2S1",
    "REV R2S2",
    "REV R2S3",
    "REV R3S1",
    "REV R3S2",
    "REV R3S3",
};
// clang-format on

// A run of room types: values first..last read name followed by a number counting from 1
// (or the name alone when the group is not numbered).
struct RoomGroup
{
    // Both ends belong to the group, so a group of a single value has first equal to last.
    int first;
    int last;
    // Numbered names end in a space because the number is appended straight after them.
    const char* name;
    bool numbered;
};

// Ends at 14 on purpose of the lookup: fxRoomTypeText passes a numbered "Large" text as the
// fallback, which covers 15 and up without an upper limit.
const RoomGroup roomTypes[] = { { 0, 2, "Booth ", true },
                                { 3, 5, "Room ", true },
                                { 6, 8, "Chamber ", true },
                                { 9, 10, "Plate ", true },
                                { 11, 14, "Hall ", true } };
const RoomGroup roomTypesDelay[] = {
    { 0, 4, "Booth ", true }, { 5, 8, "Room ", true }, { 9, 11, "Plate ", true }, { 12, 15, "Hall ", true }
};
// Values 12 and 13 belong to no group and therefore take the caller's fallback, as do values above
// 15.
const RoomGroup roomTypesLarge[] = { { 0, 2, "Booth ", true },   { 3, 5, "Room ", true },
                                     { 6, 7, "Chamber ", true }, { 8, 8, "Plate ", true },
                                     { 9, 11, "Hall ", true },   { 14, 15, "Large ", true } };
// The single Chamber entry is the one unnumbered group in these tables; its name is returned as
// stored, trailing space included.
const RoomGroup roomTypesGate[] = { { 0, 2, "Booth ", true },  { 3, 4, "Gate ", true },
                                    { 5, 7, "Room ", true },   { 8, 8, "Chamber ", false },
                                    { 9, 10, "Plate ", true }, { 11, 13, "Hall ", true },
                                    { 14, 15, "Large ", true } };

// Finds the group holding value and numbers it within that group. With roomTypes, value 7 falls in
// 6 to 8, so 7 - 6 + 1 gives "Chamber 2". The array is taken by reference so that its length comes
// from the type and a table can grow without a separate count.
template <size_t N>
juce::String roomText (const RoomGroup (&groups)[N], int value, const juce::String& otherwise)
{
    // The groups of a table do not overlap, so at most one can match and their order does not
    // affect the result.
    for (const auto& g : groups)
        if (value >= g.first && value <= g.last)
            return g.numbered ? g.name + wholeText (value - g.first + 1) : juce::String (g.name);
    return otherwise;
}

// Both limits are included.
bool inRange (int value, int low, int high)
{
    return value >= low && value <= high;
}

// The magnitude as an int; the most negative int, which has none, gives the largest.
int magnitudeOf (int value)
{
    // The magnitude is clamped while still 64 bits wide, because 2147483648 does not fit an int.
    // The result is therefore never negative, which the scales that take a magnitude rely on.
    return static_cast<int> (
        juce::jmin (magnitude (value), static_cast<juce::int64> (std::numeric_limits<int>::max())));
}

// Joins a number and its unit. The suffix brings its own leading space where one is wanted, as in
// " mS" against "%" or ":1".
juce::String fixedWith (double number, int decimals, const char* suffix)
{
    return fixedText (number, decimals) + suffix;
}

// Own-sign scales work on the magnitude and write the sign themselves; an empty text for the
// magnitude leaves only the sign.
juce::String withOwnSign (int value, const juce::String& magnitudeText)
{
    // The sign comes from the original value, not from the text, so a negative value that rounds
    // to zero still shows a minus.
    return value < 0 ? "-" + magnitudeText : magnitudeText;
}

// Value of the shared segments of the attack-time family (0.1 v, then steps of 1, then 2).
double attackTimeNumber (int v)
{
    // The segments meet without a jump: 99 gives 9.9 and 100 gives 10, then 189 gives 99 and 190
    // gives 100. Each offset depends on the limits around it, so a limit cannot be moved alone.
    // Negative input is kept out by the callers.
    if (v <= 99)
        return 0.1 * v;
    if (v <= 189)
        return v - 90.0;
    // Open at the top. The factor is a double, so a very large v cannot overflow int arithmetic.
    return 2.0 * v - 280.0;
}

// Shared segments of the LFO-rate family up to 118.
double lfoRateNumber (int v)
{
    // Each later segment is written as its starting number plus step times distance from its first
    // value. The joins are even: 29 gives 0.29 and 30 gives 0.30, 54 gives 0.78 and 55 gives 0.80,
    // 78 gives 1.95 and 79 gives 2.00.
    if (v <= 29)
        return 0.01 * v;
    if (v <= 54)
        return 0.3 + 0.02 * (v - 30);
    if (v <= 78)
        return 0.8 + 0.05 * (v - 55);
    if (v <= 98)
        return 2.0 + 0.1 * (v - 79);
    if (v <= 118)
        return 4.0 + 0.2 * (v - 99);
    // Reached from 119 upwards with no end of its own; 126 gives 8.0 + 0.25 * 7 = 9.75. Callers
    // that need an upper limit must check it first.
    return 8.0 + 0.25 * (v - 119);
}

// Common numbers of the loop length and loop rate scales, which differ only in their unit, so a
// change here alters both. Steps grow from 0.01 to 0.05, 0.1 and 0.5; 139 gives 4.95 and 140 gives
// 5.00, 209 gives 11.90 and 210 gives 12.00.
double loopLengthNumber (int v)
{
    if (v <= 49)
        return 0.01 * v;
    if (v <= 139)
        return 0.5 + 0.05 * (v - 50);
    if (v <= 209)
        return 5.0 + 0.1 * (v - 140);
    return 12.0 + 0.5 * (v - 210);
}

// Shared segments of the early-delay family up to 184.
double earlyDelayNumber (int v)
{
    // Steps grow from 0.1 to 0.2, 1, 2 and 5, and the segments join evenly: 59 gives 5.9 and 60
    // gives 6.0, 79 gives 9.8 and 80 gives 10, 144 gives 98 and 145 gives 100.
    if (v <= 59)
        return 0.1 * v;
    if (v <= 79)
        return 6.0 + 0.2 * (v - 60);
    if (v <= 119)
        return v - 70.0;
    if (v <= 144)
        return 2.0 * v - 190.0;
    // The step of 5 goes on without limit for fxAttackRateText. fxEarlyDelayText leaves this
    // function after 184 (295) and continues from 300 in steps of 10.
    return 100.0 + 5.0 * (v - 145);
}

// Feeds three scales that differ only in their unit: stereo delay depth, rate depth and early
// delay depth. The joins are even, for example 37 gives 9.5 and 38 gives 10, 57 gives 48 and 58
// gives 50, 87 gives 290 and 88 gives 300.
double stereoDelayDepthNumber (int v)
{
    if (v <= 29)
        return 0.2 * v;
    if (v <= 37)
        return 6.0 + 0.5 * (v - 30);
    if (v <= 57)
        return 2.0 * v - 66.0;
    if (v <= 67)
        return 50.0 + 5.0 * (v - 58);
    if (v <= 87)
        return 100.0 + 10.0 * (v - 68);
    return 300.0 + 20.0 * (v - 88);
}

// Feeds both the loop depth and the amount depth texts. The upper segments join evenly: 69 gives
// 4.9 and 70 gives 5.0, 104 gives 11.8 and 105 gives 12. The last one rises by 1 per value without
// a limit.
double loopDepthNumber (int v)
{
    if (v <= 25)
        return 0.01 * v;
    if (v <= 69)
        return 0.6 + 0.1 * (v - 26);
    if (v <= 104)
        return 5.0 + 0.2 * (v - 70);
    return v - 93.0;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Shared number writer

juce::String ParDes::fxNumberText (float value, const juce::String& layout) const
{
    const int point = layout.indexOfChar ('.');
    // Counts the characters after the point: "0.000" has length 5 and its point at index 1, so 5 -
    // 1 - 1 = 3 decimals. A layout without a point, or ending in one, leads to a whole number.
    const int decimals = point < 0 ? 0 : layout.length() - point - 1;
    if (decimals <= 0)
    {
        // Rounding infinity or NaN to an integer has no defined result, so such values get an
        // empty text before llround is reached.
        if (!std::isfinite (value))
            return {};
        // llround takes halves away from zero, so 2.5 shows as 3 and -2.5 as -3.
        return wholeText (static_cast<juce::int64> (std::llround (static_cast<double> (value))));
    }
    return fixedText (static_cast<double> (value), decimals);
}

// ---------------------------------------------------------------------------------------------
// Single-rule scales; a negative value gives the negative number.

juce::String ParDes::fxDecibelText (int value) const
{
    return wholeText (value) + " dB";
}
juce::String ParDes::fxWetPercentText (int value) const
{
    return wholeText (value) + "% Wet";
}
juce::String ParDes::fxPercentText (int value) const
{
    return wholeText (value) + "%";
}
juce::String ParDes::fxTimesText (int value) const
{
    return wholeText (value) + " X";
}
juce::String ParDes::fxCentsText (int value) const
{
    return wholeText (value) + " ct";
}
juce::String ParDes::fxQuadMillisecondsText (int value) const
{
    // Widened before the multiplication, since four times a large int would overflow 32 bits.
    return wholeText (4 * static_cast<juce::int64> (value)) + " mS";
}
juce::String ParDes::fxCoarseDelayText (int value) const
{
    // Widened first for the same reason; 50 gives "1000 mS".
    return wholeText (20 * static_cast<juce::int64> (value)) + " mS";
}
juce::String ParDes::fxRoomSizeText (int value) const
{
    // Two decimals are needed to tell neighbouring steps of 0.05 apart: 25 gives "1.25 M" and 26
    // gives "1.30 M".
    return fixedWith (0.05 * value, 2, " M");
}
juce::String ParDes::fxSizeScaleText (int value) const
{
    return fixedWith (0.05 * value, 2, " X");
}

juce::String ParDes::fxRoomDistanceText (int value) const
{
    // Only the top is limited: 200 gives "40.0 M" and 201 gives an empty text, while negative
    // values pass through as negative numbers.
    return value <= 200 ? fixedWith (0.2 * value, 1, " M") : juce::String();
}

juce::String ParDes::fxSignalDelayText (int value) const
{
    return fixedWith (0.1 * value, 1, " mS");
}
juce::String ParDes::fxRateScaleText (int value) const
{
    return fixedWith (0.02 * value, 2, " X");
}
juce::String ParDes::fxRatioDepthText (int value) const
{
    // The scale starts at 1.0:1 for value 0, so 5 gives "2.0:1". Because of that offset a negative
    // value does not mirror the positive one; the dispatcher passes the magnitude and adds the
    // sign itself.
    return fixedWith (1.0 + 0.2 * value, 1, ":1");
}
juce::String ParDes::fxFineDelayText (int value) const
{
    return fixedWith (0.2 * value, 1, " mS");
}
juce::String ParDes::fxPhaseText (int value) const
{
    // Steps of one and a half degrees, so 60 gives "90.0 deg".
    return fixedWith (1.5 * value, 1, " deg");
}
juce::String ParDes::fxMicPositionText (int value) const
{
    return fixedWith (1.5 * value, 1, " deg");
}
juce::String ParDes::fxPhaseDepthText (int value) const
{
    // Twice the step of fxPhaseText: here 30 already gives "90.0 deg".
    return fixedWith (3.0 * value, 1, " deg");
}
juce::String ParDes::fxLfoRateText (int value) const
{
    return fixedWith (0.02 * value, 2, " Hz");
}
juce::String ParDes::fxLfoDepthText (int value) const
{
    return fixedWith (0.04 * value, 2, " Ct");
}
juce::String ParDes::fxDiffusionScaleText (int value) const
{
    return fixedWith (0.01 * value, 2, " X");
}

juce::String ParDes::fxTempoText (int value) const
{
    // Zero is the one value with a word in place of a number.
    return value == 0 ? juce::String ("OFF") : wholeText (value) + " bpm";
}

// ---------------------------------------------------------------------------------------------
// Segmented scales, built for values of 0 and more; values outside their segments have no text.

juce::String ParDes::fxFineCentsText (int value) const
{
    if (value < 0)
        return {};
    // Two decimals throughout, as the finest step is 0.01. Value 60 lies in the third segment and
    // gives 1.0 + 0.05 * 5 = "1.25 ct"; above 74 the step of 0.1 goes on without limit.
    double cents = 0.0;
    if (value <= 7)
        cents = 0.01 * value;
    else if (value <= 54)
        cents = 0.08 + 0.02 * (value - 8);
    else if (value <= 74)
        cents = 1.0 + 0.05 * (value - 55);
    else
        cents = 2.0 + 0.1 * (value - 75);
    return fixedWith (cents, 2, " ct");
}

juce::String ParDes::fxAttackTimeText (int value) const
{
    // The number function has no rule for negative input, so the check must come first. There is
    // no upper limit: 250 gives 2 * 250 - 280 = "220.0 mS".
    return value < 0 ? juce::String() : fixedWith (attackTimeNumber (value), 1, " mS");
}

juce::String ParDes::fxDepthPercentText (int value) const
{
    return value < 0 ? juce::String() : fixedWith (attackTimeNumber (value), 1, "%");
}

juce::String ParDes::fxDecayRateText (int value) const
{
    return value < 0 ? juce::String() : fixedWith (attackTimeNumber (value), 1, " dB/s");
}

juce::String ParDes::fxDecayTimeText (int value) const
{
    if (value < 0)
        return {};
    // Shares the first two segments of the attack-time family but keeps steps of 1 from there on:
    // 200 gives 110.0 here, where attackTimeNumber gives 120.0. That is why it does not call that
    // function.
    return fixedWith (value <= 99 ? 0.1 * value : value - 90.0, 1, " Sec");
}

juce::String ParDes::fxCentsDepthText (int value) const
{
    // Values past 189 have no text. At the top, 189 gives 2 * 189 - 90 = "288.0 ct".
    if (!inRange (value, 0, 189))
        return {};
    return fixedWith (value <= 49 ? 0.1 * value : 2.0 * value - 90.0, 1, " ct");
}

juce::String ParDes::fxDecayDepthText (int value) const
{
    if (!inRange (value, 0, 189))
        return {};
    // The first segment climbs in steps of 0.2 to 9.8 at 49, and the second takes over at 50 with
    // 10.0.
    return fixedWith (value <= 49 ? 0.2 * value : 2.0 * value - 90.0, 1, " Sec");
}

juce::String ParDes::fxPercentDepthText (int value) const
{
    if (value < 0)
        return {};
    // Steps of 0.2, then 2, then 4 without an upper limit. The joins are even: 49 gives 9.8 and 50
    // gives 10, 94 gives 98 and 95 gives 100.
    double percent = 0.0;
    if (value <= 49)
        percent = 0.2 * value;
    else if (value <= 94)
        percent = 2.0 * value - 90.0;
    else
        percent = 4.0 * value - 280.0;
    return fixedWith (percent, 1, "%");
}

juce::String ParDes::fxAttackDepthText (int value) const
{
    // Works on the magnitude and writes its own sign, so the dispatcher hands it the signed value
    // directly.
    const int m = magnitudeOf (value);
    juce::String text;
    if (m <= 49)
        text = fixedWith (0.2 * m, 1, " mS");
    else if (m <= 94)
        text = fixedWith (2.0 * m - 90.0, 1, " mS");
    else if (m <= 200)
        text = fixedWith (4.0 * m - 280.0, 1, " mS");
    // Above a magnitude of 200, which gives 520.0, text is still empty: a positive value then
    // shows nothing and a negative one only the minus sign.
    return withOwnSign (value, text);
}

juce::String ParDes::fxLfoRateHertzText (int value) const
{
    if (!inRange (value, 0, 127))
        return {};
    // The same figure the last segment reaches at its end, 8.0 + 0.25 * 8, written out as a fixed
    // text.
    if (value == 127)
        return "10.00 Hz";
    return fixedWith (lfoRateNumber (value), 2, " Hz");
}

juce::String ParDes::fxDelayScaleText (int value) const
{
    // Same numbers as fxLfoRateHertzText but without its limit of 127, so 200 gives 8.0 + 0.25 *
    // 81 = "28.25 x".
    return value < 0 ? juce::String() : fixedWith (lfoRateNumber (value), 2, " x");
}

juce::String ParDes::fxPreDelayText (int value) const
{
    if (value < 0)
        return {};
    // Kept in 64 bits because the last segment multiplies by 10, which would overflow an int for
    // large values.
    const juce::int64 v = value;
    // Whole milliseconds in steps of 1, 2, 5 and 10. The segments meet at 98 and 100, at 148 and
    // 150, and at 495 and 500 for the value pairs 98/99, 123/124 and 193/194.
    juce::int64 ms = 0;
    if (v <= 98)
        ms = v;
    else if (v <= 123)
        ms = 2 * v - 98;
    else if (v <= 193)
        ms = 150 + 5 * (v - 124);
    else
        ms = 500 + 10 * (v - 194);
    return wholeText (ms) + " mS";
}

juce::String ParDes::fxPreDelayDepthText (int value) const
{
    if (value < 0)
        return {};
    // Widened because the last segment multiplies by 30.
    const juce::int64 v = value;
    // Steps of 2, 5, 10 and 30. The joins are even: 29 gives 58 and 30 gives 60, 47 gives 145 and
    // 48 gives 150, 82 gives 490 and 83 gives 500.
    juce::int64 ms = 0;
    if (v <= 29)
        ms = 2 * v;
    else if (v <= 47)
        ms = 60 + 5 * (v - 30);
    else if (v <= 82)
        ms = 150 + 10 * (v - 48);
    else
        ms = 500 + 30 * (v - 83);
    return wholeText (ms) + " mS";
}

juce::String ParDes::fxLoopLengthText (int value) const
{
    return value < 0 ? juce::String() : fixedWith (loopLengthNumber (value), 2, " Sec");
}

juce::String ParDes::fxLoopRateText (int value) const
{
    return value < 0 ? juce::String() : fixedWith (loopLengthNumber (value), 2, " x");
}

juce::String ParDes::fxReverbTimeText (int value) const
{
    // The result carries no unit. Segments run 0.1, 0.2 and 0.5 per value, then 39 gives 9.0 and
    // 40 to 44 give 10.0 to 30.0 in steps of 5. Anything else, negative values included, ends in
    // the last branch as "INF".
    double seconds = 0.0;
    if (inRange (value, 0, 19))
        seconds = 0.1 * value;
    else if (inRange (value, 20, 29))
        seconds = 2.0 + 0.2 * (value - 20);
    else if (inRange (value, 30, 38))
        seconds = 4.0 + 0.5 * (value - 30);
    else if (value == 39)
        seconds = 9.0;
    else if (inRange (value, 40, 44))
        seconds = 10.0 + 5.0 * (value - 40);
    else
        return "INF";
    return fixedText (seconds, 1);
}

juce::String ParDes::fxEarlyDelayText (int value) const
{
    if (value < 0)
        return {};
    // From 185 the step is 10 and not the shared 5: 200 gives 300 + 10 * 15 = "450.0 mS", while
    // fxAttackRateText shows 375.0 for the same value.
    const double ms = value <= 184 ? earlyDelayNumber (value) : 300.0 + 10.0 * (value - 185);
    return fixedWith (ms, 1, " mS");
}

juce::String ParDes::fxAttackRateText (int value) const
{
    return value < 0 ? juce::String() : fixedWith (earlyDelayNumber (value), 1, " dB/s");
}

juce::String ParDes::fxStereoDelayDepthText (int value) const
{
    // Shown without a unit, unlike the other two scales built on these numbers.
    return value < 0 ? juce::String() : fixedText (stereoDelayDepthNumber (value), 1);
}

juce::String ParDes::fxRateDepthText (int value) const
{
    return value < 0 ? juce::String() : fixedWith (stereoDelayDepthNumber (value), 1, " dB/s");
}

juce::String ParDes::fxEarlyDelayDepthText (int value) const
{
    return value < 0 ? juce::String() : fixedWith (stereoDelayDepthNumber (value), 1, " mS");
}

juce::String ParDes::fxLoopDepthText (int value) const
{
    return value < 0 ? juce::String() : fixedWith (loopDepthNumber (value), 2, " mS");
}

juce::String ParDes::fxAmountDepthText (int value) const
{
    return value < 0 ? juce::String() : fixedWith (loopDepthNumber (value), 2, " x");
}

juce::String ParDes::fxReverbTimeDepthText (int value) const
{
    const int m = magnitudeOf (value);
    // A negative number marks "no segment matched". Zero cannot serve for that, because value 0 is
    // a real 0.00 mS.
    double ms = -1.0;
    // Up to a magnitude of 224, which gives 560, the segments join evenly: 49 gives 0.98 and 50
    // gives 1.00, 89 gives 4.9 and 90 gives 5.0, 119 gives 38 and 120 gives 40. Value -60 becomes
    // 1.0 + 0.1 * 10 and shows "-2.00 mS".
    if (m <= 49)
        ms = 0.02 * m;
    else if (m <= 89)
        ms = 1.0 + 0.1 * (m - 50);
    else if (m <= 99)
        ms = 5.0 + 0.5 * (m - 90);
    else if (m <= 109)
        ms = m - 90.0;
    else if (m <= 119)
        ms = 2.0 * m - 200.0;
    else if (m <= 224)
        ms = 40.0 + 5.0 * (m - 120);
    return withOwnSign (value, ms < 0.0 ? juce::String() : fixedWith (ms, 2, " mS"));
}

juce::String ParDes::fxCompressionRatioText (int value) const
{
    // The first segments join evenly, 39 giving 4.9 and 40 giving 5.0, 64 giving 9.8 and 65 giving
    // 10.0. Values 87 to 89 are fixed texts that return at once, and whatever lies outside 0 to 89
    // has no text.
    double ratio = 0.0;
    if (inRange (value, 0, 39))
        ratio = 1.0 + 0.1 * value;
    else if (inRange (value, 40, 64))
        ratio = 5.0 + 0.2 * (value - 40);
    else if (inRange (value, 65, 84))
        ratio = 10.0 + 0.5 * (value - 65);
    else if (inRange (value, 85, 86))
        ratio = 20.0 + 0.1 * (value - 85);
    else if (value == 87)
        return "50.0:1";
    else if (value == 88)
        return "100.0:1";
    else if (value == 89)
        return "INF";
    else
        return {};
    return fixedWith (ratio, 1, ":1");
}

// No frequency table is known for the damping controls; every value shows "0 Hz".
juce::String ParDes::fxDampingFrequencyText (int) const
{
    return "0 Hz";
}

// No scale is known for the damping depth: only the sign is shown.
juce::String ParDes::fxDampingDepthText (int value) const
{
    return value < 0 ? "-" : "";
}

// ---------------------------------------------------------------------------------------------
// Name lists

juce::String ParDes::fxOnOffText (int value) const
{
    // Any value but zero counts as on, negative ones too.
    return value == 0 ? "OFF" : "ON";
}

juce::String ParDes::fxVibratoChorusText (int value) const
{
    const juce::int64 v = value;
    // Two numbered runs from one value: 0 to 2 give "V 1" to "V 3", and 3 onwards gives "C 1", "C
    // 2" and so on. Neither run is limited.
    return v <= 2 ? "V " + wholeText (v + 1) : "C " + wholeText (v - 2);
}

juce::String ParDes::fxReverbEnvelopeText (int value) const
{
    // An out-of-range value takes the last entry instead of an empty text, which also keeps the
    // index inside the array.
    return reverbEnvelopes[inRange (value, 0, 26) ? value : 26];
}

juce::String ParDes::fxRoomTypeText (int value) const
{
    // The fallback is built before the search, whatever the value; 15 gives "Large 1". The
    // subtraction is done in 64 bits so that it cannot overflow for the lowest ints.
    return roomText (roomTypes, value, "Large " + wholeText (static_cast<juce::int64> (value) - 14));
}

juce::String ParDes::fxRoomTypeDelayText (int value) const
{
    // Every value outside 0 to 15 reads "Delay".
    return roomText (roomTypesDelay, value, "Delay");
}

juce::String ParDes::fxRoomTypeLargeText (int value) const
{
    // "Delay" also stands for 12 and 13, which the table leaves out.
    return roomText (roomTypesLarge, value, "Delay");
}

juce::String ParDes::fxRoomTypeGateText (int value) const
{
    return roomText (roomTypesGate, value, "Delay");
}

juce::String ParDes::fxLfoShapeText (int value) const
{
    // A value missing from the list yields an empty text; the other name lists below do the same,
    // except fxDelaySelectText.
    return nameOr (fxLfoShapeTextNames, value, {});
}
juce::String ParDes::fxTapConfigText (int value) const
{
    return nameOr (fxTapConfigTextNames, value, {});
}
juce::String ParDes::fxLfoModeText (int value) const
{
    return nameOr (fxLfoModeTextNames, value, {});
}
juce::String ParDes::fxCabinetText (int value) const
{
    return nameOr (fxCabinetTextNames, value, {});
}
juce::String ParDes::fxFilterTypeText (int value) const
{
    return nameOr (fxFilterTypeTextNames, value, {});
}
juce::String ParDes::fxChannelMixText (int value) const
{
    return nameOr (fxChannelMixTextNames, value, {});
}
juce::String ParDes::fxDelaySelectText (int value) const
{
    // Every value outside 0 to 3, negative or large, reads "D".
    return nameOr (fxDelaySelectTextNames, value, "D");
}

juce::String ParDes::fxNoteText (int value) const
{
    return noteName (value);
}

// ---------------------------------------------------------------------------------------------
// Tables of stored texts

juce::String ParDes::fxShortSecondsText (int value) const
{
    if (value < 0)
        return {};
    // The stored table has exactly 25 entries, and the negative check above guards its lower end,
    // so both tests must stay ahead of the index.
    if (value <= 24)
        return pardes::storedSecondsTexts[value];
    // Picks up where the stored texts stop. Steps of 0.005, 0.01, 0.02 and 0.05 join evenly: 34
    // gives 0.095 and 35 gives 0.100, 44 gives 0.190 and 45 gives 0.200, 59 gives 0.480 and 60
    // gives 0.500.
    double seconds = 0.0;
    if (value <= 34)
        seconds = 0.05 + 0.005 * (value - 25);
    else if (value <= 44)
        seconds = 0.1 + 0.01 * (value - 35);
    else if (value <= 59)
        seconds = 0.2 + 0.02 * (value - 45);
    else
        seconds = 0.5 + 0.05 * (value - 60);
    // The layout asks for three decimals, which the step of 0.005 needs.
    return fxNumberText (static_cast<float> (seconds), "0.000");
}

juce::String ParDes::fxDampingHertzText (int value) const
{
    // The lowest values are shown as they are, one hertz per step.
    if (inRange (value, 0, 14))
        return wholeText (value) + " Hz";
    // Equal-tempered semitones around 440 Hz at 73: 61 lies twelve steps lower and gives "220 Hz".
    // Adding 0.5 before floor rounds to the nearest whole hertz, so 15, about 15.4, still reads
    // "15 Hz" and continues the run below it.
    if (inRange (value, 15, 66))
        return wholeText (static_cast<juce::int64> (
                   std::floor (440.0 * std::pow (2.0, (value - 73) / 12.0) + 0.5))) +
               " Hz";
    // Holds the top of the curve: 66 computes to about 293.7 and also reads 294. Negative values
    // end here as well, so the dispatcher passes magnitudes.
    return "294 Hz";
}

juce::String ParDes::fxBeatTimeText (int value) const
{
    if (!inRange (value, 0, 254))
        return {};
    // Time in 24ths of a beat. Below 120 it is the value itself; above, the steps widen to 2, 4
    // and 12. The joins are even: 167 gives 214 and 168 gives 216, 227 gives 452 and 228 gives
    // 456. The top value 254 gives 768, which is 32 beats.
    int t = value;
    // Tested from the highest segment down, since each condition has only a lower limit and a
    // lower one placed first would catch all larger values.
    if (value >= 228)
        t = 456 + 12 * (value - 228);
    else if (value >= 168)
        t = 216 + 4 * (value - 168);
    else if (value >= 120)
        t = 120 + 2 * (value - 120);
    // Split into beats and remainder; the fraction is not reduced. Value 130 becomes 140, which is
    // 5 * 24 + 20, and shows "5 20/24 bts"; value 12 shows "12/24 bts".
    const int whole = t / 24;
    const int rest = t % 24;
    // Must come before the next test, which would otherwise write "0/24 bts".
    if (t == 0)
        return "0 bts";
    if (whole == 0)
        return wholeText (rest) + "/24 bts";
    if (rest == 0)
        return wholeText (whole) + " bts";
    return wholeText (whole) + " " + wholeText (rest) + "/24 bts";
}

juce::String ParDes::fxBeatDepthText (int value) const
{
    if (!inRange (value, 0, 143))
        return {};
    // One step is a twelfth of a beat over the whole range: 18 gives "1 6/12" and the top value
    // 143 gives "11 11/12".
    const int whole = value / 12;
    const int rest = value % 12;
    if (value == 0)
        return "0";
    if (whole == 0)
        return wholeText (rest) + "/12";
    // A whole number of beats keeps a trailing space: 24 gives "2 ".
    if (rest == 0)
        return wholeText (whole) + " ";
    return wholeText (whole) + " " + wholeText (rest) + "/12";
}

// ---------------------------------------------------------------------------------------------
// The dispatcher by format and unit code

juce::String ParDes::fxParameterValueText (int formatCode, int unitCode, int value) const
{
    // The 64-bit copy lets the cases below multiply by up to 10 or add to the value without
    // overflow.
    const juce::int64 v = value;
    const juce::String plain = wholeText (v);
    const double d = value;
    using Scale = juce::String (ParDes::*) (int) const;
    // Applies a scale to the magnitude and puts the minus in front, because many segmented scales
    // return nothing for negative input. With the attack-time scale, -120 becomes "-" plus the
    // text of 120, "-30.0 mS". Where the scale has no text for the magnitude, only the minus
    // remains.
    auto withSign = [this, value] (Scale scale)
    { return value < 0 ? "-" + (this->*scale) (magnitudeOf (value)) : (this->*scale) (value); };
    // Returned when a known format meets a unit code it does not handle, in contrast to an unknown
    // format, which shows the bare number.
    const juce::String none;

    // These formats accept unit code 0 only. The range test runs before the index, so a value
    // outside the row's count gives the empty text.
    for (const auto& choice : fxChoices)
        if (choice.format == formatCode)
            return unitCode == 0 && inRange (value, 0, choice.count - 1) ? juce::String (choice.texts[value])
                                                                         : none;

    const int u = unitCode;
    switch (formatCode)
    {
        case 0:
            switch (u)
            {
                case 0:
                    return plain;
                case 1:
                    return fxDecibelText (value);
                case 3:
                    return plain + " ST";
                case 4:
                    return plain + " ct";
                case 7:
                    return fxPercentText (value);
                case 8:
                    return fxWetPercentText (value);
                case 19:
                    // Lower-case x here; format 1 writes the same unit code with a capital X
                    // through fxTimesText.
                    return plain + " x";
                case 25:
                    return plain + " samps";
                default:
                    return none;
            }
        case 1:
            switch (u)
            {
                case 0:
                    return plain;
                case 1:
                    return fxDecibelText (value);
                case 7:
                    return fxPercentText (value);
                case 8:
                    return fxWetPercentText (value);
                case 12:
                    return plain + " mm";
                case 19:
                    return fxTimesText (value);
                case 25:
                    return plain + " samps";
                default:
                    return none;
            }
        case 2:
            // The offset of 12 is added in 64 bits and clamped to the int range, so the largest
            // values cannot wrap to negative.
            return u == 2 ? fxDampingFrequencyText (static_cast<int> (
                                juce::jmin<juce::int64> (v + 12, std::numeric_limits<int>::max())))
                          : none;
        case 3:
            return u == 0 ? withSign (&ParDes::fxShortSecondsText) : none;
        case 4:
            if (u != 0)
                return none;
            // fxFineCentsText returns nothing below zero, so one fixed text for all negative
            // values is chosen here first.
            return value < 0 ? juce::String ("anti-q45") : fxFineCentsText (value);
        case 6:
            return u == 0 ? fxOnOffText (value) : none;
        case 8:
            // generalText drops trailing zeros, so 5 shows "2.5%" and 4 shows "2%". The cases
            // using it differ in this from the scales with a fixed number of decimals.
            return u == 7 ? generalText (d * 0.5) + "%" : none;
        case 9:
            // Formats 9 and 10 compute the same number and differ only in the spelling of the
            // unit.
            return u == 25 ? wholeText (v * 10) + " Samps" : none;
        case 10:
            return u == 25 ? wholeText (v * 10) + " Samp" : none;
        case 11:
            switch (u)
            {
                case 2:
                    return plain + " Hz";
                case 11:
                    return plain + "m";
                case 19:
                    return withSign (&ParDes::fxSizeScaleText);
                default:
                    return none;
            }
        case 12:
            switch (u)
            {
                case 11:
                    return fxRoomSizeText (value);
                case 19:
                    return withSign (&ParDes::fxSizeScaleText);
                default:
                    return none;
            }
        case 13:
            switch (u)
            {
                case 11:
                    return fxRoomDistanceText (value);
                case 25:
                    return generalText (d * 0.2) + "samps";
                default:
                    return none;
            }
        case 14:
            switch (u)
            {
                case 3:
                    return generalText (d * 0.2) + " ST";
                case 5:
                    return fxFineDelayText (value);
                case 11:
                    return generalText (d * 0.2) + " m";
                case 14:
                    // The sign is split off because this ratio scale starts at 1: -5 shows
                    // "-2.0:1", where passing -5 straight in would give 1.0 - 1.0.
                    return withSign (&ParDes::fxRatioDepthText);
                default:
                    return none;
            }
        case 15:
            switch (u)
            {
                case 0:
                    return generalText (d * 0.1);
                case 3:
                case 4:
                    return generalText (d * 0.1) + " ct";
                default:
                    return none;
            }
        case 16:
            switch (u)
            {
                case 0:
                    return generalText (d * 0.1);
                case 5:
                    return fxSignalDelayText (value);
                default:
                    return none;
            }
        case 19:
            return u == 0 ? fxDampingDepthText (value) : none;
        case 21:
            switch (u)
            {
                case 5:
                    return generalText (d * 0.4) + " mS";
                case 25:
                    return generalText (d * 0.4) + " Samps";
                default:
                    return none;
            }
        case 22:
            return u == 1 ? generalText (d * 0.5) + "dB" : none;
        case 23:
            return u == 9 ? fxPhaseText (value) : none;
        case 24:
            return u == 9 ? fxPhaseDepthText (value) : none;
        case 25:
            switch (u)
            {
                case 2:
                    return fxLfoRateText (value);
                case 19:
                    return fxRateScaleText (value);
                default:
                    return none;
            }
        case 26:
            return u == 4 ? fxLfoDepthText (value) : none;
        case 27:
            switch (u)
            {
                case 1:
                    return wholeText (2 * v) + " dB";
                case 3:
                    return plain + " ST";
                case 4:
                    return wholeText (2 * v) + " ct";
                // Both percent unit codes give the same text here, whereas formats 0 and 1 mark
                // unit 8 as wet.
                case 7:
                case 8:
                    return wholeText (2 * v) + "%";
                case 12:
                    return wholeText (2 * v) + " mm";
                case 16:
                    return wholeText (2 * v) + " bpm";
                case 25:
                    return wholeText (2 * v) + " Samps";
                default:
                    return none;
            }
        case 28:
            return u == 25 ? wholeText (2 * v) + " Samp" : none;
        case 34:
        case 35:
            switch (u)
            {
                case 5:
                    return fxQuadMillisecondsText (value);
                case 25:
                    // The two formats share everything but this spelling.
                    return wholeText (4 * v) + (formatCode == 34 ? " Samps" : " Samp");
                default:
                    return none;
            }
        case 36:
            switch (u)
            {
                case 14:
                    return withSign (&ParDes::fxCompressionRatioText);
                case 16:
                    return fxQuadMillisecondsText (value);
                default:
                    return none;
            }
        case 41:
            return u == 19 ? generalText (d * 0.01) + " X" : none;
        case 42:
            return u == 19 ? fxDiffusionScaleText (value) : none;
        case 43:
            return u == 0 ? fxNoteText (value) : none;
        case 44:
            // The value sets the right-hand side of the ratio: 10 shows "1:2".
            return u == 0 ? "1:" + generalText (d * 0.2) : none;
        case 45:
            switch (u)
            {
                case 4:
                    return withSign (&ParDes::fxCentsText);
                case 5:
                    return withSign (&ParDes::fxAttackTimeText);
                case 7:
                    return withSign (&ParDes::fxDepthPercentText);
                case 10:
                    return withSign (&ParDes::fxDecayTimeText);
                case 15:
                    return withSign (&ParDes::fxDecayRateText);
                default:
                    return none;
            }
        case 46:
            switch (u)
            {
                case 4:
                    return withSign (&ParDes::fxCentsDepthText);
                case 5:
                    // Called directly, unlike its neighbours, since this scale writes the sign
                    // itself.
                    return fxAttackDepthText (value);
                case 7:
                    return withSign (&ParDes::fxPercentDepthText);
                case 10:
                    return withSign (&ParDes::fxDecayDepthText);
                default:
                    return none;
            }
        case 47:
            switch (u)
            {
                case 2:
                    return withSign (&ParDes::fxLfoRateHertzText);
                case 19:
                    return withSign (&ParDes::fxDelayScaleText);
                default:
                    return none;
            }
        case 48:
            return u == 0 ? fxVibratoChorusText (value) : none;
        case 49:
            return u == 0 ? decibelText (value) : none;
        case 51:
            switch (u)
            {
                case 2:
                    // Without the split a negative value would fall to the fixed top text; with
                    // it, -61 shows "-220 Hz".
                    return withSign (&ParDes::fxDampingHertzText);
                case 19:
                    return withSign (&ParDes::fxDampingFrequencyText);
                default:
                    return none;
            }
        case 52:
            // The value plays no part; only the unit is shown.
            return u == 19 ? juce::String ("x") : none;
        case 53:
            return u == 0 ? fxTempoText (value) : none;
        case 54:
            return u == 0 ? fxReverbEnvelopeText (value) : none;
        case 55:
            return u == 19 ? generalText (d * 0.02) + "x" : none;
        case 58:
            return u == 5 ? withSign (&ParDes::fxPreDelayText) : none;
        case 59:
            return u == 5 ? withSign (&ParDes::fxPreDelayDepthText) : none;
        case 60:
            switch (u)
            {
                case 10:
                    // Negative lengths give an empty text, while the rate below mirrors them: -60
                    // shows "-1.00 x".
                    return fxLoopLengthText (value);
                case 19:
                    return withSign (&ParDes::fxLoopRateText);
                default:
                    return none;
            }
        case 61:
            return u == 0 ? fxReverbTimeText (value) : none;
        case 62:
            return u == 0 ? fxRoomTypeText (value) : none;
        case 64:
            return u == 0 ? fxLfoShapeText (value) : none;
        case 65:
            return u == 0 ? fxTapConfigText (value) : none;
        case 72:
        case 73:
            return u == 5 ? fxCoarseDelayText (value) : none;
        case 75:
            return u == 19 ? generalText (d * 0.04) + " x" : none;
        case 78:
            switch (u)
            {
                case 5:
                    return withSign (&ParDes::fxEarlyDelayText);
                case 15:
                    // No sign handling here, so a negative value has no text, unlike unit 5 of the
                    // same format.
                    return fxAttackRateText (value);
                default:
                    return none;
            }
        case 79:
            switch (u)
            {
                case 0:
                    return withSign (&ParDes::fxStereoDelayDepthText);
                case 5:
                    return withSign (&ParDes::fxEarlyDelayDepthText);
                case 15:
                    return withSign (&ParDes::fxRateDepthText);
                case 25:
                    return decibelText (value);
                default:
                    return none;
            }
        case 80:
            return u == 0 ? fxLfoModeText (value) : none;
        case 81:
            return u == 0 ? fxCabinetText (value) : none;
        case 85:
            return u == 9 ? fxMicPositionText (value) : none;
        case 87:
            return u == 0 ? fxFilterTypeText (value) : none;
        case 90:
            return u == 26 ? fxBeatTimeText (value) : none;
        case 91:
            // Depths may be negative, so the sign is added here: -18 shows "-1 6/12". The beat
            // time of format 90 has no text below zero.
            return u == 26 ? withSign (&ParDes::fxBeatDepthText) : none;
        case 92:
            switch (u)
            {
                case 10:
                    return withSign (&ParDes::fxLoopDepthText);
                case 19:
                    return withSign (&ParDes::fxAmountDepthText);
                default:
                    return none;
            }
        case 94:
            return u == 0 ? fxChannelMixText (value) : none;
        case 95:
            return u == 0 ? fxRoomTypeDelayText (value) : none;
        case 96:
            // Takes the signed value, since the scale adds its own minus.
            return u == 0 ? fxReverbTimeDepthText (value) : none;
        case 98:
            return u == 0 ? fxRoomTypeLargeText (value) : none;
        case 99:
        case 100:
            return u == 0 ? fxRoomTypeGateText (value) : none;
        case 116:
            return u == 0 ? fxDelaySelectText (value) : none;
        case 122:
            return u == 9 ? plain + " deg" : none;
        default:
            // The unit code is ignored here, so a format added elsewhere without a case shows its
            // raw integer instead of an empty text.
            return plain; // formats without a rule of their own
    }
}
