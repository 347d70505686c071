// Every instance of the program over one data folder (the program beside the plug-in, or two
// plug-ins) shares "Library.qj7_arrlib": a library pane writes it only when its library changed, and
// never writes over a library another instance saved meanwhile without keeping it and saying so.

#include "library/LibClass.h"
#include "library/Lib_Manager_Comp.h"
#include "library/LibraryTestSupport.h"
#include "support/LibraryFiles.h"

#include <gtest/gtest.h>

namespace
{
using testutil::libraryOf;
using testutil::namesIn;

class LibraryOfAnotherInstance : public ProcessorInTempFolderTest
{
public:
    void closePane() override { pane.reset(); }
    static juce::File ownFile() { return Lib_Manager_Comp::getLibraryFile(); }
    static juce::File keptFile()
    {
        return ownFile().getSiblingFile ("Library (another instance).qj7_arrlib");
    }

    std::unique_ptr<LibClass> pane;
};
} // namespace

TEST_F (LibraryOfAnotherInstance, APaneWritesOnlyItsChangesAndKeepsAnotherInstancesSave)
{
    // The roads by which the pane's library is written: the window's close (DONE or the close box)
    // and then the pane going; the pane going alone (the quit, or the plug-in's host closing it).
    const struct
    {
        const char* name;
        bool closesWindowFirst;
    } roads[] = { { "DONE or the close box", true }, { "the pane goes (quit, host)", false } };
    const struct
    {
        const char* what;
        bool otherSaves;                // another instance saved "Start, Other" after this pane read "Start"
        bool changed;                   // this pane added "Mine"
        juce::StringArray inFile, kept; // kept: the other instance's library beside the file; none
    } cases[] = {
        { "nobody changed: nothing is written", false, false, { "Start" }, {} },
        { "only this pane changed: its library is written", false, true, { "Start", "Mine" }, {} },
        { "only the other saved: its library stays", true, false, { "Start", "Other" }, {} },
        { "both: the other's library kept aside, this one's written, and said once",
          true,
          true,
          { "Start", "Mine" },
          { "Start", "Other" } },
    };
    const juce::Time longAgo (2001, 0, 1, 0, 0);
    const auto start = libraryOf ({ "Start" });
    const auto others = libraryOf ({ "Start", "Other" });
    ASSERT_TRUE (ownFile().getParentDirectory().createDirectory());

    for (const auto& road : roads)
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (road.name) + ", " + c.what);
            messages.clear();
            keptFile().deleteFile();
            ASSERT_TRUE (ownFile().replaceWithData (start.getData(), start.getSize()));
            ASSERT_TRUE (ownFile().setLastModificationTime (longAgo));

            pane = std::make_unique<LibClass> (processor.get(), ownFile());
            ASSERT_EQ (pane->getList().getNumEntries(), 1);
            if (c.otherSaves)
                ASSERT_TRUE (ownFile().replaceWithData (others.getData(), others.getSize()));
            const auto before = ownFile().getLastModificationTime();
            if (c.changed)
                pane->storeCurrentAs ("Mine");
            if (road.closesWindowFirst)
                EXPECT_TRUE (pane->writeOwnFileForClose());
            pane.reset();

            EXPECT_EQ (namesIn (ownFile()), c.inFile);
            if (!c.changed)
                EXPECT_EQ (ownFile().getLastModificationTime(), before) << "not written at all";
            EXPECT_EQ (namesIn (keptFile()), c.kept);
            EXPECT_FALSE (ownFile().getSiblingFile ("Library (damaged).qj7_arrlib").exists());
            if (c.kept.isEmpty())
            {
                EXPECT_TRUE (messages.isEmpty()) << messages.joinIntoString ("\n");
                continue;
            }
            juce::MemoryBlock keptBytes;
            EXPECT_TRUE (keptFile().loadFileAsData (keptBytes));
            EXPECT_EQ (keptBytes, others) << "kept whole";
            const auto path = ownFile().getFullPathName();
            ASSERT_EQ (messages.size(), 1) << "said once";
            EXPECT_EQ (messages[0],
                       "Another library kept: Another instance of the program saved its library to " + path +
                           " after this one read it. That library is kept whole as " +
                           keptFile().getFullPathName() + ", and this instance's library was written to " +
                           path +
                           ". To use the other library, press LOAD in the LIBRARY pane, open the folder \"" +
                           ownFile().getParentDirectory().getFileName() +
                           "\" and choose Library (another instance).qj7_arrlib; LOAD first offers to save "
                           "this instance's library to a file of its own.");
        }
}

// The own file is no file the player chose: another instance's save may replace the library there,
// and a LOAD followed by the window's close writes the loaded library over it. So LOAD first asks to
// save a library unless a file the player chose in the pane holds it, it is empty, or it is the
// default library (always there to be had again).
TEST_F (LibraryOfAnotherInstance, LoadAsksToSaveFirstUnlessAFileThePlayerChoseHoldsTheLibrary)
{
    const auto chosen = file ("chosen.qj7_arrlib");
    const auto start = libraryOf ({ "Start" });
    const auto emptyLibrary = GvtFile::encodeNumber (0);
    ASSERT_TRUE (chosen.replaceWithData (start.getData(), start.getSize()));
    // What the pane does before LOAD.
    const auto loadChosen = [this, &chosen] (LibClass& p)
    {
        chooser.nextAnswer = chosen;
        p.loadLibrary();
        settle();
    };
    const auto saveChosen = [this, &chosen] (LibClass& p)
    {
        chooser.nextAnswer = chosen;
        p.saveLibrary();
        settle();
    };
    const struct
    {
        const char* what;
        const juce::MemoryBlock* ownFileHolds; // nullptr: there is no own file (the default library)
        std::function<void (LibClass&)> before;
        bool asks;
    } cases[] = {
        { "the own file's library, unchanged", &start, nullptr, true },
        { "the default library", nullptr, nullptr, false },
        { "the default library, an entry added", nullptr, [] (LibClass& p) { p.storeCurrentAs ("Mine"); },
          true },
        { "the own file's empty library", &emptyLibrary, nullptr, false },
        { "a library loaded from a chosen file", nullptr, loadChosen, false },
        { "a library saved to a chosen file", &start,
          [&] (LibClass& p)
          {
              p.storeCurrentAs ("Mine");
              saveChosen (p);
          },
          false },
        { "saved to a chosen file, then changed", &start,
          [&] (LibClass& p)
          {
              saveChosen (p);
              p.storeCurrentAs ("Mine");
          },
          true },
    };
    ASSERT_TRUE (ownFile().getParentDirectory().createDirectory());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ownFile().deleteFile();
        if (c.ownFileHolds != nullptr)
            ASSERT_TRUE (ownFile().replaceWithData (c.ownFileHolds->getData(), c.ownFileHolds->getSize()));
        ASSERT_TRUE (chosen.replaceWithData (start.getData(), start.getSize()));
        pane = std::make_unique<LibClass> (processor.get(), ownFile());
        if (c.before != nullptr)
            c.before (*pane);
        const auto requests = chooser.requests.size();
        chooser.nextAnswer = juce::File();
        pane->loadLibrary();
        settle();
        const bool asked = pane->getPrompt() != nullptr && pane->getPrompt()->isVisible();
        EXPECT_EQ (asked, c.asks);
        EXPECT_EQ (chooser.requests.size(), requests + (c.asks ? 0 : 1)) << "the chooser opens at once";
        pane.reset();
    }
}

TEST_F (LibraryOfAnotherInstance, AKeptLibraryIsNeverWrittenOverByTheNextOne)
{
    // A third save by another instance, after two were kept: the next free name takes it.
    ASSERT_TRUE (ownFile().getParentDirectory().createDirectory());
    const auto kept2 = ownFile().getSiblingFile ("Library (another instance) (2).qj7_arrlib");
    for (const auto* other : { "First", "Second" })
    {
        const auto start = libraryOf ({ "Start" });
        ASSERT_TRUE (ownFile().replaceWithData (start.getData(), start.getSize()));
        pane = std::make_unique<LibClass> (processor.get(), ownFile());
        const auto others = libraryOf ({ other });
        ASSERT_TRUE (ownFile().replaceWithData (others.getData(), others.getSize()));
        pane->storeCurrentAs ("Mine");
        pane.reset();
    }
    EXPECT_EQ (namesIn (keptFile()), juce::StringArray ({ "First" }));
    EXPECT_EQ (namesIn (kept2), juce::StringArray ({ "Second" }));
    EXPECT_EQ (namesIn (ownFile()), juce::StringArray ({ "Start", "Mine" }));
    ASSERT_EQ (messages.size(), 2);
    EXPECT_TRUE (messages[1].contains (kept2.getFullPathName()));
}

TEST_F (LibraryOfAnotherInstance, ADamagedFileAnotherInstanceReplacedIsKeptAsItsSaveNotAsDamage)
{
    // This pane read a damaged file (its status line told the damaged name); another instance then
    // saved a whole library there. That one is no damaged file: it is kept as the other's save.
    ASSERT_TRUE (ownFile().getParentDirectory().createDirectory());
    const auto damaged = libraryWithADamagedThirdLength();
    ASSERT_TRUE (ownFile().replaceWithData (damaged.getData(), damaged.getSize()));
    pane = std::make_unique<LibClass> (processor.get(), ownFile());
    ASSERT_TRUE (pane->getStatusText().contains ("Library (damaged).qj7_arrlib"));
    const auto others = libraryOf ({ "Other" });
    ASSERT_TRUE (ownFile().replaceWithData (others.getData(), others.getSize()));
    pane.reset();

    EXPECT_EQ (namesIn (ownFile()), juce::StringArray ({ "Keys", "Strings" }));
    EXPECT_EQ (namesIn (keptFile()), juce::StringArray ({ "Other" }));
    EXPECT_FALSE (ownFile().getSiblingFile ("Library (damaged).qj7_arrlib").exists());
    ASSERT_EQ (messages.size(), 1);
    EXPECT_TRUE (messages[0].startsWith ("Another library kept: "));
}
