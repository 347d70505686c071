#pragma once

#include <juce_core/juce_core.h>

// Every instance of the program over one data folder (the program beside the plug-in, two plug-ins in
// one host or in two) may write the same files. An owner that looks at a shared file before it
// writes there (to learn whether another instance saved it meanwhile, or whether it is still the
// damaged file it found) holds this lock from the look to the end of the write, so that no other
// instance's save falls between them.
//
// One lock per data folder: a juce::InterProcessLock between processes, and a critical section
// between the instances inside one process (the lock file's record lock belongs to the process, so
// it cannot tell them apart). Held briefly, on the message thread, for a look and a write. Nested
// locks of the same folder on one thread are fine. When another process holds the lock longer than
// waitMs, the owner goes on without it rather than stall the window: its look and write are then as
// unguarded as they were without the lock, and a file kept aside still never replaces another.
class DataFolderLock
{
public:
    static constexpr int waitMs = 5000;

    // Locks the folder the file lies in.
    explicit DataFolderLock (const juce::File& fileInFolder);
    ~DataFolderLock();

    // False when another process kept the folder locked past waitMs.
    bool isHeld() const noexcept { return held; }

private:
    const juce::File folder;
    bool held = false;

    JUCE_DECLARE_NON_COPYABLE (DataFolderLock)
};
