/*
 * Pins down the texts that ParDes produces for parameter values, parameter names and notes, plus
 * the colours of its popup look. Most tests feed small tables of value and expected text through
 * one helper, which calls a ParDes method by member pointer and compares whole strings. For
 * numeric lists a second helper walks a range and checks that the numbers rise, covering the
 * values between the pinned points. The texts chosen by an id go through a dispatcher that picks
 * one of five ParDes methods. Each test makes its own ParDes, so no state passes between tests.
 */
#include "look/ParDes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// One row of a list table: the input and the exact text expected for it, trailing spaces included.
// An empty text is a real expectation, used where a list has no name for the value.
struct Case
{
    int value;
    // Points at a string literal, which lives for the whole run, so rows can be copied into the
    // vector freely. The juce::String constructor used on it expects plain ASCII.
    const char* text;
};

using ListFn = juce::String (ParDes::*) (int) const;

// Takes the method as a ListFn, so only const ParDes methods from one int to a juce::String fit.
// The name is passed separately because a member pointer cannot be printed usefully when a row
// fails.
void expectList (const ParDes& des, ListFn fn, const std::vector<Case>& cases, const char* listName)
{
    // The brackets around des.*fn are required, since a call binds tighter than the member pointer
    // operator. EXPECT_EQ lets the remaining rows run after a mismatch, so one run shows all wrong
    // rows.
    for (const auto& c : cases)
        EXPECT_EQ ((des.*fn) (c.value), juce::String (c.text)) << listName << " value " << c.value;
}

// Leading number of a text such as "12.5 mS" or "-1000 ct".
double numberOf (const juce::String& text)
{
    // Without a space the whole text is kept, which suits the seconds list: "0.050" gives 0.05.
    // Parsing then stops at the first character that cannot belong to a number, so "1.3:1" gives
    // 1.3. An empty text gives 0.
    return text.upToFirstOccurrenceOf (" ", false, false).getDoubleValue();
}

// Compares each value with its predecessor over first to last, both ends included. With strictly
// set, two neighbours showing the same number fail; otherwise only a fall fails. Callers must
// leave out values shown as words, such as OFF, because they carry no number to compare.
void expectRising (const ParDes& des, ListFn fn, int first, int last, bool strictly, const char* listName)
{
    // The first value only sets the starting point and is not checked for emptiness here, so the
    // tables pin the start of each range themselves.
    double previous = numberOf ((des.*fn) (first));
    for (int v = first + 1; v <= last; ++v)
    {
        const auto text = (des.*fn) (v);
        // An empty text would read as 0 and could pass for a rise after a negative number, so it
        // is rejected first. A failed ASSERT leaves this helper only; the calling test carries on
        // with its next statement.
        ASSERT_TRUE (text.isNotEmpty()) << listName << " value " << v;
        const double now = numberOf (text);
        if (strictly)
            EXPECT_GT (now, previous) << listName << " value " << v << " gives " << text;
        else
            EXPECT_GE (now, previous) << listName << " value " << v << " gives " << text;
        // Moves the reference on even after a failed comparison, so a single bad entry does not
        // make all later values fail against an old number.
        previous = now;
    }
}
} // namespace

// The octave is value / 12 - 1 with the division cut towards zero: 60 gives 5 - 1 = 4 and 11 gives
// 0 - 1 = -1. Below zero the same sum holds, so -1 gives octave -1 and -12 gives -2. The note
// letter comes from the remainder, which is 0 for -12 and therefore C, but negative for -1.
TEST (ParDesNotes, NamesUseSharpsAndOctaveFromMinusOne)
{
    ParDes des;
    expectList (des, &ParDes::noteName,
                { { 0, "C-1" },
                  { 11, "B-1" },
                  { 12, "C0" },
                  { 59, "B3" },
                  { 60, "C4" },
                  { 61, "C#4" },
                  { 70, "A#4" },
                  { 127, "G9" },
                  { -1, "-1" }, // letter dropped, octave alone
                  { -12, "C-2" } },
                "noteName");
}

// Checks three things: two calls hand out two separate objects, both carry the five menu colours,
// and a sample of other colours still equals the JUCE defaults.
TEST (ParDesNotes, PopupLookIsFreshWithMenuColoursAndDefaultsElsewhere)
{
    ParDes des;
    // The unique_ptr takes ownership, so the look is deleted when the test ends. Both looks stay
    // alive together, which makes the later pointer comparison meaningful: two live objects cannot
    // share an address.
    std::unique_ptr<juce::LookAndFeel_V2> a (des.createPopupLookAndFeel());
    std::unique_ptr<juce::LookAndFeel_V2> b (des.createPopupLookAndFeel());
    ASSERT_NE (a, nullptr);
    EXPECT_NE (a.get(), b.get());

    // An untouched look serves as the baseline, so the default colours need not be written out
    // here and follow the JUCE version in use.
    const juce::LookAndFeel_V2 plain;
    const struct
    {
        int id;
        // Packed with alpha in the top byte, then red, green and blue, so 0xff808080 is an opaque
        // mid grey.
        juce::uint32 argb;
    } menuColours[] = { { 0x1000700, 0xff000000 },
                        { 0x1000600, 0xffffffff },
                        { 0x1000601, 0xffffffff },
                        { 0x1000900, 0xff808080 },
                        { 0x1000800, 0xffffffff } };
    // Both looks are examined, so a setup that only reached the first object created would be
    // noticed.
    for (auto* look : { a.get(), b.get() })
    {
        for (const auto& c : menuColours)
            EXPECT_EQ (look->findColour (c.id).getARGB(), c.argb) << std::hex << c.id;
        // Samples button, label, combo box and scroll bar colours. Changing one of these in the
        // popup look breaks the test even if the menu colours stay right.
        for (int id : { (int) juce::TextButton::buttonColourId, (int) juce::Label::textColourId,
                        (int) juce::ComboBox::backgroundColourId, (int) juce::ScrollBar::thumbColourId })
            EXPECT_EQ (look->findColour (id), plain.findColour (id)) << std::hex << id;
    }
}

// ---- value-name lists, one table per list

TEST (ParDesLists, DecibelText)
{
    ParDes des;
    // Two step sizes meet at -96. From there up a step is half a decibel, value / 2, so -95 gives
    // -47.5. Below it a step is a whole decibel, value + 48, so -127 gives -79. Only -128 is OFF:
    // -129 falls back to value / 2, giving -64.5, and 200 gives 100.
    expectList (des, &ParDes::decibelText,
                { { -128, "OFF" },
                  { -127, "-79.0 dB" },
                  { -96, "-48.0 dB" },
                  { -95, "-47.5 dB" },
                  { 0, "0.0 dB" },
                  { 1, "0.5 dB" },
                  { 127, "63.5 dB" },
                  { -129, "-64.5 dB" },
                  { 200, "100.0 dB" } },
                "decibelText");
    // Starts at -127 because -128 shows the word OFF.
    expectRising (des, &ParDes::decibelText, -127, 127, true, "decibelText");
}

TEST (ParDesLists, CompressionRatioText)
{
    ParDes des;
    // The step widens along the list: 0.1 up to value 40, 0.2 up to 65, then 0.5 up to 85. So 64
    // gives 5 + 24 * 0.2 = 9.8 and 84 gives 10 + 19 * 0.5 = 19.5. After that come the single
    // entries 30, 50, 100 and INF. Whole ratios are written "5:1" and "10:1", yet the last numeric
    // ones keep a decimal, as in "20.0:1".
    expectList (des, &ParDes::compressionRatioText,
                { { -1, "" },
                  { 0, "1:1" },
                  { 1, "1.1:1" },
                  { 3, "1.3:1" },
                  { 39, "4.9:1" },
                  { 40, "5:1" },
                  { 64, "9.8:1" },
                  { 65, "10:1" },
                  { 84, "19.5:1" },
                  { 85, "20.0:1" },
                  { 86, "30.0:1" },
                  { 87, "50.0:1" },
                  { 88, "100.0:1" },
                  { 89, "INF" },
                  { 90, "" } },
                "compressionRatioText");
    // Ends at 88, the last ratio written in digits, since 89 is INF.
    expectRising (des, &ParDes::compressionRatioText, 0, 88, true, "compressionRatioText");
}

TEST (ParDesLists, KeysPerSecondText)
{
    ParDes des;
    // The scale repeats every 39 values at ten times the size: 23 gives 6, 62 gives 60 and 101
    // gives 600. The rows sit on both sides of each change of step, for example 20 to 23, where
    // the text goes 5.0, 5.3, 5.6, 6.0. This is where a shifted table entry would show up.
    expectList (des, &ParDes::keysPerSecondText,
                { { 0, "1.0 Key/s" },      { 20, "5.0 Key/s" },     { 21, "5.3 Key/s" },
                  { 22, "5.6 Key/s" },     { 23, "6.0 Key/s" },     { 31, "10.0 Key/s" },
                  { 32, "11.0 Key/s" },    { 47, "26.0 Key/s" },    { 48, "28.0 Key/s" },
                  { 59, "50.0 Key/s" },    { 60, "53.0 Key/s" },    { 61, "56.0 Key/s" },
                  { 62, "60.0 Key/s" },    { 70, "100.0 Key/s" },   { 71, "110.0 Key/s" },
                  { 86, "260.0 Key/s" },   { 87, "280.0 Key/s" },   { 98, "500.0 Key/s" },
                  { 99, "530.0 Key/s" },   { 100, "560.0 Key/s" },  { 101, "600.0 Key/s" },
                  { 109, "1000.0 Key/s" }, { 110, "1100.0 Key/s" }, { 125, "2600.0 Key/s" },
                  { 126, "2800.0 Key/s" }, { 127, "3000.0 Key/s" }, { 128, "" } },
                "keysPerSecondText");
    expectRising (des, &ParDes::keysPerSecondText, 0, 127, true, "keysPerSecondText");
}

// The trailing space belongs to the name and is compared too. Unlike noteName, this list covers a
// single octave and gives an empty text outside 0 to 11.
TEST (ParDesLists, PitchClassName)
{
    ParDes des;
    expectList (
        des, &ParDes::pitchClassName,
        { { -1, "" }, { 0, "C " }, { 1, "C# " }, { 4, "E " }, { 10, "A# " }, { 11, "B " }, { 12, "" } },
        "pitchClassName");
}

TEST (ParDesLists, CentsText)
{
    ParDes des;
    // The two halves are not mirror images. Up to 19 each step is one cent either way, but -20
    // gives -20 while 20 gives 22, and -45 gives -100 while 45 gives 105. They agree again at
    // places such as 55 and 65 and at the ends, 123 and -123. Deriving one half by negating the
    // other would break these rows.
    expectList (des, &ParDes::centsText,
                { { -124, "" },         { -123, "-7200 ct" }, { -122, "-6700 ct" }, { -121, "-6500 ct" },
                  { -120, "-6000 ct" }, { -119, "-5500 ct" }, { -118, "-5300 ct" }, { -117, "-5000 ct" },
                  { -77, "-1000 ct" },  { -76, "-950 ct" },   { -65, "-400 ct" },   { -64, "-380 ct" },
                  { -55, "-200 ct" },   { -54, "-190 ct" },   { -45, "-100 ct" },   { -44, "-95 ct" },
                  { -35, "-50 ct" },    { -34, "-48 ct" },    { -20, "-20 ct" },    { -19, "-19 ct" },
                  { 0, "0 ct" },        { 19, "19 ct" },      { 20, "22 ct" },      { 34, "50 ct" },
                  { 35, "55 ct" },      { 45, "105 ct" },     { 46, "110 ct" },     { 55, "200 ct" },
                  { 56, "220 ct" },     { 65, "400 ct" },     { 66, "450 ct" },     { 77, "1000 ct" },
                  { 78, "1100 ct" },    { 117, "5000 ct" },   { 118, "5300 ct" },   { 119, "5500 ct" },
                  { 120, "6000 ct" },   { 121, "6500 ct" },   { 122, "6700 ct" },   { 123, "7200 ct" },
                  { 124, "" } },
                "centsText");
    expectRising (des, &ParDes::centsText, -123, 123, true, "centsText");
}

TEST (ParDesLists, ShortMillisecondsText)
{
    ParDes des;
    // Tenths up to 99, so 99 gives 9.9. Then whole milliseconds as value - 90, so 189 gives 99.
    // From 190 the step is two, so 255 gives 100 + 65 * 2 = 230.
    expectList (des, &ParDes::shortMillisecondsText,
                { { -1, "" },
                  { 0, "0 mS" },
                  { 1, "0.1 mS" },
                  { 3, "0.3 mS" },
                  { 99, "9.9 mS" },
                  { 100, "10 mS" },
                  { 189, "99 mS" },
                  { 190, "100 mS" },
                  { 191, "102 mS" },
                  { 255, "230 mS" },
                  { 256, "" } },
                "shortMillisecondsText");
    expectRising (des, &ParDes::shortMillisecondsText, 0, 255, true, "shortMillisecondsText");
}

TEST (ParDesLists, MillisecondsText)
{
    ParDes des;
    // Steps grow from 1 to 2, 5, 10, 50 and 100, changing at 60, 105, 175, 225 and 245. For
    // example, 174 gives 150 + 69 * 5 = 495 and 244 gives 1000 + 19 * 50 = 1950.
    expectList (des, &ParDes::millisecondsText,
                { { -1, "" },
                  { 0, "0 mS" },
                  { 59, "59 mS" },
                  { 60, "60 mS" },
                  { 102, "144 mS" },
                  { 104, "148 mS" },
                  { 105, "150 mS" },
                  { 174, "495 mS" },
                  { 175, "500 mS" },
                  { 224, "990 mS" },
                  { 225, "1000 mS" },
                  { 244, "1950 mS" },
                  { 245, "2000 mS" },
                  { 255, "3000 mS" },
                  { 256, "" } },
                "millisecondsText");
    expectRising (des, &ParDes::millisecondsText, 0, 255, true, "millisecondsText");
}

TEST (ParDesLists, SecondsText)
{
    ParDes des;
    // These texts have no unit, and the decimals drop from three to two at 0.10. From 25 the step
    // is 0.005, from 35 it is 0.01, from 45 it is 0.02 and from 60 it is 0.05, so 151 gives 0.50 +
    // 91 * 0.05 = 5.05. Near the start some neighbours share a text, as 0 and 1 do.
    expectList (des, &ParDes::secondsText,
                { { -1, "" },
                  { 0, "0.010" },
                  { 1, "0.010" },
                  { 3, "0.013" },
                  { 5, "0.015" },
                  { 6, "0.015" },
                  { 12, "0.024" },
                  { 24, "0.048" },
                  { 25, "0.050" },
                  { 34, "0.095" },
                  { 35, "0.10" },
                  { 44, "0.19" },
                  { 45, "0.20" },
                  { 59, "0.48" },
                  { 60, "0.50" },
                  { 61, "0.55" },
                  { 151, "5.05" },
                  { 152, "" } },
                "secondsText");
    // The full range may only be checked for not falling, because 0 and 1 both show 0.010 and 5
    // and 6 both show 0.015.
    expectRising (des, &ParDes::secondsText, 0, 151, false, "secondsText");
    // From 0.050 on no two neighbours may match, so the stricter check covers the rest.
    expectRising (des, &ParDes::secondsText, 25, 151, true, "secondsText");
}

TEST (ParDesLists, FrequencyText)
{
    ParDes des;
    // From 0 up, twelve steps double the frequency: 45 gives 220 and 57 gives 440, and likewise
    // 115 gives 12544 and 127 gives 25088. Values outside -20 to 127 give "0 Hz" rather than an
    // empty text.
    expectList (des, &ParDes::frequencyText,
                { { -21, "0 Hz" },
                  { -20, "8 Hz" },
                  { -11, "8 Hz" },
                  { -10, "9 Hz" },
                  { -9, "9 Hz" },
                  { -7, "11 Hz" },
                  { -1, "15 Hz" },
                  { 0, "16 Hz" },
                  { 45, "220 Hz" },
                  { 57, "440 Hz" },
                  { 60, "523 Hz" },
                  { 115, "12544 Hz" },
                  { 127, "25088 Hz" },
                  { 128, "0 Hz" } },
                "frequencyText");
    // Whole hertz are too coarse for the lowest entries, where -10 and -9 both show 9 Hz, so equal
    // neighbours are allowed here.
    expectRising (des, &ParDes::frequencyText, -20, 127, false, "frequencyText");
    expectRising (des, &ParDes::frequencyText, 0, 127, true, "frequencyText");
}

// Numbers in these names restart inside a list, so rows stand at the first and last value of each
// run. In padsControlName 16 is Arp Zone 16 and 17 starts again at CC Seq Zone 1, the number being
// value - 16.
TEST (ParDesLists, NumberedRangesNameEveryValue)
{
    ParDes des;
    expectList (des, &ParDes::padsControlName,
                { { -1, "" },
                  { 0, "Switches" },
                  { 1, "Arp Zone 1" },
                  { 15, "Arp Zone 15" },
                  { 16, "Arp Zone 16" },
                  { 17, "CC Seq Zone 1" },
                  { 32, "CC Seq Zone 16" },
                  { 33, "" } },
                "padsControlName");
    expectList (des, &ParDes::inputChannelName,
                { { -1, "" },
                  { 0, "None" },
                  { 1, "1 L+M" },
                  { 15, "15 L+M" },
                  { 16, "16 L+M" },
                  { 17, "1 M" },
                  { 32, "16 M" },
                  { 33, "Any L+M" },
                  { 34, "Any M" },
                  { 35, "" } },
                "inputChannelName");
    // Negative values show None here, whereas the input channel list leaves them empty. Above the
    // range both are empty.
    expectList (des, &ParDes::channelDestinationName,
                { { -5, "None" },
                  { 0, "None" },
                  { 1, "1 Local + MIDI" },
                  { 16, "16 Local + MIDI" },
                  { 17, "1 MIDI" },
                  { 32, "16 MIDI" },
                  { 33, "Any Local + MIDI" },
                  { 34, "Any MIDI" },
                  { 35, "" } },
                "channelDestinationName");
    expectList (des, &ParDes::syncZoneName,
                { { -1, "" },
                  { 0, "First Available" },
                  { 1, "Riff 1" },
                  { 16, "Riff 16" },
                  { 17, "Main Seq." },
                  { 18, "Arp 1" },
                  { 33, "Arp 16" },
                  { 34, "First Riff Avl" },
                  { 35, "First Arp Avl" },
                  { 36, "" } },
                "syncZoneName");
    // Riff and arp zones from 5 to 16 are put in brackets while 1 to 4 are not. Arp zones count
    // from 18, so 22 is zone 22 - 17 = 5 and the first one in brackets.
    expectList (des, &ParDes::arpSyncToName,
                { { -1, "" },
                  { 0, "First Riff/Sng/Arp" },
                  { 1, "Riff Zone 1" },
                  { 4, "Riff Zone 4" },
                  { 5, "(Riff Zone 5)" },
                  { 16, "(Riff Zone 16)" },
                  { 17, "Main Song" },
                  { 18, "Arp Zone 1" },
                  { 21, "Arp Zone 4" },
                  { 22, "(Arp Zone 5)" },
                  { 33, "(Arp Zone 16)" },
                  { 34, "First Riff" },
                  { 35, "First Arp" },
                  { 36, "" } },
                "arpSyncToName");
    // The numbered names each subtract their own offset: 10 is Human 10 - 6 = 4, 14 is Chimp 14 -
    // 10 = 4 and 23 is MissNotes 23 - 14 = 9.
    expectList (des, &ParDes::arpVelocityName,
                { { -1, "" },
                  { 0, "First" },
                  { 4, "MIDI 109" },
                  { 6, "Pattern" },
                  { 7, "Human1" },
                  { 10, "Human4" },
                  { 11, "Chimp1" },
                  { 14, "Chimp4" },
                  { 15, "MissNotes1" },
                  { 23, "MissNotes9" },
                  { 24, "" } },
                "arpVelocityName");
}

// Mostly checks the ends of each list and one value beyond them, since lists start at 0 or 1 and
// treat outside values differently: some give an empty text, others a number or a default word.
TEST (ParDesLists, FixedNameLists)
{
    ParDes des;
    expectList (
        des, &ParDes::midiDestinationName,
        { { 0, "" }, { 1, "LOCAL" }, { 6, "USB_MIDI MIDI" }, { 7, "USB_MIDI+MIDI+LOCAL" }, { 8, "" } },
        "midiDestinationName");
    // This list has holes inside it as well: 3 is unnamed although 2 and 5 have names.
    expectList (des, &ParDes::zoneStatusName,
                { { 0, "" },
                  { 1, "Muted" },
                  { 2, "Active" },
                  { 3, "" },
                  { 5, "Solo + Muted" },
                  { 6, "Solo" },
                  { 7, "" } },
                "zoneStatusName");
    expectList (des, &ParDes::bankModeName,
                { { -1, "" }, { 0, "---" }, { 3, "Ctl 0/32" }, { 4, "R6140" }, { 5, "" } }, "bankModeName");
    expectList (des, &ParDes::velocityCurveName,
                { { 0, "" }, { 1, "Linear" }, { 9, "Rvrs Crossfade" }, { 10, "" } }, "velocityCurveName");
    expectList (des, &ParDes::noteMapName,
                { { -1, "" }, { 0, "OFF" }, { 2, "1 of 2" }, { 12, "Constant" }, { 13, "" } }, "noteMapName");
    expectList (des, &ParDes::syncTypeName,
                { { -1, "" }, { 0, "-----" }, { 3, "DownBeat Wait" }, { 10, "Stop Wait" }, { 11, "" } },
                "syncTypeName");
    // Tracks are shown counting from one, so 15 gives 16. The single exception is -1, shown as
    // ALL, while -2 follows the rule again and gives -1.
    expectList (des, &ParDes::sourceTrackText, { { -2, "-1" }, { -1, "ALL" }, { 0, "1" }, { 15, "16" } },
                "sourceTrackText");
    // Values outside the named ones fall back to BPM on both sides, so neither an empty text nor a
    // number appears.
    expectList (des, &ParDes::tempoSourceName,
                { { -3, "BPM" }, { -2, "SEQUENCE" }, { -1, "MULTI" }, { 0, "EXTERNAL" }, { 1, "BPM" } },
                "tempoSourceName");
    // Both -1 and 0 read NONE, and values past either end show their plain number.
    expectList (
        des, &ParDes::arpDurationPatternName,
        { { -2, "-2" }, { -1, "NONE" }, { 0, "NONE" }, { 2, "Long-2Short" }, { 7, "16 Short" }, { 8, "8" } },
        "arpDurationPatternName");
    expectList (des, &ParDes::arpLatchName, { { -1, "" }, { 0, "Keys" }, { 9, "1NoteAutoHi" }, { 10, "" } },
                "arpLatchName");
    expectList (des, &ParDes::arpPlayOrderName,
                { { -1, "" }, { 0, "Played" }, { 4, "UpDown Repeat" }, { 8, "Simultaneous" }, { 9, "" } },
                "arpPlayOrderName");
    expectList (des, &ParDes::arpLimitOptionName,
                { { -1, "" }, { 0, "Stop" }, { 6, "Float Bipolar" }, { 7, "" } }, "arpLimitOptionName");
    expectList (des, &ParDes::outputSelectName, { { -1, "" }, { 0, "Auto" }, { 2, "B" }, { 3, "" } },
                "outputSelectName");
}

// Three fallbacks meet here. Unnamed values below 128 show "MIDI" and the number, even -2; 148,
// 163 and 167 show Unused; and 182, just past the last name, is empty.
TEST (ParDesLists, ControllerDestinationName)
{
    ParDes des;
    expectList (
        des, &ParDes::controllerDestinationName,
        { { -2, "MIDI -2" },     { -1, "NONE" },       { 0, "Bank" },         { 3, "MIDI 3" },
          { 65, "MIDI 65" },     { 66, "Sostenut" },   { 80, "MIDI 80" },     { 127, "Mono OFF" },
          { 128, "Pitch" },      { 138, "Prog Goto" }, { 139, "Multi Incr" }, { 140, "Multi Decr" },
          { 141, "Multi GoTo" }, { 142, "Start" },     { 148, "Unused" },     { 163, "Unused" },
          { 167, "Unused" },     { 168, "Tap Tempo" }, { 170, "-Arp Shift" }, { 178, "Shift Key Num+Vel" },
          { 181, "ChIntKey" },   { 182, "" } },
        "controllerDestinationName");
}

TEST (ParDesLists, ControlSourceName)
{
    ParDes des;
    // Names stop at 132 and resume at 252, so both edges of the gap are pinned as empty. Spelling,
    // case and spaces are compared exactly, which is why forms such as "~BCkl4" and "A CLk2" must
    // stay as they are.
    expectList (des, &ParDes::controlSourceName,
                { { -2, "MIDI -2" },
                  { -1, "OFF" },
                  { 0, "OFF" },
                  { 3, "MIDI 3" },
                  { 38, "MIDI 38" },
                  { 50, "~BCkl4" },
                  { 51, "A CLk2" },
                  { 52, "~A Ckl2" },
                  { 59, "~ Bckl" },
                  { 126, "Rel Stat" },
                  { 127, "ON" },
                  { 128, "-ON" },
                  { 132, "GHiKey" },
                  { 133, "" },
                  { 251, "" },
                  { 252, "Roll Off" },
                  { 254, "Slider 9 + Sw 9" },
                  { 255, "Soft Pd+ MW" },
                  { 256, "" } },
                "controlSourceName");
}

// ---- value texts by text id

namespace
{
// Says which ParDes method a row of the id table goes to. The five methods share one signature, so
// a plain tag is enough.
enum class Formatter
{
    program,
    group200,
    setup,
    playMode,
    arp
};

struct IdCase
{
    Formatter formatter;
    int id;
    int value;
    const char* text;
};

// Adding a Formatter needs a case here too. The switch has no default, so compilers that check
// enum switches can point out one that was forgotten.
juce::String format (const ParDes& des, Formatter f, int id, int value)
{
    switch (f)
    {
        case Formatter::program:
            return des.programValueText (id, value);
        case Formatter::group200:
            return des.group200ValueText (id, value);
        case Formatter::setup:
            return des.setupValueText (id, value);
        case Formatter::playMode:
            return des.playModeValueText (id, value);
        case Formatter::arp:
            return des.arpValueText (id, value);
    }
    // Reached only if the tag holds none of the listed values; it gives an empty text instead of
    // running off the end of the function.
    return {};
}
} // namespace

// Checks that an id picks the right wording or list and that the value then gets the right text. A
// list tested in full above needs only a row or two here to prove the link, as id 310 with 89
// giving INF does for the compression ratios.
TEST (ParDesValueTexts, ByTextId)
{
    using F = Formatter;
    // Several ids shift the value before showing it. Id 118 subtracts 96, so 1 gives -95 dB and
    // 120 gives 24 dB, with 0 kept for OFF. Id 387 subtracts 1, so -95 gives -96 dB. Id 324 adds
    // 1, so 15 gives Channel 16. Id 107 turns the sign into a side, so -64 gives "L: 64". Id 516
    // pads to two digits, so 9 gives ".09". Trailing spaces, as in "7 ", are part of the text.
    const IdCase cases[] = {
        { F::program, 103, 20, "5.0 Key/s" },
        { F::program, 104, -20, "-20 ct" },
        { F::program, 105, 64, "Sustain" },
        { F::program, 106, 1, "+MIDI" },
        { F::program, 107, 0, "< 0 >" },
        { F::program, 107, 12, "R: 12" },
        { F::program, 107, -64, "L: 64" },
        { F::program, 109, 2, "Vexa 2" },
        { F::program, 112, 5, "" },
        { F::program, 118, 0, "OFF" },
        { F::program, 118, 1, "-95 dB" },
        { F::program, 119, 96, "0 dB" },
        { F::program, 118, 120, "24 dB" },
        { F::program, 120, 3, "Post" },
        { F::program, 121, 0, "MAIN" },
        { F::program, 121, 1, "SEC." },
        { F::program, 122, 0, "OFF" },
        { F::program, 126, 1, "%" },
        { F::program, 130, -1, "Current" },
        { F::program, 130, 0, "Auto" },
        { F::program, 130, 3, "Channel 3" },
        { F::program, 131, -1, "Switch" },
        { F::program, 131, 0, "Arp" },
        { F::program, 131, 1, "CC Sequencer" },
        { F::program, 131, 2, "Note/Chords" },
        { F::program, 131, 3, "2" },
        { F::program, 132, -1, "None" },
        { F::program, 132, 0, "C -1" },
        { F::program, 132, 60, "C 4" },
        { F::program, 132, 61, "C# 4" },
        { F::program, 132, 127, "G 9" },
        { F::program, 134, 0, "Off" },
        { F::program, 135, -1, "Per Note" },
        { F::program, 135, 0, "Auto" },
        { F::program, 135, 7, "7" },
        { F::program, 2103, 0, "Current Program" },
        { F::program, 2103, 5, "" },
        { F::program, 2104, 5, "5" },
        { F::program, 102, -7, "-7" },
        { F::program, 137, 9, "9" },
        { F::group200, 204, 20, "22 ct" },
        { F::group200, 206, 3, "ON" },
        { F::group200, 207, -2, "-2 ST" },
        { F::group200, 213, 7, "Volume" },
        { F::group200, 216, 7, "" },
        { F::group200, 240, 7, "" },
        { F::group200, 241, 7, "7" },
        { F::group200, 245, -6, "-6 dB" },
        { F::group200, 256, 3, "3 ct" },
        { F::group200, 261, 0, "Pre" },
        { F::group200, 264, 7, "7" },
        { F::group200, 2700, 7, "7 " },
        { F::playMode, 400, 0, "NONE" },
        { F::playMode, 400, 2, "MULTI" },
        { F::playMode, 400, 3, "3" },
        { F::playMode, 401, 1, "1" },
        { F::setup, 301, 100, "100" },
        { F::setup, 303, 1, "MULTI" },
        { F::setup, 314, 0, "(L + R) / 2" },
        { F::setup, 320, 0, "Zone Mutes " },
        { F::setup, 324, 0, "Channel 1" },
        { F::setup, 324, 15, "Channel 16" },
        { F::setup, 330, -1, "NONE" },
        { F::setup, 333, 50, "50%" },
        { F::setup, 344, 0, "OFF" },
        { F::setup, 344, 2, "Arp 2" },
        { F::setup, 352, -1, "PROG" },
        { F::setup, 353, 5, "5 ct" },
        { F::setup, 356, 4, "1/4" },
        { F::setup, 359, 120, "120 bpm" },
        { F::setup, 363, -1, "NONE" },
        { F::setup, 363, 60, "C4" },
        { F::setup, 364, -1, "PRG" },
        { F::setup, 375, 2, "PRE" },
        { F::setup, 375, 3, "" },
        { F::setup, 377, 9, "Rvrs Crossfade" },
        { F::setup, 379, -1, "NONE" },
        { F::setup, 382, 1, "Notes/Chord" },
        { F::setup, 384, -1, "PER KEY" },
        { F::setup, 384, 0, "AUTO" },
        { F::setup, 385, 4, "Fixed" },
        { F::setup, 387, -95, "-96 dB" },
        { F::setup, 387, 1, "0 dB" },
        { F::setup, 389, 2, "B" },
        { F::setup, 389, 3, "3" },
        { F::setup, 309, 57, "440 Hz" },
        { F::setup, 327, 6, "Solo" },
        { F::setup, 358, -1, "ALL" },
        { F::setup, 381, 0, "OFF" },
        { F::setup, 338, 4, "" },
        { F::setup, 2300, 59999, "59999  " },
        { F::setup, 2300, 60000, "NONE" },
        { F::setup, 2322, 1, "" },
        { F::setup, 390, 4, "4" },
        // every word table and every list reached through its ids
        { F::setup, 304, 1, "Compressor=>EQ" },
        { F::setup, 305, 0, "Master FX Enabled" },
        { F::setup, 312, 1, "IN" },
        { F::setup, 313, 0, "L+R" },
        { F::setup, 315, 1, "(Y)" },
        { F::setup, 318, 1, "YES" },
        { F::setup, 321, 2, "Once" },
        { F::setup, 339, 1, "Relative" },
        { F::setup, 340, 1, "Three Sections" },
        { F::setup, 368, 1, "External" },
        { F::setup, 371, 1, "All Zones" },
        { F::setup, 372, 0, "Start/Stop" },
        { F::setup, 373, 1, "Controller" },
        { F::setup, 378, 1, "Toggled" },
        { F::setup, 383, 1, "Only SW" },
        { F::setup, 365, 0, "OFF" },
        { F::setup, 306, 99, "9.9 mS" },
        { F::setup, 307, 255, "3000 mS" },
        { F::setup, 308, 25, "0.050" },
        { F::setup, 310, 89, "INF" },
        { F::setup, 311, -128, "OFF" },
        { F::setup, 317, 0, "Auto" },
        { F::setup, 319, 1, "Mod Wheel" },
        { F::setup, 337, 181, "ChIntKey" },
        { F::setup, 328, 3, "MIDI+LOCAL" },
        { F::setup, 329, 4, "R6140" },
        { F::setup, 332, 11, "Inverse" },
        { F::setup, 336, 5, "Bump" },
        { F::setup, 355, 17, "Main Seq." },
        { F::setup, 357, 6, "Loop" },
        { F::setup, 376, 33, "Any Local + MIDI" },
        { F::setup, 380, -2, "SEQUENCE" },
        { F::setup, 386, 17, "CC Seq Zone 1" },
        { F::setup, 388, 34, "Any M" },
        { F::setup, 341, 0, "" },
        { F::setup, 2400, 0, "" },
        { F::setup, 2500, 0, "" },
        { F::group200, 254, -123, "-7200 ct" },
        { F::group200, 259, 123, "7200 ct" },
        { F::group200, 255, 12, "12 ST" },
        { F::group200, 209, -1, "NONE" },
        { F::group200, 243, 139, "Multi Incr" },
        { F::group200, 252, 182, "" },
        { F::group200, 260, 0, "OFF" },
        { F::group200, 262, -3, "-3" },
        { F::group200, 263, 3, "" },
        { F::arp, 501, 6, "AutoHold" },
        { F::arp, 502, 7, "Walking" },
        { F::arp, 503, 4, "4" },
        { F::arp, 506, 4, "Float Reset" },
        { F::arp, 511, 23, "MissNotes9" },
        { F::arp, 513, 1, "Long-Short" },
        { F::arp, 520, 5, "(Riff Zone 5)" },
        { F::arp, 500, 1, "ON" },
        { F::arp, 504, 8, "1/8" },
        { F::arp, 505, -1, "Off" },
        { F::arp, 505, 2, "" },
        { F::arp, 507, 0, "Fixed" },
        { F::arp, 507, 3, "Pattern" },
        { F::arp, 508, 1, "Pattern" },
        { F::arp, 508, 2, "" },
        { F::arp, 509, 50, "50%" },
        { F::arp, 512, 12, "12 ST" },
        { F::arp, 515, 19, "System" },
        { F::arp, 515, 20, "20 bpm" },
        { F::arp, 516, 0, ".00" },
        { F::arp, 516, 9, ".09" },
        { F::arp, 516, 10, ".10" },
        { F::arp, 516, 99, ".99" },
        { F::arp, 518, -1, "NONE" },
        { F::arp, 518, 61, "C#4" },
        { F::arp, 519, 2, "Any Beat" },
        { F::arp, 521, 4, "4" },
    };
    // One object serves all rows. A failure message names the id and value but not the formatter;
    // the ids in this table do not overlap between formatters, so the id is enough to find the
    // row.
    ParDes des;
    for (const auto& c : cases)
        EXPECT_EQ (format (des, c.formatter, c.id, c.value), juce::String (c.text))
            << "id " << c.id << " value " << c.value;
}

TEST (ParDesValueTexts, UnknownIdsAndUnnamedValuesGiveThePlainNumber)
{
    ParDes des;
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so its
    // negated literal would have a wider type.
    for (int value : { -2147483647 - 1, -1, 0, 42, 2147483647 })
    {
        const juce::String n (value);
        // Each method is given an id it does not know, and the value must come back as plain
        // digits, with neither a unit nor an empty text.
        EXPECT_EQ (des.programValueText (99, value), n);
        EXPECT_EQ (des.group200ValueText (199, value), n);
        EXPECT_EQ (des.setupValueText (300, value), n);
        EXPECT_EQ (des.playModeValueText (0, value), n);
        EXPECT_EQ (des.arpValueText (600, value), n);
    }
    // words that run out show the number
    EXPECT_EQ (des.setupValueText (303, 2), "2");
    // Id 109 still has a word for 2, so 3 is the first value past its end. This differs from ids
    // such as 375, which turn empty there.
    EXPECT_EQ (des.programValueText (109, 3), "3");
    // arithmetic on extreme values stays exact
    EXPECT_EQ (des.programValueText (107, -2147483647 - 1), "L: 2147483648");
    // The shown number is one more than the largest int, and the panning row before it needs the
    // magnitude of the smallest one. Both sums overflow in 32 bits, so they have to be done in a
    // wider type.
    EXPECT_EQ (des.setupValueText (324, 2147483647), "Channel 2147483648");
}

// Any value other than 0 counts as ON, including negatives. The PRG, POST list is stricter and
// leaves -1 empty, although setup id 364 shows PRG for -1.
TEST (ParDesValueTexts, SharedRules)
{
    ParDes des;
    EXPECT_EQ (des.onOffText (0), "OFF");
    EXPECT_EQ (des.onOffText (-1), "ON");
    EXPECT_EQ (des.prgPostPreText (0), "PRG");
    EXPECT_EQ (des.prgPostPreText (1), "POST");
    EXPECT_EQ (des.prgPostPreText (-1), "");
}

// ---- parameter names

TEST (ParDesNames, TablesAndFallbacks)
{
    // Unknown indexes come out in two ways: the mixer and slider lists answer "Index" with the
    // number, while the play mode and master EQ lists answer with an empty text. Rows sit just
    // outside each table and in gaps within it, such as 214 and 309. Slider letters count from
    // 300, so 308 is the ninth, Slider I.
    ParDes des;
    EXPECT_EQ (des.mixerParameterName (199), "Index 199");
    EXPECT_EQ (des.mixerParameterName (200), "Insert");
    EXPECT_EQ (des.mixerParameterName (203), "AUX 1 FXC");
    EXPECT_EQ (des.mixerParameterName (204), "Aux 1 Level");
    EXPECT_EQ (des.mixerParameterName (214), "Index 214");
    EXPECT_EQ (des.mixerParameterName (216), "RFU");
    EXPECT_EQ (des.mixerParameterName (217), "Program No.");
    EXPECT_EQ (des.mixerParameterName (218), "Index 218");

    EXPECT_EQ (des.playModeParameterName (399), "");
    EXPECT_EQ (des.playModeParameterName (400), "Playing Mode");
    EXPECT_EQ (des.playModeParameterName (403), "AUX 1 Ovr On/Off");
    EXPECT_EQ (des.playModeParameterName (408), "Multi Prog No");
    EXPECT_EQ (des.playModeParameterName (409), "Multi Bank No");
    EXPECT_EQ (des.playModeParameterName (410), "RFU Multi");
    EXPECT_EQ (des.playModeParameterName (411), "");

    EXPECT_EQ (des.masterEqCompParameterName (499), "");
    EXPECT_EQ (des.masterEqCompParameterName (500), "EQ In/Out");
    EXPECT_EQ (des.masterEqCompParameterName (517), "Cmp Fdbk Com Prs");
    EXPECT_EQ (des.masterEqCompParameterName (521), "Cmp Crossover 2");
    EXPECT_EQ (des.masterEqCompParameterName (522), "Cmp LB Attack");
    EXPECT_EQ (des.masterEqCompParameterName (539), "Cmp HB MakeUp");
    EXPECT_EQ (des.masterEqCompParameterName (542), "EQ-Cmp Mode");
    EXPECT_EQ (des.masterEqCompParameterName (543), "");

    EXPECT_EQ (des.sliderSwitchParameterName (300), "Slider A");
    EXPECT_EQ (des.sliderSwitchParameterName (308), "Slider I");
    EXPECT_EQ (des.sliderSwitchParameterName (309), "Index 309");
    EXPECT_EQ (des.sliderSwitchParameterName (311), "Sw Sw");
    EXPECT_EQ (des.sliderSwitchParameterName (312), "Index 312");
}
