#include "library/Lib_Manager_Comp.h"

#include "app/NoticeBox.h"
#include "app/VorpexAudioProcessor.h"
#include "app/WinMovCan.h"
#include "library/FileMan.h"
#include "library/LibClass.h"
#include "library/Lib_Manager_Win.h"
#include "library/Plugin_Bank.h"
#include "panels/KeyPlayClass.h"
#include "widgets/PagePlacement.h"

// From left to right: CLEAR ALL, LOAD, SAVE, ADD CURRENT, APPLY, RENAME, DELETE.
const std::array<Lib_Manager_Comp::ButtonRow, 7> Lib_Manager_Comp::libraryButtons{ {
    { "ADD CURRENT", LibClass::addCurrentCommand, 342 },
    { "APPLY", LibClass::applyCommand, 448 },
    { "LOAD", LibClass::loadCommand, 126 },
    { "SAVE", LibClass::saveCommand, 232 },
    { "RENAME", LibClass::renameCommand, 558 },
    { "DELETE", LibClass::deleteCommand, 664 },
    { "CLEAR ALL", LibClass::clearAllCommand, 20 },
} };

// The preset bank's buttons from left to right: the bank files, then the selected slot's
// operations and its preset files.
const std::array<Lib_Manager_Comp::ButtonRow, 7> Lib_Manager_Comp::presetBankButtons{ {
    { "LOAD BANK", Plugin_Bank::loadBankCommand, 20 },
    { "SAVE BANK", Plugin_Bank::saveBankCommand, 126 },
    { "SET CURRENT", Plugin_Bank::storeCurrentCommand, 232 },
    { "APPLY", Plugin_Bank::applyCommand, 342 },
    { "RENAME", Plugin_Bank::renameCommand, 448 },
    { "LOAD PRESET", Plugin_Bank::loadPresetCommand, 558 },
    { "SAVE PRESET", Plugin_Bank::savePresetCommand, 664 },
} };

Lib_Manager_Comp::Lib_Manager_Comp (VorpexAudioProcessor* p)
    : processor (p)
{
    doneButton = std::make_unique<LibBut> ("DONE", doneId, 12.0f);
    addChildComponent (*doneButton);
    doneButton->addListener (this);
    makeButtons (commandButtons, libraryButtons);
    makeButtons (presetBankCommandButtons, presetBankButtons);
    doneButton->setVisible (true);

    libraryTab = std::make_unique<LibBut> ("LIBRARY", libraryTabId, 12.0f);
    presetBankTab = std::make_unique<LibBut> ("PRESET BANK", presetBankTabId, 12.0f);
    for (auto* tab : { libraryTab.get(), presetBankTab.get() })
    {
        addAndMakeVisible (*tab);
        tab->addListener (this);
    }

    closeBox = std::make_unique<WinMovCan> (false, false, true, false);
    addAndMakeVisible (*closeBox);
    closeBox->addListener (this);

    setSize (500, 620);
    openLibraryPane();

    if (processor != nullptr)
    {
        notePlayer = std::make_unique<KeyPlayClass> (processor->getHub());
        notePlayer->backgroundColour = 0x000a0a0a;
        notePlayer->textColour = 0xffffffff;
        addAndMakeVisible (*notePlayer);
        notePlayer->setBounds (100, 4, 200, 20);
        // The player lies in the header strip: a press on it still drags the window (and gives it
        // the keyboard, as a press anywhere on it does).
        notePlayer->addMouseListener (this, false);
    }
}

Lib_Manager_Comp::~Lib_Manager_Comp()
{
    doneButton.reset();
    commandButtons.clear();
    presetBankCommandButtons.clear();
    libraryTab.reset();
    presetBankTab.reset();
    // The panes write their files as they go.
    presetBankPane.reset();
    libraryPane.reset();
    closeBox.reset();
    notePlayer.reset();
}

void Lib_Manager_Comp::makeButtons (ButtonSet& set, const std::array<ButtonRow, 7>& rows)
{
    for (const auto& row : rows)
    {
        auto* button = set.add (new LibBut (row.text, row.id, 12.0f));
        addChildComponent (*button);
        button->addListener (this);
        button->setBoundsAndRepaint (row.x, buttonY, buttonWidth, buttonHeight);
    }
}

void Lib_Manager_Comp::showButtons (ButtonSet& set, const std::function<bool (int)>& shown)
{
    for (auto* button : set)
        if (const bool show = shown != nullptr && shown (button->buttonId); button->isVisible() != show)
            button->setVisible (show);
}

juce::File Lib_Manager_Comp::getLibraryFile()
{
    return FileMan::getBaseFolder().getChildFile (FileMan::getDataFolderName() + "Library" +
                                                  FileMan::getLibraryExtension());
}

LibBut* Lib_Manager_Comp::findButton (int id) const noexcept
{
    // The panes' sets share ids: the open pane's set answers.
    for (auto* button : presetBankPane != nullptr ? presetBankCommandButtons : commandButtons)
        if (button->buttonId == id)
            return button;
    return nullptr;
}

//==============================================================================
// Panes

void Lib_Manager_Comp::closePresetBankPane()
{
    if (presetBankPane == nullptr)
        return;
    showButtons (presetBankCommandButtons, nullptr);
    presetBankPane->removeListener (this);
    presetBankPane.reset();
}

void Lib_Manager_Comp::openLibraryPane()
{
    closePresetBankPane();
    if (libraryPane == nullptr)
    {
        libraryPane = std::make_unique<LibClass> (processor, getLibraryFile());
        libraryPane->addListener (this);
        addAndMakeVisible (*libraryPane);
    }
    libraryPane->setVisible (true);
    paneTitle = "LIBRARY";
    repaint();
    resized();
    updateLibraryButtons();
}

void Lib_Manager_Comp::openPresetBankPane()
{
    if (presetBankPane != nullptr)
        return;
    showButtons (commandButtons, nullptr);
    if (libraryPane != nullptr)
        libraryPane->setVisible (false);
    presetBankPane = std::make_unique<Plugin_Bank> (processor, getLibraryFile());
    presetBankPane->addListener (this);
    addAndMakeVisible (*presetBankPane);
    paneTitle = "PRESET BANK";
    repaint();
    resized();
    updatePresetBankButtons();
}

void Lib_Manager_Comp::callback (int code)
{
    // One callback serves three interfaces: the close box sends its window command, the panes
    // always 0.
    if (code != 0)
    {
        onWindowCommand (code);
        return;
    }
    if (presetBankPane != nullptr)
        updatePresetBankButtons();
    else
        updateLibraryButtons();
}

void Lib_Manager_Comp::updateLibraryButtons (int)
{
    if (libraryPane == nullptr || presetBankPane != nullptr)
        return;
    auto& list = libraryPane->getList();
    const int n = list.getNumEntries();
    const int s = list.getSelectedEntry();
    showButtons (commandButtons,
                 [n, s] (int id)
                 {
                     switch (id)
                     {
                         case LibClass::addCurrentCommand:
                         case LibClass::loadCommand:
                             return true;
                         case LibClass::clearAllCommand:
                         case LibClass::saveCommand:
                             return n > 0;
                         default:
                             return n > 0 && s >= 0;
                     }
                 });
}

void Lib_Manager_Comp::updatePresetBankButtons (int)
{
    if (presetBankPane == nullptr)
        return;
    auto& list = presetBankPane->getList();
    const bool rows = list.getRowCount() > 0;
    const bool selected = rows && list.getSelectedRow() >= 0;
    showButtons (presetBankCommandButtons,
                 [rows, selected] (int id)
                 {
                     if (id == Plugin_Bank::loadBankCommand)
                         return true;
                     if (id == Plugin_Bank::saveBankCommand)
                         return rows;
                     return selected;
                 });
}

//==============================================================================
// Buttons and window commands

void Lib_Manager_Comp::buttonPressed (LibBut* source, int)
{
    if (source == nullptr)
        return;
    if (source == doneButton.get())
        askToClose();
    else if (source == libraryTab.get())
        openLibraryPane();
    else if (source == presetBankTab.get())
    {
        // "DONE again" closes without the library's changes only while the library is what the
        // player worked on since the DONE that kept the window: after work in the PRESET BANK pane
        // the next DONE's box could name only the preset bank.
        if (libraryPane != nullptr)
            libraryPane->forgetCloseRefusal();
        openPresetBankPane();
    }
    else if (commandButtons.contains (source) && libraryPane != nullptr)
        libraryPane->runCommand (source->buttonId);
    else if (presetBankCommandButtons.contains (source) && presetBankPane != nullptr)
        presetBankPane->runCommand (source->buttonId);
}

void Lib_Manager_Comp::onWindowCommand (int code)
{
    if (code == winToolListener::closeWindow)
        askToClose();
}

void Lib_Manager_Comp::askToClose()
{
    // Both panes write their files here, and what they could not write is told in one box: two boxes
    // put up at once cannot both be answered.
    std::vector<NoticeBox::Notice> told;
    bool stay = false;
    {
        NoticeBox::Gathering gathered;
        // The library is written while the window can still show it: when its file cannot take
        // changes the window stays, on the library, so that the player can save them elsewhere.
        stay = libraryPane != nullptr && !libraryPane->writeOwnFileForClose();
        // The preset bank pane writes the bank as it goes (a bank it could not write stays in the
        // program, and the quit writes it or names it).
        closePresetBankPane();
        told = gathered.takeNotices();
    }
    NoticeBox::showTogether (told);
    if (stay)
    {
        openLibraryPane();
        return;
    }
    commandCode = closeCommand;
    sendChangeMessage();
}

//==============================================================================
// Moving the window by its header

void Lib_Manager_Comp::mouseMove (const juce::MouseEvent& e)
{
    // Also the note player's events: positions are taken in the manager's own.
    e.eventComponent->setMouseCursor (isInHeader (e.getEventRelativeTo (this).y)
                                          ? juce::MouseCursor::DraggingHandCursor
                                          : juce::MouseCursor::NormalCursor);
}

void Lib_Manager_Comp::mouseDown (const juce::MouseEvent& e)
{
    const auto at = e.getEventRelativeTo (this).getPosition();
    dragging = isInHeader (at.y);
    pressX = at.x;
    pressY = at.y;
}

void Lib_Manager_Comp::mouseDrag (const juce::MouseEvent& e)
{
    if (!dragging)
        return;
    const auto at = e.getEventRelativeTo (this).getPosition();
    mouseX = at.x;
    mouseY = at.y;
    moveWindow();
}

void Lib_Manager_Comp::moveWindow()
{
    if (window != nullptr)
        window->setTopLeftPosition (window->getX() + mouseX - pressX, window->getY() + mouseY - pressY);
}

//==============================================================================
// Look

void Lib_Manager_Comp::paint (juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll (juce::Colour (backgroundColour));
    g.setColour (juce::Colour (headerColour));
    g.fillRect (0, headerY, w, headerHeight);
    g.setColour (juce::Colour (titleColour));
    g.setFont (juce::Font (15.0f));
    g.drawText (getHeaderText(), 0, headerY, w, headerHeight, juce::Justification::centred, true);
}

void Lib_Manager_Comp::resized()
{
    const int w = getWidth(), h = getHeight();
    if (closeBox != nullptr)
        closeBox->setBounds (closeBoxBounds (w));
    for (auto* pane : { (juce::Component*) libraryPane.get(), (juce::Component*) presetBankPane.get() })
        if (pane != nullptr)
            pane->setBounds (paneBounds (w, h));
    for (auto* tab : { libraryTab.get(), presetBankTab.get() })
        if (tab != nullptr)
        {
            const auto area = tabBounds (tab == libraryTab.get() ? 0 : 1, w);
            tab->setBoundsAndRepaint (area.getX(), area.getY(), area.getWidth(), area.getHeight());
        }
    if (doneButton != nullptr)
    {
        const auto done = doneBounds (w, h);
        doneButton->setBoundsAndRepaint (done.getX(), done.getY(), done.getWidth(), done.getHeight());
        // Above every sibling, so that no pane covers it.
        pageplacement::bringToFront (*doneButton);
    }
}
