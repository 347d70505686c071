#pragma once

#include "MIDI_Engine/DamagedFile.h"

// The own files of the library manager's panes (the preset bank's "qj7PresetBank.dat", the library's
// "Library.qj7_arrlib") are shared by every instance of the program over the data folder: the
// program beside the plug-in, or two plug-ins. Each is written there only when it changed since
// this instance read or last wrote the file (or the file could not be read whole); a pane closed
// with nothing changed leaves whatever the file holds.
// When another instance saved the file after that, the file that instance saved is first kept whole
// beside it under a name of its own, so that neither instance's work is lost, and the player is told
// once where it lies and how to load it. The look at the file and the write hold the data folder's
// lock (DataFolderLock), so that no other instance saves between them.
namespace SharedOwnFile
{
// Where the file another instance saved is kept: "<name> (another instance)<extension>" beside the
// file, or the next free name.
juce::File anotherSaveKeepName (const juce::File& file, const juce::String& extension);

// What stands in the file's place before this instance writes there.
struct Found
{
    bool damaged = false;     // a file this instance could not read whole: kept aside as damaged
    juce::File damagedKeep;   // the name told for it (none: DamagedFile::keepName)
    bool anotherSave = false; // saved by another instance since this one read or wrote it
    juce::File anotherSaveKeep;
};
// Runs write, first keeping aside what stands in the file's place: a damaged file as a damaged one,
// otherwise another instance's save under anotherSaveKeep (DamagedFile::writeOver: a failed write
// puts it back under its own name).
DamagedFile::Outcome write (const juce::File& file, const Found& found, const std::function<bool()>& write);

// The words that name a pane's file in what the player is told.
struct Words
{
    const char* what;      // "preset bank"
    const char* shortWhat; // "bank"
    const char* load;      // how the other one is loaded: "LOAD BANK in the PRESET BANK pane"
    const char* afterLoad; // what that load does first; empty: nothing
};
// "Another instance of the program saved its <what> to <path> after this one read it. That
// <shortWhat> is kept whole as <keptAs>, and ..." with the road that loads it.
juce::String describeKeptAnotherSave (const Words& words, const juce::String& path, const juce::File& keptAs);
} // namespace SharedOwnFile
