/*
 * Keeps at most one input and one output port open and turns outgoing MIDI into timed entries of
 * the send queue. The device lists are rebuilt around the entries already known and are addressed
 * by index, so opening, closing and removing must keep the current index, the open flag and the
 * queue's output in step. Sends return early while no output is open. The channel helpers check
 * and mask their arguments before sendSingle queues the message.
 */
#include "MIDI_Folder/MIDI_PORTS_IO.h"

namespace
{
bool sameDevice (const juce::MidiDeviceInfo& a, const juce::MidiDeviceInfo& b)
{
    return a.name == b.name && a.identifier == b.identifier;
}

// The send queue compares due times with this same clock, so times from another clock would go out
// at the wrong moment.
double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}
} // namespace

MIDI_PORTS_Control::MIDI_PORTS_Control (MidiDeviceServices& s)
    : services (s)
{
}

MIDI_PORTS_Control::~MIDI_PORTS_Control()
{
    closeDevice (true, currentInputIndex);
    // Messages already due still go out while the output closes; those scheduled for later are
    // dropped.
    closeDevice (false, currentOutputIndex);
    sender.setOutput (nullptr);
    inputDevices.clear();
    outputDevices.clear();
}

juce::Array<juce::MidiDeviceInfo> MIDI_PORTS_Control::available (bool isInput)
{
    return isInput ? services.getInputs() : services.getOutputs();
}

void MIDI_PORTS_Control::refreshNames (bool isInput)
{
    auto& names = isInput ? inputNames : outputNames;
    names.clear();
    for (const auto& d : available (isInput))
        names.add (d.name);
}

void MIDI_PORTS_Control::getInputDeviceNames (juce::StringArray& names)
{
    refreshNames (true);
    names = inputNames;
}

void MIDI_PORTS_Control::getOutputDeviceNames (juce::StringArray& names)
{
    refreshNames (false);
    names = outputNames;
}

bool MIDI_PORTS_Control::hasDeviceListChanged (const juce::Array<juce::MidiDeviceInfo>& devices,
                                               bool isInput) const
{
    const auto& list = getDeviceList (isInput);
    if (devices.size() != list.size())
        return true;
    // Position counts: the same two devices in swapped order report a change, which lets
    // updateDeviceList put the indexes right.
    for (int i = 0; i < devices.size(); ++i)
        if (!sameDevice (devices.getReference (i), list.getUnchecked (i)->deviceInfo))
            return true;
    return false;
}

MidiDeviceListEntry::Ptr MIDI_PORTS_Control::findDevice (const juce::MidiDeviceInfo& device,
                                                         bool isInput) const
{
    for (auto* entry : getDeviceList (isInput))
        if (sameDevice (entry->deviceInfo, device))
            return entry;
    return nullptr;
}

void MIDI_PORTS_Control::updateDeviceList (bool isInput)
{
    const auto devices = available (isInput);
    if (!hasDeviceListChanged (devices, isInput))
        return;

    auto& list = isInput ? inputDevices : outputDevices;
    auto& current = isInput ? currentInputIndex : currentOutputIndex;
    // Taken before anything closes, because closeDevice can reset the index and the rebuild can
    // move the entry to another place.
    MidiDeviceListEntry::Ptr currentEntry = (current >= 0 && current < list.size()) ? list[current] : nullptr;

    juce::ReferenceCountedArray<MidiDeviceListEntry> newList;
    for (const auto& d : devices)
    {
        // Reusing the known entry keeps its open port alive across the rebuild. Of two devices
        // with equal name and identifier, the second finds an entry already in newList and gets a
        // fresh one, so no entry stands in the list twice.
        auto entry = findDevice (d, isInput);
        if (entry == nullptr || newList.contains (entry.get()))
            entry = new MidiDeviceListEntry (d);
        newList.add (entry);
    }

    // A device that is gone is closed properly, so no flag or sender keeps pointing at it.
    for (int i = 0; i < list.size(); ++i)
        if (!newList.contains (list.getObjectPointerUnchecked (i)))
            closeDevice (isInput, i);

    list.swapWith (newList);

    // The device that stays open keeps being the current one at its new place.
    current = currentEntry != nullptr ? list.indexOf (currentEntry.get()) : -1;
}

void MIDI_PORTS_Control::closeUnpluggedDevices (const juce::Array<juce::MidiDeviceInfo>& devices,
                                                bool isInput)
{
    auto& list = isInput ? inputDevices : outputDevices;
    auto& current = isInput ? currentInputIndex : currentOutputIndex;
    // Runs from the end so that a removal does not shift the entries still to be visited. Unlike
    // updateDeviceList, this adds no new devices.
    for (int i = list.size(); --i >= 0;)
    {
        bool present = false;
        for (const auto& d : devices)
            present = present || sameDevice (d, list.getUnchecked (i)->deviceInfo);
        if (present)
            continue;
        // Must come before the removal, since closeDevice finds the entry by its index.
        closeDevice (isInput, i);
        list.remove (i);
        // With current at 3, removing place 1 makes it 2, so it still names the same entry.
        if (current == i)
            current = -1;
        else if (current > i)
            --current;
    }
}

void MIDI_PORTS_Control::closeDevice (bool isInput, int deviceIndex)
{
    auto& list = isInput ? inputDevices : outputDevices;
    if (deviceIndex < 0 || deviceIndex >= list.size())
        return;
    auto* entry = list.getObjectPointerUnchecked (deviceIndex);
    // A closed device is no longer the current one: the index names the port open now, and the
    // set-up page shows NONE where none is.
    auto& current = isInput ? currentInputIndex : currentOutputIndex;
    if (isInput)
    {
        if (entry->inDevice == nullptr)
            return;
        entry->inDevice->stop();
        entry->inDevice.reset();
        if (deviceIndex == current)
            inputOpen = false;
    }
    else
    {
        if (entry->outDevice == nullptr)
            return;
        if (deviceIndex == current)
        {
            // The flag falls first to stop new sends, then the queue finishes what was due and
            // lets go of the port. Only after that is the handle reset below, so the port closes
            // on this thread and not on the sending one.
            outputOpen = false;
            sender.setOutput (nullptr);
        }
        entry->outDevice.reset();
    }
    if (deviceIndex == current)
        current = -1;
}

bool MIDI_PORTS_Control::openDevice (bool isInput, int deviceIndex, juce::MidiInputCallback* callback)
{
    auto& current = isInput ? currentInputIndex : currentOutputIndex;
    // Only one device per direction is open: the previous one closes first.
    closeDevice (isInput, current);
    current = -1;
    if (isInput)
        inputOpen = false;
    else
        outputOpen = false;

    auto& list = isInput ? inputDevices : outputDevices;
    // The previous port is closed by now, so an index outside the list leaves this direction with
    // nothing open.
    if (deviceIndex < 0 || deviceIndex >= list.size())
        return false;
    auto* entry = list.getObjectPointerUnchecked (deviceIndex);

    if (isInput)
    {
        if (entry->inDevice != nullptr)
            entry->inDevice.reset();
        entry->inDevice = services.openInput (entry->deviceInfo.identifier, callback);
        if (entry->inDevice == nullptr)
            return false;
        entry->inDevice->start();
        inputOpen = true;
    }
    else
    {
        if (entry->outDevice != nullptr)
            entry->outDevice.reset();
        entry->outDevice = services.openOutput (entry->deviceInfo.identifier);
        if (entry->outDevice == nullptr)
            return false;
        // The queue drops whatever it is given while it has no output, so the output is set before
        // the flag lets senders through.
        sender.setOutput (entry->outDevice);
        outputOpen = true;
    }
    current = deviceIndex;
    return true;
}

//==============================================================================
void MIDI_PORTS_Control::sendNow (const juce::MidiBuffer& buffer)
{
    if (!outputOpen)
        return;
    // One start time for the whole buffer keeps the spacing of its events; sample positions are
    // added as milliseconds here.
    const auto start = nowMs();
    for (const auto meta : buffer)
        sender.add (start + meta.samplePosition, meta.getMessage());
}

void MIDI_PORTS_Control::sendDelayed (const juce::MidiBuffer& buffer, int delayMs, double samplesPerSecond)
{
    if (!outputOpen)
        return;
    // Without a usable rate, each sample counts as one millisecond. At 44100 samples per second
    // and a delay of 20, position 441 falls due 30 ms from now.
    const auto rate = samplesPerSecond > 0 ? samplesPerSecond : 1000.0;
    const auto start = nowMs() + delayMs;
    for (const auto meta : buffer)
        sender.add (start + meta.samplePosition * 1000.0 / rate, meta.getMessage());
}

void MIDI_PORTS_Control::sendDelayedFromAudioThread (const juce::MidiBuffer& buffer, int delayMs,
                                                     double samplesPerSecond) noexcept
{
    if (!outputOpen)
        return;
    const auto rate = samplesPerSecond > 0 ? samplesPerSecond : 1000.0;
    const auto start = nowMs() + delayMs;
    // Hands over the raw bytes, because building a MidiMessage can allocate. An event the queue
    // refuses, such as one that finds the ring full, is counted as dropped and the loop goes on.
    for (const auto meta : buffer)
        sender.addFromAudioThread (start + meta.samplePosition * 1000.0 / rate, meta.data, meta.numBytes);
}

void MIDI_PORTS_Control::sendMessageAt (const juce::MidiMessage& message, int samplePosition, int delayMs,
                                        double)
{
    if (!outputOpen)
        return;
    sender.add (samplePosition > 0 ? nowMs() + delayMs : nowMs(), message);
}

void MIDI_PORTS_Control::sendFilteredMessage (const juce::MidiMessage& message)
{
    if (message.isController())
    {
        const auto n = message.getControllerNumber();
        // Holds back NRPN selection (99 and 98) and data entry (6 and 38); other controllers pass.
        if (n == 99 || n == 98 || n == 6 || n == 38)
            return;
    }
    sendSingle (message);
}

void MIDI_PORTS_Control::sendSingle (const juce::MidiMessage& message)
{
    if (outputOpen)
        sender.add (nowMs(), message);
}

void MIDI_PORTS_Control::sendSysexBlock (const juce::MemoryBlock& message)
{
    if (!outputOpen)
        return;
    const auto size = (int) message.getSize();
    if (size < 2 || (juce::uint8) message[0] != 0xF0 || (juce::uint8) message[(size_t) size - 1] != 0xF7)
        return;

    // Works on a copy, so the caller's block stays as it was. An inner byte with its top bit set
    // would read as a status byte and break the message off; an inner F7 becomes 77.
    juce::MemoryBlock wire (message);
    auto* bytes = static_cast<juce::uint8*> (wire.getData());
    for (int i = 1; i < size - 1; ++i)
        bytes[i] &= 0x7F;

    // A block of 256 bytes goes as one message; one of 600 leaves as pieces of 256, 256 and 88.
    if (size <= MidiSendQueue::sysexPieceSize)
        sender.add (nowMs(), juce::MidiMessage (bytes, size));
    else
        sender.addLongSysex (nowMs(), wire);
}

void MIDI_PORTS_Control::sendSysex (const juce::MemoryBlock& payload)
{
    juce::MemoryBlock message;
    const juce::uint8 head[] = { 0xF0, 0x07, 0x46, 0x08, (juce::uint8) (deviceId & 0x7F) };
    message.append (head, sizeof (head));
    message.append (payload.getData(), payload.getSize());
    const juce::uint8 end = 0xF7;
    message.append (&end, 1);
    sendSysexBlock (message);
}

void MIDI_PORTS_Control::sendProgramSelect (int a, int b, int c)
{
    // The values 1, 2, 3 leave as F0 07 46 08 00 20 01 02 03 F7.
    const juce::uint8 payload[] = { 0x20, (juce::uint8) a, (juce::uint8) b, (juce::uint8) c };
    sendSysex (juce::MemoryBlock (payload, sizeof (payload)));
}

//==============================================================================
bool MIDI_PORTS_Control::channelMessageAllowed (int channel) const noexcept
{
    // The range is settled here because wireChannel only turns 0 into 1 and passes other values on
    // unchanged.
    return outputOpen && channel >= 0 && channel <= 16;
}

namespace
{
int wireChannel (int channel)
{
    return channel == 0 ? 1 : channel;
}
juce::uint8 data7 (int v)
{
    return (juce::uint8) (v & 0x7F);
}
} // namespace

void MIDI_PORTS_Control::sendController (int channel, int controller, int value)
{
    if (channelMessageAllowed (channel))
        sendSingle (
            juce::MidiMessage::controllerEvent (wireChannel (channel), data7 (controller), data7 (value)));
}

void MIDI_PORTS_Control::sendNoteOn (int channel, int note, int velocity)
{
    // Velocity is clamped while the note number wraps: 130 becomes velocity 127 but note 2.
    if (channelMessageAllowed (channel))
        sendSingle (juce::MidiMessage::noteOn (wireChannel (channel), data7 (note),
                                               (juce::uint8) juce::jlimit (0, 127, velocity)));
}

void MIDI_PORTS_Control::sendNoteOff (int channel, int note)
{
    if (channelMessageAllowed (channel))
        sendSingle (juce::MidiMessage::noteOff (wireChannel (channel), data7 (note), (juce::uint8) 0));
}

void MIDI_PORTS_Control::sendPitchWheel (int channel, int value)
{
    // The wheel has fourteen bits, 0 to 16383 with its centre at 8192; 16384 would wrap to 0.
    if (channelMessageAllowed (channel))
        sendSingle (juce::MidiMessage::pitchWheel (wireChannel (channel), value & 0x3FFF));
}

void MIDI_PORTS_Control::sendPolyAftertouch (int channel, int note, int value)
{
    if (channelMessageAllowed (channel))
        sendSingle (juce::MidiMessage::aftertouchChange (wireChannel (channel), data7 (note), data7 (value)));
}

void MIDI_PORTS_Control::sendChannelPressure (int channel, int value)
{
    if (channelMessageAllowed (channel))
        sendSingle (juce::MidiMessage::channelPressureChange (wireChannel (channel), data7 (value)));
}

void MIDI_PORTS_Control::sendProgramChange (int channel, int program)
{
    // A program outside 0 to 127 sends nothing, where the other helpers would mask or clamp it.
    if (channelMessageAllowed (channel) && program >= 0 && program < 128)
        sendSingle (juce::MidiMessage::programChange (wireChannel (channel), program));
}
