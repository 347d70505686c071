/*
 * Fills a ControllerPage with twelve Multi_Key rows and hands it their spacing and scrolling.
 */
#include "setup_edit/Setp_KeyTrig.h"

namespace
{
ControllerPage::Layout keyTriggerLayout()
{
    ControllerPage::Layout l;
    l.pitch = Multi_Key::rowHeight;
    l.widthInset = 60;
    l.fill = ControllerPage::Fill::dark;
    l.scrollBar = { 795, 10, 44, 460 };
    // With scrollFactor 2 the full 440 moves the rows 880 pixels, which is 8 rows of 110.
    l.scrollMaximum = 440;
    l.wheelStep = 1;
    l.scrollFactor = 2;
    l.velocityRequests = true;
    return l;
}

constexpr int keyTriggerCount = 12;
constexpr int controllerBeforeKey1 = 17; // key n is controller 17 + n
} // namespace

Setp_KeyTrig::Setp_KeyTrig (MidiCntrState& h)
    : ControllerPage (h, keyTriggerLayout())
{
    // Counts from 1, so Key 1 gets controller 18 and Key 12 gets 29.
    for (int n = 1; n <= keyTriggerCount; ++n)
        addRow (std::make_unique<Multi_Key> (h, "Key " + juce::String (n), controllerBeforeKey1 + n));
    addScrollBar();
}

Setp_KeyTrig::~Setp_KeyTrig() = default;
