// The write dialog in the desktop window over the simulated instrument: a program editor's WRITE
// opens it over the window with the first free slot chosen, its category goes to the instrument at
// once, and WRITE names the slot on the instrument and reads it back into the local bank.

#include "Main_Class/WriteDialogWindow.h"

TEST_F (WriteDialogWindow, WriteShowsTheDialogOverTheWindowWithTheFirstFreeSlotChosen)
{
    hub().setCurrentChannel (channel3);
    instrument->clearLog();
    auto& dialog = pressEditorsWrite();
    EXPECT_TRUE (dialog.isShowing());
    EXPECT_EQ (dialog.getBounds(), main().getLocalBounds());
    EXPECT_EQ (dialog.getButton (WriteSnd::writeButton)->getBounds(),
               juce::Rectangle<int> (759, 520, 80, 36));
    EXPECT_EQ (dialog.getGrid().getBounds(), juce::Rectangle<int> (445, 144, 274, 578));
    EXPECT_EQ (dialog.getGrid().getSelectedId(), 4098);
    EXPECT_EQ (dialog.getDisplay().getObjectId(), 4098);
    EXPECT_EQ (dialog.getDisplay().getName(), "Full Drawbars");
    // The virtual parameters of the current channel's program are asked for.
    EXPECT_TRUE (instrumentGot (
        [] (const Bytes& m) {
            return m == Bytes{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x00, 0x00, 0x03, 0x04, 0x00, 0x00, 0xF7 };
        }));

    const auto image = snapshot();
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "write_dialog_window.png").existsAsFile());
    // The translucent layer over the window, the dialog's panel, the black box behind the display.
    const auto panelPixel = image.getPixelAt (900, 700);
    EXPECT_EQ (panelPixel.getRed(), panelPixel.getBlue());
    EXPECT_NEAR (panelPixel.getRed(), 0x2a, 10);
    EXPECT_EQ (image.getPixelAt (100, 80), juce::Colours::black) << "the box behind the display";
    const auto outside = image.getPixelAt (20, 20);
    EXPECT_LT (outside.getBrightness(), 0.2f);

    // CANCEL through the window closes it; nothing was written, so nothing is said.
    click (*dialog.getButton (WriteSnd::cancelButton));
    EXPECT_TRUE (testutil::pumpUntil ([this] { return main().getWriteDialog() == nullptr; }));
    EXPECT_TRUE (boxes.notices.empty());
}

TEST_F (WriteDialogWindow, MainCategoryFourGoesToTheInstrumentOnTheChannel)
{
    auto& dialog = pressEditorsWrite();
    dialog.menuShower = [] (const juce::PopupMenu& menu, std::function<void (int)> chosen)
    {
        ASSERT_GE (menu.getNumItems(), organCategory + 1);
        chosen (organCategory + 1); // "ORGAN"
    };
    instrument->clearLog();
    click (*dialog.getButton (WriteSnd::mainCategoryButton));

    ASSERT_TRUE (testutil::pumpUntil ([this] { return !instrument->getControllerCommands().empty(); }));
    const SimulatedTransfer::ControllerCommand expected{ channel3, { { 1, 0, 0, 0, 0 } }, organCategory };
    EXPECT_EQ (instrument->getControllerCommands().back(), expected);
    // On MIDI channel 4: 110 = 1, 111 to 114 = 0, 118 = 64, 119 = 4.
    std::vector<Bytes> controllers;
    for (const auto& m : instrument->getLog())
        if (m.size() == 3 && m[0] == 0xB3)
            controllers.push_back (m);
    EXPECT_EQ (controllers, (std::vector<Bytes>{ { 0xB3, 110, 1 },
                                                 { 0xB3, 111, 0 },
                                                 { 0xB3, 112, 0 },
                                                 { 0xB3, 113, 0 },
                                                 { 0xB3, 114, 0 },
                                                 { 0xB3, 118, 64 },
                                                 { 0xB3, 119, 4 } }));
    EXPECT_EQ (dialog.getDisplay().getCategory(), organCategory);
}

TEST_F (WriteDialogWindow, WriteNamesTheSlotThenReadsItBackIntoTheBank)
{
    // The instrument stores its edit buffer (program 12's data) under the name it is given.
    const Bytes data = afterName (programTwelve);
    instrument->keepWrites (ObjProgramBankClass::typeCode, data);
    auto& dialog = pressEditorsWrite();
    dialog.getDisplay().setName ("Organ Two");
    ASSERT_FALSE (programs().exists (4098));
    instrument->clearLog();

    click (*dialog.getButton (WriteSnd::writeButton));
    const auto isOpen = [] (const Bytes& m)
    { return SimulatedTransfer::isOpenObject (m) && SimulatedTransfer::numberOf (m) == 4098; };
    // The delay before the open request is the dialog's timer (WriteDialog tests check its interval);
    // the framework's timers may fire early by the time their thread slept, so no clock is read here.
    ASSERT_TRUE (instrumentGot (isOpen));

    // First the slot read (the local bank holds 4098 empty), then the name for slot 4098 (32, 2) of
    // channel 3's edit buffer, then the read-back's open request.
    ASSERT_TRUE (instrumentGot (isOpen, 2));
    const auto log = instrument->getLog();
    const auto read = std::find_if (log.begin(), log.end(), isOpen);
    const auto name = std::find_if (log.begin(), log.end(), isNameMessage);
    ASSERT_NE (name, log.end());
    const auto open = std::find_if (name, log.end(), isOpen);
    EXPECT_LT (read - log.begin(), name - log.begin());
    EXPECT_LT (name - log.begin(), open - log.begin());
    EXPECT_EQ (Bytes (name->begin() + 5, name->begin() + 12), (Bytes{ 0x02, 32, 2, channel3, 0, 0, 0x11 }));
    EXPECT_EQ (nameMessageText (*name), "Organ Two");

    // The read-back stores the object; then the dialog closes.
    ASSERT_TRUE (testutil::pumpUntil ([this] { return main().getWriteDialog() == nullptr; }));
    EXPECT_EQ (programs().getName (4098).trimEnd(), "Organ Two");
    EXPECT_EQ (testutil::toVector (programs().getObjectAfterName (4098)), data);
}

TEST_F (WriteDialogWindow, TheWheelMovesTheDestinationListFromTheRowItOpenedOn)
{
    // Only 4096 is used: the dialog proposes 4097, one row down its list.
    programs().removeObjectBytes (4097);
    auto& dialog = pressEditorsWrite();
    auto& grid = dialog.getGrid();
    ASSERT_EQ (dialog.getDisplay().getObjectId(), 4097);
    ASSERT_EQ (grid.getFirstRow(), 1);
    // The player's wheel over the list, one notch at a time; the thumb follows every turn (its travel
    // shared out over the 4096 - 17 rows that can come first).
    const auto thumbFor = [&grid] (int row)
    { return (int) ((float) row / ((float) (grid.getItemCount() - 17) / (578.0f - 43.0f))); };
    const juce::Point<int> overTheRows{ 100, 200 };
    struct Turn
    {
        bool up;
        int firstRow;
    };
    int turn = 0;
    for (const auto& t : { Turn{ true, 0 }, Turn{ true, 0 }, Turn{ false, 1 }, Turn{ false, 2 },
                           Turn{ true, 1 }, Turn{ false, 2 } })
    {
        turnWheel (grid, overTheRows, t.up);
        ++turn;
        EXPECT_EQ (grid.getFirstRow(), t.firstRow) << "turn " << turn;
        EXPECT_EQ (grid.getScrollPosition(), t.firstRow) << "turn " << turn;
        EXPECT_EQ (grid.getThumbY(), thumbFor (t.firstRow)) << "turn " << turn;
    }
    screenshot ("write_dialog_list_after_the_wheel.png");

    // The top row the player sees now is 4098: a click on it chooses it, and WRITE names that slot.
    click (grid, { 100, grid.getRowHeight() / 2 });
    ASSERT_EQ (dialog.getDisplay().getObjectId(), 4098);
    instrument->clearLog();
    click (*dialog.getButton (WriteSnd::writeButton));
    ASSERT_TRUE (instrumentGot (isNameMessage));
    const auto log = instrument->getLog();
    const auto name = std::find_if (log.begin(), log.end(), isNameMessage);
    ASSERT_NE (name, log.end());
    EXPECT_EQ (nameMessageNumber (*name), 4098);
}

TEST_F (WriteDialogWindow, OnAUsedSlotTheDialogClosesOnlyWhenTheReadBackStoresTheSlot)
{
    auto& dialog = pressEditorsWrite();
    juce::Component::SafePointer<WriteSnd> safeDialog (&dialog);
    pickTheUsedSlot (dialog);
    ASSERT_EQ (dialog.getDisplay().getObjectId(), usedSlot);
    const auto before = programs().getRawObject (usedSlot);
    ASSERT_GT (before.getSize(), 0u);

    // The instrument's answer to the read-back is held back while another program reaches the same
    // bank; then the instrument reports the slot empty.
    const auto holdBack = std::make_shared<std::atomic<bool>> (true);
    instrument->setTamper (
        [holdBack] (const Bytes& request, std::vector<Bytes> answers)
        {
            if (*holdBack && SimulatedTransfer::isOpenObject (request))
                return std::vector<Bytes>();
            return answers;
        });
    const auto isOpen = [] (const Bytes& m)
    { return SimulatedTransfer::isOpenObject (m) && SimulatedTransfer::numberOf (m) == usedSlot; };
    click (*dialog.getButton (WriteSnd::writeButton));
    ASSERT_TRUE (instrumentGot (isOpen));
    ASSERT_TRUE (programs().replaceObject (5000, testutil::ProgramRecordBuilder ("Meanwhile").build()));
    instrument->send (SimulatedTransfer::info (ObjProgramBankClass::typeCode, usedSlot, 0, ""));
    ASSERT_TRUE (
        testutil::pumpUntil ([&] { return safeDialog == nullptr || safeDialog->getNotice().isNotEmpty(); }));
    ASSERT_NE (main().getWriteDialog(), nullptr) << "a write the instrument did not confirm";
    EXPECT_TRUE (dialog.isShowing());
    EXPECT_TRUE (dialog.getNotice().contains ("4097"));
    EXPECT_TRUE (dialog.getNotice().contains ("not confirmed"));
    EXPECT_EQ (programs().getRawObject (usedSlot), before);
    screenshot ("write_dialog_used_slot_not_confirmed.png");

    // WRITE again, and this time the instrument keeps it: the slot comes back holding the program
    // written (the very data the slot held, under the name written), and the dialog closes.
    *holdBack = false;
    const auto held = programs().getObjectAfterName (usedSlot);
    instrument->keepWrites (ObjProgramBankClass::typeCode, testutil::toVector (held));
    click (*dialog.getButton (WriteSnd::writeButton));
    EXPECT_TRUE (testutil::pumpUntil ([this] { return main().getWriteDialog() == nullptr; }));
    EXPECT_EQ (programs().getName (usedSlot).trimEnd(), "Full Drawbars");
    EXPECT_EQ (programs().getObjectAfterName (usedSlot), held);
}

// Slot 4097 holds "User Two" (program) and "Old Split" (setup) on the instrument and in the local
// banks. The instrument keeps the write, or ignores it and sends the slot back as it was. After a
// write it did not keep, the player may go on: the notice belongs to that write only.
const WriteDialogWindow::WriteCase writeCases[] = {
    { "a program the instrument did not keep", WriteSnd::programKind, "Warm Grand", nullptr, programNotKept,
      WriteDialogWindow::nothing, programNotKept },
    { "a setup the instrument did not keep", WriteSnd::setupKind, "Two Hands", nullptr, setupNotKept,
      WriteDialogWindow::nothing, setupNotKept },
    { "the program written comes back", WriteSnd::programKind, "Warm Grand", "Warm Grand      ", nullptr,
      WriteDialogWindow::nothing, nullptr },
    { "a character the instrument keeps as a blank", WriteSnd::programKind, "Fl\xc3\xbcgel",
      "Fl gel          ", nullptr, WriteDialogWindow::nothing, nullptr },
    { "a name of the full length", WriteSnd::programKind, "Sixteen Letters!", "Sixteen Letters!", nullptr,
      WriteDialogWindow::nothing, nullptr },
    { "a name longer than the instrument keeps", WriteSnd::programKind, "Seventeen Letters",
      "Seventeen Letter", nullptr, WriteDialogWindow::nothing, nullptr },
    { "not kept, then another slot chosen", WriteSnd::programKind, "Warm Grand", nullptr, programNotKept,
      WriteDialogWindow::chooseAnotherSlot, "" },
    { "not kept, then RENAME", WriteSnd::programKind, "Warm Grand", nullptr, programNotKept,
      WriteDialogWindow::renameIt, "" },
    { "not kept, then WRITE again", WriteSnd::programKind, "Warm Grand", nullptr, programNotKept,
      WriteDialogWindow::writeAgain, programNotKept },
};

// Written back to the slot under the slot's own name, the most common write: the name comes back
// whether the instrument kept the write or not, so only a change of the slot's bytes confirms it.
const WriteDialogWindow::WriteCase ownNameCases[] = {
    { "a program written back under its own name, not kept", WriteSnd::programKind, "User Two", nullptr,
      cameBackUnchanged, WriteDialogWindow::nothing, cameBackUnchanged },
    { "a setup written back under its own name, not kept", WriteSnd::setupKind, "Old Split", nullptr,
      cameBackUnchanged, WriteDialogWindow::nothing, cameBackUnchanged },
    { "a program written back under its own name, kept", WriteSnd::programKind, "User Two",
      "User Two        ", nullptr, WriteDialogWindow::nothing, nullptr },
    { "a setup written back under its own name, kept", WriteSnd::setupKind, "Old Split", "Old Split       ",
      nullptr, WriteDialogWindow::nothing, nullptr },
};

// The tables are walked in three tests, so none runs long on a busy machine.
TEST_F (WriteDialogWindow, AWriteIsConfirmedOnlyWhenTheSlotComesBackHoldingTheObjectWritten)
{
    for (const auto& c : writeCases)
        if (c.then == nothing)
        {
            SCOPED_TRACE (c.what);
            writeOntoTheUsedSlot (c);
        }
}

TEST_F (WriteDialogWindow, ANoticeGoesWithTheWriteItTellsOf)
{
    for (const auto& c : writeCases)
        if (c.then != nothing)
        {
            SCOPED_TRACE (c.what);
            writeOntoTheUsedSlot (c);
        }
}

TEST_F (WriteDialogWindow, AWriteUnderTheSlotsOwnNameIsConfirmedOnlyWhenTheSlotComesBackChanged)
{
    for (const auto& c : ownNameCases)
    {
        SCOPED_TRACE (c.what);
        writeOntoTheUsedSlot (c);
    }
}

TEST_F (WriteDialogWindow, AWriteTheInstrumentDidNotKeepLeavesTheDialogOpenAndTheEditInPlace)
{
    // The player edits channel 4's program, WRITEs it over 4097, and the instrument does not keep the
    // write (its memory protected): the slot comes back holding "User Two".
    ASSERT_TRUE (channelsFollowInstrument ({ { channel3, program12 } }));
    instrument->setObject (ObjProgramBankClass::typeCode, usedSlot, "User Two", afterName (userTwo));
    auto& editBuffer = *hub().getRoot().getProgramEdit (channel3);
    editBuffer.record[40] = 0x5A;
    const auto edited = editBuffer.record;

    auto& dialog = pressEditorsWrite();
    juce::Component::SafePointer<WriteSnd> safeDialog (&dialog);
    auto& grid = dialog.getGrid();
    pickTheUsedSlot (dialog);
    ASSERT_EQ (dialog.getDisplay().getObjectId(), usedSlot);
    const auto from = settledLogSize();
    click (*dialog.getButton (WriteSnd::writeButton));
    ASSERT_TRUE (untilWriteEnded (safeDialog));
    settle();

    ASSERT_NE (main().getWriteDialog(), nullptr) << "the write was not confirmed";
    EXPECT_TRUE (dialog.isShowing());
    EXPECT_EQ (dialog.getNotice(),
               "The write to 4097 was not confirmed: the slot came back holding \"User Two\", "
               "so the instrument did not keep the write. Write again or CANCEL.");
    EXPECT_EQ (editBuffer.record, edited) << "channel 4 still plays the edit";
    EXPECT_EQ (hub().getZoneProgram (channel3), program12);
    EXPECT_EQ (sentBesidesTheWrite (from), std::vector<Bytes>()) << "no program change to 4097";
    EXPECT_EQ (programs().getName (usedSlot).trimEnd(), "User Two")
        << "the local bank matches the instrument";
    // The notice lies whole in the window at its default width, inside the dialog's frame.
    const auto noticeArea = main().getLocalArea (&dialog, dialog.noticeBounds());
    EXPECT_TRUE (main().getLocalBounds().contains (noticeArea)) << noticeArea.toString();
    EXPECT_LE (dialog.noticeBounds().getBottom(),
               WriteSnd::frameBounds (dialog.getWidth(), dialog.getHeight()).getBottom());
    screenshot ("write_dialog_write_not_kept.png");

    // The player chooses another slot: the notice about 4097 goes.
    click (grid, { 100, grid.getRowHeight() / 2 });
    EXPECT_EQ (dialog.getDisplay().getObjectId(), 4096);
    EXPECT_TRUE (dialog.getNotice().isEmpty());
}

// The keyboard goes to the window that holds the display's keyboard focus: these tests run alone.
class WriteDialogKeyboardFocus : public WriteDialogWindow
{
protected:
    // A click as the X server delivers it: like the player's, it gives the window the keyboard.
    void clickFromServer (juce::Component& target, juce::Point<int> at)
    {
        ASSERT_TRUE (testutil::clickFromServer (target, at)) << "not on the screen";
        settle();
    }
};

TEST_F (WriteDialogKeyboardFocus, RenameTakesTheKeyboardWithTheCaretAfterTheName)
{
    // RENAME, and a press on the display's name, open the pop-up; the player types at once, with no
    // click into the field first, and OK names the write.
    auto& dialog = pressEditorsWrite();
    for (const bool byTheDisplay : { false, true })
    {
        SCOPED_TRACE (byTheDisplay ? "a press on the display's name" : "RENAME");
        dialog.getDisplay().setName ("Organ"); // room for what is typed within the 16 characters
        auto& display = dialog.getDisplay();
        auto& rename = *dialog.getButton (WriteSnd::renameButton);
        if (byTheDisplay)
            clickFromServer (display, { 60, display.getHeight() - 6 }); // below the top line
        else
            clickFromServer (rename, rename.getLocalBounds().getCentre());
        ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog.getRenamePopup() != nullptr; }));
        auto* popup = dialog.getRenamePopup();
        ASSERT_TRUE (popup->isShowing());
        EXPECT_TRUE (popup->getNameField().hasKeyboardFocus (false));
        const auto before = dialog.getDisplay().getName();

        ASSERT_TRUE (testutil::typeThroughPeer (main(), " 2"));
        settle();
        EXPECT_EQ (popup->getNameText(), before + " 2") << "typed after the name";
        if (!byTheDisplay)
            screenshot ("write_dialog_rename_typing.png");
        click (popup->getOkButton());
        EXPECT_EQ (dialog.getRenamePopup(), nullptr);
        EXPECT_EQ (dialog.getDisplay().getName(), before + " 2");
    }
}

TEST_F (WriteDialogKeyboardFocus, ReturnIsOkAndWriteTakesTheNameTypedInThePopup)
{
    // The player types a name into the pop-up and ends it with Return, or presses WRITE with the
    // pop-up still open: either way the name typed is the one written.
    instrument->keepWrites (ObjProgramBankClass::typeCode, afterName (programTwelve));
    juce::Component::SafePointer<WriteSnd> dialog (&pressEditorsWrite());
    struct Case
    {
        const char* what;
        const char* typed;
        bool thenWrite; // WRITE with the pop-up open; else Return
    };
    const Case cases[] = {
        { "Return", " 2", false },
        { "WRITE with the pop-up open", " 3", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        dialog->getDisplay().setName ("Organ");
        auto& rename = *dialog->getButton (WriteSnd::renameButton);
        clickFromServer (rename, rename.getLocalBounds().getCentre());
        ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog->getRenamePopup() != nullptr; }));
        ASSERT_TRUE (testutil::typeThroughPeer (main(), c.typed));
        settle();
        const auto typed = "Organ" + juce::String (c.typed);
        if (!c.thenWrite)
        {
            ASSERT_TRUE (testutil::typeThroughPeer (main(), "\r"));
            settle();
            EXPECT_EQ (dialog->getRenamePopup(), nullptr) << "Return is OK";
            EXPECT_EQ (dialog->getDisplay().getName(), typed);
            continue;
        }
        writeSendsAndStores (dialog, typed);
    }
}

TEST_F (WriteDialogWindow, TheDialogIsDeletedAfterTheCallbackThatClosesIt)
{
    auto& dialog = pressEditorsWrite();
    dialog.getButton (WriteSnd::renameButton)->notifyListeners();
    dialog.getRenamePopup()->getKeyboardButton().notifyListeners();
    ASSERT_TRUE (dialog.getKeyPad().isVisible());
    juce::Component::SafePointer<WriteSnd> safeDialog (&dialog);
    juce::Component::SafePointer<juce::Component> safeKeyPad (&dialog.getKeyPad());

    // CANCEL's word handled inside the dialog's own change message: hidden and gone from the table
    // at once, deleted by the message loop afterwards, with its keypad.
    dialog.getButton (WriteSnd::cancelButton)->notifyListeners();
    main().changeListenerCallback (&dialog);
    EXPECT_EQ (main().getWriteDialog(), nullptr);
    ASSERT_NE (safeDialog, nullptr);
    EXPECT_FALSE (safeDialog->isVisible());
    EXPECT_NE (safeKeyPad, nullptr);
    EXPECT_TRUE (testutil::pumpUntil ([&] { return safeDialog == nullptr && safeKeyPad == nullptr; }));
}

TEST_F (WriteDialogWindow, AWrittenSetupIsShownInTheSetupSelector)
{
    // The instrument stores the setup edit buffer under the name it is given.
    instrument->keepWrites (
        ObjSetupBankClass::typeCode,
        afterName (testutil::setupWithZones ("Two Hands", { { 2, 0, 59, 3 }, { 2, 60, 127, 12 } })));
    // The setup editor's WRITE, with the setup editor open over the setup selector's place.
    main().setMode (MainComp::multiMode);
    main().showPanel (PageIds::setupEditor, true, 0, 0, 1);
    settle();
    main().showWriteSnd (true, WriteSnd::setupKind, 0, 1, WriteSnd::nameAndStore);
    settle();
    auto* dialog = main().getWriteDialog();
    ASSERT_NE (dialog, nullptr);
    const int slot = dialog->getDisplay().getObjectId();
    ASSERT_GT (slot, 1);
    dialog->getDisplay().setName ("Two Hands");

    // The window changes size while the dialog is open: the dialog keeps covering all of it.
    window->setSize (window->getWidth() - 40, window->getHeight() - 30);
    settle();
    EXPECT_EQ (dialog->getBounds(), main().getLocalBounds());

    click (*dialog->getButton (WriteSnd::writeButton));
    ASSERT_TRUE (testutil::pumpUntil ([this] { return main().getWriteDialog() == nullptr; }));
    auto* selector = main().getSetupSelector();
    ASSERT_NE (selector, nullptr);
    EXPECT_TRUE (testutil::pumpUntil ([&] { return selector->grid->getSelectedId() == slot; }))
        << "the written setup is chosen, not setup 1";
    EXPECT_TRUE (selector->isShowing());
    EXPECT_FALSE (main().getSetupEditor()->isVisible());
    EXPECT_EQ (selector->getDisplay().getObjectId(), slot);
    EXPECT_EQ (hub().getCurrentMulti(), slot);
    screenshot ("write_dialog_setup_written.png");
}

// The list ends at the last slot, 8191, for programs and setups: the player drags the thumb to the
// strip's end, chooses the last row and WRITEs there, and the instrument confirms the write.
TEST_F (WriteDialogWindow, TheDestinationListEndsAtTheLastSlot)
{
    const auto setupWritten = afterName (twoHands);
    instrument->keepWrites (ObjProgramBankClass::typeCode, afterName (programTwelve));
    instrument->keepWrites (ObjSetupBankClass::typeCode, setupWritten);
    for (const int kind : { (int) WriteSnd::programKind, (int) WriteSnd::setupKind })
    {
        const bool program = kind == WriteSnd::programKind;
        SCOPED_TRACE (program ? "programs" : "setups");
        auto dialog = pressWriteFor (kind);
        ASSERT_NE (dialog, nullptr);
        auto& grid = dialog->getGrid();
        EXPECT_EQ (grid.getItemCount(), WriteSnd::lastSlot - WriteSnd::firstSlot + 1);
        EXPECT_EQ (grid.getIds().getLast(), WriteSnd::lastSlot);

        const int strip = grid.getWidth() - 15;
        drag (grid, { strip, grid.getThumbY() + 20 }, { strip, grid.getHeight() + 40 });
        ASSERT_EQ (grid.getFirstRow(), grid.maxFirstRow());
        const int lastRow = grid.getItemCount() - 1 - grid.getFirstRow();
        click (grid, { 100, lastRow * grid.getRowHeight() + grid.getRowHeight() / 2 });
        EXPECT_EQ (dialog->getDisplay().getObjectId(), WriteSnd::lastSlot);
        if (program)
            screenshot ("write_dialog_list_end.png");

        click (*dialog->getButton (WriteSnd::writeButton));
        ASSERT_TRUE (untilWriteEnded (dialog));
        EXPECT_EQ (dialog, nullptr) << (dialog != nullptr ? dialog->getNotice() : juce::String());
        const auto& bank = program ? programs() : *hub().getRoot().getBankCore (ObjSetupBankClass::typeCode);
        EXPECT_TRUE (bank.exists (WriteSnd::lastSlot)) << "the slot came back";
        settle();
    }
}
