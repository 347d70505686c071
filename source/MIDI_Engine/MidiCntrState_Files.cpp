#include "MIDI_Engine/MidiCntrState.h"
#include "MIDI_Engine/SafeFileWriter.h"
#include "instrument/WT5Class.h"
#include "library/FileMan.h"
#include "objects/ObjectTypes.h"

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
    if (file.existsAsFile() && file.getSize() <= maxSettingsFileSize)
        file.loadFileAsData (block);
    return block;
}

bool MidiCntrState::saveObjectCaches()
{
    if (rootLinks.getBankData == nullptr)
        return true; // no banks held yet: nothing to write

    // Every bank with a cache file but the arpeggiator presets, which nothing changes.
    const int types[] = { objtype::program,      objtype::setup,           objtype::fxChain,
                          objtype::multiInfo,    objtype::keyMap,          objtype::intonationTable,
                          objtype::shiftPattern, objtype::velocityPattern, objtype::song,
                          objtype::algorithm };

    bool allWritten = true;
    for (const int type : types)
        allWritten =
            replaceFileWithData (rootLinks.getBankData (type), WT5Class::getBankFile (type)) && allWritten;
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
