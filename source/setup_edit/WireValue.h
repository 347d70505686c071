#pragma once

#include <juce_core/juce_core.h>

// A parameter message carries its value + 8192 in two seven-bit halves: the hub holds a value
// beyond them to the nearest one they carry, and that one is what the instrument takes.
namespace wirevalue
{
constexpr int minimum = -8192;
constexpr int maximum = 8191;

inline int carried (int value)
{
    return juce::jlimit (minimum, maximum, value);
}
} // namespace wirevalue
