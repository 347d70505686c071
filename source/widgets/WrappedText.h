#pragma once

#include <juce_graphics/juce_graphics.h>

// A text laid out whole for a page's message: from the top of the area, line by line, broken between
// words (inside a word only where one word is wider than the line), never squeezed or cut short. A
// fitted text (Graphics::drawFittedText) guesses its number of lines and cuts off what its last line
// cannot hold, although there is room below it.
juce::GlyphArrangement wrappedText (const juce::String& text, const juce::Font& font,
                                    juce::Rectangle<int> area);
