/*
 * Pins the exact texts that ParDes gives for effect parameter values, first through the single
 * scale functions and then through the function that picks a rule from a format and a unit. Most
 * tests are tables of rows, which expectCases runs through pointers to member functions. Scales
 * built from several straight pieces are probed on both sides of each change of step, and
 * expectRising then walks whole ranges to catch a wrong entry between those points. Each helper or
 * test makes its own ParDes, so no state passes between them.
 */
#include "look/ParDes.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
using Scale = juce::String (ParDes::*) (int) const;

// The member order matters: SCALE supplies the first two values of a row, and the input and the
// expected text follow.
struct ScaleCase
{
    Scale scale;
    // Only for the failure message, since a pointer to member does not print as a readable name.
    const char* name;
    int value;
    const char* text;
};

// Expands to two items separated by a comma: SCALE (fxPhaseText) becomes &ParDes::fxPhaseText,
// "fxPhaseText". That fills two members of a ScaleCase or two arguments of expectRising. The
// function must be const, take an int and return a juce::String to match Scale.
#define SCALE(fn) &ParDes::fn, #fn

// Uses EXPECT, so one run reports all wrong rows instead of stopping at the first.
void expectCases (const std::vector<ScaleCase>& cases)
{
    ParDes des;
    for (const auto& c : cases)
        EXPECT_EQ ((des.*c.scale) (c.value), juce::String (c.text)) << c.name << " value " << c.value;
}

// Reads the leading number of a text: "102.0 mS" is cut at the space, "20.1:1" at the colon, and
// in "98.0%" the parse stops at the percent sign by itself. Text without a number, such as "INF"
// or an empty string, reads as 0.
double numberOf (const juce::String& text)
{
    return text.upToFirstOccurrenceOf (" ", false, false)
        .upToFirstOccurrenceOf (":", false, false)
        .getDoubleValue();
}

// Checks that each value in first to last gives a strictly larger number than the one before. Two
// neighbours with the same text fail, so a scale that repeats an entry can only be walked over the
// part that does not.
void expectRising (Scale scale, const char* name, int first, int last)
{
    ParDes des;
    double previous = numberOf ((des.*scale) (first));
    for (int v = first + 1; v <= last; ++v)
    {
        const auto text = (des.*scale) (v);
        // An empty text would read as 0 and spoil the comparison. The assertion leaves this helper
        // only; the calling test goes on with its next scale.
        ASSERT_TRUE (text.isNotEmpty()) << name << " value " << v;
        EXPECT_GT (numberOf (text), previous) << name << " value " << v << " gives " << text;
        previous = numberOf (text);
    }
}

// "w r/24 bts", "r/24 bts", "w bts" as a number of beats
double beatsOf (const juce::String& text, double denominator)
{
    // For "1 1/24 bts" the unit is cut off and the rest splits into "1" and "1/24", which add up
    // to 1 + 1 / 24, about 1.042.
    juce::StringArray parts;
    parts.addTokens (text.upToFirstOccurrenceOf (" bts", false, false), " ", "");
    parts.removeEmptyStrings();
    double beats = 0.0;
    // A part with a slash contributes its numerator over the denominator passed in; the one
    // written in the text is not read.
    for (const auto& p : parts)
        beats += p.containsChar ('/')
                     ? p.upToFirstOccurrenceOf ("/", false, false).getDoubleValue() / denominator
                     : p.getDoubleValue();
    return beats;
}
} // namespace

// ---- number scales

TEST (ParDesFxScales, SingleRuleScales)
{
    // Each of these scales follows one rule over its range, mostly a fixed factor: 33 * 0.05 gives
    // "1.65 M", -2 * 4 gives "-8 mS" and 240 * 1.5 gives "360.0 deg". fxRatioDepthText starts from
    // 1 and adds 0.2 a step, so 1 gives "1.2:1". Two rows mark exceptions: a room distance has no
    // text above 200, and tempo 0 reads "OFF" instead of a number.
    expectCases ({
        { SCALE (fxDecibelText), -6, "-6 dB" },
        { SCALE (fxWetPercentText), 50, "50% Wet" },
        { SCALE (fxPercentText), -3, "-3%" },
        { SCALE (fxTimesText), 2, "2 X" },
        { SCALE (fxCentsText), -7, "-7 ct" },
        { SCALE (fxQuadMillisecondsText), -2, "-8 mS" },
        { SCALE (fxCoarseDelayText), 3, "60 mS" },
        { SCALE (fxRoomSizeText), 1, "0.05 M" },
        { SCALE (fxRoomSizeText), 33, "1.65 M" },
        { SCALE (fxSizeScaleText), 20, "1.00 X" },
        { SCALE (fxRoomDistanceText), 45, "9.0 M" },
        { SCALE (fxRoomDistanceText), 46, "9.2 M" },
        { SCALE (fxRoomDistanceText), 200, "40.0 M" },
        { SCALE (fxRoomDistanceText), 201, "" },
        { SCALE (fxSignalDelayText), 3, "0.3 mS" },
        { SCALE (fxSignalDelayText), -3, "-0.3 mS" },
        { SCALE (fxRateScaleText), 7, "0.14 X" },
        { SCALE (fxRatioDepthText), 0, "1.0:1" },
        { SCALE (fxRatioDepthText), 1, "1.2:1" },
        { SCALE (fxFineDelayText), -3, "-0.6 mS" },
        { SCALE (fxPhaseText), -2, "-3.0 deg" },
        { SCALE (fxPhaseText), 1, "1.5 deg" },
        { SCALE (fxPhaseText), 240, "360.0 deg" },
        { SCALE (fxMicPositionText), -1, "-1.5 deg" },
        { SCALE (fxPhaseDepthText), 5, "15.0 deg" },
        { SCALE (fxLfoRateText), -17, "-0.34 Hz" },
        { SCALE (fxLfoRateText), 3, "0.06 Hz" },
        { SCALE (fxLfoDepthText), -3, "-0.12 Ct" },
        { SCALE (fxDiffusionScaleText), -150, "-1.50 X" },
        { SCALE (fxTempoText), 0, "OFF" },
        { SCALE (fxTempoText), 120, "120 bpm" },
    });
}

// These scales change their step size at certain values. The rows take the last value of one piece
// and the first of the next, where an index off by one or a wrong starting offset shows at once.
TEST (ParDesFxScales, SegmentBoundaries)
{
    // In fxAttackTimeText a step is 0.1 up to 100, then 1 up to 190, then 2, so 255 gives 100 + 65
    // * 2 = 230.0. fxFineCentsText reaches 1.00 at 54 and starts its next piece from 1.00 at 55,
    // so that text appears twice. Where a signed scale has no text for the magnitude, a negative
    // value leaves just the sign: -201 gives "-" while 201 gives an empty string.
    expectCases ({
        { SCALE (fxFineCentsText), 0, "0.00 ct" },
        { SCALE (fxFineCentsText), 7, "0.07 ct" },
        { SCALE (fxFineCentsText), 8, "0.08 ct" },
        { SCALE (fxFineCentsText), 9, "0.10 ct" },
        { SCALE (fxFineCentsText), 54, "1.00 ct" },
        { SCALE (fxFineCentsText), 55, "1.00 ct" },
        { SCALE (fxFineCentsText), 74, "1.95 ct" },
        { SCALE (fxFineCentsText), 75, "2.00 ct" },
        { SCALE (fxFineCentsText), 76, "2.10 ct" },

        { SCALE (fxAttackTimeText), 3, "0.3 mS" },
        { SCALE (fxAttackTimeText), 99, "9.9 mS" },
        { SCALE (fxAttackTimeText), 100, "10.0 mS" },
        { SCALE (fxAttackTimeText), 189, "99.0 mS" },
        { SCALE (fxAttackTimeText), 190, "100.0 mS" },
        { SCALE (fxAttackTimeText), 191, "102.0 mS" },
        { SCALE (fxAttackTimeText), 255, "230.0 mS" },
        { SCALE (fxDepthPercentText), 191, "102.0%" },
        { SCALE (fxDecayRateText), 99, "9.9 dB/s" },
        { SCALE (fxDecayTimeText), 99, "9.9 Sec" },
        { SCALE (fxDecayTimeText), 190, "100.0 Sec" },
        { SCALE (fxDecayTimeText), 191, "101.0 Sec" },

        { SCALE (fxCentsDepthText), 49, "4.9 ct" },
        { SCALE (fxCentsDepthText), 50, "10.0 ct" },
        { SCALE (fxCentsDepthText), 189, "288.0 ct" },
        { SCALE (fxCentsDepthText), 190, "" },
        { SCALE (fxDecayDepthText), 49, "9.8 Sec" },
        { SCALE (fxDecayDepthText), 50, "10.0 Sec" },
        { SCALE (fxDecayDepthText), 190, "" },
        { SCALE (fxPercentDepthText), 49, "9.8%" },
        { SCALE (fxPercentDepthText), 50, "10.0%" },
        { SCALE (fxPercentDepthText), 94, "98.0%" },
        { SCALE (fxPercentDepthText), 95, "100.0%" },

        { SCALE (fxAttackDepthText), 49, "9.8 mS" },
        { SCALE (fxAttackDepthText), 50, "10.0 mS" },
        { SCALE (fxAttackDepthText), 94, "98.0 mS" },
        { SCALE (fxAttackDepthText), 95, "100.0 mS" },
        { SCALE (fxAttackDepthText), -120, "-200.0 mS" },
        { SCALE (fxAttackDepthText), 200, "520.0 mS" },
        { SCALE (fxAttackDepthText), 201, "" },
        { SCALE (fxAttackDepthText), -201, "-" },

        { SCALE (fxLfoRateHertzText), 29, "0.29 Hz" },
        { SCALE (fxLfoRateHertzText), 30, "0.30 Hz" },
        { SCALE (fxLfoRateHertzText), 54, "0.78 Hz" },
        { SCALE (fxLfoRateHertzText), 55, "0.80 Hz" },
        { SCALE (fxLfoRateHertzText), 78, "1.95 Hz" },
        { SCALE (fxLfoRateHertzText), 79, "2.00 Hz" },
        { SCALE (fxLfoRateHertzText), 98, "3.90 Hz" },
        { SCALE (fxLfoRateHertzText), 99, "4.00 Hz" },
        { SCALE (fxLfoRateHertzText), 118, "7.80 Hz" },
        { SCALE (fxLfoRateHertzText), 119, "8.00 Hz" },
        { SCALE (fxLfoRateHertzText), 126, "9.75 Hz" },
        { SCALE (fxLfoRateHertzText), 127, "10.00 Hz" },
        { SCALE (fxLfoRateHertzText), 128, "" },
        { SCALE (fxDelayScaleText), 118, "7.80 x" },
        { SCALE (fxDelayScaleText), 119, "8.00 x" },
        { SCALE (fxDelayScaleText), 127, "10.00 x" },

        { SCALE (fxPreDelayText), 98, "98 mS" },
        { SCALE (fxPreDelayText), 99, "100 mS" },
        { SCALE (fxPreDelayText), 123, "148 mS" },
        { SCALE (fxPreDelayText), 124, "150 mS" },
        { SCALE (fxPreDelayText), 193, "495 mS" },
        { SCALE (fxPreDelayText), 194, "500 mS" },
        { SCALE (fxPreDelayText), 255, "1110 mS" },
        { SCALE (fxPreDelayDepthText), 29, "58 mS" },
        { SCALE (fxPreDelayDepthText), 30, "60 mS" },
        { SCALE (fxPreDelayDepthText), 47, "145 mS" },
        { SCALE (fxPreDelayDepthText), 48, "150 mS" },
        { SCALE (fxPreDelayDepthText), 82, "490 mS" },
        { SCALE (fxPreDelayDepthText), 83, "500 mS" },
        { SCALE (fxPreDelayDepthText), 123, "1700 mS" },

        { SCALE (fxLoopLengthText), 49, "0.49 Sec" },
        { SCALE (fxLoopLengthText), 50, "0.50 Sec" },
        { SCALE (fxLoopLengthText), 139, "4.95 Sec" },
        { SCALE (fxLoopLengthText), 140, "5.00 Sec" },
        { SCALE (fxLoopLengthText), 209, "11.90 Sec" },
        { SCALE (fxLoopLengthText), 210, "12.00 Sec" },
        { SCALE (fxLoopLengthText), 229, "21.50 Sec" },
        { SCALE (fxLoopRateText), 49, "0.49 x" },
        { SCALE (fxLoopRateText), 50, "0.50 x" },

        { SCALE (fxReverbTimeText), 19, "1.9" },
        { SCALE (fxReverbTimeText), 20, "2.0" },
        { SCALE (fxReverbTimeText), 29, "3.8" },
        { SCALE (fxReverbTimeText), 30, "4.0" },
        { SCALE (fxReverbTimeText), 38, "8.0" },
        { SCALE (fxReverbTimeText), 39, "9.0" },
        { SCALE (fxReverbTimeText), 40, "10.0" },
        { SCALE (fxReverbTimeText), 44, "30.0" },
        { SCALE (fxReverbTimeText), 45, "INF" },
        { SCALE (fxReverbTimeText), -1, "INF" },

        { SCALE (fxEarlyDelayText), 59, "5.9 mS" },
        { SCALE (fxEarlyDelayText), 60, "6.0 mS" },
        { SCALE (fxEarlyDelayText), 79, "9.8 mS" },
        { SCALE (fxEarlyDelayText), 80, "10.0 mS" },
        { SCALE (fxEarlyDelayText), 119, "49.0 mS" },
        { SCALE (fxEarlyDelayText), 120, "50.0 mS" },
        { SCALE (fxEarlyDelayText), 144, "98.0 mS" },
        { SCALE (fxEarlyDelayText), 145, "100.0 mS" },
        { SCALE (fxEarlyDelayText), 184, "295.0 mS" },
        { SCALE (fxEarlyDelayText), 185, "300.0 mS" },
        { SCALE (fxEarlyDelayText), 186, "310.0 mS" },
        { SCALE (fxAttackRateText), 185, "300.0 dB/s" },
        { SCALE (fxAttackRateText), 186, "305.0 dB/s" },

        { SCALE (fxStereoDelayDepthText), 29, "5.8" },
        { SCALE (fxStereoDelayDepthText), 30, "6.0" },
        { SCALE (fxStereoDelayDepthText), 37, "9.5" },
        { SCALE (fxStereoDelayDepthText), 38, "10.0" },
        { SCALE (fxStereoDelayDepthText), 57, "48.0" },
        { SCALE (fxStereoDelayDepthText), 58, "50.0" },
        { SCALE (fxStereoDelayDepthText), 67, "95.0" },
        { SCALE (fxStereoDelayDepthText), 68, "100.0" },
        { SCALE (fxStereoDelayDepthText), 87, "290.0" },
        { SCALE (fxStereoDelayDepthText), 88, "300.0" },
        { SCALE (fxStereoDelayDepthText), 123, "1000.0" },
        { SCALE (fxRateDepthText), 37, "9.5 dB/s" },
        { SCALE (fxEarlyDelayDepthText), 37, "9.5 mS" },

        { SCALE (fxLoopDepthText), 25, "0.25 mS" },
        { SCALE (fxLoopDepthText), 26, "0.60 mS" },
        { SCALE (fxLoopDepthText), 69, "4.90 mS" },
        { SCALE (fxLoopDepthText), 70, "5.00 mS" },
        { SCALE (fxAmountDepthText), 104, "11.80 x" },
        { SCALE (fxAmountDepthText), 105, "12.00 x" },

        { SCALE (fxReverbTimeDepthText), 49, "0.98 mS" },
        { SCALE (fxReverbTimeDepthText), 50, "1.00 mS" },
        { SCALE (fxReverbTimeDepthText), -60, "-2.00 mS" },
        { SCALE (fxReverbTimeDepthText), 89, "4.90 mS" },
        { SCALE (fxReverbTimeDepthText), 90, "5.00 mS" },
        { SCALE (fxReverbTimeDepthText), 99, "9.50 mS" },
        { SCALE (fxReverbTimeDepthText), 100, "10.00 mS" },
        { SCALE (fxReverbTimeDepthText), 109, "19.00 mS" },
        { SCALE (fxReverbTimeDepthText), 110, "20.00 mS" },
        { SCALE (fxReverbTimeDepthText), 119, "38.00 mS" },
        { SCALE (fxReverbTimeDepthText), 120, "40.00 mS" },
        { SCALE (fxReverbTimeDepthText), 224, "560.00 mS" },
        { SCALE (fxReverbTimeDepthText), 225, "" },
        { SCALE (fxReverbTimeDepthText), -225, "-" },

        { SCALE (fxCompressionRatioText), 0, "1.0:1" },
        { SCALE (fxCompressionRatioText), 39, "4.9:1" },
        { SCALE (fxCompressionRatioText), 40, "5.0:1" },
        { SCALE (fxCompressionRatioText), 64, "9.8:1" },
        { SCALE (fxCompressionRatioText), 65, "10.0:1" },
        { SCALE (fxCompressionRatioText), 84, "19.5:1" },
        { SCALE (fxCompressionRatioText), 85, "20.0:1" },
        { SCALE (fxCompressionRatioText), 86, "20.1:1" },
        { SCALE (fxCompressionRatioText), 87, "50.0:1" },
        { SCALE (fxCompressionRatioText), 88, "100.0:1" },
        { SCALE (fxCompressionRatioText), 89, "INF" },
        { SCALE (fxCompressionRatioText), 90, "" },

        { SCALE (fxDampingFrequencyText), 57, "0 Hz" },
        { SCALE (fxDampingDepthText), 5, "" },
        { SCALE (fxDampingDepthText), -5, "-" },
    });
}

// Guards against replacing one ratio function by the other, as they agree in much of their shape
// but not in their texts.
TEST (ParDesFxScales, TwoRatioListsKeepTheirOwnValues)
{
    ParDes des;
    // At 86 the two differ in the ratio itself.
    EXPECT_EQ (des.compressionRatioText (86), "30.0:1");
    EXPECT_EQ (des.fxCompressionRatioText (86), "20.1:1");
    // At 40 the ratio is the same and only the written decimals differ.
    EXPECT_EQ (des.compressionRatioText (40), "5:1");
    EXPECT_EQ (des.fxCompressionRatioText (40), "5.0:1");
}

// The upper limits are not arbitrary: each walk must end before a scale runs out of texts, turns
// to a word or begins to repeat itself.
TEST (ParDesFxScales, NumericScalesRiseOverTheirRange)
{
    expectRising (SCALE (fxAttackTimeText), 0, 255);
    expectRising (SCALE (fxDecayTimeText), 0, 255);
    expectRising (SCALE (fxPercentDepthText), 0, 255);
    // 201 has no text.
    expectRising (SCALE (fxAttackDepthText), 0, 200);
    // 127 is the last value with a rate; 128 gives an empty string.
    expectRising (SCALE (fxLfoRateHertzText), 0, 127);
    expectRising (SCALE (fxDelayScaleText), 0, 255);
    expectRising (SCALE (fxPreDelayText), 0, 255);
    expectRising (SCALE (fxPreDelayDepthText), 0, 255);
    expectRising (SCALE (fxLoopLengthText), 0, 255);
    // 45 gives "INF", which numberOf reads as 0.
    expectRising (SCALE (fxReverbTimeText), 0, 44);
    expectRising (SCALE (fxEarlyDelayText), 0, 255);
    expectRising (SCALE (fxAttackRateText), 0, 255);
    expectRising (SCALE (fxStereoDelayDepthText), 0, 255);
    expectRising (SCALE (fxLoopDepthText), 0, 255);
    expectRising (SCALE (fxReverbTimeDepthText), 0, 224);
    // Stops one short of 89, which is "INF" as well.
    expectRising (SCALE (fxCompressionRatioText), 0, 88);
    // Starts at 25 because the finer entries below repeat: 0 and 1 both read 0.010.
    expectRising (SCALE (fxShortSecondsText), 25, 255);
    // Values past 66 keep the last text, 294 Hz, so a further step would not rise.
    expectRising (SCALE (fxDampingHertzText), 0, 66);
    expectRising (SCALE (fxCentsDepthText), 0, 189);
}

// The zeros after the point in the layout set the number of decimals. Those before it do not pad
// the result.
TEST (ParDesFxScales, NumberWriterTakesDecimalsFromLayout)
{
    ParDes des;
    // Two or three leading zeros give the same text, not "09.4" or "009.4".
    EXPECT_EQ (des.fxNumberText (9.4f, "00.0"), "9.4");
    EXPECT_EQ (des.fxNumberText (9.4f, "000.0"), "9.4");
    // The same number gains a trailing zero for each further decimal in the layout.
    EXPECT_EQ (des.fxNumberText (0.1f, "0.00"), "0.10");
    EXPECT_EQ (des.fxNumberText (0.1f, "0.000"), "0.100");
    EXPECT_EQ (des.fxNumberText (-2.25f, "0.0"), "-2.2"); // the float is exactly -2.25: rounds to even
    EXPECT_EQ (des.fxNumberText (0.15f, "0.0"), "0.2");   // the float lies just above 0.15
}

// ---- stored-text tables

TEST (ParDesFxTables, ShortSeconds)
{
    // From 25 on the entries follow straight pieces: steps of 0.005 up to 35, 0.010 up to 45,
    // 0.020 up to 60 and 0.050 after that. So 151 gives 0.5 + 91 * 0.05 = 5.050. The smaller
    // entries are less even, which is why several of them are listed one by one.
    expectCases ({
        { SCALE (fxShortSecondsText), 0, "0.010" },
        { SCALE (fxShortSecondsText), 1, "0.010" },
        { SCALE (fxShortSecondsText), 3, "0.013" },
        { SCALE (fxShortSecondsText), 6, "0.015" },
        { SCALE (fxShortSecondsText), 24, "0.048" },
        { SCALE (fxShortSecondsText), 25, "0.050" },
        { SCALE (fxShortSecondsText), 26, "0.055" },
        { SCALE (fxShortSecondsText), 34, "0.095" },
        { SCALE (fxShortSecondsText), 35, "0.100" },
        { SCALE (fxShortSecondsText), 44, "0.190" },
        { SCALE (fxShortSecondsText), 45, "0.200" },
        { SCALE (fxShortSecondsText), 59, "0.480" },
        { SCALE (fxShortSecondsText), 60, "0.500" },
        { SCALE (fxShortSecondsText), 151, "5.050" },
        { SCALE (fxShortSecondsText), 255, "10.250" },
    });
}

// The low entries equal their index at first and then pull ahead of it, as 20 giving 21 shows. At
// the upper end neighbours are a semitone apart, a factor of about 1.06: 262, 277, 294.
TEST (ParDesFxTables, DampingHertz)
{
    // The last two rows lie outside the table on either side, and both give its last text.
    expectCases ({
        { SCALE (fxDampingHertzText), 0, "0 Hz" },
        { SCALE (fxDampingHertzText), 14, "14 Hz" },
        { SCALE (fxDampingHertzText), 15, "15 Hz" },
        { SCALE (fxDampingHertzText), 20, "21 Hz" },
        { SCALE (fxDampingHertzText), 24, "26 Hz" },
        { SCALE (fxDampingHertzText), 25, "28 Hz" },
        { SCALE (fxDampingHertzText), 26, "29 Hz" },
        { SCALE (fxDampingHertzText), 33, "44 Hz" },
        { SCALE (fxDampingHertzText), 61, "220 Hz" },
        { SCALE (fxDampingHertzText), 64, "262 Hz" },
        { SCALE (fxDampingHertzText), 65, "277 Hz" },
        { SCALE (fxDampingHertzText), 66, "294 Hz" },
        { SCALE (fxDampingHertzText), 67, "294 Hz" },
        { SCALE (fxDampingHertzText), -1, "294 Hz" },
    });
}

// The step widens as the value grows: 1/24 beat up to 120, 2/24 up to 168, 4/24 up to 228 and half
// a beat up to 254. So 215 is 9 + 47 * 4/24, which is 16 20/24, and 254 is 19 + 26 / 2 = 32.
TEST (ParDesFxTables, BeatTime)
{
    // Fractions stay unreduced, as in "19 12/24 bts", and a whole number of beats drops the
    // fraction. The first and last rows are just outside the range and give no text.
    expectCases ({
        { SCALE (fxBeatTimeText), -1, "" },
        { SCALE (fxBeatTimeText), 0, "0 bts" },
        { SCALE (fxBeatTimeText), 1, "1/24 bts" },
        { SCALE (fxBeatTimeText), 22, "22/24 bts" },
        { SCALE (fxBeatTimeText), 23, "23/24 bts" },
        { SCALE (fxBeatTimeText), 24, "1 bts" },
        { SCALE (fxBeatTimeText), 25, "1 1/24 bts" },
        { SCALE (fxBeatTimeText), 119, "4 23/24 bts" },
        { SCALE (fxBeatTimeText), 120, "5 bts" },
        { SCALE (fxBeatTimeText), 121, "5 2/24 bts" },
        { SCALE (fxBeatTimeText), 167, "8 22/24 bts" },
        { SCALE (fxBeatTimeText), 168, "9 bts" },
        { SCALE (fxBeatTimeText), 169, "9 4/24 bts" },
        { SCALE (fxBeatTimeText), 170, "9 8/24 bts" },
        { SCALE (fxBeatTimeText), 215, "16 20/24 bts" },
        { SCALE (fxBeatTimeText), 216, "17 bts" },
        { SCALE (fxBeatTimeText), 217, "17 4/24 bts" },
        { SCALE (fxBeatTimeText), 218, "17 8/24 bts" },
        { SCALE (fxBeatTimeText), 227, "18 20/24 bts" },
        { SCALE (fxBeatTimeText), 228, "19 bts" },
        { SCALE (fxBeatTimeText), 229, "19 12/24 bts" },
        { SCALE (fxBeatTimeText), 254, "32 bts" },
        { SCALE (fxBeatTimeText), 255, "" },
    });
    ParDes des;
    // Starting from 0 also requires the first text, 1/24 beat, to be above zero.
    double previous = 0.0;
    // Compares neighbours across all pieces, so an entry that falls out of order between the rows
    // above is found too. The walk ends at 254 because 255 is empty and would count as 0 beats.
    for (int v = 1; v <= 254; ++v)
    {
        const double beats = beatsOf (des.fxBeatTimeText (v), 24.0);
        EXPECT_GT (beats, previous) << "value " << v;
        previous = beats;
    }
}

// One step is a twelfth of a beat over the whole range: 17 is 12 + 5, so "1 5/12", and 143 is the
// last value with a text.
TEST (ParDesFxTables, BeatDepth)
{
    // Whole beats keep the space that separates them from a fraction, so "1 " and "10 " are
    // expected with it. Zero is the exception and has none.
    expectCases ({
        { SCALE (fxBeatDepthText), 0, "0" },
        { SCALE (fxBeatDepthText), 1, "1/12" },
        { SCALE (fxBeatDepthText), 11, "11/12" },
        { SCALE (fxBeatDepthText), 12, "1 " },
        { SCALE (fxBeatDepthText), 17, "1 5/12" },
        { SCALE (fxBeatDepthText), 48, "4 " },
        { SCALE (fxBeatDepthText), 49, "4 1/12" },
        { SCALE (fxBeatDepthText), 50, "4 2/12" },
        { SCALE (fxBeatDepthText), 110, "9 2/12" },
        { SCALE (fxBeatDepthText), 117, "9 9/12" },
        { SCALE (fxBeatDepthText), 120, "10 " },
        { SCALE (fxBeatDepthText), 132, "11 " },
        { SCALE (fxBeatDepthText), 143, "11 11/12" },
        { SCALE (fxBeatDepthText), 144, "" },
    });
}

// ---- name lists

TEST (ParDesFxNames, RoomTypes)
{
    // Four lists use the same kinds of name at different positions: "Room 1" is 3 in the first and
    // 5 in the second. Each group checks where one kind gives way to the next. In the first list
    // the number after "Large" is the value minus 14, with no lower limit, so -1 gives "Large
    // -15". The other lists fall back to "Delay" outside their names. "Chamber " in the last list
    // carries no number, and its trailing space is part of the text.
    expectCases ({
        { SCALE (fxRoomTypeText), 0, "Booth 1" },        { SCALE (fxRoomTypeText), 3, "Room 1" },
        { SCALE (fxRoomTypeText), 8, "Chamber 3" },      { SCALE (fxRoomTypeText), 10, "Plate 2" },
        { SCALE (fxRoomTypeText), 14, "Hall 4" },        { SCALE (fxRoomTypeText), 15, "Large 1" },
        { SCALE (fxRoomTypeText), 18, "Large 4" },       { SCALE (fxRoomTypeText), -1, "Large -15" },

        { SCALE (fxRoomTypeDelayText), 4, "Booth 5" },   { SCALE (fxRoomTypeDelayText), 5, "Room 1" },
        { SCALE (fxRoomTypeDelayText), 11, "Plate 3" },  { SCALE (fxRoomTypeDelayText), 15, "Hall 4" },
        { SCALE (fxRoomTypeDelayText), 16, "Delay" },    { SCALE (fxRoomTypeDelayText), -1, "Delay" },

        { SCALE (fxRoomTypeLargeText), 7, "Chamber 2" }, { SCALE (fxRoomTypeLargeText), 8, "Plate 1" },
        { SCALE (fxRoomTypeLargeText), 11, "Hall 3" },   { SCALE (fxRoomTypeLargeText), 12, "Delay" },
        { SCALE (fxRoomTypeLargeText), 13, "Delay" },    { SCALE (fxRoomTypeLargeText), 14, "Large 1" },
        { SCALE (fxRoomTypeLargeText), 15, "Large 2" },  { SCALE (fxRoomTypeLargeText), 16, "Delay" },

        { SCALE (fxRoomTypeGateText), 2, "Booth 3" },    { SCALE (fxRoomTypeGateText), 3, "Gate 1" },
        { SCALE (fxRoomTypeGateText), 4, "Gate 2" },     { SCALE (fxRoomTypeGateText), 7, "Room 3" },
        { SCALE (fxRoomTypeGateText), 8, "Chamber " },   { SCALE (fxRoomTypeGateText), 13, "Hall 3" },
        { SCALE (fxRoomTypeGateText), 14, "Large 1" },   { SCALE (fxRoomTypeGateText), 16, "Delay" },
    });
}

// Out-of-range handling is not uniform across these lists, so each has rows for its own edge: some
// give an empty string, some keep their last entry.
TEST (ParDesFxNames, EnvelopesAndFixedLists)
{
    // An envelope index counts S fastest, then R, then the direction: 13 is 9 + 3 + 1, the second
    // direction with R2 and S2. Values outside 0 to 26 give the last of the 27 names. fxOnOffText
    // reads "ON" for -1 as well, so its input need not be exactly 1.
    expectCases ({
        { SCALE (fxReverbEnvelopeText), 0, "FWD R1S1" },
        { SCALE (fxReverbEnvelopeText), 5, "FWD R2S3" },
        { SCALE (fxReverbEnvelopeText), 13, "SYM R2S2" },
        { SCALE (fxReverbEnvelopeText), 19, "REV R1S2" },
        { SCALE (fxReverbEnvelopeText), 26, "REV R3S3" },
        { SCALE (fxReverbEnvelopeText), 27, "REV R3S3" },
        { SCALE (fxReverbEnvelopeText), -1, "REV R3S3" },

        { SCALE (fxVibratoChorusText), 0, "V 1" },
        { SCALE (fxVibratoChorusText), 2, "V 3" },
        { SCALE (fxVibratoChorusText), 3, "C 1" },
        { SCALE (fxVibratoChorusText), 5, "C 3" },

        { SCALE (fxOnOffText), 0, "OFF" },
        { SCALE (fxOnOffText), -1, "ON" },
        { SCALE (fxLfoShapeText), 0, "---" },
        { SCALE (fxLfoShapeText), 6, "Expon" },
        { SCALE (fxLfoShapeText), 7, "" },
        { SCALE (fxTapConfigText), 0, "Dual 1 Tab" },
        { SCALE (fxTapConfigText), 3, "" },
        { SCALE (fxLfoModeText), 2, "Chor Trap" },
        { SCALE (fxCabinetText), 7, "Hot 12" },
        { SCALE (fxCabinetText), 8, "" },
        { SCALE (fxFilterTypeText), 1, "HighPass" },
        { SCALE (fxChannelMixText), 3, "(L-R)/2" },
        { SCALE (fxChannelMixText), 4, "" },
        { SCALE (fxDelaySelectText), 0, "OFF" },
        { SCALE (fxDelaySelectText), 3, "C" },
        { SCALE (fxDelaySelectText), 9, "D" },
        { SCALE (fxNoteText), 60, "C4" },
    });
}

// ---- the dispatcher

TEST (ParDesFxDispatch, FormatAndUnitCodes)
{
    // Here a row names no function, only the numbers that the dispatcher chooses by.
    struct Case
    {
        int format, unit, value;
        const char* text;
    };
    // Format and unit decide together: under format 27 the value 5 reads "5 ST" with unit 3 and
    // "10 ct" with unit 4, and unit 16 turns 60 into "120 bpm". Suffixes are compared as they
    // stand, so "Samp", "Samps" and "samps" are different results. In the signed group the scale
    // sees only the magnitude: format 51 with -33 gives a minus sign before the "44 Hz" that
    // fxDampingHertzText has for 33. The own-sign group passes the negative value on, as with -120
    // giving "-200.0 mS".
    const Case cases[] = {
        // formats without a rule show the plain value, whatever the unit
        { 5, 0, -3, "-3" },
        { 127, 9, 2, "2" },
        { -1, 0, 7, "7" },
        { 120, 3, 4, "4" },
        // a unit the format does not name gives the empty text
        { 0, 2, 5, "" },
        { 27, 0, 5, "" },
        { 0, 0, -96, "-96" },
        { 0, 19, 3, "3 x" },
        { 1, 12, 3, "3 mm" },
        { 1, 19, 3, "3 X" },
        { 2, 2, 5, "0 Hz" },
        { 27, 3, 5, "5 ST" },
        { 27, 4, 5, "10 ct" },
        { 27, 16, 60, "120 bpm" },
        { 27, 8, -4, "-8%" },
        { 28, 25, 3, "6 Samp" },
        { 8, 7, 25, "12.5%" },
        { 8, 7, 26, "13%" },
        { 15, 0, -5, "-0.5" },
        { 15, 0, 10, "1" },
        { 15, 4, -15, "-1.5 ct" },
        { 16, 5, 3, "0.3 mS" },
        { 21, 5, -3, "-1.2 mS" },
        { 21, 25, 5, "2 Samps" },
        { 75, 19, -25, "-1 x" },
        { 22, 1, -3, "-1.5dB" },
        { 44, 0, 5, "1:1" },
        { 44, 0, 6, "1:1.2" },
        { 9, 25, -3, "-30 Samps" },
        { 10, 25, 3, "30 Samp" },
        { 34, 25, -2, "-8 Samps" },
        { 34, 25, 2, "8 Samps" },
        { 35, 25, 2, "8 Samp" },
        { 34, 5, 2, "8 mS" },
        { 13, 25, 7, "1.4samps" },
        { 13, 11, 45, "9.0 M" },
        { 11, 11, 7, "7m" },
        { 14, 11, 7, "1.4 m" },
        { 14, 3, -7, "-1.4 ST" },
        { 41, 19, 150, "1.5 X" },
        { 55, 19, 75, "1.5x" },
        { 52, 19, 0, "x" },
        { 52, 19, -77, "x" },
        { 52, 0, 1, "" },
        { 122, 9, 90, "90 deg" },
        // choices
        { 118, 0, 0, "" },
        { 118, 0, 1, "SLOW" },
        { 118, 0, 2, "FAST" },
        { 118, 0, 3, "" },
        { 118, 1, 1, "" },
        { 69, 0, 1, "Ch>Dly" },
        { 69, 0, 2, "" },
        { 101, 0, 1, "Trapzoid" },
        { 93, 0, 2, "Bypass" },
        { 114, 0, 0, "L & R" },
        { 126, 0, -1, "" },
        // fine cents
        { 4, 0, -1, "anti-q45" },
        { 4, 0, 55, "1.00 ct" },
        // signed operations: minus sign and the text of the magnitude
        { 45, 5, -150, "-60.0 mS" },
        { 45, 5, 150, "60.0 mS" },
        { 45, 4, -7, "-7 ct" },
        { 91, 26, -17, "-1 5/12" },
        { 51, 2, -33, "-44 Hz" },
        { 3, 0, -25, "-0.050" },
        { 36, 14, -85, "-20.0:1" },
        { 36, 16, 3, "12 mS" },
        { 58, 5, -99, "-100 mS" },
        { 47, 2, -127, "-10.00 Hz" },
        { 79, 25, -128, "OFF" },
        { 49, 0, 1, "0.5 dB" },
        // own-sign operations take the signed value
        { 14, 5, -3, "-0.6 mS" },
        { 23, 9, -2, "-3.0 deg" },
        { 25, 2, -17, "-0.34 Hz" },
        { 46, 5, -120, "-200.0 mS" },
        { 96, 0, -60, "-2.00 mS" },
        { 85, 9, 2, "3.0 deg" },
        // lists
        { 43, 0, 61, "C#4" },
        { 48, 0, 3, "C 1" },
        { 53, 0, 0, "OFF" },
        { 54, 0, 13, "SYM R2S2" },
        { 61, 0, 45, "INF" },
        { 62, 0, 15, "Large 1" },
        { 90, 26, 121, "5 2/24 bts" },
        { 99, 0, 8, "Chamber " },
        { 100, 0, 16, "Delay" },
        { 116, 0, 9, "D" },
    };
    ParDes des;
    // The message prints all three numbers, because neither the format nor the unit alone tells
    // which row failed.
    for (const auto& c : cases)
        EXPECT_EQ (des.fxParameterValueText (c.format, c.unit, c.value), juce::String (c.text))
            << "format " << c.format << " unit " << c.unit << " value " << c.value;
}

// Negating or scaling an int near its limits can overflow, which is undefined in C++. This test
// sends such values through a wide spread of formats and units.
TEST (ParDesFxDispatch, ExtremeValuesGiveTextsWithoutOverflow)
{
    ParDes des;
    // The lowest int has no positive counterpart, so taking its magnitude needs a wider type. -129
    // and 256 lie just beyond what a signed or an unsigned byte can hold.
    const int extremes[] = { std::numeric_limits<int>::min(), -1000, -129, 256, 100000,
                             std::numeric_limits<int>::max() };
    // 131 formats, 18 units and 6 values make 14148 calls. The range begins at -2 and ends at 128,
    // so formats on both sides of those in the table above are included.
    for (int format = -2; format <= 128; ++format)
        for (int unit : { 0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 16, 19, 25, 26 })
            for (int value : extremes)
                (void) des.fxParameterValueText (format, unit, value);
    // The lowest int times 10 does not fit in 32 bits, so the exact digits show that the product
    // was formed in a wider type.
    EXPECT_EQ (des.fxParameterValueText (9, 25, std::numeric_limits<int>::min()), "-21474836480 Samps");
    // Only the sign is pinned here: the magnitude must not wrap round and lose its minus.
    EXPECT_EQ (des.fxParameterValueText (45, 5, std::numeric_limits<int>::min()).substring (0, 1), "-");
}
