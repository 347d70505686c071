/*
 * Reads and writes the values, blocks and sections held in the program record. Single values pass
 * through getField and setField, which take their place from the record's layout. Whole blocks are
 * cut out by recordBytes, which pads with zeros, so callers get a full-sized block even from a
 * short or empty record. The parameter-name and assignment sections have no fixed place: their
 * offsets are worked out on each call from the layer count and the lengths found in the record, so
 * a changed count or name length moves them at once.
 */
#include "objects/ObjProgramEditClass.h"

#include "objects/ObjProgramEditClass_Layout.h"

namespace
{
// Puts a four-byte head before the section when asked: two zero bytes, then the section's length
// as a big-endian word that does not count the head. A section of 300 bytes gets 0, 0, 1, 44, as
// 300 = 1 * 256 + 44.
juce::MemoryBlock withLengthHead (const juce::MemoryBlock& section, bool withHeader)
{
    if (!withHeader)
        return section;
    const auto length = (int) section.getSize();
    juce::MemoryBlock out;
    const juce::uint8 head[] = { 0, 0, (juce::uint8) ((length / 256) & 0xff), (juce::uint8) (length % 256) };
    out.append (head, sizeof (head));
    out.append (section.getData(), section.getSize());
    return out;
}
} // namespace

using namespace progrecord;

// ------------------------------------------------------------------------------------------------
// Names, categories and blocks

juce::MemoryBlock ObjProgramEditClass::recordBytes (int offset, int length) const
{
    juce::MemoryBlock out ((size_t) juce::jmax (0, length), true);
    const auto size = (juce::int64) record.getSize();
    // The range is clipped to the record in 64 bits, so offset + length cannot overflow. For
    // offset -2 and length 5 in a record of 100 bytes, from is 0 and to is 3: three bytes land at
    // index 2 of the block, after two zeros.
    const auto from = juce::jmax ((juce::int64) 0, (juce::int64) offset);
    const auto to = juce::jmin (size, (juce::int64) offset + length);
    if (to > from)
        out.copyFrom (static_cast<const char*> (record.getData()) + from, (int) (from - offset),
                      (size_t) (to - from));
    return out;
}

juce::String ObjProgramEditClass::getName() const
{
    juce::String name;
    // Zero bytes are skipped and do not end the name, so characters after a gap are kept.
    for (int k = 0; k < 20; ++k)
        if (const auto c = readBlockByte (record, k); c > 0)
            name << juce::String::charToString ((juce::juce_wchar) c);
    return name;
}

bool ObjProgramEditClass::isYH4Program() const
{
    return readBlockByte (record, organStart) == 'x';
}

juce::String ObjProgramEditClass::getEngineName() const
{
    return isYH4Program() ? "YH4" : "ZEFT";
}

// Unlike getName, this keeps zero bytes in place, so the result is 20 bytes long whatever the name
// holds.
void ObjProgramEditClass::getNameBytes (juce::MemoryBlock& out) const
{
    copyBlockFrom (out, recordBytes (0, 20));
}

int ObjProgramEditClass::getCategory() const
{
    return getField (Field::category);
}
void ObjProgramEditClass::setCategory (int value)
{
    setField (Field::category, value);
}
int ObjProgramEditClass::getSubCategory() const
{
    return getField (Field::subCategory);
}
void ObjProgramEditClass::setSubCategory (int value)
{
    setField (Field::subCategory, value);
}

void ObjProgramEditClass::getCommonBlock (juce::MemoryBlock& out) const
{
    copyBlockFrom (out, recordBytes (commonStart, commonSize));
}

juce::Array<juce::uint8> ObjProgramEditClass::getCommonParams() const
{
    return sliceBlockToArray (recordBytes (commonStart, commonSize), 0);
}

void ObjProgramEditClass::getYH4Block (juce::MemoryBlock& out) const
{
    copyBlockFrom (out, recordBytes (organStart, organSize));
}

void ObjProgramEditClass::copyLayerBytesTo (int layer, juce::MemoryBlock& out) const
{
    const auto base = getLayerOffset (layer);
    // A layer without a place in the record gives a zero block of the usual size, so callers need
    // no separate case for it.
    copyBlockFrom (out,
                   base < 0 ? juce::MemoryBlock ((size_t) layerSize, true) : recordBytes (base, layerSize));
}

// Writes the record's copy of the layer, not the layer sub-object. A block shorter than a layer
// leaves the layer's remaining bytes as they were; a longer one is cut at layerSize so that it
// cannot run past the layer's end.
void ObjProgramEditClass::setLayerBytes (int layer, const juce::MemoryBlock& block)
{
    const auto base = getLayerOffset (layer);
    if (base < 0)
        return;
    const auto count = juce::jmin ((int) block.getSize(), layerSize);
    noteEditOf (base, count);
    for (int k = 0; k < count; ++k)
        writeBlockByte (record, base + k, readBlockByte (block, k));
}

void ObjProgramEditClass::getParamNameSection (juce::MemoryBlock& out, bool withHeader) const
{
    copyBlockFrom (
        out,
        withLengthHead (recordBytes (getParamNameSectionOffset(), getParamNameSectionLength()), withHeader));
}

void ObjProgramEditClass::getAssignmentSection (juce::MemoryBlock& out, bool withHeader) const
{
    copyBlockFrom (out,
                   withLengthHead (recordBytes (getAssignmentSectionOffset(), getAssignmentSectionLength()),
                                   withHeader));
}

// The count is the byte as stored, not limited to the number of layer sub-objects; code that
// indexes the layers with it has to clamp it first, as collectLayerControlSources does.
int ObjProgramEditClass::getLayerCount() const
{
    return readBlockByte (record, layerCountByte);
}

int ObjProgramEditClass::getLayerOffset (int layer)
{
    return layerOffset (layer);
}

int ObjProgramEditClass::getParamNameSectionOffset() const
{
    return paramNameSectionOffset (getLayerCount());
}

int ObjProgramEditClass::getParamNameSectionLength() const
{
    // The length comes from the section's own bytes, read through the callback. The mask keeps
    // them in 0..255, so a byte above 127 cannot count as negative.
    return paramNameSectionLength (getParamNameSectionOffset(),
                                   [this] (int offset) { return readBlockByte (record, offset) & 0xff; });
}

int ObjProgramEditClass::getAssignmentSectionOffset() const
{
    return getParamNameSectionOffset() + getParamNameSectionLength();
}

// The length follows from the big-endian word two bytes into the section. Where that word is read
// depends on the name section's length, so an edit there must keep its length bytes right or this
// reads from the wrong place.
int ObjProgramEditClass::getAssignmentSectionLength() const
{
    return assignmentSectionLength (readBlockWord16BE (record, getAssignmentSectionOffset() + 2));
}

// ------------------------------------------------------------------------------------------------
// Common and FX fields

int ObjProgramEditClass::getField (Field field) const
{
    return read (field, record);
}

void ObjProgramEditClass::setField (Field field, int value)
{
    // The stored value is read first because storedWith merges the new value into it. Read and
    // write must use the same width, a word or a byte, or the merge would work on the wrong bits.
    const auto& place = placeOf (field);
    const int stored = place.isWord() ? readBlockWord16BE (record, place.offset)
                                      : readBlockByte (record, place.offset) & 0xff;
    writeEdit (place.offset, storedWith (place, stored, value), place.isWord());
}

// The plain getters below go back to the record on each call, so they show a load or a setField at
// once.
int ObjProgramEditClass::getSongValue() const
{
    return getField (Field::song);
}
int ObjProgramEditClass::getMonophonic() const
{
    return getField (Field::monophonic);
}
int ObjProgramEditClass::getPortamento() const
{
    return getField (Field::portamento);
}
int ObjProgramEditClass::getGlobalsFlag() const
{
    return getField (Field::globals);
}
int ObjProgramEditClass::getPortamentoAttack() const
{
    return getField (Field::portamentoAttack);
}
int ObjProgramEditClass::getPortamentoAttackCopy() const
{
    return getField (Field::portamentoAttack);
}
int ObjProgramEditClass::getMonoSampleXfade() const
{
    return getField (Field::portamentoAttack);
}
int ObjProgramEditClass::getLegatoPlay() const
{
    return getField (Field::legatoPlay);
}
int ObjProgramEditClass::getPitchBendRangeUp() const
{
    return getField (Field::pitchBendRangeUp);
}
int ObjProgramEditClass::getPortamentoRate() const
{
    return getField (Field::portamentoRate);
}
int ObjProgramEditClass::getDrumRemap() const
{
    return getField (Field::drumRemap);
}

// Covers record bytes 66 to 77: n = 11 reads byte 77, and an n outside 0..11 gives 0 instead of a
// neighbouring value.
char ObjProgramEditClass::getCommonByte66 (int n) const
{
    return n < 0 || n > 11 ? (char) 0 : (char) readBlockByte (record, 66 + n);
}

// The sign is turned for display only: a stored 2 reads as -2. A caller that writes the value back
// through setField must turn it again.
int ObjProgramEditClass::getPitchBendRangeDown() const
{
    return -getField (Field::pitchBendRangeDown);
}
int ObjProgramEditClass::getOutGain() const
{
    return getField (Field::outGain);
}
int ObjProgramEditClass::getOutPanMode() const
{
    return getField (Field::outPanMode);
}
int ObjProgramEditClass::getOutPan() const
{
    return getField (Field::outPan);
}
int ObjProgramEditClass::getInsertOutputSec() const
{
    return getField (Field::insertOutput);
}
// Any type other than 1, not just 0, gets the decibel reading.
ObjProgramEditClass::SendReading ObjProgramEditClass::sendReadingFor (int auxType) noexcept
{
    return auxType == 1 ? SendReading{ 100, 782 } : SendReading{ 120, 119 };
}

int ObjProgramEditClass::getAux1Type() const
{
    return getField (Field::aux1Type);
}
int ObjProgramEditClass::getAux2Type() const
{
    return getField (Field::aux2Type);
}
int ObjProgramEditClass::getInsertFxChain() const
{
    return getField (Field::insertFxChain);
}
int ObjProgramEditClass::getAux1SendLevel() const
{
    return getField (Field::aux1SendLevel);
}
int ObjProgramEditClass::getAux1PrePost() const
{
    return getField (Field::aux1PrePost);
}
int ObjProgramEditClass::getAux2SendLevel() const
{
    return getField (Field::aux2SendLevel);
}
int ObjProgramEditClass::getAux2PrePost() const
{
    return getField (Field::aux2PrePost);
}
int ObjProgramEditClass::getAux1ModSource() const
{
    return getField (Field::aux1ModSource);
}
int ObjProgramEditClass::getAux2ModSource() const
{
    return getField (Field::aux2ModSource);
}
int ObjProgramEditClass::getAux1OutputSec() const
{
    return getField (Field::aux1Output);
}
int ObjProgramEditClass::getAux1FxChain() const
{
    return getField (Field::aux1FxChain);
}
int ObjProgramEditClass::getAux2OutputSec() const
{
    return getField (Field::aux2Output);
}
int ObjProgramEditClass::getAux2FxChain() const
{
    return getField (Field::aux2FxChain);
}
