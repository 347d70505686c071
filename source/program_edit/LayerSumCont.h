#pragma once

#include "widgets/PanelEventWord.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;
class ButtonLayerClass;
class LscrollClass;
class QorCont;

// The layer list of the program editor: one row per layer of the channel's program, 50 pixels
// apart, up to 32, with a scroll strip beside them once more than seven layers are shown. The
// strip's thumb shows which part of the layers is in view, and the mouse wheel scrolls the rows
// over the rows, their controls included, as over the strip. A row's request for the data-entry
// panel travels on to the editor.
class LayerSumCont : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int maxRows = 32;
    static constexpr int rowPitch = 50;
    static constexpr int listWidth = 1000, listHeight = 400;
    static constexpr juce::uint32 backgroundColour = 0xff191919;

    explicit LayerSumCont (MidiCntrState& hub);
    ~LayerSumCont() override;

    // A layer count as the list uses it: record byte 60 held to 0..32.
    static int usableLayerCount (int count) noexcept { return juce::jlimit (0, maxRows, count); }
    // The scroll strip's maximum for a layer count (0 while every row fits).
    static int scrollMaximumFor (int count) noexcept;

    // Shows and loads one row per layer of the channel's program and hides the rest; the strip
    // follows the count (a count the instrument sent with its answer included), keeping the rows'
    // place where the shorter list still has it.
    void loadFromProgram (int channel);
    // Back to the top; the scroll strip shows with more than seven layers.
    void setLayerCount (int count);
    // Row i at y = 50 i - offset.
    void scrollTo (int offset);

    int getScrollOffset() const noexcept { return scrollOffset; }
    ButtonLayerClass& getRow (int i) const { return *rows[i]; }
    LscrollClass& getScrollBar() const { return *scrollBar; }
    // The control that posted the last forwarded data-entry word (null before the first).
    QorCont* getCurrentControl() const;
    int getCurrentRow() const noexcept { return currentRow; }
    juce::Array<PanelEventWord> takeWords() { return events.takeAll(); }

    void paint (juce::Graphics& g) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    // The wheel anywhere over a row reaches the list (the rows' controls pass it on): it turns the
    // strip.
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

private:
    // The strip shown for more than seven layers, with its maximum and its thumb's share.
    void showStripFor (int count);

    MidiCntrState& hub;
    juce::OwnedArray<ButtonLayerClass> rows;
    std::unique_ptr<LscrollClass> scrollBar;
    int scrollOffset = 0;
    int currentRow = -1;
    PanelEventList events;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LayerSumCont)
};
