#pragma once

#include "objects/ObjBankCore.h"
#include "objects/ObjectTypes.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

class ObjMultiClass;

// The setup bank: every setup (multi) of the instrument as its raw record in marker-framed bank data
// (type code 155, setups 1 to 8192). A setup record is its name, header and common block followed by
// its zone blocks back to back. Records use the long layout when byte 24 (unsigned) is above 10 and
// the short one otherwise; the two differ in the common part's size (462 or 369), the zone count's
// place (67 or 49) and the length of a full switch entry in a zone (157 or 153).
//
// Every read stays inside the setup's own record: a field outside it reads 0 and is never written.
class ObjSetupBankClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int typeCode = objtype::setup;
    static constexpr int maxZones = 16;
    static constexpr int changeSetupReceived = 200;

    ObjSetupBankClass();
    ~ObjSetupBankClass() override;

    // --- names and single bytes (index = setup number, offsets are record offsets) ---------------

    juce::String getSetupName (int index) const;
    juce::String getSetupNameText (int index) const;
    void setSetupName (int index, juce::MemoryBlock name);
    int getSetupByte53 (int index) const;
    void setSetupByte53 (int index, int value);
    int getSetupByte (int index, int offset) const;
    int getSetupUByte (int index, int offset) const;
    void setSetupByte (int index, int offset, int value);
    int getSetupWord16 (int index, int offset) const;
    int getSetupLong32 (int index, int offset) const;

    // --- layout and zones --------------------------------------------------------------------------

    bool isLongLayout (int index) const;
    static int zoneCountOffset (bool longLayout) { return longLayout ? 67 : 49; }
    static int commonLength (bool longLayout) { return longLayout ? 462 : 369; }
    // The zone count byte, limited to 0..16.
    int getZoneCount (int index) const;

    // Fills the zone tables for the setup by walking its zone chain and returns the zone count (0 and
    // the tables unchanged when the setup is absent). The first time a setup's record is walked in a
    // given state, marked final lists of its zones are brought into the instrument's order in place;
    // walking the same record again changes nothing.
    int indexZones (int index);
    void initZoneTables();
    int getZoneStart (int index, int zone);
    int getZoneLength (int index, int zone);

    // --- copies out of the bank ------------------------------------------------------------------

    void loadIntoMulti (int index, ObjMultiClass* multi) const;
    void extractHeaderBlock (int index, juce::MemoryBlock& out) const;
    void extractCommonBlock (int index, juce::MemoryBlock& out) const;
    void extractZoneBlock (int index, int zone, juce::MemoryBlock& out);
    // -1 for an absent setup (numbers start at 1), else the record's start in the bank data.
    int getOffset (int index) const;

    // --- received whole setup ----------------------------------------------------------------------

    void setCurrentObject (const juce::MemoryBlock& data, int index, bool notify);

    ObjBankCore bank;
    juce::MemoryBlock currentObject;
    int currentChangeCode = 0;
    int currentIndex = 0;
    juce::Array<int> zoneStarts;
    juce::Array<int> zoneLengths;

private:
    bool isPresent (int index) const;
    juce::uint64 recordFingerprint (int index) const;

    // Per setup: the fingerprint of its record as the last reorder left it.
    std::map<int, juce::uint64> reorderedRecords;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjSetupBankClass)
};
