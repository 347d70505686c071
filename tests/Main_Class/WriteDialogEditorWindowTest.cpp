// The write dialog opened from the program editor, in the desktop window over the simulated
// instrument: a category chosen in the dialog is the channel's from then on (the instrument took it
// at once), and a channel (or the setup shown) that keeps its edit after its slot left the bank still
// edits and writes it.

#include "Main_Class/WriteDialogWindow.h"

#include "app/AppBar.h"
#include "instrument/MakerProtocol.h"
#include "objects/ObjProgramEditClass.h"
#include "objects/subObjZone.h"
#include "panels/KeyBrd.h"
#include "program_edit/PrgSelClass.h"
#include "program_edit/ProgramEdit.h"
#include "selectors/iPrgSelClass.h"
#include "setup_edit/ZonesArray.h"
#include "widgets/GvtGrid_Prg.h"
#include "widgets/GvtLabel.h"

namespace
{
constexpr int ePiano = 2, wurly = 3; // "E.PIANO", its sub category "Wurly"
constexpr int userOne = 4096;        // a slot the banks hold
} // namespace

class WriteDialogFromTheEditor : public WriteDialogWindow
{
protected:
    ObjProgramEditClass& edit() { return *hub().getRoot().getProgramEdit (channel3); }

    // EDIT on channel 4's program selector, the channel current as a click on its header makes it:
    // its program editor, or null when none opened.
    ProgramEdit* pressEdit()
    {
        hub().setCurrentChannel (channel3);
        auto& selector = showProgramSelector (channel3, hub().getZoneProgram (channel3));
        click (selector.getFunctionButton (iPrgSelClass::editButton));
        testutil::pumpUntil ([this] { return shownEditor() != nullptr; });
        return shownEditor();
    }

    ProgramEdit* shownEditor()
    {
        auto* editor = main().getProgramEditor();
        return editor != nullptr && editor->isShowing() ? editor : nullptr;
    }

    // The editor's WRITE: the write dialog over it.
    juce::Component::SafePointer<WriteSnd> pressWriteIn (ProgramEdit& editor)
    {
        click (editor.getButton (ProgramEdit::writeButton));
        return main().getWriteDialog();
    }

    // A category button of the dialog, and the item chosen from its menu.
    void chooseCategory (WriteSnd& dialog, int button, int choice)
    {
        dialog.menuShower = [choice] (const juce::PopupMenu&, std::function<void (int)> chosen)
        { chosen (choice + 1); };
        click (*dialog.getButton (button));
    }

    // WRITE over the used slot, picked in the list, which the instrument does not confirm: the
    // dialog stays open with its notice.
    void writeOverTheUsedSlotUnconfirmed (juce::Component::SafePointer<WriteSnd>& dialog)
    {
        ASSERT_NE (dialog, nullptr);
        pickTheUsedSlot (*dialog);
        ASSERT_EQ (dialog->getDisplay().getObjectId(), usedSlot);
        click (*dialog->getButton (WriteSnd::writeButton));
        ASSERT_TRUE (untilWriteEnded (dialog));
        ASSERT_NE (dialog, nullptr);
    }

    void cancel (juce::Component::SafePointer<WriteSnd>& dialog)
    {
        click (*dialog->getButton (WriteSnd::cancelButton));
        ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
    }

    // WRITE to the free slot under the name, confirmed; `selects` gets the program and setup selects
    // the instrument heard from the press on.
    void writeToFreeSlot (juce::Component::SafePointer<WriteSnd>& dialog, const juce::String& name,
                          std::vector<Bytes>& selects)
    {
        ASSERT_NE (dialog, nullptr);
        dialog->getGrid().selectById (freeSlot, true);
        dialog->getDisplay().setName (name);
        settle();
        ASSERT_EQ (dialog->getDisplay().getObjectId(), freeSlot);
        const auto from = settledLogSize();
        click (*dialog->getButton (WriteSnd::writeButton));
        ASSERT_TRUE (untilWriteEnded (dialog));
        ASSERT_EQ (dialog, nullptr) << "confirmed: " << dialog->getNotice();
        settle();
        allSentArrived();
        selects = loggedSince (from, [] (const Bytes& m)
                               { return m.size() > 6 && m[0] == 0xF0 && (m[5] == 0x20 || m[5] == 0x11); });
    }
};

// The player opens the write dialog from the editor, chooses E.PIANO and Wurly, and CANCELs: the
// instrument's edit buffer holds that category (it went out at once), and so does every road the
// window shows afterwards: the editor, the dialog opened again and what its WRITE stores.
TEST_F (WriteDialogFromTheEditor, ACategoryChosenInTheDialogStaysWithTheEditAfterCancel)
{
    ASSERT_TRUE (channelsFollowInstrument ({ { channel3, program12 } }));
    auto* editor = pressEdit();
    ASSERT_NE (editor, nullptr);
    ASSERT_EQ (editor->getDisplay().getCategory(), organCategory);

    auto dialog = pressWriteIn (*editor);
    ASSERT_NE (dialog, nullptr);
    instrument->clearLog();
    chooseCategory (*dialog, WriteSnd::mainCategoryButton, ePiano);
    chooseCategory (*dialog, WriteSnd::subCategoryButton, wurly);
    ASSERT_TRUE (testutil::pumpUntil ([this] { return instrument->getControllerCommands().size() == 2; }));
    const std::vector<SimulatedTransfer::ControllerCommand> sent{
        { channel3, { { 1, 0, 0, 0, 0 } }, ePiano }, { channel3, { { 1, 0, 0, 0, 1 } }, wurly }
    };
    EXPECT_EQ (instrument->getControllerCommands(), sent) << "the instrument's edit buffer took it";
    cancel (dialog);

    ASSERT_EQ (shownEditor(), editor);
    EXPECT_EQ (editor->getDisplay().getCategory(), ePiano);
    EXPECT_EQ (editor->getDisplay().getSubCategory(), wurly);
    EXPECT_EQ (edit().getCategory(), ePiano);
    EXPECT_EQ (edit().getSubCategory(), wurly);
    EXPECT_EQ (programs().getCategory (program12), organCategory) << "the stored program is not written";
    screenshot ("program_editor_category_after_cancel.png");

    dialog = pressWriteIn (*editor);
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getDisplay().getCategory(), ePiano);
    EXPECT_EQ (dialog->getDisplay().getSubCategory(), wurly);
    EXPECT_EQ (dialog->getDisplay().getName(), "Full Drawbars");
    screenshot ("write_dialog_category_reopened.png");

    // WRITE stores the instrument's edit buffer, category and all: the slot comes back with the
    // category the dialog showed.
    auto held = programTwelve;
    static_cast<juce::uint8*> (held.getData())[30] = (juce::uint8) ePiano;
    static_cast<juce::uint8*> (held.getData())[31] = (juce::uint8) wurly;
    instrument->keepWrites (ObjProgramBankClass::typeCode, afterName (held));
    const int slot = dialog->getDisplay().getObjectId();
    click (*dialog->getButton (WriteSnd::writeButton));
    ASSERT_TRUE (untilWriteEnded (dialog));
    ASSERT_EQ (dialog, nullptr) << dialog->getNotice();
    EXPECT_EQ (programs().getCategory (slot), ePiano);
    EXPECT_EQ (programs().getSubCategory (slot), wurly);
}

// A confirmed write chooses what it wrote: for a program written from channel 4's editor, the
// program select of the slot on channel 4 (none for the channel's own slot, which it plays already);
// for a setup, the setup select.
TEST_F (WriteDialogFromTheEditor, AConfirmedWriteSelectsTheObjectWritten)
{
    ASSERT_TRUE (channelsFollowInstrument ({ { channel3, program12 } }));
    instrument->keepWrites (ObjProgramBankClass::typeCode, afterName (programTwelve));
    instrument->keepWrites (ObjSetupBankClass::typeCode, afterName (twoHands));
    struct Case
    {
        const char* what;
        int kind;
        const char* name; // the name written
        std::vector<Bytes> selects;
    };
    // 4098 is 32 x 128 + 2; channel 4 is 3 on the wire.
    const Case cases[] = {
        { "a program written to another slot",
          WriteSnd::programKind,
          "Organ Two",
          { { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x20, channel3, 0x20, 0x02, 0xF7 } } },
        { "a program written to the channel's own slot", WriteSnd::programKind, "Organ Three", {} },
        { "a setup",
          WriteSnd::setupKind,
          "Two Hands",
          { { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x11, 0x20, 0x02, 0xF7 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::Component::SafePointer<WriteSnd> dialog;
        if (c.kind == WriteSnd::programKind)
        {
            auto* editor = pressEdit();
            ASSERT_NE (editor, nullptr);
            dialog = pressWriteIn (*editor);
        }
        else
        {
            dialog = pressWriteFor (c.kind);
        }
        std::vector<Bytes> selects;
        ASSERT_NO_FATAL_FAILURE (writeToFreeSlot (dialog, c.name, selects));
        EXPECT_EQ (selects, c.selects);
        if (c.kind == WriteSnd::programKind)
            EXPECT_EQ (hub().getZoneProgram (channel3), freeSlot);
        else
            EXPECT_TRUE (testutil::pumpUntil ([this] { return hub().getCurrentMulti() == freeSlot; }));
    }
}

// The channel plays the user program 4097 and keeps an edit of it. Written back to its own slot, the
// write is not kept and the instrument refuses the read-back (it holds nothing there): the slot
// leaves the local bank, the channel keeps its edit. After CANCEL and EXIT, EDIT still opens the
// editor on that edit, and WRITE stores it.
class KeptEditWindow : public WriteDialogFromTheEditor
{
protected:
    void beforeWindow() override
    {
        WriteDialogFromTheEditor::beforeWindow();
        instrument->setChannelProgram (channel3, usedSlot);
    }
};

TEST_F (KeptEditWindow, AChannelThatKeepsItsEditAfterARefusedReadBackOpensTheEditorAndWritesIt)
{
    ASSERT_TRUE (channelsFollowInstrument ({ { channel3, usedSlot } }));
    ASSERT_EQ (edit().getName().trimEnd(), "User Two");
    edit().record[40] = 0x5A; // the player's edit
    const auto edited = edit().record;
    instrument->ignoreWrites (ObjProgramBankClass::typeCode);

    auto* editor = pressEdit();
    ASSERT_NE (editor, nullptr);
    auto dialog = pressWriteIn (*editor);
    ASSERT_NO_FATAL_FAILURE (writeOverTheUsedSlotUnconfirmed (dialog));
    EXPECT_TRUE (dialog->getNotice().contains ("was emptied")) << dialog->getNotice();
    ASSERT_FALSE (programs().exists (usedSlot));
    cancel (dialog);

    // EXIT: the program selector, on the number alone.
    click (editor->getButton (ProgramEdit::exitButton));
    ASSERT_TRUE (testutil::pumpUntil ([this] { return shownEditor() == nullptr; }));
    EXPECT_EQ (edit().record, edited) << "the channel keeps its edit";

    editor = pressEdit();
    ASSERT_NE (editor, nullptr) << "EDIT opens the editor on the kept edit";
    EXPECT_EQ (editor->getChannel(), channel3);
    EXPECT_EQ (editor->getDisplay().getName().trim(), "User Two");
    screenshot ("program_editor_kept_edit.png");

    // WRITE: the dialog names the edit, proposes the slot the bank lost, and the instrument keeps the
    // write this time.
    instrument->keepWrites (ObjProgramBankClass::typeCode, afterName (edited));
    dialog = pressWriteIn (*editor);
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getDisplay().getName(), "User Two");
    ASSERT_EQ (dialog->getDisplay().getObjectId(), usedSlot);
    screenshot ("write_dialog_kept_edit.png");
    click (*dialog->getButton (WriteSnd::writeButton));
    ASSERT_TRUE (untilWriteEnded (dialog));
    ASSERT_EQ (dialog, nullptr) << dialog->getNotice();
    ASSERT_TRUE (programs().exists (usedSlot));
    EXPECT_EQ (afterName (programs().getRawObject (usedSlot)), afterName (edited)) << "the edit was stored";
    EXPECT_EQ (hub().getZoneProgram (channel3), usedSlot);
    EXPECT_EQ (afterName (edit().record), afterName (edited)) << "the channel plays what came back: its edit";
}

// The twin for setups: the setup shown is the user setup 4097 "Piano Split", with an edit the window
// holds. Written back to its own slot, the write is not kept and the read-back refused: the slot
// leaves the local bank, the setup edit buffer keeps the edit (the instrument plays it). After CANCEL
// and EXIT the selector shows the edit's name and zones, EDIT opens the editor on it and WRITE
// stores it.
class KeptSetupEditWindow : public WriteDialogFromTheEditor
{
protected:
    ObjBankCore& setups() { return *hub().getRoot().getBankCore (ObjSetupBankClass::typeCode); }

    SetupEdit* shownSetupEditor()
    {
        auto* editor = main().getSetupEditor();
        return editor != nullptr && editor->isShowing() ? editor : nullptr;
    }

    SetupEdit* pressSetupEdit (StpSelClass& selector)
    {
        click (selector.getFunctionButton (StpSelClass::editButton), { 20, 10 });
        testutil::pumpUntil ([this] { return shownSetupEditor() != nullptr; });
        return shownSetupEditor();
    }

    const juce::MemoryBlock pianoSplit =
        testutil::setupWithZones ("Piano Split", { { 2, 0, 59, 3 }, { 2, 60, 127, 12 } });
};

TEST_F (KeptSetupEditWindow, ASetupThatKeepsItsEditAfterARefusedReadBackShowsItOpensTheEditorAndWritesIt)
{
    constexpr int keyLowField = 17;
    loadBank (ObjSetupBankClass::typeCode, { { 1, twoHands }, { 4096, oldSplit }, { usedSlot, pianoSplit } },
              8192);
    click (*main().getAppBar()->getTab (AppBar::multiTab));
    auto* selector = main().getSetupSelector();
    ASSERT_TRUE (selector != nullptr && selector->isShowing());
    const int row = selector->grid->getIds().indexOf (usedSlot);
    ASSERT_GE (row, 0);
    click (*selector->grid, { 120, row * 58 + 30 });
    ASSERT_EQ (hub().getCurrentMulti(), usedSlot);
    auto* editor = pressSetupEdit (*selector);
    ASSERT_NE (editor, nullptr);
    hub().getSetupEdit().setParamByCommand (zonecommand::page, 0, keyLowField, 30); // the player's edit
    const auto edited = hub().getSetupEdit().record;
    ASSERT_TRUE (hub().setupEditDiffersFromBank (usedSlot));
    instrument->ignoreWrites (ObjSetupBankClass::typeCode);

    click (editor->getWriteButton());
    juce::Component::SafePointer<WriteSnd> dialog = main().getWriteDialog();
    ASSERT_NO_FATAL_FAILURE (writeOverTheUsedSlotUnconfirmed (dialog));
    EXPECT_TRUE (dialog->getNotice().contains (
        "so this application's copy of 4097, which held \"Piano Split\", was emptied"))
        << dialog->getNotice();
    ASSERT_FALSE (setups().exists (usedSlot));
    cancel (dialog);

    // EXIT: the setup selector shows the kept edit.
    click (editor->getExitButton());
    ASSERT_TRUE (testutil::pumpUntil ([this] { return shownSetupEditor() == nullptr; }));
    ASSERT_TRUE (selector->isShowing());
    EXPECT_EQ (hub().getSetupEdit().record, edited) << "the setup keeps its edit";
    EXPECT_EQ (selector->getDisplay().getObjectId(), usedSlot);
    EXPECT_EQ (selector->getDisplay().getName().trim(), "Piano Split");
    EXPECT_EQ (selector->getZonePreview().getZoneCount(), 2);
    screenshot ("setup_selector_kept_edit.png");

    editor = pressSetupEdit (*selector);
    ASSERT_NE (editor, nullptr) << "EDIT opens the editor on the kept edit";
    EXPECT_EQ (editor->getDisplay().getName().trim(), "Piano Split");
    EXPECT_EQ (hub().getSetupEdit().record, edited);

    // WRITE: the dialog names the edit and proposes the slot the bank lost; the instrument keeps the
    // write this time.
    instrument->keepWrites (ObjSetupBankClass::typeCode, afterName (edited));
    click (editor->getWriteButton());
    dialog = main().getWriteDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getDisplay().getName(), "Piano Split");
    ASSERT_EQ (dialog->getDisplay().getObjectId(), usedSlot);
    click (*dialog->getButton (WriteSnd::writeButton));
    ASSERT_TRUE (untilWriteEnded (dialog));
    ASSERT_EQ (dialog, nullptr) << dialog->getNotice();
    ASSERT_TRUE (setups().exists (usedSlot));
    EXPECT_EQ (afterName (setups().getRawObject (usedSlot)), afterName (edited)) << "the edit was stored";
}

// The current channel may change while channel 4's editor is open (the keyboard's channel box): the
// program written is still channel 4's, and the channel made current keeps its own program.
TEST_F (WriteDialogFromTheEditor, AProgramWrittenGoesToTheChannelOfTheEditorWhateverChannelIsCurrent)
{
    ASSERT_TRUE (channelsFollowInstrument ({ { channel3, program12 } }));
    instrument->keepWrites (ObjProgramBankClass::typeCode, afterName (programTwelve));
    auto* editor = pressEdit();
    ASSERT_NE (editor, nullptr);
    const int firstChannelProgram = hub().getZoneProgram (0);
    ASSERT_NE (firstChannelProgram, freeSlot);

    // KEYS, Channel 1 in the keyboard's channel box, KEYS again.
    click (*main().getAppBar()->getTab (AppBar::keysTab));
    auto* keyboard = main().getKeyboard();
    ASSERT_TRUE (keyboard != nullptr && keyboard->isShowing());
    keyboard->menuShower = [] (const juce::PopupMenu& menu, std::function<void (int)> chosen)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().text == "Channel 1")
                chosen (it.getItem().itemID);
    };
    click (*keyboard->getChannelLabel());
    ASSERT_EQ (hub().getCurrentChannel(), 0);
    click (*main().getAppBar()->getTab (AppBar::keysTab));
    ASSERT_EQ (shownEditor(), editor) << "the editor stays on channel 4";
    ASSERT_EQ (editor->getChannel(), channel3);

    const auto beforeWrite = settledLogSize();
    auto dialog = pressWriteIn (*editor);
    ASSERT_NE (dialog, nullptr);
    // The dialog asks the instrument for the virtual parameters of the program it writes: channel 4's
    // edit buffer (3 on the wire), not the current channel's.
    allSentArrived();
    const auto asked = loggedSince (beforeWrite,
                                    [] (const Bytes& m) {
                                        return m.size() == 13 && m[5] == maker::messageClass::program &&
                                               m[9] == maker::programKind::part4;
                                    });
    ASSERT_FALSE (asked.empty());
    for (const auto& request : asked)
        EXPECT_EQ ((int) request[8], channel3);
    std::vector<Bytes> selects;
    ASSERT_NO_FATAL_FAILURE (writeToFreeSlot (dialog, "Organ Two", selects));
    // 4098 is 32 x 128 + 2; channel 4 is 3 on the wire.
    EXPECT_EQ (selects,
               (std::vector<Bytes>{ { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x20, channel3, 0x20, 0x02, 0xF7 } }));
    EXPECT_EQ (hub().getZoneProgram (channel3), freeSlot) << "channel 4 plays what it wrote";
    EXPECT_EQ (hub().getZoneProgram (0), firstChannelProgram) << "channel 1 keeps its program";
    screenshot ("program_written_from_channel_4_with_channel_1_current.png");

    // The selector back under the page is the current channel's, as the page over it and the
    // keyboard are: PARAMETERS, a press on the page's display, and 4096 clicked in the list choose
    // it for channel 1, not for channel 4.
    auto* selector = main().getProgramSelector();
    ASSERT_TRUE (selector != nullptr && selector->isShowing());
    EXPECT_EQ (selector->getChannel(), 0);
    EXPECT_EQ (selector->grid->getSelectedId(), firstChannelProgram) << "the lit row is channel 1's";
    click (selector->getFunctionButton (iPrgSelClass::parametersButton), { 20, 10 });
    auto* page = main().getProgramMainPage();
    ASSERT_TRUE (page != nullptr && page->isShowing());
    EXPECT_EQ (page->getChannel(), 0);
    click (page->getDisplay(), { 100, 60 });
    selector = main().getProgramSelector();
    ASSERT_TRUE (selector != nullptr && selector->isShowing());
    const int row = selector->grid->getIds().indexOf (userOne) - selector->grid->getFirstRow();
    ASSERT_GE (row, 0);
    click (*selector->grid, { 120, row * 58 + 30 });
    allSentArrived();
    EXPECT_EQ (hub().getZoneProgram (0), userOne) << "channel 1 took the program clicked";
    EXPECT_EQ (hub().getZoneProgram (channel3), freeSlot) << "channel 4 keeps what it wrote";
}
