/*
 * Edits one zone block in place through tables that give each field's base, offset and width. load
 * copies the block, and parseBlock walks it to find where its variable-length sections start;
 * position then adds a field's offset to the right start, and read and write convert the bytes by
 * the field's width. The command methods first pick a table by command number. Writing an entry's
 * Mode can lengthen or shorten the block, after which it is walked again, so a position must not
 * be kept across such a write. Tempo and clock source are views of one stored word.
 */
#include "objects/subObjZone.h"

#include "objects/BlockAccess.h"
#include "objects/ZoneWalk.h"

namespace zonefield
{
namespace
{
using B = Base;
using W = Width;
// Fills a row's writable place, so write returns before touching such a field; reading it is not
// affected.
constexpr bool shownOnly = false;

// clang-format off

// The fixed part (offsets from the block's start) and the program part (from P).
const Field pageFields[] = {
    // code                       base          offset width    shown range  label
    { zonepage::status,           B::block,        2, W::s8,    1,    2, "Status" },
    { zonepage::channel,          B::block,        3, W::u8,    1,   16, "Channel" },
    { zonepage::inputChannel,     B::block,        4, W::s8NonNegative, 0, 34, "Input Channel", shownOnly },
    { zonepage::destination,      B::block,        5, W::s8,    1,    3, "Destination" },
    { zonepage::pitchBendUp,      B::block,        6, W::s8,   -1,  127, "Pitch Bend Up" },
    { zonepage::auxPitchBendUp,   B::block,        8, W::u8,   -1,  127, "Aux Pitch Bend Up", shownOnly },
    { zonepage::auxPitchBendDown, B::block,        9, W::u8,   -1,  127, "Aux Pitch Bend Down", shownOnly },
    { zonepage::midiBank,         B::block,       11, W::s16,   0,  127, "MIDI Bank" },
    { zonepage::midiProgram,      B::block,       13, W::u8,    0,  127, "MIDI Program" },
    { zonepage::entryProgChange,  B::block,       14, W::s8,    0,    1, "Entry Prog Change" },
    { zonepage::bankMode,         B::block,       15, W::s8,    0,    4, "Bank Mode" },
    { zonepage::chnOutGain,       B::block,       17, W::s8,  -95,   25, "ChnOut Gain", shownOnly },
    { zonepage::keyZoneLow,       B::block,       18, W::u8,    0,  127, "Key Zone Low" },
    { zonepage::keyZoneHigh,      B::block,       19, W::u8,    0,  127, "Key Zone High" },
    { zonepage::noteMap,          B::block,       20, W::s8,    0,   12, "Note Map" },
    { zonepage::transpose,        B::block,       21, W::s16, -128,  127, "Transpose" },
    { zonepage::arpOnOff,         B::block,       23, W::s8,    0,    1, "Arp Off / On" },
    { zonepage::velocityScale,    B::block,       27, W::s16, -300, 300, "Scale" },
    { zonepage::velocityOffset,   B::block,       29, W::s16, -128, 127, "Offset" },
    { zonepage::velocityLow,      B::block,       31, W::u8,    0,  126, "Low" },
    { zonepage::velocityHigh,     B::block,       32, W::u8,    1,  127, "Velocity High" },
    { zonepage::velocityCurve,    B::block,       33, W::u8,    1,    9, "Velocity Curve" },
    { zonepage::velocityMode,     B::block,       34, W::u8,    0,    1, "Velocity Mode" },
    { zonepage::byte35,           B::block,       35, W::u8,    0,  127, "" },
    { zonepage::programAssign,    B::programPart,  0, W::s16,   0, 8191, "Program Assign" },
    { zonepage::pitchBendDown,    B::programPart,  2, W::s8,   -1,  127, "Pitch Bend Down" },
    { zonepage::volume,           B::programPart, 11, W::s8,   -1,  127, "Volume" },
    { zonepage::pan,              B::programPart, 15, W::s8,   -1,  127, "Pan" },
};

// From the entry's position e; an entry whose Mode is -1 is 3 bytes long and has no other field.
const Field controllerFields[] = {
    { zonecontroller::mode,        B::controllerEntry,  3, W::entryMode, -1, 0, "Mode" },
    { zonecontroller::destination, B::controllerEntry,  4, W::s16,   -1, 181, "Destination" },
    { zonecontroller::scale,       B::controllerEntry, 14, W::s16, -300, 300, "Scale" },
    { zonecontroller::add,         B::controllerEntry, 16, W::s16,   -1, 127, "Add" },
    { zonecontroller::curve,       B::controllerEntry, 18, W::s8,     1,   9, "Curve" },
    { zonecontroller::entry,       B::controllerEntry, 21, W::s8,    -1, 127, "Entry Position" },
    { zonecontroller::exit,        B::controllerEntry, 23, W::s8,    -1, 127, "Exit Value" },
};

// From the entry's position e, in the long layout and then where the short layout differs. The ON
// and OFF values are 16-bit in the long layout and single bytes in the short one.
const Field switchFields[] = {
    { zoneswitch::type,        B::switchEntry,  3, W::s8,  0,   1, "Type" },
    { zoneswitch::mode,        B::switchEntry,  4, W::entryMode, -1, 0, "Mode" },
    { zoneswitch::destination, B::switchEntry,  5, W::s16, -1, 181, "Destination" },
    { zoneswitch::onValue,     B::switchEntry, 25, W::s16, -1, 127, "ON Value", true, 25, W::s8 },
    { zoneswitch::offValue,    B::switchEntry, 27, W::s16, -1, 127, "OFF Value", true, 26, W::s8 },
    { zoneswitch::entryState,  B::switchEntry, 33, W::s8, -1,   1, "Entry State", true, 29, W::s8 },
    { zoneswitch::exitState,   B::switchEntry, 35, W::s8, -1,   1, "Exit State", true, 31, W::s8 },
    { zoneswitch::velocity,    B::switchEntry, 45, W::s8, -1, 127, "Velocity", true, 41, W::s8 },
    { zoneswitch::key1,        B::switchEntry, 46, W::s8, -1, 127, "Key 1", true, 42, W::s8 },
    { zoneswitch::key1 + 1,    B::switchEntry, 47, W::s8, -1, 127, "Key 2", true, 43, W::s8 },
    { zoneswitch::key1 + 2,    B::switchEntry, 48, W::s8, -1, 127, "Key 3", true, 44, W::s8 },
    { zoneswitch::key1 + 3,    B::switchEntry, 49, W::s8, -1, 127, "Key 4", true, 45, W::s8 },
    { zoneswitch::key1 + 4,    B::switchEntry, 50, W::s8, -1, 127, "Key 5", true, 46, W::s8 },
    { zoneswitch::key1 + 5,    B::switchEntry, 51, W::s8, -1, 127, "Key 6", true, 47, W::s8 },
    { zoneswitch::key1 + 6,    B::switchEntry, 52, W::s8, -1, 127, "Key 7", true, 48, W::s8 },
    { zoneswitch::key1 + 7,    B::switchEntry, 53, W::s8, -1, 127, "Key 8", true, 49, W::s8 },
    { zoneswitch::key,         B::switchEntry, 54, W::s8, -1, 127, "Key", true, 50, W::s8 },
    { zoneswitch::keyAgain,    B::switchEntry, 54, W::s8, -1, 127, "Key", true, 50, W::s8 },
    { zoneswitch::doKey,       B::switchEntry, 55, W::s8,  0,   1, "Do", true, 51, W::s8 },
};

// From the arpeggiator base A. The arpeggiator page keeps the ranges it shows. The tempo word is
// written only as the setup's tempo (the tempo setters).
const Field arpFields[] = {
    { zonearp::keyZoneLow,      B::arpeggiator,  4, W::u8,  0, 0, "Key Zone Low" },
    { zonearp::keyZoneHigh,     B::arpeggiator,  5, W::u8,  0, 0, "Key Zone High" },
    { zonearp::state,           B::arpeggiator,  6, W::u8,  0, 0, "State" },
    { zonearp::latch,           B::arpeggiator,  7, W::u8,  0, 0, "Latch" },
    { zonearp::playOrder,       B::arpeggiator,  8, W::u8,  0, 0, "Play Order" },
    { zonearp::velocityPattern, B::arpeggiator, 11, W::u8,  0, 0, "Velocity Pattern" },
    { zonearp::beats,           B::arpeggiator, 13, W::u8,  0, 0, "Beats" },
    { zonearp::duration,        B::arpeggiator, 15, W::u8,  0, 0, "Duration" },
    { zonearp::tempoWord,       B::arpeggiator, 16, W::u16, 0, 0, "Tempo", shownOnly },
    { zonearp::velocity,        B::arpeggiator, 18, W::u8,  0, 0, "Velocity" },
    { zonearp::fixedVelocity,   B::arpeggiator, 19, W::u8,  0, 0, "Fixed Velocity" },
    { zonearp::amount,          B::arpeggiator, 21, W::s8,  0, 0, "Amount" },
    { zonearp::shiftLimit,      B::arpeggiator, 22, W::u8,  0, 0, "Shift Limit" },
    { zonearp::limitOption,     B::arpeggiator, 23, W::u8,  0, 0, "Limit Option" },
    { zonearp::shiftMode,       B::arpeggiator, 26, W::u8,  0, 0, "Shift Mode" },
    { zonearp::durationMode,    B::arpeggiator, 37, W::u8,  0, 0, "Duration Mode" },
    { zonearp::durationPattern, B::arpeggiator, 39, W::u8,  0, 0, "Duration Pattern" },
    { zonearp::mode,            B::arpeggiator, 41, W::s8,  0, 0, "Mode" },
    { zonearp::shiftPattern,    B::arpeggiator, 45, W::u8,  0, 0, "Shift Pattern" },
};

// From the riff position R; every value is signed. The riff page keeps the ranges it shows. The
// sync zone and type bytes are shown twice, for the trigger and for the release.
const Field riffFields[] = {
    { zoneriff::active,      B::riff,  2, W::s8,  0, 0, "Active" },
    { zoneriff::song,        B::riff,  3, W::s32, 0, 0, "Song" },
    { zoneriff::loop,        B::riff,  7, W::s8,  0, 0, "Loop" },
    { zoneriff::recChannel,  B::riff,  8, W::s8,  0, 0, "Rec Channel" },
    { zoneriff::transpose,   B::riff,  9, W::s8,  0, 0, "Transpose" },
    { zoneriff::rootNote,    B::riff, 10, W::s8,  0, 0, "Root Note" },
    { zoneriff::triggerLow,  B::riff, 11, W::s8,  0, 0, "Trigger Low" },
    { zoneriff::triggerHigh, B::riff, 12, W::s8,  0, 0, "Trigger High" },
    { zoneriff::releaseLow,  B::riff, 13, W::s8,  0, 0, "Release Low" },
    { zoneriff::releaseHigh, B::riff, 14, W::s8,  0, 0, "Release High" },
    { zoneriff::condRel,     B::riff, 15, W::s8,  0, 0, "Cond Rel" },
    { zoneriff::local,       B::riff, 16, W::s8,  0, 0, "Local" },
    { zoneriff::syncZone,    B::riff, 17, W::s8,  0, 0, "Sync Zone" },
    { zoneriff::relSyncZone, B::riff, 17, W::s8,  0, 0, "Rel Sync Zone" },
    { zoneriff::syncType,    B::riff, 18, W::s8,  0, 0, "Sync Type" },
    { zoneriff::relSyncType, B::riff, 18, W::s8,  0, 0, "Rel Sync Type" },
    { zoneriff::tempoWord,   B::riff, 19, W::s16, 0, 0, "Tempo Source" },
    { zoneriff::srcTrack,    B::riff, 23, W::s8,  0, 0, "Src Track" },
    { zoneriff::long27,      B::riff, 27, W::s32, 0, 0, "" },
    { zoneriff::long31,      B::riff, 31, W::s32, 0, 0, "" },
    { zoneriff::velocity,    B::riff, 33, W::s8,  0, 0, "Velocity" },
    { zoneriff::duration,    B::riff, 34, W::s16, 0, 0, "Duration" },
    { zoneriff::tickOffset,  B::riff, 36, W::s16, 0, 0, "Tick Offset" },
};

// Several commands may share one group, so a new command needs only a row in the list below to
// reach that group's fields.
struct CommandGroup
{
    int command;
    Group group;
};

// The group of zone fields each command reaches (7, 70, 441 and 41: commands no page sends).
const CommandGroup commandGroups[] = {
    { zonecommand::page, Group::page },
    { 7, Group::controller }, { zonecommand::slider, Group::controller },
    { 70, Group::controller }, { 441, Group::controller },
    { zonecommand::switchEntry, Group::switchEntry }, { 41, Group::switchEntry },
    { zonecommand::keyTrigger, Group::switchEntry },
    { zonecommand::riff, Group::riff },
    { zonecommand::arpeggiator, Group::arpeggiator },
};

// clang-format on

template <size_t n> Rows rowsOf (const Field (&table)[n])
{
    // The length comes from the array's type, so a row added to a table is found without a
    // separate count to keep in step.
    return { table, (int) n };
}
} // namespace

Rows rows (Group group)
{
    switch (group)
    {
        case Group::page:
            return rowsOf (pageFields);
        case Group::controller:
            return rowsOf (controllerFields);
        case Group::switchEntry:
            return rowsOf (switchFields);
        case Group::arpeggiator:
            return rowsOf (arpFields);
        case Group::riff:
            return rowsOf (riffFields);
        case Group::none:
            break;
    }
    // An empty range: the loop in find ends at once and the lookup gives nullptr.
    return { nullptr, 0 };
}

const Field* find (Group group, int code)
{
    // Codes are compared within one group only, so two groups may use the same code for different
    // fields. The pointer given back leads into a constant table and stays valid for the whole
    // run.
    for (const auto& f : rows (group))
        if (f.code == code)
            return &f;
    return nullptr;
}

Group groupOfCommand (int command)
{
    // The first match wins, so a command listed twice would reach only its earlier group. A
    // command that is not listed gives none, which the command methods read as 0 and do not write.
    for (const auto& c : commandGroups)
        if (c.command == command)
            return c.group;
    return Group::none;
}
} // namespace zonefield

namespace
{
constexpr int stepCountOffset = 51; // from A, meaningful only in step-sequence mode
// Where the four step arrays would start with a count of 0. Each array before it takes n bytes, so
// array a starts a x n further on: with 8 steps the starts are 52, 58 + 8 = 66, 64 + 16 = 80 and
// 74 + 24 = 98 from A. This agrees with the walk, which steps over each array by its own length
// byte, as long as the four lengths are equal.
constexpr int stepArrayStart[] = { 52, 58, 64, 74 };
// Below tempo 20 the arpeggiator tempo reads as 19 and the clock source as 1; clock source 0 sets 120.
constexpr int lowestTempo = 20;
constexpr int tempoShownBelowLowest = 19;
// The tempo word counts hundredths, so 12000 is a tempo of 120.00.
constexpr int tempoOfClockSourceInternal = 12000;
// A riff tempo word below 20 holds a tempo source, not a tempo; the riff tempo then reads 120.
constexpr int lowestRiffTempoWord = 20;
constexpr int riffTempoWhenUnset = 120;
} // namespace

subObjZone::subObjZone() = default;
subObjZone::~subObjZone() = default;

// ------------------------------------------------------------------------------------------------
// Block

void subObjZone::load (const juce::MemoryBlock& newBlock, bool useLongLayout, bool reorderFinalList)
{
    // The flag and the bytes both have to be in place before parseBlock, because the length of a
    // switch entry in the walk depends on the layout.
    longLayout = useLongLayout;
    copyBlockFrom (block, newBlock);
    parseBlock (reorderFinalList);
}

void subObjZone::parseBlock (bool reorderFinalList)
{
    listReordered = false;
    const auto size = (int) block.getSize();
    if (size < minimumParsedSize)
        return;

    // Starting at 0 makes every position found an offset in this block. The size stops the walk
    // through an entry list whose stored count is too large; the sections after it may then lie
    // past the end, where the reader gives 0.
    const auto w = zonewalk::walk (zonewalk::BlockReader{ block }, 0, size, longLayout);
    controllerSection = w.controllerSection;
    controllerCount = w.controllerCount;
    switchCount = w.switchCount;
    firstSwitchEntry = w.firstSwitchEntry;
    arpBase = w.arpBase;
    riffPosition = w.riffPosition;
    programPart = w.programPart;
    parsed = true;

    // The mark is a 1 in the second byte of entry 0, and the walk has already made sure that three
    // whole entries lie inside the block.
    if (reorderFinalList && w.listNeedsReorder)
    {
        // The entries start after the 16-bit count, hence the + 2. Entries A, B, C become B, C, A;
        // the block keeps its size, so the positions stored above still hold.
        zonewalk::rotateListEntries (static_cast<juce::uint8*> (block.getData()) + w.finalList + 2);
        listReordered = true;
    }
}

void subObjZone::copyBlockTo (juce::MemoryBlock& out) const
{
    copyBlockFrom (out, block);
}

void subObjZone::extractSubRecord (juce::MemoryBlock& out) const
{
    // With the riff position at or after the arpeggiator base the length below is at least 9.
    // Otherwise the caller gets an empty block, not the previous contents of out.
    if (!parsed || riffPosition < arpBase)
    {
        out.reset();
        return;
    }
    // Runs from the first byte after the typed entries (A - 4) through R + 4. With A = 200 and R =
    // 260 that is 69 bytes from 196, the last one at 264.
    out = copyBlockRange (block, arpBase - 4, riffPosition - arpBase + 9);
}

int subObjZone::getControllerEntryPosition (int controller) const
{
    if (!parsed)
        return -1;
    // The section's 8 leading bytes are stepped over, then the entries are walked one by one,
    // because an entry takes 3 or 53 bytes. With entry 0 full and entry 1 empty, entry 2 is at C +
    // 8 + 53 + 3 = C + 64. A number outside the count gives -1.
    return zonewalk::findEntry (zonewalk::BlockReader{ block }, controllerSection + 8, controller,
                                controllerCount, (int) block.getSize(), false, longLayout);
}

int subObjZone::getSwitchEntryPosition (int switchNumber) const
{
    if (!parsed)
        return -1;
    // firstSwitchEntry already lies past the section's leading bytes, so nothing is added here. In
    // the long layout a full entry followed by an empty one puts entry 2 at 157 + 4 = 161 beyond
    // the first.
    return zonewalk::findEntry (zonewalk::BlockReader{ block }, firstSwitchEntry, switchNumber, switchCount,
                                (int) block.getSize(), true, longLayout);
}

int subObjZone::entryPosition (zonefield::Base entryBase, int entry) const
{
    // Any base other than switchEntry is searched as a controller, so callers must pass one of the
    // two entry bases.
    return entryBase == zonefield::Base::switchEntry ? getSwitchEntryPosition (entry)
                                                     : getControllerEntryPosition (entry);
}

int subObjZone::getEntryLength (zonefield::Base entryBase, int entry) const
{
    const auto e = entryPosition (entryBase, entry);
    // A missing entry has length 0, which no existing entry can have.
    return e < 0 ? 0 : entryLengthAt (entryBase, e);
}

int subObjZone::entryLengthAt (zonefield::Base entryBase, int e) const
{
    // The byte at e + 4 or e + 3 is the entry's Mode, and FF there means the empty form. e must be
    // a position that was found: with -1 this would read a byte of the fixed part as a Mode.
    return entryBase == zonefield::Base::switchEntry ? zonewalk::switchStep (u8 (e + 4), longLayout)
                                                     : zonewalk::controllerStep (u8 (e + 3));
}

// ------------------------------------------------------------------------------------------------
// Fields

int subObjZone::position (const zonefield::Field& field, int entry) const
{
    using zonefield::Base;
    // A row that names no short offset uses the same one in both layouts; width makes the same
    // choice and has to stay in step with this one.
    const auto offset =
        !longLayout && field.shortOffset != zonefield::sameAsLong ? field.shortOffset : field.offset;
    // A short entry holds its bytes up to its Mode byte; the fields after them belong to the next one.
    const auto inEntry = [this, offset, &field, entry]
    {
        // The Mode byte is the last byte of an empty entry, so an offset equal to the length is
        // still inside. In an empty controller entry, Mode at 3 is reachable while Scale at 14
        // gives -1.
        const auto e = entryPosition (field.base, entry);
        return e < 0 || offset > entryLengthAt (field.base, e) ? -1 : e + offset;
    };
    switch (field.base)
    {
        case Base::block:
            // The fixed part starts at the block's first byte, so its fields need no walk. entry
            // plays no part here or in the section cases below.
            return offset;
        case Base::programPart:
            return sectionField (programPart, offset);
        case Base::arpeggiator:
            return sectionField (arpBase, offset);
        case Base::riff:
            return sectionField (riffPosition, offset);
        case Base::controllerEntry:
        case Base::switchEntry:
            return inEntry();
    }
    return -1;
}

zonefield::Width subObjZone::width (const zonefield::Field& field) const
{
    // Taking the short offset with the long width would mix fields: in the short layout ON Value
    // is the byte at 25 and OFF Value the one at 26, and a 16-bit read at 25 would join them.
    return !longLayout && field.shortOffset != zonefield::sameAsLong ? field.shortWidth : field.width;
}

int subObjZone::read (zonefield::Group group, int code, int entry) const
{
    using zonefield::Width;
    const auto* field = zonefield::find (group, code);
    // An unknown code reads 0, and so does a field whose entry is missing or empty; a caller that
    // must tell these from a stored 0 has to ask for the entry's position or length.
    if (field == nullptr)
        return 0;
    const auto p = position (*field, entry);
    switch (width (*field))
    {
        case Width::u8:
            return u8 (p);
        case Width::s8:
        // Mode is read signed, so the FF of an empty entry comes back as -1, the value that writes
        // it.
        case Width::entryMode:
            return s8 (p);
        // A stored negative, such as FF for -1, is shown as 0; the byte itself is left alone.
        case Width::s8NonNegative:
            return juce::jmax (0, s8 (p));
        case Width::u16:
            return u16 (p);
        case Width::s16:
            return s16 (p);
        case Width::s32:
            return s32 (p);
    }
    return 0;
}

void subObjZone::write (zonefield::Group group, int code, int entry, int value)
{
    using zonefield::Width;
    const auto* field = zonefield::find (group, code);
    // The value is not held to the range in the field's row, so a caller has to limit it before
    // writing.
    if (field == nullptr || !field->writable)
        return;
    // For a missing entry, or a field that an empty entry does not have, this is -1 and the write
    // helpers drop the value.
    const auto p = position (*field, entry);
    switch (width (*field))
    {
        case Width::u8:
        case Width::s8:
        case Width::s8NonNegative:
            w8 (p, value);
            break;
        case Width::entryMode:
            // Mode is kept apart from plain bytes because it decides the entry's length, and so
            // may move everything behind it.
            writeEntryMode (*field, entry, value);
            break;
        case Width::u16:
        case Width::s16:
            w16 (p, value);
            break;
        case Width::s32:
            w32 (p, value);
            break;
    }
}

void subObjZone::writeEntryMode (const zonefield::Field& field, int entry, int value)
{
    const auto e = entryPosition (field.base, entry);
    if (e < 0)
        return;
    const bool isSwitch = field.base == zonefield::Base::switchEntry;
    const int shortLength = isSwitch ? zonewalk::switchEntryEmpty : zonewalk::controllerEntryEmpty;
    // Any mode other than FF gives the full length, so 0 stands for them here: 157 in the long
    // layout and 153 in the short one.
    const int fullLength = isSwitch ? zonewalk::switchStep (0, longLayout) : zonewalk::controllerEntryFull;
    const int bodyLength = fullLength - shortLength;
    // e is the byte before the entry, so Mode is at e + shortLength and the body starts right
    // after it. For a controller the body is 53 - 3 = 50 bytes from e + 4; for a long-layout
    // switch it is 157 - 4 = 153 bytes from e + 5.
    const auto bodyStart = (size_t) (e + shortLength + 1);
    const bool wasShort = entryLengthAt (field.base, e) == shortLength;
    // Only the low byte counts, so -1 and 255 both empty the entry.
    const bool becomesShort = (value & 0xff) == 0xff;

    if (wasShort && !becomesShort)
    {
        // A start equal to the size is allowed and appends the body. Beyond that the Mode byte
        // itself is outside the block, and nothing is changed.
        if (bodyStart > block.getSize())
            return;
        // The new body is all zeros, so the fields of an entry just switched on read 0 until they
        // are set. Without the insertion they would overlay the bytes of whatever follows the
        // entry.
        const std::vector<char> body ((size_t) bodyLength, 0);
        block.insert (body.data(), body.size(), bodyStart);
    }
    else if (!wasShort && becomesShort)
    {
        // An entry that the block's end cuts off is left as it is.
        if (!rangeInside ((int) bodyStart, bodyLength, block.getSize()))
            return;
        // The entry's other settings go with its body; switching it on again starts from zeros.
        block.removeSection (bodyStart, (size_t) bodyLength);
    }
    // Mode lies before the body, so its position survives the change of size. It has to be written
    // before the new walk, which takes the entry's length from this byte.
    w8 (e + field.offset, value);
    if (wasShort != becomesShort)
    {
        // parseBlock clears the flag, so it is carried across. Passing false keeps the final list
        // from being turned a second time.
        const bool reordered = listReordered;
        parseBlock (false);
        listReordered = reordered;
    }
}

int subObjZone::s8 (int position) const
{
    // A negative position is how the searches say that a field does not exist; it reads as 0, as a
    // position past the block's end does.
    return position < 0 ? 0 : readBlockByte (block, position);
}

int subObjZone::u8 (int position) const
{
    // The mask undoes the sign: a stored FF is -1 in s8 and 255 here.
    return s8 (position) & 0xff;
}

int subObjZone::s16 (int position) const
{
    // The cast brings the sign back, so FF 38 reads -200 and not 65336; u16 below leaves it out.
    return position < 0 ? 0 : (int) (juce::int16) readBlockWord16BE (block, position);
}

int subObjZone::u16 (int position) const
{
    return position < 0 ? 0 : readBlockWord16BE (block, position);
}

int subObjZone::s32 (int position) const
{
    return position < 0 ? 0 : readBlockLong32BE (block, position);
}

void subObjZone::w8 (int position, int value)
{
    // Drops a write to a field that has no position, the counterpart of the 0 given by the
    // readers; w16 and w32 do the same.
    if (position >= 0)
        writeBlockByte (block, position, value);
}

void subObjZone::w16 (int position, int value)
{
    if (position >= 0)
        writeBlockWord16BE (block, position, value);
}

void subObjZone::w32 (int position, int value)
{
    if (position >= 0)
        writeBlockLong32BE (block, position, value);
}

// ------------------------------------------------------------------------------------------------
// Command access

int subObjZone::getParamByCommand (int command, int index) const
{
    // The meaning of index follows the group: for controllers and switches it packs an entry
    // number with a field code, for the other groups it is the field code alone.
    switch (zonefield::groupOfCommand (command))
    {
        case zonefield::Group::page:
            return getZoneParam (index);
        case zonefield::Group::controller:
            return getControllerParam (index);
        case zonefield::Group::switchEntry:
            return getSwitchParam (index);
        case zonefield::Group::riff:
            return getRiffParam (index);
        case zonefield::Group::arpeggiator:
            return getArpParam (index);
        case zonefield::Group::none:
            break;
    }
    return 0;
}

void subObjZone::setParamByCommand (int command, int index, int value)
{
    switch (zonefield::groupOfCommand (command))
    {
        case zonefield::Group::page:
            setZoneParam (index, value);
            break;
        case zonefield::Group::controller:
            setControllerParam (index, value);
            break;
        case zonefield::Group::switchEntry:
            setSwitchParam (index, value);
            break;
        case zonefield::Group::riff:
            setRiffParam (index, value);
            break;
        case zonefield::Group::arpeggiator: // the arpeggiator page writes through its own setters
        case zonefield::Group::none:
            break;
    }
}

// ------------------------------------------------------------------------------------------------
// Zone page, controller and switch entries

int subObjZone::getUByteAt (int offset) const
{
    // The offset counts from the block's first byte and is used as given: no table row is looked
    // up and no short-layout offset is applied.
    return u8 (offset);
}

int subObjZone::getSByteAt (int offset) const
{
    return s8 (offset);
}

int subObjZone::getControllerParam (int index) const
{
    // index is controller x indexStep + code, so the quotient gives the controller and the
    // remainder the field. This holds only while every code stays below indexStep.
    return ctl (index / zonecontroller::indexStep, index % zonecontroller::indexStep);
}

void subObjZone::setControllerParam (int index, int value)
{
    setCtl (index / zonecontroller::indexStep, index % zonecontroller::indexStep, value);
}

int subObjZone::getSwitchParam (int index) const
{
    return sw (index / zoneswitch::indexStep, index % zoneswitch::indexStep);
}

void subObjZone::setSwitchParam (int index, int value)
{
    const auto s = index / zoneswitch::indexStep;
    const auto field = index % zoneswitch::indexStep;
    // The mode goes first because it settles the entry's length: the Key and Do bytes set
    // afterwards exist only in a full entry.
    setSw (s, field, value);
    // A new mode also becomes the key trigger's Key and Do bytes.
    if (field == zoneswitch::mode)
    {
        setSwKey (s, value);
        setSwDo (s, value);
    }
}

int subObjZone::getSwKeyN (int s, int n) const
{
    // n counts from 0, so n = 0 is Key 1. The check keeps a larger n from running on to the code
    // of some other field.
    return n >= 0 && n < zoneswitch::numKeys ? sw (s, zoneswitch::key1 + n) : 0;
}

void subObjZone::setSwKeyN (int s, int n, int v)
{
    if (n >= 0 && n < zoneswitch::numKeys)
        setSw (s, zoneswitch::key1 + n, v);
}

// ------------------------------------------------------------------------------------------------
// Arpeggiator and tempo

int subObjZone::getArpParam (int code) const
{
    // The fraction has no row in arpFields, so it cannot be looked up as a field and is asked for
    // separately.
    return code == zonearp::fraction ? getArpTempoFraction() : arp (code);
}

int subObjZone::getArpStepCount() const
{
    return getArpMode() == zonearp::stepSequenceMode ? u8 (sectionField (arpBase, stepCountOffset)) : 0;
}

void subObjZone::setArpStepCount (int n)
{
    if (getArpMode() == zonearp::stepSequenceMode)
        w8 (sectionField (arpBase, stepCountOffset), n);
}

int subObjZone::getArpStep (zonearp::StepRow row, int k) const
{
    const auto n = getArpStepCount();
    if (k < 0 || k >= n)
        return row == zonearp::StepRow::note ? 0 : n;
    // The row's number doubles as the index into stepArrayStart, so StepRow has to follow the
    // order in which the arrays are stored. Step 3 of row 2 with 8 steps is at 64 + 2 x 8 + 3 = 83
    // from A.
    const auto a = (int) row;
    const auto p = sectionField (arpBase, stepArrayStart[a] + a * n + k);
    return row == zonearp::StepRow::velocity ? s8 (p) : u8 (p);
}

void subObjZone::setArpStep (zonearp::StepRow row, int k, int v)
{
    const auto n = getArpStepCount();
    const auto a = (int) row;
    // The count is 0 outside step-sequence mode, so this test also keeps a step from being written
    // over an arpeggiator block that is laid out differently.
    if (k >= 0 && k < n)
        w8 (sectionField (arpBase, stepArrayStart[a] + a * n + k), v);
}

int subObjZone::getTempoParam (int code) const
{
    switch (code)
    {
        case zonetempo::tempo:
            return getTempo();
        case zonetempo::clockSource:
            return getClockSource();
        case zonetempo::fraction:
            return getTempoFraction();
        default:
            return 0;
    }
}

void subObjZone::setTempoParam (int code, int value)
{
    // All three codes change the same word, so setting one can alter what another reads: a clock
    // source of 1 also makes the tempo read 19.
    switch (code)
    {
        case zonetempo::tempo:
            setTempo (value);
            break;
        case zonetempo::clockSource:
            setClockSource (value);
            break;
        case zonetempo::fraction:
            setTempoFraction (value);
            break;
        default:
            break;
    }
}

int subObjZone::getTempo() const
{
    // The division drops the hundredths: 12050 gives 120. A word of 1999 gives 19 and 2000 gives
    // 20, so 2000 is the smallest word that counts as a tempo.
    const auto tempo = getArpTempoWord() / 100;
    return tempo < lowestTempo ? tempoShownBelowLowest : tempo;
}

int subObjZone::getClockSource() const
{
    // Uses the same limit as getTempo, so a clock source of 1 and a tempo reading of 19 go
    // together.
    return getArpTempoWord() / 100 < lowestTempo ? 1 : 0;
}

void subObjZone::setTempo (int value)
{
    // The fraction is read from the old word before that word is replaced: 130 with a fraction of
    // 50 stores 13050. A tempo such as 15 ends up below the limit and so also turns the clock
    // source to 1. Tempos above 655 do not fit the 16-bit word.
    setTempoWord (value * 100 + getTempoFraction());
}

void subObjZone::setClockSource (int value)
{
    // Choosing a nonzero source erases the stored tempo, so going back to 0 gives 120.00 and not
    // the tempo set before. Choosing 0 while it is already in force resets the tempo in the same
    // way.
    setTempoWord (value != 0 ? 0 : tempoOfClockSourceInternal);
}

void subObjZone::setTempoFraction (int value)
{
    // The tempo is taken as shown, so from a word of 0 a fraction of 25 stores 19 x 100 + 25 =
    // 1925, which still reads as clock source 1. A value of 100 or more carries into the tempo:
    // 120 with 150 stores 12150.
    setTempoWord (getTempo() * 100 + value);
}

void subObjZone::setTempoWord (int word)
{
    // The row is marked as shown only, so write would refuse it; the word is therefore stored
    // through its position. The pointer is used without a test because arpFields has a row for
    // tempoWord, and that row must stay. The 0 is an unused entry number.
    const auto* field = zonefield::find (zonefield::Group::arpeggiator, zonearp::tempoWord);
    w16 (position (*field, 0), word);
}

// ------------------------------------------------------------------------------------------------
// Riff

int subObjZone::getRiffParam (int code) const
{
    // The tempo in beats has no row in riffFields; only the word it is worked out from has one,
    // under tempoWord.
    return code == zoneriff::tempo ? getRiffTempo() : riff (code);
}

int subObjZone::getRiffTempo() const
{
    // The limit is compared with the whole word, not with its hundredth part as in getTempo: a
    // word of 5 names a source and reads 120, while 12575 gives 125 with the fraction dropped.
    const auto word = getRiffTempoWord();
    return word < lowestRiffTempoWord ? riffTempoWhenUnset : word / 100;
}
