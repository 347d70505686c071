/*
 * Lays a prompt over an owner component, with an optional text editor and up to three buttons, and
 * reports the answer to its listeners as the request code plus the button's id. The usual path is
 * obtain, which creates the prompt once, then showOver, which places it and fills it through show.
 * An answer does not hide the prompt; that is left to hidePopup.
 */
#include "library/TextInputCont.h"

TextInputCont::TextInputCont()
{
    okButton = std::make_unique<LibBut> ("OK", okId, 12.0f);
    cancelButton = std::make_unique<LibBut> ("Cancel", cancelId, 12.0f);
    noButton = std::make_unique<LibBut> ("NO", noId, 12.0f);
    addAndMakeVisible (*okButton);
    addChildComponent (*cancelButton);
    addChildComponent (*noButton);
    for (auto* b : { okButton.get(), cancelButton.get(), noButton.get() })
        b->addListener (this);

    editor.setMultiLine (false);
    editor.setReadOnly (false);
    // Return typed in the editor is answered here; keyPressed serves the prompt that has the focus
    // itself.
    editor.onReturnKey = [this] { answerOk(); };
    addAndMakeVisible (editor);
    // Without an editor the prompt itself takes the keys, for Return.
    setWantsKeyboardFocus (true);

    promptLine.setFont (juce::Font (27.0f));
    promptLine.setJustificationType (juce::Justification::centred);
    promptLine.setEditable (false);
    promptLine.setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    addAndMakeVisible (promptLine);

    setSize (600, 400);
}

TextInputCont::~TextInputCont() = default;

// An empty text hides its button, which keeps its former caption unseen. The new code replaces the
// former one, so one request is open at a time.
void TextInputCont::show (const juce::String& prompt, const juce::String& editorText,
                          const juce::String& cancelText, const juce::String& okText,
                          const juce::String& noText, int code)
{
    promptLine.setText (prompt, juce::dontSendNotification);
    editor.setText (editorText, false);
    requestCode = code;
    const std::pair<LibBut*, const juce::String*> buttons[] = { { cancelButton.get(), &cancelText },
                                                                { okButton.get(), &okText },
                                                                { noButton.get(), &noText } };
    for (const auto& [button, text] : buttons)
    {
        button->setVisible (text->isNotEmpty());
        if (text->isNotEmpty())
            button->text = *text;
    }
    // The layout depends on whether NO is visible, which can change while the size stays the same,
    // so it is redone here.
    resized();
}

// Owner and listener count only on the call that fills the slot; later calls return the existing
// prompt with its first ones.
TextInputCont& TextInputCont::obtain (std::unique_ptr<TextInputCont>& slot, juce::Component& owner,
                                      textmsgListener& listener)
{
    if (slot == nullptr)
    {
        slot = std::make_unique<TextInputCont>();
        owner.addChildComponent (*slot);
        slot->addListener (&listener);
    }
    return *slot;
}

void TextInputCont::showOver (juce::Component& owner, bool withEditor, const juce::String& prompt,
                              const juce::String& editorText, const juce::String& cancelText,
                              const juce::String& okText, const juce::String& noText, int code)
{
    editor.setVisible (withEditor);
    setBounds (owner.getLocalBounds());
    setVisible (true);
    toFront (false);
    show (prompt, editorText, cancelText, okText, noText, code);
    // What the player types goes here, not to the window behind or the note player.
    if (!isShowing())
        return;
    if (withEditor)
    {
        editor.grabKeyboardFocus();
        // With the proposed text selected, the first key typed replaces it.
        editor.selectAll();
    }
    else
    {
        grabKeyboardFocus();
    }
}

void TextInputCont::hidePopup()
{
    setVisible (false);
    setBounds (-100, -100, 50, 50);
}

void TextInputCont::addListener (textmsgListener* listener)
{
    listeners.add (listener);
}

void TextInputCont::callback (LibBut* source, int buttonId)
{
    if (source != okButton.get() && source != cancelButton.get() && source != noButton.get())
        return;
    // Copied first, because a listener may call show from its callback and change requestCode
    // while others are still to be told.
    const int code = requestCode;
    listeners.call ([code, buttonId] (textmsgListener& l) { l.callback (code, buttonId); });
}

bool TextInputCont::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::returnKey)
        return false;
    answerOk();
    // Return is consumed even when answerOk gives no answer.
    return true;
}

void TextInputCont::answerOk()
{
    // Return must not give an answer the prompt does not offer.
    if (isVisible() && okButton->isVisible())
        callback (okButton.get(), okId);
}

void TextInputCont::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

void TextInputCont::resized()
{
    const int w = getWidth();
    editor.setBounds ((w - 280) / 2, 64, 280, 24);
    promptLine.setBounds (20, 24, w - 40, 30);
    // NO alone picks the layout. At width 600 the row starts at 130 with it and at 190 without it.
    // A hidden Cancel keeps its place, so OK does not move to the middle.
    if (noButton->isVisible())
    {
        const int b = (w - 340) / 2;
        cancelButton->setBoundsAndRepaint (b, buttonY, buttonWidth, buttonHeight);
        noButton->setBoundsAndRepaint (b + buttonStep, buttonY, buttonWidth, buttonHeight);
        okButton->setBoundsAndRepaint (b + 2 * buttonStep, buttonY, buttonWidth, buttonHeight);
    }
    else
    {
        const int b = (w - 220) / 2;
        cancelButton->setBoundsAndRepaint (b, buttonY, buttonWidth, buttonHeight);
        okButton->setBoundsAndRepaint (b + buttonStep, buttonY, buttonWidth, buttonHeight);
    }
}
