// The library manager's own files in the data folder, as the player meets them when they could not
// be read whole: the status line says from the start what was taken from the file and what becomes
// of it, and a file the window could not read is never written over without a copy beside it.

#include "library/LibraryManagerOnScreen.h"
#include "support/LibraryFiles.h"

namespace
{
const juce::String bankName = "qj7PresetBank.dat";
const char* const slot6Name = "Stage Set";
const char* const slot40Name = "Far Slot";
// The name of a slot of the default bank past the first five: the blank template, 24 "-".
const juce::String blankName = juce::String::repeatedString ("-", 24);

// The preset bank file as an earlier session left it: slot 6 (index 5, the list counts from 1) named
// "Stage Set", slot 40 "Far Slot", the others the defaults.
juce::MemoryBlock savedBankFile()
{
    VorpexAudioProcessor earlier;
    earlier.getPlugBank().renameRecord (5, slot6Name);
    earlier.getPlugBank().renameRecord (39, slot40Name);
    return Plugin_File::buildBankFile (earlier);
}

juce::MemoryBlock noise (size_t size)
{
    juce::MemoryBlock bytes (size);
    juce::Random (7).fillBitsRandomly (bytes.getData(), bytes.getSize());
    return bytes;
}

class DamagedOwnFilesOnScreen : public LibraryManagerOnScreen
{
public:
    static juce::File bankFile() { return Plugin_File::getPresetBankListFile(); }
    static juce::File libraryFile() { return Lib_Manager_Comp::getLibraryFile(); }
    // The copies kept beside the own files: the first, and the second when the first is taken.
    static juce::File bankKept (int copy)
    {
        return bankFile().getSiblingFile (copy == 1 ? "qj7PresetBank (damaged).dat"
                                                    : "qj7PresetBank (damaged) (2).dat");
    }
    static juce::File libraryKept() { return libraryFile().getSiblingFile ("Library (damaged).qj7_arrlib"); }
    // Where a bank file another instance saved is kept: a bank file, which LOAD BANK offers.
    static juce::File anotherKept()
    {
        return bankFile().getSiblingFile ("qj7PresetBank (another instance).fxb");
    }
    // What the box says when the other instance's bank was kept: the advice names the folder to open
    // in LOAD BANK's chooser and the file to choose there.
    static juce::String anotherKeptBox()
    {
        return "Another preset bank kept: Another instance of the program saved its preset bank to " +
               bankFile().getFullPathName() + " after this one read it. That bank is kept whole as " +
               anotherKept().getFullPathName() + ", and this instance's preset bank was written to " +
               bankFile().getFullPathName() +
               ". To use the other bank, press LOAD BANK in the PRESET BANK pane, open the folder \"Vorpex "
               "QJ 7\" and choose qj7PresetBank (another instance).fxb; LOAD BANK first offers to save this "
               "instance's bank to a file of its own.";
    }
    // The file of an earlier session, the pane opened over it, another instance (a plug-in in a host,
    // say) reading the file, changing slot 10 to "Other Save" and saving it, and then slot 8 renamed
    // "Here" in this pane, which DONE closes.
    void closeOverAnotherInstancesSave()
    {
        put (bankFile(), savedBankFile());
        startAgain();
        auto& pane = openPresetBank();
        {
            VorpexAudioProcessor other;
            Plugin_File otherList (&other, {});
            other.getPlugBank().renameRecord (9, "Other Save");
        }
        ASSERT_EQ (slotNameIn (bankFile(), 9), "Other Save");
        renameSlot (pane, 7, "Here");
        closeWithDone();
    }
    // The names of the files a chooser given the request lists in the folder, as the file browser
    // reads them with the request's filter.
    juce::StringArray listedBy (const FileMan::DialogRequest& request, const juce::File& folder)
    {
        juce::WildcardFileFilter filter (request.filter, "*", "chooser");
        juce::TimeSliceThread thread ("chooser listing");
        thread.startThread();
        juce::StringArray names;
        {
            juce::DirectoryContentsList list (&filter, thread);
            list.setDirectory (folder, true, true);
            EXPECT_TRUE (testutil::pumpUntil ([&list] { return !list.isStillLoading(); }));
            for (int i = 0; i < list.getNumFiles(); ++i)
                names.add (list.getFile (i).getFileName());
        }
        thread.stopThread (1000);
        return names;
    }

    static void put (const juce::File& f, const juce::MemoryBlock& bytes)
    {
        ASSERT_TRUE (f.getParentDirectory().createDirectory());
        // Given no bytes, replaceWithData deletes the file: an empty file is made afresh.
        ASSERT_TRUE (bytes.isEmpty() ? f.deleteFile() && f.create().wasOk()
                                     : f.replaceWithData (bytes.getData(), bytes.getSize()));
        ASSERT_EQ (f.getSize(), (juce::int64) bytes.getSize());
    }
    static juce::MemoryBlock contentOf (const juce::File& f)
    {
        juce::MemoryBlock bytes;
        EXPECT_TRUE (f.loadFileAsData (bytes)) << f.getFullPathName();
        return bytes;
    }
    // A new start of the program: a processor that has not seen the data folder's files yet.
    void startAgain()
    {
        window.reset();
        processor = std::make_unique<VorpexAudioProcessor>();
    }
    Plugin_Bank& openPresetBank()
    {
        openManager();
        click (manager().getPresetBankTab());
        EXPECT_NE (manager().getPresetBankPane(), nullptr);
        return *manager().getPresetBankPane();
    }
    juce::String slotName (int slot) { return processor->getPlugBank().getRecordName (slot).trim(); }
    // Chooses the slot's row and renames it through RENAME and the prompt's OK.
    void renameSlot (Plugin_Bank& pane, int slot, const char* name)
    {
        clickRow (pane.getList(), slot);
        askAndAnswer (Plugin_Bank::renameCommand, TextInputCont::okId, name) (*this, pane);
        EXPECT_EQ (slotName (slot), name);
    }
    // The slot's name in a bank file.
    static juce::String slotNameIn (const juce::File& f, int slot)
    {
        VorpexAudioProcessor reader;
        const auto state = Plugin_File::parseBankFile (contentOf (f));
        EXPECT_TRUE (reader.restoreBankState (state.getData(), (int) state.getSize())) << f.getFullPathName();
        return reader.getPlugBank().getRecordName (slot).trim();
    }

    // The status line is painted whole: the pane's status colour on each of the lines the text
    // takes, and nothing drawn below the last.
    void expectStatusPainted (ArrangementPane& pane, const juce::Image& managerPicture, int lines)
    {
        const auto status = manager().getLocalArea (&pane, pane.statusBounds());
        const auto inkOnLine = [&] (int line)
        {
            int ink = 0;
            for (int y = status.getY() + line * ArrangementPane::statusLineHeight;
                 y < status.getY() + (line + 1) * ArrangementPane::statusLineHeight; ++y)
                for (int x = status.getX(); x < status.getRight(); ++x)
                    ink += managerPicture.getPixelAt (x, y).getARGB() != ArrangementPane::backgroundColour
                               ? 1
                               : 0;
            return ink;
        };
        for (int line = 0; line < ArrangementPane::statusMaxLines; ++line)
            EXPECT_EQ (inkOnLine (line) > 0, line < lines) << "status line " << line + 1;
    }
};
} // namespace

TEST_F (DamagedOwnFilesOnScreen, APresetBankFileNotReadWholeIsNamedAndKeptBesideTheBankWrittenThere)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    const auto saved = savedBankFile();
    ASSERT_EQ (saved.getSize(), (size_t) Plugin_File::bankFileSize);
    const juce::String keptTail =
        " The file stays as it is; if the bank is written there as this pane closes, "
        "the whole file is first kept as qj7PresetBank (damaged).dat.";
    const struct
    {
        const char* what;
        juce::MemoryBlock bytes;
        juce::String status;
        juce::String slot6After; // slot 6's name in the pane and then in the bank file written
    } cases[] = {
        // 160 header bytes and the state's 27, then 31 whole records of 300 and part of the 32nd.
        { "cut to half", juce::MemoryBlock (saved.getData(), saved.getSize() / 2),
          bankName + " is damaged: slots 1 to 31 loaded from it." + keptTail, slot6Name },
        { "one byte", juce::MemoryBlock (saved.getData(), 1),
          bankName + " could not be read: nothing was loaded." + keptTail, blankName },
        { "nothing", {}, bankName + " could not be read: nothing was loaded." + keptTail, blankName },
        { "noise", noise (saved.getSize()), bankName + " could not be read: nothing was loaded." + keptTail,
          blankName },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        startAgain();
        bankFile().deleteFile();
        bankKept (1).deleteFile();
        put (bankFile(), c.bytes);

        auto& pane = openPresetBank();
        EXPECT_EQ (pane.getStatusText(), c.status);
        EXPECT_EQ (slotName (5), c.slot6After);
        EXPECT_EQ (slotName (39), blankName) << "a slot the damaged file does not hold keeps the bank's";
        EXPECT_FALSE (bankKept (1).exists()) << "nothing moves before the bank is written";
        const auto picture = testutil::pictureWithProgramLook (manager());
        if (c.bytes.getSize() == saved.getSize() / 2)
            testutil::writePictureToBuildFolder (picture, "library_manager_damaged_preset_bank.png");
        expectStatusPainted (pane, picture, 2);

        // Opening and closing the manager: the bank goes to the file, the damaged file beside it.
        closeWithDone();
        EXPECT_EQ (contentOf (bankKept (1)), c.bytes);
        const auto written = contentOf (bankFile());
        ASSERT_EQ (written.getSize(), (size_t) Plugin_File::bankFileSize);
        VorpexAudioProcessor reader;
        ASSERT_TRUE (reader.restoreBankState (Plugin_File::parseBankFile (written).getData(),
                                              VorpexAudioProcessor::bankStateSize));
        EXPECT_EQ (reader.getPlugBank().getRecordName (5).trim(), c.slot6After);

        // The file written is whole: the next start reads it without a word and moves nothing.
        startAgain();
        EXPECT_TRUE (openPresetBank().getStatusText().isEmpty());
        EXPECT_EQ (slotName (5), c.slot6After);
        closeWithDone();
        EXPECT_FALSE (bankKept (2).exists());
    }

    // A second damaged file is kept beside the first copy, never over it.
    const auto firstCopy = contentOf (bankKept (1));
    const juce::MemoryBlock cut (saved.getData(), 5000);
    put (bankFile(), cut);
    startAgain();
    EXPECT_TRUE (openPresetBank().getStatusText().endsWith ("kept as qj7PresetBank (damaged) (2).dat."));
    closeWithDone();
    EXPECT_EQ (contentOf (bankKept (1)), firstCopy);
    EXPECT_EQ (contentOf (bankKept (2)), cut);
}

TEST_F (DamagedOwnFilesOnScreen, AFailedWriteOverADamagedPresetBankFileLeavesItUnderItsName)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    const auto saved = savedBankFile();
    const juce::MemoryBlock half (saved.getData(), saved.getSize() / 2);
    put (bankFile(), half);
    startAgain();
    openPresetBank();
    ASSERT_EQ (slotName (5), slot6Name);
    {
        // The damaged file is moved aside (a rename, which a full disk allows), then the write fails.
        testutil::FailingWrites failing;
        closeWithDone();
    }
    EXPECT_EQ (contentOf (bankFile()), half) << "the damaged file is back under its own name";
    EXPECT_FALSE (bankKept (1).exists());
    // The bank's write failed; the library, unchanged, was not written at all, so DONE tells of the
    // bank alone, in one box.
    ASSERT_EQ (messages.size(), 1) << messages.joinIntoString ("\n");
    EXPECT_TRUE (messages[0].startsWith ("Preset bank not saved: The preset bank could not be written to " +
                                         bankFile().getFullPathName()))
        << messages[0];
    EXPECT_FALSE (messages[0].contains ("library could not be written")) << messages[0];
    EXPECT_FALSE (libraryFile().exists());
    messages.clear();

    // The bank here keeps what it took and is not read over again; the next close writes it, with
    // the copy kept.
    auto& pane = openPresetBank();
    EXPECT_EQ (slotName (5), slot6Name);
    EXPECT_EQ (pane.getStatusText(),
               bankName +
                   " is not a whole bank: the arrangements here were kept. The file stays as it is; if the "
                   "bank is written there as this pane closes, the whole file is first kept as "
                   "qj7PresetBank (damaged).dat.");
    closeWithDone();
    EXPECT_EQ (contentOf (bankKept (1)), half);
    EXPECT_EQ (contentOf (bankFile()).getSize(), (size_t) Plugin_File::bankFileSize);
}

TEST_F (DamagedOwnFilesOnScreen, TheLibraryStatusSaysTheDamagedFileIsKeptOnlyWhenTheLibraryIsWritten)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    const juce::String keptTail = " The file stays as it is; if the library is written there as the window "
                                  "closes, the whole file is first kept as Library (damaged).qj7_arrlib.";
    const auto damaged = libraryWithADamagedThirdLength();
    const auto notes = testutil::text ("no library here");
    // A whole library of two entries with a megabyte of other bytes behind it (a file overwritten
    // past its end): the entries read, the rest is damage.
    auto withTail = GvtFile::encodeNumber (2);
    for (const auto* name : { "Keys", "Strings" })
    {
        const auto block =
            GvtFile::encodeBlock (makeLibraryEntry (juce::MemoryBlock (40, true), name, 0, 0, 0));
        withTail.append (block.getData(), block.getSize());
    }
    const auto tail = noise ((size_t) 1 << 20);
    withTail.append (tail.getData(), tail.getSize());
    const struct
    {
        const char* what;
        juce::MemoryBlock own;
        bool addCurrent; // the player stores the current arrangement before DONE
        juce::String status;
        int entriesWritten;
    } cases[] = {
        { "damaged, closed without a change: the entries read are written", damaged, false,
          "Library.qj7_arrlib is damaged: 2 arrangements loaded." + keptTail, 2 },
        { "not a library, closed without a change: the empty library is written", notes, false,
          "Library.qj7_arrlib holds no arrangements: nothing was loaded." + keptTail, 0 },
        { "not a library, ADD CURRENT then DONE", notes, true,
          "Library.qj7_arrlib holds no arrangements: nothing was loaded." + keptTail, 1 },
        { "bytes after the last entry, closed without a change", withTail, false,
          "Library.qj7_arrlib is damaged: 2 arrangements loaded." + keptTail, 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        libraryKept().deleteFile();
        put (libraryFile(), c.own);
        auto& pane = *openManager().getLibraryPane();
        EXPECT_EQ (pane.getStatusText(), c.status);
        const auto picture = testutil::pictureWithProgramLook (manager());
        if (!c.addCurrent && c.own == notes)
            testutil::writePictureToBuildFolder (picture, "library_manager_unreadable_library.png");
        if (c.own.getSize() == withTail.getSize())
            testutil::writePictureToBuildFolder (picture, "library_manager_library_with_bytes_after.png");
        expectStatusPainted (pane, picture, 2);
        if (c.addCurrent)
            askAndAnswer (LibClass::addCurrentCommand, TextInputCont::okId, storedName) (*this, pane);

        closeWithDone();
        // Written, also when the file gave no arrangement: the old file kept whole beside it first.
        EXPECT_EQ (contentOf (libraryKept()), c.own);
        GvtFile written ({});
        EXPECT_EQ (written.loadFromFile (libraryFile()).status, GvtFile::LoadStatus::loaded);
        EXPECT_EQ (written.getNumEntries(), c.entriesWritten);
        EXPECT_TRUE (messages.isEmpty());
    }
}

// An own bank file larger than the reader takes is not read, and is written over at close with the
// whole file kept beside it, as the status line says; the slot the player set is in the new file.
// (Too large stands for every file the reader can not take: one without read permission would be
// read anyway by tests that run as root.)
TEST_F (DamagedOwnFilesOnScreen, APresetBankFileTooLargeToReadIsKeptAsideAndTheBankWrittenAtClose)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    auto withTail = savedBankFile();
    const juce::MemoryBlock megabytes ((size_t) 4 << 20, true);
    withTail.append (megabytes.getData(), megabytes.getSize());
    const juce::String status =
        bankName + " could not be read: nothing was loaded. The file stays as it is; if the bank is "
                   "written there as this pane closes, the whole file is first kept as "
                   "qj7PresetBank (damaged).dat.";
    const struct
    {
        const char* what;
        std::function<void()> make;
        juce::int64 size;
    } cases[] = {
        { "a bank with megabytes after it", [&withTail] { put (bankFile(), withTail); },
          (juce::int64) withTail.getSize() },
        { "a sparse file one byte larger than the reader takes",
          []
          {
              ASSERT_TRUE (bankFile().getParentDirectory().createDirectory());
              ASSERT_TRUE (bankFile().create());
              std::error_code error;
              std::filesystem::resize_file (bankFile().getFullPathName().toStdString(),
                                            (std::uintmax_t) Plugin_File::maxReadableFileSize + 1, error);
              ASSERT_FALSE (error) << error.message();
          },
          Plugin_File::maxReadableFileSize + 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        startAgain();
        bankFile().deleteFile();
        bankKept (1).deleteFile();
        c.make();

        auto& pane = openPresetBank();
        EXPECT_EQ (pane.getStatusText(), status);
        renameSlot (pane, 2, "Set Live");
        closeWithDone();
        EXPECT_TRUE (messages.isEmpty()) << messages.joinIntoString ("\n");
        EXPECT_EQ (bankKept (1).getSize(), c.size) << "the file is kept whole";
        ASSERT_EQ (bankFile().getSize(), (juce::int64) Plugin_File::bankFileSize) << "the bank is written";
        EXPECT_EQ (slotNameIn (bankFile(), 2), "Set Live");

        // The next start reads the slot from the file written, without a word.
        startAgain();
        EXPECT_TRUE (openPresetBank().getStatusText().isEmpty());
        EXPECT_EQ (slotName (2), "Set Live");
        closeWithDone();
    }
}

// Another instance saved the preset bank after this one read it: neither bank is lost. As the pane
// closes, the file the other instance saved is kept whole beside the own file under a name of its
// own, and this instance's bank is written there; the player is told once, and where the other bank
// lies. Later closes tell nothing.
TEST_F (DamagedOwnFilesOnScreen, APresetBankAnotherInstanceSavedIsKeptBesideTheBankWrittenAndToldOnce)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    ASSERT_NO_FATAL_FAILURE (closeOverAnotherInstancesSave());

    ASSERT_EQ (messages.size(), 1) << messages.joinIntoString ("\n");
    EXPECT_EQ (messages[0], anotherKeptBox());
    EXPECT_EQ (slotNameIn (anotherKept(), 9), "Other Save") << "the other instance's save is kept whole";
    EXPECT_EQ (slotNameIn (bankFile(), 7), "Here") << "this instance's bank is in the file";
    EXPECT_EQ (slotNameIn (bankFile(), 9), blankName);
    const auto boxText = messages[0].fromFirstOccurrenceOf (": ", false, false);
    testutil::writePictureToBuildFolder (testutil::drawWithProgramLook (
                                             [&boxText]
                                             {
                                                 const auto box =
                                                     NoticeBox::makeBox ("Another preset bank kept", boxText);
                                                 return box->createComponentSnapshot (box->getLocalBounds());
                                             }),
                                         "library_manager_another_preset_bank_kept.png");

    // The file is this bank now: the pane opens without a word, SAVE BANK and later closes tell nothing.
    auto& again = openPresetBank();
    EXPECT_TRUE (again.getStatusText().isEmpty()) << again.getStatusText();
    EXPECT_EQ (slotName (7), "Here");
    const auto keptThere = file ("Here.fxb");
    follow ({ "SAVE BANK", pressOnly (Plugin_Bank::saveBankCommand), { keptThere }, nullptr }, again);
    EXPECT_EQ (slotNameIn (keptThere, 7), "Here");
    renameSlot (again, 8, "Later");
    closeWithDone();
    EXPECT_EQ (messages.size(), 1) << "told once: " << messages.joinIntoString ("\n");
    EXPECT_EQ (slotNameIn (bankFile(), 8), "Later");
    EXPECT_EQ (slotNameIn (anotherKept(), 9), "Other Save");
}

// A close that could not write the bank leaves it in the program; when another instance saves the
// file meanwhile, the pane says so as it opens, and its close keeps that file beside the one it
// writes.
TEST_F (DamagedOwnFilesOnScreen, ABankNotWrittenAndThenSavedElsewhereIsSaidAndBothKept)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    put (bankFile(), savedBankFile());
    startAgain();
    renameSlot (openPresetBank(), 7, "Here");
    {
        testutil::FailingWrites failing;
        closeWithDone();
    }
    ASSERT_EQ (messages.size(), 1);
    EXPECT_TRUE (messages[0].contains ("The preset bank could not be written to")) << messages[0];
    messages.clear();
    {
        VorpexAudioProcessor other;
        Plugin_File otherList (&other, {});
        other.getPlugBank().renameRecord (9, "Other Save");
    }

    auto& pane = openPresetBank();
    EXPECT_EQ (slotName (7), "Here") << "the slots set here stay here";
    EXPECT_EQ (pane.getStatusText(),
               bankName +
                   " was saved by another instance of the program after this one read it: the "
                   "arrangements here were kept. The file stays as it is; if the bank is written there "
                   "as this pane closes, the whole file is first kept as qj7PresetBank (another "
                   "instance).fxb.");
    const auto picture = testutil::pictureWithProgramLook (manager());
    testutil::writePictureToBuildFolder (picture, "library_manager_preset_bank_saved_elsewhere.png");
    expectStatusPainted (pane, picture, 3);

    closeWithDone();
    ASSERT_EQ (messages.size(), 1) << messages.joinIntoString ("\n");
    EXPECT_TRUE (messages[0].startsWith ("Another preset bank kept: ")) << messages[0];
    EXPECT_EQ (slotNameIn (anotherKept(), 9), "Other Save");
    EXPECT_EQ (slotNameIn (bankFile(), 7), "Here");
}

// A folder where an own file belongs: said in the status line as the pane opens, moved aside with
// what it holds before the pane writes there, and the file written in its place.
TEST_F (DamagedOwnFilesOnScreen, AFolderInPlaceOfAnOwnFileIsSaidAndMovedAsideBeforeTheFileIsWritten)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    const struct
    {
        const char* what;
        juce::File own, kept;
        juce::String status;
        std::function<ArrangementPane&()> open;
        std::function<void (ArrangementPane&)> change;
        std::function<void()> expectWritten;
    } cases[] = {
        { "the library", libraryFile(), libraryKept(),
          "Library.qj7_arrlib is a folder, not a file: nothing was loaded. The folder stays as it is; if the "
          "library is written there as the window closes, the folder is first moved aside as Library "
          "(damaged).qj7_arrlib.",
          [this]() -> ArrangementPane& { return *openManager().getLibraryPane(); },
          [this] (ArrangementPane& pane)
          { askAndAnswer (LibClass::addCurrentCommand, TextInputCont::okId, storedName) (*this, pane); },
          []
          {
              GvtFile written ({});
              EXPECT_EQ (written.loadFromFile (libraryFile()).status, GvtFile::LoadStatus::loaded);
              ASSERT_EQ (written.getNumEntries(), 1);
              EXPECT_EQ (getEntryName (*written.getEntry (0)), storedName);
          } },
        { "the preset bank", bankFile(), bankKept (1),
          bankName +
              " is a folder, not a file: nothing was loaded. The folder stays as it is; if the bank is "
              "written there as this pane closes, the folder is first moved aside as qj7PresetBank "
              "(damaged).dat.",
          [this]() -> ArrangementPane& { return openPresetBank(); },
          [this] (ArrangementPane& pane) { renameSlot (dynamic_cast<Plugin_Bank&> (pane), 2, "Set Live"); },
          [] { EXPECT_EQ (slotNameIn (bankFile(), 2), "Set Live"); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        startAgain();
        ASSERT_TRUE (c.own.createDirectory().wasOk());
        ASSERT_TRUE (c.own.getChildFile ("inside.txt").replaceWithText ("kept"));

        auto& pane = c.open();
        EXPECT_EQ (pane.getStatusText(), c.status);
        const auto picture = testutil::pictureWithProgramLook (manager());
        if (c.own == bankFile())
            testutil::writePictureToBuildFolder (picture, "library_manager_folder_for_preset_bank.png");
        expectStatusPainted (pane, picture, 2);
        EXPECT_FALSE (c.kept.exists()) << "nothing moves before the file is written";
        c.change (pane);
        closeWithDone();

        EXPECT_TRUE (messages.isEmpty()) << messages.joinIntoString ("\n");
        EXPECT_EQ (c.kept.getChildFile ("inside.txt").loadFileAsString(), "kept") << "moved aside whole";
        ASSERT_TRUE (c.own.existsAsFile());
        c.expectWritten();
        libraryFile().deleteFile();
    }
}

// The pane opened over the file and closed with DONE without a change, while another instance saved
// the file in between: the same size as before, other bytes. Nothing changed here, so the close
// writes nothing and tells nothing: the other instance's bank stays in the file, and this instance's
// next pane reads it.
TEST_F (DamagedOwnFilesOnScreen, ACloseWithoutAChangeOverAnotherInstancesSaveLeavesTheOthersBank)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    put (bankFile(), savedBankFile());
    startAgain();
    openPresetBank();
    const auto sizeBefore = bankFile().getSize();
    {
        VorpexAudioProcessor other;
        Plugin_File otherList (&other, {});
        other.getPlugBank().renameRecord (9, "Other Save");
    }
    ASSERT_EQ (slotNameIn (bankFile(), 9), "Other Save");
    ASSERT_EQ (bankFile().getSize(), sizeBefore) << "the same size, other bytes";
    closeWithDone();

    EXPECT_TRUE (messages.isEmpty()) << messages.joinIntoString ("\n");
    EXPECT_EQ (slotNameIn (bankFile(), 9), "Other Save") << "the other's bank stays";
    EXPECT_FALSE (anotherKept().exists());
    openPresetBank();
    EXPECT_EQ (slotName (9), "Other Save");
}

// The box's advice followed to the end. LOAD BANK in the PRESET BANK pane first offers to save this
// instance's bank: no file the player chose holds it, and the pane's close writes the bank loaded
// over the own file. Its chooser then lists the other bank in the folder the box names. With both
// steps taken, each bank is in a file.
TEST_F (DamagedOwnFilesOnScreen, TheAdviceToLoadTheOtherInstancesBankWorksAndLosesNoBank)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    ASSERT_NO_FATAL_FAILURE (closeOverAnotherInstancesSave());
    ASSERT_EQ (messages.size(), 1) << messages.joinIntoString ("\n");
    EXPECT_EQ (messages[0], anotherKeptBox());

    auto& pane = openPresetBank();
    EXPECT_TRUE (pane.getStatusText().isEmpty()) << "the file holds this instance's bank";
    ASSERT_EQ (slotName (7), "Here");
    press (Plugin_Bank::loadBankCommand);
    ASSERT_NE (pane.getPrompt(), nullptr);
    EXPECT_TRUE (pane.getPrompt()->isVisible()) << "asked before this bank is replaced";
    EXPECT_EQ (pane.getPrompt()->getPromptLine().getText(), "Save changes?");
    testutil::writePictureToBuildFolder (testutil::pictureWithProgramLook (manager()),
                                         "library_manager_load_bank_over_own_bank_asks.png");

    // YES: this bank saved to a file the player names, then the other bank chosen where the box says.
    const auto mine = file ("Mine.fxb");
    const auto requestsBefore = chooser.requests.size();
    follow ({ "LOAD BANK",
              [] (LibraryManagerOnScreen& t, ArrangementPane& p) { t.answer (p, TextInputCont::okId); },
              { mine, anotherKept() },
              nullptr },
            pane);
    ASSERT_EQ (chooser.requests.size(), requestsBefore + 2);
    EXPECT_TRUE (chooser.requests[requestsBefore].isSave);
    const auto& load = chooser.requests.back();
    EXPECT_FALSE (load.isSave);
    EXPECT_TRUE (listedBy (load, load.initialLocation.getChildFile ("Vorpex QJ 7"))
                     .contains (anotherKept().getFileName()))
        << "LOAD BANK's chooser lists the kept bank in the folder the box names";
    EXPECT_EQ (pane.getStatusText(), "Loaded " + anotherKept().getFileName() + ".");
    EXPECT_EQ (slotName (9), "Other Save");
    EXPECT_FALSE (pane.getList().isModified()) << "the bank loaded is in its file";
    closeWithDone();

    EXPECT_EQ (slotNameIn (mine, 7), "Here") << "this instance's bank is in the file the player chose";
    EXPECT_EQ (slotNameIn (bankFile(), 9), "Other Save");
    EXPECT_EQ (slotNameIn (anotherKept(), 9), "Other Save");
    EXPECT_EQ (messages.size(), 1) << messages.joinIntoString ("\n");
}

// The library's twin: this window read "Start", another instance saved "Start, Other", and this
// window's ADD CURRENT ("Mine") and DONE kept that library aside. The box's advice followed to the
// end: LOAD in the LIBRARY pane first offers to save this instance's library (the own file that holds
// it is no file the player chose, and DONE writes the library loaded over it), then its chooser loads
// the kept library. Each library ends in a file.
TEST_F (DamagedOwnFilesOnScreen, TheAdviceToLoadTheOtherInstancesLibraryWorksAndLosesNoLibrary)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    using testutil::namesIn;
    const auto kept = libraryFile().getSiblingFile ("Library (another instance).qj7_arrlib");
    const juce::StringArray mineNames{ "Start", "Mine" }, otherNames{ "Start", "Other" };
    put (libraryFile(), testutil::libraryOf ({ "Start" }));
    startAgain();
    auto& first = *openManager().getLibraryPane();
    put (libraryFile(), testutil::libraryOf (otherNames));
    askAndAnswer (LibClass::addCurrentCommand, TextInputCont::okId, "Mine") (*this, first);
    closeWithDone();
    ASSERT_EQ (messages.size(), 1) << messages.joinIntoString ("\n");
    EXPECT_TRUE (messages[0].endsWith ("and choose " + kept.getFileName() +
                                       "; LOAD first offers to save this instance's library to a file "
                                       "of its own."))
        << messages[0];
    ASSERT_EQ (namesIn (libraryFile()), mineNames);

    auto& pane = *openManager().getLibraryPane();
    press (LibClass::loadCommand);
    ASSERT_NE (pane.getPrompt(), nullptr);
    EXPECT_TRUE (pane.getPrompt()->isVisible()) << "asked before this library is replaced";
    EXPECT_EQ (pane.getPrompt()->getPromptLine().getText(), "Save changes?");
    testutil::writePictureToBuildFolder (testutil::pictureWithProgramLook (manager()),
                                         "library_manager_load_over_own_library_asks.png");

    // YES: this library saved to a file the player names, then the other one chosen where the box says.
    const auto mine = file ("Mine.qj7_arrlib");
    follow ({ "LOAD",
              [] (LibraryManagerOnScreen& t, ArrangementPane& p) { t.answer (p, TextInputCont::okId); },
              { mine, kept },
              nullptr },
            pane);
    EXPECT_EQ (pane.getList().getNumEntries(), 2);
    closeWithDone();

    EXPECT_EQ (namesIn (mine), mineNames) << "this instance's library is in the file the player chose";
    EXPECT_EQ (namesIn (libraryFile()), otherNames);
    EXPECT_EQ (namesIn (kept), otherNames);
    EXPECT_EQ (messages.size(), 1) << messages.joinIntoString ("\n");
}
