// APPLY of an arrangement in the library manager, beside the pages of the main window: what the
// instrument is sent and what the window shows afterwards agree, and no edit the window holds is
// dropped on one side only.

#include "Main_Class/LibraryWindowTest.h"
#include "Main_Class/ReceiveRoad.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/AppBar.h"
#include "instrument/RecTrn.h"
#include "library/ArrangementPane.h"
#include "library/WriteSnd.h"
#include "objects/ObjProgramEditClass.h"
#include "panels/ChMixerComp.h"
#include "panels/Mixer_Channel.h"
#include "program_edit/PrgSelClass.h"
#include "program_edit/ProgComm_CommonCont.h"
#include "program_edit/ProgramEdit.h"
#include "selectors/FxcSelClass.h"
#include "selectors/iPrgSelClass.h"
#include "support/HeldAnswers.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SimulatedTransfer.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtCont.h"
#include "widgets/GvtGrid.h"
#include "widgets/GvtGrid_Prg.h"
#include "widgets/LCD_Comp.h"

#include <atomic>

namespace
{
constexpr int warmGrand = 3, tinePiano = 5, drawbars = 12, notInBank = 7;
constexpr int storedLevel = 3; // record byte 80 of every program: the channel's level

constexpr int insertChainByte = 25 + 84; // 16-bit

// Program 3 plays through insert chain 1 "Big Hall", 12 through 12 "Stage Room", 5 through none.
juce::MemoryBlock programRecord (const juce::String& name, int category, int insertChain)
{
    return testutil::ProgramRecordBuilder (name, 2)
        .byte (30, category)
        .byte (80, storedLevel)
        .word16 (insertChainByte, insertChain)
        .build();
}

std::map<int, juce::MemoryBlock> programs()
{
    return { { warmGrand, programRecord ("Warm Grand", 1, 1) },
             { tinePiano, programRecord ("Tine Piano", 2, 0) },
             { drawbars, programRecord ("Drawbars 888", 4, 12) } };
}

bool isProgramSelect (const Bytes& m)
{
    return m.size() == 10 && m[0] == 0xF0 && m[1] == 0x07 && m[5] == 0x20;
}

int selectedProgram (const Bytes& m)
{
    return m[7] * 128 + m[8];
}
} // namespace

template <typename Instrument> class ApplyWindowBase : public WithReceiveRoad<LibraryWindowTest<Instrument>>
{
protected:
    ApplyWindowBase() { this->opensWindowAtStart = false; }

    void beforeWindow() override
    {
        this->writeBankFile (MidiCntrState::getProgramCacheFile(), objtype::program, programs(), 20);
        this->instrument->setChannelProgram (0, warmGrand);
        this->instrument->setChannelProgram (1, tinePiano);
    }

    void start()
    {
        this->openWindow();
        this->loadSmallChainBank();
        ASSERT_TRUE (this->channelsFollowInstrument ({ { 0, warmGrand }, { 1, tinePiano } }));
        this->settle();
    }

    // The player chooses the program on the instrument's panel for channel 1.
    void chooseOnInstrument (int program)
    {
        this->instrument->send ({ 0xC0, (juce::uint8) program });
        EXPECT_TRUE (
            testutil::pumpUntil ([this, program] { return this->hub().getZoneProgram (0) == program; }));
        this->settle();
    }

    // An arrangement with channel 1 on `program` (channel 2 on 5), channel 1 then back on 3.
    int arrangementWithChannelOneOn (int program)
    {
        chooseOnInstrument (program);
        const int entry = this->keepCurrentArrangement();
        chooseOnInstrument (warmGrand);
        return entry;
    }

    std::vector<int> selectsOf (size_t from, int channel)
    {
        std::vector<int> found;
        for (const auto& m : this->loggedSince (from, [channel] (const Bytes& b)
                                                { return isProgramSelect (b) && b[6] == channel; }))
            found.push_back (selectedProgram (m));
        return found;
    }

    Mixer_Channel& strip (int channel) { return this->main().getMixer()->getStrip (channel); }

    void openMixer()
    {
        this->click (*this->main().getAppBar()->getTab (AppBar::mixerTab));
        ASSERT_NE (this->main().getMixer(), nullptr);
        ASSERT_TRUE (this->main().getMixer()->isShowing());
    }

    // One notch of the wheel over channel's level fader: an unwritten edit of its program.
    int editLevelInMixer (int channel)
    {
        auto& fader = strip (channel).getControl (Mixer_Channel::level);
        EXPECT_EQ (fader.getValue(), storedLevel);
        this->turnWheel (fader, fader.getLocalBounds().getCentre(), true);
        EXPECT_NE (fader.getValue(), storedLevel) << "the level moved";
        return fader.getValue();
    }

    int levelOf (int channel)
    {
        return this->hub().getParameterValue (
            DATA_OPER::channelParamPosition (channel, Mixer_Channel::level));
    }

    ProgramEdit& openEditorOn (int channel)
    {
        this->hub().setCurrentChannel (channel);
        auto& selector = this->showProgramSelector (channel, this->hub().getZoneProgram (channel));
        this->click (selector.getFunctionButton (iPrgSelClass::editButton));
        auto* editor = this->main().getProgramEditor();
        EXPECT_TRUE (editor != nullptr && editor->isShowing());
        return *editor;
    }

    // The manager raised over the window, as the player's click on it does.
    void raiseManager()
    {
        this->main().getLibraryManager()->toFront (true);
        this->settle();
    }

    void raiseWindow()
    {
        this->window->toFront (true);
        this->settle();
    }

    // APPLY on the entry, the manager closed, channel 1 on `program` and all sent arrived: the size
    // of the instrument's log before APPLY.
    size_t applyUntilChannelOneOn (int entry, int program)
    {
        const auto from = this->settledLogSize();
        this->closeManager (this->applyEntry (entry));
        EXPECT_TRUE (
            testutil::pumpUntil ([this, program] { return this->hub().getZoneProgram (0) == program; }));
        this->settle();
        this->allSentArrived();
        return from;
    }

    // The manager opened with the entry chosen in its list, the main window raised over it again.
    Lib_Manager_Comp& managerBesideWindowOn (int entry)
    {
        EXPECT_GE (entry, 0);
        auto& manager = this->openManager();
        this->click (manager.getLibraryPane()->getList(),
                     { 100, this->entryHeight * entry + this->entryHeight / 2 });
        raiseWindow();
        return manager;
    }
};

using ApplyWindow = ApplyWindowBase<testutil::SimulatedInstrument>;

//==============================================================================
// A channel the arrangement keeps on its program, with an unwritten edit of it made in the mixer.
// APPLY selects every channel; the instrument, given the select of the program it plays, loads it
// as stored (as it does the setup shown), and the window shows the stored program too.
TEST_F (ApplyWindow, AChannelTheArrangementKeepsOnItsProgramLoadsItAsStored)
{
    start();
    const int entry = arrangementWithChannelOneOn (drawbars);
    ASSERT_GE (entry, 0);
    openMixer();
    ASSERT_NE (editLevelInMixer (1), storedLevel);
    allSentArrived();

    const auto from = applyUntilChannelOneOn (entry, drawbars);
    EXPECT_EQ (selectsOf (from, 0), std::vector<int> ({ drawbars }));
    EXPECT_EQ (selectsOf (from, 1), std::vector<int> ({ tinePiano }));
    EXPECT_EQ (strip (1).getControl (Mixer_Channel::level).getValue(), storedLevel);
    EXPECT_EQ (levelOf (1), storedLevel);
}

// The same with the program editor and its write dialog open on that channel: the dialog, opened on
// the edit the instrument no longer holds, closes, and the editor shows the program as stored.
TEST_F (ApplyWindow, AnEditorOnAChannelTheArrangementKeepsShowsItsProgramAsStored)
{
    start();
    // The manager open beside the window with the entry chosen, before WRITE opens the dialog.
    auto& manager = managerBesideWindowOn (arrangementWithChannelOneOn (drawbars));
    openMixer();
    const int edited = editLevelInMixer (1);
    auto& editor = openEditorOn (1);
    auto& outGain = editor.getCommonPage().getControl (ProgComm_CommonCont::outGain);
    ASSERT_EQ (outGain.getValue(), edited) << "the editor shows the mixer's edit";
    click (editor.getButton (ProgramEdit::writeButton));
    juce::Component::SafePointer<WriteSnd> dialog (main().getWriteDialog());
    ASSERT_NE (dialog, nullptr);

    raiseManager();
    click (*manager.findButton (LibClass::applyCommand));
    ASSERT_TRUE (testutil::pumpUntil ([this] { return hub().getZoneProgram (0) == drawbars; }));
    settle();
    EXPECT_EQ (hub().getZoneProgram (1), tinePiano);
    EXPECT_EQ (dialog, nullptr);
    EXPECT_TRUE (editor.isShowing());
    EXPECT_EQ (outGain.getValue(), storedLevel);
}

//==============================================================================
// The FX chain selector opened from channel 1's insert box in the mixer while channel 1 takes another
// program (APPLY, or the instrument's program change), and with it insert chain 12 for 1: the
// selector shows the slot's chain and lights its row, and its step keys start from it.
TEST_F (ApplyWindow, AnOpenChainSelectorFollowsTheChainTheProgramBrings)
{
    start();
    const int entry = arrangementWithChannelOneOn (drawbars);
    ASSERT_GE (entry, 0);
    const struct
    {
        const char* what;
        std::function<void()> walk;
    } roads[] = {
        { "APPLY", [this, entry] { applyUntilChannelOneOn (entry, drawbars); } },
        { "the instrument's program change", [this] { chooseOnInstrument (drawbars); } },
    };
    for (const auto& road : roads)
    {
        SCOPED_TRACE (road.what);
        chooseOnInstrument (warmGrand);
        raiseWindow();
        openMixer();
        click (strip (0).getControl (Mixer_Channel::insertChain));
        auto* selector = main().getFxChainSelector();
        ASSERT_NE (selector, nullptr);
        ASSERT_EQ (selector->getDisplay().getName().trim(), "Big Hall");

        road.walk();
        settle();
        const int position = DATA_OPER::channelParamPosition (0, Mixer_Channel::insertChain);
        EXPECT_EQ (hub().getParameterValue (position), 12);
        selector = main().getFxChainSelector();
        ASSERT_TRUE (selector != nullptr && selector->isShowing());
        EXPECT_EQ (selector->getDisplay().getName().trim(), "Stage Room") << "the slot's chain";
        EXPECT_EQ (selector->getGrid()->getSelectedId(), 12) << "the lit row";
        screenshot ("chain_selector_after_program_change.png");
        // The step key starts from the slot's chain: one down from 12 is 1 "Big Hall".
        click (*selector->getKeypadButton (FxcSelClass::stepDownKey));
        EXPECT_EQ (hub().getParameterValue (position), 1) << "- from the slot's chain 12";
        click (*selector->getFunctionButton (FxcSelClass::exitIndex));
    }
}

//==============================================================================
// An arrangement whose program for channel 1 the bank does not hold, applied while the program
// editor is open on channel 1: the buffer holds nothing to edit, as at a first start, so the editor
// makes way for the program selector (EDIT offers nothing there either).
TEST_F (ApplyWindow, AnEditorOnAProgramTheBankDoesNotHoldMakesWayForTheSelector)
{
    start();
    const int entry = arrangementWithChannelOneOn (notInBank);
    ASSERT_GE (entry, 0);
    auto& editor = openEditorOn (0);
    ASSERT_EQ (editor.getDisplay().getName().trimEnd(), "Warm Grand");

    const auto from = applyUntilChannelOneOn (entry, notInBank);
    EXPECT_EQ (selectsOf (from, 0), std::vector<int> ({ notInBank }));
    EXPECT_TRUE (hub().getProgramEdit (0)->record.isEmpty()) << "the buffer as at a first start";
    EXPECT_FALSE (editor.isShowing());
    auto* selector = main().getProgramSelector();
    ASSERT_TRUE (selector != nullptr && selector->isShowing());
    EXPECT_EQ (selector->getChannel(), 0);
    screenshot ("program_selector_after_apply_of_program_not_in_bank.png");
}
