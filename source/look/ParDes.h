#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The parameter description object: turns a parameter's text id and raw value into the text the
// instrument's own display shows, names parameters and MIDI notes, and makes the look of every
// pop-up menu. It keeps no state, so any number of instances answer alike and every text operation
// may run on any thread.
// Number forms shared by the formatters.
namespace pardes
{
juce::String wholeText (juce::int64 value);          // decimal integer, minus sign when negative
juce::String generalText (double value);             // at most six significant digits, no trailing zeros
juce::String fixedText (double value, int decimals); // as a single-precision number, exactly n decimals
juce::int64 magnitude (int value);                   // never overflows, also for the most negative int

// The stored texts of the seconds scales for values 0 to 24.
extern const char* const storedSecondsTexts[25];

struct NamedValue
{
    int value;
    const char* text;
};

// The text stored for value, or nullptr when the table has none.
template <size_t N> const char* findName (const NamedValue (&table)[N], int value)
{
    for (const auto& entry : table)
        if (entry.value == value)
            return entry.text;
    return nullptr;
}

// The stored text, or fallback when the table has none.
template <size_t N>
juce::String nameOr (const NamedValue (&table)[N], int value, const juce::String& fallback)
{
    if (const char* text = findName (table, value))
        return text;
    return fallback;
}
} // namespace pardes

class ParDes : public juce::Component
{
public:
    ParDes();
    ~ParDes() override;

    // ---- notes and menus
    juce::String noteName (int note) const;               // 60 gives "C4", 0 "C-1", only sharps
    juce::LookAndFeel_V2* createPopupLookAndFeel() const; // new object; the caller owns it

    // ---- value texts by text id
    juce::String programValueText (int textId, int value) const;  // 103..136, 2103
    juce::String group200ValueText (int textId, int value) const; // 202..263, 2700
    juce::String setupValueText (int textId, int value) const;    // 301..389, 2300, 2322, 2400, 2500
    juce::String playModeValueText (int textId, int value) const; // 400
    juce::String arpValueText (int textId, int value) const;      // 500..520
    juce::String onOffText (int value) const;
    juce::String prgPostPreText (int value) const;

    // ---- parameter names
    juce::String mixerParameterName (int id) const;
    juce::String masterEqCompParameterName (int id) const;
    juce::String playModeParameterName (int id) const;
    juce::String sliderSwitchParameterName (int id) const;

    // ---- value-name lists
    juce::String decibelText (int value) const;
    juce::String compressionRatioText (int value) const;
    juce::String keysPerSecondText (int value) const;
    juce::String pitchClassName (int value) const;
    juce::String centsText (int value) const;
    juce::String shortMillisecondsText (int value) const;
    juce::String millisecondsText (int value) const;
    juce::String secondsText (int value) const;
    juce::String frequencyText (int value) const;
    juce::String midiDestinationName (int value) const;
    juce::String zoneStatusName (int value) const;
    juce::String padsControlName (int value) const;
    juce::String channelDestinationName (int value) const;
    juce::String bankModeName (int value) const;
    juce::String velocityCurveName (int value) const;
    juce::String noteMapName (int value) const;
    juce::String controllerDestinationName (int value) const;
    juce::String syncZoneName (int value) const;
    juce::String syncTypeName (int value) const;
    juce::String sourceTrackText (int value) const;
    juce::String tempoSourceName (int value) const;
    juce::String arpDurationPatternName (int value) const;
    juce::String arpLatchName (int value) const;
    juce::String arpPlayOrderName (int value) const;
    juce::String arpLimitOptionName (int value) const;
    juce::String arpVelocityName (int value) const;
    juce::String arpSyncToName (int value) const;
    juce::String outputSelectName (int value) const;
    juce::String inputChannelName (int value) const;
    juce::String controlSourceName (int value) const;

    // ---- effect-algorithm parameter values
    juce::String fxParameterValueText (int formatCode, int unitCode, int value) const;

    // Shared number writer: fixed form with as many decimals as the layout has digits after its point.
    juce::String fxNumberText (float value, const juce::String& layout) const;

    // Single-rule number scales
    juce::String fxDecibelText (int value) const;
    juce::String fxWetPercentText (int value) const;
    juce::String fxPercentText (int value) const;
    juce::String fxTimesText (int value) const;
    juce::String fxCentsText (int value) const;
    juce::String fxQuadMillisecondsText (int value) const;
    juce::String fxCoarseDelayText (int value) const;
    juce::String fxRoomSizeText (int value) const;
    juce::String fxSizeScaleText (int value) const;
    juce::String fxRoomDistanceText (int value) const;
    juce::String fxSignalDelayText (int value) const;
    juce::String fxRateScaleText (int value) const;
    juce::String fxRatioDepthText (int value) const;
    juce::String fxFineDelayText (int value) const;
    juce::String fxPhaseText (int value) const;
    juce::String fxMicPositionText (int value) const;
    juce::String fxPhaseDepthText (int value) const;
    juce::String fxLfoRateText (int value) const;
    juce::String fxLfoDepthText (int value) const;
    juce::String fxDiffusionScaleText (int value) const;
    juce::String fxTempoText (int value) const;

    // Segmented number scales
    juce::String fxFineCentsText (int value) const;
    juce::String fxAttackTimeText (int value) const;
    juce::String fxDepthPercentText (int value) const;
    juce::String fxDecayRateText (int value) const;
    juce::String fxDecayTimeText (int value) const;
    juce::String fxCentsDepthText (int value) const;
    juce::String fxDecayDepthText (int value) const;
    juce::String fxPercentDepthText (int value) const;
    juce::String fxAttackDepthText (int value) const;
    juce::String fxLfoRateHertzText (int value) const;
    juce::String fxDelayScaleText (int value) const;
    juce::String fxPreDelayText (int value) const;
    juce::String fxPreDelayDepthText (int value) const;
    juce::String fxLoopLengthText (int value) const;
    juce::String fxLoopRateText (int value) const;
    juce::String fxReverbTimeText (int value) const;
    juce::String fxEarlyDelayText (int value) const;
    juce::String fxAttackRateText (int value) const;
    juce::String fxStereoDelayDepthText (int value) const;
    juce::String fxRateDepthText (int value) const;
    juce::String fxEarlyDelayDepthText (int value) const;
    juce::String fxLoopDepthText (int value) const;
    juce::String fxAmountDepthText (int value) const;
    juce::String fxReverbTimeDepthText (int value) const;
    juce::String fxCompressionRatioText (int value) const;
    juce::String fxDampingFrequencyText (int value) const;
    juce::String fxDampingDepthText (int value) const;

    // Name lists
    juce::String fxOnOffText (int value) const;
    juce::String fxVibratoChorusText (int value) const;
    juce::String fxReverbEnvelopeText (int value) const;
    juce::String fxRoomTypeText (int value) const;
    juce::String fxRoomTypeDelayText (int value) const;
    juce::String fxRoomTypeLargeText (int value) const;
    juce::String fxRoomTypeGateText (int value) const;
    juce::String fxLfoShapeText (int value) const;
    juce::String fxTapConfigText (int value) const;
    juce::String fxLfoModeText (int value) const;
    juce::String fxCabinetText (int value) const;
    juce::String fxFilterTypeText (int value) const;
    juce::String fxChannelMixText (int value) const;
    juce::String fxDelaySelectText (int value) const;
    juce::String fxNoteText (int value) const;

    // Tables of stored texts
    juce::String fxShortSecondsText (int value) const;
    juce::String fxDampingHertzText (int value) const;
    juce::String fxBeatTimeText (int value) const;
    juce::String fxBeatDepthText (int value) const;
};
