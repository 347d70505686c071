#pragma once

#include "widgets/ControlStyle.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// The arpeggiator page's 24 parameter controls, one row each: what the page builds, where it places
// them in the program and in the setup-zone context, and the fifth address byte each control sends
// its value with. Index 0 of the page's control array is made but never set up.
namespace arpcontrols
{
enum Index
{
    beats = 1,
    duration,
    durationMode,
    durationPattern,
    keyZoneHigh,
    keyZoneLow,
    latch,
    limitOption,
    mode,
    numberSteps,
    playOrder,
    amount,
    shiftLimit,
    shiftMode,
    shiftPattern,
    state,
    tempo,
    fraction,
    velocity,
    fixedVelocity,
    velocityPattern,
    arpPreset,
    syncType,
    syncTo,
    count // 25: the size of the page's control array
};

// The two editing contexts of the hub's arpEditContext.
enum Context
{
    programContext = 1,
    setupZoneContext = 13
};

// Value-control styles the page uses.
using controlstyle::dragBox;
using controlstyle::ledSwitch;
using controlstyle::valueBox;
using controlstyle::wideBox;

struct Row
{
    Index index;
    const char* label;
    int minimum, maximum, textId;
    int address5;                 // the control's own number on the wire
    juce::Rectangle<int> program; // empty: not placed
    juce::Rectangle<int> setup;   // empty: not placed
    int style;
};

const std::array<Row, count - 1>& rows();
const Row& row (int index); // index 1..24

// Mode values of the Mode control.
enum ModeValue
{
    modeOff = -1,
    modeClassic = 0,
    modeStepSequencer = 1
};

// The Tempo control's lowest value, shown as "System": a tempo at or below it leaves no fraction to show.
constexpr int systemTempo = 19;

// Velocity values that show a second control.
constexpr int fixedVelocityValue = 5, patternVelocityValue = 6;

// The preset display beside the hidden Arp Preset control.
constexpr int presetDisplayModelIndex = 93;
constexpr int presetDisplayTextId = 2900;
const juce::Rectangle<int> presetDisplayBounds{ 160, 33, 170, 38 };
} // namespace arpcontrols
