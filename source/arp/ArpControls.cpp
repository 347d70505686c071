/*
 * Keeps one fixed table that describes the arpeggiator's controls: label, value range, numbers,
 * box style and a place for each of two contexts, program and setup. rows() gives the whole table
 * and row() gives one entry for a control index. The table is built on the first call and does not
 * change, so the references both functions return stay valid while the program runs.
 */
#include "arp/ArpControls.h"

namespace arpcontrols
{
namespace
{
using R = juce::Rectangle<int>;
// An empty rectangle, for a control that has no place in a context.
const R none;

// The same place in both contexts.
R both (int x, int y, int w, int h)
{
    return { x, y, w, h };
}
} // namespace

const std::array<Row, count - 1>& rows()
{
    // Order matters, since row() finds an entry by position alone: the entry for control index n
    // must stand at n - 1. Some entries share a place, such as Duration and Duration Pattern at
    // 162, 226, so showing both would draw one over the other. A large negative coordinate puts a
    // box outside a page that starts at 0, 0: Tempo's setup box spans y -984 to -944.
    static const std::array<Row, count - 1> table{ {
        // index           label               min  max   text  a5   program                setup style
        { beats, "Beats", 1, 384, 504, 8, both (700, 66, 110, 40), both (700, 66, 110, 40), valueBox },
        { duration, "Duration", 1, 100, 509, 9, both (162, 226, 60, 40), both (162, 226, 60, 40), valueBox },
        { durationMode, "Duration Mode", 0, 1, 507, 26, both (40, 226, 110, 40), both (40, 226, 110, 40),
          valueBox },
        { durationPattern, "Duration Pattern", -1, 100, 513, 27, both (162, 226, 130, 40),
          both (162, 226, 130, 40), valueBox },
        { keyZoneHigh, "Key Zone High", 0, 127, 518, 1, both (605, 82, 60, 40), both (605, 82, 60, 40),
          dragBox },
        { keyZoneLow, "Key Zone Low", 0, 127, 518, 0, both (40, 82, 60, 40), both (40, 82, 60, 40), dragBox },
        { latch, "Latch", 0, 9, 501, 3, both (700, 16, 110, 40), both (840, 16, 110, 40), valueBox },
        { limitOption, "Limit Option", 0, 6, 506, 16, both (840, 16, 110, 40), both (840, 66, 110, 40),
          valueBox },
        { mode, "Mode", -1, 1, 505, 28, both (360, 16, 110, 40), both (360, 16, 110, 40), valueBox },
        { numberSteps, "Number Steps", 1, 48, 0, 33, both (700, 66, 110, 40), both (700, 66, 110, 40),
          valueBox },
        { playOrder, "Play Order", 0, 8, 502, 4, both (460, 226, 110, 40), both (460, 226, 110, 40),
          valueBox },
        { amount, "Amount", -88, 88, 512, 14, both (162, 126, 60, 40), both (162, 126, 60, 40), valueBox },
        { shiftLimit, "Shift Limit", 0, 60, 0, 15, both (460, 176, 110, 40), both (460, 176, 110, 40),
          valueBox },
        { shiftMode, "Shift Mode", 0, 1, 508, 18, both (40, 126, 110, 40), both (40, 126, 110, 40),
          valueBox },
        { shiftPattern, "Shift Pattern", 0, 8191, 2400, 29, both (162, 126, 130, 40),
          both (162, 126, 130, 40), valueBox },
        { state, "State", 0, 1, 500, 2, both (74, 3, 80, 40), both (74, 3, 80, 40), ledSwitch },
        { tempo, "Tempo", 19, 320, 515, 24, both (490, 16, 110, 40), both (460, -984, 110, 40), valueBox },
        { fraction, "Fraction", 0, 99, 516, 25, both (600, 16, 70, 40), both (-540, 16, 110, 40), valueBox },
        { velocity, "Velocity", 0, 23, 511, 11, both (40, 176, 110, 40), both (40, 176, 110, 40), valueBox },
        { fixedVelocity, "Fixed Velocity", 1, 127, 0, 12, both (162, 176, 110, 40), both (162, 176, 110, 40),
          valueBox },
        { velocityPattern, "Velocity Pattern", 0, 8191, 2500, 7, both (162, 176, 130, 40),
          both (162, 176, 130, 40), valueBox },
        // Arp Preset is sent by the preset picker only; its number differs by context (see the page).
        { arpPreset, "Arp Preset", 1, 8191, 2900, 2, none, none, valueBox },
        { syncType, "Sync Type", 0, 2, 519, 19, both (-500, 16, 110, 40), both (540, 16, 110, 40), valueBox },
        { syncTo, "Sync To", 0, 35, 520, 20, none, both (700, 16, 110, 40), valueBox },
    } };
    return table;
}

const Row& row (int index)
{
    // The index is clamped before 1 is taken off, so 0 or a negative index gives the first entry
    // and one past the end gives the last.
    return rows()[(size_t) juce::jlimit (1, count - 1, index) - 1];
}
} // namespace arpcontrols
