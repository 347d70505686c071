/*
 * Loads a fixed set of widget images once and paints knobs, a switch, bars, strips and captions
 * from them. The constructor fills both image arrays through a loader, and the draw methods then
 * read those arrays by enum value or frame number. The draw methods that take a scale return early
 * when it is unusable. An image that could not be loaded stays in its slot as an invalid one,
 * which the piece drawing skips, so the other pieces of a widget still appear.
 */
#include "look/GvtResor.h"

#include <cmath>

namespace
{
// The products of coordinates and scale are worked out in single precision and truncated.
int scaled (float v, float s)
{
    // The cast drops the fraction towards zero: 47 at scale 1.5 is 70.5 and gives 70, while -5
    // gives -7, not -8.
    return (int) (v * s);
}

// Casting a NaN or infinite float to int is undefined, so the draw methods test the scale before
// they compute with it.
bool usableScale (float s)
{
    return std::isfinite (s) && s > 0.0f;
}
} // namespace

GvtResor::GvtResor()
    : GvtResor (look::ImageLoader (look::loadEmbeddedImage))
{
}

GvtResor::GvtResor (const look::ImageLoader& loader)
{
    // Calling an empty std::function would throw, so an empty loader leaves invalid images
    // instead.
    for (int i = 0; i < numImages; ++i)
        images[(size_t) i] = loader ? loader (getImageFileName ((ImageId) i)) : juce::Image();
    for (int n = 0; n < knobFrames; ++n)
        knobFrameImages[(size_t) n] = loader ? loader (getKnobFrameFileName (n)) : juce::Image();
}

GvtResor::~GvtResor()
{
    for (auto& image : images)
        image = juce::Image();
    for (auto& image : knobFrameImages)
        image = juce::Image();
}

juce::String GvtResor::getImageFileName (ImageId id)
{
    // Indexed by ImageId, so the order must follow the enum; a name moved here alone would put the
    // wrong picture into a slot.
    static const char* const names[numImages] = {
        "widget_valuebar_frame.png", "widget_valuebar_fill1.png", "widget_bar_image1.png",
        "widget_bar_image2.png",     "widget_valuebar_fill2.png", "widget_wide_strip1.png",
        "widget_wide_strip2.png",    "widget_small_piece.png",    "widget_panel_piece.png",
        "widget_bar_body.png",       "widget_bar_cap.png",        "widget_bar_overlay.png",
        "widget_knob_strip.png",     "widget_knob_base.png",      "widget_switch_strip.png",
        "widget_tall_strip1.png",    "widget_tall_strip2.png",    "widget_narrow_strip1.png",
        "widget_narrow_strip2.png",
    };
    if (id < 0 || id >= numImages)
        return {};
    return names[id];
}

const juce::Image& GvtResor::getImage (ImageId id) const
{
    // Static, because the returned reference has to outlive the call.
    static const juce::Image none;
    if (id < 0 || id >= numImages)
        return none;
    return images[(size_t) id];
}

const juce::Image& GvtResor::getKnobFrame (int n) const
{
    static const juce::Image none;
    if (n < 0 || n >= knobFrames)
        return none;
    return knobFrameImages[(size_t) n];
}

juce::String GvtResor::getKnobFrameFileName (int n)
{
    return "widget_knob_frame" + juce::String (n) + ".png";
}

void GvtResor::drawKnob (juce::Graphics& g, int x, int y, int frame, bool, float s)
{
    if (!usableScale (s))
        return;
    // With x 10, y 30 and scale 2 the base lands at (32, 40), 94 pixels wide, and the frame over
    // it at (20, 20), 108 wide, which is its stored size.
    look::drawImagePiece (g, images[knobBase], scaled ((float) (x + 6), s), scaled ((float) (y - 10), s),
                          scaled (47.0f, s), scaled (47.0f, s), 0, 0, 47, 47);
    g.setColour (juce::Colours::black);
    // Clamped before indexing: frame 70 draws 65 and -3 draws 0.
    const auto n = juce::jlimit (0, knobFrames - 1, frame);
    look::drawImagePiece (g, knobFrameImages[(size_t) n], scaled ((float) x, s), scaled ((float) (y - 20), s),
                          scaled (54.0f, s), scaled (54.0f, s), 0, 0, knobFrameSize, knobFrameSize);
}

void GvtResor::drawSwitch (juce::Graphics& g, int x, int y, bool shift, float s, int state)
{
    if (!usableScale (s))
        return;
    // An 86 x 44 state drawn at 1 / 2.6 of its size, times the scale.
    const float w = 33.07692307692307f * s;
    const float h = 16.923076923076923f * s;

    const auto xs = shift ? x + 1 : x;
    g.setColour (juce::Colour (0x33000000));
    g.fillRoundedRectangle ((float) xs + 1.0f, (float) y * s + 2.0f * s, 34.0f * s, 15.0f * s, 5.0f * s);

    // Images take the opacity of the current colour, so the shadow's faint one must give way to an
    // opaque one, or the switch would be almost transparent.
    g.setColour (juce::Colours::black);
    // The strip holds the states in reverse: state 0 starts at x 200, state 2 at x 0.
    int sourceX = 0;
    switch (state)
    {
        case 0:
            sourceX = 200;
            break;
        case 1:
            sourceX = 100;
            break;
        case 2:
            sourceX = 0;
            break;
        default:
            return;
    }
    look::drawImagePiece (g, images[switchStrip], x, scaled ((float) y, s), (int) w, (int) h, sourceX, 0, 86,
                          44);
}

void GvtResor::drawBar (juce::Graphics& g, int y, int w, float s)
{
    if (!usableScale (s))
        return;
    // Later pieces cover earlier ones. The body spans 200 units whatever w is, the cap ends at w
    // (186 to 200 for w 200) and the overlay stretches across w; y is used unscaled.
    look::drawImagePiece (g, images[barBody], 0, y, scaled (200.0f, s), scaled (16.0f, s), 0, 0, 200, 18);
    look::drawImagePiece (g, images[barCap], scaled ((float) (w - 14), s), y, scaled (14.0f, s),
                          scaled (16.0f, s), 0, 0, 14, 18);
    look::drawImagePiece (g, images[barOverlay], 0, y, scaled ((float) w, s), scaled (18.0f, s), 0, 0, 100,
                          18);
}

void GvtResor::drawTallStrip (juce::Graphics& g, float s, bool flag)
{
    if (!usableScale (s))
        return;
    // The source rectangle reaches past the stored image and is clipped to it, so the image
    // appears unstretched at the scale.
    look::drawImagePiece (g, images[flag ? tallStrip2 : tallStrip1], 0, 0, scaled (60.0f, s),
                          scaled (390.0f, s), 0, 0, 60, 390);
}

void GvtResor::drawNarrowStrip (juce::Graphics& g, float s, bool flag)
{
    if (!usableScale (s))
        return;
    // As with the tall strip, the source is clipped to the stored image: at scale 2 a 16 x 100
    // image covers 32 x 200.
    look::drawImagePiece (g, images[flag ? narrowStrip2 : narrowStrip1], 0, 0, scaled (39.0f, s),
                          scaled (237.0f, s), 0, 0, 39, 237);
}

void GvtResor::drawCaption (juce::Graphics& g, int x, int y, int w, int, const juce::String& text)
{
    if (w <= 0)
        return;
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::bold));
    g.setColour (juce::Colour (0xffffffff));
    g.drawText (text, x, y, w, 18, juce::Justification::centred, true);
}
