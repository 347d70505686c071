#include "Main_Class/MainComp.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"
#include "app/NoticeBox.h"
#include "app/VorpexAudioProcessor.h"
#include "library/FileMan.h"
#include "library/LibClass.h"
#include "library/Plugin_File.h"
#include "library/WriteSnd.h"
#include "look/FeelAndLook.h"
#include "look/LookImages.h"
#include "panels/ChMixerComp.h"
#include "panels/KeyBrd.h"
#include "panels/OctaveKeyClass.h"
#include "panels/kontrols.h"
#include "program_edit/PrgSelClass.h"
#include "program_edit/ProgramEdit.h"
#include "program_edit/ProgramYH4Edit.h"
#include "selectors/FxcSelClass.h"
#include "selectors/ObjSelPage.h"
#include "selectors/StpSelClass.h"
#include "selectors/iPrgSelClass.h"
#include "widgets/WheelCnt.h"

#include <algorithm>
#include <utility>

namespace
{
// The foot bar's drag opens the keyboard when it ends further up than this (foot-bar coordinates).
constexpr int drawerOpenDragY = -170;
// The keyboard follows the foot bar's drag with its top this far above the pointer.
constexpr int drawerGripOffset = 20;
// A drag of the keyboard that leaves its top at or below this y closes it.
constexpr int keyboardCloseY = 450;
} // namespace

MainComp::MainComp (VorpexAudioProcessor& p)
    : juce::AudioProcessorEditor (p)
    , quitApplication ([] { quitDesktopApplication(); })
    , vorpex (p)
    , hub (p.getHub())
{
    logo = look::loadEmbeddedImage ("main_logo.png");
    bottomStrip = look::loadEmbeddedImage ("main_bottom_strip.png");
    buildChildren();
    hub.addStateListener (this);
    registered = true;
    // Writes an editor closed on before their slots came back (see ~MainComp) are told now, and so
    // are the library, the preset bank and the favourites that close could not write.
    for (const auto& writes : vorpex.takeWritesNotBack())
        WriteSnd::tellOfSlotsNotBack (writes.kind, writes.slots);
    if (std::exchange (vorpex.filesLeftUntold, false))
    {
        LibClass::tellLibraryLeftBehind (vorpex);
        Plugin_File::tellBankLeftBehind (vorpex);
        vorpex.tellFavoritesLeftBehind();
    }
    for (const auto& notice : std::exchange (vorpex.untoldNotices, {}))
        NoticeBox::show (notice);
}

MainComp::~MainComp()
{
    cancelPendingUpdate();
    stopTimer();
    // Without a quit before (a plug-in host closing its editor), the settings and the bank caches
    // are written here, and nothing is told of a file that could not be written: no window of the
    // program is left to tell it in, and a box the host did not ask for is never put up. The MIDI
    // ports stay with the processor.
    NoticeBox::Gathering untold;
    // A write whose slot has not come back is not forgotten, though: the processor keeps it for the
    // next editor to tell. Told already (CANCEL, the quit), it is kept no more.
    if (auto* dialog = getWriteDialog())
        vorpex.keepWritesNotBack ({ dialog->getKind(), dialog->closeUntold() });
    deleteAllPanels();
    if (registered)
        hub.removeStateListener (this);
    if (!savedBeforeQuit)
    {
        // Nor is a library, preset bank or favourite that could not be written lost: the processor
        // keeps it (the favourites in its hub), and it is written here if it can be (the host may end
        // the processor next). What still is not written, the next editor tells, or the processor's
        // end.
        auto notices = untold.takeNotices();
        writeFilesLeftBehind (notices);
        vorpex.saveOnEditorClose();
        vorpex.filesLeftUntold = vorpex.libraryLeftBehind.has_value() || vorpex.isPresetBankFileBehind() ||
                                 hub.hasUnsavedFavorites();
        // The rest of what the close had to say waits for the next editor too. A library, bank or
        // favourites not written are told as they stand then.
        for (auto& notice : untold.takeNotices())
            notices.push_back (std::move (notice));
        for (auto& notice : notices)
            if (notice.title != LibClass::notSavedTitle && notice.title != Plugin_File::notSavedTitle)
                vorpex.untoldNotices.push_back (std::move (notice));
    }
}

void MainComp::writeFilesLeftBehind (const std::vector<NoticeBox::Notice>& named)
{
    const auto isNamed = [&named] (const char* title)
    {
        return std::any_of (named.begin(), named.end(),
                            [title] (const NoticeBox::Notice& n) { return n.title == title; });
    };
    if (!isNamed (LibClass::notSavedTitle))
        LibClass::writeLibraryLeftBehind (vorpex);
    if (!isNamed (Plugin_File::notSavedTitle))
        Plugin_File::writeBankLeftBehind (vorpex);
}

std::vector<NoticeBox::Notice> MainComp::saveBeforeQuit()
{
    NoticeBox::Gathering gathered;
    // A write whose read-back has not come: the player learns that the slot's copy is not known.
    if (auto* dialog = getWriteDialog())
        dialog->tellOfWriteInFlight();
    // The library manager writes the library and the preset bank as it goes; one that was closed
    // a moment ago may still wait for its deletion.
    panels.destroy (PanelId::libraryManager);
    panels.deleteRetired();
    auto notices = gathered.takeNotices();
    // A preset bank an earlier close could not write is in no file yet: written now, or named. A
    // PRESET BANK pane that closed just now has already tried to write it and named it: once only.
    writeFilesLeftBehind (notices);
    filesNotSavedAtQuit = hub.saveFilesForQuit();
    savedBeforeQuit = true;
    for (auto& notice : gathered.takeNotices())
        notices.push_back (std::move (notice));
    subjectsToldAtQuit.clear();
    for (const auto& notice : notices)
        subjectsToldAtQuit.addIfNotAlreadyThere (notice.subject);
    subjectsToldAtQuit.removeEmptyStrings();
    return unsavedNotices (filesNotSavedAtQuit, std::move (notices));
}

std::vector<NoticeBox::Notice> MainComp::saveAfterQuitBox (AfterQuitBox tell)
{
    NoticeBox::Gathering gathered;
    // The library and the preset bank the box named are tried again: the folder may take them now.
    LibClass::writeLibraryLeftBehind (vorpex);
    Plugin_File::writeBankLeftBehind (vorpex);
    const bool all = tell == AfterQuitBox::everyFileNotWritten;
    std::vector<NoticeBox::Notice> notices;
    for (auto& notice : gathered.takeNotices())
        if (all || !subjectsToldAtQuit.contains (notice.subject))
            notices.push_back (std::move (notice));
    juce::StringArray files;
    for (const auto& file : hub.saveFilesForQuit())
        if (all || !filesNotSavedAtQuit.contains (file))
            files.add (file);
    return unsavedNotices (files, std::move (notices));
}

std::vector<NoticeBox::Notice> MainComp::unsavedNotices (const juce::StringArray& files,
                                                         std::vector<NoticeBox::Notice> notices)
{
    if (!files.isEmpty())
        notices.insert (notices.begin(), { MidiCntrState::filesNotSavedTitle,
                                           MidiCntrState::describeFilesNotWritten (files) });
    return notices;
}

NoticeBox::Notice MainComp::describeUnsaved (const juce::StringArray& files,
                                             const std::vector<NoticeBox::Notice>& notices)
{
    return NoticeBox::asOneNotice (unsavedNotices (files, notices));
}

MidiCntrState& MainComp::getHub() const noexcept
{
    return hub;
}

bool MainComp::startUpBoxNeeded (const MidiCntrState& h) noexcept
{
    // The hub keeps whether a main component already showed its start-up box in this process.
    return !h.aboutBoxShown;
}

void MainComp::buildChildren()
{
    // No bulk transfer counts as running when a new main component starts.
    hub.receiveMode = false;

    buildKeyboard();

    appBar = std::make_unique<AppBar> (&hub);
    addAndMakeVisible (*appBar);
    appBar->setBounds (0, 0, VorpexAudioProcessor::defaultEditorWidth, MidiCntrState::getAppBarHeight());
    appBar->addChangeListener (this);
    appBar->getCaptionStrip()->addListener (this);
    // Shown once a window is given (setWindow): a plug-in's editor never has one.
    appBar->showWindowButtons (false);
    // The close zone ends the application through the same seam as the close command.
    appBar->getCaptionStrip()->quitApplication = [this]
    {
        if (quitApplication)
            quitApplication();
    };

    appFoot = std::make_unique<AppFoot> (&hub);
    addAndMakeVisible (*appFoot);
    appFoot->addChangeListener (this);

    setSize (VorpexAudioProcessor::defaultEditorWidth, VorpexAudioProcessor::defaultEditorHeight);
    hub.sendIdentityRequest();
    layoutReady = true;

    buildMixer();

    if (startUpBoxNeeded (hub))
    {
        showAboutPanel (true, aboutWaitMs);
        if (auto* box = getAboutPanel())
            box->startUpBox = true;
        // Told over the start-up box, once: the player then knows to receive those banks again.
        if (const auto unread = hub.describeUnreadCaches(); unread.isNotEmpty())
            NoticeBox::show ("Bank caches not read", unread);
        // A file in the data folder's place: nothing the program keeps can be read or saved.
        if (const auto blocked = FileMan::describeDataFolderBlocked(); blocked.isNotEmpty())
            NoticeBox::show (FileMan::dataFolderBlockedTitle, blocked);
    }
    hub.aboutBoxShown = true;

    refreshAll();
    setSize (1024, 798);
}

void MainComp::buildMixer()
{
    // The mixer lives as long as the main component: made here, hidden, heard through the table.
    panels.obtain<ChMixerComp> (
        PanelId::mixer,
        [this] { return std::make_unique<ChMixerComp> (vorpex, hub.getLook(), &hub.getWidgetImages()); });
}

void MainComp::buildKeyboard()
{
    keyboard = std::make_unique<KeyBrd> (hub);
    addChildComponent (*keyboard);
    keyboard->setAlwaysOnTop (true);
    keyboard->addChangeListener (this);
    keyboard->getOctaveStrip()->setNote (hub.keyboardOctave * 12);
    setKeyboardPanelLayout (0, false, true);
    keyboard->getModWheel()->addChangeListener (this);
    keyboard->getPitchWheel()->addChangeListener (this);
    // The channel box makes another channel current.
    keyboard->onChannelChosen = [this] (int) { followCurrentChannel(); };
}

void MainComp::deleteKeyboard()
{
    // Its sounding keys end their notes as they go.
    keyboard.reset();
}

juce::Rectangle<int> MainComp::keyboardBounds (int width, int footBarY, int y, bool atFootBar,
                                               bool atBottom) noexcept
{
    if (atBottom)
        return { 0, footBarY - keyboardHeight, width, keyboardHeight };
    if (atFootBar)
        return { 0, footBarY, width, keyboardHeight };
    return { 0, y, width, keyboardHeight };
}

void MainComp::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.fillAll (juce::Colour (backgroundColour));

    hub.getLook().fillPanel (g, 0, 0, w, MidiCntrState::getAppBarHeight(), topBandColour, false);

    // The foot bar's strip, also under an open keyboard, which rests above it.
    if (bottomStrip.isValid())
        g.drawImage (bottomStrip, 0, h - 25, w, 20, 0, 48, 10, 20);

    const int w2 = (int) (logoWidth * 0.5), h2 = (int) (logoHeight * 0.5);
    if (logo.isValid())
        g.drawImage (logo, w - w2 - 20, 18, w2, h2, 0, 0, logo.getWidth(), logo.getHeight());
}

void MainComp::resized()
{
    if (!layoutReady)
        return;
    // An open keyboard drawer stays open through a resize, at the bottom of the new size, on the
    // foot bar.
    if (hub.keyboardVisible)
        setKeyboardPanelLayout (0, false, true);
    layoutPanels();
    hub.setSetting (MidiCntrState::windowWidthEntry, juce::String (getWidth()));
    hub.setSetting (MidiCntrState::windowHeightEntry, juce::String (getHeight()));
}

void MainComp::layoutPanels()
{
    const int w = getWidth(), h = getHeight();
    const int top = MidiCntrState::getAppBarHeight();
    const int pageHeight = h - top - pageBottomGap;
    // A layout is no change of page: a page shown again records its code as when it opened, which
    // would make it its own previous page and its EXIT a way back to itself.
    const PageId current = hub.currentPage, previous = hub.previousPage;

    if (appBar != nullptr)
    {
        appBar->setBounds (0, 0, w, top); // the bar places its caption strip
    }
    // The pages follow from those underneath to those laid over another page: each one shown again
    // comes to the front, so a page over another (the FX chain selector over the organ editor)
    // must come after it.
    // Mixer, when shown: laid out again.
    if (panels.isShown (PanelId::mixer))
        layOutMixer();
    // Front-panel controls, when shown: laid out at (0, 64, w, pageHeight) and shown again.
    if (auto* controls = getKontrols(); controls != nullptr && panels.isShown (PanelId::frontPanelControls))
    {
        controls->layOut (0, top, w, pageHeight);
        controls->showPanel();
    }
    // Algorithm, key-map, intonation, shift-pattern, velocity-pattern and song selectors, when
    // shown: shown again where they open, 88 pixels below the panel area's top.
    for (auto id : selectorFamily)
        if (auto* page = getSelectorPage (id); page != nullptr && panels.isOpen (id))
        {
            const auto area = selectorPageArea();
            page->showPanel (area.getX(), area.getY(), area.getWidth(), area.getHeight());
        }
    // Program selector, when shown: (0, 152, w, pageHeight - 88); its own layout follows.
    if (auto* page = getProgramSelector(); page != nullptr && panels.isOpen (PanelId::programSelector))
        page->setBounds (0, top + selectorOffset, w, pageHeight - selectorOffset);
    // Program-mode main page, when open: over the program selector, its view built again for the
    // new width.
    if (auto* page = getProgramMainPage(); page != nullptr && panels.isOpen (PanelId::programMainPage))
    {
        page->setPageBounds (0, top + selectorOffset, w, pageHeight - selectorOffset);
        page->refresh (page->getChannel(), page->getProgram());
    }
    // Setup selector, when shown: (0, 64, w, pageHeight); its own layout follows.
    if (auto* page = getSetupSelector(); page != nullptr && panels.isOpen (PanelId::setupSelector))
        page->setBounds (pageArea());
    // Organ-mode program editor and program editor, when shown: again for their channel in the panel area.
    if (auto* editor = getProgramEditor();
        editor != nullptr && panels.isShown (PanelId::programEditor) && editor->isShown())
        editor->showForChannel (editor->getChannel(), pageArea());
    if (auto* editor = getOrganEditor();
        editor != nullptr && panels.isShown (PanelId::organEditor) && editor->isShown())
        editor->showForChannel (editor->getChannel(), pageArea());
    // FX chain selector, when shown: again for its channel, slot and chain at (0, 64, w, pageHeight),
    // over the organ editor it may have been opened from.
    if (auto* selector = getFxChainSelector();
        selector != nullptr && panels.isShown (PanelId::fxChainSelector))
        selector->showForSlot (selector->getChannel(), selector->getSlotKind(), 0, top, w, pageHeight,
                               selector->getChainValue());
    // Write dialog, when shown: the whole component.
    if (auto* dialog = getWriteDialog(); dialog != nullptr && panels.isShown (PanelId::writeDialog))
        dialog->setSize (w, h);
    if (auto* page = panels.find (PanelId::midiSetup); page != nullptr && panels.isShown (PanelId::midiSetup))
        page->setSize (w, pageHeight);
    if (appFoot != nullptr)
        appFoot->setBounds (0, h - footBarBottomGap, w, footBarHeight);
    // Virtual parameter table, when shown: the panel area again, down to the foot bar.
    if (auto* table = panels.find (PanelId::virtualParameterTable);
        table != nullptr && panels.isShown (PanelId::virtualParameterTable))
        table->setBounds (0, top, w, pageHeight);
    if (keyboard != nullptr && keyboard->isVisible())
        setKeyboardPanelLayout (keyboard->getY(), false, false);
    // A layout always closes the data-entry panel.
    showIControl (false, nullptr);
    if (auto* box = panels.find (PanelId::aboutBox); box != nullptr)
        box->setBounds (0, 0, w, h);

    hub.currentPage = current;
    hub.previousPage = previous;
}

juce::Rectangle<int> MainComp::selectorPageArea() const
{
    const auto area = getPanelArea();
    return { area[0], area[1] + selectorOffset, area[2], area[3] - selectorOffset };
}

void MainComp::setKeyboardPanelLayout (int y, bool atFootBar, bool atBottom)
{
    if (keyboard == nullptr)
        return;
    // Where the layout puts the foot bar, also during a resize, before the layout has moved it.
    const int footBarY = getHeight() - footBarBottomGap;
    keyboard->setBounds (keyboardBounds (getWidth(), footBarY, y, atFootBar, atBottom));
}

void MainComp::onAppFootEvent (int command)
{
    // The foot bar is the drawer's handle while the keyboard is closed: a press pulls the keyboard
    // out from under the bar, the drag moves its top with the pointer, and the release opens it
    // when the drag went more than 170 pixels up; otherwise it goes away again.
    if (hub.keyboardVisible || keyboard == nullptr || appFoot == nullptr)
        return;
    switch (command)
    {
        case AppFoot::pressCommand:
            setKeyboardPanelLayout (0, true, false);
            layoutPanels();
            keyboard->showWithChannelLabel();
            break;
        case AppFoot::dragCommand:
            setKeyboardPanelLayout (appFoot->getY() + appFoot->dragPoint.y - drawerGripOffset, false, false);
            // A press and its first drag step can reach here as one message: the keyboard shows
            // from the first step it follows.
            if (!keyboard->isVisible())
                keyboard->showWithChannelLabel();
            break;
        case AppFoot::releaseCommand:
            // Opening also shows the keyboard, should its press have come in the same message.
            setKeyboardVisible (appFoot->dragPoint.y < drawerOpenDragY);
            break;
        default:
            break;
    }
}

void MainComp::onKeyboardEvent (int command)
{
    if (command != KeyBrd::dragEndCode || keyboard == nullptr)
        return;
    setKeyboardVisible (keyboard->getY() < keyboardCloseY);
}

void MainComp::setWindow (juce::DocumentWindow* window)
{
    desktopWindow = window;
    setShellWindow (nullptr);
    ownShellWindow.reset();
    if (window != nullptr)
    {
        ownShellWindow = std::make_unique<DesktopShellWindow> (*window);
        setShellWindow (ownShellWindow.get());
    }
}

void MainComp::setShellWindow (ShellWindow* window)
{
    shellWindow = window;
    // A plug-in's editor lives in its host's window, which the plug-in neither minimises, makes full
    // screen nor closes: without a window of its own the buttons for that are not shown at all.
    if (appBar != nullptr)
        appBar->showWindowButtons (window != nullptr);
}
