#pragma once

#include "widgets/GvtBut.h"
#include "widgets/LastFirstListenerList.h"
#include "widgets/MSGBListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The program's confirmation box: a dark translucent panel with one line of text and the buttons
// CANCEL and OK. It blocks nothing; it tells its listeners (last added first) about a click on OK,
// a click on CANCEL and the end of a waiting time. While waiting (startWaiting) the buttons are
// hidden and the box serves as a progress notice. The owner shows, listens to and deletes the box.
class Message_Box : public juce::Component, public gvtbutListener, private juce::Timer
{
public:
    static constexpr juce::uint32 fillColour = 0xdd000000;
    static constexpr juce::uint32 messageColour = 0xffffffff;
    static constexpr juce::uint32 buttonTextColour = 0xddffffff;
    static constexpr float messageHeight = 18.0f;
    static constexpr int bandHeight = 30;

    Message_Box (const juce::String& message, int code, int x, int y, int w, int h);
    ~Message_Box() override;

    void addListener (MSGBListener* listener);
    void removeListener (MSGBListener* listener);

    // Replaces the text and repaints its band.
    void setMessage (const juce::String& text);
    const juce::String& getMessage() const noexcept { return message; }
    // Hides both buttons and reports waitFinished once, after the given time.
    void startWaiting (int milliseconds);
    bool isWaiting() const { return isTimerRunning(); }

    int getCode() const noexcept { return code; }
    void setCode (int newCode) noexcept { code = newCode; }
    int getTextY() const noexcept { return textY; }
    GvtBut& getOkButton() const noexcept { return *okButton; }
    GvtBut& getCancelButton() const noexcept { return *cancelButton; }

    // The message as drawn in a band of the given width: shortened with an ellipsis when too long.
    static juce::GlyphArrangement arrangeMessage (const juce::String& text, int width);
    static juce::Font messageFont();

    void buttonClicked (GvtBut* source, int id) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

private:
    void timerCallback() override;
    template <typename Call> void tellListeners (Call&& call);

    LastFirstListenerList<MSGBListener> listeners;
    int code;
    int textY = 0;
    juce::String message;
    std::unique_ptr<GvtBut> okButton;
    std::unique_ptr<GvtBut> cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Message_Box)
};
