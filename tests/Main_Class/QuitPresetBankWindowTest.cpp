// The quit of the real window with the library manager's PRESET BANK pane open and a preset bank that
// cannot be written: the pane's close tries the write as the manager goes, and the quit's box names
// the preset bank once.

#include "Main_Class/QuitTestSupport.h"

#include "app/AppBar.h"
#include "library/Lib_Manager_Comp.h"
#include "library/Lib_Manager_Win.h"
#include "library/Plugin_Bank.h"
#include "library/Plugin_File.h"
#include "support/TestHelpers.h"

namespace
{
class QuitWithPresetBankPane : public QuitCountingWindowTest<>
{
protected:
    void afterWindow() override { countQuits(); }

    // The menu button opens the library manager; its PRESET BANK tab, the pane.
    Plugin_Bank* openPresetBankPane()
    {
        click (*main().getAppBar()->getMenuButton());
        EXPECT_TRUE (testutil::pumpUntil ([this] { return main().getLibraryManager() != nullptr; }));
        settle();
        auto& manager = main().getLibraryManager()->getManager();
        click (manager.getPresetBankTab());
        return manager.getPresetBankPane();
    }
};

int occurrences (const juce::String& text, const juce::String& part)
{
    int count = 0;
    for (int at = text.indexOf (part); at >= 0; at = text.indexOf (at + 1, part))
        ++count;
    return count;
}
} // namespace

TEST_F (QuitWithPresetBankPane, ABankThatCannotBeWrittenIsNamedOnceByTheQuit)
{
    // A slot renamed in the PRESET BANK pane, and the manager left open.
    auto* pane = openPresetBankPane();
    ASSERT_NE (pane, nullptr);
    click (pane->getList(), { 100, 2 * ArrangementPane::rowHeight + ArrangementPane::rowHeight / 2 });
    click (*main().getLibraryManager()->getManager().findButton (Plugin_Bank::renameCommand));
    ASSERT_NE (pane->getPrompt(), nullptr);
    pane->getPrompt()->getEditor().setText ("On Stage", false);
    click (pane->getPrompt()->getOkButton());
    ASSERT_EQ (window->getProcessor()->getPlugBank().getRecordName (2).trim(), "On Stage");

    {
        testutil::FailingWrites failing;
        ASSERT_NE (window->getPeer(), nullptr);
        window->getPeer()->handleUserClosingWindow();
        settle();
    }
    ASSERT_NO_FATAL_FAILURE (expectQuitAfterNotSaved (1));
    const auto& quit = boxes.notices[0];
    const auto bankPath = Plugin_File::getPresetBankListFile().getFullPathName();
    EXPECT_EQ (occurrences (quit.text, "The preset bank could not be written to " + bankPath), 1)
        << quit.text;
    EXPECT_EQ (occurrences (quit.text, "preset bank"), 2)
        << "its one paragraph names it twice: " << quit.text;
    noticePicture (quit, "quit_preset_bank_pane_open_not_saved.png");
}
