// The plug-in's editor closed by its host while the library manager holds a library or a preset bank,
// or the favourites hold a favourite, that the data folder does not take: the processor keeps it, the
// next editor tells of it, and it is written by the next library window, the next close of the editor
// or the processor's end; where no editor comes, the standard error output tells what could not be
// written.

#include "MIDI_Engine/SafeFileWriter.h"
#include "Main_Class/MainComp.h"
#include "app/AppBar.h"
#include "app/AppSetBarBut.h"
#include "app/EditorInHostWindow.h"
#include "app/NoticeBox.h"
#include "app/ProcessorTestSupport.h"
#include "library/GvtFile.h"
#include "library/LibClass.h"
#include "library/Lib_Manager_Comp.h"
#include "library/Lib_Manager_Win.h"
#include "library/LibraryEntry.h"
#include "library/Plugin_Bank.h"
#include "library/Plugin_File.h"
#include "library/TextInputCont.h"
#include "objects/ObjectTypes.h"
#include "panels/ChMixerComp.h"
#include "panels/MixButt.h"
#include "panels/NameSlot.h"
#include "selectors/FavoriteCont.h"
#include "selectors/iPrgSelClass.h"
#include "support/BankBuilder.h"
#include "support/PeerPointer.h"
#include "support/ProgramRecordBuilder.h"
#include "support/TestHelpers.h"
#include "widgets/FavBut.h"
#include "widgets/i_Control.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <sstream>

namespace
{
const char* const keptName = "Kept in the plug-in";

class PluginEditorLibraryKept : public ProcessorTest
{
public:
    void SetUp() override
    {
        ProcessorTest::SetUp();
        NoticeBox::setShowerOverride ([this] (const juce::String& title, const juce::String& text,
                                              NoticeBox::Wait) { boxes.add (title + ": " + text); });
    }

    void TearDown() override
    {
        inHost.reset();
        ProcessorTest::TearDown();
        NoticeBox::setShowerOverride (nullptr);
    }

    // The host opens the editor (call through ASSERT_NO_FATAL_FAILURE).
    void openEditor()
    {
        inHost = std::make_unique<EditorInHostWindow>();
        ASSERT_NO_FATAL_FAILURE (inHost->open (*processor));
    }
    // The host takes the editor out of its window and deletes it.
    void closeEditor() { inHost.reset(); }

    void click (juce::Component& target)
    {
        ASSERT_TRUE (testutil::clickThroughPeer (target, target.getLocalBounds().getCentre()))
            << "not on the screen";
        EXPECT_TRUE (testutil::runPendingMessages (4));
    }

    // The menu button opens the library manager on its LIBRARY pane.
    LibClass* openLibrary()
    {
        auto* main = inHost->main;
        click (*main->getAppBar()->getMenuButton());
        EXPECT_TRUE (testutil::pumpUntil ([main] { return main->getLibraryManager() != nullptr; }));
        auto* window = main->getLibraryManager();
        return window != nullptr ? window->getManager().getLibraryPane() : nullptr;
    }

    Lib_Manager_Comp& manager() { return inHost->main->getLibraryManager()->getManager(); }

    // ADD CURRENT, the name typed, OK.
    void addCurrent (LibClass& pane)
    {
        click (*manager().findButton (LibClass::addCurrentCommand));
        ASSERT_NE (pane.getPrompt(), nullptr);
        pane.getPrompt()->getEditor().setText (keptName, false);
        click (pane.getPrompt()->getOkButton());
    }

    // The PRESET BANK tab pressed.
    Plugin_Bank* openPresetBank()
    {
        click (manager().getPresetBankTab());
        return manager().getPresetBankPane();
    }
    static constexpr int slot = 2;
    // The slot's row clicked, SET CURRENT, the name typed, OK.
    void setCurrent (Plugin_Bank& pane)
    {
        auto& list = pane.getList();
        ASSERT_TRUE (testutil::clickThroughPeer (list, { 100, 34 * slot + 17 }));
        EXPECT_TRUE (testutil::runPendingMessages (4));
        ASSERT_EQ (list.getSelectedRow(), slot);
        click (*manager().findButton (Plugin_Bank::storeCurrentCommand));
        ASSERT_NE (pane.getPrompt(), nullptr);
        pane.getPrompt()->getEditor().setText (keptName, false);
        click (pane.getPrompt()->getOkButton());
        EXPECT_EQ (processor->getProgramName (slot).trim(), keptName);
    }
    juce::String slotName() { return processor->getProgramName (slot).trim(); }
    static juce::String slotNameInFile()
    {
        VorpexAudioProcessor reader;
        Plugin_File list (&reader, {});
        return reader.getProgramName (slot).trim();
    }

    // PROGRAM, the first channel's slot on the mixer above the selector, then the program selector's
    // FAVORITES: its favourites page, or null.
    FavoriteCont* openFavourites()
    {
        auto* main = inHost->main;
        click (*main->getAppBar()->getTab (AppBar::programTab));
        click (main->getMixer()->getHeaderRow().getSlot (0));
        auto* selector = main->getProgramSelector();
        if (selector == nullptr)
            return nullptr;
        click (selector->getFunctionButton (iPrgSelClass::favoritesButton));
        return selector->favorites != nullptr && selector->favorites->isShowing() ? selector->favorites.get()
                                                                                  : nullptr;
    }
    // The first favourite slot held for a second, which opens the data-entry panel on it, and INC on
    // its keypad: the next program of the list is stored there, while no file can be written.
    void storeFavourite (FavoriteCont& page)
    {
        auto& first = *page.buttons[0];
        const juce::Point<int> onSlot (100, 50);
        ASSERT_TRUE (testutil::sendThroughPeer (first, { { onSlot, false, 0 }, { onSlot, true, 10 } }));
        ASSERT_TRUE (testutil::pumpUntil ([&first] { return first.eventCode == FavBut::codeHeld; }));
        ASSERT_TRUE (testutil::sendThroughPeer (first, { { onSlot, false, 0 } }));
        EXPECT_TRUE (testutil::runPendingMessages (4));
        auto* entry = inHost->main->getDataEntry();
        ASSERT_TRUE (entry != nullptr && entry->isOpen());
        const auto inc =
            std::find_if (i_Control::keys.begin(), i_Control::keys.end(),
                          [] (const auto& key) { return std::strcmp (key.caption, "INC") == 0; });
        ASSERT_NE (inc, i_Control::keys.end());
        {
            testutil::FailingWrites readOnly;
            click (entry->getKey ((int) (inc - i_Control::keys.begin())));
        }
        favouriteStored = first.number;
        ASSERT_GT (favouriteStored, 0);
        EXPECT_EQ (boxes,
                   juce::StringArray ("Favourite not kept: " + MidiCntrState::describeUnsavedFavorite()));
        boxes.clear();
    }
    // The first entry of the favourites file: a program (kind 0) and its number.
    bool favouriteInFile() const
    {
        juce::MemoryBlock bytes;
        MidiCntrState::getFavoritesFile().loadFileAsData (bytes);
        return bytes.getSize() == (size_t) MidiCntrState::favoritesSize && bytes[0] == 0 &&
               (juce::uint8) bytes[1] * 256 + (juce::uint8) bytes[2] == favouriteStored;
    }

    static juce::StringArray namesIn (GvtFile& list)
    {
        juce::StringArray names;
        for (int i = 0; i < list.getNumEntries(); ++i)
            names.add (getEntryName (*list.getEntry (i)));
        return names;
    }
    static juce::StringArray namesInFile()
    {
        GvtFile reader ({});
        reader.loadFromFile (Lib_Manager_Comp::getLibraryFile());
        return namesIn (reader);
    }

    // What the processor's end prints on the standard error output.
    std::string endProcessor()
    {
        std::ostringstream captured;
        auto* previous = std::cerr.rdbuf (captured.rdbuf());
        processor.reset();
        std::cerr.rdbuf (previous);
        return captured.str();
    }

    std::unique_ptr<EditorInHostWindow> inHost;
    juce::StringArray boxes;
    int favouriteStored = 0;
};

// One kind of file a case: the library, the preset bank, the favourites.
class PluginEditorFileKept : public PluginEditorLibraryKept, public ::testing::WithParamInterface<int>
{
};
} // namespace

TEST_P (PluginEditorFileKept, WhatTheHostsCloseCouldNotWriteIsKeptToldAndWrittenLater)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    const auto libraryFile = Lib_Manager_Comp::getLibraryFile();
    const auto bankFile = Plugin_File::getPresetBankListFile();
    const auto favouritesFile = MidiCntrState::getFavoritesFile();
    // A program the favourites can name.
    const auto programs = testutil::BankBuilder (objtype::program)
                              .frame (1, testutil::ProgramRecordBuilder ("Warm Grand", 2).build())
                              .emptyFrames (2, 40)
                              .build();
    ASSERT_TRUE (SafeFileWriter::writeBytes (MidiCntrState::getProgramCacheFile(), programs.getData(),
                                             programs.getSize()));
    const struct
    {
        const char* what;
        // The change made in the manager, and whether the next manager shows it.
        std::function<void (PluginEditorLibraryKept&)> change;
        std::function<bool (PluginEditorLibraryKept&)> shownAgain;
        std::function<bool()> inFile;
        juce::String notWritten, keptByThePlugin;
    } kinds[] = {
        { "the library, ADD CURRENT",
          [] (PluginEditorLibraryKept& t)
          {
              auto* pane = t.openLibrary();
              ASSERT_NE (pane, nullptr);
              ASSERT_NO_FATAL_FAILURE (t.addCurrent (*pane));
              ASSERT_TRUE (namesIn (pane->getList()).contains (keptName));
          },
          [] (PluginEditorLibraryKept& t)
          {
              auto* pane = t.openLibrary();
              if (pane == nullptr)
                  return false;
              EXPECT_EQ (
                  pane->getStatusText(),
                  "The library here could not be written to Library.qj7_arrlib as the window last closed: "
                  "it is written there as this window closes.");
              return namesIn (pane->getList()).contains (keptName);
          },
          [] { return namesInFile().contains (keptName); },
          "Library not saved: The library could not be written to " + libraryFile.getFullPathName() +
              ". There is no such file: the changes made in the library window are in no file.",
          " The plug-in keeps the library: the library window opens with it and writes it there as it "
          "closes, "
          "and the next close of the plug-in's window, or the plug-in's end, tries again." },
        { "the preset bank, SET CURRENT",
          [] (PluginEditorLibraryKept& t)
          {
              ASSERT_NE (t.openLibrary(), nullptr);
              auto* pane = t.openPresetBank();
              ASSERT_NE (pane, nullptr);
              ASSERT_NO_FATAL_FAILURE (t.setCurrent (*pane));
          },
          [] (PluginEditorLibraryKept& t)
          {
              t.openLibrary();
              return t.openPresetBank() != nullptr && t.slotName() == keptName;
          },
          [] { return slotNameInFile() == keptName; },
          "Preset bank not saved: The preset bank could not be written to " + bankFile.getFullPathName() +
              ". There is no such file: the preset bank is in no file.",
          " The plug-in keeps the bank: the PRESET BANK pane opens with it and writes it there as it closes, "
          "and the next close of the plug-in's window, or the plug-in's end, tries again." },
        { "the favourites, a slot held and a program stored",
          [] (PluginEditorLibraryKept& t)
          {
              auto* page = t.openFavourites();
              ASSERT_NE (page, nullptr);
              ASSERT_NO_FATAL_FAILURE (t.storeFavourite (*page));
          },
          [] (PluginEditorLibraryKept& t)
          {
              auto* page = t.openFavourites();
              return page != nullptr && page->buttons[0]->number == t.favouriteStored;
          },
          [&t = *this] { return t.favouriteInFile(); },
          // As the program's quit names them.
          "Not saved: These files in " + favouritesFile.getParentDirectory().getFullPathName() +
              " could not be written; a file that was there keeps what it held before:\n"
              "    Favorites.dat (the favourites)",
          "" },
    };
    enum class Then
    {
        nextManager,      // the next editor's page opens with it, and the host closes that editor
        nextEditorClosed, // the host opens the editor and closes it again
        processorEnds,    // the host ends the plug-in without opening its editor again
        processorEndsReadOnly
    };
    const struct
    {
        const char* what;
        Then then;
    } roads[] = {
        { "the next editor shows it, and its close writes it", Then::nextManager },
        { "the next close of the editor writes it", Then::nextEditorClosed },
        { "the processor's end writes it", Then::processorEnds },
        { "the processor's end with the folder still read-only prints it", Then::processorEndsReadOnly },
    };
    const auto& kind = kinds[GetParam()];
    for (const auto& road : roads)
    {
        SCOPED_TRACE (juce::String (kind.what) + ", " + road.what);
        libraryFile.deleteFile();
        bankFile.deleteFile();
        favouritesFile.deleteFile();
        makeProcessor();
        boxes.clear();
        ASSERT_NO_FATAL_FAILURE (openEditor());
        ASSERT_NO_FATAL_FAILURE (kind.change (*this));
        {
            testutil::FailingWrites readOnly;
            closeEditor();
        }
        EXPECT_TRUE (boxes.isEmpty()) << "no box the host did not ask for: " << boxes.joinIntoString ("\n");
        ASSERT_FALSE (kind.inFile());

        switch (road.then)
        {
            case Then::nextManager:
            case Then::nextEditorClosed:
                ASSERT_NO_FATAL_FAILURE (openEditor());
                ASSERT_EQ (boxes.size(), 1);
                EXPECT_EQ (boxes[0], kind.notWritten + kind.keptByThePlugin);
                if (road.then == Then::nextManager)
                    EXPECT_TRUE (kind.shownAgain (*this)) << "not dropped";
                closeEditor();
                EXPECT_TRUE (kind.inFile());
                EXPECT_EQ (boxes.size(), 1) << "written: nothing more to tell";
                EXPECT_EQ (endProcessor(), "");
                break;
            case Then::processorEnds:
                EXPECT_EQ (endProcessor(), "");
                EXPECT_TRUE (kind.inFile());
                break;
            case Then::processorEndsReadOnly:
            {
                std::string printed;
                {
                    testutil::FailingWrites readOnly;
                    printed = endProcessor();
                }
                // With the settings and the bank caches that close could not write either.
                const auto text = juce::String (printed);
                EXPECT_TRUE (text.startsWith ("Not saved\nThese files in ")) << text;
                EXPECT_TRUE (text.contains ("(the settings)")) << text;
                // The kind's own text ends it: a library's or bank's as a block of its own,
                // the favourites' file last among the files the quit names.
                const auto own = kind.notWritten.fromFirstOccurrenceOf (": ", false, false);
                const auto ending =
                    own.containsChar ('\n') ? own.fromLastOccurrenceOf ("\n", true, false) : "\n\n" + own;
                EXPECT_TRUE (text.endsWith (ending + "\n")) << text;
                EXPECT_FALSE (kind.inFile());
                break;
            }
        }
        EXPECT_LE (boxes.size(), 1) << boxes.joinIntoString ("\n");
    }
}

INSTANTIATE_TEST_SUITE_P (LibraryBankFavourites, PluginEditorFileKept, ::testing::Range (0, 3));

// Another instance saved the library while the plug-in's editor was open; the host closes the editor
// and the library is written, the other one kept aside. Where that other library lies is told by the
// next editor, once, or printed at the processor's end when no editor comes.
TEST_F (PluginEditorLibraryKept, AnotherInstancesLibraryKeptAsTheHostClosesTheEditorIsToldLater)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    const auto file = Lib_Manager_Comp::getLibraryFile();
    const auto kept = file.getSiblingFile ("Library (another instance).qj7_arrlib");
    const auto told = juce::String (LibClass::anotherSaveKeptTitle) + ": " +
                      LibClass::describeKeptAnotherSave (file.getFullPathName(), kept);
    for (const bool editorAgain : { true, false })
    {
        SCOPED_TRACE (editorAgain ? "the host opens the editor again" : "the host ends the plug-in");
        file.deleteFile();
        kept.deleteFile();
        makeProcessor();
        boxes.clear();
        ASSERT_NO_FATAL_FAILURE (openEditor());
        auto* pane = openLibrary();
        ASSERT_NE (pane, nullptr);
        ASSERT_NO_FATAL_FAILURE (addCurrent (*pane));
        {
            VorpexAudioProcessor other;
            LibClass otherPane (&other, file);
            otherPane.storeCurrentAs ("Other");
        }
        ASSERT_TRUE (namesInFile().contains ("Other"));

        closeEditor();
        EXPECT_TRUE (boxes.isEmpty()) << boxes.joinIntoString ("\n");
        EXPECT_TRUE (namesInFile().contains (keptName));
        ASSERT_TRUE (kept.existsAsFile());
        if (editorAgain)
        {
            ASSERT_NO_FATAL_FAILURE (openEditor());
            ASSERT_EQ (boxes.size(), 1);
            EXPECT_EQ (boxes[0], told);
            closeEditor();
            ASSERT_NO_FATAL_FAILURE (openEditor());
            EXPECT_EQ (boxes.size(), 1) << "told once";
            closeEditor();
            EXPECT_EQ (endProcessor(), "");
        }
        else
            EXPECT_EQ (endProcessor(), (told.replaceFirstOccurrenceOf (": ", "\n") + "\n").toStdString());
    }
}

// Everything the editor's close writes, changed in one session: the library, the preset bank, a
// favourite and a setting. The host closes the editor while the data folder takes nothing, opens it
// again (each box once) and closes it with the folder writable: every change is in its file, and the
// editor after that has nothing to tell.
TEST_F (PluginEditorLibraryKept, EveryChangeOfAReadOnlyCloseIsWrittenByTheNextAndToldOnce)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    constexpr int favoriteEntry = 5, favoriteNumber = 300;
    const juce::String latency ("402");
    ASSERT_NO_FATAL_FAILURE (openEditor());
    auto* library = openLibrary();
    ASSERT_NE (library, nullptr);
    ASSERT_NO_FATAL_FAILURE (addCurrent (*library));
    auto* bank = openPresetBank();
    ASSERT_NE (bank, nullptr);
    ASSERT_NO_FATAL_FAILURE (setCurrent (*bank));
    ASSERT_TRUE (hub().setFavorite (favoriteEntry, 0, favoriteNumber));
    ASSERT_TRUE (hub().setSetting (MidiCntrState::latencyPresetEntry, latency));
    {
        testutil::FailingWrites readOnly;
        closeEditor();
    }
    EXPECT_TRUE (boxes.isEmpty()) << boxes.joinIntoString ("\n");

    ASSERT_NO_FATAL_FAILURE (openEditor());
    EXPECT_EQ (boxes.size(), 3) << boxes.joinIntoString ("\n");
    for (const auto* title :
         { LibClass::notSavedTitle, Plugin_File::notSavedTitle, MidiCntrState::filesNotSavedTitle })
    {
        int told = 0;
        for (const auto& box : boxes)
            told += box.startsWith (juce::String (title) + ":") ? 1 : 0;
        EXPECT_EQ (told, 1) << title;
    }
    closeEditor();

    EXPECT_TRUE (namesInFile().contains (keptName)) << "the library";
    EXPECT_EQ (slotNameInFile(), keptName) << "the preset bank";
    MidiCntrState reader;
    reader.loadFavorites();
    EXPECT_EQ (reader.getFavoriteNumber (favoriteEntry), favoriteNumber) << "the favourite";
    const auto settings =
        MidiCntrState::splitSettings (MidiCntrState::readSettingsText (MidiCntrState::getSettingsFile()));
    EXPECT_EQ (settings[MidiCntrState::latencyPresetEntry], latency) << "the setting";

    const auto toldBefore = boxes.size();
    ASSERT_NO_FATAL_FAILURE (openEditor());
    EXPECT_EQ (boxes.size(), toldBefore) << "nothing more to tell: " << boxes.joinIntoString ("\n");
    closeEditor();
    EXPECT_EQ (endProcessor(), "");
}

// A favourite and a setting the host's close could not write (the data folder took nothing), and the
// host ends the plug-in without opening its editor again: the processor's end writes them, as it
// writes a library left behind; where the folder still takes nothing, it prints what it could not
// write.
TEST_F (PluginEditorLibraryKept, AFavouriteAndASettingTheCloseCouldNotWriteAreWrittenAtTheProcessorsEnd)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    constexpr int favoriteEntry = 7, favoriteNumber = 4100;
    const juce::String latency ("401");
    for (const bool stillReadOnly : { false, true })
    {
        SCOPED_TRACE (stillReadOnly ? "the folder still takes nothing" : "the folder takes the files again");
        MidiCntrState::getFavoritesFile().deleteFile();
        MidiCntrState::getSettingsFile().deleteFile();
        makeProcessor();
        boxes.clear();
        ASSERT_NO_FATAL_FAILURE (openEditor());
        ASSERT_TRUE (hub().setFavorite (favoriteEntry, 0, favoriteNumber));
        ASSERT_TRUE (hub().setSetting (MidiCntrState::latencyPresetEntry, latency));
        {
            testutil::FailingWrites readOnly;
            closeEditor();
        }
        EXPECT_TRUE (boxes.isEmpty()) << boxes.joinIntoString ("\n");

        std::string printed;
        {
            std::unique_ptr<testutil::FailingWrites> readOnly;
            if (stillReadOnly)
                readOnly = std::make_unique<testutil::FailingWrites>();
            printed = endProcessor();
        }
        MidiCntrState reader;
        reader.loadFavorites();
        const auto settings =
            MidiCntrState::splitSettings (MidiCntrState::readSettingsText (MidiCntrState::getSettingsFile()));
        if (stillReadOnly)
        {
            EXPECT_NE (printed.find ("Not saved"), std::string::npos) << printed;
            EXPECT_NE (printed.find ("(the settings)"), std::string::npos) << printed;
            EXPECT_NE (printed.find ("(the favourites)"), std::string::npos) << printed;
            EXPECT_FALSE (MidiCntrState::getFavoritesFile().existsAsFile());
        }
        else
        {
            EXPECT_EQ (printed, "");
            EXPECT_EQ (reader.getFavoriteNumber (favoriteEntry), favoriteNumber) << "the favourite";
            EXPECT_EQ (settings[MidiCntrState::latencyPresetEntry], latency) << "the setting";
        }
    }
}
