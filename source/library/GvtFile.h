#pragma once

#include "library/ArrangementList.h"
#include "library/LibraryEntry.h"

#include <functional>
#include <memory>
#include <vector>

class FileMan;

// An arrangement library: the user-ordered list of library entries, its file format
// (".qj7_arrlib") and the visible list of the library pane, one row per entry.
//
// File format: every count and length is a ten-byte number, ten base-128 digits (0-127), least
// significant first. The file is the entry count N, then N times the entry's length L and its L
// bytes, with nothing after the last entry. An empty entry is written with the length 0. The empty
// library is the count 0 alone: ten bytes, nothing after them.
//
// Reading outside data: a number whose digits go above 127 is damage, and a value too large to be
// a length saturates; the reader stops at the end of the data, so a count larger than the entries
// the data holds ends the entries there; an entry may not be larger than maxEntrySize. An entry
// whose stated length runs past the end of the data keeps that length with zero bytes for the
// missing part. Bytes after the last entry the count names are damage too: the entries are read
// and the data reported damaged. Data of which not one entry can be read changes nothing, and so
// does a count of 0 with anything after it.
class GvtFile : public ArrangementList
{
public:
    static constexpr int numberSize = 10;
    static constexpr int maxEntrySize = 1 << 20;
    // Library files larger than this are not read.
    static constexpr juce::int64 maxFileSize = (juce::int64) 64 << 20;

    enum class LoadStatus
    {
        loaded,      // every entry the count names was read
        damaged,     // entries were read, but the data is cut short, damaged or goes on after them
        notALibrary, // nothing usable: the list is unchanged
        missing,     // no such file: the list is unchanged
        unreadable,  // the file could not be read or is too large: the list is unchanged
        folder       // a folder stands where the file belongs: the list is unchanged
    };
    struct LoadReport
    {
        LoadStatus status = LoadStatus::notALibrary;
        int entriesRead = 0;
        bool changedList() const noexcept
        {
            return status == LoadStatus::loaded || status == LoadStatus::damaged;
        }
    };

    enum class SaveStatus
    {
        saved,
        nothingToSave, // nothing written (an empty library, or the pane's own file holds the library
                       // already): an earlier file stays
        failed         // the earlier file stays as it was
    };
    // What a save does with a library without entries. A file chosen in the save dialog gets
    // nothing (there is nothing in it to keep); the pane's own file gets the empty library when
    // the player emptied it, so that it stays empty.
    enum class WhenEmpty
    {
        writeNothing,
        writeEmptyLibrary
    };

    // Builds the empty list; the pane loads the library.
    explicit GvtFile (const juce::File& ownFile);
    ~GvtFile() override;

    //==============================================================================
    // The format
    struct Number
    {
        juce::uint64 value = 0;
        bool valid = true; // false when a digit lies above 127
    };
    static juce::MemoryBlock encodeNumber (juce::uint64 value);
    // 0 when the ten bytes at p do not all lie inside the data.
    static Number decodeNumber (const juce::MemoryBlock& data, size_t p);
    static juce::MemoryBlock encodeBlock (const LibraryEntry& entry);
    struct Decoded
    {
        LoadStatus status = LoadStatus::notALibrary;
        std::vector<LibraryEntry> entries;
    };
    static Decoded decodeLibrary (const juce::MemoryBlock& data);
    // No bytes for a library without entries, unless the empty library is asked for.
    juce::MemoryBlock encodeLibrary (WhenEmpty whenEmpty = WhenEmpty::writeNothing) const;

    // What reading the empty library (the count 0 alone) does. The pane's own file opens empty, as
    // the player left it; a file chosen in the load dialog holds no arrangements and, like every
    // other such file, leaves the list as it was (reported as notALibrary).
    enum class EmptyLibrary
    {
        replacesList,
        changesNothing
    };

    //==============================================================================
    // Loading and saving
    LoadReport loadFromData (const juce::MemoryBlock& data,
                             EmptyLibrary emptyLibrary = EmptyLibrary::replacesList);
    // A load that changed the list shows its rows unselected and leaves the library unmodified;
    // one that changed nothing leaves the list, its selection and its modified flag as they were.
    LoadReport loadFromFile (const juce::File& file, EmptyLibrary emptyLibrary = EmptyLibrary::replacesList);
    void loadDefaultLibrary();
    // The default library as encodeLibrary gives it once loaded.
    static juce::MemoryBlock encodeDefaultLibrary();
    SaveStatus saveToFile (const juce::File& file, WhenEmpty whenEmpty = WhenEmpty::writeNothing);

    // The file dialogs. The load dialog calls back only when a file was chosen, and a file holding
    // the empty library loads nothing (EmptyLibrary::changesNothing); the save dialog
    // calls back also when it was cancelled (chosen false), so a step waiting for the save can stop.
    void loadWithDialog (std::function<void (const juce::File&, LoadReport)> done);
    void saveWithDialog (std::function<void (bool chosen, const juce::File&, SaveStatus)> done);

    //==============================================================================
    // The list
    void addEntry (const juce::String& name, const juce::MemoryBlock& stateBlock);
    void deleteSelected();
    void clearEntries();
    void rebuildRows();
    // Writes the name into the entry, marks the library modified and repaints.
    bool renameEntry (int index, const juce::String& name);

    int getNumEntries() const noexcept { return entries.size(); }
    const LibraryEntry* getEntry (int index) const noexcept { return entries[index]; }
    // The selected entry's index, or -1 when the list is empty or nothing is selected.
    int getSelectedEntry() const noexcept;
    bool isModified() const noexcept { return modified; }
    void setModified (bool m) noexcept { modified = m; }
    const juce::File& getOwnFile() const noexcept { return ownFile; }

    //==============================================================================
    // The view
    void setListBounds (int x, int y, int width, int height);
    // Selects a row inside the list; when announce is set the listeners hear of it.
    void selectRow (int row, bool announce);
    void setFirstVisibleRow (int row) { moveFirstVisibleRow (row); }
    void dragThumb (int y) { dragThumbTo (y); }

private:
    juce::String getRowName (int entryIndex) const override;
    void rowPressed (int x, bool rightClick) override;
    void doubleClicked() override;
    void replaceEntries (std::vector<LibraryEntry> newEntries);

    juce::OwnedArray<LibraryEntry> entries;
    bool modified = false;
    juce::File ownFile;
    std::unique_ptr<FileMan> fileMan;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GvtFile)
};
