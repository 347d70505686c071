#include "MIDI_Engine/DamagedFile.h"
#include "MIDI_Engine/DataFolderLock.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "MIDI_Engine/SafeFileWriter.h"
#include "instrument/WT5Class.h"
#include "library/FileMan.h"
#include "objects/ObjectTypes.h"

#include <utility>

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
};

constexpr UnreadCacheKind unreadCacheKinds[] = {
    { objtype::program, UnreadFate::receivedAgain },
    { objtype::setup, UnreadFate::receivedAgain },
    { objtype::fxChain, UnreadFate::receivedAgain },
    { objtype::multiInfo, UnreadFate::receivedAgain }, // comes with the multis
    { objtype::keyMap, UnreadFate::receivedAgain },
    { objtype::intonationTable, UnreadFate::factoryOnly },
    { objtype::shiftPattern, UnreadFate::factoryOnly },
    { objtype::velocityPattern, UnreadFate::factoryOnly },
    { objtype::song, UnreadFate::startsEmpty },
    { objtype::algorithm, UnreadFate::startsEmpty },
    { objtype::arpeggiator, UnreadFate::neverWritten }, // nothing changes the arpeggiator presets
};

// What the player is told of the files of one fate, below their names.
struct FateText
{
    UnreadFate fate;
    bool namesKeep; // each file is named with where it is kept before a bank is written there
    const char* text;
};

const FateText fateTexts[] = {
    { UnreadFate::receivedAgain, true,
      "Their banks start from the factory banks the program carries: receive them from the instrument "
      "again (MIDI, then RECEIVE DATA). Before a bank is written over its file (at quit at the latest), "
      "the file is kept whole beside it under the name shown." },
    { UnreadFate::factoryOnly, true,
      "Their banks start from the factory banks the program carries; RECEIVE DATA does not bring them. "
      "Before a bank is written over its file (at quit at the latest), the file is kept whole beside it "
      "under the name shown." },
    { UnreadFate::startsEmpty, false,
      "Their banks start empty, and RECEIVE DATA does not bring them: these files stay as they are, and "
      "are named here at each start." },
    { UnreadFate::neverWritten, false,
      "Their banks start from the factory banks the program carries, and the program does not write "
      "these files: they stay as they are, and are named here at each start." },
};

UnreadFate fateOf (int typeCode)
{
    for (const auto& kind : unreadCacheKinds)
        if (kind.typeCode == typeCode)
            return kind.fate;
    return UnreadFate::receivedAgain;
}

// The line of a file that could not be written, as the quit tells it.
juce::String notWrittenLine (const juce::File& file, const char* holds, const DamagedFile::Outcome& outcome)
{
    auto line = file.getFileName() + " (" + holds + ")";
    if (outcome.strandedAt != juce::File())
        line << ": what it held is now in " << outcome.strandedAt.getFileName();
    return line;
}

// A file's line in the start box: its name, and where it is kept when that is told.
juce::String fileLine (int typeCode, const DamagedFile::Found& found, bool namesKeep)
{
    juce::String line ("    " + WT5Class::getBankFile (typeCode).getFileName());
    if (namesKeep)
        line << ", kept as \"" << found.keepAs.getFileName() << "\"";
    return line + "\n";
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
    // No other instance saves between the look at the file and the write.
    const DataFolderLock lock (file);

    // A cache found at start that could not be read, or that held bytes after its bank: the file is
    // kept, whole, beside the first bank written in its place, while it is still the file found.
    auto* keeping = unreadCaches.count (typeCode) != 0           ? &unreadCaches
                    : cachesWithBytesAfter.count (typeCode) != 0 ? &cachesWithBytesAfter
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
            keeping->erase (typeCode);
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

juce::String MidiCntrState::describeUnreadCaches() const
{
    juce::String text;
    if (!unreadCaches.empty())
    {
        text << "These bank cache files in " << dataFolderPath() << " could not be read:\n";
        for (const auto& fate : fateTexts)
        {
            juce::String lines;
            for (const auto& [type, found] : unreadCaches)
                if (fateOf (type) == fate.fate)
                    lines << fileLine (type, found, fate.namesKeep);
            if (lines.isNotEmpty())
                text << "\n" << lines << fate.text << "\n";
        }
    }
    // Caches whose bank was read, but whose files hold more: only those whose bank is written are
    // kept aside (a song or algorithm bank that holds nothing leaves its file as it is).
    juce::String lines;
    for (const auto& [type, found] : cachesWithBytesAfter)
        if (rootLinks.getBankData != nullptr && !rootLinks.getBankData (type).isEmpty())
            lines << fileLine (type, found, true);
    if (lines.isNotEmpty())
        text << (text.isEmpty() ? "" : "\n") << "These bank cache files in " << dataFolderPath()
             << " hold other bytes after their bank, which the program does not read:\n\n"
             << lines
             << "Their banks were read. The first time the program writes such a bank (at quit at the "
                "latest), it writes the bank alone, and first keeps the whole file beside it under the "
                "name shown.\n";
    return text.trimEnd();
}

juce::StringArray MidiCntrState::saveFilesForQuit()
{
    juce::StringArray notWritten;
    if (!saveSettings())
        notWritten.add (getSettingsFileName() + " (the settings)");
    saveObjectCaches (&notWritten);
    if (favoritesUnsaved && !saveFavorites())
        notWritten.add (getFavoritesFile().getFileName() + " (the favourites)");
    return notWritten;
}

//==============================================================================
void MidiCntrState::loadFavorites()
{
    if (favoritesUnsaved)
        return;

    // Only the 32 entries are read, whatever the file's size: missing bytes are empty entries and
    // bytes beyond them are never looked at, so the next save writes a proper file again.
    favorites.reset();
    favorites.setSize ((size_t) favoritesSize, true);
    favoritesKeepAs = juce::File();
    const auto file = getFavoritesFile();
    if (!file.exists())
        return;
    juce::FileInputStream in (file);
    if (in.openedOk())
    {
        const auto got = in.read (favorites.getData(), favoritesSize);
        if (got >= 0 && in.getStatus().wasOk())
            return;
    }
    // Something is there that could not be read (a folder, a file the system would not give): the
    // slots show empty, and the file is kept before favourites are written in its place.
    favorites.fillWith (0);
    favoritesKeepAs = DamagedFile::keepName (file);
}

bool MidiCntrState::saveFavorites()
{
    if (favorites.getSize() != (size_t) favoritesSize)
        return false;
    const auto file = getFavoritesFile();
    const auto write = [this, &file] { return replaceFileWithData (favorites, file); };
    const auto written = DamagedFile::writeKeeping (file, favoritesKeepAs, write).written;
    favoritesUnsaved = !written;
    return written;
}

juce::String MidiCntrState::takeFavoritesReadNotice()
{
    if (favoritesKeepAs == juce::File() || std::exchange (favoritesReadTold, true))
        return {};
    const auto file = getFavoritesFile();
    const auto place = file.getFileName() + " in " + dataFolderPath();
    if (file.isDirectory())
        return place +
               " is a folder, not a file, so every favourite slot shows empty. Before a favourite is "
               "stored, the folder is moved aside as " +
               favoritesKeepAs.getFileName() + ".";
    juce::String text (place + " could not be read, so every favourite slot shows empty.");
    if (file.existsAsFile())
        text << " Before a favourite is stored, the file is kept beside it as "
             << favoritesKeepAs.getFileName() << ".";
    return text;
}

bool MidiCntrState::isFirstFavoritesNotice (const juce::String& text)
{
    return text.isNotEmpty() && favoritesNoticesTold.addIfNotAlreadyThere (text);
}

juce::String MidiCntrState::describeUnsavedFavorite()
{
    return "The favourite could not be kept: " + getFavoritesFile().getFileName() + " in " +
           dataFolderPath() +
           " could not be written. The slot shows it until the program ends, and the program tries to "
           "write it again when it quits.";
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
