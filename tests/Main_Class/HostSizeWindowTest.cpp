// The pages at the size a plug-in host opens the editor with (1028 x 730, the editor's own default):
// the favourites page, the data-entry column and the write dialog with its rename keypad show every
// row a player needs whole, above the foot bar and inside the window, with nothing laid over
// another. Each writes its picture into the build folder (host_size_<page>.png).

#include "Main_Class/WholePage.h"
#include "Main_Class/WindowTestSupport.h"

#include "app/AppFoot.h"
#include "app/VorpexAudioProcessor.h"
#include "library/WriteSnd.h"
#include "panels/VinfoPclass.h"
#include "panels/vptGrid.h"
#include "selectors/FavoriteCont.h"
#include "selectors/iPrgSelClass.h"
#include "support/ProgramRecordBuilder.h"
#include "widgets/FavBut.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid.h"
#include "widgets/KeyPad.h"
#include "widgets/RenameCnt.h"
#include "widgets/i_Control.h"

#include <gtest/gtest.h>

namespace
{
constexpr int channel = 3;
constexpr int program = 7;

// A program whose first assignment row has a MIDI CC for the data-entry column to open on.
juce::MemoryBlock assignedProgram()
{
    return testutil::ProgramRecordBuilder ("Host Rhodes", 2)
        .paramNames ({ { 5, 0xffff, "Tremolo Rate" } })
        .assignments ({ { 1, 5, 64, 71 } })
        .build();
}
} // namespace

class HostSizeWindow : public InstrumentWindowTest<>
{
protected:
    void beforeWindow() override
    {
        writeBankFile (MidiCntrState::getProgramCacheFile(), objtype::program,
                       { { program, assignedProgram() } }, 8);
        instrument->setChannelProgram (channel, program);
    }

    void afterWindow() override
    {
        setMainSize (VorpexAudioProcessor::defaultEditorWidth, VorpexAudioProcessor::defaultEditorHeight);
        ASSERT_TRUE (channelsFollowInstrument ({ { channel, program } }));
    }

    int footBarTop() { return main().getAppFoot()->getY(); }

    // The page's parts a player cannot see whole above the foot bar (none expected), and its picture.
    juce::Image expectWhole (const juce::Component& page, const juce::String& name, int bottom = -1)
    {
        EXPECT_TRUE (page.isShowing()) << name;
        const auto cut = cutParts (main(), page, bottom < 0 ? footBarTop() : bottom);
        EXPECT_TRUE (cut.isEmpty()) << name << ": " << cut.joinIntoString ("; ");
        return screenshot ("host_size_" + name + ".png");
    }
};

TEST_F (HostSizeWindow, FavouritesShowTheirFiveRowsAboveTheFootBar)
{
    auto& selector = showProgramSelector (channel, program);
    click (selector.getFunctionButton (iPrgSelClass::favoritesButton), { 20, 10 });
    ASSERT_NE (selector.favorites, nullptr);
    auto& page = *selector.favorites;
    const auto image = expectWhole (page, "favourites");
    // The last row's slots: whole above the foot bar, their bottom edge drawn there and the page's
    // colour between them and the bar.
    for (int slot = FavoriteCont::numShownSlots - FavoriteCont::columns; slot < FavoriteCont::numShownSlots;
         ++slot)
    {
        auto& button = *page.buttons[slot];
        ASSERT_TRUE (button.isShowing()) << slot;
        const auto inMain = main().getLocalArea (&button, button.getLocalBounds());
        EXPECT_LE (inMain.getBottom(), footBarTop()) << "slot " << slot << " " << inMain.toString();
        const auto below = juce::Point<int> (inMain.getCentreX(), inMain.getBottom() + 1);
        if (below.y < footBarTop())
            EXPECT_EQ (image.getPixelAt (below.x, below.y), juce::Colour (FavoriteCont::pageColour))
                << "slot " << slot;
    }
    // A slot of the last row answers a click where it shows.
    auto& last = *page.buttons[FavoriteCont::numShownSlots - 1];
    click (last, { last.getWidth() / 2, last.getHeight() - 6 });
    EXPECT_TRUE (last.isSelected()) << "the last slot took the click";
}

TEST_F (HostSizeWindow, TheDataEntryColumnShowsItsLastKeypadRowInsideTheWindow)
{
    click (showProgramSelector (channel, program).getFunctionButton (iPrgSelClass::infoButton));
    auto* table = main().getVirtualParameterTable();
    ASSERT_NE (table, nullptr);
    const auto& source = vptGrid::columns[(size_t) vptGrid::sourceColumn];
    click (table->getGrid(), { source.left + source.width / 2, vptGrid::rowHeight / 2 });
    auto* panel = main().getDataEntry();
    ASSERT_NE (panel, nullptr);
    ASSERT_TRUE (panel->isOpen());
    // The column is drawn in front of the foot bar, down to the window's bottom.
    const auto image = expectWhole (*panel, "data_entry", main().getHeight());
    const auto column = main().getLocalArea (panel, panel->columnBounds());
    EXPECT_LE (column.getBottom(), main().getHeight()) << "the column's frame " << column.toString();
    for (int i = 0; i < i_Control::numKeys; ++i)
    {
        auto& key = panel->getKey (i);
        const auto inMain = main().getLocalArea (&key, key.getLocalBounds());
        EXPECT_TRUE (column.contains (inMain))
            << i_Control::keys[(size_t) i].caption << " " << inMain.toString();
    }
    // The frame's outline shows under the last keypad row, inside the window.
    const auto zero = main().getLocalArea (&panel->getKey (10), panel->getKey (10).getLocalBounds());
    EXPECT_EQ (image.getPixelAt (zero.getCentreX(), (zero.getBottom() + column.getBottom()) / 2),
               juce::Colour (i_Control::columnColour))
        << "the column between the last row and its frame";

    // The last row answers: 0 typed, C clears it.
    click (panel->getKey (10));
    EXPECT_EQ (panel->getEntryLabel().getText(), "0");
    click (panel->getKey (11));
    EXPECT_EQ (panel->getEntryLabel().getText(), "");
}

TEST_F (HostSizeWindow, TheRenameKeypadLeavesTheDestinationListInSight)
{
    main().showWriteSnd (true, WriteSnd::programKind, channel, program, WriteSnd::nameAndStore);
    settle();
    auto* dialog = main().getWriteDialog();
    ASSERT_NE (dialog, nullptr);
    dialog->openRename ("Grand");
    settle();
    auto* rename = dialog->getRenamePopup();
    ASSERT_NE (rename, nullptr);
    click (rename->getKeyboardButton());
    auto& keyPad = dialog->getKeyPad();
    ASSERT_TRUE (keyPad.isShowing());
    // The dialog is drawn in front of the foot bar, down to the window's bottom.
    const auto image = expectWhole (*dialog, "write_dialog_keypad", main().getHeight());
    auto& grid = dialog->getGrid();
    const auto keys = main().getLocalArea (&keyPad, keyPad.getLocalBounds());
    const auto list = main().getLocalArea (&grid, grid.getLocalBounds());
    EXPECT_FALSE (keys.intersects (list)) << "keypad " << keys.toString() << ", list " << list.toString();
    const auto popup = main().getLocalArea (rename, rename->getLocalBounds());
    EXPECT_FALSE (keys.intersects (popup)) << "the pop-up's buttons stay in reach";
    EXPECT_TRUE (main().getLocalBounds().contains (keys)) << keys.toString();
    // The list's first rows show where they were: the picture there is the list's, not the keypad's.
    EXPECT_NE (image.getPixelAt (list.getX() + 20, keys.getCentreY()),
               juce::Colour (KeyPad::backgroundColour));
}
