#pragma once

#include "instrument/BulkReceiveSequence.h"
#include "widgets/GvtBut.h"
#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;

// The object transfer dialog: laid over its opener's whole area, it shows the range of object
// numbers to transfer (From and To), START and CANCEL, a title, a status line and a progress bar,
// and runs the receive sequence through the hub.
//
// Receive: the player may change the range and presses START; the objects arrive one by one. At
// the end of the transfer the dialog reports through the listeners of its CANCEL button, exactly as
// a press of CANCEL would; the opener then removes it. CANCEL ends the transfer at once: nothing
// more is sent and later answers are ignored. When a receive waits in vain for an answer, a notice
// below the buttons says what it waits for, why, and that CANCEL ends it keeping what arrived.
// Transmit: the same dialog titled "Transmit "; START does nothing.
// Single object: no range fields and no buttons; the owner asks for the object itself and hears
// the end from the transfer state.
//
// Message thread only.
class ProgBar : public juce::Component, public gvtbutListener, public juce::Timer
{
public:
    static constexpr int barX = 400;
    static constexpr int barY = 300;
    static constexpr int barWidth = 384;
    static constexpr int barHeight = 24;
    static constexpr juce::uint32 shadeColour = 0x88000000;
    static constexpr juce::uint32 plateColour = 0xff050606;
    static constexpr juce::uint32 trackColour = 0xff767681;
    static constexpr juce::uint32 trackPressedColour = 0xff9b9ba6;
    static constexpr juce::uint32 fillColour = 0xff37a6c8;
    static constexpr juce::uint32 fillPressedColour = 0xff113f48;
    static constexpr juce::uint32 noticeColour = 0xffffc857;
    static constexpr float noticeFontHeight = 16.0f;
    // Below CANCEL, as wide as the status line.
    static juce::Rectangle<int> noticeBounds() noexcept { return { 400, 384, 440, 96 }; }

    ProgBar (MidiCntrState& hub, int width, int height);
    ~ProgBar() override;

    // Prepares a transfer of a type (999 = "All Objects") in a direction (2012 receive, 2013
    // transmit); single = 1 receives the one number asked for by the caller, without fields and
    // buttons.
    void startTransfer (int type, int direction, int number, int single);
    // Refreshes the status line and the fill from the number being transferred.
    void showProgress (int number);
    // START in the receive direction: reads, clamps and writes back the range, disables the fields,
    // puts CANCEL in START's place and starts the range.
    void startReceive();
    // Walks the numbers first to last of a type for their names only (no data is received or
    // stored); the dialog shows each name as it comes and ends like a receive.
    void beginNameRange (int type, int first, int last);
    // START in the transmit direction: does nothing.
    void startTransmit() {}
    // Ends the running transfer at once (what CANCEL does).
    void cancelTransfer();

    static juce::String typeName (int type) { return BulkReceiveSequence::typeName (type); }
    // The fill's width for the number being transferred within [from, to]: 0 for a range of one
    // number, 1 before the range, never wider than the track.
    static int fillWidth (int number, int from, int to);
    // The text of a range field as a number (non-numeric text reads as 0).
    static int fieldValue (const juce::TextEditor& field);

    void setFillWidth (int width);
    int getFillWidth() const { return progressFill.getWidth(); }

    // The upload of one object: its messages ("New", a "Load" per 1024 bytes, "Save") are prepared
    // in uploadStream; false for an empty object.
    bool prepareUpload (int type, int number);
    // Takes message index out of the prepared upload into message; only a one-message upload gives
    // one (true).
    bool takeUploadMessage (juce::MemoryBlock& message, int index);

    void paint (juce::Graphics& g) override;
    void buttonClicked (GvtBut* source, int id) override;
    void timerCallback() override {}

    BulkReceiveSequence& getSequence() noexcept { return sequence; }
    GvtBut& getCancelButton() noexcept { return *cancelButton; }
    GvtBut& getStartButton() noexcept { return *startButton; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::Label& getStatusLabel() noexcept { return statusLabel; }
    juce::Label& getFromLabel() noexcept { return fromLabel; }
    juce::Label& getToLabel() noexcept { return toLabel; }
    juce::TextEditor& getFromField() noexcept { return fromField; }
    juce::TextEditor& getToField() noexcept { return toField; }
    juce::TextButton& getProgressTrack() noexcept { return progressTrack; }
    juce::TextButton& getProgressFill() noexcept { return progressFill; }
    juce::TextButton& getFocusButton() noexcept { return focusButton; }

    juce::MemoryBlock uploadStream;
    juce::Array<int> uploadEnds;
    int uploadIndex = 0;

private:
    void statusChanged();
    // The look of a running transfer: fields disabled, CANCEL in START's place, the fill at 1.
    void showRunning();

    MidiCntrState& hub;
    BulkReceiveSequence sequence;
    juce::Label titleLabel, statusLabel, fromLabel, toLabel;
    juce::TextEditor fromField, toField;
    juce::TextButton progressTrack, progressFill, focusButton{ "new button" };
    std::unique_ptr<GvtBut> cancelButton, startButton;
    bool receiveStarted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgBar)
};
