#pragma once

#include "instrument/GivenUpReads.h"
#include "instrument/ReceiveResult.h"
#include "instrument/SpoolClass.h"
#include "objects/SYXcoder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>
#include <functional>

// The request builders and the record of the one object transfer that can run at a time. Every
// builder writes a 12-byte block request into a block the caller owns:
//   bytes 0-3  0 (room for the frame, written by the sender)
//   byte 4     message class
//   bytes 5-6  object number / 128, object number % 128
//   byte 7     selector: 32 = the stored object with that number, else the channel or 0
//   byte 8     block kind
//   byte 9     part (zone, layer or other sub-index; 0 where none)
//   byte 10    0
//   byte 11    F7
// The hub's maker sender turns it into the 13-byte message F0 07 46 08 <device id> ... F7.
// The component is never shown.
class FIFO_Class : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int changeAnswerStored = 2012;
    static constexpr int changeTransferFinished = 13;

    FIFO_Class();
    ~FIFO_Class() override;

    // --- block requests --------------------------------------------------------------------------

    static void buildBlockRequest (juce::MemoryBlock& out, int number, int messageClass, int selector,
                                   int kind, int part);

    static void buildProgramRequest (juce::MemoryBlock& out, int number, int channel);
    static void buildProgramLayerRequest (juce::MemoryBlock& out, int number, int channel, int layer);
    static void buildProgramSub2Request (juce::MemoryBlock& out, int number, int channel);
    static void buildProgramSub3Request (juce::MemoryBlock& out, int number, int channel);
    static void buildProgramVirtualParamRequest (juce::MemoryBlock& out, int number, int channel);
    static void buildProgramArpRequest (juce::MemoryBlock& out, int number, int channel);
    static void buildProgramPadsRequest (juce::MemoryBlock& out, int number, int channel);

    static void buildMasterRequest (juce::MemoryBlock& out);
    static void buildMasterSub1Request (juce::MemoryBlock& out);
    static void buildMasterSub2Request (juce::MemoryBlock& out);
    static void buildMasterSub3Request (juce::MemoryBlock& out);

    static void buildInfoRequest (juce::MemoryBlock& out, int number, int channel, int part);

    static void buildMultiRequest (juce::MemoryBlock& out, int number);
    static void buildMultiSub1Request (juce::MemoryBlock& out, int number);
    static void buildMultiZoneRequest (juce::MemoryBlock& out, int number, int zone);
    static void buildMultiSub3Request (juce::MemoryBlock& out, int number);
    static void buildMultiSub5Request (juce::MemoryBlock& out, int number, int zone);
    static void buildMultiInfoRequest (juce::MemoryBlock& out, int number);

    static void buildFxChainRequest (juce::MemoryBlock& out, int number, int channel, int part);
    static void buildFxChainPartRequest (juce::MemoryBlock& out, int number, int channel, int n, int part);

    // Stored objects only: for number 0 the output keeps what it held.
    static void buildClass8Request (juce::MemoryBlock& out, int number);
    static void buildClass9Request (juce::MemoryBlock& out, int number);
    static void buildClass10Request (juce::MemoryBlock& out, int number);
    static void buildClass12Request (juce::MemoryBlock& out, int number);
    static void buildClass14Request (juce::MemoryBlock& out, int number);

    // The 8-byte body 04 00 00 00 00 00 11 F7 (without the room for the frame).
    static void buildMasterNameMessage (juce::MemoryBlock& out);

    // Placeholder: empties the output for a number of 0 or less, else leaves it as it is.
    void buildEmptyRequest (juce::MemoryBlock& out, int number, int hookCode);

    // --- answers of the object transfer ------------------------------------------------------------

    // Keeps a copy of an object transfer answer (given without its leading F0), records change code
    // 2012 and sends a change message. While a transfer listens, every answer is also queued in
    // arrival order, so answers that come faster than the change messages are not lost; while none
    // does, nobody would take them, and they are not queued. The queue is bounded in answers and in
    // bytes: when it is full the oldest answers make room (each drop costs the same whatever the
    // queue holds) and are counted.
    void storeTransferReply (const juce::MemoryBlock& answerWithoutF0);

    // A transfer that takes the queued answers listens from its start to its end; calls nest. When
    // the last one ends, what is still queued is thrown away (dropTransferReplies).
    void beginListening();
    void endListening();
    bool isListening() const;
    int getNumPendingReplies() const;
    size_t getPendingReplyBytes() const;
    int getNumDroppedReplies() const;
    // Far more than a transfer has on its way between two change messages.
    static constexpr int maxPendingReplies = 16384;
    static constexpr size_t maxPendingReplyBytes = (size_t) 4 << 20;

    // Byte k of the last answer counted as on the wire (byte 0 is F0); 0 past its end.
    int getReplyWireByte (int wireIndex) const;
    // The last answer as on the wire, F0 first.
    juce::MemoryBlock getReplyWireMessage() const;
    // Takes every queued answer (wire form, F0 first), oldest first; the queue is empty afterwards.
    juce::Array<juce::MemoryBlock> takeTransferReplies();
    // Throws every queued answer away. Nobody takes them, but each came, and counts against the
    // answers owed to given-up reads (GivenUpReads::passUnheard), so that a write never waits for
    // an answer that came and went. Message thread only, like the owed answers.
    void dropTransferReplies();

    int getChangeCode() const noexcept { return changeCode; }

    // --- the transfer state --------------------------------------------------------------------------

    // Transfer modes.
    static constexpr int modeGetDeleted = 783;
    static constexpr int modeGetBankNames = 784;
    static constexpr int modeGetChunk = 785;
    static constexpr int modeGetBank = 786;
    static constexpr int modeGetOne = 787;
    static constexpr int modeGetName = 789;

    // The answer the outstanding request waits for; any other answer is not taken.
    enum class Awaited
    {
        nothing,
        info,      // "Open Object" went out for transferType / transferId
        piece,     // "Dump" went out for pieceOffset / pieceSize of that object
        multiInfo, // the multi info of multiInfoNumber was asked for
    };

    // Arms the state for a transfer of the numbers first to last of a type, in a mode; the caller
    // then sends "Open Object" for (type, first).
    void beginTransfer (int typeCode, int first, int last, int mode);
    void markAwaiting();
    void clearAwaiting();
    // Ends the transfer: nothing is awaited any more, change code 13 and a change message.
    void finishTransfer();
    // A "Dack" has no effect.
    void onDack (const juce::MemoryBlock&) {}

    // The bytes from index from up to index to - 1, kept inside the block.
    static juce::MemoryBlock copyBlockRange (const juce::MemoryBlock& block, int from, int to);
    static juce::String bytesToText (const juce::MemoryBlock& block, int count);

    // --- request sequences --------------------------------------------------------------------------

    // Codes of the request sequences; the answer checks below go on with the running one.
    enum SequenceCode
    {
        sequenceSetups = 8,            // stored setups from number 1 (to 8191)
        sequenceSetup = 9,             // one stored setup
        sequenceSetupEdit = 10,        // the setup edit buffer
        sequenceInformation = 200,     // information on stored objects from number 1 (to 2560)
        sequenceInformationOnce = 201, // the same, ending with the first good answer
        sequenceProgramEdit = 205,     // a channel's program
        sequenceLayer = 206,           // one layer of a channel's program
        sequenceClass12 = 300,         // class 12 objects from number 1
        sequenceFxChain = 501,         // one stored FX chain
        sequenceFxChainEdit = 502,     // the FX chain edit buffer
        sequenceFxChainPartEdit = 505, // the parts of the FX chain edit buffer
        sequenceZone = 2006,           // one zone of the setup edit buffer
    };

    // Starts a request sequence: records its code, marks it running, sets its status text (the
    // given text, or the layer or zone being asked for) and builds its first request, which it
    // returns; nothing sends it. numberHigh and numberLow give a number as numberHigh * 128 +
    // numberLow; the layer and channel sequences read the channel from numberHigh and the layer or
    // zone from numberLow; the edit-buffer FX chain sequences use channel. An unknown code changes
    // nothing and builds nothing.
    juce::MemoryBlock startSequence (int code, int numberHigh, int numberLow, const juce::String& text,
                                     int channel);

    // --- checks of the answers that are not object transfers (given without F0) -------------------

    void answerFailed (int number, int messageClass, int kind);
    void handleProgramAnswer (const juce::MemoryBlock& answer, int kind);
    void handleMasterAnswer (const juce::MemoryBlock& answer, int kind);
    void handleInformationAnswer (const juce::MemoryBlock& answer, int number, int kind);
    void handleMultiAnswer (const juce::MemoryBlock& answer, int kind);
    void handleStoredAnswer (const juce::MemoryBlock& answer, int number, int messageClass, int kind);
    void handleSequenceAnswer (const juce::MemoryBlock& answer, int number, int messageClass, int kind);
    void handleNonDataAnswer (const juce::MemoryBlock& answer);

    // --- object upload messages: bodies with four bytes of room for the frame, which the hub's maker
    // sender writes (wire byte n is body byte n - 1) ------------------------------------------------

    static juce::MemoryBlock buildNewMessage (int typeCode, int number, int size, const juce::String& name);
    static juce::MemoryBlock buildLoadMessage (const juce::MemoryBlock& piece, int offset, int typeCode,
                                               int number);
    static juce::MemoryBlock buildSaveMessage (int typeCode, int number);
    static juce::MemoryBlock buildSaveAsMessage (int typeCode, int number, const juce::String& name);
    // 5A 07 00, type and number in two groups each, F7: without the frame. Sets the mode 783.
    juce::MemoryBlock buildDeletePayload (int typeCode, int number);
    // New, a Load for each 1024-byte piece (the last one shorter), Save; ends gets the end offset of
    // every message in the stream.
    static void buildObjectUpload (const juce::MemoryBlock& object, const juce::String& name, int typeCode,
                                   int number, juce::MemoryBlock& stream, juce::Array<int>& ends);
    static int packedChecksum (const juce::MemoryBlock& packed);
    static juce::MemoryBlock nameField18 (const juce::String& name, int typeCode);

    // --- members ---------------------------------------------------------------------------------

    SYXcoder coder;
    SpoolClass spool;
    juce::MemoryBlock pendingContinuation;
    juce::MemoryBlock lastMasterAnswer;
    juce::MemoryBlock replyBuffer; // the last answer without its leading F0
    int lastId = 0;
    int firstId = 0;
    int transferMode = 0;
    bool transferActive = false;
    bool resendPending = false;
    bool awaitingAnswer = false;
    int transferId = 0;
    int transferType = 0;
    int transferSize = 0;
    int transferOffset = 0;
    int expectedSize = 0;
    juce::MemoryBlock objectData;
    juce::Array<juce::uint8> receivedMarks;
    juce::String statusText;
    juce::MemoryBlock lastRequest;
    int retryMark = 0;
    bool sequenceActive = false;
    int sequenceCode = 0;
    int fxChainPart = 0;
    bool channelWalk = false;
    int pendingCode = 0;

    // The outstanding request: what it waits for, the piece asked for, the multi info asked for.
    Awaited awaited = Awaited::nothing;
    // When the outstanding request went out (now()).
    juce::uint32 askedAt = 0;
    // The clock of the transfers' waits, in milliseconds: juce::Time::getMillisecondCounter() unless
    // a test sets its own, so that it says itself when the instrument's bounds pass.
    std::function<juce::uint32()> clock;
    juce::uint32 now() const { return clock != nullptr ? clock() : juce::Time::getMillisecondCounter(); }
    int pieceOffset = 0;
    int pieceSize = 0;
    bool pieceAskedAgain = false;
    int multiInfoNumber = 0;

    // The result of the last receive of a range started with START (see BulkReceiveSequence), kept
    // after its dialog has gone, until the next such receive starts.
    ReceiveResult lastReceive;
    // The answers owed to reads of one object that were given up: kept here, not in the dialog that
    // gave them up, so that a late one is known for what it is whichever dialog reads next.
    GivenUpReads givenUpReads{ *this };

private:
    static void buildStoredOnly (juce::MemoryBlock& out, int number, int messageClass, int kind);

    int changeCode = 0;
    juce::CriticalSection replyLock; // the last answer, the queue, its counts and the listeners
    std::deque<juce::MemoryBlock> pendingReplies;
    size_t pendingReplyBytes = 0;
    int droppedReplies = 0;
    int listeners = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FIFO_Class)
};
