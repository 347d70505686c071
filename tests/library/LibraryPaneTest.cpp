/*
 * Drives the library pane without the manager's window: a test opens a pane on the library file in
 * a temporary folder, calls its commands, presses its prompt's buttons and compares the list,
 * status line, preview and files. File dialogs are answered from chooser.nextAnswer, to be set
 * before the step that opens the dialog; messages collects what the player is told. Destroying the
 * pane writes the library where that is due, so tests reset it, read the file and open a second
 * pane. Saves and loads finish while messages run, hence settle and pumpUntil before the checks.
 */
#include "MIDI_Engine/MidiCntrState.h"
#include "app/VorpexAudioProcessor.h"
#include "library/Factory_Presets.h"
#include "library/FileMan.h"
#include "library/LibClass.h"
#include "library/Lib_Manager_Comp.h"
#include "library/LibraryTestSupport.h"
#include "support/PictureSheet.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
class LibraryPaneTest : public ProcessorInTempFolderTest
{
public:
    // The pane is built on the raw processor pointer, so it has to be gone before the processor
    // is.
    void closePane() override { pane.reset(); }

    LibClass& openPane()
    {
        // The new pane is built before the assignment destroys an old one, so it would read the
        // file before the old pane had written it. A test that wants to see what a pane left
        // behind must call pane.reset() first.
        pane = std::make_unique<LibClass> (processor.get(), ownFile());
        return *pane;
    }
    static juce::File ownFile() { return Lib_Manager_Comp::getLibraryFile(); }

    juce::StringArray names() const
    {
        juce::StringArray result;
        auto& list = pane->getList();
        for (int i = 0; i < list.getNumEntries(); ++i)
            result.add (getEntryName (*list.getEntry (i)));
        return result;
    }
    // The pending messages are run so that whatever the change of selection has queued is done
    // before the caller looks at the preview or starts a command.
    void select (int row)
    {
        pane->getList().selectRow (row, true);
        EXPECT_TRUE (testutil::runPendingMessages());
    }
    // Valid once a command has asked something: before the first question getPrompt returns null,
    // as the rename with nothing selected shows.
    TextInputCont& prompt() { return *pane->getPrompt(); }
    void answer (int buttonId, const juce::String& editorText = {})
    {
        // OK sets the editor even to an empty text, so answer (okId, {}) means that the player
        // cleared the field, not that the suggested name was left. To accept the suggestion a test
        // presses the button directly. With CANCEL or NO and no text the editor isn't touched.
        if (editorText.isNotEmpty() || buttonId == TextInputCont::okId)
            prompt().getEditor().setText (editorText, false);
        // An id that is neither okId nor noId presses CANCEL.
        buttonId == TextInputCont::okId   ? prompt().getOkButton().press()
        : buttonId == TextInputCont::noId ? prompt().getNoButton().press()
                                          : prompt().getCancelButton().press();
    }
    int zoneProgram() const { return processor->getHub().getParameterValue (zone1Program); }

    std::unique_ptr<LibClass> pane;
};
} // namespace

TEST_F (LibraryPaneTest, AddCurrentAppendsAnUntitledEntryThatTheOwnFileKeeps)
{
    auto& p = openPane();
    EXPECT_EQ (names(), juce::StringArray ({ "Starters", "Potatoes", "Meat", "Synths", "Slow Pads" }));
    // The five defaults are shown although there is no file, and opening the pane must not create
    // one.
    EXPECT_FALSE (ownFile().exists());

    p.addCurrent();
    ASSERT_NE (p.getPrompt(), nullptr);
    EXPECT_TRUE (prompt().isVisible());
    EXPECT_EQ (prompt().getBounds(), p.getLocalBounds());
    EXPECT_EQ (prompt().getPromptLine().getText(), "Arrangement name:");
    EXPECT_EQ (prompt().getEditor().getText(), "Untitled");
    prompt().getOkButton().press(); // the editor left at "Untitled"
    EXPECT_FALSE (prompt().isVisible());
    p.addCurrent();
    answer (TextInputCont::okId, {}); // emptied: stored as "Untitled" too

    ASSERT_EQ (p.getList().getNumEntries(), 7);
    EXPECT_EQ (names()[5], "Untitled");
    EXPECT_EQ (names()[6], "Untitled");
    const auto& added = *p.getList().getEntry (5);
    // The 630 bytes are 300 bytes of head and 330 of state. The 30 characters read at offset 300
    // are therefore the start of the state block, the word that marks it as this program's. The
    // size is asserted first so that the read stays inside the block.
    ASSERT_EQ (added.getSize(), 630u);
    EXPECT_EQ (juce::String (static_cast<const char*> (added.getData()) + 300, 30),
               "QJ7___PluginSettingsVersion100");
    EXPECT_TRUE (p.getList().isModified());
    // Encoded while the pane still lives: after the reset p refers to a destroyed object, so the
    // checks below use this copy and the new pane.
    const auto encoded = p.getList().encodeLibrary();

    // Closing the pane writes the library to its own file; the next pane reads it back exactly.
    pane.reset();
    juce::MemoryBlock written;
    ASSERT_TRUE (ownFile().loadFileAsData (written));
    EXPECT_EQ (written, encoded);
    openPane();
    EXPECT_EQ (pane->getList().encodeLibrary(), encoded);
    EXPECT_FALSE (pane->getList().isModified());
}

TEST_F (LibraryPaneTest, RenameAndDeleteAskFirstAndActOnTheSelection)
{
    auto& p = openPane();
    p.renameSelected(); // nothing selected
    EXPECT_EQ (p.getPrompt(), nullptr);

    select (1);
    p.renameSelected();
    EXPECT_EQ (prompt().getPromptLine().getText(), "Rename Potatoes:");
    EXPECT_EQ (prompt().getEditor().getText(), "Potatoes");
    EXPECT_TRUE (prompt().getEditor().isVisible());
    answer (TextInputCont::okId, {});
    EXPECT_EQ (names()[1], "Potatoes"); // an empty name keeps the old one
    // A rename that changes nothing must not mark the library as modified, or LOAD would ask about
    // changes that don't exist.
    EXPECT_FALSE (p.getList().isModified());

    p.renameSelected();
    answer (TextInputCont::okId, "Pads");
    EXPECT_EQ (names()[1], "Pads");
    EXPECT_TRUE (p.getList().isModified());

    p.deleteSelected();
    EXPECT_EQ (prompt().getPromptLine().getText(), "Delete Pads ?");
    // The question needs no text and has two answers, so the editor that RENAME showed a moment
    // ago has to be hidden again, and NO with it.
    EXPECT_FALSE (prompt().getEditor().isVisible());
    EXPECT_FALSE (prompt().getNoButton().isVisible());
    EXPECT_EQ (prompt().getOkButton().text, "OK");
    answer (TextInputCont::cancelId);
    EXPECT_EQ (p.getList().getNumEntries(), 5);
    p.deleteSelected();
    answer (TextInputCont::okId);
    EXPECT_EQ (names(), juce::StringArray ({ "Starters", "Meat", "Synths", "Slow Pads" }));
    // The entries after the deleted one move up, so index 1 now means "Meat". The selection is
    // dropped instead of passing to it, and a second DELETE can't hit an entry the player did not
    // choose.
    EXPECT_EQ (p.getList().getSelectedEntry(), -1);
}

TEST_F (LibraryPaneTest, ClearAllGoesOnOnlyWhenAskedSaveSucceeds)
{
    auto& p = openPane();
    const struct
    {
        int button;
        juce::File saveAnswer;
        bool cleared;
        const char* why;
    } cases[] = {
        { TextInputCont::cancelId, {}, false, "CANCEL keeps the library" },
        { TextInputCont::okId, {}, false, "YES with the save dialog cancelled keeps it" },
        { TextInputCont::okId, file ("kept.qj7_arrlib"), true, "YES with the library saved clears it" },
        { TextInputCont::noId, {}, true, "NO clears it" },
    };
    for (const auto& c : cases)
    {
        // Each case starts from the five defaults whatever the one before did, so 5 at the end
        // means kept and 0 means cleared.
        p.getList().loadDefaultLibrary();
        // An empty juce::File is a cancelled dialog. It has to be in place before the prompt is
        // answered, because YES goes straight on to the save dialog.
        chooser.nextAnswer = c.saveAnswer;
        p.clearAll();
        EXPECT_EQ (prompt().getPromptLine().getText(), "Save changes?") << c.why;
        answer (c.button);
        settle();
        EXPECT_EQ (p.getList().getNumEntries(), c.cleared ? 0 : 5) << c.why;
    }
    // The library saved before clearing is whole in its file.
    GvtFile saved ({});
    EXPECT_EQ (saved.loadFromFile (file ("kept.qj7_arrlib")).status, GvtFile::LoadStatus::loaded);
    // Comparing with the factory bytes shows that the save was complete before the list was
    // cleared: a save that encoded the list after clearing would have left no entries here.
    EXPECT_EQ (saved.encodeLibrary(), Factory_Presets::getLibraryData());

    // An empty library is cleared without a question; closing the pane then writes the library the
    // player emptied over the own file (the count 0 alone), and the next pane opens empty.
    const auto before = Factory_Presets::getLibraryData();
    // The defaults are put into the file while the pane is open, so the ten zero bytes found later
    // must come from the pane's own write. The list is empty at this point because the last case
    // cleared it.
    ASSERT_TRUE (ownFile().replaceWithData (before.getData(), before.getSize()));
    p.clearAll();
    EXPECT_FALSE (prompt().isVisible());
    pane.reset();
    juce::MemoryBlock after;
    ASSERT_TRUE (ownFile().loadFileAsData (after));
    EXPECT_EQ (after, juce::MemoryBlock (10, true));
    EXPECT_EQ (openPane().getList().getNumEntries(), 0);
}

TEST_F (LibraryPaneTest, LoadAsksOnlyForAModifiedLibraryAndShowsWhatItRead)
{
    auto& p = openPane();
    const auto damaged = file ("damaged.qj7_arrlib");
    auto data = Factory_Presets::getLibraryData();
    data.setSize (1000); // cut inside the second entry
    ASSERT_TRUE (damaged.replaceWithData (data.getData(), data.getSize()));

    // Unmodified: straight to the open dialog.
    chooser.nextAnswer = damaged;
    p.loadLibrary();
    settle();
    ASSERT_EQ (chooser.requests.size(), 1u);
    EXPECT_EQ (chooser.requests[0].title, "Load Arrangements");
    // The entry that the cut runs through counts too, so the 1000 bytes give two arrangements: the
    // first whole and the second cut short.
    EXPECT_EQ (p.getList().getNumEntries(), 2);
    EXPECT_EQ (p.getStatusText(), "damaged.qj7_arrlib is damaged: 2 arrangements loaded.");

    // Modified: the question first; YES with the save cancelled loads nothing.
    p.storeCurrentAs ("Mine");
    p.loadLibrary();
    EXPECT_TRUE (prompt().isVisible());
    // Still one request: no dialog may open before the question is answered.
    EXPECT_EQ (chooser.requests.size(), 1u);
    chooser.nextAnswer = juce::File();
    answer (TextInputCont::okId);
    settle();
    ASSERT_EQ (chooser.requests.size(), 2u);
    EXPECT_TRUE (chooser.requests[1].isSave);
    // Two entries from the damaged file and "Mine" make three. Had the load gone on after the
    // cancelled save, "Mine" would have been lost.
    EXPECT_EQ (p.getList().getNumEntries(), 3);

    // NO loads without saving.
    p.loadLibrary();
    chooser.nextAnswer = ownFile().getSiblingFile ("missing.qj7_arrlib");
    answer (TextInputCont::noId);
    settle();
    EXPECT_EQ (chooser.requests.size(), 3u);
    // The third request is an open dialog, which shows that NO skips the save dialog altogether.
    EXPECT_FALSE (chooser.requests[2].isSave);
}

TEST_F (LibraryPaneTest, ASaveShowsItsResultAndAFailedOneKeepsTheFile)
{
    auto& p = openPane();
    const auto target = file ("live.qj7_arrlib");
    chooser.nextAnswer = target;
    p.saveLibrary();
    ASSERT_TRUE (testutil::pumpUntil ([&p] { return p.getStatusText().isNotEmpty(); }));
    EXPECT_EQ (p.getStatusText(), "Saved 5 arrangements to live.qj7_arrlib.");
    // The size of the five defaults as a file. The same number after the failed save below shows
    // that the sixth entry didn't get in and that the file was not cut.
    EXPECT_EQ (target.getSize(), 3205);

    p.storeCurrentAs ("Extra");
    p.saveLibrary();
    {
        // saveLibrary has returned by now, but the file is written while messages run, so the
        // failure has to cover the pumping and not the call.
        testutil::FailingWrites failing;
        // Waiting for any text could end at once on the "Saved" line of the first save, so the
        // wait is for the start of the failure text.
        ASSERT_TRUE (testutil::pumpUntil ([&p] { return p.getStatusText().startsWith ("Could not"); }));
    }
    EXPECT_EQ (p.getStatusText(), "Could not save live.qj7_arrlib: nothing was written.");
    EXPECT_EQ (target.getSize(), 3205);
    EXPECT_TRUE (p.getList().isModified());

    const auto image = testutil::pictureWithProgramLook (p);
    testutil::writePictureToBuildFolder (image, "library_pane_save_failed.png");
    // The separating line runs through y = 5, while y = 2 above it must still be bare background.
    EXPECT_EQ (image.getPixelAt (250, 5).getARGB(), LibClass::lineColour);
    EXPECT_EQ (image.getPixelAt (250, 2).getARGB(), LibClass::backgroundColour);
}

TEST_F (LibraryPaneTest, ADamagedOwnFileIsKeptWholeBesideTheLibraryWrittenOverIt)
{
    const auto damaged = libraryWithADamagedThirdLength();
    // A 10-byte count and three entries of 350 bytes: 10 + 3 x 350 = 1060. The damage is in the
    // third entry's length, so the first two can still be read.
    ASSERT_EQ (damaged.getSize(), 1060u);
    ownFile().getParentDirectory().createDirectory();
    ASSERT_TRUE (ownFile().replaceWithData (damaged.getData(), damaged.getSize()));
    const auto kept = ownFile().getSiblingFile ("Library (damaged).qj7_arrlib");

    auto& p = openPane();
    EXPECT_EQ (names(), juce::StringArray ({ "Keys", "Strings" }));
    EXPECT_EQ (p.getStatusText(),
               "Library.qj7_arrlib is damaged: 2 arrangements loaded. The file stays as it "
               "is; if the library is written there as the window closes, the whole file is "
               "first kept as Library (damaged).qj7_arrlib.");
    EXPECT_FALSE (kept.exists()) << "nothing moves before the library is written";

    // The status line shows it from the start.
    p.setSize (1024, 676);
    const auto image = testutil::drawWithProgramLook (
        [&p] { return p.createComponentSnapshot (p.getLocalBounds(), true, 1.0f); });
    testutil::writePictureToBuildFolder (image, "library_pane_damaged_own_file.png");
    // The snapshot has scale 1, so the pane's coordinates are those of the picture. One pixel in
    // the exact status colour within the first 40 columns is enough to show that text was drawn;
    // both loops stop there.
    const auto status = p.statusBounds();
    bool statusDrawn = false;
    for (int x = status.getX(); x < status.getX() + 40 && !statusDrawn; ++x)
        for (int y = status.getY(); y < status.getBottom() && !statusDrawn; ++y)
            statusDrawn = image.getPixelAt (x, y).getARGB() == LibClass::statusColour;
    EXPECT_TRUE (statusDrawn);

    // Leaving writes the two entries read, and the damaged file stays whole beside them.
    pane.reset();
    // The count and the two entries that could be read: 10 + 2 x 350 = 710 bytes. The third is
    // left to the file kept aside.
    EXPECT_EQ (ownFile().getSize(), 710);
    juce::MemoryBlock keptBytes;
    ASSERT_TRUE (kept.loadFileAsData (keptBytes));
    EXPECT_EQ (keptBytes, damaged);
    EXPECT_TRUE (messages.isEmpty());

    // The library written is whole: the next pane loads it without a word, and moves nothing.
    openPane();
    EXPECT_EQ (names(), juce::StringArray ({ "Keys", "Strings" }));
    EXPECT_TRUE (pane->getStatusText().isEmpty());
    pane.reset();
    // The name "Library (damaged)" is taken by now, so a second file kept aside would appear under
    // this numbered name.
    EXPECT_FALSE (ownFile().getSiblingFile ("Library (damaged) (2).qj7_arrlib").exists());
}

TEST_F (LibraryPaneTest, AFailedWriteOverADamagedOwnFilePutsTheDamagedFileBackUnderItsName)
{
    // The damaged file is moved aside before the write (a rename, which a full disk still allows);
    // when the write then fails, nothing may be left missing under the library's name.
    const auto damaged = libraryWithADamagedThirdLength();
    ownFile().getParentDirectory().createDirectory();
    ASSERT_TRUE (ownFile().replaceWithData (damaged.getData(), damaged.getSize()));

    // The third entry is what the failed write would lose. It goes into no file before the second
    // pane closes, so finding it later proves that it was carried over in memory.
    openPane().storeCurrentAs ("Third");
    {
        // The pane writes from its destructor, so the reset has to happen while the failure is in
        // force.
        testutil::FailingWrites failing;
        pane.reset();
    }
    juce::MemoryBlock ownBytes;
    ASSERT_TRUE (ownFile().loadFileAsData (ownBytes)) << "no file under the library's name";
    EXPECT_EQ (ownBytes, damaged);
    // The file was moved back, not copied: no second one may be left under the other name.
    EXPECT_FALSE (ownFile().getSiblingFile ("Library (damaged).qj7_arrlib").exists());
    ASSERT_EQ (messages.size(), 1);
    EXPECT_EQ (messages[0], "Library not saved: The library could not be written to " +
                                ownFile().getFullPathName() +
                                ". The file keeps what it held before: the changes made in the library "
                                "window are not in it.");

    // The next pane opens with the library left behind, not the file, and keeps the same damaged
    // file aside again before it writes.
    openPane();
    // "Keys" and "Strings" could also have come from the damaged file, but "Third" could not.
    EXPECT_EQ (names(), juce::StringArray ({ "Keys", "Strings", "Third" }));
    EXPECT_EQ (pane->getStatusText(), "The library here could not be written to Library.qj7_arrlib as the "
                                      "window last closed: it is written there as this window closes.");
    pane.reset();
    juce::MemoryBlock keptBytes;
    ASSERT_TRUE (ownFile().getSiblingFile ("Library (damaged).qj7_arrlib").loadFileAsData (keptBytes));
    EXPECT_EQ (keptBytes, damaged);
    GvtFile written ({});
    EXPECT_EQ (written.loadFromFile (ownFile()).status, GvtFile::LoadStatus::loaded);
    EXPECT_EQ (written.getNumEntries(), 3);
    // Still the one message of the failed close: this close succeeds and has nothing to report.
    EXPECT_EQ (messages.size(), 1);
}

TEST_F (LibraryPaneTest, AFailedWriteAsThePaneGoesIsShownAndKeepsTheFile)
{
    // The first pane closes normally, which leaves a whole own file. The failing write after it
    // thus meets an undamaged file, unlike in the test above.
    openPane().storeCurrentAs ("First");
    pane.reset();
    const auto before = ownFile().loadFileAsString();
    ASSERT_TRUE (before.isNotEmpty());
    ASSERT_TRUE (messages.isEmpty());

    openPane().storeCurrentAs ("Second");
    {
        testutil::FailingWrites failing;
        pane.reset();
    }
    // The file must hold the library with "First" exactly as before, neither cut nor half
    // replaced.
    EXPECT_EQ (ownFile().loadFileAsString(), before);
    ASSERT_EQ (messages.size(), 1);
    EXPECT_TRUE (messages[0].startsWith ("Library not saved: "));
    EXPECT_TRUE (messages[0].contains (ownFile().getFullPathName()));
    EXPECT_TRUE (messages[0].contains ("changes made in the library window are not in it"));
}

TEST_F (LibraryPaneTest, PreviewShowsTheSelectedEntrysPrograms)
{
    auto& p = openPane();
    // A default entry holds no programs of this program: 16 rows of program 0, which no bank holds.
    select (0);
    auto& preview = p.getPreview();
    EXPECT_TRUE (preview.isVisible());
    EXPECT_EQ (preview.title, "Starters");
    EXPECT_EQ (preview.getBounds(), juce::Rectangle<int> (364, 10, 280, 520));
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (preview.numberTexts[i], "0000");
        EXPECT_EQ (preview.nameTexts[i], "");
    }

    processor->getHub().storeParameterValue (zone1Program, 42);
    // Neighbouring rows of the preview take their programs from parameters 16 apart, so
    // zone1Program + 16 belongs to row 1. Both values are set before storeCurrentAs because the
    // entry takes the settings as they are at that moment.
    processor->getHub().storeParameterValue (zone1Program + 16, 1234);
    p.storeCurrentAs ("Mine");
    select (5);
    EXPECT_EQ (preview.title, "Mine");
    EXPECT_EQ (preview.numberTexts[0], "0042");
    EXPECT_EQ (preview.numberTexts[1], "1234");
}

TEST_F (LibraryPaneTest, ApplyPutsOnlyThisProgramsArrangementsIntoEffect)
{
    auto& p = openPane();
    processor->getHub().storeParameterValue (zone1Program, 42);
    p.storeCurrentAs ("Mine");
    // Moves the setting away from the stored 42, so that 5 afterwards means nothing was applied
    // and 42 means the entry was.
    processor->getHub().storeParameterValue (zone1Program, 5);

    // A default entry carries another program's word: nothing changes.
    select (0);
    p.applySelected();
    EXPECT_EQ (zoneProgram(), 5);

    // An entry whose state block is cut short after the word is refused by the processor.
    auto cut = *p.getList().getEntry (5);
    // cut is a copy, so shortening it leaves entry 5 whole for the last step. It keeps the
    // 300-byte head and 60 bytes of state: the 30-character word and 30 bytes after it. The word
    // alone must not be enough for the entry to be applied.
    cut.setSize (300 + 60);
    p.getList().addEntry ("Cut", getEntryStateBlock (cut));
    // "Mine" went in at 5 behind the defaults, so the cut entry added after it is 6.
    select (6);
    p.applySelected();
    EXPECT_EQ (zoneProgram(), 5);

    select (5);
    // The whole entry comes last, as proof that the two refusals were due to the entries and not
    // to APPLY doing nothing.
    p.applySelected();
    settle();
    EXPECT_EQ (zoneProgram(), 42);
}

namespace
{
const juce::MemoryBlock emptyLibrary (10, true); // the count 0 alone
const char* const keptName = "Library (damaged).qj7_arrlib";

// A library of one entry, "Solo".
juce::MemoryBlock libraryOfOneEntry()
{
    // The layout of a library file: the number of entries first, then one block for each. Here
    // that is the number 1 and a block with "Solo" and 40 zero bytes of state.
    juce::MemoryBlock data = GvtFile::encodeNumber (1);
    const auto block =
        GvtFile::encodeBlock (makeLibraryEntry (juce::MemoryBlock (40, true), "Solo", 0, 0, 0));
    data.append (block.getData(), block.getSize());
    return data;
}
} // namespace

TEST_F (LibraryPaneTest, ALibraryEmptiedInThePaneIsWrittenEmptyAndTheNextPaneOpensEmpty)
{
    const auto damaged = libraryWithADamagedThirdLength();
    // Each case gives the file the pane opens on, the way to empty the library, and what must be
    // left behind. An empty ownBefore means no file, so the pane opens on the defaults; an empty
    // keptAs means that nothing may be kept aside.
    const struct
    {
        const char* road;
        juce::MemoryBlock ownBefore; // none: no own file, the pane opens on the default library
        std::function<void (LibraryPaneTest&)> empty;
        juce::String status;      // the status line once the library is empty
        juce::MemoryBlock keptAs; // what the damaged own file kept aside holds; none: no such file
    } cases[] = {
        { "CLEAR ALL, NO, over the default library",
          {},
          [] (LibraryPaneTest& t)
          {
              t.pane->clearAll();
              t.answer (TextInputCont::noId);
          },
          {},
          {} },
        { "CLEAR ALL, YES: saved to a file chosen, then cleared",
          Factory_Presets::getLibraryData(),
          [] (LibraryPaneTest& t)
          {
              t.chooser.nextAnswer = t.file ("kept.qj7_arrlib");
              t.pane->clearAll();
              t.answer (TextInputCont::okId);
          },
          "Saved 5 arrangements to kept.qj7_arrlib.",
          {} },
        { "DELETE of the last entry",
          libraryOfOneEntry(),
          [] (LibraryPaneTest& t)
          {
              t.select (0);
              t.pane->deleteSelected();
              t.answer (TextInputCont::okId);
          },
          {},
          {} },
        { "CLEAR ALL over a damaged own file, which is kept aside first", damaged,
          [] (LibraryPaneTest& t)
          {
              t.pane->clearAll();
              t.answer (TextInputCont::noId);
          },
          "Library.qj7_arrlib is damaged: 2 arrangements loaded. The file stays as it is; if the library is "
          "written there as the window closes, the whole file is first kept as Library (damaged).qj7_arrlib.",
          damaged },
    };
    const auto kept = ownFile().getSiblingFile (keptName);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.road);
        // The round before left an empty library here and perhaps a damaged file beside it. Both
        // have to go, or the pane would open empty and an old kept file could pass for a new one.
        ownFile().deleteFile();
        kept.deleteFile();
        if (!c.ownBefore.isEmpty())
            ASSERT_TRUE (ownFile().replaceWithData (c.ownBefore.getData(), c.ownBefore.getSize()));
        ASSERT_GT (openPane().getList().getNumEntries(), 0);
        c.empty (*this);
        settle();
        ASSERT_EQ (pane->getList().getNumEntries(), 0);
        EXPECT_EQ (pane->getStatusText(), c.status);

        pane.reset();
        juce::MemoryBlock written;
        ASSERT_TRUE (ownFile().loadFileAsData (written));
        EXPECT_EQ (written, emptyLibrary);
        juce::MemoryBlock keptBytes;
        // Loading returns false when there is no such file and then leaves keptBytes empty, so
        // these two checks serve the cases with a kept file and those without.
        EXPECT_EQ (kept.loadFileAsData (keptBytes), !c.keptAs.isEmpty());
        EXPECT_EQ (keptBytes, c.keptAs);
        EXPECT_TRUE (messages.isEmpty());

        // The next pane opens empty without a word: no defaults, nothing damaged.
        EXPECT_EQ (openPane().getList().getNumEntries(), 0);
        EXPECT_EQ (pane->getList().getRowCount(), 0);
        EXPECT_TRUE (pane->getStatusText().isEmpty());
        EXPECT_FALSE (pane->getPreview().isVisible());
        // The pane must be gone before the next round deletes and replaces the files it works on.
        pane.reset();
    }
}

// The counterpart of the test above: there the player emptied a library that had entries, so it is
// written. Here the file already holds the empty library, and CLEAR ALL of nothing is no change.
TEST_F (LibraryPaneTest, ALibraryEmptyFromTheStartWritesNothingAsThePaneGoes)
{
    const struct
    {
        const char* own;
        std::function<void (const juce::File&)> write;
        std::function<void (LibraryPaneTest&)> road;
        juce::String status;
    } cases[] = {
        { "the empty library, untouched",
          [] (const juce::File& f) { EXPECT_TRUE (f.replaceWithData (emptyLibrary.getData(), 10)); },
          nullptr,
          {} },
        { "the empty library, CLEAR ALL of it",
          [] (const juce::File& f) { EXPECT_TRUE (f.replaceWithData (emptyLibrary.getData(), 10)); },
          [] (LibraryPaneTest& t) { t.pane->clearAll(); },
          {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.own);
        ownFile().getParentDirectory().createDirectory();
        c.write (ownFile());
        const auto sizeBefore = ownFile().getSize();
        EXPECT_EQ (openPane().getList().getNumEntries(), 0);
        EXPECT_EQ (pane->getStatusText(), c.status);
        if (c.road != nullptr)
            c.road (*this);
        {
            // A write tried now would fail and be shown.
            testutil::FailingWrites failing;
            // An unchanged file alone would not show that no write took place, since the same ten
            // bytes might have been written again. With writes failing, an attempt would add a
            // message, and the check below would catch it.
            pane.reset();
        }
        EXPECT_TRUE (messages.isEmpty());
        EXPECT_EQ (ownFile().getSize(), sizeBefore);
        EXPECT_FALSE (ownFile().getSiblingFile (keptName).exists());
    }
}

// An own file that could not be read whole is written as the pane goes, the old file kept whole
// beside it first, whether it gave the pane arrangements (cut short) or none at all (noise, too
// large to read): one rule, so that the status line's promise holds for both.
TEST_F (LibraryPaneTest, AnOwnFileNotReadWholeIsWrittenAsThePaneGoesAlsoWhenItGaveNoArrangement)
{
    juce::MemoryBlock countAndAByte (emptyLibrary);
    // Eleven bytes: the count 0 and one more. The ten zero bytes alone are a whole empty library
    // and are left as they are, but with anything after them the file counts as not read whole and
    // is kept aside.
    countAndAByte.append ("x", 1);
    const auto damaged = libraryWithADamagedThirdLength();
    // The lambdas hold countAndAByte and damaged by reference, so both are declared before the
    // table and outlive it.
    const struct
    {
        const char* own;
        std::function<void (const juce::File&)> write;
        int entries; // what the pane opens with, and writes
        juce::String status;
    } cases[] = {
        { "the count 0 with a byte after it",
          [&countAndAByte] (const juce::File& f)
          { EXPECT_TRUE (f.replaceWithData (countAndAByte.getData(), countAndAByte.getSize())); },
          0,
          "Library.qj7_arrlib holds no arrangements: nothing was loaded. The file stays as it is; if the "
          "library is written there as the window closes, the whole file is first kept as "
          "Library (damaged).qj7_arrlib." },
        { "noise", [] (const juce::File& f) { EXPECT_TRUE (f.replaceWithText ("no library here")); }, 0,
          "Library.qj7_arrlib holds no arrangements: nothing was loaded. The file stays as it is; if the "
          "library is written there as the window closes, the whole file is first kept as "
          "Library (damaged).qj7_arrlib." },
        { "a file too large to read", [] (const juce::File& f) { writeOversizedFile (f); }, 0,
          "Library.qj7_arrlib could not be read: nothing was loaded. The file stays as it is; if the library "
          "is written there as the window closes, the whole file is first kept as "
          "Library (damaged).qj7_arrlib." },
        { "cut short",
          [&damaged] (const juce::File& f)
          { EXPECT_TRUE (f.replaceWithData (damaged.getData(), damaged.getSize())); },
          2,
          "Library.qj7_arrlib is damaged: 2 arrangements loaded. The file stays as it is; if the library is "
          "written there as the window closes, the whole file is first kept as Library "
          "(damaged).qj7_arrlib." },
    };
    const auto kept = ownFile().getSiblingFile (keptName);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.own);
        ownFile().deleteFile();
        kept.deleteFile();
        ownFile().getParentDirectory().createDirectory();
        c.write (ownFile());
        const auto sizeBefore = ownFile().getSize();
        EXPECT_EQ (openPane().getList().getNumEntries(), c.entries);
        EXPECT_EQ (pane->getStatusText(), c.status);
        // Encoded before the pane goes, for comparison with the file. The option makes a list
        // without entries encode as the count 0, which the three cases with no entries need.
        const auto library = pane->getList().encodeLibrary (GvtFile::WhenEmpty::writeEmptyLibrary);

        pane.reset();
        EXPECT_TRUE (messages.isEmpty()) << messages.joinIntoString ("\n");
        // Nothing was changed in the pane, yet it writes: having opened on a file not read whole
        // is reason enough. The old file's size is compared here; its bytes are compared in the
        // tests of the damaged file above.
        EXPECT_EQ (kept.getSize(), sizeBefore) << "kept whole";
        juce::MemoryBlock written;
        ASSERT_TRUE (ownFile().loadFileAsData (written));
        EXPECT_EQ (written, library);
        // The next pane opens on what was written, without a word.
        EXPECT_EQ (openPane().getList().getNumEntries(), c.entries);
        // An empty status line shows that the file now written reads as whole, also where it holds
        // no entries.
        EXPECT_TRUE (pane->getStatusText().isEmpty());
        pane.reset();
    }
}
