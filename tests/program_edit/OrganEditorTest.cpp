// The organ editor and its drawbar panel over the processor and the simulated instrument: where the
// drawbars are bound, what a move sends, which parameter changes move them, what an opening asks
// for, and what the panel paints.

#include "panels/PanelsOnWire.h"

#include "MIDI_Engine/DATA_OPER.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "arp/Edit_Arp.h"
#include "instrument/MakerProtocol.h"
#include "instrument/WT5Class.h"
#include "objects/BlockAccess.h"
#include "objects/ObjProgramEditClass.h"
#include "program_edit/B3drawers.h"
#include "program_edit/ProgComm_FXCont.h"
#include "program_edit/ProgramYH4Edit.h"
#include "support/PictureSheet.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SimulatedInstrument.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtCont.h"
#include "widgets/LCD_Comp.h"

namespace
{
// The index counts from 0, while the display text and the controller() helper count from 1: index
// 3 is "Ch. 4" and controller (4, ...).
constexpr int channelFour = 3;

// Byte 157 alone separates an organ program from another one here; the editor refuses to open for
// a record without the 'x'.
juce::MemoryBlock record (const juce::String& name, bool organ)
{
    testutil::ProgramRecordBuilder builder (name, 1);
    builder.byte (30, 4);
    if (organ)
        builder.byte (157, 'x');
    return builder.build();
}

// The check for an empty message comes first, since reading m[0] of an empty vector is undefined.
bool isSysex (const Bytes& m)
{
    return !m.empty() && m[0] == 0xF0;
}
} // namespace

//==============================================================================
// The drawbars

class OrganDrawbars : public PanelsOnWire
{
protected:
    void SetUp() override
    {
        PanelsOnWire::SetUp();
        // The panel is not bound to a channel yet: each test that needs values calls load()
        // itself, and the painting test does without.
        panel = std::make_unique<B3drawers> (*processor);
        panel->setBounds (0, 0, B3drawers::panelWidth, B3drawers::panelHeight);
    }
    void TearDown() override
    {
        // The panel was built on the processor, so it must be gone before the base fixture is
        // taken down.
        panel.reset();
        PanelsOnWire::TearDown();
    }

    std::unique_ptr<B3drawers> panel;
};

TEST_F (OrganDrawbars, LoadOnChannelFourBindsEachDrawbarToItsControllerAndAMoveSendsIt)
{
    // The controllers do not run on from one drawbar to the next: they go from 19 to 23 and then
    // from 4 to 7, so they need a table and cannot be counted up from the first.
    const struct
    {
        const char* footage;
        int controller;
    } rows[] = { { "16'", 19 }, { "5 1/3'", 20 }, { "8'", 21 },    { "4'", 22 }, { "2 2/3'", 23 },
                 { "2'", 4 },   { "1 3/5'", 5 },  { "1 1/3'", 6 }, { "1'", 7 } };
    panel->load (channelFour);
    for (int i = 0; i < B3drawers::numDrawbars; ++i)
    {
        EXPECT_EQ (B3drawers::getFootageName (i), rows[i].footage) << i;
        // Each channel takes 128 positions, starting at 256. Drawbar 5 ("2'", controller 4) on
        // channel index 3 is at 256 + 384 + 4 = 644.
        EXPECT_EQ (B3drawers::positionFor (i, channelFour), 256 + 3 * 128 + rows[i].controller) << i;
        auto& bar = panel->getDrawbar (i);
        // Drawbars are 35 wide and 60 apart, which leaves 25 between them; the last one starts at
        // 190 + 480 = 670.
        EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (190 + 60 * i, 24, 35, 178)) << i;
        EXPECT_EQ (bar.getStyle(), B3drawers::drawbarStyle);
        EXPECT_TRUE (bar.images[0].isValid()) << "each drawbar has its handle";
    }
    EXPECT_EQ (B3drawers::positionFor (0, channelFour), 659);

    // "16'" pulled to its end: 127 on controller 19, MIDI channel 4, and shown at once.
    auto& sixteen = panel->getDrawbar (0);
    // The drag ends far above the bar, so the value has to be held at 127. One message is expected
    // for the whole gesture: neither the press nor the release adds another.
    const auto pulled = sentBy (
        [&]
        {
            sixteen.pressAt (17, 100);
            sixteen.dragTo (17, -2000);
            sixteen.releaseAt (17, -2000);
        });
    EXPECT_EQ (pulled, std::vector<Bytes> ({ controller (4, 19, 127) }));
    EXPECT_EQ (sixteen.getValue(), 127);
    // The move must also reach the hub's table, from which a later load takes its values.
    EXPECT_EQ (hub().getParameterValue (659), 127);

    // Never beyond the end; one wheel notch down from there is 126.
    EXPECT_TRUE (sentBy ([&] { sixteen.wheelBy (1.0f); }).empty());
    EXPECT_EQ (sentBy ([&] { sixteen.wheelBy (-1.0f); }), std::vector<Bytes> ({ controller (4, 19, 126) }));
}

TEST_F (OrganDrawbars, OnlyTheBoundChannelsParameterChangesMoveTheDrawbars)
{
    panel->load (channelFour);
    const int onePosition = DATA_OPER::receivedControllerPosition (channelFour, 7);
    // The panel is called directly and the table is not set first, so the 90 has to come from the
    // argument.
    panel->onParameterChanged (onePosition, 90);
    EXPECT_EQ (panel->getDrawbar (8).getValue(), 90) << "\"1'\" follows controller 7";
    EXPECT_EQ (panel->getDrawbar (8).getValueText(), hub().getParameterValueText (onePosition, 90));

    // The last two positions lie outside the table on either side, so the panel must turn them
    // away before it uses them as an index.
    const struct
    {
        int position;
        const char* why;
    } ignored[] = {
        { DATA_OPER::receivedControllerPosition (channelFour + 1, 7), "controller 7 of another channel" },
        { DATA_OPER::receivedControllerPosition (channelFour, 8), "a controller no drawbar has" },
        { -5, "outside the table" },
        { 1 << 20, "far outside the table" },
    };
    for (const auto& c : ignored)
    {
        // 33 serves as a mark: it works only while no drawbar holds that value already. All nine
        // bars are checked each time, since a wrong match could move any of them.
        panel->onParameterChanged (c.position, 33);
        for (int i = 0; i < B3drawers::numDrawbars; ++i)
            EXPECT_NE (panel->getDrawbar (i).getValue(), 33) << c.why << ", drawbar " << i;
    }

    // A later load starts from the table's values of the new channel.
    hub().getParameterTable().setValue (DATA_OPER::receivedControllerPosition (5, 21), 64);
    // The table is set before the load, because load() reads the values from there and no change
    // is reported to the panel. Controller 21 belongs to drawbar 2, so that bar shows the 64.
    panel->load (5);
    EXPECT_EQ (panel->getDrawbar (2).getValue(), 64);
    EXPECT_EQ (panel->getDrawbar (2).getValueText(), "64");
}

TEST_F (OrganDrawbars, ThePanelPaintsTheBandAndTheFootageNamesOverTheTexture)
{
    const auto image = panel->createComponentSnapshot (panel->getLocalBounds(), true, 1.0f);
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "organ_drawbars.png").existsAsFile());
    // The band darkens the panel; the shading under it fades out.
    const auto band = image.getPixelAt (5, B3drawers::bandY + 5);
    const auto below = image.getPixelAt (5, 100);
    EXPECT_LT (band.getBrightness(), below.getBrightness());
    // Some pixel of "16'" is in the footage colour's hue: bluish, brighter than the panel.
    const auto box = B3drawers::footageBounds (0);
    // Where a letter's pixels fall depends on the font, so the whole box is searched and one
    // clearly blue pixel is enough.
    bool lettered = false;
    for (int x = box.getX(); x < box.getRight(); ++x)
        for (int y = box.getY(); y < box.getBottom(); ++y)
        {
            const auto p = image.getPixelAt (x, y);
            lettered = lettered || (p.getBlue() > 150 && p.getBlue() > p.getRed() + 60);
        }
    EXPECT_TRUE (lettered);
    // The handle is drawn on its drawbar.
    const auto bar = panel->getDrawbar (0).getBounds();
    // With no channel loaded the handle rests near the lower end of the bar. The bar spans rows 24
    // to 202, so the sample is at (207, 192) and must differ from the plain panel.
    EXPECT_NE (image.getPixelAt (bar.getCentreX(), bar.getBottom() - 10), below);
}

//==============================================================================
// The organ editor

class OrganEditor : public PanelsOnWire
{
protected:
    void SetUp() override
    {
        PanelsOnWire::SetUp();
        // Channel index 3 gets an organ program and channel 0 an ordinary one, so the same editor
        // can be asked to open for either. Both are in place before the editor is built.
        hub().getRoot().getProgramEdit (channelFour)->loadRecord (record ("Full Drawbars", true));
        hub().getRoot().getProgramEdit (0)->loadRecord (record ("Stage Piano", false));
        editor = std::make_unique<ProgramYH4Edit> (*processor);
    }
    void TearDown() override
    {
        editor.reset();
        PanelsOnWire::TearDown();
    }

    // Other messages are dropped, and the device id is set to 0 so that the rest can be compared
    // whole with programRequest(), which has 0 in that place.
    std::vector<Bytes> sysexSentBy (const std::function<void()>& call)
    {
        std::vector<Bytes> result;
        for (auto& m : sentBy (call))
            if (isSysex (m))
            {
                m[4] = 0; // the device id
                result.push_back (m);
            }
        return result;
    }

    // The kind picks what is asked for: 0 is the program, 2 its organ block and 4 its virtual
    // parameters.
    static Bytes programRequest (int channel, int kind)
    {
        return { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x00, 0x00, (juce::uint8) channel, (juce::uint8) kind,
                 0x00, 0x00, 0xF7 };
    }

    const juce::Rectangle<int> area{ 0, 64, 1024, 684 };
    std::unique_ptr<ProgramYH4Edit> editor;
};

TEST_F (OrganEditor, OpensOnlyForAnOrganProgramAndAsksForTheProgramItsOrganBlockAndItsVirtualParameters)
{
    // The refusal must come before any request goes out, so an empty list is expected as well as a
    // hidden editor.
    EXPECT_TRUE (sysexSentBy ([this] { editor->showForChannel (0, area); }).empty());
    EXPECT_FALSE (editor->isShown());
    EXPECT_FALSE (editor->isVisible());

    // The vectors are compared in order: the program is asked for first, then the organ block,
    // then the virtual parameters.
    EXPECT_EQ (sysexSentBy ([this] { editor->showForChannel (channelFour, area); }),
               (std::vector<Bytes>{ programRequest (channelFour, 0), programRequest (channelFour, 2),
                                    programRequest (channelFour, 4) }));
    EXPECT_TRUE (editor->isShown());
    EXPECT_EQ (hub().currentPage, PageIds::organEditor);
    EXPECT_EQ (editor->getDisplay().getLine3(), "Ch. 4");
    EXPECT_EQ (editor->getDisplay().getLine4(), "YH4");
    EXPECT_EQ (editor->getDrawbars().getChannel(), channelFour);
}

// The organ block is asked for with the program and noted in the edit buffer: its answer, when the
// organ block was edited after the request, holds the block from before and is not stored; the
// editor asks for the block again.
TEST_F (OrganEditor, AnOrganAnswerAskedForBeforeAnOrganEditDoesNotUndoIt)
{
    // Opening sends the request for the organ block, so it has to come before the edit; the other
    // way round, the answer would not be out of date.
    editor->showForChannel (channelFour, area);
    auto& edit = *hub().getRoot().getProgramEdit (channelFour);
    edit.setRecordByte (200, 0x55);
    // The block is all zeros but for the organ mark, so it still reads as an organ block, yet has
    // no 0x55 to give back.
    juce::MemoryBlock organ (92, true);
    organ[0] = 'x';
    const auto answer = testutil::SimulatedInstrument::blockAnswer (maker::messageClass::program, channelFour,
                                                                    maker::programKind::organ, 0, organ);
    const auto sent = sysexSentBy (
        [&]
        {
            hub().dispatchSysex (answer.data(), (int) answer.size());
            // Change messages normally wait for the message loop. Sending them here lets the
            // editor react inside the call, so its new request is counted.
            edit.dispatchPendingMessages();
        });
    EXPECT_EQ (readBlockByte (edit.record, 200), 0x55) << "the organ edit stays";
    // Only the organ block is asked for again, not the program or the virtual parameters.
    EXPECT_EQ (sent, std::vector<Bytes>{ programRequest (channelFour, 2) }) << "the editor asks again";
}

TEST_F (OrganEditor, TheLayoutFollowsTheWidthWithTheOriginNeverBelowTen)
{
    // The origin follows (width - 944) / 2 - 10 and is held at 10 or more: 1200 gives 128 - 10 =
    // 118, while 950 gives 3 - 10 = -7 and so becomes 10.
    const struct
    {
        int width, origin;
    } cases[] = { { 1024, 30 }, { 984, 10 }, { 950, 10 }, { 1200, 118 } };
    for (const auto& c : cases)
    {
        editor->setBounds (0, 0, c.width, 700);
        // The height of the drawbar panel is what is left of the frame: 700 - 4 - 180 = 516.
        EXPECT_EQ (editor->getFxPage().getBounds(), juce::Rectangle<int> (c.origin, 58, 944, 106)) << c.width;
        // The drawbar panel ends above the foot bar, which covers the frame's last 4 rows.
        EXPECT_EQ (editor->getDrawbars().getBounds(), juce::Rectangle<int> (c.origin, 180, 944, 516))
            << c.width;
        // The loop starts at the info button because the exit button is placed by another rule.
        // The others move with the origin, 95 apart and 80 wide.
        for (int i = ProgramYH4Edit::infoButton; i < ProgramYH4Edit::numButtons; ++i)
            EXPECT_EQ (ProgramYH4Edit::buttonBounds (i, c.width, 700),
                       juce::Rectangle<int> (c.origin + 260 + 95 * i, 4, 80, 36));
        // The exit button keeps to the lower right corner, 80 from the right edge and 60 from the
        // bottom, whatever the origin is.
        EXPECT_EQ (ProgramYH4Edit::buttonBounds (ProgramYH4Edit::exitButton, c.width, 700),
                   juce::Rectangle<int> (c.width - 80, 640, 60, 36));
    }
    // Where the frame has room, the panel keeps its 600 rows.
    editor->setBounds (0, 0, 1024, 800);
    // Here 800 - 4 - 180 would allow 616 rows, so the limit of 600 applies.
    EXPECT_EQ (editor->getDrawbars().getBounds(), juce::Rectangle<int> (30, 180, 944, 600));
}

TEST_F (OrganEditor, ButtonsPostTheirWordsAndHidingTakesTheArpeggiatorEditorAway)
{
    editor->showForChannel (channelFour, area);
    // Each word carries the channel and its program as well as the code, so the program is read
    // from the hub for the comparison.
    const int program = hub().getZoneProgram (channelFour);
    const struct
    {
        int button, code;
    } cases[] = { { ProgramYH4Edit::exitButton, 13 },
                  { ProgramYH4Edit::infoButton, 16 },
                  { ProgramYH4Edit::writeButton, 20 } };
    for (const auto& c : cases)
    {
        editor->buttonClicked (&editor->getButton (c.button), 0);
        // Exactly one word is expected for each click, so words taken in an earlier round must not
        // turn up again.
        EXPECT_EQ (
            editor->takeWords(),
            juce::Array<PanelEventWord> ({ ProgramEditorFrame::makeWord (c.code, 0, channelFour, program) }));
    }

    // This button opens an editor of its own in place of posting a word, hence the count of 0
    // below.
    editor->buttonClicked (&editor->getButton (ProgramYH4Edit::arpButton), 0);
    ASSERT_NE (editor->getArpEditor(), nullptr);
    EXPECT_EQ (editor->getNumWaitingWords(), 0);
    // Hiding must drop the arpeggiator editor too. The check that it existed gives the later null
    // its meaning.
    editor->hidePanel();
    EXPECT_EQ (editor->getArpEditor(), nullptr);
    EXPECT_EQ (editor->getBounds(), ProgramEditorFrame::parkedBounds());
}
