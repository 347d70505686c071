/*
 * Reads and writes the fields of stored programs in place, addressing each by program number and a
 * byte offset worked out from the record itself. The layer count fixes where the parameter-name
 * section starts, a walk over that section gives its length, and the assignment section follows
 * directly, so changing the layer count or an entry's length moves what comes after it. Single
 * values go through the bank's getters and setters, while copyRecordBytes cuts out whole blocks
 * and fills with zeros what the record lacks. Change notices leave a code and a program number in
 * shared members before the message goes out.
 */
#include "objects/ObjProgramBankClass.h"

#include "objects/BlockAccess.h"

using progrecord::Field;

namespace
{
// A parameter-name section spans at most 4 + 255 entries of 8 + 255 bytes; an assignment section
// 4 + 4 x 65535 bytes. Both fit an int with room to spare.
juce::MemoryBlock withLengthHead (const juce::MemoryBlock& section, bool withHeader)
{
    if (!withHeader)
        return section;
    const auto length = (int) section.getSize();
    juce::MemoryBlock out;
    // The length counts the section alone, without these four bytes, high byte first: a section of
    // 300 bytes gets the head 0, 0, 1, 44.
    const juce::uint8 head[] = { 0, 0, (juce::uint8) ((length / 256) & 0xff), (juce::uint8) (length % 256) };
    out.append (head, sizeof (head));
    out.append (section.getData(), section.getSize());
    return out;
}
} // namespace

ObjProgramBankClass::ObjProgramBankClass() = default;

ObjProgramBankClass::~ObjProgramBankClass()
{
    currentObject.reset();
}

// ------------------------------------------------------------------------------------------------
// Existence, positions and lengths

bool ObjProgramBankClass::exists (int index) const
{
    return bank.exists (index);
}

int ObjProgramBankClass::getOffset (int index) const
{
    return bank.getOffset (index);
}

// Depends on the layer number alone: layer 2 starts at 249 + 2 x 318 = 885. The layer accessors
// below take a negative result to mean that there is no such layer.
int ObjProgramBankClass::getLayerOffset (int, int, int layer)
{
    return progrecord::layerOffset (layer);
}

// The section has no stored position; it follows from the layer count, so writing the layer count
// byte changes what this and every later section offset returns.
int ObjProgramBankClass::getParamNameSectionOffset (int index, int bank_) const
{
    return progrecord::paramNameSectionOffset (getLayerCount (index, bank_));
}

int ObjProgramBankClass::getParamNameSectionLength (int index, int bank_) const
{
    // The entries vary in length, so the length is found by reading through the section. The
    // reader passed in goes through the bank's getter, which keeps the walk inside the record even
    // when the counts in it are damaged.
    return progrecord::paramNameSectionLength (getParamNameSectionOffset (index, bank_),
                                               [this, index] (int offset)
                                               { return bank.getUByte (index, offset); });
}

int ObjProgramBankClass::getAssignmentSectionOffset (int index, int bank_) const
{
    // There is no gap between the two sections, so an error in the name section's length would
    // shift every assignment row read through this offset.
    return getParamNameSectionOffset (index, bank_) + getParamNameSectionLength (index, bank_);
}

int ObjProgramBankClass::getAssignmentSectionLength (int index, int bank_) const
{
    // The word at +2 is the row count. With 3 rows the section takes 4 + 4 x 3 = 16 bytes.
    return progrecord::assignmentSectionLength (
        bank.getWord16 (index, getAssignmentSectionOffset (index, bank_) + 2));
}

// ------------------------------------------------------------------------------------------------
// Name, category and kind

juce::String ObjProgramBankClass::getProgramName (int index, int) const
{
    juce::String name;
    // Bytes of zero or below are skipped and do not end the name, so 'A', 0, 'B' gives "AB".
    // Spaces are kept, including trailing ones.
    for (int k = 0; k < 20; ++k)
        if (const auto c = bank.getByte (index, k); c > 0)
            name << juce::String::charToString ((juce::juce_wchar) c);
    return name;
}

void ObjProgramBankClass::getNameBytes (int index, int, juce::MemoryBlock& out) const
{
    // Hands out 20 bytes in every case; they are all zero when the program does not exist.
    copyBlockFrom (out, copyRecordBytes (index, 0, 20));
}

int ObjProgramBankClass::getCategory (int index, int) const
{
    return getField (index, Field::category);
}

int ObjProgramBankClass::getSubCategory (int index, int) const
{
    return getField (index, Field::subCategory);
}

int ObjProgramBankClass::getLayerCount (int index, int) const
{
    // Returned as the record holds it, not limited to maxLayers. Code that uses it to index layers
    // has to limit it first.
    return bank.getByte (index, progrecord::layerCountByte);
}

bool ObjProgramBankClass::isYH4Program (int index, int) const
{
    // The first byte of the organ block decides the kind. An absent program reads 0 here, so
    // getEngineName reports "ZEFT" for it; call exists() first where that matters.
    return bank.getByte (index, organStart) == 'x';
}

juce::String ObjProgramBankClass::getEngineName (int index, int bank_) const
{
    return isYH4Program (index, bank_) ? "YH4" : "ZEFT";
}

// ------------------------------------------------------------------------------------------------
// Raw field access

int ObjProgramBankClass::getProgramByte (int index, int, int offset) const
{
    return bank.getByte (index, offset);
}

char ObjProgramBankClass::getProgramChar (int index, int, int offset) const
{
    return (char) bank.getByte (index, offset);
}

int ObjProgramBankClass::getProgramWord16 (int index, int, int offset) const
{
    return bank.getWord16 (index, offset);
}

void ObjProgramBankClass::setProgramByte (int index, int, int offset, int value)
{
    // The raw setters send no change notice of their own. A caller that wants listeners to know
    // has to use one of the notify methods afterwards.
    bank.setByte (index, offset, value);
}

void ObjProgramBankClass::setProgramWord16 (int index, int, int offset, int value)
{
    bank.setWord16 (index, offset, value);
}

int ObjProgramBankClass::getLayerByte (int index, int bank_, int layer, int offset) const
{
    const auto base = getLayerOffset (index, bank_, layer);
    // The base is tested before the offset is added, because a negative base plus a field offset
    // could land on a valid byte in an earlier part of the record. The offset itself is not held
    // against layerSize.
    return base < 0 ? 0 : bank.getByte (index, base + offset);
}

int ObjProgramBankClass::getLayerUByte (int index, int bank_, int layer, int offset) const
{
    // Undoes the sign of the byte getter: a stored F0 arrives as -16 and leaves as 240. Bit tests
    // and shifts on layer bytes should start from this value.
    return getLayerByte (index, bank_, layer, offset) & 0xff;
}

int ObjProgramBankClass::getLayerWord16 (int index, int bank_, int layer, int offset) const
{
    const auto base = getLayerOffset (index, bank_, layer);
    return base < 0 ? 0 : bank.getWord16 (index, base + offset);
}

void ObjProgramBankClass::setLayerByte (int index, int bank_, int layer, int offset, int value)
{
    // A write to a layer that has no place in the record is dropped without a report.
    if (const auto base = getLayerOffset (index, bank_, layer); base >= 0)
        bank.setByte (index, base + offset, value);
}

void ObjProgramBankClass::setLayerWord16 (int index, int bank_, int layer, int offset, int value)
{
    if (const auto base = getLayerOffset (index, bank_, layer); base >= 0)
        bank.setWord16 (index, base + offset, value);
}

// ------------------------------------------------------------------------------------------------
// Blocks

juce::MemoryBlock ObjProgramBankClass::copyRecordBytes (int index, int offset, int length) const
{
    // The result has the requested length and starts out zeroed, so each early return below still
    // gives callers a block of the size they expect.
    juce::MemoryBlock out ((size_t) juce::jmax (0, length), true);
    const auto size = getSize (index);
    if (size <= 0 || length <= 0)
        return out;
    const auto from = juce::jmax ((juce::int64) 0, (juce::int64) offset);
    // The sum is made in 64 bits so that a large offset cannot overflow. For a record of 1000
    // bytes, offset 990 and length 20 give the range 990 to 1000: ten bytes are copied and the
    // last ten of the result stay zero.
    const auto to = juce::jmin ((juce::int64) size, (juce::int64) offset + length);
    if (to <= from)
        return out;
    const auto start = (juce::int64) bank.getRawOffset (index);
    // The copy below reads the bank's memory directly instead of through the getters, so the range
    // has to be checked against the whole buffer here.
    if (start + to > (juce::int64) bank.allData.getSize())
        return out;
    // The destination moves by the part cut off at the front: with offset -5 the record's first
    // byte goes to position 5 of the result, and bytes keep their distance from the requested
    // offset.
    out.copyFrom (static_cast<const char*> (bank.allData.getData()) + start + from, (int) (from - offset),
                  (size_t) (to - from));
    return out;
}

void ObjProgramBankClass::getCommonBlock (int index, int, juce::MemoryBlock& out) const
{
    copyBlockFrom (out, copyRecordBytes (index, commonStart, commonSize));
}

juce::Array<juce::uint8> ObjProgramBankClass::getCommonParams (int index, int) const
{
    return sliceBlockToArray (copyRecordBytes (index, commonStart, commonSize), 0);
}

void ObjProgramBankClass::getYH4Block (int index, int, juce::MemoryBlock& out) const
{
    copyBlockFrom (out, copyRecordBytes (index, organStart, organSize));
}

void ObjProgramBankClass::getLayerBlock (int index, int bank_, int layer, juce::MemoryBlock& out) const
{
    const auto base = getLayerOffset (index, bank_, layer);
    // Both branches give a full layerSize block, so a missing layer looks like a layer of zeros
    // and cannot be told apart by size.
    copyBlockFrom (out, base < 0 ? juce::MemoryBlock ((size_t) layerSize, true)
                                 : copyRecordBytes (index, base, layerSize));
}

void ObjProgramBankClass::getParamNameSection (int index, int bank_, juce::MemoryBlock& out,
                                               bool withHeader) const
{
    // Offset and length are worked out from the current record on each call. A section that states
    // more than the record holds comes back at its stated length with a zero tail, and the length
    // head then counts that tail too.
    const auto section = copyRecordBytes (index, getParamNameSectionOffset (index, bank_),
                                          getParamNameSectionLength (index, bank_));
    copyBlockFrom (out, withLengthHead (section, withHeader));
}

void ObjProgramBankClass::getAssignmentSection (int index, int bank_, juce::MemoryBlock& out,
                                                bool withHeader) const
{
    const auto section = copyRecordBytes (index, getAssignmentSectionOffset (index, bank_),
                                          getAssignmentSectionLength (index, bank_));
    copyBlockFrom (out, withLengthHead (section, withHeader));
}

void ObjProgramBankClass::setCommonBlock (const juce::MemoryBlock& block, int index, bool notify)
{
    // Written before the notice, so a listener that reads the program in its callback finds the
    // new block.
    bank.writeBytes (index, commonStart, copyBlockRange (block, 0, commonSize));
    notifyChange (index, commonBlockWritten, notify);
}

// Only writes; listeners hear of it when the caller follows up with notifyLayerChange.
void ObjProgramBankClass::setLayerBlock (int index, int bank_, int layer, const juce::MemoryBlock& block)
{
    if (const auto base = getLayerOffset (index, bank_, layer); base >= 0)
        bank.writeBytes (index, base, copyBlockRange (block, 0, layerSize));
}

// ------------------------------------------------------------------------------------------------
// Notification

void ObjProgramBankClass::notifyChange (int index, int code, bool notify)
{
    // An absent program is never announced, whatever the caller asks for.
    if (!exists (index) || !notify)
        return;
    // Both members are set before the message is sent because JUCE delivers change messages later
    // and may merge several into one. A listener therefore sees the latest code and index, not
    // necessarily one callback for each change.
    changeCode = code;
    changeIndex = index;
    sendChangeMessage();
}

void ObjProgramBankClass::setCurrentObject (const juce::MemoryBlock& block, int index, bool notify)
{
    if (!exists (index))
        return;
    currentObject.reset();
    // There is one current object for the whole bank, so each call replaces the previous one. The
    // block is only kept here; the record in the bank is not changed.
    copyBlockFrom (currentObject, block);
    notifyChange (index, programReceived, notify);
}

void ObjProgramBankClass::notifyLayerChange (const juce::MemoryBlock&, int index, int layer, bool notify)
{
    // The layer number itself serves as the change code, which is why the named codes begin at 32,
    // just above the last layer. The block is not used.
    notifyChange (index, layer, notify);
}

void ObjProgramBankClass::notifyCode34 (const juce::MemoryBlock&, int index, bool notify)
{
    notifyChange (index, code34, notify);
}

void ObjProgramBankClass::notifyYH4BlockChange (const juce::MemoryBlock&, int index, bool notify)
{
    notifyChange (index, organBlockReceived, notify);
}

// ------------------------------------------------------------------------------------------------
// Common and FX fields

int ObjProgramBankClass::getField (int index, progrecord::Field field) const
{
    const auto view = bank.viewRecord (index);
    // The view's size goes along with its data so that a field lying past the end of a short
    // record reads 0. The getters below that name a Field all pass through here, so a field's
    // place is defined in the record layout alone.
    return progrecord::read (field, view.data, (size_t) view.size);
}

int ObjProgramBankClass::getSongValue (int index, int) const
{
    return getField (index, Field::song);
}
int ObjProgramBankClass::getMonophonic (int index, int) const
{
    return getField (index, Field::monophonic);
}
int ObjProgramBankClass::getPortamento (int index, int) const
{
    return getField (index, Field::portamento);
}
int ObjProgramBankClass::getGlobalsFlag (int index, int) const
{
    return getField (index, Field::globals);
}
int ObjProgramBankClass::getPortamentoAttack (int index, int) const
{
    return getField (index, Field::portamentoAttack);
}
int ObjProgramBankClass::getPortamentoAttackCopy (int index, int) const
{
    // Reads the same field as getPortamentoAttack, so the two give equal results.
    return getField (index, Field::portamentoAttack);
}
int ObjProgramBankClass::getMonoSampleXfade (int index, int) const
{
    return getField (index, Field::portamentoAttack);
}
int ObjProgramBankClass::getLegatoPlay (int index, int) const
{
    return getField (index, Field::legatoPlay);
}
int ObjProgramBankClass::getPitchBendRangeUp (int index, int) const
{
    return getField (index, Field::pitchBendRangeUp);
}
int ObjProgramBankClass::getPortamentoRate (int index, int) const
{
    return getField (index, Field::portamentoRate);
}
int ObjProgramBankClass::getDrumRemap (int index, int) const
{
    return getField (index, Field::drumRemap);
}

char ObjProgramBankClass::getCommonByte66 (int index, int, int n) const
{
    // Covers bytes 66 to 77 of the record, counted from the record's start and not from the common
    // block's; n outside 0..11 gives 0.
    return n < 0 || n > 11 ? (char) 0 : (char) bank.getByte (index, 66 + n);
}

int ObjProgramBankClass::getPitchBendRangeDown (int index, int) const
{
    // The record holds the downward range with the opposite sign: a stored 2 is returned as -2.
    // Code that writes the field has to turn the sign back.
    return -getField (index, Field::pitchBendRangeDown);
}
int ObjProgramBankClass::getOutGain (int index, int) const
{
    return getField (index, Field::outGain);
}
int ObjProgramBankClass::getOutPanMode (int index, int) const
{
    return getField (index, Field::outPanMode);
}
int ObjProgramBankClass::getOutPan (int index, int) const
{
    return getField (index, Field::outPan);
}
int ObjProgramBankClass::getInsertOutputSec (int index, int) const
{
    return getField (index, Field::insertOutput);
}
int ObjProgramBankClass::getAux1Type (int index, int) const
{
    return getField (index, Field::aux1Type);
}
int ObjProgramBankClass::getAux2Type (int index, int) const
{
    return getField (index, Field::aux2Type);
}
int ObjProgramBankClass::getInsertFxChain (int index, int) const
{
    return getField (index, Field::insertFxChain);
}
int ObjProgramBankClass::getAux1SendLevel (int index, int) const
{
    return getField (index, Field::aux1SendLevel);
}
int ObjProgramBankClass::getAux1PrePost (int index, int) const
{
    return getField (index, Field::aux1PrePost);
}
int ObjProgramBankClass::getAux2SendLevel (int index, int) const
{
    return getField (index, Field::aux2SendLevel);
}
int ObjProgramBankClass::getAux2PrePost (int index, int) const
{
    return getField (index, Field::aux2PrePost);
}
int ObjProgramBankClass::getAux1ModSource (int index, int) const
{
    return getField (index, Field::aux1ModSource);
}
int ObjProgramBankClass::getAux2ModSource (int index, int) const
{
    return getField (index, Field::aux2ModSource);
}
int ObjProgramBankClass::getAux1OutputSec (int index, int) const
{
    return getField (index, Field::aux1Output);
}
int ObjProgramBankClass::getAux1FxChain (int index, int) const
{
    return getField (index, Field::aux1FxChain);
}
int ObjProgramBankClass::getAux2OutputSec (int index, int) const
{
    return getField (index, Field::aux2Output);
}
int ObjProgramBankClass::getAux2FxChain (int index, int) const
{
    return getField (index, Field::aux2FxChain);
}

// ------------------------------------------------------------------------------------------------
// Layer fields

juce::String ObjProgramBankClass::getLayerName (int index, int bank_, int layer) const
{
    juce::String name;
    // The name takes bytes 290 to 309 of the layer. Zero bytes are skipped as in getProgramName,
    // and a missing layer gives an empty string.
    for (int k = 0; k < 20; ++k)
        if (const auto c = getLayerByte (index, bank_, layer, 290 + k); c > 0)
            name << juce::String::charToString ((juce::juce_wchar) c);
    return name;
}

int ObjProgramBankClass::getLayerKeyMap1 (int index, int bank_, int layer) const
{
    return getLayerWord16 (index, bank_, layer, 142);
}

int ObjProgramBankClass::getLayerKeyMap2 (int index, int bank_, int layer) const
{
    // The second key map lies before the first one in the layer. It is returned whether or not it
    // is in use, so ask hasLayerKeyMap2 first.
    return getLayerWord16 (index, bank_, layer, 138);
}

int ObjProgramBankClass::hasLayerKeyMap2 (int index, int bank_, int layer) const
{
    // Bit 5 of byte 7 is the flag: A0 shifted right by five is 5, whose lowest bit gives 1.
    return (getLayerUByte (index, bank_, layer, 7) >> 5) & 1;
}

int ObjProgramBankClass::getLayerKeyZoneLow (int index, int bank_, int layer) const
{
    return getLayerByte (index, bank_, layer, 2);
}

int ObjProgramBankClass::getLayerKeyZoneHigh (int index, int bank_, int layer) const
{
    return getLayerByte (index, bank_, layer, 3);
}

int ObjProgramBankClass::getLayerLevel (int index, int bank_, int layer) const
{
    return getLayerByte (index, bank_, layer, 208);
}

int ObjProgramBankClass::getLayerByte4Low (int index, int bank_, int layer) const
{
    // Byte 4 packs two values of three bits each: 2B (43) holds 3 in the low bits and 5 in the
    // next three, which getLayerByte4High returns. A write to one has to preserve the other.
    return getLayerUByte (index, bank_, layer, 4) & 0x07;
}

int ObjProgramBankClass::getLayerByte4High (int index, int bank_, int layer) const
{
    return (getLayerUByte (index, bank_, layer, 4) >> 3) & 0x07;
}

// ------------------------------------------------------------------------------------------------
// Single section entries and rows

int ObjProgramBankClass::getParamNameCount (int index, int bank_) const
{
    // Each section opens with a head word and then a count word at +2. This is the count the
    // section states; getStoredParamNameCount tells how many entries are really there.
    return bank.getWord16 (index, getParamNameSectionOffset (index, bank_) + 2);
}

int ObjProgramBankClass::getParamSectionHead (int index, int bank_) const
{
    return bank.getWord16 (index, getParamNameSectionOffset (index, bank_));
}

int ObjProgramBankClass::getAssignmentCount (int index, int bank_) const
{
    return bank.getWord16 (index, getAssignmentSectionOffset (index, bank_) + 2);
}

int ObjProgramBankClass::getAssignmentSectionHead (int index, int bank_) const
{
    return bank.getWord16 (index, getAssignmentSectionOffset (index, bank_));
}

int ObjProgramBankClass::getMaxParamOrAssignmentCount (int index, int bank_) const
{
    // A loop up to this value runs past the shorter of the two lists, where the entry and row
    // getters return 0 or an empty text.
    return juce::jmax (getParamNameCount (index, bank_), getAssignmentCount (index, bank_));
}

int ObjProgramBankClass::getAssignmentSlot (int index, int bank_, int row) const
{
    if (row < 0 || row >= getAssignmentCount (index, bank_))
        return 0;
    // Rows are four bytes long and start after the section's two words, with slot, parameter id,
    // value and source in that order. Row 2 therefore begins at section + 4 + 8 = section + 12.
    return bank.getUByte (index, getAssignmentSectionOffset (index, bank_) + 4 + 4 * row);
}

int ObjProgramBankClass::getAssignmentParamId (int index, int bank_, int row) const
{
    if (row < 0 || row >= getAssignmentCount (index, bank_))
        return 0;
    return bank.getUByte (index, getAssignmentSectionOffset (index, bank_) + 5 + 4 * row);
}

int ObjProgramBankClass::getAssignmentEntryValue (int index, int bank_, int row) const
{
    if (row < 0 || row >= getAssignmentCount (index, bank_))
        return 0;
    // The value is the one signed byte of a row; the other three are read unsigned.
    return bank.getByte (index, getAssignmentSectionOffset (index, bank_) + 6 + 4 * row);
}

int ObjProgramBankClass::getAssignmentSource (int index, int bank_, int row) const
{
    if (row < 0 || row >= getAssignmentCount (index, bank_))
        return 0;
    return bank.getUByte (index, getAssignmentSectionOffset (index, bank_) + 7 + 4 * row);
}

int ObjProgramBankClass::paramEntryPosition (int index, int entry) const
{
    const auto size = getSize (index);
    if (entry < 0 || entry >= getParamNameCount (index, 0))
        return -1;
    // Entries are 8 bytes plus their text, whose length is the word at +6, so an entry is reached
    // only by passing all those before it. With the section at 600 and texts of 5 and 10 bytes,
    // entries 0, 1 and 2 lie at 604, 617 and 635. The test against size stops the walk when a
    // length leads out of the record.
    auto p = (juce::int64) getParamNameSectionOffset (index, 0) + 4;
    for (int k = 0; k < entry && p < size; ++k)
        p += bank.getWord16 (index, (int) p + 6) + 8;
    // Only the 8 fixed bytes must fit; the text may still run past the record's end.
    return p + 8 <= size ? (int) p : -1;
}

int ObjProgramBankClass::getParamNameId (int index, int, int entry) const
{
    const auto p = paramEntryPosition (index, entry);
    return p < 0 ? 0 : bank.getWord16 (index, p + 2);
}

juce::String ObjProgramBankClass::getParamNameText (int index, int, int entry) const
{
    const auto p = paramEntryPosition (index, entry);
    return p < 0 ? juce::String() : bank.getTextAt (index, p + 8, bank.getWord16 (index, p + 6));
}

int ObjProgramBankClass::getStoredParamNameCount (int index) const
{
    const auto size = (juce::int64) getSize (index);
    const auto count = getParamNameCount (index, 0);
    auto p = (juce::int64) getParamNameSectionOffset (index, 0) + 4;
    int stored = 0;
    // The same walk as in paramEntryPosition, but an entry counts only if its text also ends
    // inside the record. If three are stated and the third is cut off, the result is 2.
    while (stored < count && p >= 0 && p + 8 <= size)
    {
        p += bank.getWord16 (index, (int) p + 6) + 8;
        if (p > size)
            break;
        ++stored;
    }
    return stored;
}

int ObjProgramBankClass::getStoredAssignmentCount (int index) const
{
    const auto size = (juce::int64) getSize (index);
    const auto rowsStart = (juce::int64) getAssignmentSectionOffset (index, 0) + 4;
    if (rowsStart < 4 || rowsStart > size)
        return 0;
    // Rows have a fixed size, so a division replaces the walk: with 10 bytes left after the
    // section's two words, two whole rows fit, and the stated count applies if it is smaller.
    return (int) juce::jmin ((juce::int64) getAssignmentCount (index, 0), (size - rowsStart) / 4);
}
