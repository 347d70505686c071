#pragma once

#include "objects/PendingAnswers.h"
#include "objects/ProgramRecordLayout.h"
#include "objects/SubObjLayerClass.h"
#include "objects/SubObjProgramCommClass.h"
#include "objects/VirtualParamTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ObjProgramEditClass;

// One listener's own queue of a program edit buffer's change codes. While the queue lives, every code
// the buffer announces is added to it, so each listener sees every code meant for it however many
// listen and in whatever order the change messages reach them: taking one's own codes leaves the
// others' queues alone. Message thread only, like the buffer; either may go first (a queue whose
// buffer has gone stays empty).
class ChangeCodeQueue
{
public:
    explicit ChangeCodeQueue (ObjProgramEditClass& buffer);
    ~ChangeCodeQueue();

    // The codes announced since the last take, in order; the queue is empty afterwards.
    juce::Array<int> take();
    bool isEmpty() const noexcept { return codes.isEmpty(); }

private:
    friend class ObjProgramEditClass;
    ObjProgramEditClass* buffer;
    juce::Array<int> codes;

    JUCE_DECLARE_NON_COPYABLE (ChangeCodeQueue)
};

// The program edit buffer of one MIDI channel: a full copy of a program record together with the
// parts the instrument sends apart from it (layers, organ block, virtual-parameter block,
// arpeggiator block, drum-pad block). The record and the 32 layer sub-objects are two copies of the
// layers: a program load fills both, a received layer changes only its sub-object.
//
// Every read of the record stays inside it (0 beyond its end) and every write that would leave it
// is dropped. Each received part and written block is announced by its change code: the code is
// added to the queue of every listener (ChangeCodeQueue) and a change message is sent; each
// listener takes its own queue and handles the codes in order.
class ObjProgramEditClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    enum ChangeCode
    {
        // 0..31: layer n was received
        commonBlockWritten = 32,
        virtualParamBlockReceived = 33,
        code34 = 34,
        organBlockReceived = 35,
        arpBlockReceived = 36,
        padBlockReceived = 37
    };

    // Drum-pad value ids of the pads page.
    enum PadId
    {
        padsChannel = 130,
        padsControl = 131,
        padKey = 132,
        singlePadMode = 134,
        velocityMode = 135,
        padVelocity = 136,
        padsProgram = 2103
    };

    ObjProgramEditClass();
    ~ObjProgramEditClass() override;

    // --- loading and received parts --------------------------------------------------------------
    // Another program comes into the buffer (a program select, the channel's program after a
    // receive or a write, a load): every request still waiting asked for the program before, so
    // their answers are outdated.
    void loadRecord (const juce::MemoryBlock& program);
    bool hasRecord() const;
    // A received layer: the layer's data becomes the block.
    void setLayerData (const juce::MemoryBlock& block, int layer, bool notify);
    // A layer copied in from another program is an edit of the layer: its data becomes the block,
    // the layer is noted as edited and announced by its code.
    void importLayer (const juce::MemoryBlock& block, int layer);
    // A layer value the layer list sent (SubObjLayerClass::setField), with the layer noted as
    // edited; a layer outside 0..31 takes nothing.
    void keepLayerField (int layer, int field, int value);
    void setReceivedPart4 (const juce::MemoryBlock& block, bool notify);
    // Stores the received organ block into record bytes 157..248, then announces it.
    void notifyReceivedYH4Part (const juce::MemoryBlock& block, bool notify);
    void setReceivedPart6 (const juce::MemoryBlock& block, bool notify);
    void setReceivedPart11 (const juce::MemoryBlock& block, bool notify);
    void setCommonBlock (const juce::MemoryBlock& block, bool notify);
    void notifyCode34 (const juce::MemoryBlock& block, bool notify);

    // Adds the code to every listener's queue and sends a change message.
    void announceChange (int code);

    // --- answers and the edits after their requests ----------------------------------------------
    // The instrument answers requests in the order they went out, but an answer to a request sent
    // before an edit of its part holds the part as it was before that edit: stored, it would undo
    // the edit on the page while the instrument keeps it. So the program editor notes each request
    // by the change code of the part it asks for (commonBlockWritten for the whole program, whose
    // answer is the common block followed by every layer, so each layer is noted too;
    // virtualParamBlockReceived; padBlockReceived; a layer's number), every field setter below
    // notes the part its bytes lie in as edited, and the instrument's answers are taken through
    // takeAnswer. An outdated answer is not stored; the buffer announces changeOutdatedBase + the
    // part's code instead, so the editor asks for the part again. Message thread only.
    static constexpr int changeOutdatedBase = 1000;
    // A whole program's request is one note: commonBlockWritten with its layers as `following`
    // (PendingAnswers).
    void noteRequest (int partCode, juce::uint32 following = 0)
    {
        pendingAnswers.noteRequest (partCode, following);
    }
    // The port changed or the instrument went away: no answer to a request sent before can come.
    void forgetRequests() { pendingAnswers.forgetAll(); }
    const PendingAnswers& getPendingAnswers() const noexcept { return pendingAnswers; }
    // True when the answer of a part that arrives now may be stored (PendingAnswers::take).
    bool takeAnswer (int partCode);
    // The whole program's answer, its common block, taken as takeAnswer (commonBlockWritten) is.
    // Exactly as many layers follow it as the block's layer count says, and they answer the request
    // the block answers: it waits for those layers (however many it was noted with), judged by the
    // edits since it went out, and another request's notes are left alone. A block too short to hold
    // the count (a bad answer, passed empty) leaves the request waiting for the layers it was noted
    // with.
    bool takeProgramAnswer (const juce::MemoryBlock& commonBlock);
    // The parts whose answers hold the record byte at offset: the common block and the organ block
    // (which share byte 157), a layer of the program for its bytes, and the virtual-parameter block
    // for the parameter-name and assignment sections after the layers; none elsewhere.
    juce::Array<int> partsHoldingByte (int offset) const;

    // --- names, categories and blocks ------------------------------------------------------------
    juce::String getName() const;
    void getNameBytes (juce::MemoryBlock& out) const;
    int getCategory() const;
    void setCategory (int value);
    int getSubCategory() const;
    void setSubCategory (int value);
    void getCommonBlock (juce::MemoryBlock& out) const;
    juce::Array<juce::uint8> getCommonParams() const;
    void getYH4Block (juce::MemoryBlock& out) const;
    void copyLayerBytesTo (int layer, juce::MemoryBlock& out) const;
    void setLayerBytes (int layer, const juce::MemoryBlock& block);
    void getParamNameSection (juce::MemoryBlock& out, bool withHeader) const;
    void getAssignmentSection (juce::MemoryBlock& out, bool withHeader) const;
    int getLayerCount() const;
    // An organ-mode program: record byte 157 holds 'x'.
    bool isYH4Program() const;
    // "YH4" for an organ-mode program, else "ZEFT".
    juce::String getEngineName() const;
    static int getLayerOffset (int layer);
    int getParamNameSectionOffset() const;
    int getParamNameSectionLength() const;
    int getAssignmentSectionOffset() const;
    int getAssignmentSectionLength() const;

    // --- common and FX fields --------------------------------------------------------------------
    // A value of the record, read and written where the record's layout places it (0 when it does not
    // lie inside the record). A write keeps the bits beside the value, notes the part it lies in as
    // edited, and is dropped outside the record.
    int getField (progrecord::Field field) const;
    void setField (progrecord::Field field, int value);

    int getSongValue() const;
    int getMonophonic() const;
    int getPortamento() const;
    int getGlobalsFlag() const;
    int getPortamentoAttack() const;
    int getPortamentoAttackCopy() const;
    int getMonoSampleXfade() const;
    int getLegatoPlay() const;
    int getPitchBendRangeUp() const;
    int getPortamentoRate() const;
    int getDrumRemap() const;
    char getCommonByte66 (int n) const;
    // The down range as shown: minus the range the record keeps.
    int getPitchBendRangeDown() const;
    int getOutGain() const;
    int getOutPanMode() const;
    int getOutPan() const;
    int getInsertOutputSec() const;
    // How an aux send's level reads, by the aux's type: type 1 in percent (0 to 100), type 0 in
    // decibels (0 to 120, "OFF" at 0). Every page that shows a send reads it this way.
    struct SendReading
    {
        int maximum, textId;
    };
    static SendReading sendReadingFor (int auxType) noexcept;

    int getAux1Type() const;
    int getAux2Type() const;
    int getInsertFxChain() const;
    int getAux1SendLevel() const;
    int getAux1PrePost() const;
    int getAux2SendLevel() const;
    int getAux2PrePost() const;
    int getAux1ModSource() const;
    int getAux2ModSource() const;
    int getAux1OutputSec() const;
    int getAux1FxChain() const;
    int getAux2OutputSec() const;
    int getAux2FxChain() const;

    void setRecordByte (int offset, int value);

    // --- virtual parameters ----------------------------------------------------------------------
    // The name-section accessors read 0 and write nothing while the section spans fewer than 20
    // bytes; the assignment accessors while the section's head is not inside the record.
    // Positions are relative to the section; writes stay inside the section.
    int getNameSectionByte (int pos) const;
    int getNameSectionWord16 (int pos) const;
    void setNameSectionByte (int pos, int value);
    void setNameSectionWord16 (int pos, int value);
    int getNameSectionHead() const;
    int getVirtualParamCount() const;
    bool isVirtualParamIndexValid (int n) const;
    int getVirtualParamEntryOffset (int n) const;
    int getVirtualParamId (int n) const;
    int getVirtualParamSecondValue (int n) const;
    int getVirtualParamNameLength (int n) const;
    void setVirtualParamNameLength (int n, int length);
    juce::String getVirtualParamName (int n) const;
    void setVirtualParamName (int n, const juce::String& text);
    static int mapNameCharacter (juce::juce_wchar c);

    int getAssignmentByte (int pos) const;
    int getAssignmentWord16 (int pos) const;
    void setAssignmentByte (int pos, int value);
    void setAssignmentWord16 (int pos, int value);
    int getAssignmentSectionHead() const;
    int getAssignmentCount() const;
    bool isAssignmentRowValid (int r) const;
    int getAssignmentSubsystem (int r) const;
    int getAssignmentParamId (int r) const;
    int getAssignmentValue (int r) const;
    int getAssignmentSource (int r) const;
    void setAssignmentValue (int r, int value);
    void setAssignmentSource (int r, int value);

    void collectVirtualParamNames (juce::StringArray& names, juce::Array<int>& ids) const;
    int collectAssignedControls (juce::Array<int>& subsystems, juce::Array<int>& sources,
                                 juce::Array<int>& values) const;

    // Hands the record's two sections to the virtual parameter table. A short or empty section
    // empties the table's list or rows, so nothing of an earlier program stays visible.
    void parseVirtualParamSections();
    // Hands an FX chain's parameter-name section (insert, Aux 1, Aux 2) to the table; an empty or
    // short block (a chain without a section) empties that chain's list.
    void loadFxParamNamesA (const juce::MemoryBlock& fxParamNameSection);
    void loadFxParamNamesB (const juce::MemoryBlock& fxParamNameSection);
    void loadFxParamNamesC (const juce::MemoryBlock& fxParamNameSection);

    // --- drum pads -------------------------------------------------------------------------------
    int getPadParameter (int id, int entry, int pad);
    // Writes a pad value where getPadParameter reads it (the pads program as a big-endian word,
    // every other value as one byte) and notes the pad block as edited; an id with no place, or a
    // place beyond the largest pad block, writes nothing.
    void setPadParameter (int id, int entry, int pad, int value);

    // --- name tables -----------------------------------------------------------------------------
    static juce::String getCategoryLongName (int category);
    static juce::String getSubCategoryName (int category, int sub);
    juce::String getAssignmentSubsystemName (int row) const;
    juce::String getAssignmentValueText (int row) const;
    juce::String getAssignmentParamName (int row) const;
    static juce::String getDescriptionLabel();
    static juce::String getEmptyLabel (int);
    static juce::String getControlDestinationShortName (int id);
    static juce::String getControlDestinationLongName (int id);
    static int getControlDestinationId (int index);
    void collectLayerControlSources (juce::StringArray& names, juce::Array<int>& sources) const;

    // --- members ---------------------------------------------------------------------------------
    std::unique_ptr<VirtualParamTable> virtualParams;
    std::unique_ptr<SubObjProgramCommClass> common;
    juce::OwnedArray<SubObjLayerClass> layers;
    juce::MemoryBlock arpBlock;
    juce::Array<juce::uint8> padRecord;
    juce::MemoryBlock virtualParamBlock;
    juce::MemoryBlock record;

private:
    friend class ChangeCodeQueue;
    void notifyChange (int code, bool notify);
    // length record bytes from offset; bytes outside the record read as 0.
    juce::MemoryBlock recordBytes (int offset, int length) const;
    // Record bytes from before p, then the new bytes, then the record from p + removeCount on.
    void spliceRecordBytes (int p, int removeCount, const juce::MemoryBlock& newBytes);
    // The one way a field setter writes the record: the byte (or the big-endian word) goes in and
    // the parts that held it are noted as edited.
    void writeEdit (int offset, int value, bool word = false);
    // The parts holding any of length record bytes from offset are noted as edited.
    void noteEditOf (int offset, int length);
    // True for an answer of the part that may be stored (current); an outdated one is announced.
    bool judgeAnswer (int partCode, bool current);
    // Record position of entry n (walking the name length bytes), -1 when it is not inside the record.
    int entryPosition (int n) const;
    bool nameSectionPresent() const { return getParamNameSectionLength() >= 20; }
    // The assignment section is read as the instrument sends it: its head and every row it states
    // (1 to 3 rows make a section shorter than 20 bytes), as the virtual parameter table reads it.
    bool assignmentSectionPresent() const;

    juce::Array<ChangeCodeQueue*> codeQueues;
    PendingAnswers pendingAnswers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjProgramEditClass)
};
