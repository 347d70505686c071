// The program selector in the real window, over the simulated instrument: the page that closing
// the start-up box opens, a program chosen for a channel by a click, and the favourites.

#include "Main_Class/LibraryWindowTest.h"
#include "Main_Class/QuitTestSupport.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "MIDI_Engine/PortTestSupport.h"
#include "app/VorpexAudioProcessor.h"
#include "instrument/WT5Class.h"
#include "panels/VinfoPclass.h"
#include "program_edit/PrgSelClass.h"
#include "program_edit/ProgramEdit.h"
#include "selectors/FavoriteCont.h"
#include "selectors/StpSelClass.h"
#include "selectors/iPrgSelClass.h"
#include "support/PictureSheet.h"
#include "support/ProgramRecordBuilder.h"
#include "widgets/BigKnob.h"
#include "widgets/FavBut.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid_Prg.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QorCont.h"
#include "widgets/i_Control.h"

#include <cstdlib>
#include <map>

using testutil::SimulatedInstrument;

namespace
{
juce::MemoryBlock programRecord (const juce::String& name, int category)
{
    return testutil::ProgramRecordBuilder (name, 2)
        .byte (30, category)
        .paramNames ({ { 0x80, 0xffff, "Stage sound" } })
        .build();
}

// The maker message that selects a program for a zone: payload 0x20, zone, bank, program.
Bytes programSelect (int zone, int program)
{
    return { 0xF0,
             0x07,
             0x46,
             0x08,
             0x00,
             0x20,
             (juce::uint8) zone,
             (juce::uint8) (program / 128),
             (juce::uint8) (program % 128),
             0xF7 };
}

bool isProgramSelect (const Bytes& m)
{
    return m.size() == 10 && m[0] == 0xF0 && m[1] == 0x07 && m[5] == 0x20;
}
} // namespace

class ProgramSelectorWindow : public LibraryWindowTest<>
{
protected:
    ProgramSelectorWindow() { opensWindowAtStart = false; }

    void beforeWindow() override
    {
        writeBankFile (MidiCntrState::getProgramCacheFile(), objtype::program,
                       { { 3, programRecord ("Warm Grand", 1) },
                         { 5, programRecord ("Tine Piano", 2) },
                         { 12, programRecord ("Drawbars 888", 4) },
                         { 1234, programRecord ("Big Strings", 5) } },
                       1235);
        instrument->setChannelProgram (0, 3);
        instrument->setChannelProgram (2, 5);
    }

    // Opens the window and waits until the start-up box has closed and the channels follow the
    // instrument.
    void start()
    {
        openWindow();
        ASSERT_TRUE (channelsFollowInstrument ({ { 2, 5 } }));
        settle();
    }

    iPrgSelClass& selector()
    {
        auto* page = main().getProgramSelector();
        EXPECT_NE (page, nullptr);
        return *page;
    }

    // A click on the row of the page's list that holds the program.
    void clickRowOf (iPrgSelClass& page, int program)
    {
        const int row = page.grid->getIds().indexOf (program) - page.grid->getFirstRow();
        ASSERT_GE (row, 0) << program;
        click (*page.grid, { 120, row * 58 + 30 });
    }

    // EDIT, then the program editor's EXIT: the player looked at the program and came back.
    void editAndExit (iPrgSelClass& page)
    {
        click (page.getFunctionButton (iPrgSelClass::editButton));
        auto* editor = main().getProgramEditor();
        ASSERT_TRUE (editor != nullptr && editor->isShowing());
        click (editor->getButton (ProgramEdit::exitButton));
        ASSERT_TRUE (page.isShowing());
    }

    // The captions of the lit filter buttons, bank buttons first, between commas.
    static juce::String litFilterButtons (iPrgSelClass& page)
    {
        juce::StringArray lit;
        for (int i : { iPrgSelClass::factoryButton, iPrgSelClass::userButton, iPrgSelClass::allButton })
            if (page.getBankButton (i).getToggleState())
                lit.add (page.getBankButton (i).getText());
        for (int j = 0; j < iPrgSelClass::categoryButtonCount; ++j)
            if (page.getCategoryButton (j).getToggleState())
                lit.add (page.getCategoryButton (j).getText());
        return lit.joinIntoString (",");
    }

    // The program-select messages the instrument got after its log held `from` messages, once
    // `expected` of them have come.
    std::vector<Bytes> programSelectsSince (size_t from, int expected)
    {
        EXPECT_TRUE (instrument->waitForReceived (isProgramSelect, expected));
        settle();
        return loggedSince (from, isProgramSelect);
    }

    // A road through the list on channel 1, then one step: the row lit before the step, and the
    // program select the step sends (none where no program lies that way).
    struct StepRoad
    {
        const char* what;
        std::function<void (iPrgSelClass&)> road;
        int litId; // -1: no row lit
        std::function<void (iPrgSelClass&)> step;
        int sent; // -1: nothing sent
    };

    // Channel 1 on the program: chosen in the ALL list, or sent by the instrument (a program no row
    // holds).
    void channelOneOn (iPrgSelClass& page, int program)
    {
        if (hub().getZoneProgram (0) == program)
            return;
        if (!hub().getProgramBank().exists (program))
        {
            instrument->send ({ 0xC0, (juce::uint8) program });
            ASSERT_TRUE (testutil::pumpUntil ([&] { return page.getDisplay().getObjectId() == program; }));
            settle();
            return;
        }
        click (page.getBankButton (iPrgSelClass::allButton));
        clickRowOf (page, program);
        ASSERT_TRUE (testutil::pumpUntil ([&] { return hub().getZoneProgram (0) == program; }));
    }

    void walkStepRoads (std::initializer_list<std::pair<int, StepRoad>> roads, const juce::String& picture)
    {
        start();
        auto& page = selector();
        ASSERT_EQ (page.getChannel(), 0);
        for (const auto& [program, road] : roads)
        {
            SCOPED_TRACE (road.what);
            channelOneOn (page, program);
            ASSERT_EQ (hub().getZoneProgram (0), program);
            const auto from = settledLogSize();
            road.road (page);
            const int row = page.grid->getSelectedRow();
            EXPECT_EQ (row >= 0 ? page.grid->getIds()[row] : -1, road.litId);
            if (road.litId >= 0 && row >= 0)
            {
                EXPECT_GE (row, page.grid->getFirstRow()) << "in view";
                EXPECT_LT (row, page.grid->getFirstRow() + page.grid->visibleRows()) << "in view";
            }
            if (&road == &roads.begin()->second)
                screenshot (picture);
            road.step (page);
            allSentArrived();
            const auto sent = loggedSince (from, isProgramSelect);
            if (road.sent < 0)
                EXPECT_TRUE (sent.empty()) << "the step chose nothing";
            else
                EXPECT_EQ (sent, std::vector<Bytes> ({ programSelect (0, road.sent) }));
            EXPECT_EQ (hub().getZoneProgram (0), road.sent < 0 ? program : road.sent);
        }
    }

    // The keypad keys pressed in turn, through the peer.
    std::function<void (iPrgSelClass&)> pressKeys (std::vector<int> keys)
    {
        return [this, keys] (iPrgSelClass& page)
        {
            for (const int key : keys)
                click (*page.findKeypadButton (key));
        };
    }

    // The large knob turned one notch, through the peer.
    std::function<void (iPrgSelClass&)> turnKnob (bool up)
    {
        return [this, up] (iPrgSelClass& page)
        {
            auto& knob = page.getKnob();
            turnWheel (knob, knob.getLocalBounds().getCentre(), up);
        };
    }

    NoticeRecorder boxes;
};

TEST_F (ProgramSelectorWindow, ClosingTheStartUpBoxShowsTheProgramSelector)
{
    start();
    EXPECT_EQ (main().getShownMode(), MainComp::programMode);
    auto& page = selector();
    EXPECT_TRUE (page.isShown());
    EXPECT_TRUE (page.isShowing());
    EXPECT_EQ (page.getBounds(),
               juce::Rectangle<int> (0, 64 + 88, main().getWidth(), main().getHeight() - 64 - 20 - 88));
    EXPECT_EQ (hub().currentPage, iPrgSelClass::pageCode);
    EXPECT_EQ (page.getChannel(), 0);
    EXPECT_EQ (page.grid->getIds(), juce::Array<int> ({ 3, 5, 12, 1234 }));
    EXPECT_EQ (page.grid->getSelectedId(), 3) << "opened on channel 1's program";
    EXPECT_EQ (page.getDisplay().getObjectId(), 3);
    EXPECT_EQ (page.getDisplay().getLine3(), "Ch. 1");
    EXPECT_EQ (programSelectsSince (0, 0).size(), 0u) << "opening the page sends nothing";

    const auto image = screenshot ("program_selector_window.png");
    EXPECT_EQ (image.getPixelAt (12, main().getHeight() - 30), juce::Colour (iPrgSelClass::pageColour));
    EXPECT_NE (image.getPixelAt (12, main().getHeight() - 10), juce::Colour (iPrgSelClass::pageColour))
        << "the foot bar stays below the page";
}

TEST_F (ProgramSelectorWindow, AClickChoosesProgramTwelveForChannelThree)
{
    start();
    const auto before = hub().getRoot().getProgramEdit (2)->record;
    main().showPanel (PageIds::programSelector, true, MainComp::programType, 2, hub().getZoneProgram (2));
    settle();
    auto& page = selector();
    ASSERT_EQ (page.getChannel(), 2);
    const int row = page.grid->getIds().indexOf (12);
    ASSERT_GE (row, 0);

    const auto from = settledLogSize();
    click (*page.grid, { 120, row * 58 + 30 });
    EXPECT_EQ (programSelectsSince (from, 1), std::vector<Bytes> ({ programSelect (2, 12) }));
    EXPECT_EQ (programSelect (2, 12), Bytes ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x20, 0x02, 0x00, 0x0C, 0xF7 }));
    EXPECT_EQ (hub().getZoneProgram (2), 12);
    const auto& edit = hub().getRoot().getProgramEdit (2)->record;
    EXPECT_EQ (edit, hub().getRoot().programBank->bank.getObject (12))
        << "channel 3's edit buffer holds the record";
    EXPECT_NE (edit, before);
    EXPECT_EQ (page.getDisplay().getObjectId(), 12);
    EXPECT_EQ (page.getDisplay().getName().trim(), "Drawbars 888");
    EXPECT_EQ (page.getDisplay().getLine3(), "Ch. 3");

    // Reopening the page on the program the channel holds, or clicking it again, keeps the edits
    // made in the channel's edit buffer and sends nothing.
    hub().getRoot().getProgramEdit (2)->record[40] = 0x5A;
    const auto edited = hub().getRoot().getProgramEdit (2)->record;
    const auto again = settledLogSize();
    main().showPanel (PageIds::programSelector, true, MainComp::programType, 2, hub().getZoneProgram (2));
    settle();
    click (*page.grid, { 120, row * 58 + 30 });
    EXPECT_TRUE (programSelectsSince (again, 0).empty());
    EXPECT_EQ (hub().getRoot().getProgramEdit (2)->record, edited);
    EXPECT_EQ (page.getDisplay().getObjectId(), 12);

    screenshot ("program_selector_choice.png");
}

// The instrument reported program 3 on channel 1; the window then chose another (its select went
// out, the instrument plays that one); then the player chooses 3 again on the instrument's panel.
// That program change is a change, not a repeat of the program played: the window shows 3, whichever
// road sent the select in between.
TEST_F (ProgramSelectorWindow, AProgramChosenOnTheInstrumentAfterTheWindowsOwnChoiceIsTaken)
{
    start();
    auto& page = selector();
    ASSERT_EQ (page.getChannel(), 0);
    click (page.getBankButton (iPrgSelClass::allButton));
    const struct
    {
        const char* what;
        std::function<void (iPrgSelClass&)> road;
    } roads[] = {
        { "a click on the row of 12", [this] (iPrgSelClass& p) { clickRowOf (p, 12); } },
        { "1, 2 and ENTER on the keypad", pressKeys ({ 1, 2, iPrgSelClass::keyEnter }) },
        { "the step key +", pressKeys ({ iPrgSelClass::keyStepUp }) },
        { "the knob one notch up", turnKnob (true) },
    };
    for (const auto& r : roads)
    {
        SCOPED_TRACE (r.what);
        instrument->send ({ 0xC0, 3 });
        ASSERT_TRUE (testutil::pumpUntil ([this] { return hub().getChannelLastProgram (0) == 3; }));
        ASSERT_TRUE (testutil::pumpUntil ([this] { return hub().getZoneProgram (0) == 3; }));
        settle();
        const int selects = instrument->countReceived (isProgramSelect);
        r.road (page);
        ASSERT_TRUE (instrument->waitForReceived (isProgramSelect, selects + 1));
        settle();
        ASSERT_NE (hub().getZoneProgram (0), 3);

        instrument->send ({ 0xC0, 3 });
        EXPECT_TRUE (testutil::pumpUntil ([this] { return hub().getZoneProgram (0) == 3; }))
            << "the instrument plays 3, the window shows " << hub().getZoneProgram (0);
        EXPECT_TRUE (testutil::pumpUntil ([&] { return page.getDisplay().getObjectId() == 3; }));
    }
}

// The ORGAN category button, unlit and lit by the player's click, beside PIANO: its caption is
// written in white like its neighbours', so it never looks lit while it is not and reads on the lit
// lamp.
TEST_F (ProgramSelectorWindow, TheOrganCategoryCaptionReadsWhiteLitAndUnlit)
{
    start();
    auto& page = selector();
    auto& organ = page.getCategoryButton (4);
    auto& piano = page.getCategoryButton (1);
    ASSERT_EQ (organ.getText(), "ORGAN");

    // Caption pixels in white (every channel above 200) across the middle rows of the lamp.
    const auto whitePixels = [this] (const juce::Image& picture, GvtBut& button)
    {
        const auto area = main().getLocalArea (&button, button.getLocalBounds());
        const int lampTop = area.getY() + (area.getHeight() - 25) / 2;
        int count = 0;
        for (int x = area.getX() + 6; x < area.getRight() - 6; ++x)
            for (int y = lampTop + 9; y < lampTop + 20; ++y)
            {
                const auto c = picture.getPixelAt (x, y);
                count += juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) > 200 ? 1 : 0;
            }
        return count;
    };

    const struct
    {
        const char* state;
        bool lit;
        const char* picture;
    } states[] = { { "unlit", false, "program_selector_organ_unlit.png" },
                   { "lit by a click", true, "program_selector_organ_lit.png" } };
    for (const auto& s : states)
    {
        if (s.lit)
            click (organ);
        ASSERT_EQ (organ.getToggleState(), s.lit) << s.state;
        EXPECT_FALSE (piano.getToggleState()) << s.state;
        const auto picture = screenshot (s.picture);
        EXPECT_GT (whitePixels (picture, piano), 20) << "PIANO, " << s.state;
        EXPECT_GT (whitePixels (picture, organ), 20) << "ORGAN, " << s.state;
    }
}

TEST_F (ProgramSelectorWindow, AFavouriteIsStoredInTheFileAndRecallsItsProgram)
{
    start();
    main().showPanel (PageIds::programSelector, true, MainComp::programType, 2, hub().getZoneProgram (2));
    settle();
    auto& page = selector();
    click (page.getFunctionButton (iPrgSelClass::favoritesButton), { 20, 10 });
    ASSERT_NE (page.favorites, nullptr);
    EXPECT_TRUE (page.favorites->isShowing());
    auto& slot = *page.favorites->buttons[0];

    // Held for a second: the assign control takes the slot, and the value entered stores it.
    slot.press();
    EXPECT_TRUE (testutil::pumpUntil ([&slot] { return slot.eventCode == FavBut::codeHeld; }));
    slot.clearPressed();
    settle();
    EXPECT_EQ (page.favorites->assignControl->getModelIndex(), 0);
    const auto from = settledLogSize();
    page.favorites->assignControl->setValueAndNotify (1234, true, false);
    settle();
    juce::MemoryBlock expected (96, true);
    expected[1] = 0x04;
    expected[2] = (char) 0xD2;
    EXPECT_EQ (MidiCntrState::loadFileData (MidiCntrState::getFavoritesFile()), expected);
    EXPECT_EQ (programSelectsSince (from, 1), std::vector<Bytes> ({ programSelect (2, 1234) }))
        << "the stored program is chosen for the channel";

    // The hold opened the data-entry panel on the assign control; a press on its dimmed part
    // closes it again.
    auto* entry = main().getDataEntry();
    ASSERT_NE (entry, nullptr);
    EXPECT_TRUE (entry->isOpen());
    EXPECT_EQ (entry->getEditedControl(), page.favorites->assignControl.get());
    click (*entry, { 100, 300 });
    EXPECT_FALSE (entry->isOpen());

    // Another program for the channel, then a press on the favourite recalls 1234.
    page.grid->selectById (5, true);
    settle();
    EXPECT_EQ (hub().getZoneProgram (2), 5);
    const auto recall = settledLogSize();
    click (slot, { 100, 50 });
    EXPECT_EQ (programSelectsSince (recall, 1), std::vector<Bytes> ({ programSelect (2, 1234) }));
    EXPECT_EQ (hub().getZoneProgram (2), 1234);
    EXPECT_TRUE (slot.isSelected());

    const auto image = screenshot ("program_favorites_window.png");
    const auto corner = page.favorites->getScreenPosition() - main().getScreenPosition();
    EXPECT_EQ (image.getPixelAt (corner.x + 5, corner.y + 650 - 64 - 88 - 40),
               juce::Colour (FavoriteCont::pageColour));
}

//==============================================================================
// What the page lights tells the truth: the filter button of the list it shows, and the row of the
// program the channel plays.

TEST_F (ProgramSelectorWindow, TheLitFilterButtonIsTheFilterTheListShows)
{
    start();
    auto& page = selector();
    const auto everyProgram = juce::Array<int> ({ 3, 5, 12, 1234 });
    struct Road
    {
        const char* what;
        std::function<void()> walk;
    };
    const Road roads[] = {
        { "the page the start-up box leaves", [] {} },
        { "USER, then EDIT and the editor's EXIT",
          [&]
          {
              click (page.getBankButton (iPrgSelClass::userButton));
              ASSERT_TRUE (page.grid->getIds().isEmpty()) << "the bank holds no user program";
              editAndExit (page);
          } },
        { "PIANO, then EDIT and the editor's EXIT",
          [&]
          {
              click (page.getCategoryButton (1));
              ASSERT_EQ (page.grid->getIds(), juce::Array<int> ({ 3 }));
              editAndExit (page);
          } },
        { "USER, then 1, 2 and ENTER",
          [&]
          {
              click (page.getBankButton (iPrgSelClass::userButton));
              for (int key : { 1, 2, (int) iPrgSelClass::keyEnter })
                  click (*page.findKeypadButton (key));
              ASSERT_EQ (hub().getZoneProgram (0), 12);
          } },
    };
    for (const auto& road : roads)
    {
        SCOPED_TRACE (road.what);
        road.walk();
        EXPECT_EQ (page.getFilterMode(), iPrgSelClass::filterAll);
        EXPECT_EQ (page.grid->getIds(), everyProgram);
        EXPECT_EQ (litFilterButtons (page), "ALL");
    }
    screenshot ("program_selector_all_lit_after_enter.png");

    // A filter button chosen lights alone, whatever was lit before.
    click (page.getCategoryButton (4));
    EXPECT_EQ (litFilterButtons (page), "ORGAN");
    click (page.getBankButton (iPrgSelClass::factoryButton));
    EXPECT_EQ (litFilterButtons (page), "FACTORY");
}

TEST_F (ProgramSelectorWindow, TheOpenListLightsTheProgramTheChannelPlays)
{
    start();
    auto& page = selector();
    ASSERT_EQ (page.getChannel(), 0);
    // Channel 1 on 5 kept in the library, then back on 3 (its row lit).
    clickRowOf (page, 5);
    const int arrangement = keepCurrentArrangement();
    ASSERT_GE (arrangement, 0);
    clickRowOf (page, 3);
    ASSERT_EQ (page.grid->getSelectedId(), 3);

    const auto isChannelOneSelect = [] (const Bytes& m) { return isProgramSelect (m) && m[6] == 0; };
    struct Road
    {
        const char* what;
        std::function<void()> walk;
        int program;
        int litRow;         // -1: the list does not hold the program
        size_t selectsSent; // program selects of channel 1 the road itself sends
    };
    const Road roads[] = {
        { "the instrument's program change to 12, which the list holds",
          [this] {
              instrument->send ({ 0xC0, 12 });
          },
          12, 2, 0 },
        { "the instrument's program change to 7, which the list does not hold",
          [this] {
              instrument->send ({ 0xC0, 7 });
          },
          7, -1, 0 },
        { "APPLY of the arrangement with channel 1 on 5",
          [this, arrangement] { closeManager (applyEntry (arrangement)); }, 5, 1, 1 },
    };
    for (const auto& road : roads)
    {
        SCOPED_TRACE (road.what);
        const auto from = settledLogSize();
        road.walk();
        ASSERT_TRUE (testutil::pumpUntil ([&] { return page.getDisplay().getObjectId() == road.program; }));
        settle();
        EXPECT_EQ (hub().getZoneProgram (0), road.program);
        EXPECT_EQ (page.grid->getSelectedRow(), road.litRow);
        if (road.litRow >= 0)
            EXPECT_EQ (page.grid->getSelectedId(), road.program);
        allSentArrived();
        EXPECT_EQ (loggedSince (from, isChannelOneSelect).size(), road.selectsSent)
            << "the lit row sends nothing";
        EXPECT_TRUE (page.isShowing());
    }
    screenshot ("program_selector_row_follows_apply.png");
}

//==============================================================================
// Nothing is chosen that the player did not choose: a step starts from the channel's program, lit
// after a filter button or ENTER on a number no row holds, and from where it would stand when the
// list does not hold it; where no program lies that way, nothing is sent.

TEST_F (ProgramSelectorWindow, TheStepKeysStartFromTheChannelsProgram)
{
    const int plus = iPrgSelClass::keyStepUp, minus = iPrgSelClass::keyStepDown;
    walkStepRoads (
        { { 12,
            { "FACTORY, then +",
              [this] (iPrgSelClass& page) { click (page.getBankButton (iPrgSelClass::factoryButton)); }, 12,
              pressKeys ({ plus }), 1234 } },
          { 12,
            { "ENTER on 7, which no row holds, then +", pressKeys ({ 7, iPrgSelClass::keyEnter }), 12,
              pressKeys ({ plus }), 1234 } },
          { 1234,
            { "ORGAN, which holds 12 alone, then +",
              [this] (iPrgSelClass& page) { click (page.getCategoryButton (4)); }, -1, pressKeys ({ plus }),
              -1 } },
          { 1234,
            { "ORGAN, then -", [this] (iPrgSelClass& page) { click (page.getCategoryButton (4)); }, -1,
              pressKeys ({ minus }), 12 } } },
        "program_selector_lit_after_filter.png");
}

// A number typed after ENTER is a number of its own, whether that ENTER chose a program or not:
// "2 ENTER 3 ENTER" chooses program 3, never 23, and "1 ENTER 2 ENTER" chooses no 12.
TEST_F (ProgramSelectorWindow, ANumberTypedAfterEnterIsANumberOfItsOwn)
{
    const int enter = iPrgSelClass::keyEnter;
    walkStepRoads ({ { 12,
                       { "ENTER on 2, which no row holds, then 3 and ENTER", pressKeys ({ 2, enter }), 12,
                         pressKeys ({ 3, enter }), 3 } },
                     { 3,
                       { "ENTER on 1, which no row holds, then 2 and ENTER", pressKeys ({ 1, enter }), 3,
                         pressKeys ({ 2, enter }), -1 } } },
                   "program_selector_typed_after_enter.png");
}

TEST_F (ProgramSelectorWindow, TheKnobStartsFromWhereTheChannelsProgramWouldStand)
{
    walkStepRoads ({ { 7,
                       { "ALL without the instrument's 7, then the knob up", [] (iPrgSelClass&) {}, -1,
                         turnKnob (true), 12 } },
                     { 1234,
                       { "PIANO, which holds 3 alone, then the knob up",
                         [this] (iPrgSelClass& page) { click (page.getCategoryButton (1)); }, -1,
                         turnKnob (true), -1 } } },
                   "program_selector_nothing_lit.png");
}

// A setup favourite whose setup the bank does not hold, pressed on the program page, is said as on
// the setup page, and nothing goes to the instrument: not even the switch to multi mode.
TEST_F (ProgramSelectorWindow, ASetupFavouriteTheBankDoesNotHoldSendsNothingAndIsSaid)
{
    start();
    ASSERT_FALSE (hub().getSetupBank().bank.exists (77));
    ASSERT_TRUE (hub().setFavorite (4, FavoriteCont::setupKind, 77));
    ASSERT_TRUE (hub().saveFavorites());
    auto& page = selector();
    click (page.getFunctionButton (iPrgSelClass::favoritesButton), { 20, 10 });
    ASSERT_NE (page.favorites, nullptr);
    ASSERT_TRUE (boxes.notices.empty());

    allSentArrived();
    const auto from = settledLogSize();
    click (*page.favorites->buttons[4], { 100, 50 });
    allSentArrived();
    EXPECT_TRUE (loggedSince (from).empty()) << "nothing sent";
    EXPECT_EQ (main().getShownMode(), MainComp::programMode);
    EXPECT_EQ (hub().playMode.load(), MainComp::programMode);
    EXPECT_TRUE (page.favorites->isShowing()) << "the program page stays";
    EXPECT_TRUE (main().getSetupSelector() == nullptr || !main().getSetupSelector()->isVisible());
    // The words the setup page says for a setup its bank does not hold.
    const char* const said =
        "Favourite 5 is setup 77, which the setup bank does not hold, so nothing was "
        "chosen. Receive the bank from the instrument (MIDI, then RECEIVE DATA), or hold "
        "the slot for a second to store another number in it.";
    ASSERT_EQ (boxes.titles(), std::vector<juce::String> ({ "Favourite not found" }));
    EXPECT_EQ (boxes.notices[0].text, said);
    noticePicture (boxes.notices[0], "setup_favourite_not_found_on_the_program_page.png");
    screenshot ("program_favourites_after_setup_not_found.png");
}

// The program-mode page comes back whenever the program selector shows again: also when a page
// opened over the selector after the page's display uncovered it closes, the virtual parameter
// table that INFO opened or the favourites, each by its EXIT.
TEST_F (ProgramSelectorWindow, TheProgramModePageComesBackAfterInfoOrFavouritesAndExit)
{
    start();
    auto& selectorPage = selector();
    click (selectorPage.getFunctionButton (iPrgSelClass::parametersButton));
    auto* modePage = main().getProgramMainPage();
    ASSERT_NE (modePage, nullptr);
    ASSERT_TRUE (modePage->isShowing());

    const struct
    {
        const char* name;
        iPrgSelClass::FunctionButton opener;
        std::function<juce::Component*()> over; // the page it opens over the selector
        std::function<juce::Component&()> itsExit;
        const char* picture;
    } roads[] = {
        { "INFO then EXIT", iPrgSelClass::infoButton,
          [this]() -> juce::Component* { return main().getVirtualParameterTable(); },
          [this]() -> juce::Component& { return main().getVirtualParameterTable()->getExitButton(); },
          "program_mode_page_after_info_exit.png" },
        { "FAVORITES then EXIT", iPrgSelClass::favoritesButton,
          [&selectorPage]() -> juce::Component* { return selectorPage.favorites.get(); },
          [&selectorPage]() -> juce::Component& { return *selectorPage.favorites->exitButton; },
          "program_mode_page_after_favourites_exit.png" },
    };
    for (const auto& road : roads)
    {
        SCOPED_TRACE (road.name);
        click (modePage->getDisplay()); // uncovers the selector
        ASSERT_FALSE (modePage->isVisible());
        ASSERT_TRUE (selectorPage.isShowing());

        click (selectorPage.getFunctionButton (road.opener));
        auto* over = road.over();
        ASSERT_NE (over, nullptr);
        ASSERT_TRUE (over->isShowing());
        click (road.itsExit());
        EXPECT_FALSE (over->isVisible());
        EXPECT_TRUE (modePage->isShowing()) << "the page is back over the selector";
        EXPECT_EQ (modePage->getChannel(), 0);
        EXPECT_TRUE (selectorPage.isVisible());
        const auto image = screenshot (road.picture);
        const auto corner = main().getLocalPoint (modePage, juce::Point<int> (5, 5));
        EXPECT_NE (image.getPixelAt (corner.x, corner.y), juce::Colour (iPrgSelClass::pageColour))
            << "the page, not the selector, at its corner";
    }
}
