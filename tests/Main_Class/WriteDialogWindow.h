#pragma once

// The write dialog in the desktop window over the simulated instrument: the window, its banks and the
// helpers the write dialog's window tests share.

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

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

using testutil::Bytes;
using testutil::SimulatedTransfer;

namespace writedialog
{
constexpr int channel3 = 3; // MIDI channel 4
constexpr int program12 = 12;
constexpr int organCategory = 4;

// The write command of a program slot.
inline bool isNameMessage (const Bytes& m)
{
    return SimulatedTransfer::isWriteCommand (m) && m[5] == maker::messageClass::program;
}

inline int nameMessageNumber (const Bytes& m)
{
    return SimulatedTransfer::requestNumber (m);
}

inline juce::String nameMessageText (const Bytes& m)
{
    return SimulatedTransfer::writtenName (m).trimEnd();
}

inline const char* const programNotKept =
    "The write to 4097 was not confirmed: the slot came back holding \"User Two\", "
    "so the instrument did not keep the write. Write again or CANCEL.";
inline const char* const setupNotKept =
    "The write to 4097 was not confirmed: the slot came back holding \"Old Split\", "
    "so the instrument did not keep the write. Write again or CANCEL.";
// Written back under the slot's own name: only the slot's bytes can tell whether the write was kept.
inline const char* const cameBackUnchanged =
    "The write to 4097 was not confirmed: the slot came back unchanged, so the instrument did not keep "
    "the write (or the edit was already what the slot held). Write again or CANCEL.";

// A record's data after its name: what the instrument keeps apart from the name.
inline Bytes afterName (const juce::MemoryBlock& record)
{
    return SimulatedTransfer::dataAfterName (record);
}

// The slot the dialog proposes: empty in the local bank, whatever the instrument holds there.
constexpr int freeSlot = 4098;

inline bool isOpenFor (const Bytes& m, int number)
{
    return SimulatedTransfer::isOpenObject (m) && SimulatedTransfer::numberOf (m) == number;
}
} // namespace writedialog

using namespace writedialog;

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

    // The player quits (the dialog stays, as the counting quit leaves the program running): whatever
    // the dialog did stops, and it is idle.
    void quitWithTheDialogOpen (juce::Component::SafePointer<WriteSnd>& dialog)
    {
        const int quitsBefore = quits;
        clickCloseButton();
        EXPECT_EQ (quits, quitsBefore + 1);
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->getPhase(), WriteSnd::Phase::idle);
        EXPECT_TRUE (dialog->getStatus().isEmpty());
    }

    // WRITE on the free slot: the write command carries the name (blanks after it aside), and the write
    // is confirmed with the slot holding the name.
    void writeSendsAndStores (juce::Component::SafePointer<WriteSnd>& dialog, const juce::String& name)
    {
        instrument->clearLog();
        click (*dialog->getButton (WriteSnd::writeButton));
        ASSERT_TRUE (instrumentGot (isNameMessage));
        const auto log = instrument->getLog();
        const auto sent = std::find_if (log.begin(), log.end(), isNameMessage);
        ASSERT_NE (sent, log.end());
        EXPECT_EQ (nameMessageText (*sent), name) << "what is sent is what was shown";
        ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
        EXPECT_EQ (programs().getName (freeSlot).trimEnd(), name);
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
                EXPECT_EQ (hub().getZoneProgram (channel3), usedSlot)
                    << "the owner selected the slot written, for the dialog's channel";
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
