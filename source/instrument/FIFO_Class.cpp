/*
 * Encodes the block requests for the instrument and keeps the answers that object transfers bring
 * back. The request builders only choose message class, selector, kind and part; buildBlockRequest
 * lays out the bytes. Answers enter through storeTransferReply, which keeps the latest one and,
 * while someone listens, queues it until takeTransferReplies empties the queue. The last answer,
 * the queue, its counts and the listener count share replyLock. An answer that leaves without
 * being taken is reported to givenUpReads after the lock is released.
 */
#include "instrument/FIFO_Class.h"

#include "instrument/MakerProtocol.h"

#include <vector>

namespace
{
// Number 0 names no stored object, so the selector then carries what the caller passes: a channel
// for programs and FX chains, 0 for setups.
int storedOr (int number, int otherwise)
{
    return number != 0 ? maker::storedObjectSelector : otherwise;
}
} // namespace

FIFO_Class::FIFO_Class()
{
    // Sized once here, because the fill in startSequence only overwrites elements that already
    // exist.
    receivedMarks.resize (2560);
}

FIFO_Class::~FIFO_Class() = default;

void FIFO_Class::buildBlockRequest (juce::MemoryBlock& out, int number, int messageClass, int selector,
                                    int kind, int part)
{
    out.setSize (12);
    // setSize keeps old contents, so a reused block must be cleared for bytes 0 to 3 to be 0.
    out.fillWith (0);
    auto* b = static_cast<juce::uint8*> (out.getData());
    // The number travels as two groups of 7 bits, high one first: 300 gives 2 and 44. The masks
    // keep every byte below 0x80, so that F7 stays the only byte with its top bit set. Numbers
    // must not exceed 16383, as 16384 would encode like 0.
    const int high = number / 128;
    b[4] = (juce::uint8) (messageClass & 0x7F);
    b[5] = (juce::uint8) (high & 0x7F);
    b[6] = (juce::uint8) ((number - 128 * high) & 0x7F);
    b[7] = (juce::uint8) (selector & 0x7F);
    b[8] = (juce::uint8) (kind & 0x7F);
    b[9] = (juce::uint8) (part & 0x7F);
    b[10] = 0;
    b[11] = 0xF7;
}

void FIFO_Class::buildProgramRequest (juce::MemoryBlock& out, int number, int channel)
{
    buildBlockRequest (out, number, maker::messageClass::program, storedOr (number, channel),
                       maker::programKind::common, 0);
}

void FIFO_Class::buildProgramLayerRequest (juce::MemoryBlock& out, int number, int channel, int layer)
{
    buildBlockRequest (out, number, maker::messageClass::program, storedOr (number, channel),
                       maker::programKind::layer, layer);
}

void FIFO_Class::buildProgramSub2Request (juce::MemoryBlock& out, int number, int channel)
{
    buildBlockRequest (out, number, maker::messageClass::program, storedOr (number, channel),
                       maker::programKind::organ, 0);
}

void FIFO_Class::buildProgramSub3Request (juce::MemoryBlock& out, int number, int channel)
{
    buildBlockRequest (out, number, maker::messageClass::program, storedOr (number, channel),
                       maker::programKind::part3, 0);
}

void FIFO_Class::buildProgramVirtualParamRequest (juce::MemoryBlock& out, int number, int channel)
{
    // A negative number is treated like 0 here and asks for the channel's program, whereas
    // storedOr takes every number but 0 as stored.
    if (number > 0)
        buildBlockRequest (out, number, maker::messageClass::program, maker::storedObjectSelector,
                           maker::programKind::part4, 0);
    else
        buildBlockRequest (out, 0, maker::messageClass::program, channel, maker::programKind::part4, 0);
}

void FIFO_Class::buildProgramArpRequest (juce::MemoryBlock& out, int number, int channel)
{
    buildBlockRequest (out, number, maker::messageClass::program, storedOr (number, channel),
                       maker::programKind::part6, 0);
}

void FIFO_Class::buildProgramPadsRequest (juce::MemoryBlock& out, int number, int channel)
{
    buildBlockRequest (out, number, maker::messageClass::program, storedOr (number, channel),
                       maker::programKind::part11, 0);
}

void FIFO_Class::buildMasterRequest (juce::MemoryBlock& out)
{
    // The block kinds do not follow the order of the method names: this one asks for block3, Sub1
    // for block2, Sub2 for block1 and Sub3 for block4.
    buildBlockRequest (out, 0, maker::messageClass::master, 0, maker::masterKind::block3, 0);
}

void FIFO_Class::buildMasterSub1Request (juce::MemoryBlock& out)
{
    buildBlockRequest (out, 0, maker::messageClass::master, 0, maker::masterKind::block2, 0);
}

void FIFO_Class::buildMasterSub2Request (juce::MemoryBlock& out)
{
    buildBlockRequest (out, 0, maker::messageClass::master, 0, maker::masterKind::block1, 0);
}

void FIFO_Class::buildMasterSub3Request (juce::MemoryBlock& out)
{
    buildBlockRequest (out, 0, maker::messageClass::master, 0, maker::masterKind::block4, 0);
}

void FIFO_Class::buildInfoRequest (juce::MemoryBlock& out, int number, int channel, int part)
{
    // The part counts only for the edit buffer; a stored object is asked for with part 0 whatever
    // the caller gives.
    if (number != 0)
        buildBlockRequest (out, number, maker::messageClass::info, maker::storedObjectSelector,
                           maker::infoKind::storedObject, 0);
    else
        buildBlockRequest (out, 0, maker::messageClass::info, channel, maker::infoKind::editBuffer, part);
}

void FIFO_Class::buildMultiRequest (juce::MemoryBlock& out, int number)
{
    buildBlockRequest (out, number, maker::messageClass::setup, storedOr (number, 0),
                       maker::setupKind::header, 0);
}

void FIFO_Class::buildMultiSub1Request (juce::MemoryBlock& out, int number)
{
    buildBlockRequest (out, number, maker::messageClass::setup, storedOr (number, 0),
                       maker::setupKind::common, 0);
}

void FIFO_Class::buildMultiZoneRequest (juce::MemoryBlock& out, int number, int zone)
{
    buildBlockRequest (out, number, maker::messageClass::setup, storedOr (number, 0), maker::setupKind::zone,
                       zone);
}

void FIFO_Class::buildMultiSub3Request (juce::MemoryBlock& out, int number)
{
    buildBlockRequest (out, number, maker::messageClass::setup, storedOr (number, 0), maker::setupKind::part3,
                       0);
}

void FIFO_Class::buildMultiSub5Request (juce::MemoryBlock& out, int number, int zone)
{
    buildBlockRequest (out, number, maker::messageClass::setup, storedOr (number, 0),
                       maker::setupKind::controllerTable, zone);
}

void FIFO_Class::buildMultiInfoRequest (juce::MemoryBlock& out, int number)
{
    buildBlockRequest (out, number, maker::messageClass::setup, number > 0 ? maker::storedObjectSelector : 0,
                       maker::setupKind::part51, 0);
}

void FIFO_Class::buildFxChainRequest (juce::MemoryBlock& out, int number, int channel, int part)
{
    // As with the information request, the part is sent only for number 0.
    buildBlockRequest (out, number, maker::messageClass::fxChain, storedOr (number, channel),
                       maker::fxChainKind::common, number != 0 ? 0 : part);
}

void FIFO_Class::buildFxChainPartRequest (juce::MemoryBlock& out, int number, int channel, int n, int part)
{
    // Here n selects the block kind, while part still goes into byte 9.
    buildBlockRequest (out, number, maker::messageClass::fxChain, storedOr (number, channel),
                       maker::fxChainKind::part (n), number != 0 ? 0 : part);
}

void FIFO_Class::buildStoredOnly (juce::MemoryBlock& out, int number, int messageClass, int kind)
{
    // With number 0 a fresh block stays empty, but a reused one still holds its previous request,
    // so callers should pass an empty block and check its size.
    if (number != 0)
        buildBlockRequest (out, number, messageClass, maker::storedObjectSelector, kind, 0);
}

void FIFO_Class::buildClass8Request (juce::MemoryBlock& out, int number)
{
    buildStoredOnly (out, number, 8, 0);
}

void FIFO_Class::buildClass9Request (juce::MemoryBlock& out, int number)
{
    buildStoredOnly (out, number, 9, 0);
}

void FIFO_Class::buildClass10Request (juce::MemoryBlock& out, int number)
{
    buildStoredOnly (out, number, 10, 0);
}

void FIFO_Class::buildClass12Request (juce::MemoryBlock& out, int number)
{
    // Kind 2, where the other stored-only classes use kind 0.
    buildStoredOnly (out, number, 12, 2);
}

void FIFO_Class::buildClass14Request (juce::MemoryBlock& out, int number)
{
    buildStoredOnly (out, number, 14, 0);
}

void FIFO_Class::buildMasterNameMessage (juce::MemoryBlock& out)
{
    const juce::uint8 body[] = { 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x11, 0xF7 };
    out.replaceAll (body, sizeof (body));
}

void FIFO_Class::buildEmptyRequest (juce::MemoryBlock& out, int number, int)
{
    if (number <= 0)
        out.reset();
}

//==============================================================================
void FIFO_Class::storeTransferReply (const juce::MemoryBlock& answerWithoutF0)
{
    // The wire copy is built before the lock is taken, so allocating and copying do not hold up
    // other threads.
    juce::MemoryBlock wire (answerWithoutF0.getSize() + 1);
    wire[0] = (char) 0xF0;
    wire.copyFrom (answerWithoutF0.getData(), 1, answerWithoutF0.getSize());
    // Set under the lock and used after it. The wire block is moved away only when this is true,
    // so the report below can still read it otherwise.
    bool heard = false;
    std::vector<juce::MemoryBlock> madeRoom;
    {
        const juce::ScopedLock sl (replyLock);
        replyBuffer = answerWithoutF0;
        changeCode = changeAnswerStored;
        heard = listeners > 0;
        if (heard)
        {
            // The size is added before the move, since the block cannot be relied on afterwards.
            pendingReplyBytes += wire.getSize();
            pendingReplies.push_back (std::move (wire));
            // At least the newest answer stays, even if it alone exceeds the byte bound. With
            // 16384 queued, one more makes 16385 and the oldest leaves.
            while (pendingReplies.size() > 1 && ((int) pendingReplies.size() > maxPendingReplies ||
                                                 pendingReplyBytes > maxPendingReplyBytes))
            {
                pendingReplyBytes -= pendingReplies.front().getSize();
                madeRoom.push_back (std::move (pendingReplies.front()));
                pendingReplies.pop_front();
                ++droppedReplies;
            }
        }
    }
    // An answer owed to a given-up read is no longer owed once it came: one nobody hears (none
    // listens, or it made room in the queue) counts here; one taken from the queue, where it is
    // taken (GivenUpReads::setAside); one thrown away from the queue, there (dropTransferReplies).
    if (!heard)
        givenUpReads.passUnheard (wire);
    for (const auto& answer : madeRoom)
        givenUpReads.passUnheard (answer);
    // Several calls before the message loop runs can end in one callback, so a listener has to
    // take the whole queue, not one answer per message.
    sendChangeMessage();
}

void FIFO_Class::beginListening()
{
    const juce::ScopedLock sl (replyLock);
    ++listeners;
}

void FIFO_Class::endListening()
{
    bool last = false;
    {
        const juce::ScopedLock sl (replyLock);
        // Held at 0, because a negative count would let a later beginListening leave isListening
        // false.
        listeners = juce::jmax (0, listeners - 1);
        last = listeners == 0;
    }
    // Runs after the inner scope has released the lock, so passUnheard is not called under it.
    if (last)
        dropTransferReplies();
}

void FIFO_Class::dropTransferReplies()
{
    // The queue is already empty when the first answer is reported; the returned array lives until
    // the loop ends.
    for (const auto& answer : takeTransferReplies())
        givenUpReads.passUnheard (answer);
}

bool FIFO_Class::isListening() const
{
    const juce::ScopedLock sl (replyLock);
    return listeners > 0;
}

int FIFO_Class::getNumPendingReplies() const
{
    const juce::ScopedLock sl (replyLock);
    return (int) pendingReplies.size();
}

size_t FIFO_Class::getPendingReplyBytes() const
{
    const juce::ScopedLock sl (replyLock);
    // Counts wire bytes, so each answer includes its leading F0.
    return pendingReplyBytes;
}

int FIFO_Class::getNumDroppedReplies() const
{
    const juce::ScopedLock sl (replyLock);
    // Taking or dropping the queue does not lower this count.
    return droppedReplies;
}

int FIFO_Class::getReplyWireByte (int wireIndex) const
{
    const juce::ScopedLock sl (replyLock);
    // F0 is returned even before an answer has been stored.
    if (wireIndex == 0)
        return 0xF0;
    // Wire index 1 is byte 0 of the buffer, so an index equal to the size is still valid: with 5
    // bytes stored, index 5 reads the last one and 6 gives 0.
    if (wireIndex < 0 || (size_t) wireIndex > replyBuffer.getSize())
        return 0;
    return static_cast<const juce::uint8*> (replyBuffer.getData())[wireIndex - 1];
}

juce::MemoryBlock FIFO_Class::getReplyWireMessage() const
{
    const juce::ScopedLock sl (replyLock);
    juce::MemoryBlock wire;
    // The length of 1 keeps the string's terminating zero out of the message.
    wire.append ("\xF0", 1);
    wire.append (replyBuffer.getData(), replyBuffer.getSize());
    return wire;
}

juce::Array<juce::MemoryBlock> FIFO_Class::takeTransferReplies()
{
    std::deque<juce::MemoryBlock> queued;
    {
        const juce::ScopedLock sl (replyLock);
        // Swapping takes the whole queue in one short step, and the byte count is reset under the
        // same lock so that both stay in step. The answers are moved into the array afterwards,
        // without the lock.
        queued.swap (pendingReplies);
        pendingReplyBytes = 0;
    }
    juce::Array<juce::MemoryBlock> taken;
    taken.ensureStorageAllocated ((int) queued.size());
    for (auto& answer : queued)
        taken.add (std::move (answer));
    return taken;
}
