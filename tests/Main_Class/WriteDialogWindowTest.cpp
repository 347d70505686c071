// The write dialog in the desktop window over the simulated instrument: a program editor's WRITE
// opens it over the window with the first free slot chosen, its category goes to the instrument at
// once, and WRITE names the slot on the instrument and reads it back into the local bank.

#include "Main_Class/QuitTestSupport.h"
#include "Main_Class/WindowTestSupport.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/WT5Class.h"
#include "library/WriteSnd.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjSetupBankClass.h"
#include "selectors/StpSelClass.h"
#include "setup_edit/SetupEdit.h"
#include "support/PictureSheet.h"
#include "support/ProgramRecordBuilder.h"
#include "support/ServerClick.h"
#include "support/SetupRecordBuilder.h"
#include "support/SimulatedTransfer.h"
#include "widgets/GvtGrid.h"
#include "widgets/GvtGrid_Mlt.h"
#include "widgets/KeyPad.h"
#include "widgets/LCD_Comp.h"
#include "widgets/RenameCnt.h"

#include <atomic>
#include <memory>
#include <mutex>

using testutil::Bytes;
using testutil::SimulatedTransfer;

namespace
{
constexpr int channel3 = 3; // MIDI channel 4
constexpr int program12 = 12;
constexpr int organCategory = 4;

// The write command of a program slot.
bool isNameMessage (const Bytes& m)
{
    return SimulatedTransfer::isWriteCommand (m) && m[5] == maker::messageClass::program;
}

int nameMessageNumber (const Bytes& m)
{
    return SimulatedTransfer::requestNumber (m);
}

juce::String nameMessageText (const Bytes& m)
{
    return SimulatedTransfer::writtenName (m).trimEnd();
}

const char* const programNotKept =
    "The write to 4097 was not confirmed: the slot came back holding \"User Two\", "
    "so the instrument did not keep the write. Write again or CANCEL.";
const char* const setupNotKept =
    "The write to 4097 was not confirmed: the slot came back holding \"Old Split\", "
    "so the instrument did not keep the write. Write again or CANCEL.";
// Written back under the slot's own name: only the slot's bytes can tell whether the write was kept.
const char* const cameBackUnchanged =
    "The write to 4097 was not confirmed: the slot came back unchanged, so the instrument did not keep "
    "the write (or the edit was already what the slot held). Write again or CANCEL.";

// A record's data after its 20 name bytes: what the instrument keeps apart from the name.
Bytes afterName (const juce::MemoryBlock& record)
{
    const auto* p = static_cast<const juce::uint8*> (record.getData());
    return record.getSize() > 20 ? Bytes (p + 20, p + record.getSize()) : Bytes();
}
} // namespace

// The boxes the program puts up are recorded, and a quit only counts (for the tests that quit).
class WriteDialogWindow : public QuitCountingWindowTest<SimulatedTransfer>
{
protected:
    void beforeWindow() override
    {
        // The program bank the hub loads at start: program 12 an organ, slots 4096 and 4097 taken.
        programTwelve = testutil::ProgramRecordBuilder ("Full Drawbars").byte (30, organCategory).build();
        writeBankFile (MidiCntrState::getProgramCacheFile(), ObjProgramBankClass::typeCode,
                       { { program12, programTwelve },
                         { 4096, testutil::ProgramRecordBuilder ("User One").build() },
                         { usedSlot, userTwo } },
                       8192);
        instrument->setChannelProgram (channel3, program12);
    }

    void afterWindow() override
    {
        // The dialog's geometry is given for a 1024-pixel main component.
        window->setSize (window->getWidth() + 1024 - main().getWidth(), window->getHeight());
        settle();
        ASSERT_EQ (main().getWidth(), 1024);
    }

    ObjBankCore& programs() { return *hub().getRoot().getBankCore (ObjProgramBankClass::typeCode); }

    // What a program editor's WRITE asks for: the write dialog for its channel's program.
    WriteSnd& pressEditorsWrite()
    {
        main().showWriteSnd (true, WriteSnd::programKind, channel3, program12, WriteSnd::nameAndStore);
        settle();
        auto* dialog = main().getWriteDialog();
        EXPECT_NE (dialog, nullptr);
        return *dialog;
    }

    // A setup is written from the setup editor, open in multi mode over the setup selector.
    void openTheSetupEditor()
    {
        if (main().getSetupEditor() != nullptr)
            return;
        main().setMode (MainComp::multiMode);
        main().showPanel (PageIds::setupEditor, true, 0, 0, 1);
        settle();
    }

    // The editor's WRITE for the kind: the program editor's of channel 4 (its program 12), or the
    // setup editor's (setup 1); shownNumber other than 0 is the object being edited.
    juce::Component::SafePointer<WriteSnd> pressWriteFor (int kind, int shownNumber = 0)
    {
        const bool program = kind == WriteSnd::programKind;
        if (!program)
            openTheSetupEditor();
        const int shown = shownNumber != 0 ? shownNumber : program ? program12 : 1;
        main().showWriteSnd (true, kind, program ? channel3 : 0, shown, WriteSnd::nameAndStore);
        settle();
        return main().getWriteDialog();
    }

    // The list opens with the free slot 4098 at its top: the player scrolls up and clicks 4097.
    void pickTheUsedSlot (WriteSnd& dialog)
    {
        auto& grid = dialog.getGrid();
        grid.setFirstRow (0);
        settle();
        click (grid, { 100, grid.getRowHeight() + grid.getRowHeight() / 2 });
    }

    // Runs the message loop until the write the dialog sent has ended: the dialog closed (the owner
    // took word 26) or a notice says why the write was not confirmed.
    bool untilWriteEnded (juce::Component::SafePointer<WriteSnd>& dialog)
    {
        return testutil::pumpUntil ([&dialog]
                                    { return dialog == nullptr || dialog->getNotice().isNotEmpty(); });
    }

    // Everything the instrument got since `from` but the write command and the read-back's requests,
    // once everything the hub has sent so far has arrived.
    std::vector<Bytes> sentBesidesTheWrite (size_t from)
    {
        allSentArrived();
        return loggedSince (
            from,
            [] (const Bytes& m)
            {
                return !(SimulatedTransfer::isWriteCommand (m) || SimulatedTransfer::isOpenObject (m) ||
                         SimulatedTransfer::isDump (m) || SimulatedTransfer::isMultiInfoRequest (m));
            });
    }

public:
    // What the player does after a write the instrument did not keep.
    enum Then
    {
        nothing,
        chooseAnotherSlot,
        renameIt,
        writeAgain
    };
    struct WriteCase
    {
        const char* what;
        int kind;
        const char* name;   // the name WRITE sends (UTF-8)
        const char* keptAs; // the name the instrument keeps the write under, or nullptr: not kept
        const char* notice; // the notice the write leaves, or nullptr: confirmed, the dialog closed
        Then then;
        const char* noticeThen; // the notice after what the player did then
    };

protected:
    // Opens the write dialog on the used slot, WRITEs the case's name and checks how the write ended.
    void writeOntoTheUsedSlot (const WriteCase& c)
    {
        const auto name = juce::String (juce::CharPointer_UTF8 (c.name));
        auto& setups = *hub().getRoot().getBankCore (ObjSetupBankClass::typeCode);
        if (!setups.exists (usedSlot))
            loadBank (ObjSetupBankClass::typeCode, { { usedSlot, oldSplit } }, 8192);
        const bool program = c.kind == WriteSnd::programKind;
        const int type = program ? ObjProgramBankClass::typeCode : ObjSetupBankClass::typeCode;
        const auto& held = program ? userTwo : oldSplit;
        auto& bank = program ? programs() : setups;
        ASSERT_TRUE (bank.replaceObject (usedSlot, held));
        instrument->setObject (type, usedSlot, program ? "User Two" : "Old Split", afterName (held));
        // What the instrument's edit buffer holds, and stores when it keeps the write.
        const auto kept = afterName (program ? programTwelve : twoHands);
        if (c.keptAs != nullptr)
            instrument->keepWrites (type, kept);
        else
            instrument->ignoreWrites (type);

        auto dialog = pressWriteFor (c.kind);
        ASSERT_NE (dialog, nullptr);
        pickTheUsedSlot (*dialog);
        dialog->getDisplay().setName (name);
        settle();
        ASSERT_EQ (dialog->getDisplay().getObjectId(), usedSlot);
        const auto edit = hub().getRoot().getProgramEdit (channel3)->record;
        const auto setupEdit = hub().getSetupEdit().record;
        const int zoneProgram = hub().getZoneProgram (channel3);
        const int multi = hub().getCurrentMulti();
        const auto from = settledLogSize();

        click (*dialog->getButton (WriteSnd::writeButton));
        ASSERT_TRUE (untilWriteEnded (dialog));
        settle();
        if (c.notice == nullptr)
        {
            EXPECT_EQ (dialog, nullptr) << "word 26: the owner closed the dialog";
            EXPECT_EQ (bank.getName (usedSlot).substring (0, 16), juce::String (c.keptAs));
            EXPECT_EQ (afterName (bank.getRawObject (usedSlot)), kept);
            if (program)
                EXPECT_EQ (hub().getZoneProgram (hub().getCurrentChannel()), usedSlot)
                    << "the owner selected the slot written";
            else // the setup selector chooses it once multi mode is in effect
                EXPECT_TRUE (testutil::pumpUntil ([this] { return hub().getCurrentMulti() == usedSlot; }))
                    << "the owner selected the slot written";
            return;
        }

        ASSERT_NE (dialog, nullptr) << "no word 26: the dialog stays open";
        EXPECT_EQ (dialog->getNotice(), juce::String (c.notice));
        EXPECT_EQ (bank.getRawObject (usedSlot), held) << "the local bank holds what came back";
        EXPECT_EQ (hub().getRoot().getProgramEdit (channel3)->record, edit) << "the edit is in place";
        EXPECT_EQ (hub().getSetupEdit().record, setupEdit) << "the setup being edited is in place";
        EXPECT_EQ (hub().getZoneProgram (channel3), zoneProgram);
        EXPECT_EQ (hub().getCurrentMulti(), multi);
        EXPECT_EQ (sentBesidesTheWrite (from), std::vector<Bytes>()) << "nothing selects the slot";
        if (c.notice == cameBackUnchanged && program)
            screenshot ("write_dialog_came_back_unchanged.png");

        if (c.then == chooseAnotherSlot)
        {
            dialog->getGrid().selectById (4096, true);
            settle();
        }
        else if (c.then == renameIt)
        {
            dialog->getButton (WriteSnd::renameButton)->notifyListeners();
        }
        else if (c.then == writeAgain)
        {
            dialog->getButton (WriteSnd::writeButton)->notifyListeners();
            EXPECT_TRUE (dialog->getNotice().isEmpty()) << "the notice went with the write it told of";
            ASSERT_TRUE (untilWriteEnded (dialog));
        }
        EXPECT_EQ (dialog->getNotice(), juce::String (c.noticeThen));

        // CANCEL leads back to the page the dialog was opened over.
        juce::Component* underneath =
            program ? static_cast<juce::Component*> (main().getProgramSelector()) : main().getSetupEditor();
        click (*dialog->getButton (WriteSnd::cancelButton));
        ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
        ASSERT_NE (underneath, nullptr);
        EXPECT_TRUE (underneath->isShowing());
    }

    static constexpr int usedSlot = 4097;
    const juce::MemoryBlock userTwo = testutil::ProgramRecordBuilder ("User Two").build();
    const juce::MemoryBlock oldSplit = testutil::setupWithZones ("Old Split", { { 2, 0, 127, 5 } });
    const juce::MemoryBlock twoHands =
        testutil::setupWithZones ("Two Hands", { { 2, 0, 59, 3 }, { 2, 60, 127, 12 } });
    juce::MemoryBlock programTwelve;
};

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
    EXPECT_LE (dialog.noticeBounds().getBottom(), WriteSnd::frameMargin + WriteSnd::frameHeight);
    screenshot ("write_dialog_write_not_kept.png");

    // The player chooses another slot: the notice about 4097 goes.
    click (grid, { 100, grid.getRowHeight() / 2 });
    EXPECT_EQ (dialog.getDisplay().getObjectId(), 4096);
    EXPECT_TRUE (dialog.getNotice().isEmpty());
}

namespace
{
// The slot the dialog proposes: empty in the local bank, whatever the instrument holds there.
constexpr int freeSlot = 4098;

bool isOpenFor (const Bytes& m, int number)
{
    return SimulatedTransfer::isOpenObject (m) && SimulatedTransfer::numberOf (m) == number;
}

// What the instrument holds in the slot the local bank holds empty, or how it answers when asked.
enum class OnInstrument
{
    noSuchObject,  // refused as "bad type or id"
    reportedEmpty, // an "Info" of size 0
    aProgram,      // "Received 1"
    silent,        // no answer until the wait runs out
    refused        // "object being edited"
};
enum class AfterNotice
{
    writeAgain,
    chooseAnotherSlot
};
struct UnseenSlotCase
{
    const char* what;
    OnInstrument slot;
    const char* notice; // after WRITE; nullptr: the write went out at once, and was kept
    AfterNotice then;
    const char* picture; // of the dialog with the notice, or nullptr
};

const char* const holdsAProgram =
    "4098 holds \"Received 1\" on the instrument. WRITE again to write over it, or choose another slot.";
const char* const notKnownSilent =
    "What 4098 holds on the instrument is not known: the instrument did not answer within 3 seconds. WRITE "
    "again to write over whatever it holds, or choose another slot.";
const char* const notKnownRefused = "What 4098 holds on the instrument is not known: the instrument refused "
                                    "to send it (object being edited). "
                                    "WRITE again to write over whatever it holds, or choose another slot.";

const UnseenSlotCase unseenSlotCases[] = {
    { "no such object there", OnInstrument::noSuchObject, nullptr, AfterNotice::writeAgain, nullptr },
    { "the slot reported empty", OnInstrument::reportedEmpty, nullptr, AfterNotice::writeAgain, nullptr },
    { "a program there, then WRITE again", OnInstrument::aProgram, holdsAProgram, AfterNotice::writeAgain,
      "write_dialog_slot_occupied.png" },
    { "a program there, then another slot", OnInstrument::aProgram, holdsAProgram,
      AfterNotice::chooseAnotherSlot, nullptr },
    { "no answer, then WRITE again", OnInstrument::silent, notKnownSilent, AfterNotice::writeAgain,
      "write_dialog_slot_not_known.png" },
    { "refused, then another slot", OnInstrument::refused, notKnownRefused, AfterNotice::chooseAnotherSlot,
      nullptr },
};

const char* const writeInFlightText =
    "The write to program 4097 was sent to the instrument, but the dialog closed before the slot came back, "
    "so this program's copy of program 4097 is not known. Receive program 4097 to see what the instrument "
    "holds there.";
} // namespace

// At a first start every user slot looks free in the local bank, while the instrument may hold a
// program there: WRITE reads such a slot first, and writes over what it holds only when WRITE is
// pressed again. The cases are walked in two halves, so each test stays short on a loaded machine.
class WriteDialogUnseenSlot : public WriteDialogWindow
{
protected:
    void walk (const UnseenSlotCase* first, const UnseenSlotCase* last)
    {
        instrument->keepWrites (ObjProgramBankClass::typeCode, afterName (programTwelve));
        for (auto* c = first; c != last; ++c)
        {
            SCOPED_TRACE (c->what);
            writeToTheUnseenSlot (*c);
        }
    }

private:
    void writeToTheUnseenSlot (const UnseenSlotCase& c)
    {
        constexpr int type = ObjProgramBankClass::typeCode;
        programs().removeObjectBytes (freeSlot);
        instrument->removeObject (type, freeSlot);
        const auto holdBack = std::make_shared<std::atomic<bool>> (c.slot == OnInstrument::silent);
        instrument->setTamper (
            [holdBack, c] (const Bytes& request, std::vector<Bytes> answers)
            {
                if (!isOpenFor (request, freeSlot))
                    return answers;
                if (*holdBack)
                    return std::vector<Bytes>();
                if (c.slot == OnInstrument::refused)
                    return std::vector<Bytes>{ SimulatedTransfer::nack (type, freeSlot, 9) };
                return answers;
            });
        if (c.slot == OnInstrument::reportedEmpty)
            instrument->setObject (type, freeSlot, "", {});
        else if (c.slot == OnInstrument::aProgram)
            instrument->setObject (type, freeSlot, "Received 1", afterName (userTwo));

        juce::Component::SafePointer<WriteSnd> dialog (&pressEditorsWrite());
        ASSERT_NE (dialog, nullptr);
        ASSERT_EQ (dialog->getDisplay().getObjectId(), freeSlot);
        dialog->getDisplay().setName ("Organ Two");
        const auto from = settledLogSize();
        click (*dialog->getButton (WriteSnd::writeButton));
        ASSERT_TRUE (instrumentGot ([] (const Bytes& m) { return isOpenFor (m, freeSlot); }));
        if (c.slot == OnInstrument::silent)
        {
            // While it waits, the dialog says what for.
            settle();
            EXPECT_EQ (dialog->getStatus(), "Asking the instrument what 4098 holds before writing there...");
            screenshot ("write_dialog_asking_what_the_slot_holds.png");
            dialog->getAnswerWait().timerCallback(); // the wait has run out
        }
        ASSERT_TRUE (untilWriteEnded (dialog));
        settle();
        const auto writes = [this, from] { return loggedSince (from, isNameMessage).size(); };
        if (c.notice == nullptr)
        {
            EXPECT_EQ (dialog, nullptr) << "the write went out and was kept";
            EXPECT_EQ (writes(), 1u);
            EXPECT_EQ (programs().getName (freeSlot).trimEnd(), "Organ Two");
            return;
        }

        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->getNotice(), juce::String (c.notice));
        EXPECT_TRUE (dialog->getStatus().isEmpty());
        allSentArrived();
        EXPECT_EQ (writes(), 0u) << "nothing written over what the slot may hold";
        if (c.slot == OnInstrument::aProgram)
            EXPECT_EQ (programs().getName (freeSlot).trimEnd(), "Received 1") << "the list shows it now";
        if (c.picture != nullptr)
            screenshot (c.picture);

        *holdBack = false;
        if (c.then == AfterNotice::writeAgain)
        {
            click (*dialog->getButton (WriteSnd::writeButton));
            ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
            EXPECT_EQ (writes(), 1u);
            EXPECT_EQ (programs().getName (freeSlot).trimEnd(), "Organ Two");
            return;
        }
        // Another slot: the notice goes with the slot it told of, nothing is written, and CANCEL
        // closes the dialog without a word.
        auto& grid = dialog->getGrid();
        grid.setFirstRow (0);
        settle();
        click (grid, { 100, grid.getRowHeight() / 2 });
        EXPECT_EQ (dialog->getDisplay().getObjectId(), 4096);
        EXPECT_TRUE (dialog->getNotice().isEmpty());
        click (*dialog->getButton (WriteSnd::cancelButton));
        ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
        allSentArrived();
        EXPECT_EQ (writes(), 0u);
        EXPECT_TRUE (boxes.notices.empty());
    }
};

TEST_F (WriteDialogUnseenSlot, ASlotTheLocalBankHoldsEmptyIsReadBeforeTheWriteFirstHalf)
{
    walk (std::begin (unseenSlotCases), std::begin (unseenSlotCases) + 3);
}

TEST_F (WriteDialogUnseenSlot, ASlotTheLocalBankHoldsEmptyIsReadBeforeTheWriteSecondHalf)
{
    walk (std::begin (unseenSlotCases) + 3, std::end (unseenSlotCases));
}

class WriteDialogWaiting : public WriteDialogWindow
{
protected:
    // The instrument keeps the write to 4097 (seen in the list) but holds back every answer to the
    // read-back: the dialog waits, and says so.
    juce::Component::SafePointer<WriteSnd> writeWhileTheReadBackWaits()
    {
        instrument->keepWrites (ObjProgramBankClass::typeCode, afterName (programTwelve));
        instrument->setTamper (
            [] (const Bytes& request, std::vector<Bytes> answers)
            { return SimulatedTransfer::isOpenObject (request) ? std::vector<Bytes>() : answers; });
        juce::Component::SafePointer<WriteSnd> dialog (&pressEditorsWrite());
        pickTheUsedSlot (*dialog);
        EXPECT_EQ (dialog->getDisplay().getObjectId(), usedSlot);
        click (*dialog->getButton (WriteSnd::writeButton));
        EXPECT_TRUE (instrumentGot ([] (const Bytes& m) { return isOpenFor (m, usedSlot); }));
        settle();
        EXPECT_TRUE (dialog->isWriteInFlight());
        EXPECT_EQ (dialog->getStatus(),
                   "The write to 4097 went out: waiting for the instrument to send the slot back...");
        EXPECT_TRUE (dialog->getNotice().isEmpty());
        return dialog;
    }

    // The quit's one box, put up before the program ends, tells of the write in flight.
    void expectTheQuitTellsOfTheWrite (const char* picture)
    {
        EXPECT_EQ (quits, 1);
        ASSERT_EQ (boxes.notices.size(), 1u);
        EXPECT_EQ (boxesAtQuit, 1u) << "told before the program ends";
        EXPECT_EQ (boxes.notices[0].wait, NoticeBox::Wait::untilClosed);
        EXPECT_TRUE (boxes.notices[0].text.contains (writeInFlightText)) << boxes.notices[0].text;
        noticePicture (boxes.notices[0], picture);
        EXPECT_FALSE (hub().getRoot().fifo->transferActive) << "the read-back stopped";
    }
};

TEST_F (WriteDialogWaiting, CancelWhileTheReadBackWaitsSaysTheWriteWasSent)
{
    auto dialog = writeWhileTheReadBackWaits();
    ASSERT_NE (dialog, nullptr);
    // The waiting line under WRITE, in its own colour.
    const auto image = screenshot ("write_dialog_waiting_for_read_back.png");
    const auto area = main().getLocalArea (dialog, dialog->noticeBounds());
    bool drawn = false;
    for (int y = area.getY(); y < area.getY() + 20 && !drawn; ++y)
        for (int x = area.getX(); x < area.getX() + 80 && !drawn; ++x)
            drawn = image.getPixelAt (x, y) == juce::Colour (WriteSnd::statusColour);
    EXPECT_TRUE (drawn);

    click (*dialog->getButton (WriteSnd::cancelButton));
    ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
    ASSERT_EQ (boxes.notices.size(), 1u);
    EXPECT_EQ (boxes.notices[0].title, WriteSnd::writeInFlightTitle);
    EXPECT_EQ (boxes.notices[0].text, writeInFlightText);
    noticePicture (boxes.notices[0], "write_dialog_cancelled_while_waiting.png");
    EXPECT_FALSE (hub().getRoot().fifo->transferActive) << "the read-back stopped";
}

// The top bar's close button lies under the dialog's shade: a click on it quits, as during a receive.
TEST_F (WriteDialogWaiting, TheCloseButtonQuitsWhileTheReadBackWaitsAndTellsOfTheWrite)
{
    countQuits();
    auto dialog = writeWhileTheReadBackWaits();
    ASSERT_NE (dialog, nullptr);
    clickCloseButton();
    expectTheQuitTellsOfTheWrite ("quit_while_the_write_waits.png");
}

TEST_F (WriteDialogWaiting, TheDesktopsCloseRequestTellsOfTheWrite)
{
    countQuits();
    auto dialog = writeWhileTheReadBackWaits();
    ASSERT_NE (dialog, nullptr);
    ASSERT_NE (window->getPeer(), nullptr);
    window->getPeer()->handleUserClosingWindow(); // Alt+F4
    settle();
    expectTheQuitTellsOfTheWrite ("desktop_close_while_the_write_waits.png");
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
        instrument->clearLog();
        click (*dialog->getButton (WriteSnd::writeButton));
        ASSERT_TRUE (instrumentGot (isNameMessage));
        const auto log = instrument->getLog();
        const auto name = std::find_if (log.begin(), log.end(), isNameMessage);
        ASSERT_NE (name, log.end());
        EXPECT_EQ (nameMessageText (*name), typed);
        ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
        EXPECT_EQ (programs().getName (freeSlot).trimEnd(), typed);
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

namespace
{
// A write of each kind, from the page a player writes it from.
struct KindCase
{
    const char* what;
    int kind;
    const char* name; // the name WRITE sends
};
const KindCase bothKinds[] = {
    { "a program", WriteSnd::programKind, "Organ Two" },
    { "a setup", WriteSnd::setupKind, "Two Hands" },
};

// How the dialog closes while its slot check waits.
enum class Closed
{
    byCancel,
    byQuit
};

const char* const writeAgainOrChoose = "WRITE again to write over whatever it holds, or choose another slot.";
} // namespace

// The write as one sequence: what CANCEL, the quit, RENAME and another slot do to a write whose slot
// is checked first, and that each answer counts only for the request it answers.
class WriteDialogPhases : public WriteDialogWindow
{
protected:
    void afterWindow() override
    {
        WriteDialogWindow::afterWindow();
        countQuits();
    }

    static int typeOf (int kind)
    {
        return kind == WriteSnd::programKind ? ObjProgramBankClass::typeCode : ObjSetupBankClass::typeCode;
    }

    ObjBankCore& bankOf (int kind) { return *hub().getRoot().getBankCore (typeOf (kind)); }

    // What the instrument stores when it keeps a write of the kind: its edit buffer's data.
    Bytes keptData (int kind) const
    {
        return afterName (kind == WriteSnd::programKind ? programTwelve : twoHands);
    }

    // The editor's WRITE: the dialog for the kind, from the program editor of channel 4 or from the
    // setup editor (in multi mode, over the setup selector), with the first slot the local bank holds
    // empty chosen and the case's name on the display. The instrument holds nothing there either,
    // and keeps a write of the kind.
    juce::Component::SafePointer<WriteSnd> openTheDialog (const KindCase& c)
    {
        auto dialog = pressWriteFor (c.kind);
        EXPECT_NE (dialog, nullptr);
        if (dialog != nullptr)
        {
            dialog->getDisplay().setName (c.name);
            const int slot = dialog->getDisplay().getObjectId();
            EXPECT_FALSE (bankOf (c.kind).exists (slot));
            instrument->removeObject (typeOf (c.kind), slot);
            instrument->keepWrites (typeOf (c.kind), keptData (c.kind));
        }
        return dialog;
    }

    // The answers to the first "Open Object" for the slot, kept back by the instrument: sent when
    // the test sends them, or (late) just before its answers to the next request for the slot.
    struct Held
    {
        std::mutex lock;
        bool first = true;
        std::vector<Bytes> answers;
        std::vector<Bytes> take()
        {
            const std::lock_guard<std::mutex> l (lock);
            auto taken = std::move (answers);
            answers.clear();
            return taken;
        }
        bool isHolding()
        {
            const std::lock_guard<std::mutex> l (lock);
            return !first && !answers.empty();
        }
    };
    std::shared_ptr<Held> holdTheFirstAnswer (int slot, bool lateBeforeTheNext)
    {
        auto held = std::make_shared<Held>();
        instrument->setTamper (
            [held, slot, lateBeforeTheNext] (const Bytes& request, std::vector<Bytes> answers)
            {
                if (!isOpenFor (request, slot))
                    return answers;
                const std::lock_guard<std::mutex> l (held->lock);
                if (held->first)
                {
                    held->first = false;
                    held->answers = std::move (answers);
                    return std::vector<Bytes>();
                }
                if (!lateBeforeTheNext)
                    return answers;
                auto sent = std::move (held->answers);
                held->answers.clear();
                sent.insert (sent.end(), answers.begin(), answers.end());
                return sent;
            });
        return held;
    }

    // WRITE on the slot the local bank holds empty: the dialog asks the instrument what the slot
    // holds, and (unless the instrument answers at once) waits.
    int writeAndCheck (WriteSnd& dialog, bool answered = false)
    {
        const int slot = dialog.getDisplay().getObjectId();
        const auto asked =
            instrument->countReceived ([slot] (const Bytes& m) { return isOpenFor (m, slot); });
        click (*dialog.getButton (WriteSnd::writeButton));
        EXPECT_TRUE (instrumentGot ([slot] (const Bytes& m) { return isOpenFor (m, slot); }, asked + 1));
        settle();
        if (answered)
            return slot;
        EXPECT_TRUE (dialog.isCheckingSlot());
        EXPECT_EQ (dialog.getStatus(),
                   "Asking the instrument what " + juce::String (slot) + " holds before writing there...");
        return slot;
    }

    // The check waits in vain until its wait runs out: what the slot holds is not known.
    void theCheckGetsNoAnswer (WriteSnd& dialog, int slot)
    {
        dialog.getAnswerWait().timerCallback(); // the wait has run out
        settle();
        EXPECT_EQ (dialog.getPhase(), WriteSnd::Phase::idle);
        EXPECT_EQ (dialog.getNotice(), "What " + juce::String (slot) +
                                           " holds on the instrument is not known: the instrument did not "
                                           "answer within 3 seconds. " +
                                           writeAgainOrChoose);
    }

    // The answers reach the hub and wait, in the transfer state, for the change message that hands
    // them on: the message loop has not run since.
    void answersArriveUnhandled (const std::vector<Bytes>& answers)
    {
        auto& fifo = *hub().getRoot().fifo;
        ASSERT_EQ (fifo.getNumPendingReplies(), 0);
        for (const auto& answer : answers)
            instrument->send (answer);
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) testutil::eventWaitMs;
        while (fifo.getNumPendingReplies() < (int) answers.size() &&
               juce::Time::getMillisecondCounter() < deadline)
            if (hub().drainMidiInput() == 0)
                juce::Thread::sleep (1);
        ASSERT_EQ (fifo.getNumPendingReplies(), (int) answers.size());
    }

    size_t writesSince (size_t from)
    {
        allSentArrived();
        return loggedSince (from, SimulatedTransfer::isWriteCommand).size();
    }

    void cancelAndWait (juce::Component::SafePointer<WriteSnd>& dialog)
    {
        click (*dialog->getButton (WriteSnd::cancelButton));
        ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
    }

    void closeWhileTheSlotIsChecked (Closed how, const KindCase& c)
    {
        {
            SCOPED_TRACE (c.what);
            auto dialog = openTheDialog (c);
            ASSERT_NE (dialog, nullptr);
            const int slot = dialog->getDisplay().getObjectId();
            // The instrument's answer says that it holds nothing there: a write would follow.
            auto held = holdTheFirstAnswer (slot, false);
            const auto from = settledLogSize();
            const auto boxesBefore = boxes.notices.size();
            writeAndCheck (*dialog);
            ASSERT_TRUE (testutil::pumpUntil ([&held] { return held->isHolding(); }));
            const auto nothingThere = held->take();
            ASSERT_EQ (nothingThere.size(), 1u);

            if (how == Closed::byCancel)
            {
                // The answer is in before CANCEL, and handed on in the loop turns before the dialog
                // is deleted.
                answersArriveUnhandled (nothingThere);
                ASSERT_TRUE (testutil::clickThroughPeer (
                    *dialog->getButton (WriteSnd::cancelButton),
                    dialog->getButton (WriteSnd::cancelButton)->getLocalBounds().getCentre()));
                ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
                settle();
            }
            else
            {
                // The quit (the dialog stays, as the counting quit leaves the program running), then
                // the answer.
                const int quitsBefore = quits;
                clickCloseButton();
                EXPECT_EQ (quits, quitsBefore + 1);
                ASSERT_NE (dialog, nullptr);
                EXPECT_EQ (dialog->getPhase(), WriteSnd::Phase::idle);
                EXPECT_TRUE (dialog->getStatus().isEmpty());
                for (const auto& answer : nothingThere)
                    instrument->send (answer);
                settle();
                EXPECT_TRUE (dialog->getNotice().isEmpty());
            }
            EXPECT_EQ (writesSince (from), 0u) << "nothing written after the dialog closed";
            EXPECT_EQ (boxes.notices.size(), boxesBefore) << "no write was sent, so no box tells of one";
            EXPECT_FALSE (hub().getRoot().fifo->transferActive);
            if (dialog != nullptr)
                cancelAndWait (dialog);
        }
    }
};

TEST_F (WriteDialogPhases, CancelWhileTheSlotIsCheckedStopsTheWrite)
{
    for (const auto& c : bothKinds)
        closeWhileTheSlotIsChecked (Closed::byCancel, c);
}

// The program quits once: a test for each kind.
TEST_F (WriteDialogPhases, QuitWhileTheProgramSlotIsCheckedStopsTheWrite)
{
    closeWhileTheSlotIsChecked (Closed::byQuit, bothKinds[0]);
}

TEST_F (WriteDialogPhases, QuitWhileTheSetupSlotIsCheckedStopsTheWrite)
{
    closeWhileTheSlotIsChecked (Closed::byQuit, bothKinds[1]);
}

// The check's answer comes after its wait ran out, when the player has pressed WRITE again: it is
// the check's, and the write's read-back takes only its own answer.
TEST_F (WriteDialogPhases, ALateAnswerToTheCheckIsNotTheReadBacks)
{
    for (const auto& c : bothKinds)
    {
        SCOPED_TRACE (c.what);
        auto dialog = openTheDialog (c);
        ASSERT_NE (dialog, nullptr);
        const int slot = dialog->getDisplay().getObjectId();
        holdTheFirstAnswer (slot, true);
        const auto from = settledLogSize();
        writeAndCheck (*dialog);
        theCheckGetsNoAnswer (*dialog, slot);
        if (c.kind == WriteSnd::programKind)
            screenshot ("write_dialog_check_not_answered.png");

        // WRITE again: the write goes out, and the instrument's "nothing there" for the check comes
        // just before its answer to the read-back.
        click (*dialog->getButton (WriteSnd::writeButton));
        ASSERT_TRUE (untilWriteEnded (dialog));
        settle();
        EXPECT_EQ (dialog, nullptr) << "confirmed: " << (dialog != nullptr ? dialog->getNotice() : "");
        EXPECT_EQ (writesSince (from), 1u);
        EXPECT_EQ (bankOf (c.kind).getName (slot).trimEnd(), c.name) << "the local bank holds the write";
        EXPECT_EQ (afterName (bankOf (c.kind).getRawObject (slot)), keptData (c.kind));
        if (dialog != nullptr)
            cancelAndWait (dialog);
    }
}

// RENAME after the notice that the slot is not known makes a new write: WRITE asks again.
TEST_F (WriteDialogPhases, RenameAfterTheNoticeTakesTheLeaveToWriteOverBack)
{
    for (const auto& c : bothKinds)
    {
        SCOPED_TRACE (c.what);
        auto dialog = openTheDialog (c);
        ASSERT_NE (dialog, nullptr);
        const int slot = dialog->getDisplay().getObjectId();
        const int type = typeOf (c.kind);
        holdTheFirstAnswer (slot, false); // the check's answer never comes
        const auto from = settledLogSize();
        writeAndCheck (*dialog);
        theCheckGetsNoAnswer (*dialog, slot);

        // Meanwhile the slot holds an object on the instrument.
        instrument->setObject (type, slot, "Received 1",
                               c.kind == WriteSnd::programKind ? afterName (userTwo) : afterName (oldSplit));
        click (*dialog->getButton (WriteSnd::renameButton));
        auto* popup = dialog->getRenamePopup();
        ASSERT_NE (popup, nullptr);
        EXPECT_TRUE (dialog->getNotice().isEmpty()) << "the notice went with the write it told of";
        popup->getNameField().setText ("Renamed", false);
        click (popup->getOkButton());
        ASSERT_EQ (dialog->getDisplay().getName(), "Renamed");

        writeAndCheck (*dialog);
        ASSERT_TRUE (untilWriteEnded (dialog));
        settle();
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->getNotice(), juce::String (slot) +
                                            " holds \"Received 1\" on the instrument. WRITE again to write "
                                            "over it, or choose another slot.");
        EXPECT_EQ (writesSince (from), 0u) << "nothing written over what the slot holds";
        EXPECT_EQ (bankOf (c.kind).getName (slot).trimEnd(), "Received 1") << "the list shows it now";
        if (c.kind == WriteSnd::setupKind)
            screenshot ("write_dialog_renamed_then_asked_again.png");
        cancelAndWait (dialog);
        EXPECT_TRUE (boxes.notices.empty());
    }
}

// A check that found an object in one slot leaves nothing behind it: the write to another slot, which
// the instrument holds empty, goes out at the first WRITE and is confirmed.
TEST_F (WriteDialogPhases, ACheckThatFoundAnObjectLeavesNothingQueued)
{
    for (const auto& c : bothKinds)
    {
        SCOPED_TRACE (c.what);
        auto dialog = openTheDialog (c);
        ASSERT_NE (dialog, nullptr);
        const int type = typeOf (c.kind);
        const int found = dialog->getDisplay().getObjectId();
        const int other = found + 1;
        ASSERT_FALSE (bankOf (c.kind).exists (other));
        instrument->setTamper ({});
        instrument->setObject (type, found, "Received 1",
                               c.kind == WriteSnd::programKind ? afterName (userTwo) : afterName (oldSplit));
        instrument->removeObject (type, other);
        const auto from = settledLogSize();
        writeAndCheck (*dialog, true);
        ASSERT_TRUE (untilWriteEnded (dialog));
        EXPECT_EQ (dialog->getNotice(), juce::String (found) +
                                            " holds \"Received 1\" on the instrument. WRITE again to write "
                                            "over it, or choose another slot.");

        // The player chooses the next slot in the list and writes there.
        auto& grid = dialog->getGrid();
        grid.setFirstRow (0);
        settle();
        const int row = other - WriteSnd::firstSlot;
        click (grid, { 100, row * grid.getRowHeight() + grid.getRowHeight() / 2 });
        ASSERT_EQ (dialog->getDisplay().getObjectId(), other);
        EXPECT_TRUE (dialog->getNotice().isEmpty());
        writeAndCheck (*dialog, true);
        ASSERT_TRUE (untilWriteEnded (dialog));
        settle();
        EXPECT_EQ (dialog, nullptr) << "confirmed at the first WRITE: "
                                    << (dialog != nullptr ? dialog->getNotice() : "");
        EXPECT_EQ (writesSince (from), 1u);
        EXPECT_EQ (bankOf (c.kind).getName (other).trimEnd(), c.name);
        EXPECT_EQ (loggedSince (from,
                                [found] (const Bytes& m) {
                                    return SimulatedTransfer::isMultiInfoRequest (m) &&
                                           SimulatedTransfer::requestNumber (m) == found;
                                }),
                   std::vector<Bytes>())
            << "no request left behind by the check";
        if (dialog != nullptr)
            cancelAndWait (dialog);
    }
}

// A dialog opened from an editor whose object the bank does not hold (it left the bank, or never
// came) shows the name and category of the channel's edit buffer, which the write stores.
TEST_F (WriteDialogPhases, AnObjectTheBankDoesNotHoldShowsTheEditBuffersNameAndCategory)
{
    constexpr int farProgram = 300;
    constexpr int stringsCategory = 5;
    ASSERT_FALSE (programs().exists (farProgram));
    auto& programEdit = *hub().getProgramEdit (channel3);
    programEdit.loadRecord (
        testutil::ProgramRecordBuilder ("Far Strings").byte (30, stringsCategory).build());
    ASSERT_EQ (programEdit.getCategory(), stringsCategory);
    auto dialog = pressWriteFor (WriteSnd::programKind, farProgram);
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getDisplay().getName(), "Far Strings");
    EXPECT_EQ (dialog->getDisplay().getCategory(), stringsCategory);
    EXPECT_EQ (dialog->getDisplay().getLine2(), "STR/PADS");
    screenshot ("write_dialog_program_not_in_the_bank.png");
    cancelAndWait (dialog);

    // A setup the bank does not hold: the setup edit buffer's name.
    constexpr int farSetup = 600;
    ASSERT_FALSE (bankOf (WriteSnd::setupKind).exists (farSetup));
    openTheSetupEditor();
    hub().getRoot().multiEdit->loadRecord (twoHands);
    dialog = pressWriteFor (WriteSnd::setupKind, farSetup);
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getDisplay().getName(), "Two Hands");
    cancelAndWait (dialog);
}
