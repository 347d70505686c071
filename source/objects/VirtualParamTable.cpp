/*
 * Holds four lists of named parameters, one for the program and three for effects, plus a table of
 * assignment rows kept as parallel arrays. The parse methods fill these from message sections, the
 * getRow methods turn a row into display text by looking its numbers up in the lists and fixed
 * name tables, and the encode methods write the program list and the rows back as sections. The
 * arrays can be longer than the data they hold, so list.count and rowCount, not the array sizes,
 * say which elements are valid. Parse the name lists before asking for a row's parameter name.
 */
#include "objects/VirtualParamTable.h"

#include "objects/BlockAccess.h"

namespace
{
// Sets element i, growing the array with zeros first so that the row numbers never shift.
void setGrowing (juce::Array<int>& array, int i, int value)
{
    // Array::set appends when the index is past the end, so without the padding element 5 of a
    // three-element array would land at 3. Here three zeros are added first and the size becomes
    // 6.
    if (array.size() <= i)
        array.insertMultiple (-1, 0, i + 1 - array.size());
    array.set (i, value);
}

void setGrowing (juce::StringArray& array, int i, const juce::String& value)
{
    while (array.size() <= i)
        array.add ({});
    array.set (i, value);
}

int signedByte (const juce::MemoryBlock& block, int offset)
{
    return readBlockByte (block, offset);
}
} // namespace

VirtualParamTable::VirtualParamTable()
{
    reset();
}

VirtualParamTable::~VirtualParamTable() = default;

void VirtualParamTable::reset()
{
    for (auto* list : { &programList, &fxListA, &fxListB, &fxListC })
    {
        // An insert index of -1 means append.
        list->ids.insertMultiple (-1, 0, initialEntries);
        list->secondValues.insertMultiple (-1, 0, initialEntries);
        for (int k = 0; k < initialEntries; ++k)
            list->names.add ({});
    }
    for (auto* rows : { &rowSubsystems, &rowParamIds, &rowValues, &rowSources })
        rows->insertMultiple (-1, 0, initialEntries);
}

// ------------------------------------------------------------------------------------------------
// Parsing

int VirtualParamTable::makeWord16 (int high, int low)
{
    // The masks strip the sign extension of bytes read signed: high 1 and low -2 give 0x01FE, or
    // 510.
    return ((high & 0xff) << 8) | (low & 0xff);
}

juce::String VirtualParamTable::readEntryName (const juce::MemoryBlock& block, int start, int length)
{
    if (length < 0)
        return {};
    auto from = start;
    // The sum is taken in 64 bits, so a large start and length cannot overflow.
    const auto end = (juce::int64) start + length;
    // A first byte below 15 is left out of the text but still counts in the length, so the end
    // does not move: with length 5, four bytes remain to be read.
    if (length > 0 && readBlockByte (block, start) < 15)
        ++from;
    juce::String name;
    for (auto p = (juce::int64) from; p < end && p < (juce::int64) block.getSize(); ++p)
        if (const auto c = readBlockByte (block, (int) p); c > 0)
            name << juce::String::charToString ((juce::juce_wchar) c);
    return name;
}

void VirtualParamTable::parseParamNames (NamedParamList& list, const juce::MemoryBlock& section)
{
    // Cleared first, so a section that is too short leaves an empty list. The previous head and
    // names stay in place in that case.
    list.count = 0;
    const auto size = (juce::int64) section.getSize();
    if (size < 20)
        return;
    list.head = readBlockWord16BE (section, 0);
    const auto stated = readBlockWord16BE (section, 2);
    juce::int64 o = 0;
    int parsed = 0;
    for (int i = 0; i < stated; ++i)
    {
        // Each entry is an 8-byte head and its name. Counted from the entry's start, the id is at
        // 2, the second value at 4, the name length at 6 and the name at 8; the offsets below add
        // the section's own 4-byte head to these.
        const auto start = 4 + o;
        if (start + 8 > size)
            break;
        const auto length = readBlockWord16BE (section, (int) o + 10);
        // An entry cut off by the end of the section is dropped whole, and parsing stops there
        // because the next start depends on this length.
        if (start + 8 + length > size)
            break;
        const auto second = readBlockWord16BE (section, (int) o + 8);
        setGrowing (list.ids, i, readBlockWord16BE (section, (int) o + 6));
        // A second value of 128 or more is kept as -1, meaning none; encodeProgramParamNames
        // writes that as two 0xFF bytes.
        setGrowing (list.secondValues, i, second < 128 ? second : -1);
        setGrowing (list.names, i, readEntryName (section, (int) o + 12, length));
        // A 5-character name moves o by 13, so the entry after the first starts at byte 17.
        o += length + 8;
        parsed = i + 1;
    }
    // The count is what was really read, not what the head stated: if three are stated and two
    // fit, it is 2.
    list.count = parsed;
    // Blanks names left by an earlier, longer list. The ids and second values are not cleared, so
    // readers must stop at count.
    for (int j = parsed; j < initialEntries; ++j)
        setGrowing (list.names, j, {});
}

void VirtualParamTable::parseProgramParamNames (const juce::MemoryBlock& section)
{
    parseParamNames (programList, section);
}

void VirtualParamTable::parseFxParamNamesA (const juce::MemoryBlock& section)
{
    parseParamNames (fxListA, section);
}

void VirtualParamTable::parseFxParamNamesB (const juce::MemoryBlock& section)
{
    parseParamNames (fxListB, section);
}

void VirtualParamTable::parseFxParamNamesC (const juce::MemoryBlock& section)
{
    parseParamNames (fxListC, section);
}

void VirtualParamTable::parseAssignments (const juce::MemoryBlock& section)
{
    rowCount = 0;
    // The cap is the size of a section with 65535 rows, the most a 16-bit count can state, and it
    // keeps the cast to int in range.
    const auto size = (int) juce::jmin (section.getSize(), (size_t) (4 + 4 * 65535));
    if (size < 6)
        return;
    rowHead = readBlockWord16BE (section, 0);
    const auto stated = readBlockWord16BE (section, 2);
    // The smaller of the stated count and the whole rows present wins: 18 bytes hold three rows
    // even if five are stated, and the last two bytes are ignored.
    const auto rows = juce::jmin (stated, (size - 4) / 4);
    for (int i = 0; i < rows; ++i)
    {
        const auto p = 4 + 4 * i;
        setGrowing (rowSubsystems, i, signedByte (section, p));
        setGrowing (rowParamIds, i, signedByte (section, p + 1));
        setGrowing (rowValues, i, signedByte (section, p + 2));
        setGrowing (rowSources, i, signedByte (section, p + 3));
    }
    // Set last, so the row count stays 0 until the arrays are filled.
    rowCount = rows;
}

// ------------------------------------------------------------------------------------------------
// Row texts

juce::String VirtualParamTable::getRowSourceName (int row) const
{
    const auto s = rowSources[row];
    // A source byte of 127 means that the parameter id names the controller: source 127 with id 71
    // gives "KNOB 1".
    return getControlSourceName (s > 126 ? rowParamIds[row] : s);
}

juce::String VirtualParamTable::getRowParamName (int row) const
{
    // With no rows parsed, the arrays still hold zeros or old rows, and their ids could match a
    // list entry by accident.
    if (rowCount == 0)
        return {};
    const auto id = rowParamIds[row];
    // The first match wins, so an id found in both the program list and an effects list takes the
    // program's name.
    for (const auto* list : { &programList, &fxListA, &fxListB, &fxListC })
        for (int i = 0; i < list->count; ++i)
            if (list->ids[i] == id)
                return list->names[i];
    return {};
}

juce::String VirtualParamTable::getRowValueText (int row) const
{
    const auto v = rowValues[row];
    // A value byte of 255 reads as -1 and is shown as dashes.
    return v < 0 ? juce::String ("---") : juce::String (v);
}

int VirtualParamTable::getRowValue (int row) const
{
    return rowValues[row];
}

juce::String VirtualParamTable::getRowSubsystemName (int row) const
{
    return getFxSlotName (rowSubsystems[row]);
}

juce::String VirtualParamTable::getRowParamIdAsSourceName (int row) const
{
    return getControlSourceName (rowParamIds[row]);
}

juce::String VirtualParamTable::getControlSourceName (int number)
{
    struct Name
    {
        int number;
        const char* text;
    };
    static const Name names[] = {
        { 1, "MOD WHEEL" },    { 2, "BREATH" },        { 11, "CC PEDAL" },    { 12, "KNOB 6" },
        { 13, "KNOB 7" },      { 16, "KNOB 15" },      { 19, "SWITCH 2" },    { 20, "SWITCH 3" },
        { 22, "KNOB 8" },      { 23, "KNOB 9" },       { 24, "KNOB 10" },     { 25, "KNOB 11" },
        { 26, "KNOB 12" },     { 27, "KNOB 13" },      { 28, "KNOB 14" },     { 29, "VARIATION" },
        { 30, "SWITCH 1" },    { 31, "SWITCH 4" },     { 64, "SW.PEDAL 1a" }, { 66, "SW.PEDAL 1b/2a" },
        { 67, "SW.PEDAL 2b" }, { 71, "KNOB 1" },       { 72, "KNOB 3" },      { 73, "KNOB 2" },
        { 78, "KNOB 5" },      { 79, "KNOB 4" },       { 80, "SWITCH 6" },    { 81, "SWITCH 7" },
        { 82, "SWITCH 8" },    { 83, "SWITCH 9" },     { 85, "SWITCH 10" },   { 86, "SWITCH 11" },
        { 87, "SWITCH 12" },   { 89, "SWITCH 13" },    { 90, "SWITCH 14" },   { 92, "SWITCH 5" },
        { 94, "SWITCH 15" },   { 128, "Description" },
    };
    // The table goes first so that its names win over the numbered forms below: 71 gives "KNOB 1",
    // while 3, which has no entry, gives "CONTROLLER #3".
    for (const auto& n : names)
        if (n.number == number)
            return n.text;
    if (number < 0)
        return "NONE";
    if (number <= 127)
        return "CONTROLLER #" + juce::String (number);
    return "CC# " + juce::String (number);
}

juce::String VirtualParamTable::getFxSlotName (int number)
{
    static const char* const names[] = { "Global",         "Synth",          "Aux 1",
                                         "Aux 2",          "Prg Insert",     "Layer Insert 1",
                                         "Layer Insert 2", "Layer Insert 3", "Layer Insert 4",
                                         "Layer Insert 5", "Layer Insert 6", "Layer Insert 7",
                                         "Layer Insert 8" };
    // Valid numbers are 0 to 12, from "Global" to "Layer Insert 8"; others give an empty text.
    if (number < 0 || number >= (int) std::size (names))
        return {};
    return names[number];
}

// ------------------------------------------------------------------------------------------------
// Encoding and queries

juce::MemoryBlock VirtualParamTable::encodeAssignments()
{
    // The head is raised to at least 3 in the table itself, not just in the output, which is why
    // this method is not const.
    if (rowHead < 3)
        rowHead = 3;
    juce::MemoryOutputStream out;
    out.writeByte ((char) ((rowHead / 256) & 0xff));
    out.writeByte ((char) (rowHead % 256));
    out.writeByte (0);
    out.writeByte ((char) (rowCount & 0xff));
    for (int i = 0; i < rowCount; ++i)
    {
        const auto v = rowValues[i];
        out.writeByte ((char) rowSubsystems[i]);
        out.writeByte ((char) rowParamIds[i]);
        // Values outside 0 to 127 go out as 255, which parseAssignments reads back as negative,
        // the state getRowValueText shows as dashes.
        out.writeByte ((char) (v < 0 || v >= 128 ? 255 : v));
        out.writeByte ((char) rowSources[i]);
    }
    return out.getMemoryBlock();
}

juce::MemoryBlock VirtualParamTable::encodeProgramParamNames()
{
    auto& list = programList;
    // Shortens the stored names too, so getRowParamName returns the cut text afterwards. A name of
    // 129 characters becomes 127 long; one of exactly 128 is left alone.
    for (int i = 0; i < list.names.size(); ++i)
        if (list.names[i].length() > 128)
            list.names.set (i, list.names[i].substring (0, 127));

    juce::MemoryOutputStream out;
    out.writeByte ((char) ((list.head / 256) & 0xff));
    out.writeByte ((char) (list.head % 256));
    out.writeByte (0);
    out.writeByte ((char) (list.count & 0xff));
    for (int i = 0; i < list.count; ++i)
    {
        const auto second = list.secondValues[i];
        const auto& name = list.names[i];
        // These four bytes, the second value's two, a zero and the length make up the 8-byte entry
        // head that parseParamNames expects.
        const char head[] = { 0, 0, 0, (char) list.ids[i] };
        out.write (head, 4);
        if (second >= 0 && second <= 127)
        {
            out.writeByte (0);
            out.writeByte ((char) second);
        }
        else
        {
            out.writeByte ((char) 0xff);
            out.writeByte ((char) 0xff);
        }
        out.writeByte (0);
        // The length is that of the stored text, which lacks a skipped first byte and zeros, so an
        // entry can come out shorter than it was read. One byte is written per character, which
        // keeps the length and the name in step.
        out.writeByte ((char) name.length());
        for (auto c : name)
            out.writeByte ((char) c);
    }
    return out.getMemoryBlock();
}

juce::String VirtualParamTable::getRowValueTextAlt (int row) const
{
    const auto v = rowValues[row];
    // Dashes stand for 128 and up here; a negative value is printed as a number, unlike in
    // getRowValueText.
    return v >= 128 ? juce::String ("----") : juce::String (v);
}

bool VirtualParamTable::isProgramEntry (int i) const
{
    return i < programList.count;
}

bool VirtualParamTable::isParamIdUnassigned (int id) const
{
    // Stops at rowCount because the unused zero elements would make id 0 look assigned. With no
    // rows, every id is unassigned.
    for (int r = 0; r < rowCount; ++r)
        if (rowParamIds[r] == id)
            return false;
    return true;
}

bool VirtualParamTable::isIdOutsideProgramList (int id) const
{
    // The effects lists are not searched, so an id found only there still counts as outside.
    for (int i = 0; i < programList.count; ++i)
        if (programList.ids[i] == id)
            return false;
    return true;
}

bool VirtualParamTable::isSourceUnassigned (int source) const
{
    // Compares the raw source byte. A row with source 127 is shown by getRowSourceName under its
    // parameter id, but does not mark that controller as assigned here.
    for (int r = 0; r < rowCount; ++r)
        if (rowSources[r] == source)
            return false;
    return true;
}
