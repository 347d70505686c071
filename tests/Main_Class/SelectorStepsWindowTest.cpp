// The selectors' steps in the real window over the simulated instrument: a step of the - / + keys or
// the knob starts from what the channel, the setup or the slot holds, and a step that finds nothing
// that way (past either end of the list) chooses and sends nothing.

#include "Main_Class/WindowTestSupport.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/AppBar.h"
#include "instrument/WT5Class.h"
#include "objects/ObjMultiClass.h"
#include "panels/ChMixerComp.h"
#include "panels/KeyBrd.h"
#include "panels/MixButt.h"
#include "panels/Mixer_Channel.h"
#include "panels/NameSlot.h"
#include "program_edit/PrgSelClass.h"
#include "selectors/FxcSelClass.h"
#include "selectors/StpSelClass.h"
#include "selectors/iPrgSelClass.h"
#include "setup_edit/ZonesArray.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SetupRecordBuilder.h"
#include "support/SimulatedTransfer.h"
#include "widgets/BigKnob.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtCont.h"
#include "widgets/GvtGrid.h"
#include "widgets/GvtGrid_Mlt.h"
#include "widgets/GvtGrid_Prg.h"
#include "widgets/GvtLabel.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QorCont.h"

#include <functional>
#include <map>

using testutil::ZoneLook;

namespace
{
bool isSetupSelect (const Bytes& m)
{
    return m.size() == 9 && m[0] == 0xF0 && m[1] == 0x07 && m[5] == 0x11;
}

bool isProgramSelect (const Bytes& m)
{
    return m.size() == 10 && m[0] == 0xF0 && m[1] == 0x07 && m[5] == 0x20;
}

constexpr int lastSetup = 30;
constexpr int chainStrip = 5;
} // namespace

class SelectorStepsWindow : public InstrumentWindowTest<>
{
protected:
    SelectorStepsWindow() { opensWindowAtStart = false; }

    void beforeWindow() override
    {
        writeBankFile (MidiCntrState::getProgramCacheFile(), objtype::program,
                       { { 3, testutil::ProgramRecordBuilder ("Warm Grand", 2).byte (30, 1).build() },
                         { 5, testutil::ProgramRecordBuilder ("Tine Piano", 2).byte (30, 2).build() },
                         { 12, testutil::ProgramRecordBuilder ("Drawbars", 2).byte (30, 4).build() },
                         { 1234, testutil::ProgramRecordBuilder ("Big Strings", 2).byte (30, 5).build() } },
                       1235);
        writeBankFile (
            MidiCntrState::getMultiCacheFile(), objtype::setup,
            { { 1, testutil::setupWithZones ("Stage Split", { { 2, 0, 59, 3 }, { 2, 60, 127, 12 } }) },
              { 5, testutil::setupWithZones ("Layers", std::vector<ZoneLook> (4)) },
              { 12, testutil::setupWithZones ("Three Way", { { 2, 0, 47, 3 }, { 2, 48, 127, 5 } }) },
              { lastSetup, testutil::setupWithZones ("Wide", { { 2, 0, 127, 3 } }) } },
            31);
        instrument->setChannelProgram (0, 3);
        instrument->setChannelProgram (1, 5);
    }

    void start()
    {
        openWindow();
        ASSERT_TRUE (channelsFollowInstrument ({ { 0, 3 }, { 1, 5 } }));
        loadSmallChainBank();
        settle();
    }

    void tab (int index) { click (*main().getAppBar()->getTab (index)); }

    StpSelClass& setups()
    {
        auto* page = main().getSetupSelector();
        EXPECT_NE (page, nullptr);
        return *page;
    }

    void clickSetupRow (StpSelClass& page, int setup)
    {
        const int row = page.grid->getIds().indexOf (setup) - page.grid->getFirstRow();
        ASSERT_GE (row, 0) << setup;
        click (*page.grid, { 120, row * 58 + 30 });
    }

    // The controller commands of the instrument for the strip's AUX 1 chain.
    int aux1ChainCommands()
    {
        int n = 0;
        for (const auto& c : instrument->getControllerCommands())
            if (c.channel == chainStrip && c.address == std::array<int, 5>{ 1, 0, 5, 1, 1 })
                ++n;
        return n;
    }
};

//==============================================================================
// The FX chain selector opened from the mixer's AUX 1 box: - / + and the knob step from the slot's
// chain, as the program selector's keys step from the channel's program.

TEST_F (SelectorStepsWindow, TheFxChainSelectorsStepsStartFromTheSlotsChain)
{
    start();
    const int position = DATA_OPER::channelParamPosition (chainStrip, Mixer_Channel::aux1Chain);
    const struct
    {
        const char* what;
        int chain;  // the slot's chain as the selector opens
        bool up;    // + (else -)
        bool knob;  // the knob, else the key
        int chosen; // -1: nothing chosen, nothing sent
    } roads[] = {
        { "no chain (0), then +", 0, true, false, 1 },
        { "no chain (0), then the knob up", 0, true, true, 1 },
        { "chain 20, which the bank does not hold, then +", 20, true, false, 40 },
        { "chain 20, which the bank does not hold, then -", 20, false, false, 12 },
        { "chain 40, the last, then +", 40, true, false, -1 },
        { "chain 1, the first, then -", 1, false, false, -1 },
    };
    for (const auto& r : roads)
    {
        SCOPED_TRACE (r.what);
        tab (AppBar::mixerTab);
        hub().setParameter (position, r.chain, false, true);
        settle();
        auto& box = main().getMixer()->getStrip (chainStrip).getControl (Mixer_Channel::aux1Chain);
        ASSERT_EQ (box.getValue(), r.chain);
        click (box);
        auto* selector = main().getFxChainSelector();
        ASSERT_NE (selector, nullptr);
        EXPECT_EQ (selector->getDisplay().getObjectId(), r.chain);
        allSentArrived();
        const int before = aux1ChainCommands();
        if (r.knob)
            turnWheel (selector->getKnob(), selector->getKnob().getLocalBounds().getCentre(), r.up);
        else
            click (*selector->getKeypadButton (r.up ? FxcSelClass::stepUpKey : FxcSelClass::stepDownKey));
        allSentArrived();
        EXPECT_EQ (hub().getParameterValue (position), r.chosen < 0 ? r.chain : r.chosen);
        EXPECT_EQ (aux1ChainCommands() - before, r.chosen < 0 ? 0 : 1) << "what went to the instrument";
        click (*selector->getFunctionButton (FxcSelClass::exitIndex));
    }
}

//==============================================================================
// The setup selector: a step past the last setup of the list finds nothing that way. It must not
// choose the setup shown again: that select makes the instrument load the stored setup and the
// window drops the edit made in the preview.

TEST_F (SelectorStepsWindow, AStepPastTheLastSetupSendsNothingAndKeepsThePreviewsEdit)
{
    start();
    tab (AppBar::multiTab);
    auto& page = setups();
    ASSERT_EQ (page.grid->getIds().getLast(), lastSetup);
    clickSetupRow (page, lastSetup);
    ASSERT_EQ (hub().getCurrentMulti(), lastSetup);
    const struct
    {
        const char* what;
        std::function<void()> step;
    } steps[] = {
        { "the + key", [&] { click (*page.findKeypadButton (StpSelClass::keyStepUp)); } },
        { "the knob up",
          [&] { turnWheel (page.getKnob(), page.getKnob().getLocalBounds().getCentre(), true); } },
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.what);
        // An edit in the preview: zone 1's program, one notch of the wheel.
        auto& programBox = page.getZonePreview().getProgramAssign (0);
        turnWheel (programBox, programBox.getLocalBounds().getCentre(), true);
        ASSERT_TRUE (hub().setupEditDiffersFromBank (lastSetup)) << "the preview made an edit";
        const int edited = programBox.getValue();
        ASSERT_EQ (page.grid->getSelectedId(), lastSetup);

        const auto from = settledLogSize();
        s.step();
        allSentArrived();
        EXPECT_TRUE (loggedSince (from, isSetupSelect).empty()) << "no setup select goes out";
        EXPECT_EQ (hub().getCurrentMulti(), lastSetup);
        EXPECT_TRUE (hub().setupEditDiffersFromBank (lastSetup)) << "the edit is kept";
        EXPECT_EQ (page.getZonePreview().getProgramAssign (0).getValue(), edited);
    }
}

//==============================================================================
// The program selector: a step past either end of the list on the channel's own program keeps the
// channel's edits and sends nothing.

TEST_F (SelectorStepsWindow, AProgramStepPastEitherEndSendsNothingAndKeepsTheEdit)
{
    start();
    auto& page = showProgramSelector (0, 3);
    const struct
    {
        const char* what;
        int program;
        int key;
    } roads[] = {
        { "+ on 1234, the last", 1234, iPrgSelClass::keyStepUp },
        { "- on 3, the first", 3, iPrgSelClass::keyStepDown },
    };
    for (const auto& r : roads)
    {
        SCOPED_TRACE (r.what);
        if (hub().getZoneProgram (0) != r.program)
        {
            const int row = page.grid->getIds().indexOf (r.program) - page.grid->getFirstRow();
            ASSERT_GE (row, 0);
            click (*page.grid, { 120, row * 58 + 30 });
        }
        ASSERT_EQ (hub().getZoneProgram (0), r.program);
        hub().getRoot().getProgramEdit (0)->record[40] = 0x5A;
        const auto edited = hub().getRoot().getProgramEdit (0)->record;
        const auto from = settledLogSize();
        click (*page.findKeypadButton (r.key));
        allSentArrived();
        EXPECT_TRUE (loggedSince (from, isProgramSelect).empty());
        EXPECT_EQ (hub().getRoot().getProgramEdit (0)->record, edited);
        EXPECT_EQ (page.grid->getSelectedId(), r.program);
    }
}
