/*
 * Feeds incoming MIDI to a MidiCntrState and checks where it ends up: bank and program changes in
 * a zone's program and the parameter events, SysEx answers in the change codes of a program edit
 * or, while a transfer runs, in the transfer's replies. Input waits in the hub until
 * drainMidiInput() is called, so the tests deliver, drain and then look. Taking codes or events
 * also empties their queue, so a later look sees just what came since.
 */
#include "HubTestSupport.h"

#include "instrument/WT5Class.h"
#include "objects/SysexPacking.h"

#include <vector>

namespace
{
juce::MemoryBlock layerAnswer (int channel, int layer, int fill)
{
    // Byte 8 carries the channel and byte 10 the layer; the tests rely on both to predict which
    // program edit reports the answer and with which code.
    auto m = testutil::bytes ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x00, 0x00, channel, 0x01, layer, 0x01 });
    juce::MemoryBlock data;
    data.setSize (318);
    data.fillWith ((juce::uint8) fill);
    // 318 bytes are 45 groups of 7 and a rest of 3, so they pack into 45 * 8 + 4 = 364 bytes. With
    // the 12 header bytes that is 376; the last of the 377 bytes expected below comes from this
    // call too, as nothing else is appended.
    const auto packed = packSysex7to8 (data, true);
    m.append (packed.getData(), packed.getSize());
    return m;
}
} // namespace

using IncomingInstrumentData = DataFolderTest;

TEST_F (IncomingInstrumentData, ProgramNumbersAboveTheTableAreNotApplied)
{
    MidiCntrState hub;
    // Throws away the events queued so far, so that the count below covers this test's messages
    // alone.
    hub.takeParameterEvents();

    // Bank 64 and up would make combined numbers from 8192 to 16383.
    hub.handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (2, 32, 64));
    hub.handleIncomingMidiMessage (nullptr, juce::MidiMessage::programChange (2, 0));
    hub.handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (2, 32, 127));
    hub.handleIncomingMidiMessage (nullptr, juce::MidiMessage::programChange (2, 127));
    // The combined number is bank * 128 + program: 64 and 0 give 8192, 127 and 127 give 16383, and
    // 63 and 127 give 8191, the highest one accepted.
    hub.handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (2, 32, 63));
    hub.handleIncomingMidiMessage (nullptr, juce::MidiMessage::programChange (2, 127));
    hub.drainMidiInput();

    // Only 8191 reached zone 1's program, with one parameter event (the others are the bank
    // controller's).
    juce::Array<ParameterEventWord> events;
    for (auto word : hub.takeParameterEvents())
        if (getParameterEventPosition (word) < DATA_OPER::firstReceivedController)
            events.add (word);
    ASSERT_EQ (events.size(), 1);
    EXPECT_EQ (getParameterEventPosition (events[0]), 27);
    EXPECT_EQ (getParameterEventValue (events[0]), 8191);
    EXPECT_EQ (hub.getZoneProgram (1), 8191);
    EXPECT_EQ (hub.zoneAppliedProgram[1], 8191);
    EXPECT_EQ (hub.getChannelLastProgram (1), 8191);
}

TEST_F (IncomingInstrumentData, MakerAnswerSplitOverDeliveriesReachesTheRootOnce)
{
    MidiCntrState hub;
    auto& root = hub.getRoot();
    // Listens to program edit 3 because the answer is built for channel 3; layer 5 then shows up
    // as change code 5.
    ChangeCodeQueue codes (*root.getProgramEdit (3));

    const auto answer = layerAnswer (3, 5, 0x2A);
    ASSERT_EQ (answer.getSize(), 377u);
    const auto* b = static_cast<const juce::uint8*> (answer.getData());

    // Three pieces, a clock byte inside the message; nothing is applied before the message thread
    // drains the input.
    const juce::uint8 clock = 0xF8;
    hub.getPortInput().handleIncomingBytes (b, 100);
    hub.getPortInput().handleIncomingBytes (&clock, 1);
    hub.getPortInput().handleIncomingBytes (b + 100, 200);
    hub.getPortInput().handleIncomingBytes (b + 300, 77);
    EXPECT_TRUE (codes.take().isEmpty());

    hub.drainMidiInput();
    EXPECT_EQ (codes.take(), juce::Array<int> ({ 5 }))
        << "the clock byte is not part of the message, which keeps its exact length";

    // Messages of other makers or models never reach the root.
    auto other = layerAnswer (3, 5, 0x2A);
    // Byte 3 is 0x08 in the accepted header. Changing this one byte is enough for the message to
    // be passed over, though its length and data are the same.
    static_cast<juce::uint8*> (other.getData())[3] = 0x09;
    hub.getPortInput().handleIncomingBytes (static_cast<const juce::uint8*> (other.getData()),
                                            (int) other.getSize());
    hub.drainMidiInput();
    EXPECT_TRUE (codes.take().isEmpty());
}

TEST_F (IncomingInstrumentData, WhileATransferRunsMakerMessagesGoToTheTransferState)
{
    MidiCntrState hub;
    auto& root = hub.getRoot();
    ChangeCodeQueue codes (*root.getProgramEdit (3));
    // Both steps come before the answer is delivered: the hub is put in receive mode and the
    // root's fifo starts to listen.
    hub.receiveMode = true;
    root.fifo->beginListening(); // the transfer takes the answers

    const auto answer = layerAnswer (3, 5, 0x2A);
    hub.getPortInput().handleIncomingBytes (static_cast<const juce::uint8*> (answer.getData()),
                                            (int) answer.getSize());
    hub.drainMidiInput();

    EXPECT_TRUE (codes.take().isEmpty());
    const auto replies = root.fifo->takeTransferReplies();
    ASSERT_EQ (replies.size(), 1);
    // The reply is compared with the whole message, header included, so the transfer gets it
    // unchanged and still packed.
    EXPECT_EQ (replies[0], answer);
}

TEST_F (IncomingInstrumentData, ValueTextsAndNamesComeFromTheRoot)
{
    MidiCntrState hub;
    EXPECT_EQ (hub.getParameterValueText (11, 0), "NONE");
    // The text for a number ends in a space, while the text for 0 is a word without one.
    EXPECT_EQ (hub.getParameterValueText (11, 7), "7 ");
    EXPECT_EQ (hub.getParameterShortName (11), "Program");
    EXPECT_EQ (hub.getParameterShortName (2305), "Playing Mode");
}
