#pragma once

#include "arp/ArpControls.h"
#include "widgets/PanelEventWord.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;
class QorCont;
class GvtBut;
class LscrollClass;
class SeqArp_Cont;
class ZoneKeyClass;

// The arpeggiator page: 24 parameter controls, the display of the chosen preset, a keyboard strip
// showing the key zone, the step sequencer with its scroll bar, and EXIT. It edits the arpeggiator
// named by the hub's edit context (arpEditContext 1 = the program of channel arpEditIndex,
// 13 = zone arpEditIndex of the setup edit buffer), which it takes into its controls' addresses
// when it is built.
//
// The page keeps no copy of the arpeggiator: every edit is sent by the control itself, and the page
// shows what the instrument sends back (loadFromObjectData), asking for it again after every change
// that alters what it has to show (requestArpData).
//
// It tells its owner only one thing: a control asked for the numeric data-entry panel (a code-19
// word in takeWords(), then a change message; the control is getDataEntryControl()). The owner hears
// EXIT itself (getExitButton()).
class Arp_Cont : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int visibleSteps = 16;
    static constexpr int stepWidth = 54;
    static constexpr int exitCommand = 1111;
    static constexpr juce::uint32 pageColour = 0xff10181e;
    static constexpr juce::uint32 titleColour = 0xffdddddd;
    static constexpr juce::uint32 keyLabelColour = 0xffffffff;
    static constexpr juce::uint32 displayLabelColour = 0xddffffff;
    // Where a loaded step sequence is shown, and the scroll bar under it.
    static constexpr int sequencerX = 14, sequencerY = 130, sequencerHeight = 490;
    static constexpr int scrollBarGap = 10, scrollBarHeight = 30;

    explicit Arp_Cont (MidiCntrState& hub);
    ~Arp_Cont() override;

    // --- data ----------------------------------------------------------------------------------
    // Asks the instrument for the arpeggiator of the edit context (nothing for another context).
    void requestArpData();
    // Shows a received arpeggiator block: control values, mode layout and step rows. Sends nothing.
    void loadFromObjectData (const juce::MemoryBlock& block);

    // --- layouts -------------------------------------------------------------------------------
    void layoutModeOff();
    void layoutModeClassic();
    void layoutModeStepSequencer();
    void placeScrollBar();

    // --- parts ---------------------------------------------------------------------------------
    int getContext() const noexcept { return context; }
    int getIndex() const noexcept { return index; }
    QorCont& getControl (int controlIndex) const;
    QorCont& getPresetDisplay() const noexcept { return *presetDisplay; }
    GvtBut& getExitButton() const noexcept { return *exitButton; }
    SeqArp_Cont& getStepSequencer() const noexcept { return *stepSequencer; }
    LscrollClass& getStepScrollBar() const noexcept { return *stepScrollBar; }
    ZoneKeyClass& getKeyRangeView() const noexcept { return *keyRangeView; }

    // The words for the owner (code 19 only); the list is empty afterwards.
    juce::Array<PanelEventWord> takeWords() { return events.takeAll(); }
    int getDataEntryIndex() const noexcept { return dataEntryIndex; }
    QorCont* getDataEntryControl() const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    void buildControls();
    void placeControls();
    void onControlChanged (int controlIndex);
    void keepSetupEdit (int controlIndex);
    void applyControlRule (int controlIndex);
    // Keeps and sends the key zone the boxes show, the ends that differ from the zone the instrument
    // holds, in an order that never leaves it a low key above its high key; the strip shows it.
    void sendKeyZone (int heldLow, int heldHigh);
    void rerequestOnMode();
    void applyScrollPosition();
    void applyModeLayout (int mode);
    void showShiftControls();
    void showVelocityControls();
    void showDurationControls();
    void showFractionForTempo();
    void repaintKeyLabels();
    void setShown (int controlIndex, bool shown);
    int valueOf (int controlIndex) const;
    bool isSetupContext() const noexcept { return context == arpcontrols::setupZoneContext; }

    MidiCntrState& hub;
    const int context;
    const int index;
    juce::OwnedArray<QorCont> controls;
    std::unique_ptr<QorCont> presetDisplay;
    PanelEventList events;
    int dataEntryIndex = 0;
    std::unique_ptr<ZoneKeyClass> keyRangeView;
    std::unique_ptr<GvtBut> exitButton;
    std::unique_ptr<SeqArp_Cont> stepSequencer;
    std::unique_ptr<LscrollClass> stepScrollBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Arp_Cont)
};
