#pragma once

#include "objects/ObjBankCore.h"
#include "objects/ObjectTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The banks that are kept whole rather than edited field by field: each holds its ObjBankCore and a
// copy of the object last chosen. The component is never shown.
class ObjSecondaryBank : public juce::Component, public juce::ChangeBroadcaster
{
public:
    explicit ObjSecondaryBank (int bankTypeCode);
    ~ObjSecondaryBank() override;

    // current becomes a copy of the object, or empty when it does not exist. Sends no change message.
    void selectObject (int index);

    // The type code this bank is loaded with.
    int getBankTypeCode() const noexcept { return bankTypeCode; }

    ObjBankCore bank;
    juce::MemoryBlock current;

private:
    const int bankTypeCode;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjSecondaryBank)
};

#define QJ7_SECONDARY_BANK(ClassName, code)                                                                  \
    class ClassName : public ObjSecondaryBank                                                                \
    {                                                                                                        \
    public:                                                                                                  \
        static constexpr int typeCode = code;                                                                \
        ClassName();                                                                                         \
        ~ClassName() override;                                                                               \
    };

QJ7_SECONDARY_BANK (ObjAlgClass, objtype::algorithm)
QJ7_SECONDARY_BANK (ObjArpClass, objtype::arpeggiator)
QJ7_SECONDARY_BANK (ObjKeyMapClass, objtype::keyMap)
QJ7_SECONDARY_BANK (ObjPatIntClass, objtype::intonationTable)
QJ7_SECONDARY_BANK (ObjPatShiftClass, objtype::shiftPattern)
QJ7_SECONDARY_BANK (ObjPatVelClass, objtype::velocityPattern)
QJ7_SECONDARY_BANK (ObjSampleClass, objtype::sample)
QJ7_SECONDARY_BANK (ObjSongClass, objtype::song)
QJ7_SECONDARY_BANK (ObjFXPresetClass, objtype::fxPreset) // not loadable: the core has no frame layout for it

#undef QJ7_SECONDARY_BANK
