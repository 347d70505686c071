/*
 * Keeps a logical size apart from the capacity of the memory block behind it. Growth goes through
 * reserve, which enlarges the block but leaves size alone; setSize and append then fill the new
 * bytes and move size. Shrinking changes size alone, so stale bytes can lie behind it.
 */
#include "objects/BankBytes.h"

#include <cstring>

BankBytes::BankBytes (const BankBytes& other)
    : storage (other.getData(), other.size)
    , size (other.size)
{
}

BankBytes& BankBytes::operator= (const BankBytes& other)
{
    if (this != &other)
    {
        storage = juce::MemoryBlock (other.getData(), other.size);
        size = other.size;
        growthCount = 0;
    }
    return *this;
}

BankBytes::BankBytes (BankBytes&& other) noexcept
    : storage (std::move (other.storage))
    , size (other.size)
    , growthCount (other.growthCount)
{
    // The source's size must be cleared by hand, or it would still report bytes that its storage
    // has given away.
    other.size = 0;
    other.growthCount = 0;
}

BankBytes& BankBytes::operator= (BankBytes&& other) noexcept
{
    if (this == &other)
        return *this;
    storage = std::move (other.storage);
    size = other.size;
    growthCount = other.growthCount;
    other.size = 0;
    other.growthCount = 0;
    return *this;
}

void BankBytes::reserve (size_t needed)
{
    if (needed <= storage.getSize())
        return;
    // Half the bank again at least, so a run of growing stores reallocates a logarithmic number of
    // times; the allocator grows the block in place where it can (a large block is remapped, not
    // copied).
    const auto grown = juce::jmax (needed, size + size / 2, (size_t) 4096);
    storage.setSize (grown, false);
    ++growthCount;
}

void BankBytes::setSize (size_t newSize)
{
    if (newSize > size)
    {
        reserve (newSize);
        // The room may hold bytes from before a shrink, so the added part is cleared even when the
        // block did not grow.
        std::memset (static_cast<char*> (storage.getData()) + size, 0, newSize - size);
    }
    size = newSize;
}

void BankBytes::reset()
{
    storage.reset();
    size = 0;
    growthCount = 0;
}

void BankBytes::append (const void* data, size_t numBytes)
{
    if (numBytes == 0)
        return;
    // This may move the block, so data must not point into this bank.
    reserve (size + numBytes);
    std::memcpy (static_cast<char*> (storage.getData()) + size, data, numBytes);
    size += numBytes;
}

void BankBytes::copyFrom (const void* source, size_t destOffset, size_t numBytes)
{
    // Subtracting after the first test cannot wrap, whereas destOffset + numBytes could.
    if (destOffset > size || numBytes > size - destOffset)
    {
        jassertfalse;
        return;
    }
    if (numBytes > 0)
        std::memcpy (static_cast<char*> (storage.getData()) + destOffset, source, numBytes);
}

void BankBytes::swapWith (juce::MemoryBlock& other)
{
    storage.swapWith (other);
    const auto oldSize = size;
    size = storage.getSize();
    growthCount = 0;
    // Only the bank's bytes go out, never the room behind them.
    other.setSize (oldSize);
}

juce::MemoryBlock BankBytes::toMemoryBlock() const
{
    return size > 0 ? juce::MemoryBlock (storage.getData(), size) : juce::MemoryBlock();
}

bool BankBytes::matches (const void* data, size_t numBytes) const noexcept
{
    // The size test comes first so that memcmp is not handed the null pointers of two empty banks.
    return numBytes == size && (size == 0 || std::memcmp (storage.getData(), data, size) == 0);
}
