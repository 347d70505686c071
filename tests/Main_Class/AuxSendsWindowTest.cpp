// A channel's two aux sends in the real window over the simulated instrument: the mixer strip, the
// program-mode page and the program editor read the same values, whichever road brought them.

#include "Main_Class/ReceiveRoad.h"
#include "Main_Class/WindowTestSupport.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/AppBar.h"
#include "instrument/MakerProtocol.h"
#include "objects/BlockAccess.h"
#include "objects/ObjProgramEditClass.h"
#include "panels/ChMixerComp.h"
#include "panels/Mixer_Channel.h"
#include "program_edit/PrgSelClass.h"
#include "program_edit/ProgComm_CommonCont.h"
#include "program_edit/ProgComm_FXCont.h"
#include "program_edit/ProgramEdit.h"
#include "program_edit/ProgramEditTestSupport.h"
#include "selectors/iPrgSelClass.h"
#include "support/PictureSheet.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SimulatedTransfer.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtCont.h"
#include "widgets/GvtGrid_Prg.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QorCont.h"

#include <atomic>

namespace
{
constexpr int stagePiano = 3, warmStrings = 5, receivedPad = 7;
// Record bytes: bits 1 and 2 the aux types (both 1: the sends read in percent); the two send levels.
constexpr int auxTypesByte = 108, auxSendsByte = 111;
constexpr int panByte = 83, levelByte = 80; // signed: left of centre and below 0 dB read negative
constexpr int pageAux1 = 4, pageAux2 = 6;   // the program-mode page's "Aux 1 Send" and "Aux 2 Send"

juce::MemoryBlock program (const juce::String& name, int aux1, int aux2)
{
    return testutil::ProgramRecordBuilder (name, 1)
        .byte (30, 1)
        .byte (auxTypesByte, 0x06)
        .byte (auxSendsByte, aux1)
        .byte (auxSendsByte + 1, aux2)
        .build();
}
} // namespace

class AuxSendsWindow : public WithReceiveRoad<InstrumentWindowTest<testutil::SimulatedTransfer>>
{
protected:
    AuxSendsWindow() { opensWindowAtStart = false; }

    void beforeWindow() override
    {
        writeBankFile (MidiCntrState::getProgramCacheFile(), objtype::program,
                       { { stagePiano, program ("Stage Piano", 18, 40) },
                         { warmStrings, program ("Warm Strings", 50, 50) } },
                       20);
        instrument->setChannelProgram (0, stagePiano);
        instrument->setChannelProgram (1, stagePiano);
        instrument->setChannelProgram (2, receivedPad);
        // Program 7 only the instrument holds, until a receive brings it.
        const auto pad = program ("Received Pad", 50, 50);
        instrument->setObject (objtype::program, receivedPad, "Received Pad",
                               testutil::SimulatedTransfer::dataAfterName (pad));
        // The instrument's own copy of a channel's program: its common block answers the editor.
        instrument->setResponder (maker::messageClass::program,
                                  [this] (const Bytes& request) -> std::vector<Bytes>
                                  {
                                      if (!progedit::isProgramRequest (request) || request[9] != 0)
                                          return {};
                                      const int sends = instrumentSends.load();
                                      return { progedit::commonBlockAnswer (
                                          request[8], program ("On The Instrument", sends, sends)) };
                                  });
    }

    void start()
    {
        openWindow();
        ASSERT_TRUE (channelsFollowInstrument ({ { 0, stagePiano }, { 1, stagePiano }, { 2, receivedPad } }));
        settle();
    }

    // The two sends as each page reads them: the mixer strip, the program-mode page, the editor.
    struct Readings
    {
        juce::String mixer1, mixer2, page1, page2, editor1, editor2;
    };

    Readings mixerAndPage (int channel)
    {
        Readings r;
        click (*main().getAppBar()->getTab (AppBar::mixerTab));
        auto& strip = main().getMixer()->getStrip (channel);
        r.mixer1 = strip.getControl (Mixer_Channel::aux1Send).getValueText();
        r.mixer2 = strip.getControl (Mixer_Channel::aux2Send).getValueText();
        hub().setCurrentChannel (channel);
        click (showProgramSelector (channel, hub().getZoneProgram (channel))
                   .getFunctionButton (iPrgSelClass::parametersButton),
               { 20, 10 });
        auto* page = main().getProgramMainPage();
        EXPECT_TRUE (page != nullptr && page->isShowing());
        if (page != nullptr)
        {
            r.page1 = page->getControl (pageAux1).getValueText();
            r.page2 = page->getControl (pageAux2).getValueText();
        }
        return r;
    }

    // EDIT on the channel's program: the editor asks the instrument and shows its answer.
    void edit (int channel, Readings& r, const juce::String& expected)
    {
        click (showProgramSelector (channel, hub().getZoneProgram (channel))
                   .getFunctionButton (iPrgSelClass::editButton));
        auto* editor = main().getProgramEditor();
        ASSERT_TRUE (editor != nullptr && editor->isShowing());
        auto& fx = editor->getFxPage();
        const auto send = [&fx] (int control) { return fx.getControl (control).getValueText(); };
        EXPECT_TRUE (testutil::pumpUntil ([&] { return send (ProgComm_FXCont::aux1Send) == expected; }));
        settle();
        r.editor1 = send (ProgComm_FXCont::aux1Send);
        r.editor2 = send (ProgComm_FXCont::aux2Send);
        click (editor->getButton (ProgramEdit::exitButton));
    }

    // Read by the instrument's thread while it answers.
    std::atomic<int> instrumentSends{ 50 };
};

// Each road brings sends of 50% to the channel; after it every page reads 50%, the pages the road
// did not pass through too.
TEST_F (AuxSendsWindow, EveryPageReadsTheSendsEveryRoadBrought)
{
    start();
    const struct
    {
        const char* road;
        int channel;
        std::function<void (Readings&)> go;
    } roads[] = {
        { "EDIT: the instrument answers the editor with its own sends", 0,
          [this] (Readings& r) { edit (0, r, "50%"); } },
        { "a program with sends of 50% chosen in the program selector", 1,
          [this] (Readings&)
          {
              auto& selector = showProgramSelector (1, stagePiano);
              const int row = selector.grid->getIds().indexOf (warmStrings) - selector.grid->getFirstRow();
              ASSERT_GE (row, 0);
              click (*selector.grid, { 120, row * 58 + 30 });
              ASSERT_TRUE (testutil::pumpUntil ([this] { return hub().getZoneProgram (1) == warmStrings; }));
          } },
        { "a receive brings the program channel 3 is on", 2,
          [this] (Readings&) { receive (chooserPrograms, receivedPad, receivedPad); } },
    };
    for (const auto& road : roads)
    {
        SCOPED_TRACE (road.road);
        Readings r;
        road.go (r);
        ASSERT_FALSE (HasFatalFailure());
        if (r.editor1.isEmpty())
            edit (road.channel, r, "50%");
        EXPECT_EQ (r.editor1, "50%");
        EXPECT_EQ (r.editor2, "50%");
        const auto seen = mixerAndPage (road.channel);
        EXPECT_EQ (seen.mixer1, "50%");
        EXPECT_EQ (seen.mixer2, "50%");
        EXPECT_EQ (seen.page1, "50%");
        EXPECT_EQ (seen.page2, "50%");
        // The program selector closed closes the program-mode page, so that the next road finds
        // the selector's own buttons.
        main().showPanel (PageIds::programSelector, false, MainComp::programType, 0, 0);
        settle();
    }
    click (*main().getAppBar()->getTab (AppBar::mixerTab));
    screenshot ("mixer_aux_sends_after_edit.png");
}

// The block may come while the mixer shows (an answer asked for before the mixer opened): the
// strip reads the new sends at once, without being opened again.
TEST_F (AuxSendsWindow, AStripShownReadsTheSendsOfACommonBlockAsItArrives)
{
    start();
    click (*main().getAppBar()->getTab (AppBar::mixerTab));
    auto& strip = main().getMixer()->getStrip (0);
    ASSERT_TRUE (strip.isShowing());
    ASSERT_EQ (strip.getControl (Mixer_Channel::aux1Send).getValueText(), "18%");
    instrument->send (progedit::commonBlockAnswer (0, program ("Stage Piano", 64, 32)));
    EXPECT_TRUE (testutil::pumpUntil (
        [&strip] { return strip.getControl (Mixer_Channel::aux2Send).getValueText() == "32%"; }));
    EXPECT_EQ (strip.getControl (Mixer_Channel::aux1Send).getValueText(), "64%");
    screenshot ("mixer_aux_sends_as_the_block_arrives.png");
}

// A send turned in the program editor goes to the instrument and into the channel's program; the
// mixer and the program-mode page read it as the editor showed it.
TEST_F (AuxSendsWindow, ASendTurnedInTheEditorReadsTheSameOnThePages)
{
    start();
    click (showProgramSelector (0, stagePiano).getFunctionButton (iPrgSelClass::editButton));
    auto* editor = main().getProgramEditor();
    ASSERT_TRUE (editor != nullptr && editor->isShowing());
    auto& knob = editor->getFxPage().getControl (ProgComm_FXCont::aux2Send);
    ASSERT_TRUE (testutil::pumpUntil ([&knob] { return knob.getValueText() == "50%"; }));
    turnWheel (knob, knob.getLocalBounds().getCentre(), true);
    const auto turned = knob.getValueText();
    EXPECT_NE (turned, "50%");
    click (editor->getButton (ProgramEdit::exitButton));

    const auto seen = mixerAndPage (0);
    EXPECT_EQ (seen.mixer2, turned);
    EXPECT_EQ (seen.page2, turned);
    EXPECT_EQ (seen.mixer1, "50%");
    EXPECT_EQ (seen.page1, "50%");
}

// A value moved on the mixer strip or on the program-mode page goes into the instrument's program
// (its address names the program), and into the channel's edit buffer with it: the buffer a WRITE
// stores holds what the pages show, the bits beside the value (pre/post, the aux types) as they were,
// and the instrument gets them with the value, in the whole byte.
TEST_F (AuxSendsWindow, AValueMovedOnTheMixerOrTheProgramPageGoesIntoTheChannelsProgram)
{
    start();
    constexpr int common = 25; // record byte of common byte 0
    struct Case
    {
        const char* what;
        bool onPage; // the program-mode page, else the mixer strip
        int control; // the strip's index or the page's control
        int k;       // its channel parameter
        bool click;  // a click (a switch), else a drag upwards
        int recordByte, mask, kept;
    };
    const Case cases[] = {
        { "the strip's Aux 1 send", false, Mixer_Channel::aux1Send, DATA_OPER::aux1SendParam, false,
          auxSendsByte, 0x7F, 0x80 },
        { "the strip's Aux 2 send", false, Mixer_Channel::aux2Send, DATA_OPER::aux2SendParam, false,
          auxSendsByte + 1, 0x7F, 0x80 },
        { "the strip's pan", false, Mixer_Channel::pan, 9, false, common + 58, 0xFF, 0 },
        { "the strip's level", false, Mixer_Channel::level, 10, false, common + 55, 0xFF, 0 },
        { "the strip's insert output switch", false, Mixer_Channel::insertOutput, 1, true, auxTypesByte, 1,
          0x06 },
        { "the page's Aux 1 send", true, pageAux1, DATA_OPER::aux1SendParam, false, auxSendsByte, 0x7F,
          0x80 },
        { "the page's Aux 2 send", true, pageAux2, DATA_OPER::aux2SendParam, false, auxSendsByte + 1, 0x7F,
          0x80 },
    };
    auto& edit = *hub().getProgramEdit (0);
    // The sends are post on this program: the bit beside the level stays.
    edit.setRecordByte (auxSendsByte, 0x80 | edit.getAux1SendLevel());
    edit.setRecordByte (auxSendsByte + 1, 0x80 | edit.getAux2SendLevel());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const int position = DATA_OPER::channelParamPosition (0, c.k);
        const int before = hub().getParameterValue (position);
        const int keptBefore = readBlockByte (edit.record, c.recordByte) & c.kept;
        GvtCont* control = nullptr;
        if (c.onPage)
        {
            hub().setCurrentChannel (0);
            click (showProgramSelector (0, stagePiano).getFunctionButton (iPrgSelClass::parametersButton),
                   { 20, 10 });
            auto* page = main().getProgramMainPage();
            ASSERT_TRUE (page != nullptr && page->isShowing());
            control = &page->getControl (c.control);
        }
        else
        {
            click (*main().getAppBar()->getTab (AppBar::mixerTab));
            control = &main().getMixer()->getStrip (0).getControl (c.control);
        }
        ASSERT_TRUE (control->isShowing());
        instrument->clearLog();
        const auto centre = control->getLocalBounds().getCentre();
        if (c.click)
            click (*control, centre);
        else
            drag (*control, centre, centre - juce::Point<int> (0, 30));
        const int moved = hub().getParameterValue (position);
        ASSERT_NE (moved, before) << "the control moved";
        // A value that shares its byte goes as the whole byte, the bits beside it with it.
        const int sent = c.kept != 0 ? keptBefore | (moved & c.mask) : moved;
        ASSERT_TRUE (testutil::pumpUntil (
            [this, sent]
            {
                return !instrument->getControllerCommands().empty() &&
                       instrument->getControllerCommands().back().value == sent;
            }))
            << "the instrument's program took it";
        const int byte = readBlockByte (edit.record, c.recordByte) & 0xFF;
        EXPECT_EQ (byte & c.mask, moved & c.mask) << "the channel's edit buffer took it";
        EXPECT_EQ (byte & c.kept, keptBefore) << "the bits beside it stay";
        if (!c.onPage && c.k == DATA_OPER::aux1SendParam)
            screenshot ("mixer_aux_send_dragged.png");
        main().showPanel (PageIds::programSelector, false, MainComp::programType, 0, 0);
        settle();
    }
}

// The instrument keeps what an address of its channel's program receives as the whole byte there,
// and answers EDIT with the program it now holds. Both sends of a channel's program are POST (bit 7;
// the mixer's output switch reads it "PRE") and both aux types read in percent (bits 1 and 2 of byte
// 108), on the instrument and in the window.
class WholeByteWindow : public AuxSendsWindow
{
protected:
    static constexpr int postBit = 0x80;

    void beforeWindow() override
    {
        AuxSendsWindow::beforeWindow();
        writeBankFile (MidiCntrState::getProgramCacheFile(), objtype::program,
                       { { stagePiano, postProgram ("Stage Piano") } }, 20);
        instrument->setResponder (maker::messageClass::program,
                                  [this] (const Bytes& request) -> std::vector<Bytes>
                                  {
                                      if (!progedit::isProgramRequest (request) || request[9] != 0)
                                          return {};
                                      return { progedit::commonBlockAnswer (request[8], held (request[8])) };
                                  });
    }

    // The instrument's program differs from the window's in its Aux 1 modulation source alone: the
    // editor showing that source tells that the instrument's answer is in.
    static constexpr int modSourceByte = 115, instrumentsModSource = 7;

    static juce::MemoryBlock postProgram (const juce::String& name)
    {
        return program (name, postBit | 18, postBit | 40);
    }

    static juce::MemoryBlock heldAtStart()
    {
        auto record = postProgram ("On The Instrument");
        writeBlockByte (record, modSourceByte, instrumentsModSource);
        return record;
    }

    // A channel's program as the instrument holds it: each command to a byte of its FX section (the
    // insert output's byte and the two sends' bytes) or to its output (pan and level) replaces that
    // byte whole.
    juce::MemoryBlock held (int channel = 0) const
    {
        auto record = heldAtStart();
        const std::pair<std::array<int, 5>, int> bytesByAddress[] = { { { 1, 0, 5, 0, 0 }, auxTypesByte },
                                                                      { { 1, 0, 5, 0, 2 }, auxSendsByte },
                                                                      { { 1, 0, 5, 0, 3 }, auxSendsByte + 1 },
                                                                      { { 1, 0, 1, 0, 22 }, panByte },
                                                                      { { 1, 0, 1, 0, 20 }, levelByte } };
        for (const auto& c : instrument->getControllerCommands())
            for (const auto& [address, byte] : bytesByAddress)
                if (c.channel == channel && c.address == address)
                    writeBlockByte (record, byte, c.value);
        return record;
    }

    int heldByte (int offset) const { return readBlockByte (held(), offset) & 0xFF; }
};

// A send turned and the insert output switched on the mixer strip go to the instrument as the whole
// byte the program editor sends there: the POST bit and the aux types stay on the instrument, and the
// editor, which asks the instrument for the program, shows them as the mixer left them.
TEST_F (WholeByteWindow, TheMixerSendsTheWholeByteSoTheInstrumentKeepsTheBitsBesideItsValue)
{
    start();
    auto& edit = *hub().getProgramEdit (0);
    ASSERT_EQ (readBlockByte (edit.record, auxSendsByte) & 0xFF, postBit | 18);

    click (*main().getAppBar()->getTab (AppBar::mixerTab));
    auto& strip = main().getMixer()->getStrip (0);
    ASSERT_TRUE (strip.isShowing());
    auto& send = strip.getControl (Mixer_Channel::aux1Send);
    const auto at = send.getLocalBounds().getCentre();
    drag (send, at, at - juce::Point<int> (0, 30));
    const int level = hub().getParameterValue (DATA_OPER::channelParamPosition (0, DATA_OPER::aux1SendParam));
    ASSERT_NE (level, 18) << "the knob turned";
    ASSERT_TRUE (testutil::pumpUntil ([&] { return (heldByte (auxSendsByte) & 0x7F) == level; }))
        << "the instrument took the level";
    EXPECT_EQ (heldByte (auxSendsByte), postBit | level) << "and kept the POST bit beside it";
    EXPECT_EQ (readBlockByte (edit.record, auxSendsByte) & 0xFF, postBit | level) << "as the window holds it";

    click (strip.getControl (Mixer_Channel::insertOutput));
    ASSERT_TRUE (testutil::pumpUntil ([&] { return (heldByte (auxTypesByte) & 1) == 1; }))
        << "the instrument took the insert output";
    EXPECT_EQ (heldByte (auxTypesByte), 0x07) << "and kept the aux types beside it";
    EXPECT_EQ (readBlockByte (edit.record, auxTypesByte) & 0xFF, 0x07) << "as the window holds it";
    EXPECT_EQ (strip.getControl (Mixer_Channel::aux1Output).getValue(), 1) << "the strip still shows the bit";
    const auto mixerSend = send.getValueText();
    EXPECT_TRUE (mixerSend.endsWith ("%")) << mixerSend;
    screenshot ("mixer_send_and_insert_output_whole_byte.png");

    // EDIT: the editor shows the instrument's answer, the program the instrument now holds.
    click (showProgramSelector (0, stagePiano).getFunctionButton (iPrgSelClass::editButton));
    auto* editor = main().getProgramEditor();
    ASSERT_TRUE (editor != nullptr && editor->isShowing());
    auto& fx = editor->getFxPage();
    ASSERT_TRUE (testutil::pumpUntil (
        [&fx] { return fx.getControl (ProgComm_FXCont::aux1Mod).getValue() == instrumentsModSource; }))
        << "the answer came";
    settle();
    EXPECT_EQ (fx.getControl (ProgComm_FXCont::aux1PrePost).getValue(), 1) << "Aux 1 still POST";
    EXPECT_EQ (fx.getControl (ProgComm_FXCont::aux2PrePost).getValue(), 1) << "Aux 2 still POST";
    EXPECT_EQ (fx.getControl (ProgComm_FXCont::aux1Send).getValueText(), mixerSend);
    EXPECT_EQ (fx.getControl (ProgComm_FXCont::insertOutput).getValue(), 1);
    EXPECT_EQ (edit.getAux1Type(), 1);
    EXPECT_EQ (edit.getAux2Type(), 1);
}

// Channel 4 plays the same program.
class OutputPanWindow : public WholeByteWindow
{
protected:
    static constexpr int channel4 = 3;
    static constexpr int pagePan = 1; // the program-mode page's "Pan"
    static constexpr std::array<int, 5> panAddress{ 1, 0, 1, 0, 22 };

    void beforeWindow() override
    {
        WholeByteWindow::beforeWindow();
        instrument->setChannelProgram (channel4, stagePiano);
    }

    GvtCont& stripPan()
    {
        click (*main().getAppBar()->getTab (AppBar::mixerTab));
        return main().getMixer()->getStrip (channel4).getControl (Mixer_Channel::pan);
    }

    // A drag on a knob, and the last pan the instrument took from it once everything sent arrived
    // (none: 9999).
    int dragAndSent (GvtCont& knob, int dy)
    {
        const auto from = instrument->getControllerCommands().size();
        const auto at = knob.getLocalBounds().getCentre();
        drag (knob, at, at + juce::Point<int> (0, dy));
        allSentArrived();
        int last = 9999;
        const auto commands = instrument->getControllerCommands();
        for (auto i = from; i < commands.size(); ++i)
            if (commands[i].channel == channel4 && commands[i].address == panAddress)
                last = commands[i].value;
        return last;
    }
};

// Pan to L:12 on the mixer strip of channel 4, EDIT on that channel, EXIT: the instrument answers the
// editor with the pan it keeps, and the editor, the strip and the program-mode page all read L:12; a
// drag on the strip from there moves it on from L:12, up towards the right and down further left.
TEST_F (OutputPanWindow, APanToTheLeftReadsTheSameEverywhereAfterTheEditor)
{
    start();
    ASSERT_TRUE (channelsFollowInstrument ({ { channel4, stagePiano } }));
    const int position = DATA_OPER::channelParamPosition (channel4, 9);

    // A knob drags two pixels a step: 24 pixels down is 12 to the left.
    EXPECT_EQ (dragAndSent (stripPan(), 24), -12) << "the instrument took L:12";
    ASSERT_EQ (hub().getParameterValue (position), -12);
    EXPECT_EQ (heldByte (panByte), 0) << "channel 1 keeps its pan";
    EXPECT_EQ (readBlockByte (held (channel4), panByte), -12);

    hub().setCurrentChannel (channel4);
    click (showProgramSelector (channel4, stagePiano).getFunctionButton (iPrgSelClass::editButton));
    auto* editor = main().getProgramEditor();
    ASSERT_TRUE (editor != nullptr && editor->isShowing());
    ASSERT_EQ (editor->getChannel(), channel4);
    auto& fx = editor->getFxPage();
    ASSERT_TRUE (testutil::pumpUntil (
        [&fx] { return fx.getControl (ProgComm_FXCont::aux1Mod).getValue() == instrumentsModSource; }))
        << "the answer came";
    settle();
    EXPECT_EQ (editor->getCommonPage().getControl (ProgComm_CommonCont::outPan).getValueText(), "L: 12");
    click (editor->getButton (ProgramEdit::exitButton));

    click (showProgramSelector (channel4, stagePiano).getFunctionButton (iPrgSelClass::parametersButton),
           { 20, 10 });
    auto* page = main().getProgramMainPage();
    ASSERT_TRUE (page != nullptr && page->isShowing());
    EXPECT_EQ (page->getControl (pagePan).getValueText(), "L: 12") << "the program-mode page";
    auto& pan = stripPan();
    EXPECT_EQ (pan.getValueText(), "L: 12") << "the mixer";
    EXPECT_EQ (hub().getParameterValue (position), -12);
    screenshot ("mixer_pan_left_after_the_editor.png");

    EXPECT_EQ (dragAndSent (pan, -10), -7) << "a drag up moves it towards the right";
    EXPECT_EQ (dragAndSent (pan, 20), -17) << "a drag down moves it further left";
    EXPECT_EQ (pan.getValueText(), "L: 17");
}
