/*
 * Turns parameter values and parameter ids into short display texts. A value method switches on a
 * text id, which picks a word table, a number with a unit, or a helper that names the value; what
 * no rule covers mostly falls back to the plain number, and some ids give empty text on purpose of
 * their case. The name methods look an id up in a table of names. Ids have meaning only within
 * their method: 505 is an arpeggiator text in one and "EQ Treb Freq" in another. The tables are
 * constant and the methods const, so calls need no order.
 */
#include "look/ParDes.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace pardes
{
// Takes 64 bits so that callers can negate or shift an int value first without overflow.
juce::String wholeText (juce::int64 value)
{
    return juce::String (value);
}

// Writes up to six significant digits without trailing zeros, and avoids exponents: 0.25 gives
// "0.25", and 1234567, which %g would write as 1.23457e+06, gives "1234567".
juce::String generalText (double value)
{
    char buffer[64] = {};
    std::snprintf (buffer, sizeof (buffer), "%.6g", value);
    juce::String text (buffer);
    // The letter n catches "inf" and "nan" as well as the exponent's e, so non-finite values also
    // enter this branch and end as empty text.
    if (text.containsAnyOf ("eEn")) // far outside every scale: write the rounded number in full
    {
        if (!std::isfinite (value))
            return {};
        std::snprintf (buffer, sizeof (buffer), "%.0f", value);
        text = buffer;
    }
    // A tiny negative such as -0.00001 first prints as -1e-05, then rounds to "-0"; the sign is
    // dropped here.
    return text == "-0" ? juce::String ("0") : text;
}

// At least one decimal is written, so a request for 0 decimals turns 3 into "3.0". The value is
// narrowed to float first, which limits it to about seven significant digits.
juce::String fixedText (double value, int decimals)
{
    return juce::String (static_cast<float> (value), juce::jmax (1, decimals));
}

// Widened before the sign is changed, since the lowest int has no positive counterpart in 32 bits:
// -2147483648 gives 2147483648.
juce::int64 magnitude (int value)
{
    return value < 0 ? -static_cast<juce::int64> (value) : static_cast<juce::int64> (value);
}
} // namespace pardes

using namespace pardes;

namespace
{
// clang-format off
const char* const noteLetters[] = {
    "C",
    "C#",
    "D",
    "D#",
    "E",
    "F",
    "F#",
    "G",
    "G#",
    "A",
    "A#",
    "B",
};
// In this and the following word tables each row pairs a stored value with its text. The number in
// a name such as setupWords303 is the text id whose case uses the table.
const NamedValue panModeWords[] = {
    { 0, "Fixed" },
    { 1, "+MIDI" },
};
const NamedValue drumRemapWords[] = {
    { 0, "OFF" },
    { 1, "Vexa 1" },
    { 2, "Vexa 2" },
};
const NamedValue fxLevelTypeWords[] = {
    { 0, "dB" },
    { 1, "%" },
};
const NamedValue playModeWords[] = {
    { 0, "NONE" },
    { 1, "PROGRAM" },
    { 2, "MULTI" },
};
const NamedValue setupWords303[] = {
    { 0, "MASTER" },
    { 1, "MULTI" },
};
const NamedValue setupWords304[] = {
    { 0, "EQ=>Compressor" },
    { 1, "Compressor=>EQ" },
};
const NamedValue setupWords305[] = {
    { 0, "Master FX Enabled" },
    { 1, "Master FX Bypassed" },
};
const NamedValue setupWords312[] = {
    { 0, "OUT" },
    { 1, "IN" },
};
const NamedValue setupWords313[] = {
    { 0, "L+R" },
    { 1, "LEFT" },
    { 2, "RIGHT" },
};
const NamedValue setupWords314[] = {
    { 0, "(L + R) / 2" },
    { 1, "LEFT" },
    { 2, "RIGHT" },
};
const NamedValue setupWords315[] = {
    { 0, "N" },
    { 1, "(Y)" },
    { 2, "Y" },
};
const NamedValue setupWords318[] = {
    { 0, "NO" },
    { 1, "YES" },
};
const NamedValue setupWords320[] = {
    { 0, "Zone Mutes " },
    { 1, "YH4 Control" },
};
const NamedValue setupWords321[] = {
    { 0, "None" },
    { 1, "Forever" },
    { 2, "Once" },
};
const NamedValue setupWords339[] = {
    { 0, "Absolute" },
    { 1, "Relative" },
};
const NamedValue setupWords340[] = {
    { 0, "One Section" },
    { 1, "Three Sections" },
};
const NamedValue setupWords368[] = {
    { 0, "Internal" },
    { 1, "External" },
};
const NamedValue setupWords371[] = {
    { 0, "This Zone" },
    { 1, "All Zones" },
};
const NamedValue setupWords372[] = {
    { 0, "Start/Stop" },
    { 1, "One Shot" },
};
const NamedValue setupWords373[] = {
    { 0, "Parameter" },
    { 1, "Controller" },
};
// Counts from 1, so a value of 0 has no word and shows as "0".
const NamedValue setupWords377[] = {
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
const NamedValue setupWords378[] = {
    { 0, "Momentary" },
    { 1, "Toggled" },
};
// Here -1 is a value with its own word, apart from 0 for off; testing for zero or non-zero would
// merge two of the three states.
const NamedValue setupWords379[] = {
    { -1, "NONE" },
    { 0, "OFF" },
    { 1, "ON" },
};
const NamedValue setupWords382[] = {
    { -1, "OFF" },
    { 0, "MIDI CC" },
    { 1, "Notes/Chord" },
};
const NamedValue setupWords383[] = {
    { 0, "Both" },
    { 1, "Only SW" },
};
const NamedValue setupWords389[] = {
    { 0, "AUTO" },
    { 1, "A" },
    { 2, "B" },
};
// Its lookup has an empty fallback, so a value without a row, such as 2, shows nothing rather than
// a number.
const NamedValue arpWords505[] = {
    { -1, "Off" },
    { 0, "Classic" },
    { 1, "Step Sequencer" },
};
const NamedValue arpWords508[] = {
    { 0, "Alg" },
    { 1, "Pattern" },
};
const NamedValue arpWords519[] = {
    { 0, "NONE" },
    { 1, "Down Beat" },
    { 2, "Any Beat" },
};
// The names below are keyed by parameter id, not by value. Id 214 has no row and therefore reads
// "Index 214".
const NamedValue mixerNames[] = {
    { 200, "Insert" },
    { 201, "Insert Out" },
    { 202, "FX Alloc" },
    { 203, "AUX 1 FXC" },
    { 204, "Aux 1 Level" },
    { 205, "AUX 1 Out" },
    { 206, "AUX 2 FXC" },
    { 207, "Aux 2 Level" },
    { 208, "AUX 2 Out" },
    { 209, "Pan" },
    { 210, "Level" },
    { 211, "Program" },
    { 212, "Solo" },
    { 213, "Mute" },
    { 215, "Program Bank" },
    { 216, "RFU" },
    { 217, "Program No." },
};
const NamedValue playModeNames[] = {
    { 400, "Playing Mode" },
    { 401, "Multi" },
    { 402, "AUX 1 Override" },
    { 403, "AUX 1 Ovr On/Off" },
    { 404, "AUX 1 Ovr Mod" },
    { 405, "AUX 2 Override" },
    { 406, "AUX 2 Ovr On/Off" },
    { 407, "AUX 2 Ovr Mod" },
    { 408, "Multi Prog No" },
    { 409, "Multi Bank No" },
    { 410, "RFU Multi" },
};
// Ids run from 500 to 542 without a gap; one outside that range gets an empty name.
const NamedValue masterEqCompNames[] = {
    { 500, "EQ In/Out" },
    { 501, "EQ Out Gain" },
    { 502, "EQ Bass Freq" },
    { 503, "EQ Bass Gain" },
    { 504, "EQ Treb Gain" },
    { 505, "EQ Treb Freq" },
    { 506, "EQ Mid1 Gain" },
    { 507, "EQ Mid1 Freq" },
    { 508, "EQ Mid1 Width" },
    { 509, "EQ Mid2 Gain" },
    { 510, "EQ Mid2 Freq" },
    { 511, "EQ Mid2 Width" },
    { 512, "EQ Mid3 Gain" },
    { 513, "EQ Mid3 Freq" },
    { 514, "EQ Mid3 Width" },
    { 515, "Cmp In/Out" },
    { 516, "Cmp SC Input" },
    { 517, "Cmp Fdbk Com Prs" },
    { 518, "Cmp Out Gain" },
    { 519, "Cmp ComPrsChar" },
    { 520, "Cmp Crossover 1" },
    { 521, "Cmp Crossover 2" },
    { 522, "Cmp LB Attack" },
    { 523, "Cmp LB Release" },
    { 524, "Cmp LB Smth" },
    { 525, "Cmp LB Ratio" },
    { 526, "Cmp LB Threshold" },
    { 527, "Cmp LB MakeUp" },
    { 528, "Cmp MB Attack" },
    { 529, "Cmp MB Release" },
    { 530, "Cmp MB Smth" },
    { 531, "Cmp MB Ratio" },
    { 532, "Cmp MB Threshold" },
    { 533, "Cmp MB MakeUp" },
    { 534, "Cmp HB Attack" },
    { 535, "Cmp HB Release" },
    { 536, "Cmp HB Smth" },
    { 537, "Cmp HB Ratio" },
    { 538, "Cmp HB Threshold" },
    { 539, "Cmp HB MakeUp" },
    { 540, "EQ-Cmp Order" },
    { 541, "EQ-Cmp Bypass" },
    { 542, "EQ-Cmp Mode" },
};
// Sliders end at 308 and switches begin at 310; id 309 has no row and reads "Index 309".
const NamedValue sliderSwitchNames[] = {
    { 300, "Slider A" },
    { 301, "Slider B" },
    { 302, "Slider C" },
    { 303, "Slider D" },
    { 304, "Slider E" },
    { 305, "Slider F" },
    { 306, "Slider G" },
    { 307, "Slider H" },
    { 308, "Slider I" },
    { 310, "Arp Sw" },
    { 311, "Sw Sw" },
};
// clang-format on

juce::String withUnit (juce::int64 number, const char* unit)
{
    // The unit is appended as it stands, so it must bring its own leading space.
    return wholeText (number) + unit;
}
} // namespace

ParDes::ParDes() = default;
ParDes::~ParDes() = default;

// Note 60 gives pitch class 0 and octave 60 / 12 - 1 = 4, so "C4"; note 0 is "C-1" and note 127 is
// "G9".
juce::String ParDes::noteName (int note) const
{
    const int pitchClass = note % 12;
    const int octave = note / 12 - 1;
    juce::String text;
    // The remainder of a negative note can be negative and would index before the table. Such a
    // note keeps only its octave: -1 gives "-1". Callers with a special negative value test for it
    // first.
    if (pitchClass >= 0 && pitchClass < 12)
        text = noteLetters[pitchClass];
    return text + juce::String (octave);
}

// Makes a new object on each call and keeps no pointer to it. The caller has to delete it, and
// only after the menus using it have let go of it.
juce::LookAndFeel_V2* ParDes::createPopupLookAndFeel() const
{
    auto* look = new juce::LookAndFeel_V2();
    look->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff000000));
    look->setColour (juce::PopupMenu::textColourId, juce::Colour (0xffffffff));
    look->setColour (juce::PopupMenu::headerTextColourId, juce::Colour (0xffffffff));
    look->setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff808080));
    look->setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xffffffff));
    return look;
}

// Zero is the sole off value; negative numbers read "ON" too.
juce::String ParDes::onOffText (int value) const
{
    return value == 0 ? "OFF" : "ON";
}

// Unlike the table lookups with a number as fallback, a value outside 0 to 2 gives empty text.
juce::String ParDes::prgPostPreText (int value) const
{
    switch (value)
    {
        case 0:
            return "PRG";
        case 1:
            return "POST";
        case 2:
            return "PRE";
        default:
            return {};
    }
}

// ---------------------------------------------------------------------------------------------
// Value texts by text id. A value that an id's own words do not name shows the plain number.

juce::String ParDes::programValueText (int textId, int value) const
{
    // The 64-bit copy keeps the negation and the subtractions below from overflowing at the ends
    // of the int range.
    const juce::int64 n = value;
    // Only 0 has a text under this id; other values are blank.
    if (textId == 2103)
        return value == 0 ? "Current Program" : "";

    switch (textId)
    {
        case 103:
            return keysPerSecondText (value);
        case 104:
            return centsText (value);
        case 105:
            return controllerDestinationName (value);
        case 106:
            return nameOr (panModeWords, value, wholeText (n));
        case 107:
            // The sign becomes a side: -12 reads "L: 12" and 12 reads "R: 12", with the centre
            // marked separately.
            if (value == 0)
                return "< 0 >";
            return value > 0 ? "R: " + wholeText (n) : "L: " + wholeText (-n);
        case 108:
            return withUnit (n, " dB");
        case 109:
            return nameOr (drumRemapWords, value, wholeText (n));
        // These ids are blank by rule. Without their cases they would reach the default and show a
        // number.
        case 112:
        case 117:
        case 123:
        case 124:
        case 125:
        case 127:
            return {};
        // Stored with an offset of 96, with 0 kept for off: 1 reads "-95 dB", 96 reads "0 dB" and
        // 100 reads "4 dB".
        case 118:
        case 119:
            return value == 0 ? juce::String ("OFF") : withUnit (n - 96, " dB");
        case 120:
            return value == 0 ? "Pre" : "Post";
        case 121:
            return value == 0 ? "MAIN" : "SEC.";
        case 122:
            return onOffText (value);
        case 126:
            return nameOr (fxLevelTypeWords, value, wholeText (n));
        // The number is shown as stored, so 3 reads "Channel 3"; 0 and negative values have words
        // of their own. Setup id 324 differs by adding 1.
        case 130:
            if (value < 0)
                return "Current";
            return value == 0 ? juce::String ("Auto") : "Channel " + wholeText (n);
        case 131:
            switch (value)
            {
                case 0:
                    return "Arp";
                case 1:
                    return "CC Sequencer";
                case 2:
                    return "Note/Chords";
                // The three words take up 0 to 2, and numbering resumes one lower: 3 reads "2" and
                // 4 reads "3". Negative values read "Switch".
                default:
                    return value < 0 ? juce::String ("Switch") : wholeText (n - 1);
            }
        case 132:
            // Tested before the division, so the remainder passed on lies within 0 to 11. For 60
            // that is pitch class 0 with octave 4.
            if (value < 0)
                return "None";
            return pitchClassName (value % 12) + wholeText (value / 12 - 1);
        case 134:
            return value == 0 ? "Off" : "On";
        // Three cases: negative is per note, 0 is automatic, and a positive value is shown as a
        // number.
        case 135:
            if (value < 0)
                return "Per Note";
            return value == 0 ? juce::String ("Auto") : wholeText (n);
        default:
            return wholeText (n);
    }
}

juce::String ParDes::group200ValueText (int textId, int value) const
{
    const juce::int64 n = value;
    // The trailing space is part of the text, so a comparison with the bare number would fail.
    if (textId == 2700)
        return wholeText (n) + " ";

    switch (textId)
    {
        case 204:
        case 254:
        case 259:
            return centsText (value);
        case 206:
        case 260:
            return onOffText (value);
        case 207:
        case 255:
            return withUnit (n, " ST");
        case 209:
        case 210:
        case 211:
        case 212:
        case 213:
        case 214:
        case 243:
        case 249:
        case 252:
            return controllerDestinationName (value);
        case 245:
            return withUnit (n, " dB");
        case 256:
            return withUnit (n, " ct");
        case 261:
            return value == 0 ? "Pre" : "Post";
        // Blank ids are spread over this list and the two ranges in the default branch; a new id
        // with text needs a case of its own, or it may stay blank.
        case 202:
        case 203:
        case 205:
        case 208:
        case 242:
        case 244:
        case 246:
        case 247:
        case 248:
        case 250:
        case 251:
        case 253:
        case 257:
        case 258:
        case 263:
            return {};
        default:
            // The ranges leave out 220 on purpose of the numbering shown here: it falls through to
            // the plain number, as do 215, 241 and 262.
            if ((textId >= 216 && textId <= 219) || (textId >= 221 && textId <= 240))
                return {};
            return wholeText (n);
    }
}

// Only id 400 has words; a value it does not name, such as 3, and the other ids show the number.
juce::String ParDes::playModeValueText (int textId, int value) const
{
    if (textId == 400)
        return nameOr (playModeWords, value, wholeText (value));
    return wholeText (value);
}

juce::String ParDes::setupValueText (int textId, int value) const
{
    const juce::int64 n = value;
    // Made once, as both the fallback for the tables and the stem to which units are added.
    const juce::String plain = wholeText (n);

    switch (textId)
    {
        // Values from 60000 up mean none: 59999 still shows as a number, followed by two spaces,
        // and 60000 reads "NONE".
        case 2300:
            return value < 60000 ? plain + "  " : juce::String ("NONE");
        case 2322:
        case 2400:
        case 2500:
            return {};

        // words by value
        case 303:
            return nameOr (setupWords303, value, plain);
        case 304:
            return nameOr (setupWords304, value, plain);
        case 305:
            return nameOr (setupWords305, value, plain);
        case 312:
            return nameOr (setupWords312, value, plain);
        case 313:
            return nameOr (setupWords313, value, plain);
        case 314:
            return nameOr (setupWords314, value, plain);
        case 315:
            return nameOr (setupWords315, value, plain);
        case 318:
            return nameOr (setupWords318, value, plain);
        case 320:
            return nameOr (setupWords320, value, plain);
        case 321:
            return nameOr (setupWords321, value, plain);
        case 339:
            return nameOr (setupWords339, value, plain);
        case 340:
            return nameOr (setupWords340, value, plain);
        case 365:
            return onOffText (value);
        case 368:
            return nameOr (setupWords368, value, plain);
        case 371:
            return nameOr (setupWords371, value, plain);
        case 372:
            return nameOr (setupWords372, value, plain);
        case 373:
            return nameOr (setupWords373, value, plain);
        // Has no numeric fallback, so a value outside 0 to 2 is blank here, unlike in the
        // neighbouring cases.
        case 375:
            return prgPostPreText (value);
        case 377:
            return nameOr (setupWords377, value, plain);
        case 378:
            return nameOr (setupWords378, value, plain);
        case 379:
            return nameOr (setupWords379, value, plain);
        case 382:
            return nameOr (setupWords382, value, plain);
        case 383:
            return nameOr (setupWords383, value, plain);
        case 385:
            return value == 0 ? "Traditional" : "Fixed";
        case 389:
            return nameOr (setupWords389, value, plain);

        // numbers with words for special values, and numbers with units
        case 324:
            return "Channel " + wholeText (n + 1);
        // Just -1 is special; -2 would show as "-2". Id 354 instead gives "NONE" for negative
        // values in general.
        case 330:
            return value == -1 ? juce::String ("NONE") : plain;
        case 331:
            return plain + " ST";
        case 333:
            return plain + "%";
        case 344:
            return value == 0 ? juce::String ("OFF") : "Arp " + plain;
        // Negative values stand for the program's own setting here and in 353, while 0 is a real
        // amount and reads "0 ST".
        case 352:
            return value < 0 ? juce::String ("PROG") : plain + " ST";
        case 353:
            return value < 0 ? juce::String ("PROG") : plain + " ct";
        case 354:
            return value < 0 ? juce::String ("NONE") : plain;
        case 356:
            return "1/" + plain;
        case 359:
            return plain + " bpm";
        // The sign is tested first because noteName would turn -1 into a bare octave number.
        case 363:
            return value < 0 ? juce::String ("NONE") : noteName (value);
        case 364:
            return value == -1 ? juce::String ("PRG") : plain;
        case 366:
            return plain + "%";
        case 370:
            return value == 0 ? juce::String ("AUTO") : plain;
        // The order of the tests separates three meanings: -1 reads "PER KEY", 0 reads "AUTO" and
        // 5 reads "5".
        case 384:
            if (value < 0)
                return "PER KEY";
            return value == 0 ? juce::String ("AUTO") : plain;
        // Stored one higher than shown: 1 reads "0 dB" and 7 reads "6 dB".
        case 387:
            return wholeText (n - 1) + " dB";

        // value-name lists
        case 306:
            return shortMillisecondsText (value);
        case 307:
            return millisecondsText (value);
        case 308:
            return secondsText (value);
        case 309:
            return frequencyText (value);
        case 310:
            return compressionRatioText (value);
        case 311:
            return decibelText (value);
        case 317:
            return outputSelectName (value);
        case 319:
        case 337:
            return controllerDestinationName (value);
        case 327:
            return zoneStatusName (value);
        case 328:
            return midiDestinationName (value);
        case 329:
            return bankModeName (value);
        case 332:
            return noteMapName (value);
        case 336:
            return velocityCurveName (value);
        case 355:
            return syncZoneName (value);
        case 357:
            return syncTypeName (value);
        case 358:
            return sourceTrackText (value);
        case 376:
            return channelDestinationName (value);
        case 380:
            return tempoSourceName (value);
        case 381:
            return controlSourceName (value);
        case 386:
            return padsControlName (value);
        case 388:
            return inputChannelName (value);

        // empty text
        case 338:
        case 341:
        case 342:
        case 343:
        case 367:
        case 369:
            return {};

        default:
            return plain;
    }
}

juce::String ParDes::arpValueText (int textId, int value) const
{
    const juce::int64 n = value;
    const juce::String plain = wholeText (n);

    switch (textId)
    {
        case 500:
            return onOffText (value);
        case 501:
            return arpLatchName (value);
        case 502:
            return arpPlayOrderName (value);
        case 504:
            return "1/" + plain;
        // An unnamed value is blank for 505 and 508, whereas 519 below passes the plain number as
        // its fallback.
        case 505:
            return nameOr (arpWords505, value, {});
        case 506:
            return arpLimitOptionName (value);
        case 507:
            return value == 0 ? "Fixed" : "Pattern";
        case 508:
            return nameOr (arpWords508, value, {});
        case 509:
            return plain + "%";
        case 511:
            return arpVelocityName (value);
        case 512:
            return plain + " ST";
        case 513:
            return arpDurationPatternName (value);
        // Tempos start at 20: 19 and below read "System", 20 reads "20 bpm".
        case 515:
            return value < 20 ? juce::String ("System") : plain + " bpm";
        // Written as hundredths without a leading zero; a single digit needs the extra 0, so that
        // 5 reads ".05" and not ".5", which is how 50 would be understood.
        case 516:
            return (value < 10 ? ".0" : ".") + plain;
        // As with setup id 363, negative values are caught before noteName: -1 reads "NONE" and 60
        // reads "C4".
        case 518:
            return value < 0 ? juce::String ("NONE") : noteName (value);
        case 519:
            return nameOr (arpWords519, value, plain);
        case 520:
            return arpSyncToName (value);
        default:
            return plain;
    }
}

// ---------------------------------------------------------------------------------------------
// Parameter names

juce::String ParDes::mixerParameterName (int id) const
{
    // An id without a row still gets a visible name that carries its number, such as "Index 214".
    return nameOr (mixerNames, id, "Index " + wholeText (id));
}

juce::String ParDes::masterEqCompParameterName (int id) const
{
    // Here, and for the play mode names, an unknown id gives an empty string, which callers can
    // test for; the mixer and slider names never come back empty for one.
    return nameOr (masterEqCompNames, id, {});
}

juce::String ParDes::playModeParameterName (int id) const
{
    return nameOr (playModeNames, id, {});
}

juce::String ParDes::sliderSwitchParameterName (int id) const
{
    return nameOr (sliderSwitchNames, id, "Index " + wholeText (id));
}
