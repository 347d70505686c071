// The organ editor in the desktop window over the simulated instrument: EDIT on a channel whose
// program is an organ-mode program opens it instead of the ZEFT editor, its drawbars send their
// controllers on the channel, and the instrument's controllers move them.

#include "Main_Class/WindowTestSupport.h"

#include "MIDI_Engine/DATA_OPER.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "arp/Arp_Cont.h"
#include "arp/Edit_Arp.h"
#include "instrument/WT5Class.h"
#include "objects/ObjProgramBankClass.h"
#include "program_edit/B3drawers.h"
#include "program_edit/ProgComm_FXCont.h"
#include "program_edit/ProgramEdit.h"
#include "program_edit/ProgramYH4Edit.h"
#include "selectors/FxcSelClass.h"
#include "selectors/iPrgSelClass.h"
#include "support/PictureSheet.h"
#include "support/ProgramRecordBuilder.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtCont.h"
#include "widgets/LCD_Comp.h"

#include "../program_edit/ProgramEditTestSupport.h"

using testutil::SimulatedInstrument;
using namespace progedit;

namespace
{
constexpr int channelSix = 5;
constexpr int fullDrawbars = 7;

juce::MemoryBlock organProgram()
{
    return ProgramRecordBuilder ("Full Drawbars", 1).byte (30, 4).byte (157, 'x').build();
}
} // namespace

class OrganEditWindow : public InstrumentWindowTest<>
{
protected:
    void beforeWindow() override
    {
        instrument->setResponder (2,
                                  [] (const Bytes& request) -> std::vector<Bytes>
                                  {
                                      if (!isProgramRequest (request) || request[9] != 0)
                                          return {};
                                      return { commonBlockAnswer (request[8], organProgram()) };
                                  });
    }

    void afterWindow() override
    {
        loadBank (ObjProgramBankClass::typeCode, { { fullDrawbars, organProgram() } }, 20);
        setChannelProgramQuietly (channelSix, fullDrawbars);
        settle();
    }

    ProgramYH4Edit& openOrganEditor()
    {
        click (showProgramSelector (channelSix, fullDrawbars).getFunctionButton (iPrgSelClass::editButton));
        EXPECT_TRUE (testutil::pumpUntil (
            [this] { return main().getOrganEditor() != nullptr && main().getOrganEditor()->isShowing(); }));
        settle();
        return *main().getOrganEditor();
    }
};

TEST_F (OrganEditWindow, EditOnAnOrganProgramShowsTheOrganEditorWithItsDrawbars)
{
    auto& editor = openOrganEditor();
    EXPECT_EQ (hub().currentPage, PageIds::organEditor);
    EXPECT_TRUE (main().getProgramEditor() == nullptr || !main().getProgramEditor()->isVisible())
        << "the ZEFT editor stays away";
    EXPECT_EQ (editor.getDisplay().getLine4(), "YH4");
    EXPECT_EQ (editor.getDisplay().getLine3(), "Ch. 6");
    const juce::StringArray footage{ "16'", "5 1/3'", "8'", "4'", "2 2/3'", "2'", "1 3/5'", "1 1/3'", "1'" };
    for (int i = 0; i < B3drawers::numDrawbars; ++i)
    {
        EXPECT_EQ (B3drawers::getFootageName (i), footage[i]);
        EXPECT_TRUE (editor.getDrawbars().getDrawbar (i).isShowing());
    }

    const auto image = snapshot();
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "organ_editor_window.png").existsAsFile());
    auto& drawbars = editor.getDrawbars();
    const auto panel = main().getLocalArea (&drawbars, drawbars.getLocalBounds());
    const auto band = image.getPixelAt (panel.getX() + 5, panel.getY() + B3drawers::bandY + 5);
    const auto open = image.getPixelAt (panel.getX() + 5, panel.getY() + 300);
    EXPECT_LT (band.getBrightness(), open.getBrightness()) << "the dark band under the footage names";
    // The band is the slot the drawbars come out of: it lies behind their solid shafts, not over them.
    for (int i = 0; i < B3drawers::numDrawbars; ++i)
        expectSolidDrawbar (image, drawbars.getDrawbar (i), footage[i].toRawUTF8());

    // EXIT: the program selector comes back.
    click (editor.getButton (ProgramYH4Edit::exitButton));
    EXPECT_FALSE (editor.isVisible());
    EXPECT_EQ (hub().currentPage, PageIds::programSelector);
}

TEST_F (OrganEditWindow, ADrawbarSendsItsControllerAndTheInstrumentsControllerMovesIt)
{
    auto& editor = openOrganEditor();
    auto& eightFoot = editor.getDrawbars().getDrawbar (2);
    const Bytes expected{ 0xB5, 21, 127 };
    const int before = instrument->countReceived ([&] (const Bytes& m) { return m == expected; });
    eightFoot.pressAt (17, 100);
    eightFoot.dragTo (17, -2000);
    eightFoot.releaseAt (17, -2000);
    EXPECT_TRUE (instrument->waitForReceived ([&] (const Bytes& m) { return m == expected; }, before + 1))
        << "controller 21 on MIDI channel 6";

    // The instrument turns "1'" (controller 7) on channel 6 to 40; channel 7's change moves nothing.
    instrument->send ({ 0xB5, 7, 40 });
    instrument->send ({ 0xB6, 4, 99 });
    EXPECT_TRUE (testutil::pumpUntil ([&] { return editor.getDrawbars().getDrawbar (8).getValue() == 40; }));
    settle();
    EXPECT_NE (editor.getDrawbars().getDrawbar (5).getValue(), 99);
}

// A drawbar's travel ends where the eight-step drawbars' ends: at 127, moved there by the
// instrument's controller, the knob stops under the slot's frame above the scale, which shows as it
// does at 0; the knob lies right below it.
TEST_F (OrganEditWindow, ADrawbarAt127StopsUnderTheFrameAboveItsScale)
{
    auto& editor = openOrganEditor();
    auto& eightFoot = editor.getDrawbars().getDrawbar (2);
    // Left of the shaft, where only the knob passes.
    constexpr int knobColumn = 6, frameRows = 10;
    const auto pictureAt = [&] (int value, const char* name)
    {
        instrument->send ({ 0xB5, 21, (juce::uint8) value }); // "8'" on MIDI channel 6
        EXPECT_TRUE (testutil::pumpUntil ([&] { return eightFoot.getValue() == value; }));
        return screenshot (name);
    };
    const auto pushedIn = pictureAt (0, "organ_drawbar_8_at_0.png");
    const auto pulledOut = pictureAt (127, "organ_drawbar_8_at_127.png");
    const auto pixel = [&] (const juce::Image& image, int y)
    {
        const auto at = main().getLocalPoint (&eightFoot, juce::Point<int> (knobColumn, y));
        return image.getPixelAt (at.x, at.y);
    };
    for (int y = 0; y < frameRows; ++y)
        EXPECT_EQ (pixel (pulledOut, y), pixel (pushedIn, y)) << "the frame's row " << y;
    EXPECT_NE (pixel (pulledOut, frameRows + 4), pixel (pushedIn, frameRows + 4))
        << "the knob under the frame";
}

TEST_F (OrganEditWindow, TheInsertChainBoxOpensTheFxChainSelectorOverTheStillShownEditor)
{
    auto& editor = openOrganEditor();
    auto& insert = editor.getFxPage().getControl (0);
    ASSERT_EQ (insert.getModelIndex(), 84) << "the insert chain";
    click (insert);
    auto* selector = main().getFxChainSelector();
    ASSERT_NE (selector, nullptr);
    EXPECT_TRUE (selector->isVisible());
    EXPECT_EQ (selector->getChannel(), channelSix);
    EXPECT_EQ (selector->getSlotKind(), (int) MainComp::fxInsertType);
    EXPECT_TRUE (editor.isVisible()) << "the organ editor stays shown under the selector";
    EXPECT_GT (main().getIndexOfChildComponent (selector), main().getIndexOfChildComponent (&editor))
        << "the selector lies in front";
    testutil::writePictureToBuildFolder (snapshot(), "organ_editor_fx_chain_selector.png");

    // EXIT: the selector goes and the editor is shown again for its own channel.
    selector->getFunctionButton (FxcSelClass::exitIndex)->notifyListeners();
    settle();
    EXPECT_EQ (main().getFxChainSelector(), nullptr);
    EXPECT_TRUE (editor.isShowing());
    EXPECT_EQ (editor.getChannel(), channelSix);
    EXPECT_EQ (hub().currentPage, PageIds::organEditor);
}

TEST_F (OrganEditWindow, ArpOverTheOrganEditorHasOneExitAndItReturnsToTheEditor)
{
    auto& editor = openOrganEditor();
    auto& frameExit = editor.getButton (ProgramYH4Edit::exitButton);
    click (editor.getButton (ProgramYH4Edit::arpButton));
    auto* arp = editor.getArpEditor();
    ASSERT_NE (arp, nullptr);
    ASSERT_TRUE (arp->isShowing());
    EXPECT_FALSE (frameExit.isShowing()) << "one EXIT on the arpeggiator editor: its own";
    testutil::writePictureToBuildFolder (snapshot(), "organ_editor_arp_window.png");

    // The arpeggiator page's EXIT, where the player sees it, through the window's hit test.
    click (arp->getPage().getExitButton());
    EXPECT_EQ (editor.getArpEditor(), nullptr);
    EXPECT_TRUE (editor.isShowing()) << "back on the organ editor";
    EXPECT_TRUE (frameExit.isShowing());
    EXPECT_EQ (hub().currentPage, PageIds::organEditor);
    EXPECT_FALSE (main().getProgramSelector()->isVisible());
}
