#pragma once

#include "objects/ObjSecondaryBanks.h"
#include "objects/ObjectTypes.h"

// The information texts of the setups: a bank whose records are the plain text bytes, one object per
// setup number. "@" in a text stands for a line break.
class ObjMultiInfoClass : public ObjSecondaryBank
{
public:
    static constexpr int typeCode = objtype::multiInfo;

    ObjMultiInfoClass();
    ~ObjMultiInfoClass() override;

    juce::String getInfoText (int index, bool atAsBlank) const;

    // Stores a received multi info message (counted without its leading F0: bytes 0-3 maker frame,
    // 4 class, 5-6 object number, 7-10 head, 11.. packed payload). Returns false when the message is
    // too short to carry an object number and payload, or when the bank has no frame for it.
    bool storeFromSysex (const juce::MemoryBlock& message);

    static juce::MemoryBlock buildRecord (const juce::MemoryBlock& unpacked);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjMultiInfoClass)
};
