#pragma once

#include "instrument/SpoolClass.h"
#include "objects/SYXcoder.h"

#include <juce_gui_basics/juce_gui_basics.h>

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
    // 2012 and sends a change message. Every answer is also queued in arrival order, so answers
    // that come faster than the change messages are not lost.
    void storeTransferReply (const juce::MemoryBlock& answerWithoutF0);

    // Byte k of the last answer counted as on the wire (byte 0 is F0); 0 past its end.
    int getReplyWireByte (int wireIndex) const;
    // The last answer as on the wire, F0 first.
    juce::MemoryBlock getReplyWireMessage() const;
    // Takes every queued answer (wire form, F0 first), oldest first; the queue is empty afterwards.
    juce::Array<juce::MemoryBlock> takeTransferReplies();

    int getChangeCode() const noexcept { return changeCode; }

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

private:
    static void buildStoredOnly (juce::MemoryBlock& out, int number, int messageClass, int kind);

    int changeCode = 0;
    juce::CriticalSection replyLock;
    juce::Array<juce::MemoryBlock> pendingReplies;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FIFO_Class)
};
