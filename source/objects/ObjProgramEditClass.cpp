#include "objects/ObjProgramEditClass.h"

#include "objects/BlockAccess.h"
#include "objects/ObjBankCore.h"

namespace
{
constexpr int layerStart = 249;
constexpr int layerSize = 318;
constexpr int maxLayers = 32;
constexpr int commonStart = 25;
constexpr int commonSize = 133;
constexpr int organStart = 157;
constexpr int organSize = 92;
constexpr int maxNameLength = 128;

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

int smallSigned (int byte)
{
    return byte > 128 ? byte - 256 : byte;
}

struct Destination
{
    int id;
    const char* shortName;
    const char* longName;
};

const Destination destinations[] = {
    { 17, "Enable", "Enable" },
    { 9, "Alt Control", "Alt Control" },
    { 86, "ASR1 Trig", "ASR 1 Trigger" },
    { 91, "ASR2 Trig", "ASR 2 Trigger" },
    { 98, "LFO1 Rate", "LFO 1 Rate Control" },
    { 103, "LFO2 Rate", "LFO 2 Rate Control" },
    { 83, "Cross Fade", "Cross Fade" },
    { 14, "Delay Cntr", "Delay Control" },
    { 136, "Env Cntr Atk", "Envelope Cntr Attack" },
    { 137, "Env Cntr Dcy", "Envelope Cntr Decay" },
    { 138, "Env Cntr Rel", "Envelope Cntr Release" },
    { 139, "Env Cntr Imp", "Envelope Cntr Impact" },
    { 112, "Func 1 A", "Function 1 in A" },
    { 116, "Func 1 B", "Function 1 in B" },
    { 113, "Func 2 A", "Function 2 in A" },
    { 117, "Func 2 B", "Function 2 in B" },
    { 114, "Func 3 A", "Function 3 in A" },
    { 118, "Func 3 B", "Function 3 in B" },
    { 115, "Func 4 A", "Function 4 in A" },
    { 119, "Func 4 B", "Function 4 in B" },
    { 282, "Layer FX send", "Layer FX send" },
    { 212, "DSP Src1 Lvl", "DSP Source 1 Level" },
    { 222, "DSP Src1 Ptc", "DSP Source 1 Pitch" },
    { 404, "DSP Src1 Bk 1", "DSP Source 1 Block 1" },
    { 504, "DSP Src1 Bk 2", "DSP Source 1 Block 2" },
    { 604, "DSP Src1 Bk 3", "DSP Source 1 Block 3" },
    { 704, "DSP Src1 Bk 4", "DSP Source 1 Block 4" },
    { 217, "DSP Src2 Lvl", "DSP Source 2 Level" },
    { 227, "DSP Src2 Ptc", "DSP Source 2 Pitch" },
    { 409, "DSP Src2 Bk 1", "DSP Source 2 Block 1" },
    { 509, "DSP Src2 Bk 2", "DSP Source 2 Block 2" },
    { 609, "DSP Src2 Bk 3", "DSP Source 2 Block 3" },
    { 709, "DSP Src2 Bk 4", "DSP Source 2 Block 4" },
    { 214, "DSP Dpth Lvl", "DSP Depth Cntr Level" },
    { 224, "DSP Dpth Ptc", "DSP Depth Cntr Pitch" },
    { 406, "DSP Dpth 1", "DSP Depth Cntr Block 1" },
    { 506, "DSP Dpth 2", "DSP Depth Cntr Block 2" },
    { 606, "DSP Dpth 3", "DSP Depth Cntr Block 3" },
    { 706, "DSP Dpth 4", "DSP Depth Cntr Block 4" },
};
} // namespace

ObjProgramEditClass::ObjProgramEditClass()
{
    common = std::make_unique<SubObjProgramCommClass>();
    virtualParams = std::make_unique<VirtualParamTable>();
    for (int k = 0; k < maxLayers; ++k)
        layers.add (new SubObjLayerClass());
}

ObjProgramEditClass::~ObjProgramEditClass()
{
    for (auto* queue : codeQueues)
        queue->buffer = nullptr;
    layers.clear();
    virtualParams.reset();
}

// ------------------------------------------------------------------------------------------------
// Loading and received parts

ChangeCodeQueue::ChangeCodeQueue (ObjProgramEditClass& b)
    : buffer (&b)
{
    buffer->codeQueues.add (this);
}

ChangeCodeQueue::~ChangeCodeQueue()
{
    if (buffer != nullptr)
        buffer->codeQueues.removeFirstMatchingValue (this);
}

juce::Array<int> ChangeCodeQueue::take()
{
    juce::Array<int> taken;
    taken.swapWith (codes);
    return taken;
}

void ObjProgramEditClass::notifyChange (int code, bool notify)
{
    if (notify)
        announceChange (code);
}

void ObjProgramEditClass::announceChange (int code)
{
    for (auto* queue : codeQueues)
        queue->codes.add (code);
    sendChangeMessage();
}

void ObjProgramEditClass::loadRecord (const juce::MemoryBlock& program)
{
    copyBlockFrom (record, program);
    const auto n = juce::jlimit (0, maxLayers, getLayerCount());
    for (int k = 0; k < n; ++k)
        layers[k]->setData (copyBlockRange (record, getLayerOffset (k), layerSize));
}

bool ObjProgramEditClass::hasRecord() const
{
    return record.getSize() > 99;
}

void ObjProgramEditClass::setLayerData (const juce::MemoryBlock& block, int layer, bool notify)
{
    if (layer < 0 || layer >= maxLayers)
        return;
    layers[layer]->setData (block);
    notifyChange (layer, notify);
}

void ObjProgramEditClass::setReceivedPart4 (const juce::MemoryBlock& block, bool notify)
{
    copyBlockFrom (virtualParamBlock, block);
    notifyChange (virtualParamBlockReceived, notify);
}

void ObjProgramEditClass::notifyReceivedYH4Part (const juce::MemoryBlock& block, bool notify)
{
    const auto count = juce::jmin ((int) block.getSize(), organSize);
    for (int k = 0; k < count; ++k)
        writeBlockByte (record, organStart + k, readBlockByte (block, k));
    notifyChange (organBlockReceived, notify);
}

void ObjProgramEditClass::setReceivedPart6 (const juce::MemoryBlock& block, bool notify)
{
    copyBlockFrom (arpBlock, block);
    notifyChange (arpBlockReceived, notify);
}

void ObjProgramEditClass::setReceivedPart11 (const juce::MemoryBlock& block, bool notify)
{
    padRecord = sliceBlockToArray (block, 0);
    notifyChange (padBlockReceived, notify);
}

void ObjProgramEditClass::setCommonBlock (const juce::MemoryBlock& block, bool notify)
{
    const auto count = juce::jmin ((int) block.getSize(), commonSize);
    for (int k = 0; k < count; ++k)
        writeBlockByte (record, commonStart + k, readBlockByte (block, k));
    notifyChange (commonBlockWritten, notify);
}

void ObjProgramEditClass::notifyCode34 (const juce::MemoryBlock&, bool notify)
{
    notifyChange (code34, notify);
}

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
    return readBlockByte (record, 60);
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

namespace
{
int signedWord (const juce::MemoryBlock& block, int offset)
{
    return (int) (juce::int16) readBlockWord16BE (block, offset);
}
} // namespace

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

juce::Array<int> ObjProgramEditClass::partsHoldingByte (int offset)
{
    juce::Array<int> parts;
    if (juce::isPositiveAndBelow (offset - commonStart, commonSize))
        parts.add (commonBlockWritten);
    if (juce::isPositiveAndBelow (offset - organStart, organSize))
        parts.add (organBlockReceived);
    return parts;
}

void ObjProgramEditClass::writeEdit (int offset, int value, bool word)
{
    if (word)
        writeBlockWord16BE (record, offset, value & 0xffff);
    else
        writeBlockByte (record, offset, value);
    for (int k = 0; k < (word ? 2 : 1); ++k)
        for (auto part : partsHoldingByte (offset + k))
            pendingAnswers.noteEdit (part);
}

bool ObjProgramEditClass::takeAnswer (int partCode)
{
    if (pendingAnswers.take (partCode))
        return true;
    announceChange (changeOutdatedBase + partCode);
    return false;
}

void ObjProgramEditClass::setRecordByte (int offset, int value)
{
    writeEdit (offset, value);
}

void ObjProgramEditClass::setRecordWord16 (int offset, int value)
{
    writeEdit (offset, value, true);
}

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

void ObjProgramEditClass::setNameSectionByte (int pos, int value)
{
    if (nameSectionPresent() && rangeInside (pos, 1, (size_t) getParamNameSectionLength()))
        writeBlockByte (record, getParamNameSectionOffset() + pos, value);
}

void ObjProgramEditClass::setNameSectionWord16 (int pos, int value)
{
    if (nameSectionPresent() && rangeInside (pos, 2, (size_t) getParamNameSectionLength()))
        writeBlockWord16BE (record, getParamNameSectionOffset() + pos, value & 0xffff);
}

int ObjProgramEditClass::getNameSectionHead() const
{
    return getNameSectionWord16 (0) & 0xffff;
}

int ObjProgramEditClass::getVirtualParamCount() const
{
    return getNameSectionWord16 (2) & 0xffff;
}

bool ObjProgramEditClass::isVirtualParamIndexValid (int n) const
{
    return n >= 0 && n < getVirtualParamCount();
}

int ObjProgramEditClass::getVirtualParamEntryOffset (int n) const
{
    if (!nameSectionPresent())
        return 0;
    const auto start = (juce::int64) getParamNameSectionOffset() + 4;
    const auto last = juce::jmin (n, getVirtualParamCount());
    juce::int64 sum = 0;
    for (int k = 0; k < last && start + sum < (juce::int64) record.getSize(); ++k)
        sum += (readBlockByte (record, (int) (start + sum) + 7) & 0xff) + 8;
    return (int) sum;
}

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

void ObjProgramEditClass::setVirtualParamNameLength (int n, int length)
{
    if (const auto p = entryPosition (n); p >= 0)
        writeBlockWord16BE (record, p + 6, length & 0xffff);
}

juce::String ObjProgramEditClass::getVirtualParamName (int n) const
{
    const auto p = entryPosition (n);
    if (p < 0)
        return {};
    const auto length = readBlockByte (record, p + 7) & 0xff;
    juce::String name;
    for (int k = 0; k < length; ++k)
        if (const auto c = readBlockByte (record, p + 8 + k) & 0xff; c != 0)
            name << juce::String::charToString ((juce::juce_wchar) c);
    return name;
}

int ObjProgramEditClass::mapNameCharacter (juce::juce_wchar c)
{
    return c >= 20 && c <= 159 ? (int) c : 32;
}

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
    writeBlockWord16BE (record, entry + 6, (int) bytes.getSize());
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
        writeBlockByte (record, getAssignmentSectionOffset() + pos, value);
}

void ObjProgramEditClass::setAssignmentWord16 (int pos, int value)
{
    if (assignmentSectionPresent() && rangeInside (pos, 2, (size_t) getAssignmentSectionLength()))
        writeBlockWord16BE (record, getAssignmentSectionOffset() + pos, value & 0xffff);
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
        if (entryPosition (n) < 0)
            break;
        names.add (getVirtualParamName (n));
        ids.add (getVirtualParamId (n));
    }
}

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
        values.add ((value & 0x80) != 0 ? 0 : value);
        subsystems.add (getAssignmentSubsystem (r));
    }
    return rows;
}

void ObjProgramEditClass::parseVirtualParamSections()
{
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

// ------------------------------------------------------------------------------------------------
// Drum pads

int ObjProgramEditClass::getPadParameter (int id, int entry, int pad)
{
    if (padRecord.size() < 200)
        padRecord.insertMultiple (-1, 0, 400 - padRecord.size());

    const auto byteAt = [this] (juce::int64 i) -> int
    { return i < 0 || i >= padRecord.size() ? 0 : (int) padRecord.getUnchecked ((int) i); };
    const auto padByte = [&] (int base)
    { return byteAt ((juce::int64) base + 8 * (juce::int64) pad + entry); };

    switch (id)
    {
        case padsControl:
            return smallSigned (byteAt (19));
        case padsChannel:
            return smallSigned (byteAt (27));
        case velocityMode:
            return smallSigned (byteAt (287));
        case padKey:
            return smallSigned (padByte (28));
        case padVelocity:
            return smallSigned (padByte (164));
        case singlePadMode:
            return byteAt (291);
        case padsProgram:
            return byteAt (22) * 256 + byteAt (23);
        default:
            return 0;
    }
}

// ------------------------------------------------------------------------------------------------
// Name tables

juce::String ObjProgramEditClass::getCategoryLongName (int category)
{
    static const char* const names[] = { "-----------",   "PIANO",          "E. PIANO",      "CLAV",
                                         "ORGAN",         "STRINGS / PADS", "BRASS / WINDS", "VOICES / MISC",
                                         "LEADS / SYNTH", "GUITAR / BASS",  "DRUMS / PERC" };
    if (category >= 0 && category < (int) std::size (names))
        return names[category];
    return juce::String (category);
}

juce::String ObjProgramEditClass::getSubCategoryName (int category, int sub)
{
    return ObjBankCore::getProgramSubCategoryName (category, sub);
}

juce::String ObjProgramEditClass::getAssignmentSubsystemName (int row) const
{
    return VirtualParamTable::getFxSlotName (getAssignmentSubsystem (row));
}

juce::String ObjProgramEditClass::getAssignmentValueText (int row) const
{
    const auto value = getAssignmentValue (row);
    return value <= 127 ? juce::String (value) : juce::String ("NONE");
}

juce::String ObjProgramEditClass::getAssignmentParamName (int row) const
{
    if (getAssignmentCount() < 1)
        return {};
    const auto id = getAssignmentParamId (row);
    const auto count = getVirtualParamCount();
    for (int n = 0; n < count; ++n)
    {
        if (entryPosition (n) < 0)
            break;
        if (getVirtualParamId (n) == id)
            return getVirtualParamName (n);
    }
    return {};
}

juce::String ObjProgramEditClass::getDescriptionLabel()
{
    return "Program Description";
}

juce::String ObjProgramEditClass::getEmptyLabel (int)
{
    return "-";
}

juce::String ObjProgramEditClass::getControlDestinationShortName (int id)
{
    for (const auto& d : destinations)
        if (d.id == id)
            return d.shortName;
    return {};
}

juce::String ObjProgramEditClass::getControlDestinationLongName (int id)
{
    for (const auto& d : destinations)
        if (d.id == id)
            return d.longName;
    return {};
}

int ObjProgramEditClass::getControlDestinationId (int index)
{
    return index >= 0 && index < (int) std::size (destinations) ? destinations[index].id : 0;
}

void ObjProgramEditClass::collectLayerControlSources (juce::StringArray& names,
                                                      juce::Array<int>& sources) const
{
    names.clear();
    sources.clear();
    const auto n = juce::jlimit (0, maxLayers, getLayerCount());
    for (int k = 0; k < n; ++k)
        for (const auto& d : destinations)
        {
            if (d.id >= layerSize)
                continue;
            const auto value = (int) layers[k]->getByteAt (d.id);
            if (value >= 1 && value <= 126)
            {
                names.add (d.shortName);
                sources.add (value);
            }
        }
}
