/*
 * Builds the program selector page, lays it out, paints it, and keeps its list and display on the
 * program of the page's channel. The constructor makes the grid, then the buttons, display and
 * knob from tables of design coordinates, and ends with the first layout. Each resize shifts the
 * controls by the page's left margin and gives them one shared transform, which the painting of
 * boxes and shadows uses again. An owner calls showForChannel before setFilter, because the lit
 * row and the display both follow the stored channel. A bank change comes in through refillList,
 * and a program change from elsewhere through onChannelProgramChanged.
 */
#include "selectors/iPrgSelClass.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "objects/ObjProgramBankClass.h"
#include "selectors/FavoriteCont.h"
#include "selectors/ListRefill.h"
#include "selectors/ProgramCategoryButton.h"
#include "selectors/SelectorButtonRow.h"
#include "widgets/BigKnob.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid_Prg.h"
#include "widgets/LCD_Comp.h"
#include "widgets/PagePlacement.h"

namespace
{
using ButtonRow = SelectorButtonRow;

// In the order of iPrgSelClass::FunctionButton.
constexpr ButtonRow functionRows[] = { { "EDIT", 6, GvtBut::lamp, 12.0f, 392, 200, 86, 36 },
                                       { "INFO", 6, GvtBut::lamp, 12.0f, 516, 200, 86, 36 },
                                       { "EXIT", 0, GvtBut::lamp, 12.0f, 500, 530, 86, 36 },
                                       { "FAVORITES", 0, GvtBut::lamp, 12.0f, 720, 200, 86, 36 },
                                       { "PARAMETERS", 6, GvtBut::lamp, 12.0f, 618, 200, 86, 36 } };

// In the order of iPrgSelClass::BankButton.
constexpr ButtonRow bankRows[] = { { "FACTORY", 0, GvtBut::lamp, 11.0f, 400, 334, 70, 34 },
                                   { "USER", 1, GvtBut::lamp, 11.0f, 400, 380, 70, 34 },
                                   { "ALL", 200, GvtBut::lamp, 11.0f, 400, 288, 70, 34 } };

// A digit key's id is the digit itself; the ids from 99 up are those of KeypadId.
constexpr ButtonRow keypadRows[] = { { "1", 1, GvtBut::keyFace, 12.0f, 806, 28, 50, 34 },
                                     { "2", 2, GvtBut::keyFace, 12.0f, 868, 28, 50, 34 },
                                     { "3", 3, GvtBut::keyFace, 12.0f, 930, 28, 50, 34 },
                                     { "4", 4, GvtBut::keyFace, 12.0f, 806, 64, 50, 34 },
                                     { "5", 5, GvtBut::keyFace, 12.0f, 868, 64, 50, 34 },
                                     { "6", 6, GvtBut::keyFace, 12.0f, 930, 64, 50, 34 },
                                     { "7", 7, GvtBut::keyFace, 12.0f, 806, 100, 50, 34 },
                                     { "8", 8, GvtBut::keyFace, 12.0f, 868, 100, 50, 34 },
                                     { "9", 9, GvtBut::keyFace, 12.0f, 930, 100, 50, 34 },
                                     { "CLEAR", 99, GvtBut::keyFace, 12.0f, 806, 136, 50, 34 },
                                     { "0", 0, GvtBut::keyFace, 12.0f, 868, 136, 50, 34 },
                                     { "ENTER", 100, GvtBut::keyFace, 12.0f, 930, 136, 50, 34 },
                                     { "-", 200, GvtBut::stepFace, 15.0f, 680, 136, 50, 34 },
                                     { "+", 201, GvtBut::stepFace, 15.0f, 736, 136, 50, 34 } };

// Category buttons 1-10 on a grid of three columns; 0 lies outside the page, 11-16 stay hidden.
constexpr int shownCategories = 10;
// Gives design coordinates, before the page's left margin is added. Index 5 is column (5 - 1) % 3
// = 1 and row (5 - 1) / 3 = 1, so it sits at x 618, y 336.
juce::Rectangle<int> categoryBounds (int index)
{
    if (index == 0)
        return { -1000, -1000, 86, 34 };
    // The formula below would put the tenth button at the left of the fourth row (x 516); it is
    // set under the middle column instead.
    if (index == 10)
        return { 618, 432, 86, 34 };
    return { 516 + 102 * ((index - 1) % 3), 288 + 48 * ((index - 1) / 3), 86, 34 };
}

constexpr int displayWidth = 280, displayHeight = 150;
constexpr int displayX = 360, displayY = 22;
constexpr int knobX = 680, knobY = 28, knobSize = 110;
// The rightmost keys end at design x 930 + 50 = 980, which is 660 past the 320 wide grid, so 4
// pixels are left over.
constexpr int controlsWidth = 664; // from the grid's right edge to the keypad's
// The BANK and CATEGORY boxes end at y 478, their buttons' shadows 2 pixels lower.
constexpr int controlsBottom = 480;
constexpr int minimumOrigin = 10;
constexpr int parkX = -3600, parkY = -3000;
} // namespace

// The hub and the look are kept by reference and must outlive the page. The order of the steps
// matters: buildBankButtonsAndDisplay configures the grid, and layoutControls uses the display and
// the knob without a null check.
iPrgSelClass::iPrgSelClass (MidiCntrState& hub, FeelAndLook& sharedLook)
    : state (hub)
    , look (sharedLook)
{
    // Tells JUCE that nothing behind the page needs painting, so paint has to go on filling the
    // whole bounds.
    setOpaque (true);

    grid = std::make_unique<GvtGrid_Prg> (&state.getProgramBank().bank);
    addChildComponent (*grid);
    grid->addChangeListener (this);
    grid->addListener (this);

    buildFunctionButtons();
    buildBankButtonsAndDisplay();
    buildKeypad();
    buildCategoryButtons();
    layoutControls();
}

iPrgSelClass::~iPrgSelClass()
{
    // The members are destroyed only after this body, so all three broadcasters still exist here.
    grid->removeChangeListener (this);
    display->removeChangeListener (this);
    knob->removeChangeListener (this);
}

void iPrgSelClass::addListener (iPrgSelListener* listener)
{
    listeners.add (listener);
}

//==============================================================================
// Building

GvtBut* iPrgSelClass::makeButton (juce::OwnedArray<GvtBut>& array, const juce::String& caption, int id,
                                  int style, float fontHeight, juce::Rectangle<int> design, bool visible)
{
    auto button = std::make_unique<GvtBut> (caption, id, style, false, fontHeight, 20);
    button->textColour = 0xffffffff;
    return addButton (array, std::move (button), design, visible);
}

// The array takes ownership; the returned pointer is for further setup only. An empty design
// rectangle leaves the button without stored bounds, and layoutControls then never places it: that
// is the case of category buttons 11-16.
GvtBut* iPrgSelClass::addButton (juce::OwnedArray<GvtBut>& array, std::unique_ptr<GvtBut> made,
                                 juce::Rectangle<int> design, bool visible)
{
    auto* button = array.add (made.release());
    button->addListener (this);
    addChildComponent (*button);
    if (!design.isEmpty())
    {
        button->setButtonBounds (design.getX(), design.getY(), design.getWidth(), design.getHeight());
        button->insetAX = design.getX();
        button->insetAY = design.getY();
    }
    button->setVisible (visible);
    return button;
}

// The visible argument is worked out before makeButton adds its button, so size() is the index of
// the row in hand: it is 2, exitButton, at the third row. The array must therefore be empty on
// entry.
void iPrgSelClass::buildFunctionButtons()
{
    // EXIT is never shown: the page is left through the other pages.
    for (const auto& r : functionRows)
        makeButton (functionButtons, r.caption, r.id, r.style, r.fontHeight, { r.x, r.y, r.w, r.h },
                    functionButtons.size() != exitButton);
}

void iPrgSelClass::buildBankButtonsAndDisplay()
{
    for (const auto& r : bankRows)
        makeButton (bankButtons, r.caption, r.id, r.style, r.fontHeight, { r.x, r.y, r.w, r.h }, true)
            ->litImageVariant = 2;

    grid->listWidth = 290;
    grid->setColumnWidths ({ 40, 232, 0, 0 });
    grid->setRowsAndColumns (128, rowHeight, 2);
    grid->setDefaultColours (false);
    // The constructor added the grid as a hidden child; it shows once its columns and rows are
    // set.
    grid->setVisible (true);

    display = std::make_unique<LCD_Comp> (0, displayWidth, displayHeight);
    display->setPositionAndScale (displayX, displayY, 1.0f);
    display->addChangeListener (this);
    addAndMakeVisible (*display);
}

void iPrgSelClass::buildKeypad()
{
    for (const auto& r : keypadRows)
        makeButton (keypadButtons, r.caption, r.id, r.style, r.fontHeight, { r.x, r.y, r.w, r.h }, true);

    knob = std::make_unique<BigKnob>();
    knob->insetX = knobX;
    knob->insetY = knobY;
    knob->setKnobBounds (knobX, knobY, knobSize, knobSize);
    juce::Image background (juce::Image::ARGB, 200, 200, true);
    {
        // The inner block ends this Graphics before the knob takes the image, so the drawing is
        // finished by then. The fill is the page's own colour, to let the knob blend into the
        // panel.
        juce::Graphics g (background);
        look.fillPanel (g, 0, 0, 200, 200, pageColour, false);
    }
    knob->captureBackground (background);
    knob->addChangeListener (this);
    addAndMakeVisible (*knob);
}

void iPrgSelClass::buildCategoryButtons()
{
    for (int i = 0; i < categoryButtonCount; ++i)
    {
        const auto caption = i == 0    ? juce::String ("- - - - -")
                             : i <= 10 ? ObjBankCore::getProgramCategoryName (i)
                                       : juce::String (i);
        // Ids run from 100 to 116, and 100 is also ENTER's id on the keypad, so an id alone does
        // not identify a button; the array that holds it does.
        addButton (categoryButtons, programcategorybutton::make (caption, 100 + i),
                   i <= shownCategories ? categoryBounds (i) : juce::Rectangle<int>(), i <= shownCategories);
    }
}

//==============================================================================
// Layout and paint

int iPrgSelClass::layoutOrigin (int pageWidth) noexcept
{
    // Centres the grid and controls, 320 + 664 = 984 wide: a 1280 wide page gives (1280 - 984) / 2
    // = 148. Below a width of 1004 the minimum of 10 takes over.
    return juce::jmax (minimumOrigin, (pageWidth - (gridWidth + controlsWidth)) / 2);
}

int iPrgSelClass::gridRowsFor (int pageHeight) noexcept
{
    // The 30 covers the 22 above the grid and 8 spare below. A height of 800 gives 770 / 58 = 13
    // whole rows; a height of 0 gives 0.
    return (pageHeight - 30) / rowHeight;
}

// Also runs from the constructor, while the page still has no size: the margin is then 10, the
// grid is left alone and the scale falls to its lower limit. Every pass hands over the full
// margin, not the change since the last pass.
void iPrgSelClass::layoutControls()
{
    const int x0 = layoutOrigin (getWidth());
    display->offsetFromStored (x0, 0);
    knob->setTopLeftInset (x0, 0);
    for (auto* array : { &functionButtons, &bankButtons, &categoryButtons, &keypadButtons })
        for (auto* button : *array)
            if (!button->getStoredBounds().isEmpty())
                button->setTopLeftInsetA (x0, 0);
    const int rows = gridRowsFor (getHeight());
    // With room for fewer than two rows the grid keeps the bounds it had.
    if (rows > 1)
        grid->setGridBounds (x0, gridTop, gridWidth, rows * rowHeight);

    // Kept in a member because paintPanel must draw the boxes and shadows with the same transform
    // as the controls.
    controlsTransform = controlsTransformFor (getWidth(), getHeight());
    for (auto* control : std::initializer_list<juce::Component*>{ display.get(), knob.get() })
        control->setTransform (controlsTransform);
    for (auto* array : { &functionButtons, &bankButtons, &categoryButtons, &keypadButtons })
        for (auto* button : *array)
            button->setTransform (controlsTransform);
}

float iPrgSelClass::controlsScale (int pageWidth, int pageHeight) noexcept
{
    // The width right of the grid. An 800 wide page has 800 - 10 - 320 = 470, so the width alone
    // asks for 470 / 664, about 0.71.
    const int room = pageWidth - layoutOrigin (pageWidth) - gridWidth;
    const auto scale =
        juce::jmin (1.0f, (float) room / (float) controlsWidth,
                    (float) pageplacement::visibleHeight (pageHeight) / (float) controlsBottom);
    // In a very narrow page the room is negative; the lower limit keeps the scale from following
    // it.
    return juce::jmax (pageplacement::smallestScale, scale);
}

juce::AffineTransform iPrgSelClass::controlsTransformFor (int pageWidth, int pageHeight) noexcept
{
    // Shrunk towards the grid's right edge at the page's top: the grid keeps its size.
    const auto anchorX = (float) (layoutOrigin (pageWidth) + gridWidth);
    const auto scale = controlsScale (pageWidth, pageHeight);
    // The anchor is the point that does not move. At scale 0.5 a control 100 right of the grid's
    // edge lands 50 right of it, and its y is halved.
    return juce::AffineTransform::scale (scale, scale, anchorX, 0.0f);
}

void iPrgSelClass::resized()
{
    layoutControls();
    // The favourites page may not exist yet, and a hidden one keeps its old bounds.
    if (favorites != nullptr && favorites->isVisible())
        favorites->setBounds (0, 0, getWidth(), getHeight());
}

void iPrgSelClass::paint (juce::Graphics& g)
{
    paintPanel (g, 0, 0, getWidth(), getHeight());
}

void iPrgSelClass::paintPanel (juce::Graphics& g, int x, int y, int w, int h)
{
    look.fillPanel (g, x, y, w, h, pageColour, false);
    // The boxes and shadows go with the controls, at their scale.
    juce::Graphics::ScopedSaveState saved (g);
    // A component's getX and getY leave out its transform, so the positions read below are
    // unscaled and need it applied here.
    g.addTransform (controlsTransform);
    // The BANK box takes its left edge from USER and its top from ALL, the highest of the three
    // buttons.
    const auto& user = *bankButtons[userButton];
    const auto& all = *bankButtons[allButton];
    look.drawTitledBox (g, user.getX() - 12, all.getY() - 20, 92, 210, "BANK");
    const auto& first = *categoryButtons[1];
    look.drawTitledBox (g, first.getX() - 12, first.getY() - 20, 316, 210, "CATEGORY");
    for (auto* array : { &bankButtons, &functionButtons, &keypadButtons })
        for (auto* button : *array)
            button->paintShadow (g, 0, 0, 2.0f, 3.0f);
    for (int i = 0; i <= shownCategories; ++i)
        categoryButtons[i]->paintShadow (g, 0, 0, 2.0f, 3.0f);
}

//==============================================================================
// Showing and hiding

void iPrgSelClass::showForChannel (int newChannel, int x, int y, int w, int h)
{
    // Comes first because showProgramOnLcd ignores any channel but the stored one.
    channel = newChannel;
    shown = true;
    pageplacement::bringToFront (*this);
    // Must precede the next line, which overwrites the page being left.
    state.previousPage = state.currentPage;
    state.currentPage = pageCode;
    setBounds (x, y, w, h);
    setVisible (true);
    // The display names the channel at once: the grid's reveal that fills it in comes only for a
    // program the bank holds, and without this a channel whose program is not in the bank showed
    // the channel the display had before.
    showProgramOnLcd (channel, state.getZoneProgram (channel));
    repaint();
}

void iPrgSelClass::hidePanel()
{
    shown = false;
    // The bounds returned here are what restorePanel puts back, so a hide has to come before a
    // restore. The hub's page record is not touched.
    savedBounds = pageplacement::park (*this, parkX, parkY);
}

// Brings back the page as it was: the channel, filter, list and display are not refreshed here.
void iPrgSelClass::restorePanel()
{
    shown = true;
    pageplacement::restore (*this, savedBounds);
    state.previousPage = state.currentPage;
    state.currentPage = pageCode;
}

void iPrgSelClass::setFilter (int mode, int value)
{
    filterMode = mode;
    filterValue = value;
    lightFilterButton (filterButtonFor (mode, value));
    // Loading comes before the row is lit, since the channel's program is looked for in the newly
    // listed rows.
    grid->loadObjectList (mode, value);
    // The list lights the channel's program wherever it holds it, and a step starts from it: from
    // the top, a + chose the list's first program and sent it over the channel's edit.
    listrefill::showChosen (*grid, state.getZoneProgram (channel));
}

void iPrgSelClass::refillList()
{
    // The filters are modes 1, 2 and 4, so 0 means that setFilter has not run yet.
    if (filterMode == 0)
        return;
    const int program = state.getZoneProgram (channel);
    // The reload is passed as a callable so that refill decides when it runs. setFilter by itself
    // would light the channel's program; keeping another chosen row is up to refill.
    listrefill::refill (*grid, program, [this] { setFilter (filterMode, filterValue); });
    showProgramOnLcd (channel, program);
}

void iPrgSelClass::showProgramOnLcd (int forChannel, int program)
{
    if (forChannel != channel)
        return;
    // A number the bank does not hold shows empty texts.
    const auto& bank = state.getProgramBank();
    // Guards every bank lookup below. The number itself is still passed to the display when the
    // bank lacks it.
    const bool known = bank.exists (program);
    const int category = known ? bank.getCategory (program, 0) : 0;
    // Channels count from 0 in the code and from 1 on the display: channel 0 reads "Ch. 1".
    display->setContent (program, category, known ? bank.getSubCategory (program, 0) : 0,
                         known ? bank.getProgramName (program, 0) : juce::String(),
                         known ? ObjBankCore::getProgramCategoryName (category) : juce::String(),
                         "Ch. " + juce::String (channel + 1),
                         known ? bank.getEngineName (program, 0) : juce::String());
}

void iPrgSelClass::onChannelProgramChanged (int position, int program)
{
    const auto& table = state.getParameterTable();
    // The position is checked first, so the table is never asked about an invalid one. Parameters
    // of other kinds and other channels' programs are ignored.
    if (!DATA_OPER::isValidPosition (position) || table.getKind (position) != ParamKind::ZoneProgram ||
        table.getZone (position) != channel)
        return;
    showProgramOnLcd (channel, program);
    // The program came from elsewhere (the instrument, an arrangement): the list lights it as if
    // chosen here, but says nothing, so nothing is chosen or sent again.
    listrefill::showChosen (*grid, program);
}
