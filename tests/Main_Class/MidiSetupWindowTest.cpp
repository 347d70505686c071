// The MIDI set-up page in the real window over the simulated instrument: what the foot bar shows
// while the page lies over it, read from the pixels the X server holds.

#include "Main_Class/WindowTestSupport.h"

#include "MIDI_Engine/MIDI_Setup.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"
#include "support/PictureSheet.h"
#include "support/ServerPicture.h"

namespace
{
const juce::String onLineText = "TAMBERON QJ 7" + juce::String (AppFoot::onLineSuffix);

// Where a status text drawn in the program's look ends, in foot-bar columns.
int statusTextEnd (const juce::String& text)
{
    int width = 0;
    testutil::drawWithProgramLook (
        [&]
        {
            width = juce::roundToInt (AppFoot::statusFont().getStringWidthFloat (text));
            return juce::Image();
        });
    return AppFoot::textX + width;
}

// The pixels of a picture of the foot bar, in the columns [from, to) and the rows [top, bottom),
// that are brighter than the same row at the column `clear`, which no text reaches: text, since the
// bar behind the text has one colour along each row.
int textPixels (const juce::Image& bar, juce::Range<int> columns, juce::Range<int> rows, int clear)
{
    int count = 0;
    for (int y = rows.getStart(); y < rows.getEnd(); ++y)
    {
        const float behind = bar.getPixelAt (clear, y).getBrightness();
        for (int x = columns.getStart(); x < columns.getEnd(); ++x)
            count += bar.getPixelAt (x, y).getBrightness() > behind + 0.15f ? 1 : 0;
    }
    return count;
}
} // namespace

class MidiSetupWindow : public InstrumentWindowTest<>
{
protected:
    void beforeWindow() override { devices.addInput ("Spare In 2"); }

    MIDI_Setup& openSetupPage()
    {
        click (*main().getAppBar()->getTab (AppBar::midiTab));
        auto* page = main().getMidiSetup();
        EXPECT_NE (page, nullptr);
        return *page;
    }

    // The row's box clicked, and the port of that name picked from its menu.
    void choosePort (MIDI_Setup& page, bool isInput, const juce::String& name)
    {
        page.menuShower = [name] (const juce::PopupMenu& menu, std::function<void (int)> chosen)
        {
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                if (it.getItem().text == name)
                    chosen (it.getItem().itemID);
        };
        click (page, MIDI_Setup::portRowBounds (isInput).getCentre());
    }

    // The foot bar as the player sees it.
    juce::Image footBarOnScreen()
    {
        auto& foot = *main().getAppFoot();
        return testutil::pictureFromServer (foot, foot.getLocalBounds());
    }
};

// Opening the page asks the instrument again: the bar reads OFF-LINE, then ON-LINE with its
// answer. Choosing an input on which the instrument does not answer then leaves it OFF-LINE, which
// has to cover every row of the longer text before it. The window is shown whole first, after the
// player's first click on the page has taken the keyboard focus (which repaints the window), so
// what the port choice repaints is all that changes the bar.
TEST_F (MidiSetupWindow, AnInputWithoutAnswerLeavesOnlyOffLineOnTheFootBarUnderThePage)
{
    // Measured first: a change of the default look repaints the whole window.
    const int offLineEnd = statusTextEnd (AppFoot::offLineText);
    const int onLineEnd = statusTextEnd (onLineText);
    ASSERT_GT (onLineEnd, offLineEnd + 40);
    const auto area = main().getAppFoot()->getStatusArea();
    const int clear = onLineEnd + 30;
    ASSERT_LT (clear, area.getRight());
    const juce::Range<int> beyondOffLine (offLineEnd + 4, onLineEnd), allRows (0, area.getHeight());

    ASSERT_TRUE (testutil::keepWindowPixels (main()));
    auto& page = openSetupPage();
    ASSERT_TRUE (testutil::pumpUntil ([this] { return main().getAppFoot()->getStatusText() == onLineText; }));
    settle();
    click (page, { 300, 450 }); // on the panel, beside every box and button
    main().repaint();
    ASSERT_TRUE (testutil::untilPaintedOnServer (main()));
    // The long text is on the screen down to its lowest rows, beyond where OFF-LINE reaches.
    ASSERT_GT (textPixels (footBarOnScreen(), beyondOffLine, { 10, area.getHeight() }, clear), 20);

    choosePort (page, true, "Spare In 2");
    ASSERT_EQ (page.getShownName (true), "Spare In 2");
    ASSERT_EQ (main().getAppFoot()->getStatusText(), AppFoot::offLineText);
    ASSERT_TRUE (testutil::untilPaintedOnServer (main()));

    const auto window = testutil::pictureFromServer (main(), main().getLocalBounds());
    const auto status = testutil::pictureFromServer (*main().getAppFoot(), area.withRight (clear + 10));
    EXPECT_TRUE (
        testutil::writePictureToBuildFolder (window, "midi_setup_foot_bar_off_line.png").existsAsFile());
    // The status area four times as large, to look at its rows.
    EXPECT_TRUE (
        testutil::writePictureToBuildFolder (status.rescaled (status.getWidth() * 4, status.getHeight() * 4,
                                                              juce::Graphics::lowResamplingQuality),
                                             "midi_setup_foot_bar_status.png")
            .existsAsFile());

    // OFF-LINE alone: nothing of the longer text stays beside it, in any row.
    const auto bar = footBarOnScreen();
    EXPECT_GT (textPixels (bar, { AppFoot::textX, offLineEnd }, allRows, clear), 20);
    EXPECT_EQ (textPixels (bar, beyondOffLine, allRows, clear), 0)
        << "the foot bar still shows pieces of \"" << onLineText << "\"";
}
