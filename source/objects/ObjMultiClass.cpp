/*
 * Splits a setup record into a common object and zone objects, and keeps those objects current as
 * parts arrive and edits are made. loadRecord fills them from the record by walking it zone by
 * zone; after that, received parts, zone list edits and parameter writes change the objects and
 * not the record. Each stored part can queue a change code for the listener. Requests and edits
 * are noted per part, and the caller asks takeAnswer before storing an answer, so that one older
 * than an edit is turned away and its part asked for again.
 */
#include "objects/ObjMultiClass.h"

#include "objects/BlockAccess.h"
#include "objects/ZoneWalk.h"

ObjMultiClass::ObjMultiClass()
    : common (std::make_unique<subObjMltCommon>())
{
    // All 16 zone objects exist from the start and are only reloaded, so getZone gives a usable
    // pointer for every index from 0 to 15, even at or above the zone count.
    for (int k = 0; k < maxZones; ++k)
        zones.add (new subObjZone());
}

ObjMultiClass::~ObjMultiClass() = default;

subObjZone* ObjMultiClass::getZone (int zone) const
{
    return isValidZone (zone) ? zones[zone] : nullptr;
}

// ------------------------------------------------------------------------------------------------
// Loading and splitting

void ObjMultiClass::loadRecord (const juce::MemoryBlock& newRecord)
{
    pendingRequests.outdateAll();
    copyBlockFrom (record, newRecord);
    // Must be cleared before the loop below: its first extractZoneBlock call walks the new record,
    // and that walk reorders the lists only while this flag is false.
    recordReordered = false;
    common->load (copyBlockRange (record, 0, commonLength (true)), true);

    const auto count = juce::jmin (maxZones, readBlockByte (record, zoneCountOffset (true)) & 0xff);
    for (int zone = 0; zone < count; ++zone)
    {
        juce::MemoryBlock block;
        extractZoneBlock (zone, block);
        // The record's own walk has already put the final lists in order.
        zones[zone]->load (block, true, false);
    }
}

void ObjMultiClass::initZoneTables()
{
    zoneStarts.clearQuick();
    zoneLengths.clearQuick();
    zoneStarts.insertMultiple (0, 0, maxZones);
    zoneLengths.insertMultiple (0, 0, maxZones);
    zoneReorderFlags.fill (false);
}

int ObjMultiClass::indexZones()
{
    if (zoneStarts.size() < 4)
        initZoneTables();
    const auto size = (int) record.getSize();
    if (size < minimumIndexedSize)
        return 0;

    const auto count = juce::jmin (maxZones, readBlockByte (record, zoneCountOffset (true)) & 0xff);
    const zonewalk::BlockReader reader{ record };
    int walkPos = commonLength (true);
    for (int zone = 0; zone < count; ++zone)
    {
        // Zones lie end to end, so the end of one is the start of the next. If the first zone, at
        // 462, ends at 800, its length is 338 and the second zone starts at 800.
        const auto w = zonewalk::walk (reader, walkPos, size, true);
        if (!recordReordered && w.listNeedsReorder)
        {
            // The list is rotated in place inside the record. Doing it on a later walk too would
            // move the entries out of order again, hence the test of recordReordered.
            zonewalk::rotateListEntries (static_cast<juce::uint8*> (record.getData()) + w.finalList + 2);
            zoneReorderFlags[(size_t) zone] = true;
        }
        zoneStarts.set (zone, walkPos);
        zoneLengths.set (zone, w.end - walkPos);
        walkPos = w.end;
    }
    // Set even when no list was marked, so that later walks only measure the zones.
    recordReordered = true;
    return count;
}

int ObjMultiClass::getZoneBlockStart (int zone)
{
    // The first zone directly follows the common part, so its start needs no walk.
    if (zone == 0)
        return commonLength (true);
    indexZones();
    return zoneStarts[zone];
}

int ObjMultiClass::getZoneBlockLength (int zone)
{
    indexZones();
    // Array gives 0 for an index outside the table, and extractZoneBlock answers a length of 0
    // with an empty block.
    return zoneLengths[zone];
}

void ObjMultiClass::extractZoneBlock (int zone, juce::MemoryBlock& out)
{
    const auto start = getZoneBlockStart (zone);
    const auto length = getZoneBlockLength (zone);
    // Only a zone that lies wholly inside the record is handed out.
    out = length > 0 && rangeInside (start, length, record.getSize()) ? copyBlockRange (record, start, length)
                                                                      : juce::MemoryBlock();
}

void ObjMultiClass::extractCommonBlock (juce::MemoryBlock& out) const
{
    // Taken from the record, so edits made in the common object since loading are not in it.
    out = copyBlockRange (record, 0, commonLength (true));
}

// ------------------------------------------------------------------------------------------------
// Zone and common access

void ObjMultiClass::getZoneBlock (int zone, juce::MemoryBlock& out) const
{
    if (const auto* z = getZone (zone))
        z->copyBlockTo (out);
    else
        out.reset();
}

int ObjMultiClass::getCommonByte53() const
{
    return common->getByte53();
}

void ObjMultiClass::setCommonByte53 (int value)
{
    common->setByte53 (value);
}

// ------------------------------------------------------------------------------------------------
// Received setup parts

void ObjMultiClass::post (int code, bool notify)
{
    if (!notify)
        return;
    // The code is queued before the message is sent. Several change messages may reach the
    // listener as one call, and the queue keeps every code for it.
    changeCodes.add (code);
    sendChangeMessage();
}

juce::Array<int> ObjMultiClass::takeChangeCodes()
{
    juce::Array<int> taken;
    taken.swapWith (changeCodes);
    return taken;
}

void ObjMultiClass::setZoneData (const juce::MemoryBlock& block, int zone, bool notify)
{
    // With a zone count of 4, zones 0 to 5 are accepted; zone 6 is dropped without a change code.
    if (!isValidZone (zone) || zone > common->getZoneCount() + 1)
        return;
    zones[zone]->load (block, true);
    post (zone, notify);
}

void ObjMultiClass::setCommonHeader (const juce::MemoryBlock& name, const juce::MemoryBlock& header,
                                     bool notify)
{
    common->setHeader (name, header);
    post (changeCommonHeader, notify);
}

void ObjMultiClass::setCommonBlock (const juce::MemoryBlock& block, bool notify)
{
    common->setCommonBlock (block);
    post (changeCommonBlock, notify);
}

void ObjMultiClass::storeControllerTable (const juce::MemoryBlock& block, int zone, bool notify)
{
    if (!isValidZone (zone))
        return;
    // The velocity table has no place for a zone number: each stored part overwrites the
    // velocities of the one before, while singlePadBytes keeps one byte per zone.
    if (velocityTable.getSize() < 400)
        velocityTable.setSize (500, true);
    if (singlePadBytes.getSize() < (size_t) maxZones)
        singlePadBytes.setSize ((size_t) maxZones, true);

    // The last byte of the part is not used.
    const auto work = copyBlockRange (block, 0, juce::jmax (0, (int) block.getSize() - 1));
    constexpr int entries = 46;
    std::array<int, entries> positions{};
    std::array<int, entries> lengths{};
    int p = 19;
    for (int j = 0; j < entries; ++j)
    {
        // An entry starts with its length, which counts the length byte itself: 13 at byte 19 puts
        // the next entry at 32. A length of 0 leaves p in place, so all later entries read 0 as
        // well.
        lengths[(size_t) j] = readBlockByte (work, p) & 0xff;
        positions[(size_t) j] = p;
        p += lengths[(size_t) j];
    }
    // p now stands just past the last entry, so this byte is found only after all 46 lengths are
    // added up.
    writeBlockByte (singlePadBytes, zone, readBlockByte (work, p + 8));

    for (int k = 0; k < entries; ++k)
        for (int b = 0; b < 8; ++b)
        {
            // The eight velocities are bytes 5 to 12 of an entry, so it needs at least 13 bytes. A
            // shorter one gives zeros, which also clear old values from the table.
            const auto value =
                lengths[(size_t) k] > 12 ? readBlockByte (work, positions[(size_t) k] + 5 + b) : 0;
            writeBlockByte (velocityTable, 8 * k + b, value);
        }

    post (changeVelocityTableBase + zone, notify);
}

void ObjMultiClass::setReceivedPart51 (const juce::MemoryBlock& block, bool notify)
{
    copyBlockFrom (part51, block);
    post (changePart51, notify);
}

// ------------------------------------------------------------------------------------------------
// Answers and the edits after their requests

void ObjMultiClass::noteRequest (int partCode)
{
    pendingRequests.noteRequest (partCode);
}

void ObjMultiClass::noteEdit (int partCode)
{
    pendingRequests.noteEdit (partCode);
}

void ObjMultiClass::keepEdit (int command, int zone, int index, int value)
{
    setParamByCommand (command, zone, index, value);
    // A tempo or zone field edit outdates only that zone's block, and with an invalid zone nothing
    // is noted. Other commands note both common parts, as the command alone does not tell which
    // one holds the value.
    if (command == tempoCommand || zonefield::groupOfCommand (command) != zonefield::Group::none)
    {
        if (isValidZone (zone))
            noteEdit (zone);
        return;
    }
    noteEdit (changeCommonHeader);
    noteEdit (changeCommonBlock);
}

void ObjMultiClass::keepVelocity (int zone, int controller, int key, int value)
{
    constexpr int entries = 46, entrySize = 8;
    if (!isValidZone (zone) || !juce::isPositiveAndBelow (controller, entries) ||
        !juce::isPositiveAndBelow (key, entrySize))
        return;
    // The table may still be empty when no controller table has been received. Controller 2, key 3
    // goes to byte 19.
    if (velocityTable.getSize() < (size_t) (entries * entrySize))
        velocityTable.setSize ((size_t) (entries * entrySize), true);
    writeBlockByte (velocityTable, entrySize * controller + key, value);
    noteEdit (changeVelocityTableBase + zone);
}

void ObjMultiClass::keepArpField (int zone, int code, int value)
{
    if (!isValidZone (zone))
        return;
    zones[zone]->setArpField (code, value);
    noteEdit (zone);
}

void ObjMultiClass::keepArpStep (int zone, zonearp::StepRow row, int step, int value)
{
    if (!isValidZone (zone))
        return;
    zones[zone]->setArpStep (row, step, value);
    noteEdit (zone);
}

bool ObjMultiClass::takeAnswer (int partCode)
{
    if (pendingRequests.take (partCode))
        return true;
    // Posted whatever the caller's notify choice, since the editor must ask again: zone 2's block
    // gives 1002, its controller table 1102.
    post (changeOutdatedBase + partCode, true);
    return false;
}

// ------------------------------------------------------------------------------------------------
// Zone list edits

void ObjMultiClass::addZoneCopy (int zone)
{
    const auto n = common->getZoneCount();
    if (n > maxZones - 1 || zone < 0 || zone >= n)
        return;
    juce::MemoryBlock copy;
    zones[zone]->copyBlockTo (copy);
    common->setZoneCount (n + 1);
    zones[n]->load (copy, true, false);
    // The number is set after load, which replaces the whole zone with the contents of its source.
    zones[n]->setZoneNumber (n);
}

void ObjMultiClass::deleteZone (int zone)
{
    const auto n = common->getZoneCount();
    if (n < 5 || zone < 0 || zone >= n)
        return;
    common->setZoneCount (n - 1);
    // Going upwards, each zone is read before it is overwritten. Deleting zone 2 of 6 copies 3 to
    // 2, 4 to 3 and 5 to 4; object 5 keeps its contents but lies outside the new count.
    for (int i = zone; i <= n - 2; ++i)
    {
        juce::MemoryBlock copy;
        zones[i + 1]->copyBlockTo (copy);
        zones[i]->load (copy, true, false);
        zones[i]->setZoneNumber (i);
    }
}

// ------------------------------------------------------------------------------------------------
// Parameters by command code

int ObjMultiClass::commonParamFor (int command, int zone, int index)
{
    // One parameter per channel: command 13 with index 4 gives 3004, while index 16 gives -1.
    const auto channel = [index] (int base) { return index >= 0 && index < 16 ? base + index : -1; };
    switch (command)
    {
        case 13:
            return channel (3000);
        case 15:
        case 21:
        case 46:
            return index;
        case 17:
            return channel (3300);
        case 19:
            return channel (3100);
        case 23:
            return channel (3400);
        case 25:
            return channel (3200);
        case 50:
            return isValidZone (zone) ? 4600 + zone : -1;
        case 27:
            return 3167;
        case 272:
            return 3162;
        case 271:
            return 3174;
        case 29:
            return 3171;
        case 31:
            return 3169;
        case 312:
            return 3164;
        case 311:
            return 3175;
        case 33:
            return 3173;
        default:
            return -1;
    }
}

int ObjMultiClass::getParamByCommand (int command, int zone, int index) const
{
    switch (command)
    {
        case commonFieldCommand:
            return common->getCommonField (index);
        case tempoCommand:
            return zones[0]->getTempoParam (index);
        default:
            break;
    }

    // A result of -1 passes the command on to the zone's own fields; reading from a zone outside 0
    // to 15 then gives 0.
    if (const auto param = commonParamFor (command, zone, index); param >= 0)
        return common->getCommonParam (param);

    const auto* z = getZone (zone);
    return z != nullptr ? z->getParamByCommand (command, index) : 0;
}

void ObjMultiClass::setParamByCommand (int command, int zone, int index, int value)
{
    if (command == commonFieldCommand)
    {
        common->setCommonField (index, value);
        return;
    }
    if (const auto param = commonParamFor (command, zone, index); param >= 0)
    {
        common->setCommonParam (param, value);
        return;
    }

    auto* z = getZone (zone);
    if (z == nullptr)
        return;
    // Reading the tempo goes to zone 0, so a write to another zone does not show in
    // getParamByCommand.
    if (command == tempoCommand)
        z->setTempoParam (index, value);
    else
        z->setParamByCommand (command, index, value);
}
