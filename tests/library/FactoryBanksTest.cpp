/*
 * Checks the built-in factory banks byte by byte, then through the code that loads them. One table
 * gives each bank's data, size, type number, tags and last record number. The framing test walks
 * the bytes against that row, while the core test loads the same bytes through ObjBankCore and
 * compares them with what WT5Class hands out for the type. A separate test constructs the holder
 * components and looks at their size and children.
 */
#include "instrument/WT5Class.h"
#include "library/Factory_QJ7_Banks.h"
#include "library/Factory_QJ7_FXC_Banks.h"
#include "library/Factory_QJ7_InfoM_Banks.h"
#include "library/Factory_QJ7_Multi_Banks.h"
#include "library/Factory_QJ7_Prog_Banks.h"
#include "objects/ObjBankCore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
struct FactoryCase
{
    const char* name;
    const char* data;
    int size;
    int type;
    const char* bankTag;
    const char* recordTag;
    const char* innerTag; // nullptr: no inner tags
    // Records run from 1 to this number without gaps, so it is also the record count in the size
    // formula.
    int lastNumber;
};

// Built when a test runs: the holders' constants are set up with the program's static data.
std::vector<FactoryCase> factoryBanks()
{
    return {
        { "arp", Factory_QJ7_Banks::arpData, Factory_QJ7_Banks::arpDataSize, 168, "Arp *Bank", "Arp *Dat*",
          nullptr, 8192 },
        { "intT", Factory_QJ7_Banks::intTData, Factory_QJ7_Banks::intTDataSize, 103, "IntT*Bank", "IntT*Dat*",
          nullptr, 132 },
        { "patS", Factory_QJ7_Banks::patSData, Factory_QJ7_Banks::patSDataSize, 163, "PatS*Bank", "PatS*Dat*",
          nullptr, 8192 },
        { "patV", Factory_QJ7_Banks::patVData, Factory_QJ7_Banks::patVDataSize, 164, "PatV*Bank", "PatV*Dat*",
          nullptr, 8192 },
        { "keyM", Factory_QJ7_Banks::keyMData, Factory_QJ7_Banks::keyMDataSize, 133, "KeyM*Bank", "KeyM*Dat*",
          nullptr, 8192 },
        { "fxChain", Factory_QJ7_FXC_Banks::fxChainData, Factory_QJ7_FXC_Banks::fxChainDataSize, 156,
          "FX***Bank", "FX***Data", "FX*-*Data", 8192 },
        { "multiInfo", Factory_QJ7_InfoM_Banks::multiInfoData, Factory_QJ7_InfoM_Banks::multiInfoDataSize,
          160, "MLTi*Bank", "MLTi*Dat*", nullptr, 8192 },
        { "setup", Factory_QJ7_Multi_Banks::setupData, Factory_QJ7_Multi_Banks::setupDataSize, 155,
          "Set**Bank", "Set**Dat*", "Set*-Dat*", 8192 },
        { "program", Factory_QJ7_Prog_Banks::programData, Factory_QJ7_Prog_Banks::programDataSize, 138,
          "Prog*Bank", "Prog*Dat*", "Prog_Dat*", 8192 },
    };
}

std::string fourDigits (int n)
{
    // Four digits and the terminator: 7 gives "0007", and 8192, the highest number in the table,
    // still fits. A number above 9999 would be cut to its first four digits.
    char digits[5];
    std::snprintf (digits, sizeof (digits), "%04d", n);
    return digits;
}

// Walks the bank exactly as it must be framed; returns an empty text when it is, else the first
// difference found.
std::string checkFraming (const FactoryCase& c)
{
    const std::string data (c.data, (size_t) c.size);
    size_t p = 0;
    // The position moves only on a match, so it never passes the end of the data. If fewer bytes
    // remain than the text has, compare sees the shorter rest and reports a difference, so a
    // truncated bank fails without reading too far.
    const auto expect = [&data, &p] (const std::string& text) -> bool
    {
        if (data.compare (p, text.size(), text) != 0)
            return false;
        p += text.size();
        return true;
    };

    if (!expect (std::string (c.bankTag) + ">"))
        return "bank head";
    for (int n = 1; n <= c.lastNumber; ++n)
    {
        const auto number = fourDigits (n);
        if (!expect (std::string (c.recordTag) + ">" + number))
            return "start marker of " + number;
        if (c.innerTag != nullptr && !expect (std::string (c.innerTag) + ">"))
            return "inner start tag of " + number;
        // Records are empty in the banks the build writes.
        if (c.innerTag != nullptr && !expect ("<" + std::string (c.innerTag)))
            return "inner end tag of " + number;
        if (!expect ("<" + std::string (c.recordTag) + number))
            return "end marker of " + number;
    }
    if (!expect ("<" + std::string (c.bankTag)))
        return "bank tail";
    if (p != data.size())
        return "bytes after the bank tail";
    return {};
}
} // namespace

TEST (FactoryBanks, EveryBankIsFramedExactlyWithEveryNumberOfItsRange)
{
    for (const auto& c : factoryBanks())
    {
        SCOPED_TRACE (c.name);
        // A null pointer ends the whole test here, before checkFraming builds a string from it.
        ASSERT_NE (c.data, nullptr);
        // Each tag has 9 characters. A record's markers take 14 bytes each (tag, one bracket, four
        // digits), so 28, and an inner pair adds 2 * 10. The bank's head and tail make the fixed
        // 20: intT has 20 + 132 * 28 = 3716 bytes.
        const int frame = c.innerTag != nullptr ? 48 : 28;
        EXPECT_EQ (c.size, 20 + c.lastNumber * frame);
        EXPECT_EQ (checkFraming (c), "");
    }
}

TEST (FactoryBanks, TheBankCoreFindsEveryObjectTheRootAsksFor)
{
    for (const auto& c : factoryBanks())
    {
        SCOPED_TRACE (c.name);
        const int maxId = WT5Class::getMaxId (c.type);
        ObjBankCore core;
        const int found = core.load (c.type, juce::MemoryBlock (c.data, (size_t) c.size), 1, maxId, true);
        // The smaller limit wins: the load stops at the type's highest id or at the bank's last
        // record. Empty records count as found, although exists denies them below.
        EXPECT_EQ (found, juce::jmin (maxId, c.lastNumber));
        EXPECT_EQ (WT5Class::getFactoryBankData (c.type), juce::MemoryBlock (c.data, (size_t) c.size));
        EXPECT_FALSE (core.exists (1)) << "the records are empty";
    }
}

TEST (FactoryBanks, HoldersAreSizedAndCarryNothing)
{
    Factory_QJ7_Banks a;
    Factory_QJ7_FXC_Banks b;
    Factory_QJ7_InfoM_Banks c;
    Factory_QJ7_Multi_Banks d;
    Factory_QJ7_Prog_Banks e;
    const juce::Component* holders[] = { &a, &b, &c, &d, &e };
    for (const auto* holder : holders)
    {
        EXPECT_EQ (holder->getWidth(), 600);
        EXPECT_EQ (holder->getHeight(), 400);
        EXPECT_EQ (holder->getNumChildComponents(), 0);
    }
}
