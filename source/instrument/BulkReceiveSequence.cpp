// The receive sequence: preparing, starting and cancelling a transfer, the requests it sends, and
// which answer goes where (the answers themselves: BulkReceiveSequence_Answers.cpp).

#include "instrument/BulkReceiveSequence.h"

#include "instrument/BulkReceiveSequence_Wire.h"
#include "instrument/MakerProtocol.h"
#include "instrument/WT5Class.h"
#include "objects/ObjectTypes.h"

using transferwire::byteAt;
using transferwire::groups2;
using transferwire::sizeOf;

BulkReceiveSequence::BulkReceiveSequence (WT5Class& r, Sender send)
    : root (r)
    , fifo (*r.fifo)
    , sender (std::move (send))
    , givenUp (fifo.givenUpReads)
{
    nameBytes.setSize (nameLength, true);
    // Answers kept from before this sequence belong to no request of it.
    fifo.dropTransferReplies();
    fifo.beginListening();
    fifo.addChangeListener (this);
}

BulkReceiveSequence::~BulkReceiveSequence()
{
    givenUp.forget (*this);
    fifo.removeChangeListener (this);
    fifo.endListening();
}

//==============================================================================
// Preparing and starting

void BulkReceiveSequence::startTransfer (int type, int newDirection, int number, int single)
{
    singleObject = single;
    chainStarted = false;
    resetCounts();
    if (single == 1)
    {
        currentId = fromId = toId = number;
        return;
    }

    if (type == allObjectsType)
    {
        objectType = objtype::program;
        allObjects = true;
    }
    else
    {
        objectType = type;
        allObjects = false;
    }

    const int first = defaultFirstId (type);
    const int last = defaultLastId (objectType);
    direction = newDirection;

    if (first < last)
    {
        fromId = first;
        toId = last;
    }
    else if (first == last)
    {
        fromId = first;
        toId = first + 1;
    }
    else
    {
        fromId = last;
        toId = first;
    }

    currentId = fromId;
    if (direction == directionReceive)
    {
        showProgress();
        title = "Receive " + typeName (objectType);
    }
    else if (direction == directionTransmit)
        title = "Transmit " + typeName (objectType);

    fromField = fromId;
    toField = toId;
    setStatus ({});
}

void BulkReceiveSequence::setRangeFields (int from, int to)
{
    fromField = from;
    toField = to;
}

void BulkReceiveSequence::resetCounts()
{
    skippedCount = 0;
    damagedCount = 0;
    refusedCount = 0;
    storedCount = 0;
    emptyCount = 0;
    refusalCounted = false;
    lastStoredType = lastStoredNumber = 0;
    checksumErrors = 0;
    lastNackReason = 0;
    strayAnswers = 0;
    cancelledWaitingFor = {};
    cancelledWaitingForMultiInfo = false;
    cancelledWhy = {};
}

void BulkReceiveSequence::startReceive()
{
    // Every type of "All Objects" starts from the fields as they were at START, clamped for it.
    const bool atStart = !chainStarted;
    if (!chainStarted)
    {
        chainFromField = fromField;
        chainToField = toField;
        chainStarted = allObjects;
    }
    else
    {
        fromField = chainFromField;
        toField = chainToField;
    }
    takeClampedRange (objectType, fromField, toField);
    if (atStart)
    {
        // A new receive: the result of the one before is over.
        rangeAskedFor = allObjects       ? juce::String ("All Objects")
                        : fromId == toId ? typeName (objectType) + " " + juce::String (fromId)
                                         : typeName (objectType) + " " + juce::String (fromId) + " to " +
                                               juce::String (toId);
        rangeReceiveRunning = true;
        fifo.lastReceive = {};
    }
    beginRange (objectType, fromId, toId);
}

void BulkReceiveSequence::takeClampedRange (int type, int first, int last)
{
    clampRange (type, first, last);
    fromField = fromId = currentId = first;
    toField = toId = last;
}

void BulkReceiveSequence::beginRange (int type, int first, int last)
{
    beginInMode (type, first, last, FIFO_Class::modeGetBank);
}

void BulkReceiveSequence::beginNameRange (int type, int first, int last)
{
    objectType = type;
    takeClampedRange (type, first, last);
    beginInMode (type, fromId, toId, FIFO_Class::modeGetBankNames);
}

void BulkReceiveSequence::beginInMode (int type, int first, int last, int mode)
{
    cancelled = false;
    fifo.beginTransfer (type, first, last, mode);
    watchStalls (true);
    requestObject (type, first);
}

void BulkReceiveSequence::cancel()
{
    // A request for an object that is out when the transfer is cancelled (a read of one object, or
    // the object of a range that the run waits for) owes its answer. It is noted once the cancel is
    // done: the answers that waited behind one held back for the read are handed on then, and meet
    // a transfer that has ended and a result that is kept.
    const bool readGivenUp = readIsOut();
    const int givenUpType = fifo.transferType, givenUpNumber = fifo.transferId;
    cancelled = true;
    // Cancelled while the run waited for an answer: the result names what it waited for, and why
    // as far as it knows (what came instead, or nothing for the stall delay), also before the notice
    // says so.
    if (watchingStalls && fifo.awaited != FIFO_Class::Awaited::nothing)
    {
        cancelledWaitingFor = askedFor;
        cancelledWaitingForMultiInfo = askedForMultiInfo;
        cancelledWhy = stallCause (stall != Stall::none ? stall : lastStray);
    }
    keepResult();
    watchStalls (false);
    multiInfoQueue.clearQuick();
    if (fifo.transferActive)
        fifo.finishTransfer();
    fifo.awaited = FIFO_Class::Awaited::nothing;
    fifo.transferId = 0;
    if (readGivenUp)
        givenUp.giveUp (givenUpType, givenUpNumber, fifo.askedAt);
}

bool BulkReceiveSequence::readIsOut() const
{
    return fifo.transferActive &&
           (fifo.awaited == FIFO_Class::Awaited::info || fifo.awaited == FIFO_Class::Awaited::piece);
}

void BulkReceiveSequence::noteGivenUpRead()
{
    if (!readIsOut())
        return;
    givenUp.giveUp (fifo.transferType, fifo.transferId, fifo.askedAt);
    // Given up: nothing is waited for any more, so a cancel that follows owes no second answer.
    fifo.awaited = FIFO_Class::Awaited::nothing;
}

//==============================================================================
// Steps

void BulkReceiveSequence::send (const juce::MemoryBlock& body)
{
    if (watchingStalls)
    {
        // Every request is progress: what came instead of the last answer is over, and the wait for
        // this one starts now.
        ++requestsSent;
        // Named now: an opener's CANCEL may move the transfer state's number before the dialog
        // hears it.
        askedFor = waitedFor();
        askedForMultiInfo = fifo.awaited == FIFO_Class::Awaited::multiInfo;
        lastStray = Stall::none;
        showStall (Stall::none);
        startTimer (stallDelayMs);
    }
    if (sender != nullptr)
        sender (body);
}

void BulkReceiveSequence::setStatus (const juce::String& text)
{
    statusText = text;
    if (onStatus != nullptr)
        onStatus();
}

void BulkReceiveSequence::showProgress()
{
    if (objectName.isNotEmpty())
        setStatus ("Receiving ID#: " + juce::String (fifo.transferId) + " " + objectName);
    else
        setStatus ("Checking...  ID#: " + juce::String (fifo.transferId));
}

void BulkReceiveSequence::requestObject (int type, int number)
{
    fifo.resendPending = false;
    if (!fifo.transferActive)
        return;

    if (number > fifo.lastId)
    {
        if (!multiInfoQueue.isEmpty())
            requestNextMultiInfo();
        else
        {
            fifo.finishTransfer();
            fifo.clearAwaiting();
            finishType();
        }
        return;
    }

    fifo.transferType = type;
    fifo.transferId = number;
    fifo.expectedSize = 0;
    fifo.objectData.reset();
    fifo.awaited = FIFO_Class::Awaited::info;
    fifo.askedAt = fifo.now();
    fifo.pieceAskedAgain = false;
    refusalCounted = false;
    // The status line follows the object asked for (its name comes with its "Info"), so that
    // while the receive waits it names the object the notice names.
    objectName = {};
    showProgress();
    send (buildOpenObject (type, number));
}

void BulkReceiveSequence::requestPiece (int offset, int pieceSize)
{
    fifo.transferOffset = offset;
    fifo.pieceOffset = offset;
    fifo.pieceSize = pieceSize;
    fifo.awaited = FIFO_Class::Awaited::piece;
    fifo.askedAt = fifo.now();
    showProgress();
    send (buildDump (fifo.transferType, fifo.transferId, offset, pieceSize));
}

void BulkReceiveSequence::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &fifo)
        return;
    // Change messages coalesce: every answer queued since the last one is handled, oldest first.
    for (const auto& answer : fifo.takeTransferReplies())
        handleAnswer (answer);
}

void BulkReceiveSequence::handleAnswer (const juce::MemoryBlock& message)
{
    const int messageClass = byteAt (message, 5);
    if (messageClass == maker::messageClass::transfer || messageClass == maker::messageClass::transferAlt)
    {
        onTransferMessage (message);
        return;
    }

    const auto withoutF0 = FIFO_Class::copyBlockRange (message, 1, sizeOf (message));
    if (byteAt (message, 11) != maker::answerFlag)
    {
        fifo.handleNonDataAnswer (withoutF0);
        return;
    }
    if (sizeOf (message) == maker::answerLength::headOnly)
        return;
    if (fifo.pendingCode < 2000)
        fifo.pendingCode = 0;

    const int number = byteAt (message, 6) * 128 + byteAt (message, 7);
    const int selector = byteAt (message, 8);
    const int kind = byteAt (message, 9);

    if (messageClass == maker::messageClass::setup && selector == maker::storedObjectSelector &&
        kind == maker::setupKind::storedSetup)
    {
        // Only the multi info asked for, while the transfer runs.
        if (!fifo.transferActive || fifo.awaited != FIFO_Class::Awaited::multiInfo ||
            number != fifo.multiInfoNumber)
        {
            noteStray (fifo.awaited == FIFO_Class::Awaited::multiInfo ? Stall::otherObject : Stall::notAsked,
                       objtype::setup, number);
            return;
        }
        fifo.awaited = FIFO_Class::Awaited::nothing;
        root.multiInfoBank.storeFromSysex (withoutF0);
        setStatus ("Receiving ID#: " + juce::String (number));
        requestNextMultiInfo();
        return;
    }

    if (selector == maker::storedObjectSelector)
    {
        if (fifo.sequenceActive)
            fifo.handleSequenceAnswer (withoutF0, number, messageClass, kind);
        else
            fifo.handleStoredAnswer (withoutF0, number, messageClass, kind);
        return;
    }

    switch (messageClass)
    {
        case maker::messageClass::program:
            fifo.handleProgramAnswer (withoutF0, kind);
            break;
        case maker::messageClass::master:
            fifo.handleMasterAnswer (withoutF0, kind);
            break;
        case maker::messageClass::info:
            fifo.handleInformationAnswer (withoutF0, number, kind);
            break;
        case maker::messageClass::setup:
            fifo.handleMultiAnswer (withoutF0, kind);
            break;
        default:
            break;
    }
}

void BulkReceiveSequence::onTransferMessage (const juce::MemoryBlock& message)
{
    if (!givenUp.setAside (message, *this))
        takeTransferMessage (message);
}

void BulkReceiveSequence::takeTransferMessage (const juce::MemoryBlock& message)
{
    switch (byteAt (message, 6))
    {
        case maker::transfer::load:
            fifo.clearAwaiting();
            onLoad (message);
            break;
        case maker::transfer::dack:
            fifo.clearAwaiting();
            fifo.onDack (message);
            break;
        case maker::transfer::nack:
            fifo.clearAwaiting();
            onNack (message);
            break;
        case maker::transfer::info:
            fifo.clearAwaiting();
            onInfo (message);
            break;
        default:
            break;
    }
}

bool BulkReceiveSequence::matchesOutstanding (const juce::MemoryBlock& message) const
{
    return fifo.transferActive && groups2 (message, 8) == fifo.transferType &&
           groups2 (message, 10) == fifo.transferId;
}

bool BulkReceiveSequence::answersOutstanding (const juce::MemoryBlock& message, FIFO_Class::Awaited what)
{
    if (matchesOutstanding (message) && fifo.awaited == what)
        return true;
    noteStray (matchesOutstanding (message) ? Stall::notAsked : Stall::otherObject, message);
    return false;
}
