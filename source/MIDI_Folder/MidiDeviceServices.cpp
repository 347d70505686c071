/*
 * Hands out the device services in use: the override while one is set, otherwise a single platform
 * instance built on first need.
 */
#include "MIDI_Folder/MidiDeviceServices.h"

#include "MIDI_Folder/JuceMidiDevices.h"

#include <atomic>

namespace
{
std::atomic<MidiDeviceServices*> servicesOverride{ nullptr };
} // namespace

MidiDeviceServices& MidiDeviceServices::getCurrent()
{
    if (auto* s = servicesOverride.load())
        return *s;
    static JuceMidiDevices platformDevices;
    return platformDevices;
}

void MidiDeviceServices::setOverride (MidiDeviceServices* services)
{
    servicesOverride.store (services);
}
