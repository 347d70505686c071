#include "MIDI_Engine/DamagedFile.h"
#include "MIDI_Engine/DataFolderLock.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "MIDI_Engine/SafeFileWriter.h"
#include "instrument/WT5Class.h"
#include "library/FileMan.h"
#include "objects/ObjectTypes.h"

#include <algorithm>

juce::File MidiCntrState::getProgramCacheFile()
{
    return WT5Class::getBankFile (objtype::program);
}
juce::File MidiCntrState::getMultiCacheFile()
{
    return WT5Class::getBankFile (objtype::setup);
}
juce::File MidiCntrState::getFxChainCacheFile()
{
    return WT5Class::getBankFile (objtype::fxChain);
}
juce::File MidiCntrState::getMultiInfoCacheFile()
{
    return WT5Class::getBankFile (objtype::multiInfo);
}
juce::File MidiCntrState::getKeyMapCacheFile()
{
    return WT5Class::getBankFile (objtype::keyMap);
}
juce::File MidiCntrState::getPatIntCacheFile()
{
    return WT5Class::getBankFile (objtype::intonationTable);
}
juce::File MidiCntrState::getPatShiftCacheFile()
{
    return WT5Class::getBankFile (objtype::shiftPattern);
}
juce::File MidiCntrState::getPatVelCacheFile()
{
    return WT5Class::getBankFile (objtype::velocityPattern);
}
juce::File MidiCntrState::getSongCacheFile()
{
    return WT5Class::getBankFile (objtype::song);
}
juce::File MidiCntrState::getAlgCacheFile()
{
    return WT5Class::getBankFile (objtype::algorithm);
}
juce::File MidiCntrState::getFavoritesFile()
{
    return FileMan::getDataFile ("Favorites.dat");
}
juce::File MidiCntrState::getDrumPadSettingsFile()
{
    return FileMan::getDataFile ("drumpad.settings");
}
juce::File MidiCntrState::getSettingsFile()
{
    return FileMan::getDataFile (getSettingsFileName());
}

bool MidiCntrState::replaceFileWithData (const juce::MemoryBlock& block, const juce::File& file)
{
    return SafeFileWriter::replaceWithBlockOrDelete (file, block);
}

juce::MemoryBlock MidiCntrState::loadFileData (const juce::File& file)
{
    juce::MemoryBlock block;
    readSmallFile (file, block);
    return block;
}

bool MidiCntrState::readSmallFile (const juce::File& file, juce::MemoryBlock& block)
{
    block.reset();
    if (!file.exists())
        return true;
    if (file.isDirectory() || file.getSize() > maxSettingsFileSize)
        return false;
    juce::FileInputStream in (file);
    const auto size = in.openedOk() ? in.getTotalLength() : -1;
    if (size < 0 || size > maxSettingsFileSize)
        return false;
    block.setSize ((size_t) size);
    if (size > 0 && (in.read (block.getData(), (int) size) != (int) size || !in.getStatus().wasOk()))
    {
        block.reset();
        return false;
    }
    return true;
}

juce::MemoryBlock MidiCntrState::readDataFile (const juce::File& file,
                                               std::optional<DamagedFile::Found>& unread)
{
    unread.reset();
    juce::MemoryBlock block;
    if (readSmallFile (file, block))
        return block;
    // Looked at before it is read again: a file another instance wrote between the two reads is read,
    // and never taken for the one that could not be.
    auto found = DamagedFile::look (file);
    if (!readSmallFile (file, block))
        unread = std::move (found);
    return block;
}

namespace
{
// Every bank with a cache file but the arpeggiator presets, which nothing changes, in the order they
// are written.
constexpr int cachesWritten[] = { objtype::program,      objtype::setup,           objtype::fxChain,
                                  objtype::multiInfo,    objtype::keyMap,          objtype::intonationTable,
                                  objtype::shiftPattern, objtype::velocityPattern, objtype::song,
                                  objtype::algorithm };

// What becomes of a cache file that could not be read, by what its bank can be.
enum class UnreadFate
{
    receivedAgain, // the bank starts from the factory bank and comes again with RECEIVE DATA
    factoryOnly,   // the bank starts from the factory bank; RECEIVE DATA does not bring it
    startsEmpty,   // the bank starts empty and RECEIVE DATA does not bring it: the file stays
    neverWritten   // the bank starts from the factory bank, and nothing writes the file: it stays
};

struct UnreadCacheKind
{
    int typeCode;
    UnreadFate fate;
    const char* objectName; // one object of the bank, as the player calls it
};

constexpr UnreadCacheKind unreadCacheKinds[] = {
    { objtype::program, UnreadFate::receivedAgain, "program" },
    { objtype::setup, UnreadFate::receivedAgain, "multi" },
    { objtype::fxChain, UnreadFate::receivedAgain, "FX chain" },
    { objtype::multiInfo, UnreadFate::receivedAgain, "multi info" }, // comes with the multis
    { objtype::keyMap, UnreadFate::receivedAgain, "key map" },
    { objtype::intonationTable, UnreadFate::factoryOnly, "intonation table" },
    { objtype::shiftPattern, UnreadFate::factoryOnly, "shift pattern" },
    { objtype::velocityPattern, UnreadFate::factoryOnly, "velocity pattern" },
    { objtype::song, UnreadFate::startsEmpty, "song" },
    { objtype::algorithm, UnreadFate::startsEmpty, "algorithm" },
    { objtype::arpeggiator, UnreadFate::neverWritten, "arpeggiator preset" }, // nothing changes them
};

// What the player is told of the files of one fate, below their names: of files that could not be
// read, and of files cut short.
struct FateText
{
    UnreadFate fate;
    bool namesKeep; // each unread file is named with where it is kept before a bank is written there
    const char* unread;
    const char* cutShort;
};

const FateText fateTexts[] = {
    { UnreadFate::receivedAgain, true,
      "Their banks start from the factory banks the program carries: receive them from the instrument "
      "again (MIDI, then RECEIVE DATA).",
      "Receive them from the instrument again (MIDI, then RECEIVE DATA) to bring back what is missing." },
    { UnreadFate::factoryOnly, true,
      "Their banks start from the factory banks the program carries; RECEIVE DATA does not bring them.",
      "RECEIVE DATA does not bring these banks: what is missing stays empty." },
    { UnreadFate::startsEmpty, false,
      "Their banks start empty, and RECEIVE DATA does not bring them: these stay as they are, and are named "
      "here at each start.",
      "RECEIVE DATA does not bring these banks: what is missing stays empty." },
    { UnreadFate::neverWritten, false,
      "Their banks start from the factory banks the program carries, and the program does not write "
      "these files: they stay as they are, and are named here at each start.",
      "RECEIVE DATA does not bring these banks: what is missing stays empty." },
};

const UnreadCacheKind& kindOf (int typeCode)
{
    for (const auto& kind : unreadCacheKinds)
        if (kind.typeCode == typeCode)
            return kind;
    return unreadCacheKinds[0];
}

// The line of a file that could not be written, as the quit tells it.
juce::String notWrittenLine (const juce::File& file, const char* holds, const DamagedFile::Outcome& outcome)
{
    auto line = file.getFileName() + " (" + holds + ")";
    if (outcome.strandedAt != juce::File())
        line << ": what it held is now in " << outcome.strandedAt.getFileName();
    return line;
}

// A file's line in the start box: its name, what it is when it is no file, what a file cut short
// lost, and where it is kept when that is told.
juce::String fileLine (int typeCode, const DamagedFile::Found& found, bool namesKeep, int firstCutOff = 0)
{
    juce::String line ("    " + WT5Class::getBankFile (typeCode).getFileName());
    if (found.folder)
        line << ", a folder";
    if (firstCutOff > 0)
        line << ", cut short at " << kindOf (typeCode).objectName << " " << firstCutOff;
    if (namesKeep)
        line << (found.folder ? ", moved aside as \"" : ", kept as \"") << found.keepAs.getFileName() << "\"";
    return line + "\n";
}

// What becomes of the files or folders named with a name to keep them under.
juce::String keepSentence (bool files, bool folders)
{
    if (!folders)
        return "Before a bank is written over its file (at quit at the latest), the file is kept whole "
               "beside "
               "it under the name shown.";
    return juce::String ("Before a bank is written in its place (at quit at the latest), ") +
           (files
                ? "the file is kept whole beside it, or the folder moved aside with all it holds, under the "
                  "name shown."
                : "the folder is moved aside with all it holds, under the name shown.");
}

juce::String dataFolderPath()
{
    return FileMan::getDataFolder().getFullPathName();
}
} // namespace

MidiCntrState::CacheWrite MidiCntrState::writeCache (int typeCode, juce::StringArray* notWritten)
{
    const auto file = WT5Class::getBankFile (typeCode);
    const auto block = rootLinks.getBankData (typeCode);
    // A bank that holds nothing writes no file and deletes none: a cache there stays as it is (a song
    // or algorithm cache holds what the program cannot make again).
    if (block.isEmpty())
        return CacheWrite::leftAsItIs;
    const auto write = [&block, &file] { return SafeFileWriter::writeBlock (file, block); };
    // The caller holds the data folder's lock: no other instance saves between the look at the file
    // and the write.

    // A cache found at start that could not be read, or whose bank was read in part: the file is
    // kept, whole, beside the first bank written in its place, while it is still the file found.
    auto* keeping = unreadCaches.count (typeCode) != 0       ? &unreadCaches
                    : cachesReadInPart.count (typeCode) != 0 ? &cachesReadInPart
                                                             : nullptr;
    DamagedFile::Outcome outcome;
    if (keeping == nullptr)
    {
        outcome.written = write();
    }
    else
    {
        const auto& found = keeping->at (typeCode);
        // The bank is what the file held: there is nothing to write, nor a reason to move it.
        if (DamagedFile::heldWhenFound (block, found))
            return CacheWrite::leftAsItIs;
        // Written by another instance since: a file of its own, which the bank replaces as any cache.
        if (!DamagedFile::stillAsFound (file, found))
            outcome.written = write();
        else
            outcome = DamagedFile::writeOver (file, found.keepAs, write);
        if (outcome.written)
        {
            keeping->erase (typeCode);
            cutShortCaches.erase (typeCode);
        }
    }
    if (outcome.written)
        return CacheWrite::written;
    if (notWritten != nullptr)
        notWritten->add (notWrittenLine (file, "a bank cache", outcome));
    return CacheWrite::failed;
}

bool MidiCntrState::saveObjectCaches (juce::StringArray* notWritten)
{
    if (rootLinks.getBankData == nullptr)
        return true; // no banks held yet: nothing to write

    // One lock around every cache: another instance that holds the folder costs one wait, not ten.
    const DataFolderLock lock (getProgramCacheFile());
    bool noneFailed = true;
    for (const int type : cachesWritten)
        noneFailed = writeCache (type, notWritten) != CacheWrite::failed && noneFailed;
    return noneFailed;
}

juce::Array<juce::File> MidiCntrState::getUnreadCacheFiles() const
{
    juce::Array<juce::File> files;
    for (const auto& [type, found] : unreadCaches)
        files.add (WT5Class::getBankFile (type));
    return files;
}

bool MidiCntrState::isCacheWritten (int typeCode) const
{
    return std::find (std::begin (cachesWritten), std::end (cachesWritten), typeCode) !=
               std::end (cachesWritten) &&
           rootLinks.getBankData != nullptr && !rootLinks.getBankData (typeCode).isEmpty();
}

juce::String MidiCntrState::describeUnreadCaches() const
{
    juce::String text;
    const auto section = [&text] (const juce::String& head, const juce::String& body)
    { text << (text.isEmpty() ? "" : "\n\n") << head << body; };
    const auto folder = dataFolderPath();

    juce::String unread;
    for (const auto& fate : fateTexts)
    {
        juce::String lines;
        bool files = false, folders = false;
        for (const auto& [type, found] : unreadCaches)
            if (kindOf (type).fate == fate.fate)
            {
                lines << fileLine (type, found, fate.namesKeep);
                (found.folder ? folders : files) = true;
            }
        if (lines.isNotEmpty())
            unread << "\n"
                   << lines << fate.unread << (fate.namesKeep ? " " + keepSentence (files, folders) : "")
                   << "\n";
    }
    if (unread.isNotEmpty())
        section ("These bank cache files in " + folder + " could not be read:\n", unread.trimEnd());

    // Caches whose bank was read in part: only those whose bank is written are kept aside (a song or
    // algorithm bank that holds nothing leaves its file as it is, and nothing writes the arpeggiator
    // presets).
    juce::String cut;
    bool anyKept = false, anyStays = false;
    for (const auto& fate : fateTexts)
    {
        juce::String lines;
        for (const auto& [type, found] : cachesReadInPart)
            if (const auto cutOff = cutShortCaches.find (type);
                cutOff != cutShortCaches.end() && kindOf (type).fate == fate.fate)
            {
                const bool kept = isCacheWritten (type);
                lines << fileLine (type, found, kept, cutOff->second);
                (kept ? anyKept : anyStays) = true;
            }
        if (lines.isNotEmpty())
            cut << "\n" << lines << fate.cutShort << "\n";
    }
    if (cut.isNotEmpty())
        section ("These bank cache files in " + folder +
                     " were cut short: their banks hold the objects before the one named, and that object "
                     "and every one after it are missing:\n",
                 (cut + (anyKept ? keepSentence (true, false) + "\n" : juce::String()) +
                  (anyStays ? "A file shown without a name to keep it under stays as it is (the program does "
                              "not write its bank), and is named here at each start."
                            : ""))
                     .trimEnd());

    juce::String lines;
    for (const auto& [type, found] : cachesReadInPart)
        if (cutShortCaches.count (type) == 0 && isCacheWritten (type))
            lines << fileLine (type, found, true);
    if (lines.isNotEmpty())
        section ("These bank cache files in " + folder +
                     " hold other bytes after their bank, which the program does not read:\n\n",
                 lines +
                     "Their banks were read. The first time the program writes such a bank (at quit at the "
                     "latest), it writes the bank alone, and first keeps the whole file beside it under the "
                     "name shown.");
    return text;
}

juce::StringArray MidiCntrState::saveFilesForQuit()
{
    // One lock around the whole save, which every file's own lock inside it joins.
    const DataFolderLock lock (getSettingsFile());
    juce::StringArray notWritten;
    if (!saveSettings())
        notWritten.add (getSettingsFileName() + " (the settings)");
    saveObjectCaches (&notWritten);
    if (favoritesUnsaved && !saveFavorites())
        notWritten.add (favoritesFileLine());
    return notWritten;
}

juce::String MidiCntrState::favoritesFileLine()
{
    return getFavoritesFile().getFileName() + " (the favourites)";
}

juce::String MidiCntrState::describeFilesNotWritten (const juce::StringArray& lines)
{
    const auto cause = FileMan::dataFolderBlockedCause();
    juce::String text (cause.isNotEmpty() ? "These files could not be written" + cause + ":"
                                          : "These files in " + dataFolderPath() +
                                                " could not be written; a file that was there keeps what "
                                                "it held before:");
    for (const auto& line : lines)
        text << "\n    " << line;
    return text;
}

//==============================================================================
namespace
{
// What a favourites file gives: only the entries, whatever the file's size. Missing bytes are empty
// entries and bytes beyond them are never read.
struct FavoritesFound
{
    juce::MemoryBlock entries;
    bool exists = false;
    bool readable = true; // false: something is there that could not be read; the entries are empty
    bool heldMore = false;

    // Where the file is kept before favourites are written in its place: none for a file read whole
    // (or none there).
    juce::File keepAs (const juce::File& file) const
    {
        return readable && !heldMore ? juce::File() : DamagedFile::keepName (file);
    }
};

FavoritesFound readFavorites (const juce::File& file, int size)
{
    FavoritesFound found;
    found.entries.setSize ((size_t) size, true);
    found.exists = file.exists();
    if (!found.exists)
        return found;
    juce::FileInputStream in (file);
    if (in.openedOk())
    {
        const auto got = in.read (found.entries.getData(), size);
        if (got >= 0 && in.getStatus().wasOk())
        {
            found.heldMore = in.getTotalLength() > size;
            return found;
        }
    }
    // Something is there that could not be read (a folder, a file the system would not give).
    found.entries.fillWith (0);
    found.readable = false;
    return found;
}
} // namespace

void MidiCntrState::loadFavorites()
{
    if (favoritesUnsaved)
        return;

    // A file holding more than the entries, or one that could not be read (the slots show empty), is
    // kept aside, whole, before the next save writes the favourites alone. The page reads the file as
    // it opens, without the data folder's lock, so the player never waits for another instance here:
    // the look comes before the read, so a save of another instance between them makes the file
    // differ from the one seen, and the next save here takes that instance's favourites as any.
    const auto file = getFavoritesFile();
    favoritesSeen = DamagedFile::look (file);
    const auto found = readFavorites (file, favoritesSize);
    favorites = found.entries;
    favoritesSet = 0;
    favoritesHeldMore = found.heldMore;
    favoritesKeepAs = found.keepAs (file);
}

bool MidiCntrState::saveFavorites()
{
    if (favorites.getSize() != (size_t) favoritesSize)
        return false;
    const auto file = getFavoritesFile();
    // No other instance saves between the look at the file and the write.
    const DataFolderLock lock (file);
    if (!DamagedFile::stillAsFound (file, favoritesSeen))
    {
        // Another instance saved its favourites since this one read or wrote the file: they are
        // taken, with the entries set here since over them, so that neither instance loses one. A
        // file found unreadable here is kept aside only while it is still that file: another
        // instance's favourites there are no damaged file. Nothing there now leaves these as they are.
        const auto found = readFavorites (file, favoritesSize);
        if (found.exists && found.readable)
        {
            auto* own = static_cast<juce::uint8*> (favorites.getData());
            const auto* saved = static_cast<const juce::uint8*> (found.entries.getData());
            for (int entry = 0; entry < favoritesSize / 3; ++entry)
                if ((favoritesSet & (1u << entry)) == 0)
                    std::copy (saved + 3 * entry, saved + 3 * entry + 3, own + 3 * entry);
        }
        favoritesHeldMore = found.heldMore;
        favoritesKeepAs = found.keepAs (file);
    }
    const auto write = [this, &file] { return replaceFileWithData (favorites, file); };
    const auto written = DamagedFile::writeKeeping (file, favoritesKeepAs, write).written;
    favoritesUnsaved = !written;
    if (written)
    {
        favoritesSeen = DamagedFile::look (file);
        favoritesSet = 0;
    }
    return written;
}

juce::String MidiCntrState::takeFavoritesReadNotice()
{
    if (favoritesKeepAs == juce::File())
        return {};
    const auto file = getFavoritesFile();
    const auto place = file.getFileName() + " in " + dataFolderPath();
    juce::String text;
    if (favoritesHeldMore)
        text << place << " holds other bytes after the favourites in its first " << favoritesSize
             << " bytes, which the program does not read. The favourites were read; before a favourite is "
                "stored, the whole file is kept beside it as "
             << favoritesKeepAs.getFileName() << ".";
    else if (file.isDirectory())
        text << place
             << " is a folder, not a file, so every favourite slot shows empty. Before a favourite is "
                "stored, the "
                "folder is moved aside as "
             << favoritesKeepAs.getFileName() << ".";
    else
    {
        text << place << " could not be read, so every favourite slot shows empty.";
        if (file.existsAsFile())
            text << " Before a favourite is stored, the file is kept beside it as "
                 << favoritesKeepAs.getFileName() << ".";
    }
    // Each finding once a run: the page is shown often, and reads the file each time.
    return isFirstFavoritesNotice (text) ? text : juce::String();
}

bool MidiCntrState::isFirstFavoritesNotice (const juce::String& text)
{
    return text.isNotEmpty() && favoritesNoticesTold.addIfNotAlreadyThere (text);
}

juce::String MidiCntrState::describeUnsavedFavorite()
{
    const auto cause = FileMan::dataFolderBlockedCause();
    return "The favourite could not be kept: " + getFavoritesFile().getFileName() +
           (cause.isNotEmpty() ? " could not be written" + cause
                               : " in " + dataFolderPath() + " could not be written") +
           ". The slot shows it, and the favourites are written again when the next "
           "one is stored and when the program quits or the plug-in's window closes.";
}

int MidiCntrState::getFavoriteKind (int entry) const
{
    if (entry < 0 || entry >= 32 || favorites.getSize() < (size_t) (3 * entry + 3))
        return 0;
    return favorites[(size_t) (3 * entry)];
}

int MidiCntrState::getFavoriteNumber (int entry) const
{
    if (entry < 0 || entry >= 32 || favorites.getSize() < (size_t) (3 * entry + 3))
        return 0;
    const auto* b = static_cast<const juce::uint8*> (favorites.getData());
    return b[3 * entry + 1] * 256 + b[3 * entry + 2];
}

bool MidiCntrState::setFavorite (int entry, int kind, int number)
{
    if (entry < 0 || entry >= 32 || number < 0 || number > 0xFFFF)
        return false;
    favoritesUnsaved = true; // until the file is written
    favoritesSet |= 1u << entry;
    if (favorites.getSize() != (size_t) favoritesSize)
        favorites.setSize ((size_t) favoritesSize, true);
    auto* b = static_cast<juce::uint8*> (favorites.getData());
    b[3 * entry] = (juce::uint8) (kind & 0xFF);
    b[3 * entry + 1] = (juce::uint8) (number / 256);
    b[3 * entry + 2] = (juce::uint8) (number % 256);
    return true;
}

bool MidiCntrState::saveDrumPadSettings()
{
    return replaceFileWithData (drumPadSettings, getDrumPadSettingsFile());
}

void MidiCntrState::loadDrumPadSettings()
{
    drumPadSettings = loadFileData (getDrumPadSettingsFile());
}
