/*
 * Builds, lays out and fills the page that lists the setups beside a keypad, a knob, a display and
 * a zone preview. The constructor makes the controls once at their design positions, and
 * layoutPage shifts them by the margin whenever the page is resized. The setup on the page is
 * state.shownSetup, or the current multi when that is not set. List and display read the bank,
 * while the preview reads the setup edit buffer, so a setup known only to the buffer needs the
 * separate path of showsKeptEdit. Hiding parks the page and keeps its controls.
 */
#include "selectors/StpSelClass.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjSetupBankClass.h"
#include "selectors/FavoriteCont.h"
#include "selectors/ListRefill.h"
#include "selectors/SelectorButtonRow.h"
#include "selectors/TypedNumber.h"
#include "setup_edit/ZonesArray.h"
#include "widgets/BigKnob.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid_Mlt.h"
#include "widgets/LCD_Comp.h"
#include "widgets/PagePlacement.h"

namespace
{
using ButtonRow = SelectorButtonRow;

// In the order of StpSelClass::FilterButton.
constexpr ButtonRow filterRows[] = {
    { "FACTORY", StpSelClass::factoryFilterId, GvtBut::lamp, 11.0f, 550, 190, 84, 34 },
    { "USER", StpSelClass::userFilterId, GvtBut::lamp, 11.0f, 450, 190, 84, 34 },
    { "ALL", StpSelClass::allFilterId, GvtBut::lamp, 11.0f, 350, 190, 84, 34 }
};

// In the order of StpSelClass::FunctionButton.
constexpr ButtonRow functionRows[] = { { "EDIT", 6, GvtBut::lamp, 12.0f, 650, 190, 84, 36 },
                                       { "FAVORITES", 0, GvtBut::lamp, 12.0f, 750, 190, 100, 36 } };

// The keypad: 48 x 34 keys, 60 pixels apart across and 36 down from (779, 17), then the step keys.
constexpr int keyX = 779, keyY = 17, keyPitchX = 60, keyPitchY = 36, keyW = 48, keyH = 34;
// Three keys to a row: index 10, the "0" key, falls in column 1 of row 3, at x 779 + 60 = 839 and
// y 17 + 3 * 36 = 125, level with the step keys.
constexpr ButtonRow key (const char* caption, int id, int index)
{
    return {
        caption, id,  GvtBut::keyFace, 12.0f, keyX + keyPitchX * (index % 3), keyY + keyPitchY * (index / 3),
        keyW,    keyH
    };
}
// Digit keys carry their value as id; the other ids are those of programkeypad::Key and have to
// stay equal to them.
constexpr ButtonRow keypadRows[] = { key ("1", 1, 0),
                                     key ("2", 2, 1),
                                     key ("3", 3, 2),
                                     key ("4", 4, 3),
                                     key ("5", 5, 4),
                                     key ("6", 6, 5),
                                     key ("7", 7, 6),
                                     key ("8", 8, 7),
                                     key ("9", 9, 8),
                                     key ("CLEAR", 99, 9),
                                     key ("0", 0, 10),
                                     key ("ENTER", 100, 11),
                                     { "-", 200, GvtBut::stepFace, 15.0f, 653, 125, keyW, keyH },
                                     { "+", 201, GvtBut::stepFace, 15.0f, 709, 125, keyW, keyH } };

constexpr int buttonBody = 20;
constexpr int knobX = 653, knobY = 17, knobSize = 120, knobBackgroundSize = 200;
constexpr int displayX = 350, displayY = 16;
constexpr int gridX = 16, gridY = 16, gridOffsetY = 24;
// The overhang is previewY less gridY, 228 - 16 = 212, so the preview's bottom edge meets the
// grid's. Change the three together.
constexpr int previewY = 228, previewWidth = 670, previewOverhang = 212;
// Bounds for the time before the first layoutPage, which replaces them.
constexpr int firstPreviewY = 154, firstPreviewHeight = 460;
constexpr int minimumMargin = 2;
constexpr int designWidth = 1000;
constexpr int gridRowsSlack = 36;
constexpr int parkX = -3800, parkY = -3000, parkSize = 50;
} // namespace

StpSelClass::StpSelClass (MidiCntrState& hub)
    : state (hub)
    , look (hub.getLook())
{
    // An opaque component is not painted behind by its parent, so paint has to cover the whole
    // page while it is shown.
    setOpaque (true);
    buildKeypad();
    buildPage();
    buildFunctionButtons();

    // buildPage added the preview as a hidden child, so it has to be made visible here.
    zonePreview->setVisible (true);
    zonePreview->setPanelBounds (displayX, firstPreviewY, previewWidth, firstPreviewHeight);
    for (auto* list : { &filterButtons, &keypadButtons })
        for (auto* button : *list)
            button->setTopLeftInsetA (0, 0);
}

StpSelClass::~StpSelClass()
{
    // The page stops listening before its members go, so no change message can reach it half
    // destroyed. Both pointers are set by the constructor.
    grid->removeChangeListener (this);
    knob->removeChangeListener (this);
}

void StpSelClass::addListener (StpSelListener* listener)
{
    listeners.add (listener);
}

//==============================================================================
// Building

GvtBut* StpSelClass::makeButton (juce::OwnedArray<GvtBut>& list, const juce::String& caption, int id,
                                 int style, float fontHeight, juce::Rectangle<int> design)
{
    // The list owns the button; adding it as a child below does not. The returned pointer is valid
    // as long as the list keeps the button.
    auto* button = list.add (new GvtBut (caption, id, style, false, fontHeight, buttonBody));
    button->textColour = 0xffffffff;
    button->addListener (this);
    button->setButtonBounds (design.getX(), design.getY(), design.getWidth(), design.getHeight());
    // The design position is stored in the button as well, because layoutPage later passes only
    // the margin.
    button->insetAX = design.getX();
    button->insetAY = design.getY();
    addAndMakeVisible (*button);
    return button;
}

void StpSelClass::buildKeypad()
{
    for (const auto& r : keypadRows)
        makeButton (keypadButtons, r.caption, r.id, r.style, r.fontHeight, { r.x, r.y, r.w, r.h });

    knob = std::make_unique<BigKnob>();
    knob->insetX = knobX;
    knob->insetY = knobY;
    knob->setKnobBounds (knobX, knobY, knobSize, knobSize);
    juce::Image background (juce::Image::ARGB, knobBackgroundSize, knobBackgroundSize, true);
    {
        // The page's own fill is drawn into the knob's background, so both must use pageColour.
        // The enclosing block ends the Graphics, and with it all drawing, before the image is
        // handed over.
        juce::Graphics g (background);
        look.fillPanel (g, 0, 0, knobBackgroundSize, knobBackgroundSize, pageColour, false);
    }
    knob->captureBackground (background);
    knob->addChangeListener (this);
    addAndMakeVisible (*knob);
}

void StpSelClass::buildPage()
{
    for (const auto& r : filterRows)
        makeButton (filterButtons, r.caption, r.id, r.style, r.fontHeight, { r.x, r.y, r.w, r.h })
            ->litImageVariant = 2;

    display = std::make_unique<LCD_Comp> (1, displayWidth, displayHeight);
    display->setContent (0, 0, 0, {}, {}, {}, {});
    display->setPositionAndScale (0, 0, 1.0f);
    addAndMakeVisible (*display);

    // No rows until the page shows a setup the bank holds.
    zonePreview = std::make_unique<ZonesArray> (state, false);
    addChildComponent (*zonePreview);

    grid = std::make_unique<GvtGrid_Mlt> (&state);
    grid->listWidth = 290;
    grid->setColumnWidths ({ 40, 160, 0, 0 });
    grid->setRowsAndColumns (128, rowHeight, 2);
    grid->setDefaultColours (false);
    addAndMakeVisible (*grid);
    grid->addChangeListener (this);
}

void StpSelClass::buildFunctionButtons()
{
    for (const auto& r : functionRows)
        makeButton (functionButtons, r.caption, r.id, r.style, r.fontHeight, { r.x, r.y, r.w, r.h });
}

//==============================================================================
// Layout and paint

int StpSelClass::margin (int pageWidth) noexcept
{
    // A page 1200 wide gets (1200 - 1000) / 2 = 100. At 1003 the half is 1, and on a narrower page
    // zero or negative, so the minimum of 2 applies.
    return juce::jmax (minimumMargin, (pageWidth - designWidth) / 2);
}

int StpSelClass::gridRowsFor (int pageHeight) noexcept
{
    // Integer division drops a row that would fit only in part.
    return (pageHeight - gridRowsSlack) / rowHeight;
}

void StpSelClass::layoutPage()
{
    const int m = margin (getWidth());
    // buildPage stored the display at 0, 0, so this offset is its whole position. It has to be
    // placed before the preview, which takes its left edge from it.
    display->offsetFromStored (m + displayX, displayY);
    grid->offsetFromStored (m + gridX, gridOffsetY);
    knob->setKnobBounds (m + knobX, knobY, knobSize, knobSize);
    for (auto* list : { &filterButtons, &keypadButtons, &functionButtons })
        for (auto* button : *list)
            button->setTopLeftInsetA (m, 0);
    const int rows = gridRowsFor (getHeight());
    // With fewer than two rows the grid keeps the bounds it had.
    if (rows >= 2)
        grid->setGridBounds (m + gridX, gridY, gridWidth, rowHeight * rows);
    // The preview keeps its width where the page has room; its rows end 600 px in, so a narrower
    // page takes only what is left of it.
    const int width = juce::jlimit (0, previewWidth, getWidth() - display->getX());
    // With the display at margin + 350, a page 1000 wide leaves 1000 - 352 = 648 for the preview;
    // from 1040 on, where 1040 - 370 = 670, it has its full width.
    zonePreview->setPanelBounds (display->getX(), previewY, width, rowHeight * rows - previewOverhang);
}

void StpSelClass::resized()
{
    layoutPage();
    // A hidden favourites page needs no resizing, since SelectorFavorites::show gives it the
    // selector's current size.
    if (favorites != nullptr && favorites->isVisible())
        favorites->setBounds (getLocalBounds());
}

void StpSelClass::paint (juce::Graphics& g)
{
    if (!shown)
        return;
    look.fillPanel (g, 0, 0, getWidth(), getHeight(), pageColour, false);
    // The page draws the shadows because they reach outside the buttons, whose own painting is
    // clipped to their bounds. Children paint after their parent, so the buttons land on top.
    for (auto* list : { &filterButtons, &functionButtons, &keypadButtons })
        for (auto* button : *list)
            button->paintShadow (g, 0, 0, 2.0f, 3.0f);
}

void StpSelClass::paintPlainBackground (juce::Graphics& g, int x, int y, int w, int h)
{
    g.setColour (juce::Colour (plainBackgroundColour));
    g.fillRect (x, y, w, h);
    look.fillDefaultPanel (g, x, y, w, h);
}

//==============================================================================
// Showing and hiding

void StpSelClass::bringToFront()
{
    pageplacement::bringToFront (*this);
}

void StpSelClass::showPanel (int x, int y, int w, int h)
{
    // Set before the page becomes visible, because paint draws nothing without it.
    shown = true;
    bringToFront();
    state.recordPage (pageCode);
    setVisible (true);
    setBounds (x, y, w, h);
    // A setup the list does not hold (a first start, the bank still empty) is chosen without a word,
    // so nothing showed it: the display shows the setup the page is on, as the program selector shows
    // its channel's program.
    if (display->getObjectId() <= 0)
        showSetupOnDisplay (setupOnPage() > 0 ? setupOnPage() : 1);
    showPreview();
    repaint();
}

void StpSelClass::hidePanel()
{
    // Taken before the page is parked, since restorePanel returns it to these bounds.
    savedBounds = getBounds();
    shown = false;
    setVisible (false);
    setBounds (parkX, parkY, parkSize, parkSize);
}

void StpSelClass::restorePanel()
{
    // Parking shrank the page to 50 x 50. Growing it back runs layoutPage at the full size before
    // the page is visible again.
    setBounds (savedBounds);
    shown = true;
    bringToFront();
    setVisible (true);
    state.recordPage (pageCode);
    // The setup editor and its zone import change the setup edit buffer while the page is hidden.
    showPreview();
}

void StpSelClass::setFilter (int mode, int value)
{
    // Mode and value are kept so that refillList can load the same list again.
    filterMode = mode;
    filterValue = value;
    // The lit button is the list shown, however the list was chosen (a button, the owner, ENTER).
    litFilterIndex = -1;
    for (int i = 0; i < filterButtons.size(); ++i)
    {
        // ALL is lit by the mode alone, a bank button only when the value is also its id. For a
        // list that no button stands for, every button goes dark and the index stays -1.
        const int id = filterButtons[i]->getId();
        const bool lit = id == allFilterId ? mode == filterAll : mode == filterBank && value == id;
        filterButtons[i]->setToggleState (lit);
        if (lit)
            litFilterIndex = i;
    }
    grid->loadObjectList (mode, value);
}

void StpSelClass::refillList()
{
    // In mode 0 nothing is reloaded, and the display and preview are left as they are too.
    if (filterMode == 0)
        return;
    const int shownSetup = state.shownSetup;
    // The setup passed is the one whose row should stay chosen, and the reload goes through
    // setFilter so that the lit button is set again as well. Without a shown setup the current
    // multi stands in for the row, but the display is not rewritten.
    listrefill::refill (*grid, shownSetup > 0 ? shownSetup : state.getCurrentMulti(),
                        [this] { setFilter (filterMode, filterValue); });
    if (shownSetup > 0)
        showSetupOnDisplay (shownSetup);
    showPreview();
}

void StpSelClass::showSetup (int setup)
{
    // Set first, because showPreview asks setupOnPage, which reads it.
    state.shownSetup = setup;
    showSetupOnDisplay (setup);
    showPreview();
}

int StpSelClass::setupOnPage() const
{
    // With shownSetup 9 and current multi 5 this gives 9; with shownSetup 0 it gives 5.
    return state.shownSetup > 0 ? state.shownSetup : state.getCurrentMulti();
}

bool StpSelClass::hasSetupToEdit (MidiCntrState& state, int setup)
{
    return state.getSetupBank().bank.exists (setup) || showsKeptEdit (state, setup);
}

bool StpSelClass::showsKeptEdit (MidiCntrState& state, int setup)
{
    // True for setup 7 when the bank lacks it while the edit buffer is numbered 7 and has a
    // record. Once the bank holds 7 this turns false, and the display reads the bank again.
    return setup > 0 && !state.getSetupBank().bank.exists (setup) && state.getSetupInEditBuffer() == setup &&
           !state.getSetupEdit().record.isEmpty();
}

// The rows come from the edit buffer even when the bank holds the setup. Nothing here loads the
// buffer, so it has to hold the page's setup before this is called.
void StpSelClass::showPreview()
{
    // The preview edits the setup edit buffer: as EDIT, it offers nothing where there is no setup to
    // edit (a first start), so nothing is sent for it.
    if (hasSetupToEdit (state, setupOnPage()))
        zonePreview->showSetup (state.getSetupEdit());
    else
        zonePreview->showNoRows();
}

void StpSelClass::showSetupOnDisplay (int setup)
{
    if (showsKeptEdit (state, setup))
    {
        // The bank has no entry to read, so name and category byte come from the buffer; the
        // subcategory is 0 and the category name stays empty.
        const auto& edit = state.getSetupEdit();
        display->setContent (setup, edit.getCommonByte53(), 0, edit.getName(), {}, {}, {});
        return;
    }
    const auto& bank = state.getSetupBank().bank;
    display->setContent (setup, bank.getCategory (setup), bank.getSubCategory (setup), bank.getName (setup),
                         bank.getCategoryName (setup), {}, {});
}

int StpSelClass::getTypedNumber() const
{
    return typednumber::typedOn (*display);
}

GvtBut* StpSelClass::findKeypadButton (int id) const
{
    // Searches the step keys too, as they share the list. An id that no key has gives null, which
    // the caller must test for.
    for (auto* button : keypadButtons)
        if (button->getId() == id)
            return button;
    return nullptr;
}
