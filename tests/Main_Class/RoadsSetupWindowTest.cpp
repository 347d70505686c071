// The roads between the pages (see RoadsWindow.h): the setup editor, what the top bar opens over the
// pages, the receive chooser, the selector family and the program-mode page.

#include "Main_Class/RoadsWindow.h"

// The setup editor left by its EXIT, and its MIX page.
TEST_F (RoadsWindow, TheSetupEditorAndItsMixPage)
{
    walkTwice ("setup_editor",
               { { Page::setupEditor,
                   -1,
                   [] (W& w) { w.setupEditor(); },
                   {},
                   [] (W& w) { w.press (&w.main().getSetupEditor()->getExitButton()); },
                   Page::setupSelector,
                   -1 },
                 { Page::setupEditor,
                   -1,
                   [] (W& w)
                   {
                       w.setupEditor();
                       w.press (&w.main().getSetupEditor()->getPageButton (1)); // MIX
                   },
                   {},
                   [] (W& w) { w.press (&w.main().getSetupEditor()->getPageButton (8)); }, // KNOB
                   Page::setupEditor,
                   -1 } });
}

// The setup editor's COMMON and MULTI FX pages.
TEST_F (RoadsWindow, TheSetupEditorsCommonAndMultiFxPages)
{
    walkTwice ("setup_editor_pages", { setupPageRoad (2), // COMMON
                                       setupPageRoad (3) });
}

// The setup editor's controller pages: WHEEL, SW PEDAL and CC PEDAL.
TEST_F (RoadsWindow, TheSetupEditorsWheelAndPedalPages)
{
    walkTwice ("setup_controllers", { setupPageRoad (4), setupPageRoad (5), setupPageRoad (6) });
}

// The setup editor's controller pages: SWITCH and KNOB.
TEST_F (RoadsWindow, TheSetupEditorsSwitchAndKnobPages)
{
    walkTwice ("setup_controllers_2", { setupPageRoad (7), setupPageRoad (8) });
}

// The setup editor's arpeggiator, zone import and write dialog.
TEST_F (RoadsWindow, TheSetupEditorsDialogs)
{
    walkTwice ("setup_dialogs",
               { { Page::setupArp,
                   -1,
                   [] (W& w)
                   {
                       w.setupEditor();
                       w.press (&w.main().getSetupEditor()->getPageButton (9)); // ARP
                   },
                   { Page::setupEditor },
                   exitOf (Page::setupArp),
                   Page::setupEditor,
                   -1 },
                 { Page::zoneImport,
                   -1,
                   [] (W& w)
                   {
                       w.setupEditor();
                       w.press (&w.main().getSetupEditor()->getImportButton());
                   },
                   {},
                   [] (W& w) { w.press (&w.main().getZoneImport()->getDoneButton()); },
                   Page::setupEditor,
                   -1 },
                 { Page::writeDialog,
                   -1,
                   [] (W& w)
                   {
                       w.setupEditor();
                       w.press (&w.main().getSetupEditor()->getWriteButton());
                   },
                   { Page::setupEditor },
                   [] (W& w) { w.press (w.main().getWriteDialog()->getButton (WriteSnd::cancelButton)); },
                   Page::setupEditor,
                   -1 } });
}

// What the top bar opens over the pages: the keyboard drawer and the MIDI set-up page.
TEST_F (RoadsWindow, TheKeyboardAndTheMidiSetUpOverThePages)
{
    walkTwice ("over_others", { { Page::keyboard,
                                  -1,
                                  [] (W& w)
                                  {
                                      w.tab (AppBar::mixerTab);
                                      w.tab (AppBar::keysTab);
                                  },
                                  { Page::mixer },
                                  tabOf (AppBar::keysTab),
                                  Page::mixer,
                                  -1 },
                                { Page::midiSetup,
                                  -1,
                                  [] (W& w)
                                  {
                                      w.tab (AppBar::mixerTab);
                                      w.tab (AppBar::midiTab);
                                  },
                                  { Page::mixer },
                                  [] (W& w) { w.press (&w.main().getMidiSetup()->getOkButton()); },
                                  Page::mixer,
                                  -1 } });
}

// What the top bar opens over the pages: the about box and the library manager.
TEST_F (RoadsWindow, TheAboutBoxAndTheLibraryManagerOverThePages)
{
    walkTwice ("over_others_2",
               { { Page::aboutBox,
                   -1,
                   [] (W& w)
                   {
                       w.tab (AppBar::mixerTab);
                       w.press (w.main().getAppBar()->getAboutButton());
                   },
                   { Page::mixer },
                   [] (W& w) { w.press (w.main().getAboutPanel()); },
                   Page::mixer,
                   -1 },
                 { Page::libraryManager,
                   -1,
                   [] (W& w)
                   {
                       w.tab (AppBar::mixerTab);
                       w.main().handleAppBarCommand (AppBar::libraryCommand); // the bar's menu offers it
                       w.settle();
                   },
                   {},
                   [] (W& w) { w.press (&w.main().getLibraryManager()->getManager().getDoneButton()); },
                   Page::mixer,
                   -1 } });
}

// RECEIVE DATA on the MIDI set-up page: the receive chooser and its transfer dialog.
TEST_F (RoadsWindow, TheReceiveChooserAndItsTransferDialog)
{
    walkTwice ("receive", { { Page::receiveChooser,
                              -1,
                              [] (W& w) { w.receiveChooser(); },
                              { Page::mixer },
                              [] (W& w) { w.press (&w.main().getRecTrn()->getButton (0)); }, // EXIT
                              Page::mixer,
                              -1 },
                            // CANCEL returns to the chooser, which keeps the window to itself until its EXIT.
                            { Page::transferDialog,
                              -1,
                              [] (W& w)
                              {
                                  w.receiveChooser();
                                  w.press (&w.main().getRecTrn()->getButton (2)); // Programs
                              },
                              { Page::receiveChooser, Page::mixer },
                              [] (W& w)
                              {
                                  w.press (&w.main().getRecTrn()->getTransferDialog()->getCancelButton());
                                  // The chooser closes the dialog a moment later.
                                  EXPECT_TRUE (testutil::pumpUntil (
                                      [&w] { return w.main().getRecTrn()->getTransferDialog() == nullptr; }));
                                  w.expectShown (Page::receiveChooser, -1, { Page::mixer }, "CANCEL");
                                  w.press (&w.main().getRecTrn()->getButton (0)); // EXIT
                              },
                              Page::mixer,
                              -1 } });
}

// The key map, intonation and shift pattern selectors, each left by a tab.
TEST_F (RoadsWindow, TheSelectorFamilyLeftByATab)
{
    walkTwice ("selector_family",
               { selectorRoad (
                     Page::keyMapSelector, MainComp::keyMapType, [] (W& w) { w.setupEditor(); },
                     AppBar::mixerTab, Page::mixer),
                 selectorRoad (
                     Page::intonationSelector, MainComp::intonationType,
                     [] (W& w) { w.editorOf (zeftChannel); }, AppBar::controlsTab, Page::frontPanelControls),
                 selectorRoad (Page::shiftPatternSelector, MainComp::shiftPatternType,
                               tabOf (AppBar::multiTab), AppBar::programTab, Page::programSelector) });
}

// The velocity pattern, song and algorithm selectors, each left by a tab.
TEST_F (RoadsWindow, MoreOfTheSelectorFamilyLeftByATab)
{
    walkTwice (
        "selector_family_2",
        { selectorRoad (
              Page::velocityPatternSelector, MainComp::velocityPatternType,
              [] (W& w) { w.programSelectorOf (zeftChannel); }, AppBar::multiTab, Page::setupSelector),
          selectorRoad (Page::songSelector, MainComp::songType, tabOf (AppBar::controlsTab), AppBar::mixerTab,
                        Page::mixer),
          selectorRoad (
              Page::algorithmSelector, MainComp::algorithmType, [] (W& w) { w.editorOf (organChannel); },
              AppBar::controlsTab, Page::frontPanelControls) });
}

// PARAMETERS: once opened, the program-mode page comes back with every program selector of the run
// (it is closed for good only with the program selector), so it is entered, left by MULTI, and
// entered again by PROGRAM after the setup selector, then on the organ's channel.
TEST_F (RoadsWindow, TheProgramModePageComesBackWithTheProgramSelector)
{
    const Road parameters{ Page::programMainPage,
                           -1,
                           [] (W& w)
                           {
                               w.programSelectorOf (zeftChannel);
                               w.press (&w.main().getProgramSelector()->getFunctionButton (
                                   iPrgSelClass::parametersButton));
                           },
                           { Page::programSelector },
                           tabOf (AppBar::multiTab),
                           Page::setupSelector,
                           -1 };
    walkTwice ("program_mode", { parameters });
    if (HasFailure())
        return;
    tab (AppBar::programTab);
    expectShown (Page::programMainPage, -1, { Page::programSelector }, "PROGRAM after PARAMETERS");

    // On the organ's channel the page shows the drawbars and the organ switches.
    programSelectorOf (organChannel);
    expectShown (Page::programMainPage, -1, { Page::programSelector, Page::mixer }, "the organ's channel");
    expectWhole (parameters, "default_size_road_program_mode_organ.png");
}
