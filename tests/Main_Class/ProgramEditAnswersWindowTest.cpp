// The program editor in the real window over the simulated instrument, its answers held back: an
// edit made while the editor waits for the instrument's answer stays on the page, in the channel's
// edit buffer and in the instrument, whatever the late answer holds.

#include "Main_Class/WindowTestSupport.h"

#include "app/AppBar.h"
#include "instrument/MakerProtocol.h"
#include "objects/ObjProgramEditClass.h"
#include "panels/ChMixerComp.h"
#include "panels/Mixer_Channel.h"
#include "program_edit/ProgComm_CommonCont.h"
#include "program_edit/ProgComm_FXCont.h"
#include "program_edit/ProgramEdit.h"
#include "program_edit/ProgramEditTestSupport.h"
#include "support/ProgramRecordBuilder.h"
#include "widgets/GvtBut.h"
#include "widgets/QorCont.h"

#include <atomic>
#include <mutex>

namespace
{
constexpr int stagePiano = 3;
// Record bytes: bits 1 and 2 the aux types (both 1: the sends read in percent); the two send levels.
constexpr int auxTypesByte = 108, auxSendsByte = 111;
constexpr int outGainByte = 80;

juce::MemoryBlock program (int aux2, int gain = 0)
{
    return testutil::ProgramRecordBuilder ("Stage Piano", 1)
        .byte (30, 1)
        .byte (outGainByte, (juce::uint8) gain)
        .byte (auxTypesByte, 0x06)
        .byte (auxSendsByte, 18)
        .byte (auxSendsByte + 1, aux2)
        .build();
}

bool isWholeProgramRequest (const Bytes& m)
{
    return progedit::isProgramRequest (m) && m[9] == 0;
}
} // namespace

class ProgramEditAnswersWindow : public InstrumentWindowTest<>
{
protected:
    ProgramEditAnswersWindow() { opensWindowAtStart = false; }

    void beforeWindow() override
    {
        writeBankFile (MidiCntrState::getProgramCacheFile(), objtype::program,
                       { { stagePiano, program (40) } }, 20);
        instrument->setChannelProgram (0, stagePiano);
        // The instrument's own copy of the channel's program answers the editor's whole-program
        // request with its common block; while holding, the answer waits until the test sends it.
        instrument->setResponder (maker::messageClass::program,
                                  [this] (const Bytes& request) -> std::vector<Bytes>
                                  {
                                      if (!isWholeProgramRequest (request))
                                          return {};
                                      auto answer = progedit::commonBlockAnswer (
                                          request[8], program (instrumentAux2.load(), instrumentGain.load()));
                                      const std::scoped_lock held (heldLock);
                                      if (!holding)
                                          return { answer };
                                      heldAnswers.push_back (answer);
                                      return {};
                                  });
    }

    size_t heldCount()
    {
        const std::scoped_lock held (heldLock);
        return heldAnswers.size();
    }

    // The held answers go out, and every later one at once.
    void releaseAnswers()
    {
        std::vector<Bytes> answers;
        {
            const std::scoped_lock held (heldLock);
            holding = false;
            answers.swap (heldAnswers);
        }
        for (const auto& answer : answers)
            instrument->send (answer);
    }

    // EDIT on channel 1's program in the window, the instrument's answer held: the program editor.
    ProgramEdit* pressEditWithTheAnswerHeld()
    {
        openWindow();
        EXPECT_TRUE (channelsFollowInstrument ({ { 0, stagePiano } }));
        settle();
        click (showProgramSelector (0, stagePiano).getFunctionButton (iPrgSelClass::editButton));
        return main().getProgramEditor();
    }

    // The late answer, and what follows it, until a common block is stored in the buffer.
    bool releaseUntilCommonBlockStored (ObjProgramEditClass& edit)
    {
        ChangeCodeQueue codes (edit);
        releaseAnswers();
        const bool stored = testutil::pumpUntil (
            [&codes] { return codes.take().contains (ObjProgramEditClass::commonBlockWritten); });
        settle();
        return stored;
    }

    // Read by the instrument's thread while it answers.
    std::atomic<int> instrumentAux2{ 40 };
    std::atomic<int> instrumentGain{ 0 };
    std::mutex heldLock;
    bool holding = true;
    std::vector<Bytes> heldAnswers;
};

// EDIT asks for the program; the answer is slow. The player turns Aux 2's send on the FX page
// meanwhile: the instrument takes it. Then the answer to the request from before the turn arrives
// with the send as it was: the page, the edit buffer and the instrument keep the turned send.
TEST_F (ProgramEditAnswersWindow, AnAnswerAskedForBeforeAnEditDoesNotUndoIt)
{
    auto* editor = pressEditWithTheAnswerHeld();
    ASSERT_TRUE (editor != nullptr && editor->isShowing());
    ASSERT_TRUE (testutil::pumpUntil ([this] { return heldCount() == 1; })) << "EDIT asked for the program";
    auto& knob = editor->getFxPage().getControl (ProgComm_FXCont::aux2Send);
    ASSERT_EQ (knob.getValueText(), "40%");

    turnWheel (knob, knob.getLocalBounds().getCentre(), true);
    const auto turned = knob.getValueText();
    ASSERT_NE (turned, "40%");
    auto& edit = *hub().getProgramEdit (0);
    const int level = edit.getAux2SendLevel();
    ASSERT_NE (level, 40) << "the edit buffer took the turn";
    ASSERT_TRUE (testutil::pumpUntil (
        [this, level]
        {
            const auto commands = instrument->getControllerCommands();
            return !commands.empty() && (commands.back().value & 0x7F) == level;
        }))
        << "the instrument took the turn";
    instrumentAux2 = level;

    ASSERT_TRUE (releaseUntilCommonBlockStored (edit)) << "a common block reached the edit buffer";

    EXPECT_EQ (knob.getValueText(), turned) << "the page shows the edit";
    EXPECT_EQ (edit.getAux2SendLevel(), level) << "the edit buffer holds the edit";
    EXPECT_EQ (instrument->countReceived (isWholeProgramRequest), 2)
        << "the outdated answer was not stored: the editor asked once more";
    EXPECT_EQ (instrument->getControllerCommands().back().value & 0x7F, level) << "the instrument holds it";
    screenshot ("program_edit_send_after_late_answer.png");
}

// The same on the Common page: Out Gain turned while the program is on its way is kept in the
// channel's edit buffer as it goes out, so the late answer with the gain from before does not undo
// it; a WRITE then stores the buffer's record, which holds the turned gain.
TEST_F (ProgramEditAnswersWindow, AnOutGainTurnedBeforeTheLateAnswerIsKept)
{
    auto* editor = pressEditWithTheAnswerHeld();
    ASSERT_TRUE (editor != nullptr && editor->isShowing());
    ASSERT_TRUE (testutil::pumpUntil ([this] { return heldCount() == 1; })) << "EDIT asked for the program";
    auto& knob = editor->getCommonPage().getControl (ProgComm_CommonCont::outGain);
    ASSERT_EQ (knob.getValue(), 0);

    turnWheel (knob, knob.getLocalBounds().getCentre(), true);
    const int gain = knob.getValue();
    ASSERT_NE (gain, 0);
    auto& edit = *hub().getProgramEdit (0);
    EXPECT_EQ (edit.getOutGain(), gain) << "the edit buffer took the turn";
    ASSERT_TRUE (testutil::pumpUntil (
        [this, gain]
        {
            const auto commands = instrument->getControllerCommands();
            return !commands.empty() && commands.back().value == gain;
        }))
        << "the instrument took the turn";
    instrumentGain = gain;

    ASSERT_TRUE (releaseUntilCommonBlockStored (edit)) << "a common block reached the edit buffer";

    EXPECT_EQ (instrument->countReceived (isWholeProgramRequest), 2)
        << "the outdated answer was not stored: the editor asked once more";
    EXPECT_EQ (knob.getValue(), gain) << "the page shows the edit";
    EXPECT_EQ (edit.getOutGain(), gain) << "the edit buffer holds the edit, which a WRITE stores";
    auto& page = editor->getCommonPage();
    EXPECT_TRUE (testutil::writePictureToBuildFolder (page.createComponentSnapshot (page.getLocalBounds()),
                                                      "program_edit_common_gain_after_late_answer.png")
                     .existsAsFile());
}

// Out Gain and Out Pan are the channel's level and pan: turned on the Common page while the program is
// still on its way, the mixer shows them at once, not the values from before until an answer comes.
TEST_F (ProgramEditAnswersWindow, OutGainAndOutPanTurnedOnTheCommonPageShowOnTheMixer)
{
    auto* editor = pressEditWithTheAnswerHeld();
    ASSERT_TRUE (editor != nullptr && editor->isShowing());
    ASSERT_TRUE (testutil::pumpUntil ([this] { return heldCount() == 1; })) << "EDIT asked for the program";

    struct Turned
    {
        ProgComm_CommonCont::Control row;
        Mixer_Channel::Index strip;
    };
    const Turned turns[] = { { ProgComm_CommonCont::outGain, Mixer_Channel::level },
                             { ProgComm_CommonCont::outPan, Mixer_Channel::pan } };
    std::vector<int> sent;
    for (const auto& t : turns)
    {
        auto& knob = editor->getCommonPage().getControl (t.row);
        const int before = knob.getValue();
        turnWheel (knob, knob.getLocalBounds().getCentre(), true);
        ASSERT_NE (knob.getValue(), before);
        sent.push_back (knob.getValue());
    }
    settle();
    click (editor->getButton (ProgramEdit::exitButton));
    click (*main().getAppBar()->getTab (AppBar::mixerTab));
    auto& strip = main().getMixer()->getStrip (0);
    ASSERT_TRUE (testutil::pumpUntil ([&strip] { return strip.isShowing(); })) << "MIXER shows the mixer";
    EXPECT_EQ (heldCount(), 1u) << "no answer came meanwhile";
    for (size_t i = 0; i < std::size (turns); ++i)
        EXPECT_EQ (strip.getControl (turns[i].strip).getValue(), sent[i])
            << "the strip shows what the Common page sent (" << i << ")";
    testutil::writePictureToBuildFolder (main().createComponentSnapshot (main().getLocalBounds()),
                                         "mixer_after_common_page_gain_and_pan.png");
}
