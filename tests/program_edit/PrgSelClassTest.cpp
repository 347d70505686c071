// The program-mode main page: where its quick views put their controls, what a control's move
// sends, how refreshes coalesce, the program list's rules carried out by the page, and the
// FX-slot selector closing from inside its own callback.

#include "panels/PanelsOnWire.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/WT5Class.h"
#include "objects/ObjProgramBankClass.h"
#include "program_edit/PrgSelClass.h"
#include "selectors/FxcSelClass.h"
#include "selectors/ProgPanel.h"
#include "support/ProgramRecordBuilder.h"
#include "support/TestHelpers.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtCont.h"
#include "widgets/GvtGrid.h"
#include "widgets/GvtLabel.h"
#include "widgets/LCD_Comp.h"

#include <map>

namespace
{
constexpr int organProgram = 12, pianoProgram = 3, stringsProgram = 5;

int controllerPosition (int channel, int cc)
{
    return 256 + channel * 128 + cc;
}

juce::MemoryBlock program (const juce::String& name, int category, bool organ)
{
    testutil::ProgramRecordBuilder builder (name, 1);
    builder.byte (30, category);
    if (organ)
        builder.byte (157, 'x');
    return builder.build();
}

struct Words : public PrgSelListener
{
    void callback (juce::uint64 word) override { words.add (word); }
    juce::Array<juce::uint64> words;
};
} // namespace

//==============================================================================
// The rules, without a window

TEST (PrgSelClassRules, AssignedControlsFillRowsOfTenAtNineHundredFiftyAndSevenInTheOrganView)
{
    const struct
    {
        bool organ;
        int width, index;
        juce::Rectangle<int> place;
    } cases[] = {
        { false, 950, 7, { 10, 230, 88, 80 } },    // the first assigned control
        { false, 950, 16, { 802, 230, 88, 80 } },  // the tenth, last of the row
        { false, 950, 17, { 10, 320, 88, 80 } },   // a new row 90 lower
        { false, 950, 49, { 186, 590, 88, 80 } },  // the last of 50: row 5, column 3
        { false, 1024, 17, { 890, 230, 88, 80 } }, // 1024 wide: eleven a row
        { false, 1024, 18, { 10, 320, 88, 80 } },
        { false, 400, 10, { 274, 230, 88, 80 } }, // 400 wide: four a row
        { false, 400, 11, { 10, 320, 88, 80 } },
        { true, 950, 25, { 372, 36, 74, 80 } }, // the organ view's top row of six
        { true, 950, 30, { 832, 36, 74, 80 } },
        { true, 950, 31, { 312, 416, 74, 80 } }, // then seven a row from (312, 416)
        { true, 950, 37, { 864, 416, 74, 80 } },
        { true, 950, 38, { 312, 502, 74, 80 } },
        { true, 1600, 38, { 312, 502, 74, 80 } }, // the organ rows do not follow the width
    };
    for (const auto& c : cases)
        EXPECT_EQ (PrgSelClass::assignedPlace (c.organ, c.width, c.index), c.place)
            << (c.organ ? "organ " : "zeft ") << c.width << " index " << c.index;
}

TEST (PrgSelClassRules, TheOrganPanelsControllersAndTheToggles)
{
    juce::Array<int> organPanel, toggles;
    for (int c = -1; c <= 128; ++c)
    {
        if (PrgSelClass::isOrganPanelController (c))
            organPanel.add (c);
        if (PrgSelClass::styleForController (c) == PrgSelClass::toggleStyle)
            toggles.add (c);
    }
    EXPECT_EQ (organPanel,
               juce::Array<int> ({ 12, 13, 22, 23, 24, 25, 26, 27, 28, 80, 81, 82, 83, 85, 86, 87, 89, 90 }));
    EXPECT_EQ (toggles, juce::Array<int> ({ 29, 64, 66, 80, 81, 82, 83, 85, 86, 87, 89, 90 }));
    EXPECT_EQ (PrgSelClass::styleForController (7), PrgSelClass::knobStyle);
}

//==============================================================================
// The page over the processor and the simulated instrument

class ProgramMainPage : public PanelsOnWire
{
protected:
    void SetUp() override
    {
        PanelsOnWire::SetUp();
        const std::map<int, juce::MemoryBlock> records{
            { pianoProgram, program ("Stage Piano", 1, false) },
            { stringsProgram, program ("Warm Strings", 5, false) },
            { organProgram, program ("Full Drawbars", 4, true) },
        };
        hub().getRoot().programBank->bank.load (138, testutil::bankData (138, records, 20), 1, 20, true);
        page = std::make_unique<PrgSelClass> (processor.get());
        page->addListener (&listener);
    }

    void TearDown() override
    {
        page.reset();
        PanelsOnWire::TearDown();
    }

    void showFor (int channel, int shownProgram)
    {
        page->showForChannel (channel, 0, 152, 950, 600);
        page->refresh (channel, shownProgram);
    }

    // The program clicked in the page's list, every bank shown; the grid's words are handed on.
    void clickInList (int listed)
    {
        auto& list = page->getList();
        list.setFilter (ProgPanel::filterAll, 0);
        list.grid->selectById (listed, true);
        list.grid->dispatchPendingMessages();
    }

    // Assigns the controllers to the channel's Synth list, in order.
    void assign (int channel, std::initializer_list<int> controllers)
    {
        auto& table = hub().getParameterTable();
        for (int c : controllers)
            hub().getVPHolder().addSynthEntry (channel, c, 0, "CC " + juce::String (c), table,
                                               controllerPosition (channel, 0));
    }

    // The controller numbers of the assigned controls from index first on.
    juce::Array<int> assignedControllers (int channel, int first)
    {
        juce::Array<int> result;
        for (int i = first; i < page->getNumControlsInUse(); ++i)
            result.add (page->getBoundPosition (i) - controllerPosition (channel, 0));
        return result;
    }

    Words listener;
    std::unique_ptr<PrgSelClass> page;
};

TEST_F (ProgramMainPage, TheOrganViewOnChannelThreeBindsEachDrawbarToItsControllerAndSendsIt)
{
    showFor (2, organProgram);
    ASSERT_EQ (page->getShownKind(), PrgSelClass::organKind);
    EXPECT_EQ (page->getDisplay().getLine4(), "YH4");
    EXPECT_EQ (page->getFirstSwitchIndex(), 16);

    // Drawbar i at index 7 + i, from "16'" (controller 19) to "1'" (controller 7).
    const int drawbarControllers[] = { 19, 20, 21, 22, 23, 4, 5, 6, 7 };
    for (int i = 0; i < 9; ++i)
    {
        auto& bar = page->getControl (7 + i);
        EXPECT_EQ (page->getBoundPosition (7 + i), controllerPosition (2, drawbarControllers[i])) << i;
        EXPECT_EQ (bar.getStyle(), PrgSelClass::drawbarStyle);
        EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (360 + 66 * i, 212, 35, 178));
        EXPECT_TRUE (bar.images[0].isValid()) << "each drawbar is given its handle";
    }
    EXPECT_EQ (PrgSelClass::footageName (7), "1 1/3'");
    EXPECT_EQ (page->getBoundPosition (14), 518) << "\"1 1/3'\" on channel 3: 256 + 2 x 128 + 6";
    EXPECT_EQ (page->getBoundPosition (7), 531) << "\"16'\": 256 + 2 x 128 + 19";

    // Pulled: the value is stored, the controller goes out on MIDI channel 3 and the bar shows it.
    auto& oneAndAThird = page->getControl (14);
    const auto sent = sentBy (
        [&]
        {
            oneAndAThird.pressAt (17, 100);
            oneAndAThird.dragTo (17, 60);
            oneAndAThird.releaseAt (17, 60);
        });
    const int pulled = hub().getParameterValue (518);
    EXPECT_GT (pulled, 0);
    EXPECT_EQ (sent, std::vector<Bytes> ({ controller (3, 6, pulled) }));
    EXPECT_EQ (oneAndAThird.getValue(), pulled) << "the page's own channel shows at once";
}

TEST_F (ProgramMainPage, AnOrganSwitchTogglesBetweenNoneAndAllAndOnlyChannelOneShowsItAtOnce)
{
    for (const int channel : { 0, 2 })
    {
        showFor (channel, organProgram);
        auto& brake = page->getControl (page->getFirstSwitchIndex());
        ASSERT_EQ (page->getBoundPosition (page->getFirstSwitchIndex()), controllerPosition (channel, 80));
        const auto sent = sentBy ([&] { brake.pressAt (20, 20); });
        EXPECT_EQ (sent, std::vector<Bytes> ({ controller (channel + 1, 80, 127) })) << channel;
        brake.releaseAt (20, 20);
        // The switches' words name channel 1: other channels show the value when the hub's
        // parameter event comes back.
        EXPECT_EQ (brake.getValue(), channel == 0 ? 127 : 0) << channel;
        page->onParameterChanged (controllerPosition (channel, 80), 127);
        EXPECT_EQ (brake.getValue(), 127);
        EXPECT_EQ (sentBy ([&] { brake.pressAt (20, 20); }),
                   std::vector<Bytes> ({ controller (channel + 1, 80, 0) }));
        brake.releaseAt (20, 20);
    }
}

TEST_F (ProgramMainPage, SixtyAssignedControllersGiveFortyThreeControlsInListOrderAndTwentyFiveOnTheOrgan)
{
    // 60 controllers from 20 on, 80 to 90 among them (the organ panel shows most of those).
    juce::Array<int> sixty;
    for (int c = 20; c < 80 + 3; ++c)
        if (sixty.size() < 60)
            sixty.add (c);
    auto& table = hub().getParameterTable();
    for (int c : sixty)
        hub().getVPHolder().addSynthEntry (1, c, 0, "P" + juce::String (c), table, controllerPosition (1, 0));

    showFor (1, pianoProgram);
    ASSERT_EQ (page->getNumControlsInUse(), 50);
    juce::Array<int> shown = assignedControllers (1, 7);
    ASSERT_EQ (shown.size(), 43);
    for (int n = 0; n < 43; ++n)
        EXPECT_EQ (shown[n], sixty[n]) << n;
    EXPECT_EQ (page->getControl (7).getBounds(), juce::Rectangle<int> (10, 230, 88, 80));
    EXPECT_FALSE (page->getControl (49).getBounds().isEmpty());

    showFor (1, organProgram);
    ASSERT_EQ (page->getNumControlsInUse(), 50);
    shown = assignedControllers (1, 25);
    EXPECT_EQ (shown.size(), 25);
    for (int c : shown)
        EXPECT_FALSE (PrgSelClass::isOrganPanelController (c)) << c << " is shown by the organ panel";
    EXPECT_EQ (shown.getFirst(), 20) << "20 is no organ panel controller";
    EXPECT_EQ (shown[2], 29) << "22 to 28 are left out";
}

TEST_F (ProgramMainPage, AssignedControlsAreNamedByTheTableAndTogglesAreFiftyHigh)
{
    assign (0, { 7, 64, 80 });
    showFor (0, pianoProgram);
    ASSERT_EQ (page->getNumControlsInUse(), 10);
    EXPECT_EQ (page->getBoundPosition (7), controllerPosition (0, 7));
    EXPECT_EQ (page->getControl (7).getStyle(), PrgSelClass::knobStyle);
    EXPECT_EQ (page->getControl (7).getBounds(), juce::Rectangle<int> (10, 230, 88, 80));
    EXPECT_EQ (page->getControl (8).getStyle(), PrgSelClass::toggleStyle);
    EXPECT_EQ (page->getControl (8).getBounds(), juce::Rectangle<int> (98, 230, 88, 50));

    // In the organ view controller 80 is the "Brake" switch and is not shown again.
    showFor (0, organProgram);
    EXPECT_EQ (assignedControllers (0, 25), juce::Array<int> ({ 7, 64 }));
}

TEST_F (ProgramMainPage, HoverNamesAnAssignedControlButNotLevelAndTheFxBoxesIgnoreTheWheel)
{
    assign (0, { 74 });
    hub().getParameterTable().setControllerName (controllerPosition (0, 74), "Brightness");
    showFor (0, pianoProgram);
    auto& label = page->getHoverLabel();

    page->getControl (0).pointerEntered(); // Level
    EXPECT_EQ (label.getText(), "");
    page->getControl (7).pointerEntered();
    EXPECT_EQ (label.getText(), "Brightness");
    page->getControl (7).pointerLeft();
    EXPECT_EQ (label.getText(), "");

    // The Insert, Aux 1 FX and Aux 2 FX boxes show their chains; the wheel and clicks send nothing.
    for (int index : { 2, 3, 5 })
    {
        auto& box = page->getControl (index);
        EXPECT_EQ (box.getStyle(), PrgSelClass::valueBoxStyle) << index;
        EXPECT_TRUE (sentBy (
                         [&]
                         {
                             box.wheelBy (1.0f);
                             box.pressAt (10, 30);
                             box.releaseAt (10, 30);
                         })
                         .empty())
            << index;
    }
    // The Pan knob sends the channel's pan.
    auto& pan = page->getControl (1);
    EXPECT_EQ (page->getBoundPosition (1), 9);
    EXPECT_FALSE (sentBy ([&] { pan.wheelBy (1.0f); }).empty());
    EXPECT_EQ (hub().getParameterValue (9), 1);
}

TEST_F (ProgramMainPage, WordsAndPositionsOutsideTheParameterTableAreIgnored)
{
    assign (0, { 74 });
    showFor (0, pianoProgram);
    auto& knob = page->getControl (7);
    knob.setValue (40, "40");
    for (const int position : { -1, 2314, 65535 })
        page->onParameterChanged (position, 99);
    EXPECT_EQ (knob.getValue(), 40);
    for (const int position : { 2314, 40000, 65535 })
        EXPECT_TRUE (
            sentBy ([&] { page->onControlEvent (&knob, makePanelEventWord (1, position, 17, 0, 5)); })
                .empty())
            << position;
    EXPECT_EQ (page->getRefreshCount(), 1);
}

TEST_F (ProgramMainPage, TwoSchedulesBeforeTheTimerFiresGiveOneRefreshWithTheSecondProgram)
{
    showFor (0, pianoProgram);
    ASSERT_EQ (page->getRefreshCount(), 1);
    // Both schedules come before the message loop runs again, so no timer can fall between them
    // however slow the build; the wait is the page's refresh interval.
    page->scheduleRefresh (0, stringsProgram);
    EXPECT_EQ (page->getTimerInterval(), PrgSelClass::refreshDelayMs);
    page->scheduleRefresh (0, organProgram);
    EXPECT_EQ (page->getRefreshCount(), 1) << "nothing is built before the interval";
    ASSERT_TRUE (testutil::pumpUntil ([this] { return page->getRefreshCount() > 1; }));
    testutil::pumpFor (120);
    EXPECT_EQ (page->getRefreshCount(), 2) << "one refresh for both";
    EXPECT_EQ (page->getProgram(), organProgram);
    EXPECT_EQ (page->getShownKind(), PrgSelClass::organKind);

    // A program change of another channel leaves the page as it is.
    page->onParameterChanged (3 * 16 + 11, stringsProgram);
    page->refresh (3, stringsProgram);
    testutil::pumpFor (100);
    EXPECT_EQ (page->getRefreshCount(), 2);
    // The page's own channel's program position schedules a refresh.
    page->onParameterChanged (11, stringsProgram);
    EXPECT_TRUE (page->isRefreshPending());
    ASSERT_TRUE (testutil::pumpUntil ([this] { return page->getRefreshCount() == 3; }));
    EXPECT_EQ (page->getProgram(), stringsProgram);
}

TEST_F (ProgramMainPage, TheDisplayMovesUpOnTheFirstRefreshAndAPressOnItHidesThePageOnly)
{
    page->showForChannel (4, 0, 152, 950, 600);
    EXPECT_EQ (page->getDisplay().getPosition(), juce::Point<int> (50, 34));
    EXPECT_EQ (hub().currentPage, PrgSelClass::pageCode);
    page->refresh (4, pianoProgram);
    EXPECT_EQ (page->getDisplay().getPosition(), juce::Point<int> (10, 10));
    EXPECT_EQ (page->getDisplay().getName().trim(), "Stage Piano");
    EXPECT_EQ (page->getDisplay().getLine2(), "PIANO");
    EXPECT_EQ (page->getDisplay().getLine3(), "Ch. 5");
    EXPECT_EQ (page->getDisplay().getLine4(), "ZEFT");

    page->getDisplay().pressAt (100, 100);
    page->getDisplay().dispatchPendingMessages();
    EXPECT_FALSE (page->isVisible());
    EXPECT_TRUE (page->isShown()) << "the shown flag and the page code stay";
    EXPECT_EQ (hub().currentPage, PrgSelClass::pageCode);

    page->hidePanel();
    EXPECT_EQ (page->getBounds(), juce::Rectangle<int> (-3600, -3000, 50, 50));
    EXPECT_FALSE (page->isShown());
}

TEST_F (ProgramMainPage, AResizeRedrawsTheBackgroundEvenForTheSameKind)
{
    showFor (0, pianoProgram);
    const int draws = page->getBackgroundDraws();
    showFor (0, stringsProgram); // another category: another kind
    EXPECT_EQ (page->getBackgroundDraws(), draws + 1);
    showFor (0, stringsProgram);
    EXPECT_EQ (page->getBackgroundDraws(), draws + 1) << "the same kind keeps its picture";
    page->setPageBounds (0, 152, 1024, 600);
    EXPECT_EQ (page->getBackgroundDraws(), draws + 2);
    EXPECT_EQ (page->getBackground().getWidth(), 1024);
}

// The current channel changed while the page is open, or hidden under another page: the page takes
// the channel where it is, and a refresh still waiting for the old channel brings nothing back.
TEST_F (ProgramMainPage, AnotherChannelIsTakenWhereThePageIsAndTheOldChannelsRefreshIsDropped)
{
    showFor (0, pianoProgram);
    page->getDisplay().pressAt (100, 100);
    page->getDisplay().dispatchPendingMessages();
    ASSERT_FALSE (page->isVisible());
    page->scheduleRefresh (0, organProgram);
    const int refreshes = page->getRefreshCount();
    hub().currentPage = PageIds::mixer;

    page->changeChannel (5, stringsProgram);
    EXPECT_FALSE (page->isVisible()) << "it stays where it was";
    EXPECT_EQ (hub().currentPage, PageIds::mixer) << "no page shows by it";
    EXPECT_EQ (page->getRefreshCount(), refreshes + 1);
    EXPECT_EQ (page->getChannel(), 5);
    EXPECT_EQ (page->getProgram(), stringsProgram);
    EXPECT_EQ (page->getDisplay().getLine3(), "Ch. 6");
    EXPECT_EQ (page->getDisplay().getName().trim(), "Warm Strings");
    EXPECT_EQ (page->getBoundPosition (0) / 16, 5) << "the channel controls are channel 6's";

    ASSERT_TRUE (testutil::pumpUntil ([this] { return !page->isRefreshPending(); }));
    EXPECT_EQ (page->getRefreshCount(), refreshes + 1);
    EXPECT_EQ (page->getProgram(), stringsProgram);

    // The list's words name the new channel.
    clickInList (organProgram);
    ASSERT_EQ (listener.words.size(), 2);
    EXPECT_EQ (listener.words[1], makePanelEventWord (7, 11, 11, 5, organProgram));
}

TEST_F (ProgramMainPage, TheListGridsWordsReachTheListenersWithTheChannel)
{
    showFor (6, pianoProgram);
    clickInList (organProgram);
    ASSERT_EQ (listener.words.size(), 2);
    EXPECT_EQ (listener.words[0], makePanelEventWord (14, 11, 11, 6, organProgram));
    EXPECT_EQ (listener.words[1], makePanelEventWord (7, 11, 11, 6, organProgram));
    EXPECT_TRUE (page->getList().grid->takeWords().isEmpty());
}

TEST_F (ProgramMainPage, TheListsFilterButtonsAndKeypadFollowTheirRules)
{
    showFor (0, pianoProgram);
    auto& list = page->getList();
    const auto lit = [&list]
    {
        juce::StringArray captions;
        for (auto* buttons : { &list.bankButtons, &list.categoryButtons })
            for (auto* b : *buttons)
                if (b->getToggleState())
                    captions.add (b->getText());
        return captions;
    };
    EXPECT_TRUE (lit().isEmpty()) << "nothing is lit before the first press";
    EXPECT_EQ (list.getFilterMode(), 0);

    list.bankButtons[ProgPanel::userButton]->press();
    EXPECT_EQ (lit(), juce::StringArray ("USER"));
    list.categoryButtons[4]->press();
    EXPECT_EQ (lit(), juce::StringArray ("ORGAN"));
    EXPECT_EQ (list.getFilterMode(), ProgPanel::filterCategory);
    EXPECT_EQ (list.grid->getIds(), juce::Array<int> ({ organProgram }));
    EXPECT_EQ (list.categoryButtons[4]->textColour, 0xffffffffu) << "white like its neighbours";
    EXPECT_EQ (list.categoryButtons[10]->getStoredBounds(), juce::Rectangle<int> (618, 362, 86, 34));

    // The typed number lives in the page's display.
    auto key = [&list] (int id) { list.findKeypadButton (id)->press(); };
    for (int d : { 1, 2, 3, 4, 5 })
        key (d);
    EXPECT_EQ (page->getDisplay().getShownNumberText(), "1234");
    key (99);
    key (1);
    key (2);
    listener.words.clear();
    key (100); // Enter
    list.grid->dispatchPendingMessages();
    EXPECT_EQ (list.getFilterMode(), ProgPanel::filterAll);
    EXPECT_EQ (listener.words, juce::Array<juce::uint64> ({ makePanelEventWord (14, 11, 11, 0, 12),
                                                            makePanelEventWord (7, 11, 11, 0, 12) }));

    // EXIT clears the list's flags and parks it.
    list.exitButton->press();
    EXPECT_FALSE (page->isListShown());
    EXPECT_FALSE (list.shown);
    EXPECT_EQ (list.getBounds(), juce::Rectangle<int> (-2000, -100, 50, 50));
}

TEST_F (ProgramMainPage, TheFxSlotSelectorClosesFromItsOwnExitWithoutBeingDeletedThere)
{
    showFor (0, pianoProgram);
    std::vector<std::unique_ptr<juce::Component>> handedOver;
    page->deleteLater = [&handedOver] (std::unique_ptr<juce::Component> c)
    { handedOver.push_back (std::move (c)); };

    page->showFxSlotSelector (true, 3, 0, 0);
    auto* selector = page->getFxSlotSelector();
    ASSERT_NE (selector, nullptr);
    EXPECT_TRUE (page->isFxSlotSelectorOpen());
    juce::Component::SafePointer<juce::Component> alive (selector);

    // A chosen chain is set on the channel's Aux 1 FX slot and sent; then EXIT closes the selector
    // from inside its own change message.
    selector->sendEvent (7, 3, 3, 0, 5);
    selector->getFunctionButton (FxcSelClass::exitIndex)->press();
    const int refreshes = page->getRefreshCount();
    selector->dispatchPendingMessages();
    EXPECT_FALSE (page->isFxSlotSelectorOpen());
    EXPECT_EQ (page->getFxSlotSelector(), nullptr);
    ASSERT_EQ (handedOver.size(), 1u) << "handed to the deferred deletion";
    EXPECT_EQ (handedOver[0].get(), alive.getComponent());
    EXPECT_EQ (page->getRefreshCount(), refreshes + 1) << "EXIT refreshes the page";
    EXPECT_EQ (hub().getParameterValue (3), 5) << "channel 1's Aux 1 FX chain";
    handedOver.clear();
    EXPECT_EQ (alive.getComponent(), nullptr);

    // Without a deferred deletion the page's own takes the closed selector: it outlives its callback
    // and goes from the message loop.
    page->deleteLater = nullptr;
    page->showFxSlotSelector (true, 0, 0, 0);
    juce::Component::SafePointer<juce::Component> second (page->getFxSlotSelector());
    page->getFxSlotSelector()->getFunctionButton (FxcSelClass::exitIndex)->press();
    page->getFxSlotSelector()->dispatchPendingMessages();
    EXPECT_NE (second.getComponent(), nullptr);
    EXPECT_FALSE (second->isVisible());
    EXPECT_TRUE (testutil::pumpUntil ([&] { return second.getComponent() == nullptr; }));
}
