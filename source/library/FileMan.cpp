/*
 * Resolves the paths of the data folder, runs the file dialogs and searches memory blocks for byte
 * patterns. A dialog starts in browse(), which turns the mode into a title and pattern; launch()
 * then wraps the caller's callback, so that a late answer is dropped once the object is gone, a
 * typed save name is completed and the choice is stored. The base folder and chooser overrides are
 * shared by the whole process and guarded by one lock.
 */
#include "library/FileMan.h"

namespace
{
// Built at first use, like the two values below it, so it also works while other static objects
// are still being constructed.
juce::CriticalSection& overrideLock()
{
    static juce::CriticalSection lock;
    return lock;
}

// An empty File means that no override is set. The reference leads to shared state, so callers
// hold overrideLock() while they use it.
juce::File& baseFolderOverride()
{
    static juce::File folder;
    return folder;
}

FileMan::Chooser& chooserOverride()
{
    static FileMan::Chooser chooser;
    return chooser;
}

struct DialogMode
{
    int mode;
    const char* title;
    const char* extension;
};

// A save mode is its load mode plus 100, as 9 and 109 show, and both share one extension.
constexpr DialogMode dialogModes[] = {
    { 8, "Load Arrangement", ".qj7_arr" },     { 108, "Save Arrangement", ".qj7_arr" },
    { 9, "Load Arrangements", ".qj7_arrlib" }, { 109, "Save Arrangements", ".qj7_arrlib" },
    { 10, "Load Arrangement Bank", ".fxb" },   { 110, "Save Arrangement Bank", ".fxb" },
    { 11, "Load VST Program", ".fxp" },        { 111, "Save VST Program", ".fxp" },
};
} // namespace

FileMan::FileMan() = default;

FileMan::~FileMan()
{
    *alive = false;
    // Comes after the flag is cleared, so a callback that runs while the chooser is torn down
    // finds false and returns.
    nativeChooser.reset();
}

juce::File FileMan::getBaseFolder()
{
    {
        // The override is copied into the return value while the lock is still held; the inner
        // scope releases it before the platform is asked.
        const juce::ScopedLock sl (overrideLock());
        if (baseFolderOverride() != juce::File())
            return baseFolderOverride();
    }
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}

void FileMan::setBaseFolderOverride (const juce::File& folder)
{
    const juce::ScopedLock sl (overrideLock());
    baseFolderOverride() = folder;
}

juce::String FileMan::getDataFolderName()
{
    return juce::String ("Vorpex QJ 7") + juce::File::getSeparatorString();
}

juce::File FileMan::getDataFolder()
{
    return getBaseFolder().getChildFile ("Vorpex QJ 7");
}

juce::File FileMan::getDataFile (const juce::String& fileName)
{
    return getBaseFolder().getChildFile (getDataFolderName() + fileName);
}

juce::String FileMan::describeDataFolderBlocked()
{
    const auto folder = getDataFolder();
    if (dataFolderBlockedCause().isEmpty())
        return {};
    return folder.getFullPathName() +
           " is a file, not a folder: the program keeps its settings, ports, favourites, library, preset "
           "bank "
           "and bank caches in a folder of that name, so it can read none of them and write none. Until that "
           "file is moved or renamed, the program starts with its defaults and the factory banks each time, "
           "and nothing is saved.";
}

juce::String FileMan::dataFolderBlockedCause()
{
    const auto folder = getDataFolder();
    if (!folder.exists() || folder.isDirectory())
        return {};
    return ", because " + folder.getFullPathName() + " is a file, not a folder (move or rename that file)";
}

juce::File FileMan::getPortsFile()
{
    return getDataFile ("qj7ports.dat");
}

void FileMan::setChooserOverride (Chooser chooser)
{
    const juce::ScopedLock sl (overrideLock());
    chooserOverride() = std::move (chooser);
}

void FileMan::setDialogMode (int mode)
{
    // A mode that is not in the table leaves the list empty, and applySaveExtension() then returns
    // the chosen name unchanged.
    wildcards.clear();
    for (const auto& m : dialogModes)
        if (m.mode == mode)
        {
            dialogTitle = m.title;
            wildcards.add (juce::String ("*") + m.extension);
            return;
        }
}

// With the pattern "*.fxb", "take" becomes "take.fxb" and "take.x" becomes "take.x.fxb", while
// "take.fx" stays, because ".fx" with its dot already has 3 characters.
juce::File FileMan::applySaveExtension (const juce::File& chosen, const juce::StringArray& patterns)
{
    const auto path = chosen.getFullPathName();
    const int dot = path.lastIndexOfChar ('.');
    const int separator = path.lastIndexOfChar (juce::File::getSeparatorChar());
    // A dot in a folder name does not count: in "a.b/take" it lies before the last separator, so
    // the extension is empty.
    const auto extension = (dot >= 0 && dot > separator) ? path.substring (dot) : juce::String();

    if (extension.length() >= 3 || patterns.isEmpty())
        return chosen;
    return juce::File (path + patterns[0].substring (1));
}

bool FileMan::browse (int operation, int mode, const juce::String& defaultFileName,
                      std::function<void (bool)> whenDone)
{
    if (operation != openOperation && operation != saveOperation)
        return false;

    setDialogMode (mode);

    DialogRequest request;
    request.isSave = operation == saveOperation;
    request.title = dialogTitle;
    request.filter = wildcards.joinIntoString (";");
    request.initialLocation =
        request.isSave ? getBaseFolder().getChildFile (defaultFileName) : getBaseFolder();
    request.warnAboutOverwriting = request.isSave;

    launch (request, wildcards, std::move (whenDone));
    return true;
}

void FileMan::launch (const DialogRequest& request, const juce::StringArray& patterns,
                      std::function<void (bool)> whenDone)
{
    // Captured weakly, so a waiting callback can learn that the object is gone without reading
    // this.
    std::weak_ptr<bool> weakAlive = alive;
    auto done = [this, weakAlive, request, patterns, whenDone] (const juce::File& result)
    {
        const auto stillAlive = weakAlive.lock();
        // An expired pointer means the object is destroyed; a false value covers the time while
        // its destructor is still running.
        if (stillAlive == nullptr || !*stillAlive)
            return;

        const bool confirmed = result != juce::File();
        auto chosen = result;
        if (confirmed && request.isSave)
        {
            chosen = applySaveExtension (result, patterns);
            // The dialog only warned about the name as typed: when the extended name belongs to an
            // existing file, the user is asked again with that name, so the warning covers it.
            if (chosen != result && chosen.exists())
            {
                // The second round starts from the completed name. Confirming it unchanged gives
                // the same path back, which ends the repetition; until then neither chosenFile nor
                // whenDone is touched.
                auto again = request;
                again.initialLocation = chosen;
                launch (again, patterns, whenDone);
                return;
            }
        }
        if (confirmed)
            chosenFile = chosen;
        // Runs after chosenFile is set, because the callback reads the choice from there.
        if (whenDone != nullptr)
            whenDone (confirmed);
    };

    Chooser chooser = ownChooser;
    if (chooser == nullptr)
    {
        // The shared chooser is copied under the lock and called after its release, so the lock is
        // not held while a dialog runs.
        const juce::ScopedLock sl (overrideLock());
        chooser = chooserOverride();
    }

    // A chooser may call done at once; whenDone then runs before browse() has returned.
    if (chooser != nullptr)
        chooser (request, std::move (done));
    else
        showNativeDialog (request, std::move (done));
}

void FileMan::showNativeDialog (const DialogRequest& request, std::function<void (const juce::File&)> done)
{
    // Kept in a member because launchAsync() returns while the dialog is still open, and the
    // chooser must outlive that call.
    nativeChooser = std::make_unique<juce::FileChooser> (request.title, request.initialLocation,
                                                         request.filter, true, false, nullptr);
    int chooserFlags =
        request.isSave ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode;
    chooserFlags |= juce::FileBrowserComponent::canSelectFiles;
    if (request.warnAboutOverwriting)
        chooserFlags |= juce::FileBrowserComponent::warnAboutOverwriting;

    nativeChooser->launchAsync (chooserFlags,
                                [done] (const juce::FileChooser& fc) { done (fc.getResult()); });
}

int FileMan::findPattern (const juce::MemoryBlock& pattern, const juce::MemoryBlock& buffer, int start,
                          int count)
{
    const auto patternSize = (juce::int64) pattern.getSize();
    const auto bufferSize = (juce::int64) buffer.getSize();
    if (patternSize == 0 || count <= 0)
        return -1;

    const auto* p = static_cast<const juce::uint8*> (pattern.getData());
    const auto* b = static_cast<const juce::uint8*> (buffer.getData());
    const juce::int64 first = juce::jmax ((juce::int64) 0, (juce::int64) start);
    // Computed in 64 bits, so start + count cannot overflow. With 10 bytes, a pattern of 2, start
    // 3 and count 20, the last position is the smaller of 22 and 8. A pattern longer than the
    // buffer makes it negative and the loop does not run.
    const juce::int64 last = juce::jmin ((juce::int64) start + count - 1, bufferSize - patternSize);

    for (auto pos = first; pos <= last; ++pos)
        if (std::memcmp (b + pos, p, (size_t) patternSize) == 0)
            return (int) pos;
    return -1;
}

int FileMan::findPattern (const juce::String& pattern, const juce::MemoryBlock& buffer, int start, int count)
{
    // The byte count leaves out the terminating zero, so the text also matches in the middle of
    // other data.
    return findPattern (juce::MemoryBlock (pattern.toRawUTF8(), pattern.getNumBytesAsUTF8()), buffer, start,
                        count);
}
