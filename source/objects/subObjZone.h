#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The codes by which the setup editor addresses a zone's fields, one set per group. The rows that
// give each field its place, width, range and label are in zonefield::rows.

// The commands by which the setup editor's controls read and write a zone's fields: the second
// value of a control's parameter address, each command reaching one group of fields.
namespace zonecommand
{
constexpr int page = 43;         // the ZONE and MIX pages' fields and the zone preview's rows
constexpr int slider = 37;       // a slider, wheel, pedal or ribbon controller's entries
constexpr int switchEntry = 39;  // a switch's entries
constexpr int keyTrigger = 111;  // a key trigger's entries
constexpr int riff = 35;         // the riff table
constexpr int arpeggiator = 470; // the zone's arpeggiator
} // namespace zonecommand

namespace zonepage
{
enum Code : int
{
    status = 2,
    channel = 3,
    destination = 4,
    pitchBendUp = 5,
    midiBank = 11,
    midiProgram = 12,
    entryProgChange = 13,
    bankMode = 14,
    keyZoneLow = 17,
    keyZoneHigh = 18,
    noteMap = 19,
    transpose = 21,
    arpOnOff = 22,
    volume = 26,
    pan = 28,
    velocityScale = 31,
    velocityOffset = 33,
    velocityLow = 34,
    velocityHigh = 35,
    velocityCurve = 36,
    velocityMode = 37,
    byte35 = 38,
    programAssign = 93,
    pitchBendDown = 95,
    auxPitchBendUp = 97,
    auxPitchBendDown = 98,
    chnOutGain = 99,
    inputChannel = 100,
};
} // namespace zonepage

// Controller entry fields: the index of a controller field is controller x 10 + field.
namespace zonecontroller
{
enum Field : int
{
    destination = 0,
    scale = 2,
    add = 3,
    entry = 4,
    exit = 5,
    curve = 6,
    mode = 7,
};
constexpr int indexStep = 10;
} // namespace zonecontroller

// Switch entry fields: the index of a switch field is switch x 100 + field.
namespace zoneswitch
{
enum Field : int
{
    destination = 0,
    onValue = 2,
    offValue = 3,
    entryState = 4,
    exitState = 5,
    type = 6,
    mode = 7,
    key = 8,
    doKey = 9,
    key1 = 10, // "Key 1" .. "Key 8" are fields 10 to 17
    velocity = 18,
    keyAgain = 19, // the Key byte read a second time
};
constexpr int numKeys = 8;
constexpr int indexStep = 100;
} // namespace zoneswitch

namespace zonearp
{
enum Code : int
{
    beats = 1,
    duration = 2,
    durationMode = 3,
    durationPattern = 4,
    keyZoneHigh = 5,
    keyZoneLow = 6,
    latch = 7,
    limitOption = 8,
    mode = 9,
    // 10 is the step count, which is read only through getArpStepCount
    playOrder = 11,
    amount = 12,
    shiftLimit = 13,
    shiftMode = 14,
    shiftPattern = 15,
    state = 16,
    tempoWord = 17,
    fraction = 18, // the tempo word's last two digits, not a field of its own
    velocity = 19,
    fixedVelocity = 20,
    velocityPattern = 21,
};
constexpr int stepSequenceMode = 1;
// The four step arrays of a step sequence, one per row of the arpeggiator page's step sequencer.
enum class StepRow
{
    note,
    velocity,
    duration,
    beat,
};
// The command that reaches these fields. The arpeggiator page's controls carry it in their event
// words; it takes no part in what they send.
constexpr int command = zonecommand::arpeggiator;
} // namespace zonearp

namespace zoneriff
{
enum Code : int
{
    active = 257,
    song = 260,
    loop = 262,
    recChannel = 263,
    transpose = 264,
    rootNote = 265,
    triggerLow = 266,
    triggerHigh = 267,
    releaseLow = 268,
    releaseHigh = 269,
    condRel = 270,
    local = 271,
    syncZone = 272,
    syncType = 273,
    relSyncZone = 274,
    relSyncType = 275,
    tempoWord = 276,
    srcTrack = 278,
    long27 = 281,
    long31 = 285,
    velocity = 288,
    duration = 290,
    tickOffset = 291,
    tempo = 292, // computed from the tempo word; stores nothing
};
} // namespace zoneriff

// The arpeggiator tempo word seen as the setup's tempo (command 4 of the multi edit buffer).
namespace zonetempo
{
enum Code : int
{
    tempo = 100,
    clockSource = 101,
    fraction = 102,
};
} // namespace zonetempo

namespace zonefield
{
enum class Group
{
    none,
    page,
    controller,
    switchEntry,
    arpeggiator,
    riff,
};

// What a field's offset is counted from: the block's start (the fixed part), a section the walk
// found, or the controller or switch entry being addressed.
enum class Base
{
    block,
    programPart,
    controllerEntry,
    switchEntry,
    arpeggiator,
    riff,
};

enum class Width
{
    u8,
    s8,
    s8NonNegative, // a signed byte that reads 0 while bit 7 is set
    entryMode,     // an entry's Mode byte (signed): -1 makes the entry short, any other value full length
    u16,
    s16,
    s32,
};

constexpr int sameAsLong = -1;

// One field of a zone block. A read gives the value in its width; a write stores the low bits of
// the value in that width, big-endian. Switch entries of the short layout have their own offset
// and width where these differ.
struct Field
{
    int code;
    Base base;
    int offset;
    Width width;
    int minimum, maximum; // the range the editor shows; 0, 0 where the page keeps its own
    const char* label;
    bool writable = true;
    int shortOffset = sameAsLong;
    Width shortWidth = Width::s8; // read only where shortOffset is given
};

struct Rows
{
    const Field* first;
    int count;
    const Field* begin() const { return first; }
    const Field* end() const { return first + count; }
};

Rows rows (Group group);
const Field* find (Group group, int code);
// The group a command of the setup editor addresses (Group::none for any other command).
Group groupOfCommand (int command);
} // namespace zonefield

// One zone of the setup being edited: the zone's own copy of its zone block in the instrument's
// big-endian layout. Loading walks the block once and remembers where its sections begin; every
// parameter is then read and written in place at fixed offsets from those positions.
//
// Sections (positions mark the byte before an item's first byte): the fixed part (bytes 0..35), the
// controller entries from C + 8 (C = 35), the switch entries, eight typed entries, the arpeggiator
// block (base A), the riff block (R), the program part (P = R + 45) and the final list (L = R + 52).
//
// Reads outside the block give 0 and writes outside it are dropped. A block shorter than 1000 bytes is
// stored but not walked; until a block has been walked, the section fields read 0 and are not written.
// Every field is read and written through its row in zonefield::rows; the named accessors below
// only pick the row.
class subObjZone : public juce::Component
{
public:
    subObjZone();
    ~subObjZone() override;

    static constexpr int minimumParsedSize = 1000;

    // --- block ----------------------------------------------------------------------------------

    // Replaces the block by a copy of block and walks it. With reorderFinalList the first three
    // entries of a marked final list are brought into place (a block that arrives from outside);
    // a block that is only moved or copied between zones has had that done already.
    void load (const juce::MemoryBlock& block, bool longLayout, bool reorderFinalList = true);
    void copyBlockTo (juce::MemoryBlock& out) const;
    // The arpeggiator block with the four bytes before its base and the first five riff bytes:
    // bytes A - 4 to R + 4. Empty until a block has been walked.
    void extractSubRecord (juce::MemoryBlock& out) const;
    const juce::MemoryBlock& getBlock() const { return block; }

    bool isLongLayout() const { return longLayout; }
    bool isParsed() const { return parsed; }
    bool wasListReordered() const { return listReordered; }
    int getArpBase() const { return arpBase; }
    int getRiffPosition() const { return riffPosition; }
    int getProgramPartPosition() const { return programPart; }
    int getFirstSwitchEntry() const { return firstSwitchEntry; }
    int getControllerSection() const { return controllerSection; }
    int getControllerCount() const { return controllerCount; }
    int getSwitchCount() const { return switchCount; }

    // Position of controller or switch entry number index, or -1 when there is no such entry.
    int getControllerEntryPosition (int controller) const;
    int getSwitchEntryPosition (int switchNumber) const;
    // The entry's length as the walk steps over it: short (3 bytes for a controller, 4 for a switch)
    // while its Mode byte is -1, else full (53; 157 long or 153 short for a switch); 0 for no entry.
    int getEntryLength (zonefield::Base entryBase, int entry) const;

    // --- command access -----------------------------------------------------------------------

    int getParamByCommand (int command, int index) const;
    void setParamByCommand (int command, int index, int value);

    // --- zone page --------------------------------------------------------------------------------

    int getZoneParam (int code) const { return read (zonefield::Group::page, code, 0); }
    void setZoneParam (int code, int value) { write (zonefield::Group::page, code, 0, value); }

    int getZoneNumber() const { return getZoneParam (zonepage::channel); }
    void setZoneNumber (int n) { setZoneParam (zonepage::channel, n); }
    int getByte18() const { return getZoneParam (zonepage::keyZoneLow); }
    int getByte19() const { return getZoneParam (zonepage::keyZoneHigh); }
    int getSubRecordWord() const { return getZoneParam (zonepage::programAssign); }

    int getStatus() const { return getZoneParam (zonepage::status); }
    void setStatus (int v) { setZoneParam (zonepage::status, v); }
    int getDestination() const { return getZoneParam (zonepage::destination); }
    void setDestination (int v) { setZoneParam (zonepage::destination, v); }
    int getPitchBendUp() const { return getZoneParam (zonepage::pitchBendUp); }
    void setPitchBendUp (int v) { setZoneParam (zonepage::pitchBendUp, v); }
    int getMidiBank() const { return getZoneParam (zonepage::midiBank); }
    void setMidiBank (int v) { setZoneParam (zonepage::midiBank, v); }
    int getMidiProgram() const { return getZoneParam (zonepage::midiProgram); }
    void setMidiProgram (int v) { setZoneParam (zonepage::midiProgram, v); }
    int getEntryProgChange() const { return getZoneParam (zonepage::entryProgChange); }
    void setEntryProgChange (int v) { setZoneParam (zonepage::entryProgChange, v); }
    int getBankMode() const { return getZoneParam (zonepage::bankMode); }
    void setBankMode (int v) { setZoneParam (zonepage::bankMode, v); }
    void setKeyZoneLow (int v) { setZoneParam (zonepage::keyZoneLow, v); }
    void setKeyZoneHigh (int v) { setZoneParam (zonepage::keyZoneHigh, v); }
    int getNoteMap() const { return getZoneParam (zonepage::noteMap); }
    void setNoteMap (int v) { setZoneParam (zonepage::noteMap, v); }
    int getTranspose() const { return getZoneParam (zonepage::transpose); }
    void setTranspose (int v) { setZoneParam (zonepage::transpose, v); }
    int getArpOnOff() const { return getZoneParam (zonepage::arpOnOff); }
    void setArpOnOff (int v) { setZoneParam (zonepage::arpOnOff, v); }
    int getVolume() const { return getZoneParam (zonepage::volume); }
    void setVolume (int v) { setZoneParam (zonepage::volume, v); }
    int getPan() const { return getZoneParam (zonepage::pan); }
    void setPan (int v) { setZoneParam (zonepage::pan, v); }
    int getVelocityScale() const { return getZoneParam (zonepage::velocityScale); }
    void setVelocityScale (int v) { setZoneParam (zonepage::velocityScale, v); }
    int getVelocityOffset() const { return getZoneParam (zonepage::velocityOffset); }
    void setVelocityOffset (int v) { setZoneParam (zonepage::velocityOffset, v); }
    int getVelocityLow() const { return getZoneParam (zonepage::velocityLow); }
    void setVelocityLow (int v) { setZoneParam (zonepage::velocityLow, v); }
    int getVelocityHigh() const { return getZoneParam (zonepage::velocityHigh); }
    void setVelocityHigh (int v) { setZoneParam (zonepage::velocityHigh, v); }
    int getVelocityCurve() const { return getZoneParam (zonepage::velocityCurve); }
    void setVelocityCurve (int v) { setZoneParam (zonepage::velocityCurve, v); }
    int getVelocityMode() const { return getZoneParam (zonepage::velocityMode); }
    void setVelocityMode (int v) { setZoneParam (zonepage::velocityMode, v); }
    int getByte35() const { return getZoneParam (zonepage::byte35); }
    void setByte35 (int v) { setZoneParam (zonepage::byte35, v); }
    void setProgramAssign (int v) { setZoneParam (zonepage::programAssign, v); }
    int getPitchBendDown() const { return getZoneParam (zonepage::pitchBendDown); }
    void setPitchBendDown (int v) { setZoneParam (zonepage::pitchBendDown, v); }
    // A fixed-part byte at any offset, unsigned or signed.
    int getUByteAt (int offset) const;
    int getSByteAt (int offset) const;

    // --- controller entries (index = controller x 10 + field) ------------------------------------

    int getControllerParam (int index) const;
    void setControllerParam (int index, int value);

    int getCtlDestination (int c) const { return ctl (c, zonecontroller::destination); }
    void setCtlDestination (int c, int v) { setCtl (c, zonecontroller::destination, v); }
    int getCtlScale (int c) const { return ctl (c, zonecontroller::scale); }
    void setCtlScale (int c, int v) { setCtl (c, zonecontroller::scale, v); }
    int getCtlAdd (int c) const { return ctl (c, zonecontroller::add); }
    void setCtlAdd (int c, int v) { setCtl (c, zonecontroller::add, v); }
    int getCtlEntry (int c) const { return ctl (c, zonecontroller::entry); }
    void setCtlEntry (int c, int v) { setCtl (c, zonecontroller::entry, v); }
    int getCtlExit (int c) const { return ctl (c, zonecontroller::exit); }
    void setCtlExit (int c, int v) { setCtl (c, zonecontroller::exit, v); }
    int getCtlCurve (int c) const { return ctl (c, zonecontroller::curve); }
    void setCtlCurve (int c, int v) { setCtl (c, zonecontroller::curve, v); }
    int getCtlMode (int c) const { return ctl (c, zonecontroller::mode); }
    void setCtlMode (int c, int v) { setCtl (c, zonecontroller::mode, v); }

    // --- switch entries (index = switch x 100 + field) -------------------------------------------

    int getSwitchParam (int index) const;
    void setSwitchParam (int index, int value);

    int getSwDestination (int s) const { return sw (s, zoneswitch::destination); }
    void setSwDestination (int s, int v) { setSw (s, zoneswitch::destination, v); }
    int getSwOnValue (int s) const { return sw (s, zoneswitch::onValue); }
    void setSwOnValue (int s, int v) { setSw (s, zoneswitch::onValue, v); }
    int getSwOffValue (int s) const { return sw (s, zoneswitch::offValue); }
    void setSwOffValue (int s, int v) { setSw (s, zoneswitch::offValue, v); }
    int getSwEntryState (int s) const { return sw (s, zoneswitch::entryState); }
    void setSwEntryState (int s, int v) { setSw (s, zoneswitch::entryState, v); }
    int getSwExitState (int s) const { return sw (s, zoneswitch::exitState); }
    void setSwExitState (int s, int v) { setSw (s, zoneswitch::exitState, v); }
    int getSwType (int s) const { return sw (s, zoneswitch::type); }
    void setSwType (int s, int v) { setSw (s, zoneswitch::type, v); }
    int getSwMode (int s) const { return sw (s, zoneswitch::mode); }
    void setSwMode (int s, int v) { setSw (s, zoneswitch::mode, v); }
    int getSwKey (int s) const { return sw (s, zoneswitch::key); }
    void setSwKey (int s, int v) { setSw (s, zoneswitch::key, v); }
    int getSwDo (int s) const { return sw (s, zoneswitch::doKey); }
    void setSwDo (int s, int v) { setSw (s, zoneswitch::doKey, v); }
    // Key n (0 to 7) of a switch; any other n reads 0 and writes nothing.
    int getSwKeyN (int s, int n) const;
    void setSwKeyN (int s, int n, int v);
    int getSwVelocity (int s) const { return sw (s, zoneswitch::velocity); }
    void setSwVelocity (int s, int v) { setSw (s, zoneswitch::velocity, v); }
    int getSwKeyAlt (int s) const { return sw (s, zoneswitch::keyAgain); }
    void setSwKeyAlt (int s, int v) { setSw (s, zoneswitch::keyAgain, v); }

    // --- arpeggiator ----------------------------------------------------------------------------

    int getArpParam (int code) const;
    // A field the arpeggiator page sends as one byte, by its code; the tempo word (shown only) and
    // codes of no field are not written. Commands never write the arpeggiator (setParamByCommand).
    void setArpField (int code, int value) { setArp (code, value); }

    int getArpBeats() const { return arp (zonearp::beats); }
    void setArpBeats (int v) { setArp (zonearp::beats, v); }
    int getArpDuration() const { return arp (zonearp::duration); }
    void setArpDuration (int v) { setArp (zonearp::duration, v); }
    int getArpDurationMode() const { return arp (zonearp::durationMode); }
    void setArpDurationMode (int v) { setArp (zonearp::durationMode, v); }
    int getArpDurationPattern() const { return arp (zonearp::durationPattern); }
    void setArpDurationPattern (int v) { setArp (zonearp::durationPattern, v); }
    int getArpKeyZoneHigh() const { return arp (zonearp::keyZoneHigh); }
    void setArpKeyZoneHigh (int v) { setArp (zonearp::keyZoneHigh, v); }
    int getArpKeyZoneLow() const { return arp (zonearp::keyZoneLow); }
    void setArpKeyZoneLow (int v) { setArp (zonearp::keyZoneLow, v); }
    int getArpLatch() const { return arp (zonearp::latch); }
    void setArpLatch (int v) { setArp (zonearp::latch, v); }
    int getArpLimitOption() const { return arp (zonearp::limitOption); }
    void setArpLimitOption (int v) { setArp (zonearp::limitOption, v); }
    int getArpMode() const { return arp (zonearp::mode); }
    void setArpMode (int v) { setArp (zonearp::mode, v); }
    int getArpPlayOrder() const { return arp (zonearp::playOrder); }
    void setArpPlayOrder (int v) { setArp (zonearp::playOrder, v); }
    int getArpAmount() const { return arp (zonearp::amount); }
    void setArpAmount (int v) { setArp (zonearp::amount, v); }
    int getArpShiftLimit() const { return arp (zonearp::shiftLimit); }
    void setArpShiftLimit (int v) { setArp (zonearp::shiftLimit, v); }
    int getArpShiftMode() const { return arp (zonearp::shiftMode); }
    void setArpShiftMode (int v) { setArp (zonearp::shiftMode, v); }
    int getArpShiftPattern() const { return arp (zonearp::shiftPattern); }
    void setArpShiftPattern (int v) { setArp (zonearp::shiftPattern, v); }
    int getArpState() const { return arp (zonearp::state); }
    void setArpState (int v) { setArp (zonearp::state, v); }
    int getArpTempoWord() const { return arp (zonearp::tempoWord); }
    int getArpTempoFraction() const { return getArpTempoWord() % 100; }
    int getArpVelocity() const { return arp (zonearp::velocity); }
    void setArpVelocity (int v) { setArp (zonearp::velocity, v); }
    int getArpFixedVelocity() const { return arp (zonearp::fixedVelocity); }
    void setArpFixedVelocity (int v) { setArp (zonearp::fixedVelocity, v); }
    int getArpVelocityPattern() const { return arp (zonearp::velocityPattern); }
    void setArpVelocityPattern (int v) { setArp (zonearp::velocityPattern, v); }

    // Step sequence (arpeggiator Mode 1): N steps, four arrays of N bytes. For a step outside 0 to
    // N - 1 the setters write nothing, the note reads 0 and the other arrays read N.
    // The four step arrays follow the step count at A + 51 with gaps that grow by one step count per
    // array: notes at A + 52 + k, velocities at A + N + 58 + k, durations at A + 2N + 64 + k and
    // beats at A + 3N + 74 + k.
    int getArpStepCount() const;
    void setArpStepCount (int n);
    int getArpStep (zonearp::StepRow row, int k) const;
    void setArpStep (zonearp::StepRow row, int k, int v);
    int getArpStepNote (int k) const { return getArpStep (zonearp::StepRow::note, k); }
    void setArpStepNote (int k, int v) { setArpStep (zonearp::StepRow::note, k, v); }
    int getArpStepVelocity (int k) const { return getArpStep (zonearp::StepRow::velocity, k); }
    void setArpStepVelocity (int k, int v) { setArpStep (zonearp::StepRow::velocity, k, v); }
    int getArpStepDuration (int k) const { return getArpStep (zonearp::StepRow::duration, k); }
    void setArpStepDuration (int k, int v) { setArpStep (zonearp::StepRow::duration, k, v); }
    int getArpStepBeat (int k) const { return getArpStep (zonearp::StepRow::beat, k); }
    void setArpStepBeat (int k, int v) { setArpStep (zonearp::StepRow::beat, k, v); }

    // --- tempo (the arpeggiator tempo word, tempo x 100) ------------------------------------------

    int getTempoParam (int code) const; // zonetempo codes
    void setTempoParam (int code, int value);
    int getTempo() const;
    int getClockSource() const;
    int getTempoFraction() const { return getArpTempoFraction(); }
    void setTempo (int value);
    void setClockSource (int value);
    void setTempoFraction (int value);

    // --- riff -----------------------------------------------------------------------------------

    int getRiffParam (int code) const;
    void setRiffParam (int code, int value) { write (zonefield::Group::riff, code, 0, value); }

    int getRiffActive() const { return riff (zoneriff::active); }
    void setRiffActive (int v) { setRiffParam (zoneriff::active, v); }
    int getRiffSong() const { return riff (zoneriff::song); }
    void setRiffSong (int v) { setRiffParam (zoneriff::song, v); }
    int getRiffLoop() const { return riff (zoneriff::loop); }
    void setRiffLoop (int v) { setRiffParam (zoneriff::loop, v); }
    int getRiffRecChannel() const { return riff (zoneriff::recChannel); }
    void setRiffRecChannel (int v) { setRiffParam (zoneriff::recChannel, v); }
    int getRiffTranspose() const { return riff (zoneriff::transpose); }
    void setRiffTranspose (int v) { setRiffParam (zoneriff::transpose, v); }
    int getRiffRootNote() const { return riff (zoneriff::rootNote); }
    void setRiffRootNote (int v) { setRiffParam (zoneriff::rootNote, v); }
    int getRiffTriggerLow() const { return riff (zoneriff::triggerLow); }
    void setRiffTriggerLow (int v) { setRiffParam (zoneriff::triggerLow, v); }
    int getRiffTriggerHigh() const { return riff (zoneriff::triggerHigh); }
    void setRiffTriggerHigh (int v) { setRiffParam (zoneriff::triggerHigh, v); }
    int getRiffReleaseLow() const { return riff (zoneriff::releaseLow); }
    void setRiffReleaseLow (int v) { setRiffParam (zoneriff::releaseLow, v); }
    int getRiffReleaseHigh() const { return riff (zoneriff::releaseHigh); }
    void setRiffReleaseHigh (int v) { setRiffParam (zoneriff::releaseHigh, v); }
    int getRiffCondRel() const { return riff (zoneriff::condRel); }
    void setRiffCondRel (int v) { setRiffParam (zoneriff::condRel, v); }
    int getRiffLocal() const { return riff (zoneriff::local); }
    void setRiffLocal (int v) { setRiffParam (zoneriff::local, v); }
    int getRiffSyncZone() const { return riff (zoneriff::syncZone); }
    void setRiffSyncZone (int v) { setRiffParam (zoneriff::syncZone, v); }
    int getRiffSyncType() const { return riff (zoneriff::syncType); }
    void setRiffSyncType (int v) { setRiffParam (zoneriff::syncType, v); }
    int getRiffRelSyncZone() const { return riff (zoneriff::relSyncZone); }
    void setRiffRelSyncZone (int v) { setRiffParam (zoneriff::relSyncZone, v); }
    int getRiffRelSyncType() const { return riff (zoneriff::relSyncType); }
    void setRiffRelSyncType (int v) { setRiffParam (zoneriff::relSyncType, v); }
    int getRiffTempoWord() const { return riff (zoneriff::tempoWord); }
    void setRiffTempoWord (int v) { setRiffParam (zoneriff::tempoWord, v); }
    int getRiffSrcTrack() const { return riff (zoneriff::srcTrack); }
    void setRiffSrcTrack (int v) { setRiffParam (zoneriff::srcTrack, v); }
    int getRiffLong27() const { return riff (zoneriff::long27); }
    void setRiffLong27 (int v) { setRiffParam (zoneriff::long27, v); }
    int getRiffLong31() const { return riff (zoneriff::long31); }
    void setRiffLong31 (int v) { setRiffParam (zoneriff::long31, v); }
    int getRiffVelocity() const { return riff (zoneriff::velocity); }
    void setRiffVelocity (int v) { setRiffParam (zoneriff::velocity, v); }
    int getRiffDuration() const { return riff (zoneriff::duration); }
    void setRiffDuration (int v) { setRiffParam (zoneriff::duration, v); }
    int getRiffTickOffset() const { return riff (zoneriff::tickOffset); }
    void setRiffTickOffset (int v) { setRiffParam (zoneriff::tickOffset, v); }
    int getRiffTempo() const;
    // The riff tempo is edited through the tempo source word (276): this stores nothing.
    void setRiffTempo (int) {}

private:
    void parseBlock (bool reorderFinalList);

    // The block position of a field (entry: the controller or switch number), or -1 while the
    // field's section has not been walked, the entry does not exist or the field lies beyond a short
    // entry's end.
    int position (const zonefield::Field& field, int entry) const;
    int entryPosition (zonefield::Base entryBase, int entry) const;
    int entryLengthAt (zonefield::Base entryBase, int position) const;
    // Writes an entry's Mode. A Mode turned to or from -1 also takes the entry's body out of the block
    // or puts a body of zeros in, and the block is walked again: the instrument sends an unassigned
    // entry in its short form, and every entry and section after it is found by stepping over it.
    void writeEntryMode (const zonefield::Field& field, int entry, int value);
    zonefield::Width width (const zonefield::Field& field) const;
    // A field by its group and code; an unknown code reads 0 and writes nothing, and a write to a
    // field that is only shown writes nothing.
    int read (zonefield::Group group, int code, int entry) const;
    void write (zonefield::Group group, int code, int entry, int value);

    int ctl (int c, int field) const { return read (zonefield::Group::controller, field, c); }
    void setCtl (int c, int field, int v) { write (zonefield::Group::controller, field, c, v); }
    int sw (int s, int field) const { return read (zonefield::Group::switchEntry, field, s); }
    void setSw (int s, int field, int v) { write (zonefield::Group::switchEntry, field, s, v); }
    int arp (int code) const { return read (zonefield::Group::arpeggiator, code, 0); }
    void setArp (int code, int v) { write (zonefield::Group::arpeggiator, code, 0, v); }
    int riff (int code) const { return read (zonefield::Group::riff, code, 0); }
    void setTempoWord (int word);

    // Field readers and writers at block positions; a position of -1 reads 0 and writes nothing.
    int s8 (int position) const;
    int u8 (int position) const;
    int s16 (int position) const;
    int u16 (int position) const;
    int s32 (int position) const;
    void w8 (int position, int value);
    void w16 (int position, int value);
    void w32 (int position, int value);

    int sectionField (int section, int offset) const { return parsed ? section + offset : -1; }

    bool longLayout = true;
    juce::MemoryBlock block;
    int arpBase = 0;
    int riffPosition = 0;
    int programPart = 0;
    int firstSwitchEntry = 0;
    int controllerSection = 0;
    int controllerCount = 0;
    int switchCount = 0;
    bool parsed = false;
    bool listReordered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (subObjZone)
};
