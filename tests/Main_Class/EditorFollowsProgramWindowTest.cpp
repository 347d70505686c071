// The program editors in the real window while the channel they edit takes another program: the
// player chooses it on the instrument's panel (a program change comes in) or an arrangement is
// applied from the library manager beside the window. The editor shows the new program as when it
// opens on it, its edits go with it, and WRITE names it.

#include "Main_Class/LibraryWindowTest.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "arp/ArpControls.h"
#include "arp/Edit_Arp.h"
#include "library/WriteSnd.h"
#include "objects/ObjProgramEditClass.h"
#include "program_edit/ButtonLayerClass.h"
#include "program_edit/LayerSumCont.h"
#include "program_edit/ProgComm_CommonCont.h"
#include "program_edit/ProgramEdit.h"
#include "program_edit/ProgramYH4Edit.h"
#include "selectors/iPrgSelClass.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SimulatedTransfer.h"
#include "widgets/GvtBut.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QorCont.h"

#include "../program_edit/ProgramEditTestSupport.h"

#include <atomic>
#include <map>

using namespace progedit;

namespace
{
constexpr int warmGrand = 3, fullDrawbars = 7, drawbars888 = 12;
constexpr int pianoCategory = 1, organCategory = 4;

// The programs the instrument and the window's bank hold alike: out gain at byte 80, organ-mode
// programs marked at byte 157.
juce::MemoryBlock programRecord (int program)
{
    if (program == warmGrand)
        return ProgramRecordBuilder ("Warm Grand", 2)
            .byte (30, pianoCategory)
            .byte (80, (juce::uint8) -3)
            .layerName (0, "Hammer")
            .layerName (1, "Felt")
            .build();
    if (program == fullDrawbars)
        return ProgramRecordBuilder ("Full Drawbars", 1).byte (30, organCategory).byte (157, 'x').build();
    return ProgramRecordBuilder ("Drawbars 888", 3)
        .byte (30, organCategory)
        .byte (80, (juce::uint8) -9)
        .layerName (0, "Upper")
        .layerName (1, "Lower")
        .layerName (2, "Pedal")
        .build();
}

bool isArpRequest (const Bytes& m)
{
    return isProgramRequest (m) && m[9] == 6;
}
} // namespace

class EditorFollowsProgram : public LibraryWindowTest<>
{
protected:
    EditorFollowsProgram() { opensWindowAtStart = false; }

    void beforeWindow() override
    {
        std::map<int, juce::MemoryBlock> records;
        for (int program : { warmGrand, fullDrawbars, drawbars888 })
            records[program] = programRecord (program);
        writeBankFile (MidiCntrState::getProgramCacheFile(), objtype::program, records, 20);
        instrument->setChannelProgram (0, warmGrand);
        // The instrument answers a program request with the program it plays on the channel.
        instrument->setResponder (2,
                                  [this] (const Bytes& request) -> std::vector<Bytes>
                                  {
                                      if (!isProgramRequest (request) || request[9] != 0)
                                          return {};
                                      const auto record = programRecord (playing.load());
                                      std::vector<Bytes> answer{ commonBlockAnswer (request[8], record) };
                                      const int layers = playing.load() == drawbars888 ? 3 : 2;
                                      for (int k = 0; k < layers && playing.load() != fullDrawbars; ++k)
                                          answer.push_back (
                                              programPartAnswer (request[8], 1, k, layerOf (record, k)));
                                      return answer;
                                  });
    }

    void start()
    {
        openWindow();
        ASSERT_TRUE (channelsFollowInstrument ({ { 0, warmGrand } }));
        settle();
    }

    // EDIT on channel 1's program selector, the channel on program 3.
    ProgramEdit& editWarmGrand()
    {
        click (main().getProgramSelector()->getFunctionButton (iPrgSelClass::editButton));
        auto* editor = main().getProgramEditor();
        EXPECT_TRUE (editor != nullptr && editor->isShowing());
        EXPECT_TRUE (testutil::pumpUntil ([&] { return shownLayer (*editor, 1) == "Felt"; }));
        settle();
        EXPECT_EQ (editor->getDisplay().getName().trimEnd(), "Warm Grand");
        EXPECT_EQ (shownOutGain (*editor), -3);
        return *editor;
    }

    // The editor shows program 12 as when it opens on it; an edit goes into program 12 as the
    // channel holds it, and WRITE names what the editor shows.
    void expectEditorOnDrawbars888 (ProgramEdit& editor, const juce::String& picture)
    {
        ASSERT_TRUE (editor.isShowing());
        EXPECT_TRUE (testutil::pumpUntil ([&] { return shownLayer (editor, 2) == "Pedal"; }))
            << "the new program's third layer";
        settle();
        EXPECT_EQ (editor.getDisplay().getName().trimEnd(), "Drawbars 888");
        EXPECT_EQ (editor.getDisplay().getLine2(), ObjProgramEditClass::getCategoryLongName (organCategory));
        EXPECT_EQ (shownOutGain (editor), -9);
        EXPECT_EQ (shownLayer (editor, 0), "Upper");
        if (picture.isNotEmpty())
            screenshot (picture);

        editor.getCommonPage().getControl (ProgComm_CommonCont::outGain).setValueFromUser (-6);
        const auto& buffer = *hub().getProgramEdit (0);
        EXPECT_EQ (buffer.getName().trimEnd(), "Drawbars 888");
        EXPECT_EQ (buffer.getLayerCount(), 3);
        click (editor.getButton (ProgramEdit::writeButton));
        auto* dialog = main().getWriteDialog();
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->getDisplay().getName().trimEnd(), editor.getDisplay().getName().trimEnd());
    }

    // The player chooses the program on the instrument's panel: it reports the program change.
    void chooseOnInstrument (int program)
    {
        playing = program;
        instrument->send ({ 0xC0, (juce::uint8) program });
        EXPECT_TRUE (testutil::pumpUntil ([&] { return hub().getZoneProgram (0) == program; }));
    }

    static juce::String shownLayer (ProgramEdit& editor, int row)
    {
        return editor.getLayerList().getRow (row).getShownName().trimEnd();
    }

    static int shownOutGain (ProgramEdit& editor)
    {
        return editor.getCommonPage().getControl (ProgComm_CommonCont::outGain).getValue();
    }

    // Read by the instrument's thread while it answers.
    std::atomic<int> playing{ warmGrand };
};

TEST_F (EditorFollowsProgram, AProgramChosenOnTheInstrumentShowsInTheOpenEditor)
{
    start();
    auto& editor = editWarmGrand();
    chooseOnInstrument (drawbars888);
    expectEditorOnDrawbars888 (editor, "program_editor_after_program_change.png");
}

// The write dialog is up over the editor when the channel takes another program: the edit it was
// opened on is gone from the instrument, so it closes as CANCEL closes it (nothing is written, and no
// WRITE can store program 12 under "Warm Grand"), and the editor shows program 12.
TEST_F (EditorFollowsProgram, AWriteDialogUpWhenAnotherProgramArrivesClosesWithoutWriting)
{
    start();
    auto& editor = editWarmGrand();
    click (editor.getButton (ProgramEdit::writeButton));
    juce::Component::SafePointer<WriteSnd> dialog (main().getWriteDialog());
    ASSERT_NE (dialog, nullptr);
    ASSERT_EQ (dialog->getDisplay().getName().trimEnd(), "Warm Grand");
    const auto from = settledLogSize();
    chooseOnInstrument (drawbars888);
    EXPECT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; })) << "the dialog closed";
    settle();
    EXPECT_TRUE (loggedSince (from, testutil::SimulatedTransfer::isWriteCommand).empty())
        << "nothing written";
    expectEditorOnDrawbars888 (editor, "program_editor_after_program_change_under_write_dialog.png");
}

// The library manager is a window of its own: the editor stays open beside it while an arrangement
// with channel 1 on program 12 is applied.
TEST_F (EditorFollowsProgram, AnArrangementAppliedShowsInTheOpenEditor)
{
    start();
    chooseOnInstrument (drawbars888);
    const int entry = keepCurrentArrangement();
    chooseOnInstrument (warmGrand);
    auto& editor = editWarmGrand();
    playing = drawbars888;
    closeManager (applyEntry (entry));
    ASSERT_TRUE (testutil::pumpUntil ([this] { return hub().getZoneProgram (0) == drawbars888; }));
    expectEditorOnDrawbars888 (editor, {});
}

// EDIT opens the organ editor on an organ-mode program: a channel whose program becomes one shows
// that editor in the ZEFT editor's place, and back.
TEST_F (EditorFollowsProgram, AProgramOfTheOtherKindBringsItsOwnEditor)
{
    start();
    auto& editor = editWarmGrand();
    chooseOnInstrument (fullDrawbars);
    auto* organ = main().getOrganEditor();
    ASSERT_TRUE (testutil::pumpUntil (
        [&] { return organ = main().getOrganEditor(), organ != nullptr && organ->isShowing(); }));
    EXPECT_FALSE (editor.isVisible());
    EXPECT_EQ (organ->getDisplay().getName().trimEnd(), "Full Drawbars");
    EXPECT_EQ (organ->getDisplay().getLine3(), "Ch. 1");
    EXPECT_EQ (hub().currentPage, PageIds::organEditor);
    screenshot ("organ_editor_after_program_change.png");

    chooseOnInstrument (drawbars888);
    ASSERT_TRUE (testutil::pumpUntil ([&] { return editor.isShowing(); }));
    EXPECT_FALSE (organ->isVisible());
    EXPECT_EQ (editor.getDisplay().getName().trimEnd(), "Drawbars 888");
}

// The arpeggiator page open over the editor asks for the arpeggiator of the program the channel took.
TEST_F (EditorFollowsProgram, AnOpenArpeggiatorPageAsksForTheNewProgramsArpeggiator)
{
    start();
    auto& editor = editWarmGrand();
    click (editor.getButton (ProgramEdit::arpButton));
    ASSERT_NE (editor.getArpEditor(), nullptr);
    ASSERT_TRUE (instrument->waitForReceived (isArpRequest, 1));
    const auto from = settledLogSize();
    chooseOnInstrument (drawbars888);
    EXPECT_TRUE (instrument->waitForReceived (isArpRequest, 2));
    settle();
    EXPECT_EQ (loggedSince (from, isArpRequest).size(), 1u);
    EXPECT_TRUE (editor.getArpEditor() != nullptr && editor.getArpEditor()->isShowing()) << "the page stays";
    EXPECT_EQ (editor.getDisplay().getName().trimEnd(), "Drawbars 888");
}
