#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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

    // --- command access -----------------------------------------------------------------------

    int getParamByCommand (int command, int index) const;
    void setParamByCommand (int command, int index, int value);

    // --- zone page --------------------------------------------------------------------------------

    int getZoneParam (int code) const;
    void setZoneParam (int code, int value);

    int getZoneNumber() const;
    void setZoneNumber (int n);
    int getByte18() const;
    int getByte19() const;
    int getSubRecordWord() const;

    int getStatus() const;
    void setStatus (int v);
    int getDestination() const;
    void setDestination (int v);
    int getPitchBendUp() const;
    void setPitchBendUp (int v);
    int getMidiBank() const;
    void setMidiBank (int v);
    int getMidiProgram() const;
    void setMidiProgram (int v);
    int getEntryProgChange() const;
    void setEntryProgChange (int v);
    int getBankMode() const;
    void setBankMode (int v);
    void setKeyZoneLow (int v);
    void setKeyZoneHigh (int v);
    int getNoteMap() const;
    void setNoteMap (int v);
    int getTranspose() const;
    void setTranspose (int v);
    int getArpOnOff() const;
    void setArpOnOff (int v);
    int getVolume() const;
    void setVolume (int v);
    int getPan() const;
    void setPan (int v);
    int getVelocityScale() const;
    void setVelocityScale (int v);
    int getVelocityOffset() const;
    void setVelocityOffset (int v);
    int getVelocityLow() const;
    void setVelocityLow (int v);
    int getVelocityHigh() const;
    void setVelocityHigh (int v);
    int getVelocityCurve() const;
    void setVelocityCurve (int v);
    int getVelocityMode() const;
    void setVelocityMode (int v);
    int getByte35() const;
    void setByte35 (int v);
    void setProgramAssign (int v);
    int getPitchBendDown() const;
    void setPitchBendDown (int v);
    int getUByteAt (int offset) const;
    int getSByteAt (int offset) const;

    // --- controller entries (index = controller x 10 + field) ------------------------------------

    int getControllerParam (int index) const;
    void setControllerParam (int index, int value);

    int getCtlDestination (int c) const;
    void setCtlDestination (int c, int v);
    int getCtlScale (int c) const;
    void setCtlScale (int c, int v);
    int getCtlAdd (int c) const;
    void setCtlAdd (int c, int v);
    int getCtlEntry (int c) const;
    void setCtlEntry (int c, int v);
    int getCtlExit (int c) const;
    void setCtlExit (int c, int v);
    int getCtlCurve (int c) const;
    void setCtlCurve (int c, int v);
    int getCtlMode (int c) const;
    void setCtlMode (int c, int v);

    // --- switch entries (index = switch x 100 + field) -------------------------------------------

    int getSwitchParam (int index) const;
    void setSwitchParam (int index, int value);

    int getSwDestination (int s) const;
    void setSwDestination (int s, int v);
    int getSwOnValue (int s) const;
    void setSwOnValue (int s, int v);
    int getSwOffValue (int s) const;
    void setSwOffValue (int s, int v);
    int getSwEntryState (int s) const;
    void setSwEntryState (int s, int v);
    int getSwExitState (int s) const;
    void setSwExitState (int s, int v);
    int getSwType (int s) const;
    void setSwType (int s, int v);
    int getSwMode (int s) const;
    void setSwMode (int s, int v);
    int getSwKey (int s) const;
    void setSwKey (int s, int v);
    int getSwDo (int s) const;
    void setSwDo (int s, int v);
    int getSwKeyN (int s, int n) const;
    void setSwKeyN (int s, int n, int v);
    int getSwVelocity (int s) const;
    void setSwVelocity (int s, int v);
    int getSwKeyAlt (int s) const;
    void setSwKeyAlt (int s, int v);

    // --- arpeggiator ----------------------------------------------------------------------------

    int getArpParam (int code) const;

    int getArpBeats() const;
    void setArpBeats (int v);
    int getArpDuration() const;
    void setArpDuration (int v);
    int getArpDurationMode() const;
    void setArpDurationMode (int v);
    int getArpDurationPattern() const;
    void setArpDurationPattern (int v);
    int getArpKeyZoneHigh() const;
    void setArpKeyZoneHigh (int v);
    int getArpKeyZoneLow() const;
    void setArpKeyZoneLow (int v);
    int getArpLatch() const;
    void setArpLatch (int v);
    int getArpLimitOption() const;
    void setArpLimitOption (int v);
    int getArpMode() const;
    void setArpMode (int v);
    int getArpPlayOrder() const;
    void setArpPlayOrder (int v);
    int getArpAmount() const;
    void setArpAmount (int v);
    int getArpShiftLimit() const;
    void setArpShiftLimit (int v);
    int getArpShiftMode() const;
    void setArpShiftMode (int v);
    int getArpShiftPattern() const;
    void setArpShiftPattern (int v);
    int getArpState() const;
    void setArpState (int v);
    int getArpTempoWord() const;
    int getArpTempoFraction() const;
    int getArpVelocity() const;
    void setArpVelocity (int v);
    int getArpFixedVelocity() const;
    void setArpFixedVelocity (int v);
    int getArpVelocityPattern() const;
    void setArpVelocityPattern (int v);

    // Step sequence (arpeggiator Mode 1): N steps, four arrays of N bytes.
    int getArpStepCount() const;
    void setArpStepCount (int n);
    int getArpStepNote (int k) const;
    void setArpStepNote (int k, int v);
    int getArpStepVelocity (int k) const;
    void setArpStepVelocity (int k, int v);
    int getArpStepDuration (int k) const;
    void setArpStepDuration (int k, int v);
    int getArpStepBeat (int k) const;
    void setArpStepBeat (int k, int v);

    // --- tempo (the arpeggiator tempo word, tempo x 100) ------------------------------------------

    int getTempoParam (int code) const; // 100 tempo, 101 clock source, 102 fraction
    void setTempoParam (int code, int value);
    int getTempo() const;
    int getClockSource() const;
    int getTempoFraction() const;
    void setTempo (int value);
    void setClockSource (int value);
    void setTempoFraction (int value);

    // --- riff -----------------------------------------------------------------------------------

    int getRiffParam (int code) const;
    void setRiffParam (int code, int value);

    int getRiffActive() const;
    void setRiffActive (int v);
    int getRiffSong() const;
    void setRiffSong (int v);
    int getRiffLoop() const;
    void setRiffLoop (int v);
    int getRiffRecChannel() const;
    void setRiffRecChannel (int v);
    int getRiffTranspose() const;
    void setRiffTranspose (int v);
    int getRiffRootNote() const;
    void setRiffRootNote (int v);
    int getRiffTriggerLow() const;
    void setRiffTriggerLow (int v);
    int getRiffTriggerHigh() const;
    void setRiffTriggerHigh (int v);
    int getRiffReleaseLow() const;
    void setRiffReleaseLow (int v);
    int getRiffReleaseHigh() const;
    void setRiffReleaseHigh (int v);
    int getRiffCondRel() const;
    void setRiffCondRel (int v);
    int getRiffLocal() const;
    void setRiffLocal (int v);
    int getRiffSyncZone() const;
    void setRiffSyncZone (int v);
    int getRiffSyncType() const;
    void setRiffSyncType (int v);
    int getRiffRelSyncZone() const;
    void setRiffRelSyncZone (int v);
    int getRiffRelSyncType() const;
    void setRiffRelSyncType (int v);
    int getRiffTempoWord() const;
    void setRiffTempoWord (int v);
    int getRiffSrcTrack() const;
    void setRiffSrcTrack (int v);
    int getRiffLong27() const;
    void setRiffLong27 (int v);
    int getRiffLong31() const;
    void setRiffLong31 (int v);
    int getRiffVelocity() const;
    void setRiffVelocity (int v);
    int getRiffDuration() const;
    void setRiffDuration (int v);
    int getRiffTickOffset() const;
    void setRiffTickOffset (int v);
    int getRiffTempo() const;
    // The riff tempo is edited through the tempo source word (276): this stores nothing.
    void setRiffTempo (int value);

private:
    void parseBlock (bool reorderFinalList);

    // Field readers and writers at block positions; a position of -1 reads 0 and writes nothing.
    int s8 (int position) const;
    int u8 (int position) const;
    int s16 (int position) const;
    int u16 (int position) const;
    int s32 (int position) const;
    void w8 (int position, int value);
    void w16 (int position, int value);
    void w32 (int position, int value);

    // Block position of a field of a walked section, or -1 while no block has been walked.
    int arpField (int offset) const;
    int riffField (int offset) const;
    int programField (int offset) const;
    int ctlField (int controller, int offset) const;
    int swField (int switchNumber, int offset) const;
    int swOffset (int longOffset, int shortOffset) const { return longLayout ? longOffset : shortOffset; }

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
