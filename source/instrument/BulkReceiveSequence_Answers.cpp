// The receive sequence's answers: what an "Info", a "Load" and a "Nack" do, the next object, storing
// what came, the multi infos of received setups, and the end of a type with its result.

#include "instrument/BulkReceiveSequence.h"

#include "instrument/BulkReceiveSequence_Wire.h"
#include "instrument/WT5Class.h"
#include "objects/ObjectTypes.h"
#include "objects/SysexPacking.h"

using transferwire::byteAt;
using transferwire::groups3;
using transferwire::sizeOf;

void BulkReceiveSequence::onInfo (const juce::MemoryBlock& message)
{
    // Type, number and size must all be there, and it must answer the "Open Object" that is out.
    if (sizeOf (message) < 16)
    {
        noteStray (Stall::cutShort, message);
        return;
    }
    if (!answersOutstanding (message, FIFO_Class::Awaited::info))
        return;

    fifo.transferSize = groups3 (message, 12);

    // The name: 20 characters from byte 16; a byte below 20, the closing F7 and missing bytes read
    // as blanks.
    nameBytes.setSize (nameLength, false);
    auto* name = static_cast<juce::uint8*> (nameBytes.getData());
    juce::String text;
    for (int i = 0; i < nameLength; ++i)
    {
        const int k = 16 + i;
        int b = k < sizeOf (message) - 1 ? byteAt (message, k) : ' ';
        if (b < 20 || b > 127)
            b = ' ';
        name[i] = (juce::uint8) b;
        text += juce::String::charToString ((juce::juce_wchar) b);
    }
    objectName = text;
    fifo.objectData.reset();

    if (fifo.transferMode == FIFO_Class::modeGetBankNames)
    {
        // A name walk asks for no data: the name is shown and the next number follows, so the walk
        // does not stop at its first object.
        showProgress();
        nextObject();
        return;
    }
    if (fifo.transferMode != FIFO_Class::modeGetBank && fifo.transferMode != FIFO_Class::modeGetOne)
    {
        fifo.awaited = FIFO_Class::Awaited::nothing;
        return;
    }

    fifo.expectedSize = fifo.transferSize;
    if (fifo.expectedSize <= 0)
    {
        // An empty object: there is nothing to ask for, so the next number follows.
        ++emptyCount;
        showProgress();
        nextObject();
        return;
    }
    requestPiece (0, juce::jmin (fifo.transferSize, maxPieceSize));
}

void BulkReceiveSequence::onLoad (const juce::MemoryBlock& message)
{
    const int n = sizeOf (message);
    // Header to byte 17, checksum pair and F7.
    if (n < 21)
    {
        noteStray (Stall::cutShort, message);
        return;
    }
    if (!answersOutstanding (message, FIFO_Class::Awaited::piece))
        return;
    const int offset = groups3 (message, 12);
    if (offset != fifo.pieceOffset || offset != sizeOf (fifo.objectData) || fifo.expectedSize <= 0)
    {
        noteStray (Stall::notAsked, message);
        return;
    }

    fifo.transferOffset = offset;
    fifo.transferSize = groups3 (message, 15);

    const auto packed = FIFO_Class::copyBlockRange (message, 18, n - 3);
    const int checksum = byteAt (message, n - 3) + 128 * byteAt (message, n - 2);
    if (FIFO_Class::packedChecksum (packed) != checksum)
    {
        ++checksumErrors;
        setStatus ("Checksum error ID#: " + juce::String (fifo.transferId));
        if (!fifo.pieceAskedAgain)
        {
            fifo.pieceAskedAgain = true;
            send (buildDump (fifo.transferType, fifo.transferId, fifo.pieceOffset, fifo.pieceSize));
            return;
        }
        // Asked twice and damaged twice: the object is not what the instrument holds, so it is not
        // stored (the local copy stays as it was) and its other pieces are not asked for.
        ++damagedCount;
        skipObject();
        return;
    }
    fifo.pieceAskedAgain = false;

    const auto data = unpackSysex8to7 (packed);
    const int dataLength = sizeOf (data);

    // Data two or more bytes shorter than the piece's size field: the object is not stored.
    if (fifo.transferSize - dataLength > 1)
    {
        skipObject();
        return;
    }

    juce::MemoryBlock object;
    if (offset == 0 && dataLength >= fifo.expectedSize)
        object = FIFO_Class::copyBlockRange (data, 0, fifo.expectedSize);
    else
    {
        const int room = fifo.expectedSize - sizeOf (fifo.objectData);
        const int take = juce::jmin (fifo.transferSize, dataLength, room);
        if (take <= 0)
        {
            skipObject();
            return;
        }
        fifo.objectData.append (data.getData(), (size_t) take);
        const int length = sizeOf (fifo.objectData);
        if (length < fifo.expectedSize)
        {
            requestPiece (length, juce::jmin (maxPieceSize, fifo.expectedSize - length));
            fifo.markAwaiting();
            return;
        }
        object = fifo.objectData;
    }

    if (!storeReceivedObject (fifo.transferType, fifo.transferId, object, nameBytes) &&
        hasBankEntry (fifo.transferType))
        ++skippedCount;
    nextObject();
}

void BulkReceiveSequence::skipObject()
{
    ++skippedCount;
    nextObject();
}

void BulkReceiveSequence::nextObject()
{
    fifo.awaited = FIFO_Class::Awaited::nothing;
    fifo.expectedSize = 0;
    fifo.objectData.reset();
    if (fifo.transferMode == FIFO_Class::modeGetBankNames || fifo.transferMode == FIFO_Class::modeGetBank)
    {
        fifo.transferId += 1;
        requestObject (fifo.transferType, fifo.transferId);
        fifo.markAwaiting();
    }
    else if (fifo.transferMode == FIFO_Class::modeGetOne)
    {
        // One object asked for by its owner: its multi info is not asked for, and nothing may wait
        // to go out with the next read.
        multiInfoQueue.clearQuick();
        fifo.finishTransfer();
    }
}

void BulkReceiveSequence::onNack (const juce::MemoryBlock& message)
{
    if (!refusesOutstanding (message))
        return;
    lastNackReason = byteAt (message, nackReasonByte);
    countRefusal();
    // "Bad type or id" is how the instrument says that it holds nothing at that number.
    if (lastNackReason == nackBadTypeOrId)
        passEmptyNumber();
    else
        waitAfterRefusal();
}

bool BulkReceiveSequence::refusesOutstanding (const juce::MemoryBlock& message)
{
    // The reason byte must be there; a "Nack" that names an object must name the one asked for.
    const int n = sizeOf (message);
    if (n < nackReasonByte + 2)
    {
        noteStray (Stall::cutShort, message);
        return false;
    }
    if (!fifo.transferActive)
        return false;
    if (fifo.awaited != FIFO_Class::Awaited::info && fifo.awaited != FIFO_Class::Awaited::piece)
    {
        noteStray (Stall::notAsked, message);
        return false;
    }
    if (n >= 13 && !matchesOutstanding (message))
    {
        noteStray (Stall::otherObject, message);
        return false;
    }
    return true;
}

void BulkReceiveSequence::countRefusal()
{
    // A refusal that comes twice for one request counts once; a number the instrument holds nothing
    // at is empty there, not refused.
    if (refusalCounted)
        return;
    if (lastNackReason == nackBadTypeOrId)
        ++emptyCount;
    else
        ++refusedCount;
    refusalCounted = true;
}

void BulkReceiveSequence::waitAfterRefusal()
{
    if (watchingStalls)
    {
        lastStray = Stall::refused;
        if (stall != Stall::none)
            showStall (Stall::refused);
    }
    // A range waits until CANCEL. One object asked for by its owner has no CANCEL and nothing else
    // to wait for: the refusal ends it.
    if (fifo.transferMode == FIFO_Class::modeGetOne)
    {
        objectName = {};
        nextObject();
    }
}

void BulkReceiveSequence::passEmptyNumber()
{
    objectName = {};
    // A name walk only reads: the local copy of an object the instrument lacks stays.
    if (fifo.transferMode != FIFO_Class::modeGetBankNames)
        removeLocalObject (fifo.transferType, fifo.transferId);
    showProgress();
    fifo.awaited = FIFO_Class::Awaited::nothing;
    fifo.expectedSize = 0;
    fifo.objectData.reset();
    fifo.transferId += 1;
    fifo.markAwaiting();
    requestObject (fifo.transferType, fifo.transferId);
}

bool BulkReceiveSequence::storeReceivedObject (int type, int number, const juce::MemoryBlock& data,
                                               const juce::MemoryBlock& nameBlock)
{
    if (!hasBankEntry (type))
        return false;
    auto* core = root.getBankCore (type);
    if (core == nullptr)
        return false;
    const bool stored = core->replaceObjectFromParts (
        number, data, type == objtype::algorithm ? juce::MemoryBlock() : nameBlock);
    if (!stored)
        return false;
    ++storedCount;
    lastStoredType = type;
    lastStoredNumber = number;
    if (type == objtype::setup)
        multiInfoQueue.add ((juce::uint16) number);
    return true;
}

void BulkReceiveSequence::removeLocalObject (int type, int number)
{
    if (!hasBankEntry (type))
        return;
    if (auto* core = root.getBankCore (type))
        core->removeObjectBytes (number);
}

void BulkReceiveSequence::requestNextMultiInfo()
{
    if (!multiInfoQueue.isEmpty())
    {
        const int number = multiInfoQueue.removeAndReturn (0);
        fifo.awaited = FIFO_Class::Awaited::multiInfo;
        fifo.multiInfoNumber = number;
        setStatus ("Receiving ID#: " + juce::String (number));
        juce::MemoryBlock request;
        FIFO_Class::buildMultiInfoRequest (request, number);
        send (request);
        return;
    }
    fifo.finishTransfer();
    fifo.clearAwaiting();
    finishType();
}

void BulkReceiveSequence::finishType()
{
    watchStalls (false);
    if (fifo.transferActive)
        fifo.finishTransfer();
    fifo.clearAwaiting();
    fifo.transferId = 0;

    if (allObjects)
    {
        const auto& chain = getAllObjectsChain();
        const int index = chain.indexOf (objectType);
        if (index >= 0 && index + 1 < chain.size())
        {
            currentId = fromId;
            objectType = chain[index + 1];
            title = "Receive " + typeName (objectType);
            startReceive();
            return;
        }
    }

    keepResult();
    if (skippedCount > 0)
        setStatus ("Finished - " + juce::String (skippedCount) +
                   (skippedCount == 1 ? " object" : " objects") + " not stored");
    if (singleObject != 1 && onEnd != nullptr)
        onEnd();
}

ReceiveResult BulkReceiveSequence::getResult() const
{
    ReceiveResult result;
    result.what = rangeAskedFor;
    result.stored = storedCount;
    result.damaged = damagedCount;
    result.unusable = skippedCount - damagedCount;
    result.empty = emptyCount;
    result.cancelled = cancelled;
    result.waitedFor = cancelledWaitingFor;
    result.waitedForMultiInfo = cancelledWaitingForMultiInfo;
    result.whyWaited = cancelledWhy;
    return result;
}

void BulkReceiveSequence::keepResult()
{
    if (!rangeReceiveRunning)
        return;
    rangeReceiveRunning = false;
    fifo.lastReceive = getResult();
}
