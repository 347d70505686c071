// The dialogs and panes that lay themselves out from the window's size, at the two sizes the program
// opens in: the application's window as it opens (1024 x 768, its content 1016 x 760 inside the
// border) and a plug-in host's editor (1028 x 730). Each is whole: every part a player needs inside
// its parent and its page, above the foot bar unless drawn in front of it. Each writes its picture
// into the build folder (opening_<size>_<state>.png).

#include "Main_Class/WholePage.h"
#include "Main_Class/WindowTestSupport.h"

#include "MIDI_Engine/MIDI_Setup.h"
#include "app/AppFoot.h"
#include "app/NoticeBox.h"
#include "app/VorpexAudioProcessor.h"
#include "instrument/MakerProtocol.h"
#include "instrument/ProgBar.h"
#include "instrument/RecTrn.h"
#include "library/ArrangementList.h"
#include "library/LibClass.h"
#include "library/LibPreview.h"
#include "library/Lib_Manager_Comp.h"
#include "library/Lib_Manager_Win.h"
#include "library/Plugin_Bank.h"
#include "library/TextInputCont.h"
#include "library/WriteSnd.h"
#include "objects/BlockAccess.h"
#include "objects/ObjMultiClass.h"
#include "selectors/FxcSelClass.h"
#include "setup_edit/Setp_Zone.h"
#include "setup_edit/SetupEdit.h"
#include "support/BoxOnScreen.h"
#include "support/SetupRecordBuilder.h"
#include "widgets/KeyPad.h"
#include "widgets/RenameCnt.h"

#include <gtest/gtest.h>

namespace
{
// One value of the test parameter. The name ends up in both the picture's file name and the test's
// own name, so it has to be unique and made of letters, digits or underscores only, as GoogleTest
// demands of parameter names.
struct OpeningSize
{
    const char* name;
    int w, h; // the main component's size
};

const OpeningSize appSize{ "app", 1016, 760 };
// Taken from the processor's own constants, so the tests follow when the editor's default size
// changes.
const OpeningSize hostSize{ "host", VorpexAudioProcessor::defaultEditorWidth,
                            VorpexAudioProcessor::defaultEditorHeight };
} // namespace

// WithParamInterface adds the size to a fixture that already has its own base. The tests open a
// page, let the messages settle, then hand the page to expectWhole, which does the checking and
// takes the picture.
class OpeningSizesWindow : public InstrumentWindowTest<>, public ::testing::WithParamInterface<OpeningSize>
{
protected:
    void afterWindow() override
    {
        // Resizes only when a side differs, so a window that already opened at the wanted size is
        // tested exactly as it came up.
        if (GetParam().w != main().getWidth() || GetParam().h != main().getHeight())
            setMainSize (GetParam().w, GetParam().h);
    }

    // Read anew at each call, so the limit is the bar's place in the current layout.
    int footBarTop() { return main().getAppFoot()->getY(); }

    juce::String pictureName (const juce::String& state)
    {
        // For the host size and the state "receive" this gives opening_host_receive.png; the size
        // in the name keeps the second run from overwriting the first one's pictures.
        return "opening_" + juce::String (GetParam().name) + "_" + state + ".png";
    }

    // The page's parts a player cannot see whole (none expected), and the window's picture. A page
    // drawn in front of the foot bar passes the window's height as its bottom.
    juce::Image expectWhole (const juce::Component& page, const juce::String& state,
                             const juce::Array<const juce::Component*>& scrolled = {}, int bottom = -1)
    {
        EXPECT_TRUE (page.isShowing()) << state;
        // Any negative bottom stands for the foot bar's top. The expectations here don't stop the
        // test, so the picture is still written when a part is cut, which shows what went wrong.
        const auto cut = cutParts (main(), page, bottom < 0 ? footBarTop() : bottom, scrolled);
        EXPECT_TRUE (cut.isEmpty()) << state << ": " << cut.joinIntoString ("; ");
        return screenshot (pictureName (state));
    }

    // The dialog is drawn over the whole window, in front of the foot bar: its frame lies inside it.
    WriteSnd& openWriteDialog (int kind)
    {
        main().showWriteSnd (true, kind, 0, 1, WriteSnd::nameAndStore);
        settle();
        auto* dialog = main().getWriteDialog();
        EXPECT_NE (dialog, nullptr);
        return *dialog;
    }
};

TEST_P (OpeningSizesWindow, WriteDialogsWithAndWithoutTheKeypadLieInsideTheirFrame)
{
    for (const auto& [kind, name] : { std::pair<int, const char*>{ WriteSnd::programKind, "write_program" },
                                      std::pair<int, const char*>{ WriteSnd::setupKind, "write_setup" } })
    {
        SCOPED_TRACE (name);
        auto& dialog = openWriteDialog (kind);
        // Worked out from the dialog's size and in its own coordinates, so the children's bounds
        // can be compared with it directly. The same frame is used again below for the keypad.
        const auto frame = WriteSnd::frameBounds (dialog.getWidth(), dialog.getHeight());
        EXPECT_TRUE (dialog.getLocalBounds().contains (frame)) << "the frame " << frame.toString();
        expectWhole (dialog, name, { &dialog.getGrid() }, main().getHeight());
        EXPECT_TRUE (frame.contains (dialog.noticeBounds()))
            << "the notice's room " << dialog.noticeBounds().toString();
        // Looks at the direct children only, and skips hidden ones, whose bounds a player never
        // sees.
        for (auto* part : dialog.getChildren())
            if (part->isVisible())
                EXPECT_TRUE (frame.contains (part->getBounds()))
                    << typeid (*part).name() << " " << part->getBounds().toString();

        // The keypad is reached in two steps: the rename popup first, then the keyboard button
        // inside it. The popup is asked for only after the messages have settled.
        dialog.openRename ("Grand");
        settle();
        auto* rename = dialog.getRenamePopup();
        ASSERT_NE (rename, nullptr);
        click (rename->getKeyboardButton());
        auto& keyPad = dialog.getKeyPad();
        ASSERT_TRUE (keyPad.isShowing());
        expectWhole (dialog, juce::String (name) + "_keypad", { &dialog.getGrid() }, main().getHeight());
        EXPECT_TRUE (frame.contains (keyPad.getBounds())) << keyPad.getBounds().toString();
        // Closes this kind's dialog before the next kind opens its own; the references taken above
        // are not used past this point.
        main().showWriteSnd (false, kind, 0, 0, 0);
        settle();
    }
}

TEST_P (OpeningSizesWindow, ReceiveAndSendChoosersAreWhole)
{
    for (const auto& [mode, name] : { std::pair<int, const char*>{ MIDI_Setup::receiveCode, "receive" },
                                      std::pair<int, const char*>{ MIDI_Setup::transmitCode, "send" } })
    {
        main().showRecTrn (true, mode);
        settle();
        auto* chooser = main().getRecTrn();
        ASSERT_NE (chooser, nullptr) << name;
        expectWhole (*chooser, name);
        // Programs: the transfer dialog over the chooser, while the instrument keeps silent.
        instrument->setSilent (true);
        // The silence has to be set before this click: an answer from the instrument could move
        // the transfer on before the dialog is checked and drawn.
        click (chooser->getButton (2));
        auto* transfer = chooser->getTransferDialog();
        ASSERT_NE (transfer, nullptr) << name;
        ASSERT_TRUE (transfer->isShowing()) << name;
        expectWhole (*chooser, juce::String (name) + "_transfer");
        // Cancelled while the instrument is still silent, so that no answer reaches a transfer
        // that is still open.
        click (transfer->getCancelButton());
        instrument->setSilent (false);
        main().showRecTrn (false, 0);
        settle();
    }
}

TEST_P (OpeningSizesWindow, FxChainSelectorIsWhole)
{
    loadSmallChainBank();
    // The bank is loaded first, so the selector is laid out with chains to list.
    main().showFxcSel (true, MainComp::fxAux1Type, 0, 1, false);
    settle();
    auto* selector = main().getFxChainSelector();
    ASSERT_NE (selector, nullptr);
    expectWhole (*selector, "fx_chain_selector");
}

TEST_P (OpeningSizesWindow, SetupEditorPagesAreWhole)
{
    // A setup of four active zones in the edit buffer, which the instrument leaves as it is: every
    // page shows its zone's controls.
    auto setup = testutil::buildSetup ("Stage Split", testutil::defaultZones (4));
    // The status byte lies 2 bytes past the start of each zone's block. The loop's 4 must match
    // the number of zones built above.
    for (int z = 0; z < 4; ++z)
        writeBlockByte (setup.record, setup.zoneStarts[(size_t) z] + 2, Setp_Zone::statusActive);
    // An empty list of answers means a request for a setup gets no reply, so nothing from the
    // instrument replaces the record loaded next.
    instrument->setResponder (maker::messageClass::setup, [] (const Bytes&) { return std::vector<Bytes>(); });
    hub().getSetupEdit().loadRecord (setup.record);
    main().showSetupEdit (true, 0, 1);
    settle();
    auto* editor = main().getSetupEditor();
    ASSERT_NE (editor, nullptr);
    const struct
    {
        int type;
        const char* name;
        // True for a page whose content may run on past the visible area; that page is then handed
        // to the check as scrolled.
        bool scrolls;
    } pages[] = {
        { SetupEdit::zonePage, "setup_zone", false },
        { SetupEdit::commonPage, "setup_common", false },
        { SetupEdit::wheelPage, "setup_wheel", false },
        { SetupEdit::switchPage, "setup_switch", true },
        { SetupEdit::fxPage, "setup_fx", false },
        { SetupEdit::pedalSwitchPage, "setup_pedal_switch", false },
        { SetupEdit::arpPage, "setup_arp", false },
        { SetupEdit::ccPedalPage, "setup_cc_pedal", false },
        { SetupEdit::mixPage, "setup_mix", false },
        { SetupEdit::knobPage, "setup_knob", true },
    };
    for (const auto& p : pages)
    {
        SCOPED_TRACE (p.name);
        editor->showPage (0, p.type);
        settle();
        juce::Array<const juce::Component*> scrolled;
        // The page is fetched after showPage has settled, so it is the one of this step. For
        // setup_zone the list stays empty, for setup_switch it holds that one page.
        if (p.scrolls)
            scrolled.add (editor->getPage());
        expectWhole (*editor, p.name, scrolled);
    }
}

TEST_P (OpeningSizesWindow, LibraryManagerPanesAreWhole)
{
    main().showLibraryManager (true);
    settle();
    auto* window = main().getLibraryManager();
    ASSERT_NE (window, nullptr);
    auto& manager = window->getManager();
    auto whole = [this, &manager] (const juce::String& state)
    {
        // The manager is checked against itself: it sits in a window of its own, where no foot bar
        // limits it, so its full height is the bottom.
        const auto cut = cutParts (manager, manager, manager.getHeight());
        EXPECT_TRUE (cut.isEmpty()) << state << ": " << cut.joinIntoString ("; ");
        screenshot (manager, pictureName (state));
    };
    ASSERT_NE (manager.getLibraryPane(), nullptr);
    // The first entry chosen: its preview beside the list.
    click (manager.getLibraryPane()->getList(), { 100, ArrangementPane::rowHeight / 2 });
    EXPECT_TRUE (manager.getLibraryPane()->getPreview().isVisible());
    whole ("library");
    click (*manager.findButton (LibClass::addCurrentCommand));
    ASSERT_NE (manager.getLibraryPane()->getPrompt(), nullptr);
    whole ("library_prompt");
    // The prompt goes before the tab changes, so it can't show up in the preset bank's picture.
    click (manager.getLibraryPane()->getPrompt()->getCancelButton());

    click (manager.getPresetBankTab());
    ASSERT_NE (manager.getPresetBankPane(), nullptr);
    // Half a row's height down is the middle of the first row.
    click (manager.getPresetBankPane()->getList(), { 100, ArrangementPane::rowHeight / 2 });
    whole ("preset_bank");
    main().showLibraryManager (false);
    settle();
}

TEST_P (OpeningSizesWindow, ALongNoticeBoxComesUpInsideTheWindow)
{
    juce::String text;
    // Forty lines, numbered 0 to 39, make the box far taller than an ordinary notice would.
    for (int i = 0; i < 40; ++i)
        text << "The bank cache " << i << " could not be read; the factory bank was loaded in its place.\n";
    NoticeBox::show ("Bank caches not read", text);
    juce::AlertWindow* box = nullptr;
    // The box comes up through the message loop, so it is looked up again on each turn until it is
    // both found and showing.
    ASSERT_TRUE (testutil::pumpUntil (
        [&box]
        {
            box = testutil::boxOnScreen();
            return box != nullptr && box->isShowing();
        }));
    // Both rectangles are in screen coordinates, so they compare whatever parent the box has.
    const auto area = main().getScreenBounds();
    EXPECT_TRUE (area.contains (box->getScreenBounds()))
        << box->getScreenBounds().toString() << " in " << area.toString();
    screenshot (*box, pictureName ("notice_box"));
    auto* ok = testutil::okButtonOf (*box);
    ASSERT_NE (ok, nullptr);
    // Made before the click, because OK leads to the box's deletion. The safe pointer then turns
    // null, while the raw one would dangle.
    juce::Component::SafePointer<juce::AlertWindow> safe (box);
    click (*ok);
    // Waiting for the deletion keeps the box from staying open into the next test.
    EXPECT_TRUE (testutil::pumpUntil ([&safe] { return safe == nullptr; }));
}

// Runs every test above once per size, with the size's name as suffix, such as
// FxChainSelectorIsWhole/host.
INSTANTIATE_TEST_SUITE_P (Sizes, OpeningSizesWindow, ::testing::Values (appSize, hostSize),
                          [] (const auto& size) { return std::string (size.param.name); });
