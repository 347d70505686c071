/*
 * Keeps the arrangement records in one memory block and translates between a record's bytes and
 * the parameter values. Writes to bank happen under the lock and raise generation, so a reader can
 * tell from it that an earlier copy is old. applyRecord and buildRecordFromState change current
 * instead and leave bank and generation alone. The bank is empty after construction, so slot
 * writes are refused until loadFactoryDefaults or replaceRecords fills it.
 */
#include "app/PlugBank.h"

namespace
{
constexpr int recordSize = ArrangementRecord::size;
} // namespace

PlugBank::PlugBank() = default;
PlugBank::~PlugBank() = default;

// Reads the bank's size, so the caller must hold the lock. The slot's last byte has to lie inside
// the bank: with 600 bytes slot 1 passes and slot 2, which needs 900, fails.
bool PlugBank::isSlot (int slot) const noexcept
{
    return slot >= 0 && slot < ArrangementRecord::numSlots &&
           (size_t) (slot + 1) * recordSize <= bank.getSize();
}

void PlugBank::loadFactoryDefaults()
{
    // Built before the lock is taken, so other threads wait only for the swap and see either the
    // old bank or the full new one.
    juce::MemoryBlock filled;
    for (int i = 0; i < ArrangementRecord::numSlots; ++i)
        filled.append (getFactoryRecord (i).getData(), (size_t) recordSize);
    const juce::ScopedLock sl (lock);
    bank.swapWith (filled);
    ++generation;
}

juce::MemoryBlock PlugBank::getFactoryRecord (int slot)
{
    return ArrangementRecord::getFactoryRecord (slot);
}

void PlugBank::getRecord (int slot, juce::MemoryBlock& out) const
{
    out.setSize ((size_t) recordSize);
    out.fillWith (0);
    const juce::ScopedLock sl (lock);
    if (isSlot (slot))
        out.copyFrom (static_cast<const char*> (bank.getData()) + slot * recordSize, 0, (size_t) recordSize);
}

juce::MemoryBlock PlugBank::getRecord (int slot) const
{
    juce::MemoryBlock out;
    getRecord (slot, out);
    return out;
}

bool PlugBank::putRecord (int slot, const juce::MemoryBlock& block)
{
    if (block.getSize() < (size_t) recordSize)
        return false;
    const juce::ScopedLock sl (lock);
    if (!isSlot (slot))
        return false;
    bank.copyFrom (block.getData(), slot * recordSize, (size_t) recordSize);
    ++generation;
    return true;
}

void PlugBank::renameRecord (int slot, const juce::String& name)
{
    const juce::ScopedLock sl (lock);
    if (!isSlot (slot))
        return;
    ArrangementRecord::writeName (static_cast<juce::uint8*> (bank.getData()) + slot * recordSize, name);
    ++generation;
}

juce::String PlugBank::getRecordName (int slot) const
{
    const juce::ScopedLock sl (lock);
    if (!isSlot (slot))
        return {};
    return ArrangementRecord::readName (static_cast<const juce::uint8*> (bank.getData()) + slot * recordSize);
}

juce::MemoryBlock PlugBank::getRecordNameBytes (int slot) const
{
    juce::MemoryBlock out (23, true);
    const juce::ScopedLock sl (lock);
    if (isSlot (slot))
        out.copyFrom (static_cast<const char*> (bank.getData()) + slot * recordSize, 0, 23);
    return out;
}

void PlugBank::buildRecordFromState (juce::MemoryBlock& out, const juce::Array<int>& values,
                                     const juce::String& name, int slot)
{
    const juce::ScopedLock sl (lock);
    // Bytes that neither the name nor a field covers go out as current holds them, so current
    // needs a whole record first. It is empty at the start and takes on the length of whatever
    // applyRecord accepted.
    if (current.getSize() != (size_t) recordSize)
    {
        current.setSize ((size_t) recordSize);
        current.fillWith (0);
        if (isSlot (slot))
            current.copyFrom (static_cast<const char*> (bank.getData()) + slot * recordSize, 0,
                              (size_t) recordSize);
    }

    auto* r = static_cast<juce::uint8*> (current.getData());
    ArrangementRecord::writeName (r, name);
    for (const auto& f : ArrangementRecord::fields)
    {
        const int v = values[f.position]; // 0 for a position the array does not hold
        if (f.is16Bit)
        {
            // High byte first, as applyRecord reads it: 300 is stored as 1 and 44, and 1 * 256 +
            // 44 gives 300 again.
            r[f.offset] = (juce::uint8) ((v / 256) & 0xFF);
            r[f.offset + 1] = (juce::uint8) ((v % 256) & 0xFF);
        }
        else
        {
            r[f.offset] = (juce::uint8) (v & 0xFF);
        }
    }

    out.reset();
    out.append (current.getData(), current.getSize());
}

bool PlugBank::applyRecord (const juce::MemoryBlock& record, juce::Array<int>& values)
{
    if (record.getSize() < (size_t) ArrangementRecord::firstOpaqueByte)
        return false;
    {
        const juce::ScopedLock sl (lock);
        current = record;
    }
    // Decodes the caller's block, not current, which another thread may replace once the lock is
    // released.
    const auto* r = static_cast<const juce::uint8*> (record.getData());
    for (const auto& f : ArrangementRecord::fields)
    {
        const int v = f.is16Bit ? r[f.offset] * 256 + r[f.offset + 1] : r[f.offset];
        values.set (f.position, v);
    }
    return true;
}

juce::MemoryBlock PlugBank::getAllRecords() const
{
    const juce::ScopedLock sl (lock);
    return bank;
}

int PlugBank::replaceRecords (const void* data, size_t numBytes)
{
    if (data == nullptr)
        return 0;
    // 700 bytes give 2 records. The cap comes before the cast, so a huge size cannot overflow the
    // int.
    const int count = (int) juce::jmin ((size_t) ArrangementRecord::numSlots, numBytes / (size_t) recordSize);
    if (count <= 0)
        return 0;
    const juce::ScopedLock sl (lock);
    if (bank.getSize() < (size_t) ArrangementRecord::bankSize)
    {
        // Never shorter than 64 records; missing ones are the defaults.
        for (int i = (int) (bank.getSize() / (size_t) recordSize); i < ArrangementRecord::numSlots; ++i)
        {
            // Cuts off a partial record so that the default starts on its boundary: a bank of 700
            // bytes shrinks to 600, and record 2 goes there.
            bank.setSize ((size_t) (i * recordSize));
            bank.append (getFactoryRecord (i).getData(), (size_t) recordSize);
        }
    }
    bank.copyFrom (data, 0, (size_t) (count * recordSize));
    ++generation;
    return count;
}

int PlugBank::getNumRecords() const
{
    const juce::ScopedLock sl (lock);
    return (int) (bank.getSize() / (size_t) recordSize);
}

juce::MemoryBlock PlugBank::getCurrentRecord() const
{
    const juce::ScopedLock sl (lock);
    // Empty until a record has been applied or built.
    return current;
}
