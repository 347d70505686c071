#pragma once

#include "MIDI_Engine/DamagedFile.h"
#include "app/NoticeBox.h"
#include "app/VorpexAudioProcessor.h"
#include "library/ArrangementPane.h"
#include "library/GvtFile.h"
#include "library/LIB_Listener.h"
#include "widgets/LastFirstListenerList.h"

#include <optional>

// The LIBRARY pane of the library manager: the arrangement library as a list with a preview of the
// selected arrangement beside it, and the library commands that the manager's buttons call. Names
// and confirmations are asked for with the prompt laid over the pane. The pane keeps its library
// in its own file: read when the pane is built (the default library when there is none), written
// back when it goes, only when the library changed since the pane read or last wrote the file, or
// the file could not be read whole (whether it gave the pane arrangements or none). A library the
// player emptied here is written as the empty library, so that the next pane opens empty.
//
// Every instance of the program over the data folder shares the own file (SharedOwnFile): when
// another instance saved it after this pane read or wrote it, that file is first kept whole beside
// it as "Library (another instance).qj7_arrlib" (or the next free name), and a message box says so
// once, naming where it lies.
//
// LOAD first asks "Save changes?" whenever no file the player chose holds the library (the own file
// is none: another instance's save or a later LOAD may replace the library there), unless the
// library is empty or the default library. A save asked for before CLEAR ALL or LOAD must succeed
// for the command to go on: a cancelled or failed save keeps the library as it is. The result of every save
// and load of a chosen file is shown in the pane's status line.
//
// An own file that did not load whole (damaged, not a library, unreadable, a folder) is never written over
// (DamagedFile): it stays as it is, and before the pane writes its library there the old file is
// renamed beside it (a free name such as "Library (damaged).qj7_arrlib"); the status line says both
// from the start. The window's close writes the own file first (writeOwnFileForClose), while the
// window can still show the library; when the pane goes, it writes what that close did not settle
// (at quit, or when its host closes). A write that fails keeps the earlier file (a damaged file
// moved aside goes back under its own name) and is shown in a message box; the library is then
// left with the processor (libraryLeftBehind), which the quit writes again once its box is gone.
// When the plug-in's host closed the editor, no box comes up: the next editor tells of it, its next
// library window opens with it instead of the file and writes it as it goes, and the next close of
// the editor and the processor's end try it again (the standard error output tells it where no
// editor came).
//
// APPLY puts an entry into effect only when it holds an arrangement of this program, and the status
// line says it was applied; for any other (such as the default library's) the status line says that
// it holds no programs.
class LibClass : public ArrangementPane
{
public:
    static constexpr int previewWidth = 280;

    // Request codes of the prompt: the ids of the commands that show it.
    enum Command
    {
        renameCommand = 1203,
        deleteCommand = 1204,
        clearAllCommand = 1205,
        applyCommand = 1206,
        addCurrentCommand = 1207,
        saveCommand = 1209,
        loadCommand = 1211
    };

    LibClass (VorpexAudioProcessor* processor, const juce::File& ownLibraryFile);
    ~LibClass() override;

    void addListener (LIB_Listener* listener);
    // Brings the preview in line with the selection (updatePreview), then tells the listeners.
    void notifyListeners();

    // The commands of the manager's buttons.
    void addCurrent();
    void applySelected();
    void loadLibrary();
    void saveLibrary();
    void renameSelected();
    void deleteSelected();
    void clearAll();
    // Runs the command of a button id; false for an id that is no command of the pane.
    bool runCommand (int buttonId);

    void onPromptResult (int requestCode, int buttonId) override;

    void storeCurrentAs (const juce::String& name);
    void applyRename();
    void applyDelete();
    void finishClearAll (bool saveFirst);
    void finishLoadLibrary (bool saveFirst);
    // The preview shows the selected entry (its name and programs), or hides when none is selected.
    void updatePreview();
    GvtFile::SaveStatus saveOwnFile();

    // What writing the own file takes, without the pane.
    using OwnFileWrite = VorpexAudioProcessor::LibraryWrite;
    struct OwnFileWritten
    {
        GvtFile::SaveStatus status = GvtFile::SaveStatus::failed;
        DamagedFile::Outcome outcome;
        bool anotherSave = false; // another instance saved the file since the pane read or wrote it
        bool keptAnotherSave() const noexcept { return anotherSave && outcome.keptAs != juce::File(); }
    };
    // Writes the library under the data folder's lock, first keeping aside a damaged file or another
    // instance's save (SharedOwnFile).
    static OwnFileWritten writeOwnFile (const OwnFileWrite& write);
    // A library a pane could not write as it went is written now (at quit, once its box is gone; as
    // the plug-in's editor closes; at the processor's end), or told of once more in a box.
    static void writeLibraryLeftBehind (VorpexAudioProcessor& processor);
    // The box the next plug-in editor puts up for a library its host's close left behind.
    static void tellLibraryLeftBehind (const VorpexAudioProcessor& processor);
    static constexpr const char* notSavedTitle = "Library not saved";
    // Writes the own file as the window is asked to close (DONE or the close box). False when the
    // window has to stay: the file could not be written and the library holds changes that would go
    // with the window; the player is told in a box and the status line, and may SAVE the library to
    // another file. Asked again with the library unchanged and no work in the other pane between
    // (forgetCloseRefusal), the window closes without it. A failure that loses nothing is told and
    // the window closes.
    bool writeOwnFileForClose();
    // Work in the other pane after a close that kept the window: the next close asks anew, so that
    // it drops only what the box before it named.
    void forgetCloseRefusal() noexcept { failureToldAtClose.reset(); }

    GvtFile& getList() noexcept { return *list; }

    // The name the status line gave for keeping a damaged own file before the library is written
    // over it; none when the own file loaded whole or did not exist, or once the library was written.
    const juce::File& getDamagedFileKeep() const noexcept { return damagedFileKeep; }

    // Where a library another instance saved to the own file is kept, and what the player is told.
    static juce::File anotherSaveKeepName (const juce::File& file);
    static juce::String describeKeptAnotherSave (const juce::String& path, const juce::File& keptAs);
    static constexpr const char* anotherSaveKeptTitle = "Another library kept";

    // The status texts of a save or a load of a chosen file.
    static juce::String describeSave (GvtFile::SaveStatus status, const juce::File& file, int entries);
    static juce::String describeLoad (GvtFile::LoadReport report, const juce::File& file);
    // The status text of an APPLY on an entry that holds no arrangement of this program, and of one
    // that put the entry into effect.
    static juce::String describeNoPrograms (const juce::String& entryName);
    static juce::String describeApplied (const juce::String& entryName);

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void resized() override;

private:
    bool hasSelection() const noexcept;
    // The library is empty, the default library, or what a file the player chose in this pane (LOAD
    // or SAVE) holds: a LOAD over it loses nothing.
    bool isHeldElsewhere() const;
    // Saves through the dialog, then runs next only when the library was saved.
    void saveThen (std::function<void()> next);

    // The own file loaded, or the default library when there is none.
    void loadOwnFile();
    // The library an earlier pane could not write, in place of the file: written as this pane goes.
    void takeLibraryLeftBehind (const VorpexAudioProcessor::LibraryLeftBehind& left);
    // The own file now holds the library as the list encodes it, written by this pane.
    void noteOwnFileWritten();
    OwnFileWrite ownFileWrite() const;
    // "The library could not be written to ..." and what the file holds now.
    struct NotWritten
    {
        juce::File file, strandedAt;
    };
    // "The library could not be written to ...", what the file holds now (or that there is none),
    // and, when the library was changed here, that those changes are not in it.
    static juce::String describeOwnFileNotWritten (const NotWritten& where, bool changed);
    static NoticeBox::Notice describeLibraryNotWritten (const NotWritten& where, bool changed);

    VorpexAudioProcessor* processor;
    juce::File ownFile;
    // The own file as this pane last read or wrote it: a file that differs now was saved by another
    // instance since.
    DamagedFile::Found ownFileFound;
    // The library (encoded) as the own file holds it, as this pane read it (the default library when
    // there was no file) or last wrote it: the library is written only when it differs. None while
    // the file is one that could not be read whole, which the library is written over as the pane
    // goes.
    std::optional<juce::MemoryBlock> libraryInFile;
    // The library (encoded) as the file the player last loaded or saved in this pane holds it.
    std::optional<juce::MemoryBlock> libraryInChosenFile;
    juce::File damagedFileKeep;
    // Where the damaged own file stayed when the library could not be written after it was moved
    // aside and it could not go back under its own name; none otherwise.
    juce::File damagedFileStrandedAt;
    // The library (encoded) as the window's close left it: written to the own file, or not written
    // and the player chose to close without it. And the library whose failed write at a close the
    // player was told of.
    std::optional<juce::MemoryBlock> settledAtClose, failureToldAtClose;
    // The entry the status line speaks of (APPLY's result) and what it said; the line goes when
    // another entry is chosen.
    const LibraryEntry* statusEntry = nullptr;
    juce::String entryStatus;
    std::unique_ptr<GvtFile> list;
    LastFirstListenerList<LIB_Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibClass)
};
