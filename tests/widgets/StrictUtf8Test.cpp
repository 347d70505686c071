/*
 * Checks a UTF-8 validator against a table of byte strings, then against explicit sizes and a null
 * pointer. The table covers both edges of each encoded length and the ways a sequence can be
 * malformed. Where a valid entry names one character, JUCE decodes the bytes too, which guards the
 * table itself against typing mistakes.
 */
#include "widgets/StrictUtf8.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
struct Utf8Case
{
    const char* what;
    // A std::string keeps its own length, so "\x00"s holds one zero byte; without the s suffix the
    // literal would end at once and be empty.
    std::string bytes;
    bool valid;
    // A 0 here means there is nothing to compare: longer texts, the empty string and the zero byte
    // skip the decoding check.
    juce::juce_wchar character = 0; // a valid single character: what it reads as
};

TEST (StrictUtf8, AcceptsEachCharacterOnlyInItsShortestForm)
{
    using namespace std::string_literals;
    // Some literals are split, as in "A\x80" "B", because a hex escape takes in every hex digit
    // that follows it and would swallow the B. An overlong form carries a value that fits in fewer
    // bytes: C1 AA holds the bits 1 and 101010, which is 0x6A, the 'j' that one byte can hold.
    const Utf8Case cases[] = {
        // Well formed, at the edges of each length
        { "nothing", "", true },
        { "a plain 0 byte", "\x00"s, true, 0 },
        { "A", "A", true, 0x41 },
        { "U+007F, the last single byte", "\x7f", true, 0x7f },
        { "U+0080, the first two-byte form", "\xc2\x80", true, 0x80 },
        { "U+07FF, the last two-byte form", "\xdf\xbf", true, 0x7ff },
        { "U+0800, the first three-byte form", "\xe0\xa0\x80", true, 0x800 },
        { "U+D7FF, just below the surrogates", "\xed\x9f\xbf", true, 0xd7ff },
        { "U+E000, just above the surrogates", "\xee\x80\x80", true, 0xe000 },
        { "U+FFFF, the last three-byte form", "\xef\xbf\xbf", true, 0xffff },
        { "U+10000, the first four-byte form", "\xf0\x90\x80\x80", true, 0x10000 },
        { "U+10FFFF, the last character", "\xf4\x8f\xbf\xbf", true, 0x10ffff },
        { "a name mixing every length", "Caf\xc3\xa9 \xe2\x82\xac Kick \xf0\x9f\xa5\x81", true },

        // Overlong forms: a character written with more bytes than it needs
        { "C0 80, a 0 in two bytes", "\xc0\x80", false },
        { "C1 AA, a 'j' in two bytes", "\xc1\xaa", false },
        { "C1 BF, U+007F in two bytes", "\xc1\xbf", false },
        { "E0 80 80, a 0 in three bytes", "\xe0\x80\x80", false },
        { "E0 9F BF, U+07FF in three bytes", "\xe0\x9f\xbf", false },
        { "F0 80 80 80, a 0 in four bytes", "\xf0\x80\x80\x80", false },
        { "F0 8F BF BF, U+FFFF in four bytes", "\xf0\x8f\xbf\xbf", false },
        { "a name with a 0 in two bytes", "Kick\xc0\x80Snare", false },

        // Surrogates
        { "U+D800, the first surrogate", "\xed\xa0\x80", false },
        { "U+DC00, a low surrogate", "\xed\xb0\x80", false },
        { "U+DFFF, the last surrogate", "\xed\xbf\xbf", false },
        { "a surrogate pair written as two characters", "\xed\xa0\xbd\xed\xb8\x80", false },

        // Beyond U+10FFFF
        { "U+110000", "\xf4\x90\x80\x80", false },
        { "F5, a lead byte above the range", "\xf5\x80\x80\x80", false },
        { "F8, the old five-byte form", "\xf8\x88\x80\x80\x80", false },
        { "FC, the old six-byte form", "\xfc\x84\x80\x80\x80\x80", false },
        { "FE", "\xfe", false },
        { "FF", "\xff", false },

        // Stray continuation bytes
        { "80 alone", "\x80", false },
        { "BF alone", "\xbf", false },
        { "80 between letters",
          "A\x80"
          "B",
          false },
        { "one continuation too many", "\xc3\xa9\xa9", false },
        { "a Latin-1 byte", "Caf\xe9 Kick", false },

        // Sequences cut short
        { "a two-byte lead at the end", "Kick\xc3", false },
        { "two of three bytes", "\xe2\x82", false },
        { "three of four bytes", "\xf0\x9f\xa5", false },
        { "a two-byte lead before a letter",
          "\xc3"
          "A",
          false },
        { "a three-byte form broken by a letter", "\xe2\x41\x82", false },
        { "a four-byte form broken by a letter", "\xf0\x9f\x41\x81", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (isStrictUtf8 (c.bytes.data(), c.bytes.size()), c.valid);
        // The table's own check: each single character is the one its reason names.
        if (c.valid && c.character > 0)
        {
            // Malformed entries are kept out by the condition above, since they have no character
            // to compare.
            const auto text = juce::String::fromUTF8 (c.bytes.data(), (int) c.bytes.size());
            EXPECT_EQ (text.length(), 1);
            EXPECT_EQ (text[0], c.character);
        }
    }
}

TEST (StrictUtf8, ReadsOnlyTheBytesItIsGiven)
{
    // The array has a fourth byte, the terminating 0, which the size of 3 leaves out.
    const char euro[] = "\xe2\x82\xac";
    EXPECT_TRUE (isStrictUtf8 (euro, 3));
    // The missing byte AC still follows in memory, so a check that read beyond its size would
    // wrongly accept this.
    EXPECT_FALSE (isStrictUtf8 (euro, 2)) << "the character is cut by the size";
    EXPECT_TRUE (isStrictUtf8 (euro, 0));
    // A null pointer is accepted with size 0, as empty text; with size 1 it is refused.
    EXPECT_TRUE (isStrictUtf8 (nullptr, 0));
    EXPECT_FALSE (isStrictUtf8 (nullptr, 1));
}
} // namespace
