/*
 * Shows a row of captioned text fields with a learn button and a mode button, and tells its
 * listeners when the user changes something. Texts from the owner go in through setFieldText()
 * without a notification, while the user's edits arrive in labelTextChanged(), which flags the
 * field and sends a change message. The text of modeField also drives the layout: it appears on
 * the mode button and decides whether the velocity range fields and their captions show.
 */
#include "program_edit/i_DK_Config.h"

#include "widgets/GvtBut.h"

namespace
{
constexpr float fieldFontHeight = 15.0f;
constexpr float captionFontHeight = 13.0f;
constexpr float buttonFontHeight = 12.0f;

std::unique_ptr<GvtBut> makeButton (const juce::String& caption, int command, juce::Rectangle<int> bounds)
{
    auto button = std::make_unique<GvtBut> (caption, command, GvtBut::imageWithLed, false, buttonFontHeight,
                                            bounds.getHeight());
    button->textColour = i_DK_Config::textColour;
    button->ledShown = false;
    button->setButtonBounds (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    return button;
}
} // namespace

i_DK_Config::i_DK_Config()
{
    for (int i = 0; i < numFields; ++i)
    {
        auto label = std::make_unique<juce::Label>();
        label->setBounds (fieldBounds (i));
        label->setFont (juce::Font ("Arial", fieldFontHeight, juce::Font::plain));
        label->setJustificationType (juce::Justification::centredLeft);
        label->setColour (juce::Label::textColourId, juce::Colour (textColour));
        label->setColour (juce::Label::textWhenEditingColourId, juce::Colour (textColour));
        label->setColour (juce::Label::outlineColourId, juce::Colour (labelOutlineColour));
        label->setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::transparentBlack);
        label->setColour (juce::Label::outlineWhenEditingColourId, juce::Colour (focusedOutlineColour));
        // The last argument, false, keeps an edit when the field loses focus instead of discarding
        // it.
        label->setEditable (fieldRows[i].editable, fieldRows[i].editable, false);
        label->setText ("---", juce::dontSendNotification);
        storedTexts[(size_t) i] = "---";
        label->addListener (this);
        // The mode label stays a hidden child that only holds the text; the mode button shows it.
        if (i != modeField)
            addAndMakeVisible (*label);
        else
            addChildComponent (*label);
        fields[(size_t) i] = std::move (label);
    }

    learnButton = makeButton (learnCaption, learnCommand, { 20, 20, 60, 18 });
    modeButton = makeButton (staticText, modeCommand, { 510, 20, 60, 18 });
    for (auto* button : { learnButton.get(), modeButton.get() })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }
    setSize (initialWidth, initialHeight);
}

i_DK_Config::~i_DK_Config()
{
    for (auto& field : fields)
        field->removeListener (this);
}

juce::Rectangle<int> i_DK_Config::fieldBounds (int field) noexcept
{
    if (!isValidField (field))
        return {};
    return { fieldRows[field].x, fieldY, fieldRows[field].width, fieldHeight };
}

// The first four captions are spaced by index, not by their own rows: index 2 starts two steps to
// the right of leftField, each step being that field's width plus 10.
juce::Rectangle<int> i_DK_Config::captionBounds (int field) noexcept
{
    if (!isValidField (field))
        return {};
    // "Left", "Top", "Width" and "Height" sit one field width and a 10 px gap apart from "Left".
    if (field <= heightField)
        return { fieldRows[leftField].x + field * (fieldRows[leftField].width + 10), 0,
                 fieldRows[leftField].width, captionHeight };
    const int width = field == velocityField ? velocityCaptionWidth : fieldRows[field].width;
    return { fieldRows[field].x, 0, width, captionHeight };
}

void i_DK_Config::setFieldText (const juce::String& text, int field)
{
    if (!isValidField (field))
        return;
    // No notification is sent, so a text set here does not count as a user's edit.
    fields[(size_t) field]->setText (text, juce::dontSendNotification);
    storedTexts[(size_t) field] = text;
    if (field == modeField)
    {
        modeButton->setText (text);
        // Any text other than staticText counts as dynamic, so the match must be exact, case
        // included.
        const bool dynamic = text != staticText;
        fields[velocityLowField]->setVisible (dynamic);
        fields[velocityHighField]->setVisible (dynamic);
        // paint() draws the two range captions by the visibility just set, so the panel has to be
        // redrawn.
        repaint();
    }
}

juce::String i_DK_Config::getFieldText (int field) const
{
    return isValidField (field) ? fields[(size_t) field]->getText() : juce::String();
}

// Gives the text last set by setFieldText(), or the initial dashes. A user's edit changes only the
// label, so this still holds the earlier text when getFieldText() already returns the new one.
juce::String i_DK_Config::getStoredText (int field) const
{
    return isValidField (field) ? storedTexts[(size_t) field] : juce::String();
}

bool i_DK_Config::isFieldChanged (int field) const
{
    return isValidField (field) && fieldChanged[(size_t) field];
}

// Both flags are set before the message goes out, so a listener can ask isFieldChanged() which
// field it was.
void i_DK_Config::labelTextChanged (juce::Label* label)
{
    for (int i = 0; i < numFields; ++i)
        if (fields[(size_t) i].get() == label)
        {
            fieldChanged[(size_t) i] = true;
            changed = true;
            sendChangeMessage();
            return;
        }
}

// JUCE makes a new editor each time a label is edited, so the colours have to be set on every
// call.
void i_DK_Config::editorShown (juce::Label*, juce::TextEditor& editor)
{
    editor.setColour (juce::TextEditor::textColourId, juce::Colour (textColour));
    editor.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (textColour));
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (editorOutlineColour));
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (focusedOutlineColour));
    editor.setColour (juce::TextEditor::highlightColourId, juce::Colour (highlightColour));
    // Setting the text colour affects only text entered later; what the editor already holds needs
    // this call.
    editor.applyColourToAllText (juce::Colour (textColour));
}

void i_DK_Config::buttonClicked (GvtBut* source, int)
{
    if (source != learnButton.get())
        return; // the mode button only shows the mode
    // The caption itself is the switch: a click that finds learnCaption sets learning to true and
    // shows learningCaption, and the next click reverses both.
    learning = learnButton->getText() == learnCaption;
    learnButton->setText (learning ? learningCaption : learnCaption);
    sendChangeMessage();
}

void i_DK_Config::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
    g.setColour (juce::Colour (captionColour));
    g.setFont (juce::Font ("Arial", captionFontHeight, juce::Font::plain));
    // setFieldText() switches both range fields together, so one of them answers for both.
    const bool rangeShown = fields[velocityLowField]->isVisible();
    for (int i = 0; i < numFields; ++i)
    {
        if (fieldRows[i].caption == nullptr)
            continue;
        if ((i == velocityLowField || i == velocityHighField) && !rangeShown)
            continue;
        g.drawText (fieldRows[i].caption, captionBounds (i), juce::Justification::centred, false);
    }
}
