// The cost of a multi info text, and of any text field of a bank record, counted in heap
// allocations instead of time: a text built one character at a time allocates (and copies itself)
// once per character, which made a damaged cache file's 261 KB record take minutes at start-up.
//
// The counter replaces the global allocation function of this test program; it counts only on the
// thread and while a test asks for it. The address and thread sanitizers bring their own
// allocation functions, so under them the test is skipped.
#include "objects/ObjBankCore.h"
#include "objects/ObjMultiInfoClass.h"
#include "objects/ObjProgramBankClass.h"
#include "support/BankBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QJ7_SANITIZED_ALLOCATIONS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QJ7_SANITIZED_ALLOCATIONS 1
#endif

namespace
{
thread_local int* allocationCounter = nullptr;

// Counts this thread's allocations for its life.
struct CountedAllocations
{
    CountedAllocations() { allocationCounter = &count; }
    ~CountedAllocations() { allocationCounter = nullptr; }
    int count = 0;
};
} // namespace

#if !defined(QJ7_SANITIZED_ALLOCATIONS)
void* operator new (std::size_t size)
{
    if (allocationCounter != nullptr)
        ++*allocationCounter;
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete (void* p) noexcept
{
    std::free (p);
}
#endif

TEST (MultiInfoTextCost, ALongTextIsBuiltWithAFewAllocations)
{
#if defined(QJ7_SANITIZED_ALLOCATIONS)
    GTEST_SKIP() << "the sanitizer's allocation functions replace the counter";
#else
    // 64 KB of text with a line break every 64 bytes, as a damaged cache file may hold it.
    constexpr int recordSize = 64 * 1024;
    juce::MemoryBlock record ((size_t) recordSize);
    auto* text = static_cast<char*> (record.getData());
    for (int k = 0; k < recordSize; ++k)
        text[k] = (k % 64 == 63) ? '@' : (char) ('a' + k % 26);

    ObjMultiInfoClass info;
    testutil::BankBuilder builder (ObjMultiInfoClass::typeCode);
    builder.frame (1, record).frame (2, {});
    info.bank.load (ObjMultiInfoClass::typeCode, builder.build(), 1, 1, true);

    struct Case
    {
        bool atAsBlank;
        int length; // every "@" gives one character or two
    };
    for (const auto c : { Case{ true, recordSize }, Case{ false, recordSize + recordSize / 64 } })
    {
        juce::String built;
        int allocations = 0;
        {
            CountedAllocations counted;
            built = info.getInfoText (1, c.atAsBlank);
            allocations = counted.count;
        }
        EXPECT_EQ (built.length(), c.length) << c.atAsBlank;
        EXPECT_TRUE (built.startsWith ("abcdefghijklmnopqrstuvwxyz")) << c.atAsBlank;
        // One buffer for the bytes and one for the string: nothing that grows with the text.
        EXPECT_LE (allocations, 4) << c.atAsBlank;
    }
#endif
}

TEST (BankTextCost, ALongFieldIsBuiltWithAFewAllocations)
{
#if defined(QJ7_SANITIZED_ALLOCATIONS)
    GTEST_SKIP() << "the sanitizer's allocation functions replace the counter";
#else
    // A 64 KB record read as one text field: every byte 0-255 in turn, so a quarter of the
    // characters take two bytes of UTF-8 and every 256th byte is a 0 that is left out.
    constexpr int recordSize = 64 * 1024;
    juce::MemoryBlock record ((size_t) recordSize);
    auto* data = static_cast<juce::uint8*> (record.getData());
    for (int k = 0; k < recordSize; ++k)
        data[k] = (juce::uint8) (k % 256);

    ObjBankCore bank;
    testutil::BankBuilder builder (ObjProgramBankClass::typeCode);
    builder.frame (1, record).frame (2, {});
    ASSERT_EQ (bank.load (ObjProgramBankClass::typeCode, builder.build(), 1, 1, true), 1);

    juce::String built;
    int allocations = 0;
    {
        CountedAllocations counted;
        built = bank.getTextAt (1, 0, recordSize);
        allocations = counted.count;
    }
    EXPECT_EQ (built.length(), recordSize - recordSize / 256);
    EXPECT_EQ (built[0], (juce::juce_wchar) 1);
    EXPECT_EQ (built[254], (juce::juce_wchar) 255);
    EXPECT_EQ (built[255], (juce::juce_wchar) 1) << "the 0 byte is left out";
    // A buffer sized once and the string: nothing that grows with the text.
    EXPECT_LE (allocations, 4);
#endif
}
