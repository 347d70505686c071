#pragma once

#include "MIDI_Engine/MidiCntrState.h"
#include "library/FileMan.h"
#include "support/ScopedDataFolder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

// Points the data folder at a fresh temporary folder for the life of the fixture.
class DataFolderTest : public ::testing::Test
{
protected:
    juce::File dataFile (const juce::String& name) const
    {
        return temp.get().getChildFile ("Vorpex QJ 7").getChildFile (name);
    }

    testutil::ScopedDataFolder temp;
};

// The ports file that saves in and out as the chosen input and output, with NONE in the third slot.
inline std::vector<juce::uint8> portsFile (const juce::String& in, const juce::String& out)
{
    std::vector<juce::uint8> b;
    auto add = [&b] (const juce::String& s, juce::uint8 end)
    {
        const auto utf8 = s.toUTF8();
        b.insert (b.end(), utf8.getAddress(), utf8.getAddress() + utf8.sizeInBytes() - 1);
        b.push_back (end);
    };
    add (in, 0x0F);
    add (out, 0x10);
    add ("NONE", 0x11);
    return b;
}

// Writes the ports file into the data folder, creating the folder.
inline void writePortsFile (const std::vector<juce::uint8>& b)
{
    FileMan::getDataFolder().createDirectory();
    ASSERT_TRUE (FileMan::getPortsFile().replaceWithData (b.data(), b.size()));
}

// Counts the calls it gets.
struct CountingListener : public stateListener
{
    void callback() override { ++calls; }
    int calls = 0;
};
