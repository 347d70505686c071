/*
 * Handles System Exclusive traffic in both directions and turns parameter changes into controller
 * events. An identity reply names the device, sets channel 16's level and requests the master
 * block; when the block with the channel programs arrives, the zones are brought into line with it
 * and that level is restored. The flag identifiedLevelAwaitsSync ties these two steps together, so
 * the reply must be handled before the block it asks for. Messages to the instrument that are
 * framed here start with the five bytes of buildSysexHeader, and nothing is sent while ports is
 * null.
 */
#include "MIDI_Engine/MidiCntrState.h"

#include "MIDI_Engine/NameCharacters.h"
#include "MIDI_Engine/ParameterAddress.h"
#include "instrument/FIFO_Class.h"
#include "instrument/MakerProtocol.h"
#include "objects/ObjMasterClass.h"
#include "objects/ObjectTypes.h"

#include <utility>

namespace
{
const juce::uint8 identityRequest[] = { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };

const juce::String unknownDevice ("Connected - Device Unknown");

// The device table. Each family is recognised by one byte of the reply and its members by
// another; a family whose member is not listed is an unknown device. The families are tried in
// this order and a later match replaces the name an earlier one gave.
struct DeviceRow
{
    int member;
    const char* name;
};

struct DeviceFamily
{
    // Both offsets count from the leading F0 as byte 0. In the last family a reply needs 0x46 at
    // byte 6, and byte 8 then selects the row.
    int familyByte, familyCode, memberByte;
    std::initializer_list<DeviceRow> members;
};

const DeviceFamily deviceTable[] = {
    { 7,
      0x40,
      9,
      { { 10, "TAMBERON WT5LT" },
        { 11, "TAMBERON QJ3" },
        { 15, "TAMBERON WT5X" },
        { 16, "TAMBERON QJ4" },
        { 19, "TAMBERON ORWEN" },
        { 64, "TAMBERON WT5" } } },
    { 6, 0x41, 8, { { 1, "TAMBERON VANTA" }, { 3, "WT6 SE" } } },
    { 6, 0x42, 8, { { 1, "TAMBERON VANTA SE" } } },
    { 6, 0x44, 8, { { 3, "TAMBERON QJ5" } } },
    { 6,
      0x46,
      8,
      { { 1, "TAMBERON WT6" },
        { 2, "TAMBERON R6150" },
        { 3, "TAMBERON WT6 SE" },
        { 7, "TAMBERON R6090/61" },
        { 8, "TAMBERON QJ 7" } } },
};

// This pair must also be a row of deviceTable, because isTarget is set only where a row matches.
constexpr int targetFamily = 0x46;
constexpr int targetMember = 8;

// Channel 16's level (channel parameter 10 of zone 15), as every identity reply sends it.
constexpr int identifiedZone = 15, levelParam = 10, identifiedLevel = -1;

// A byte past the end, or of a null block, reads as 0, so a short message simply fails the
// comparisons with non-zero codes. A comparison with 0 would also match a byte that is not there.
int byteAt (const juce::uint8* data, int size, int index)
{
    return (data != nullptr && index >= 0 && index < size) ? data[index] : 0;
}
} // namespace

//==============================================================================
void MidiCntrState::sendIdentityRequest()
{
    // Cleared here and not in handleIdentityReply, so a reply from some other device leaves the
    // flag as it stands.
    deviceRecognised = false;
    postShortEvent (makeShortEventWord (ShortEventCode::offLine, 0, 0, 0));
    if (ports != nullptr)
        ports->sendSysexBlock (juce::MemoryBlock (identityRequest, sizeof (identityRequest)));
}

void MidiCntrState::dispatchSysex (const juce::uint8* data, int size)
{
    if (data == nullptr || size <= 0)
        return;

    if (byteAt (data, size, 3) == 0x06 && byteAt (data, size, 1) == 0x7E)
    {
        // Only a reply counts: the system's own request coming back through a MIDI loop is not one.
        if (byteAt (data, size, 4) != 0x02)
            return;
        // The reply is handled before the master block is requested, so identifiedLevelAwaitsSync
        // is already set when the answer reaches syncZonePrograms.
        handleIdentityReply (data, size);
        // The master block that carries the programs of the 16 channels.
        juce::MemoryBlock masterRequest;
        FIFO_Class::buildMasterSub3Request (masterRequest);
        sendMakerSysex (masterRequest);
        return;
    }

    // These are the same two bytes that buildSysexHeader writes at indexes 2 and 3.
    if (byteAt (data, size, 2) == 0x46 && byteAt (data, size, 3) == 0x08)
    {
        // The copy leaves out the F0, so its offsets are one lower than those used here: byte 5 of
        // data is byte 4 of the copy.
        const juce::MemoryBlock copy (data + 1, (size_t) size - 1);
        // In receive mode a message is only handed over for storing; the zones, the channel values
        // and the activity call below are all skipped.
        if (receiveMode)
        {
            if (rootLinks.storeTransferReply != nullptr)
                rootLinks.storeTransferReply (copy);
            return;
        }
        if (rootLinks.handleInstrumentSysex != nullptr)
            rootLinks.handleInstrumentSysex (copy);
        // syncZonePrograms reads the master through rootLinks and not from data, so it has to
        // follow the handler that was given the message. Eleven bytes cover index 9 and at least
        // one byte after it.
        if (size >= 11 && byteAt (data, size, 5) == maker::messageClass::master &&
            byteAt (data, size, 9) == maker::masterKind::block4)
            syncZonePrograms();
        // A channel's common block (the program editor's request answered): the mixer and the
        // program-mode page read its sends, chains, pan and level as the editor does.
        if (size >= 11 && byteAt (data, size, 5) == maker::messageClass::program &&
            byteAt (data, size, 9) == maker::programKind::common)
            takeChannelValuesFromEdit (byteAt (data, size, 8), true);
        onMidiActivity();
    }
}

// A reply that matches no family returns previous unchanged, while a known family with an unlisted
// member returns unknownDevice.
juce::String MidiCntrState::nameForIdentityReply (const juce::uint8* data, int size,
                                                  const juce::String& previous, bool& isTarget)
{
    auto name = previous;
    isTarget = false;
    for (const auto& family : deviceTable)
    {
        if (byteAt (data, size, family.familyByte) != family.familyCode)
            continue;
        const int member = byteAt (data, size, family.memberByte);
        // Reset for each matching family, so an earlier result does not survive. With 0x40 at byte
        // 7 and 10 at byte 9 the first family finds a name, but 0x46 at byte 6 with 5 at byte 8
        // then turns it into unknownDevice.
        name = unknownDevice;
        isTarget = false;
        for (const auto& row : family.members)
            if (row.member == member)
            {
                name = row.name;
                isTarget = family.familyCode == targetFamily && member == targetMember;
            }
    }
    return name;
}

void MidiCntrState::handleIdentityReply (const juce::uint8* data, int size)
{
    bool isTarget = false;
    deviceName = nameForIdentityReply (data, size, deviceName, isTarget);
    if (isTarget)
        deviceRecognised = true;

    // Channel 16's level goes to -1 dB on every reply. It is stored and announced as well as sent,
    // so the mixer shows the level the instrument was given.
    setParameter (DATA_OPER::channelParamPosition (identifiedZone, levelParam), identifiedLevel, true, true);
    identifiedLevelAwaitsSync = true;

    postShortEvent (makeShortEventWord (ShortEventCode::onLine, 0, 0, 0));
}

void MidiCntrState::syncZonePrograms()
{
    const auto* master = rootLinks.getMaster != nullptr ? rootLinks.getMaster() : nullptr;
    // Leaving here keeps identifiedLevelAwaitsSync set, so the level is still restored by a later
    // call that finds a master.
    if (master == nullptr)
        return;

    // The loop needs offset 3 within each channel's 8 bytes: channel 0 takes a block of at least 4
    // bytes, channel 15 one of at least 124.
    const auto block4Size = (int) master->block4.getSize();
    for (int channel = 0; channel < 16; ++channel)
    {
        // A short block carries no program for the channels past its end.
        if (8 * channel + 3 >= block4Size)
            break;
        const int program = master->getChannelProgram (channel);
        const int position = DATA_OPER::channelParamPosition (channel, DATA_OPER::zoneProgramParam);
        // Program 0 is refused even where the parameter's own minimum would allow it. A value out
        // of range skips just this channel, whereas a short block ends the loop.
        if (program < juce::jmax (1, dataOper.getMinimum (position)) ||
            program > dataOper.getMaximum (position))
            continue;
        // Setting a program also loads its values over the channel's, so a zone that already
        // agrees is left alone.
        if (program == getZoneProgram (channel))
            continue;

        // The zone follows the instrument; nothing is sent back.
        setParameter (position, program, false, true);
    }

    // Loading the program gave channel 16 the program's level, but the instrument's channel kept
    // its program and plays at the level the reply sent.
    if (std::exchange (identifiedLevelAwaitsSync, false))
    {
        // The flag is cleared as it is read, so only the first sync after a reply restores the
        // level; a level chosen later survives the syncs that follow.
        const int level = DATA_OPER::channelParamPosition (identifiedZone, levelParam);
        if (dataOper.getValue (level) != identifiedLevel)
            setParameter (level, identifiedLevel, false, true);
    }
}

//==============================================================================
juce::MemoryBlock MidiCntrState::buildSysexHeader() const
{
    // Without ports the header is still built, with 0 as the device id.
    const auto id = ports != nullptr ? ports->getDeviceId() : 0;
    const juce::uint8 head[] = { 0xF0, 0x07, 0x46, 0x08, (juce::uint8) id };
    return { head, sizeof (head) };
}

// The caller supplies the closing F7; only the front is filled in. The 12-byte body of
// requestOpenObject becomes a 13-byte message: F0 is added and the four placeholders become 07 46
// 08 and the device id. A block that is too short gives an empty result, which sendMakerSysex does
// not send.
juce::MemoryBlock MidiCntrState::buildMakerSysex (const juce::MemoryBlock& block) const
{
    // Four placeholder bytes and at least the closing F7.
    if (block.getSize() < 5)
        return {};
    juce::MemoryBlock framed ((size_t) 1 + block.getSize(), true);
    framed.copyFrom (block.getData(), 1, block.getSize());
    // The header goes in last because it covers indexes 0 to 4; in the other order the block's
    // placeholders would overwrite it.
    const auto head = buildSysexHeader();
    framed.copyFrom (head.getData(), 0, head.getSize());
    return framed;
}

void MidiCntrState::sendMakerSysex (const juce::MemoryBlock& block)
{
    const auto framed = buildMakerSysex (block);
    if (ports != nullptr && framed.getSize() > 0)
        ports->sendSysexBlock (framed);
}

// The payload goes to sendSysex bare, without F0, header or F7, while the calls of sendSysexBlock
// here pass whole messages.
void MidiCntrState::sendMakerByte (int payloadByte)
{
    const auto b = (juce::uint8) payloadByte;
    if (ports != nullptr)
        ports->sendSysex (juce::MemoryBlock (&b, 1));
}

void MidiCntrState::sendMakerCommand33()
{
    sendMakerByte (0x33);
}

void MidiCntrState::sendChannelSelect (int channel)
{
    // Only play mode 1 sends the selection; selectChannelFromKeyboard has no such condition.
    if (playMode.load() != 1 || channel < 0 || channel > 15 || ports == nullptr)
        return;
    const juce::uint8 payload[] = { 0x40, (juce::uint8) channel };
    ports->sendSysex (juce::MemoryBlock (payload, sizeof (payload)));
}

void MidiCntrState::selectChannelFromKeyboard (int channel)
{
    if (channel < 0 || channel > 15)
        return;
    // The current channel changes even when ports is null and no message can go out.
    setCurrentChannel (channel);
    auto message = buildSysexHeader();
    const juce::uint8 rest[] = { 0x40, (juce::uint8) channel, 0xF7 };
    message.append (rest, sizeof (rest));
    if (ports != nullptr)
        ports->sendSysexBlock (message);
}

juce::uint8 MidiCntrState::nameByteForWire (const juce::String& character)
{
    // An empty string, or one of several characters, counts as a blank.
    const auto c = character.length() == 1 ? character[0] : juce::juce_wchar (' ');
    return (juce::uint8) (namecharacters::isStored (c) ? c : ' ');
}

std::array<juce::uint8, MidiCntrState::objectNameLength>
MidiCntrState::objectNameBytes (const juce::String& name)
{
    // Filled with blanks first, so a short name is padded to objectNameLength; a longer one is cut
    // there.
    std::array<juce::uint8, objectNameLength> bytes;
    bytes.fill (32);
    for (int i = 0; i < juce::jmin (objectNameLength, name.length()); ++i)
        bytes[(size_t) i] = nameByteForWire (name.substring (i, i + 1));
    return bytes;
}

void MidiCntrState::sendObjectName (int objectClass, int object, int b8, int b9, int b10,
                                    const juce::String& name)
{
    if (object <= 0 || ports == nullptr)
        return;
    auto message = buildSysexHeader();
    // The object number is split into seven-bit halves, high first: 300 leaves as 2 and 44. The
    // halves hold numbers up to 16383.
    const juce::uint8 fields[] = { (juce::uint8) objectClass,
                                   (juce::uint8) (object / 128),
                                   (juce::uint8) (object % 128),
                                   (juce::uint8) b8,
                                   (juce::uint8) b9,
                                   (juce::uint8) b10,
                                   0x11 };
    message.append (fields, sizeof (fields));
    const auto nameBytes = objectNameBytes (name);
    message.append (nameBytes.data(), nameBytes.size());
    const juce::uint8 tail[] = { 0, 0, 0xF7 };
    message.append (tail, sizeof (tail));
    ports->sendSysexBlock (message);
}

void MidiCntrState::requestOpenObject (int objectClass, int object)
{
    if (object <= 0)
        return;
    // Only programs and setups can be opened this way; for another class neither the transfer is
    // started nor a message sent.
    const int type = objectClass == maker::messageClass::program ? objtype::program
                     : objectClass == maker::messageClass::setup ? objtype::setup
                                                                 : 0;
    if (type == 0)
        return;
    // Called before the request leaves, so the type and object are known ahead of the answer.
    if (rootLinks.startSingleTransfer != nullptr)
        rootLinks.startSingleTransfer (type, object);
    // The four zeros are the placeholders buildMakerSysex overwrites. Type and object go low half
    // first, unlike in sendObjectName: 300 is 44, then 2.
    const juce::uint8 body[] = { 0,
                                 0,
                                 0,
                                 0,
                                 (juce::uint8) maker::messageClass::transfer,
                                 (juce::uint8) maker::transfer::openObject,
                                 0x00,
                                 (juce::uint8) (type % 128),
                                 (juce::uint8) (type / 128),
                                 (juce::uint8) (object % 128),
                                 (juce::uint8) (object / 128),
                                 0xF7 };
    sendMakerSysex (juce::MemoryBlock (body, sizeof (body)));
}

//==============================================================================
juce::Array<MidiCntrState::ControllerTriplet>
MidiCntrState::buildCommandTriplets (int channel, int a1, int a2, int a3, int a4, int a5, int value)
{
    // Recorded on every call, including one whose triplets sendControllerCommand then does not
    // send.
    lastCommand = { channel, a1, a2, a3, a4, a5 };
    // A value the two seven-bit halves cannot carry is held to their range: cut to seven bits, the
    // high half of 8192 + 8192 would leave as 0.
    const int v = paramvalue::carried (value) + paramvalue::offset;
    // Value -1 becomes 8191 and leaves as 63 and 127; 8192 is held to 8191, becomes 16383 and
    // leaves as 127 and 127. The mask below therefore affects only the address bytes.
    juce::Array<ControllerTriplet> triplets;
    for (const auto& t : { ControllerTriplet{ channel, paramcc::address1, a1 },
                           ControllerTriplet{ channel, paramcc::address2, a2 },
                           ControllerTriplet{ channel, paramcc::address3, a3 },
                           ControllerTriplet{ channel, paramcc::address4, a4 },
                           ControllerTriplet{ channel, paramcc::address5, a5 },
                           ControllerTriplet{ channel, paramcc::valueHigh, v / 128 },
                           ControllerTriplet{ channel, paramcc::valueLow, v % 128 } })
        triplets.add ({ t.channel, t.controller, t.value & 0x7F });
    return triplets;
}

void MidiCntrState::sendControllerCommand (int channel, int a1, int a2, int a3, int a4, int a5, int value)
{
    // Built before the checks so that lastCommand is updated even without ports or with a channel
    // out of range.
    const auto triplets = buildCommandTriplets (channel, a1, a2, a3, a4, a5, value);
    if (ports == nullptr || channel < 0 || channel > 15)
        return;
    juce::MidiBuffer buffer;
    // JUCE counts MIDI channels from 1, hence the + 1. Events at the same position keep the order
    // they were added in, so the address precedes the value.
    for (const auto& t : triplets)
        buffer.addEvent (juce::MidiMessage::controllerEvent (t.channel + 1, t.controller, t.value), 0);
    ports->sendNow (buffer);
}
