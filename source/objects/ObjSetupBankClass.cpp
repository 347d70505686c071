/*
 * Gives access to setup records by setup number and record offset, on top of the bank that holds
 * their bytes. Zones have no stored positions: indexZones walks them from the end of the common
 * part and leaves starts and lengths in two tables, which the zone getters and extractZoneBlock
 * then read. Those tables are shared by all setups, so they describe the setup walked last. The
 * walk can also rewrite marked lists in the record, with a fingerprint per setup to tell whether
 * that was already done.
 */
#include "objects/ObjSetupBankClass.h"

#include "objects/BlockAccess.h"
#include "objects/ObjMultiClass.h"
#include "objects/ZoneWalk.h"

namespace
{
// Lets zonewalk read one setup's record by position alone. It refers to the bank instead of
// copying it, so it sees bytes rewritten during the walk and must not outlive the bank.
struct BankReader
{
    const ObjBankCore& bank;
    int index;
    int byte (int position) const { return bank.getByte (index, position); }
    int word16 (int position) const { return bank.getWord16Alt (index, position); }
    int long32 (int position) const { return bank.getLong32 (index, position); }
};
} // namespace

ObjSetupBankClass::ObjSetupBankClass() = default;
ObjSetupBankClass::~ObjSetupBankClass() = default;

bool ObjSetupBankClass::isPresent (int index) const
{
    return bank.hasSpan (index);
}

// ------------------------------------------------------------------------------------------------
// Names and single bytes

juce::String ObjSetupBankClass::getSetupName (int index) const
{
    // Goes through all 20 bytes and leaves out those not above 0, where getSetupNameText stops at
    // the first 0: bytes 65, 0, 66 give AB here and A there.
    juce::String name;
    for (int k = 0; k < 20; ++k)
        if (const auto c = getSetupByte (index, k); c > 0)
            name << juce::String::charToString ((juce::juce_wchar) c);
    return name;
}

juce::String ObjSetupBankClass::getSetupNameText (int index) const
{
    const auto raw = bank.getBytes (index, 0, 20);
    juce::String name;
    for (size_t k = 0; k < raw.getSize(); ++k)
    {
        const auto c = static_cast<const juce::uint8*> (raw.getData())[k];
        if (c == 0)
            break;
        name << juce::String::charToString ((juce::juce_wchar) c);
    }
    return name;
}

void ObjSetupBankClass::setSetupName (int index, juce::MemoryBlock name)
{
    // Brings the name to exactly 20 bytes, cutting a longer one and filling a shorter one with
    // zeros, which the loop stores as spaces: a 5-byte name gets 15 of them.
    name.setSize (20, true);
    for (int k = 0; k < 20; ++k)
    {
        const auto c = static_cast<const juce::uint8*> (name.getData())[k];
        setSetupByte (index, k, c == 0 ? 32 : c);
    }
}

int ObjSetupBankClass::getSetupByte53 (int index) const
{
    return getSetupUByte (index, 53);
}

void ObjSetupBankClass::setSetupByte53 (int index, int value)
{
    setSetupByte (index, 53, value);
}

int ObjSetupBankClass::getSetupByte (int index, int offset) const
{
    return bank.getByte (index, offset);
}

int ObjSetupBankClass::getSetupUByte (int index, int offset) const
{
    return bank.getUByte (index, offset);
}

void ObjSetupBankClass::setSetupByte (int index, int offset, int value)
{
    bank.setByte (index, offset, value);
}

int ObjSetupBankClass::getSetupWord16 (int index, int offset) const
{
    return bank.getWord16Alt (index, offset);
}

int ObjSetupBankClass::getSetupLong32 (int index, int offset) const
{
    return bank.getLong32 (index, offset);
}

// ------------------------------------------------------------------------------------------------
// Layout and zones

bool ObjSetupBankClass::isLongLayout (int index) const
{
    return getSetupUByte (index, 24) > 10;
}

int ObjSetupBankClass::getZoneCount (int index) const
{
    return juce::jlimit (0, maxZones, getSetupByte (index, zoneCountOffset (isLongLayout (index))));
}

void ObjSetupBankClass::initZoneTables()
{
    zoneStarts.clearQuick();
    zoneLengths.clearQuick();
    zoneStarts.insertMultiple (0, 0, maxZones);
    zoneLengths.insertMultiple (0, 0, maxZones);
}

juce::uint64 ObjSetupBankClass::recordFingerprint (int index) const
{
    // FNV-1a over the record's bytes.
    juce::uint64 hash = 14695981039346656037ull;
    // An empty record skips the loop and gives the start value; otherwise a change to the record's
    // bytes is what makes indexZones consider its lists again.
    const auto [p, size] = bank.viewRecord (index);
    for (int k = 0; k < size; ++k)
        hash = (hash ^ p[k]) * 1099511628211ull;
    return hash;
}

int ObjSetupBankClass::indexZones (int index)
{
    if (zoneStarts.size() < 4)
        initZoneTables();
    if (!isPresent (index))
        return 0;

    const bool longLayout = isLongLayout (index);
    const int count = getZoneCount (index);
    const int limit = bank.getSize (index);

    const auto stored = reorderedRecords.find (index);
    // Lists are reordered when this setup has no fingerprint yet or its bytes differ from those
    // last fingerprinted.
    const bool reorder = stored == reorderedRecords.end() || stored->second != recordFingerprint (index);

    const BankReader reader{ bank, index };
    // The first zone follows the common part directly, and each later one starts where the walk
    // ended the one before.
    int walkPos = commonLength (longLayout);
    for (int zone = 0; zone < count; ++zone)
    {
        const auto w = zonewalk::walk (reader, walkPos, limit, longLayout);
        if (reorder && w.listNeedsReorder)
        {
            auto entries = bank.getBytes (index, w.finalList + 2, 12);
            // Fewer than 12 bytes means the list is cut off by the record's end, and it is then
            // left as it is. The rotation keeps the length, so the positions found by the walk
            // still hold.
            if (entries.getSize() == 12)
            {
                zonewalk::rotateListEntries (static_cast<juce::uint8*> (entries.getData()));
                bank.writeBytes (index, w.finalList + 2, entries);
            }
        }
        zoneStarts.set (zone, walkPos);
        zoneLengths.set (zone, w.end - walkPos);
        walkPos = w.end;
    }

    // Taken after the rotations, so that the next walk of the unchanged record finds it equal and
    // does not rotate the same lists again.
    if (reorder)
        reorderedRecords[index] = recordFingerprint (index);
    return count;
}

int ObjSetupBankClass::getZoneStart (int index, int zone)
{
    // Zone 0 starts at 462 or 369 by layout alone and needs no walk. For other zones the tables
    // may hold another setup, so they are filled anew first.
    if (zone == 0)
        return commonLength (isLongLayout (index));
    indexZones (index);
    return zoneStarts[zone];
}

int ObjSetupBankClass::getZoneLength (int index, int zone)
{
    indexZones (index);
    return zoneLengths[zone];
}

// ------------------------------------------------------------------------------------------------
// Copies out of the bank

void ObjSetupBankClass::loadIntoMulti (int index, ObjMultiClass* multi) const
{
    if (multi != nullptr)
        multi->loadRecord (bank.getObject (index));
}

void ObjSetupBankClass::extractHeaderBlock (int index, juce::MemoryBlock& out) const
{
    // Bytes 23 to 49; in the short layout the last of them is the zone count.
    out = bank.getBytes (index, 23, 27);
}

void ObjSetupBankClass::extractCommonBlock (int index, juce::MemoryBlock& out) const
{
    // Runs from the byte after the zone count to the first zone: 68 + 394 = 462 in the long
    // layout, 50 + 319 = 369 in the short one.
    out = isLongLayout (index) ? bank.getBytes (index, 68, 394) : bank.getBytes (index, 50, 319);
}

void ObjSetupBankClass::extractZoneBlock (int index, int zone, juce::MemoryBlock& out)
{
    const auto start = getZoneStart (index, zone);
    // This walks the zones even for zone 0, so a marked list is already reordered when the bytes
    // are copied below.
    const auto length = getZoneLength (index, zone);
    out = length > 0 ? bank.getBytes (index, start, length) : juce::MemoryBlock();
}

int ObjSetupBankClass::getOffset (int index) const
{
    // Setup numbers start at 1: anything below is absent, like every other missing setup.
    return index >= 1 ? bank.getOffset (index) : -1;
}

// ------------------------------------------------------------------------------------------------
// Received whole setup

void ObjSetupBankClass::setCurrentObject (const juce::MemoryBlock& data, int index, bool notify)
{
    currentObject = data;
    if (notify)
    {
        // Code and index are set before the message because listeners are called later and read
        // them then. Without notify both keep their former values.
        currentChangeCode = changeSetupReceived;
        currentIndex = index;
        sendChangeMessage();
    }
}
