#include "objects/subObjZone.h"

#include "objects/BlockAccess.h"
#include "objects/ZoneWalk.h"

subObjZone::subObjZone() = default;
subObjZone::~subObjZone() = default;

// ------------------------------------------------------------------------------------------------
// Block

void subObjZone::load (const juce::MemoryBlock& newBlock, bool useLongLayout, bool reorderFinalList)
{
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

    const auto w = zonewalk::walk (zonewalk::BlockReader{ block }, 0, size, longLayout);
    controllerSection = w.controllerSection;
    controllerCount = w.controllerCount;
    switchCount = w.switchCount;
    firstSwitchEntry = w.firstSwitchEntry;
    arpBase = w.arpBase;
    riffPosition = w.riffPosition;
    programPart = w.programPart;
    parsed = true;

    if (reorderFinalList && w.listNeedsReorder)
    {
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
    if (!parsed || riffPosition < arpBase)
    {
        out.reset();
        return;
    }
    out = copyBlockRange (block, arpBase - 4, riffPosition - arpBase + 9);
}

int subObjZone::getControllerEntryPosition (int controller) const
{
    if (!parsed)
        return -1;
    return zonewalk::findEntry (zonewalk::BlockReader{ block }, controllerSection + 8, controller,
                                controllerCount, (int) block.getSize(), false, longLayout);
}

int subObjZone::getSwitchEntryPosition (int switchNumber) const
{
    if (!parsed)
        return -1;
    return zonewalk::findEntry (zonewalk::BlockReader{ block }, firstSwitchEntry, switchNumber, switchCount,
                                (int) block.getSize(), true, longLayout);
}

// ------------------------------------------------------------------------------------------------
// Field helpers

int subObjZone::s8 (int position) const
{
    return position < 0 ? 0 : readBlockByte (block, position);
}

int subObjZone::u8 (int position) const
{
    return s8 (position) & 0xff;
}

int subObjZone::s16 (int position) const
{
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

int subObjZone::arpField (int offset) const
{
    return parsed ? arpBase + offset : -1;
}

int subObjZone::riffField (int offset) const
{
    return parsed ? riffPosition + offset : -1;
}

int subObjZone::programField (int offset) const
{
    return parsed ? programPart + offset : -1;
}

int subObjZone::ctlField (int controller, int offset) const
{
    const auto e = getControllerEntryPosition (controller);
    return e < 0 ? -1 : e + offset;
}

int subObjZone::swField (int switchNumber, int offset) const
{
    const auto e = getSwitchEntryPosition (switchNumber);
    return e < 0 ? -1 : e + offset;
}

// ------------------------------------------------------------------------------------------------
// Command access

int subObjZone::getParamByCommand (int command, int index) const
{
    switch (command)
    {
        case 43:
            return getZoneParam (index);
        case 7:
        case 37:
        case 70:
        case 441:
            return getControllerParam (index);
        case 39:
        case 41:
        case 111:
            return getSwitchParam (index);
        case 35:
            return getRiffParam (index);
        case 470:
            return getArpParam (index);
        default:
            return 0;
    }
}

void subObjZone::setParamByCommand (int command, int index, int value)
{
    switch (command)
    {
        case 43:
            setZoneParam (index, value);
            break;
        case 7:
        case 37:
        case 70:
        case 441:
            setControllerParam (index, value);
            break;
        case 39:
        case 41:
        case 111:
            setSwitchParam (index, value);
            break;
        case 35:
            setRiffParam (index, value);
            break;
        default:
            break;
    }
}

// ------------------------------------------------------------------------------------------------
// Zone page

int subObjZone::getZoneParam (int code) const
{
    switch (code)
    {
        case 2:
            return getStatus();
        case 3:
            return getZoneNumber();
        case 4:
            return getDestination();
        case 5:
            return getPitchBendUp();
        case 11:
            return getMidiBank();
        case 12:
            return getMidiProgram();
        case 13:
            return getEntryProgChange();
        case 14:
            return getBankMode();
        case 17:
            return getByte18();
        case 18:
            return getByte19();
        case 19:
            return getNoteMap();
        case 21:
            return getTranspose();
        case 22:
            return getArpOnOff();
        case 26:
            return getVolume();
        case 28:
            return getPan();
        case 31:
            return getVelocityScale();
        case 33:
            return getVelocityOffset();
        case 34:
            return getVelocityLow();
        case 35:
            return getVelocityHigh();
        case 36:
            return getVelocityCurve();
        case 37:
            return getVelocityMode();
        case 38:
            return getByte35();
        case 93:
            return getSubRecordWord();
        case 95:
            return getPitchBendDown();
        case 97:
            return getUByteAt (8);
        case 98:
            return getUByteAt (9);
        case 99:
            return getSByteAt (17);
        case 100:
            return juce::jmax (0, getSByteAt (4));
        default:
            return 0;
    }
}

void subObjZone::setZoneParam (int code, int value)
{
    switch (code)
    {
        case 2:
            setStatus (value);
            break;
        case 3:
            setZoneNumber (value);
            break;
        case 4:
            setDestination (value);
            break;
        case 5:
            setPitchBendUp (value);
            break;
        case 11:
            setMidiBank (value);
            break;
        case 12:
            setMidiProgram (value);
            break;
        case 13:
            setEntryProgChange (value);
            break;
        case 14:
            setBankMode (value);
            break;
        case 17:
            setKeyZoneLow (value);
            break;
        case 18:
            setKeyZoneHigh (value);
            break;
        case 19:
            setNoteMap (value);
            break;
        case 21:
            setTranspose (value);
            break;
        case 22:
            setArpOnOff (value);
            break;
        case 26:
            setVolume (value);
            break;
        case 28:
            setPan (value);
            break;
        case 31:
            setVelocityScale (value);
            break;
        case 33:
            setVelocityOffset (value);
            break;
        case 34:
            setVelocityLow (value);
            break;
        case 35:
            setVelocityHigh (value);
            break;
        case 36:
            setVelocityCurve (value);
            break;
        case 37:
            setVelocityMode (value);
            break;
        case 38:
            setByte35 (value);
            break;
        case 93:
            setProgramAssign (value);
            break;
        case 95:
            setPitchBendDown (value);
            break;
        default:
            break;
    }
}

int subObjZone::getZoneNumber() const
{
    return u8 (3);
}
void subObjZone::setZoneNumber (int n)
{
    w8 (3, n);
}
int subObjZone::getByte18() const
{
    return u8 (18);
}
int subObjZone::getByte19() const
{
    return u8 (19);
}
int subObjZone::getSubRecordWord() const
{
    return s16 (programField (0));
}

int subObjZone::getStatus() const
{
    return s8 (2);
}
void subObjZone::setStatus (int v)
{
    w8 (2, v);
}
int subObjZone::getDestination() const
{
    return s8 (5);
}
void subObjZone::setDestination (int v)
{
    w8 (5, v);
}
int subObjZone::getPitchBendUp() const
{
    return s8 (6);
}
void subObjZone::setPitchBendUp (int v)
{
    w8 (6, v);
}
int subObjZone::getMidiBank() const
{
    return s16 (11);
}
void subObjZone::setMidiBank (int v)
{
    w16 (11, v);
}
int subObjZone::getMidiProgram() const
{
    return u8 (13);
}
void subObjZone::setMidiProgram (int v)
{
    w8 (13, v);
}
int subObjZone::getEntryProgChange() const
{
    return s8 (14);
}
void subObjZone::setEntryProgChange (int v)
{
    w8 (14, v);
}
int subObjZone::getBankMode() const
{
    return s8 (15);
}
void subObjZone::setBankMode (int v)
{
    w8 (15, v);
}
void subObjZone::setKeyZoneLow (int v)
{
    w8 (18, v);
}
void subObjZone::setKeyZoneHigh (int v)
{
    w8 (19, v);
}
int subObjZone::getNoteMap() const
{
    return s8 (20);
}
void subObjZone::setNoteMap (int v)
{
    w8 (20, v);
}
int subObjZone::getTranspose() const
{
    return s16 (21);
}
void subObjZone::setTranspose (int v)
{
    w16 (21, v);
}
int subObjZone::getArpOnOff() const
{
    return s8 (23);
}
void subObjZone::setArpOnOff (int v)
{
    w8 (23, v);
}
int subObjZone::getVolume() const
{
    return s8 (programField (11));
}
void subObjZone::setVolume (int v)
{
    w8 (programField (11), v);
}
int subObjZone::getPan() const
{
    return s8 (programField (15));
}
void subObjZone::setPan (int v)
{
    w8 (programField (15), v);
}
int subObjZone::getVelocityScale() const
{
    return s16 (27);
}
void subObjZone::setVelocityScale (int v)
{
    w16 (27, v);
}
int subObjZone::getVelocityOffset() const
{
    return s16 (29);
}
void subObjZone::setVelocityOffset (int v)
{
    w16 (29, v);
}
int subObjZone::getVelocityLow() const
{
    return u8 (31);
}
void subObjZone::setVelocityLow (int v)
{
    w8 (31, v);
}
int subObjZone::getVelocityHigh() const
{
    return u8 (32);
}
void subObjZone::setVelocityHigh (int v)
{
    w8 (32, v);
}
int subObjZone::getVelocityCurve() const
{
    return u8 (33);
}
void subObjZone::setVelocityCurve (int v)
{
    w8 (33, v);
}
int subObjZone::getVelocityMode() const
{
    return u8 (34);
}
void subObjZone::setVelocityMode (int v)
{
    w8 (34, v);
}
int subObjZone::getByte35() const
{
    return u8 (35);
}
void subObjZone::setByte35 (int v)
{
    w8 (35, v);
}
void subObjZone::setProgramAssign (int v)
{
    w16 (programField (0), v);
}
int subObjZone::getPitchBendDown() const
{
    return s8 (programField (2));
}
void subObjZone::setPitchBendDown (int v)
{
    w8 (programField (2), v);
}
int subObjZone::getUByteAt (int offset) const
{
    return u8 (offset);
}
int subObjZone::getSByteAt (int offset) const
{
    return s8 (offset);
}

// ------------------------------------------------------------------------------------------------
// Controller entries

int subObjZone::getControllerParam (int index) const
{
    const auto c = index / 10;
    switch (index % 10)
    {
        case 0:
            return getCtlDestination (c);
        case 2:
            return getCtlScale (c);
        case 3:
            return getCtlAdd (c);
        case 4:
            return getCtlEntry (c);
        case 5:
            return getCtlExit (c);
        case 6:
            return getCtlCurve (c);
        case 7:
            return getCtlMode (c);
        default:
            return 0;
    }
}

void subObjZone::setControllerParam (int index, int value)
{
    const auto c = index / 10;
    switch (index % 10)
    {
        case 0:
            setCtlDestination (c, value);
            break;
        case 2:
            setCtlScale (c, value);
            break;
        case 3:
            setCtlAdd (c, value);
            break;
        case 4:
            setCtlEntry (c, value);
            break;
        case 5:
            setCtlExit (c, value);
            break;
        case 6:
            setCtlCurve (c, value);
            break;
        case 7:
            setCtlMode (c, value);
            break;
        default:
            break;
    }
}

int subObjZone::getCtlDestination (int c) const
{
    return s16 (ctlField (c, 4));
}
void subObjZone::setCtlDestination (int c, int v)
{
    w16 (ctlField (c, 4), v);
}
int subObjZone::getCtlScale (int c) const
{
    return s16 (ctlField (c, 14));
}
void subObjZone::setCtlScale (int c, int v)
{
    w16 (ctlField (c, 14), v);
}
int subObjZone::getCtlAdd (int c) const
{
    return s16 (ctlField (c, 16));
}
void subObjZone::setCtlAdd (int c, int v)
{
    w16 (ctlField (c, 16), v);
}
int subObjZone::getCtlEntry (int c) const
{
    return s8 (ctlField (c, 21));
}
void subObjZone::setCtlEntry (int c, int v)
{
    w8 (ctlField (c, 21), v);
}
int subObjZone::getCtlExit (int c) const
{
    return s8 (ctlField (c, 23));
}
void subObjZone::setCtlExit (int c, int v)
{
    w8 (ctlField (c, 23), v);
}
int subObjZone::getCtlCurve (int c) const
{
    return s8 (ctlField (c, 18));
}
void subObjZone::setCtlCurve (int c, int v)
{
    w8 (ctlField (c, 18), v);
}
int subObjZone::getCtlMode (int c) const
{
    return s8 (ctlField (c, 3));
}
void subObjZone::setCtlMode (int c, int v)
{
    w8 (ctlField (c, 3), v);
}

// ------------------------------------------------------------------------------------------------
// Switch entries

int subObjZone::getSwitchParam (int index) const
{
    const auto s = index / 100;
    const auto field = index % 100;
    if (field >= 10 && field <= 17)
        return getSwKeyN (s, field - 10);
    switch (field)
    {
        case 0:
            return getSwDestination (s);
        case 2:
            return getSwOnValue (s);
        case 3:
            return getSwOffValue (s);
        case 4:
            return getSwEntryState (s);
        case 5:
            return getSwExitState (s);
        case 6:
            return getSwType (s);
        case 7:
            return getSwMode (s);
        case 8:
            return getSwKey (s);
        case 9:
            return getSwDo (s);
        case 18:
            return getSwVelocity (s);
        case 19:
            return getSwKeyAlt (s);
        default:
            return 0;
    }
}

void subObjZone::setSwitchParam (int index, int value)
{
    const auto s = index / 100;
    const auto field = index % 100;
    if (field >= 10 && field <= 17)
    {
        setSwKeyN (s, field - 10, value);
        return;
    }
    switch (field)
    {
        case 0:
            setSwDestination (s, value);
            break;
        case 2:
            setSwOnValue (s, value);
            break;
        case 3:
            setSwOffValue (s, value);
            break;
        case 4:
            setSwEntryState (s, value);
            break;
        case 5:
            setSwExitState (s, value);
            break;
        case 6:
            setSwType (s, value);
            break;
        case 7:
            setSwMode (s, value);
            setSwKey (s, value);
            setSwDo (s, value);
            break;
        case 8:
            setSwKey (s, value);
            break;
        case 9:
            setSwDo (s, value);
            break;
        case 18:
            setSwVelocity (s, value);
            break;
        case 19:
            setSwKeyAlt (s, value);
            break;
        default:
            break;
    }
}

int subObjZone::getSwDestination (int s) const
{
    return s16 (swField (s, 5));
}
void subObjZone::setSwDestination (int s, int v)
{
    w16 (swField (s, 5), v);
}

int subObjZone::getSwOnValue (int s) const
{
    return longLayout ? s16 (swField (s, 25)) : s8 (swField (s, 25));
}

void subObjZone::setSwOnValue (int s, int v)
{
    if (longLayout)
        w16 (swField (s, 25), v);
    else
        w8 (swField (s, 25), v);
}

int subObjZone::getSwOffValue (int s) const
{
    return longLayout ? s16 (swField (s, 27)) : s8 (swField (s, 26));
}

void subObjZone::setSwOffValue (int s, int v)
{
    if (longLayout)
        w16 (swField (s, 27), v);
    else
        w8 (swField (s, 26), v);
}

int subObjZone::getSwEntryState (int s) const
{
    return s8 (swField (s, swOffset (33, 29)));
}
void subObjZone::setSwEntryState (int s, int v)
{
    w8 (swField (s, swOffset (33, 29)), v);
}
int subObjZone::getSwExitState (int s) const
{
    return s8 (swField (s, swOffset (35, 31)));
}
void subObjZone::setSwExitState (int s, int v)
{
    w8 (swField (s, swOffset (35, 31)), v);
}
int subObjZone::getSwType (int s) const
{
    return s8 (swField (s, 3));
}
void subObjZone::setSwType (int s, int v)
{
    w8 (swField (s, 3), v);
}
int subObjZone::getSwMode (int s) const
{
    return s8 (swField (s, 4));
}
void subObjZone::setSwMode (int s, int v)
{
    w8 (swField (s, 4), v);
}
int subObjZone::getSwKey (int s) const
{
    return s8 (swField (s, swOffset (54, 50)));
}
void subObjZone::setSwKey (int s, int v)
{
    w8 (swField (s, swOffset (54, 50)), v);
}
int subObjZone::getSwDo (int s) const
{
    return s8 (swField (s, swOffset (55, 51)));
}
void subObjZone::setSwDo (int s, int v)
{
    w8 (swField (s, swOffset (55, 51)), v);
}

int subObjZone::getSwKeyN (int s, int n) const
{
    if (n < 0 || n > 7)
        return 0;
    return s8 (swField (s, swOffset (46, 42) + n));
}

void subObjZone::setSwKeyN (int s, int n, int v)
{
    if (n >= 0 && n <= 7)
        w8 (swField (s, swOffset (46, 42) + n), v);
}

int subObjZone::getSwVelocity (int s) const
{
    return s8 (swField (s, swOffset (45, 41)));
}
void subObjZone::setSwVelocity (int s, int v)
{
    w8 (swField (s, swOffset (45, 41)), v);
}
int subObjZone::getSwKeyAlt (int s) const
{
    return getSwKey (s);
}
void subObjZone::setSwKeyAlt (int s, int v)
{
    setSwKey (s, v);
}

// ------------------------------------------------------------------------------------------------
// Arpeggiator

int subObjZone::getArpParam (int code) const
{
    switch (code)
    {
        case 1:
            return getArpBeats();
        case 2:
            return getArpDuration();
        case 3:
            return getArpDurationMode();
        case 4:
            return getArpDurationPattern();
        case 5:
            return getArpKeyZoneHigh();
        case 6:
            return getArpKeyZoneLow();
        case 7:
            return getArpLatch();
        case 8:
            return getArpLimitOption();
        case 9:
            return getArpMode();
        case 11:
            return getArpPlayOrder();
        case 12:
            return getArpAmount();
        case 13:
            return getArpShiftLimit();
        case 14:
            return getArpShiftMode();
        case 15:
            return getArpShiftPattern();
        case 16:
            return getArpState();
        case 17:
            return getArpTempoWord();
        case 18:
            return getArpTempoFraction();
        case 19:
            return getArpVelocity();
        case 20:
            return getArpFixedVelocity();
        case 21:
            return getArpVelocityPattern();
        default:
            return 0;
    }
}

int subObjZone::getArpBeats() const
{
    return u8 (arpField (13));
}
void subObjZone::setArpBeats (int v)
{
    w8 (arpField (13), v);
}
int subObjZone::getArpDuration() const
{
    return u8 (arpField (15));
}
void subObjZone::setArpDuration (int v)
{
    w8 (arpField (15), v);
}
int subObjZone::getArpDurationMode() const
{
    return u8 (arpField (37));
}
void subObjZone::setArpDurationMode (int v)
{
    w8 (arpField (37), v);
}
int subObjZone::getArpDurationPattern() const
{
    return u8 (arpField (39));
}
void subObjZone::setArpDurationPattern (int v)
{
    w8 (arpField (39), v);
}
int subObjZone::getArpKeyZoneHigh() const
{
    return u8 (arpField (5));
}
void subObjZone::setArpKeyZoneHigh (int v)
{
    w8 (arpField (5), v);
}
int subObjZone::getArpKeyZoneLow() const
{
    return u8 (arpField (4));
}
void subObjZone::setArpKeyZoneLow (int v)
{
    w8 (arpField (4), v);
}
int subObjZone::getArpLatch() const
{
    return u8 (arpField (7));
}
void subObjZone::setArpLatch (int v)
{
    w8 (arpField (7), v);
}
int subObjZone::getArpLimitOption() const
{
    return u8 (arpField (23));
}
void subObjZone::setArpLimitOption (int v)
{
    w8 (arpField (23), v);
}
int subObjZone::getArpMode() const
{
    return s8 (arpField (41));
}
void subObjZone::setArpMode (int v)
{
    w8 (arpField (41), v);
}
int subObjZone::getArpPlayOrder() const
{
    return u8 (arpField (8));
}
void subObjZone::setArpPlayOrder (int v)
{
    w8 (arpField (8), v);
}
int subObjZone::getArpAmount() const
{
    return s8 (arpField (21));
}
void subObjZone::setArpAmount (int v)
{
    w8 (arpField (21), v);
}
int subObjZone::getArpShiftLimit() const
{
    return u8 (arpField (22));
}
void subObjZone::setArpShiftLimit (int v)
{
    w8 (arpField (22), v);
}
int subObjZone::getArpShiftMode() const
{
    return u8 (arpField (26));
}
void subObjZone::setArpShiftMode (int v)
{
    w8 (arpField (26), v);
}
int subObjZone::getArpShiftPattern() const
{
    return u8 (arpField (45));
}
void subObjZone::setArpShiftPattern (int v)
{
    w8 (arpField (45), v);
}
int subObjZone::getArpState() const
{
    return u8 (arpField (6));
}
void subObjZone::setArpState (int v)
{
    w8 (arpField (6), v);
}
int subObjZone::getArpTempoWord() const
{
    return u16 (arpField (16));
}
int subObjZone::getArpTempoFraction() const
{
    return getArpTempoWord() % 100;
}
int subObjZone::getArpVelocity() const
{
    return u8 (arpField (18));
}
void subObjZone::setArpVelocity (int v)
{
    w8 (arpField (18), v);
}
int subObjZone::getArpFixedVelocity() const
{
    return u8 (arpField (19));
}
void subObjZone::setArpFixedVelocity (int v)
{
    w8 (arpField (19), v);
}
int subObjZone::getArpVelocityPattern() const
{
    return u8 (arpField (11));
}
void subObjZone::setArpVelocityPattern (int v)
{
    w8 (arpField (11), v);
}

int subObjZone::getArpStepCount() const
{
    return getArpMode() == 1 ? u8 (arpField (51)) : 0;
}

void subObjZone::setArpStepCount (int n)
{
    if (getArpMode() == 1)
        w8 (arpField (51), n);
}

int subObjZone::getArpStepNote (int k) const
{
    const auto n = getArpStepCount();
    return k >= 0 && k < n ? u8 (arpField (52 + k)) : 0;
}

void subObjZone::setArpStepNote (int k, int v)
{
    if (k >= 0 && k < getArpStepCount())
        w8 (arpField (52 + k), v);
}

int subObjZone::getArpStepVelocity (int k) const
{
    const auto n = getArpStepCount();
    return k >= 0 && k < n ? s8 (arpField (n + 58 + k)) : n;
}

void subObjZone::setArpStepVelocity (int k, int v)
{
    const auto n = getArpStepCount();
    if (k >= 0 && k < n)
        w8 (arpField (n + 58 + k), v);
}

int subObjZone::getArpStepDuration (int k) const
{
    const auto n = getArpStepCount();
    return k >= 0 && k < n ? u8 (arpField (2 * n + 64 + k)) : n;
}

void subObjZone::setArpStepDuration (int k, int v)
{
    const auto n = getArpStepCount();
    if (k >= 0 && k < n)
        w8 (arpField (2 * n + 64 + k), v);
}

int subObjZone::getArpStepBeat (int k) const
{
    const auto n = getArpStepCount();
    return k >= 0 && k < n ? u8 (arpField (3 * n + 74 + k)) : n;
}

void subObjZone::setArpStepBeat (int k, int v)
{
    const auto n = getArpStepCount();
    if (k >= 0 && k < n)
        w8 (arpField (3 * n + 74 + k), v);
}

// ------------------------------------------------------------------------------------------------
// Tempo

int subObjZone::getTempoParam (int code) const
{
    switch (code)
    {
        case 100:
            return getTempo();
        case 101:
            return getClockSource();
        case 102:
            return getTempoFraction();
        default:
            return 0;
    }
}

void subObjZone::setTempoParam (int code, int value)
{
    switch (code)
    {
        case 100:
            setTempo (value);
            break;
        case 101:
            setClockSource (value);
            break;
        case 102:
            setTempoFraction (value);
            break;
        default:
            break;
    }
}

int subObjZone::getTempo() const
{
    const auto tempo = getArpTempoWord() / 100;
    return tempo < 20 ? 19 : tempo;
}

int subObjZone::getClockSource() const
{
    return getArpTempoWord() / 100 < 20 ? 1 : 0;
}

int subObjZone::getTempoFraction() const
{
    return getArpTempoWord() % 100;
}

void subObjZone::setTempo (int value)
{
    w16 (arpField (16), value * 100 + getTempoFraction());
}

void subObjZone::setClockSource (int value)
{
    w16 (arpField (16), value != 0 ? 0 : 12000);
}

void subObjZone::setTempoFraction (int value)
{
    w16 (arpField (16), getTempo() * 100 + value);
}

// ------------------------------------------------------------------------------------------------
// Riff

int subObjZone::getRiffParam (int code) const
{
    switch (code)
    {
        case 257:
            return getRiffActive();
        case 260:
            return getRiffSong();
        case 262:
            return getRiffLoop();
        case 263:
            return getRiffRecChannel();
        case 264:
            return getRiffTranspose();
        case 265:
            return getRiffRootNote();
        case 266:
            return getRiffTriggerLow();
        case 267:
            return getRiffTriggerHigh();
        case 268:
            return getRiffReleaseLow();
        case 269:
            return getRiffReleaseHigh();
        case 270:
            return getRiffCondRel();
        case 271:
            return getRiffLocal();
        case 272:
            return getRiffSyncZone();
        case 273:
            return getRiffSyncType();
        case 274:
            return getRiffRelSyncZone();
        case 275:
            return getRiffRelSyncType();
        case 276:
            return getRiffTempoWord();
        case 278:
            return getRiffSrcTrack();
        case 281:
            return getRiffLong27();
        case 285:
            return getRiffLong31();
        case 288:
            return getRiffVelocity();
        case 290:
            return getRiffDuration();
        case 291:
            return getRiffTickOffset();
        case 292:
            return getRiffTempo();
        default:
            return 0; // 250..255, 277, 282 and 286 have no field of their own
    }
}

void subObjZone::setRiffParam (int code, int value)
{
    switch (code)
    {
        case 257:
            setRiffActive (value);
            break;
        case 260:
            setRiffSong (value);
            break;
        case 262:
            setRiffLoop (value);
            break;
        case 263:
            setRiffRecChannel (value);
            break;
        case 264:
            setRiffTranspose (value);
            break;
        case 265:
            setRiffRootNote (value);
            break;
        case 266:
            setRiffTriggerLow (value);
            break;
        case 267:
            setRiffTriggerHigh (value);
            break;
        case 268:
            setRiffReleaseLow (value);
            break;
        case 269:
            setRiffReleaseHigh (value);
            break;
        case 270:
            setRiffCondRel (value);
            break;
        case 271:
            setRiffLocal (value);
            break;
        case 272:
            setRiffSyncZone (value);
            break;
        case 273:
            setRiffSyncType (value);
            break;
        case 274:
            setRiffRelSyncZone (value);
            break;
        case 275:
            setRiffRelSyncType (value);
            break;
        case 276:
            setRiffTempoWord (value);
            break;
        case 278:
            setRiffSrcTrack (value);
            break;
        case 281:
            setRiffLong27 (value);
            break;
        case 285:
            setRiffLong31 (value);
            break;
        case 288:
            setRiffVelocity (value);
            break;
        case 290:
            setRiffDuration (value);
            break;
        case 291:
            setRiffTickOffset (value);
            break;
        case 292:
            setRiffTempo (value);
            break;
        default:
            break;
    }
}

int subObjZone::getRiffActive() const
{
    return s8 (riffField (2));
}
void subObjZone::setRiffActive (int v)
{
    w8 (riffField (2), v);
}
int subObjZone::getRiffSong() const
{
    return s32 (riffField (3));
}
void subObjZone::setRiffSong (int v)
{
    w32 (riffField (3), v);
}
int subObjZone::getRiffLoop() const
{
    return s8 (riffField (7));
}
void subObjZone::setRiffLoop (int v)
{
    w8 (riffField (7), v);
}
int subObjZone::getRiffRecChannel() const
{
    return s8 (riffField (8));
}
void subObjZone::setRiffRecChannel (int v)
{
    w8 (riffField (8), v);
}
int subObjZone::getRiffTranspose() const
{
    return s8 (riffField (9));
}
void subObjZone::setRiffTranspose (int v)
{
    w8 (riffField (9), v);
}
int subObjZone::getRiffRootNote() const
{
    return s8 (riffField (10));
}
void subObjZone::setRiffRootNote (int v)
{
    w8 (riffField (10), v);
}
int subObjZone::getRiffTriggerLow() const
{
    return s8 (riffField (11));
}
void subObjZone::setRiffTriggerLow (int v)
{
    w8 (riffField (11), v);
}
int subObjZone::getRiffTriggerHigh() const
{
    return s8 (riffField (12));
}
void subObjZone::setRiffTriggerHigh (int v)
{
    w8 (riffField (12), v);
}
int subObjZone::getRiffReleaseLow() const
{
    return s8 (riffField (13));
}
void subObjZone::setRiffReleaseLow (int v)
{
    w8 (riffField (13), v);
}
int subObjZone::getRiffReleaseHigh() const
{
    return s8 (riffField (14));
}
void subObjZone::setRiffReleaseHigh (int v)
{
    w8 (riffField (14), v);
}
int subObjZone::getRiffCondRel() const
{
    return s8 (riffField (15));
}
void subObjZone::setRiffCondRel (int v)
{
    w8 (riffField (15), v);
}
int subObjZone::getRiffLocal() const
{
    return s8 (riffField (16));
}
void subObjZone::setRiffLocal (int v)
{
    w8 (riffField (16), v);
}
int subObjZone::getRiffSyncZone() const
{
    return s8 (riffField (17));
}
void subObjZone::setRiffSyncZone (int v)
{
    w8 (riffField (17), v);
}
int subObjZone::getRiffSyncType() const
{
    return s8 (riffField (18));
}
void subObjZone::setRiffSyncType (int v)
{
    w8 (riffField (18), v);
}
int subObjZone::getRiffRelSyncZone() const
{
    return s8 (riffField (17));
}
void subObjZone::setRiffRelSyncZone (int v)
{
    w8 (riffField (17), v);
}
int subObjZone::getRiffRelSyncType() const
{
    return s8 (riffField (18));
}
void subObjZone::setRiffRelSyncType (int v)
{
    w8 (riffField (18), v);
}
int subObjZone::getRiffTempoWord() const
{
    return s16 (riffField (19));
}
void subObjZone::setRiffTempoWord (int v)
{
    w16 (riffField (19), v);
}
int subObjZone::getRiffSrcTrack() const
{
    return s8 (riffField (23));
}
void subObjZone::setRiffSrcTrack (int v)
{
    w8 (riffField (23), v);
}
int subObjZone::getRiffLong27() const
{
    return s32 (riffField (27));
}
void subObjZone::setRiffLong27 (int v)
{
    w32 (riffField (27), v);
}
int subObjZone::getRiffLong31() const
{
    return s32 (riffField (31));
}
void subObjZone::setRiffLong31 (int v)
{
    w32 (riffField (31), v);
}
int subObjZone::getRiffVelocity() const
{
    return s8 (riffField (33));
}
void subObjZone::setRiffVelocity (int v)
{
    w8 (riffField (33), v);
}
int subObjZone::getRiffDuration() const
{
    return s16 (riffField (34));
}
void subObjZone::setRiffDuration (int v)
{
    w16 (riffField (34), v);
}
int subObjZone::getRiffTickOffset() const
{
    return s16 (riffField (36));
}
void subObjZone::setRiffTickOffset (int v)
{
    w16 (riffField (36), v);
}

int subObjZone::getRiffTempo() const
{
    const auto word = getRiffTempoWord();
    return word < 20 ? 120 : word / 100;
}

void subObjZone::setRiffTempo (int) {}
