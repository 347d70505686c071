#pragma once

#include "objects/ObjBankCore.h"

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

QJ7_SECONDARY_BANK (ObjAlgClass, 149)
QJ7_SECONDARY_BANK (ObjArpClass, 168)
QJ7_SECONDARY_BANK (ObjKeyMapClass, 133)
QJ7_SECONDARY_BANK (ObjPatIntClass, 103)
QJ7_SECONDARY_BANK (ObjPatShiftClass, 163)
QJ7_SECONDARY_BANK (ObjPatVelClass, 164)
QJ7_SECONDARY_BANK (ObjSampleClass, 158)
QJ7_SECONDARY_BANK (ObjSongClass, 112)
QJ7_SECONDARY_BANK (ObjFXPresetClass, 151) // not loadable: the core has no frame layout for it

#undef QJ7_SECONDARY_BANK
