/*
 * Joins a program's assignment rows with parameter names by matching parameter ids. loadProgram
 * copies the rows into parallel arrays that share one row index, then buildNames collects the
 * names from the program's own entries and from up to three FX chains. The lookups by source
 * search those arrays afterwards, so their answers stay as they were at the last load. The chain
 * bank is kept by pointer and must outlive later calls that match chain names.
 */
#include "objects/AssignmentNameTable.h"

#include "objects/ObjFXChainClass.h"
#include "objects/ObjProgramBankClass.h"

namespace
{
void setGrowing (juce::Array<int>& array, int i, int value)
{
    // Fills the gap with 0 up to and including index i: with 3 elements and i = 5, three zeros are
    // appended before element 5 is set.
    if (array.size() <= i)
        array.insertMultiple (-1, 0, i + 1 - array.size());
    array.set (i, value);
}

void setGrowing (juce::StringArray& array, int i, const juce::String& value)
{
    while (array.size() <= i)
        array.add ({});
    array.set (i, value);
}
} // namespace

AssignmentNameTable::AssignmentNameTable()
{
    reset();
}

AssignmentNameTable::~AssignmentNameTable() = default;

void AssignmentNameTable::reset()
{
    for (int k = 0; k < initialRows; ++k)
    {
        names.add ({});
        lastNames.add ({});
    }
    for (auto* array : { &paramIds, &controlSources, &fxSlots, &entryValues })
        array->insertMultiple (-1, 0, initialRows);
}

int AssignmentNameTable::loadProgram (const ObjProgramBankClass& programs, ObjFXChainClass& chains,
                                      int program)
{
    chainBank = &chains;
    const auto& bank = programs;

    // Counts read from a damaged record are cut to the rows and entries that lie inside it.
    rowCount = bank.getStoredAssignmentCount (program);
    paramCount = bank.getStoredParamNameCount (program);
    // The table covers the longer of the two lists; with 12 names and 5 rows it has 12 rows, of
    // which findSourceRow searches the first 5.
    tableSize = juce::jmax (paramCount, rowCount);
    paramSectionHead = bank.getParamSectionHead (program, 0);
    assignmentSectionHead = bank.getAssignmentSectionHead (program, 0);
    insertChain = bank.getInsertFxChain (program, 0);
    aux1Chain = bank.getAux1FxChain (program, 0);
    aux2Chain = bank.getAux2FxChain (program, 0);

    for (int r = 0; r < rowCount; ++r)
    {
        setGrowing (fxSlots, r, bank.getAssignmentSlot (program, 0, r));
        setGrowing (paramIds, r, bank.getAssignmentParamId (program, 0, r));
        setGrowing (entryValues, r, bank.getAssignmentEntryValue (program, 0, r));
        // The mask keeps the source in 0..255, so a stored -1 becomes 255 and has to be looked up
        // as 255.
        setGrowing (controlSources, r, bank.getAssignmentSource (program, 0, r) & 0xff);
    }
    // Rows of an earlier program beyond this one's rows must not be matched or answered from.
    for (auto* array : { &paramIds, &controlSources, &fxSlots, &entryValues })
        for (int r = rowCount; r < array->size(); ++r)
            array->set (r, 0);

    // The cache is keyed by chain number and revision, not by bank, so it is dropped here in case
    // a different chain bank was passed with the same numbers.
    cachedChain = -1;
    programEntries.clear();
    for (int k = 0; k < paramCount; ++k)
        programEntries.push_back (
            { bank.getParamNameId (program, 0, k), bank.getParamNameText (program, 0, k) });

    buildNames();
    return tableSize;
}

void AssignmentNameTable::buildNames()
{
    // Both texts must be emptied first, because addName appends to what a row already holds and a
    // rebuild would otherwise double the names.
    for (int r = 0; r < tableSize; ++r)
    {
        setGrowing (names, r, {});
        setGrowing (lastNames, r, {});
    }
    for (int r = 0; r < tableSize; ++r)
        addProgramNames (r);
    // Each chain's entries are read once and then matched against every row.
    for (const auto& [chain, slot] :
         { std::pair<int, int>{ insertChain, 4 }, { aux1Chain, 2 }, { aux2Chain, 3 } })
        if (chain > 0)
            for (int r = 0; r < tableSize; ++r)
                addFxChainNames (chain, r, slot);
}

void AssignmentNameTable::addName (int row, const juce::String& name)
{
    // Two matches such as "Cutoff" and "Drive" give "Cutoff + Drive", in the order they were
    // found: program entries first, then the insert, aux 1 and aux 2 chains.
    if (names[row].isEmpty())
        names.set (row, name);
    else
        names.set (row, names[row] + " + " + name);
}

void AssignmentNameTable::addProgramNames (int row)
{
    for (const auto& entry : programEntries)
        if (entry.id == paramIds[row])
        {
            lastNames.set (row, entry.name);
            addName (row, entry.name);
        }
}

void AssignmentNameTable::addFxChainNames (int chain, int row, int slot)
{
    if (chain <= 0 || chainBank == nullptr)
        return;
    auto& fx = *chainBank;

    // The chain's entries are read once and kept while the same chain is matched row by row.
    if (cachedChain != chain || cachedRevision != fx.bank.getRevision())
    {
        cachedChain = chain;
        cachedRevision = fx.bank.getRevision();
        chainEntries.clear();
        chainEntryCount = fx.getParamNameCount (chain);
        chainHead = fx.getParamSectionHead (chain);
        const auto stored = fx.getStoredParamNameCount (chain);
        for (int k = 0; k < stored; ++k)
            chainEntries.push_back ({ fx.getParamId (chain, k), fx.getParamName (chain, k) });
    }
    for (const auto& [id, name] : chainEntries)
        if (id == paramIds[row])
        {
            // A matching id adds to the joined names whatever the slot, but the last name is
            // replaced just when the row points at this chain's slot. A row with slot 2 thus takes
            // its last name from aux 1, even if the insert chain has the same id.
            if (fxSlots[row] == slot)
                lastNames.set (row, name);
            addName (row, name);
        }
}

int AssignmentNameTable::findSourceRow (int source) const
{
    // The first row with the source wins. Stopping at rowCount keeps the rows padded with 0 from
    // answering for source 0.
    for (int r = 0; r < juce::jmin (rowCount, tableSize); ++r)
        if (controlSources[r] == source)
            return r;
    return -1;
}

juce::String AssignmentNameTable::getLastNameForSource (int source) const
{
    const auto r = findSourceRow (source);
    return r < 0 ? juce::String() : lastNames[r];
}

juce::String AssignmentNameTable::getNamesForSource (int source) const
{
    const auto r = findSourceRow (source);
    return r < 0 ? juce::String() : names[r];
}
