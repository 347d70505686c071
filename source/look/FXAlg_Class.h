#pragma once

#include <juce_core/juce_core.h>

// Holder of the four FX definition tables, each indexed by FX id: the parameter-record counts, the
// algorithm names, the parameter definitions and a second list of names. The tables are read by
// byte position; the holder offers no lookup.
//
// Layouts:
// - counts: one unsigned byte per FX id 0 to 1499, the number of parameter records of the id.
// - names and second names: 1501 entries of 20 ASCII characters, right-aligned (blank-padded on
//   the left); an id without an algorithm has 20 blanks.
// - definitions: one section per FX id with records, in ascending id order: "<FXP" and the id in
//   three digits, records of 42 bytes (two-digit record number counting from 00, a 20-character
//   right-aligned name, ten signed 16-bit big-endian words), then ">FXP" and the same digits.
//
// The program ships the tables empty (no algorithm), since the instrument's own tables are not part
// of it; given tables are taken only when their layout checks out.
class FXAlg_Class
{
public:
    static constexpr size_t countsSize = 1500;
    static constexpr size_t nameEntries = 1501;
    static constexpr size_t nameLength = 20;
    static constexpr size_t namesSize = nameEntries * nameLength; // 30020
    static constexpr size_t tagSize = 7;
    static constexpr size_t recordSize = 42;
    static constexpr int maxFxId = 999; // the tags carry three digits

    struct LayoutReport
    {
        bool ok = false;
        int sections = 0;
        int records = 0;
        juce::String problem; // empty when ok
    };

    // Loads the shipped tables.
    FXAlg_Class();
    ~FXAlg_Class();

    // Replaces the tables with the given ones when their layout checks out; otherwise keeps the
    // current tables. Returns the check's report.
    LayoutReport load (const juce::MemoryBlock& counts, const juce::MemoryBlock& names,
                       const juce::MemoryBlock& definitions, const juce::MemoryBlock& secondNames);

    // Checks the layout of a set of tables without taking them.
    static LayoutReport checkLayout (const juce::MemoryBlock& counts, const juce::MemoryBlock& names,
                                     const juce::MemoryBlock& definitions,
                                     const juce::MemoryBlock& secondNames);

    const juce::MemoryBlock& getParamCounts() const { return paramCounts; }
    const juce::MemoryBlock& getAlgNames() const { return algNames; }
    const juce::MemoryBlock& getParamDefs() const { return paramDefs; }
    const juce::MemoryBlock& getAltNames() const { return altNames; }

private:
    juce::MemoryBlock paramCounts;
    juce::MemoryBlock algNames;
    juce::MemoryBlock paramDefs;
    juce::MemoryBlock altNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FXAlg_Class)
};
