#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class MidiCntrState;
class ObjMultiClass;
class QorCont;
class ZoneKeyClass;
class courtain;

// The zone overview: the first five zones of a setup, one 28-pixel row each, with the zone's
// Program Assign, Key Zone Low, a small keyboard strip lit over the key range, and Key Zone High. A
// zone that is not active (status 1) lies under a dark veil; rows beyond the setup's zone count stay
// empty. Zones after the fifth are not shown.
//
// Two modes:
//   edit mode (the setup selector's preview of the setup edit buffer): the row controls change the
//     setup edit buffer and send their values to the instrument on zone r's address (CC 110 = 5,
//     CC 111 = r, CC 112 = 0, CC 113 = 0, CC 114 = the parameter, MIDI channel 1), after the hub
//     told the instrument the setup shown where it was not (MidiCntrState::tellCurrentSetup);
//     dragging a key strip moves the range and sends both keys; a Low above High (or High below Low)
//     pulls the partner along, and the partner is sent too. The keys go in an order that never
//     leaves the instrument a low key above its high key (keyrangesends): it holds what is shown.
//   select mode (the zone import panel, on a stored setup that is not the edited one): nothing
//     changes and nothing is sent, neither by a press, a drag nor the mouse wheel; a press on a row's
//     key boxes, key strip or veil selects the row: selectedRow is set and the view sends its change
//     message.
class ZonesArray : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int rowCount = 5;
    static constexpr int rowPitch = 28;
    static constexpr juce::uint32 backgroundColour = 0xff10181e;
    static constexpr juce::uint32 labelColour = 0xffdddddd;
    static constexpr juce::uint32 highlightFill = 0x593c5a6a;
    static constexpr juce::uint32 highlightOutline = 0x88ffffff;

    // The zone parameters of a row, by their model index in a zone (read with command 43).
    enum ZoneField
    {
        statusField = 2,
        keyLowField = 17,
        keyHighField = 18,
        programAssignField = 93
    };
    // The zone status that leaves a row unveiled.
    static constexpr int activeStatus = 2;

    // The second flag is kept and has no effect.
    ZonesArray (MidiCntrState& state, bool selectMode, bool spareFlag = false);
    ~ZonesArray() override;

    void setPanelBounds (int x, int y, int w, int h);
    juce::Rectangle<int> getPanelBounds() const noexcept { return panelBounds; }
    // Shows the setup's first five zones (the setup edit buffer in the selector, a stored setup in
    // the zone import panel). Reads the setup; sends nothing.
    void showSetup (ObjMultiClass& setup);
    // Shows the four controls of all five rows again, whatever the zone count.
    void refreshRows();
    // No rows: there is no setup to show (the bank does not hold it).
    void showNoRows();

    // --- the rules, without a window ----------------------------------------------------------
    // The base line of row r.
    static int rowBaseline (int row) noexcept { return rowPitch * row + 10; }
    // Where row r's veil lies while it covers the row.
    static juce::Rectangle<int> veilBounds (int row) noexcept { return { 25, rowPitch * row + 8, 564, 26 }; }
    // The box of row r's number label.
    static juce::Rectangle<int> labelBounds (int row) noexcept { return { 0, rowPitch * row + 8, 18, 28 }; }
    // The highlight of a selected row (select mode).
    static juce::Rectangle<int> highlightBounds (int row) noexcept
    {
        return { -2, rowPitch * row + 8, 600, 24 };
    }

    bool isSelectMode() const noexcept { return selectMode; }
    bool getSpareFlag() const noexcept { return spareFlag; }
    int getZoneCount() const noexcept { return zoneCount; }
    QorCont& getKeyLow (int row) const { return *keyLow[(size_t) row]; }
    QorCont& getKeyHigh (int row) const { return *keyHigh[(size_t) row]; }
    QorCont& getProgramAssign (int row) const { return *programAssign[(size_t) row]; }
    QorCont& getStatus (int row) const { return *status[(size_t) row]; }
    ZoneKeyClass& getKeyStrip (int row) const { return *keyStrips[(size_t) row]; }
    courtain& getCourtain (int row) const { return *courtains[(size_t) row]; }
    // Whether row r's veil covers it.
    bool isVeiled (int row) const;

    // The row last pressed, -1 for none; the owner reads it after the change message and may set
    // it back to -1.
    int selectedRow = -1;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override {}
    void mouseDown (const juce::MouseEvent&) override {}

private:
    void buildRow (int row);
    void selectRow (int row, bool repaintNow);
    void onKeyBoxChanged (int row, bool lowChanged);
    void onKeyStripMoved (int row);
    // Takes the control's words; in edit mode each value it posted goes into the setup shown.
    void sendRowValues (int row, QorCont& control);
    // The row's key range as the boxes show it, to the strip and (in the order keyrangesends gives,
    // from the range shown before) the instrument.
    void sendKeyRange (int row, int oldLow, int oldHigh);
    // One value of zone `row` into the setup shown and to the instrument.
    void sendValue (int row, int field, int value);
    void showRowControls (int row, bool show);

    MidiCntrState& state;
    const bool selectMode;
    const bool spareFlag;
    int zoneCount = 1;
    std::array<std::unique_ptr<courtain>, rowCount> courtains;
    std::array<std::unique_ptr<QorCont>, rowCount> keyLow, keyHigh, programAssign, status;
    std::array<std::unique_ptr<ZoneKeyClass>, rowCount> keyStrips;
    juce::Rectangle<int> panelBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZonesArray)
};
