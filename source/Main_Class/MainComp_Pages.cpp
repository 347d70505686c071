// Page switching: which page each code opens, the order in which every page closes before another
// opens, and how closing a page shows again the one it was opened from. Each page is one row of
// pageRows; showPanel, closeAllPanels and placeSelector only read the rows.

#include "Main_Class/MainComp.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"
#include "panels/ChMixerComp.h"
#include "panels/KeyBrd.h"
#include "panels/kontrols.h"
#include "program_edit/ProgramEdit.h"
#include "program_edit/ProgramYH4Edit.h"
#include "selectors/ObjSelPage.h"
#include "selectors/StpSelClass.h"
#include "selectors/iPrgSelClass.h"
#include "setup_edit/SetupEdit.h"

namespace
{
// The page of an entry shown again, when the entry holds a page of that class.
template <typename Page, typename Restore> void restoreAs (MainComp& main, PanelId id, Restore&& restore)
{
    if (auto* page = main.getPanels().get<Page> (id))
        restore (*page);
}

// Pages that come back by their own restore: at their remembered bounds, and the selectors with
// their page code recorded as when they opened.
template <typename Page> void restoreOwn (MainComp& main, PanelId id)
{
    restoreAs<Page> (main, id, [] (Page& page) { page.restorePanel(); });
}

template <typename Editor> void restoreEditor (MainComp& main, PanelId id, juce::Rectangle<int> area)
{
    restoreAs<Editor> (main, id,
                       [area] (Editor& editor) { editor.showForChannel (editor.getChannel(), area); });
}
} // namespace

// a is a channel or zone and b an object number or second value, as showPanel passes them on.
const MainComp::PageRow MainComp::pageRows[] = {
    // Over the other pages: the about box (b its connection wait), the MIDI set-up page and the
    // keyboard drawer. A page change closes only the drawer (the last row).
    { aboutCode,
      PanelId::aboutBox,
      OpenBy::overOthers,
      {},
      [] (MainComp& m, bool show, int, int, int b) { m.showAboutPanel (show, b); },
      CloseWhen::never,
      nullptr,
      nullptr },
    { midiSetupCode,
      PanelId::midiSetup,
      OpenBy::overOthers,
      {},
      [] (MainComp& m, bool show, int, int, int) { m.showMidiSetup (show); },
      CloseWhen::never,
      nullptr,
      nullptr },
    // Only closes every page.
    { closeAllCode, PanelId::count, OpenBy::pageCode, {}, nullptr, CloseWhen::never, nullptr, nullptr },
    // The data-entry panel edits a control of one of the pages below: it closes before any of them
    // is hidden or deleted.
    { noPageCode,
      PanelId::dataEntry,
      OpenBy::nothing,
      {},
      nullptr,
      CloseWhen::always,
      [] (MainComp& m) { m.showIControl (false, nullptr); },
      nullptr },
    { PageIds::frontPanelControls,
      PanelId::frontPanelControls,
      OpenBy::pageCode,
      {},
      [] (MainComp& m, bool show, int, int, int) { m.showKontrols (show); },
      CloseWhen::whenShown,
      [] (MainComp& m) { m.showKontrols (false); },
      &restoreOwn<kontrols> },
    { PageIds::mixer,
      PanelId::mixer,
      OpenBy::pageCode,
      {},
      [] (MainComp& m, bool show, int, int, int) { m.showMixer (show); },
      CloseWhen::whenShown,
      [] (MainComp& m) { m.showMixer (false); },
      [] (MainComp& m, PanelId id)
      {
          restoreAs<ChMixerComp> (m, id,
                                  [&m] (ChMixerComp& mixer)
                                  {
                                      mixer.restorePanel();
                                      // The window may have changed its size while the mixer was hidden.
                                      m.layOutMixer();
                                  });
      } },
    { PageIds::setupEditor,
      PanelId::setupEditor,
      OpenBy::pageCode,
      {},
      [] (MainComp& m, bool show, int, int a, int b) { m.showSetupEdit (show, a, b); },
      CloseWhen::whenShown,
      [] (MainComp& m) { m.showSetupEdit (false, 0, 0); },
      [] (MainComp& m, PanelId id)
      { restoreAs<SetupEdit> (m, id, [] (SetupEdit& e) { e.restorePanel (0); }); } },
    // The code of the program editor only closes every page: the editor opens through
    // openProgramEdit. Another page opening hides both editors and nothing more: the program
    // selector (and its mixer strip) comes back only from the editor's own EXIT and after a write.
    // The organ editor's row leaves its closing to this one.
    { PageIds::programEditor,
      PanelId::programEditor,
      OpenBy::pageCode,
      {},
      nullptr,
      CloseWhen::whenAnEditorShown,
      [] (MainComp& m) { m.hideProgramEditors(); },
      [] (MainComp& m, PanelId id) { restoreEditor<ProgramEdit> (m, id, m.pageArea()); } },
    { PageIds::organEditor,
      PanelId::organEditor,
      OpenBy::nothing,
      {},
      nullptr,
      CloseWhen::never,
      nullptr,
      [] (MainComp& m, PanelId id) { restoreEditor<ProgramYH4Edit> (m, id, m.pageArea()); } },
    { noPageCode,
      PanelId::virtualParameterTable,
      OpenBy::nothing,
      {},
      nullptr,
      CloseWhen::whenShown,
      [] (MainComp& m) { m.panels.retire (PanelId::virtualParameterTable); },
      nullptr },
    { noPageCode,
      PanelId::zoneImport,
      OpenBy::nothing,
      {},
      nullptr,
      CloseWhen::whenExists,
      [] (MainComp& m) { m.panels.retire (PanelId::zoneImport); },
      nullptr },
    { PageIds::fxPopup,
      PanelId::fxPopup,
      OpenBy::nothing,
      {},
      nullptr,
      CloseWhen::whenOpen,
      [] (MainComp& m) { m.showFxEdit (false, 0, 0, 0); },
      nullptr },
    // The selectors. Closing one goes back to the page before it. No event of the program asks for
    // the algorithm selector; opened, it shows without a grid.
    { PageIds::algorithmSelector,
      PanelId::algorithmSelector,
      OpenBy::objectType,
      { algorithmType },
      [] (MainComp& m, bool show, int, int a, int b) { m.showAlgSel (show, 0, a, b); },
      CloseWhen::whenOpen,
      [] (MainComp& m) { m.showAlgSel (false, 0, 0, 0); },
      &restoreOwn<ObjSelPage> },
    // The FX chain selector of a slot: made for each opening, so nothing shows it again.
    { PageIds::fxChainSelector,
      PanelId::fxChainSelector,
      OpenBy::objectType,
      { fxInsertType, fxAux1Type, fxAux2Type },
      [] (MainComp& m, bool show, int slotKind, int a, int b) { m.showFxcSel (show, slotKind, a, b, false); },
      CloseWhen::whenOpen,
      [] (MainComp& m) { m.showFxcSel (false, 0, 0, 0, false); },
      nullptr },
    { PageIds::keyMapSelector,
      PanelId::keyMapSelector,
      OpenBy::objectType,
      { keyMapType },
      [] (MainComp& m, bool show, int, int a, int b) { m.showKmpSel (show, a, b); },
      CloseWhen::whenOpen,
      [] (MainComp& m) { m.showKmpSel (false, 0, 0); },
      &restoreOwn<ObjSelPage> },
    { PageIds::intonationSelector,
      PanelId::intonationSelector,
      OpenBy::objectType,
      { intonationType },
      [] (MainComp& m, bool show, int, int a, int b) { m.showPatInSel (show, a, b); },
      CloseWhen::whenOpen,
      [] (MainComp& m) { m.showPatInSel (false, 0, 0); },
      &restoreOwn<ObjSelPage> },
    { PageIds::shiftPatternSelector,
      PanelId::shiftPatternSelector,
      OpenBy::objectType,
      { shiftPatternType },
      [] (MainComp& m, bool show, int, int a, int b) { m.showPatShSel (show, a, b); },
      CloseWhen::whenOpen,
      [] (MainComp& m) { m.showPatShSel (false, 0, 0); },
      &restoreOwn<ObjSelPage> },
    { PageIds::velocityPatternSelector,
      PanelId::velocityPatternSelector,
      OpenBy::objectType,
      { velocityPatternType },
      [] (MainComp& m, bool show, int, int a, int b) { m.showPatVlSel (show, a, b); },
      CloseWhen::whenOpen,
      [] (MainComp& m) { m.showPatVlSel (false, 0, 0); },
      &restoreOwn<ObjSelPage> },
    // The program selector. Closing it closes the program-mode main page for good; every other
    // page change only hides that page until the program selector shows again.
    { PageIds::programSelector,
      PanelId::programSelector,
      OpenBy::objectType,
      { programType },
      [] (MainComp& m, bool show, int, int a, int b)
      {
          m.showProgramSelector (show, a, b);
          if (!show)
              m.panels.keptOpenEnds (PanelId::programMainPage);
      },
      CloseWhen::whenShown,
      [] (MainComp& m) { m.showProgramSelector (false, 0, 0); },
      &restoreOwn<iPrgSelClass> },
    { PageIds::setupSelector,
      PanelId::setupSelector,
      OpenBy::objectType,
      { setupType },
      [] (MainComp& m, bool show, int, int a, int b) { m.showStpSel (show, a, b); },
      CloseWhen::whenOpen,
      [] (MainComp& m) { m.showStpSel (false, 0, 0); },
      &restoreOwn<StpSelClass> },
    { PageIds::songSelector,
      PanelId::songSelector,
      OpenBy::objectType,
      { songType },
      [] (MainComp& m, bool show, int, int a, int b) { m.showSngSel (show, a, b); },
      CloseWhen::whenOpen,
      [] (MainComp& m) { m.showSngSel (false, 0, 0); },
      &restoreOwn<ObjSelPage> },
    // Every page change closes the keyboard drawer.
    { keyboardCode,
      PanelId::count,
      OpenBy::overOthers,
      {},
      [] (MainComp& m, bool show, int, int, int) { m.setKeyboardVisible (show); },
      CloseWhen::always,
      [] (MainComp& m)
      {
          // Closing a drawer that is closed would only lay every page out again.
          if (m.getKeyboard() != nullptr && m.getKeyboard()->isVisible())
              m.setKeyboardVisible (false);
      },
      nullptr },
};

const MainComp::PageRow* MainComp::findPageRow (OpenBy openBy, int code, int objectType) noexcept
{
    for (const auto& row : pageRows)
        if (row.openBy == openBy &&
            (openBy == OpenBy::objectType ? row.objectTypes.contains (objectType) : row.code == code))
            return &row;
    return nullptr;
}

bool MainComp::isClosing (const PageRow& row) const
{
    switch (row.closeWhen)
    {
        case CloseWhen::never:
            return false;
        case CloseWhen::always:
            return true;
        case CloseWhen::whenShown:
            return panels.isShown (row.panel);
        case CloseWhen::whenOpen:
            return panels.isOpen (row.panel);
        case CloseWhen::whenExists:
            return panels.exists (row.panel);
        case CloseWhen::whenAnEditorShown:
            return panels.isShown (PanelId::programEditor) || panels.isShown (PanelId::organEditor);
    }
    return false;
}

void MainComp::showPanel (int code, bool show, int objectType, int a, int b)
{
    if (const auto* row = findPageRow (OpenBy::overOthers, code, objectType))
    {
        row->open (*this, show, objectType, a, b);
        return;
    }
    closeAllPanels();
    if (const auto* row = findPageRow (OpenBy::pageCode, code, objectType))
    {
        if (row->open != nullptr)
            row->open (*this, show, objectType, a, b);
        return;
    }
    if (const auto* row = findPageRow (OpenBy::objectType, code, objectType))
        row->open (*this, show, objectType, a, b);
}

void MainComp::closeAllPanels()
{
    // Each condition is read when its row comes: a row may close a page of a later row.
    const juce::ScopedValueSetter<bool> closing (closingAllPanels, true);
    for (const auto& row : pageRows)
        if (row.close != nullptr && isClosing (row))
            row.close (*this);
}

void MainComp::placeSelector (int code)
{
    // Page codes without a way back (the FX chain selector, the FX-slot pop-up, 0) show nothing.
    if (closingAllPanels)
        return;
    for (const auto& row : pageRows)
        if (row.code == code && row.restore != nullptr)
        {
            row.restore (*this, row.panel);
            return;
        }
}

void MainComp::deleteAllPanels()
{
    if (auto* box = getAboutPanel())
        box->close();
    // In the order of the panel entries, after the data-entry panel: the control it edits lives in
    // one of the others.
    panels.destroy (PanelId::dataEntry);
    for (int i = 0; i < (int) PanelId::count; ++i)
    {
        const auto id = (PanelId) i;
        if (id == PanelId::dataEntry)
            continue;
        panels.destroy (id);
        // The on-screen keyboard goes after the velocity-pattern selector.
        if (id == PanelId::velocityPatternSelector)
            deleteKeyboard();
    }
    panels.deleteRetired();
    appBar.reset();
    appFoot.reset();
}
