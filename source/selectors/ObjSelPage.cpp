/*
 * Runs a selector page whose differences come from a Kind. The constructor makes the buttons, knob
 * and display once; openOnBank replaces the grid, and showPanel shifts everything from design
 * coordinates to the centred column. Clicks reach buttonClicked, which changes the filter, passes
 * a key to the keypad rules or posts the OK word. Knob turns step the grid, and the grid's own
 * words go to the page's list, announced by a change message, for the owner to collect with
 * takeWords. The grid is null before openOnBank and on a page without a bank.
 */
#include "selectors/ObjSelPage.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "objects/ObjBankCore.h"
#include "selectors/ProgramKeypad.h"
#include "selectors/TypedNumber.h"
#include "widgets/BigKnob.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid.h"
#include "widgets/LCD_Comp.h"
#include "widgets/PagePlacement.h"

namespace
{
constexpr int buttonBody = 20;
constexpr float buttonFont = 12.0f, stepKeyFont = 15.0f;

// EDIT, OK and LIBRARY (pattern and song pages only, outside the page), in the order of
// ObjSelPage::FunctionButton.
struct FunctionRow
{
    const char* caption;
    int id;
    juce::Rectangle<int> design;
};
const FunctionRow functionRows[] = { { "EDIT", 6, { 36, 44, 60, 20 } },
                                     { "OK", 0, { 820, 518, 60, 20 } },
                                     { "LIBRARY", 6, { -1000, 30, 60, 36 } } };

// The keypad: 44 x 34 keys in a block of three columns 46 pixels apart and four rows 36 apart, then
// the two step keys across the knob's lower edge.
struct KeyRow
{
    const char* caption;
    int id;
};
constexpr KeyRow keyRows[] = { { "1", 1 }, { "2", 2 },      { "3", 3 }, { "4", 4 },
                               { "5", 5 }, { "6", 6 },      { "7", 7 }, { "8", 8 },
                               { "9", 9 }, { "Clear", 99 }, { "0", 0 }, { "Enter", 100 } };
// Key k counts along the rows: k = 10, the "0" key, lies in column 1 and row 3, at x = 784 + 46 =
// 830 and y = 28 + 108 = 136.
juce::Rectangle<int> keyBounds (int k)
{
    return { 784 + 46 * (k % 3), 28 + 36 * (k / 3), 44, 34 };
}
const juce::Rectangle<int> stepDownBounds{ 654, 136, 40, 34 }, stepUpBounds{ 714, 136, 40, 34 };

// Filter button 0 and ALL, as openOnBank places them.
const juce::Rectangle<int> firstFilterBounds{ 426, 28, 54, 34 };
const juce::Rectangle<int> allBounds{ 370, 136, 54, 34 };
// The category filter ids of the pattern and song pages.
constexpr int categoryIds[] = { 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                12, 13, 14, 15, 16, 17, 18, 19, 25, 32, 33 };

constexpr int gridLeft = 30, gridTop = 132, gridWidth = 274, gridHeight = 476;
constexpr int gridRows = 128, gridRowHeight = 34, gridColumns = 2;
constexpr int knobLeft = 654, knobTop = 30, knobSize = 120, knobBackgroundSize = 200;
constexpr int stripStyle = -1, stripAskedWidth = 212, stripAskedHeight = 104;
constexpr int displayBoxWidth = 320, displayBoxHeight = 84;
constexpr int parkY = -3000, parkSize = 50;
} // namespace

ObjSelPage::ObjSelPage (MidiCntrState& hub, const Kind& pageKind)
    : state (hub)
    , look (hub.getLook())
    , kind (pageKind)
{
    // Tells JUCE that paint covers the whole component; the fillAll there keeps that promise.
    setOpaque (true);
    buildFunctionButtons();
    buildKeypad();
    buildFilterButtons();
    display = std::make_unique<LCD_Comp> (stripStyle, stripAskedWidth, stripAskedHeight);
    addChildComponent (*display);
}

ObjSelPage::~ObjSelPage()
{
    keypadButtons.clear();
    filterButtons.clear();
    functionButtons.clear();
    // The listeners come off by hand while the grid and knob still exist; as members they are
    // destroyed after this body.
    if (grid != nullptr)
        grid->removeChangeListener (this);
    knob->removeChangeListener (this);
}

//==============================================================================
// Building

void ObjSelPage::placeButton (GvtBut& button, juce::Rectangle<int> design)
{
    // The insets keep the design corner, so showPanel passes a button no more than the panel's
    // corner.
    button.insetAX = design.getX();
    button.insetAY = design.getY();
    button.setButtonBounds (design.getX(), design.getY(), design.getWidth(), design.getHeight());
}

// The list owns the new button, so the returned pointer must not be deleted. The button stays
// hidden until the caller shows it.
GvtBut* ObjSelPage::makeButton (juce::OwnedArray<GvtBut>& list, const juce::String& caption, int id,
                                float fontHeight, juce::Rectangle<int> design, bool lamp)
{
    auto* button = list.add (new GvtBut (caption, id, GvtBut::imageWithLed, false, fontHeight, buttonBody));
    button->textColour = 0xffffffff;
    button->ledShown = lamp;
    button->addListener (this);
    placeButton (*button, design);
    addChildComponent (*button);
    return button;
}

void ObjSelPage::buildFunctionButtons()
{
    const int count = kind.categoryButtons ? 3 : 2;
    for (int i = 0; i < count; ++i)
        makeButton (functionButtons, functionRows[i].caption, functionRows[i].id, buttonFont,
                    functionRows[i].design, false)
            ->setVisible (true);
}

void ObjSelPage::buildKeypad()
{
    knob = std::make_unique<BigKnob>();
    knob->setKnobBounds (knobLeft, knobTop, knobSize, knobSize);
    juce::Image background (juce::Image::ARGB, knobBackgroundSize, knobBackgroundSize, true);
    {
        juce::Graphics g (background);
        look.fillDefaultPanel (g, 0, 0, knobBackgroundSize, knobBackgroundSize);
    }
    knob->captureBackground (background);
    addAndMakeVisible (*knob);
    knob->addChangeListener (this);

    for (int k = 0; k < (int) std::size (keyRows); ++k)
        makeButton (keypadButtons, keyRows[k].caption, keyRows[k].id, buttonFont, keyBounds (k), false)
            ->setVisible (true);
    // The step keys have no caption; the pattern and song pages leave their (never lit) lamps on.
    makeButton (keypadButtons, {}, keyStepDown, stepKeyFont, stepDownBounds, kind.categoryButtons)
        ->setVisible (true);
    makeButton (keypadButtons, {}, keyStepUp, stepKeyFont, stepUpBounds, kind.categoryButtons)
        ->setVisible (true);
}

// Order matters: openOnBank takes index 0 as the first filter. The buttons start hidden with empty
// bounds, and openOnBank places and shows just button 0 and ALL.
void ObjSelPage::buildFilterButtons()
{
    if (kind.categoryButtons)
        for (auto id : categoryIds)
            makeButton (filterButtons, {}, id, buttonFont, {}, true);
    else
        makeButton (filterButtons, {}, 0, buttonFont, {}, true);
    // Ids run from 100, so 100 buttons or fewer keep clear of ALL's 200.
    for (int i = 0; i < kind.secondLevelButtons; ++i)
        makeButton (filterButtons, {}, secondLevelBase + i, buttonFont, {}, true);
    allButton = makeButton (filterButtons, "ALL", allFilterId, buttonFont, {}, true);
}

//==============================================================================
// Opening and filters

void ObjSelPage::openOnBank()
{
    objectType = kind.objectType;
    if (grid != nullptr)
    {
        grid->removeChangeListener (this);
        removeChildComponent (grid.get());
        grid.reset();
    }
    // A missing lookup function and a lookup that returns null have the same result: no grid, and
    // an empty category name on the display.
    auto* bank = kind.bankOf != nullptr ? kind.bankOf (state) : nullptr;
    if (bank != nullptr)
        grid = std::make_unique<GvtGrid> (bank, false);

    auto& first = *filterButtons[0];
    first.textColour = 0xffffffff;
    placeButton (first, firstFilterBounds);
    first.setVisible (true);
    placeButton (*allButton, allBounds);
    allButton->textColour = 0xffffffff;
    allButton->setToggleState (false);
    allButton->setVisible (true);

    if (grid != nullptr)
    {
        addChildComponent (*grid);
        grid->setColumnWidths ({ 50, 180, 0, 0 });
        grid->setRowsAndColumns (gridRows, gridRowHeight, gridColumns);
        grid->setDefaultColours (false);
        grid->setVisible (true);
        grid->setGridBounds (0, 0, gridWidth, gridHeight);
    }

    display->setContent (0, 0, 0, "Nam", bank != nullptr ? bank->getCategoryName (0) : juce::String(), {},
                         {});
    display->setPositionAndScale (0, 0, 1.0f);
    display->setVisible (true);

    // Hooked up last: JUCE drops change messages from a broadcaster without listeners, so the
    // setup above does not call back into the page.
    if (grid != nullptr)
        grid->addChangeListener (this);
}

void ObjSelPage::setObjectType (int)
{
    objectType = kind.objectType;
}

// The filter is remembered even without a grid. The lamps are left alone; onFilterButton switches
// them.
void ObjSelPage::setFilter (int mode, int value)
{
    filterMode = mode;
    filterValue = value;
    if (grid != nullptr)
        grid->loadObjectList (mode, value);
}

//==============================================================================
// Showing, hiding and paint

void ObjSelPage::showPanel (int x, int y, int w, int h)
{
    shown = true;
    pageplacement::bringToFront (*this);
    setVisible (true);
    state.recordPage (kind.pageCode);

    // A width of 1150 gives panelX = 100; a width of 800 gives -75, so the column then runs past
    // both edges.
    panelX = columnX (w);
    panelY = 0;
    display->setPositionAndScale (panelX + kind.displayX, panelY + kind.displayY, 1.0f);
    if (grid != nullptr)
    {
        grid->setGridBounds (panelX + gridLeft, panelY + gridTop, gridWidth, gridHeight);
        gridFrame = grid->getBounds();
    }
    lcdBox = { display->getX(), display->getY(), displayBoxWidth, displayBoxHeight };
    knob->setKnobBounds (panelX + knobLeft, panelY + knobTop, knobSize, knobSize);
    for (auto* list : { &filterButtons, &keypadButtons, &functionButtons })
        for (auto* button : *list)
            button->setTopLeftInsetA (panelX, panelY);

    // resized is empty, so a new size has no effect on the layout until showPanel runs again.
    setBounds (x, y, w, h);
    repaint();
}

void ObjSelPage::hidePanel()
{
    // Call this while the page is in place: restorePanel goes back to the bounds saved here, so
    // they must be read before the page is parked.
    savedBounds = getBounds();
    shown = false;
    setVisible (false);
    setBounds (kind.parkX, parkY, parkSize, parkSize);
}

void ObjSelPage::restorePanel()
{
    setBounds (savedBounds);
    // Going through showPanel lays the page out again, brings it to the front and records its page
    // code once more.
    showPanel (savedBounds.getX(), savedBounds.getY(), savedBounds.getWidth(), savedBounds.getHeight());
    setVisible (shown);
}

void ObjSelPage::paint (juce::Graphics& g)
{
    if (!shown)
        return;
    // Fills the margins beside the column as well, which the panel drawn next does not cover.
    g.fillAll (juce::Colour (pageColour));
    look.fillDefaultPanel (g, panelX, panelY, panelWidth, panelHeight);
    // Empty until showPanel has placed a grid, so a page without a bank gets no frame.
    if (!gridFrame.isEmpty())
        look.drawImageFrame (g, gridFrame.getX(), gridFrame.getY(), gridFrame.getWidth(),
                             gridFrame.getHeight());
    look.fillCentredBox (g, lcdBox.getX(), lcdBox.getY(), lcdBox.getWidth(), lcdBox.getHeight(),
                         display->getDesignWidth(), display->getDesignHeight());
}

//==============================================================================
// Buttons, keypad, knob and grid

GvtBut* ObjSelPage::findKeypadButton (int id) const
{
    for (auto* button : keypadButtons)
        if (button->getId() == id)
            return button;
    return nullptr;
}

int ObjSelPage::getTypedNumber() const
{
    return typednumber::typedOn (*display);
}

void ObjSelPage::buttonClicked (GvtBut* source, int id)
{
    // The groups are searched in this order and told apart by the button itself: ids repeat
    // across them (OK, key 0 and filter 0; EDIT, LIBRARY and key 6; step key 200 and ALL).
    if (const int i = filterButtons.indexOf (source); i >= 0)
        onFilterButton (i);
    else if (keypadButtons.contains (source))
        handleKeypad (id);
    else if (source == functionButtons[okButton])
        sendEvent (okCode, 0, 0, 0, 0);
    // EDIT and LIBRARY do nothing.
}

void ObjSelPage::onFilterButton (int index)
{
    // Old lamp off first, then the new one on: pressing the lit button again leaves it lit.
    filterButtons[litFilterIndex]->setToggleState (false);
    litFilterIndex = index;
    auto& button = *filterButtons[index];
    button.setToggleState (true);
    const int n = button.getId();
    // Ids carry the filter: 7 gives mode 1 with value 7, 105 gives mode 2 with value 5. ALL's 200
    // is also above the base, so it is tested before the subtraction.
    if (n < secondLevelBase)
        setFilter (filterBank, n);
    else if (n == allFilterId)
        setFilter (filterAll, 0);
    else
        setFilter (filterCategory, n - secondLevelBase);
}

void ObjSelPage::handleKeypad (int keyId)
{
    programkeypad::press (keyId, *display, grid.get(), [this] { setFilter (filterAll, 0); });
}

void ObjSelPage::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (grid != nullptr && source == grid.get())
    {
        // The words are in the page's list before the message goes out. JUCE may merge several
        // change messages into one callback, so the owner must take the whole list each time.
        for (auto word : grid->takeWords())
            words.post (word);
        sendChangeMessage();
        return;
    }
    // A direction of zero or less steps by -1; without a grid the knob does nothing.
    if (source == knob.get() && grid != nullptr)
        grid->selectRelative (knob->getDirection() > 0 ? 1 : -1);
}

void ObjSelPage::sendEvent (int code, int first, int context, int second, int value)
{
    // first and context change places here: sendEvent takes first before context,
    // makePanelEventWord the other way round.
    words.post (makePanelEventWord (code, context, first, second, value));
    sendChangeMessage();
}
