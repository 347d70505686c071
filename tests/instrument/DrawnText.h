#pragma once

// The text a component's own paint draws, as the player sees it: every glyph it draws, read back to
// its character in the font it was drawn with, with the box its outline covers and its colour. What
// a paint cuts off, squeezes into an ellipsis or draws outside its room shows here, whatever way of
// laying out text the paint uses.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <vector>

namespace drawn
{
struct Glyph
{
    juce::juce_wchar character;
    juce::Rectangle<float> box; // in the coordinates of the component that paints
    juce::Colour colour;
};

// A software renderer that also writes down each glyph it draws.
class GlyphRecorder : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    explicit GlyphRecorder (const juce::Image& target)
        : juce::LowLevelGraphicsSoftwareRenderer (target)
    {
    }

    void setFill (const juce::FillType& fill) override
    {
        colour = fill.colour;
        juce::LowLevelGraphicsSoftwareRenderer::setFill (fill);
    }

    void setFont (const juce::Font& newFont) override
    {
        font = newFont;
        juce::LowLevelGraphicsSoftwareRenderer::setFont (newFont);
    }

    void drawGlyph (int number, const juce::AffineTransform& transform) override
    {
        // A typeface draws its outlines at a height of 1.
        juce::Path outline;
        font.getTypefacePtr()->getOutlineForGlyph (number, outline);
        outline.applyTransform (
            juce::AffineTransform::scale (font.getHeight() * font.getHorizontalScale(), font.getHeight())
                .followedBy (transform));
        glyphs.push_back ({ characterOf (number), outline.getBounds(), colour });
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (number, transform);
    }

    std::vector<Glyph> glyphs;

private:
    // The character a glyph of the current font stands for ('?' for none of the printable ones).
    juce::juce_wchar characterOf (int number)
    {
        juce::String printable;
        for (juce::juce_wchar c = 33; c < 127; ++c)
            printable += juce::String::charToString (c);
        juce::Array<int> numbers;
        juce::Array<float> offsets;
        font.getGlyphPositions (printable, numbers, offsets);
        for (int i = 0; i < numbers.size() && i < printable.length(); ++i)
            if (numbers[i] == number)
                return printable[i];
        return '?';
    }

    juce::Font font;
    juce::Colour colour;
};

// The glyphs that paint draws on a canvas of the given size (with the program's look as the default,
// so that "Arial" is the face the program draws).
inline std::vector<Glyph> glyphsOf (juce::Rectangle<int> canvas,
                                    const std::function<void (juce::Graphics&)>& paint)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, canvas.getRight()),
                       juce::jmax (1, canvas.getBottom()), true);
    GlyphRecorder recorder (image);
    {
        juce::Graphics g (recorder);
        paint (g);
    }
    return recorder.glyphs;
}

// The characters drawn, in the order drawn: the text without its blanks (blanks draw no glyph).
inline juce::String textOf (const std::vector<Glyph>& glyphs)
{
    juce::String text;
    for (const auto& glyph : glyphs)
        text += juce::String::charToString (glyph.character);
    return text;
}

inline juce::String withoutBlanks (const juce::String& text)
{
    return text.removeCharacters (" \t\r\n");
}

// The glyphs of one colour.
inline std::vector<Glyph> inColour (const std::vector<Glyph>& glyphs, juce::Colour colour)
{
    std::vector<Glyph> found;
    for (const auto& glyph : glyphs)
        if (glyph.colour == colour)
            found.push_back (glyph);
    return found;
}

// The glyphs whose box reaches outside the area. An outline may reach a hair's breadth past its
// glyph's origin (a "w" does, by a twentieth of a pixel): what stays within half a pixel of the area
// colours no pixel outside it.
inline std::vector<Glyph> outside (const std::vector<Glyph>& glyphs, juce::Rectangle<int> area)
{
    std::vector<Glyph> found;
    for (const auto& glyph : glyphs)
        if (!area.toFloat().expanded (0.5f).contains (glyph.box))
            found.push_back (glyph);
    return found;
}
} // namespace drawn
