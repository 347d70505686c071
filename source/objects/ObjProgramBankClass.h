#pragma once

#include "objects/ObjBankCore.h"
#include "objects/ObjectTypes.h"
#include "objects/ProgramRecordLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The program object bank. Every program is kept as the raw record the instrument stores and sends
// (name, common block 25..157, organ block 157..248, up to 32 layers of 318 bytes from 249, a zero gap
// byte when there are fewer than 32 layers, the parameter-name section, the assignment section and
// further opaque data) and every field is read and written in place. All record access goes through
// the bank core's guarded getters and setters: an absent program reads 0 and is never written, and
// no read or write leaves its record.
//
// The bank argument of the accessors is kept for the callers' sake and has no effect.
class ObjProgramBankClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int typeCode = objtype::program;
    static constexpr int layerStart = progrecord::layerStart;
    static constexpr int layerSize = progrecord::layerSize;
    static constexpr int maxLayers = progrecord::maxLayers;
    static constexpr int commonStart = progrecord::commonStart;
    static constexpr int commonSize = progrecord::commonSize;
    static constexpr int organStart = progrecord::organStart;
    static constexpr int organSize = progrecord::organSize;

    // Change codes: 0..31 a layer, 32 common block written, 33 stored program received,
    // 34 no meaning attached, 35 organ block.
    enum ChangeCode
    {
        commonBlockWritten = 32,
        programReceived = 33,
        code34 = 34,
        organBlockReceived = 35
    };

    ObjProgramBankClass();
    ~ObjProgramBankClass() override;

    // --- existence, positions and lengths --------------------------------------------------------
    bool exists (int index) const;
    int getOffset (int index) const;
    static int getLayerOffset (int index, int bank, int layer);
    int getParamNameSectionOffset (int index, int bank) const;
    int getParamNameSectionLength (int index, int bank) const;
    int getAssignmentSectionOffset (int index, int bank) const;
    int getAssignmentSectionLength (int index, int bank) const;

    // --- name, category and kind -----------------------------------------------------------------
    juce::String getProgramName (int index, int bank) const;
    void getNameBytes (int index, int bank, juce::MemoryBlock& out) const;
    int getCategory (int index, int bank) const;
    int getSubCategory (int index, int bank) const;
    int getLayerCount (int index, int bank) const;
    bool isYH4Program (int index, int bank) const;
    juce::String getEngineName (int index, int bank) const;

    // --- raw field access ------------------------------------------------------------------------
    int getProgramByte (int index, int bank, int offset) const;
    char getProgramChar (int index, int bank, int offset) const;
    int getProgramWord16 (int index, int bank, int offset) const;
    void setProgramByte (int index, int bank, int offset, int value);
    void setProgramWord16 (int index, int bank, int offset, int value);
    int getLayerByte (int index, int bank, int layer, int offset) const;
    int getLayerUByte (int index, int bank, int layer, int offset) const;
    int getLayerWord16 (int index, int bank, int layer, int offset) const;
    void setLayerByte (int index, int bank, int layer, int offset, int value);
    void setLayerWord16 (int index, int bank, int layer, int offset, int value);

    // --- blocks ----------------------------------------------------------------------------------
    void getCommonBlock (int index, int bank, juce::MemoryBlock& out) const;
    juce::Array<juce::uint8> getCommonParams (int index, int bank) const;
    void getYH4Block (int index, int bank, juce::MemoryBlock& out) const;
    void getLayerBlock (int index, int bank, int layer, juce::MemoryBlock& out) const;
    // The section, preceded by the length head 0, 0, length / 256, length % 256 when withHeader.
    void getParamNameSection (int index, int bank, juce::MemoryBlock& out, bool withHeader) const;
    void getAssignmentSection (int index, int bank, juce::MemoryBlock& out, bool withHeader) const;
    void setCommonBlock (const juce::MemoryBlock& block, int index, bool notify);
    void setLayerBlock (int index, int bank, int layer, const juce::MemoryBlock& block);

    // --- notification ----------------------------------------------------------------------------
    void setCurrentObject (const juce::MemoryBlock& block, int index, bool notify);
    void notifyLayerChange (const juce::MemoryBlock& block, int index, int layer, bool notify);
    void notifyCode34 (const juce::MemoryBlock& block, int index, bool notify);
    void notifyYH4BlockChange (const juce::MemoryBlock& block, int index, bool notify);

    // --- common and FX fields --------------------------------------------------------------------
    // A value of the program's record, read where the record's layout places it (0 when the program
    // does not exist or the value does not lie inside its record).
    int getField (int index, progrecord::Field field) const;

    int getSongValue (int index, int bank) const;
    int getMonophonic (int index, int bank) const;
    int getPortamento (int index, int bank) const;
    int getGlobalsFlag (int index, int bank) const;
    int getPortamentoAttack (int index, int bank) const;
    int getPortamentoAttackCopy (int index, int bank) const;
    int getMonoSampleXfade (int index, int bank) const;
    int getLegatoPlay (int index, int bank) const;
    int getPitchBendRangeUp (int index, int bank) const;
    int getPortamentoRate (int index, int bank) const;
    int getDrumRemap (int index, int bank) const;
    char getCommonByte66 (int index, int bank, int n) const;
    int getPitchBendRangeDown (int index, int bank) const;
    int getOutGain (int index, int bank) const;
    int getOutPanMode (int index, int bank) const;
    int getOutPan (int index, int bank) const;
    int getInsertOutputSec (int index, int bank) const;
    int getAux1Type (int index, int bank) const;
    int getAux2Type (int index, int bank) const;
    int getInsertFxChain (int index, int bank) const;
    int getAux1SendLevel (int index, int bank) const;
    int getAux1PrePost (int index, int bank) const;
    int getAux2SendLevel (int index, int bank) const;
    int getAux2PrePost (int index, int bank) const;
    int getAux1ModSource (int index, int bank) const;
    int getAux2ModSource (int index, int bank) const;
    int getAux1OutputSec (int index, int bank) const;
    int getAux1FxChain (int index, int bank) const;
    int getAux2OutputSec (int index, int bank) const;
    int getAux2FxChain (int index, int bank) const;

    // --- layer fields ----------------------------------------------------------------------------
    juce::String getLayerName (int index, int bank, int layer) const;
    int getLayerKeyMap1 (int index, int bank, int layer) const;
    int getLayerKeyMap2 (int index, int bank, int layer) const;
    int hasLayerKeyMap2 (int index, int bank, int layer) const;
    int getLayerKeyZoneLow (int index, int bank, int layer) const;
    int getLayerKeyZoneHigh (int index, int bank, int layer) const;
    int getLayerLevel (int index, int bank, int layer) const;
    int getLayerByte4Low (int index, int bank, int layer) const;
    int getLayerByte4High (int index, int bank, int layer) const;

    // --- single section entries and rows ---------------------------------------------------------
    int getParamNameCount (int index, int bank) const;
    int getParamSectionHead (int index, int bank) const;
    int getAssignmentCount (int index, int bank) const;
    int getAssignmentSectionHead (int index, int bank) const;
    int getMaxParamOrAssignmentCount (int index, int bank) const;
    int getAssignmentSlot (int index, int bank, int row) const;
    int getAssignmentParamId (int index, int bank, int row) const;
    int getAssignmentEntryValue (int index, int bank, int row) const;
    int getAssignmentSource (int index, int bank, int row) const;
    int getParamNameId (int index, int bank, int entry) const;
    juce::String getParamNameText (int index, int bank, int entry) const;

    // Number of parameter-name entries and assignment rows that lie whole inside the record; never
    // more than the counts the sections state.
    int getStoredParamNameCount (int index) const;
    int getStoredAssignmentCount (int index) const;

    ObjBankCore bank;
    juce::MemoryBlock currentObject;
    int changeCode = 0;
    int changeIndex = 0;

private:
    int getSize (int index) const { return bank.exists (index) ? bank.getSize (index) : 0; }
    // length bytes of the record from offset; bytes outside the record read as 0.
    juce::MemoryBlock copyRecordBytes (int index, int offset, int length) const;
    // Record offset of parameter-name entry (walking the full 16-bit length words), -1 past the record.
    int paramEntryPosition (int index, int entry) const;
    void notifyChange (int index, int code, bool notify);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjProgramBankClass)
};
