#pragma once

#include "instrument/FIFO_Class.h"
#include "instrument/GivenUpReads.h"
#include "instrument/ReceiveResult.h"

#include <juce_events/juce_events.h>

#include <functional>

class WT5Class;

// The receive sequence of the object transfer dialog, without the dialog: it copies objects from the
// instrument into the root's banks, one object at a time. For each number of a range it sends
// "Open Object", takes the "Info" answer (type, number, size, name), asks for the data in pieces of
// at most 2048 bytes ("Dump"), assembles the "Load" answers, stores the finished object in the bank
// of its type and goes on with the next number. Received setups are followed by a request for their
// multi info, one at a time in arrival order. "All Objects" runs ten types one after the other.
//
// The sequence advances only on answers. It takes an answer only when it is the one the outstanding
// request waits for (same type and number, and for a piece the offset assembled so far); anything
// else - a late, duplicate or stray answer, or one after the end of the transfer - is not taken (a
// receive of a range counts the ones that come while it waits). A
// "Load" whose checksum does not match is shown in the status and asked for once more; a piece that
// fails its checksum twice leaves the object damaged: it is not stored (the local copy stays as it
// was), counts as not stored, and the next number follows. A refusal ("Nack") for reason 3 (bad type
// or number) empties the local object and goes on with the next number; any other reason leaves a
// range waiting until CANCEL and ends a one-object transfer.
//
// A receive of a range has no time-out that ends it: the instrument may be slow, and a late answer
// is still taken. But when no usable answer has come for the stall delay, it says what it waits for
// and why (the instrument did not answer within the stall delay, answered another object, sent an answer cut
// short or not the one asked for, or refused it), and that CANCEL ends the receive and keeps what arrived.
// The next usable answer takes the notice away. A CANCEL while the receive waits names in the result what it
// waited for and why, as far as it knows, also before the notice shows: an object as not stored, the multi
// info of a stored setup as missing from that setup. While it waits, the status line names the object asked
// for.
//
// A read of one object ("Get One") asks for nothing after its object: it leaves no request queued
// behind it. One that is given up (cancelled while its request is out) still has an answer on the
// way; that answer is never taken for a later read's (see GivenUpReads). So has a receive of a range
// cancelled while it waits for an object's "Info" or piece.
//
// A receive of a range started with START keeps its result (what it stored, what not and why) in the
// transfer state when it ends or is cancelled, where it stays until the next such receive starts.
//
// Answers reach it through the transfer state's change messages, on the message thread; every
// answer queued since the last change message is handled in arrival order.
class BulkReceiveSequence : public juce::ChangeListener, private juce::Timer, private GivenUpReads::Taker
{
public:
    static constexpr int directionReceive = 2012;
    static constexpr int directionTransmit = 2013;
    static constexpr int allObjectsType = 999;
    static constexpr int maxPieceSize = 2048;
    // The name an "Info" carries, from its byte 16.
    static constexpr int nameLength = 20;
    // The byte of a "Nack" that holds its reason (counted from F0).
    static constexpr int nackReasonByte = 7;
    static constexpr int nackBadTypeOrId = 3;
    // How long a receive of a range waits for a usable answer before it says so.
    static constexpr int defaultStallDelayMs = 3000;

    // Why a receive of a range has waited longer than the stall delay.
    enum class Stall
    {
        none,
        silent,      // no answer at all
        otherObject, // answers for another type or number only
        cutShort,    // an answer too short to read
        notAsked,    // an answer for the object, but not the one asked for (another piece, a repeat)
        refused,     // a "Nack" for another reason than a bad type or id
    };

    // send: frames and sends a request body (four bytes of room for the frame, then the request).
    using Sender = std::function<void (const juce::MemoryBlock& body)>;

    BulkReceiveSequence (WT5Class& root, Sender send);
    ~BulkReceiveSequence() override;

    //==============================================================================
    // Preparing and starting

    // Prepares a transfer of a type (999 = "All Objects") in a direction; single = 1 takes the one
    // number as the whole range and sends nothing (the caller asks for the object itself).
    void startTransfer (int type, int direction, int number, int single);
    // The values of the From and To fields, read at START.
    void setRangeFields (int from, int to);
    int getFromField() const noexcept { return fromField; }
    int getToField() const noexcept { return toField; }
    // START in the receive direction: reads, clamps and writes back the range, then starts it.
    void startReceive();
    void beginRange (int type, int first, int last);
    // Walks the numbers first to last of a type (clamped as START clamps them) for their names
    // only: each "Info" answer shows the object's name and the next number follows; no data is
    // asked for and nothing is stored.
    void beginNameRange (int type, int first, int last);
    // CANCEL: the transfer ends at once; nothing more is sent and later answers are ignored.
    void cancel();
    // A read of one object whose request is out is given up without a CANCEL (its owner stops
    // listening): its answer is owed, and never taken for a later read's; the read waits for
    // nothing more.
    void giveUpRead() { noteGivenUpRead(); }
    // The answers owed to reads of one object that were given up, by this sequence or another (the
    // transfer state keeps them).
    const GivenUpReads& getGivenUpReads() const noexcept { return givenUp; }

    //==============================================================================
    // Steps of the sequence
    void requestObject (int type, int number);
    void requestPiece (int offset, int size);
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    // An answer as on the wire, F0 first.
    void handleAnswer (const juce::MemoryBlock& message);
    void onTransferMessage (const juce::MemoryBlock& message);
    void onInfo (const juce::MemoryBlock& message);
    void onLoad (const juce::MemoryBlock& message);
    void onNack (const juce::MemoryBlock& message);
    // Stores name block + data as the object (an algorithm without the name block); false when the
    // type has a bank but the object could not be stored there.
    bool storeReceivedObject (int type, int number, const juce::MemoryBlock& data,
                              const juce::MemoryBlock& nameBlock);
    void removeLocalObject (int type, int number);
    void requestNextMultiInfo();
    void finishType();
    void showProgress();

    //==============================================================================
    // Waiting in vain

    // Sets the stall delay for this sequence (tests set it short).
    void setStallDelay (int ms) noexcept { stallDelayMs = juce::jmax (1, ms); }
    Stall getStall() const noexcept { return stall; }
    // The notice while the receive waits in vain: what for, why, and what CANCEL does; else empty.
    const juce::String& getStallNotice() const noexcept { return stallNotice; }
    // Answers that came while this run waited and were not the one it waited for.
    int getStrayAnswerCount() const noexcept { return strayAnswers; }
    // The stall notice changed.
    std::function<void()> onStallNotice;

    //==============================================================================
    // Tables and messages
    static int defaultFirstId (int type);
    static int defaultLastId (int type);
    static juce::String typeName (int type);
    // Whether a received object of the type has a bank to go to.
    static bool hasBankEntry (int type);
    static juce::String nackReasonName (int reason);
    // The reason in words for the player ("object being edited"; "reason 5" without a name).
    static juce::String nackReasonWords (int reason);
    static juce::String transferCodeName (int code);
    // The range START makes of the field values for a type: in order (a range typed backwards is
    // taken from its lower number) and within the numbers its bank holds.
    static void clampRange (int type, int& first, int& last);
    static const juce::Array<int>& getAllObjectsChain();
    static juce::MemoryBlock buildOpenObject (int type, int number);
    static juce::MemoryBlock buildDump (int type, int number, int offset, int size);

    //==============================================================================
    // What the dialog shows and hears
    const juce::String& getStatusText() const noexcept { return statusText; }
    const juce::String& getTitle() const noexcept { return title; }
    // Objects of this run whose data came but were not stored (came short, damaged, or no room in the
    // bank).
    int getSkippedCount() const noexcept { return skippedCount; }
    // Objects of this run with a piece that failed its checksum twice (counted as skipped too).
    int getDamagedCount() const noexcept { return damagedCount; }
    // Objects of this run the instrument refused ("Nack", not for a bad type or id), each counted
    // once. A range waits on a refusal, so its result names the refused object when CANCEL ends it.
    int getRefusedCount() const noexcept { return refusedCount; }
    // Objects of this run stored in a bank.
    int getStoredCount() const noexcept { return storedCount; }
    // This run's result so far, named after the range START asked for.
    ReceiveResult getResult() const;
    // Numbers of this run the instrument holds nothing at: it reported the object empty (an "Info" of
    // size 0) or answered "bad type or id".
    int getEmptyCount() const noexcept { return emptyCount; }
    // The object this run stored last in a bank: its type and number, 0 and 0 until one is stored.
    int getLastStoredType() const noexcept { return lastStoredType; }
    int getLastStoredNumber() const noexcept { return lastStoredNumber; }
    int getChecksumErrorCount() const noexcept { return checksumErrors; }
    int getLastNackReason() const noexcept { return lastNackReason; }
    bool isCancelled() const noexcept { return cancelled; }
    FIFO_Class& getTransferState() noexcept { return fifo; }

    // The end of a transfer (reported through CANCEL's listeners by the dialog).
    std::function<void()> onEnd;
    // The status text changed.
    std::function<void()> onStatus;

    //==============================================================================
    // Sequence state
    int objectType = 0;
    bool allObjects = false;
    int direction = 0;
    int fromId = 0, toId = 0, currentId = 0;
    int singleObject = 0;
    juce::String objectName;
    juce::MemoryBlock nameBytes;
    juce::Array<juce::uint16> multiInfoQueue;

private:
    // Clamps first..last for the type and makes it the range shown and asked for (fromId, toId).
    void takeClampedRange (int type, int first, int last);
    void beginInMode (int type, int first, int last, int mode);
    void nextObject();
    void skipObject();
    // The parts of a "Nack": whether it answers the outstanding request (one that does not is noted
    // as a stray), its count, and what follows it.
    bool refusesOutstanding (const juce::MemoryBlock& message);
    void countRefusal();
    // Any reason but "bad type or id": a range waits on the refusal, a single object ends.
    void waitAfterRefusal();
    // "Bad type or id": the local object is emptied (not in a name walk) and the next number asked.
    void passEmptyNumber();
    void setStatus (const juce::String& text);
    void resetCounts();
    // Keeps the result of a range receive started with START in the transfer state, once.
    void keepResult();
    void send (const juce::MemoryBlock& body);
    // An answer of the object transfer that counts now (not one owed to a given-up read).
    void takeTransferMessage (const juce::MemoryBlock& message);
    // An answer held back as perhaps a given-up read's turned out to be this read's own.
    void takeHeldAnswer (const juce::MemoryBlock& answer) override { takeTransferMessage (answer); }
    // A read of one object stopped with its request out: its answer will still come.
    void noteGivenUpRead();
    // True while a request for an object ("Open Object" or a "Dump" of a piece) is out, in any
    // mode: a read of one object, or the object of a range the run waits for.
    bool readIsOut() const;
    bool matchesOutstanding (const juce::MemoryBlock& message) const;
    // Whether the answer is for the outstanding request and is what it waits for; one that is not is
    // noted as a stray.
    bool answersOutstanding (const juce::MemoryBlock& message, FIFO_Class::Awaited what);

    // The stall watch of a receive of a range: it starts with the range, restarts with every request
    // sent (each one is progress) and stops at the end of the range or at CANCEL.
    void timerCallback() override;
    void watchStalls (bool watch);
    // An answer that was not taken while the run waited: counted, and the cause of a stall.
    void noteStray (Stall kind, int type, int number);
    void noteStray (Stall kind, const juce::MemoryBlock& message);
    void showStall (Stall kind);
    juce::String waitedFor() const;
    juce::String stallCause (Stall kind) const;

    bool watchingStalls = false;
    int stallDelayMs = defaultStallDelayMs;
    Stall stall = Stall::none;
    // What came since the last request instead of the answer waited for, and the object it named.
    Stall lastStray = Stall::none;
    int strayType = 0, strayNumber = 0;
    int strayAnswers = 0;
    int requestsSent = 0;
    juce::String stallNotice;
    // What the last request sent asks for ("ID#: 4097", "the multi info of ID#: 4097").
    juce::String askedFor;
    bool askedForMultiInfo = false;
    // A CANCEL while the run waited for an answer: what for and why, for the result.
    juce::String cancelledWaitingFor, cancelledWhy;
    bool cancelledWaitingForMultiInfo = false;

    WT5Class& root;
    FIFO_Class& fifo;
    Sender sender;
    GivenUpReads& givenUp; // the transfer state's
    int fromField = 0, toField = 0;
    int chainFromField = 0, chainToField = 0;
    bool chainStarted = false;
    juce::String statusText, title;
    int skippedCount = 0;
    int damagedCount = 0;
    int refusedCount = 0;
    int storedCount = 0;
    int emptyCount = 0;
    // The object asked for last was refused: a refusal that comes twice counts once.
    bool refusalCounted = false;
    // A range receive started with START runs, its result not kept yet, and what it asked for.
    bool rangeReceiveRunning = false;
    juce::String rangeAskedFor;
    int lastStoredType = 0, lastStoredNumber = 0;
    int checksumErrors = 0;
    int lastNackReason = 0;
    bool cancelled = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BulkReceiveSequence)
};
