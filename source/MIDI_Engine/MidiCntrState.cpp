/*
 * Takes in MIDI from the ports and the host, keeps the parameter values and per-channel program
 * state that result, and hands changes on as queued events. Incoming messages first wait in
 * portInput or hostInput; drainMidiInput empties both, and handleDrainedMessage sorts the port
 * messages by status. Results go into dataOper and into two event queues guarded by queueLock;
 * listeners are merely told that something is there and fetch it with the take methods. Banks and
 * edit buffers belong to root, and rootLinks must be connected to it before initialise loads
 * anything.
 */
#include "MIDI_Engine/MidiCntrState.h"

#include "MIDI_Engine/DamagedFile.h"
#include "instrument/WT5Class.h"
#include "objects/ObjProgramEditClass.h"
#include "objects/ObjectTypes.h"

namespace
{
// initialise loads these in the order given, before it loads setup 1 into the edit buffer and
// applies a program to each zone.
constexpr int bankTypesLoadedAtStart[] = { objtype::program,      objtype::setup,
                                           objtype::fxChain,      objtype::multiInfo,
                                           objtype::keyMap,       objtype::intonationTable,
                                           objtype::shiftPattern, objtype::velocityPattern,
                                           objtype::arpeggiator,  objtype::song,
                                           objtype::algorithm };
} // namespace

// The two inputs wake the hub differently: the port side triggers an async update, while the host
// side only sets a flag that hostInputPoll finds on its next tick, so the host's thread posts no
// message.
MidiCntrState::MidiCntrState()
    : portInput (keyStates, [this] { drainTrigger.triggerAsyncUpdate(); })
    , hostInput (keyStates, [this] { hostInputWaiting.store (true, std::memory_order_release); })
{
    for (auto& k : keyStates)
        k.store (0);
    // Without a message manager no timer could fire, so none is started; host messages then wait
    // until drainMidiInput is called directly.
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        hostInputPoll.startTimer (hostInputPollMs);
    root = std::make_unique<WT5Class>();
    connectRoot();
    initialise();
}

void MidiCntrState::connectRoot()
{
    // The links capture root as a raw pointer and hold good only while that object lives; a new
    // root would need connecting again.
    auto* r = root.get();
    rootLinks.loadBank = [this, r] (int type)
    {
        const auto read = r->loadBank (type);
        // Its bank was read in part; the file is kept aside before that bank is first written over it.
        if (read == WT5Class::CacheRead::readWithBytesAfter || read == WT5Class::CacheRead::cutShort)
            cachesReadInPart[type] = DamagedFile::look (WT5Class::getBankFile (type));
        if (read == WT5Class::CacheRead::cutShort)
            cutShortCaches[type] = r->getFirstCutOff (type);
        // True is kept for an unreadable file, which makes initialise enter it in unreadCaches; a
        // bank read in part gives false, as it has been noted above.
        return read == WT5Class::CacheRead::unreadable;
    };
    rootLinks.loadSetupOneIntoMultiBuffer = [r] { r->setupBank->loadIntoMulti (1, r->multiEdit.get()); };
    rootLinks.getBankData = [r] (int type) { return r->getBankData (type); };
    rootLinks.getValueText = [r] (int textId, int value) { return r->getValueText (textId, value); };
    rootLinks.showValueMenu = [r] (int textId, int minimum, int maximum)
    { return r->showValueMenu (textId, minimum, maximum); };
    rootLinks.mixerParameterName = [r] (int nameId) { return r->parDes.mixerParameterName (nameId); };
    rootLinks.playModeParameterName = [r] (int nameId) { return r->parDes.playModeParameterName (nameId); };
    // Maker messages arrive here from the hub's dispatch without their F0; while a transfer runs
    // they go to its transfer state instead.
    rootLinks.handleInstrumentSysex = [r] (const juce::MemoryBlock& message)
    { r->handleInstrumentSysex (message); };
    rootLinks.storeTransferReply = [r] (const juce::MemoryBlock& message)
    { r->fifo->storeTransferReply (message); };
    rootLinks.getMaster = [r]() -> const ObjMasterClass* { return r->master.get(); };
    // One object in the mode "Get One"; the caller sends its "Open Object".
    rootLinks.startSingleTransfer = [r] (int type, int object)
    { r->fifo->beginTransfer (type, object, object, FIFO_Class::modeGetOne); };
}

ObjProgramBankClass& MidiCntrState::getProgramBank() noexcept
{
    return *root->programBank;
}

ObjSetupBankClass& MidiCntrState::getSetupBank() noexcept
{
    return *root->setupBank;
}

ObjFXChainClass& MidiCntrState::getFxChainBank() noexcept
{
    return *root->fxChainBank;
}

ObjMultiInfoClass& MidiCntrState::getMultiInfoBank() noexcept
{
    return root->multiInfoBank;
}

ObjBankCore* MidiCntrState::getBankCore (int typeCode)
{
    return root->getBankCore (typeCode);
}

ObjProgramEditClass* MidiCntrState::getProgramEdit (int channel) noexcept
{
    static_assert (numProgramEdits == WT5Class::numChannels);
    return root->getProgramEdit (channel);
}

ObjMultiClass& MidiCntrState::getSetupEdit() noexcept
{
    return *root->multiEdit;
}

FIFO_Class& MidiCntrState::getRequestBuilder() noexcept
{
    return *root->fifo;
}

const ParDes& MidiCntrState::getParDes() const noexcept
{
    return root->parDes;
}

juce::String MidiCntrState::getValueText (int textId, int value) const
{
    return root->getValueText (textId, value);
}

MidiCntrState::~MidiCntrState()
{
    // The input must not call into a hub that is going away.
    closeMidiPorts();
    ports.reset();
    hostInputPoll.stopTimer();
    // A message that came in before the ports closed may have left an update pending. It is
    // cancelled after the closing, when the ports can no longer trigger another.
    drainTrigger.cancelPendingUpdate();
}

void MidiCntrState::HostInputPoll::timerCallback()
{
    // The flag is cleared before the drain, so a message arriving meanwhile sets it again and is
    // handled on the next tick; clearing it afterwards could lose that notice. The acquire pairs
    // with the release store in the constructor's callback.
    if (hub.hostInputWaiting.exchange (false, std::memory_order_acquire))
        hub.drainMidiInput();
    if (hub.hostSetupWaiting.exchange (false, std::memory_order_acquire))
        hub.takeHostSetup();
}

void MidiCntrState::initialise()
{
    for (auto& k : keyStates)
        k.store (0);

    for (int ch = 0; ch < 16; ++ch)
    {
        zoneAppliedProgram[(size_t) ch] = -1;
        channelBankLsb[(size_t) ch] = 0;
        channelProgram[(size_t) ch] = 0;
        channelLastProgram[(size_t) ch].store (0);
    }

    loadOrSaveSettings (0);
    for (int i = 0; i < numSpareSettings; ++i)
        settings.add ("0");

    const int channel = getSettingInt (midiChannelEntry);
    if (channel < 1 || channel > 16)
        setSetting (midiChannelEntry, "1");
    // One-based, and 1 at the start whatever the setting says; setCurrentChannel takes 0-15 and
    // adds one.
    currentChannel = 1;

    spool1 = std::make_unique<Spool_Mem>();
    spool2 = std::make_unique<Spool_Mem>();

    if (rootLinks.loadBank != nullptr)
        for (auto type : bankTypesLoadedAtStart)
            if (rootLinks.loadBank (type))
                unreadCaches[type] = DamagedFile::look (WT5Class::getBankFile (type));

    if (rootLinks.loadSetupOneIntoMultiBuffer != nullptr)
    {
        rootLinks.loadSetupOneIntoMultiBuffer();
        // An empty record means that setup 1 did not get loaded, so the edit buffer is not marked
        // as holding it.
        if (!root->multiEdit->record.isEmpty())
            setupInEditBuffer = 1;
    }

    for (int zone = 0; zone < 16; ++zone)
        applyProgramToZone (1, zone);

    // Opened only now, with the tables reset and the banks loaded, so that the first incoming
    // messages meet a finished state.
    openSavedPorts();

    upgradeSettings();
}

//==============================================================================
void MidiCntrState::addStateListener (stateListener* listener)
{
    stateListeners.add (listener);
}

void MidiCntrState::removeStateListener (stateListener* listener)
{
    stateListeners.remove (listener);
}

void MidiCntrState::notifyListeners()
{
    stateListeners.call ([] (stateListener& l) { l.callback(); });
}

void MidiCntrState::postShortEvent (ShortEventWord word)
{
    {
        const juce::ScopedLock sl (queueLock);
        // A full queue gives up its oldest quarter at once and counts the loss. Removing one event
        // at a time would move the whole array for every new event while nobody takes them.
        if (shortEvents.size() >= maxQueuedEvents)
        {
            shortEvents.removeRange (0, maxQueuedEvents / 4);
            droppedShortEvents.fetch_add (maxQueuedEvents / 4, std::memory_order_relaxed);
        }
        shortEvents.add (word);
    }
    // Called after queueLock is released, so other threads can queue or take events while the
    // listeners run.
    notifyListeners();
}

void MidiCntrState::queueShortEvent (int status, int channel, int data1, int data2)
{
    postShortEvent (makeShortEventWord (status, channel, data1, data2));
}

void MidiCntrState::queueControllerEvent (int channel, int controller, int value)
{
    // A controller number out of range is dropped, whereas a value is cut to seven bits: 200
    // becomes 72.
    if (controller >= 0 && controller < 128)
        queueShortEvent (ShortEventCode::controller, channel, controller, value & 0x7F);
}

void MidiCntrState::queueProgramChangeEvent (int channel, int program)
{
    if (program >= 0 && program < 128)
        queueShortEvent (ShortEventCode::programChange, channel, program, 0);
}

void MidiCntrState::queueParameterEvent (int type, int position, int value, int origin)
{
    if (!DATA_OPER::isValidPosition (position))
        return;
    {
        const juce::ScopedLock sl (queueLock);
        if (parameterEvents.size() >= maxQueuedEvents)
        {
            parameterEvents.removeRange (0, maxQueuedEvents / 4);
            droppedParameterEvents.fetch_add (maxQueuedEvents / 4, std::memory_order_relaxed);
        }
        parameterEvents.add (makeParameterEventWord (type, position, value, origin));
    }
    notifyListeners();
}

void MidiCntrState::takeEvents (juce::Array<ShortEventWord>& shortEventsOut,
                                juce::Array<ParameterEventWord>& parameterEventsOut)
{
    // Emptying the caller's arrays first is what leaves the queues empty after the swap;
    // clearQuick keeps their storage for the queues to fill again. One lock covers both swaps, so
    // the two lists belong to the same moment.
    shortEventsOut.clearQuick();
    parameterEventsOut.clearQuick();
    const juce::ScopedLock sl (queueLock);
    shortEventsOut.swapWith (shortEvents);
    parameterEventsOut.swapWith (parameterEvents);
}

juce::Array<ShortEventWord> MidiCntrState::takeShortEvents()
{
    juce::Array<ShortEventWord> taken;
    const juce::ScopedLock sl (queueLock);
    taken.swapWith (shortEvents);
    return taken;
}

juce::Array<ParameterEventWord> MidiCntrState::takeParameterEvents()
{
    juce::Array<ParameterEventWord> taken;
    const juce::ScopedLock sl (queueLock);
    taken.swapWith (parameterEvents);
    return taken;
}

//==============================================================================
void MidiCntrState::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    portInput.handleIncoming (message);
}

void MidiCntrState::handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double)
{
    portInput.handlePartialSysex();
}

void MidiCntrState::handleHostMidiMessage (const juce::MidiMessage& message)
{
    hostInput.handleIncoming (message);
}

int MidiCntrState::drainMidiInput()
{
    const auto handler = [this] (const juce::uint8* data, int size) { handleDrainedMessage (data, size); };
    const auto hostHandler = [this] (const juce::uint8* data, int size)
    {
        if (hostMessageHandler != nullptr)
            hostMessageHandler (data, size);
    };
    // Only port messages go through handleDrainedMessage. Nothing may depend on which input is
    // emptied first, as + leaves the order of its operands open.
    return portInput.drain (handler) + hostInput.drain (hostHandler);
}

void MidiCntrState::handleDrainedMessage (const juce::uint8* data, int size)
{
    if (size <= 0)
        return;

    const int status = data[0];
    if (status == 0xF0)
    {
        dispatchSysex (data, size);
        return;
    }

    // The hex bytes 93 3C 40 are a note-on for channel 3 (counted from 0), note 60, velocity 64.
    // Missing data bytes read as 0, but the size tests below discard such messages.
    const int channel = status & 0x0F;
    const int d1 = size > 1 ? (data[1] & 0x7F) : 0;
    const int d2 = size > 2 ? (data[2] & 0x7F) : 0;
    switch (status & 0xF0)
    {
        case 0x80:
        case 0x90:
            if (size >= 3)
                handleNote (channel, status & 0xF0, d1, d2);
            break;
        case 0xB0:
            if (size >= 3)
            {
                // All Notes Off is not a value to store. handleNote queues no event for status
                // 0xB0, so the message ends there.
                if (d1 == 123)
                    handleNote (channel, 0xB0, d1, d2);
                else
                    handleController (channel, d1, d2);
            }
            break;
        case 0xC0:
            if (size >= 2)
                handleProgramChange (channel, d1);
            break;
        case 0xE0:
            // The low seven bits come first: the hex data bytes 00 40 give 64 * 128 = 8192, the
            // wheel's centre.
            if (size >= 3)
                handlePitchWheel (channel, d1 | (d2 << 7));
            break;
        default:
            break;
    }
}

// A note-on with velocity 0 counts as a note-off, as is usual in MIDI, and note-offs are queued
// with velocity 0 whatever was received.
void MidiCntrState::handleNote (int channel, int status, int note, int velocity)
{
    // The key states were brought up to date on the input thread.
    if (status == 0x90 && velocity > 0)
        queueShortEvent (ShortEventCode::noteOn, channel, note, velocity);
    else if (status == 0x80 || status == 0x90)
        queueShortEvent (ShortEventCode::noteOff, channel, note, 0);
}

void MidiCntrState::handleController (int channel, int controller, int value)
{
    // Controller 32 is the low byte of bank select. It switches no program by itself: the value is
    // remembered and takes effect with the channel's next program change.
    if (controller == 32)
        channelBankLsb[(size_t) channel] = (juce::uint8) value;
    storeControllerValue (channel, controller, value);
    // The modulation wheel is also queued as a short event, even when storeControllerValue found
    // the value unchanged and queued nothing.
    if (controller == 1)
        queueShortEvent (ShortEventCode::controller, channel, 1, value);
}

void MidiCntrState::storeControllerValue (int channel, int controller, int value)
{
    if (channel < 0 || channel > 15 || controller < 0 || controller > 127)
        return;
    const int position = DATA_OPER::receivedControllerPosition (channel, controller);
    // An unchanged value stops here, so a controller that repeats itself neither fills the queue
    // nor calls the listeners.
    if (dataOper.getValue (position) == value)
        return;
    dataOper.setValue (position, value);
    queueParameterEvent (parameterChangedEvent, position, value);
}

void MidiCntrState::handleProgramChange (int channel, int program)
{
    channelProgram[(size_t) channel] = (juce::uint8) program;
    const int combined = getCombinedProgram (channel);
    // A repeat of the program the channel plays does nothing.
    if (combined == channelLastProgram[(size_t) channel].load())
        return;
    // Noted before the range test, so a repeat of a number that is too high also ends at the
    // comparison above.
    noteChannelProgram (channel, combined);

    // The program position holds no more than its maximum (8191): a combined number above it
    // names no program and is not applied.
    const int position = DATA_OPER::channelParamPosition (channel, DATA_OPER::zoneProgramParam);
    // Bank LSB 63 with program 127 gives 8191 and can still pass; LSB 64 with program 0 gives 8192
    // and cannot.
    if (combined > dataOper.getMaximum (position))
        return;
    applyReceivedProgram (channel, combined);
}

void MidiCntrState::handlePitchWheel (int channel, int value)
{
    queueShortEvent (ShortEventCode::pitchWheel, channel, 0, value & 0x3FFF);
}

int MidiCntrState::getKeyState (int note) const noexcept
{
    return (note >= 0 && note < 128) ? (int) keyStates[(size_t) note].load (std::memory_order_relaxed) : 0;
}

void MidiCntrState::clearKeyStatesOnPrepare()
{
    const juce::ScopedLock sl (hubLock);
    for (auto& k : keyStates)
        k.store (0);
    pendingMidi.clear();
}

void MidiCntrState::clearKeyStatesOnRelease()
{
    clearKeyStatesOnPrepare();
}

int MidiCntrState::getChannelBankLsb (int channel) const noexcept
{
    return (channel >= 0 && channel < 16) ? channelBankLsb[(size_t) channel] : 0;
}

int MidiCntrState::getChannelProgram (int channel) const noexcept
{
    return (channel >= 0 && channel < 16) ? channelProgram[(size_t) channel] : 0;
}

int MidiCntrState::getChannelLastProgram (int channel) const noexcept
{
    return (channel >= 0 && channel < 16) ? channelLastProgram[(size_t) channel].load() : 0;
}

void MidiCntrState::noteChannelProgram (int channel, int program) noexcept
{
    if (channel >= 0 && channel < 16)
        channelLastProgram[(size_t) channel].store (program);
}

int MidiCntrState::getCombinedProgram (int channel) const noexcept
{
    // LSB 2 and program 5 give 2 * 128 + 5 = 261. A channel outside 0-15 gives 0, since both
    // getters do.
    return getChannelProgram (channel) + 128 * getChannelBankLsb (channel);
}

void MidiCntrState::closeMidiPorts()
{
    closeInputPort();
    closeOutputPort();
}

//==============================================================================
int MidiCntrState::clampedSlotValue (int position) const noexcept
{
    const int v = dataOper.getValue (position);
    // Slot numbers count from 1, so a stored 0 or a negative value is read as slot 1.
    return v <= 0 ? 1 : v;
}

int MidiCntrState::getZoneProgram (int zone) const noexcept
{
    if (zone < 0 || zone > 15)
        return 1;
    return clampedSlotValue (DATA_OPER::channelParamPosition (zone, DATA_OPER::zoneProgramParam));
}

// The three FX chain slots of a zone are its channel parameters 0, 3 and 6. A zone outside 0-15
// gives 1, just as a stored 0 does.
int MidiCntrState::getZoneFxChainSlot1 (int zone) const noexcept
{
    return (zone < 0 || zone > 15) ? 1 : clampedSlotValue (DATA_OPER::channelParamPosition (zone, 0));
}

int MidiCntrState::getZoneFxChainSlot2 (int zone) const noexcept
{
    return (zone < 0 || zone > 15) ? 1 : clampedSlotValue (DATA_OPER::channelParamPosition (zone, 3));
}

int MidiCntrState::getZoneFxChainSlot3 (int zone) const noexcept
{
    return (zone < 0 || zone > 15) ? 1 : clampedSlotValue (DATA_OPER::channelParamPosition (zone, 6));
}

int MidiCntrState::getCurrentMulti() const noexcept
{
    return clampedSlotValue (DATA_OPER::currentMultiPosition);
}

juce::String MidiCntrState::getParameterName (int position) const
{
    if (!DATA_OPER::isValidPosition (position))
        return {};
    const auto channelText = " Ch." + juce::String (dataOper.getZone (position) + 1);
    switch (dataOper.getGroup (position))
    {
        case ParamGroup::ChannelParams:
            return getParameterShortName (position) + channelText;
        case ParamGroup::ReceivedControllers:
            return getParameterShortName (position) + channelText;
        case ParamGroup::GlobalParams:
            return getParameterShortName (position);
    }
    return {};
}

juce::String MidiCntrState::getParameterShortName (int position) const
{
    if (!DATA_OPER::isValidPosition (position))
        return {};
    // For channel and global parameters the name id is a number in text form that root turns into
    // a name; for received controllers it is the name itself, and an empty one falls back to the
    // number, as in "MIDI 74".
    const auto nameId = dataOper.getNameId (position);
    switch (dataOper.getGroup (position))
    {
        case ParamGroup::ChannelParams:
            return rootLinks.mixerParameterName != nullptr
                       ? rootLinks.mixerParameterName (nameId.getIntValue())
                       : juce::String();
        case ParamGroup::ReceivedControllers:
            return nameId.isEmpty() ? "MIDI " + juce::String (dataOper.getSubIndex (position)) : nameId;
        case ParamGroup::GlobalParams:
            return rootLinks.playModeParameterName != nullptr
                       ? rootLinks.playModeParameterName (nameId.getIntValue())
                       : juce::String();
    }
    return {};
}

juce::String MidiCntrState::getParameterValueText (int position, int value) const
{
    if (!DATA_OPER::isValidPosition (position) || rootLinks.getValueText == nullptr)
        return {};
    return rootLinks.getValueText (getParameterDisplayFormat (position), value);
}

int MidiCntrState::getParameterDisplayFormat (int position) const
{
    const int format = dataOper.getDisplayFormat (position);
    // Only the aux sends need more than the fixed format, and finding theirs reads root's edit
    // objects, which is done on the message thread only. Other threads get the fixed format.
    if (dataOper.getGroup (position) != ParamGroup::ChannelParams ||
        !juce::MessageManager::existsAndIsCurrentThread())
        return format;
    const int k = dataOper.getSubIndex (position);
    if (k != DATA_OPER::aux1SendParam && k != DATA_OPER::aux2SendParam)
        return format;
    const auto* edit = root->getProgramEdit (dataOper.getZone (position));
    if (edit == nullptr)
        return format;
    // How a send value reads depends on the aux type in the zone's program edit, so that type
    // picks the text table.
    const int auxType = k == DATA_OPER::aux1SendParam ? edit->getAux1Type() : edit->getAux2Type();
    return ObjProgramEditClass::sendReadingFor (auxType).textId;
}

int MidiCntrState::showParameterValueMenu (int position)
{
    if (!DATA_OPER::isValidPosition (position) || rootLinks.showValueMenu == nullptr)
        return 0;
    return rootLinks.showValueMenu (dataOper.getDisplayFormat (position), dataOper.getMinimum (position),
                                    dataOper.getMaximum (position));
}

//==============================================================================
void MidiCntrState::setCurrentChannel (int channel) noexcept
{
    if (channel >= 0 && channel < 16)
        currentChannel = channel + 1;
}

int MidiCntrState::getTimingDelay (int index) const noexcept
{
    // Reads only atomics, so it needs no lock. A timing mode of 100 or more gives no delay, and
    // neither does an index that has not been published.
    if (timingMode.load() >= 100 || index < 0 || index >= numTimingDelays.load())
        return 0;
    return timingDelays[(size_t) index].load (std::memory_order_relaxed);
}

void MidiCntrState::publishTimingDelays() noexcept
{
    const int count = juce::jmin (maxTimingDelays, timingTable.size());
    for (int i = 0; i < count; ++i)
        timingDelays[(size_t) i].store (timingTable.getUnchecked (i), std::memory_order_relaxed);
    // Stored after the entries, so a reader that sees a larger count also finds the added entries
    // filled in.
    numTimingDelays.store (count);
}

int MidiCntrState::charToNameByte (const juce::String& text)
{
    if (text.length() != 1)
        return 32;
    const auto code = (int) text[0];
    // Codes outside 20-159 become a space: "A" gives 65, a letter with code 233 gives 32.
    return (code >= 20 && code <= 159) ? code : 32;
}

juce::String MidiCntrState::getPaddedArrangementName()
{
    // Pads the stored name itself, not a copy. A name of 5 characters gains 19 spaces; one longer
    // than 24 keeps its length.
    while (arrangementName.length() < 24)
        arrangementName << " ";
    return arrangementName;
}

juce::Array<int> MidiCntrState::getArrangementNameAndValues() const
{
    juce::Array<int> result;
    // Adds exactly 24 entries, since places past the end of the name become spaces; the value of
    // position p therefore stands at index 24 + p.
    for (int i = 0; i < 24; ++i)
        result.add (charToNameByte (arrangementName.substring (i, i + 1)));
    for (int p = 0; p < DATA_OPER::numPositions; ++p)
        result.add (dataOper.getValue (p));
    return result;
}

bool MidiCntrState::saveAllOnExit()
{
    // Both saves run before their results are combined: joined directly with &&, a failed settings
    // save would skip the caches.
    const bool settingsSaved = saveSettings();
    const bool cachesSaved = saveObjectCaches();
    closeMidiPorts();
    return settingsSaved && cachesSaved;
}
