#pragma once

#include "MIDI_Engine/HubTestSupport.h"
#include "app/NoticeBox.h"
#include "app/StpSelListener.h"
#include "app/iPrgSelListener.h"
#include "instrument/WT5Class.h"
#include "look/FeelAndLook.h"
#include "objects/ObjSetupBankClass.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SetupRecordBuilder.h"
#include "widgets/PanelEventWord.h"

#include <map>
#include <utility>
#include <vector>

// A program record with a name, a category and a sub-category, and a description line.
inline juce::MemoryBlock programRecord (const juce::String& name, int category, int sub = 0)
{
    return testutil::ProgramRecordBuilder (name, 1)
        .byte (30, category)
        .byte (31, sub)
        .paramNames ({ { 0x80, 0xffff, "Played live@on stage" } })
        .build();
}

// A hub on a temporary data folder (no MIDI ports), the shared look, and program banks the test
// fills.
class SelectorTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        // The message boxes the pages put up are kept as "title: text", so none covers the screen.
        NoticeBox::setShowerOverride ([this] (const juce::String& title, const juce::String& text,
                                              NoticeBox::Wait) { notices.add (title + ": " + text); });
        hub = std::make_unique<MidiCntrState>();
    }
    void TearDown() override
    {
        hub.reset();
        NoticeBox::setShowerOverride (nullptr);
        DataFolderTest::TearDown();
    }

    WT5Class& root() { return hub->getRoot(); }

    void loadPrograms (const std::map<int, juce::MemoryBlock>& records)
    {
        const int last = records.empty() ? 1 : records.rbegin()->first + 1;
        root().programBank->bank.load (138, testutil::bankData (138, records, last), 1, last, true);
    }

    // Programs 1..count named "Program n", in categories 1..10 by turns.
    void loadNumberedPrograms (int count)
    {
        std::map<int, juce::MemoryBlock> records;
        for (int i = 1; i <= count; ++i)
            records[i] = programRecord ("Program " + juce::String (i), 1 + (i - 1) % 10);
        loadPrograms (records);
    }

    void loadSetups (const std::map<int, juce::MemoryBlock>& records)
    {
        const int last = records.empty() ? 1 : records.rbegin()->first + 1;
        root().setupBank->bank.load (155, testutil::bankData (155, records, last), 1, last, true);
    }

    // Setups at the numbers, named "Setup n", each with count zones (2 when none is given).
    void loadNumberedSetups (const std::vector<int>& numbers, int count = 2)
    {
        std::map<int, juce::MemoryBlock> records;
        for (auto n : numbers)
            records[n] = testutil::setupWithZones ("Setup " + juce::String (n),
                                                   std::vector<testutil::ZoneLook> ((size_t) count));
        loadSetups (records);
    }

    juce::MemoryBlock favoritesFile() const
    {
        return MidiCntrState::loadFileData (MidiCntrState::getFavoritesFile());
    }
    void writeFavoritesFile (const juce::MemoryBlock& bytes) const
    {
        FileMan::getDataFolder().createDirectory();
        ASSERT_TRUE (MidiCntrState::getFavoritesFile().replaceWithData (bytes.getData(), bytes.getSize()));
    }

    std::unique_ptr<MidiCntrState> hub;
    FeelAndLook look;
    juce::StringArray notices;
};

// The words a page (program or setup selector) hands to its listener, in order.
struct HeardWords : iPrgSelListener, StpSelListener
{
    void callback (juce::uint64 word) override { words.push_back (word); }
    std::vector<int> codes() const
    {
        std::vector<int> c;
        for (auto w : words)
            c.push_back (getEventWordCode (w));
        return c;
    }
    std::vector<juce::uint64> take() { return std::exchange (words, {}); }
    std::vector<juce::uint64> words;
};
