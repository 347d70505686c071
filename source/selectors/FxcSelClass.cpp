/*
 * Builds the widgets of a chain-choosing page once, then turns what they report into words queued
 * for the owner. Its filter buttons and keypad act on the list and the display inside the page,
 * while the list's words and the EXIT, SELECT NONE and EDIT clicks go into one queue, followed by
 * a change message. The owner calls openOnBank first, because the list does not exist before it,
 * then setFilter to fill it and showForSlot to place and show it. The channel, slot kind and last
 * chain are shared state: they decide what the display shows and what goes into the words.
 */
#include "selectors/FxcSelClass.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "objects/ObjBankCore.h"
#include "objects/ObjFXChainClass.h"
#include "selectors/ListRefill.h"
#include "selectors/ProgramKeypad.h"
#include "selectors/TypedNumber.h"
#include "widgets/PagePlacement.h"

namespace
{
// Positions are relative to the drawing area's left edge. addButton records them and
// layoutControls adds x0, so the tables hold for any page width.
struct ButtonRow
{
    const char* caption;
    int id;
    int x, y, w, h;
    float fontHeight;
};

constexpr int keyWidth = 45, keyHeight = 34;
// The ids are what programkeypad::press receives: 0 to 9 are the digits themselves, the others are
// its command keys.
const ButtonRow keypadRows[] = {
    { "1", 1, 786, 28, keyWidth, keyHeight, 12.0f },
    { "2", 2, 843, 28, keyWidth, keyHeight, 12.0f },
    { "3", 3, 900, 28, keyWidth, keyHeight, 12.0f },
    { "4", 4, 786, 64, keyWidth, keyHeight, 12.0f },
    { "5", 5, 843, 64, keyWidth, keyHeight, 12.0f },
    { "6", 6, 900, 64, keyWidth, keyHeight, 12.0f },
    { "7", 7, 786, 100, keyWidth, keyHeight, 12.0f },
    { "8", 8, 843, 100, keyWidth, keyHeight, 12.0f },
    { "9", 9, 900, 100, keyWidth, keyHeight, 12.0f },
    { "Clear", 99, 786, 136, keyWidth, keyHeight, 12.0f },
    { "0", 0, 843, 136, keyWidth, keyHeight, 12.0f },
    { "Enter", 100, 900, 136, keyWidth, keyHeight, 12.0f },
    { "-", 200, 660, 136, keyWidth, keyHeight, 15.0f },
    { "+", 201, 716, 136, keyWidth, keyHeight, 15.0f },
};

// EXIT, SELECT NONE and EDIT, in the order of the function button array. EXIT's place follows the
// page's size (exitPlace).
const ButtonRow functionRows[] = {
    { "EXIT", 0, 0, 0, 60, 36, 12.0f },
    { "SELECT NONE", 0, 370, 480, 100, 36, 12.0f },
    { "EDIT", 0, 370, 190, 68, 36, 12.0f },
};

// Type buttons: three rows of six from (370, 300), 84 pixels apart across and 60 down.
constexpr int typeX = 370, typeY = 300, typeDx = 84, typeDy = 60, typeWidth = 72, typeHeight = 36;
constexpr int typesPerRow = 6;
// ALL shares id 200 with the keypad's "-" key. That works because buttonClicked finds the button's
// list before it looks at the id.
const ButtonRow allRow{ "ALL", FxcSelClass::allCommand, 370, 242, 68, 34, 11.0f };

constexpr int lampBody = 23, pillBody = 24;
constexpr int displayLeft = 386, displayTop = 44, displayWidth = 212, displayHeight = 104;
// The list's height of 544 is exactly 16 rows of 34 pixels; change one and the last visible row
// may be cut.
constexpr int gridLeft = 36, gridTop = 36, gridWidthDesign = 274, gridHeightDesign = 544;
constexpr int knobLeft = 660, knobTop = 28, knobSize = 120, knobBackgroundSize = 200;
constexpr int gridRows = 128, gridRowHeight = 34, gridColumns = 2;

// Sets the bounds here, before addButton, which reads the position back as the button's permanent
// design place.
std::unique_ptr<GvtBut> makeButton (const ButtonRow& row, int style, int body)
{
    auto button = std::make_unique<GvtBut> (row.caption, row.id, style, false, row.fontHeight, body);
    button->textColour = 0xffffffff;
    button->setButtonBounds (row.x, row.y, row.w, row.h);
    return button;
}

// Also turns away the -1 that openedSlotKind holds before the first openOnBank.
bool isSlotKind (int kind)
{
    return kind == 0 || kind == 3 || kind == 6;
}
} // namespace

// Creates everything but the list, which waits for openOnBank. The display is stored at (0, 0)
// with scale 1, so the offsets layoutControls gives it later are its actual position.
FxcSelClass::FxcSelClass (MidiCntrState& h, FeelAndLook& lookToUse, bool editorFlag)
    : hub (h)
    , look (lookToUse)
    , fromEditor (editorFlag)
{
    setOpaque (true);
    display = std::make_unique<LCD_Comp> (2, displayWidth, displayHeight);
    addChildComponent (*display);
    display->setPositionAndScale (0, 0, 1.0f);
    display->setContent (0, 0, 0, {}, {}, {}, {});
    display->setVisible (true);

    buildKeypad();
    buildFunctionButtons();
    buildTypeButtons();
}

// The page stops listening to the list and the knob before deleting them. designPlaces still holds
// plain pointers to the deleted buttons here, so nothing may lay the page out from this point on.
FxcSelClass::~FxcSelClass()
{
    keypadButtons.clear();
    typeButtons.clear();
    functionButtons.clear();
    if (grid != nullptr)
        grid->removeChangeListener (this);
    if (knob != nullptr)
        knob->removeChangeListener (this);
    grid.reset();
    display.reset();
    knob.reset();
}

//==============================================================================
// Building

void FxcSelClass::buildKeypad()
{
    for (const auto& row : keypadRows)
        addButton (keypadButtons, makeButton (row, GvtBut::lamp, lampBody), true);
    knob = std::make_unique<BigKnob>();
    knob->insetX = knobLeft;
    knob->insetY = knobTop;
    // These bounds are for an x0 of 0; layoutControls shifts the knob through its inset, not
    // through designPlaces.
    knob->setKnobBounds (knobLeft, knobTop, knobSize, knobSize);
    paintKnobBackground();
    addChildComponent (*knob);
    knob->setVisible (true);
    knob->addChangeListener (this);
}

void FxcSelClass::buildFunctionButtons()
{
    // EDIT is last in the table, so leaving it out keeps the indices of EXIT and SELECT NONE
    // unchanged.
    const int count = fromEditor ? 3 : 2;
    for (int i = 0; i < count; ++i)
        addButton (functionButtons, makeButton (functionRows[i], GvtBut::pill, pillBody), true);
}

void FxcSelClass::buildTypeButtons()
{
    // The loop runs one past the types so that ALL takes index typeButtonCount, the value
    // typeButtonFor returns for it. Button 8, for example, gets id 108, column 2 and row 1, and
    // stands at (538, 360).
    for (int i = 0; i <= typeButtonCount; ++i)
    {
        const bool all = i == typeButtonCount;
        const auto caption = all ? juce::String (allRow.caption) : ObjBankCore::getFxCategoryName (i);
        const ButtonRow row = all ? allRow
                                  : ButtonRow{ "",
                                               firstTypeCommand + i,
                                               typeX + typeDx * (i % typesPerRow),
                                               typeY + typeDy * (i / typesPerRow),
                                               typeWidth,
                                               typeHeight,
                                               11.0f };
        auto button = makeButton (row, GvtBut::lamp, lampBody);
        // The caption is more than a label: setFilter reads it back as the category name to look
        // up, so a changed text would list other chains.
        button->setText (caption);
        // Type 0 ("------") is shown but does nothing.
        addButton (typeButtons, std::move (button), i != 0);
    }
    // No button is lit before the owner gives the page its first filter.
}

// The list owns the button, while designPlaces keeps a plain pointer to it. Buttons must therefore
// stay in their lists as long as layouts can run.
GvtBut* FxcSelClass::addButton (juce::OwnedArray<GvtBut>& list, std::unique_ptr<GvtBut> button, bool listen)
{
    auto* b = list.add (button.release());
    if (listen)
        b->addListener (this);
    designPlaces.emplace_back (b, b->getPosition());
    addChildComponent (*b);
    b->setVisible (true);
    return b;
}

void FxcSelClass::paintKnobBackground()
{
    // The knob sits on the page itself: a lighter plate behind it would show as a square that the step
    // keys cut into.
    juce::Image image (juce::Image::ARGB, knobBackgroundSize, knobBackgroundSize, true);
    {
        // The inner block ends the Graphics object, and with it the drawing, before the image is
        // handed to the knob.
        juce::Graphics g (image);
        g.fillAll (juce::Colour (pageColour));
    }
    knob->captureBackground (image);
}

//==============================================================================
// Opening, filters and the display

void FxcSelClass::openOnBank (int kind)
{
    // This kind decides how setFilter loads a type filter; slotKind, set by showForSlot, is the
    // one put into the words.
    openedSlotKind = kind;
    listMode = 0; // the new grid lists nothing yet
    // The old list is detached as listener and child before it is deleted. It must not be the one
    // calling at that moment, so openOnBank may not run from a list callback.
    if (grid != nullptr)
    {
        grid->removeChangeListener (this);
        removeChildComponent (grid.get());
        grid.reset();
    }
    grid = std::make_unique<GvtGrid> (&hub.getFxChainBank().bank, false);
    grid->setColumnWidths ({ 50, 180, 0, 0 });
    grid->setRowsAndColumns (gridRows, gridRowHeight, gridColumns);
    grid->setDefaultColours (false);
    // Stored at the origin, like the display, so that offsetFromStored in layoutControls gives its
    // actual place. Until showForSlot runs, the new list stands at (0, 0).
    grid->setGridBounds (0, 0, gridWidthDesign, gridHeightDesign);
    addAndMakeVisible (*grid);
    grid->addChangeListener (this);
}

// Records the request in listMode and listValue on both paths, so refillList can repeat it.
// filterMode and filterValue change only on the index list path: after ALL and then type 5 for an
// Insert slot, they still hold 4 and 0 while the list shows type 5.
void FxcSelClass::setFilter (int mode, int value)
{
    if (grid == nullptr)
        return;
    listMode = mode;
    listValue = value;
    lightTypeButton (typeButtonFor (mode, value));
    if (isSlotKind (openedSlotKind) && mode == filterByType)
    {
        // A value outside the buttons gives an empty name instead of reading past the array.
        const auto name =
            value >= 0 && value < typeButtonCount ? typeButtons[value]->getText() : juce::String();
        grid->setItemIds (hub.getFxChainBank().getChainsOfCategory (name));
        return;
    }
    filterMode = mode;
    filterValue = value;
    grid->loadObjectList (mode, value);
}

void FxcSelClass::refillList()
{
    if (grid == nullptr || listMode == 0)
        return;
    listrefill::refill (*grid, chainValue, [this] { setFilter (listMode, listValue); });
    // Needed even though the number is the same: the bank may now hold another name or category
    // under it.
    updateLcd (channel, slotKind, chainValue);
}

// Channel and slot kind are stored first because updateLcd ignores a chain meant for another slot.
void FxcSelClass::showForSlot (int newChannel, int newSlotKind, int x, int y, int w, int h, int chain)
{
    channel = newChannel;
    slotKind = newSlotKind;
    chainValue = chain;
    if (grid != nullptr)
        listrefill::showChosen (*grid, chain);
    shown = true;
    pageplacement::bringToFront (*this);
    // Shown again for a new layout, it keeps the page it returns to.
    if (hub.currentPage != pageCode)
        hub.recordPage (pageCode);
    // Uses the new width passed in, since the component still has its old bounds here. A width of
    // 1210 gives an x0 of 100.
    x0 = drawingOriginX (w);
    y0 = 0;
    layoutControls();
    updateLcd (channel, slotKind, chain);
    setVisible (true);
    // A new size places EXIT again through resized().
    setBounds (x, y, w, h);
    repaint();
}

// Clearing shown also makes followSlotChain leave the page alone. The small parking size moves
// EXIT through resized(), and the next showForSlot puts it back.
void FxcSelClass::hidePanel()
{
    shown = false;
    setVisible (false);
    setBounds (-3200, -3000, 50, 50);
}

juce::String FxcSelClass::slotTitle (int ch, int kind)
{
    const char* slotName = kind == 0 ? "Insert" : kind == 3 ? "AUX 1" : kind == 6 ? "AUX 2" : "";
    return "Ch. " + juce::String (ch + 1) + "   " + slotName;
}

// The comparison with chainValue keeps an unrelated channel change from disturbing the list.
// updateLcd stores the new chain, so a repeated call with the same value does nothing.
void FxcSelClass::followSlotChain()
{
    const int chain = hub.getParameterValue (DATA_OPER::channelParamPosition (channel, slotKind));
    if (!shown || chain == chainValue)
        return;
    updateLcd (channel, slotKind, chain);
    if (grid != nullptr)
        listrefill::showChosen (*grid, chain);
}

void FxcSelClass::updateLcd (int ch, int kind, int chain)
{
    chainValue = chain;
    if (ch != channel || kind != slotKind)
        return;
    const auto& bank = hub.getFxChainBank().bank;
    display->setContent (chain, bank.getCategory (chain), bank.getSubCategory (chain), bank.getName (chain),
                         bank.getCategoryName (chain), slotTitle (ch, kind), {});
}

//==============================================================================
// Layout and paint

void FxcSelClass::layoutControls()
{
    displayX = x0 + displayLeft;
    displayY = displayTop;
    display->offsetFromStored (displayX, displayY);
    gridX = x0 + gridLeft;
    gridY = gridTop;
    gridWidth = gridWidthDesign;
    gridHeight = gridHeightDesign;
    if (grid != nullptr)
        grid->offsetFromStored (gridX, gridY);
    knob->setTopLeftInset (x0, y0);
    for (const auto& [button, place] : designPlaces)
        if (button != functionButtons[exitIndex])
            button->setTopLeft (x0 + place.x, y0 + place.y);
    placeExit();
}

// For a page of 1210 by 700, x0 is 100 and EXIT stands at (1030, 630).
juce::Point<int> FxcSelClass::exitPlace (int width, int height) noexcept
{
    return { drawingOriginX (width) + panelWidth - exitRightInset, height - exitBottomInset };
}

void FxcSelClass::placeExit()
{
    const auto place = exitPlace (getWidth(), getHeight());
    if (auto* exit = functionButtons[exitIndex])
        exit->setTopLeft (place.x, place.y + y0);
}

// EXIT is the one control that depends on the page's height. The others keep the x0 set by
// showForSlot until it runs again.
void FxcSelClass::resized()
{
    placeExit();
}

void FxcSelClass::paint (juce::Graphics& g)
{
    if (!shown)
        return;
    g.fillAll (juce::Colour (pageColour));
    look.fillPanel (g, x0, y0, panelWidth, panelHeight, pageColour, true);
    look.drawImageFrame (g, gridX, gridY, gridWidth, gridHeight);
    look.fillCentredBox (g, displayX, displayY, displayBoxWidth, displayBoxHeight, displayWidth,
                         displayHeight);
    // The display's chain picture has no room for its slot line: it goes on the black box above it.
    g.setColour (juce::Colour (slotTitleColour));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    // With the box centred, its 150 pixels leave 23 above the 104-pixel display, so a 14-pixel
    // line starting 18 above it stays inside.
    g.drawText (display->getLine3(), displayX + 4, displayY - 18, displayWidth - 8, 14,
                juce::Justification::centredLeft, true);
    // Shadows fall outside the buttons' own bounds, so the page draws them; the buttons are then
    // painted on top as children.
    for (auto* list : { &typeButtons, &functionButtons, &keypadButtons })
        for (auto* button : *list)
            button->paintShadow (g, 0, 0, 2.0f, 3.0f);
}

//==============================================================================
// Buttons, keypad and knob

GvtBut* FxcSelClass::getKeypadButton (int id) const
{
    for (auto* key : keypadButtons)
        if (key->getId() == id)
            return key;
    return nullptr;
}

// By type, value 5 gives 5 and value 0 gives -1; ALL gives 18 whatever the value.
int FxcSelClass::typeButtonFor (int mode, int value) noexcept
{
    if (mode == filterAll)
        return typeButtonCount;
    // Type button i lists FX type i; type 0 ("------") lists nothing of its own.
    if (mode == filterByType && value > 0 && value < typeButtonCount)
        return value;
    return -1;
}

// An index of -1 matches no button and so turns them all off.
void FxcSelClass::lightTypeButton (int index)
{
    for (int i = 0; i < typeButtons.size(); ++i)
        typeButtons[i]->setToggleState (i == index);
    currentTypeIndex = index;
}

// The source's list is looked up before the id is used, because ids repeat between lists: 0 is the
// digit key and also the id of EXIT, SELECT NONE and EDIT.
void FxcSelClass::buttonClicked (GvtBut* source, int id)
{
    const int typeIndex = typeButtons.indexOf (source);
    if (typeIndex >= 0)
    {
        // setFilter lights the button.
        if (id == allCommand)
            setFilter (filterAll, 0);
        else if (id >= firstTypeCommand)
            setFilter (filterByType, id - firstTypeCommand);
        return;
    }
    if (keypadButtons.contains (source))
    {
        handleKeypad (id);
        return;
    }
    const int function = functionButtons.indexOf (source);
    if (function == exitIndex)
        sendEvent (exitCode, 0, 0, 0, 0);
    else if (function == selectNoneIndex)
        selectNone();
    else if (function == editIndex)
        sendEvent (editCode, slotKind, 0, channel, chainValue);
}

// chainValue stays as it is, so EDIT still reports the earlier chain until updateLcd is given
// another one.
void FxcSelClass::selectNone()
{
    // The owner hears chain 0 for the slot; the list keeps its highlight.
    sendEvent (chosenCode, slotKind, slotKind, channel, 0);
}

// The typed number lives on the display; the page keeps no copy that could differ from it.
int FxcSelClass::getTypedNumber() const
{
    return typednumber::typedOn (*display);
}

int FxcSelClass::typedAfterDigit (int typed, int digit)
{
    return typednumber::appendDigit (typed, digit);
}

void FxcSelClass::handleKeypad (int id)
{
    // The keypad of every selector list: ENTER shows every chain and chooses the typed number.
    programkeypad::press (id, *display, grid.get(), [this] { setFilter (filterAll, 0); });
}

// The list's words are moved in their order into the page's own queue, so the owner reads a single
// source. A knob turn posts nothing here: it moves the list's selection, and what the list reports
// comes back through the first branch.
void FxcSelClass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (grid != nullptr && source == grid.get())
    {
        for (auto word : grid->takeWords())
            words.post (word);
        sendChangeMessage();
        return;
    }
    if (knob != nullptr && source == knob.get() && grid != nullptr)
        grid->selectRelative (knob->getDirection());
}

// The word is queued before the message is sent. Change messages are asynchronous and may merge,
// so one callback can stand for several words and the owner should take them all. For AUX 1 on
// channel index 2, first and second combine to 3 x 16 + 2 = 50.
void FxcSelClass::sendEvent (int code, int first, int context, int second, int value)
{
    words.post (makePanelEventWord (code, context, first, second, value));
    sendChangeMessage();
}
