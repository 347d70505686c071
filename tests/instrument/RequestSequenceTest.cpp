#include "InstrumentTestSupport.h"

#include "instrument/FIFO_Class.h"

namespace
{
// The request bytes after the room for the frame: class, number / 128, number % 128, selector,
// block kind, part, 0, F7.
Bytes requestTail (const juce::MemoryBlock& request)
{
    const auto v = testutil::toVector (request);
    return v.size() > 4 ? Bytes (v.begin() + 4, v.end()) : Bytes();
}
} // namespace

TEST (RequestSequence, EachCodeBuildsItsFirstRequestAndStatus)
{
    struct Case
    {
        int code, high, low, channel;
        Bytes request;
        const char* status;
        const char* why;
    };
    const Case cases[] = {
        { 8, 0, 0, 0, { 0x0B, 0, 1, 0x20, 0, 0, 0, 0xF7 }, "given", "stored setups start at number 1" },
        { 9, 3, 5, 0, { 0x0B, 3, 5, 0x20, 0, 0, 0, 0xF7 }, "given", "one setup: 3 * 128 + 5" },
        { 10, 3, 5, 0, { 0x0B, 0, 0, 0, 0, 0, 0, 0xF7 }, "given", "the setup edit buffer" },
        { 200, 0, 0, 6, { 0x05, 0, 1, 0x20, 0, 0, 0, 0xF7 }, "given", "information from number 1" },
        { 201, 0, 0, 6, { 0x05, 0, 1, 0x20, 0, 0, 0, 0xF7 }, "given", "the same, ending early" },
        { 205, 4, 0, 0, { 0x02, 0, 0, 4, 0, 0, 0, 0xF7 }, "given", "the program of channel 4" },
        { 206, 2, 7, 0, { 0x02, 0, 0, 2, 1, 7, 0, 0xF7 }, "Requesting Layer 8...", "layer 7 of channel 2" },
        { 300, 0, 0, 0, { 0x0C, 0, 1, 0x20, 2, 0, 0, 0xF7 }, "given", "class 12 from number 1" },
        { 501, 1, 9, 5, { 0x0D, 1, 9, 0x20, 0, 0, 0, 0xF7 }, "given", "the stored FX chain 137" },
        { 502, 1, 9, 5, { 0x0D, 0, 0, 5, 0, 0, 0, 0xF7 }, "given", "the FX chain edit buffer of channel 5" },
        { 505, 1, 9, 5, { 0x0D, 0, 0, 5, 0x10, 0, 0, 0xF7 }, "given", "its first part" },
        { 2006,
          0,
          3,
          0,
          { 0x0B, 0, 0, 0, 2, 3, 0, 0xF7 },
          "Requesting Zone 4...",
          "zone 3 of the edit buffer" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        FIFO_Class fifo;
        const auto request = fifo.startSequence (c.code, c.high, c.low, "given", c.channel);
        EXPECT_EQ (requestTail (request), c.request);
        EXPECT_EQ (fifo.sequenceCode, c.code);
        EXPECT_TRUE (fifo.sequenceActive);
        EXPECT_EQ (fifo.statusText, c.status);
        EXPECT_FALSE (fifo.transferActive) << "a sequence is not an object transfer";
    }
}

TEST (RequestSequence, UnknownCodesChangeNothing)
{
    FIFO_Class fifo;
    fifo.statusText = "before";
    for (const int code : { 0, 7, 11, 202, 503, 2005, -1 })
    {
        EXPECT_EQ (fifo.startSequence (code, 1, 2, "text", 3).getSize(), 0u) << code;
        EXPECT_EQ (fifo.sequenceCode, 0);
        EXPECT_FALSE (fifo.sequenceActive);
        EXPECT_EQ (fifo.statusText, "before");
    }
}

// The answer checks go on with the sequence that was started.
TEST (RequestSequence, AnswersContinueTheRunningSequence)
{
    FIFO_Class fifo;

    // Information: the marks start cleared, a good answer marks its number, and the "once" form ends
    // with it.
    fifo.receivedMarks.set (12, 1);
    fifo.startSequence (FIFO_Class::sequenceInformationOnce, 0, 0, "Scanning", 0);
    EXPECT_EQ (fifo.receivedMarks[12], 0);
    fifo.handleSequenceAnswer (juce::MemoryBlock (39, true), 12, 5, 0);
    EXPECT_TRUE (fifo.sequenceActive) << "a short answer is not taken";
    EXPECT_EQ (fifo.receivedMarks[12], 0);
    fifo.handleSequenceAnswer (juce::MemoryBlock (40, true), 12, 5, 0);
    EXPECT_FALSE (fifo.sequenceActive);
    EXPECT_EQ (fifo.receivedMarks[12], 1);

    // A layer: its good answer ends the layer code and clears the status; the sequence stays on.
    fifo.startSequence (FIFO_Class::sequenceLayer, 0, 1, {}, 0);
    EXPECT_EQ (fifo.statusText, "Requesting Layer 2...");
    fifo.handleProgramAnswer (juce::MemoryBlock (375, true), 1);
    EXPECT_EQ (fifo.sequenceCode, FIFO_Class::sequenceLayer) << "a wrong size keeps waiting";
    fifo.handleProgramAnswer (juce::MemoryBlock (376, true), 1);
    EXPECT_EQ (fifo.sequenceCode, 0);
    EXPECT_EQ (fifo.statusText, "");
    EXPECT_TRUE (fifo.sequenceActive);
}

// FX chain answers (class 13, given without F0): parts come as block kinds 16 to 32 and name the
// part they carry; the common block (kind 0) marks its number only at its full 300 bytes; an answer
// of the 12 head bytes alone carries nothing and is passed over.
TEST (RequestSequence, FxChainAnswersNameTheirPartAndMarkWholeChains)
{
    constexpr int fxChainClass = 13, number = 7, untouched = 99;
    struct Case
    {
        bool sequenceRunning;
        int kind, size;
        int part; // fxChainPart afterwards
        int mark; // receivedMarks[number] afterwards
        const char* why;
    };
    const Case cases[] = {
        { true, 16, 100, 0, 0, "the first part" },
        { true, 32, 100, 16, 0, "the last part" },
        { true, 15, 100, untouched, 0, "below the parts" },
        { true, 33, 100, untouched, 0, "above the parts" },
        { true, 20, 12, untouched, 0, "head bytes alone" },
        { true, 0, 300, untouched, 1, "a whole common block marks its number" },
        { true, 0, 299, untouched, 0, "a short common block does not" },
        { true, 0, 12, untouched, 0, "head bytes alone, common block" },
        { false, 20, 100, 4, 0, "a stored part outside a sequence" },
        { false, 0, 300, -16, 0, "outside a sequence every kind is taken as a part" },
        { false, 20, 12, untouched, 0, "head bytes alone outside a sequence" },
    };
    for (const auto& c : cases)
    {
        FIFO_Class fifo;
        fifo.fxChainPart = untouched;
        const juce::MemoryBlock answer ((size_t) c.size, true);
        if (c.sequenceRunning)
            fifo.handleSequenceAnswer (answer, number, fxChainClass, c.kind);
        else
            fifo.handleStoredAnswer (answer, number, fxChainClass, c.kind);
        EXPECT_EQ (fifo.fxChainPart, c.part) << c.why;
        EXPECT_EQ (fifo.receivedMarks[number], c.mark) << c.why;
    }
}
