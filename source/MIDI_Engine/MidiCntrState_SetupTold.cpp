// The setup the instrument was told to select, and what goes into its setup edit buffer before the
// window sends anything there.

#include "MIDI_Engine/MidiCntrState.h"

#include "instrument/MakerProtocol.h"
#include "instrument/WT5Class.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjSetupBankClass.h"
#include "objects/subObjMltCommon.h"

namespace
{
// The common block the instrument takes and answers: the common part after the zone count.
juce::MemoryBlock commonBlockOf (const subObjMltCommon& common)
{
    const auto& part = common.getCommonPart();
    const int start = subObjMltCommon::zoneCountOffset (common.isLongLayout()) + 1;
    const int end = ObjMultiClass::commonLength (common.isLongLayout());
    if ((int) part.getSize() < end)
        return {};
    return juce::MemoryBlock (static_cast<const char*> (part.getData()) + start, (size_t) (end - start));
}

// The header the instrument takes (as a stored setup is sent: ObjSetupBankClass::extractHeaderBlock):
// 27 bytes from byte 23, with the ribbon sections, Mutes and the AUX FX and YH4 channels.
juce::MemoryBlock headerBlockOf (const subObjMltCommon& common)
{
    constexpr int start = 23, length = 27;
    const auto& part = common.getCommonPart();
    if ((int) part.getSize() < start + length)
        return {};
    return juce::MemoryBlock (static_cast<const char*> (part.getData()) + start, (size_t) length);
}
} // namespace

bool MidiCntrState::tellCurrentSetup()
{
    const int setup = getCurrentMulti();
    if (setupTold == setup || !root->setupBank->bank.exists (setup))
        return false;
    // The select makes the instrument load its stored setup: an edit the window holds is sent after
    // it, so the instrument holds what the window shows and nothing is lost.
    const bool keepEdit = setupEditDiffersFromBank (setup);
    selectSetupFromWindow (setup, true);
    if (keepEdit)
        sendSetupEdit();
    else
        loadMultiFromBank (setup);
    return true;
}

void MidiCntrState::selectSetupFromWindow (int setup, bool send)
{
    constexpr int keptSelects = 8;
    if (windowSetupSelects.size() >= keptSelects)
        windowSetupSelects.remove (0);
    windowSetupSelects.add (setup);
    sendParameter2304 (setup, send);
}

bool MidiCntrState::takeWindowSetupSelect (int setup)
{
    // The events come in the order of the selects: those before it went without being taken.
    const int i = windowSetupSelects.indexOf (setup);
    if (i < 0)
        return false;
    windowSetupSelects.removeRange (0, i + 1);
    return true;
}

bool MidiCntrState::setupEditDiffersFromBank (int setup) const
{
    const auto& edit = *root->multiEdit;
    if (edit.record.isEmpty() || !root->setupBank->bank.exists (setup))
        return false;
    ObjMultiClass stored;
    root->setupBank->loadIntoMulti (setup, &stored);
    if (edit.getCommon().getCommonPart() != stored.getCommon().getCommonPart())
        return true;
    for (int zone = 0; zone < edit.getZoneCount(); ++zone)
    {
        juce::MemoryBlock held, kept;
        edit.getZoneBlock (zone, held);
        stored.getZoneBlock (zone, kept);
        if (held != kept)
            return true;
    }
    return false;
}

void MidiCntrState::sendSetupEdit()
{
    // As a stored setup is sent: each zone, the common block, then the header (the page's header
    // fields: without it the instrument would keep the stored ones); then Pads Control, which no block
    // carries.
    const auto& edit = *root->multiEdit;
    for (int zone = 0; zone < edit.getZoneCount(); ++zone)
    {
        juce::MemoryBlock block;
        edit.getZoneBlock (zone, block);
        if (!block.isEmpty())
            sendMakerSysex (WT5Class::buildObjectMessage (0, maker::messageClass::setup, 0,
                                                          maker::setupKind::zone, zone, block,
                                                          maker::flagMoreBlocks));
    }
    sendMakerSysex (WT5Class::buildObjectMessage (0, maker::messageClass::setup, 0, maker::setupKind::common,
                                                  0, commonBlockOf (edit.getCommon()),
                                                  maker::flagMoreBlocks));
    sendMakerSysex (WT5Class::buildObjectMessage (0, maker::messageClass::setup, 0, maker::setupKind::header,
                                                  0, headerBlockOf (edit.getCommon()), maker::flagLastBlock));
    sendCommand (0, ObjMultiClass::commonSettingsAddress, 0, 0, 0, 0, 0, ObjMultiClass::padsControlAddress,
                 edit.getCommon().getCommonField (ObjMultiClass::padsControlField));
}
