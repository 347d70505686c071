// The setup selector in the real window, over the simulated instrument: MULTI opens it with the
// zone overview, a click chooses a setup, a program favourite recalled there goes through the
// program path; and the key-map page, which no event opens, opened directly.

#include "Main_Class/QuitTestSupport.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/AppBar.h"
#include "instrument/WT5Class.h"
#include "objects/ObjMultiClass.h"
#include "selectors/FavoriteCont.h"
#include "selectors/KmpSelClass.h"
#include "selectors/ObjSelPage.h"
#include "selectors/SelectorFavorites.h"
#include "selectors/StpSelClass.h"
#include "selectors/iPrgSelClass.h"
#include "setup_edit/ZonesArray.h"
#include "support/BankBuilder.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SetupRecordBuilder.h"
#include "widgets/FavBut.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid.h"
#include "widgets/GvtGrid_Mlt.h"
#include "widgets/GvtGrid_Prg.h"
#include "widgets/LCD_Comp.h"
#include "widgets/ZoneKeyClass.h"

#include <functional>
#include <map>

using testutil::ZoneLook;

namespace
{
bool isSysex (const Bytes& m, juce::uint8 payload)
{
    return m.size() > 6 && m[0] == 0xF0 && m[1] == 0x07 && m[5] == payload;
}

// Setups 1, 5, 12 and 30: setup 12 has three zones, the second muted.
std::map<int, juce::MemoryBlock> setupRecords()
{
    const std::vector<ZoneLook> three{ { 2, 0, 47, 3 }, { 1, 48, 71, 12 }, { 2, 72, 127, 5 } };
    return { { 1, testutil::setupWithZones ("Stage Split", { { 2, 0, 59, 3 }, { 2, 60, 127, 12 } }) },
             { 5, testutil::setupWithZones ("Layers", std::vector<ZoneLook> (4)) },
             { 12, testutil::setupWithZones ("Three Way", three) },
             { 30, testutil::setupWithZones ("Wide", std::vector<ZoneLook> (16)) } };
}
} // namespace

class SetupSelectorWindow : public InstrumentWindowTest<>
{
protected:
    SetupSelectorWindow() { opensWindowAtStart = false; }

    void beforeWindow() override
    {
        writeBankFile (MidiCntrState::getMultiCacheFile(), objtype::setup, setupRecords(), 31);
        writeBankFile (MidiCntrState::getProgramCacheFile(), objtype::program,
                       { { 3, testutil::ProgramRecordBuilder ("Warm Grand", 2).byte (30, 1).build() },
                         { 12, testutil::ProgramRecordBuilder ("Drawbars", 2).byte (30, 4).build() } },
                       13);
        std::map<int, juce::MemoryBlock> maps;
        for (int n : { 1, 5, 1024 })
            maps[n] = testutil::BankBuilder::record ("Key Map " + juce::String (n), 40);
        writeBankFile (MidiCntrState::getKeyMapCacheFile(), objtype::keyMap, maps, 1025);
    }

    // The message boxes the window puts up, kept so that none covers a later click.
    NoticeRecorder boxes;

    std::vector<Bytes> sysexSince (size_t from, juce::uint8 payload, int expected)
    {
        EXPECT_TRUE (instrument->waitForReceived ([payload] (const Bytes& m) { return isSysex (m, payload); },
                                                  expected));
        settle();
        return loggedSince (from, [payload] (const Bytes& m) { return isSysex (m, payload); });
    }

    StpSelClass& selector()
    {
        auto* page = main().getSetupSelector();
        EXPECT_NE (page, nullptr);
        return *page;
    }

    // A point on the list's row of a setup.
    static juce::Point<int> rowCentre (StpSelClass& page, int setup)
    {
        const int row = page.grid->getIds().indexOf (setup);
        EXPECT_GE (row, 0);
        return { 120, row * 58 + 30 };
    }

    // Setup mode through the top bar's MULTI tab.
    void pressMulti()
    {
        click (*main().getAppBar()->getTab (AppBar::multiTab));
        settle();
    }
};

TEST_F (SetupSelectorWindow, MultiOpensTheSetupSelectorWithTheZoneOverview)
{
    openWindow();
    const auto from = settledLogSize();
    pressMulti();
    EXPECT_EQ (main().getShownMode(), MainComp::multiMode);
    auto& page = selector();
    EXPECT_TRUE (page.isShowing());
    EXPECT_EQ (hub().currentPage, StpSelClass::pageCode);
    EXPECT_EQ (page.getBounds(),
               juce::Rectangle<int> (0, 64, main().getWidth(), main().getHeight() - 64 - 20));
    EXPECT_EQ (page.grid->getIds(), juce::Array<int> ({ 1, 5, 12, 30 }));
    // Opened on the current setup (1 while none is set): loaded and shown, nothing sent.
    const int current = hub().getCurrentMulti();
    EXPECT_EQ (page.grid->getSelectedId(), current);
    EXPECT_EQ (page.getDisplay().getObjectId(), current);
    EXPECT_EQ (hub().getRoot().multiEdit->getName().trim(), "Stage Split");
    EXPECT_TRUE (sysexSince (from, 0x11, 0).empty()) << "opening the page selects nothing on the instrument";

    auto& preview = page.getZonePreview();
    EXPECT_TRUE (preview.isShowing());
    EXPECT_EQ (preview.getZoneCount(), 2);
    const auto image = screenshot ("setup_selector_window.png");
    EXPECT_EQ (image.getPixelAt (page.getX() + 5, page.getBottom() - 5),
               juce::Colour (StpSelClass::pageColour));
    // The list shows ALL setups, and ALL is the filter button lit: its lamp left of the caption
    // shines where the other two are dark.
    EXPECT_EQ (page.getFilterMode(), StpSelClass::filterAll);
    const auto lamp = [&] (int button)
    {
        auto& b = page.getFilterButton (button);
        EXPECT_EQ (b.getToggleState(), button == StpSelClass::allButton) << b.getText();
        const auto at = main().getLocalPoint (&b, juce::Point<int> (8, b.getHeight() / 2));
        return image.getPixelAt (at.x, at.y).getBrightness();
    };
    const float all = lamp (StpSelClass::allButton);
    for (int dark : { StpSelClass::factoryButton, StpSelClass::userButton })
        EXPECT_GT (all, lamp (dark) + 0.1f) << dark;
    // The first zone's strip is lit over keys 0-59 and shaded above them.
    const auto strip = preview.getKeyStrip (0).getScreenBounds() - main().getScreenPosition();
    const int y = strip.getBottom() - 3;
    EXPECT_GT (image.getPixelAt (strip.getX() + 12, y).getBrightness(),
               image.getPixelAt (strip.getX() + ZoneKeyClass::keyPosition (341, 62) + 2, y).getBrightness() +
                   0.2f);
}

TEST_F (SetupSelectorWindow, AClickChoosesSetupTwelve)
{
    openWindow();
    pressMulti();
    auto& page = selector();
    const auto from = settledLogSize();
    click (*page.grid, rowCentre (page, 12));

    EXPECT_EQ (sysexSince (from, 0x11, 1),
               std::vector<Bytes> ({ { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x11, 0x00, 0x0C, 0xF7 } }));
    auto& edit = *hub().getRoot().multiEdit;
    EXPECT_EQ (edit.getName().trim(), "Three Way") << "the setup edit buffer holds setup 12";
    EXPECT_EQ (edit.getZoneCount(), 3);
    EXPECT_EQ (hub().getCurrentMulti(), 12);
    EXPECT_EQ (hub().shownSetup, 12);
    EXPECT_EQ (page.getDisplay().getObjectId(), 12);
    auto& preview = page.getZonePreview();
    EXPECT_EQ (preview.getZoneCount(), 3);
    EXPECT_EQ (preview.getKeyStrip (2).lowKey, 72);
    EXPECT_TRUE (preview.isVeiled (1));
    screenshot ("setup_selector_choice.png");

    // Back in setup mode later, the page opens on setup 12 and loads nothing else.
    click (*main().getAppBar()->getTab (AppBar::programTab));
    pressMulti();
    EXPECT_EQ (page.grid->getSelectedId(), 12);
    EXPECT_EQ (hub().getRoot().multiEdit->getName().trim(), "Three Way");
}

TEST_F (SetupSelectorWindow, ADoubleClickChoosesTheSetupAndTheSelectorStays)
{
    openWindow();
    pressMulti();
    auto& page = selector();
    const auto from = settledLogSize();
    doubleClick (*page.grid, rowCentre (page, 12));

    const Bytes selectTwelve{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x11, 0x00, 0x0C, 0xF7 };
    EXPECT_EQ (sysexSince (from, 0x11, 2), std::vector<Bytes> ({ selectTwelve, selectTwelve }))
        << "one select for each press";
    EXPECT_EQ (hub().getRoot().multiEdit->getName().trim(), "Three Way");
    EXPECT_EQ (hub().getCurrentMulti(), 12);
    EXPECT_TRUE (page.isShowing()) << "the window is not left without a page";
    EXPECT_EQ (hub().currentPage, StpSelClass::pageCode);
    EXPECT_EQ (page.getDisplay().getObjectId(), 12);
    const auto image = screenshot ("setup_selector_double_click.png");
    EXPECT_EQ (image.getPixelAt (page.getX() + 5, page.getBottom() - 5),
               juce::Colour (StpSelClass::pageColour));
}

// ENTER on a number no setup holds chooses nothing and sends nothing, and the setup chosen keeps its
// row lit, as the program selector keeps its channel's program lit: ENTER lists ALL again, which
// left no row lit.
TEST_F (SetupSelectorWindow, EnterOnANumberNoSetupHoldsLeavesTheChosenSetupLit)
{
    openWindow();
    pressMulti();
    auto& page = selector();
    click (*page.grid, rowCentre (page, 12));
    ASSERT_EQ (hub().getCurrentMulti(), 12);
    ASSERT_EQ (page.grid->getSelectedId(), 12);
    // A point of the row of 12 and one of the row of 5, as the list draws them.
    const auto onRow = [&] (int setup)
    { return main().getLocalPoint (page.grid.get(), rowCentre (page, setup).withX (20)); };
    const auto litBefore = snapshot().getPixelAt (onRow (12).x, onRow (12).y);
    const auto keys = [this, &page] (std::initializer_list<int> ids)
    {
        for (const int id : ids)
            click (*page.findKeypadButton (id));
    };

    const struct
    {
        const char* what;
        std::function<void()> road;
    } roads[] = {
        { "9, 9 and ENTER",
          [&] {
              keys ({ 9, 9, StpSelClass::keyEnter });
          } },
        { "ENTER with nothing typed", [&] { keys ({ StpSelClass::keyEnter }); } },
        { "USER, which holds no setup here, then 7 and ENTER",
          [&]
          {
              click (page.getFilterButton (StpSelClass::userButton));
              keys ({ 7, StpSelClass::keyEnter });
          } },
    };
    for (const auto& r : roads)
    {
        SCOPED_TRACE (r.what);
        const auto from = settledLogSize();
        r.road();
        EXPECT_EQ (page.getFilterMode(), StpSelClass::filterAll);
        EXPECT_EQ (page.grid->getIds(), juce::Array<int> ({ 1, 5, 12, 30 }));
        const int row = page.grid->getSelectedRow();
        EXPECT_EQ (row, 2) << "the row of 12";
        EXPECT_GE (row, page.grid->getFirstRow()) << "in view";
        EXPECT_LT (row, page.grid->getFirstRow() + page.grid->visibleRows()) << "in view";
        EXPECT_TRUE (sysexSince (from, 0x11, 0).empty()) << "no setup selected on the instrument";
        EXPECT_EQ (hub().getCurrentMulti(), 12);
        EXPECT_EQ (page.getDisplay().getObjectId(), 12);
        EXPECT_EQ (hub().getRoot().multiEdit->getName().trim(), "Three Way");
    }
    const auto image = screenshot ("setup_selector_enter_not_held.png");
    EXPECT_EQ (image.getPixelAt (onRow (12).x, onRow (12).y), litBefore) << "drawn lit, as after the click";
    EXPECT_NE (image.getPixelAt (onRow (5).x, onRow (5).y), litBefore)
        << "a row not chosen is drawn otherwise";
}

TEST_F (SetupSelectorWindow, AProgramFavouriteRecalledThereGoesThroughTheProgramPath)
{
    openWindow();
    ASSERT_TRUE (hub().setFavorite (2, 0, 12));
    ASSERT_TRUE (hub().setFavorite (3, 0, 77)); // a program the bank does not hold
    ASSERT_TRUE (hub().saveFavorites());
    pressMulti();
    auto& page = selector();
    click (page.getFunctionButton (StpSelClass::favoritesButton), { 20, 10 });
    ASSERT_NE (page.favorites, nullptr);

    const int channel = hub().getCurrentChannel();
    const int before = hub().getZoneProgram (channel);
    allSentArrived();
    auto from = settledLogSize();
    click (*page.favorites->buttons[3], { 100, 50 });
    // The setup page says so at once and sends nothing: not even the switch to program mode.
    ASSERT_TRUE (testutil::pumpUntil ([this] { return !boxes.notices.empty(); }));
    allSentArrived();
    EXPECT_TRUE (loggedSince (from).empty()) << "nothing sent";
    EXPECT_EQ (main().getShownMode(), MainComp::multiMode);
    EXPECT_EQ (hub().playMode.load(), MainComp::multiMode);
    EXPECT_TRUE (page.favorites->isShowing()) << "the setup page stays";
    EXPECT_EQ (hub().getZoneProgram (channel), before) << "nothing written for a program that does not exist";
    EXPECT_EQ (boxes.titles(), std::vector<juce::String> ({ "Favourite not found" }));
    EXPECT_EQ (
        boxes.notices[0].text,
        "Favourite 4 is program 77, which the program bank does not hold, so nothing was chosen. Receive "
        "the bank from the instrument (MIDI, then RECEIVE DATA), or hold the slot for a second to store "
        "another number in it.");

    from = settledLogSize();
    click (*page.favorites->buttons[2], { 100, 50 });
    // The program page presses the same favourite 100 ms later.
    ASSERT_TRUE (testutil::pumpUntil ([&] { return hub().getZoneProgram (channel) == 12; }));
    const auto selects = sysexSince (from, 0x20, 1);
    ASSERT_EQ (selects.size(), 1u);
    EXPECT_EQ (selects[0],
               Bytes ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x20, (juce::uint8) channel, 0x00, 0x0C, 0xF7 }));
    EXPECT_EQ (hub().getZoneProgram (channel), 12);
    EXPECT_EQ (hub().getRoot().getProgramEdit (channel)->record,
               hub().getRoot().programBank->bank.getObject (12))
        << "the channel's edit buffer holds the program";
}

TEST_F (SetupSelectorWindow, TheKeyMapPageOpensInItsPlaceAndTakesANumber)
{
    openWindow();
    // The main component 1024 pixels wide, as the window opens on a screen without borders.
    window->setSize (window->getWidth() + 1024 - main().getWidth(), window->getHeight());
    settle();
    main().showPanel (MainComp::selectorCode, true, MainComp::keyMapType, 0, 5);
    settle();
    auto* page = dynamic_cast<KmpSelClass*> (main().getSelectorPage (PanelId::keyMapSelector));
    ASSERT_NE (page, nullptr);
    EXPECT_TRUE (page->isShowing());
    EXPECT_EQ (hub().currentPage, KmpSelClass::pageCode);
    EXPECT_EQ (main().getWidth(), 1024);
    EXPECT_EQ (page->getBounds(), juce::Rectangle<int> (0, 64 + 88, 1024, main().getHeight() - 64 - 88));
    EXPECT_EQ (page->getPanelX(), 37);
    EXPECT_EQ (page->findKeypadButton (1)->getPosition(), juce::Point<int> (821, 28));
    EXPECT_EQ (page->getGrid()->getBounds(), juce::Rectangle<int> (67, 132, 274, 476));
    EXPECT_EQ (page->getGrid()->getSelectedId(), 5);

    for (int digit : { 1, 0, 2, 4 })
        click (*page->findKeypadButton (digit));
    EXPECT_EQ (page->getTypedNumber(), 1024);
    EXPECT_EQ (page->getDisplay().getShownNumberText(), "1024");
    click (*page->findKeypadButton (ObjSelPage::keyEnter));
    EXPECT_EQ (page->getGrid()->getSelectedId(), 1024);
    EXPECT_EQ (page->pendingWords(), 0) << "the main component takes the page's words";

    const auto image = screenshot ("keymap_selector_window.png");
    const auto box = page->getDisplayBox();
    // The black 320 x 84 box lies 52 pixels left of and 18 above the display strip.
    EXPECT_EQ (image.getPixelAt (box.getX() - 40, page->getY() + box.getY() - 10), juce::Colours::black);
}

TEST_F (SetupSelectorWindow, OpenSelectorPagesFollowTheWindowsSizeAndKeepTheirWayBack)
{
    openWindow();
    const struct
    {
        const char* page;
        std::function<void (MainComp&)> open;
        std::function<juce::Component*(MainComp&)> find;
        int top;    // below the main component's top
        int bottom; // above the main component's bottom
    } cases[] = {
        { "setup selector", [] (MainComp& m) { m.setMode (MainComp::multiMode); },
          [] (MainComp& m) -> juce::Component* { return m.getSetupSelector(); }, 64, 20 },
        { "key-map selector",
          [] (MainComp& m) { m.showPanel (MainComp::selectorCode, true, MainComp::keyMapType, 0, 5); },
          [] (MainComp& m) -> juce::Component* { return m.getSelectorPage (PanelId::keyMapSelector); }, 152,
          0 },
        { "song selector",
          [] (MainComp& m) { m.showPanel (MainComp::selectorCode, true, MainComp::songType, 0, 1); },
          [] (MainComp& m) -> juce::Component* { return m.getSelectorPage (PanelId::songSelector); }, 152,
          0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.page);
        c.open (main());
        settle();
        auto* page = c.find (main());
        ASSERT_NE (page, nullptr);
        const auto codes = std::make_pair (hub().currentPage, hub().previousPage);
        const int panelX =
            dynamic_cast<ObjSelPage*> (page) != nullptr ? dynamic_cast<ObjSelPage*> (page)->getPanelX() : 0;

        // 100 pixels narrower, as a player drags the window's edge.
        window->setSize (window->getWidth() - 100, window->getHeight());
        settle();
        const int w = main().getWidth(), h = main().getHeight();
        EXPECT_TRUE (page->isShowing());
        EXPECT_EQ (page->getBounds(), juce::Rectangle<int> (0, c.top, w, h - c.top - c.bottom));
        if (auto* selector = dynamic_cast<ObjSelPage*> (page))
            EXPECT_EQ (selector->getPanelX(), panelX - 50) << "its drawing column centred again";
        EXPECT_EQ (std::make_pair (hub().currentPage, hub().previousPage), codes)
            << "a layout changes no page";
        screenshot ("resized_" + juce::String (c.page).replaceCharacter (' ', '_') + ".png");

        window->setSize (window->getWidth() + 100, window->getHeight());
        settle();
    }
}
