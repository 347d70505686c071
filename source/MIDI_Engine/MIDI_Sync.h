#pragma once

#include "widgets/RateSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// A small panel for the MIDI output timing block of the settings: it shows the sample rate, lets the
// user pick a latency preset ("USER", "SMALL", "MEDIUM", "LARGE") and, for the user preset, set the
// output delay of the current rate with a RateSlider. Every user change ends with a change message;
// the owner then reads the preset and the delay table.
//
// The delay table has a place for each sample-rate code 0-5 and, at index 6, for buffer-range mode.
// Indexes outside the table the owner gave are never read or written.
class MIDI_Sync : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int bufferRangeMode = 1;
    static constexpr int bufferRangeIndex = 6;
    static constexpr int userPreset = 400;

    MIDI_Sync();
    ~MIDI_Sync() override;

    // Takes the owner's values. The rate is a sample-rate code (0-5); other values leave the rate
    // index as it was and show no rate text.
    void setup (int mode, int preset, double rate, const juce::Array<int>& delays);

    // A choice in the preset menu (400-403); anything else, such as a dismissed menu, changes nothing.
    void choosePreset (int preset);
    // A choice in the sample-rate menu (items 1-6); anything else changes nothing.
    void chooseRate (int item);

    // Remembers the size, sets the bounds and shows the panel.
    void placement (int x, int y, int w, int h);

    static juce::String sampleRateText (int code);
    static juce::String presetText (int preset);
    static juce::PopupMenu presetMenu();
    static juce::PopupMenu sampleRateMenu();

    int getMode() const noexcept { return mode; }
    int getPreset() const noexcept { return preset; }
    int getRateIndex() const noexcept { return rateIndex; }
    const juce::Array<int>& getDelays() const noexcept { return delays; }
    juce::String getPresetLabelText() const;
    juce::String getRateLabelText() const;
    bool isPresetLabelShown() const;
    bool isDelayShown() const;
    RateSlider& getDelaySlider() noexcept { return delaySlider; }

    void paint (juce::Graphics& g) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    class Label;

private:
    void showDelay (bool show);
    void showStoredDelay();
    void showPresetMenu();

    std::unique_ptr<Label> presetLabel;
    std::unique_ptr<Label> rateLabel;
    RateSlider delaySlider;
    juce::Label delayLabel;
    juce::LookAndFeel_V4 menuLook;
    int mode = 0;
    int preset = 0;
    int rateIndex = 0;
    juce::Array<int> delays;
    int placedWidth = 0;
    int placedHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_Sync)
};
