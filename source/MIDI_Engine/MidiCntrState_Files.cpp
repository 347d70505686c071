#include "MIDI_Engine/MidiCntrState.h"
#include "MIDI_Engine/SafeFileWriter.h"
#include "library/FileMan.h"
#include "objects/ObjectTypes.h"

juce::File MidiCntrState::getProgramCacheFile()
{
    return FileMan::getDataFile ("QJ7_Program Data.dat");
}
juce::File MidiCntrState::getMultiCacheFile()
{
    return FileMan::getDataFile ("QJ7_Multi Data.dat");
}
juce::File MidiCntrState::getFxChainCacheFile()
{
    return FileMan::getDataFile ("QJ7_FX Chain Data.dat");
}
juce::File MidiCntrState::getMultiInfoCacheFile()
{
    return FileMan::getDataFile ("QJ7_Multi Info Data.dat");
}
juce::File MidiCntrState::getKeyMapCacheFile()
{
    return FileMan::getDataFile ("QJ7_KeyMap_Data.dat");
}
juce::File MidiCntrState::getPatIntCacheFile()
{
    return FileMan::getDataFile ("QJ7_Pat_Int_Data.dat");
}
juce::File MidiCntrState::getPatShiftCacheFile()
{
    return FileMan::getDataFile ("QJ7_Pat_Shift_Data.dat");
}
juce::File MidiCntrState::getPatVelCacheFile()
{
    return FileMan::getDataFile ("QJ7_Pat_Vel_Data.dat");
}
juce::File MidiCntrState::getSongCacheFile()
{
    return FileMan::getDataFile ("QJ7_Song_Data.dat");
}
juce::File MidiCntrState::getAlgCacheFile()
{
    return FileMan::getDataFile ("QJ7_Alg Data.dat");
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
    if (file.existsAsFile() && file.getSize() <= maxSettingsFileSize)
        file.loadFileAsData (block);
    return block;
}

bool MidiCntrState::saveObjectCaches()
{
    if (rootLinks.getBankData == nullptr)
        return true; // no banks held yet: nothing to write

    struct Cache
    {
        int type;
        juce::File file;
    };
    const Cache caches[] = {
        { objtype::program, getProgramCacheFile() },
        { objtype::setup, getMultiCacheFile() },
        { objtype::fxChain, getFxChainCacheFile() },
        { objtype::multiInfo, getMultiInfoCacheFile() },
        { objtype::keyMap, getKeyMapCacheFile() },
        { objtype::intonationTable, getPatIntCacheFile() },
        { objtype::shiftPattern, getPatShiftCacheFile() },
        { objtype::velocityPattern, getPatVelCacheFile() },
        { objtype::song, getSongCacheFile() },
        { objtype::algorithm, getAlgCacheFile() },
    };

    bool allWritten = true;
    for (const auto& c : caches)
        allWritten = replaceFileWithData (rootLinks.getBankData (c.type), c.file) && allWritten;
    return allWritten;
}

//==============================================================================
void MidiCntrState::loadFavorites()
{
    const auto file = getFavoritesFile();
    const auto loaded = loadFileData (file);

    // Whatever the file's size, the block holds exactly the 32 entries: missing bytes are empty
    // entries and bytes beyond them are ignored, so the next save writes a proper file again.
    favorites.reset();
    favorites.setSize ((size_t) favoritesSize, true);
    favorites.copyFrom (loaded.getData(), 0, juce::jmin (loaded.getSize(), (size_t) favoritesSize));
}

bool MidiCntrState::saveFavorites()
{
    if (favorites.getSize() != (size_t) favoritesSize)
        return false;
    return replaceFileWithData (favorites, getFavoritesFile());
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
