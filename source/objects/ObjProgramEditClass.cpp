/*
 * Holds one program while it is edited: the raw record, a separate object for each possible layer,
 * and blocks received for other parts. Received data is copied in and announced by a part code,
 * while edits are first noted in pendingAnswers, so that an answer requested before an edit can be
 * recognised as outdated. Announcements go into every registered queue and then out as a change
 * message.
 */
#include "objects/ObjProgramEditClass.h"

#include "objects/ObjProgramEditClass_Layout.h"

using namespace progrecord;

ObjProgramEditClass::ObjProgramEditClass()
{
    common = std::make_unique<SubObjProgramCommClass>();
    virtualParams = std::make_unique<VirtualParamTable>();
    // All layer objects exist from the start, so any index below maxLayers is valid whatever the
    // program's layer count.
    for (int k = 0; k < maxLayers; ++k)
        layers.add (new SubObjLayerClass());
}

ObjProgramEditClass::~ObjProgramEditClass()
{
    // A queue may outlive this object. Clearing its pointer keeps the queue's destructor from
    // reaching back into freed memory.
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
    // The swap leaves the queue empty, so each code is handed out once.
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
    // Queues are filled before the message goes out. JUCE may merge several messages into one
    // callback, but codes 3 and 32 announced in quick succession both wait in the queue.
    for (auto* queue : codeQueues)
        queue->codes.add (code);
    sendChangeMessage();
}

void ObjProgramEditClass::loadRecord (const juce::MemoryBlock& program)
{
    // Answers still under way belong to the program being replaced, so none of them may count as
    // current for the new one.
    pendingAnswers.outdateAll();
    copyBlockFrom (record, program);
    // The limit keeps a damaged count from indexing past the layer objects. Objects from n upwards
    // are left as they were.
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

void ObjProgramEditClass::importLayer (const juce::MemoryBlock& block, int layer)
{
    if (layer < 0 || layer >= maxLayers)
        return;
    // An import counts as an edit, unlike setLayerData, which also serves received data. The range
    // is checked above because the note is made before setLayerData does its own check.
    pendingAnswers.noteEdit (layer);
    setLayerData (block, layer, true);
}

void ObjProgramEditClass::keepLayerField (int layer, int field, int value)
{
    if (layer < 0 || layer >= maxLayers)
        return;
    pendingAnswers.noteEdit (layer);
    layers[layer]->setField (field, value);
}

void ObjProgramEditClass::setReceivedPart4 (const juce::MemoryBlock& block, bool notify)
{
    copyBlockFrom (virtualParamBlock, block);
    notifyChange (virtualParamBlockReceived, notify);
}

void ObjProgramEditClass::notifyReceivedYH4Part (const juce::MemoryBlock& block, bool notify)
{
    // A short block replaces only as many bytes as it has, and surplus bytes are ignored.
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
// Answers and the edits after their requests

juce::Array<int> ObjProgramEditClass::partsHoldingByte (int offset) const
{
    juce::Array<int> parts;
    // The tests are independent, so a byte shared by two parts reports both, and one outside them
    // all, such as a name byte, gives an empty list.
    if (juce::isPositiveAndBelow (offset - commonStart, commonSize))
        parts.add (commonBlockWritten);
    if (juce::isPositiveAndBelow (offset - organStart, organSize))
        parts.add (organBlockReceived);
    const auto layerCount = juce::jlimit (0, maxLayers, getLayerCount());
    if (juce::isPositiveAndBelow (offset - layerStart, layerSize * layerCount))
        parts.add ((offset - layerStart) / layerSize);
    const auto sectionsStart = (juce::int64) getParamNameSectionOffset();
    const auto sectionsEnd = (juce::int64) getAssignmentSectionOffset() + getAssignmentSectionLength();
    if (offset >= sectionsStart && offset < sectionsEnd)
        parts.add (virtualParamBlockReceived);
    return parts;
}

void ObjProgramEditClass::noteEditOf (int offset, int length)
{
    // Checked byte by byte because a word can straddle two parts: one at 566 ends layer 0 and
    // begins layer 1.
    for (int k = 0; k < length; ++k)
        for (auto part : partsHoldingByte (offset + k))
            pendingAnswers.noteEdit (part);
}

void ObjProgramEditClass::writeEdit (int offset, int value, bool word)
{
    // The parts are found before the write: a length the write changes moves the sections after it.
    noteEditOf (offset, word ? 2 : 1);
    if (word)
        writeBlockWord16BE (record, offset, value & 0xffff);
    else
        writeBlockByte (record, offset, value);
}

bool ObjProgramEditClass::takeAnswer (int partCode)
{
    return judgeAnswer (partCode, pendingAnswers.take (partCode));
}

bool ObjProgramEditClass::judgeAnswer (int partCode, bool current)
{
    // The outdated code still carries the part number, so a listener can tell which part was
    // affected. On false the caller must not apply the answer.
    if (!current)
        announceChange (changeOutdatedBase + partCode);
    return current;
}

bool ObjProgramEditClass::takeProgramAnswer (const juce::MemoryBlock& commonBlock)
{
    constexpr int layerCountInBlock = layerCountByte - commonStart;
    // A block too short to hold the layer count is judged as a single part, with no layers
    // expected after it.
    if (!juce::isPositiveAndBelow (layerCountInBlock, (int) commonBlock.getSize()))
        return takeAnswer (commonBlockWritten);
    // The layers that follow are the ones the block counts, whatever the buffer held when the
    // request went out; they answer this request only.
    const int layerCount = juce::jlimit (0, maxLayers, readBlockByte (commonBlock, layerCountInBlock) & 0xff);
    return judgeAnswer (commonBlockWritten, pendingAnswers.takeFirst (
                                                commonBlockWritten, PendingAnswers::firstCodes (layerCount)));
}

void ObjProgramEditClass::setRecordByte (int offset, int value)
{
    // Goes through writeEdit so that the parts holding this byte are noted as edited; no change is
    // announced.
    writeEdit (offset, value);
}
