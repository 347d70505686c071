#pragma once

#include "library/LibBut.h"
#include "library/textmsgListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The prompt of the library panes: laid over its owner, a prompt line, an optional one-line text
// editor and up to three buttons (cancel, NO, OK). A button press reports the request code the
// prompt was last shown with and the button's id to the listeners; the prompt never hides itself,
// the owner's answer handler does. It is not modal: the owner may show it again with a new request
// before the first is answered, and the latest request code is the one reported.
//
// A prompt shown over its owner takes the keyboard, so the player types at once: into the editor
// (its proposed text selected, so what is typed replaces it), or into the prompt itself when it has
// no editor. Return answers as the OK button does.
class TextInputCont : public juce::Component, public LibButListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int okId = 1201, cancelId = 1202, noId = 1200;
    static constexpr juce::uint32 backgroundColour = 0xff191919;
    static constexpr int buttonY = 116, buttonWidth = 100, buttonHeight = 34, buttonStep = 120;

    TextInputCont();
    ~TextInputCont() override;

    // Sets the texts and the request code; a button with an empty text is hidden.
    void show (const juce::String& prompt, const juce::String& editorText, const juce::String& cancelText,
               const juce::String& okText, const juce::String& noText, int requestCode);
    // The owner's prompt, made on first use as a hidden child of the owner that answers to the
    // listener.
    static TextInputCont& obtain (std::unique_ptr<TextInputCont>& slot, juce::Component& owner,
                                  textmsgListener& listener);
    // Lays the prompt over the whole owner, with or without its text editor, and shows it.
    void showOver (juce::Component& owner, bool withEditor, const juce::String& prompt,
                   const juce::String& editorText, const juce::String& cancelText, const juce::String& okText,
                   const juce::String& noText, int requestCode);
    // Hides the prompt and parks it at (-100, -100, 50, 50).
    void hidePopup();
    void addListener (textmsgListener* listener);

    juce::TextEditor& getEditor() noexcept { return editor; }
    juce::Label& getPromptLine() noexcept { return promptLine; }
    LibBut& getOkButton() noexcept { return *okButton; }
    LibBut& getCancelButton() noexcept { return *cancelButton; }
    LibBut& getNoButton() noexcept { return *noButton; }
    int getRequestCode() const noexcept { return requestCode; }

    void callback (LibBut* source, int buttonId) override;
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    // Return is OK; other keys are not the prompt's.
    bool keyPressed (const juce::KeyPress& key) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void answerOk();

    LastFirstListenerList<textmsgListener> listeners;
    juce::TextEditor editor;
    juce::Label promptLine;
    std::unique_ptr<LibBut> okButton, cancelButton, noButton;
    int requestCode = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextInputCont)
};
