/*
 * Checks the byte layout of the request messages that the static builders of FIFO_Class and
 * WT5Class produce, without a hub or any transfer. Each table row runs one builder on a block that
 * already holds other bytes and compares the whole result with a literal body. Those bodies begin
 * with four bytes of room for the sender's frame, and one of them is also followed through to its
 * wire form. The other tests cover number 0, where stored-only builders leave the block as it was,
 * and the shorter messages that carry no such room.
 */
#include "InstrumentTestSupport.h"

#include <functional>

namespace
{
// The body as built, and the message on the wire after the sender's frame (device id 0).
Bytes wireFromBody (const juce::MemoryBlock& body)
{
    // Five frame bytes take the place of four bytes of room, so the wire message is one byte
    // longer than the body: 12 bytes become 13.
    Bytes wire{ 0xF0, 0x07, 0x46, 0x08, 0x00 };
    const auto b = testutil::toVector (body);
    // The body must hold at least four bytes, since begin() + 4 would otherwise lie past its end.
    // A message built without the room would lose its first four real bytes here.
    wire.insert (wire.end(), b.begin() + 4, b.end());
    return wire;
}

// One row of the builder table: a label for failures, the call to make and the exact block
// expected from it.
struct RequestCase
{
    const char* what;
    // The call is wrapped with its arguments already chosen, so builders with different parameter
    // lists fit one table.
    std::function<void (juce::MemoryBlock&)> build;
    // The four leading zeros are the frame room and belong to the comparison, so a builder has to
    // clear them too.
    Bytes body;
};
} // namespace

TEST (RequestBuilders, EveryBuilderFillsTheTwelveByteRequest)
{
    using F = FIFO_Class;
    // After the room come class, number / 128, number % 128, selector, block kind, part, 0 and F7.
    // Program 200 gives 0x01, 0x48 because 200 = 1 * 128 + 72, and 16383 gives 0x7F, 0x7F, the
    // largest pair of 7-bit values. In these rows a stored number sets the selector to 0x20 and
    // drops the channel; number 0, or the negative one, addresses the edit buffer, with the
    // channel as selector where the builder takes one. FX chain part 16 appears as block kind
    // 0x20, which is 16 + 16.
    const RequestCase cases[] = {
        { "program of channel 3",
          [] (auto& b) { F::buildProgramRequest (b, 0, 3); },
          { 0, 0, 0, 0, 0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0xF7 } },
        { "stored program 200",
          [] (auto& b) { F::buildProgramRequest (b, 200, 3); },
          { 0, 0, 0, 0, 0x02, 0x01, 0x48, 0x20, 0x00, 0x00, 0x00, 0xF7 } },
        { "layer 7 of channel 2",
          [] (auto& b) { F::buildProgramLayerRequest (b, 0, 2, 7); },
          { 0, 0, 0, 0, 0x02, 0x00, 0x00, 0x02, 0x01, 0x07, 0x00, 0xF7 } },
        { "program kind 2",
          [] (auto& b) { F::buildProgramSub2Request (b, 5, 1); },
          { 0, 0, 0, 0, 0x02, 0x00, 0x05, 0x20, 0x02, 0x00, 0x00, 0xF7 } },
        { "program kind 3",
          [] (auto& b) { F::buildProgramSub3Request (b, 0, 9); },
          { 0, 0, 0, 0, 0x02, 0x00, 0x00, 0x09, 0x03, 0x00, 0x00, 0xF7 } },
        { "virtual parameters, negative number",
          [] (auto& b) { F::buildProgramVirtualParamRequest (b, -4, 6); },
          { 0, 0, 0, 0, 0x02, 0x00, 0x00, 0x06, 0x04, 0x00, 0x00, 0xF7 } },
        { "virtual parameters, stored",
          [] (auto& b) { F::buildProgramVirtualParamRequest (b, 129, 6); },
          { 0, 0, 0, 0, 0x02, 0x01, 0x01, 0x20, 0x04, 0x00, 0x00, 0xF7 } },
        { "program arpeggiator",
          [] (auto& b) { F::buildProgramArpRequest (b, 0, 15); },
          { 0, 0, 0, 0, 0x02, 0x00, 0x00, 0x0F, 0x06, 0x00, 0x00, 0xF7 } },
        { "program pads",
          [] (auto& b) { F::buildProgramPadsRequest (b, 0, 4); },
          { 0, 0, 0, 0, 0x02, 0x00, 0x00, 0x04, 0x0B, 0x00, 0x00, 0xF7 } },
        { "master",
          [] (auto& b) { F::buildMasterRequest (b); },
          { 0, 0, 0, 0, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7 } },
        { "master kind 1",
          [] (auto& b) { F::buildMasterSub1Request (b); },
          { 0, 0, 0, 0, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0xF7 } },
        { "master kind 2",
          [] (auto& b) { F::buildMasterSub2Request (b); },
          { 0, 0, 0, 0, 0x04, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0xF7 } },
        { "master kind 3",
          [] (auto& b) { F::buildMasterSub3Request (b); },
          { 0, 0, 0, 0, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF7 } },
        { "info on a stored object",
          [] (auto& b) { F::buildInfoRequest (b, 7, 3, 9); },
          { 0, 0, 0, 0, 0x05, 0x00, 0x07, 0x20, 0x00, 0x00, 0x00, 0xF7 } },
        { "info on an edit buffer",
          [] (auto& b) { F::buildInfoRequest (b, 0, 3, 9); },
          { 0, 0, 0, 0, 0x05, 0x00, 0x00, 0x03, 0x01, 0x09, 0x00, 0xF7 } },
        { "multi",
          [] (auto& b) { F::buildMultiRequest (b, 0); },
          { 0, 0, 0, 0, 0x0B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7 } },
        { "multi kind 1, stored",
          [] (auto& b) { F::buildMultiSub1Request (b, 4096); },
          { 0, 0, 0, 0, 0x0B, 0x20, 0x00, 0x20, 0x01, 0x00, 0x00, 0xF7 } },
        { "zone 5 of the edit buffer",
          [] (auto& b) { F::buildMultiZoneRequest (b, 0, 5); },
          { 0, 0, 0, 0, 0x0B, 0x00, 0x00, 0x00, 0x02, 0x05, 0x00, 0xF7 } },
        { "zone 5 of setup 7",
          [] (auto& b) { F::buildMultiZoneRequest (b, 7, 5); },
          { 0, 0, 0, 0, 0x0B, 0x00, 0x07, 0x20, 0x02, 0x05, 0x00, 0xF7 } },
        { "multi kind 3",
          [] (auto& b) { F::buildMultiSub3Request (b, 0); },
          { 0, 0, 0, 0, 0x0B, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF7 } },
        { "key triggers of zone 2",
          [] (auto& b) { F::buildMultiSub5Request (b, 0, 2); },
          { 0, 0, 0, 0, 0x0B, 0x00, 0x00, 0x00, 0x05, 0x02, 0x00, 0xF7 } },
        { "multi info 300",
          [] (auto& b) { F::buildMultiInfoRequest (b, 300); },
          { 0, 0, 0, 0, 0x0B, 0x02, 0x2C, 0x20, 0x33, 0x00, 0x00, 0xF7 } },
        { "multi info of the edit buffer",
          [] (auto& b) { F::buildMultiInfoRequest (b, 0); },
          { 0, 0, 0, 0, 0x0B, 0x00, 0x00, 0x00, 0x33, 0x00, 0x00, 0xF7 } },
        { "FX chain of channel 1 part 2",
          [] (auto& b) { F::buildFxChainRequest (b, 0, 1, 2); },
          { 0, 0, 0, 0, 0x0D, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0xF7 } },
        { "stored FX chain ignores the part",
          [] (auto& b) { F::buildFxChainRequest (b, 12, 1, 2); },
          { 0, 0, 0, 0, 0x0D, 0x00, 0x0C, 0x20, 0x00, 0x00, 0x00, 0xF7 } },
        { "FX chain part 16",
          [] (auto& b) { F::buildFxChainPartRequest (b, 0, 2, 16, 1); },
          { 0, 0, 0, 0, 0x0D, 0x00, 0x00, 0x02, 0x20, 0x01, 0x00, 0xF7 } },
        { "class 8",
          [] (auto& b) { F::buildClass8Request (b, 3); },
          { 0, 0, 0, 0, 0x08, 0x00, 0x03, 0x20, 0x00, 0x00, 0x00, 0xF7 } },
        { "class 12",
          [] (auto& b) { F::buildClass12Request (b, 3); },
          { 0, 0, 0, 0, 0x0C, 0x00, 0x03, 0x20, 0x02, 0x00, 0x00, 0xF7 } },
        { "class 14",
          [] (auto& b) { F::buildClass14Request (b, 16383); },
          { 0, 0, 0, 0, 0x0E, 0x7F, 0x7F, 0x20, 0x00, 0x00, 0x00, 0xF7 } },
    };

    for (const auto& c : cases)
    {
        // Names the failing row, since the comparison below is the same line for all of them.
        SCOPED_TRACE (c.what);
        auto out = testutil::bytes ({ 9, 9, 9 }); // whatever it held is replaced
        c.build (out);
        // Comparing whole vectors checks the length as well, so a leftover from the three old
        // bytes or a missing end byte fails.
        EXPECT_EQ (testutil::toVector (out), c.body);
    }

    juce::MemoryBlock request;
    FIFO_Class::buildProgramRequest (request, 0, 3);
    // The eight bytes from the class onward must follow the frame unchanged.
    EXPECT_EQ (wireFromBody (request),
               (Bytes{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0xF7 }));
}

// Number 0 has no edit buffer meaning for these builders, so they return without touching the
// block. A caller that reuses a block therefore still finds the earlier content in it.
TEST (RequestBuilders, StoredOnlyBuildersLeaveTheBlockForNumberZero)
{
    // Classes 9 and 10 appear only here; the table above has stored numbers for 8, 12 and 14.
    const std::function<void (juce::MemoryBlock&, int)> builders[] = {
        FIFO_Class::buildClass8Request,  FIFO_Class::buildClass9Request,  FIFO_Class::buildClass10Request,
        FIFO_Class::buildClass12Request, FIFO_Class::buildClass14Request,
    };
    for (const auto& build : builders)
    {
        auto out = testutil::bytes ({ 1, 2, 3 });
        build (out, 0);
        EXPECT_EQ (testutil::toVector (out), (Bytes{ 1, 2, 3 }));
    }

    juce::MemoryBlock name;
    FIFO_Class::buildMasterNameMessage (name);
    // This message starts directly with its class byte and is eight bytes long, so it must not go
    // through wireFromBody, which would cut off the class.
    EXPECT_EQ (testutil::toVector (name), (Bytes{ 0x04, 0, 0, 0, 0, 0, 0x11, 0xF7 }));

    FIFO_Class fifo;
    auto placeholder = testutil::bytes ({ 5, 6 });
    fifo.buildEmptyRequest (placeholder, 3, 500);
    // A first number of 3 keeps the block at its two bytes, while 0 in the same place empties it
    // below.
    EXPECT_EQ (placeholder.getSize(), 2u);
    fifo.buildEmptyRequest (placeholder, 0, 500);
    EXPECT_TRUE (placeholder.isEmpty());
    // Read after both calls, so neither of them may leave the marks at another size.
    EXPECT_EQ (fifo.receivedMarks.size(), 2560);
}

TEST (RequestBuilders, ShortRequestBody)
{
    // The number comes first in the arguments but the class comes first in the bytes: 11 becomes
    // 0x0B, then 300 = 2 * 128 + 44 becomes 0x02, 0x2C, followed by selector 32, kind 51 and part
    // 4. There is no frame room in front.
    EXPECT_EQ (testutil::toVector (WT5Class::buildShortRequest (300, 11, 32, 51, 4)),
               (Bytes{ 0x0B, 0x02, 0x2C, 0x20, 0x33, 0x04, 0x00, 0xF7 }));
}
