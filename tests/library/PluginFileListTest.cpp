/*
 * Drives the preset list's scrolling, selection and painting by direct calls, with no window or
 * real mouse. The fixture gives the list a fixed size, from which the expected numbers follow.
 * Scroll position, first visible row and thumb must agree after each move, whichever input caused
 * it. Selections are also read from the list's event queue, which a test empties between presses.
 */
#include "app/VorpexAudioProcessor.h"
#include "library/FileMan.h"
#include "library/Plugin_File.h"
#include "support/ScopedDataFolder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace
{
// The temporary data folder is the first member, so it exists before the processor is made and
// outlives it. These tests leave the bank unchanged: a closing list writes a changed bank to its
// file, and no message box is intercepted here.
class PluginFileListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = std::make_unique<VorpexAudioProcessor>();
        list = std::make_unique<Plugin_File> (processor.get(), juce::File());
        list->resetRows();
        list->setRowMetrics (34);
        list->setDefaultColours();
        list->setStoredBounds (10, 20, 340, 578);
    }
    void TearDown() override
    {
        // The list goes first, because it was given a bare pointer to the processor and may still
        // save its bank while closing.
        list.reset();
        processor.reset();
    }

    juce::Array<juce::int64> takeEvents()
    {
        // This is a copy, so clearing the queue does not touch the events returned.
        auto events = list->getEventQueue();
        list->getEventQueue().clear();
        return events;
    }

    testutil::ScopedDataFolder temp;
    std::unique_ptr<VorpexAudioProcessor> processor;
    std::unique_ptr<Plugin_File> list;
};
} // namespace

// A height of 578 holds 17 rows of 34, so the last first row is 64 - 17 = 47. The thumb is 43 high
// and travels 578 - 43 = 535.
TEST_F (PluginFileListTest, ScrollsOverSeventeenVisibleRows)
{
    EXPECT_EQ (list->getRowCount(), 64);
    EXPECT_EQ (list->getRowWidth(), 308);
    EXPECT_TRUE (list->isScrollBarShown());

    list->scrollTo (100);
    EXPECT_EQ (list->getScrollPosition(), 47);
    EXPECT_EQ (list->getFirstVisibleRow(), 47);
    EXPECT_EQ (list->computeThumbTop(), 535);

    list->scrollTo (-4);
    EXPECT_EQ (list->getScrollPosition(), 0);
    EXPECT_EQ (list->computeThumbTop(), 0);

    // Repeated steps past either end change nothing.
    for (int i = 0; i < 3; ++i)
    {
        list->scrollTo (list->getScrollPosition() - 1);
        EXPECT_EQ (list->getScrollPosition(), 0);
        EXPECT_EQ (list->getFirstVisibleRow(), 0);
    }
    list->scrollTo (47);
    for (int i = 0; i < 3; ++i)
    {
        list->scrollTo (list->getScrollPosition() + 1);
        EXPECT_EQ (list->getScrollPosition(), 47);
    }

    // Dragging the thumb to the bottom reaches the last position.
    list->scrollTo (0);
    list->dragThumbTo (578 + 20);
    EXPECT_EQ (list->getScrollPosition(), 47);
}

// However the list came to show a row first (a reload, rows dragged past an edge, the thumb, the
// strip), the first wheel turn moves one row from there, either way, and the thumb follows.
TEST_F (PluginFileListTest, TheWheelCountsFromTheRowShownFirstHoweverTheListGotThere)
{
    constexpr float up = 1.0f, down = -1.0f;
    struct Case
    {
        const char* road;
        std::function<void (Plugin_File&)> bringIntoView;
        int shownFirst;
        std::vector<std::pair<float, int>> turns; // a wheel turn and the first row it shows
    };
    const std::vector<Case> cases = {
        { "a reload after a turn down",
          [] (Plugin_File& l)
          {
              // The reload must also reset what the wheel counts from; otherwise the next turn
              // down would show row 2 instead of 1.
              l.wheelBy (down);
              l.resetRows();
          },
          0,
          { { down, 1 }, { up, 0 } } },
        { "rows dragged past the bottom edge",
          [] (Plugin_File& l)
          {
              l.selectRowAt (50, 10, false);
              // Each drag call beyond the edge scrolls one row, so two calls bring row 2 to the
              // top.
              l.dragTo (700);
              l.dragTo (700);
              l.releaseMouse();
          },
          2,
          { { up, 1 }, { up, 0 }, { down, 1 } } },
        { "rows dragged up past the top edge at the end",
          [] (Plugin_File& l)
          {
              l.scrollTo (47);
              l.selectRowAt (50, 10, false);
              l.dragTo (-5);
              l.releaseMouse();
          },
          46,
          { { down, 47 }, { down, 47 }, { up, 46 } } },
        { "the thumb dragged to the end",
          [] (Plugin_File& l) { l.dragThumbTo (578 + 20); },
          47,
          { { down, 47 }, { up, 46 } } },
        { "the strip pressed below the thumb",
          [] (Plugin_File& l)
          {
              // x 320 is right of the 308-pixel rows, so this press lands on the strip and scrolls
              // one row instead of selecting.
              l.selectRowAt (320, 500, false);
              l.releaseMouse();
          },
          1,
          { { up, 0 }, { up, 0 }, { down, 1 } } },
    };

    for (const auto& c : cases)
    {
        // The cases share one list, so each has to start again from row 0.
        list->resetRows();
        // The thumb's travel (578 - 43) shared out over the 47 first rows.
        const auto thumbFor = [] (int row) { return (int) ((float) row / (47.0f / 535.0f)); };
        c.bringIntoView (*list);
        EXPECT_EQ (list->getFirstVisibleRow(), c.shownFirst) << c.road;
        EXPECT_EQ (list->getScrollPosition(), c.shownFirst) << c.road;
        EXPECT_EQ (list->getThumbTop(), thumbFor (c.shownFirst)) << c.road;
        int turn = 0;
        for (const auto& [delta, firstRow] : c.turns)
        {
            list->wheelBy (delta);
            ++turn;
            EXPECT_EQ (list->getFirstVisibleRow(), firstRow) << c.road << ", turn " << turn;
            EXPECT_EQ (list->getScrollPosition(), firstRow) << c.road << ", turn " << turn;
            EXPECT_EQ (list->getThumbTop(), thumbFor (firstRow)) << c.road << ", turn " << turn;
        }
    }
}

// An event holds its code in the top 16 bits and the row in the low ones. A right-click queues the
// selection (7) first, then a second code that depends on x: 91 at 179, 88 at 200.
TEST_F (PluginFileListTest, PressesSelectRowsOnlyLeftOfTheScrollZone)
{
    list->selectRowAt (50, 34 * 3 + 5, false);
    EXPECT_EQ (list->getSelectedRow(), 3);
    auto events = takeEvents();
    ASSERT_EQ (events.size(), 1);
    EXPECT_EQ ((juce::uint64) events[0], (7ull << 48) | 3u);

    // Below the last visible row the row is clamped to the list; a right-click selects, then 88/91.
    list->scrollTo (47);
    // Unclamped, this would be row 47 + 30 = 77.
    list->selectRowAt (200, 34 * 30, true);
    EXPECT_EQ (list->getSelectedRow(), 63);
    events = takeEvents();
    ASSERT_EQ (events.size(), 2);
    EXPECT_EQ ((juce::uint64) events[0], (7ull << 48) | 63u);
    EXPECT_EQ ((juce::uint64) events[1], (88ull << 48) | 63u);
    list->selectRowAt (179, 0, true);
    events = takeEvents();
    EXPECT_EQ ((juce::uint64) events[1], (91ull << 48) | 47u);

    // At or right of row width - 30 no row is ever selected.
    list->selectRowAt (list->getRowWidth() - 30, 10, false);
    // This press is the telling one for the selection: y 300 would pick row 47 + 8 = 55, while y
    // 10 above falls on row 47, which is already selected.
    list->selectRowAt (list->getRowWidth() - 10, 300, false);
    EXPECT_EQ (list->getSelectedRow(), 47);
    EXPECT_TRUE (takeEvents().isEmpty());
}

TEST_F (PluginFileListTest, PaintsRowsAndThumbWithoutAWindow)
{
    // y 40 falls in row 1, which covers y 34 to 67; row 0 stays ordinary for comparison.
    list->selectRowAt (50, 40, false);
    juce::Image image (juce::Image::ARGB, 340, 578, true);
    juce::Graphics g (image);
    list->paintEntireComponent (g, false);
    // The selected row's box and an ordinary row's box.
    EXPECT_EQ (image.getPixelAt (150, 34 + 17).getARGB(), 0xff7b7f95u);
    EXPECT_EQ (image.getPixelAt (150, 17 + 8).getARGB(), 0xff3b3b43u);
    EXPECT_EQ (image.getPixelAt (338, 300).getARGB(), 0xff373535u);

    // A list too short for the thumb paints without one.
    list->setStoredBounds (0, 0, 340, 30);
    // At 30 pixels the list is lower than the 43-pixel thumb, so the travel would be negative; the
    // thumb's top must then be 0.
    juce::Image small (juce::Image::ARGB, 340, 30, true);
    juce::Graphics gs (small);
    list->paintEntireComponent (gs, false);
    EXPECT_EQ (list->computeThumbTop(), 0);
}
