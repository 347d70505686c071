#pragma once

// The fixture of the setup page tests: a hub over the simulated instrument whose setup edit buffer
// holds a setup of four zones with a full controller list (25 entries) and switch list (46 entries)
// in every zone, and what a call sends as the instrument hears it.

#include "MIDI_Engine/WireTestSupport.h"

#include "objects/ObjMultiClass.h"
#include "support/PictureSheet.h"
#include "support/SetupRecordBuilder.h"
#include "widgets/QorCont.h"
#include "widgets/WidgetTestSupport.h"

class SetupPagesOnWire : public HubOnWire
{
protected:
    static constexpr int zones = 4;
    static constexpr int controllerEntries = 25;
    static constexpr int switchEntries = 46;
    // Zone 3's wheel controllers (0-2) are off: their entries are the instrument's short form.
    static constexpr int zoneWithWheelsOff = 3;

    void SetUp() override
    {
        HubOnWire::SetUp();
        auto descriptions = testutil::defaultZones (zones);
        for (auto& d : descriptions)
        {
            d.controllerModes.assign (controllerEntries, 0);
            d.switchModes.assign (switchEntries, 0);
        }
        for (int c = 0; c < 3; ++c)
            descriptions[zoneWithWheelsOff].controllerModes[(size_t) c] = 0xFF;
        buffer().loadRecord (testutil::buildSetup ("Controllers", descriptions).record);
        ASSERT_EQ (buffer().indexZones(), zones);
        sentBy ([] {});
    }

    ObjMultiClass& buffer() { return *root().multiEdit; }

    void setField (int command, int zone, int index, int value)
    {
        buffer().setParamByCommand (command, zone, index, value);
    }

    // A change made by the user on a box, with its change message delivered to the listeners.
    static void change (QorCont& box, int value)
    {
        box.setValueFromUser (value);
        box.dispatchPendingMessages();
    }

    // The seven parameter messages on MIDI channel 1, with the value's two halves as the instrument
    // reads them.
    static std::vector<Bytes> group (int a1, int zone, int a3, int a4, int a5, int high, int low)
    {
        return { cc (1, 110, a1), cc (1, 111, zone), cc (1, 112, a3), cc (1, 113, a4),
                 cc (1, 114, a5), cc (1, 118, high), cc (1, 119, low) };
    }

    // A setup request for the edit buffer: F0 07 46 08 dev 0B 00 00 00 kind zone 00 F7.
    Bytes setupRequest (int kind, int zone) const
    {
        const auto device = (juce::uint8) hub->getPortControl()->getDeviceId();
        return { 0xF0, 0x07, 0x46, 0x08, device, 0x0B, 0, 0, 0, (juce::uint8) kind, (juce::uint8) zone,
                 0,    0xF7 };
    }

    static std::vector<Bytes> joined (std::initializer_list<std::vector<Bytes>> parts)
    {
        std::vector<Bytes> all;
        for (const auto& p : parts)
            all.insert (all.end(), p.begin(), p.end());
        return all;
    }

    static juce::Image picture (juce::Component& c)
    {
        return testutil::drawWithProgramLook ([&c] { return widgettest::render (c); });
    }
};
