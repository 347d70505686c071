#pragma once

#include "app/NoticeBox.h"
#include "library/ArrangementList.h"

#include <optional>

class VorpexAudioProcessor;

// The list of the 64 arrangement slots, and the reader and writer of the arrangement files: one
// arrangement as a VST 2 program file (".fxp", 390 bytes), all 64 as a VST 2 bank file (".fxb",
// 19,387 bytes) and the list's own bank file "qj7PresetBank.dat" in the data folder, which has the
// bank-file layout. The files' chunk is the processor's state block.
//
// The readers accept any file whose first bytes hold the state word (a bank file, a program file
// or a bare state block) and need the whole block behind the word; anything else loads nothing.
// Every file is written whole or not at all.
//
// The own bank file is the one exception to "whole or nothing": when it is cut short, the whole
// records it still holds behind the bank's state word are read into their slots (a record is a
// fixed 300 bytes, so each one before the cut is as it was written), and the other slots keep what
// the bank held. An own bank file that could not be read whole (cut short, empty, noise, too large,
// not readable, a folder in its place) is never written over (DamagedFile): it stays as it is, and
// before the bank is written there the old file is renamed beside it, "qj7PresetBank (damaged).dat"
// or the next free name.
class Plugin_File : public ArrangementList
{
public:
    static constexpr int programFileSize = 390;
    static constexpr int bankFileSize = 19387;
    // Nothing larger than a bank file with a generous margin is read into memory.
    static constexpr juce::int64 maxReadableFileSize = (juce::int64) bankFileSize * 16;
    static constexpr int programFileHeaderSize = 60;
    static constexpr int bankFileHeaderSize = 160;

    // Event codes of the list.
    static constexpr int rowSelectedEvent = 7;
    static constexpr int doubleClickEvent = 13;
    static constexpr int rightClickRightEvent = 88;
    static constexpr int rightClickLeftEvent = 91;

    // Builds the list and reads the own bank file into the processor: all of a whole file, the whole
    // records of a damaged one. The bank keeps its arrangements instead when the file is behind it
    // or a host restored them (see VorpexAudioProcessor).
    Plugin_File (VorpexAudioProcessor* processor, const juce::File& file);
    // Writes the processor's bank back to the own bank file (writeOwnBankAndTell).
    ~Plugin_File() override;

    // What writing the own bank file did. The file, which every instance over the data folder shares
    // (SharedOwnFile), is written only when the bank changed since this instance last read or wrote
    // it (or found no file there), or the file could not be read whole, and the file does not hold
    // the bank byte for byte: a bank closed with nothing changed leaves whatever the file holds now.
    // When another instance saved the file after this one read or wrote it, the file that instance
    // saved is first kept beside it as a bank file of its own (anotherSaveKeepName, as a damaged file
    // is kept), so that neither bank is lost. The look at the file and the write hold the data
    // folder's lock (DataFolderLock).
    enum class OwnFileSave
    {
        unchanged,       // the file holds the bank already: nothing written
        saved,           // the bank was written
        anotherSaveKept, // the bank was written, and the file another instance saved meanwhile kept
        failed           // the write failed: the earlier file stays, and the bank is behind it
    };
    // keep, when given, holds the names a list told the player the file would be kept under
    // (OwnFileRead): they are used while they are free. It hears where a file was kept.
    struct Keep
    {
        juce::File damaged, anotherSave;
    };
    static OwnFileSave saveOwnBankFile (VorpexAudioProcessor& processor, Keep* keep = nullptr);
    // The own bank file now holds these bytes, the bank of that generation, as this instance wrote
    // them: the file is in step with the bank, and a later change by another instance shows.
    static void noteOwnBankWritten (VorpexAudioProcessor& processor, const juce::MemoryBlock& bytes,
                                    juce::uint32 generation);
    // saveOwnBankFile, and a box for what the player must learn: a bank not written, another
    // instance's bank kept beside the file (said once, with where it lies), or a damaged file kept
    // under another name than the one told.
    static void writeOwnBankAndTell (VorpexAudioProcessor& processor, Keep told = {});
    // What the player is told of the own bank file when the bank could not be written there: that no
    // file is there, or that the file keeps what it held, which holds the bank without the changes
    // made here (changedHere: the file held the bank before it changed) or never held this bank.
    static juce::String describeNotWritten (bool fileThere, bool changedHere);
    // The box of a bank not written: the file named, and describeNotWritten.
    static NoticeBox::Notice describeBankNotWritten (bool changedHere);
    static constexpr const char* notSavedTitle = "Preset bank not saved";
    static constexpr const char* damagedKeptTitle = "Damaged preset bank kept";
    // A bank that an earlier close could not write (the file is behind it) is written now (at quit;
    // as the plug-in's editor closes; at the processor's end), or told of once more. Nothing happens
    // when the file holds the bank.
    static void writeBankLeftBehind (VorpexAudioProcessor& processor);
    // The box the next plug-in editor puts up for a bank its host's close left behind.
    static void tellBankLeftBehind (VorpexAudioProcessor& processor);
    // Where the file another instance saved is kept: "qj7PresetBank (another instance).fxb" beside it,
    // or the next free name. It is a whole bank file, and LOAD BANK offers the files ending ".fxb".
    static juce::File anotherSaveKeepName (const juce::File& file);
    // What the player is told when the file another instance saved (path) was kept as keptAs and
    // this instance's bank written in its place; loadBankOffersSave: LOAD BANK first offers to save
    // this instance's bank (it is not the factory bank), and the text says so.
    static juce::String describeKeptAnotherSave (const juce::String& path, const juce::File& keptAs,
                                                 bool loadBankOffersSave);
    // The processor's bank is the factory bank, which is always there to be had again.
    static bool holdsFactoryBank (VorpexAudioProcessor& processor);
    static constexpr const char* anotherSaveKeptTitle = "Another preset bank kept";

    // What opening the list found in the own bank file.
    struct OwnFileRead
    {
        bool existed = false;
        bool whole = false;          // a whole bank file, whether or not the bank took it
        bool folder = false;         // a folder stands where the file belongs
        bool bankKept = false;       // the bank kept its arrangements: the file was not read
        bool savedElsewhere = false; // kept because another instance saved the file after this one
        int slotsRead = 0;           // the slots the bank took from the file: 64, or fewer from a damaged one
        juce::File damagedKeep;      // a file that is not whole: the name it is to be kept under
        juce::File anotherSaveKeep;  // saved elsewhere: the name that file is to be kept under
    };
    const OwnFileRead& getOwnFileRead() const noexcept { return ownFileRead; }

    //==============================================================================
    // Files
    static juce::File getPresetBankListFile();

    // The 19,227-byte bank state block found in the bytes, or an empty block.
    static juce::MemoryBlock parseBankFile (const juce::MemoryBlock& bytes);
    // The bank state found in the bytes as far as it goes: the state word and the whole records
    // behind it (at most 64), or nothing when the word is not there or no whole record follows it.
    struct BankRecords
    {
        juce::MemoryBlock state;
        int records = 0;
        bool whole = false; // all 64 records: the block parseBankFile gives
    };
    static BankRecords findBankRecords (const juce::MemoryBlock& bytes);
    // The 300-byte record found in the bytes, or an empty block.
    static juce::MemoryBlock parseArrangementFile (const juce::MemoryBlock& bytes);

    // The file images as they are written.
    static juce::MemoryBlock buildBankFile (VorpexAudioProcessor& processor);
    static juce::MemoryBlock buildArrangementFile (VorpexAudioProcessor& processor, int slot);

    // True when a bank or an arrangement was read.
    bool loadBankFile (const juce::File& file);
    bool loadArrangementFile (const juce::File& file, int slot);
    // True when the file was written; on failure the previous file is kept.
    bool saveBankFile (const juce::File& file);
    bool saveArrangementFile (const juce::File& file, int slot);

    // The file dialogs; nothing happens when the user cancels. done, when given, hears how the
    // dialog ended: whether a file was chosen, the file, and whether it was read or written.
    using DialogDone = std::function<void (bool chosen, const juce::File& file, bool succeeded)>;
    void loadBankWithDialog (DialogDone done = nullptr);
    void saveBankWithDialog (DialogDone done = nullptr);
    void loadPresetWithDialog (int slot, DialogDone done = nullptr);
    void savePresetWithDialog (int slot, DialogDone done = nullptr);
    // The save dialog's proposed name for a slot: its name without outer blanks, made legal as a
    // file name.
    juce::String getPresetFileName (int slot) const;

    //==============================================================================
    // The list
    void resetRows();
    void setStoredBounds (int x, int y, int width, int height);
    int getSelectedRow() const;
    // True after a change (SET CURRENT, RENAME, LOAD PRESET), and whenever the bank holds
    // arrangements that no file the player chose holds: the own bank file does not count, as the
    // bank loaded in their place is written over it when the pane closes. A bank read from or
    // written to a chosen file and not changed since, and the factory bank, are not modified.
    // LOAD BANK asks "Save changes?" first while it is set.
    bool isModified() const;
    void setModified (bool m) noexcept { modified = m; }
    const juce::File& getOwnerFile() const noexcept { return ownerFile; }

    // The event words: code in bits 63-48, the selected value in bits 15-0.
    juce::Array<juce::int64>& getEventQueue() noexcept { return eventQueue; }
    static juce::int64 makeEventWord (int code, int value) noexcept;

private:
    bool loadBankBytes (const juce::MemoryBlock& bytes);
    // The bank takes the records of a state block (all 64, or the whole ones of a damaged file); the
    // list then shows them unmodified.
    bool takeBankState (const juce::MemoryBlock& state);
    // Writes a built bank file whole (a build of 9 bytes or less is no bank); true when written.
    bool writeBankBytes (const juce::File& file, const juce::MemoryBlock& bytes);
    juce::String getRowName (int slot) const override;
    void rowPressed (int x, bool rightClick) override;
    void doubleClicked() override;
    void postEvent (int code);
    void showChosenFileLater (std::function<bool (const juce::File&)> action, int operation, int mode,
                              const juce::String& defaultName, DialogDone done);

    VorpexAudioProcessor* processor;
    juce::File ownerFile;
    OwnFileRead ownFileRead;
    juce::Array<juce::int64> eventQueue;
    bool modified = false;
    // The bank's generation when it was last read from or written to a file the player chose.
    std::optional<juce::uint32> chosenFileGeneration;
    std::unique_ptr<class FileMan> fileMan;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_File)
};
