// The roads between the pages (see RoadsWindow.h): the top bar's tabs, the favourites, the program
// and organ editors and the FX chain selectors they open.

#include "Main_Class/RoadsWindow.h"

// The top bar's tabs, from page to page.
TEST_F (RoadsWindow, TheTopBarsTabs)
{
    // The rows form a ring: the mixer tab leads from the program selector to the mixer, the
    // controls tab on to the front panel controls, the multi tab to the setup selector, and the
    // program tab back to the program selector. A row added in the middle has to start on the page
    // where the one before it ends. The first row is written out because it comes in by
    // programSelectorOf with a channel; tabToTab takes a start page, that page's tab, the tab that
    // leaves it and the page where that tab lands.
    walkTwice (
        "tabs",
        { { Page::programSelector,
            zeftChannel,
            [] (W& w) { w.programSelectorOf (zeftChannel); },
            { Page::mixer },
            tabOf (AppBar::mixerTab),
            Page::mixer,
            -1 },
          tabToTab (Page::mixer, AppBar::mixerTab, AppBar::controlsTab, Page::frontPanelControls),
          tabToTab (Page::frontPanelControls, AppBar::controlsTab, AppBar::multiTab, Page::setupSelector),
          tabToTab (Page::setupSelector, AppBar::multiTab, AppBar::programTab, Page::programSelector) });
}

// The favourites of both selectors, left by their EXIT.
TEST_F (RoadsWindow, TheFavourites)
{
    // All rows are built before walkTwice runs, so the lambdas capture nothing and look up each
    // selector and button through w.main() only when they are called. The two ways back differ in
    // what is expected: the setup row ends with -1, while the program row must end on the program
    // selector with zeftChannel, the channel it was opened for.
    walkTwice (
        "favourites",
        { { Page::setupFavorites,
            -1,
            [] (W& w)
            {
                // The tab comes first so that the setup selector is the page on show when its
                // favourites button is pressed.
                w.tab (AppBar::multiTab);
                w.press (&w.main().getSetupSelector()->getFunctionButton (StpSelClass::favoritesButton));
            },
            { Page::setupSelector },
            [] (W& w) { w.press (w.main().getSetupSelector()->favorites->exitButton.get()); },
            Page::setupSelector,
            -1 },
          { Page::programFavorites,
            -1,
            [] (W& w)
            {
                // Going in through programSelectorOf ties the row to zeftChannel, which is the
                // channel expected again after EXIT.
                w.programSelectorOf (zeftChannel);
                w.press (&w.main().getProgramSelector()->getFunctionButton (iPrgSelClass::favoritesButton));
            },
            { Page::programSelector, Page::mixer },
            [] (W& w) { w.press (w.main().getProgramSelector()->favorites->exitButton.get()); },
            Page::programSelector,
            zeftChannel } });
}

// The program editor left by its EXIT and by a tab.
TEST_F (RoadsWindow, TheProgramEditorLeftByItsExitAndByATab)
{
    // The last two rows leave by the same controls tab and expect the same page, once from the
    // program selector and once from the editor itself. A tab that fails only while the editor is
    // open therefore breaks the third row and leaves the second one passing.
    walkTwice ("program_editor", { { Page::programEditor,
                                     zeftChannel,
                                     [] (W& w) { w.editorOf (zeftChannel); },
                                     {},
                                     exitOf (Page::programEditor),
                                     Page::programSelector,
                                     zeftChannel },
                                   { Page::programSelector,
                                     zeftChannel,
                                     [] (W& w) { w.programSelectorOf (zeftChannel); },
                                     { Page::mixer },
                                     tabOf (AppBar::controlsTab),
                                     Page::frontPanelControls,
                                     -1 },
                                   { Page::programEditor,
                                     zeftChannel,
                                     [] (W& w) { w.editorOf (zeftChannel); },
                                     {},
                                     tabOf (AppBar::controlsTab),
                                     Page::frontPanelControls,
                                     -1 } });
}

// The pages laid over the program editor: pads, arpeggiator and its preset picker.
TEST_F (RoadsWindow, ThePagesOverTheProgramEditor)
{
    // overTheEditor is given a page, a channel, the editor button that opens the page and the way
    // out, but no page to return to. The preset picker needs a full row because it lies one level
    // deeper: it closes to Page::programArp, not to the program editor.
    walkTwice ("program_editor_pages",
               { overTheEditor (Page::padPage, -1, ProgramEdit::padsButton, exitOf (Page::padPage)),
                 overTheEditor (Page::programArp, -1, ProgramEdit::arpButton, exitOf (Page::programArp)),
                 { Page::arpPresetPicker,
                   -1,
                   [] (W& w)
                   {
                       w.editorOf (zeftChannel);
                       w.press (&w.main().getProgramEditor()->getButton (ProgramEdit::arpButton));
                       // The preset display belongs to the arpeggiator's page inside the program
                       // editor, so this press has to follow the one on arpButton.
                       w.press (&w.main().getProgramEditor()->getArpEditor()->getPage().getPresetDisplay());
                   },
                   { Page::programArp, Page::programEditor },
                   [] (W& w) {
                       // The point 20, 20 has to stay clear of the list. If the list is moved or
                       // enlarged to cover it, the click no longer lands on the cover and the
                       // picker is not left this way. The result of find is dereferenced, so the
                       // picker must already be open here.
                       w.click (*w.find (Page::arpPresetPicker), { 20, 20 });
                   }, // the cover beside the list
                   Page::programArp,
                   -1 } });
}

// The program editor's layer import and virtual parameter table, each left by its own way out.
TEST_F (RoadsWindow, TheProgramEditorsImportAndParameterTable)
{
    walkTwice (
        "program_dialogs",
        { { Page::layerImport,
            -1,
            [] (W& w)
            {
                w.editorOf (zeftChannel);
                // This replaces the showing of the pop-up menu: the menu itself is ignored and the
                // callback is called at once with 1, so the walk never waits for somebody to
                // choose. It has to be set before importLayerButton is pressed. The number must
                // not be 0, which in JUCE means that a menu was dismissed without a choice.
                w.main().getProgramEditor()->menuShower =
                    [] (const juce::PopupMenu&, std::function<void (int)> chosen)
                { chosen (1); }; // "Copy to Layer 1"
                w.press (&w.main().getProgramEditor()->getButton (ProgramEdit::importLayerButton));
            },
            {},
            [] (W& w) { w.press (&w.main().getLayerImportDialog()->getExitButton()); },
            Page::programEditor,
            zeftChannel },
          overTheEditor (Page::virtualParameterTable, zeftChannel, ProgramEdit::infoButton,
                         [] (W& w) { w.press (&w.main().getVirtualParameterTable()->getExitButton()); }) });
}

// The program editor's data entry and write dialog, each left by its own way out.
TEST_F (RoadsWindow, TheProgramEditorsDataEntryAndWriteDialog)
{
    // The data entry has a full row since it is opened from a control on the editor's common page,
    // not from one of the ProgramEdit buttons that overTheEditor takes. The write dialog is left
    // through its cancel button, not by confirming the write.
    walkTwice ("program_dialogs_2",
               { { Page::dataEntry,
                   -1,
                   [] (W& w)
                   {
                       w.editorOf (zeftChannel);
                       w.press (&w.main().getProgramEditor()->getCommonPage().getControl (
                           ProgComm_CommonCont::pitchBendUp));
                   },
                   { Page::programEditor },
                   [] (W& w) {
                       // The way out is a click at x 10, y 300 on the data entry itself, not on a
                       // named button. A change of layout that puts a control under that point
                       // changes what this click does.
                       w.click (*w.main().getDataEntry(), { 10, 300 });
                   },
                   Page::programEditor,
                   zeftChannel },
                 overTheEditor (Page::writeDialog, -1, ProgramEdit::writeButton,
                                [] (W& w) {
                                    w.press (w.main().getWriteDialog()->getButton (WriteSnd::cancelButton));
                                }) });
}

// The FX chain selector from the program editor, left by its EXIT and by a tab: a tab must not
// bring back the page it was opened from.
TEST_F (RoadsWindow, TheEditorsFxChainSelectorLeftByItsExitAndByATab)
{
    // Both rows come in the same way and differ only in how they leave. EXIT must give back the
    // editor with zeftChannel, while the multi tab must end on the setup selector, a page that
    // cannot be mistaken for the editor coming back.
    walkTwice ("fx_chain_selector", { { Page::fxChainSelector,
                                        zeftChannel,
                                        [] (W& w) { w.editorChainSelector(); },
                                        {},
                                        [] (W& w) { w.pressFxChainSelectorExit(); },
                                        Page::programEditor,
                                        zeftChannel },
                                      { Page::fxChainSelector,
                                        zeftChannel,
                                        [] (W& w) { w.editorChainSelector(); },
                                        {},
                                        tabOf (AppBar::multiTab),
                                        Page::setupSelector,
                                        -1 } });
}

// The FX chain selector from the mixer, left by its EXIT and by a tab.
TEST_F (RoadsWindow, TheMixersFxChainSelectorLeftByItsExitAndByATab)
{
    // Here EXIT must lead to the mixer, though the same selector returns to the program editor
    // when it was opened from there, so the way back depends on the opener. The second row uses
    // the controls tab because the mixer tab would prove nothing: ending on the mixer could
    // equally be the selector returning to its opener.
    walkTwice ("fx_chain_selector_mixer", { { Page::fxChainSelector,
                                              zeftChannel,
                                              [] (W& w) { w.mixerChainSelector(); },
                                              {},
                                              [] (W& w) { w.pressFxChainSelectorExit(); },
                                              Page::mixer,
                                              -1 },
                                            { Page::fxChainSelector,
                                              zeftChannel,
                                              [] (W& w) { w.mixerChainSelector(); },
                                              {},
                                              tabOf (AppBar::controlsTab),
                                              Page::frontPanelControls,
                                              -1 } });
}

// The FX-slot pop-up, from EDIT in the chain selector of either program editor, left by its EXIT and
// by a tab: a tab must not bring back the editor it was opened over.
TEST_F (RoadsWindow, TheFxSlotPopUpLeftByItsExitAndByATab)
{
    // Although the pop-up is reached through the chain selector, its EXIT is expected to end on
    // the program editor with zeftChannel, not on the chain selector.
    walkTwice ("fx_popup",
               { { Page::fxPopup,
                   -1,
                   [] (W& w) { w.editorFxPopup(); },
                   { Page::programEditor },
                   [] (W& w) { w.press (&w.main().getFxPopup()->getExitButton()); },
                   Page::programEditor,
                   zeftChannel },
                 { Page::fxPopup,
                   -1,
                   [] (W& w) { w.editorFxPopup(); },
                   { Page::programEditor },
                   tabOf (AppBar::mixerTab),
                   Page::mixer,
                   -1 },
                 { Page::fxPopup,
                   -1,
                   [] (W& w)
                   {
                       w.organChainSelector();
                       // The chain selector must be open before its EDIT button can be fetched.
                       // Its getFunctionButton result is passed to press as it is, whereas the
                       // setup and program selectors' results need their address taken.
                       w.press (w.main().getFxChainSelector()->getFunctionButton (FxcSelClass::editIndex));
                   },
                   { Page::organEditor },
                   tabOf (AppBar::programTab),
                   Page::programSelector,
                   -1 } });
}

// The organ editor and its arpeggiator.
TEST_F (RoadsWindow, TheOrganEditorAndItsArpeggiator)
{
    // The two EXITs each go back one level: from the arpeggiator to the organ editor, and from the
    // organ editor to the program selector. Both must keep organChannel.
    walkTwice ("organ_editor",
               { { Page::organEditor,
                   organChannel,
                   [] (W& w) { w.editorOf (organChannel); },
                   {},
                   exitOf (Page::organEditor),
                   Page::programSelector,
                   organChannel },
                 { Page::organArp,
                   -1,
                   [] (W& w)
                   {
                       w.editorOf (organChannel);
                       // The organ editor's buttons are indexed by ProgramYH4Edit, not by the
                       // ProgramEdit names used for the other editor, so the two sets must not be
                       // mixed.
                       w.press (&w.main().getOrganEditor()->getButton (ProgramYH4Edit::arpButton));
                   },
                   { Page::organEditor },
                   exitOf (Page::organArp),
                   Page::organEditor,
                   organChannel } });
}

// The organ editor's chain selector, left by its EXIT and by a tab.
TEST_F (RoadsWindow, TheOrganEditorsChainSelector)
{
    // EXIT must return to the organ editor with organChannel, a third way back for the same
    // selector page beside the program editor and the mixer. Both rows also list
    // Page::organEditor, where the rows for the other two openers leave that list empty.
    walkTwice ("organ_chain_selector", { { Page::fxChainSelector,
                                           organChannel,
                                           [] (W& w) { w.organChainSelector(); },
                                           { Page::organEditor },
                                           [] (W& w) { w.pressFxChainSelectorExit(); },
                                           Page::organEditor,
                                           organChannel },
                                         { Page::fxChainSelector,
                                           organChannel,
                                           [] (W& w) { w.organChainSelector(); },
                                           { Page::organEditor },
                                           tabOf (AppBar::controlsTab),
                                           Page::frontPanelControls,
                                           -1 } });
}
