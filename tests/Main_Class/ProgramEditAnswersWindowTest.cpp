// The program editor in the real window over the simulated instrument, its answers held back: an
// edit made while the editor waits for the instrument's answer stays on the page, in the channel's
// edit buffer and in the instrument, whatever the late answer holds.

#include "Main_Class/WindowTestSupport.h"

#include "app/AppBar.h"
#include "instrument/MakerProtocol.h"
#include "objects/ObjProgramEditClass.h"
#include "panels/ChMixerComp.h"
#include "panels/Mixer_Channel.h"
#include "program_edit/ButtonLayerClass.h"
#include "program_edit/LayerSumCont.h"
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
// Layer bytes: the key zone's low key.
constexpr int keyZoneLowByte = 2;
constexpr int firstZoneLow = 36;

juce::MemoryBlock program (int aux2, int gain = 0, int layers = 1, int zoneLow = firstZoneLow)
{
    return testutil::ProgramRecordBuilder ("Stage Piano", layers)
        .layerByte (0, keyZoneLowByte, zoneLow)
        .layerByte (0, keyZoneLowByte + 1, 96)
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

bool isLayerRequest (const Bytes& m, int layer)
{
    return progedit::isProgramRequest (m) && m[9] == 1 && m[10] == layer;
}
} // namespace

class ProgramEditAnswersWindow : public InstrumentWindowTest<>
{
protected:
    ProgramEditAnswersWindow() { opensWindowAtStart = false; }

    void beforeWindow() override
    {
        writeBankFile (MidiCntrState::getProgramCacheFile(), objtype::program,
                       { { stagePiano, program (40, 0, layers) } }, 20);
        instrument->setChannelProgram (0, stagePiano);
        // The instrument's own copy of the channel's program answers the editor's whole-program
        // request with its common block (and, where it sends them, its layers after it) and a layer
        // request with the layer; while holding, the answers wait until the test sends them.
        instrument->setResponder (
            maker::messageClass::program,
            [this] (const Bytes& request) -> std::vector<Bytes>
            {
                const auto record =
                    program (instrumentAux2.load(), instrumentGain.load(), layers, instrumentZoneLow.load());
                std::vector<Bytes> answers;
                if (isWholeProgramRequest (request))
                {
                    answers.push_back (progedit::commonBlockAnswer (request[8], record));
                    for (int k = 0; k < layers && answersLayers; ++k)
                        answers.push_back (progedit::programPartAnswer (request[8], maker::programKind::layer,
                                                                        k, progedit::layerOf (record, k)));
                }
                else if (progedit::isProgramRequest (request) && request[9] == maker::programKind::layer &&
                         request[10] < layers)
                {
                    answers.push_back (progedit::programPartAnswer (request[8], maker::programKind::layer,
                                                                    request[10],
                                                                    progedit::layerOf (record, request[10])));
                }
                const std::scoped_lock held (heldLock);
                if (!holding)
                    return answers;
                heldAnswers.insert (heldAnswers.end(), answers.begin(), answers.end());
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

    // Until the last command the instrument heard carries the value.
    bool lastCommandArrives (int value)
    {
        return testutil::pumpUntil (
            [this, value]
            {
                const auto commands = instrument->getControllerCommands();
                return !commands.empty() && commands.back().value == value;
            });
    }

    // Read by the instrument's thread while it answers.
    std::atomic<int> instrumentAux2{ 40 };
    std::atomic<int> instrumentGain{ 0 };
    std::atomic<int> instrumentZoneLow{ firstZoneLow };
    // The program's layers, and whether the whole program's answer brings them; set before the window.
    int layers = 1;
    bool answersLayers = false;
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
    ASSERT_TRUE (lastCommandArrives (gain)) << "the instrument took the turn";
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

// The layer list: the whole program comes as its common block and then its layers. The player drags
// layer 1's low key up while they are on their way: the instrument takes it. The late layer, with
// the key from before the drag, was asked for before the edit: it is not stored, the editor asks for
// that layer again, and the row, the edit buffer and the instrument keep the dragged key.
class LayerAnswersWindow : public ProgramEditAnswersWindow
{
protected:
    LayerAnswersWindow()
    {
        layers = 2;
        answersLayers = true;
    }
};

TEST_F (LayerAnswersWindow, ALayerKeyZoneDraggedBeforeTheLateAnswerIsKept)
{
    auto* editor = pressEditWithTheAnswerHeld();
    ASSERT_TRUE (editor != nullptr && editor->isShowing());
    ASSERT_TRUE (testutil::pumpUntil ([this] { return heldCount() == 1u + (size_t) layers; }))
        << "EDIT asked for the program: its common block and its layers are held";
    auto& row = editor->getLayerList().getRow (0);
    auto& low = row.getControl (ButtonLayerClass::keyZoneLow);
    ASSERT_TRUE (low.isShowing());
    ASSERT_EQ (low.getValue(), firstZoneLow);

    const auto centre = low.getLocalBounds().getCentre();
    drag (low, centre, centre.translated (0, -12));
    const int dragged = low.getValue();
    ASSERT_GT (dragged, firstZoneLow);
    auto& edit = *hub().getProgramEdit (0);
    EXPECT_EQ (edit.layers[0]->getKeyZoneLow(), dragged) << "the edit buffer's layer took the drag";
    ASSERT_TRUE (lastCommandArrives (dragged)) << "the instrument took the drag";
    instrumentZoneLow = dragged;

    ChangeCodeQueue codes (edit);
    juce::Array<int> seen;
    releaseAnswers();
    // The late layer is outdated; the answer to the layer asked for again is stored after it.
    const auto outdatedThenStored = [&]
    {
        seen.addArray (codes.take());
        const int outdatedAt = seen.indexOf (ObjProgramEditClass::changeOutdatedBase + 0);
        for (int i = outdatedAt + 1; outdatedAt >= 0 && i < seen.size(); ++i)
            if (seen[i] == 0)
                return true;
        return false;
    };
    ASSERT_TRUE (testutil::pumpUntil (outdatedThenStored)) << "layer 1 asked for again and stored";
    settle();

    EXPECT_EQ (instrument->countReceived ([] (const Bytes& m) { return isLayerRequest (m, 0); }), 1)
        << "the outdated layer was not stored: the editor asked for it once more";
    EXPECT_EQ (instrument->countReceived ([] (const Bytes& m) { return isLayerRequest (m, 1); }), 0)
        << "layer 2, not edited, was stored as it came";
    EXPECT_EQ (low.getValue(), dragged) << "the row shows the edit";
    EXPECT_EQ (edit.layers[0]->getKeyZoneLow(), dragged) << "the edit buffer holds the edit";
    EXPECT_EQ (instrument->getControllerCommands().back().value, dragged) << "the instrument holds it";
    auto& list = editor->getLayerList();
    EXPECT_TRUE (testutil::writePictureToBuildFolder (list.createComponentSnapshot (list.getLocalBounds()),
                                                      "layer_list_key_zone_after_late_answer.png")
                     .existsAsFile());
}
