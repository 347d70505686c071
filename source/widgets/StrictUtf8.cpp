#include "widgets/StrictUtf8.h"

namespace
{
// The lead bytes of the multi-byte forms, with the range their second byte must lie in; every
// later byte is a continuation byte, 80 to BF. Lead bytes outside these rows are never valid:
// 80-BF continue a character, C0 and C1 could only start overlong forms of 00-7F, and F5-FF
// would start a character above U+10FFFF.
struct LeadRow
{
    unsigned char first, last;
    int continuations;
    unsigned char secondLow, secondHigh;
};
constexpr LeadRow leadRows[] = {
    { 0xc2, 0xdf, 1, 0x80, 0xbf }, // U+0080-07FF
    { 0xe0, 0xe0, 2, 0xa0, 0xbf }, // U+0800-0FFF: E0 80-9F would be overlong
    { 0xe1, 0xec, 2, 0x80, 0xbf }, // U+1000-CFFF
    { 0xed, 0xed, 2, 0x80, 0x9f }, // U+D000-D7FF: ED A0-BF would be the surrogates
    { 0xee, 0xef, 2, 0x80, 0xbf }, // U+E000-FFFF
    { 0xf0, 0xf0, 3, 0x90, 0xbf }, // U+10000-3FFFF: F0 80-8F would be overlong
    { 0xf1, 0xf3, 3, 0x80, 0xbf }, // U+40000-FFFFF
    { 0xf4, 0xf4, 3, 0x80, 0x8f }, // U+100000-10FFFF: F4 90-BF would lie beyond
};

const LeadRow* rowOf (unsigned char lead) noexcept
{
    for (const auto& row : leadRows)
        if (lead >= row.first && lead <= row.last)
            return &row;
    return nullptr;
}
} // namespace

bool isStrictUtf8 (const void* data, size_t size) noexcept
{
    if (data == nullptr)
        return size == 0;
    const auto* bytes = static_cast<const unsigned char*> (data);
    for (size_t i = 0; i < size;)
    {
        const auto lead = bytes[i];
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        const auto* row = rowOf (lead);
        if (row == nullptr)
            return false;
        const auto length = (size_t) row->continuations + 1;
        if (size - i < length)
            return false;
        if (bytes[i + 1] < row->secondLow || bytes[i + 1] > row->secondHigh)
            return false;
        for (size_t k = 2; k < length; ++k)
            if ((bytes[i + k] & 0xc0) != 0x80)
                return false;
        i += length;
    }
    return true;
}
