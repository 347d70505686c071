#include "instrument/BulkReceiveSequence.h"

#include "instrument/MakerProtocol.h"
#include "instrument/WT5Class.h"
#include "objects/BlockAccess.h"
#include "objects/ObjectTypes.h"
#include "objects/SysexPacking.h"

namespace
{
constexpr int nameLength = 20;
// The highest number two 7-bit groups carry, for types without a bank of their own.
constexpr int wireMaxId = 16383;

// Byte k of a message, 0 to 255; 0 past its end.
int wireByte (const juce::MemoryBlock& m, int k)
{
    return readBlockByte (m, k) & 0xFF;
}

int size (const juce::MemoryBlock& m)
{
    return (int) m.getSize();
}

int groups2 (const juce::MemoryBlock& m, int k)
{
    return wireByte (m, k) + 128 * wireByte (m, k + 1);
}

int groups3 (const juce::MemoryBlock& m, int k)
{
    return wireByte (m, k) + 128 * wireByte (m, k + 1) + 16384 * wireByte (m, k + 2);
}

void append2 (juce::MemoryBlock& m, int value)
{
    const juce::uint8 g[] = { (juce::uint8) (value % 128), (juce::uint8) ((value / 128) & 0x7F) };
    m.append (g, sizeof (g));
}

void append3 (juce::MemoryBlock& m, int value)
{
    const juce::uint8 g[] = { (juce::uint8) (value % 128), (juce::uint8) ((value % 16384) / 128),
                              (juce::uint8) ((value / 16384) & 0x7F) };
    m.append (g, sizeof (g));
}

juce::MemoryBlock transferBody (int subCommand, int type, int number)
{
    const juce::uint8 head[] = {
        0, 0, 0, 0, (juce::uint8) maker::messageClass::transfer, (juce::uint8) subCommand, 0
    };
    juce::MemoryBlock m (head, sizeof (head));
    append2 (m, type);
    append2 (m, number);
    return m;
}

// What the transfer knows of each type: its name, the range a transfer offers, and whether a
// received object has a bank to go to.
struct TypeFacts
{
    int type;
    const char* name;
    int firstId, lastId;
    bool hasBankEntry;
};

const TypeFacts typeFacts[] = {
    { objtype::intonationTable, "Intonation Table", 1, 127, true },
    { objtype::song, "Songs", 1, 8191, true },
    { objtype::keyMap, "Keymaps", 4096, 8191, true },
    { objtype::program, "Programs", 4096, 8191, true },
    { objtype::algorithm, "Algs", 1, 2560, true },
    { objtype::fxPreset, "FX Presets", 0, 0, false },
    { objtype::setup, "Multi", 4096, 8191, true },
    { objtype::fxChain, "FX Chains", 4096, 8191, true },
    { objtype::sample, "Samples", 1, 8191, true },
    { objtype::shiftPattern, "Shift Patterns", 1, 8191, true },
    { objtype::velocityPattern, "Velocity Patterns", 1, 8191, true },
    { objtype::arpeggiator, "", 0, 0, true },
};

const TypeFacts* factsOf (int type)
{
    for (const auto& f : typeFacts)
        if (f.type == type)
            return &f;
    return nullptr;
}

bool hasBankEntry (int type)
{
    const auto* f = factsOf (type);
    return f != nullptr && f->hasBankEntry;
}
} // namespace

BulkReceiveSequence::BulkReceiveSequence (WT5Class& r, Sender send)
    : root (r)
    , fifo (*r.fifo)
    , sender (std::move (send))
    , givenUp (fifo, [this] (const juce::MemoryBlock& answer) { takeTransferMessage (answer); })
{
    nameBytes.setSize (nameLength, true);
    // Answers kept from before this sequence belong to no request of it.
    fifo.takeTransferReplies();
    fifo.beginListening();
    fifo.addChangeListener (this);
}

BulkReceiveSequence::~BulkReceiveSequence()
{
    fifo.removeChangeListener (this);
    fifo.endListening();
}

//==============================================================================
// Tables

int BulkReceiveSequence::defaultFirstId (int type)
{
    const auto* f = factsOf (type);
    return f != nullptr ? f->firstId : 0;
}

int BulkReceiveSequence::defaultLastId (int type)
{
    const auto* f = factsOf (type);
    return f != nullptr ? f->lastId : 0;
}

juce::String BulkReceiveSequence::typeName (int type)
{
    const auto* f = factsOf (type);
    return f != nullptr ? juce::String (f->name) : juce::String();
}

juce::String BulkReceiveSequence::nackReasonName (int reason)
{
    switch (reason)
    {
        case 2:
            return "Nack_bad_checksum";
        case 3:
            return "Nack_bad_type_or_id";
        case 4:
            return "Nack_object_not_found";
        case 6:
            return "Nack_object_not_prepared";
        case 7:
            return "Nack_size_or_offset_bad";
        case 8:
            return "Nack_no_mem_to_process";
        case 9:
            return "Nack_object_being_edited";
        case 10:
            return "Nack_mismatched_type_id";
        default:
            return {};
    }
}

juce::String BulkReceiveSequence::nackReasonWords (int reason)
{
    const auto name = nackReasonName (reason);
    if (name.isEmpty())
        return "reason " + juce::String (reason);
    return name.fromFirstOccurrenceOf ("Nack_", false, false).replaceCharacter ('_', ' ');
}

juce::String BulkReceiveSequence::transferCodeName (int code)
{
    switch (code)
    {
        case maker::transfer::dump:
            return "Dump";
        case maker::transfer::load:
            return "Load";
        case maker::transfer::dack:
            return "Dack";
        case maker::transfer::nack:
            return "Nack";
        case maker::transfer::dir:
            return "Dir";
        case maker::transfer::info:
            return "Info";
        case maker::transfer::newObject:
            return "New";
        case maker::transfer::deleteObject:
            return "Delete";
        case maker::transfer::openObject:
            return "Open Object";
        case maker::transfer::save:
            return "Save";
        case maker::transfer::saveAs:
            return "Save As";
        case maker::transfer::dispose:
            return "Dispose";
        case FIFO_Class::modeGetDeleted:
            return "Get Deleted";
        case FIFO_Class::modeGetBankNames:
            return "Get Bank Names";
        case FIFO_Class::modeGetChunk:
            return "Get Chunk";
        case FIFO_Class::modeGetBank:
            return "Get Bank";
        case FIFO_Class::modeGetOne:
            return "Get One";
        case FIFO_Class::modeGetName:
            return "Get Name";
        default:
            return {};
    }
}

void BulkReceiveSequence::clampRange (int type, int& first, int& last)
{
    int firstMax = 0, lastMax = 0;
    if (type == objtype::program || type == objtype::setup)
    {
        firstMax = 8190;
        lastMax = 8191;
    }
    else if (type == objtype::fxChain)
    {
        firstMax = 8191;
        lastMax = 8192;
    }
    else
    {
        // Every other type stays inside the numbers its bank holds (and the wire can carry).
        const int maxId = WT5Class::getMaxId (type);
        firstMax = lastMax = maxId > 0 ? maxId : wireMaxId;
    }
    first = juce::jmin (first, firstMax);
    last = juce::jmin (last, lastMax);
    if (first <= 0)
        first = 1;
    if (last < first)
        last = first;
}

const juce::Array<int>& BulkReceiveSequence::getAllObjectsChain()
{
    static const juce::Array<int> chain{ objtype::program,         objtype::algorithm,
                                         objtype::fxChain,         objtype::setup,
                                         objtype::keyMap,          objtype::sample,
                                         objtype::intonationTable, objtype::shiftPattern,
                                         objtype::velocityPattern, objtype::song };
    return chain;
}

juce::MemoryBlock BulkReceiveSequence::buildOpenObject (int type, int number)
{
    auto m = transferBody (maker::transfer::openObject, type, number);
    m.append ("\xF7", 1);
    return m;
}

juce::MemoryBlock BulkReceiveSequence::buildDump (int type, int number, int offset, int pieceSize)
{
    auto m = transferBody (maker::transfer::dump, type, number);
    append3 (m, offset);
    append3 (m, pieceSize);
    m.append ("\xF7", 1);
    return m;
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
    noteGivenUpRead();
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
}

void BulkReceiveSequence::noteGivenUpRead()
{
    if (fifo.transferActive && fifo.transferMode == FIFO_Class::modeGetOne &&
        (fifo.awaited == FIFO_Class::Awaited::info || fifo.awaited == FIFO_Class::Awaited::piece))
        givenUp.giveUp (fifo.transferType, fifo.transferId);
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
        // Named now: the opener's CANCEL moves the transfer state's number before the dialog hears
        // it.
        askedFor = waitedFor();
        askedForMultiInfo = fifo.awaited == FIFO_Class::Awaited::multiInfo;
        lastStray = Stall::none;
        showStall (Stall::none);
        startTimer (stallDelayMs);
    }
    if (sender != nullptr)
        sender (body);
}

//==============================================================================
// Waiting in vain

void BulkReceiveSequence::watchStalls (bool watch)
{
    watchingStalls = watch;
    lastStray = Stall::none;
    showStall (Stall::none);
    if (watch)
        startTimer (stallDelayMs);
    else
        stopTimer();
}

void BulkReceiveSequence::timerCallback()
{
    stopTimer();
    if (!watchingStalls || !fifo.transferActive || fifo.awaited == FIFO_Class::Awaited::nothing)
        return;
    // Answers that are in but not taken yet come first: the one waited for may be among them.
    const int sentBefore = requestsSent;
    changeListenerCallback (&fifo);
    if (requestsSent != sentBefore || !watchingStalls)
        return;
    // Nothing ends the receive here: a late answer is still taken, and only CANCEL ends it.
    showStall (lastStray != Stall::none ? lastStray : Stall::silent);
}

void BulkReceiveSequence::noteStray (Stall kind, int type, int number)
{
    if (!watchingStalls || !fifo.transferActive || fifo.awaited == FIFO_Class::Awaited::nothing)
        return;
    ++strayAnswers;
    lastStray = kind;
    strayType = type;
    strayNumber = number;
    if (stall != Stall::none)
        showStall (kind);
}

void BulkReceiveSequence::showStall (Stall kind)
{
    stall = kind;
    juce::String text;
    if (kind != Stall::none)
    {
        const auto cause = stallCause (kind);
        text = cause.substring (0, 1).toUpperCase() + cause.substring (1) + "; the receive waits for " +
               askedFor + ". CANCEL ends the receive and keeps what arrived.";
    }
    if (text == stallNotice)
        return;
    stallNotice = text;
    if (onStallNotice != nullptr)
        onStallNotice();
}

juce::String BulkReceiveSequence::waitedFor() const
{
    if (fifo.awaited == FIFO_Class::Awaited::multiInfo)
        return "the multi info of ID#: " + juce::String (fifo.multiInfoNumber);
    return "ID#: " + juce::String (fifo.transferId);
}

juce::String BulkReceiveSequence::stallCause (Stall kind) const
{
    switch (kind)
    {
        case Stall::silent:
            return "the instrument stopped answering";
        case Stall::otherObject:
        {
            const auto name = typeName (strayType);
            const auto type = strayType == fifo.transferType ? juce::String()
                              : name.isNotEmpty()            ? name + " "
                                                             : "type " + juce::String (strayType) + " ";
            return "the instrument answered another object (" + type + "ID#: " + juce::String (strayNumber) +
                   ")";
        }
        case Stall::cutShort:
            return "the instrument's answer came cut short";
        case Stall::notAsked:
            return "the instrument's answer was not the one asked for";
        case Stall::refused:
            return "the instrument refused it (" + nackReasonWords (lastNackReason) + ")";
        case Stall::none:
            break;
    }
    return {};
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
    const int messageClass = wireByte (message, 5);
    if (messageClass == maker::messageClass::transfer || messageClass == maker::messageClass::transferAlt)
    {
        onTransferMessage (message);
        return;
    }

    const auto withoutF0 = FIFO_Class::copyBlockRange (message, 1, size (message));
    if (wireByte (message, 11) != maker::answerFlag)
    {
        fifo.handleNonDataAnswer (withoutF0);
        return;
    }
    if (size (message) == maker::answerLength::headOnly)
        return;
    if (fifo.pendingCode < 2000)
        fifo.pendingCode = 0;

    const int number = wireByte (message, 6) * 128 + wireByte (message, 7);
    const int selector = wireByte (message, 8);
    const int kind = wireByte (message, 9);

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
    if (!givenUp.setAside (message))
        takeTransferMessage (message);
}

void BulkReceiveSequence::takeTransferMessage (const juce::MemoryBlock& message)
{
    switch (wireByte (message, 6))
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

void BulkReceiveSequence::noteStray (Stall kind, const juce::MemoryBlock& message)
{
    noteStray (kind, groups2 (message, 8), groups2 (message, 10));
}

void BulkReceiveSequence::onInfo (const juce::MemoryBlock& message)
{
    // Type, number and size must all be there, and it must answer the "Open Object" that is out.
    if (size (message) < 16)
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
        int b = k < size (message) - 1 ? wireByte (message, k) : ' ';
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
    const int n = size (message);
    // Header to byte 17, checksum pair and F7.
    if (n < 21)
    {
        noteStray (Stall::cutShort, message);
        return;
    }
    if (!answersOutstanding (message, FIFO_Class::Awaited::piece))
        return;
    const int offset = groups3 (message, 12);
    if (offset != fifo.pieceOffset || offset != size (fifo.objectData) || fifo.expectedSize <= 0)
    {
        noteStray (Stall::notAsked, message);
        return;
    }

    fifo.transferOffset = offset;
    fifo.transferSize = groups3 (message, 15);

    const auto packed = FIFO_Class::copyBlockRange (message, 18, n - 3);
    const int checksum = wireByte (message, n - 3) + 128 * wireByte (message, n - 2);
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
    const int dataLength = size (data);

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
        const int room = fifo.expectedSize - size (fifo.objectData);
        const int take = juce::jmin (fifo.transferSize, dataLength, room);
        if (take <= 0)
        {
            skipObject();
            return;
        }
        fifo.objectData.append (data.getData(), (size_t) take);
        const int length = size (fifo.objectData);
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
    lastNackReason = wireByte (message, nackReasonByte);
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
    const int n = size (message);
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
