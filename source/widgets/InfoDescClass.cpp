/*
 * Shows the information text of a program or setup, lets the user edit it in an enlarged view, and
 * can fetch the object from the instrument behind a progress dialog. Change messages from the
 * hub's banks and edit buffers lead through the links to a raw block, which is decoded into text
 * and painted. On confirmation a program's text is written back into its parameter-name block and
 * sent to the current channel. The hub may be null; the panel then only shows and edits text. A
 * non-null hub must outlive the panel, which unregisters from it on destruction.
 */
#include "widgets/InfoDescClass.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/FIFO_Class.h"
#include "instrument/ProgBar.h"
#include "instrument/WT5Class.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjMultiInfoClass.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjProgramEditClass.h"
#include "objects/ObjSetupBankClass.h"
#include "widgets/GvtBut.h"

namespace
{
constexpr int numWorkBlocks = 50;
constexpr juce::uint8 lineBreakByte = 0x40;
// An entry's header is eight bytes and begins at offset + 4, so the first one begins at byte 8,
// right after the count in bytes 6 and 7.
constexpr int entryListStart = 4;
// The eight bytes up to the first entry plus the first two of that entry's header; copying of
// entries resumes at offset + 6.
constexpr int copiedHead = 10;

// Reads the high byte first, and gives 0 when either byte would lie past the end.
int word16 (const juce::uint8* d, size_t size, size_t at)
{
    return at + 1 < size ? (d[at] << 8) | d[at + 1] : 0;
}

// One shown character per byte: the line-break byte is a line break in multi-line text and a blank
// otherwise.
void appendByte (juce::String& out, juce::uint8 b, bool multiLine)
{
    if (b == lineBreakByte)
        out << (multiLine ? "\r\n" : " ");
    else
        out += juce::String::charToString ((juce::juce_wchar) b);
}

struct Entry
{
    size_t offset; // entry fields are read from offset + 6 on
    size_t length; // data length, cut at the block's end
    bool isText;
    bool isLast; // the last entry the block counts
};

// The entries of a parameter-name block, as far as they lie inside it.
juce::Array<Entry> entriesOf (const juce::MemoryBlock& block)
{
    juce::Array<Entry> entries;
    const auto* d = static_cast<const juce::uint8*> (block.getData());
    const size_t size = block.getSize();
    if (size < 8)
        return entries;

    const int count = word16 (d, size, 6);
    size_t offset = entryListStart;
    // The bound keeps a whole header inside the block, so size - dataStart cannot wrap below zero.
    // With the first entry at offset 4 and 5 data bytes, the length is read at 14, the data fills
    // 16 to 20, and the next offset is 17, whose header begins at 21.
    for (int n = 0; n < count && offset + 12 <= size; ++n)
    {
        const size_t dataStart = offset + 12;
        const auto length = juce::jmin ((size_t) word16 (d, size, offset + 10), size - dataStart);
        // isLast goes by the count in the block, so a block that ends early yields no last entry.
        entries.add ({ offset, length, d[offset + 6] == 0x00 && d[offset + 7] == 0x80, n == count - 1 });
        offset += length + 8;
    }
    return entries;
}

// Gives one byte per character, cut at maxTextLength; characters above 255 have no single byte and
// become question marks.
juce::MemoryBlock textBytes (const juce::String& text)
{
    juce::MemoryBlock bytes;
    const auto cut = text.substring (0, InfoDescClass::maxTextLength);
    for (auto c : cut)
    {
        const auto b = (juce::uint8) (c < 256 ? c : '?');
        bytes.append (&b, 1);
    }
    return bytes;
}
} // namespace

InfoDescClass::InfoDescClass (int kind, juce::uint8 storedObject, int multiLineText, MidiCntrState* theHub)
    : hub (theHub)
    , multiLine (multiLineText)
    , objectKind (kind)
    , stored (storedObject)
{
    for (int i = 0; i < numWorkBlocks; ++i)
        workBlocks.add ({});

    editor.setName ("new text editor");
    editor.setMultiLine (false, true);
    editor.setReturnKeyStartsNewLine (false);
    editor.setReadOnly (false);
    editor.setScrollbarsShown (true);
    editor.setCaretVisible (true);
    editor.setPopupMenuEnabled (true);
    editor.setText ({}, false);
    // Parked outside the panel and hidden; resized() gives it its real place once editing makes it
    // visible.
    editor.setBounds (-1000, 0, 10, 10);
    addChildComponent (editor);

    okButton = std::make_unique<GvtBut> ("OK", okCommand, GvtBut::flatKey, false, 12.0f, 20);
    cancelButton = std::make_unique<GvtBut> ("Cancel", cancelCommand, GvtBut::flatKey, false, 12.0f, 20);
    for (auto* b : { okButton.get(), cancelButton.get() })
    {
        b->setSize (100, 36);
        b->addListener (this);
        addChildComponent (*b);
    }

    // This triggers resized(), which returns at once because the editor is still hidden.
    setSize (20, 20);
    // Without a hub the links stay empty, which is why they are tested before use.
    if (hub != nullptr)
        links = hubLinks (*hub);
    listenToSources (true);
}

// The returned functions capture the address of the hub, so they must not be called after it is
// gone.
InfoDescClass::Links InfoDescClass::hubLinks (MidiCntrState& hub)
{
    auto* h = &hub;
    Links l;
    l.currentParameterNameBlock = [h]
    {
        juce::MemoryBlock block;
        if (auto* edit = h->getProgramEdit (h->getCurrentChannel()))
            edit->getParamNameSection (block, true);
        return block;
    };
    l.storedParameterNameBlock = [h] (int number)
    {
        const auto& bank = h->getProgramBank();
        // A program that has just arrived is taken from the bank's current object, but only if the
        // last change was a receive of this very number. Otherwise the block is fetched from the
        // bank by number.
        if (bank.changeCode == ObjProgramBankClass::programReceived && bank.changeIndex == number &&
            !bank.currentObject.isEmpty())
            return bank.currentObject;
        juce::MemoryBlock block;
        bank.getParamNameSection (number, 0, block, true);
        return block;
    };
    l.storedSetupInfo = [h] (int number)
    {
        const auto& bank = h->getSetupBank();
        if (bank.currentChangeCode == ObjSetupBankClass::changeSetupReceived && bank.currentIndex == number &&
            !bank.currentObject.isEmpty())
            return bank.currentObject;
        // The info bank's raw bytes have no head, so one is added to give readSetupInfoText() the
        // layout it parses.
        return setupInfoBlockOf (h->getMultiInfoBank().bank.getRawObject (number));
    };
    return l;
}

InfoDescClass::~InfoDescClass()
{
    stopTimer();
    listenToSources (false);
    closingDialogs.deleteAll();
    if (transferDialog != nullptr)
    {
        // Must come before the reset, because stopReceive() still needs the dialog's sequence to
        // give up an open read.
        stopReceive();
        transferDialog.reset();
    }
}

// Stored objects come from their bank, edit-buffer objects from the program edit buffers of the 16
// channels or from the setup edit buffer. The transfer state tells when a receive has ended.
void InfoDescClass::listenToSources (bool listen)
{
    if (hub == nullptr)
        return;
    // The list is worked out afresh for adding and for removing, so objectKind and stored must not
    // change in between, or a source would keep a pointer to the panel.
    juce::Array<juce::ChangeBroadcaster*> sources;
    if (objectKind == programKind && stored != 0)
        sources.add (&hub->getProgramBank());
    else if (objectKind == programKind)
        for (int ch = 0; ch < MidiCntrState::numProgramEdits; ++ch)
            sources.add (hub->getProgramEdit (ch));
    else if (objectKind == setupKind && stored != 0)
        sources.add (&hub->getSetupBank());
    else if (objectKind == setupKind)
        sources.add (&hub->getSetupEdit());
    sources.add (&hub->getRequestBuilder());
    // The panel's own queue of each edit buffer's codes, so the program editors keep theirs.
    programCodeQueues.clear();
    if (listen && objectKind == programKind && stored == 0)
        for (int ch = 0; ch < MidiCntrState::numProgramEdits; ++ch)
        {
            auto* edit = hub->getProgramEdit (ch);
            // A missing edit buffer still takes a slot, so that the index in the queue list stays
            // the channel number.
            programCodeQueues.push_back (edit != nullptr ? std::make_unique<ChangeCodeQueue> (*edit)
                                                         : nullptr);
        }

    for (auto* source : sources)
    {
        if (source == nullptr)
            continue;
        if (listen)
            source->addChangeListener (this);
        else
            source->removeChangeListener (this);
    }
}

void InfoDescClass::setText (int number, const juce::String& newText)
{
    // The number also decides which bank changes the panel reacts to and which object receive()
    // asks for.
    objectNumber = number;
    text = newText;
    repaint();
}

void InfoDescClass::showProgramInfo (const juce::MemoryBlock& block)
{
    for (auto& w : workBlocks)
        w.reset();
    if (objectKind != programKind)
        return;
    editor.setMultiLine (multiLine != 0, true);
    // A block without a text entry gives an empty string, so the old text is cleared.
    text = readProgramInfoText (block, multiLine != 0);
    repaint();
}

void InfoDescClass::showSetupInfo (const juce::MemoryBlock& bytes)
{
    for (auto& w : workBlocks)
        w.reset();
    objectBytes = bytes;
    if (objectKind != setupKind)
        return;
    // An empty block decodes to an empty text and clears the panel. One that is too short or gives
    // length 0 decodes to nothing, and the old text stays.
    if (auto decoded = readSetupInfoText (bytes, multiLine != 0))
    {
        text = *decoded;
        repaint();
    }
}

// Must be followed by leaveEditing() before it is called again: a second entry would save the
// editing mode and the enlarged bounds as the state to go back to.
void InfoDescClass::enterEditing (int width, int height)
{
    savedMode = mode;
    savedBounds = getBounds();
    mode = editingMode;
    editor.setText (text, false);
    setBounds (0, 0, width, height);
    editor.setVisible (true);
    okButton->setVisible (true);
    cancelButton->setVisible (true);
    // Needed although setBounds() came earlier: the editor was hidden then, so resized() placed
    // nothing.
    resized();
    toFront (false);
}

void InfoDescClass::leaveEditing()
{
    // The typed text is not taken over here. Cancel therefore drops it, while confirmEditing()
    // reads it before calling this.
    mode = savedMode;
    editor.setVisible (false);
    okButton->setVisible (false);
    cancelButton->setVisible (false);
    setBounds (savedBounds);
    if (mode == showingMode)
        repaint();
}

void InfoDescClass::confirmEditing()
{
    text = editor.getText();
    leaveEditing();
    // Emptied first, so that a block from an earlier confirmation does not remain when this one
    // sends nothing.
    builtBlock.reset();
    // For a setup the new text stays in the panel and no message is built.
    if (objectKind != programKind || !links.currentParameterNameBlock)
        return;

    builtBlock = writeProgramInfoText (links.currentParameterNameBlock(), text);
    // An empty text gives an empty block, so clearing the text sends nothing.
    if (!builtBlock.isEmpty() && hub != nullptr)
        hub->sendMakerSysex (programInfoMessage (builtBlock, hub->getCurrentChannel()));
}

juce::MemoryBlock InfoDescClass::programInfoMessage (const juce::MemoryBlock& block, int channel)
{
    return WT5Class::buildObjectMessage (0, programKind, channel, 4, 0, block, 1);
}

void InfoDescClass::tell (const juce::String& message)
{
    messageText = message;
    messageListeners.call ([this] (InfoDescListener& l) { l.infoDescMessage (this, messageText); });
}

void InfoDescClass::mouseDown (const juce::MouseEvent&)
{
    // Presses during editing are ignored; otherwise listeners are told and the panel itself stays
    // as it is.
    if (mode != editingMode)
        tell ("ShowInfoInput");
}

void InfoDescClass::buttonClicked (GvtBut* source, int id)
{
    if (id == okCommand)
        confirmEditing();
    else if (id == cancelCommand)
        leaveEditing();
    else if (transferDialog != nullptr && source == &transferDialog->getCancelButton())
        closeReceive();
}

void InfoDescClass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (hub == nullptr || source == nullptr)
        return;
    auto& requests = hub->getRequestBuilder();
    if (source == &requests)
    {
        // The end of a transfer matters only while this panel has a dialog open; the same message
        // after another receive is ignored.
        if (transferDialog != nullptr && requests.getChangeCode() == FIFO_Class::changeTransferFinished)
            closeReceive();
        return;
    }

    if (auto& bank = hub->getProgramBank(); source == &bank)
    {
        if (bank.changeCode == ObjProgramBankClass::programReceived && bank.changeIndex == objectNumber &&
            links.storedParameterNameBlock)
            showProgramInfo (links.storedParameterNameBlock (objectNumber));
        return;
    }

    if (auto& bank = hub->getSetupBank(); source == &bank)
    {
        if (bank.currentChangeCode == ObjSetupBankClass::changeSetupReceived &&
            bank.currentIndex == objectNumber && links.storedSetupInfo)
            showSetupInfo (links.storedSetupInfo (objectNumber));
        return;
    }

    // Only the current channel's program edit buffer is shown; the panel's queue of any other is
    // emptied unread. What arrived is shown; without a received block, the channel's block.
    for (int k = 0; k < (int) programCodeQueues.size(); ++k)
    {
        auto* edit = hub->getProgramEdit (k);
        // The source is known not to be null, so a match also means that edit can be used below.
        if (programCodeQueues[(size_t) k] == nullptr || source != edit)
            continue;
        const auto codes = programCodeQueues[(size_t) k]->take();
        if (k != hub->getCurrentChannel())
            return;
        // JUCE may merge several change messages into one call, so all codes taken from the queue
        // are looked at, not just the latest.
        for (const int code : codes)
        {
            if (code != ObjProgramEditClass::virtualParamBlockReceived)
                continue;
            if (!edit->virtualParamBlock.isEmpty())
                showProgramInfo (edit->virtualParamBlock);
            else if (links.currentParameterNameBlock)
                showProgramInfo (links.currentParameterNameBlock());
        }
    }
}

void InfoDescClass::timerCallback()
{
    // Makes the timer a single shot: one interval after its start the receive begins, and it does
    // not repeat.
    stopTimer();
    receive (objectKind);
}

void InfoDescClass::receive (int kind)
{
    // Tested before anything is dropped, so a call with another kind leaves a running receive
    // alone.
    if (hub == nullptr || (kind != programKind && kind != setupKind))
        return;
    // Has to precede the setup below, because it clears receiveMode and the transfer id as well as
    // removing an earlier dialog.
    dropTransferDialog();

    okButton->setVisible (false);
    transferDialog = std::make_unique<ProgBar> (*hub, 300, 50);
    addAndMakeVisible (*transferDialog);
    hub->receiveMode = true;
    transferDialog->getCancelButton().addListener (this);
    // Kept so that stopReceive() can tell this panel's read from another one in the queue.
    receivedType = kind == setupKind ? ObjSetupBankClass::typeCode : ObjProgramBankClass::typeCode;
    transferDialog->startTransfer (receivedType, BulkReceiveSequence::directionReceive, objectNumber, 1);
    hub->requestOpenObject (kind, objectNumber);
}

// Reached both from the dialog's cancel button and from the message that the transfer has
// finished, so it must suit a receive that brought nothing.
void InfoDescClass::closeReceive()
{
    dropTransferDialog();
    // The receive's end: channels waiting for the object take it, and the pages show what the bank
    // now holds (a slot the instrument holds empty leaves it).
    if (hub != nullptr)
        hub->endObjectRead();
    // Editing ends along with the receive, and as with Cancel the typed text is dropped.
    if (isEditing())
        leaveEditing();
    okButton->setVisible (isEditing());
}

// Clears the receive flags and takes the dialog down. The dialog may be the one calling (its
// button), so it is kept until the current message is done; the panel owns it meanwhile, so it goes
// with the panel if that comes first.
void InfoDescClass::dropTransferDialog()
{
    // Runs while transferDialog is still set, since the open read is given up through it.
    stopReceive();
    if (transferDialog == nullptr)
        return;
    closingDialogs.deleteLater (std::move (transferDialog));
}

void InfoDescClass::stopReceive()
{
    if (hub == nullptr)
        return;
    auto& fifo = hub->getRequestBuilder();
    // This panel's read, still out, is given up: its answer, however late, is not taken for the
    // next read's (this panel's or another dialog's).
    if (transferDialog != nullptr && fifo.transferMode == FIFO_Class::modeGetOne &&
        fifo.transferType == receivedType && fifo.transferId == objectNumber)
        transferDialog->getSequence().giveUpRead();
    hub->receiveMode = false;
    // Cleared only after the comparison above has used it.
    fifo.transferId = 0;
}

juce::String InfoDescClass::readProgramInfoText (const juce::MemoryBlock& block, bool multiLineText)
{
    const auto* d = static_cast<const juce::uint8*> (block.getData());
    // Only the first text entry is read; later ones are ignored.
    for (const auto& e : entriesOf (block))
    {
        if (!e.isText)
            continue;
        juce::String out;
        for (size_t i = 0; i < e.length; ++i)
        {
            const auto b = d[e.offset + 12 + i];
            // The limit is decimal 20, so bytes 0 to 19 are dropped, carriage return and line feed
            // among them. Line breaks come from the line-break byte instead.
            if (b >= 20)
                appendByte (out, b, multiLineText);
        }
        return out;
    }
    return {};
}

// Builds a new block and leaves the given one untouched. The other entries are copied in their
// order and the new text goes to the end, wherever the old one stood.
juce::MemoryBlock InfoDescClass::writeProgramInfoText (const juce::MemoryBlock& block,
                                                       const juce::String& newText)
{
    // Up to seven bytes cannot hold the whole count field, and without text there is nothing to
    // write; both give an empty block.
    if (newText.isEmpty() || block.getSize() <= 7)
        return {};

    const auto* d = static_cast<const juce::uint8*> (block.getData());
    const size_t size = block.getSize();
    const auto entries = entriesOf (block);

    juce::MemoryBlock out (d, juce::jmin (size, (size_t) copiedHead));
    bool hadText = false;
    for (const auto& e : entries)
    {
        if (e.isText)
        {
            hadText = true;
            continue;
        }
        // From the entry's type on: its fields, its data and the first two bytes of the next entry.
        const size_t from = e.offset + 6;
        // An entry contributes its last six header bytes, its data and the two bytes that begin
        // the next header. The last counted entry has no follower: with 5 data bytes it adds 11
        // bytes, any earlier one 13, unless the block ends sooner.
        const size_t length = juce::jmin (e.length + (e.isLast ? 6 : 8), size - from);
        out.append (d + from, length);
    }

    const auto bytes = textBytes (newText);
    const auto lengthHigh = (juce::uint8) (bytes.getSize() >> 8);
    const auto lengthLow = (juce::uint8) (bytes.getSize() & 0xFF);
    if (hadText)
    {
        // The new text takes the place of an old entry, so the count in the copied head is left
        // alone.
        const juce::uint8 head[] = { 0x00, 0x80, 0x00, 0x00, lengthHigh, lengthLow };
        out.append (head, sizeof (head));
    }
    else
    {
        // Nothing copied so far belongs to a text entry, so the full eight-byte header is written
        // and the count below goes up by one.
        const juce::uint8 head[] = { 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, lengthHigh, lengthLow };
        out.append (head, sizeof (head));
        if (out.getSize() >= 8)
        {
            auto* o = static_cast<juce::uint8*> (out.getData());
            // The sum is made on the joined 16-bit value so that a carry reaches the high byte: 00
            // FF becomes 01 00.
            const int count = ((o[6] << 8) | o[7]) + 1;
            o[6] = (juce::uint8) ((count >> 8) & 0xFF);
            o[7] = (juce::uint8) (count & 0xFF);
        }
    }
    out.append (bytes.getData(), bytes.getSize());
    return out;
}

juce::MemoryBlock InfoDescClass::buildSetupInfoBlock (const juce::String& newText)
{
    // The text is already cut to maxTextLength by textBytes() before the head is added.
    return setupInfoBlockOf (textBytes (newText));
}

juce::MemoryBlock InfoDescClass::setupInfoBlockOf (const juce::MemoryBlock& bytes)
{
    // The length field holds 16 bits: longer texts are cut there.
    const size_t length = juce::jmin (bytes.getSize(), (size_t) 0xFFFF);
    // Only the last two bytes vary. They hold the text length, high byte first, where
    // readSetupInfoText() looks for it at byte 8: 300 bytes give 01 2C.
    const juce::uint8 head[] = { 0x00,
                                 0x00,
                                 0x00,
                                 0x08,
                                 0x00,
                                 0x00,
                                 0x00,
                                 0x01,
                                 (juce::uint8) (length >> 8),
                                 (juce::uint8) (length & 0xFF) };
    juce::MemoryBlock out (head, sizeof (head));
    out.append (bytes.getData(), length);
    return out;
}

std::optional<juce::String> InfoDescClass::readSetupInfoText (const juce::MemoryBlock& block,
                                                              bool multiLineText)
{
    if (block.isEmpty())
        return juce::String();

    const auto* d = static_cast<const juce::uint8*> (block.getData());
    const size_t size = block.getSize();
    // Also keeps size - 10 below from wrapping.
    if (size < 10)
        return std::nullopt;
    // A length field larger than the block is cut to what is there: 15 bytes with a stated length
    // of 8 give 5 characters.
    const auto length = juce::jmin ((size_t) word16 (d, size, 8), size - 10);
    if (length == 0)
        return std::nullopt;

    juce::String out;
    for (size_t i = 0; i < length; ++i)
        if (d[10 + i] != 0)
            appendByte (out, d[10 + i], multiLineText);
    return out;
}

juce::String InfoDescClass::textFromBytes (const juce::MemoryBlock& block)
{
    juce::String out;
    const auto* d = static_cast<const juce::uint8*> (block.getData());
    // Skips the first six bytes without reading a length, so a shorter block gives an empty
    // string. The line-break byte is not translated here and appears as "@".
    for (size_t i = 6; i < block.getSize(); ++i)
        if (d[i] != 0)
            out += juce::String::charToString ((juce::juce_wchar) d[i]);
    return out;
}

void InfoDescClass::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    if (mode == editingMode)
    {
        // The black is not fully opaque, so what lies behind the enlarged panel shows through
        // dimmed.
        g.fillAll (juce::Colour (0xdd000000));
        const auto around = editor.getBounds().expanded (10).toFloat();
        g.setColour (juce::Colour (0xff838383));
        g.fillRoundedRectangle (around, 5.0f);
        g.setColour (juce::Colour (0xff222222));
        // Drawn one pixel smaller over the lighter box, which leaves a thin border around the
        // editor.
        g.fillRoundedRectangle (around.reduced (1.0f), 5.0f);
        return;
    }

    g.setFont (11.0f);
    if (multiLine != 0)
    {
        if (!frameColour.isTransparent())
        {
            g.setColour (frameColour);
            g.fillRoundedRectangle (bounds, 5.0f);
        }
        g.setColour (juce::Colours::white);
        // JUCE takes 10 as the baseline of the first line, not its top; lines wrap 6 pixels short
        // of the right edge.
        g.drawMultiLineText (text, 6, 10, getWidth() - 12);
    }
    else
    {
        if (!frameColour.isTransparent())
        {
            g.setColour (frameColour);
            // Only a 16-pixel strip is filled, to match the single line of text, however tall the
            // panel is.
            g.fillRoundedRectangle (bounds.withHeight (16.0f), 5.0f);
        }
        g.setColour (juce::Colours::white);
        g.drawText (text, 6, -1, getWidth(), 16, juce::Justification::centredLeft, true);
    }
}

void InfoDescClass::resized()
{
    if (!editor.isVisible())
        return;
    editorLeft = (getWidth() - 500) / 2;
    editor.setBounds (editorLeft, 140, 500, 140);
    // The 230 is two 100-pixel buttons and the 30 between them. In a panel 800 wide, Cancel starts
    // at 285 and OK at 415, ending at 515. Narrow panels keep Cancel at 0.
    const int c = juce::jmax (0, (getWidth() - 230) / 2);
    // The editor spans 140 to 280, so this gives 300, below the box that paint() draws 10 pixels
    // around it.
    const int y = editor.getHeight() + 160;
    cancelButton->setButtonBounds (c, y, 100, 20);
    okButton->setButtonBounds (c + 130, y, 100, 20);
}
