// A first start, in the real window over the simulated instrument: the bank holds no setup yet. The
// setup selector's display shows the setup the page opens on, its number and its name as the bank
// has it, as the program selector's display shows the channel's program.

#include "Main_Class/SetupEditKeptWindow.h"

#include "objects/ObjSetupBankClass.h"
#include "widgets/LCD_Comp.h"

class FirstStartSetupDisplayWindow : public SetupEditKeptWindow
{
protected:
    FirstStartSetupDisplayWindow() { setupsInBank = false; }
};

TEST_F (FirstStartSetupDisplayWindow,
        TheSetupSelectorsDisplayShowsTheSetupAsTheProgramSelectorShowsItsProgram)
{
    struct Display
    {
        const char* page;
        int tab;
        std::function<LCD_Comp&()> display;
        std::function<int()> shownObject; // the object the page is on
    };
    const Display displays[] = {
        { "program selector", AppBar::programTab,
          [this]() -> LCD_Comp& { return main().getProgramSelector()->getDisplay(); },
          [this] { return hub().getZoneProgram (main().getProgramSelector()->getChannel()); } },
        { "setup selector", AppBar::multiTab, [this]() -> LCD_Comp& { return selector().getDisplay(); },
          // The page opens on the current setup, 1 when none is set.
          [this] { return hub().getCurrentMulti() > 0 ? hub().getCurrentMulti() : 1; } },
    };
    for (const auto& d : displays)
    {
        SCOPED_TRACE (d.page);
        click (*main().getAppBar()->getTab (d.tab));
        auto& display = d.display();
        ASSERT_TRUE (display.isShowing());
        const int shown = d.shownObject();
        EXPECT_GT (shown, 0);
        EXPECT_EQ (display.getObjectId(), shown) << "the number of the object the page is on";
        const auto image = screenshot (juce::String ("first_start_display_") +
                                       juce::String (d.page).replaceCharacter (' ', '_') + ".png");
        EXPECT_GT (testutil::brightPixels (image, main().getLocalArea (&display, display.getLocalBounds())),
                   30)
            << "the display is not blank";
    }
    EXPECT_EQ (selector().getDisplay().getName(), hub().getSetupBank().bank.getName (1))
        << "its name, as the bank has it";
}
