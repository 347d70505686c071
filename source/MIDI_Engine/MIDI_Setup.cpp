/*
 * Draws the MIDI port page and turns its clicks into codes for its listeners; it opens no port
 * itself. A press on a port row opens a menu of that row's list, and the choice is stored as a
 * position before the listeners hear of it. Button clicks reach them by the same route, with value
 * 0. The names shown come from the lists and the stored positions, the lamps from separate open
 * flags.
 */
#include "MIDI_Engine/MIDI_Setup.h"

namespace
{
// Entry 0 of both port lists, and the name shown when a selection points at no entry.
const juce::String noPort ("NONE");

std::unique_ptr<GvtBut> makeButton (const juce::String& text, int id)
{
    return std::make_unique<GvtBut> (text, id, GvtBut::flatKey, false, 18.0f, 20);
}

juce::Font arial18()
{
    return juce::Font ("Arial", 18.0f, juce::Font::plain);
}
} // namespace

MIDI_Setup::MIDI_Setup()
    : okButton (makeButton ("OK", 1111))
    , pollButton (makeButton ("POLL", 999))
    , receiveButton (makeButton ("RECEIVE DATA", 999))
    , transmitButton (makeButton ("TRANSMIT DATA", 999))
{
    titleLabel.setText ("------", juce::dontSendNotification);
    titleLabel.setFont (juce::Font ("Arial", 24.0f, juce::Font::plain));
    titleLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    titleLabel.setJustificationType (juce::Justification::centred);
    // Clicks on the title fall through to the page beneath.
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    for (auto* button : { okButton.get(), pollButton.get(), receiveButton.get() })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
    }
    // Added hidden, unlike the three above, and setLayout places it without showing it.
    addChildComponent (*transmitButton);
    transmitButton->addListener (this);

    menuLook.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff000000));
    menuLook.setColour (juce::PopupMenu::textColourId, juce::Colours::white);
    menuLook.setColour (juce::PopupMenu::headerTextColourId, juce::Colours::white);
    menuLook.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff808080));
    menuLook.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::white);
}

MIDI_Setup::~MIDI_Setup()
{
    // An open menu uses the page's menu colours: it goes with the page.
    juce::PopupMenu::dismissAllActiveMenus();
}

void MIDI_Setup::addListener (MIDI_SetupListener* listener)
{
    listeners.add (listener);
}

// Since the page may be deleted during the walk, callers do nothing with it after this returns.
void MIDI_Setup::notifyListeners (int code, int value)
{
    // A listener may close (delete) the page: the listeners are taken first, and the walk stops
    // once the page is gone.
    juce::Array<MIDI_SetupListener*> order;
    listeners.call ([&order] (MIDI_SetupListener& l) { order.add (&l); });
    juce::Component::SafePointer<MIDI_Setup> self (this);
    for (auto* listener : order)
    {
        if (self == nullptr)
            return;
        listener->callback (code, value);
    }
}

// With inputs A and B the list becomes NONE, A, B, so a device's position here is its index in the
// given array plus one. The selections are left as they were, as positions and not as names.
void MIDI_Setup::setPortLists (const juce::StringArray& inputs, const juce::StringArray& outputs)
{
    inputList = juce::StringArray (noPort);
    inputList.addArray (inputs);
    outputList = juce::StringArray (noPort);
    outputList.addArray (outputs);
    repaint();
}

// The children sit at fixed places inside the page whatever w and h are; the title spans the same
// 600 pixels as the panel drawn in paint.
void MIDI_Setup::setLayout (int x, int y, int w, int h)
{
    titleLabel.setBounds (214, 130, 600, 40);
    okButton->setButtonBounds (684, 480, 100, 36);
    pollButton->setButtonBounds (534, 480, 100, 36);
    pollButton->setVisible (false);
    receiveButton->setButtonBounds (234, 480, 140, 36);
    transmitButton->setButtonBounds (394, 480, 140, 36);
    setBounds (x, y, w, h);
    setVisible (true);
}

// The left and top pixel lines of a row don't count as part of it. Returns 0 outside both rows.
int MIDI_Setup::menuCodeAt (int mx, int my)
{
    for (bool isInput : { true, false })
        if (portRowBounds (isInput).withTrimmedLeft (1).withTrimmedTop (1).contains (mx, my))
            return isInput ? inputMenuCode : outputMenuCode;
    return 0;
}

juce::PopupMenu MIDI_Setup::buildPortMenu (const juce::StringArray& list)
{
    juce::PopupMenu menu;
    // Item ids start at 1 because a popup menu reports 0 when it is dismissed without a choice.
    for (int i = 0; i < list.size(); ++i)
        menu.addItem (i + 1, list[i], true, false);
    return menu;
}

void MIDI_Setup::showPortMenu (int code)
{
    if (code != inputMenuCode && code != outputMenuCode)
        return;
    const auto& list = code == inputMenuCode ? inputList : outputList;
    // Only the NONE entry is there, so there is nothing to choose.
    if (list.size() < 2)
        return;

    auto menu = buildPortMenu (list);
    // The menu answers later, when the page may already be gone; the safe pointer then turns the
    // answer into nothing.
    juce::Component::SafePointer<MIDI_Setup> self (this);
    auto chosen = [self, code] (int result)
    {
        if (self != nullptr)
            self->portMenuChosen (code, result);
    };
    // A menuShower, when set, gets the menu and the callback in place of the real popup.
    if (menuShower != nullptr)
    {
        menuShower (menu, chosen);
        return;
    }
    menu.setLookAndFeel (&menuLook);
    menu.showMenuAsync (juce::PopupMenu::Options(), chosen);
}

// Undoes the id shift: result 3 selects entry 2, the second device after NONE, and listeners get 2
// as the value; NONE gives 0. A dismissed menu or an id past the end of the list changes nothing
// and tells nobody.
void MIDI_Setup::portMenuChosen (int code, int result)
{
    if (result <= 0)
        return;
    if (code == inputMenuCode && result <= inputList.size())
        inputSelection = result - 1;
    else if (code == outputMenuCode && result <= outputList.size())
        outputSelection = result - 1;
    else
        return;
    notifyListeners (code, result - 1);
}

juce::String MIDI_Setup::getShownName (bool isInput) const
{
    const auto& list = isInput ? inputList : outputList;
    const int selection = isInput ? inputSelection : outputSelection;
    // A shorter list can leave the selection past its end: position 3 in a list of two entries
    // shows NONE, though the selection itself stays 3.
    return juce::isPositiveAndBelow (selection, list.size()) ? list[selection] : noPort;
}

void MIDI_Setup::mouseDown (const juce::MouseEvent& e)
{
    const int code = menuCodeAt (e.x, e.y);
    if (code != 0)
        showPortMenu (code);
}

void MIDI_Setup::buttonClicked (GvtBut* source, int)
{
    // Buttons are told apart by pointer, since three of them share the id 999.
    int code = 0;
    if (source == okButton.get())
        code = okCode;
    else if (source == pollButton.get())
        code = pollCode;
    else if (source == receiveButton.get())
        code = receiveCode;
    else if (source == transmitButton.get())
        code = transmitCode;
    if (code != 0)
        notifyListeners (code, 0);
}

void MIDI_Setup::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (pageShade));

    const juce::Rectangle<float> panel (214.0f, 120.0f, 600.0f, 425.0f);
    g.setColour (juce::Colour (panelFill));
    g.fillRoundedRectangle (panel, 10.0f);
    g.setColour (juce::Colour (panelOutline));
    g.drawRoundedRectangle (panel, 10.0f, 3.0f);

    g.setFont (arial18());
    g.setColour (juce::Colour (captionColour));
    // The y given here is the text's baseline, not its top.
    g.drawSingleLineText ("MIDI In Port", 234, 214);
    g.drawSingleLineText ("MIDI Out Port", 234, 304);

    paintPortRow (g, portRowBounds (true), getShownName (true), inputOpen);
    paintPortRow (g, portRowBounds (false), getShownName (false), outputOpen);
}

void MIDI_Setup::paintPortRow (juce::Graphics& g, juce::Rectangle<int> row, const juce::String& name,
                               bool open)
{
    g.setColour (juce::Colour (nameBoxFill));
    g.fillRect (row);
    g.setColour (juce::Colour (nameBoxFrame));
    g.drawRect (row, 1);

    g.setColour (juce::Colours::white);
    g.setFont (arial18());
    g.drawText (name, row.translated (10, 0), juce::Justification::centredLeft, true);

    // Drawn after the name, so it covers a long one that reaches this far. It spans from 40 to 8
    // pixels left of the row's right edge: 460 to 492 for a row ending at 500.
    const juce::Rectangle<float> lamp ((float) (row.getRight() - 40), (float) (row.getY() + 10), 32.0f,
                                       16.0f);
    g.setColour (juce::Colour (open ? lampOn : lampOff));
    g.fillRoundedRectangle (lamp, 4.0f);
    // A lit lamp is outlined in the unlit colour, an unlit one in black.
    g.setColour (juce::Colour (open ? lampOff : 0xff000000));
    g.drawRoundedRectangle (lamp, 4.0f, 1.0f);
}
