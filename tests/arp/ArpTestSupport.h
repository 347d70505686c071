#pragma once

// The arpeggiator editor's tests: a hub on the simulated instrument, the edit context written as an
// owner writes it, and the bank of arpeggiator presets filled from records made in the test.

#include "MIDI_Engine/WireTestSupport.h"
#include "arp/ArpControls.h"
#include "instrument/MakerProtocol.h"
#include "objects/ObjSecondaryBanks.h"
#include "support/ArpRecordBuilder.h"
#include "support/PictureSheet.h"
#include "widgets/QorCont.h"

class ArpOnWire : public HubOnWire
{
protected:
    void SetUp() override
    {
        HubOnWire::SetUp();
        sentBy ([] {}); // what the hub sent while it started is not the test's
    }

    void setContext (int context, int index)
    {
        hub->arpEditContext = (juce::uint8) context;
        hub->arpEditIndex = (juce::uint8) index;
    }

    // Presets at the given numbers, the bank's frames up to lastNumber.
    void loadPresets (const std::map<int, juce::MemoryBlock>& objects, int lastNumber)
    {
        root().arpBank.bank.load (ObjArpClass::typeCode,
                                  testutil::bankData (ObjArpClass::typeCode, objects, lastNumber), 1,
                                  lastNumber, true);
    }

    // The request for the arpeggiator of a context, as the instrument hears it.
    static Bytes programArpRequest (int channel)
    {
        return {
            0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x00, 0x00, (juce::uint8) channel, 0x06, 0x00, 0x00, 0xF7
        };
    }
    static Bytes zoneArpRequest (int zone)
    {
        return { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x02, (juce::uint8) zone, 0x00, 0xF7 };
    }

    static std::vector<Bytes> concat (std::initializer_list<std::vector<Bytes>> parts)
    {
        std::vector<Bytes> all;
        for (const auto& p : parts)
            all.insert (all.end(), p.begin(), p.end());
        return all;
    }
};

#include "support/SimulatedInstrument.h"

// The instrument's answers with an arpeggiator: the program edit buffer's block (class 2, block kind
// 6) and a setup zone's block (class 11, block kind 2), each packed 7-in-8.
inline Bytes programArpAnswer (int channel, const juce::MemoryBlock& block)
{
    return testutil::SimulatedInstrument::blockAnswer (maker::messageClass::program, channel,
                                                       maker::programKind::part6, 0, block);
}
inline Bytes zoneAnswer (int zone, const juce::MemoryBlock& zoneBlock)
{
    return testutil::SimulatedInstrument::blockAnswer (maker::messageClass::setup, 0, maker::setupKind::zone,
                                                       zone, zoneBlock);
}

// A mouse event at a point of a component, as its own press handler would get it.
inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<int> at, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(),
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now,
                             at.toFloat(), now, clicks, false);
}
