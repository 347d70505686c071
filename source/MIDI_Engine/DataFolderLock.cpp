#include "MIDI_Engine/DataFolderLock.h"

#include <map>
#include <memory>

namespace
{
// The instances inside this process take turns here first; the process then holds one
// InterProcessLock per folder, entered again by a nested lock (it counts its entries).
juce::CriticalSection& inProcess()
{
    static juce::CriticalSection section;
    return section;
}

juce::InterProcessLock& betweenProcesses (const juce::File& folder)
{
    static std::map<juce::String, std::unique_ptr<juce::InterProcessLock>> locks;
    auto& lock = locks[folder.getFullPathName()];
    if (lock == nullptr)
        // The lock file's name: a file name made of the folder's path (the files go to /var/tmp).
        lock = std::make_unique<juce::InterProcessLock> (
            "qj7-data-folder-" + juce::String::toHexString (folder.getFullPathName().hashCode64()));
    return *lock;
}
} // namespace

DataFolderLock::DataFolderLock (const juce::File& fileInFolder)
    : folder (fileInFolder.getParentDirectory())
{
    inProcess().enter();
    held = betweenProcesses (folder).enter (waitMs);
}

DataFolderLock::~DataFolderLock()
{
    if (held)
        betweenProcesses (folder).exit();
    inProcess().exit();
}
