#pragma once

#include "app/ArrangementRecord.h"

#include <juce_core/juce_core.h>

// The arrangement bank: 64 records of 300 bytes back to back (record k at byte k x 300), and the
// current record, the last one applied to or built from the parameter values.
//
// A plug-in host may call the processor's program and state operations from its own threads, so
// every operation holds the bank's lock. The bank never holds more than 64 records; a slot outside
// 0..63 reads as an empty record (an empty name) and is never written.
class PlugBank
{
public:
    PlugBank();
    ~PlugBank();

    // Empties the bank, then appends the 64 default records.
    void loadFactoryDefaults();
    static juce::MemoryBlock getFactoryRecord (int slot);

    // out becomes 300 bytes: the slot's record (zeros for a slot outside the bank).
    void getRecord (int slot, juce::MemoryBlock& out) const;
    juce::MemoryBlock getRecord (int slot) const;
    // The slot takes the first 300 bytes of the block; a shorter block changes nothing.
    bool putRecord (int slot, const juce::MemoryBlock& block);
    void renameRecord (int slot, const juce::String& name);
    juce::String getRecordName (int slot) const;
    // The first 23 name bytes as stored.
    juce::MemoryBlock getRecordNameBytes (int slot) const;

    // Builds a record from the parameter values (indexed by parameter position) with the given
    // name into the current record and copies it to out. When the current record does not hold
    // exactly 300 bytes it is first loaded with the slot's stored record.
    void buildRecordFromState (juce::MemoryBlock& out, const juce::Array<int>& values,
                               const juce::String& name, int slot);
    // Keeps the record as the current record and writes its 24 fields into values with set(), in
    // the record's field order (an empty array receives them at indexes 0 to 23). A record shorter
    // than 67 bytes changes nothing.
    bool applyRecord (const juce::MemoryBlock& record, juce::Array<int>& values);

    // The 64 records in slot order (19,200 bytes), and the bank restore: whole records from the
    // block replace slots 0, 1, ... in turn; at most 64, and a partial record at the end is left
    // out. Returns how many records were taken.
    juce::MemoryBlock getAllRecords() const;
    int replaceRecords (const void* data, size_t numBytes);

    int getNumRecords() const;
    juce::MemoryBlock getCurrentRecord() const;

    // Changes with every write to the bank.
    juce::uint32 getGeneration() const noexcept { return generation.load(); }

private:
    bool isSlot (int slot) const noexcept;

    juce::MemoryBlock bank;
    juce::MemoryBlock current;
    juce::CriticalSection lock;
    std::atomic<juce::uint32> generation{ 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlugBank)
};
