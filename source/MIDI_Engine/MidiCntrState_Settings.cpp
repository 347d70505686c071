/*
 * Keeps the settings as a list of strings addressed by index and stored in one file, each entry
 * between marks. Loading reads the text, splits it and brings the list to a fixed length; saving
 * joins the list again. The upgrade step and the timing setter keep the timing entries, the timing
 * table in memory and its published delays in line. Both change the list only in memory, so a save
 * has to follow for the file to hold the change. Load before upgrading, because setting an entry
 * fails beyond the end of the list.
 */
#include "MIDI_Engine/DamagedFile.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "MIDI_Engine/SafeFileWriter.h"

void MidiCntrState::setDefaultSettings()
{
    settings.clear();
    settings.addArray ({ "1.0.0 - 0 0 0", "-1", "-1", "-1", "100", "0", "", "", "1" });
    while (settings.size() < numSettings)
        settings.add ("0");
    // Comes after the padding: on a shorter list, StringArray::set would append the text at the
    // end instead of placing it at this index.
    settings.set (entry47, "1");
}

juce::String MidiCntrState::joinSettings (const juce::StringArray& list)
{
    juce::String text;
    for (const auto& entry : list)
        text << "^|" << entry << "|^";
    return text;
}

// Text outside the marks is skipped, and an entry without an end mark ends the list. For
// "^|7|^^||^" the first pass takes "7" from 2 to 3 and goes on at 5; the second finds its end mark
// at 7 and adds an empty entry, so empty settings keep their place.
juce::StringArray MidiCntrState::splitSettings (const juce::String& text)
{
    juce::StringArray list;
    const int n = text.length();
    int i = 0;
    while (i < n)
    {
        const int a = text.indexOf (i, "^|");
        if (a < 0)
            break;
        // The end mark is looked for behind the start mark, so an entry can begin with "^".
        const int b = text.indexOf (a + 2, "|^");
        if (b < 0)
            break;
        list.add (text.substring (a + 2, b));
        i = b + 2;
    }
    return list;
}

juce::String MidiCntrState::readSettingsText (const juce::File& file)
{
    return settingsText (loadFileData (file));
}

juce::String MidiCntrState::settingsText (const juce::MemoryBlock& block)
{
    const auto text = juce::String::createStringFromData (block.getData(), (int) block.getSize());
    return text.length() < 6 ? juce::String() : text;
}

bool MidiCntrState::writeSettingsText (const juce::File& file, const juce::String& text)
{
    return SafeFileWriter::writeText (file, text);
}

void MidiCntrState::loadOrSaveSettings (int mode)
{
    if (mode == 1)
    {
        saveSettings();
        return;
    }
    if (mode != 0)
        return;

    const auto file = getSettingsFile();
    // Cleared before each load, so a later save does not act on the result of an earlier read.
    settingsUnread.reset();
    if (!file.exists())
    {
        setDefaultSettings();
        saveSettings();
    }

    // A file that could not be read gives the defaults, as a damaged one does, but it is kept aside
    // before the settings are written in its place.
    const auto text = settingsText (readDataFile (file, settingsUnread));
    const auto list = text.isNotEmpty() ? splitSettings (text) : juce::StringArray();

    settings.clear();
    // Fewer than three entries count as damaged. The defaults then stay in memory, and the file is
    // left as it is until the next save.
    if (list.size() < 3)
    {
        setDefaultSettings();
    }
    else
    {
        for (int i = 0; i < juce::jmin (list.size(), numSettings); ++i)
            settings.add (list[i]);
    }
    // A shorter list is filled up, so every index below numSettings can be set afterwards.
    while (settings.size() < numSettings)
        settings.add ("0");
}

bool MidiCntrState::saveSettings()
{
    const auto file = getSettingsFile();
    const auto text = joinSettings (settings);
    return DamagedFile::writeKeepingFound (file, settingsUnread,
                                           [&file, &text] { return writeSettingsText (file, text); })
        .written;
}

void MidiCntrState::upgradeSettings()
{
    // A different mark means the stored delays are not kept: they go back to 0 and the preset to
    // its default before the table is built from them.
    if (getSettingInt (timingMarkEntry) != timingMarkCurrent)
    {
        setSetting (timingMarkEntry, juce::String (timingMarkCurrent));
        for (int i = 0; i < numRateDelays; ++i)
            setSetting (firstRateDelayEntry + i, "0");
        setSetting (latencyPresetEntry, juce::String (latencyPresetDefault));
        setSetting (bufferRangeDelayEntry, "0");
    }
    timingMode = 0;
    timingTable.clearQuick();
    for (int i = 0; i < numRateDelays; ++i)
        timingTable.add (getSettingInt (firstRateDelayEntry + i));
    timingTable.add (getSettingInt (bufferRangeDelayEntry));
    publishTimingDelays();
}

// The delays hold numRateDelays values followed by the one for the buffer range. Writing the
// current mark with them keeps upgradeSettings from resetting them after the next load.
void MidiCntrState::setTimingTable (int preset, const juce::Array<int>& delays)
{
    timingMode = preset;
    timingTable = delays;
    publishTimingDelays();
    setSetting (timingMarkEntry, juce::String (timingMarkCurrent));
    for (int i = 0; i < numRateDelays; ++i)
        setSetting (firstRateDelayEntry + i, juce::String (delays[i]));
    setSetting (latencyPresetEntry, juce::String (preset));
    setSetting (bufferRangeDelayEntry, juce::String (delays[numRateDelays]));
}

juce::String MidiCntrState::getSetting (int index) const
{
    return settings[index];
}

bool MidiCntrState::setSetting (int index, const juce::String& text)
{
    if (index < 0 || index >= settings.size())
        return false;
    settings.set (index, text);
    return true;
}

// "12ab" gives 12, "-1" gives -1, and an index outside the list gives 0 through the empty string.
int MidiCntrState::getSettingInt (int index) const
{
    // Leading decimal digits with an optional sign; anything else reads as 0.
    const auto text = settings[index].trimStart();
    int i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+')
    {
        negative = text[0] == '-';
        i = 1;
    }
    juce::int64 value = 0;
    for (; i < text.length() && juce::CharacterFunctions::isDigit (text[i]); ++i)
    {
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
        // "2147483648" gives 0, with a minus sign too.
        if (value > std::numeric_limits<int>::max())
            return 0;
    }
    return (int) (negative ? -value : value);
}
