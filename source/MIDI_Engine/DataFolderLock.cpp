#include "MIDI_Engine/DataFolderLock.h"

#include "app/NoticeBox.h"

#include <juce_events/juce_events.h>

#include <cerrno>
#include <map>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The instances inside this process take turns here first; the process then holds the lock file of
// each folder once, however deep the locks of that folder nest.
juce::CriticalSection& inProcess()
{
    static juce::CriticalSection section;
    return section;
}

// One folder's lock in this process; touched only inside inProcess().
struct FolderLock
{
    int depth = 0;       // locks of the folder alive on the thread that holds inProcess()
    int fd = -1;         // the lock file, locked, while the outermost lock holds it
    bool ranOut = false; // the last wait ran out, and the lock was not taken since
};

FolderLock& folderLock (const juce::File& folder)
{
    static std::map<juce::String, FolderLock> locks;
    return locks[folder.getFullPathName()];
}

struct Taken
{
    int fd = -1;
    bool heldElsewhere = false; // another process held it for the whole wait
};

bool sameFile (int fd, const char* path)
{
    struct stat locked = {}, named = {};
    return ::fstat (fd, &locked) == 0 && ::stat (path, &named) == 0 && locked.st_dev == named.st_dev &&
           locked.st_ino == named.st_ino;
}

// Locks the lock file, waiting up to waitMs for another process to let go. The file lies in a folder
// every user shares, so a link put there in its name is never followed. A holder removes the file
// as it lets go: a file locked after that is no longer the lock, and the one there now is tried.
Taken take (const juce::File& lockFile, int waitMs)
{
    const auto path = lockFile.getFullPathName();
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) waitMs;
    for (;;)
    {
        const int fd = ::open (path.toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return {};
        while (::flock (fd, LOCK_EX | LOCK_NB) != 0)
        {
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK || juce::Time::getMillisecondCounter() >= deadline)
            {
                const bool elsewhere = errno == EWOULDBLOCK;
                ::close (fd);
                return { -1, elsewhere };
            }
            juce::Thread::sleep (2);
        }
        if (sameFile (fd, path.toRawUTF8()))
            return { fd, false };
        ::close (fd);
    }
}

bool onMessageThread()
{
    const auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    return messages != nullptr && messages->isThisTheMessageThread();
}
} // namespace

DataFolderLock::DataFolderLock (const juce::File& fileInFolder)
    : folder (fileInFolder.getParentDirectory())
{
    inProcess().enter();
    auto& lock = folderLock (folder);
    if (lock.depth++ > 0)
    {
        held = lock.fd >= 0;
        return;
    }
    const auto taken = take (lockFileOf (folder), lock.ranOut ? 0 : waitMs);
    lock.fd = taken.fd;
    held = taken.fd >= 0;
    if (held)
        lock.ranOut = false;
    else if (taken.heldElsewhere && !lock.ranOut)
    {
        lock.ranOut = true;
        // The box comes up from the message loop; a lock taken elsewhere (a test's thread) tells nothing.
        if (onMessageThread())
            NoticeBox::show (
                { heldElsewhereTitle, describeHeldElsewhere (folder), folder.getFullPathName() });
    }
}

DataFolderLock::~DataFolderLock()
{
    auto& lock = folderLock (folder);
    if (--lock.depth == 0 && lock.fd >= 0)
    {
        // Removed while still locked: an instance waiting on this file then finds it gone and takes the
        // one there now.
        ::unlink (lockFileOf (folder).getFullPathName().toRawUTF8());
        ::close (lock.fd);
        lock.fd = -1;
    }
    inProcess().exit();
}

juce::File DataFolderLock::lockFileOf (const juce::File& folder)
{
    // A file name made of the folder's path, in the temporary folder every instance of this user shares.
    const juce::File temp (juce::File ("/var/tmp").isDirectory() ? "/var/tmp" : "/tmp");
    return temp.getChildFile ("qj7-data-folder-" +
                              juce::String::toHexString (folder.getFullPathName().hashCode64()) + ".lock");
}

juce::String DataFolderLock::describeHeldElsewhere (const juce::File& folder)
{
    return "Another instance of the program (or of its plug-in) has kept the data folder " +
           folder.getFullPathName() +
           " locked for more than a second, longer than any of its saves takes: it may "
           "have stopped. This instance reads and writes its files there without waiting for it, so a file "
           "both "
           "save at the same moment holds only one instance's save. Quit the other instance (or end it, if "
           "it no "
           "longer answers) to be sure of every save.";
}
