// ENTER on a selector's keypad, on every selector that has one, in the desktop window over the
// simulated instrument: a number the list does not hold chooses nothing, sends nothing, and leaves
// the list with every object (ALL) and the chosen object's row lit and in view, whatever filter the
// list showed before.

#include "Main_Class/RoadsWindow.h"

#include "support/BankBuilder.h"
#include "widgets/GvtGridBase.h"
#include "widgets/GvtGrid_Mlt.h"
#include "widgets/GvtGrid_Prg.h"

namespace
{
using W = RoadsWindow;

// One selector with a keypad, as the player reaches it.
struct KeypadSelector
{
    const char* name;
    std::function<void (W&)> open;
    std::function<GvtGridBase&(W&)> grid;
    std::function<GvtBut*(W&, int key)> key;
    std::function<void (W&)> otherFilter; // a filter button other than ALL
    std::function<bool (W&)> listsAll;    // the filter shown (and lit) is ALL
    int enterKey;
};

FxcSelClass& chainSelector (W& w)
{
    return *w.main().getFxChainSelector();
}

ObjSelPage& keyMaps (W& w)
{
    return *w.main().getSelectorPage (PanelId::keyMapSelector);
}

const KeypadSelector selectors[] = {
    { "FX chain selector of the program editor's insert chain", [] (W& w) { w.editorChainSelector(); },
      [] (W& w) -> GvtGridBase& { return *chainSelector (w).getGrid(); },
      [] (W& w, int key) { return chainSelector (w).getKeypadButton (key); },
      [] (W& w) { w.press (chainSelector (w).getTypeButton (3)); },
      [] (W& w) { return chainSelector (w).getCurrentTypeIndex() == FxcSelClass::typeButtonCount; },
      programkeypad::keyEnter },
    { "FX chain selector of the mixer's AUX 1 chain", [] (W& w) { w.mixerChainSelector(); },
      [] (W& w) -> GvtGridBase& { return *chainSelector (w).getGrid(); },
      [] (W& w, int key) { return chainSelector (w).getKeypadButton (key); },
      [] (W& w) { w.press (chainSelector (w).getTypeButton (1)); },
      [] (W& w) { return chainSelector (w).getCurrentTypeIndex() == FxcSelClass::typeButtonCount; },
      programkeypad::keyEnter },
    { "key-map selector",
      [] (W& w)
      {
          w.tab (AppBar::mixerTab);
          w.main().showPanel (MainComp::selectorCode, true, MainComp::keyMapType, 0, 1);
          w.settle();
      },
      [] (W& w) -> GvtGridBase& { return *keyMaps (w).getGrid(); },
      [] (W& w, int key) { return keyMaps (w).findKeypadButton (key); },
      [] (W& w) { w.press (&keyMaps (w).getFilterButton (0)); },
      [] (W& w) { return keyMaps (w).getFilterMode() == ObjSelPage::filterAll; }, ObjSelPage::keyEnter },
    { "program selector", [] (W& w) { w.programSelectorOf (zeftChannel); },
      [] (W& w) -> GvtGridBase& { return *w.main().getProgramSelector()->grid; },
      [] (W& w, int key) { return w.main().getProgramSelector()->findKeypadButton (key); },
      [] (W& w) { w.press (&w.main().getProgramSelector()->getBankButton (iPrgSelClass::userButton)); },
      [] (W& w) { return w.main().getProgramSelector()->getFilterMode() == iPrgSelClass::filterAll; },
      iPrgSelClass::keyEnter },
    { "setup selector", [] (W& w) { w.tab (AppBar::multiTab); },
      [] (W& w) -> GvtGridBase& { return *w.main().getSetupSelector()->grid; },
      [] (W& w, int key) { return w.main().getSetupSelector()->findKeypadButton (key); },
      [] (W& w) { w.press (&w.main().getSetupSelector()->getFilterButton (StpSelClass::userButton)); },
      [] (W& w) { return w.main().getSetupSelector()->getFilterMode() == StpSelClass::filterAll; },
      StpSelClass::keyEnter },
};

// The point of the list where the row of `id` shows (the list scrolled to it first).
juce::Point<int> rowPoint (GvtGridBase& grid, int id)
{
    const int row = grid.getIds().indexOf (id);
    EXPECT_GE (row, 0) << id << " is in the list";
    if (row < grid.getFirstRow() || row >= grid.getFirstRow() + grid.visibleRows())
        grid.setFirstRow (row);
    return { 40, (row - grid.getFirstRow()) * grid.getRowHeight() + grid.getRowHeight() / 2 };
}
} // namespace

TEST_F (RoadsWindow, EnterOnANumberNoListHoldsKeepsTheChosenRowLitOnEverySelector)
{
    // Key maps 1, 5 and 1024, as a receive brings them.
    std::map<int, juce::MemoryBlock> maps;
    for (int n : { 1, 5, 1024 })
        maps[n] = testutil::BankBuilder::record ("Key Map " + juce::String (n), 40);
    loadBank (objtype::keyMap, maps, 1025);
    for (const auto& selector : selectors)
    {
        SCOPED_TRACE (selector.name);
        selector.open (*this);
        ASSERT_FALSE (HasFatalFailure());
        auto& grid = selector.grid (*this);
        ASSERT_TRUE (grid.isShowing());
        ASSERT_NE (selector.key (*this, selector.enterKey), nullptr);
        // The player chooses the list's second object with a click.
        ASSERT_GE (grid.getIds().size(), 2);
        const int chosen = grid.getIds()[1];
        click (grid, rowPoint (grid, chosen));
        ASSERT_EQ (grid.getSelectedId(), chosen);
        const auto keys = [&] (std::initializer_list<int> ids)
        {
            for (const int id : ids)
            {
                auto* key = selector.key (*this, id);
                ASSERT_NE (key, nullptr) << "key " << id;
                click (*key);
            }
        };
        const struct
        {
            const char* what;
            std::function<void()> road;
        } roads[] = {
            { "9999 and ENTER",
              [&] {
                  keys ({ 9, 9, 9, 9, selector.enterKey });
              } },
            { "ENTER with nothing typed", [&] { keys ({ selector.enterKey }); } },
            { "another filter, then 9999 and ENTER",
              [&]
              {
                  selector.otherFilter (*this);
                  keys ({ 9, 9, 9, 9, selector.enterKey });
              } },
        };
        for (const auto& road : roads)
        {
            SCOPED_TRACE (road.what);
            const auto from = settledLogSize();
            road.road();
            EXPECT_TRUE (selector.listsAll (*this)) << "ENTER lists ALL";
            const int row = grid.getSelectedRow();
            EXPECT_EQ (row, grid.getIds().indexOf (chosen)) << "the chosen row is lit";
            EXPECT_GE (row, grid.getFirstRow()) << "in view";
            EXPECT_LT (row, grid.getFirstRow() + grid.visibleRows()) << "in view";
            EXPECT_TRUE (loggedSince (from).empty()) << "nothing sent";
        }
        screenshot (juce::String ("selector_keypad_enter_not_held_") +
                    juce::String (selector.name).replaceCharacters (" '", "__") + ".png");
        if (HasFailure())
            return;
    }
}
