#include "MIDI_Engine/DamagedFile.h"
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

// True when the file holds exactly these bytes: a cache that could not be read and is written back
// unchanged needs no copy.
bool fileHolds (const juce::File& file, const juce::MemoryBlock& block)
{
    if (!file.existsAsFile() || file.getSize() != (juce::int64) block.getSize())
        return false;
    juce::MemoryBlock now;
    return file.loadFileAsData (now) && now == block;
}

// The line of a file that could not be written, as the quit tells it.
juce::String notWrittenLine (const juce::File& file, const char* holds, const DamagedFile::Outcome& outcome)
{
    auto line = file.getFileName() + " (" + holds + ")";
    if (outcome.strandedAt != juce::File())
        line << ": what it held is now in " << outcome.strandedAt.getFileName();
    return line;
}

juce::String dataFolderPath()
{
    return FileMan::getDataFolder().getFullPathName();
}
} // namespace

bool MidiCntrState::writeCache (int typeCode, juce::StringArray* notWritten)
{
    const auto file = WT5Class::getBankFile (typeCode);
    const auto block = rootLinks.getBankData (typeCode);
    const auto write = [&block, &file] { return replaceFileWithData (block, file); };

    // A cache found at start that could not be read, or that held bytes after its bank: the file is
    // kept, whole, beside the first bank written in its place.
    auto* keeping = unreadCaches.count (typeCode) != 0           ? &unreadCaches
                    : cachesWithBytesAfter.count (typeCode) != 0 ? &cachesWithBytesAfter
                                                                 : nullptr;
    DamagedFile::Outcome outcome;
    if (keeping == nullptr)
        outcome.written = write();
    else if (block.isEmpty())
        outcome.written = true; // a bank that holds nothing writes no file: the cache stays as it is
    else if (fileHolds (file, block))
        outcome.written = write();
    else
    {
        outcome = DamagedFile::writeOver (file, keeping->at (typeCode), write);
        if (outcome.written)
            keeping->erase (typeCode);
    }
    if (!outcome.written && notWritten != nullptr)
        notWritten->add (notWrittenLine (file, "a bank cache", outcome));
    return outcome.written;
}

bool MidiCntrState::saveObjectCaches (juce::StringArray* notWritten)
{
    if (rootLinks.getBankData == nullptr)
        return true; // no banks held yet: nothing to write

    bool allWritten = true;
    for (const int type : cachesWritten)
        allWritten = writeCache (type, notWritten) && allWritten;
    return allWritten;
}

juce::Array<juce::File> MidiCntrState::getUnreadCacheFiles() const
{
    juce::Array<juce::File> files;
    for (const auto& [type, keepAs] : unreadCaches)
        files.add (WT5Class::getBankFile (type));
    return files;
}

juce::String MidiCntrState::describeUnreadCaches() const
{
    if (unreadCaches.empty())
        return {};
    juce::String text ("These bank cache files in " + dataFolderPath() + " could not be read:\n");
    for (const auto& [type, keepAs] : unreadCaches)
        text << "    " << WT5Class::getBankFile (type).getFileName() << "\n";
    text << "\nTheir banks start empty: receive them from the instrument again (MIDI, then RECEIVE DATA). "
            "Before a bank is written over one of these files, the file is kept beside it as "
            "\"<name> (damaged).dat\".";
    return text;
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
