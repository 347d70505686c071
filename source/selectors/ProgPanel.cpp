/*
 * Builds and draws the program list panel but handles no clicks: the owner listens to the public
 * grid and buttons and calls setFilter. The build methods run once, from the constructor, and keep
 * button places in the inset fields; layOut positions the controls from those places, and resized
 * fits the grid to whole rows. showForChannel lays out and shows the panel, while hidePanel parks
 * it and keeps the bounds that restorePanel needs. paint takes the positions of its titled boxes
 * from the buttons, so the boxes follow the layout.
 */
#include "selectors/ProgPanel.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "objects/ObjProgramBankClass.h"
#include "selectors/ProgramCategoryButton.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid.h"
#include "widgets/PagePlacement.h"

namespace
{
// One button: caption, command id, style, font height and its own place (kept in the button's
// inset fields; the layout puts it at x0 + x, y).
struct ButtonRow
{
    const char* caption;
    int id;
    int style;
    float fontHeight;
    int x, y;
};

constexpr int bankWidth = 70, bankHeight = 34;
constexpr int categoryWidth = 86, categoryHeight = 34;
constexpr int keyWidth = 50, keyHeight = 34;

// In the order of ProgPanel::BankButton.
constexpr ButtonRow bankRows[] = { { "FACTORY", 0, GvtBut::lamp, 11.0f, 380, 266 },
                                   { "USER", 1, GvtBut::lamp, 11.0f, 380, 312 },
                                   { "ALL", 200, GvtBut::lamp, 11.0f, 380, 220 } };

constexpr ButtonRow keypadRows[] = {
    { "1", 1, GvtBut::keyFace, 12.0f, 779, 17 },     { "2", 2, GvtBut::keyFace, 12.0f, 841, 17 },
    { "3", 3, GvtBut::keyFace, 12.0f, 903, 17 },     { "4", 4, GvtBut::keyFace, 12.0f, 779, 53 },
    { "5", 5, GvtBut::keyFace, 12.0f, 841, 53 },     { "6", 6, GvtBut::keyFace, 12.0f, 903, 53 },
    { "7", 7, GvtBut::keyFace, 12.0f, 779, 89 },     { "8", 8, GvtBut::keyFace, 12.0f, 841, 89 },
    { "9", 9, GvtBut::keyFace, 12.0f, 903, 89 },     { "Clear", 99, GvtBut::keyFace, 12.0f, 779, 125 },
    { "0", 0, GvtBut::keyFace, 12.0f, 841, 125 },    { "Enter", 100, GvtBut::keyFace, 12.0f, 903, 125 },
    { "+", 201, GvtBut::stepFace, 15.0f, 709, 125 }, { "-", 200, GvtBut::stepFace, 15.0f, 653, 125 }
};

// Category buttons 1 to 9 on three columns 102 px apart from x 516 and rows 48 px apart from
// y 218; 10 alone under the middle column; 0 hidden far left; 11 to 13 without place or size; 14
// hidden.
struct CategoryPlace
{
    bool placed;
    bool visible;
    int x, y;
};
CategoryPlace categoryPlace (int c)
{
    if (c == 0)
        return { true, false, -1000, 208 };
    // Category 6: (6 - 1) % 3 = 2 and (6 - 1) / 3 = 1, so x = 516 + 204 = 720 and y = 218 + 48 =
    // 266.
    if (c >= 1 && c <= 9)
        return { true, true, 516 + 102 * ((c - 1) % 3), 218 + 48 * ((c - 1) / 3) };
    if (c == 10)
        return { true, true, 618, 362 };
    // placed is false for 11 to 14, so buildCategoryButtons gives them no bounds; layOut skips
    // buttons whose stored bounds are empty.
    return { false, c != 14, 0, 0 };
}
constexpr int lastPaintedCategory = 10;

constexpr int exitX = 838, exitY = 518, exitWidth = 60, exitHeight = 36;
constexpr int bankBoxWidth = 92, categoryBoxWidth = 316, boxHeight = 210, boxInsetX = 12, boxInsetY = 20;

GvtBut* makeButton (const juce::String& caption, int id, int style, float fontHeight)
{
    // The caller takes ownership and must hand the pointer to an owning array or unique_ptr.
    return new GvtBut (caption, id, style, false, fontHeight, 20);
}

void placeOwn (GvtBut& button, int x, int y, int w, int h)
{
    button.setButtonBounds (x, y, w, h);
    button.insetAX = x;
    button.insetAY = y;
}
} // namespace

ProgPanel::ProgPanel (MidiCntrState& state)
    : hub (state)
{
    setOpaque (true);
    buildGrid();
    buildExit();
    buildKeypad();
    buildBankButtons();
    buildCategoryButtons();
}

// Defined here, where GvtGrid and GvtBut are complete types; the header only declares them, and
// unique_ptr needs the definitions to delete them.
ProgPanel::~ProgPanel() = default;

void ProgPanel::buildGrid()
{
    // The grid works on the hub's own bank, so the hub must outlive the panel.
    grid = std::make_unique<GvtGrid> (&hub.getProgramBank().bank, true);
    grid->setColumnWidths ({ 40, 232, 0, 0 });
    grid->setRowsAndColumns (128, rowHeight, 2);
    grid->setDefaultColours (false);
    grid->listWidth = listWidth;
    addAndMakeVisible (*grid);
}

void ProgPanel::buildExit()
{
    exitButton.reset (makeButton ("EXIT", 0, GvtBut::pill, 12.0f));
    // No inset fields are set and layOut leaves this button out, so it stays here whatever x0 is.
    exitButton->setButtonBounds (exitX, exitY, exitWidth, exitHeight);
    addAndMakeVisible (*exitButton);
}

void ProgPanel::buildKeypad()
{
    for (const auto& r : keypadRows)
    {
        auto* button = keypadButtons.add (makeButton (r.caption, r.id, r.style, r.fontHeight));
        placeOwn (*button, r.x, r.y, keyWidth, keyHeight);
        addAndMakeVisible (*button);
    }
}

void ProgPanel::buildBankButtons()
{
    for (const auto& r : bankRows)
    {
        auto* button = bankButtons.add (makeButton (r.caption, r.id, r.style, r.fontHeight));
        placeOwn (*button, r.x, r.y, bankWidth, bankHeight);
        addAndMakeVisible (*button);
    }
}

void ProgPanel::buildCategoryButtons()
{
    // The index in the array is the category number, which paint relies on; the command id is 100
    // more, so category 5 has id 105.
    for (int c = 0; c < categoryCount; ++c)
    {
        const auto caption = c == 0 ? juce::String ("- - - - -") : ObjBankCore::getProgramCategoryName (c);
        auto* button =
            categoryButtons.add (programcategorybutton::make (caption, categoryIdBase + c).release());
        const auto place = categoryPlace (c);
        if (place.placed)
            placeOwn (*button, place.x, place.y, categoryWidth, categoryHeight);
        addChildComponent (*button);
        button->setVisible (place.visible);
    }
}

GvtBut* ProgPanel::findKeypadButton (int id) const
{
    for (auto* button : keypadButtons)
        if (button->getId() == id)
            return button;
    return nullptr;
}

void ProgPanel::setFilter (int mode, int value)
{
    // Changes the list alone; selectedBank, selectedCategory and the lamps are left to the owner.
    filterMode = mode;
    filterValue = value;
    grid->loadObjectList (mode, value);
}

//==============================================================================
// Showing and hiding

void ProgPanel::showForChannel (int newChannel, int x, int y, int w, int h)
{
    channel = newChannel;
    shown = true;
    pageplacement::bringToFront (*this);
    hub.recordPage (pageCode);
    x0 = 0;
    y0 = 0;
    // Puts grid and buttons in place before the panel becomes visible; setBounds then calls
    // resized if the size differs, which sets the grid's height.
    layOut();
    setVisible (true);
    setBounds (x, y, w, h);
    repaint();
}

void ProgPanel::hidePanel()
{
    shown = false;
    savedBounds = pageplacement::park (*this, parkX, parkY);
}

void ProgPanel::restorePanel()
{
    // No new layout: the controls keep their places inside the panel, and the channel stays as it
    // was.
    shown = true;
    pageplacement::restore (*this, savedBounds);
    hub.recordPage (pageCode);
}

//==============================================================================
// Layout and paint

void ProgPanel::layOut()
{
    grid->offsetFromStored (x0 + gridOffsetX, y0 + gridOffsetY);
    for (auto* list : { &bankButtons, &keypadButtons, &categoryButtons })
        for (auto* button : *list)
            if (!button->getStoredBounds().isEmpty())
                button->setTopLeft (x0 + button->insetAX, button->insetAY);
}

void ProgPanel::resized()
{
    // A height of 572 gives 542 / 58 = 9 rows, 522 pixels. Below 146 there is no room for 2 rows,
    // and the grid keeps its former bounds.
    const int rows = gridRowsFor (getHeight());
    if (rows >= 2)
        grid->setGridBounds (gridX, gridY, gridWidth, rows * rowHeight);
}

void ProgPanel::paint (juce::Graphics& g)
{
    if (!shown)
        return;
    auto& look = hub.getLook();
    look.fillPanel (g, 0, 0, getWidth(), getHeight(), panelColour, false);
    const auto& user = *bankButtons[userButton];
    const auto& all = *bankButtons[allButton];
    // x comes from USER and y from ALL, the topmost of the three, so a reordered column needs a
    // change here too.
    look.drawTitledBox (g, user.getX() - boxInsetX, all.getY() - boxInsetY, bankBoxWidth, boxHeight, "BANK");
    const auto& piano = *categoryButtons[1];
    look.drawTitledBox (g, piano.getX() - boxInsetX, piano.getY() - boxInsetY, categoryBoxWidth, boxHeight,
                        "CATEGORY");
    // JUCE paints a parent before its children, so shadows drawn here lie under the buttons.
    for (auto* list : { &bankButtons, &keypadButtons })
        for (auto* button : *list)
            button->paintShadow (g, 0, 0, 2.0f, 3.0f);
    for (int c = 0; c <= lastPaintedCategory; ++c)
        categoryButtons[c]->paintShadow (g, 0, 0, 2.0f, 3.0f);
}
