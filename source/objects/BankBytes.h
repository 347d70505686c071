#pragma once

#include <juce_core/juce_core.h>

// The bytes of an object bank, in a block that keeps room to grow. A store that makes the bank
// larger takes room left by an earlier growth; only when there is none does the block grow, and
// then by half the bank at least. So storing object after object into empty frames reallocates the
// bank a few times in all, not on every store, however large the bank. The room past the size is
// never read, compared, copied or written out: to every reader the bank is its size bytes.
class BankBytes
{
public:
    BankBytes() = default;
    BankBytes (const BankBytes& other);
    BankBytes& operator= (const BankBytes& other);
    BankBytes (BankBytes&& other) noexcept;
    BankBytes& operator= (BankBytes&& other) noexcept;

    const void* getData() const noexcept { return storage.getData(); }
    void* getData() noexcept { return storage.getData(); }
    size_t getSize() const noexcept { return size; }
    bool isEmpty() const noexcept { return size == 0; }
    // The bytes the block holds, the room included.
    size_t getCapacity() const noexcept { return storage.getSize(); }
    // How often the block had to grow since it was made or last replaced.
    int getGrowthCount() const noexcept { return growthCount; }

    // A larger size takes the room kept (new bytes are 0), growing the block when there is not
    // enough; a smaller one keeps the room.
    void setSize (size_t newSize);
    void reset();
    void append (const void* data, size_t numBytes);
    // numBytes bytes at destOffset, which must lie inside the size.
    void copyFrom (const void* source, size_t destOffset, size_t numBytes);

    // Takes other's bytes as they are (without copying them); other gets this bank's bytes.
    void swapWith (juce::MemoryBlock& other);

    // A copy of the bank's bytes: explicit, since a bank may be many megabytes.
    juce::MemoryBlock toMemoryBlock() const;

    bool matches (const void* data, size_t numBytes) const noexcept;
    bool operator== (const BankBytes& other) const noexcept { return matches (other.getData(), other.size); }
    bool operator!= (const BankBytes& other) const noexcept { return !operator== (other); }
    bool operator== (const juce::MemoryBlock& other) const noexcept
    {
        return matches (other.getData(), other.getSize());
    }
    bool operator!= (const juce::MemoryBlock& other) const noexcept { return !operator== (other); }

private:
    void reserve (size_t needed);

    juce::MemoryBlock storage; // its size is the capacity
    size_t size = 0;
    int growthCount = 0;

    JUCE_LEAK_DETECTOR (BankBytes)
};

inline bool operator== (const juce::MemoryBlock& block, const BankBytes& bank) noexcept
{
    return bank == block;
}
inline bool operator!= (const juce::MemoryBlock& block, const BankBytes& bank) noexcept
{
    return bank != block;
}
