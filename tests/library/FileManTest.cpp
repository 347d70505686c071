/*
 * Tests the file helper's paths, dialog modes, open and save dialogs, and its byte search, with a
 * temporary folder as the base and no native dialog. A dialog test hands FileMan a scripted
 * chooser and calls browse; the chooser receives the request and passes a file to the callback,
 * after which chosenFile and the completion's flag are checked. Answers usually come through the
 * message queue, so a test has to pump messages before it looks at the result. The base folder and
 * the chooser override are static settings shared by all FileMan objects.
 */
#include "library/FileMan.h"
#include "support/ScopedDataFolder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
// Stands in for the native dialog: records the request and answers later, on the message thread.
struct ScriptedChooser
{
    FileMan::Chooser make()
    {
        // The returned function keeps a pointer to this object, so the ScriptedChooser must
        // outlive every use of it.
        return [this] (const FileMan::DialogRequest& r, std::function<void (const juce::File&)> done)
        {
            requests.push_back (r);
            // The answer is copied when the request arrives, so setting nextAnswer for a later
            // dialog can't change one still in the queue.
            const auto answer = nextAnswer;
            juce::MessageManager::callAsync ([done, answer] { done (answer); });
        };
    }
    std::vector<FileMan::DialogRequest> requests;
    juce::File nextAnswer;
};

class FileManTest : public ::testing::Test
{
protected:
    // Runs one dialog to its end and gives the result passed to the completion.
    bool runDialog (FileMan& fm, int op, int mode, const juce::String& name)
    {
        bool finished = false, result = false;
        // A false return means no dialog was started and there is nothing to wait for. Callers
        // therefore get false both for a refused operation and for a cancelled dialog.
        if (!fm.browse (op, mode, name,
                        [&] (bool ok)
                        {
                            finished = true;
                            result = ok;
                        }))
            return false;
        EXPECT_TRUE (testutil::pumpUntil ([&] { return finished; }));
        return result;
    }

    testutil::ScopedDataFolder temp;
};

TEST_F (FileManTest, BaseFolderIsInjectableAndDataPathsHangBelowIt)
{
    EXPECT_EQ (FileMan::getBaseFolder(), temp.get());
    EXPECT_EQ (FileMan::getDataFolderName(), "Vorpex QJ 7/");
    EXPECT_EQ (FileMan::getDataFolder(), temp.get().getChildFile ("Vorpex QJ 7"));
    EXPECT_EQ (FileMan::getDataFile ("qj7PresetBank.dat"),
               temp.get().getChildFile ("Vorpex QJ 7/qj7PresetBank.dat"));
    EXPECT_EQ (FileMan::getPortsFile(), temp.get().getChildFile ("Vorpex QJ 7/qj7ports.dat"));
    EXPECT_FALSE (FileMan::getDataFolder().exists()) << "looking up a path creates nothing";

    // An empty file removes the override, and the base falls back to the user's application-data
    // folder.
    FileMan::setBaseFolderOverride (juce::File());
    EXPECT_EQ (FileMan::getBaseFolder(),
               juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory));
}

TEST_F (FileManTest, DialogModesSetTitleAndOnePattern)
{
    struct Case
    {
        int mode;
        const char* title;
        const char* pattern;
    };
    // A save mode is its load mode plus 100 and shares the pattern: 8 loads and 108 saves
    // "*.qj7_arr".
    const Case cases[] = {
        { 8, "Load Arrangement", "*.qj7_arr" },     { 108, "Save Arrangement", "*.qj7_arr" },
        { 9, "Load Arrangements", "*.qj7_arrlib" }, { 109, "Save Arrangements", "*.qj7_arrlib" },
        { 10, "Load Arrangement Bank", "*.fxb" },   { 110, "Save Arrangement Bank", "*.fxb" },
        { 11, "Load VST Program", "*.fxp" },        { 111, "Save VST Program", "*.fxp" },
    };
    FileMan fm;
    for (const auto& c : cases)
    {
        fm.setDialogMode (c.mode);
        EXPECT_EQ (fm.dialogTitle, c.title);
        EXPECT_EQ (fm.wildcards, juce::StringArray (c.pattern));
    }
    // An unknown mode clears the pattern left by mode 111 instead of keeping it.
    fm.setDialogMode (55);
    EXPECT_TRUE (fm.wildcards.isEmpty());
    EXPECT_EQ (FileMan::getArrangementExtension(), ".qj7_arr");
    EXPECT_EQ (FileMan::getLibraryExtension(), ".qj7_arrlib");
}

TEST_F (FileManTest, SavedNameGetsTheExtensionWhenItsOwnIsShorterThanThree)
{
    const juce::StringArray patterns ("*.qj7_arr");
    struct Case
    {
        const char* typed;
        const char* expected;
    };
    // The dot counts towards the length: ".x" is two characters and gets the extension, ".xy" is
    // three and stays. A lone dot counts as one, hence the double dot. Only the file name is
    // examined, so the dot in "/my.folder" has no effect.
    const Case cases[] = {
        { "/data/Live", "/data/Live.qj7_arr" },         { "/data/Live.", "/data/Live..qj7_arr" },
        { "/data/Live.x", "/data/Live.x.qj7_arr" },     { "/data/Live.xy", "/data/Live.xy" },
        { "/data/Live.qj7_arr", "/data/Live.qj7_arr" }, { "/my.folder/Live", "/my.folder/Live.qj7_arr" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (FileMan::applySaveExtension (juce::File (c.typed), patterns).getFullPathName(), c.expected)
            << c.typed;
    // Without a pattern there is no extension to add, and the name stays as typed.
    EXPECT_EQ (FileMan::applySaveExtension (juce::File ("/data/Live"), {}).getFullPathName(), "/data/Live");
}

TEST_F (FileManTest, OpenAndSaveDialogsAskTheChooser)
{
    ScriptedChooser chooser;
    FileMan fm;
    fm.setChooser (chooser.make());

    chooser.nextAnswer = temp.get().getChildFile ("sub/Live");
    // Operation 99 saves and 98 opens; the mode separately picks the title and pattern.
    EXPECT_TRUE (runDialog (fm, 99, 108, "Untitled"));
    EXPECT_EQ (fm.chosenFile, temp.get().getChildFile ("sub/Live.qj7_arr"));
    ASSERT_EQ (chooser.requests.size(), 1u);
    EXPECT_TRUE (chooser.requests[0].isSave);
    EXPECT_TRUE (chooser.requests[0].warnAboutOverwriting);
    EXPECT_EQ (chooser.requests[0].title, "Save Arrangement");
    EXPECT_EQ (chooser.requests[0].filter, "*.qj7_arr");
    EXPECT_EQ (chooser.requests[0].initialLocation, temp.get().getChildFile ("Untitled"));

    // An open dialog starts in the application-data folder itself and keeps the name as chosen.
    chooser.nextAnswer = temp.get().getChildFile ("Set.qj7_arrlib");
    EXPECT_TRUE (runDialog (fm, 98, 9, "ignored"));
    EXPECT_EQ (fm.chosenFile, chooser.nextAnswer);
    EXPECT_FALSE (chooser.requests[1].isSave);
    EXPECT_EQ (chooser.requests[1].initialLocation, temp.get());
    EXPECT_EQ (chooser.requests[1].filter, "*.qj7_arrlib");

    // A cancelled dialog keeps the previous choice.
    chooser.nextAnswer = juce::File();
    EXPECT_FALSE (runDialog (fm, 98, 9, {}));
    EXPECT_EQ (fm.chosenFile, temp.get().getChildFile ("Set.qj7_arrlib"));
}

// The dialog warned only about the typed name; an existing file of the extended name must not be
// replaced without the user seeing it.
TEST_F (FileManTest, ExtendedNameOfAnExistingFileAsksAgain)
{
    const auto existing = temp.get().getChildFile ("Live.qj7_arr");
    existing.replaceWithText ("keep");
    // The first answer, "Live", becomes the existing "Live.qj7_arr" and leads to a second dialog.
    // The second answer already carries the extension, so the user has seen the final name and it
    // is accepted.
    std::vector<juce::File> answers{ temp.get().getChildFile ("Live"), existing };
    std::vector<juce::File> offered;
    FileMan fm;
    fm.setChooser (
        [&] (const FileMan::DialogRequest& r, std::function<void (const juce::File&)> done)
        {
            offered.push_back (r.initialLocation);
            // The request was pushed just above, so the first one reads answers[0] and the second
            // answers[1].
            const auto answer = answers[offered.size() - 1];
            juce::MessageManager::callAsync ([done, answer] { done (answer); });
        });
    EXPECT_TRUE (runDialog (fm, 99, 108, "Untitled"));
    ASSERT_EQ (offered.size(), 2u);
    EXPECT_EQ (offered[1], existing) << "the second dialog offers the extended name";
    EXPECT_EQ (fm.chosenFile, existing);
}

TEST_F (FileManTest, OtherOperationsShowNothing)
{
    ScriptedChooser chooser;
    FileMan fm;
    fm.setChooser (chooser.make());
    bool called = false;
    // 97 and 100 lie just outside the two accepted operations, 98 and 99.
    EXPECT_FALSE (fm.browse (97, 8, {}, [&] (bool) { called = true; }));
    EXPECT_FALSE (fm.browse (100, 8, {}, [&] (bool) { called = true; }));
    // A completion wrongly queued for later would run here, so the checks below would notice it.
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_FALSE (called);
    EXPECT_TRUE (chooser.requests.empty());
}

TEST_F (FileManTest, ProcessWideChooserReplacesTheNativeDialog)
{
    ScriptedChooser chooser;
    FileMan::setChooserOverride (chooser.make());
    chooser.nextAnswer = temp.get().getChildFile ("bank");
    {
        // No setChooser call here: the FileMan has to pick up the process-wide chooser by itself.
        FileMan fm;
        EXPECT_TRUE (runDialog (fm, 99, 110, "preset bank"));
        EXPECT_EQ (fm.chosenFile, temp.get().getChildFile ("bank.fxb"));
    }
    // The override would otherwise stay for later tests and point to a local chooser that is gone.
    FileMan::setChooserOverride (nullptr);
    EXPECT_EQ (chooser.requests.size(), 1u);
}

TEST_F (FileManTest, AnswerAfterTheFileManIsGoneIsIgnored)
{
    std::function<void (const juce::File&)> pending;
    auto fm = std::make_unique<FileMan>();
    // Keeps the callback instead of answering, so the test can destroy the FileMan while its
    // dialog is still open.
    fm->setChooser ([&pending] (const FileMan::DialogRequest&, std::function<void (const juce::File&)> done)
                    { pending = std::move (done); });
    bool called = false;
    fm->browse (98, 8, {}, [&] (bool) { called = true; });
    fm.reset();
    pending (juce::File ("/x.qj7_arr"));
    EXPECT_FALSE (called);
}

TEST_F (FileManTest, FindPatternStaysInsideTheBuffer)
{
    // The pattern "QJ7___Plugin_Bank" fills bytes 2 to 18, and "rest" fills 20 to 23, the last
    // four.
    const auto buffer = testutil::text ("xxQJ7___Plugin_Bank rest");
    struct Case
    {
        const char* pattern;
        int start, count, expected;
    };
    // Start and count limit where a match may begin, not where it ends: start 2 with count 1 still
    // finds all 17 characters. The result is an offset from the buffer's beginning, or -1. Start
    // -5 with count 10 covers positions -5 to 4, of which those from 0 are searched.
    const Case cases[] = {
        { "QJ7___Plugin_Bank", 0, 200, 2 },
        { "QJ7___Plugin_Bank", 0, 2, -1 }, // p = 2 is outside 0..1
        { "QJ7___Plugin_Bank", 2, 1, 2 },
        { "QJ7___Plugin_Bank", 3, 200, -1 },
        { "rest", 0, 200, 20 },
        { "rest!", 0, 200, -1 }, // would reach past the end
        { "x", -5, 10, 0 },
        { "", 0, 10, -1 },
        { "x", 0, 0, -1 },
        { "t", 1000, 5, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (FileMan::findPattern (c.pattern, buffer, c.start, c.count), c.expected)
            << c.pattern << " " << c.start << " " << c.count;
    EXPECT_EQ (FileMan::findPattern ("a", juce::MemoryBlock(), 0, 10), -1);
}
} // namespace
