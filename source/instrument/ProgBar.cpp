/*
 * Lays out the dialog for an object transfer and connects it to the receive sequence, which does
 * the exchange itself. startTransfer sets up the sequence and the fields; START then leads through
 * startReceive to a running range, while beginNameRange starts a names-only walk without START. As
 * it runs, the sequence calls back into statusChanged, which updates the text and the fill. Its
 * end and a press of CANCEL both go through the CANCEL button's listeners, so buttonClicked
 * handles either one. prepareUpload and takeUploadMessage work apart from this, on the upload
 * members.
 */
#include "instrument/ProgBar.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/WT5Class.h"
#include "widgets/WrappedText.h"

namespace
{
juce::Font arial (float size)
{
    return juce::Font ("Arial", size, juce::Font::plain);
}

void setUpLabel (juce::Label& label, const juce::String& text, float size, juce::Justification justification)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (arial (size));
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType (justification);
    label.setEditable (false, false, false);
}

void setUpField (juce::TextEditor& field)
{
    field.setMultiLine (false);
    field.setReadOnly (false);
    field.setCaretVisible (true);
    field.setFont (arial (18.0f));
}

void setUpBar (juce::TextButton& bar, juce::uint32 colour, juce::uint32 pressed)
{
    bar.setButtonText ({});
    bar.setColour (juce::TextButton::buttonColourId, juce::Colour (colour));
    bar.setColour (juce::TextButton::buttonOnColourId, juce::Colour (pressed));
}

// START and CANCEL both get 999, so buttonClicked tells them apart by pointer and not by number.
std::unique_ptr<GvtBut> makeButton (const juce::String& text)
{
    return std::make_unique<GvtBut> (text, 999, GvtBut::flatKey, false, 16.0f, 20);
}
} // namespace

ProgBar::ProgBar (MidiCntrState& h, int width, int height)
    : hub (h)
    , sequence (h.getRoot(), [&h] (const juce::MemoryBlock& body) { h.sendMakerSysex (body); })
    , cancelButton (makeButton ("CANCEL"))
    , startButton (makeButton ("START"))
{
    setUpLabel (titleLabel, {}, 18.0f, juce::Justification::centredLeft);
    titleLabel.setBounds (400, 170, 440, 24);
    setUpLabel (statusLabel, {}, 16.0f, juce::Justification::centredLeft);
    statusLabel.setBounds (400, 200, 440, 24);
    setUpLabel (fromLabel, "From ID#", 16.0f, juce::Justification::centred);
    fromLabel.setBounds (408, 240, 80, 16);
    setUpLabel (toLabel, "To ID#", 16.0f, juce::Justification::centred);
    toLabel.setBounds (508, 240, 80, 16);
    setUpField (fromField);
    fromField.setBounds (408, 260, 80, 24);
    setUpField (toField);
    toField.setBounds (508, 260, 80, 24);

    setUpBar (progressTrack, trackColour, trackPressedColour);
    progressTrack.setBounds (barX, barY, barWidth, barHeight);
    setUpBar (progressFill, fillColour, fillPressedColour);
    progressFill.setConnectedEdges (juce::Button::ConnectedOnRight);
    progressFill.setBounds (barX, barY, 0, barHeight);

    cancelButton->setButtonBounds (580, 340, 90, 30);
    startButton->setButtonBounds (690, 340, 90, 30);
    // Lies wholly left of the dialog (-417 + 150 is below 0), so it can hold the keyboard focus
    // without being seen.
    focusButton.setBounds (-417, 264, 150, 24);

    // Later children lie in front, so the fill must come after the track to show on it.
    for (auto* c : std::initializer_list<juce::Component*>{
             &titleLabel, &statusLabel, &fromLabel, &toLabel, &fromField, &toField, &progressTrack,
             &progressFill, cancelButton.get(), startButton.get(), &focusButton })
        addAndMakeVisible (c);

    // CANCEL first, so that the opener (registered later) hears a press before the dialog ends
    // the transfer.
    cancelButton->addListener (this);
    startButton->addListener (this);

    sequence.onStatus = [this] { statusChanged(); };
    sequence.onStallNotice = [this] { repaint (noticeBounds()); };
    sequence.onEnd = [this]
    {
        // The end of the transfer is reported as a press of CANCEL.
        cancelButton->notifyListeners();
    };

    setBounds (0, 0, width, height);
}

ProgBar::~ProgBar()
{
    // A dialog closed under a running transfer takes the transfer with it.
    if (receiveStarted && sequence.getTransferState().transferActive && !sequence.isCancelled())
        sequence.cancel();
    // The sequence is declared before the labels, fields and buttons and so is destroyed after
    // them; a late callback would reach components that are gone.
    sequence.onStatus = nullptr;
    sequence.onEnd = nullptr;
    sequence.onStallNotice = nullptr;
}

//==============================================================================
void ProgBar::startTransfer (int type, int direction, int number, int single)
{
    sequence.startTransfer (type, direction, number, single);
    // A single object has no range to choose and no button to press, so the title, fields and
    // focus below are not set.
    if (single == 1)
    {
        for (auto* c : std::initializer_list<juce::Component*>{ &fromField, &toField, &fromLabel, &toLabel,
                                                                cancelButton.get(), startButton.get() })
            c->setVisible (false);
        return;
    }

    if (type == BulkReceiveSequence::allObjectsType)
        for (auto* c : std::initializer_list<juce::Component*>{ &fromField, &toField, &fromLabel, &toLabel })
            c->setVisible (false);

    titleLabel.setText (sequence.getTitle(), juce::dontSendNotification);
    fromField.setText (juce::String (sequence.getFromField()), false);
    toField.setText (juce::String (sequence.getToField()), false);
    statusLabel.setText ({}, juce::dontSendNotification);

    focusButton.toFront (false);
    focusButton.setVisible (true);
    // JUCE expects a component to be on the screen when it takes the focus; a dialog not yet
    // showing goes without.
    if (focusButton.isShowing())
        focusButton.grabKeyboardFocus();
}

int ProgBar::fillWidth (int number, int from, int to)
{
    // A range of one number would divide by zero below.
    if (to == from)
        return 0;
    // With a range of 100 to 300 each number is worth 384 / 200 = 1.92 pixels: number 150 gives
    // 96, number 99 gives -1.92 and so 1, number 400 gives 576 and is cut to 384.
    const double width =
        ((double) number - (double) from) * ((double) barWidth / ((double) to - (double) from));
    if (width < 0.0)
        return 1;
    // Past the last number the fill stays as wide as the track.
    return width >= (double) barWidth ? barWidth : (int) width;
}

void ProgBar::setFillWidth (int width)
{
    progressFill.setBounds (barX, barY, juce::jlimit (0, barWidth, width), barHeight);
}

void ProgBar::showProgress (int number)
{
    setFillWidth (fillWidth (number, sequence.fromId, sequence.toId));
}

void ProgBar::statusChanged()
{
    const auto& text = sequence.getStatusText();
    statusLabel.setText (text, juce::dontSendNotification);

    // The progress texts move the fill; the multi info, checksum and end texts leave it.
    const int number = sequence.getTransferState().transferId;
    // Rebuilds the text expected for the current number and compares it whole, so the wording must
    // match the sequence's to the letter or the fill stands still. An empty object name selects
    // the checking form.
    const auto progressText = sequence.objectName.isNotEmpty()
                                  ? "Receiving ID#: " + juce::String (number) + " " + sequence.objectName
                                  : "Checking...  ID#: " + juce::String (number);
    if (text == progressText)
        showProgress (number);
}

int ProgBar::fieldValue (const juce::TextEditor& field)
{
    // Takes the leading digits: " 12 " and "12a" both read as 12, an empty field as 0.
    return field.getText().trim().getIntValue();
}

void ProgBar::showRunning()
{
    fromField.setEnabled (false);
    toField.setEnabled (false);
    cancelButton->setButtonBounds (startButton->getStoredBounds().getX(),
                                   startButton->getStoredBounds().getY(), 90, 30);
    // Hiding START also disarms it: buttonClicked checks its visibility, so START cannot begin a
    // second range.
    startButton->setVisible (false);
    setFillWidth (1);
    // The destructor cancels an active transfer only once this is set.
    receiveStarted = true;
}

void ProgBar::startReceive()
{
    showRunning();

    // The range is clamped as it starts; the fields show what is received.
    sequence.setRangeFields (fieldValue (fromField), fieldValue (toField));
    sequence.startReceive();
    fromField.setText (juce::String (sequence.getFromField()), false);
    toField.setText (juce::String (sequence.getToField()), false);
}

void ProgBar::beginNameRange (int type, int first, int last)
{
    showRunning();
    sequence.beginNameRange (type, first, last);
    fromField.setText (juce::String (sequence.fromId), false);
    toField.setText (juce::String (sequence.toId), false);
}

void ProgBar::cancelTransfer()
{
    sequence.cancel();
}

void ProgBar::buttonClicked (GvtBut* source, int)
{
    if (source == startButton.get())
    {
        if (!startButton->isVisible())
            return;
        // The direction comes from startTransfer; a value that is neither of the two leaves START
        // without effect.
        if (sequence.direction == BulkReceiveSequence::directionReceive)
            startReceive();
        else if (sequence.direction == BulkReceiveSequence::directionTransmit)
            startTransmit();
    }
    else if (source == cancelButton.get())
        cancelTransfer();
}

//==============================================================================
bool ProgBar::prepareUpload (int type, int number)
{
    auto* core = hub.getRoot().getBankCore (type);
    if (core == nullptr)
        return false;
    const auto data = core->getObjectAfterName (number);
    if (data.getSize() == 0)
        return false;
    // Cleared only after the object is known to have data, so a refused object leaves the previous
    // upload in place.
    uploadStream.reset();
    uploadEnds.clearQuick();
    FIFO_Class::buildObjectUpload (data, core->getName (number), type, number, uploadStream, uploadEnds);
    juce::MemoryBlock first;
    // The result is that of taking message 0: true for an upload of exactly one message. The
    // prepared stream and ends remain either way.
    return takeUploadMessage (first, 0);
}

bool ProgBar::takeUploadMessage (juce::MemoryBlock& message, int index)
{
    // Moves on even when no message is given; message itself is then left unchanged.
    uploadIndex = index + 1;
    if (uploadEnds.size() != 1 || index != 0)
        return false;
    // Keeps the copy within the stream: an end of 64 in a stream of 40 bytes is cut to 40.
    const int end = juce::jlimit (0, (int) uploadStream.getSize(), uploadEnds[0]);
    message = juce::MemoryBlock (uploadStream.getData(), (size_t) end);
    return true;
}

//==============================================================================
void ProgBar::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (shadeColour));
    g.setColour (juce::Colour (plateColour));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) barWidth, (float) barHeight, 10.0f);

    // Painted straight on the dialog, not by a label, so a changed notice needs the repaint of
    // noticeBounds that onStallNotice asks for.
    if (const auto& notice = sequence.getStallNotice(); notice.isNotEmpty())
    {
        g.setColour (juce::Colour (noticeColour));
        wrappedText (notice, juce::Font ("Arial", noticeFontHeight, juce::Font::plain), noticeBounds())
            .draw (g);
    }
}
