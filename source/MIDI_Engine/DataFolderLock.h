#pragma once

#include <juce_core/juce_core.h>

// Every instance of the program over one data folder (the program beside the plug-in, two plug-ins in
// one host or in two) may write the same files. An owner that looks at a shared file before it
// writes there (to learn whether another instance saved it meanwhile, or whether it is still the
// damaged file it found) holds this lock from the look to the end of the write, so that no other
// instance's save falls between them. A save of several files (the quit's) holds it once around all.
//
// One lock per data folder: a lock file in the system's temporary folder, locked with flock(),
// between processes, and a critical section between the instances inside one process. The lock file
// is there only while an instance holds it: the holder removes it as it lets go, and an instance that
// locked a file removed meanwhile locks the one there now. Held briefly, on the message thread, for a
// look and a write. Nested locks of the same folder on one thread are fine: only the outermost takes
// and lets go of the lock file.
//
// The player waits while the lock is waited for, so the wait is short: when another process keeps the
// folder locked past waitMs (it has stopped, or its folder is very slow), the owner goes on without
// the lock, and its look and write are then as unguarded as they were without it (a file kept aside
// still never replaces another). The player is told so once, in a message box. Until the lock is
// taken again, the locks of that folder only try it, without waiting: a stopped instance costs one
// wait, not one per file.
class DataFolderLock
{
public:
    static constexpr int waitMs = 1000;
    static constexpr const char* heldElsewhereTitle = "Data folder in use";

    // Locks the folder the file lies in.
    explicit DataFolderLock (const juce::File& fileInFolder);
    ~DataFolderLock();

    // False when another process kept the folder locked past the wait (or no lock file could be made).
    bool isHeld() const noexcept { return held; }

    // The lock file of a folder: it exists while an instance holds the folder's lock.
    static juce::File lockFileOf (const juce::File& folder);

    // What the player is told when another instance kept the folder locked past the wait.
    static juce::String describeHeldElsewhere (const juce::File& folder);

private:
    const juce::File folder;
    bool held = false;

    JUCE_DECLARE_NON_COPYABLE (DataFolderLock)
};
