#pragma once

#include "objects/ObjBankCore.h"

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

namespace testutil
{
// One entry of a parameter-name section: zero word, id, second value, name length and name bytes.
struct ParamNameEntry
{
    int id = 0;
    int secondValue = 0xffff;
    juce::MemoryBlock name;

    ParamNameEntry (int entryId, int second, const juce::String& text);
    ParamNameEntry (int entryId, int second, const juce::MemoryBlock& rawName);
};

// One assignment row: FX slot, virtual parameter id, entry value, control source.
struct AssignmentRow
{
    int slot = 0, paramId = 0, value = 255, source = 255;
};

// A parameter-name section with head word 0x0102 (or the given head) and the entries.
juce::MemoryBlock paramNameSection (const std::vector<ParamNameEntry>& entries, int head = 0x0102);
// An assignment section with head word 3 (or the given head) and the rows.
juce::MemoryBlock assignmentSection (const std::vector<AssignmentRow>& rows, int head = 3);

// Builds program records in the instrument's layout: name, common block, organ block, the layers,
// the gap byte after fewer than 32 layers, the two sections and further data.
class ProgramRecordBuilder
{
public:
    explicit ProgramRecordBuilder (const juce::String& name = "Test Program", int layerCount = 3);

    ProgramRecordBuilder& layers (int count);
    ProgramRecordBuilder& byte (int offset, int value);
    ProgramRecordBuilder& word16 (int offset, int value);
    ProgramRecordBuilder& layerByte (int layer, int offset, int value);
    ProgramRecordBuilder& layerName (int layer, const juce::String& name);
    ProgramRecordBuilder& paramNames (const std::vector<ParamNameEntry>& entries, int head = 0x0102);
    ProgramRecordBuilder& assignments (const std::vector<AssignmentRow>& rows, int head = 3);
    // Replaces a section by raw bytes (for short or damaged sections).
    ProgramRecordBuilder& rawParamNameSection (const juce::MemoryBlock& section);
    ProgramRecordBuilder& rawAssignmentSection (const juce::MemoryBlock& section);
    ProgramRecordBuilder& rest (int count, int fill = 0);

    juce::MemoryBlock build() const;

    int layerCount() const { return layerCountValue; }
    // Where the parameter-name section of the built record starts.
    int sectionOffset() const;

private:
    juce::MemoryBlock fixedPart; // bytes 0..248
    std::vector<juce::MemoryBlock> layerBlocks;
    int layerCountValue;
    juce::MemoryBlock names, rows;
    int restCount = 0, restFill = 0;
};

// Builds FX chain records: name, head with the given number of pairs, the fixed block and links,
// the units and the parameter-name section.
class FxChainRecordBuilder
{
public:
    explicit FxChainRecordBuilder (const juce::String& name = "Test Chain", int headPairs = 1);

    // A unit with the FX id and paramCount parameter words.
    FxChainRecordBuilder& unit (int fxId, int paramCount = 2);
    FxChainRecordBuilder& link (int j, int a, int b, int c, int d, int e);
    FxChainRecordBuilder& paramNames (const std::vector<ParamNameEntry>& entries, int head = 0x0102);
    FxChainRecordBuilder& rawParamNameSection (const juce::MemoryBlock& section);
    // Overrides the stored unit count byte.
    FxChainRecordBuilder& unitCountByte (int value);

    juce::MemoryBlock build() const;

    // Position of the header mark in the built record.
    int markOffset() const { return 22 + 4 * headPairs + 4; }

private:
    juce::String chainName;
    int headPairs;
    std::vector<juce::MemoryBlock> units;
    std::vector<std::vector<int>> links;
    juce::MemoryBlock names;
    int unitCountOverride = -1;
};

// Bank data of the type with a frame for every number from 1 to lastNumber: the given records at
// their numbers, empty frames elsewhere. Written in one pass, so large banks stay quick to build.
juce::MemoryBlock bankData (int typeCode, const std::map<int, juce::MemoryBlock>& records, int lastNumber);

// A bank of the type holding records 1..n (in order) plus an empty frame n + 1, loaded so that
// numbers 1..n are known.
void loadBank (ObjBankCore& bank, int typeCode, const std::vector<juce::MemoryBlock>& records);
} // namespace testutil
