#pragma once

// The key ranges the simulated instrument held on the way through the commands it got: a page that
// sends a low/high pair must never leave it a low end above the high end, even for a moment.

#include "support/SimulatedInstrument.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>
#include <vector>

namespace testutil
{
// Which end of the pair a command sets: the low end, the high end or neither.
enum class RangeEnd
{
    none,
    low,
    high
};

// The pair after each of its commands from the `from`th command on, the two ends followed from
// `start` (the range before the first command) through every command.
inline std::vector<std::pair<int, int>>
rangesHeld (const std::vector<SimulatedInstrument::ControllerCommand>& commands, size_t from,
            std::pair<int, int> start,
            const std::function<RangeEnd (const SimulatedInstrument::ControllerCommand&)>& endOf)
{
    std::vector<std::pair<int, int>> ranges;
    auto range = start;
    for (size_t i = 0; i < commands.size(); ++i)
    {
        const auto end = endOf (commands[i]);
        if (end == RangeEnd::none)
            continue;
        (end == RangeEnd::low ? range.first : range.second) = commands[i].value;
        if (i >= from)
            ranges.push_back (range);
    }
    return ranges;
}

// One drag of a range's box or strip, from its centre by a distance, and the range it leaves.
struct RangeDrag
{
    const char* what;
    juce::Component& target;
    juce::Point<int> by;
    std::pair<int, int> expected;
};

// Makes each drag (`drag` presses at `from`, releases at `to` and waits until all it sent arrived)
// and checks the range the boxes show, the ranges the instrument held on the way (the pair's
// commands, told by `endOf`, followed from `start`): some sent, never a low end above the high end,
// the range shown at the end; and, in `more`, what else shows the range.
inline void checkRangeDrags (
    std::initializer_list<RangeDrag> drags, const SimulatedInstrument& instrument, std::pair<int, int> start,
    const std::function<RangeEnd (const SimulatedInstrument::ControllerCommand&)>& endOf,
    const std::function<void (juce::Component&, juce::Point<int> from, juce::Point<int> to)>& drag,
    const std::function<std::pair<int, int>()>& shown,
    const std::function<void (std::pair<int, int>)>& more = nullptr)
{
    for (const auto& d : drags)
    {
        SCOPED_TRACE (d.what);
        const auto before = instrument.getControllerCommands().size();
        const auto centre = d.target.getLocalBounds().getCentre();
        drag (d.target, centre, centre + d.by);
        EXPECT_EQ (shown(), d.expected);
        if (more != nullptr)
            more (d.expected);
        const auto held = rangesHeld (instrument.getControllerCommands(), before, start, endOf);
        ASSERT_FALSE (held.empty()) << "the keys were sent";
        for (const auto& [low, high] : held)
            EXPECT_LE (low, high) << "the instrument held " << low << " above " << high;
        EXPECT_EQ (held.back(), d.expected) << "the instrument plays what is shown";
    }
}
} // namespace testutil
