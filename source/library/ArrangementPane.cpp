/*
 * Places and paints what the panes share, and manages their prompt. Positions come from the fixed
 * list measures, not from the list component, so they hold before a list is adopted. Both kinds of
 * prompt use the same prompt member, and answers arrive through callback, which passes them to
 * onPromptResult.
 */
#include "library/ArrangementPane.h"

ArrangementPane::ArrangementPane (int width)
    : previewWidth (width)
{
    // addChildComponent does not make the preview visible; that takes a separate call.
    preview = std::make_unique<LibPreview>();
    addChildComponent (*preview);
}

ArrangementPane::~ArrangementPane()
{
    prompt.reset();
    preview.reset();
}

void ArrangementPane::adoptList (ArrangementList& list)
{
    // The list is added by reference, so its ownership stays with the caller.
    addChildComponent (list);
    list.addChangeListener (this);
    list.setRowMetrics (rowHeight);
    list.setDefaultColours();
    list.setVisible (true);
    list.backgroundColour = backgroundColour;
}

juce::Rectangle<int> ArrangementPane::previewBounds() const noexcept
{
    // The constants put the preview at x 364 (20 + 334 + 10) and y 10.
    return { listX + listWidth + 10, listY, previewWidth, previewHeight };
}

juce::Rectangle<int> ArrangementPane::statusBounds() const noexcept
{
    const auto p = previewBounds();
    // The area starts at y 536 and is 54 high. Its width ends 10 pixels before the pane's right
    // edge and is 0 in a pane too narrow for it.
    return { p.getX(), p.getBottom() + 6, juce::jmax (0, getWidth() - p.getX() - 10),
             statusMaxLines * statusLineHeight };
}

void ArrangementPane::showTextPrompt (const juce::String& text, const juce::String& editorText,
                                      const juce::String& cancelText, const juce::String& okText,
                                      int requestCode)
{
    TextInputCont::obtain (prompt, *this, *this)
        .showOver (*this, true, text, editorText, cancelText, okText, {}, requestCode);
}

void ArrangementPane::showChoicePrompt (const juce::String& text, const juce::String& cancelText,
                                        const juce::String& okText, const juce::String& noText,
                                        int requestCode)
{
    TextInputCont::obtain (prompt, *this, *this)
        .showOver (*this, false, text, {}, cancelText, okText, noText, requestCode);
}

void ArrangementPane::hidePrompt()
{
    // The pointer can be null, and then there is nothing to hide.
    if (prompt != nullptr)
        prompt->hidePopup();
}

juce::String ArrangementPane::getPromptText() const
{
    return prompt != nullptr ? prompt->getEditor().getText() : juce::String();
}

void ArrangementPane::layOutPrompt()
{
    if (prompt != nullptr && prompt->isVisible())
        prompt->setBounds (getLocalBounds());
}

void ArrangementPane::setStatus (const juce::String& text)
{
    statusText = text;
    // Nothing outside this area depends on the text.
    repaint (statusBounds());
}

void ArrangementPane::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
    g.setColour (juce::Colour (lineColour));
    g.fillRect (0, 4, getWidth(), 2);
    if (statusText.isEmpty())
        return;
    g.setColour (juce::Colour (statusColour));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    // A minimum scale of 1.0 keeps the letters from being squeezed to fit.
    g.drawFittedText (statusText, statusBounds(), juce::Justification::topLeft, statusMaxLines, 1.0f);
}
