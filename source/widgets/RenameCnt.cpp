#include "widgets/RenameCnt.h"

#include "MIDI_Engine/NameCharacters.h"

RenameCnt::RenameCnt (int x, int y, const juce::String& text)
{
    auto makeButton = [this] (const char* caption, int id, juce::Rectangle<int> area)
    {
        auto button = std::make_unique<GvtBut> (caption, id, GvtBut::flatKey, false, 12.0f, 20);
        addAndMakeVisible (*button);
        button->setButtonBounds (area.getX(), area.getY(), area.getWidth(), area.getHeight());
        return button;
    };
    okButton = makeButton ("OK", okId, { 166, 26, 50, 18 });
    cancelButton = makeButton ("Cancel", cancelId, { 0, 26, 50, 18 });
    keyboardButton = makeButton ("Keyboard", keyboardId, { 52, 26, 112, 18 });

    nameField = std::make_unique<juce::TextEditor>();
    nameField->setMultiLine (false);
    nameField->setReadOnly (false);
    nameField->setScrollbarsShown (false);
    nameField->setCaretVisible (true);
    nameField->setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    nameField->setColour (juce::TextEditor::highlightColourId, juce::Colour (highlightColour));
    // Typing stops at 16 characters; a longer name given here is still shown whole. The field takes
    // and shows only the characters the instrument keeps in a name: a typed or pasted umlaut never
    // shows, and one in the name given shows as the blank it would be stored as, so the name
    // confirmed is the name stored.
    nameField->setInputRestrictions (maxNameLength, namecharacters::allStored());
    nameField->setText (namecharacters::asStored (text), false);
    nameField->setBounds (0, 0, 216, 24);
    // Return is OK and Escape is Cancel, for whichever owner listens to the buttons.
    nameField->onReturnKey = [this] { okButton->notifyListeners(); };
    nameField->onEscapeKey = [this] { cancelButton->notifyListeners(); };
    addAndMakeVisible (*nameField);

    // One pixel taller than the 43 the layout once gave: the buttons' row (26 + 18) ends at 44, and
    // a 43-pixel pop-up cut their bottom edge.
    setBounds (x, y, width, height);
}

RenameCnt::~RenameCnt() = default;

void RenameCnt::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (fillColour));
}
