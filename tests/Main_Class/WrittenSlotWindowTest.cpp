// What the channels show after a write from the program editor, in the real window over the simulated
// instrument: a write to the channel's own slot that the instrument refuses to read back ("bad type
// or id") leaves the channel's edit where it is, behind the dialog and after it; a later write that
// puts the program back gives the writing channel what came back, and one that stores a program on a
// number the bank did not hold gives it to the channels waiting there; a write under a new name shows
// that name and lights its row.

#include "Main_Class/WindowTestSupport.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/AppBar.h"
#include "instrument/WT5Class.h"
#include "library/WriteSnd.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjProgramEditClass.h"
#include "panels/ChMixerComp.h"
#include "program_edit/ButtonLayerClass.h"
#include "program_edit/LayerSumCont.h"
#include "program_edit/ProgComm_FXCont.h"
#include "program_edit/ProgramEdit.h"
#include "selectors/iPrgSelClass.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SimulatedTransfer.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid.h"
#include "widgets/GvtGrid_Prg.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QorCont.h"

#include <map>

using testutil::SimulatedTransfer;

namespace
{
constexpr int commonStart = 25; // the record byte of common byte 0
constexpr int strings = 4100, emptyNumber = 4102;

// A program playing through the insert chain at the level (common bytes 84-85 and 55), its first
// layer "Strings Low".
juce::MemoryBlock programRecord (const juce::String& name, int category, int chain, int level)
{
    return testutil::ProgramRecordBuilder (name, 2)
        .byte (30, category)
        .word16 (commonStart + 84, chain)
        .byte (commonStart + 55, level)
        .layerName (0, "Strings Low")
        .build();
}
} // namespace

class WrittenSlotWindow : public InstrumentWindowTest<SimulatedTransfer>
{
protected:
    static constexpr int editChannel = 0, waitingChannel = 1;
    static constexpr int stringsCategory = 5, stringsChain = 12, stringsLevel = 3;

    void beforeWindow() override
    {
        // The bank holds "Strings" at 4100, which channel 1 plays; channel 2 is on 4102, a number
        // neither the bank nor the instrument holds.
        writeBankFile (
            MidiCntrState::getProgramCacheFile(), objtype::program,
            { { strings, programRecord ("Strings", stringsCategory, stringsChain, stringsLevel) } }, 4200);
        instrument->setChannelProgram (editChannel, strings);
        instrument->setChannelProgram (waitingChannel, emptyNumber);
    }

    void afterWindow() override
    {
        // The write dialog's geometry is given for a 1024-pixel main component.
        window->setSize (window->getWidth() + 1024 - main().getWidth(), window->getHeight());
        settle();
        ASSERT_TRUE (
            channelsFollowInstrument ({ { editChannel, strings }, { waitingChannel, emptyNumber } }));
        settle();
    }

    int valueOf (int channel, int k)
    {
        return hub().getParameterValue (DATA_OPER::channelParamPosition (channel, k));
    }
    NameSlot& header (int channel) { return main().getMixer()->getHeaderRow().getSlot (channel); }
    GvtCont& strip (int channel, int index)
    {
        return main().getMixer()->getStrip (channel).getControl (index);
    }
    ObjProgramEditClass& edit (int channel) { return *hub().getProgramEdit (channel); }

    // EDIT on the channel's program selector: the program editor for the channel.
    ProgramEdit& openEditor (int channel)
    {
        auto& selector = showProgramSelector (channel, hub().getZoneProgram (channel));
        click (selector.getFunctionButton (iPrgSelClass::editButton));
        EXPECT_TRUE (testutil::pumpUntil (
            [this]
            { return main().getProgramEditor() != nullptr && main().getProgramEditor()->isShowing(); }));
        return *main().getProgramEditor();
    }

    // The editor shows the program: its name, its insert chain and its first layer.
    static void expectEditorOn (ProgramEdit& editor, const juce::String& name, int chain)
    {
        EXPECT_EQ (editor.getDisplay().getName().trim(), name);
        EXPECT_EQ (editor.getFxPage().getControl (ProgComm_FXCont::insertFx).getValue(), chain);
        EXPECT_EQ (editor.getLayerList().getRow (0).getShownName().trimEnd(), "Strings Low");
    }

    // The channel's header and strip: the number, the name (empty: the number alone), the level and
    // the insert chain.
    void expectChannel (int channel, const juce::String& number, const juce::String& name, int level,
                        int chain)
    {
        EXPECT_EQ (header (channel).getNumberText(), number) << "channel " << channel + 1;
        EXPECT_EQ (header (channel).getNameLines().first, name) << "channel " << channel + 1;
        EXPECT_EQ (valueOf (channel, Mixer_Channel::level), level) << "channel " << channel + 1;
        EXPECT_EQ (strip (channel, Mixer_Channel::level).getValue(), level) << "channel " << channel + 1;
        EXPECT_EQ (valueOf (channel, Mixer_Channel::insertChain), chain) << "channel " << channel + 1;
        EXPECT_EQ (strip (channel, Mixer_Channel::insertChain).getValue(), chain)
            << "channel " << channel + 1;
    }

    // The editor's WRITE, the slot chosen in the list, the name given (when not empty) and WRITE:
    // the dialog when it stayed open with a notice, null when the write was confirmed and it closed.
    WriteSnd* writeFromEditor (ProgramEdit& editor, int slot, const juce::String& name)
    {
        click (editor.getButton (ProgramEdit::writeButton));
        juce::Component::SafePointer<WriteSnd> dialog (main().getWriteDialog());
        EXPECT_NE (dialog, nullptr);
        if (dialog == nullptr)
            return nullptr;
        auto& grid = dialog->getGrid();
        grid.setFirstRow (grid.getIds().indexOf (slot));
        settle();
        click (grid, { 100, (grid.getIds().indexOf (slot) - grid.getFirstRow()) * grid.getRowHeight() +
                                grid.getRowHeight() / 2 });
        EXPECT_EQ (dialog->getDisplay().getObjectId(), slot);
        if (name.isNotEmpty())
            dialog->getDisplay().setName (name);
        click (*dialog->getButton (WriteSnd::writeButton));
        EXPECT_TRUE (testutil::pumpUntil ([&dialog]
                                          { return dialog == nullptr || dialog->getNotice().isNotEmpty(); }));
        settle();
        return dialog;
    }

    // What the instrument's edit buffer holds and stores when it keeps a write.
    void instrumentKeeps (const juce::MemoryBlock& record)
    {
        instrument->keepWrites (objtype::program, SimulatedTransfer::dataAfterName (record));
    }
};

// The most common write: the channel's own program written back to its slot. The instrument does not
// keep it and refuses the read-back, for it holds nothing there: this application's copy of the slot is
// emptied, and the channel shows its number alone, but the editor behind the dialog and the mixer
// keep the edit the instrument's channel plays.
TEST_F (WrittenSlotWindow, AnOwnSlotTheReadBackFindsEmptyKeepsTheEditBehindTheDialog)
{
    click (*main().getAppBar()->getTab (AppBar::mixerTab));
    expectChannel (editChannel, "4100", "Strings", stringsLevel, stringsChain);
    auto& editor = openEditor (editChannel);
    expectEditorOn (editor, "Strings", stringsChain);

    juce::Component::SafePointer<WriteSnd> dialog (writeFromEditor (editor, strings, {}));
    ASSERT_NE (dialog, nullptr);
    EXPECT_TRUE (dialog->getNotice().contains ("refused")) << dialog->getNotice();
    EXPECT_TRUE (dialog->getNotice().contains ("was emptied")) << dialog->getNotice();
    ASSERT_FALSE (hub().getProgramBank().exists (strings));

    // Behind the dialog: the editor on the edit, the channel on its number alone with its values.
    EXPECT_TRUE (editor.isShowing());
    expectEditorOn (editor, "Strings", stringsChain);
    EXPECT_EQ (edit (editChannel).getName().trimEnd(), "Strings");
    EXPECT_EQ (edit (editChannel).getInsertFxChain(), stringsChain);
    expectChannel (editChannel, "4100", "", stringsLevel, stringsChain);
    screenshot ("written_slot_own_slot_emptied_dialog.png");

    click (*dialog->getButton (WriteSnd::cancelButton));
    ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
    EXPECT_TRUE (editor.isShowing());
    expectEditorOn (editor, "Strings", stringsChain);
    screenshot ("written_slot_own_slot_emptied_editor.png");
    click (*main().getAppBar()->getTab (AppBar::mixerTab));
    expectChannel (editChannel, "4100", "", stringsLevel, stringsChain);
    screenshot ("written_slot_own_slot_emptied_mixer.png");
}

// The slot left the bank while the channel kept its edit; a later write puts the program back, and
// the channel takes what came back: its name in the header, its values in the mixer and the editor.
TEST_F (WrittenSlotWindow, ALaterWriteThatPutsTheProgramBackShowsWhatCameBack)
{
    auto& editor = openEditor (editChannel);
    // What a refused receive or read-back of 4100 does.
    hub().getProgramBank().bank.removeObjectBytes (strings);
    hub().endReceive();
    settle();
    ASSERT_EQ (edit (editChannel).getName().trimEnd(), "Strings");
    expectEditorOn (editor, "Strings", stringsChain);

    // The instrument stores its edit buffer: chain 33 at 5 dB.
    instrumentKeeps (programRecord ("Strings", stringsCategory, 33, 5));
    EXPECT_EQ (writeFromEditor (editor, strings, "Strings B"), nullptr) << "confirmed";
    ASSERT_TRUE (hub().getProgramBank().exists (strings));
    EXPECT_EQ (hub().getZoneProgram (editChannel), strings);
    EXPECT_EQ (edit (editChannel).getName().trimEnd(), "Strings B");
    EXPECT_EQ (edit (editChannel).getInsertFxChain(), 33);
    click (*main().getAppBar()->getTab (AppBar::mixerTab));
    expectChannel (editChannel, "4100", "Strings B", 5, 33);

    auto& again = openEditor (editChannel);
    EXPECT_EQ (again.getDisplay().getName().trim(), "Strings B");
    EXPECT_EQ (again.getFxPage().getControl (ProgComm_FXCont::insertFx).getValue(), 33);
    screenshot ("written_slot_put_back_editor.png");
}

// Channel 2 waits on 4102, which the bank did not hold; channel 1's edit written there is what
// channel 2 then plays from the bank: its header, its strip and its editor show it.
TEST_F (WrittenSlotWindow, AWriteOnANumberTheBankDidNotHoldGivesItToTheChannelsOnIt)
{
    click (*main().getAppBar()->getTab (AppBar::mixerTab));
    expectChannel (waitingChannel, "4102", "", 0, 0);
    ASSERT_TRUE (edit (waitingChannel).record.isEmpty());

    instrumentKeeps (programRecord ("Strings", stringsCategory, 33, 5));
    auto& editor = openEditor (editChannel);
    EXPECT_EQ (writeFromEditor (editor, emptyNumber, "Str Copy"), nullptr) << "confirmed";
    ASSERT_TRUE (hub().getProgramBank().exists (emptyNumber));

    EXPECT_EQ (hub().getZoneProgram (waitingChannel), emptyNumber);
    EXPECT_EQ (edit (waitingChannel).getName().trimEnd(), "Str Copy");
    click (*main().getAppBar()->getTab (AppBar::mixerTab));
    expectChannel (waitingChannel, "4102", "Str Copy", 5, 33);
    screenshot ("written_slot_waiting_channel_mixer.png");

    auto& waitingEditor = openEditor (waitingChannel);
    EXPECT_EQ (waitingEditor.getChannel(), waitingChannel);
    expectEditorOn (waitingEditor, "Str Copy", 33);
}

// The channel's program written back to its own slot under a new name: the header shows the new
// name, and the program list, back in front, lights the slot's row.
TEST_F (WrittenSlotWindow, AWriteToTheOwnSlotUnderANewNameShowsTheNameAndLightsTheRow)
{
    instrument->setObject (objtype::program, strings, "Strings",
                           SimulatedTransfer::dataAfterName (
                               programRecord ("Strings", stringsCategory, stringsChain, stringsLevel)));
    instrumentKeeps (programRecord ("Strings", stringsCategory, stringsChain, stringsLevel));
    auto& editor = openEditor (editChannel);
    EXPECT_EQ (writeFromEditor (editor, strings, "Strings 2"), nullptr) << "confirmed";
    EXPECT_EQ (hub().getProgramBank().getProgramName (strings, 0).trimEnd(), "Strings 2");

    auto* selector = main().getProgramSelector();
    ASSERT_NE (selector, nullptr);
    ASSERT_TRUE (selector->isShowing());
    EXPECT_TRUE (testutil::pumpUntil ([selector] { return selector->grid->getSelectedRow() >= 0; }));
    EXPECT_EQ (selector->grid->getSelectedId(), strings);
    EXPECT_EQ (selector->getDisplay().getName().trim(), "Strings 2");
    EXPECT_EQ (header (editChannel).getNumberText(), "4100");
    EXPECT_EQ (header (editChannel).getNameLines().first, "Strings 2");
    screenshot ("written_slot_new_name_selector.png");
}
