/*
 * Checks InfoDescClass in three layers. Static functions that read and write information texts in
 * byte blocks are compared byte by byte, damaged input included. Then a panel without a hub is fed
 * blocks directly and taken through editing. Finally panels attached to a MidiCntrState react to
 * change messages from its banks and edit buffers and receive objects through a transfer dialog.
 * In that last layer much happens on a later message, so tests pump the message loop before they
 * look.
 */
#include "widgets/InfoDescClass.h"
#include "MIDI_Engine/HubTestSupport.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "WidgetRender.h"
#include "instrument/FIFO_Class.h"
#include "instrument/ProgBar.h"
#include "instrument/WT5Class.h"
#include "objects/ObjBankCore.h"
#include "objects/ObjMultiInfoClass.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjProgramEditClass.h"
#include "objects/ObjSetupBankClass.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SimulatedTransfer.h"
#include "support/TestHelpers.h"
#include "widgets/GvtBut.h"

#include <gtest/gtest.h>

#include <algorithm>

using testutil::bytes;
using testutil::toVector;
using Bytes = std::vector<juce::uint8>;

namespace
{
// The memory block copies the bytes, so a temporary vector may be passed in.
juce::MemoryBlock block (const Bytes& b)
{
    return { b.data(), b.size() };
}

// Copies the characters up to the terminating zero, which is not included. Text holding a zero
// byte has to be written as a byte list instead.
Bytes ascii (const char* s)
{
    Bytes out;
    for (; *s != 0; ++s)
        out.push_back ((juce::uint8) *s);
    return out;
}

// A parameter-name block: 6 bytes, the entry count, then each entry as 00 00, type, 00 00, length,
// data.
Bytes nameBlock (const std::vector<std::pair<int, Bytes>>& entries)
{
    // The count fills bytes 6 and 7, high byte first. Only the low one is set here, which is
    // enough for up to 255 entries.
    Bytes b{ 0x00, 0x00, 0x02, 0x18, 0x00, 0x00, 0x00, (juce::uint8) entries.size() };
    for (const auto& [type, data] : entries)
    {
        // Eight bytes precede the data of an entry, with type and length as high byte and low
        // byte. An entry holding Hello thus takes 8 + 5 = 13 bytes.
        const Bytes head{ 0x00, 0x00, (juce::uint8) (type >> 8),        (juce::uint8) type,
                          0x00, 0x00, (juce::uint8) (data.size() >> 8), (juce::uint8) data.size() };
        b.insert (b.end(), head.begin(), head.end());
        b.insert (b.end(), data.begin(), data.end());
    }
    return b;
}
} // namespace

TEST (InfoDescText, ReadsTheTextEntryOfAParameterNameBlock)
{
    // A hex escape swallows the hex digits that follow it. These texts work because p and ! are
    // not hex digits; a letter from a to f after \x40 would become part of the number.
    const auto withText =
        block (nameBlock ({ { 0x0001, ascii ("Cutoff") }, { 0x0080, ascii ("Warm\x40pad\x05!") } }));
    // Byte 0x40 becomes a space in single-line form and a line break in multi-line form. The
    // control byte 0x05 is dropped in both.
    EXPECT_EQ (InfoDescClass::readProgramInfoText (withText, false), "Warm pad!");
    EXPECT_EQ (InfoDescClass::readProgramInfoText (withText, true), "Warm\r\npad!");

    const auto textFirst = block (nameBlock ({ { 0x0080, ascii ("First") }, { 0x0002, ascii ("x") } }));
    EXPECT_EQ (InfoDescClass::readProgramInfoText (textFirst, false), "First");

    // Type 0x0081 is close to the text type 0x0080 but does not count as text. Without a text
    // entry the result is an empty string, the same as for an empty block.
    const auto withoutText = block (nameBlock ({ { 0x0001, ascii ("Cutoff") }, { 0x0081, ascii ("Res") } }));
    EXPECT_EQ (InfoDescClass::readProgramInfoText (withoutText, false), "");
    EXPECT_EQ (InfoDescClass::readProgramInfoText ({}, false), "");
}

TEST (InfoDescText, DamagedParameterNameBlocksStayInside)
{
    auto b = nameBlock ({ { 0x0001, ascii ("Cutoff") }, { 0x0080, ascii ("Warm pad") } });

    auto hugeLength = b;
    // The text is 8 bytes long, so the byte just before it is the low half of its length. A
    // claimed length of 255 is cut at the end of the block, and the real text is still found.
    hugeLength[hugeLength.size() - 8 - 1] = 0xFF; // the text entry's length: 0x00FF, past the end
    EXPECT_EQ (InfoDescClass::readProgramInfoText (block (hugeLength), false), "Warm pad");

    auto hugeCount = b;
    // A count of 65535 must not lead the reader past the data: the entries present are read as
    // usual.
    hugeCount[6] = hugeCount[7] = 0xFF;
    EXPECT_EQ (InfoDescClass::readProgramInfoText (block (hugeCount), false), "Warm pad");

    // Cuts the block at each length from 0 to one short of whole. What is read must be a beginning
    // of the text, possibly an empty one, and not stray bytes.
    for (size_t cut = 0; cut < b.size(); ++cut)
    {
        const auto part = block (Bytes (b.begin(), b.begin() + (long) cut));
        const auto text = InfoDescClass::readProgramInfoText (part, false);
        EXPECT_TRUE (juce::String ("Warm pad").startsWith (text)) << cut;
        const auto written = InfoDescClass::writeProgramInfoText (part, "New");
        // Writing needs the 8-byte head with the entry count. With 7 bytes or fewer it gives up
        // and returns an empty block; from 8 on it builds a result even if the entries are cut
        // off.
        EXPECT_EQ (written.isEmpty(), cut <= 7) << cut;
    }
}

TEST (InfoDescText, WritingReplacesOrAddsTheTextEntry)
{
    const auto withText =
        block (nameBlock ({ { 0x0001, ascii ("Cutoff") }, { 0x0080, ascii ("Old text") } }));
    const auto replaced = InfoDescClass::writeProgramInfoText (withText, "New text");
    // The whole block is compared, so this also shows that the head and the other entry pass
    // through unchanged.
    EXPECT_EQ (toVector (replaced),
               nameBlock ({ { 0x0001, ascii ("Cutoff") }, { 0x0080, ascii ("New text") } }));

    const auto withoutText = block (nameBlock ({ { 0x0001, ascii ("Cutoff") }, { 0x0002, ascii ("Res") } }));
    // With no text entry to replace, one is appended after the existing entries and the count
    // rises from 2 to 3.
    const auto added = InfoDescClass::writeProgramInfoText (withoutText, "Hello");
    EXPECT_EQ (
        toVector (added),
        nameBlock ({ { 0x0001, ascii ("Cutoff") }, { 0x0002, ascii ("Res") }, { 0x0080, ascii ("Hello") } }));

    // Text is limited to 127 characters when written, so the other 73 are lost.
    const auto longText =
        InfoDescClass::writeProgramInfoText (withText, juce::String::repeatedString ("a", 200));
    EXPECT_EQ (InfoDescClass::readProgramInfoText (longText, false), juce::String::repeatedString ("a", 127));

    // An empty text gives an empty block instead of an entry of length 0, so a caller has to treat
    // an empty result as nothing to write.
    EXPECT_TRUE (InfoDescClass::writeProgramInfoText (withText, "").isEmpty());
}

TEST (InfoDescText, SetupInformationBlocks)
{
    // Eight fixed bytes come first, then the length in two bytes and the text. Split, the
    // separator and Layer make 5 + 1 + 5 = 11, or 0x000B.
    const auto built = InfoDescClass::buildSetupInfoBlock ("Split\x40Layer");
    EXPECT_EQ (toVector (built), (Bytes{ 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x01, 0x00, 0x0B, 'S',
                                         'p',  'l',  'i',  't',  0x40, 'L',  'a',  'y',  'e',  'r' }));
    EXPECT_EQ (InfoDescClass::readSetupInfoText (built, false), juce::String ("Split Layer"));
    EXPECT_EQ (InfoDescClass::readSetupInfoText (built, true), juce::String ("Split\r\nLayer"));
    // The same limit of 127 characters applies here: 8 + 2 + 127 = 137 bytes.
    EXPECT_EQ (InfoDescClass::buildSetupInfoBlock (juce::String::repeatedString ("b", 200)).getSize(),
               (size_t) 137);

    // Two outcomes are kept apart: an empty block is a valid empty text, while a length of 0 or a
    // block that ends too early yields no text. A panel clears its text for the first and keeps it
    // for the second.
    EXPECT_EQ (InfoDescClass::readSetupInfoText ({}, false), juce::String());
    EXPECT_FALSE (InfoDescClass::readSetupInfoText (bytes ({ 0, 0, 0, 8, 0, 0, 0, 1, 0, 0, 'x' }), false));
    EXPECT_FALSE (InfoDescClass::readSetupInfoText (bytes ({ 0, 0, 0, 8, 0 }), false));
    // The length 0x7FFF reaches past the three bytes present, so reading stops at the end, and the
    // zero between O and K is left out.
    EXPECT_EQ (
        InfoDescClass::readSetupInfoText (bytes ({ 0, 0, 0, 8, 0, 0, 0, 1, 0x7F, 0xFF, 'O', 0, 'K' }), false),
        juce::String ("OK"))
        << "a length past the end is cut at the end";

    EXPECT_EQ (InfoDescClass::textFromBytes (bytes ({ 1, 2, 3, 4, 5, 6, 'A', 0, 'B' })), "AB");
    EXPECT_EQ (InfoDescClass::textFromBytes ({}), "");
}

namespace
{
struct MessageLog : InfoDescListener
{
    juce::StringArray messages;
    void infoDescMessage (InfoDescClass*, const juce::String& m) override { messages.add (m); }
};
} // namespace

TEST (InfoDescClass, ShowsEditsAndSendsTheProgramText)
{
    // Without a hub the panel depends on the links and blocks given to it. The second argument
    // tells a panel of the current channel (0) from one of a stored object (1), and the third
    // selects multi-line text (1).
    InfoDescClass panel (InfoDescClass::programKind, 0, 0, nullptr);
    EXPECT_EQ (panel.getWidth(), 20);
    EXPECT_EQ (panel.getEditor().getName(), "new text editor");
    EXPECT_FALSE (panel.getEditor().isVisible());

    auto current = block (nameBlock ({ { 0x0001, ascii ("Cutoff") }, { 0x0080, ascii ("Two\x40words") } }));
    // The link lets OK fetch the block it has to rewrite. It captures by reference, so the panel
    // sees whatever current holds at the moment of the call.
    panel.setLinks ({ [&current] { return current; }, {}, {} });

    panel.setBounds (10, 20, 300, 16);
    panel.showProgramInfo (current);
    EXPECT_EQ (panel.getText(), "Two words");

    panel.setFrameColour (juce::Colour (0xff3c4a66));
    widgettest::saveRender (widgettest::render (panel, juce::Colour (0xff202020)),
                            "InfoDescClass_single_line");

    // While editing, the panel covers the whole 800 x 400 area. The 500-pixel editor is centred at
    // x (800 - 500) / 2 = 150, and the buttons lie evenly about x 400, from 285 to 385 and from
    // 415 to 515.
    panel.enterEditing (800, 400);
    EXPECT_TRUE (panel.isEditing());
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 800, 400));
    EXPECT_EQ (panel.getEditor().getBounds(), juce::Rectangle<int> (150, 140, 500, 140));
    EXPECT_EQ (panel.getEditor().getText(), "Two words");
    EXPECT_TRUE (panel.getOkButton().isVisible());
    EXPECT_EQ (panel.getCancelButton().getBounds(), juce::Rectangle<int> (285, 300, 100, 20));
    EXPECT_EQ (panel.getOkButton().getBounds(), juce::Rectangle<int> (415, 300, 100, 20));
    widgettest::saveRender (widgettest::render (panel), "InfoDescClass_editing");

    panel.getEditor().setText ("Bright grand");
    // Calls the button's listeners directly, which takes the same path as a press without needing
    // mouse input.
    panel.getOkButton().notifyListeners();
    EXPECT_FALSE (panel.isEditing());
    // Leaving the editor restores the bounds the panel had before enterEditing, so a page does not
    // have to lay it out again.
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (10, 20, 300, 16));
    EXPECT_EQ (panel.getText(), "Bright grand");
    EXPECT_FALSE (panel.getOkButton().isVisible());
    EXPECT_EQ (InfoDescClass::readProgramInfoText (panel.getBuiltBlock(), false), "Bright grand");

    const auto message = InfoDescClass::programInfoMessage (panel.getBuiltBlock(), 3);
    const auto m = toVector (message);
    // Asserted first because the next line takes bytes 4 to 10 through iterators, which would be
    // invalid on a shorter message.
    ASSERT_GT (m.size(), (size_t) 12);
    EXPECT_EQ (Bytes (m.begin() + 4, m.begin() + 11), (Bytes{ 2, 0, 0, 3, 4, 0, 1 }))
        << "class 2, number 0, channel 3, block kind 4, flag 1";
    // 0xF7 is the MIDI byte that ends a system exclusive message.
    EXPECT_EQ (m.back(), 0xF7);

    panel.enterEditing (800, 400);
    panel.getEditor().setText ("Dropped");
    panel.getCancelButton().notifyListeners();
    // CANCEL drops what was typed: the text accepted by the earlier OK is still shown.
    EXPECT_EQ (panel.getText(), "Bright grand");
}

TEST (InfoDescClass, SetupTextInMultiLineMode)
{
    InfoDescClass panel (InfoDescClass::setupKind, 1, 1, nullptr);
    panel.setSize (220, 60);
    panel.showSetupInfo (InfoDescClass::buildSetupInfoBlock ("Upper: strings\x40Lower: bass"));
    EXPECT_EQ (panel.getText(), "Upper: strings\r\nLower: bass");

    // The length field is 0, which reads as no text, so the panel leaves its display alone. The
    // empty block at the end of this test does clear it.
    panel.showSetupInfo (bytes ({ 0, 0, 0, 8, 0, 0, 0, 1, 0, 0 }));
    EXPECT_EQ (panel.getText(), "Upper: strings\r\nLower: bass") << "a block without text shows nothing new";
    panel.showProgramInfo (block (nameBlock ({ { 0x0080, ascii ("ignored") } })));
    EXPECT_EQ (panel.getText(), "Upper: strings\r\nLower: bass") << "a setup panel ignores program blocks";

    panel.setFrameColour (juce::Colour (0xff3c4a66));
    const auto image = widgettest::render (panel, juce::Colour (0xff202020));
    widgettest::saveRender (image, "InfoDescClass_multi_line");
    EXPECT_EQ (image.getPixelAt (110, 55), juce::Colour (0xff3c4a66));

    panel.showSetupInfo ({});
    EXPECT_EQ (panel.getText(), "");
}

TEST (InfoDescClass, APressAsksForTheEditorOnlyWhileShowing)
{
    InfoDescClass panel (InfoDescClass::programKind, 0, 0, nullptr);
    MessageLog log;
    panel.addMessageListener (&log);

    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent press (source, { 5.0f, 5.0f }, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &panel, &panel,
                                  now, { 5.0f, 5.0f }, now, 1, false);
    // Handed to the panel directly, so no window is needed. The panel does not open the editor
    // itself; it sends a message and leaves that to its listener.
    panel.mouseDown (press);
    EXPECT_EQ (log.messages, juce::StringArray ("ShowInfoInput"));

    panel.enterEditing (600, 300);
    panel.mouseDown (press);
    // Still one message: while the panel is editing, a press is not reported again.
    EXPECT_EQ (log.messages.size(), 1);
    // The log was declared after the panel and is destroyed first, so it has to leave the listener
    // list before then.
    panel.removeMessageListener (&log);
}

// The panel over a hub: it shows what its bank or edit buffer announces and receives its object
// through a transfer dialog.
class InfoDescWiring : public ::testing::Test
{
protected:
    static juce::MemoryBlock textBlock (const char* s)
    {
        return block (nameBlock ({ { 0x0001, ascii ("Cutoff") }, { 0x0080, ascii (s) } }));
    }

    // A panel of the current channel's program showing the text, whose channel block holds another.
    std::unique_ptr<InfoDescClass> programPanelShowing (const char* shown, const char* inBlock)
    {
        auto panel = std::make_unique<InfoDescClass> (InfoDescClass::programKind, 0, 0, &hub);
        InfoDescClass::Links links;
        // Keeps the pointer and not a copy of the text, so the argument must outlive the panel.
        // String literals do.
        links.currentParameterNameBlock = [inBlock] { return textBlock (inBlock); };
        panel->setLinks (links);
        // The shown text differs from the one in the block, so a test can tell whether the panel
        // has fetched the block.
        panel->setText (0, shown);
        return panel;
    }

    // Declared before the hub, so the folder is set up when the hub is constructed and is removed
    // after the hub is gone.
    testutil::ScopedDataFolder dataFolder;
    MidiCntrState hub;
};

TEST_F (InfoDescWiring, AStoredProgramIsShownWhenItsOwnNumberArrives)
{
    InfoDescClass panel (InfoDescClass::programKind, 1, 0, &hub);
    InfoDescClass::Links links;
    links.storedParameterNameBlock = [] (int number)
    { return textBlock (("Program " + std::to_string (number)).c_str()); };
    panel.setLinks (links);
    // Also gives the panel its number, 7, against which the bank's announcements are compared.
    panel.setText (7, "old");

    auto& bank = hub.getProgramBank();
    struct Case
    {
        int code, index;
        const char* shown;
    };
    // The order matters, as the three cases share one panel. First a matching code with another
    // number, then the right number with another code, and last the pair that changes the text.
    const Case cases[] = { { ObjProgramBankClass::programReceived, 8, "old" },
                           { ObjProgramBankClass::commonBlockWritten, 7, "old" },
                           { ObjProgramBankClass::programReceived, 7, "Program 7" } };
    for (const auto& c : cases)
    {
        bank.changeCode = c.code;
        bank.changeIndex = c.index;
        // Runs the listeners before it returns, so the text can be checked at once without pumping
        // messages.
        bank.sendSynchronousChangeMessage();
        EXPECT_EQ (panel.getText(), c.shown);
    }
}

TEST_F (InfoDescWiring, AStoredSetupIsShownWhenItsOwnNumberArrives)
{
    InfoDescClass panel (InfoDescClass::setupKind, 1, 0, &hub);
    InfoDescClass::Links links;
    links.storedSetupInfo = [] (int) { return InfoDescClass::buildSetupInfoBlock ("Live set"); };
    panel.setLinks (links);
    panel.setText (3, "old");

    auto& bank = hub.getSetupBank();
    bank.currentChangeCode = ObjSetupBankClass::changeSetupReceived;
    bank.currentIndex = 4;
    bank.sendSynchronousChangeMessage();
    EXPECT_EQ (panel.getText(), "old");
    // Only the number differs from the first announcement, so the change of text is due to it
    // alone.
    bank.currentIndex = 3;
    bank.sendSynchronousChangeMessage();
    EXPECT_EQ (panel.getText(), "Live set");
}

TEST_F (InfoDescWiring, OnlyTheCurrentChannelsEditBufferIsShown)
{
    auto panelHolder = programPanelShowing ("old", "Edited");
    auto& panel = *panelHolder;

    const int current = hub.getCurrentChannel();
    ASSERT_TRUE (juce::isPositiveAndBelow (current, 16));
    // The next channel, wrapping from 15 to 0, so the index stays valid whichever channel is
    // current.
    auto* other = hub.getProgramEdit ((current + 1) % 16);
    // Created before the change is announced, to collect codes as an editor of that channel would.
    // It must still hold the code after the panel has been called.
    ChangeCodeQueue otherOwner (*other);
    other->announceChange (ObjProgramEditClass::virtualParamBlockReceived);
    other->sendSynchronousChangeMessage();
    EXPECT_EQ (panel.getText(), "old");
    EXPECT_EQ (otherOwner.take().size(), 1); // another channel's codes stay for their owners

    auto* edit = hub.getProgramEdit (current);
    ChangeCodeQueue editor (*edit);
    // A code that does not concern the information text. The panel is called but keeps what it
    // shows.
    edit->announceChange (ObjProgramEditClass::commonBlockWritten);
    edit->sendSynchronousChangeMessage();
    EXPECT_EQ (panel.getText(), "old");
    edit->announceChange (ObjProgramEditClass::virtualParamBlockReceived);
    edit->sendSynchronousChangeMessage();
    EXPECT_EQ (panel.getText(), "Edited");
    // Both codes are still there, in the order announced, after the panel has acted on one of
    // them. Each queue therefore has its own copy of the codes, and reading one does not empty
    // another.
    EXPECT_EQ (editor.take(), juce::Array<int> ({ ObjProgramEditClass::commonBlockWritten,
                                                  ObjProgramEditClass::virtualParamBlockReceived }))
        << "the panel leaves the editors' codes to them";
}

TEST_F (InfoDescWiring, AListenerMadeAfterThePanelLeavesItsCodes)
{
    // The listener added last hears the buffer first: taking its codes must not take the panel's.
    auto panelHolder = programPanelShowing ("old", "Edited");
    auto& panel = *panelHolder;
    auto& edit = *hub.getProgramEdit (hub.getCurrentChannel());

    struct LaterListener : juce::ChangeListener
    {
        explicit LaterListener (ObjProgramEditClass& e)
            : queue (e)
        {
        }
        // Empties its queue during the callback, ahead of the panel's turn, which is the situation
        // this test needs.
        void changeListenerCallback (juce::ChangeBroadcaster*) override { taken.addArray (queue.take()); }
        ChangeCodeQueue queue;
        juce::Array<int> taken;
    } later (edit);
    edit.addChangeListener (&later);
    edit.announceChange (ObjProgramEditClass::virtualParamBlockReceived);
    // Delivers the pending change message now instead of on the next run of the message loop.
    edit.dispatchPendingMessages();
    // The listener is a local object while the edit buffer belongs to the hub and lives on, so it
    // has to be removed before the test ends.
    edit.removeChangeListener (&later);
    EXPECT_EQ (later.taken.size(), 1);
    EXPECT_EQ (panel.getText(), "Edited");
}

TEST_F (InfoDescWiring, ReceiveOpensADialogThatClosesWhenTheTransferEnds)
{
    InfoDescClass panel (InfoDescClass::programKind, 1, 0, &hub);
    panel.setBounds (10, 20, 300, 16);
    panel.setText (5, "text");

    panel.receive (99); // not a kind this panel receives
    EXPECT_EQ (panel.getTransferDialog(), nullptr);

    panel.receive (InfoDescClass::programKind);
    auto* dialog = panel.getTransferDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getParentComponent(), &panel);
    EXPECT_TRUE (dialog->isVisible());
    EXPECT_EQ (dialog->getWidth(), 300);
    EXPECT_TRUE (hub.receiveMode.load());
    EXPECT_FALSE (panel.getOkButton().isVisible());

    // A second receive replaces the dialog.
    panel.receive (InfoDescClass::programKind);
    ASSERT_NE (panel.getTransferDialog(), nullptr);
    EXPECT_NE (panel.getTransferDialog()->getParentComponent(), nullptr);

    // Discards the events queued so far, so that the single one expected further down can only
    // come from the end of the transfer.
    hub.takeShortEvents();
    hub.getRequestBuilder().finishTransfer();
    // The dialog is removed by a later message and not inside finishTransfer, so the loop has to
    // run before it is gone.
    EXPECT_TRUE (testutil::pumpUntil ([&panel] { return panel.getTransferDialog() == nullptr; }));
    EXPECT_FALSE (hub.receiveMode.load());
    // The hub heard of the receive's end, as of any other: the pages show what the bank now holds.
    const auto ends = hub.takeShortEvents();
    ASSERT_EQ (ends.size(), 1);
    EXPECT_EQ (getShortEventStatus (ends[0]), ShortEventCode::receiveEnded);
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (10, 20, 300, 16)); // not editing: bounds kept
    EXPECT_EQ (panel.getNumChildComponents(), 3);                          // editor and the two buttons
}

// A receive replaced while its request is out gives that read up: the instrument's late answer to it
// (here "bad type or id") is not taken for the next receive's, whose own answer follows it.
TEST_F (InfoDescWiring, ALateAnswerToAReplacedReceiveIsNotTheNextOnes)
{
    using testutil::SimulatedTransfer;
    // Both receives ask for the same number, so the number alone cannot tell their answers apart.
    // What decides is that the first answer to arrive is owed to the read given up.
    constexpr int number = 1;
    auto& programs = *hub.getRoot().getBankCore (ObjProgramBankClass::typeCode);
    // Gives the local bank something to lose: a refusal taken for the second receive would empty
    // this place.
    ASSERT_TRUE (programs.replaceObject (number, testutil::ProgramRecordBuilder ("Held").build()));
    InfoDescClass panel (InfoDescClass::programKind, 1, 0, &hub);
    panel.setText (number, "text");
    panel.receive (InfoDescClass::programKind);
    panel.receive (InfoDescClass::programKind);

    auto& fifo = hub.getRequestBuilder();
    // Hands over an instrument message without its first byte. The message must not be empty,
    // since size() - 1 would wrap around.
    const auto arrives = [&fifo] (const Bytes& wire)
    { fifo.storeTransferReply (juce::MemoryBlock (wire.data() + 1, wire.size() - 1)); };
    // The refusal comes first and settles the replaced read. The information that follows then
    // belongs to the second receive, which moves on to waiting for a piece of the data.
    arrives (SimulatedTransfer::nack (ObjProgramBankClass::typeCode, number, 3));
    arrives (SimulatedTransfer::info (ObjProgramBankClass::typeCode, number, 300, "Came"));
    ASSERT_TRUE (testutil::pumpUntil ([&fifo] { return fifo.awaited == FIFO_Class::Awaited::piece; }))
        << "the next receive took its own answer and asks for the object's data";
    EXPECT_TRUE (programs.exists (number)) << "the late refusal did not empty the local copy";
    EXPECT_NE (panel.getTransferDialog(), nullptr);
}

// CANCEL of a receive whose request is out gives the read up once, by the object's number: the
// panel gives it up as it closes the receive, and the dialog's own cancel that hears the press after
// it owes nothing more (for no other object either).
TEST_F (InfoDescWiring, CancelGivesTheReadUpOnceByItsNumber)
{
    constexpr int number = 4;
    InfoDescClass panel (InfoDescClass::setupKind, 1, 0, &hub);
    panel.setText (number, "text");
    panel.receive (InfoDescClass::setupKind);
    ASSERT_NE (panel.getTransferDialog(), nullptr);
    // One press has two listeners, the panel and the dialog itself, and both would give the read
    // up. The count of 1 below shows that just one did.
    panel.getTransferDialog()->getCancelButton().notifyListeners();
    const auto& reads = hub.getRequestBuilder().givenUpReads;
    EXPECT_EQ (reads.owedAnswers (ObjSetupBankClass::typeCode, number), 1);
    // Number 0 is checked because a cancel that no longer knew the object's number could leave an
    // answer owed under it.
    EXPECT_EQ (reads.owedAnswers (ObjSetupBankClass::typeCode, 0), 0);
    // Lets the deferred removal of the dialog run while the panel and the hub still exist.
    EXPECT_TRUE (testutil::runPendingMessages());
}

TEST_F (InfoDescWiring, ADialogClosedByItsOwnButtonGoesWithThePanel)
{
    // Becomes null when the dialog is deleted, so the test can ask whether it still exists without
    // touching freed memory.
    juce::Component::SafePointer<ProgBar> closed;
    {
        InfoDescClass panel (InfoDescClass::setupKind, 1, 0, &hub);
        panel.setText (4, "text");
        panel.receive (InfoDescClass::setupKind);
        ASSERT_NE (panel.getTransferDialog(), nullptr);
        closed = panel.getTransferDialog();

        // The dialog's CANCEL closes the receive from inside the dialog's own call.
        closed->getCancelButton().notifyListeners();
        EXPECT_EQ (panel.getTransferDialog(), nullptr);
        EXPECT_FALSE (hub.receiveMode.load());
        // The dialog is detached at once but not deleted, because its own button code is still
        // running further up the call stack.
        ASSERT_NE (closed.getComponent(), nullptr) << "kept until the call is over";
        EXPECT_EQ (closed->getParentComponent(), nullptr);
        // The panel goes before the message loop runs again: the dialog goes with it.
    }
    EXPECT_EQ (closed.getComponent(), nullptr);
    EXPECT_TRUE (testutil::runPendingMessages()); // the deferred close finds no panel and does nothing

    // With the loop running, the dialog goes on the next message.
    InfoDescClass panel (InfoDescClass::setupKind, 1, 0, &hub);
    panel.receive (InfoDescClass::setupKind);
    closed = panel.getTransferDialog();
    closed->getCancelButton().notifyListeners();
    EXPECT_TRUE (testutil::pumpUntil ([&] { return closed.getComponent() == nullptr; }));
}

// A panel on a hub reads its blocks from the hub's banks and edit buffers without any link set.
class InfoDescFromTheHub : public DataFolderTest
{
protected:
    // The hub is created here and not as a plain member, because the base class has to prepare the
    // data folder first. TearDown goes the opposite way.
    void SetUp() override
    {
        DataFolderTest::SetUp();
        hub = std::make_unique<MidiCntrState>();
    }
    void TearDown() override
    {
        hub.reset();
        DataFolderTest::TearDown();
    }

    static juce::MemoryBlock programWithText (const juce::String& name, const juce::String& info)
    {
        return testutil::ProgramRecordBuilder (name, 2)
            .paramNames ({ { 0x0001, 0xffff, "Cutoff" }, { 0x0080, 0xffff, info } })
            .build();
    }

    // A parameter-name block as the instrument sends it, with a text entry.
    static juce::MemoryBlock receivedBlock (const char* text)
    {
        return block (nameBlock ({ { 0x0002, ascii ("Attack") }, { 0x0080, ascii (text) } }));
    }

    // Searches the raw bytes, so a separator must be given as the @ that is stored, not as the
    // space a panel shows.
    static bool holds (const juce::MemoryBlock& block, const char* text)
    {
        const auto v = toVector (block);
        const auto t = ascii (text);
        return std::search (v.begin(), v.end(), t.begin(), t.end()) != v.end();
    }

    std::unique_ptr<MidiCntrState> hub;
};

TEST_F (InfoDescFromTheHub, AStoredProgramShowsTheTextOfItsRecordOrWhatArrived)
{
    auto& bank = hub->getProgramBank();
    // The records take the numbers 1 and 2 in this order, so number 2 is Pad.
    testutil::loadBank (bank.bank, ObjProgramBankClass::typeCode,
                        { programWithText ("Grand", "Concert@grand"), programWithText ("Pad", "Warm@pad") });

    InfoDescClass panel (InfoDescClass::programKind, 1, 0, hub.get());
    panel.setBounds (0, 0, 200, 16);
    panel.setText (2, "old");
    bank.changeCode = ObjProgramBankClass::programReceived;
    bank.changeIndex = 2;
    bank.sendSynchronousChangeMessage();
    EXPECT_EQ (panel.getText(), "Warm pad");

    // The text is drawn in white on the left of the strip.
    const auto image = widgettest::render (panel, juce::Colour (0xff000000));
    widgettest::saveRender (image, "InfoDescClass_from_hub");
    // Counts bright pixels instead of comparing a picture, so the result does not hang on the
    // exact font. More than 20 in the left part means that text was drawn there.
    int lit = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 6; x < 70; ++x)
            lit += image.getPixelAt (x, y).getBrightness() > 0.7f ? 1 : 0;
    EXPECT_GT (lit, 20);
    int litFarRight = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 120; x < 200; ++x)
            litFarRight += image.getPixelAt (x, y).getBrightness() > 0.7f ? 1 : 0;
    EXPECT_EQ (litFarRight, 0) << "a short text stays on the left";

    // The parameter-name block that arrives for the program is shown as it came.
    bank.setCurrentObject (receivedBlock ("Just arrived"), 2, true);
    // The change message is asynchronous here, hence the pumping. The arrived text takes
    // precedence over the stored record, which still says Warm pad.
    EXPECT_TRUE (testutil::pumpUntil ([&] { return panel.getText() == "Just arrived"; }));
}

TEST_F (InfoDescFromTheHub, AStoredSetupShowsItsMultiInfoTextOrWhatArrived)
{
    // For a stored setup the text comes from the multi-info bank, under the same number as the
    // setup. These records are bare text, without the head that buildSetupInfoBlock adds.
    testutil::loadBank (hub->getMultiInfoBank().bank, ObjMultiInfoClass::typeCode,
                        { testutil::bytes (ascii ("First")), testutil::bytes (ascii ("Split@Layer")) });

    InfoDescClass panel (InfoDescClass::setupKind, 1, 1, hub.get());
    panel.setText (2, "old");
    auto& setups = hub->getSetupBank();
    setups.currentChangeCode = ObjSetupBankClass::changeSetupReceived;
    setups.currentIndex = 2;
    setups.sendSynchronousChangeMessage();
    EXPECT_EQ (panel.getText(), "Split\r\nLayer");

    // A block that arrives for the setup replaces the multi-info text, and its separator becomes a
    // line break because this panel is multi-line.
    setups.setCurrentObject (InfoDescClass::buildSetupInfoBlock ("Fresh@text"), 2, true);
    EXPECT_TRUE (testutil::pumpUntil ([&] { return panel.getText() == "Fresh\r\ntext"; }));
}

TEST_F (InfoDescFromTheHub, TheCurrentChannelShowsItsProgramAndOkRewritesIt)
{
    const int channel = hub->getCurrentChannel();
    ASSERT_TRUE (juce::isPositiveAndBelow (channel, 16));
    auto& edit = *hub->getProgramEdit (channel);
    edit.loadRecord (programWithText ("Loaded", "On@stage"));

    InfoDescClass panel (InfoDescClass::programKind, 0, 0, hub.get());
    panel.setBounds (0, 0, 200, 16);
    edit.announceChange (ObjProgramEditClass::virtualParamBlockReceived);
    edit.sendSynchronousChangeMessage();
    EXPECT_EQ (panel.getText(), "On stage") << "nothing received yet: the loaded program";

    // From now on the received block is shown in place of the loaded program, whose own text is
    // unchanged.
    edit.setReceivedPart4 (receivedBlock ("From the instrument"), true);
    EXPECT_TRUE (testutil::pumpUntil ([&] { return panel.getText() == "From the instrument"; }));

    // OK rewrites the text of the program loaded on the channel and keeps its other entries.
    panel.enterEditing (800, 400);
    panel.getEditor().setText ("New words");
    panel.getOkButton().notifyListeners();
    EXPECT_EQ (InfoDescClass::readProgramInfoText (panel.getBuiltBlock(), false), "New words");
    // Shows which block OK started from: Cutoff is an entry of the loaded program, while the
    // received block has Attack instead. The old text is searched for with its @, as it is stored
    // in the record.
    EXPECT_TRUE (holds (panel.getBuiltBlock(), "Cutoff"));
    EXPECT_FALSE (holds (panel.getBuiltBlock(), "On@stage"));
}
