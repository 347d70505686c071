#pragma once

#include "program_edit/ControlTable.h"
#include "widgets/PanelEventWord.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;
class QorCont;

// One pad of the drum-pad page: its eight keys and, while the velocity mode is "Per Note", its
// eight velocities. Every field sends its edit to the instrument at once, and the pad block of the
// channel the pad shows keeps it; the pad number is not part of the address, so Key k of every pad
// sends the same parameter.
class Pad_Cntrol : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int numKeys = 8;
    static constexpr int numControls = 2 * numKeys;
    static constexpr int tileWidth = 218, tileHeight = 276;
    static constexpr int keyCaptionOffset = 40, velocityCaptionOffset = 50;
    static constexpr juce::uint32 titleColour = 0xffdddddd;
    // Words of this kind travel up like data-entry requests (no control posts one today).
    static constexpr int kindPassedOn = 18;

    // The row of control i: Key 1-8 (0-7) and Velocity 1-8 (8-15).
    static ControlSpec controlSpec (int i);

    Pad_Cntrol (int padIndex, MidiCntrState& hub);
    ~Pad_Cntrol() override;

    // Reloads the sixteen fields from the channel's pad block.
    void refresh (int channel);
    // A velocity mode below 0 ("Per Note") shows the velocity fields.
    void setVelocityVisible (int velocityMode);

    int getPadIndex() const noexcept { return pad; }
    bool areVelocitiesShown() const noexcept { return velocitiesShown; }
    QorCont& getControl (int i) const { return *controls[i]; }
    QorCont* getControlOrNull (int i) const noexcept { return controls[i]; }
    int getDataEntryControl() const noexcept { return dataEntryControl; }
    juce::Array<PanelEventWord> takeWords() { return events.takeAll(); }

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    MidiCntrState& hub;
    const int pad;
    juce::OwnedArray<QorCont> controls;
    PanelEventList events;
    int dataEntryControl = -1;
    int shownChannel = 0; // the channel whose pad block the pad shows
    bool velocitiesShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Pad_Cntrol)
};
