// The write dialog: construction, opening, the destination list, the categories and painting.
// Renaming is in WriteSnd_Rename.cpp, writing and reading the slot in WriteSnd_Write.cpp, what the
// dialog tells the player in WriteSnd_Notice.cpp.

#include "library/WriteSnd.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/FIFO_Class.h"
#include "instrument/ProgBar.h"
#include "look/FeelAndLook.h"
#include "look/ParDes.h"
#include "objects/ObjBankCore.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjProgramEditClass.h"
#include "objects/ObjSetupBankClass.h"
#include "program_edit/ProgramRequests.h"
#include "setup_edit/SetupRequests.h"
#include "widgets/GvtGrid.h"
#include "widgets/KeyPad.h"
#include "widgets/LCD_Comp.h"
#include "widgets/RenameCnt.h"

#include <algorithm>

namespace
{
struct ButtonRow
{
    const char* caption;
    int command;
    juce::Rectangle<int> stored; // before the dialog opens
};

// The buttons' column lies 100 pixels right of the grid (x 374 + 100); each button 50 pixels above
// the one before. RENAME and the category buttons sit beside the display.
const ButtonRow buttonRows[WriteSnd::numButtons] = {
    { "WRITE", WriteSnd::writeCommand, { 474, 410, 80, 36 } },
    { "CANCEL", WriteSnd::cancelCommand, { 474, 360, 80, 36 } },
    { "RENAME", WriteSnd::renameCommand, { -136, 174, 76, 36 } },
    // Two spaces between the words.
    { "Main  Category", WriteSnd::mainCategoryCommand, { -26, 174, 106, 36 } },
    { "Sub  Category", WriteSnd::subCategoryCommand, { -26, 214, 106, 36 } },
};

// The grid, the buttons' column and its 80-pixel buttons: the width the dialog centres.
constexpr int designWidth = 80 + WriteSnd::gridWidth + 100;
// A press on the display's top line right of the number opens the category menu.
constexpr int categoryAreaCode = LCD_Comp::clickTopLine;
} // namespace

WriteSnd::WriteSnd (MidiCntrState& h, int kind, int channel, int shownNumber)
    : hub (h)
    , writeKind (kind)
    , writeChannel (channel)
{
    const int count = writeKind == programKind ? numButtons : mainCategoryButton;
    for (int i = 0; i < count; ++i)
    {
        const auto& row = buttonRows[i];
        auto button = std::make_unique<GvtBut> (row.caption, row.command, GvtBut::pill, false, 12.0f, 20);
        const auto& b = row.stored;
        button->setButtonBounds (b.getX(), b.getY(), b.getWidth(), b.getHeight());
        button->addListener (this);
        addAndMakeVisible (*button);
        dialogButtons[(size_t) i] = std::move (button);
    }

    display = std::make_unique<LCD_Comp> (-1, 212, 104);
    addChildComponent (*display);
    {
        const auto& b = bank();
        // The blanks that pad a stored name are no part of it.
        auto shownName = b.getName (shownNumber).trimEnd();
        int category = b.getCategory (shownNumber), subCategory = b.getSubCategory (shownNumber);
        auto categoryName = b.getCategoryName (shownNumber);
        // A setup write shows the setup being written: the edit buffer's name when it has one.
        if (writeKind == setupKind)
            if (const auto edited = hub.getSetupEdit().getName().trimEnd(); edited.isNotEmpty())
                shownName = edited;
        // A program write stores the channel's edit buffer, which the instrument's channel plays: its
        // category is the one written (a category chosen in the dialog goes into it at once). A
        // program the bank does not hold (it left the bank, or never came) shows the edit's name too.
        if (writeKind == programKind)
            if (const auto* edit = hub.getProgramEdit (writeChannel); edit != nullptr && edit->hasRecord())
            {
                if (!b.exists (shownNumber))
                    shownName = edit->getName().trimEnd();
                category = edit->getCategory();
                subCategory = edit->getSubCategory();
                categoryName = ObjBankCore::getProgramCategoryName (category);
            }
        display->setContent (shownNumber, category, subCategory, shownName, categoryName, {}, {});
    }
    display->setPositionAndScale (0, 0, 1.0f);
    display->setVisible (true);
    display->addChangeListener (this);

    destinationGrid = std::make_unique<GvtGrid> (&bank(), false);
    addChildComponent (*destinationGrid);
    destinationGrid->setColumnWidths ({ 50, 180, 0, 0 });
    destinationGrid->setRowsAndColumns (128, 34, 2);
    destinationGrid->setDefaultColours (false);
    destinationGrid->setGridBounds (0, gridTop, gridWidth, gridHeight);
    destinationGrid->setVisible (true);
    destinationGrid->addChangeListener (this);

    keyPad = std::make_unique<KeyPad>();
    addChildComponent (*keyPad);
    keyPad->addChangeListener (this);
    hub.getRequestBuilder().addChangeListener (this);

    // Every slot from 4096 up to the instrument's last, used or empty: a bank that reaches further
    // holds numbers the instrument has no slot for.
    destinationGrid->setEventContext (writeKind, writeChannel);
    auto slots = bank().getIndexList (1, 100);
    slots.removeIf ([] (int number) { return number > lastSlot; });
    destinationGrid->setItemIds (slots);
}

WriteSnd::~WriteSnd()
{
    stopTimer();
    hub.getRequestBuilder().removeChangeListener (this);
    stopRead();
    keyPad->removeChangeListener (this);
    destinationGrid->removeChangeListener (this);
    display->removeChangeListener (this);
}

int WriteSnd::objectType() const noexcept
{
    return writeKind == programKind ? ObjProgramBankClass::typeCode : ObjSetupBankClass::typeCode;
}

ObjBankCore& WriteSnd::bank() const
{
    return *hub.getBankCore (objectType());
}

GvtBut* WriteSnd::getButton (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, (int) numButtons) ? dialogButtons[(size_t) index].get() : nullptr;
}

//==============================================================================
// Opening

int WriteSnd::centringOffset (int w) noexcept
{
    return (w - designWidth) / 2;
}

juce::Rectangle<int> WriteSnd::storedButtonBounds (int index) noexcept
{
    return juce::isPositiveAndBelow (index, (int) numButtons) ? buttonRows[index].stored
                                                              : juce::Rectangle<int>();
}

int WriteSnd::liftFor (int h) noexcept
{
    return juce::jlimit (0, frameMargin, frameMargin + frameHeight + frameBottomMargin - h);
}

juce::Point<int> WriteSnd::openedDisplayPosition (int w, int h) noexcept
{
    return { centringOffset (w) + displayDx, displayTop - liftFor (h) };
}

juce::Rectangle<int> WriteSnd::openedGridBounds (int w, int h) noexcept
{
    return { centringOffset (w) + gridDx, gridTop + gridDy - liftFor (h), gridWidth, gridHeight };
}

juce::Rectangle<int> WriteSnd::frameBounds (int w, int h) noexcept
{
    return { frameMargin, frameMargin - liftFor (h), w - 2 * frameMargin, frameHeight };
}

void WriteSnd::open (int x, int y, int w, int h, int mode)
{
    setBounds (x, y, w, h);
    writeMode = mode;

    const int dx = centringOffset (w), lift = liftFor (h);
    for (int i = 0; i < numButtons; ++i)
        if (auto* button = getButton (i))
        {
            // From the stored place each time, so a second opening lands in the same spot.
            const auto b = storedButtonBounds (i);
            button->setButtonBounds (b.getX(), b.getY(), b.getWidth(), b.getHeight());
            button->offsetFromStored (dx, openedDy - lift);
        }
    display->offsetFromStored (dx + displayDx, displayTop - lift);
    destinationGrid->offsetFromStored (dx + gridDx, gridDy - lift);

    selectFirstFreeSlot();
    requestEditedData();
    setVisible (true);
    toFront (false);
}

int WriteSnd::firstFreeSlot (const ObjBankCore& objects)
{
    for (int number = firstSlot; number <= lastSlot; ++number)
        if (!objects.exists (number))
            return number;
    return firstSlot;
}

int WriteSnd::selectFirstFreeSlot()
{
    const int number = firstFreeSlot (bank());
    destinationGrid->selectById (number, true);
    display->setObjectId (number);
    return number;
}

void WriteSnd::requestEditedData()
{
    // The edit written is the dialog's channel's, whichever channel is current now: its virtual
    // parameters are asked of that channel's edit buffer. A setup has the one edit buffer. Each
    // request is noted in its edit buffer as the editors' are, so its answer is matched to it and
    // never to an editor's request of the same part.
    if (writeKind == programKind)
        sendProgramVirtualParamRequest (hub, writeChannel);
    else
        requestMultiInfo (hub);
}

//==============================================================================
// Words to the owner

void WriteSnd::postEvent (int code, int first, int context, int second, int value)
{
    words.post (makePanelEventWord (code, context, first, second, value));
    sendChangeMessage();
}

//==============================================================================
// Listening

void WriteSnd::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == destinationGrid.get())
        onDestinationWords();
    else if (source == display.get())
        onDisplayClicks();
    else if (source == keyPad.get())
        for (const auto& key : keyPad->takeKeys())
            keyPadPressed (key);
    else if (source == &hub.getRequestBuilder())
        onTransferState();
}

void WriteSnd::onDestinationWords()
{
    // The name and category stay: only the number follows the chosen slot. A notice tells of the
    // slot it names: another slot chosen, it is over, and so is a write that waits for that slot's
    // check before it goes out. A write that went out is still read back.
    for (auto word : destinationGrid->takeWords())
    {
        const int code = getEventWordCode (word);
        if (code != GvtGrid::kindSelect && code != GvtGrid::kindReveal)
            continue;
        const int number = getEventWordValue (word);
        if (number != noticeSlot)
            setNotice ({});
        if ((phase == Phase::checkingSlot && number != checkedSlot) ||
            (phase == Phase::waitingForEarlierAnswer && number != waitingSlot))
            endPhase();
        if (number != slotToWriteOver)
            slotToWriteOver = 0;
        display->setObjectId (number);
    }
}

void WriteSnd::onDisplayClicks()
{
    for (auto code : display->takeClickCodes())
    {
        if (code == LCD_Comp::clickName)
            openRename (display->getName());
        else if (code == categoryAreaCode && writeKind == programKind)
            chooseMainCategory();
    }
}

void WriteSnd::buttonClicked (GvtBut* source, int id)
{
    const bool ownButton = std::any_of (dialogButtons.begin(), dialogButtons.end(),
                                        [source] (const auto& b) { return b.get() == source; });
    if (ownButton)
    {
        switch (id)
        {
            case renameCommand:
                openRename (display->getName());
                break;
            case mainCategoryCommand:
                chooseMainCategory();
                break;
            case subCategoryCommand:
                chooseSubCategory (display->getCategory());
                break;
            case writeCommand:
                write();
                break;
            case cancelCommand:
                // Whatever runs stops here, before the owner hears the word: no answer that comes
                // before the dialog is deleted sends a write.
                tellOfWriteInFlight();
                postEvent (closeCode, 0, 0, 0, 0);
                break;
            default:
                break;
        }
        return;
    }

    if (renaming && renamePopup != nullptr)
    {
        if (source == &renamePopup->getCancelButton())
        {
            closeRename();
            return;
        }
        if (source == &renamePopup->getKeyboardButton())
        {
            toggleKeyPad();
            return;
        }
        if (source == &renamePopup->getOkButton())
        {
            setName (renamePopup->getNameText());
            closeRename();
            return;
        }
    }
}

//==============================================================================
// Categories

void WriteSnd::showMenu (const juce::PopupMenu& menu, std::function<void (int)> onChoice)
{
    // A dismissed menu (item 0) changes nothing; item k is choice k - 1.
    auto chosen = [safeThis = juce::Component::SafePointer<WriteSnd> (this), onChoice] (int item)
    {
        if (safeThis != nullptr && item > 0)
            onChoice (item - 1);
    };
    if (menuShower != nullptr)
    {
        menuShower (menu, chosen);
        return;
    }
    if (popupLook == nullptr)
        popupLook.reset (hub.getParDes().createPopupLookAndFeel());
    auto shown = menu;
    shown.setLookAndFeel (popupLook.get());
    shown.showMenuAsync (juce::PopupMenu::Options(), chosen);
}

void WriteSnd::chooseMainCategory()
{
    showMenu (GvtGrid::buildMainCategoryMenu(), [this] (int category) { applyMainCategory (category); });
}

void WriteSnd::chooseSubCategory (int category)
{
    const auto menu = GvtGrid::buildSubCategoryMenu (category);
    if (menu.getNumItems() == 0)
        return;
    showMenu (menu, [this] (int subCategory) { applySubCategory (subCategory); });
}

void WriteSnd::applyMainCategory (int category)
{
    // The instrument's edit buffer takes the category at once, before WRITE.
    display->setCategoryLine (category, ObjBankCore::getProgramCategoryName (category));
    hub.sendControllerCommand (writeChannel, 1, 0, 0, 0, 0, category);
    categoryToEdit ([category] (ObjProgramEditClass& edit) { edit.setCategory (category); });
}

void WriteSnd::applySubCategory (int subCategory)
{
    display->setSubCategory (subCategory);
    hub.sendControllerCommand (writeChannel, 1, 0, 0, 0, 1, subCategory);
    categoryToEdit ([subCategory] (ObjProgramEditClass& edit) { edit.setSubCategory (subCategory); });
}

void WriteSnd::categoryToEdit (const std::function<void (ObjProgramEditClass&)>& change)
{
    // The channel's edit buffer follows the instrument's: CANCEL takes nothing back, so the program
    // editor and the dialog opened again show the category a later WRITE stores. The category lies
    // in the common block, whose listeners (the editors' displays) read it again.
    auto* edit = hub.getProgramEdit (writeChannel);
    if (edit == nullptr || !edit->hasRecord())
        return;
    change (*edit);
    edit->announceChange (ObjProgramEditClass::commonBlockWritten);
}

//==============================================================================
// Painting

bool WriteSnd::hitTest (int x, int y)
{
    return juce::Component::hitTest (x, y) && (uncoveredArea == nullptr || !uncoveredArea().contains (x, y));
}

void WriteSnd::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (shadeColour));
    auto& look = hub.getLook();
    const auto frame = frameBounds (getWidth(), getHeight());
    look.fillDefaultPanel (g, frame.getX(), frame.getY(), frame.getWidth(), frame.getHeight());
    const auto grid = destinationGrid->getBounds();
    look.drawImageFrame (g, grid.getX(), grid.getY(), grid.getWidth(), grid.getHeight());
    const auto lcd = display->getBounds();
    look.fillCentredBox (g, lcd.getX(), lcd.getY(), boxWidth, boxHeight, lcd.getWidth(), lcd.getHeight());

    g.setColour (juce::Colour (captionColour));
    g.setFont (juce::Font ("Arial", 13.0f, juce::Font::bold));
    g.drawText ("Destination:", grid.getX() + 4, grid.getY() - 25, 100, 20, juce::Justification::topLeft);

    // The notice, or else what the dialog waits for, in a calmer colour.
    g.setColour (juce::Colour (notice.isNotEmpty() ? noticeColour : statusColour));
    noticeGlyphs().draw (g);
}
