#include "objects/ObjProgramEditClass.h"

#include "objects/ObjProgramEditClass_Layout.h"

namespace
{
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

void ObjProgramEditClass::getNameBytes (juce::MemoryBlock& out) const
{
    copyBlockFrom (out, recordBytes (0, 20));
}

int ObjProgramEditClass::getCategory() const
{
    return readBlockByte (record, 30);
}
void ObjProgramEditClass::setCategory (int value)
{
    writeEdit (30, value);
}
int ObjProgramEditClass::getSubCategory() const
{
    return readBlockByte (record, 31);
}
void ObjProgramEditClass::setSubCategory (int value)
{
    writeEdit (31, value);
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
    copyBlockFrom (out,
                   base < 0 ? juce::MemoryBlock ((size_t) layerSize, true) : recordBytes (base, layerSize));
}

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

int ObjProgramEditClass::getLayerCount() const
{
    return readBlockByte (record, layerCountByte);
}

int ObjProgramEditClass::getLayerOffset (int layer)
{
    if (layer < -1000 || layer > 1000)
        return -1;
    return layerStart + layerSize * layer;
}

int ObjProgramEditClass::getParamNameSectionOffset() const
{
    const auto n = juce::jlimit (-1000, 1000, getLayerCount());
    const auto end = layerStart + layerSize * n;
    return n == maxLayers ? end : end + 1;
}

int ObjProgramEditClass::getParamNameSectionLength() const
{
    const auto s = getParamNameSectionOffset();
    const auto c = readBlockByte (record, s + 3) & 0xff;
    if (c == 0)
        return 4;
    int p = 3;
    for (int k = 0; k < c; ++k)
        p = p + 8 + (readBlockByte (record, s + p + 8) & 0xff);
    return p + 1;
}

int ObjProgramEditClass::getAssignmentSectionOffset() const
{
    return getParamNameSectionOffset() + getParamNameSectionLength();
}

int ObjProgramEditClass::getAssignmentSectionLength() const
{
    return 4 + 4 * readBlockWord16BE (record, getAssignmentSectionOffset() + 2);
}

// ------------------------------------------------------------------------------------------------
// Common and FX fields

int ObjProgramEditClass::getBit (int offset, int bit) const
{
    return (readBlockByte (record, offset) >> bit) & 1;
}

void ObjProgramEditClass::setBit (int offset, int bit, int value)
{
    const auto old = readBlockByte (record, offset) & 0xff;
    writeEdit (offset, (old & ~(1 << bit)) | ((value & 1) << bit));
}

int ObjProgramEditClass::getSongValue() const
{
    return signedWord (record, 32);
}
int ObjProgramEditClass::getMonophonic() const
{
    return getBit (61, 0);
}
void ObjProgramEditClass::setMonophonic (int value)
{
    setBit (61, 0, value);
}
int ObjProgramEditClass::getPortamento() const
{
    return getBit (61, 1);
}
void ObjProgramEditClass::setPortamento (int value)
{
    setBit (61, 1, value);
}
int ObjProgramEditClass::getGlobalsFlag() const
{
    return getBit (61, 2);
}
void ObjProgramEditClass::setGlobalsFlag (int value)
{
    setBit (61, 2, value);
}
int ObjProgramEditClass::getPortamentoAttack() const
{
    return getBit (61, 3);
}
int ObjProgramEditClass::getPortamentoAttackCopy() const
{
    return getBit (61, 3);
}
int ObjProgramEditClass::getMonoSampleXfade() const
{
    return getBit (61, 3);
}
void ObjProgramEditClass::setPortamentoAttack (int value)
{
    setBit (61, 3, value);
}
int ObjProgramEditClass::getLegatoPlay() const
{
    return getBit (61, 4);
}
void ObjProgramEditClass::setLegatoPlay (int value)
{
    setBit (61, 4, value);
}
int ObjProgramEditClass::getPitchBendRangeUp() const
{
    return readBlockByte (record, 62);
}
char ObjProgramEditClass::getPortamentoRate() const
{
    return (char) readBlockByte (record, 63);
}
char ObjProgramEditClass::getDrumRemap() const
{
    return (char) readBlockByte (record, 65);
}

char ObjProgramEditClass::getCommonByte66 (int n) const
{
    return n < 0 || n > 11 ? (char) 0 : (char) readBlockByte (record, 66 + n);
}

int ObjProgramEditClass::getPitchBendRangeDown() const
{
    return -readBlockByte (record, 78);
}
int ObjProgramEditClass::getOutGain() const
{
    return readBlockByte (record, 80);
}
char ObjProgramEditClass::getOutPanMode() const
{
    return (char) readBlockByte (record, 82);
}
int ObjProgramEditClass::getOutPan() const
{
    return readBlockByte (record, 83);
}
int ObjProgramEditClass::getInsertOutputSec() const
{
    return getBit (108, 0);
}
void ObjProgramEditClass::setInsertOutputSec (int value)
{
    setBit (108, 0, value);
}
ObjProgramEditClass::SendReading ObjProgramEditClass::sendReadingFor (int auxType) noexcept
{
    return auxType == 1 ? SendReading{ 100, 782 } : SendReading{ 120, 119 };
}

int ObjProgramEditClass::getAux1Type() const
{
    return getBit (108, 1);
}
void ObjProgramEditClass::setAux1Type (int value)
{
    setBit (108, 1, value);
}
int ObjProgramEditClass::getAux2Type() const
{
    return getBit (108, 2);
}
void ObjProgramEditClass::setAux2Type (int value)
{
    setBit (108, 2, value);
}
int ObjProgramEditClass::getInsertFxChain() const
{
    return signedWord (record, 109);
}
void ObjProgramEditClass::setInsertFxChain (int value)
{
    setRecordWord16 (109, value);
}
int ObjProgramEditClass::getAux1SendLevel() const
{
    return readBlockByte (record, 111) & 0x7f;
}
int ObjProgramEditClass::getAux1PrePost() const
{
    return getBit (111, 7);
}
int ObjProgramEditClass::getAux2SendLevel() const
{
    return readBlockByte (record, 112) & 0x7f;
}
int ObjProgramEditClass::getAux2PrePost() const
{
    return getBit (112, 7);
}

void ObjProgramEditClass::setAux1SendLevel (int value)
{
    writeEdit (111, (value & 0x7f) + 128 * getAux1PrePost());
}

void ObjProgramEditClass::setAux1PrePost (int value)
{
    writeEdit (111, getAux1SendLevel() + 128 * (value & 1));
}

void ObjProgramEditClass::setAux2SendLevel (int value)
{
    writeEdit (112, (value & 0x7f) + 128 * getAux2PrePost());
}

void ObjProgramEditClass::setAux2PrePost (int value)
{
    writeEdit (112, getAux2SendLevel() + 128 * (value & 1));
}

char ObjProgramEditClass::getAux1ModSource() const
{
    return (char) readBlockByte (record, 115);
}
char ObjProgramEditClass::getAux2ModSource() const
{
    return (char) readBlockByte (record, 116);
}
int ObjProgramEditClass::getAux1OutputSec() const
{
    return getBit (120, 0);
}
int ObjProgramEditClass::getAux1FxChain() const
{
    return signedWord (record, 121);
}
void ObjProgramEditClass::setAux1FxChain (int value)
{
    setRecordWord16 (121, value);
}
int ObjProgramEditClass::getAux2OutputSec() const
{
    return getBit (132, 0);
}
int ObjProgramEditClass::getAux2FxChain() const
{
    return signedWord (record, 133);
}
void ObjProgramEditClass::setAux2FxChain (int value)
{
    setRecordWord16 (133, value);
}
