#pragma once

#include "arp/ArpSeq_Beat.h"
#include "arp/ArpSeq_Dur.h"
#include "arp/ArpSeq_Note.h"
#include "arp/ArpSeq_Vel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;

// The step-sequencer editor: a header of step numbers over the four step rows, each with its label
// ("Note:", "Velocity:", "Duration:", "Beat:"). One row is expanded and editable, the others show
// their value boxes. When there are more steps than columns, the rows move sideways as a whole
// (setFirstVisibleStep); the header follows them. The panel sends nothing itself (the rows do) and
// tells its owner nothing.
//
// Vertical layout (layout entries, pixels from the top): 2..3 the header, 4..5 the note row, 6..7
// velocity, 8..9 duration, 10..11 beat, a 20-pixel label gap above each row after the first, and
// the scroll strip from entry 12, 18 pixels high.
class SeqArp_Cont : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int columnWidth = ArpSeqRow::columnWidth;
    static constexpr int maxSteps = ArpSeqRow::maxColumns;
    static constexpr int headerHeight = 34;
    static constexpr int labelGap = 20;
    static constexpr int stripHeight = 18;
    static constexpr juce::uint32 panelColour = 0xff141618;
    static constexpr juce::uint32 headerText = 0xfff5f5f5;
    static constexpr juce::uint32 labelText = 0xffd7d7d7;
    static constexpr juce::uint32 stripBackground = 0xff000000;
    static constexpr juce::uint32 thumbColour = 0xff515151;

    // Region codes of a point of the panel, by its y.
    enum Region
    {
        noRegion = 0,
        noteRegion = 4,
        velocityRegion = 6,
        durationRegion = 8,
        beatRegion = 10,
        stripRegion = 12
    };

    explicit SeqArp_Cont (MidiCntrState& hub);
    ~SeqArp_Cont() override;

    // The count is held to 1..48 (ArpSeqRow::heldStepCount), for the panel and its four rows alike.
    void setStepCount (int n);
    int getStepCount() const noexcept { return stepCount; }
    void setFirstVisibleStep (int step);
    int getFirstVisibleStep() const noexcept { return firstVisibleStep; }
    void expandRow (int region);
    // The region of the expanded row.
    int getExpandedRegion() const noexcept;

    int columnAt (int x) const noexcept;
    int regionAt (int y) const noexcept;
    int thumbWidth() const noexcept;
    // The strip's pixels per hidden step, 0 while every step is visible.
    int stripStepPixels() const noexcept;
    int layoutEntry (int entry) const { return layout[entry]; }

    ArpSeq_Note& getNoteRow() noexcept { return *noteRow; }
    ArpSeq_Vel& getVelocityRow() noexcept { return *velocityRow; }
    ArpSeq_Dur& getDurationRow() noexcept { return *durationRow; }
    ArpSeq_Beat& getBeatRow() noexcept { return *beatRow; }
    ArpSeqRow* rowOfRegion (int region) noexcept;

    void pressAt (int x, int y);
    void dragTo (int x);

    void mouseDown (const juce::MouseEvent& e) override { pressAt (e.x, e.y); }
    void mouseDrag (const juce::MouseEvent& e) override { dragTo (e.x); }
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics& g) override;
    void resized() override {}
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    void buildRows();
    void placeRows (int x);
    int topOf (int region) const noexcept { return layout[region]; }
    int heightOf (int region) const noexcept { return layout[region + 1] - layout[region]; }

    std::unique_ptr<ArpSeq_Note> noteRow;
    std::unique_ptr<ArpSeq_Vel> velocityRow;
    std::unique_ptr<ArpSeq_Dur> durationRow;
    std::unique_ptr<ArpSeq_Beat> beatRow;

    bool pressed = false;
    int stepCount = maxSteps;
    int pressX = 0;
    int pressedRegion = noRegion;
    int thumbStep = 0;
    int firstVisibleStep = 0;
    juce::Array<int> layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeqArp_Cont)
};
