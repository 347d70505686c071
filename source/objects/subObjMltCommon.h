#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The common part of the setup being edited: the first 462 bytes of its record (369 in the short
// layout) with the name (0..19), the header (23..67, ending with the zone count) and the common block
// of FX and channel settings. Header fields are reached by field number, common block parameters by
// parameter index. Reads outside the part give 0 and writes outside it are dropped.
class subObjMltCommon : public juce::Component
{
public:
    static constexpr int maxZones = 16;

    subObjMltCommon();
    ~subObjMltCommon() override;

    void load (const juce::MemoryBlock& block, bool longLayout);
    void copyCommonBlockTo (juce::MemoryBlock& out) const;
    const juce::MemoryBlock& getCommonPart() const { return commonPart; }
    bool isLongLayout() const { return longLayout; }

    // --- name and received parts -----------------------------------------------------------------

    using juce::Component::setName;
    juce::String getName() const;
    juce::String getNameText() const;
    void setName (juce::MemoryBlock name);
    // The 20-byte name, then the header bytes 23..67 when header holds exactly 45 bytes.
    void setHeader (juce::MemoryBlock name, juce::MemoryBlock header);
    // Exactly 394 bytes (long layout, to 68..461) or 319 (short, to 50..368); any other size is ignored.
    void setCommonBlock (juce::MemoryBlock block);

    // --- zone count ---------------------------------------------------------------------------

    static int zoneCountOffset (bool longLayout) { return longLayout ? 67 : 49; }
    // The zone count byte, limited to 16: the setup has 16 zones at most.
    int getZoneCount() const;
    void setZoneCount (int n);

    // --- parameters ---------------------------------------------------------------------------

    int getCommonField (int field) const;
    void setCommonField (int field, int value);
    int getCommonParam (int index) const;
    // An allocation (3000 + channel) is read, but not written here: see setAllocation.
    void setCommonParam (int index, int value);
    // A channel's FX allocation, 0 N, 1 (Y) or 2 Y, read as 0 while its flag byte is 0 and as flag
    // + step otherwise. One that already reads as the value keeps its bytes; otherwise (Y) is the
    // flag alone, Y the flag with one step, and N clears the flag and leaves the step.
    void setAllocation (int channel, int value);
    static constexpr int allocationFirst = 3000;
    int getParamByCommand (int command, int index) const;
    void setParamByCommand (int command, int index, int value);

    int getByte33() const;
    void setByte33 (int value);
    int getByte53() const;
    void setByte53 (int value);

private:
    enum class Width
    {
        none,
        unsignedByte,
        signedWord,
        allocation
    };
    struct Location
    {
        Width width = Width::none;
        int offset = 0;
    };
    static int headerFieldOffset (int field);
    Location paramLocation (int index) const;
    // A channel's allocation flag and step bytes in the common block, which follows the zone count.
    int allocationFlagOffset (int channel) const { return zoneCountOffset (longLayout) + 1 + 2 + channel; }
    int allocationStepOffset (int channel) const { return zoneCountOffset (longLayout) + 1 + 18 + channel; }
    static bool isSingleFxParam (int index);
    static bool isCommonParamCommand (int command);

    bool longLayout = true;
    juce::MemoryBlock commonPart;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (subObjMltCommon)
};
