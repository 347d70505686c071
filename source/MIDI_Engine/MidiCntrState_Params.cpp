#include "MIDI_Engine/MidiCntrState.h"

#include "MIDI_Engine/ParameterAddress.h"
#include "instrument/MakerProtocol.h"
#include "instrument/WT5Class.h"
#include "objects/BlockAccess.h"
#include "objects/ProgramRecordLayout.h"

#include <array>
#include <optional>

namespace
{
// The command address of a channel parameter, by its sub-index.
struct CommandAddress
{
    int subIndex;
    int a1, a2, a3, a4, a5;
};

constexpr CommandAddress channelParamAddresses[] = {
    { DATA_OPER::insertChainParam, 1, 0, 5, 0, 1 }, // insert FX chain
    { 1, 1, 0, 5, 0, 0 },                           // insert output switch
    { DATA_OPER::aux1ChainParam, 1, 0, 5, 1, 1 },   // AUX 1 FX chain
    { 4, 1, 0, 5, 0, 2 },                           // AUX 1 level
    { DATA_OPER::aux2ChainParam, 1, 0, 5, 2, 1 },   // AUX 2 FX chain
    { 7, 1, 0, 5, 0, 3 },                           // AUX 2 level
    { 9, 1, 0, 1, 0, 22 },                          // pan
    { 10, 1, 0, 1, 0, 20 }                          // level
};

// The channel parameters that never travel to the instrument.
bool isNeverSent (int subIndex)
{
    return subIndex == 2 || subIndex == 5 || subIndex == 8;
}

bool isZone (int zone)
{
    return zone >= 0 && zone < 16;
}

// A record's byte as 0-255 (0 outside the record).
int unsignedByte (const juce::MemoryBlock& block, int offset)
{
    return readBlockByte (block, offset) & 0xFF;
}

// The program record's values the hub reads and writes itself, each through the record's layout
// (progrecord::Field). Every road into a value reads and writes it through the one field, so each
// reads what the others wrote. Three tables name the roads:
// - `channelParamFields`: the channel parameter a value shows as (the mixer, the program-mode page);
//   the record fills it, and a value sent from there goes back into the record;
// - `keptAddresses`: the program editor's address of a value, which the editor asks the hub (with a
//   local kind) to keep in the channel's edit buffer as sent; the buffer notes the write as an edit of
//   its block, so an answer asked for before it is not stored. Pitch Bend Range Dn shows negated and,
//   sent with the local kind negatedKind, goes out and is kept as the positive range;
// - `byteAddresses`: the address of a whole byte, under which the local kind picks the value; the
//   whole byte after the change is what goes out (see ByteCommand).
using progrecord::Field;

struct ChannelParamField
{
    int subIndex;
    Field field;
};

constexpr ChannelParamField channelParamFields[] = {
    { DATA_OPER::insertChainParam, Field::insertFxChain },
    { 1, Field::insertOutput },
    { DATA_OPER::aux1ChainParam, Field::aux1FxChain },
    { DATA_OPER::aux1SendParam, Field::aux1SendLevel },
    { 5, Field::aux1PrePost },
    { DATA_OPER::aux2ChainParam, Field::aux2FxChain },
    { DATA_OPER::aux2SendParam, Field::aux2SendLevel },
    { 8, Field::aux2PrePost },
    { 9, Field::outPan },
    { 10, Field::outGain },
};

struct KeptAddress
{
    AddressGroup address;
    Field field;
    bool negated = false;
};

constexpr bool negated = true;
constexpr KeptAddress keptAddresses[] = {
    { { 1, 1, 0, 22 }, Field::outPan },
    { { 1, 1, 0, 20 }, Field::outGain },
    { { 1, 1, 0, 21 }, Field::outPanMode },
    { { 1, 1, 0, 3 }, Field::pitchBendRangeUp },
    { address::programNegatedValue, Field::pitchBendRangeDown, negated },
    { { 1, 1, 0, 4 }, Field::portamentoRate },
    { { 1, 1, 0, 6 }, Field::drumRemap },
    { { 1, 1, 0, 24 }, Field::monophonic },
    { { 1, 1, 0, 25 }, Field::portamento },
    { { 1, 1, 0, 26 }, Field::portamentoAttack },
    { { 1, 1, 0, 27 }, Field::legatoPlay },
    { { 1, 1, 0, 28 }, Field::portamentoAttack }, // Mono Sample Xfade: the Attack bit
};

enum class ByteCommand
{
    bitOnOne, // the value 1 sets the bit, any other changes nothing; only with the zone byte 0
    value     // the value goes into the bits, whatever the zone byte
};

// The fields of one byte, by the local kind 1, 2, ... that picks them.
struct ByteAddress
{
    AddressGroup address;
    ByteCommand command;
    std::array<std::optional<Field>, 5> fieldOfKind;
};

constexpr ByteAddress byteAddresses[] = {
    { address::programFxOutputBits,
      ByteCommand::bitOnOne,
      { Field::insertOutput, Field::aux1Type, Field::aux2Type } },
    { address::programPlayBits,
      ByteCommand::bitOnOne,
      { Field::monophonic, Field::portamento, Field::globals, Field::portamentoAttack, Field::legatoPlay } },
    { address::programAux1Send, ByteCommand::value, { Field::aux1SendLevel, Field::aux1PrePost } },
    { address::programAux2Send, ByteCommand::value, { Field::aux2SendLevel, Field::aux2PrePost } },
};

constexpr int negatedKind = 6;

const ChannelParamField* fieldOfChannelParam (int subIndex)
{
    for (const auto& f : channelParamFields)
        if (f.subIndex == subIndex)
            return &f;
    return nullptr;
}

const KeptAddress* keptAddressOf (int a1, int a3, int a4, int a5)
{
    for (const auto& k : keptAddresses)
        if (k.address.matches (a1, a3, a4, a5))
            return &k;
    return nullptr;
}

const ByteAddress* byteAddressOf (int a1, int a3, int a4, int a5)
{
    for (const auto& b : byteAddresses)
        if (b.address.matches (a1, a3, a4, a5))
            return &b;
    return nullptr;
}

// The record byte a byte address names.
int recordByteOf (const ByteAddress& b)
{
    return progrecord::placeOf (*b.fieldOfKind[0]).offset;
}

// The field a local kind picks under a byte address (none for a kind that picks none).
std::optional<Field> fieldOfKind (const ByteAddress& b, int kind)
{
    return kind >= 1 && kind <= (int) b.fieldOfKind.size() ? b.fieldOfKind[(size_t) kind - 1] : std::nullopt;
}

constexpr int commonBlockStart = progrecord::commonStart; // record byte of common byte 0
constexpr int commonBlockSize = progrecord::commonSize;
constexpr int shortestCommonBlock = 30;
using maker::flagLastBlock;
using maker::flagMoreBlocks;
constexpr int tempoWhenUnset = 120;

// The value a channel parameter goes to the instrument with. A field that shares its byte with others
// (the insert output switch beside the aux types, an aux send level beside its pre/post bit) goes as
// the whole byte of the channel's edit buffer with the value in its bits, as the program editor sends
// that byte: the instrument keeps what the address receives as the whole byte, and a bare value would
// clear the bits beside the field there while the window still shows them. A buffer without a record
// has no byte to send: the value goes alone.
int valueOnWire (const ObjProgramEditClass* edit, int subIndex, int value)
{
    const auto* f = fieldOfChannelParam (subIndex);
    if (edit == nullptr || !edit->hasRecord() || f == nullptr)
        return value;
    const auto& place = progrecord::placeOf (f->field);
    if (!place.sharesItsByte())
        return value;
    return progrecord::storedWith (place, unsignedByte (edit->record, place.offset), value);
}

// The parameter-name section of an FX chain (the part after its FX units); empty when the bank holds
// no such chain, the chain has no header or the section does not lie inside the record.
juce::MemoryBlock fxChainParamNameSection (ObjFXChainClass& chains, int chain)
{
    if (chains.findChainHeader (chain) < 0)
        return {};
    chains.indexFxUnits (chain);
    return chains.bank.getBytes (chain, chains.paramSectionStart,
                                 chains.getParamNameSectionLength (chain, 0));
}
} // namespace

//==============================================================================
// Commands
void MidiCntrState::sendCommand (int localKind, int a1, int, int channel, int a2, int a3, int a4, int a5,
                                 int value)
{
    const int v =
        localKind != 0 ? applyCommandLocally (localKind, channel, a1, a2, a3, a4, a5, value) : value;
    sendControllerCommand (channel, a1, a2, a3, a4, a5, v);
}

int MidiCntrState::applyCommandLocally (int k, int channel, int a1, int a2, int a3, int a4, int a5, int v)
{
    auto* edit = isZone (channel) ? root->getProgramEdit (channel) : nullptr;
    const auto byteAfterChange = [edit, v] (int offset)
    { return edit != nullptr ? unsignedByte (edit->record, offset) : v; };
    const auto is = [&] (const AddressGroup& g) { return g.matches (a1, a3, a4, a5); };

    // A layer value the layer list sent (the layer in a2) is kept in that layer of the buffer.
    if (const int field = SubObjLayerClass::fieldAt (a3, a4, a5);
        a1 == SubObjLayerClass::parameterObject && field >= 0)
    {
        if (edit != nullptr)
            edit->keepLayerField (a2, field, v);
        return v;
    }

    if (const auto* kept = keptAddressOf (a1, a3, a4, a5); kept != nullptr && a2 == 0)
    {
        const int sent = kept->negated && k == negatedKind ? -v : v;
        if (edit != nullptr)
        {
            edit->setField (kept->field, sent);
            takeChannelValuesOfByte (channel, progrecord::placeOf (kept->field).offset);
        }
        return sent;
    }

    // A command to a whole byte: the kind picks the value in it, and the whole byte goes out.
    if (const auto* byte = byteAddressOf (a1, a3, a4, a5);
        byte != nullptr && (byte->command == ByteCommand::value || (a2 == 0 && v == 1)))
    {
        if (edit != nullptr)
        {
            if (const auto field = fieldOfKind (*byte, k))
                edit->setField (*field, v);
            takeChannelValuesOfByte (channel, recordByteOf (*byte));
        }
        return byteAfterChange (recordByteOf (*byte));
    }

    if (is (address::masterTempo) && a2 == 0)
    {
        if (v != 0)
            return 0;
        const int tempo = root->master->getTempo();
        return tempo == 0 ? tempoWhenUnset : tempo;
    }

    return v;
}

void MidiCntrState::sendZoneCommand (int channel, int b, int p1, int p2, int e, int f, int g)
{
    if (!isZone (channel) || ports == nullptr)
        return;
    const int controllers[9][2] = {
        { paramcc::zoneCommandFirst, b },  { paramcc::address2, p1 },
        { paramcc::address3, p2 },         { paramcc::address4, 64 + e / 128 },
        { paramcc::address5, e % 128 },    { paramcc::zoneWordHigh, 64 + f / 128 },
        { paramcc::zoneWordLow, f % 128 }, { paramcc::valueHigh, 64 + g / 128 },
        { paramcc::valueLow, g % 128 }
    };
    juce::MidiBuffer buffer;
    for (const auto& c : controllers)
        buffer.addEvent (juce::MidiMessage::controllerEvent (channel + 1, c[0], c[1] & 0x7F), 0);
    ports->sendNow (buffer);
}

juce::Array<MidiCntrState::ControllerTriplet> MidiCntrState::buildParameterTriplets (int zone, int position,
                                                                                     int value)
{
    if (!isZone (zone) || !DATA_OPER::isValidPosition (position) ||
        dataOper.getGroup (position) != ParamGroup::ChannelParams)
        return {};
    const int subIndex = dataOper.getSubIndex (position);
    for (const auto& a : channelParamAddresses)
        if (a.subIndex == subIndex)
            return buildCommandTriplets (zone, a.a1, a.a2, a.a3, a.a4, a.a5,
                                         valueOnWire (root->getProgramEdit (zone), subIndex, value));
    return {};
}

//==============================================================================
// Sending a parameter by its kind
void MidiCntrState::addParameterMessages (int position, int value, juce::MidiBuffer& buffer)
{
    if (!DATA_OPER::isValidPosition (position))
        return;

    const bool channelParam = dataOper.getGroup (position) == ParamGroup::ChannelParams;
    const int subIndex = dataOper.getSubIndex (position);
    const int zone = dataOper.getZone (position);
    if (channelParam && isNeverSent (subIndex))
        return;
    if (channelParam && subIndex == 9)
        buffer.addEvent (
            juce::MidiMessage::controllerEvent (zone + 1, paramcc::pan, juce::jmax (value + 63, 0) & 0x7F),
            0);

    const int kind = dataOper.getKindCode (position);
    if (kind == (int) ParamKind::Command || kind == (int) ParamKind::FxChainInsert ||
        kind == (int) ParamKind::FxChainAux1 || kind == (int) ParamKind::FxChainAux2)
    {
        for (const auto& t : buildParameterTriplets (zone, position, value))
            buffer.addEvent (juce::MidiMessage::controllerEvent (t.channel + 1, t.controller, t.value), 0);
    }
    else if (kind == (int) ParamKind::ZoneProgram)
    {
        // Every program select goes out here, whichever road chose the program: the instrument now
        // plays it, so its later program change back to the program before is a change, not a repeat.
        if (ports != nullptr)
        {
            ports->sendProgramSelect (zone, value / 128, value % 128);
            noteChannelProgram (zone, value);
        }
    }
    else if (kind == (int) ParamKind::CurrentMulti)
    {
        // Every setup select goes out here, whichever road chose the setup (the setup list, the
        // setup editor's opening, an arrangement applied): the setup told is set here only.
        const juce::uint8 payload[] = { 0x11, (juce::uint8) (value / 128), (juce::uint8) (value % 128) };
        if (ports != nullptr)
        {
            ports->sendSysex (juce::MemoryBlock (payload, sizeof (payload)));
            setupTold = value;
        }
    }
    else if (kind == (int) ParamKind::PlayMode)
    {
        if (value == 1 || value == 2)
            sendCommand (0, 12, 0, 0, 0, 0, 0, 11, value);
    }
    else if (kind == 4 || kind == (int) ParamKind::ReceivedController)
    {
        const int controller = dataOper.getIdent (position);
        if (controller >= 0 && controller < 128)
            buffer.addEvent (juce::MidiMessage::controllerEvent (zone + 1, controller, value & 0x7F), 0);
    }
}

void MidiCntrState::sendParameter (int position, int value)
{
    juce::MidiBuffer buffer;
    addParameterMessages (position, value, buffer);
    if (!buffer.isEmpty() && ports != nullptr)
        ports->sendNow (buffer);
}

void MidiCntrState::sendParameterTimed (int position, int value)
{
    juce::MidiBuffer buffer;
    addParameterMessages (position, value, buffer);
    if (!buffer.isEmpty() && ports != nullptr)
        ports->sendDelayed (buffer, getTimingDelay (timingIndex.load()), sampleRate);
}

void MidiCntrState::sendBufferTimed (const juce::MidiBuffer& buffer)
{
    if (buffer.isEmpty() || ports == nullptr)
        return;
    if (clockSend.load())
        ports->sendDelayed (buffer, getTimingDelay (timingIndex.load()), sampleRate);
    else
        ports->sendNow (buffer);
}

//==============================================================================
// Playing
void MidiCntrState::playController (int channel, int controller, int value, bool send, bool)
{
    if (send && ports != nullptr && controller >= 0 && controller < 128)
        ports->sendController (channel, controller, value);
}

void MidiCntrState::playNoteOn (int channel, int note, int velocity, bool send, bool)
{
    if (send && ports != nullptr && note >= 0 && note < 128)
        ports->sendNoteOn (channel, note, velocity);
}

void MidiCntrState::playNoteOff (int channel, int note, bool send, bool)
{
    if (send && ports != nullptr && note >= 0 && note < 128)
        ports->sendNoteOff (channel, note);
}

void MidiCntrState::playPitchWheel (int channel, int value, bool send, bool)
{
    if (send && ports != nullptr)
        ports->sendPitchWheel (channel, value);
}

void MidiCntrState::playChannelPressure (int channel, int value, bool send, bool)
{
    if (send && ports != nullptr)
        ports->sendChannelPressure (channel, value);
}

void MidiCntrState::playAftertouch (int channel, int note, int value, bool send, bool)
{
    if (send && ports != nullptr && note >= 0 && note < 128)
        ports->sendPolyAftertouch (channel, note, value);
}

//==============================================================================
// Setting parameters
void MidiCntrState::setParameter (int position, int value, bool send, bool notify)
{
    if (!DATA_OPER::isValidPosition (position))
        return;
    const auto kind = dataOper.getKind (position);
    if (kind == ParamKind::ZoneProgram)
    {
        setProgramParameter (position, value, send, notify);
        return;
    }
    if (kind == ParamKind::FxChainInsert || kind == ParamKind::FxChainAux1 || kind == ParamKind::FxChainAux2)
        setZoneFxChain (value, (int) kind, dataOper.getZone (position));

    dataOper.setValue (position, value);
    if (send)
        sendParameter (position, value);
    if (notify)
        queueParameterEvent (parameterChangedEvent, position, value);
}

void MidiCntrState::setParameterFromHost (int position, int value, bool send)
{
    setParameter (position, value, send, true);
}

void MidiCntrState::setProgramParameter (int position, int program, bool send, bool notify)
{
    // Only a zone's program position chooses a program.
    if (!DATA_OPER::isValidPosition (position) || dataOper.getKind (position) != ParamKind::ZoneProgram)
        return;
    applyProgramToZone (program, dataOper.getZone (position));
    if (send)
        sendParameter (position, program);
    if (notify)
        queueParameterEvent (parameterChangedEvent, position, program);
}

void MidiCntrState::setProgramParameterFromUi (int position, int program, bool send)
{
    setProgramParameter (position, program, send, true);
}

void MidiCntrState::applyReceivedProgram (int channel, int program)
{
    if (!isZone (channel))
        return;
    const int position = DATA_OPER::channelParamPosition (channel, DATA_OPER::zoneProgramParam);
    const bool changed = program != dataOper.getValue (position);
    setProgramParameter (position, program, false, changed);
}

void MidiCntrState::sendParameter2304 (int multi, bool send, int origin)
{
    if (send)
        sendParameter (DATA_OPER::currentMultiPosition, multi);
    queueParameterEvent (parameterChangedEvent, DATA_OPER::currentMultiPosition, multi, origin);
}

void MidiCntrState::loadMultiFromBank (int setup)
{
    if (setup <= 0)
        return;
    root->setupBank->loadIntoMulti (setup, root->multiEdit.get());
    setupInEditBuffer = setup;
}

//==============================================================================
// The program path
void MidiCntrState::applyProgramToZone (int program, int zone)
{
    if (!isZone (zone) || program <= 0 || program == zoneAppliedProgram[(size_t) zone])
        return;
    zoneAppliedProgram[(size_t) zone] = program;
    loadProgramIntoZone (program, zone);
}

void MidiCntrState::reloadProgramOnNextApply (int zone)
{
    if (isZone (zone))
        zoneAppliedProgram[(size_t) zone] = -1;
}

bool MidiCntrState::channelAwaitsItsProgram (int channel) const
{
    // Nothing can be edited in a buffer without a record (every write outside it is dropped), so an
    // empty buffer holds no edits to lose; a record, loaded at start or chosen since, stays.
    auto* edit = isZone (channel) ? root->getProgramEdit (channel) : nullptr;
    return edit != nullptr && edit->record.isEmpty() && root->programBank->exists (getZoneProgram (channel));
}

bool MidiCntrState::setupEditAwaitsItsSetup() const
{
    // As for a channel's buffer: without a record every write to the buffer is dropped, so there is
    // no edit to lose; a record, loaded at start or chosen since, stays.
    return root->multiEdit->record.isEmpty() && root->setupBank->bank.exists (getCurrentMulti());
}

void MidiCntrState::endReceive()
{
    receiveMode = false;
    for (int channel = 0; channel < numProgramEdits; ++channel)
        if (channelAwaitsItsProgram (channel))
        {
            const int program = getZoneProgram (channel);
            zoneAppliedProgram[(size_t) channel] = program;
            loadProgramIntoZone (program, channel);
        }
    // The current setup stays what it was: only the buffer is filled, and the instrument is not told.
    // A receive reads stored objects: the instrument's own setup edit buffer keeps what it held, and
    // the setup told stays.
    const bool setupTaken = setupEditAwaitsItsSetup();
    if (setupTaken)
        loadMultiFromBank (getCurrentMulti());
    postShortEvent (makeShortEventWord (ShortEventCode::receiveEnded, 0, setupTaken ? 1 : 0, 0));
}

void MidiCntrState::endProgramWrite (int channel, int program)
{
    // The channel's edit is what was written: what came back is that edit as the instrument now
    // holds it (under the name written), and the channel plays it.
    if (!isZone (channel) || getZoneProgram (channel) != program || !root->programBank->exists (program))
        return;
    zoneAppliedProgram[(size_t) channel] = program;
    loadProgramIntoZone (program, channel);
    queueParameterEvent (parameterChangedEvent,
                         DATA_OPER::channelParamPosition (channel, DATA_OPER::zoneProgramParam), program);
}

void MidiCntrState::loadProgramIntoZone (int program, int zone)
{
    auto* edit = root->getProgramEdit (zone);
    if (edit == nullptr)
        return;
    const bool held = root->programBank->exists (program);
    if (held)
    {
        edit->loadRecord (root->programBank->bank.getObject (program));
    }
    else
    {
        // As at a first start: the buffer empty, so that nothing of the program before (its name,
        // category, layers or assigned controllers) shows under the new number.
        edit->loadRecord ({});
        for (auto* layer : edit->layers)
            layer->setData ({});
        edit->parseVirtualParamSections();
        rebuildZoneControllerMap (zone);
    }

    const auto position = [zone] (int k) { return DATA_OPER::channelParamPosition (zone, k); };
    const auto storeProgramNumber = [&]
    {
        dataOper.setValue (position (11), program);
        dataOper.setValue (position (14), program / 128);
        dataOper.setValue (position (15), program % 128);
    };

    // The common block as far as the record holds it; the bytes it lacks read as 0.
    const auto commonBytes =
        juce::jlimit (0, commonBlockSize, (int) edit->record.getSize() - commonBlockStart);
    // A program the bank does not hold has no values of its own: the zone takes those of no program
    // (every byte 0, as at a first start), not the chains, sends, pan and level of the one before.
    if (held && commonBytes < shortestCommonBlock)
    {
        // Nothing to refresh the zone from, but the zone still has the program it was given.
        storeProgramNumber();
        return;
    }
    takeChannelValuesFromEdit (zone, false);
    storeProgramNumber();
}

void MidiCntrState::takeChannelValuesFromEdit (int zone, bool announce)
{
    auto* edit = isZone (zone) ? root->getProgramEdit (zone) : nullptr;
    if (edit == nullptr)
        return;
    const auto commonBytes =
        juce::jlimit (0, commonBlockSize, (int) edit->record.getSize() - commonBlockStart);
    // An answer into a buffer without a record was dropped: the channel keeps what it shows.
    if (announce && commonBytes < shortestCommonBlock)
        return;
    for (const auto& f : channelParamFields)
    {
        const int position = DATA_OPER::channelParamPosition (zone, f.subIndex);
        const int before = dataOper.getValue (position);
        dataOper.setValue (position, edit->getField (f.field));
        if (announce && dataOper.getValue (position) != before)
            queueParameterEvent (parameterChangedEvent, position, dataOper.getValue (position));
    }
    const auto stored = [this, zone] (int k)
    { return dataOper.getValue (DATA_OPER::channelParamPosition (zone, k)); };
    applyZoneFxChains (zone, stored (DATA_OPER::insertChainParam), stored (DATA_OPER::aux1ChainParam),
                       stored (DATA_OPER::aux2ChainParam));
}

void MidiCntrState::takeChannelValuesOfByte (int zone, int recordByte)
{
    const auto* edit = isZone (zone) ? root->getProgramEdit (zone) : nullptr;
    if (edit == nullptr || !edit->hasRecord())
        return;
    for (const auto& f : channelParamFields)
    {
        if (const auto& place = progrecord::placeOf (f.field); place.isWord() || place.offset != recordByte)
            continue;
        const int value = edit->getField (f.field);
        const int position = DATA_OPER::channelParamPosition (zone, f.subIndex);
        if (dataOper.getValue (position) == value)
            continue;
        dataOper.setValue (position, value);
        queueParameterEvent (parameterChangedEvent, position, dataOper.getValue (position));
    }
}

void MidiCntrState::storeChannelValueInProgram (int position, int value)
{
    if (!DATA_OPER::isValidPosition (position) || dataOper.getGroup (position) != ParamGroup::ChannelParams)
        return;
    const int zone = dataOper.getZone (position);
    const int subIndex = dataOper.getSubIndex (position);
    auto* edit = isZone (zone) ? root->getProgramEdit (zone) : nullptr;
    // Only what went to the instrument's program (its address names the program) is the program's
    // there; a buffer without a record has nothing to write into.
    if (edit == nullptr || !edit->hasRecord() || isNeverSent (subIndex))
        return;
    if (const auto* f = fieldOfChannelParam (subIndex))
        edit->setField (f->field, value);
}

void MidiCntrState::setZoneFxChain (int value, int kind, int zone)
{
    if (!isZone (zone))
        return;
    int chains[3] = { dataOper.getValue (DATA_OPER::channelParamPosition (zone, DATA_OPER::insertChainParam)),
                      dataOper.getValue (DATA_OPER::channelParamPosition (zone, DATA_OPER::aux1ChainParam)),
                      dataOper.getValue (DATA_OPER::channelParamPosition (zone, DATA_OPER::aux2ChainParam)) };
    const int slot = kind - (int) ParamKind::FxChainInsert;
    if (slot < 0 || slot > 2)
        return;
    chains[slot] = value;
    applyZoneFxChains (zone, chains[0], chains[1], chains[2]);
}

void MidiCntrState::applyZoneFxChains (int zone, int insertChain, int aux1Chain, int aux2Chain)
{
    auto* edit = isZone (zone) ? root->getProgramEdit (zone) : nullptr;
    if (edit == nullptr)
        return;
    edit->parseVirtualParamSections();
    auto& chains = *root->fxChainBank;
    edit->loadFxParamNamesA (fxChainParamNameSection (chains, insertChain));
    edit->loadFxParamNamesB (fxChainParamNameSection (chains, aux1Chain));
    edit->loadFxParamNamesC (fxChainParamNameSection (chains, aux2Chain));
    rebuildZoneControllerMap (zone);
}

void MidiCntrState::rebuildZoneControllerMap (int zone)
{
    auto* edit = isZone (zone) ? root->getProgramEdit (zone) : nullptr;
    if (edit == nullptr)
        return;

    // Bank select (0 and 32) is never assigned.
    std::array<bool, 128> taken{};
    taken[0] = true;
    taken[32] = true;

    vpHolder.resetChannel (zone);
    const auto& table = *edit->virtualParams;
    const int base = DATA_OPER::receivedControllerPosition (zone, 0);
    const int rows = juce::jmin (table.rowCount, table.rowSources.size(), table.rowSubsystems.size());
    for (int row = 0; row < rows; ++row)
    {
        const int controller = table.rowSources[row];
        const int subsystem = table.rowSubsystems[row];
        // Rows without a controller, with one outside the MIDI range or already claimed, and rows of
        // other sub-systems add nothing.
        if (controller < 0 || controller > 127 || taken[(size_t) controller] || subsystem < 1 ||
            subsystem > 4)
            continue;
        const auto name = table.getRowParamName (row);
        const int value = table.getRowValue (row);
        if (subsystem == 1)
            vpHolder.addSynthEntry (zone, controller, value, name, dataOper, base);
        else if (subsystem == 2)
            vpHolder.addAux1Entry (zone, controller, value, name, dataOper, base);
        else if (subsystem == 3)
            vpHolder.addAux2Entry (zone, controller, value, name, dataOper, base);
        else
            vpHolder.addPrgInsertEntry (zone, controller, value, name, dataOper, base);
        taken[(size_t) controller] = true;
    }
}

//==============================================================================
// Program and zone object messages
void MidiCntrState::sendProgramBlocks (int programIndex, int bank, const juce::String&)
{
    // A program the bank does not hold has no blocks; empty ones would blank the instrument's buffer.
    if (!root->programBank->exists (programIndex))
        return;
    const auto send = [this, bank] (int kind, const juce::MemoryBlock& block, int flag)
    {
        sendMakerSysex (
            WT5Class::buildObjectMessage (0, maker::messageClass::program, bank, kind, 0, block, flag));
    };
    send (maker::programKind::part4, root->getProgramVirtualParamBlock (programIndex, true), flagMoreBlocks);
    send (maker::programKind::assignments, root->getProgramAssignmentBlock (programIndex, true),
          flagMoreBlocks);
    send (maker::programKind::common, root->getProgramCommonBlock (programIndex, true), flagLastBlock);
}

void MidiCntrState::sendVirtualParamBlock (int programIndex, int bank, int b10)
{
    // Only the edit buffer's block is sent: that of channel `bank`.
    if (programIndex > 0)
        return;
    const auto* edit = isZone (bank) ? root->getProgramEdit (bank) : nullptr;
    if (edit == nullptr)
        return;
    juce::MemoryBlock block;
    edit->getParamNameSection (block, true);
    sendMakerSysex (WT5Class::buildObjectMessage (0, maker::messageClass::program, bank,
                                                  maker::programKind::part4, 0, block, b10));
}

bool MidiCntrState::importZone (const juce::MemoryBlock& zoneBlock, int zone)
{
    auto& multi = *root->multiEdit;
    if (zoneBlock.isEmpty() || zone < 0 || zone >= multi.getZoneCount())
        return false;
    auto* target = multi.getZone (zone);
    if (target == nullptr)
        return false;

    // An imported zone keeps its place: here and on the instrument.
    const int zoneNumber = target->getZoneNumber();
    multi.setZoneData (zoneBlock, zone, true);
    target->setZoneNumber (zoneNumber);

    auto sent = zoneBlock;
    writeBlockByte (sent, 3, zoneNumber);
    sendMakerSysex (WT5Class::buildObjectMessage (0, maker::messageClass::setup, 0, maker::setupKind::zone,
                                                  zone, sent, flagLastBlock));
    return true;
}
