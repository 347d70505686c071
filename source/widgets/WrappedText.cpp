#include "widgets/WrappedText.h"

juce::GlyphArrangement wrappedText (const juce::String& text, const juce::Font& font,
                                    juce::Rectangle<int> area)
{
    juce::GlyphArrangement glyphs;
    // The first line's baseline lies one ascent below the top.
    glyphs.addJustifiedText (font, text, (float) area.getX(), (float) area.getY() + font.getAscent(),
                             (float) area.getWidth(), juce::Justification::left);
    return glyphs;
}
