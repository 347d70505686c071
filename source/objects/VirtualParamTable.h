#pragma once

#include <juce_core/juce_core.h>

// The named parameters of a program and of its three FX chains, and the program's assignment rows,
// parsed from their sections; kept beside each program edit buffer. It also names the rows for the
// virtual parameter table panel. Words of a section read unsigned, the bytes of a row signed
// (255 reads -1: none).
class VirtualParamTable
{
public:
    static constexpr int initialEntries = 39;

    struct NamedParamList
    {
        juce::Array<int> ids;
        juce::Array<int> secondValues;
        juce::StringArray names;
        int count = 0;
        int head = 0;
    };

    VirtualParamTable();
    ~VirtualParamTable();

    // Appends 39 empty entries to every list and every row array.
    void reset();

    // Each parser first empties its list (count 0). A block too short to hold a section (under 20
    // bytes for names, under 6 for rows) leaves it empty; entries and rows that do not lie whole
    // inside the block are not read and not counted.
    void parseProgramParamNames (const juce::MemoryBlock& section);
    void parseAssignments (const juce::MemoryBlock& section);
    void parseFxParamNamesA (const juce::MemoryBlock& section);
    void parseFxParamNamesB (const juce::MemoryBlock& section);
    void parseFxParamNamesC (const juce::MemoryBlock& section);

    juce::String getRowSourceName (int row) const;
    juce::String getRowParamName (int row) const;
    juce::String getRowValueText (int row) const;
    int getRowValue (int row) const;
    juce::String getRowSubsystemName (int row) const;
    juce::String getRowParamIdAsSourceName (int row) const;
    static juce::String getControlSourceName (int number);
    static juce::String getFxSlotName (int number);

    juce::MemoryBlock encodeAssignments();
    juce::MemoryBlock encodeProgramParamNames();
    juce::String getRowValueTextAlt (int row) const;
    bool isProgramEntry (int i) const;
    bool isParamIdUnassigned (int id) const;
    bool isIdOutsideProgramList (int id) const;
    bool isSourceUnassigned (int source) const;

    static int makeWord16 (int high, int low);
    static juce::String readEntryName (const juce::MemoryBlock& block, int start, int length);

    NamedParamList programList, fxListA, fxListB, fxListC;
    int rowCount = 0;
    int rowHead = 0;
    juce::Array<int> rowSubsystems, rowParamIds, rowValues, rowSources;

private:
    static void parseParamNames (NamedParamList& list, const juce::MemoryBlock& section);

    JUCE_LEAK_DETECTOR (VirtualParamTable)
};
