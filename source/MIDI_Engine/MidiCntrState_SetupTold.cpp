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
    // The select makes the instrument load its stored setup: an edit the window holds of that setup
    // is sent after it, so the instrument holds what the window shows and nothing is lost. A buffer
    // that holds another setup (the current one changed without it, as a host's write of the
    // position does) takes the stored setup instead: no setup's edit goes into another.
    const bool keepEdit = setupInEditBuffer == setup && setupEditDiffersFromBank (setup);
    selectSetupFromWindow (setup, true);
    if (keepEdit)
        sendSetupEdit();
    else
        loadMultiFromBank (setup);
    return true;
}

void MidiCntrState::chooseSetup (int setup, bool send, int origin)
{
    sendParameter2304 (setup, send, origin);
    if (setup > 0)
        storeParameterValue (DATA_OPER::currentMultiPosition, setup);
    // A select makes the instrument load the stored setup, and the setup edit buffer follows. Shown
    // without a select, a setup the buffer already holds keeps the edits made there: they are what
    // the instrument plays, as for a channel's program.
    if (send)
    {
        loadMultiFromBank (setup);
        return;
    }
    // Another setup the buffer takes as stored while the instrument keeps what it holds, which may
    // be this setup with an edit sent before the buffer left it (a host writing a setup and then the
    // one told back). So the instrument is selected again before anything goes into its setup edit
    // buffer.
    if (setupInEditBuffer != setup && setup > 0)
    {
        loadMultiFromBank (setup);
        setupTold = 0;
    }
}

void MidiCntrState::takeHostSetup()
{
    if (const int setup = getCurrentMulti(); setup != setupInEditBuffer)
        chooseSetup (setup, false, 0);
}

void MidiCntrState::selectSetupFromWindow (int setup, bool send)
{
    sendParameter2304 (setup, send, fromWindowOrigin);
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
