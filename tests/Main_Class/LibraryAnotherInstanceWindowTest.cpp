// The library manager in the real window while another instance of the program (the plug-in beside
// it) saves "Library.qj7_arrlib": every way out of the manager (DONE, the close box, the quit) writes
// this window's library only when it changed here, and keeps the other's save aside, saying so.

#include "Main_Class/LibraryWindowTest.h"
#include "Main_Class/QuitTestSupport.h"
#include "support/LibraryFiles.h"

namespace
{
using testutil::libraryOf;
using testutil::namesIn;

class LibraryOfAnotherInstanceWindow : public LibraryWindowTest<>
{
protected:
    void afterWindow() override
    {
        window->quit = [this] { ++quits; };
    }

    static juce::File ownFile() { return Lib_Manager_Comp::getLibraryFile(); }
    static juce::File keptFile()
    {
        return ownFile().getSiblingFile ("Library (another instance).qj7_arrlib");
    }

    struct Case
    {
        const char* what;
        bool otherSaves, changed;
        juce::StringArray inFile, kept;
    };
    // This window reads "Start"; the other instance may save "Start, Other"; this window may ADD
    // CURRENT ("Untitled").
    static std::vector<Case> cases()
    {
        return {
            { "nobody changed", false, false, { "Start" }, {} },
            { "only this window changed", false, true, { "Start", "Untitled" }, {} },
            { "only the other saved: a look and out keeps it", true, false, { "Start", "Other" }, {} },
            { "both: the other's kept aside and said once",
              true,
              true,
              { "Start", "Untitled" },
              { "Start", "Other" } },
        };
    }

    // The manager opened over "Start", the other instance's save and this window's change made; then
    // the way out, and what the folder and the boxes hold after it.
    void runCase (const Case& c, const std::function<void (Lib_Manager_Comp&)>& wayOut)
    {
        boxes.notices.clear();
        keptFile().deleteFile();
        const auto start = libraryOf ({ "Start" });
        const auto others = libraryOf ({ "Start", "Other" });
        ASSERT_TRUE (ownFile().getParentDirectory().createDirectory());
        ASSERT_TRUE (ownFile().replaceWithData (start.getData(), start.getSize()));
        ASSERT_TRUE (ownFile().setLastModificationTime (juce::Time (2001, 0, 1, 0, 0)));

        auto& manager = openManager();
        auto& pane = *manager.getLibraryPane();
        ASSERT_EQ (pane.getList().getNumEntries(), 1);
        if (c.otherSaves)
            ASSERT_TRUE (ownFile().replaceWithData (others.getData(), others.getSize()));
        const auto before = ownFile().getLastModificationTime();
        if (c.changed)
        {
            click (*manager.findButton (LibClass::addCurrentCommand));
            ASSERT_NE (pane.getPrompt(), nullptr);
            click (pane.getPrompt()->getOkButton());
            ASSERT_EQ (pane.getList().getNumEntries(), 2);
        }
        wayOut (manager);
        ASSERT_TRUE (testutil::pumpUntil ([this] { return main().getLibraryManager() == nullptr; }));

        EXPECT_EQ (namesIn (ownFile()), c.inFile);
        if (!c.changed)
            EXPECT_EQ (ownFile().getLastModificationTime(), before) << "not written at all";
        EXPECT_EQ (namesIn (keptFile()), c.kept);
        if (c.kept.isEmpty())
        {
            EXPECT_TRUE (boxes.notices.empty()) << boxes.notices.front().text;
            return;
        }
        ASSERT_EQ (boxes.notices.size(), 1u) << "said once";
        EXPECT_EQ (boxes.notices[0].title, "Another library kept");
        EXPECT_TRUE (
            boxes.notices[0].text.startsWith ("Another instance of the program saved its library to " +
                                              ownFile().getFullPathName() + " after this one read it."));
        EXPECT_TRUE (boxes.notices[0].text.contains ("kept whole as " + keptFile().getFullPathName()));
    }

    NoticeRecorder boxes;
    int quits = 0;
};
} // namespace

TEST_F (LibraryOfAnotherInstanceWindow, DoneAndTheCloseBoxWriteOnlyThisWindowsChanges)
{
    const struct
    {
        const char* name;
        std::function<void (Lib_Manager_Comp&)> click;
    } ways[] = {
        { "DONE", [this] (Lib_Manager_Comp& m) { click (m.getDoneButton()); } },
        { "the close box",
          [this] (Lib_Manager_Comp& m) {
              click (m.getCloseBox(), { 9, 11 });
          } },
    };
    for (const auto& way : ways)
        for (const auto& c : cases())
        {
            SCOPED_TRACE (juce::String (way.name) + ": " + c.what);
            runCase (c, way.click);
        }
    ASSERT_FALSE (boxes.notices.empty());
    noticePicture (boxes.notices.back(), "library_another_instance_kept.png");
}

TEST_F (LibraryOfAnotherInstanceWindow, TheQuitWithTheManagerOpenWritesOnlyThisWindowsChanges)
{
    // The quit ends the window's life: each case gets a window of its own. The two cases where the
    // other instance saved (the rule's other cases are those of DONE above, on the same write).
    for (const auto& c : cases())
    {
        if (!c.otherSaves)
            continue;
        SCOPED_TRACE (c.what);
        if (quits > 0)
        {
            window.reset();
            openWindow();
            afterWindow();
        }
        const int quitsBefore = quits;
        runCase (c,
                 [this] (Lib_Manager_Comp&)
                 {
                     ASSERT_NE (window->getPeer(), nullptr);
                     window->getPeer()->handleUserClosingWindow();
                 });
        EXPECT_EQ (quits, quitsBefore + 1);
    }
}
