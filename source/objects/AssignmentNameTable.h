#pragma once

#include <juce_core/juce_core.h>

class ObjFXChainClass;
class ObjProgramBankClass;

// For one stored program: the names of the parameters that each of its assignment rows controls,
// gathered from the program's own parameter-name section and from those of its three FX chains, so
// that a control source can be asked which parameters it drives. Only the rows of the program loaded
// last are ever answered from.
class AssignmentNameTable
{
public:
    static constexpr int initialRows = 39;

    AssignmentNameTable();
    ~AssignmentNameTable();

    // Appends 39 empty rows to every array.
    void reset();
    // Fills the table for the program of the program bank and returns the table size. The chain
    // bank, which names the parameters of the program's FX chains, is kept for the later rows.
    int loadProgram (const ObjProgramBankClass& programs, ObjFXChainClass& chains, int program);
    juce::String getLastNameForSource (int source) const;
    juce::String getNamesForSource (int source) const;

    void buildNames();
    void addProgramNames (int row);
    void addFxChainNames (int chain, int row, int slot);

    int chainEntryCount = 0;
    int paramCount = 0;
    int rowCount = 0;
    int tableSize = 0;
    int chainHead = 0;
    int paramSectionHead = 0;
    int assignmentSectionHead = 0;
    juce::StringArray names;
    juce::StringArray lastNames;
    juce::Array<int> paramIds;
    juce::Array<int> controlSources;
    juce::Array<int> fxSlots;
    juce::Array<int> entryValues;
    int insertChain = 0;
    int aux1Chain = 0;
    int aux2Chain = 0;

private:
    struct Entry
    {
        int id;
        juce::String name;
    };
    void addName (int row, const juce::String& name);
    int findSourceRow (int source) const;

    // The entries of the program and of the chains, read once per load.
    std::vector<Entry> programEntries;
    std::vector<Entry> chainEntries;
    int cachedChain = -1;
    int cachedRevision = -1;
    ObjFXChainClass* chainBank = nullptr;

    JUCE_LEAK_DETECTOR (AssignmentNameTable)
};
