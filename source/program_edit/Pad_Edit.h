#pragma once

#include "program_edit/ControlTable.h"
#include "widgets/PanelEventWord.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;
class GvtBut;
class LscrollClass;
class Pad_Cntrol;
class QorCont;

// The drum-pad page of the program editor: the five values that hold for the whole program and
// the 16 pads with their keys and velocities. It shows the pad block the instrument sent for the
// edited channel and sends every edit at once; the edited channel's pad block keeps each edit as
// it is sent. Its owner deletes it when its EXIT is pressed.
class Pad_Edit : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    enum Control
    {
        padsControl,
        padsChannel,
        padsProgram,
        velocityMode,
        singlePadMode,
        numControls
    };
    static const ControlSpec controlTable[numControls];
    static const int captionOffsets[numControls];

    static constexpr int numPads = 16;
    static constexpr int exitId = 1111;
    static constexpr int scrollStep = 50;
    static constexpr int headerHeight = 160; // the part a rule repaints
    static constexpr juce::uint32 backgroundColour = 0xff191919;
    static constexpr juce::uint32 titleColour = 0xffdddddd;
    // Data-entry codes of the pads' fields: 1000 + 100 x pad + field.
    static constexpr int firstPadCode = 1000, padCodeStep = 100;

    explicit Pad_Edit (MidiCntrState& hub);
    ~Pad_Edit() override;

    // Stores the design origin ((w - 950) / 2, 20) and the size, then sets the bounds.
    void setPageBounds (float scale, int x, int y, int w, int h);
    // Reloads every field from the channel's pad block and applies the visibility rules.
    void refresh (int channel);

    // Where the pads lie for a scroll position: the top of pad row `row` (0-3) and the x of column
    // `column` (0-3).
    static int padRowY (int scrollPosition, int row) noexcept;
    static int padColumnX (int column) noexcept { return 12 + 224 * column; }
    void placePads (int scrollPosition);

    // The control a data-entry code names: 0-4 the page's own, 1000 + 100 x pad + field a pad's;
    // null for any code outside the page's fields.
    QorCont* controlForCode (int code) const;

    GvtBut& getExitButton() const { return *exitButton; }
    LscrollClass& getScrollStrip() const { return *scrollStrip; }
    QorCont& getControl (int i) const { return *controls[i]; }
    Pad_Cntrol& getPad (int p) const { return *pads[p]; }
    int getDataEntryCode() const noexcept { return dataEntryCode; }
    juce::Point<int> getDesignOrigin() const noexcept { return designOrigin; }
    juce::Array<PanelEventWord> takeWords() { return events.takeAll(); }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    void applyPadsControlRule();
    void applyPadsChannelRule();
    void applyVelocityModeRule();
    void onControlWords (int index);
    void onPadWords (int pad);
    void keepInPadBlock (int id, int value);

    MidiCntrState& hub;
    juce::OwnedArray<QorCont> controls;
    juce::OwnedArray<Pad_Cntrol> pads;
    std::unique_ptr<LscrollClass> scrollStrip;
    std::unique_ptr<GvtBut> exitButton;
    PanelEventList events;
    int dataEntryCode = -1;
    int shownChannel = 0; // the channel whose pad block the page shows
    juce::Point<int> designOrigin;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Pad_Edit)
};
