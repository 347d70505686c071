/*
 * Reads and edits two sections of a program record in place: named parameters and assignments.
 * Both open with a head word and a count word, and their contents start at byte 4. A name entry is
 * 8 bytes plus a name of varying length, so entryPosition finds one by walking the entries before
 * it; assignment rows are 4 bytes wide and found by multiplication. Number edits go through
 * writeEdit, while a new name also resizes the record by a splice. The collecting methods turn the
 * sections into lists, and virtualParams is given copies to parse.
 */
#include "objects/ObjProgramEditClass.h"

#include "objects/ObjProgramEditClass_Layout.h"

using namespace progrecord;

// ------------------------------------------------------------------------------------------------
// Virtual parameters: the parameter-name section

int ObjProgramEditClass::getNameSectionByte (int pos) const
{
    if (!nameSectionPresent() || pos < 0)
        return 0;
    return readBlockByte (record, getParamNameSectionOffset() + pos);
}

int ObjProgramEditClass::getNameSectionWord16 (int pos) const
{
    if (!nameSectionPresent() || pos < 0)
        return 0;
    return signedWord (record, getParamNameSectionOffset() + pos);
}

// The position is checked against the section's length, not the record's, so a write cannot spill
// into the bytes behind the section.
void ObjProgramEditClass::setNameSectionByte (int pos, int value)
{
    if (nameSectionPresent() && rangeInside (pos, 1, (size_t) getParamNameSectionLength()))
        writeEdit (getParamNameSectionOffset() + pos, value);
}

void ObjProgramEditClass::setNameSectionWord16 (int pos, int value)
{
    if (nameSectionPresent() && rangeInside (pos, 2, (size_t) getParamNameSectionLength()))
        writeEdit (getParamNameSectionOffset() + pos, value, true);
}

int ObjProgramEditClass::getNameSectionHead() const
{
    return getNameSectionWord16 (0) & 0xffff;
}

// The word is read signed; the mask brings it back to 0 to 65535, so a stored 0xffff counts as
// 65535 and not as -1.
int ObjProgramEditClass::getVirtualParamCount() const
{
    return getNameSectionWord16 (2) & 0xffff;
}

bool ObjProgramEditClass::isVirtualParamIndexValid (int n) const
{
    return n >= 0 && n < getVirtualParamCount();
}

// Distance of entry n from the first entry, not from the section's start: 8 header bytes plus the
// name length in byte 7, summed over the entries before it. With names of 5 and 3 bytes, entry 2
// lies at 13 + 11 = 24. An n above the count is cut to the count and gives the end of the last
// entry.
int ObjProgramEditClass::getVirtualParamEntryOffset (int n) const
{
    if (!nameSectionPresent())
        return 0;
    const auto start = (juce::int64) getParamNameSectionOffset() + 4;
    const auto last = juce::jmin (n, getVirtualParamCount());
    juce::int64 sum = 0;
    // The count comes from the data and may claim more entries than the record holds, so the walk
    // also stops once it leaves the record.
    for (int k = 0; k < last && start + sum < (juce::int64) record.getSize(); ++k)
        sum += (readBlockByte (record, (int) (start + sum) + 7) & 0xff) + 8;
    return (int) sum;
}

// Record position of entry n, or -1 when the section or entry is absent or its header does not
// fit. Only the 8 header bytes are checked; the name may still run past the record's end. A
// position goes stale when a name before it changes length.
int ObjProgramEditClass::entryPosition (int n) const
{
    if (!nameSectionPresent() || !isVirtualParamIndexValid (n))
        return -1;
    const auto p = (juce::int64) getParamNameSectionOffset() + 4 + getVirtualParamEntryOffset (n);
    return p + 8 <= (juce::int64) record.getSize() ? (int) p : -1;
}

int ObjProgramEditClass::getVirtualParamId (int n) const
{
    const auto p = entryPosition (n);
    return p < 0 ? 0 : readBlockWord16BE (record, p + 2);
}

// A low byte with bit 7 set gives 255, any other is returned as it is: 0x85 gives 255, 0x45 gives
// 69.
int ObjProgramEditClass::getVirtualParamSecondValue (int n) const
{
    const auto p = entryPosition (n);
    if (p < 0)
        return 0;
    const auto low = readBlockByte (record, p + 5) & 0xff;
    return (low & 0x80) != 0 ? 255 : low;
}

int ObjProgramEditClass::getVirtualParamNameLength (int n) const
{
    const auto p = entryPosition (n);
    return p < 0 ? 0 : readBlockByte (record, p + 7) & 0xff;
}

// Changes the length word only and moves no name bytes. Later entries are found by adding up
// lengths, so a length that differs from the bytes present shifts where they are looked for;
// setVirtualParamName keeps the two in step.
void ObjProgramEditClass::setVirtualParamNameLength (int n, int length)
{
    if (const auto p = entryPosition (n); p >= 0)
        writeEdit (p + 6, length, true);
}

juce::String ObjProgramEditClass::getVirtualParamName (int n) const
{
    const auto p = entryPosition (n);
    if (p < 0)
        return {};
    const auto length = readBlockByte (record, p + 7) & 0xff;
    juce::String name;
    // Zero bytes are left out but do not end the name: 65, 0, 66 reads as AB.
    for (int k = 0; k < length; ++k)
        if (const auto c = readBlockByte (record, p + 8 + k) & 0xff; c != 0)
            name << juce::String::charToString ((juce::juce_wchar) c);
    return name;
}

int ObjProgramEditClass::mapNameCharacter (juce::juce_wchar c)
{
    return c >= 20 && c <= 159 ? (int) c : 32;
}

// Replaces removeCount bytes at p, so the record may grow or shrink. The result is built aside and
// swapped in; pointers into the old data and positions behind the splice are stale afterwards. A
// range outside the record changes nothing.
void ObjProgramEditClass::spliceRecordBytes (int p, int removeCount, const juce::MemoryBlock& newBytes)
{
    if (!rangeInside (p, removeCount, record.getSize()))
        return;
    juce::MemoryBlock spliced (record.getData(), (size_t) p);
    spliced.append (newBytes.getData(), newBytes.getSize());
    spliced.append (static_cast<const char*> (record.getData()) + p + removeCount,
                    record.getSize() - (size_t) (p + removeCount));
    record.swapWith (spliced);
}

void ObjProgramEditClass::setVirtualParamName (int n, const juce::String& text)
{
    const auto entry = entryPosition (n);
    if (entry < 0)
        return;
    const auto p = entry + 8;
    // The old length must be read before the edit below overwrites it, as the splice removes that
    // many bytes.
    const auto old = readBlockByte (record, entry + 7) & 0xff;
    // A damaged length that runs past the record would splice outside it: leave the record alone.
    if (!rangeInside (p, old, record.getSize()))
        return;

    const auto cut = text.substring (0, maxNameLength);
    juce::MemoryBlock bytes;
    for (auto c : cut)
    {
        const auto b = (juce::uint8) mapNameCharacter (c);
        bytes.append (&b, 1);
    }
    // The length word lies in front of the name, so the splice does not move it. Replacing a
    // 3-byte name by 5 bytes stores 5 and makes the record 2 bytes longer.
    writeEdit (entry + 6, (int) bytes.getSize(), true);
    spliceRecordBytes (p, old, bytes);
}

// ------------------------------------------------------------------------------------------------
// Virtual parameters: the assignment section

bool ObjProgramEditClass::assignmentSectionPresent() const
{
    const auto start = (juce::int64) getAssignmentSectionOffset();
    return start >= 0 && start + 4 <= (juce::int64) record.getSize();
}

int ObjProgramEditClass::getAssignmentByte (int pos) const
{
    if (!assignmentSectionPresent() || pos < 0)
        return 0;
    return readBlockByte (record, getAssignmentSectionOffset() + pos);
}

int ObjProgramEditClass::getAssignmentWord16 (int pos) const
{
    if (!assignmentSectionPresent() || pos < 0)
        return 0;
    return signedWord (record, getAssignmentSectionOffset() + pos);
}

void ObjProgramEditClass::setAssignmentByte (int pos, int value)
{
    if (assignmentSectionPresent() && rangeInside (pos, 1, (size_t) getAssignmentSectionLength()))
        writeEdit (getAssignmentSectionOffset() + pos, value);
}

void ObjProgramEditClass::setAssignmentWord16 (int pos, int value)
{
    if (assignmentSectionPresent() && rangeInside (pos, 2, (size_t) getAssignmentSectionLength()))
        writeEdit (getAssignmentSectionOffset() + pos, value, true);
}

int ObjProgramEditClass::getAssignmentSectionHead() const
{
    return getAssignmentWord16 (0) & 0xffff;
}

int ObjProgramEditClass::getAssignmentCount() const
{
    return getAssignmentWord16 (2) & 0xffff;
}

bool ObjProgramEditClass::isAssignmentRowValid (int r) const
{
    return r >= 0 && r < getAssignmentCount();
}

// Row r starts at 4 * r + 4, behind the head and count words: row 2 at byte 12, with its source at
// byte 15. The 16-bit count cannot reach rows above 65535, and refusing them keeps 4 * r from
// overflowing.
int ObjProgramEditClass::getAssignmentSubsystem (int r) const
{
    return r < 0 || r > 65535 ? 0 : getAssignmentByte (4 * r + 4) & 0xff;
}

int ObjProgramEditClass::getAssignmentParamId (int r) const
{
    return r < 0 || r > 65535 ? 0 : getAssignmentByte (4 * r + 5) & 0xff;
}

int ObjProgramEditClass::getAssignmentValue (int r) const
{
    return r < 0 || r > 65535 ? 0 : getAssignmentByte (4 * r + 6) & 0xff;
}

int ObjProgramEditClass::getAssignmentSource (int r) const
{
    return r < 0 || r > 65535 ? 0 : getAssignmentByte (4 * r + 7) & 0xff;
}

void ObjProgramEditClass::setAssignmentValue (int r, int value)
{
    if (r >= 0 && r <= 65535)
        setAssignmentByte (4 * r + 6, value);
}

void ObjProgramEditClass::setAssignmentSource (int r, int value)
{
    if (r >= 0 && r <= 65535)
        setAssignmentByte (4 * r + 7, value);
}

void ObjProgramEditClass::collectVirtualParamNames (juce::StringArray& names, juce::Array<int>& ids) const
{
    names.clear();
    ids.clear();
    if (!nameSectionPresent())
        return;
    const auto count = getVirtualParamCount();
    for (int n = 0; n < count; ++n)
    {
        // An entry whose header does not fit ends the lists, which may then be shorter than the
        // count. Name and id are added together, so the same index in both lists means the same
        // entry.
        if (entryPosition (n) < 0)
            break;
        names.add (getVirtualParamName (n));
        ids.add (getVirtualParamId (n));
    }
}

// Fills three parallel lists from the rows whose source is 2 to 127, except 10 and 32. With the
// section present, the result is the row count from its header, skipped rows included; take the
// number of controls from the lists.
int ObjProgramEditClass::collectAssignedControls (juce::Array<int>& subsystems, juce::Array<int>& sources,
                                                  juce::Array<int>& values) const
{
    subsystems.clear();
    sources.clear();
    values.clear();
    if (!assignmentSectionPresent())
        return getAssignmentSectionLength();
    const auto rows = getAssignmentCount();
    const auto rowsStart = (juce::int64) getAssignmentSectionOffset() + 4;
    for (int r = 0; r < rows && rowsStart + 4 * r + 4 <= (juce::int64) record.getSize(); ++r)
    {
        const auto source = getAssignmentSource (r);
        if (source < 2 || source > 127 || source == 10 || source == 32)
            continue;
        const auto value = getAssignmentValue (r);
        sources.add (source);
        // A value with bit 7 set is listed as 0: 200 becomes 0, 100 stays 100.
        values.add ((value & 0x80) != 0 ? 0 : value);
        subsystems.add (getAssignmentSubsystem (r));
    }
    return rows;
}

void ObjProgramEditClass::parseVirtualParamSections()
{
    // The parsers are given ranges copied from the record as it stands; edits made to the record
    // later are not in those copies.
    virtualParams->parseProgramParamNames (
        copyBlockRange (record, getParamNameSectionOffset(), getParamNameSectionLength()));
    virtualParams->parseAssignments (
        copyBlockRange (record, getAssignmentSectionOffset(), getAssignmentSectionLength()));
}

void ObjProgramEditClass::loadFxParamNamesA (const juce::MemoryBlock& fxParamNameSection)
{
    virtualParams->parseFxParamNamesA (fxParamNameSection);
}

void ObjProgramEditClass::loadFxParamNamesB (const juce::MemoryBlock& fxParamNameSection)
{
    virtualParams->parseFxParamNamesB (fxParamNameSection);
}

void ObjProgramEditClass::loadFxParamNamesC (const juce::MemoryBlock& fxParamNameSection)
{
    virtualParams->parseFxParamNamesC (fxParamNameSection);
}
