// The panel table's typed lookups and every page's show function: how each page is made on first
// use, shown, hidden and deleted. Which page a code opens, and the order in which pages close, are
// the rows of MainComp_Pages.cpp.

#include "Main_Class/MainComp.h"

#include "MIDI_Engine/MIDI_Setup.h"
#include "MIDI_Engine/MIDI_scan.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"
#include "app/VorpexAudioProcessor.h"
#include "app/WinMovCan.h"
#include "instrument/RecTrn.h"
#include "instrument/WT5Class.h"
#include "library/Lib_Manager_Comp.h"
#include "library/Lib_Manager_Win.h"
#include "library/WriteSnd.h"
#include "look/FeelAndLook.h"
#include "objects/ObjProgramEditClass.h"
#include "panels/ChMixerComp.h"
#include "panels/FxEditClass.h"
#include "panels/KeyBrd.h"
#include "panels/VinfoPclass.h"
#include "panels/kontrols.h"
#include "program_edit/PrgSelClass.h"
#include "program_edit/Prg_Copy.h"
#include "program_edit/ProgramEdit.h"
#include "program_edit/ProgramYH4Edit.h"
#include "selectors/AlgSelClass.h"
#include "selectors/FxcSelClass.h"
#include "selectors/KmpSelClass.h"
#include "selectors/PatInSelClass.h"
#include "selectors/PatShSelClass.h"
#include "selectors/PatVlSelClass.h"
#include "selectors/SngSelClass.h"
#include "selectors/StpSelClass.h"
#include "selectors/iPrgSelClass.h"
#include "setup_edit/SetupEdit.h"
#include "setup_edit/Stp_Copy.h"
#include "widgets/GvtGrid.h"
#include "widgets/GvtGrid_Mlt.h"
#include "widgets/GvtGrid_Prg.h"
#include "widgets/PagePlacement.h"
#include "widgets/i_Control.h"

namespace
{
AboutPanel::Scanner makeConnectionScanner (MidiCntrState* hub)
{
    auto scanner = std::make_unique<MIDI_scan> (*hub);
    auto* raw = scanner.get();
    return AboutPanel::Scanner{ std::move (scanner), raw, [raw] (int stepMs) { raw->startScan (stepMs); } };
}
} // namespace

AboutPanel* MainComp::getAboutPanel() const noexcept
{
    return panels.get<AboutPanel> (PanelId::aboutBox);
}

MIDI_Setup* MainComp::getMidiSetup() const noexcept
{
    return panels.get<MIDI_Setup> (PanelId::midiSetup);
}

RecTrn* MainComp::getRecTrn() const noexcept
{
    return panels.get<RecTrn> (PanelId::receiveTransmit);
}

iPrgSelClass* MainComp::getProgramSelector() const noexcept
{
    return panels.get<iPrgSelClass> (PanelId::programSelector);
}

ChMixerComp* MainComp::getMixer() const noexcept
{
    return panels.get<ChMixerComp> (PanelId::mixer);
}

FxcSelClass* MainComp::getFxChainSelector() const noexcept
{
    return panels.get<FxcSelClass> (PanelId::fxChainSelector);
}

FxEditClass* MainComp::getFxPopup() const noexcept
{
    return panels.get<FxEditClass> (PanelId::fxPopup);
}

kontrols* MainComp::getKontrols() const noexcept
{
    return panels.get<kontrols> (PanelId::frontPanelControls);
}

i_Control* MainComp::getDataEntry() const noexcept
{
    return panels.get<i_Control> (PanelId::dataEntry);
}

VinfoPclass* MainComp::getVirtualParameterTable() const noexcept
{
    return panels.get<VinfoPclass> (PanelId::virtualParameterTable);
}

SetupEdit* MainComp::getSetupEditor() const noexcept
{
    return panels.get<SetupEdit> (PanelId::setupEditor);
}

WriteSnd* MainComp::getWriteDialog() const noexcept
{
    return panels.get<WriteSnd> (PanelId::writeDialog);
}

Stp_Copy* MainComp::getZoneImport() const noexcept
{
    return panels.get<Stp_Copy> (PanelId::zoneImport);
}

PrgSelClass* MainComp::getProgramMainPage() const noexcept
{
    return panels.get<PrgSelClass> (PanelId::programMainPage);
}

ProgramEdit* MainComp::getProgramEditor() const noexcept
{
    return panels.get<ProgramEdit> (PanelId::programEditor);
}

Prg_Copy* MainComp::getLayerImportDialog() const noexcept
{
    return panels.get<Prg_Copy> (PanelId::programCopy);
}

ProgramYH4Edit* MainComp::getOrganEditor() const noexcept
{
    return panels.get<ProgramYH4Edit> (PanelId::organEditor);
}

juce::Rectangle<int> MainComp::pageArea() const
{
    const auto area = getPanelArea();
    return { area[0], area[1], area[2], area[3] - pageBottomGap };
}

StpSelClass* MainComp::getSetupSelector() const noexcept
{
    return panels.get<StpSelClass> (PanelId::setupSelector);
}

ObjSelPage* MainComp::getSelectorPage (PanelId id) const noexcept
{
    return panels.get<ObjSelPage> (id);
}

Lib_Manager_Win* MainComp::getLibraryManager() const noexcept
{
    return panels.get<Lib_Manager_Win> (PanelId::libraryManager);
}

std::array<int, 4> MainComp::getPanelArea() const
{
    const int top = MidiCntrState::getAppBarHeight();
    return { 0, top, getWidth(), getHeight() - top };
}

//==============================================================================
// Pages that show over the panel area.

void MainComp::showMixer (bool show)
{
    auto* mixer = getMixer();
    if (mixer == nullptr)
        return;
    if (show)
    {
        hideProgramEditors();
        layOutMixer();
        mixer->showPanel();
    }
    else
    {
        mixer->hidePanel();
    }
    mixer->refreshProgramNames();
}

void MainComp::layOutMixer()
{
    auto* mixer = getMixer();
    if (mixer == nullptr)
        return;
    // Over the program selector the mixer is only its 88-pixel header row; otherwise it takes the
    // panel area down to the foot bar.
    const auto area = getPanelArea();
    const int height = panels.isShown (PanelId::programSelector) ? selectorOffset : area[3] - pageBottomGap;
    mixer->layOut (area[0], area[1], area[2], height);
}

void MainComp::showKontrols (bool show)
{
    if (!show)
    {
        if (auto* controls = getKontrols())
            controls->hidePanel();
        return;
    }
    hideProgramEditors();
    auto& controls = panels.obtain<kontrols> (PanelId::frontPanelControls,
                                              [this] { return std::make_unique<kontrols> (vorpex); });
    // Every show starts on channel 1 and brings all sixteen channels up to date.
    const auto area = getPanelArea();
    controls.selectChannel (0);
    controls.layOut (area[0], area[1], area[2], area[3] - pageBottomGap);
    controls.showPanel();
    controls.refreshAllChannels();
}

void MainComp::setKeyboardVisible (bool show)
{
    hub.keyboardVisible = show && keyboard != nullptr;
    if (keyboard == nullptr)
        return;
    // Open or closed, the drawer rests at the bottom, 460 high, on the foot bar.
    setKeyboardPanelLayout (0, false, true);
    if (show)
    {
        layoutPanels();
        keyboard->showWithChannelLabel();
    }
    else
    {
        layoutPanels();
        keyboard->setVisible (false);
    }
    repaint();
}

void MainComp::showSetupEdit (bool show, int, int displayNumber)
{
    // Setup editor: made on first use and kept; show brings it to the front and shows it in the
    // panel area down to the foot bar; hide only hides it. Its EXIT also returns to the setup
    // selector in multi mode (onSetupEditEvent): a hide on the way to another page must not set
    // the mode.
    if (!show)
    {
        panels.keptOpenEnds (PanelId::setupEditor);
        if (auto* editor = getSetupEditor())
            editor->hidePanel();
        return;
    }
    // The editor asks the instrument only when shown: SetupEdit::showPanel tells it the setup shown
    // first.
    auto& editor =
        panels.obtain<SetupEdit> (PanelId::setupEditor, [this] { return std::make_unique<SetupEdit> (hub); });
    pageplacement::bringToFront (editor);
    const auto area = getPanelArea();
    editor.showPanel (displayNumber, area[0], area[1], area[2], area[3] - pageBottomGap);
}

void MainComp::showStpSel (bool show, int zone, int setup)
{
    // Setup selector: made on first use, heard through StpSelListener.
    auto& page = panels.obtain<StpSelClass> (PanelId::setupSelector,
                                             [this]
                                             {
                                                 auto made = std::make_unique<StpSelClass> (hub);
                                                 made->addListener (&setupSelectorEar);
                                                 return made;
                                             });
    if (!show)
    {
        page.hidePanel();
        return;
    }
    showMixer (false);
    // Opened on the current setup (1 when none is set): the grid selects it without a click, which
    // posts the 14 that loads it into the setup edit buffer and shows it, sending nothing.
    page.grid->setEventContext (setupType, zone);
    page.setFilter (StpSelClass::filterAll, 0);
    page.grid->selectById (setup > 0 ? setup : 1, false);
    const auto area = pageArea();
    page.showPanel (area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

void MainComp::showProgramSelector (bool show, int channel, int program)
{
    // In program mode the mixer shows as an 88-pixel strip above the selector. The selector ends
    // above the foot bar.
    auto area = getPanelArea();
    if (auto* mixer = getMixer(); show && mixer != nullptr && hub.playMode == programMode)
    {
        mixer->layOut (area[0], area[1], area[2], selectorOffset);
        mixer->showPanel();
        mixer->refreshProgramNames(); // hidden, it was not told of program changes
    }
    area[3] -= pageBottomGap;
    showIPrgSel (show, channel, program, area);
    if (panels.isShown (PanelId::programMainPage))
        showPrgSel (show, channel, program);
    bringKeyboardToFront();
}

void MainComp::showIPrgSel (bool show, int channel, int program, std::array<int, 4> area)
{
    auto& page = panels.obtain<iPrgSelClass> (PanelId::programSelector,
                                              [this]
                                              {
                                                  auto made =
                                                      std::make_unique<iPrgSelClass> (hub, hub.getLook());
                                                  made->addListener (&programSelectorEar);
                                                  return made;
                                              });
    if (!show)
    {
        page.hidePanel();
        return;
    }
    // Opened on the channel's program: the grid selects it without a click, which posts the 14
    // that the dispatch applies without sending. The page takes its channel first: the filter lights
    // that channel's program.
    page.showForChannel (channel, area[0], area[1] + selectorOffset, area[2], area[3] - selectorOffset);
    page.grid->setEventContext (programType, channel);
    page.setFilter (iPrgSelClass::filterAll, 0);
    page.grid->selectById (program, false);
    page.resized();
}

void MainComp::showPrgSel (bool show, int channel, int program)
{
    // Program-mode main page (PrgSelClass): made on first use, heard through PrgSelListener; show
    // shows it for the channel over the program selector and refreshes it; hide hides it and keeps
    // it open, so the program selector brings it back when it shows again.
    auto& page =
        panels.obtain<PrgSelClass> (PanelId::programMainPage,
                                    [this]
                                    {
                                        auto made = std::make_unique<PrgSelClass> (&vorpex);
                                        made->addListener (&programSelectorEar);
                                        made->deleteLater = [this] (std::unique_ptr<juce::Component> c)
                                        { panels.deleteLater (std::move (c)); };
                                        return made;
                                    });
    if (show)
    {
        // Where the program selector lies: below the mixer strip, above the foot bar.
        const auto area = getPanelArea();
        page.showForChannel (channel, area[0], area[1] + selectorOffset, area[2],
                             area[3] - pageBottomGap - selectorOffset);
        // Kept open under every other page (its own display press hides it too) until closing the
        // program selector closes it.
        panels.keepOpen (PanelId::programMainPage, PanelId::programSelector);
        page.refresh (channel, program);
    }
    else
        page.hidePanel();
    bringKeyboardToFront();
}

void MainComp::programSelectorShowsAgain()
{
    // The page kept open under the selector (its display press had uncovered the selector) comes
    // back over it, for the current channel; a page closed for good, or one already in front, stays.
    if (panels.isOpen (PanelId::programSelector) && panels.isShown (PanelId::programMainPage) &&
        !panels.isOpen (PanelId::programMainPage))
    {
        const int current = hub.getCurrentChannel();
        showPrgSel (true, current, hub.getZoneProgram (current));
    }
}

void MainComp::followCurrentChannel()
{
    const int channel = hub.getCurrentChannel();
    if (auto* mixer = getMixer())
        mixer->showCurrentChannel();
    // A program selector on screen takes the channel as a click on its header gives it, and the
    // program-mode page over it follows there; the page alone takes it where no selector shows.
    if (auto* selector = getProgramSelector();
        selector != nullptr && panels.isShown (PanelId::programSelector) && selector->getChannel() != channel)
    {
        showProgramSelector (true, channel, hub.getZoneProgram (channel));
        return;
    }
    if (auto* page = getProgramMainPage();
        page != nullptr && panels.isShown (PanelId::programMainPage) && page->getChannel() != channel)
        page->changeChannel (channel, hub.getZoneProgram (channel));
}

//==============================================================================
// The selector family: one behaviour over the key-map, intonation-table, shift-pattern,
// velocity-pattern and song selectors. Show: made on first use, reopened on its bank, the grid's
// context (object type, a), filter all, object b selected without an event, shown 88 pixels below
// the area's top (it records its page code). Hide: its hide, then back to the previous page.

void MainComp::showSelectorPage (PanelId id, const std::function<std::unique_ptr<ObjSelPage>()>& make,
                                 bool show, int contextType, int a, int b)
{
    auto& page = panels.obtain<ObjSelPage> (id, make);
    if (!show)
    {
        page.hidePanel();
        placeSelector (hub.previousPage);
        return;
    }
    // The algorithm page has no bank and so no grid: it only takes its object type.
    if (page.getKind().bankOf == nullptr)
        page.setObjectType (contextType);
    else
        page.openOnBank();
    if (auto* grid = page.getGrid())
        grid->setEventContext (contextType, a);
    page.setFilter (ObjSelPage::filterAll, 0);
    if (auto* grid = page.getGrid())
        grid->selectById (b, false);
    const auto area = selectorPageArea();
    page.showPanel (area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

namespace
{
template <typename Page> std::function<std::unique_ptr<ObjSelPage>()> pageMaker (MidiCntrState& hub)
{
    return [&hub] { return std::make_unique<Page> (hub); };
}
} // namespace

void MainComp::showAlgSel (bool show, int contextType, int context, int id)
{
    showSelectorPage (PanelId::algorithmSelector, pageMaker<AlgSelClass> (hub), show, contextType, context,
                      id);
}

void MainComp::showKmpSel (bool show, int context, int id)
{
    showSelectorPage (PanelId::keyMapSelector, pageMaker<KmpSelClass> (hub), show, keyMapType, context, id);
}

void MainComp::showPatInSel (bool show, int context, int id)
{
    showSelectorPage (PanelId::intonationSelector, pageMaker<PatInSelClass> (hub), show, intonationType,
                      context, id);
}

void MainComp::showPatShSel (bool show, int context, int id)
{
    showSelectorPage (PanelId::shiftPatternSelector, pageMaker<PatShSelClass> (hub), show, shiftPatternType,
                      context, id);
}

void MainComp::showPatVlSel (bool show, int context, int id)
{
    showSelectorPage (PanelId::velocityPatternSelector, pageMaker<PatVlSelClass> (hub), show,
                      velocityPatternType, context, id);
}

void MainComp::showSngSel (bool show, int context, int id)
{
    showSelectorPage (PanelId::songSelector, pageMaker<SngSelClass> (hub), show, songType, context, id);
}

//==============================================================================
// FX chains, editors and their dialogs.

void MainComp::showFxcSel (bool show, int slotKind, int channel, int value, bool fromEditor)
{
    // The FX chain selector is made for each opening and retired when it closes: it may be closed
    // by one of its own words.
    if (show)
    {
        auto& selector = panels.obtain<FxcSelClass> (
            PanelId::fxChainSelector,
            [this, fromEditor] { return std::make_unique<FxcSelClass> (hub, hub.getLook(), fromEditor); });
        selector.openOnBank (slotKind);
        if (auto* grid = selector.getGrid())
            grid->setEventContext (slotKind, channel);
        selector.setFilter (FxcSelClass::filterAll, 0);
        const auto area = getPanelArea();
        selector.showForSlot (channel, slotKind, area[0], area[1], area[2], area[3] - pageBottomGap, value);
        return;
    }
    auto* selector = getFxChainSelector();
    if (selector == nullptr)
        return;
    selector->hidePanel();
    panels.retire (PanelId::fxChainSelector);
    placeSelector (hub.previousPage);
}

void MainComp::showFxcSelFromEditor (bool show, int slotKind, int channel, int value, bool fromEditor)
{
    // Opened for a program editor: the ZEFT editor is hidden while it is open (kept open under it);
    // the organ editor stays shown under it. Both are shown again for their channel when it closes.
    if (show)
    {
        if (!fromEditor)
            return;
        if (auto* editor = getProgramEditor(); editor != nullptr && panels.isShown (PanelId::programEditor))
        {
            panels.keepOpen (PanelId::programEditor, PanelId::fxChainSelector);
            editor->hidePanel();
        }
        showFxcSel (true, slotKind, channel, value, true);
        return;
    }
    if (auto* selector = getFxChainSelector())
    {
        selector->hidePanel();
        panels.retire (PanelId::fxChainSelector);
    }
    // Each editor's chain is its own channel's: the selector's words name a channel only when they
    // carry a chain (EXIT carries none).
    if (auto* editor = getProgramEditor(); editor != nullptr && panels.isShown (PanelId::programEditor))
        editor->showForChannel (editor->getChannel(), pageArea());
    panels.keptOpenEnds (PanelId::programEditor);
    if (auto* editor = getOrganEditor(); editor != nullptr && panels.isShown (PanelId::organEditor))
        editor->showForChannel (editor->getChannel(), pageArea());
}

void MainComp::showFxEdit (bool show, int slotKind, int channel, int value)
{
    // The FX-slot pop-up is made for each opening and retired when it closes.
    if (show)
    {
        if (panels.exists (PanelId::fxPopup))
            return;
        auto& popup = panels.obtain<FxEditClass> (
            PanelId::fxPopup, [this] { return std::make_unique<FxEditClass> (hub, hub.getLook()); });
        const auto area = getPanelArea();
        popup.open (channel, slotKind, area[0], area[1], area[2], area[3], value);
        return;
    }
    if (!panels.isShown (PanelId::fxPopup))
        return;
    if (auto* popup = getFxPopup())
        popup->hidePanel();
    panels.retire (PanelId::fxPopup);
    placeSelector (hub.previousPage);
}

void MainComp::openProgramEdit (bool show, int channel)
{
    if (show)
        closeAllPanels();
    showProgramEdit (show, channel);
}

void MainComp::showProgramEdit (bool show, int channel)
{
    if (show)
    {
        auto* buffer = hub.getProgramEdit (channel);
        if (buffer == nullptr)
            return;
        const bool organ = buffer->isYH4Program();
        auto& editor =
            organ ? (ProgramEditorFrame&) panels.obtain<ProgramYH4Edit> (
                        PanelId::organEditor, [this] { return std::make_unique<ProgramYH4Edit> (vorpex); })
                  : (ProgramEditorFrame&) panels.obtain<ProgramEdit> (
                        PanelId::programEditor, [this] { return std::make_unique<ProgramEdit> (hub); });
        if (auto* selector = getProgramSelector();
            selector != nullptr && panels.isShown (PanelId::programSelector))
        {
            selector->hidePanel();
        }
        // One editor at a time: the other kind goes when a channel of this kind is edited.
        hideProgramEditor (organ ? PanelId::programEditor : PanelId::organEditor);
        editor.showForChannel (channel, pageArea());
        return;
    }
    // Closing an editor brings back the program selector for the current channel.
    if (hideProgramEditors())
    {
        const int current = hub.getCurrentChannel();
        showPanel (PageIds::programSelector, true, programType, current, hub.getZoneProgram (current));
    }
}

bool MainComp::hideProgramEditor (PanelId id)
{
    if (!panels.isShown (id))
        return false;
    // Closed for good, also when it was kept open under one of its own dialogs.
    panels.keptOpenEnds (id);
    if (auto* editor = panels.get<ProgramEditorFrame> (id))
        editor->hidePanel();
    return true;
}

bool MainComp::hideProgramEditors()
{
    const bool programEditorHidden = hideProgramEditor (PanelId::programEditor);
    const bool organEditorHidden = hideProgramEditor (PanelId::organEditor);
    return programEditorHidden || organEditorHidden;
}

void MainComp::showVinfoP (bool show, int channel)
{
    // The virtual parameter table of a channel's program: made on first use, shown over the panel
    // area down to the foot bar; the page below it stays shown. closeAllPanels retires it.
    if (!show)
    {
        auto* table = getVirtualParameterTable();
        if (table == nullptr)
            return;
        const bool wasOpen = table->isVisible();
        table->hidePanel();
        if (wasOpen)
            programSelectorShowsAgain();
        return;
    }
    auto& table = panels.obtain<VinfoPclass> (PanelId::virtualParameterTable,
                                              [this] { return std::make_unique<VinfoPclass> (hub); });
    const auto area = getPanelArea();
    table.open (juce::isPositiveAndBelow (channel, 16) ? channel : 0, area[0], area[1], area[2],
                area[3] - pageBottomGap);
}

void MainComp::showIControl (bool show, juce::Component* control)
{
    // The data-entry panel: made on the first request and kept; it opens over the whole component
    // for the control. A hide never makes it.
    if (!show)
    {
        if (auto* dataEntry = getDataEntry())
            dataEntry->hidePanel();
        else if (auto* other = panels.find (PanelId::dataEntry))
            other->setVisible (false);
        return;
    }
    if (control == nullptr)
        return;
    auto& dataEntry =
        panels.obtain<i_Control> (PanelId::dataEntry, [this] { return std::make_unique<i_Control> (&hub); });
    dataEntry.showForControl (0, 0, getWidth(), getHeight(), control);
}

void MainComp::showStpCopy (bool show, int targetZone, int)
{
    // The zone import panel is made for each IMPORT ZONE, over the hidden setup editor, and retired
    // when it closes; the setup editor then shows again.
    auto* setupEditor = panels.find (PanelId::setupEditor);
    if (show)
    {
        auto& panel = panels.obtain<Stp_Copy> (PanelId::zoneImport, [this, targetZone]
                                               { return std::make_unique<Stp_Copy> (hub, targetZone); });
        panels.keepOpen (PanelId::setupEditor, PanelId::zoneImport);
        if (setupEditor != nullptr)
            setupEditor->setVisible (false);
        panel.getGrid().setEventContext (PageIds::setupEditor, 0);
        panel.setFilter (Stp_Copy::filterStored, 0);
        const auto area = getPanelArea();
        panel.showPanel (area[0], 0, area[2], getHeight() - footBarBottomGap);
        return;
    }
    if (!panels.exists (PanelId::zoneImport))
        return;
    panels.retire (PanelId::zoneImport);
    if (setupEditor != nullptr && panels.isShown (PanelId::setupEditor))
        setupEditor->setVisible (true);
    panels.keptOpenEnds (PanelId::setupEditor);
}

void MainComp::showPrgCopy (bool show, int channel, int layer, int mode)
{
    // The layer import dialog is made for each import over the hidden program editor and retired
    // when it closes; the editor then shows again for its channel.
    if (show)
    {
        // The edited program has 32 layers at most: a target beyond them is refused.
        if (!Prg_Copy::isUsableTarget (channel, layer) || panels.exists (PanelId::programCopy))
            return;
        auto& dialog =
            panels.obtain<Prg_Copy> (PanelId::programCopy, [this, channel, layer, mode]
                                     { return std::make_unique<Prg_Copy> (hub, channel, layer, mode); });
        if (auto* editor = getProgramEditor(); editor != nullptr && panels.isShown (PanelId::programEditor))
        {
            panels.keepOpen (PanelId::programEditor, PanelId::programCopy);
            editor->hidePanel();
        }
        dialog.getGrid().setEventContext (programType, 0);
        dialog.setGridFilter (4, 0);
        const auto area = getPanelArea();
        dialog.showPanel (area[0], 0, area[2], getHeight() - footBarBottomGap);
        return;
    }
    if (!panels.exists (PanelId::programCopy))
        return;
    panels.retire (PanelId::programCopy);
    if (auto* editor = getProgramEditor(); editor != nullptr && panels.isShown (PanelId::programEditor))
        editor->showForChannel (editor->getChannel(), pageArea());
    panels.keptOpenEnds (PanelId::programEditor);
}

void MainComp::showWriteSnd (bool show, int kind, int channel, int number, int mode)
{
    // The write dialog is made for each opening, over the whole component, and retired when it
    // closes: its own words close it.
    if (show)
    {
        auto& dialog =
            panels.obtain<WriteSnd> (PanelId::writeDialog, [this, kind, channel, number]
                                     { return std::make_unique<WriteSnd> (hub, kind, channel, number); });
        // In front of every page, those kept on top included.
        pageplacement::bringToFront (dialog);
        // The top bar's close button stays in reach under the dialog's shade: it quits as ever.
        dialog.uncoveredArea = [this, &dialog]
        {
            auto* strip = appBar != nullptr ? appBar->getCaptionStrip() : nullptr;
            return strip != nullptr && strip->isShowing()
                       ? dialog.getLocalArea (strip, strip->closeZoneBounds())
                       : juce::Rectangle<int>();
        };
        dialog.open (0, 0, getWidth(), getHeight(), mode);
        return;
    }
    auto* dialog = getWriteDialog();
    if (dialog == nullptr)
        return;
    const int writtenKind = dialog->getKind();
    const int writtenChannel = dialog->getChannel();
    panels.retire (PanelId::writeDialog);
    // Back to the written object in its selector. A channel that wrote its edit into its own slot
    // takes what came back.
    if (writtenKind == WriteSnd::programKind)
    {
        hub.endProgramWrite (writtenChannel, number);
        openProgramEdit (false, 0);
        // The program written is the dialog's channel's, whichever channel is current now (the
        // keyboard's channel box changes it while an editor stays open). The selector is the
        // current channel's, as the page over it and the keyboard are: it chooses the program
        // written when it is its channel's; otherwise the program is chosen for the dialog's
        // channel alone.
        if (auto* selector = getProgramSelector())
        {
            if (selector->getChannel() == writtenChannel)
                selector->selectProgramNumber (number);
            else
                selectProgramForChannel (writtenChannel, number, true);
        }
    }
    else if (writtenKind == WriteSnd::setupKind)
    {
        if (panels.exists (PanelId::setupEditor))
            leaveSetupEditor();
        else
            vorpex.setMode (multiMode);
        if (auto* selector = getSetupSelector())
            selector->selectSetupNumber (number);
    }
}

void MainComp::closeWriteDialogOfLostEdit (int kind, int channel)
{
    auto* dialog = getWriteDialog();
    if (dialog == nullptr || dialog->getKind() != kind || dialog->isWriteInFlight() ||
        (kind == WriteSnd::programKind && dialog->getChannel() != channel))
        return;
    dialog->tellOfWriteInFlight();
    panels.retire (PanelId::writeDialog);
}

void MainComp::leaveSetupEditor()
{
    // Back to the setup selector, in multi mode. The instrument is told only when it is not in multi
    // mode already: leaving the editor changes nothing the player chose.
    showSetupEdit (false, 0, 0);
    placeSelector (PageIds::setupSelector);
    if (hub.playMode != multiMode)
        vorpex.setMode (multiMode);
}

void MainComp::showLibraryManager (bool show)
{
    // Library manager window (Lib_Manager_Win, its own window, deleted when hidden): show brings an
    // open one to the front or makes it at the main window's position and size; hide retires it.
    if (!show)
    {
        panels.retire (PanelId::libraryManager);
        return;
    }
    if (auto* open = getLibraryManager())
    {
        open->toFront (true);
        open->setVisible (false);
        open->setVisible (true);
        return;
    }
    auto made = std::make_unique<Lib_Manager_Win> (&vorpex);
    auto& window = *made;
    const auto mainWindow = getTopLevelComponent()->getScreenBounds();
    window.getManager().setBounds (0, 0, mainWindow.getWidth(), mainWindow.getHeight());
    window.setBounds (mainWindow.getX(), 0, mainWindow.getWidth(), mainWindow.getHeight());
    window.getManager().addChangeListener (this);
    panels.adopt (PanelId::libraryManager, std::move (made));
    window.setVisible (true);
    window.toFront (true);
}

//==============================================================================
// Dialogs that exist today.

void MainComp::showRecTrn (bool show, int mode)
{
    if (show)
    {
        if (panels.isShown (PanelId::receiveTransmit))
            return;
        auto& chooser = panels.obtain<RecTrn> (PanelId::receiveTransmit,
                                               [this] { return std::make_unique<RecTrn> (hub); });
        pageplacement::bringToFront (chooser);
        chooser.showPanel (getWidth(), getHeight(), mode);
        return;
    }
    if (panels.isShown (PanelId::receiveTransmit))
        panels.retire (PanelId::receiveTransmit);
}

void MainComp::showMidiSetup (bool show)
{
    if (show)
    {
        auto& page = panels.obtain<MIDI_Setup> (PanelId::midiSetup,
                                                [this]
                                                {
                                                    auto made = std::make_unique<MIDI_Setup>();
                                                    made->addListener (this);
                                                    return made;
                                                });
        fillMidiSetupPorts (page);
        pageplacement::bringToFront (page);
        page.setLayout (0, MidiCntrState::getAppBarHeight(), getWidth(), getHeight());
        hub.sendIdentityRequest();
        return;
    }
    if (!panels.exists (PanelId::midiSetup))
        return;
    hub.loadOrSavePortsFile (1);
    panels.retire (PanelId::midiSetup);
}

void MainComp::fillMidiSetupPorts (MIDI_Setup& page)
{
    auto* ports = hub.getPortControl();
    if (ports == nullptr)
        return;
    juce::StringArray inputs, outputs;
    ports->getInputDeviceNames (inputs);
    ports->getOutputDeviceNames (outputs);
    page.setPortLists (inputs, outputs);
    page.inputSelection = ports->currentInputIndex + 1;
    page.outputSelection = ports->currentOutputIndex + 1;
    page.thirdSelection = ports->thirdDeviceIndex + 1;
    page.inputOpen = ports->isInputOpen();
    page.outputOpen = ports->isOutputOpen();
    page.repaint();
}

void MainComp::showAboutPanel (bool show, int waitMs)
{
    if (show)
    {
        if (panels.exists (PanelId::aboutBox))
            return;
        auto& box = panels.obtain<AboutPanel> (
            PanelId::aboutBox,
            [this, waitMs] { return std::make_unique<AboutPanel> (&hub, waitMs, makeConnectionScanner); });
        box.setBounds (0, 0, getWidth(), getHeight());
        box.setAlwaysOnTop (true);
        // A component that is not on the screen yet (while it is built) takes no keyboard focus.
        box.enterModalState (isShowing());
        return;
    }
    if (auto* box = getAboutPanel())
        box->close();
    panels.retire (PanelId::aboutBox);
}

void MainComp::closeAboutPanel()
{
    showAboutPanel (false, 0);
}
