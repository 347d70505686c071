/*
 * Picks values out of the decoded bytes, so the indexes below count decoded bytes and not dump
 * bytes. parse runs parseHeader first, because every value it stores comes from the array filled
 * there. Table entries that parse does not write keep what they held.
 */
#include "instrument/WT5ProgClass.h"

#include "instrument/WT5DumpDecoding.h"

namespace
{
constexpr int dataStart = 20;
}

WT5ProgClass::WT5ProgClass() = default;
WT5ProgClass::~WT5ProgClass() = default;

void WT5ProgClass::parseHeader (const juce::MemoryBlock& dump)
{
    lastDump = dump;
    decoded = wt5dump::decodeGroups (dump, dataStart);
    headerValue5 = wt5dump::byteAt (decoded, 5);
    headerValue35 = wt5dump::byteAt (decoded, 35);
    headerValue6 = wt5dump::byteAt (decoded, 6);
    organFlag = wt5dump::byteAt (decoded, 132) == 'x' ? 1 : 0;
}

void WT5ProgClass::parse (const juce::MemoryBlock& dump)
{
    parseHeader (dump);

    auto d = [this] (int i) { return wt5dump::byteAt (decoded, i); };
    // Bytes above 127 stand for negative numbers: 255 gives -1 and 128 gives -128.
    auto signedByte = [&d] (int i) { return d (i) > 127 ? d (i) - 256 : d (i); };
    auto bit = [&d] (int i, int b) { return (d (i) >> b) & 1; };
    auto& p = parameters;

    // High byte first: bytes 1 and 44 give 300.
    p[8] = d (7) * 256 + d (8);
    for (int i = 40; i <= 51; ++i)
        p[(size_t) i] = d (i);
    p[52] = d (52) % 2;
    p[55] = signedByte (55);
    p[58] = signedByte (58);
    p[57] = d (57);
    for (int i = 61; i <= 79; ++i)
        p[(size_t) i] = d (i);
    p[84] = d (84) * 256 + d (85);
    p[96] = d (96) * 256 + d (97);
    p[108] = d (108) * 256 + d (109);
    p[83] = bit (83, 0);
    p[176] = bit (83, 1);
    p[177] = bit (83, 2);
    // Bytes 86 and 87 each hold two values: 200 gives 72 here and 1 in entry 186 or 187.
    p[86] = d (86) % 128;
    p[87] = d (87) % 128;
    p[186] = bit (86, 7);
    p[187] = bit (87, 7);
    p[90] = d (90);
    p[91] = d (91);
    p[95] = d (95) % 2;
    p[107] = d (107) % 2;
    p[37] = signedByte (37);
    p[53] = signedByte (53);
    p[38] = d (38);
    p[100] = bit (36, 2);
    p[102] = bit (36, 0);
    p[103] = bit (36, 4);
    p[104] = bit (36, 1);
    p[105] = bit (36, 3);

    secondFlag = p[100] != 0 ? 1 : 0;
    // These two flags are stored inverted, so a byte 36 missing from a short dump reads as 0 and
    // gives 1.
    p[103] = p[103] == 1 ? 0 : 1;
    p[105] = p[105] == 1 ? 0 : 1;
}
