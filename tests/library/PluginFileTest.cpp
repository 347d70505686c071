#include "library/FileMan.h"
#include "library/LibClass.h"
#include "library/Lib_Manager_Comp.h"
#include "library/LibraryTestSupport.h"
#include "library/Plugin_File.h"

#include <functional>

namespace
{
juce::uint32 int32At (const juce::MemoryBlock& b, int offset)
{
    const auto* p = static_cast<const juce::uint8*> (b.getData()) + offset;
    return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | p[3];
}

juce::String textAt (const juce::MemoryBlock& b, int offset, int length)
{
    return juce::String (static_cast<const char*> (b.getData()) + offset, (size_t) length);
}

bool isZero (const juce::MemoryBlock& b, int offset, int length)
{
    for (int i = 0; i < length; ++i)
        if (b[(size_t) (offset + i)] != 0)
            return false;
    return true;
}

// A list that cannot write the own bank file as it closes tells the player in a message box; the
// fixture keeps the boxes in messages, so that none is left open on the screen (a modal box would
// take the clicks meant for a later test's window).
class PluginFileTest : public ProcessorInTempFolderTest
{
protected:
    PlugBank& bank() { return processor->getPlugBank(); }
};
} // namespace

TEST_F (PluginFileTest, ProgramFileHasTheVst2ProgramLayout)
{
    bank().renameRecord (6, "An arrangement with a long name");
    const auto f = Plugin_File::buildArrangementFile (*processor, 6);
    ASSERT_EQ (f.getSize(), 390u);
    EXPECT_EQ (textAt (f, 0, 4), "CcnK");
    EXPECT_EQ (int32At (f, 4), 382u);
    EXPECT_EQ (textAt (f, 8, 4), "FPCh");
    EXPECT_EQ (int32At (f, 12), 1u);
    EXPECT_EQ (textAt (f, 16, 4), "Q9N2");
    EXPECT_EQ (int32At (f, 20), 65536u);
    EXPECT_EQ (int32At (f, 24), 2314u);
    EXPECT_EQ (textAt (f, 28, 24), "An arrangement with a l-");
    EXPECT_TRUE (isZero (f, 52, 4));
    EXPECT_EQ (int32At (f, 56), 330u);
    EXPECT_EQ (textAt (f, 60, 30), "QJ7___PluginSettingsVersion100");
    EXPECT_EQ (juce::MemoryBlock (static_cast<const char*> (f.getData()) + 90, 300), bank().getRecord (6));
}

TEST_F (PluginFileTest, BankFileHasTheVst2BankLayoutAroundTheStateBlock)
{
    const auto f = Plugin_File::buildBankFile (*processor);
    ASSERT_EQ (f.getSize(), 19387u);
    EXPECT_EQ (textAt (f, 0, 4), "CcnK");
    EXPECT_EQ (int32At (f, 4), 19379u);
    EXPECT_EQ (textAt (f, 8, 4), "FBCh");
    EXPECT_EQ (int32At (f, 12), 1u);
    EXPECT_EQ (textAt (f, 16, 4), "Q9N2");
    EXPECT_EQ (int32At (f, 20), 65536u);
    EXPECT_EQ (int32At (f, 24), 64u);
    EXPECT_TRUE (isZero (f, 28, 128));
    EXPECT_EQ (int32At (f, 156), 19227u);
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    EXPECT_EQ (juce::MemoryBlock (static_cast<const char*> (f.getData()) + 160, 19227), state);
}

TEST_F (PluginFileTest, FilesRoundTripThroughDisk)
{
    Plugin_File list (processor.get(), {});
    for (int slot = 0; slot < 64; ++slot)
        bank().renameRecord (slot, "Slot " + juce::String (slot));
    juce::MemoryBlock before;
    processor->getStateInformation (before);

    ASSERT_TRUE (list.saveBankFile (file ("bank.fxb")));
    EXPECT_EQ (file ("bank.fxb").getSize(), 19387);
    bank().loadFactoryDefaults();
    ASSERT_TRUE (list.loadBankFile (file ("bank.fxb")));
    juce::MemoryBlock after;
    processor->getStateInformation (after);
    EXPECT_EQ (after, before);

    ASSERT_TRUE (list.saveArrangementFile (file ("one.fxp"), 12));
    EXPECT_EQ (file ("one.fxp").getSize(), 390);
    ASSERT_TRUE (list.loadArrangementFile (file ("one.fxp"), 40));
    EXPECT_EQ (bank().getRecord (40), bank().getRecord (12));
    EXPECT_FALSE (list.saveArrangementFile (file ("none.fxp"), 64));
}

TEST_F (PluginFileTest, ReadersFindTheWordWithinTheirWindowAndNeedTheWholeBlock)
{
    juce::MemoryBlock state;
    processor->getStateInformation (state);

    auto withLead = [&state] (int lead, int cut)
    {
        juce::MemoryBlock b ((size_t) lead, true);
        b.append (state.getData(), state.getSize() - (size_t) cut);
        return b;
    };
    struct Case
    {
        int lead, cut;
        bool found;
    };
    const Case bankCases[] = {
        { 0, 0, true }, { 199, 0, true }, { 200, 0, false }, { 0, 1, false }, { 50, 19000, false }
    };
    for (const auto& c : bankCases)
        EXPECT_EQ (Plugin_File::parseBankFile (withLead (c.lead, c.cut)).getSize(), c.found ? 19227u : 0u)
            << c.lead << " " << c.cut;

    juce::MemoryBlock program;
    processor->getCurrentProgramStateInformation (program);
    auto programWithLead = [&program] (int lead, int cut)
    {
        juce::MemoryBlock b ((size_t) lead, true);
        b.append (program.getData(), program.getSize() - (size_t) cut);
        return b;
    };
    const Case programCases[] = {
        { 0, 0, true }, { 299, 0, true }, { 300, 0, false }, { 0, 1, false }, { 100, 31, false }
    };
    for (const auto& c : programCases)
    {
        const auto record = Plugin_File::parseArrangementFile (programWithLead (c.lead, c.cut));
        EXPECT_EQ (record.getSize(), c.found ? 300u : 0u) << c.lead << " " << c.cut;
        if (c.found)
        {
            EXPECT_EQ (record, juce::MemoryBlock (static_cast<const char*> (program.getData()) + 30, 300));
        }
    }
    EXPECT_TRUE (Plugin_File::parseBankFile ({}).isEmpty());
    EXPECT_TRUE (Plugin_File::parseArrangementFile ({}).isEmpty());
}

TEST_F (PluginFileTest, ADamagedBankFileGivesTheWholeRecordsBeforeItsEnd)
{
    // The bank file as written: 160 header bytes, then the state word and version (27 bytes) and the
    // 64 records of 300 bytes. Cut anywhere, the records wholly before the cut are what it gives.
    for (int slot = 0; slot < 64; ++slot)
        bank().renameRecord (slot, "Slot " + juce::String (slot));
    const auto image = Plugin_File::buildBankFile (*processor);
    const auto cutAt = [&image] (size_t size) { return juce::MemoryBlock (image.getData(), size); };
    const struct
    {
        juce::MemoryBlock bytes;
        int records;
        const char* why;
    } cases[] = {
        { image, 64, "the whole file" },
        { cutAt (19386), 63, "one byte short: the last record is cut" },
        { cutAt (160 + 27 + 300), 1, "exactly one record behind the word" },
        { cutAt (160 + 27 + 299), 0, "one byte short of the first record" },
        { cutAt (160 + 17), 0, "the word alone" },
        { cutAt (160 + 16), 0, "cut inside the word" },
        { cutAt (160), 0, "the header alone" },
        { [&image]
          {
              auto longer = image;
              longer.append ("tail", 4);
              return longer;
          }(),
          64, "bytes after the last record are not records" },
    };
    for (const auto& c : cases)
    {
        const auto found = Plugin_File::findBankRecords (c.bytes);
        EXPECT_EQ (found.records, c.records) << c.why;
        EXPECT_EQ (found.whole, c.records == 64) << c.why;
        EXPECT_EQ (found.state.getSize(), c.records == 0 ? 0u : 27u + 300u * (size_t) c.records) << c.why;
        EXPECT_EQ (Plugin_File::parseBankFile (c.bytes).getSize(), c.records == 64 ? 19227u : 0u) << c.why;
        if (c.records == 0)
            continue;
        // The records are the file's own, slot by slot.
        VorpexAudioProcessor reader;
        ASSERT_TRUE (reader.restoreBankState (found.state.getData(), (int) found.state.getSize())) << c.why;
        EXPECT_EQ (reader.getPlugBank().getRecord (c.records - 1), bank().getRecord (c.records - 1)) << c.why;
        if (c.records < 64)
            EXPECT_EQ (reader.getPlugBank().getRecord (c.records),
                       VorpexAudioProcessor().getPlugBank().getRecord (c.records))
                << c.why << ": the first slot past the cut keeps what the bank held";
    }
}

TEST_F (PluginFileTest, ShortDamagedAndForeignFilesLoadNothing)
{
    Plugin_File list (processor.get(), {});
    juce::MemoryBlock before;
    processor->getStateInformation (before);

    const auto bankImage = Plugin_File::buildBankFile (*processor);
    const auto programImage = Plugin_File::buildArrangementFile (*processor, 2);
    const juce::MemoryBlock foreign[] = {
        juce::MemoryBlock(),
        juce::MemoryBlock ("CcnK", 4),
        juce::MemoryBlock (bankImage.getData(), 19386),  // a bank file one byte short
        juce::MemoryBlock (programImage.getData(), 389), // a program file one byte short
        juce::MemoryBlock (programImage.getData(), 299), // under 300 bytes
        juce::MemoryBlock (2000, true),                  // zeros
    };
    int n = 0;
    for (const auto& f : foreign)
    {
        const auto target = file ("foreign" + juce::String (n++));
        ASSERT_TRUE (target.replaceWithData (f.getData(), f.getSize()));
        EXPECT_FALSE (list.loadBankFile (target));
        EXPECT_FALSE (list.loadArrangementFile (target, 5));
    }
    EXPECT_FALSE (list.loadBankFile (file ("missing")));
    EXPECT_FALSE (list.loadArrangementFile (file ("missing"), 5));

    // A program file into a slot outside the bank changes nothing.
    const auto good = file ("good.fxp");
    ASSERT_TRUE (good.replaceWithData (programImage.getData(), programImage.getSize()));
    EXPECT_FALSE (list.loadArrangementFile (good, 64));
    EXPECT_FALSE (list.loadArrangementFile (good, -1));

    juce::MemoryBlock after;
    processor->getStateInformation (after);
    EXPECT_EQ (after, before);

    // A program file is not a bank, and a bank file holds no program word: each reader takes its own.
    EXPECT_FALSE (list.loadBankFile (good));
}

TEST_F (PluginFileTest, FailedWritesKeepTheOldFileAndAreReported)
{
    Plugin_File list (processor.get(), {});
    ASSERT_TRUE (list.saveBankFile (file ("keep.fxb")));
    ASSERT_TRUE (list.saveArrangementFile (file ("keep.fxp"), 1));
    const auto oldBank = file ("keep.fxb").loadFileAsString();
    list.setModified (true);
    bank().renameRecord (0, "Changed");
    {
        testutil::FailingWrites failing;
        EXPECT_FALSE (list.saveBankFile (file ("keep.fxb")));
        EXPECT_FALSE (list.saveArrangementFile (file ("keep.fxp"), 0));
    }
    EXPECT_TRUE (list.isModified());
    EXPECT_EQ (file ("keep.fxb").loadFileAsString(), oldBank);
    EXPECT_EQ (file ("keep.fxp").getSize(), 390);
}

TEST_F (PluginFileTest, TheOwnBankFileIsReadOnOpenAndWrittenOnClose)
{
    const auto own = Plugin_File::getPresetBankListFile();
    EXPECT_EQ (own, temp.get().getChildFile ("Vorpex QJ 7").getChildFile ("qj7PresetBank.dat"));

    // No own bank file yet: the processor's bank is left as it is, and a list closed with nothing
    // changed writes none.
    bank().renameRecord (4, "Kept");
    {
        Plugin_File list (processor.get(), {});
        EXPECT_EQ (bank().getRecordName (4), juce::String ("Kept").paddedRight (' ', 24));
    }
    EXPECT_FALSE (own.exists());
    {
        Plugin_File list (processor.get(), {});
        bank().renameRecord (5, "Changed");
    }
    ASSERT_TRUE (own.existsAsFile());
    EXPECT_EQ (own.getSize(), 19387);

    // A bank that reaches the processor in between is replaced by the file's when the list opens.
    bank().renameRecord (4, "In between");
    {
        auto list = std::make_unique<Plugin_File> (processor.get(), juce::File());
        EXPECT_EQ (bank().getRecordName (4), juce::String ("Kept").paddedRight (' ', 24));
        bank().renameRecord (4, "Not saved");
        testutil::FailingWrites failing;
        list.reset(); // its save fails
    }
    ASSERT_EQ (messages.size(), 1) << "the failed save is told, once";
    EXPECT_TRUE (messages[0].startsWith ("Preset bank not saved: The preset bank could not be written to " +
                                         own.getFullPathName()))
        << messages[0];
    // The file is now older than the bank: the next list does not load it over the bank.
    EXPECT_TRUE (processor->isPresetBankFileBehind());
    {
        Plugin_File list (processor.get(), {});
        EXPECT_EQ (bank().getRecordName (4), juce::String ("Not saved").paddedRight (' ', 24));
    }
    EXPECT_FALSE (processor->isPresetBankFileBehind());
    EXPECT_EQ (messages.size(), 1) << "the save that succeeded tells nothing";
}

// A bank the list could not write as it closed is told by what is known of the file: there is none
// (the bank is in no file, changed or not), it was read whole and holds the bank without the changes
// made since, or it could not be read whole and never held this bank.
TEST_F (PluginFileTest, ABankNotWrittenIsToldByWhatTheFileHolds)
{
    const auto own = Plugin_File::getPresetBankListFile();
    const juce::String noFile = "There is no such file: the preset bank is in no file.";
    const struct
    {
        const char* what;
        const char* content; // nullptr: no file; "" the file a list wrote
        bool change;
        juce::String told; // empty: nothing is told, and the bank is not left behind
    } cases[] = {
        { "no file, the bank unchanged: nothing was lost", nullptr, false, {} },
        { "no file, the bank changed", nullptr, true, noFile },
        { "the file read whole, the bank changed", "", true,
          "The file keeps what it held before: the changes made to the preset bank are not in it." },
        { "a file not read whole, the bank unchanged", "noise, not a bank", false,
          "The file keeps what it held before, which is not this preset bank." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        own.getParentDirectory().deleteRecursively();
        processor = std::make_unique<VorpexAudioProcessor>();
        if (c.content != nullptr)
        {
            if (juce::String (c.content).isEmpty())
            {
                Plugin_File list (processor.get(), {});
                bank().renameRecord (1, "Written"); // written there as the list closes
            }
            else
                ASSERT_TRUE (own.getParentDirectory().createDirectory() && own.replaceWithText (c.content));
            processor = std::make_unique<VorpexAudioProcessor>();
        }
        messages.clear();
        {
            auto list = std::make_unique<Plugin_File> (processor.get(), juce::File());
            if (c.change)
                bank().renameRecord (2, "Changed");
            testutil::FailingWrites failing;
            list.reset();
        }
        // The quit tries again, and names again, only a bank left behind.
        EXPECT_EQ (processor->isPresetBankFileBehind(), c.told.isNotEmpty());
        if (c.told.isEmpty())
        {
            {
                testutil::FailingWrites failing;
                Plugin_File::writeBankLeftBehind (*processor);
            }
            EXPECT_TRUE (messages.isEmpty()) << messages.joinIntoString ("\n");
            EXPECT_FALSE (own.exists());
            continue;
        }
        ASSERT_EQ (messages.size(), 1);
        EXPECT_EQ (messages[0], "Preset bank not saved: The preset bank could not be written to " +
                                    own.getFullPathName() + ". " + c.told);
    }
}

TEST_F (PluginFileTest, TwoInstancesNeverWriteOverEachOthersSavedBank)
{
    // Two instances over one data folder both open their lists on the same own bank file; B's list
    // closes first, then A's. Neither bank may be lost: an instance writes its bank only when it
    // changed since the instance read or wrote the file (and the file does not hold it already), and
    // a file the other instance saved meanwhile (the same size, other bytes) is first kept whole
    // beside the own file. A list closed with nothing changed writes nothing: the other instance's
    // save stays where it is, and its next list finds its own bank there.
    struct Case
    {
        const char* what;
        const char* changeInA; // nullptr: A leaves its bank as it read it
        const char* changeInB;
        const char* inFile;
        const char* keptAside; // slot 0 of the file kept beside it; nullptr: none was kept
        int aTold;             // the boxes A's two closes put up: the first tells where B's bank is
    };
    const Case cases[] = {
        { "only B changed: A writes nothing, and B's bank stays in the file", nullptr, "B", "B", nullptr, 0 },
        { "only A changed: B writes nothing", "A", nullptr, "A", nullptr, 0 },
        { "both changed: B's save is kept aside, A's bank written, and A told once", "A", "B", "A", "B", 1 },
        { "neither changed: nobody writes", nullptr, nullptr, "Start", nullptr, 0 },
    };
    const auto own = Plugin_File::getPresetBankListFile();
    const auto kept = own.getSiblingFile ("qj7PresetBank (another instance).fxb");
    const juce::Time longAgo (2001, 0, 1, 0, 0);
    auto slot0 = [] (VorpexAudioProcessor& p) { return p.getPlugBank().getRecordName (0).trim(); };

    for (const auto& c : cases)
    {
        messages.clear();
        kept.deleteFile();
        {
            VorpexAudioProcessor start;
            start.getPlugBank().renameRecord (0, "Start");
            const auto bytes = Plugin_File::buildBankFile (start);
            ASSERT_TRUE (own.getParentDirectory().createDirectory());
            ASSERT_TRUE (own.replaceWithData (bytes.getData(), bytes.getSize())) << c.what;
        }
        ASSERT_TRUE (own.setLastModificationTime (longAgo));

        VorpexAudioProcessor a, b;
        auto listA = std::make_unique<Plugin_File> (&a, juce::File());
        auto listB = std::make_unique<Plugin_File> (&b, juce::File());
        ASSERT_EQ (slot0 (a), "Start") << c.what;
        ASSERT_EQ (slot0 (b), "Start") << c.what;
        if (c.changeInA != nullptr)
            a.getPlugBank().renameRecord (0, c.changeInA);
        if (c.changeInB != nullptr)
            b.getPlugBank().renameRecord (0, c.changeInB);
        listB.reset();
        listA.reset();

        const auto slot0In = [&slot0] (const juce::File& f)
        {
            juce::MemoryBlock bytes;
            EXPECT_TRUE (f.loadFileAsData (bytes)) << f.getFullPathName();
            VorpexAudioProcessor reader;
            const auto state = Plugin_File::parseBankFile (bytes);
            EXPECT_TRUE (reader.restoreBankState (state.getData(), (int) state.getSize()));
            return slot0 (reader);
        };
        EXPECT_EQ (slot0In (own), c.inFile) << c.what;
        EXPECT_EQ (kept.existsAsFile(), c.keptAside != nullptr) << c.what;
        if (c.keptAside != nullptr)
            EXPECT_EQ (slot0In (kept), c.keptAside) << c.what;
        if (c.changeInA == nullptr && c.changeInB == nullptr)
            EXPECT_EQ (own.getLastModificationTime(), longAgo) << c.what;
        EXPECT_FALSE (a.isPresetBankFileBehind()) << c.what;
        EXPECT_EQ (slot0 (a), c.changeInA != nullptr ? c.changeInA : "Start") << c.what;

        // A's next list reads what the file holds, and its close writes nothing and tells nothing.
        {
            Plugin_File nextListOfA (&a, {});
            EXPECT_FALSE (nextListOfA.getOwnFileRead().savedElsewhere) << c.what;
        }
        EXPECT_EQ (slot0 (a), c.inFile) << c.what;
        EXPECT_EQ (messages.size(), c.aTold) << c.what;
        for (const auto& m : messages)
            EXPECT_EQ (
                m, "Another preset bank kept: Another instance of the program saved its preset bank to " +
                       own.getFullPathName() + " after this one read it. That bank is kept whole as " +
                       kept.getFullPathName() + ", and this instance's preset bank was written to " +
                       own.getFullPathName() +
                       ". To use the other bank, press LOAD BANK in the PRESET BANK pane, open the folder "
                       "\"Vorpex QJ 7\" and choose " +
                       kept.getFileName() +
                       "; LOAD BANK first offers to save this instance's bank to a file of its own.")
                << c.what;
    }
}

TEST_F (PluginFileTest, DialogsUseTheirModesAndALegalDefaultName)
{
    Plugin_File list (processor.get(), {});

    bank().renameRecord (3, "  ../../etc/Pads: 1/2  ");
    EXPECT_EQ (list.getPresetFileName (3), juce::File::createLegalFileName ("../../etc/Pads: 1/2"));
    EXPECT_FALSE (list.getPresetFileName (3).containsChar ('/'));

    chooser.nextAnswer = file ("chosen.fxp");
    list.savePresetWithDialog (3);
    ASSERT_TRUE (testutil::pumpUntil ([this] { return file ("chosen.fxp").existsAsFile(); }));
    ASSERT_EQ (chooser.requests.size(), 1u);
    EXPECT_TRUE (chooser.requests[0].isSave);
    EXPECT_EQ (chooser.requests[0].title, "Save VST Program");
    EXPECT_EQ (chooser.requests[0].initialLocation.getParentDirectory(), temp.get());

    chooser.nextAnswer = file ("chosen.fxp");
    list.loadPresetWithDialog (9);
    ASSERT_TRUE (testutil::pumpUntil ([this] { return bank().getRecord (9) == bank().getRecord (3); }));
    EXPECT_EQ (chooser.requests.back().title, "Load VST Program");

    chooser.nextAnswer = file ("chosen.fxb");
    list.saveBankWithDialog();
    ASSERT_TRUE (testutil::pumpUntil ([this] { return file ("chosen.fxb").existsAsFile(); }));
    EXPECT_EQ (chooser.requests.back().title, "Save Arrangement Bank");
    EXPECT_EQ (chooser.requests.back().initialLocation, temp.get().getChildFile ("Untitled"));

    // A cancelled dialog changes nothing.
    chooser.nextAnswer = juce::File();
    bank().renameRecord (0, "Before");
    const auto asked = chooser.requests.size();
    list.loadBankWithDialog();
    ASSERT_TRUE (testutil::pumpUntil ([&] { return chooser.requests.size() > asked; }));
    EXPECT_TRUE (testutil::runPendingMessages()); // the empty answer comes back through the loop
    EXPECT_EQ (chooser.requests.back().title, "Load Arrangement Bank");
    EXPECT_EQ (bank().getRecordName (0), juce::String ("Before").paddedRight (' ', 24));
}

// A file standing where the data folder belongs is why neither the library nor the preset bank
// could be written: the box names that cause, and the file is left as it is.
TEST_F (PluginFileTest, ALibraryOrBankNotWrittenBecauseTheDataFolderIsAFileNamesThatCause)
{
    const auto folder = FileMan::getDataFolder();
    const auto cause =
        ", because " + folder.getFullPathName() + " is a file, not a folder (move or rename that file)";
    const struct
    {
        const char* what;
        std::function<void (VorpexAudioProcessor&)> changeAndClose;
        juce::String told;
    } cases[] = {
        { "the library",
          [] (VorpexAudioProcessor& p)
          {
              LibClass pane (&p, Lib_Manager_Comp::getLibraryFile());
              pane.storeCurrentAs ("Changed");
          },
          "Library not saved: The library could not be written to " +
              Lib_Manager_Comp::getLibraryFile().getFullPathName() + cause +
              ". There is no such file: the changes made in the library window are in no file." },
        { "the preset bank",
          [] (VorpexAudioProcessor& p)
          {
              Plugin_File list (&p, {});
              p.getPlugBank().renameRecord (2, "Changed");
          },
          "Preset bank not saved: The preset bank could not be written to " +
              Plugin_File::getPresetBankListFile().getFullPathName() + cause + ". " },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        folder.deleteRecursively();
        ASSERT_TRUE (folder.replaceWithText ("a file"));
        processor = std::make_unique<VorpexAudioProcessor>();
        messages.clear();
        c.changeAndClose (*processor);
        ASSERT_EQ (messages.size(), 1);
        EXPECT_TRUE (messages[0].startsWith (c.told)) << messages[0];
        EXPECT_EQ (folder.loadFileAsString(), "a file") << "left as it is";
        folder.deleteFile();
    }
}
