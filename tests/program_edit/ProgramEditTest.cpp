// The program editor's frame over a hub on the simulated instrument: the requests of an opening,
// the layout, the words it posts, how it follows the channel's edit buffer and the drum-pad page
// it lays over itself.

#include "ProgramEditTestSupport.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/WT5Class.h"
#include "program_edit/ButtonLayerClass.h"
#include "program_edit/LayerSumCont.h"
#include "program_edit/Pad_Cntrol.h"
#include "program_edit/Pad_Edit.h"
#include "program_edit/ProgComm_CommonCont.h"
#include "program_edit/ProgComm_FXCont.h"
#include "program_edit/ProgramEdit.h"
#include "program_edit/ProgramRequests.h"
#include "widgets/GvtBut.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QorCont.h"

using namespace progedit;

namespace
{
constexpr int channelFive = 4;
const juce::Rectangle<int> panelArea{ 0, 64, 1024, 684 };

juce::MemoryBlock grandPiano()
{
    return ProgramRecordBuilder ("Warm Grand", 3)
        .byte (30, 1)
        .byte (80, (juce::uint8) -12)
        .layerName (0, "Felt Hammers")
        .layerName (1, "Strings")
        .layerName (2, "Release")
        .build();
}

// A request as the instrument hears it, without the device id: class 2, object 0, the channel,
// the block kind.
Bytes programRequest (int channel, int kind)
{
    return { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x00, 0x00, (juce::uint8) channel, (juce::uint8) kind,
             0x00, 0x00, 0xF7 };
}

// A layer request as the instrument hears it, without the device id: class 2, the channel, kind 1.
Bytes layerRequest (int channel, int layer)
{
    return { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x00, 0x00, (juce::uint8) channel, 0x01, (juce::uint8) layer,
             0x00, 0xF7 };
}

std::vector<Bytes> withoutDeviceId (std::vector<Bytes> messages)
{
    for (auto& m : messages)
        if (m.size() > 4 && m[0] == 0xF0)
            m[4] = 0;
    return messages;
}
} // namespace

class ProgramEditFrame : public ProgramEditOnWire
{
protected:
    void SetUp() override
    {
        ProgramEditOnWire::SetUp();
        loadChannel (channelFive, grandPiano());
        editor = std::make_unique<ProgramEdit> (*hub);
    }
    void TearDown() override
    {
        editor.reset();
        ProgramEditOnWire::TearDown();
    }

    // Opens the editor on channel 5 and returns what the opening sent.
    std::vector<Bytes> open()
    {
        return withoutDeviceId (sentBy ([this] { editor->showForChannel (channelFive, panelArea); }));
    }
    void press (int button) { editor->buttonClicked (&editor->getButton (button), 0); }
    void deliver (std::initializer_list<juce::ChangeBroadcaster*> chain)
    {
        for (auto* source : chain)
            source->dispatchPendingMessages();
    }

    std::unique_ptr<ProgramEdit> editor;
};

TEST_F (ProgramEditFrame, OpeningChannelFiveAsksForTheProgramAndItsVirtualParameters)
{
    hub->currentPage = PageIds::mixer;
    EXPECT_EQ (open(),
               (std::vector<Bytes>{ programRequest (channelFive, 0), programRequest (channelFive, 4) }));

    EXPECT_TRUE (editor->isShown());
    EXPECT_EQ (editor->getBounds(), panelArea);
    EXPECT_EQ (hub->currentPage, PageIds::programEditor);
    EXPECT_EQ (hub->previousPage, PageIds::mixer);
    const auto& display = editor->getDisplay();
    EXPECT_EQ (display.getName().trimEnd(), "Warm Grand");
    EXPECT_EQ (display.getLine2(), "PIANO");
    EXPECT_EQ (display.getLine3(), "Ch. 5");
    EXPECT_EQ (display.getLine4(), "ZEFT");
    EXPECT_EQ (editor->getCommonPage().getControl (ProgComm_CommonCont::outGain).getValue(), -12);
    EXPECT_EQ (editor->getLayerList().getRow (1).getShownName().trimEnd(), "Strings");
    EXPECT_FALSE (editor->getLayerList().getRow (3).isVisible());

    editor->hidePanel();
    EXPECT_FALSE (editor->isVisible());
    EXPECT_EQ (editor->getBounds(), ProgramEditorFrame::parkedBounds());
    EXPECT_EQ (editor->getStoredBounds(), panelArea);
}

TEST_F (ProgramEditFrame, AnOrganProgramLeavesTheEditorAlone)
{
    loadChannel (channelFive, ProgramRecordBuilder ("Drawbars", 1).byte (157, 'x').build());
    EXPECT_TRUE (open().empty());
    EXPECT_FALSE (editor->isShown());
    EXPECT_FALSE (editor->isVisible());
}

TEST_F (ProgramEditFrame, LayoutFollowsTheFrameWidth)
{
    EXPECT_EQ (ProgramEditorFrame::layoutOrigin (1024), 30);
    EXPECT_EQ (ProgramEditorFrame::layoutOrigin (984), 10);
    EXPECT_EQ (ProgramEditorFrame::layoutOrigin (900), 10);
    EXPECT_EQ (ProgramEdit::commonPageBounds (1024), juce::Rectangle<int> (40, 58, 944, 106));
    EXPECT_EQ (ProgramEdit::fxPageBounds (1024), juce::Rectangle<int> (40, 174, 944, 106));
    // The layer list keeps its size where the frame has room, and otherwise ends at the frame's
    // edge and, after its last whole row, above the foot bar, which covers the frame's last 4 rows.
    EXPECT_EQ (ProgramEdit::layerListBounds (1100, 800), juce::Rectangle<int> (78, 290, 1000, 400));
    EXPECT_EQ (ProgramEdit::layerListBounds (1024, 684), juce::Rectangle<int> (40, 290, 984, 350));
    EXPECT_EQ (ProgramEdit::layerListBounds (900, 600), juce::Rectangle<int> (20, 290, 880, 300));
    EXPECT_EQ (ProgramEdit::buttonBounds (ProgramEdit::infoButton, 1024, 684).getX(), 405);
    EXPECT_EQ (ProgramEdit::buttonBounds (ProgramEdit::padsButton, 1024, 684).getX(), 865);
    EXPECT_EQ (ProgramEdit::buttonBounds (ProgramEdit::exitButton, 1024, 684),
               juce::Rectangle<int> (944, 624, 60, 36));
    open();
    EXPECT_EQ (editor->getCommonPage().getBounds(), ProgramEdit::commonPageBounds (1024));
    EXPECT_EQ (editor->getButton (ProgramEdit::padsButton).getBounds().getX(), 865);
}

TEST_F (ProgramEditFrame, ButtonsPostTheirWordsWithChannelAndProgram)
{
    EXPECT_EQ (ProgramEditorFrame::makeWord (13, 0, 1, 128), (13ull << 48) + (177ull << 16) + 128);

    hub->setProgramParameterFromUi (
        DATA_OPER::channelParamPosition (channelFive, DATA_OPER::zoneProgramParam), 300, false);
    loadChannel (channelFive, grandPiano());
    open();
    for (auto button : { ProgramEdit::exitButton, ProgramEdit::infoButton, ProgramEdit::writeButton })
        press (button);
    EXPECT_EQ (editor->takeWords(),
               (juce::Array<PanelEventWord>{ ProgramEditorFrame::makeWord (13, 0, 4, 300),
                                             ProgramEditorFrame::makeWord (16, 0, 4, 300),
                                             ProgramEditorFrame::makeWord (20, 0, 4, 300) }));

    // ARP: the arpeggiator context becomes this channel's program; nothing is posted, and the
    // arpeggiator editor asks for the channel's arpeggiator only.
    hub->arpEditContext = 13;
    EXPECT_EQ (withoutDeviceId (sentBy ([this] { press (ProgramEdit::arpButton); })),
               (std::vector<Bytes>{ programRequest (channelFive, 6) }));
    EXPECT_NE (editor->getArpEditor(), nullptr);
    EXPECT_EQ (hub->arpEditContext, 1);
    EXPECT_EQ (hub->arpEditIndex, channelFive);
    EXPECT_EQ (editor->getNumWaitingWords(), 0);
}

TEST_F (ProgramEditFrame, CopyToLayerMenuOffersTheLayersAndPostsTheChosenOne)
{
    EXPECT_EQ (ProgramEdit::layerImportItems (3),
               juce::StringArray ({ "Copy to Layer 1", "Copy to Layer 2", "Copy to Layer 3" }));
    EXPECT_TRUE (ProgramEdit::layerImportItems (0).isEmpty());
    EXPECT_EQ (ProgramEdit::layerImportItems (255).size(), 32) << "a damaged count offers the 32 layers only";

    open();
    juce::StringArray shown;
    std::function<void (int)> choose;
    editor->menuShower = [&] (const juce::PopupMenu& menu, std::function<void (int)> chosen)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            shown.add (it.getItem().text);
        choose = chosen;
    };
    press (ProgramEdit::importLayerButton);
    EXPECT_EQ (shown, ProgramEdit::layerImportItems (3));
    ASSERT_TRUE (choose != nullptr);
    choose (0);
    EXPECT_EQ (editor->getNumWaitingWords(), 0) << "a dismissed menu posts nothing";
    choose (2);
    editor->onLayerImportChosen (33);
    EXPECT_EQ (editor->takeWords(), (juce::Array<PanelEventWord>{ ProgramEditorFrame::makeWord (
                                        22, 1, 4, hub->getZoneProgram (channelFive)) }));
}

TEST_F (ProgramEditFrame, AReceivedLayerRefreshesTheListAndAsksForNothing)
{
    open();
    const auto layer = layerOf (ProgramRecordBuilder ("x", 3).layerName (1, "Bright Strings").build(), 1);
    const auto sent = sentBy ([&] { receive (programPartAnswer (channelFive, 1, 1, layer)); });
    EXPECT_EQ (editor->getLayerList().getRow (1).getShownName().trimEnd(), "Bright Strings");
    EXPECT_TRUE (sent.empty()) << "no program request follows a layer";

    // The same layer for another channel changes nothing here.
    receive (programPartAnswer (2, 1, 1, layerOf (grandPiano(), 0)));
    EXPECT_EQ (editor->getLayerList().getRow (1).getShownName().trimEnd(), "Bright Strings");
}

TEST_F (ProgramEditFrame, AReceivedCommonBlockIsStoredAndShownOnTheCommonAndFxPages)
{
    open();
    const auto answer =
        ProgramRecordBuilder ("Warm Grand", 3).byte (80, (juce::uint8) -6).byte (111, 0x80 + 40).build();
    const auto message = commonBlockAnswer (channelFive, answer);
    ASSERT_EQ (message.size(), 185u);
    const auto sent = sentBy ([&] { receive (message); });
    EXPECT_TRUE (sent.empty());
    EXPECT_EQ (buffer (channelFive).getOutGain(), -6);
    EXPECT_EQ (editor->getCommonPage().getControl (ProgComm_CommonCont::outGain).getValue(), -6);
    EXPECT_EQ (editor->getFxPage().getControl (ProgComm_FXCont::aux1Send).getValue(), 40);
    EXPECT_EQ (editor->getFxPage().getControl (ProgComm_FXCont::aux1PrePost).getValue(), 1);

    // One byte more is not a common block.
    auto longer = commonBlockAnswer (channelFive, grandPiano());
    longer.insert (longer.end() - 1, 0x00);
    receive (longer);
    EXPECT_EQ (buffer (channelFive).getOutGain(), -6);
}

TEST_F (ProgramEditFrame, EditorsMadeLaterDoNotTakeTheCodesOfOneMadeBefore)
{
    // Listeners made later hear the buffer first; each frame takes only its own queue, whichever
    // channel it shows.
    open();
    ProgramEdit second (*hub);
    ProgramEdit third (*hub);
    third.showForChannel (channelFive, panelArea);
    deliverChanges();

    receive (commonBlockAnswer (channelFive,
                                ProgramRecordBuilder ("Warm Grand", 3).byte (80, (juce::uint8) -6).build()));
    ASSERT_EQ (buffer (channelFive).getOutGain(), -6);
    for (auto* frame : { editor.get(), &third })
        EXPECT_EQ (frame->getCommonPage().getControl (ProgComm_CommonCont::outGain).getValue(), -6);
}

TEST_F (ProgramEditFrame, ControlsAskingForDataEntryReachTheEditorWithTheirControl)
{
    open();
    auto& drumRemap = editor->getCommonPage().getControl (ProgComm_CommonCont::drumRemap);
    drumRemap.requestDataEntry();
    deliver ({ &drumRemap, &editor->getCommonPage() });
    auto words = editor->takeWords();
    ASSERT_EQ (words.size(), 1);
    EXPECT_EQ (getEventWordCode (words[0]), QorCont::kindDataEntry);
    EXPECT_EQ (editor->getCurrentControl(), &drumRemap);
    EXPECT_EQ (editor->getCommonPage().getCurrentControlIndex(), ProgComm_CommonCont::drumRemap);

    auto& row = editor->getLayerList().getRow (2);
    auto& keyMap = row.getControl (ButtonLayerClass::keyMap1);
    keyMap.requestDataEntry();
    deliver ({ &keyMap, &row, &editor->getLayerList() });
    EXPECT_EQ (editor->takeWords().size(), 1);
    EXPECT_EQ (editor->getCurrentControl(), &keyMap);

    // A value change leaves the page's list empty and posts nothing further.
    auto& pan = editor->getCommonPage().getControl (ProgComm_CommonCont::outPan);
    pan.setValueFromUser (10);
    deliver ({ &pan, &editor->getCommonPage() });
    EXPECT_EQ (editor->getNumWaitingWords(), 0);
}

TEST_F (ProgramEditFrame, PadsAsksForThePadBlockAndTheAnswerOfItsOwnChannelFillsThePage)
{
    open();
    const auto sent = withoutDeviceId (sentBy ([this] { press (ProgramEdit::padsButton); }));
    EXPECT_EQ (sent, (std::vector<Bytes>{ programRequest (channelFive, 11) }));
    auto* pads = editor->getPadPage();
    ASSERT_NE (pads, nullptr);
    EXPECT_TRUE (pads->isVisible());
    EXPECT_EQ (pads->getBounds(), editor->getLocalBounds());

    // The current channel is another one: the page still shows the editor's channel.
    hub->setCurrentChannel (0);
    juce::MemoryBlock block (300, true);
    block[19] = 2; // Pads Control: Note/Chords
    block[27] = 3; // Pads Channel
    block[28 + 8 * 11 + 2] = 64;
    receive (programPartAnswer (channelFive, 11, 0, block));
    EXPECT_EQ (pads->getControl (Pad_Edit::padsControl).getValue(), 2);
    EXPECT_EQ (pads->getPad (11).getControl (2).getValue(), 64);

    receive (programPartAnswer (0, 11, 0, juce::MemoryBlock (300, true)));
    EXPECT_EQ (pads->getControl (Pad_Edit::padsControl).getValue(), 2)
        << "channel 1's pads are not shown here";

    // A data-entry request of Velocity 2 of pad 5 names that field.
    pads->getControl (Pad_Edit::velocityMode).setValueFromUser (-1);
    deliver ({ &pads->getControl (Pad_Edit::velocityMode) });
    auto& velocity = pads->getPad (4).getControl (Pad_Cntrol::numKeys + 1);
    velocity.requestDataEntry();
    deliver ({ &velocity, &pads->getPad (4), pads });
    EXPECT_EQ (pads->getDataEntryCode(), 1409);
    EXPECT_EQ (editor->takeWords().size(), 1);
    EXPECT_EQ (editor->getCurrentControl(), &velocity);
}

// Every pads setting the page sends is kept in the edited channel's pad block: the pad block asked
// for before the edits comes back with the old values and is not stored, the editor asks again,
// and the page shows the edits when it is filled anew.
TEST_F (ProgramEditFrame, PadEditsAreKeptThroughAnAnswerAskedForBeforeThem)
{
    open();
    press (ProgramEdit::padsButton); // asks for the pads; the answer is on its way
    auto* pads = editor->getPadPage();
    ASSERT_NE (pads, nullptr);

    struct Edit
    {
        QorCont* control;
        int value;
        int id, entry, pad;
    };
    const Edit edits[] = {
        { &pads->getControl (Pad_Edit::padsChannel), 5, ObjProgramEditClass::padsChannel, 0, 0 },
        { &pads->getControl (Pad_Edit::padsProgram), 300, ObjProgramEditClass::padsProgram, 0, 0 },
        { &pads->getControl (Pad_Edit::velocityMode), -1, ObjProgramEditClass::velocityMode, 0, 0 },
        { &pads->getPad (6).getControl (3), 61, ObjProgramEditClass::padKey, 3, 6 },
        { &pads->getPad (15).getControl (Pad_Cntrol::numKeys + 7), 99, ObjProgramEditClass::padVelocity,
          7 - 8, 15 },
    };
    for (const auto& e : edits)
    {
        e.control->setValueFromUser (e.value);
        deliver ({ e.control });
    }
    for (const auto& e : edits)
        EXPECT_EQ (buffer (channelFive).getPadParameter (e.id, e.entry, e.pad), e.value) << e.id;

    const auto sent = withoutDeviceId (sentBy ([this] { receive (padBlockAnswer (channelFive)); }));
    EXPECT_EQ (sent, (std::vector<Bytes>{ programRequest (channelFive, 11) }))
        << "the outdated answer was not stored: the editor asked again";
    pads->refresh (channelFive);
    for (const auto& e : edits)
    {
        EXPECT_EQ (buffer (channelFive).getPadParameter (e.id, e.entry, e.pad), e.value) << e.id;
        EXPECT_EQ (e.control->getValue(), e.value) << e.id;
    }
}

TEST_F (ProgramEditFrame, ThePadPageGoesAfterItsExitAndWithTheHiddenEditor)
{
    open();
    press (ProgramEdit::padsButton);
    juce::Component::SafePointer<Pad_Edit> page (editor->getPadPage());
    ASSERT_NE (page.getComponent(), nullptr);
    page->getExitButton().press();
    EXPECT_EQ (editor->getPadPage(), nullptr);
    EXPECT_NE (page.getComponent(), nullptr) << "not deleted inside its own button's callback";
    EXPECT_FALSE (page->isShowing());
    EXPECT_TRUE (testutil::pumpUntil ([&page] { return page == nullptr; }));

    // The next PADS builds a new page and asks again.
    EXPECT_EQ (withoutDeviceId (sentBy ([this] { press (ProgramEdit::padsButton); })),
               (std::vector<Bytes>{ programRequest (channelFive, 11) }));
    EXPECT_NE (editor->getPadPage(), nullptr);

    // Hidden, the editor takes the pad page away: the next opening shows the editor itself.
    page = editor->getPadPage();
    editor->hidePanel();
    editor->showForChannel (channelFive, panelArea);
    EXPECT_EQ (editor->getPadPage(), nullptr);
    EXPECT_TRUE (testutil::pumpUntil ([&page] { return page == nullptr; }));
}

// Every value the layer list sends is kept in that layer of the channel's edit buffer. The whole
// program asked for at the opening comes as its common block and then its layers: the layer asked
// for before the edits comes back with the old values and is not stored, the editor asks for that
// layer again, and the row shows the edits when the list is filled anew; a layer not edited is
// stored as it comes.
TEST_F (ProgramEditFrame, LayerEditsAreKeptThroughAnAnswerAskedForBeforeThem)
{
    open();
    EXPECT_EQ (buffer (channelFive).getPendingAnswers().waitingCount(), 1 + 3 + 1)
        << "the common block, the three layers and the virtual parameters are waited for";
    auto& row = editor->getLayerList().getRow (1);
    struct Edit
    {
        ButtonLayerClass::Control control;
        int value;
        int (SubObjLayerClass::*read)() const;
    };
    const Edit edits[] = {
        { ButtonLayerClass::keyMap1, 300, &SubObjLayerClass::getKeyMap1 },
        { ButtonLayerClass::keyMap2, 301, &SubObjLayerClass::getKeyMap2 },
        { ButtonLayerClass::level, -20, &SubObjLayerClass::getLevel },
        { ButtonLayerClass::keyZoneLow, 40, &SubObjLayerClass::getKeyZoneLow },
        { ButtonLayerClass::keyZoneHigh, 100, &SubObjLayerClass::getKeyZoneHigh },
    };
    for (const auto& e : edits)
    {
        row.getControl (e.control).setValueFromUser (e.value);
        deliver ({ &row.getControl (e.control), &row });
    }
    const auto& layer = *buffer (channelFive).layers[1];
    for (const auto& e : edits)
        EXPECT_EQ ((layer.*e.read)(), e.value) << e.control;

    const auto record = grandPiano();
    EXPECT_TRUE (sentBy ([&] { receive (commonBlockAnswer (channelFive, record)); }).empty());
    EXPECT_TRUE (
        sentBy ([&] { receive (programPartAnswer (channelFive, 1, 0, layerOf (record, 0))); }).empty())
        << "layer 1 was not edited";
    const auto sent = withoutDeviceId (
        sentBy ([&] { receive (programPartAnswer (channelFive, 1, 1, layerOf (record, 1))); }));
    EXPECT_EQ (sent, (std::vector<Bytes>{ layerRequest (channelFive, 1) }))
        << "the outdated layer was not stored: the editor asked for it again";
    editor->getLayerList().loadFromProgram (channelFive);
    for (const auto& e : edits)
    {
        EXPECT_EQ ((layer.*e.read)(), e.value) << e.control;
        EXPECT_EQ (row.getControl (e.control).getValue(), e.value) << e.control;
    }
}

// The whole program's answer says how many layers follow it: its request waits for exactly those,
// so layers the answered program does not have are no longer waited for, and a later answer of such
// a layer is matched to its own request. A bad common block leaves the layers waited for.
TEST_F (ProgramEditFrame, TheWholeProgramsAnswerEndsTheWaitForLayersItDoesNotHave)
{
    struct Case
    {
        const char* what;
        int layersOnInstrument;
        bool bad;
        int layersWaitingAfter;
    };
    const Case cases[] = {
        { "as many as the buffer", 3, false, 3 },
        { "fewer", 1, false, 1 },
        { "none", 0, false, 0 },
        { "more", 5, false, 5 },
        { "a bad common block", 1, true, 3 },
    };
    open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        loadChannel (channelFive, grandPiano()); // three layers
        auto& edit = buffer (channelFive);
        edit.forgetRequests();
        requestProgramPart (*hub, channelFive, ObjProgramEditClass::commonBlockWritten);
        ASSERT_EQ (edit.getPendingAnswers().waitingCount(), 1 + 3);
        auto answer =
            commonBlockAnswer (channelFive, ProgramRecordBuilder ("Other", c.layersOnInstrument).build());
        if (c.bad)
            answer.insert (answer.end() - 1, 0x01);
        receive (answer);
        EXPECT_EQ (edit.getPendingAnswers().waitingCount(), c.layersWaitingAfter);
    }
}
