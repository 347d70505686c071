// The value-name lists: names and non-linear number scales of the instrument's own parameters.
#include "look/ParDes.h"

#include <cmath>

using namespace pardes;

namespace
{
// clang-format off
const char* const pitchClasses[] = {
    "C ",
    "C# ",
    "D ",
    "D# ",
    "E ",
    "F ",
    "F# ",
    "G ",
    "G# ",
    "A ",
    "A# ",
    "B ",
};
// The values combine like bit flags: 1 is local, 2 is MIDI and 4 is USB MIDI, so 7 names all
// three. 0 has no entry and gets the caller's fallback text.
const NamedValue midiDestinations[] = {
    { 1, "LOCAL" },
    { 2, "MIDI" },
    { 3, "MIDI+LOCAL" },
    { 4, "USB_MIDI" },
    { 5, "USB_MIDI+LOCAL" },
    { 6, "USB_MIDI MIDI" },
    { 7, "USB_MIDI+MIDI+LOCAL" },
};
// The values are sparse: adding 4 to Muted (1) or Active (2) gives the matching solo state, 5 or
// 6. There are no entries for 3 and 4, so the list must be searched by value and not indexed by
// position.
const NamedValue zoneStatuses[] = {
    { 1, "Muted" },
    { 2, "Active" },
    { 5, "Solo + Muted" },
    { 6, "Solo" },
};
const NamedValue bankModes[] = {
    { 0, "---" },
    { 1, "Ctl 0" },
    { 2, "Ctl 32" },
    { 3, "Ctl 0/32" },
    { 4, "R6140" },
};
const NamedValue velocityCurves[] = {
    { 1, "Linear" },
    { 2, "Compress" },
    { 3, "Expand" },
    { 4, "Crossfade" },
    { 5, "Bump" },
    { 6, "Rvrs Linear" },
    { 7, "Rvrs Expand" },
    { 8, "Rvrs Compress" },
    { 9, "Rvrs Crossfade" },
};
const NamedValue noteMaps[] = {
    { 0, "OFF" },
    { 1, "Linear" },
    { 2, "1 of 2" },
    { 3, "2 of 2" },
    { 4, "1 of 3" },
    { 5, "2 of 3" },
    { 6, "3 of 3" },
    { 7, "1 of 4" },
    { 8, "2 of 4" },
    { 9, "3 of 4" },
    { 10, "4 of 4" },
    { 11, "Inverse" },
    { 12, "Constant" },
};
const NamedValue syncTypes[] = {
    { 0, "-----" },
    { 1, "Down Beat" },
    { 2, "Any Beat" },
    { 3, "DownBeat Wait" },
    { 4, "Any Beat Wait" },
    { 5, "Start" },
    { 6, "Loop" },
    { 7, "Stop" },
    { 8, "Start Wait" },
    { 9, "Loop Wait" },
    { 10, "Stop Wait" },
};
// Only these three values have fixed names. tempoSourceName shows "BPM" for any other value.
const NamedValue tempoSources[] = {
    { -2, "SEQUENCE" },
    { -1, "MULTI" },
    { 0, "EXTERNAL" },
};
// Both -1 and 0 read "NONE". Values outside the list still produce text, because
// arpDurationPatternName falls back to the number itself.
const NamedValue arpDurationPatterns[] = {
    { -1, "NONE" },
    { 0, "NONE" },
    { 1, "Long-Short" },
    { 2, "Long-2Short" },
    { 3, "Long-3Short" },
    { 4, "6 Short" },
    { 5, "8 Short" },
    { 6, "12 Short" },
    { 7, "16 Short" },
};
const NamedValue arpLatches[] = {
    { 0, "Keys" },
    { 1, "Overplay" },
    { 2, "Arpeg" },
    { 3, "Add" },
    { 4, "Auto" },
    { 5, "Pedals" },
    { 6, "AutoHold" },
    { 7, "1NoteAuto" },
    { 8, "1NoteAutoLow" },
    { 9, "1NoteAutoHi" },
};
const NamedValue arpPlayOrders[] = {
    { 0, "Played" },
    { 1, "Upwards" },
    { 2, "Downwards" },
    { 3, "UpDown" },
    { 4, "UpDown Repeat" },
    { 5, "Random" },
    { 6, "Shuffle" },
    { 7, "Walking" },
    { 8, "Simultaneous" },
};
const NamedValue arpLimitOptions[] = {
    { 0, "Stop" },
    { 1, "Reset" },
    { 2, "Unipolar" },
    { 3, "Bipolar" },
    { 4, "Float Reset" },
    { 5, "Float Unipolar" },
    { 6, "Float Bipolar" },
};
const NamedValue outputSelects[] = {
    { 0, "Auto" },
    { 1, "A" },
    { 2, "B" },
};
// Sparse on purpose of lookup: controllerDestinationName searches here first and then builds text
// for the gaps, such as 3 or 139 to 141. An entry added here therefore overrides the generated
// text for that value.
const NamedValue controllerDestinations[] = {
    { -1, "NONE" },
    { 0, "Bank" },
    { 1, "Mod Wheel" },
    { 2, "Breath" },
    { 4, "Foot" },
    { 5, "Port Time" },
    { 6, "Data" },
    { 7, "Volume" },
    { 8, "Balance" },
    { 10, "Pan" },
    { 11, "Expression" },
    { 16, "Control A" },
    { 17, "Control B" },
    { 18, "Control C" },
    { 19, "Control D" },
    { 32, "Bank MSB" },
    { 64, "Sustain" },
    { 66, "Sostenut" },
    { 67, "Soft Ped" },
    { 68, "Legato Sw" },
    { 69, "Freeze" },
    { 84, "Portamento" },
    { 91, "GM Reverb" },
    { 93, "GM Chorus" },
    { 96, "Data Incr" },
    { 97, "Data Decr" },
    { 98, "NRegParL" },
    { 99, "NRegParM" },
    { 100, "RegParL" },
    { 101, "RegParM" },
    { 120, "Sound OFF" },
    { 121, "Rst Cntrs" },
    { 122, "Local" },
    { 123, "Notes OFF" },
    { 124, "Poly" },
    { 125, "Omni" },
    { 126, "Mono ON" },
    { 127, "Mono OFF" },
    { 128, "Pitch" },
    { 129, "Pitch Rev" },
    { 130, "Pitch Up" },
    { 131, "Pitch Down" },
    { 132, "Pressure" },
    { 133, "Tempo" },
    { 134, "Key Num" },
    { 135, "Key Vel" },
    { 136, "Prog Incr" },
    { 137, "Prog Decr" },
    { 138, "Prog Goto" },
    { 142, "Start" },
    { 143, "Stop" },
    { 144, "Continue" },
    { 145, "Transp Up" },
    { 146, "Transp Down" },
    { 147, "Arp ON" },
    { 148, "Unused" },
    { 149, "Mute Zn" },
    { 150, "Arp Order" },
    { 151, "Arp Beats" },
    { 152, "Arp Shift" },
    { 153, "Arp Limit" },
    { 154, "Arp Lmt Op" },
    { 155, "Arp Vel" },
    { 156, "Arp Dur" },
    { 157, "Latch" },
    { 158, "Latch 2" },
    { 159, "Arp Gliss" },
    { 160, "Sus Latch" },
    { 161, "Panic" },
    { 162, "Solo Zone" },
    { 168, "Tap Tempo" },
    { 169, "YH4 Mutes" },
    { 170, "-Arp Shift" },
    { 171, "Shift Patt" },
    { 172, "Shift Bank" },
    { 173, "Vel Patt" },
    { 174, "Vel Bank" },
    { 175, "Vel Fixed" },
    { 176, "Shift Key Num" },
    { 177, "Shift Key" },
    { 178, "Shift Key Num+Vel" },
    { 179, "Favorites" },
    { 180, "ChInt" },
    { 181, "ChIntKey" },
};
// This numbering is separate from controllerDestinations, even where names coincide: 100 is
// "Attvel" here but "RegParL" there. Gaps below 128 are filled by controlSourceName with a "MIDI"
// number, while gaps from 133 to 251 give empty text.
const NamedValue controlSources[] = {
    { 0, "OFF" },
    { 1, "Mod Wheel" },
    { 2, "Breath" },
    { 4, "Foot" },
    { 5, "Port Time" },
    { 6, "Data" },
    { 7, "Volume" },
    { 8, "Balance" },
    { 10, "Pan" },
    { 11, "Expression" },
    { 16, "Control A" },
    { 17, "Control B" },
    { 18, "Control C" },
    { 19, "Control D" },
    { 32, "Chan St" },
    { 33, "MPress" },
    { 34, "BMPRESS" },
    { 35, "PWheel" },
    { 36, "Bi-Mw1" },
    { 37, "AbsPw1" },
    { 43, "Vol Ctl" },
    { 44, "Bal Ctl" },
    { 45, "Pan Ctl" },
    { 46, "Chan Cnt" },
    { 47, "A Clk4" },
    { 48, "~AClk4" },
    { 49, "BClk4" },
    { 50, "~BCkl4" },
    { 51, "A CLk2" },
    { 52, "~A Ckl2" },
    { 53, "BCkl2" },
    { 54, "~BCkl2" },
    { 55, "Tempo" },
    { 56, "AClock" },
    { 57, "~A Clk" },
    { 58, "BClock" },
    { 59, "~ Bckl" },
    { 60, "GPhase1" },
    { 61, "GPhase2" },
    { 62, "GRand1" },
    { 63, "GRand2" },
    { 64, "Sustain" },
    { 65, "Port Sw" },
    { 66, "Sos Ped" },
    { 67, "Soft Ped" },
    { 68, "Legato Sw" },
    { 69, "Frez Pd" },
    { 80, "Control E" },
    { 81, "Control F" },
    { 82, "Control G" },
    { 83, "Control H" },
    { 91, "FX Depth" },
    { 96, "Note St" },
    { 97, "Key St" },
    { 98, "Key Num" },
    { 99, "BKeyNum" },
    { 100, "Attvel" },
    { 101, "InvAVel" },
    { 102, "PPress" },
    { 103, "BPPress" },
    { 104, "RelVel" },
    { 105, "B-AVel" },
    { 106, "VTrig1" },
    { 107, "VTrig2" },
    { 108, "RandV1" },
    { 109, "RandV2" },
    { 110, "ASR1" },
    { 111, "ASR2" },
    { 112, "FUN1" },
    { 113, "FUN2" },
    { 114, "LFO1" },
    { 115, "LFO1PH" },
    { 116, "LFO2" },
    { 117, "Data+MP" },
    { 118, "FUN 3" },
    { 119, "FUN 4" },
    { 120, "AMPENV" },
    { 121, "ENV2" },
    { 122, "ENV3" },
    { 123, "Loop St" },
    { 124, "PB Rate" },
    { 125, "Atk State" },
    { 126, "Rel Stat" },
    { 127, "ON" },
    { 128, "-ON" },
    { 129, "GKeyNum" },
    { 130, "GAttVel" },
    { 131, "GLowKey" },
    { 132, "GHiKey" },
    { 252, "Roll Off" },
    { 253, "MPrs+MW" },
    { 254, "Slider 9 + Sw 9" },
    { 255, "Soft Pd+ MW" },
};
} // namespace

// Stored texts of the shortest times, shared by the seconds scale and the FX short-seconds scale.
const char* const pardes::storedSecondsTexts[25] = {
    "0.010",
    "0.010",
    "0.011",
    "0.013",
    "0.014",
    "0.015",
    "0.015",
    "0.016",
    "0.018",
    "0.019",
    "0.020",
    "0.021",
    "0.024",
    "0.025",
    "0.028",
    "0.030",
    "0.031",
    "0.034",
    "0.035",
    "0.038",
    "0.040",
    "0.041",
    "0.044",
    "0.045",
    "0.048",
};
// clang-format on

namespace
{

// These are complete texts, suffix included, because "INF" carries no ":1". The index is value -
// 85.
const char* const ratioStoredTexts[] = { "20.0:1", "30.0:1", "50.0:1", "100.0:1", "INF" }; // 85..89

// The steps between these entries are uneven (500, 200, 500, 500, 200), so no single linear
// formula covers them. The index is 123 minus the magnitude, which puts the outermost value first.
const int centsOuterSteps[] = { -7200, -6700, -6500, -6000, -5500, -5300 }; // -123..-118; mirrored above

// These are not simply the rounded results of the formula in frequencyText: at -9 that formula
// gives about 9.72, which would round to 10, while the table holds 9. The index is value + 10.
const int hertzBelowZero[] = { 9, 9, 10, 11, 11, 12, 13, 13, 14, 15 }; // -10..-1

// Both ends are inclusive, so adjoining segments must start one above the previous end, as with 0
// to 99 followed by 100 to 189.
bool inRange (int value, int low, int high)
{
    return value >= low && value <= high;
}
} // namespace

// The scale has two slopes: half a decibel per step from -95 upwards, and one decibel per step
// from -127 to -96. There is no upper limit, and values below -128 also take the half-decibel
// branch.
juce::String ParDes::decibelText (int value) const
{
    if (value == -128)
        return "OFF";
    // The coarse part joins the fine part without a jump: -96 gives -48 dB and -95 gives -47.5 dB.
    // At the bottom, -127 gives -79 dB.
    const double level = inRange (value, -127, -96) ? value + 48.0 : value * 0.5;
    return fixedText (level, 1) + " dB";
}

// Piecewise linear scale whose step grows with the ratio: 39 gives 4.9, 40 gives 5, 64 gives 9.8,
// 65 gives 10 and 84 gives 19.5. From 85 to 89 the text comes from the stored list, and values
// outside 0 to 89 give empty text.
juce::String ParDes::compressionRatioText (int value) const
{
    double ratio = 0.0;
    if (inRange (value, 0, 39))
        ratio = 1.0 + 0.1 * value;
    else if (inRange (value, 40, 64))
        ratio = 5.0 + 0.2 * (value - 40);
    else if (inRange (value, 65, 84))
        ratio = 10.0 + 0.5 * (value - 65);
    else if (inRange (value, 85, 89))
        return ratioStoredTexts[value - 85];
    else
        return {};
    // Only the computed segments arrive here. The stored texts return earlier, since they would
    // otherwise get a second ":1".
    return generalText (ratio) + ":1";
}

// Each segment is a straight line with its own step, and the branches rely on being tested in
// ascending order because each checks only its upper end. Values above 127 give empty text, but
// negative ones continue down the first line, so -5 gives a rate of 0.
juce::String ParDes::keysPerSecondText (int value) const
{
    const double v = value;
    // Each offset is anchored so that the segment continues the previous one: 20 gives 5.0 and 21
    // gives 5.3, 47 gives 26 and 48 gives 28, 86 gives 260 and 87 gives 280. Changing a boundary
    // means changing its anchor too.
    double rate = 0.0;
    if (value <= 20)
        rate = 1.0 + 0.2 * v;
    else if (value <= 22)
        rate = 5.0 + 0.3 * (v - 20);
    else if (value <= 31)
        rate = 6.0 + 0.5 * (v - 23);
    else if (value <= 47)
        rate = v - 21;
    else if (value <= 59)
        rate = 26.0 + 2.0 * (v - 47);
    else if (value <= 61)
        rate = 53.0 + 3.0 * (v - 60);
    else if (value <= 70)
        rate = 60.0 + 5.0 * (v - 62);
    else if (value <= 86)
        rate = 100.0 + 10.0 * (v - 70);
    else if (value <= 98)
        rate = 280.0 + 20.0 * (v - 87);
    else if (value <= 100)
        rate = 530.0 + 30.0 * (v - 99);
    else if (value <= 109)
        rate = 600.0 + 50.0 * (v - 101);
    else if (value <= 125)
        rate = 1100.0 + 100.0 * (v - 110);
    else if (value <= 127)
        rate = 2800.0 + 200.0 * (v - 126);
    else
        return {};
    return fixedText (rate, 1) + " Key/s";
}

juce::String ParDes::pitchClassName (int value) const
{
    // The value is not wrapped to an octave, so 12 gives empty text. Both arms are spelled out as
    // juce::String because the conditional operator needs a common type. The stored names end with
    // a space, which stays in the result.
    return inRange (value, 0, 11) ? juce::String (pitchClasses[value]) : juce::String();
}

// Maps a control value to cents in steps that widen away from the centre, from 1 cent near zero to
// 100 cents and then the uneven outer table. For example, 19 gives 19 ct, 65 gives 400 ct, 77
// gives 1000 ct and 117 gives 5000 ct.
juce::String ParDes::centsText (int value) const
{
    // This check must come first: it keeps the table index below within 0 to 5, and it keeps the
    // lowest int away from the negation, which would overflow.
    if (!inRange (value, -123, 123))
        return {};
    const int m = value < 0 ? -value : value;
    // The outer table stores the negative side, so the sign is inverted when it is used: -123
    // gives -7200 and 123 gives 7200.
    const int sign = value < 0 ? -1 : 1;
    // The two sides cannot be folded into one formula on the magnitude, because they differ
    // between 20 and 45: -20 gives -20 ct but 20 gives 22 ct, and -45 gives -100 ct but 45 gives
    // 105 ct. The branches run in ascending order and each relies on the earlier ones having
    // failed.
    int cents = 0;
    if (m >= 118)
        cents = -sign * centsOuterSteps[123 - m];
    else if (value <= -77)
        cents = 100 * value + 6700;
    else if (value <= -65)
        cents = 50 * value + 2850;
    else if (value <= -55)
        cents = 20 * value + 900;
    else if (value <= -45)
        cents = 10 * value + 350;
    else if (value <= -35)
        cents = 5 * value + 125;
    else if (value <= -20)
        cents = 2 * value + 20;
    else if (value <= 19)
        cents = value;
    else if (value <= 34)
        cents = 2 * value - 18;
    else if (value <= 45)
        cents = 5 * value - 120;
    else if (value <= 55)
        cents = 10 * value - 350;
    else if (value <= 65)
        cents = 20 * value - 900;
    else if (value <= 77)
        cents = 50 * value - 2850;
    else
        cents = 100 * value - 6700;
    return wholeText (cents) + " ct";
}

// Steps of 0.1, 1 and 2 milliseconds follow each other without overlap: 99 gives 9.9, 100 gives
// 10, 189 gives 99, 190 gives 100 and 255 gives 230.
juce::String ParDes::shortMillisecondsText (int value) const
{
    if (inRange (value, 0, 99))
        return generalText (0.1 * value) + " mS";
    if (inRange (value, 100, 189))
        return wholeText (value - 90) + " mS";
    if (inRange (value, 190, 255))
        return wholeText (2 * value - 280) + " mS";
    return {};
}

// Whole-millisecond scale with steps of 1, 2, 5, 10, 50 and 100. Each segment starts on the round
// value that follows the last: 104 gives 148 and 105 gives 150, 174 gives 495 and 175 gives 500,
// 244 gives 1950 and 245 gives 2000. The top value, 255, gives 3000.
juce::String ParDes::millisecondsText (int value) const
{
    int ms = 0;
    if (inRange (value, 0, 59))
        ms = value;
    else if (inRange (value, 60, 104))
        ms = 2 * value - 60;
    else if (inRange (value, 105, 174))
        ms = 5 * value - 375;
    else if (inRange (value, 175, 224))
        ms = 10 * value - 1250;
    else if (inRange (value, 225, 244))
        ms = 50 * value - 10250;
    else if (inRange (value, 245, 255))
        ms = 100 * value - 22500;
    else
        return {};
    return wholeText (ms) + " mS";
}

// Unlike the millisecond scales, this returns the bare number, so the unit has to come from
// elsewhere.
juce::String ParDes::secondsText (int value) const
{
    const double v = value;
    // The shortest times are looked up because they follow no even step and even repeat: 0 and 1
    // both read "0.010". The range must match the 25 entries of the array.
    if (inRange (value, 0, 24))
        return pardes::storedSecondsTexts[value];
    // From here on the step grows from 0.005 to 0.01, 0.02 and 0.05, and the decimals drop from
    // three to two once the step allows it: 34 gives 0.095, 35 gives 0.10 and 151 gives 5.05.
    if (inRange (value, 25, 34))
        return fixedText (0.05 + 0.005 * (v - 25), 3);
    if (inRange (value, 35, 44))
        return fixedText (0.1 + 0.01 * (v - 35), 2);
    if (inRange (value, 45, 59))
        return fixedText (0.2 + 0.02 * (v - 45), 2);
    if (inRange (value, 60, 151))
        return fixedText (0.5 + 0.05 * (v - 60), 2);
    return {};
}

juce::String ParDes::frequencyText (int value) const
{
    if (inRange (value, -20, -11))
        return "8 Hz";
    if (inRange (value, -10, -1))
        return wholeText (hertzBelowZero[value + 10]) + " Hz";
    // Equal-tempered scale with twelve steps to the octave, anchored at 57 for 440 Hz: 69 gives
    // 880 Hz, and 0 gives about 16.35, shown as 16 Hz, just above the table's last entry of 15.
    if (inRange (value, 0, 127))
        return wholeText (std::llround (440.0 * std::pow (2.0, (value - 57) / 12.0))) + " Hz";
    // Out-of-range values still get a number here, where most of the other scales return empty
    // text.
    return "0 Hz";
}

juce::String ParDes::midiDestinationName (int value) const
{
    return nameOr (midiDestinations, value, {});
}

juce::String ParDes::zoneStatusName (int value) const
{
    return nameOr (zoneStatuses, value, {});
}

juce::String ParDes::padsControlName (int value) const
{
    if (value == 0)
        return "Switches";
    if (inRange (value, 1, 16))
        return "Arp Zone " + wholeText (value);
    // The second block of 16 restarts its numbering, so 17 reads "CC Seq Zone 1" and 32 reads "CC
    // Seq Zone 16".
    if (inRange (value, 17, 32))
        return "CC Seq Zone " + wholeText (value - 16);
    return {};
}

// The tests use upper bounds only, so their order matters, and every negative value reads "None"
// like 0. Channels repeat in two blocks: 16 is "16 Local + MIDI" and 17 is "1 MIDI".
juce::String ParDes::channelDestinationName (int value) const
{
    if (value <= 0)
        return "None";
    if (value <= 16)
        return wholeText (value) + " Local + MIDI";
    if (value <= 32)
        return wholeText (value - 16) + " MIDI";
    if (value == 33)
        return "Any Local + MIDI";
    if (value == 34)
        return "Any MIDI";
    return {};
}

juce::String ParDes::bankModeName (int value) const
{
    return nameOr (bankModes, value, {});
}

juce::String ParDes::velocityCurveName (int value) const
{
    return nameOr (velocityCurves, value, {});
}

juce::String ParDes::noteMapName (int value) const
{
    return nameOr (noteMaps, value, {});
}

juce::String ParDes::controllerDestinationName (int value) const
{
    // The list has to be tried before the generic text further down, or every named controller
    // below 128 would read as a plain "MIDI" number.
    if (const char* name = findName (controllerDestinations, value))
        return name;
    if (inRange (value, 139, 141))
    {
        // Each suffix carries its own leading space, so 139 becomes "Multi Incr".
        const char* const multiSuffixes[] = { " Incr", " Decr", " GoTo" };
        return juce::String ("Multi") + multiSuffixes[value - 139];
    }
    if (inRange (value, 163, 167))
        return "Unused";
    // Catches the gaps in the list, for example 3 as "MIDI 3". There is no lower bound, so values
    // below -1 come out here as well.
    if (value < 128)
        return "MIDI " + wholeText (value);
    return {};
}

// Zones share one number range: riffs take 1 to 16 and arps 18 to 33, with the main sequence
// between them at 17. Arp numbers are therefore value - 17, so 18 reads "Arp 1".
juce::String ParDes::syncZoneName (int value) const
{
    if (value == 0)
        return "First Available";
    if (inRange (value, 1, 16))
        return "Riff " + wholeText (value);
    if (value == 17)
        return "Main Seq.";
    if (inRange (value, 18, 33))
        return "Arp " + wholeText (value - 17);
    if (value == 34)
        return "First Riff Avl";
    if (value == 35)
        return "First Arp Avl";
    return {};
}

juce::String ParDes::syncTypeName (int value) const
{
    return nameOr (syncTypes, value, {});
}

juce::String ParDes::sourceTrackText (int value) const
{
    // Tracks are stored from zero and shown from one, so 0 reads "1". Widening before the addition
    // keeps the largest int from overflowing.
    return value == -1 ? juce::String ("ALL") : wholeText (static_cast<juce::int64> (value) + 1);
}

juce::String ParDes::tempoSourceName (int value) const
{
    return nameOr (tempoSources, value, "BPM");
}

juce::String ParDes::arpDurationPatternName (int value) const
{
    return nameOr (arpDurationPatterns, value, wholeText (value));
}

juce::String ParDes::arpLatchName (int value) const
{
    return nameOr (arpLatches, value, {});
}

juce::String ParDes::arpPlayOrderName (int value) const
{
    return nameOr (arpPlayOrders, value, {});
}

juce::String ParDes::arpLimitOptionName (int value) const
{
    return nameOr (arpLimitOptions, value, {});
}

// Combines a directly indexed list for 0 to 6 with three numbered families, each restarting at 1:
// 7 reads "Human1", 11 reads "Chimp1" and 23 reads "MissNotes9". The array order must follow the
// stored values.
juce::String ParDes::arpVelocityName (int value) const
{
    const char* const fixedNames[] = {
        "First", "Played", "Last", "Aftertouch", "MIDI 109", "Fixed", "Pattern"
    };
    if (inRange (value, 0, 6))
        return fixedNames[value];
    if (inRange (value, 7, 10))
        return "Human" + wholeText (value - 6);
    if (inRange (value, 11, 14))
        return "Chimp" + wholeText (value - 10);
    if (inRange (value, 15, 23))
        return "MissNotes" + wholeText (value - 14);
    return {};
}

// Uses the same number layout as syncZoneName but different wording. Riff zones above 4 and arp
// zones above 4 are put in brackets: 4 reads "Riff Zone 4", 5 reads "(Riff Zone 5)" and 22 reads
// "(Arp Zone 5)".
juce::String ParDes::arpSyncToName (int value) const
{
    if (value == 0)
        return "First Riff/Sng/Arp";
    if (inRange (value, 1, 4))
        return "Riff Zone " + wholeText (value);
    if (inRange (value, 5, 16))
        return "(Riff Zone " + wholeText (value) + ")";
    if (value == 17)
        return "Main Song";
    if (inRange (value, 18, 21))
        return "Arp Zone " + wholeText (value - 17);
    if (inRange (value, 22, 33))
        return "(Arp Zone " + wholeText (value - 17) + ")";
    if (value == 34)
        return "First Riff";
    if (value == 35)
        return "First Arp";
    return {};
}

juce::String ParDes::outputSelectName (int value) const
{
    return nameOr (outputSelects, value, {});
}

// Shorter wording for the same 0 to 34 layout as channelDestinationName, but a negative value
// gives empty text here instead of "None".
juce::String ParDes::inputChannelName (int value) const
{
    if (value == 0)
        return "None";
    if (inRange (value, 1, 16))
        return wholeText (value) + " L+M";
    if (inRange (value, 17, 32))
        return wholeText (value - 16) + " M";
    if (value == 33)
        return "Any L+M";
    if (value == 34)
        return "Any M";
    return {};
}

juce::String ParDes::controlSourceName (int value) const
{
    // -1 is handled apart because the list only has "OFF" for 0. Without this test it would fall
    // through and read "MIDI -1".
    if (value == -1)
        return "OFF";
    if (const char* name = findName (controlSources, value))
        return name;
    if (value < 128)
        return "MIDI " + wholeText (value);
    return {};
}
