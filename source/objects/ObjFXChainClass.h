#pragma once

#include "objects/ObjBankCore.h"
#include "objects/ObjectTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The FX chain object bank. A chain record holds its name, a head of varying length, the header mark
// (the byte 20 after two zero bytes, first found from 20 to 59), a fixed block with 15 parameter
// links, the unit count at mark + 349, the FX units from mark + 350 and the parameter-name section
// after the last unit. Chains are sorted into 17 FX categories by the codes of their units; the lists
// are rebuilt whenever the bank has changed since they were built.
//
// The unit index members describe the chain indexed last; the section readers that do not index
// first rely on it.
class ObjFXChainClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int typeCode = objtype::fxChain;
    static constexpr int categoryCount = 17;
    static constexpr int fxCodeCount = 1501;
    static constexpr int fxCodeTableSize = 4 * fxCodeCount;
    static constexpr int listedChains = 8120;

    ObjFXChainClass();
    ~ObjFXChainClass() override;

    // --- called from other subsystems ------------------------------------------------------------
    int findChainHeader (int index) const;
    void indexFxUnits (int index);
    int getParamNameSectionLength (int index, int ignored) const;
    juce::Array<int> getChainsOfCategory (const juce::String& categoryName);
    int storeReceivedChainA (const juce::MemoryBlock& block, int index, int ignored);
    int storeReceivedChainB (const juce::MemoryBlock& block, int index, int ignored);

    // --- chains and units ------------------------------------------------------------------------
    int getChainOffset (int index) const;
    juce::MemoryBlock getChainPartA (int index, int ignored) const;
    juce::MemoryBlock getChainPartB (int index, int ignored) const;
    void selectChain (int index);
    void indexFxUnitIds (int index);
    static juce::String getFxCode (int fxId);
    void buildCategoryLists();

    // --- parameter links -------------------------------------------------------------------------
    int getParamLinkA (int index, int ignored, int link) const;
    int getParamLinkB (int index, int ignored, int link) const;
    int getParamLinkC (int index, int ignored, int link) const;
    int getParamLinkD (int index, int ignored, int link) const;
    int getParamLinkE (int index, int ignored, int link) const;
    // Writes the named-parameter ids of the links into block (never past its end); returns how many.
    int getLinkedParamIds (int index, int ignored, juce::MemoryBlock& block) const;

    // --- the parameter-name section --------------------------------------------------------------
    int getParamNameCount (int index);
    int getParamSectionHead (int index);
    int getParamId (int index, int entry);
    int getParamSecondValue (int index, int entry);
    juce::String getParamName (int index, int entry);
    int getParamSectionWord (int index, int ignored, int offset) const;
    int getParamEntryOffset (int index, int ignored, int entry) const;
    int getParamEntryLength (int index, int ignored, int entry) const;
    int getParamEntryId (int index, int ignored, int entry) const;
    void getParamNames (int index, int ignored, juce::StringArray& names, juce::Array<int>& ids);
    // Indexes the chain; the number of its parameter-name entries that start inside the record, never
    // more than the count the section states.
    int getStoredParamNameCount (int index);

    // The generated FX code table: entry i at bytes 4i..4i + 3, four blanks for an id without code.
    static const juce::MemoryBlock& getFxCodeTableData();

    ObjBankCore bank;
    juce::MemoryBlock current;
    bool listsBuilt = false;
    std::array<juce::Array<int>, categoryCount> categoryLists;
    juce::MemoryBlock fxCodeTable;
    int unitCount = 0;
    juce::Array<int> unitStarts, unitIds, unitLengths;
    int paramSectionStart = 0;

private:
    int getParamLink (int index, int link, int place, int withoutMark) const;
    // Record offset of entry n of the chain indexed last, -1 when n is not below the count or the
    // entry does not start inside the record.
    int entryOffset (int index, int entry) const;
    void indexUnits (int index, bool idsOnly);

    int listsRevision = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjFXChainClass)
};
