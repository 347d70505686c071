#pragma once

#include "objects/PendingAnswers.h"
#include "objects/subObjMltCommon.h"
#include "objects/subObjZone.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The multi edit buffer: the setup being edited, as one whole setup record split into its common part
// and up to 16 zone objects. The buffer always works in the long layout (common part of 462 bytes,
// zone count at byte 67). Received setup parts are stored into it and announced with change codes that
// queue up in changeCodes: 0..15 zone data, 16 name and header, 17 common block, 100 + zone switch
// velocities, 200 the part of kind 51. The listener takes and clears the whole queue on each message.
class ObjMultiClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int maxZones = 16;
    static constexpr int minimumIndexedSize = 1000;
    static constexpr int changeCommonHeader = 16;
    static constexpr int changeCommonBlock = 17;
    static constexpr int changeVelocityTableBase = 100;
    static constexpr int changePart51 = 200;

    ObjMultiClass();
    ~ObjMultiClass() override;

    // --- loading and splitting --------------------------------------------------------------------

    // The record becomes a copy of record; the common part and the zones below the zone count are
    // loaded from it. Zones at or above the count keep their contents. Posts no change code. The
    // answers to every request sent before are outdated, as after an edit.
    void loadRecord (const juce::MemoryBlock& record);
    // Rebuilds the zone tables by walking the record and returns the zone count. A record shorter than
    // 1000 bytes is not walked: the tables keep their contents and the result is 0. The first walk of a
    // loaded record brings marked final lists into the instrument's order and sets those zones' reorder
    // flags; later walks of the same record change nothing.
    int indexZones();
    void initZoneTables();
    int getZoneBlockStart (int zone);
    int getZoneBlockLength (int zone);
    void extractZoneBlock (int zone, juce::MemoryBlock& out);
    void extractCommonBlock (juce::MemoryBlock& out) const;
    static int zoneCountOffset (bool longLayout) { return longLayout ? 67 : 49; }
    static int commonLength (bool longLayout) { return longLayout ? 462 : 369; }
    static bool isLongLayout() { return true; }

    // --- zone and common access ---------------------------------------------------------------

    void getZoneBlock (int zone, juce::MemoryBlock& out) const;
    int getCommonByte53() const;
    void setCommonByte53 (int value);
    int getZoneCount() const { return common->getZoneCount(); }
    // The setup's name: the first 20 bytes of the common block, zero bytes skipped.
    juce::String getName() const { return common->getName(); }
    subObjMltCommon& getCommon() { return *common; }
    const subObjMltCommon& getCommon() const { return *common; }
    // The zone object, or nullptr outside 0..15.
    subObjZone* getZone (int zone) const;

    // --- received setup parts -----------------------------------------------------------------

    void setZoneData (const juce::MemoryBlock& block, int zone, bool notify);
    void setCommonHeader (const juce::MemoryBlock& name, const juce::MemoryBlock& header, bool notify);
    void setCommonBlock (const juce::MemoryBlock& block, bool notify);
    void storeControllerTable (const juce::MemoryBlock& block, int zone, bool notify);
    void setReceivedPart51 (const juce::MemoryBlock& block, bool notify);
    // The queued change codes, oldest first; the queue is empty afterwards.
    juce::Array<int> takeChangeCodes();

    // --- answers and the edits after their requests --------------------------------------------

    // An answer to a request that went out before an edit of the setup holds the values from before
    // that edit, and storing it would undo the edit on the screen while the instrument keeps it. So
    // the setup editor notes each request it sends (by the change code of the part it asks for) and
    // each edit it sends (by the part it changes), and the instrument's answers, which come in the
    // order of the requests, are taken through takeAnswer: the answer to a request that went out
    // before an edit of its part is outdated. It is not stored; the buffer queues changeOutdatedBase +
    // the part's code instead, so the editor asks for the part again and shows the instrument's values
    // with the edit. Message thread only.
    static constexpr int changeOutdatedBase = 1000;
    static constexpr int maxPendingRequests = PendingAnswers::maxPending;
    void noteRequest (int partCode);
    // The port changed or the instrument went away: no answer to a request sent before can come.
    void forgetRequests() { pendingRequests.forgetAll(); }
    const PendingAnswers& getPendingAnswers() const noexcept { return pendingRequests; }
    // The waiting requests of the part are outdated.
    void noteEdit (int partCode);
    // A value written as setParamByCommand writes it, with the part it lies in noted as edited: the
    // zone's block for a zone field or the setup's tempo, the header and common block for a common
    // value.
    void keepEdit (int command, int zone, int index, int value);
    // A per-key velocity sent (byte key, 0-7, of the controller's entry in the zone's controller
    // table): written into the velocity table as an answer would, with the zone's controller table
    // noted as edited. Outside the table's entries nothing is written.
    void keepVelocity (int zone, int controller, int key, int value);
    // An arpeggiator field the arpeggiator page sent for a zone (subObjZone::setArpField), with the
    // zone's block noted as edited.
    void keepArpField (int zone, int code, int value);
    // A step of the zone's step sequence the arpeggiator page sent (subObjZone::setArpStep), with the
    // zone's block noted as edited. A step the buffer's step sequence does not have is not written.
    void keepArpStep (int zone, zonearp::StepRow row, int step, int value);
    // True when the answer of a part that arrives now may be stored. It answers the oldest request
    // of the part still waiting; an answer that no noted request waits for is stored. Of more than
    // maxPendingRequests unanswered requests the oldest are forgotten.
    bool takeAnswer (int partCode);

    // --- zone list edits ----------------------------------------------------------------------

    // Appends a copy of zone as a new last zone; refused with 16 zones or for a zone not in the setup.
    void addZoneCopy (int zone);
    // Removes zone, moving the later ones down; refused below 5 zones or for a zone not in the setup.
    void deleteZone (int zone);

    // --- parameters by command code -----------------------------------------------------------

    // Besides the common parameters and the zone fields (subObjZone::getParamByCommand): the common
    // block's own fields, and the setup's tempo: read from zone 0's arpeggiator tempo word, written
    // to the tempo word of the zone given.
    static constexpr int commonFieldCommand = 3;
    static constexpr int tempoCommand = 4;
    // The common settings' commands go out with CC 110 = 4. Pads Control (field 54, common part byte
    // 54) lies where neither the header nor the common block the instrument takes reaches: only its
    // command (CC 114 = 11) carries it.
    static constexpr int commonSettingsAddress = 4;
    static constexpr int padsControlField = 54;
    static constexpr int padsControlAddress = 11;

    int getParamByCommand (int command, int zone, int index) const;
    void setParamByCommand (int command, int zone, int index, int value);

    // --- members read by the setup editor -------------------------------------------------------

    juce::MemoryBlock velocityTable;
    juce::MemoryBlock singlePadBytes;
    juce::MemoryBlock part51;
    std::array<bool, maxZones> zoneReorderFlags{};
    juce::Array<int> changeCodes;
    juce::MemoryBlock record;
    juce::Array<int> zoneStarts;
    juce::Array<int> zoneLengths;

private:
    void post (int code, bool notify);
    static bool isValidZone (int zone) { return zone >= 0 && zone < maxZones; }
    // The common parameter a command reaches, or -1 when the command does not address one.
    static int commonParamFor (int command, int zone, int index);

    PendingAnswers pendingRequests;

    std::unique_ptr<subObjMltCommon> common;
    juce::OwnedArray<subObjZone> zones;
    bool recordReordered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjMultiClass)
};
