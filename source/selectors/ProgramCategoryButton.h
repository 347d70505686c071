#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class GvtBut;

// The category buttons of the program lists (the program selector and the list of the program-mode
// page): one look for both.
namespace programcategorybutton
{
// Every caption is white, ORGAN's too: a blue caption read as lit on the dark lamp and vanished on
// the lit blue one.
constexpr juce::uint32 captionColour = 0xffffffff;

// A category button with its caption and command id: an 11-point lamp with the white caption.
std::unique_ptr<GvtBut> make (const juce::String& caption, int id);
} // namespace programcategorybutton
