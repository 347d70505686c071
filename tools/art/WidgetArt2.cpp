// Art of the value controls, the instrument display, the name grid, the large knob and the channel
// display: LEDs, fader and switch pieces, the category picture sheet and its icon sheet, the
// display glass, grid rows, the jog wheel and the channel display's plate and small knobs.

#include "ArtKit.h"

#include <cmath>

namespace art
{
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// Builds a linear gradient that depends on y alone: both end points sit at x = 0, and the last
// argument keeps it from being radial. The colours are pinned to the top and bottom of the
// rectangle passed in, not of the shape filled later, so callers can hand in a taller area to stop
// a fade part way. Above and below that rectangle the end colours simply continue.
juce::ColourGradient vertical (juce::Colour top, juce::Colour bottom, juce::Rectangle<float> r)
{
    return juce::ColourGradient (top, 0.0f, r.getY(), bottom, 0.0f, r.getBottom(), false);
}

// Shared frame for the simpler painters: opens a graphics context on the image and hands over the
// whole picture as a float rectangle starting at (0, 0). The callback runs before this returns,
// and the context closes afterwards. Painters that also touch pixels through BitmapData open their
// own context instead.
void fillTo (juce::Image& image, const std::function<void (juce::Graphics&, juce::Rectangle<float>)>& paint)
{
    juce::Graphics g (image);
    paint (g, image.getBounds().toFloat());
}

// ----------------------------------------------------------------------------------------------
// Small parts of the value control.

void paintLed (juce::Image& image, bool on)
{
    // Layers go from back to front: the dark well, the halo if lit, the body, then the highlight.
    // Everything is inset from the image's rectangle, so the picture follows whatever size the
    // image has.
    fillTo (image,
            [on] (juce::Graphics& g, juce::Rectangle<float> r)
            {
                auto body = r.reduced (1.0f, 1.5f);
                drawWell (g, r.reduced (0.5f), 4.0f, juce::Colour (0xff15171a));
                // Both branches end by leaving a gradient as the current fill, which the body fill
                // after them uses. In the lit branch the halo has to be painted first, because
                // setColour and setGradientFill replace one another. Its colour has alpha 0x80,
                // about half, so the well shows through around the body.
                if (on)
                {
                    g.setColour (juce::Colour (0x803fa9ff));
                    g.fillRoundedRectangle (body.expanded (0.5f), 3.5f);
                    g.setGradientFill (vertical (juce::Colour (0xffc6ecff), juce::Colour (0xff1f7fe0), body));
                }
                else
                    g.setGradientFill (vertical (juce::Colour (0xff6d727b), juce::Colour (0xff33363c), body));
                // Drawn one pixel inside the body, while the halo reached half a pixel outside it.
                // That leaves a glowing margin of 1.5 pixels around a lit body; unlit, the same
                // margin shows the well.
                g.fillRoundedRectangle (body.reduced (1.0f), 2.5f);
                g.setColour (juce::Colours::white.withAlpha (on ? 0.7f : 0.25f));
                g.fillRoundedRectangle (body.reduced (3.0f, 2.0f).withHeight (1.5f), 0.75f);
            });
}

void paintFaderHandle (juce::Image& image)
{
    fillTo (image,
            [] (juce::Graphics& g, juce::Rectangle<float> r)
            {
                // All later parts hang off this rectangle. The inset of one pixel leaves room for
                // the shadow, which is the same shape moved by (0.5, 1) and must be painted before
                // the cap covers most of it.
                auto cap = r.reduced (1.0f, 1.0f);
                g.setColour (juce::Colours::black.withAlpha (0.5f));
                g.fillRoundedRectangle (cap.translated (0.5f, 1.0f), 3.0f);
                g.setGradientFill (vertical (juce::Colour (0xffdfe3e8), juce::Colour (0xff4d525a), cap));
                g.fillRoundedRectangle (cap, 3.0f);
                g.setColour (juce::Colour (0xff0c0d0f));
                g.drawRoundedRectangle (cap, 3.0f, 1.0f);
                for (int i = 0; i < 5; ++i)
                {
                    // Five grooves, 4 pixels apart, centred on the cap: offsets of -8, -4, 0, 4
                    // and 8 from the middle. A dark line with a light one directly below it reads
                    // as a cut lit from above.
                    const float y = cap.getCentreY() - 8.0f + 4.0f * (float) i;
                    g.setColour (juce::Colour (0xff2b2e33));
                    g.fillRect (cap.getX() + 3.0f, y, cap.getWidth() - 6.0f, 1.0f);
                    g.setColour (juce::Colours::white.withAlpha (0.6f));
                    g.fillRect (cap.getX() + 3.0f, y + 1.0f, cap.getWidth() - 6.0f, 1.0f);
                }
                // The orange index line comes after the grooves because it lies over the middle
                // one. It runs from 0.5 above the centre to 1 below, which hides that groove's
                // dark line (0 to 1) and leaves its light line (1 to 2) visible. It is also a
                // pixel longer at both ends than the grooves.
                g.setColour (juce::Colour (0xffff9a2e));
                g.fillRect (cap.getX() + 2.0f, cap.getCentreY() - 0.5f, cap.getWidth() - 4.0f, 1.5f);
            });
}

void paintFaderTrack (juce::Image& image)
{
    fillTo (image,
            [] (juce::Graphics& g, juce::Rectangle<float> r)
            {
                // A slot 6 pixels wide in the middle of the picture, with 3 pixels free above and
                // below. Only its length depends on the image height; the width is fixed.
                auto slot = juce::Rectangle<float> (r.getCentreX() - 3.0f, 3.0f, 6.0f, r.getHeight() - 6.0f);
                drawWell (g, slot, 3.0f, juce::Colour (0xff0b0c0e));
                for (int i = 0; i <= 10; ++i)
                {
                    // Eleven marks spread evenly from y = 5 to 5 short of the bottom, so the scale
                    // stretches with the image. With a height of 110 they are 10 pixels apart, at
                    // 5, 15 and so on up to 105.
                    const float y = 5.0f + (r.getHeight() - 10.0f) * (float) i / 10.0f;
                    // Marks 0, 5 and 10 are longer and stronger, which labels the two ends and the
                    // middle. The right-hand copy starts at the right edge less 1 less its length,
                    // so both sides mirror each other with a pixel of margin.
                    const float len = i % 5 == 0 ? 7.0f : 4.0f;
                    g.setColour (juce::Colour (0xffb8bec7).withAlpha (i % 5 == 0 ? 0.9f : 0.55f));
                    g.fillRect (1.0f, y, len, 1.0f);
                    g.fillRect (r.getRight() - 1.0f - len, y, len, 1.0f);
                }
            });
}

void paintSegment (juce::Image& image)
{
    fillTo (image,
            [] (juce::Graphics& g, juce::Rectangle<float> r)
            {
                // The gradient is tied to the same inset rectangle that is filled, so the full
                // range from light to dark green fits into one segment whatever its height.
                g.setGradientFill (
                    vertical (juce::Colour (0xff9ae6b4), juce::Colour (0xff1f9c54), r.reduced (0.5f)));
                g.fillRoundedRectangle (r.reduced (0.5f), 1.0f);
            });
}

// A 17 x 11 key cap: lit or dark, raised or pressed.
void paintTinyKey (juce::Image& image, bool on, bool down, juce::Colour lamp)
{
    // The four combinations come from two independent flags: `down` picks the face colours and the
    // offset, `on` picks the lamp. The lambda copies the flags and the lamp colour, and fillTo
    // runs it at once.
    fillTo (
        image,
        [=] (juce::Graphics& g, juce::Rectangle<float> r)
        {
            // Pressing moves the key down by half a pixel. The outline and the lamp are derived
            // from this rectangle, so they move with it. On a 17 x 11 image the key covers y 0.5
            // to 10.5 when raised and 1 to 11 when pressed.
            auto key = r.reduced (0.5f).translated (0.0f, down ? 0.5f : 0.0f);
            g.setGradientFill (vertical (down ? juce::Colour (0xff2d3035) : juce::Colour (0xff5d626b),
                                         down ? juce::Colour (0xff1c1e22) : juce::Colour (0xff24272c), key));
            g.fillRoundedRectangle (key, 2.5f);
            g.setColour (juce::Colour (0xff060708));
            g.drawRoundedRectangle (key, 2.5f, 1.0f);
            // The lamp is 7 x 3 and centred on the key, so on a raised 17 x 11 key it covers x 5
            // to 12 and y 4 to 7.
            auto led = juce::Rectangle<float> (key.getCentreX() - 3.5f, key.getCentreY() - 1.5f, 7.0f, 3.0f);
            // An unlit lamp is a darkened version of its own colour rather than grey, so a green
            // and an amber key can be told apart even when off. The glow for the lit state is laid
            // over the lamp afterwards and extends 1.5 pixels past it.
            g.setColour (on ? lamp : shade (lamp, 0.25f));
            g.fillRoundedRectangle (led, 1.0f);
            if (on)
            {
                g.setColour (lamp.withAlpha (0.35f));
                g.fillRoundedRectangle (led.expanded (1.5f), 2.0f);
            }
        });
}

void paintSmallField (juce::Image& image)
{
    fillTo (image,
            [] (juce::Graphics& g, juce::Rectangle<float> r)
            {
                // The well stops half a pixel higher than the even inset would put it. The faint
                // sheen after it is 3 pixels tall at a fixed distance of 2 from the top, so it
                // does not grow with the field.
                drawWell (g, r.reduced (0.5f).withTrimmedBottom (0.5f), 3.0f, juce::Colour (0xff1a2228));
                g.setColour (juce::Colours::white.withAlpha (0.06f));
                g.fillRect (r.reduced (3.0f, 2.0f).withHeight (3.0f));
            });
}

void paintTextSwitch (juce::Image& image, bool down)
{
    fillTo (image,
            [down] (juce::Graphics& g, juce::Rectangle<float> r)
            {
                // Here `down` means a bright face and up a dark one, the reverse of the tiny keys,
                // where pressing darkens the face. A caption drawn over these pictures therefore
                // meets opposite backgrounds in the two states.
                auto key = r.reduced (0.5f);
                g.setGradientFill (vertical (down ? juce::Colour (0xffc9ced6) : juce::Colour (0xff2f3237),
                                             down ? juce::Colour (0xff8d939c) : juce::Colour (0xff17191c),
                                             key));
                g.fillRoundedRectangle (key, 2.5f);
                g.setColour (juce::Colour (0xff050506));
                g.drawRoundedRectangle (key, 2.5f, 1.0f);
                g.setColour (juce::Colours::white.withAlpha (down ? 0.5f : 0.15f));
                g.fillRect (key.reduced (3.0f, 0.0f).withHeight (1.0f).translated (0.0f, 1.0f));
            });
}

// ----------------------------------------------------------------------------------------------
// Category artwork: one tile per (column, row), drawn at any size (the display's sheet and the
// grid's icon sheet share it).

struct TileLook
{
    // The colour the backdrop and the emblem tints are derived from. By the time tileLook returns,
    // it already includes the shift for the row.
    juce::Colour hue;
    int emblem; // 0 abstract, 1 keys, 2 tines, 3 clav, 4 drawbars, 5 waves, 6 strings, 7 bell, 8 guitar,
                // 9 drums, 10 voice, 11 setup zones, 12 effects chain
};

// Looks up colour and emblem from the column, then varies the colour by row. Row 0 keeps the table
// colour; row 4 turns the hue by 4 * 0.045 = 0.18 of a full circle and scales brightness to 1 -
// 0.24 = 0.76. The row changes the emblem number in column 0 alone; elsewhere drawEmblem receives
// the row and may vary the drawing itself.
TileLook tileLook (int column, int row)
{
    static const juce::uint32 hues[21] = { 0xff5a6478, 0xff3d7ad6, 0xffd68a2e, 0xffb6a13a, 0xffb2452f,
                                           0xff4f9c8a, 0xff8a5fc2, 0xff2fb6c9, 0xff6e8f3a, 0xff5b62d8,
                                           0xffc9832f, 0xff7b8a9c, 0xff9c5f7e, 0xff5aa35a, 0xff4d8fb0,
                                           0xffa08c5a, 0xffc9463b, 0xffa667c4, 0xff3f9f9f, 0xff8f7a4a,
                                           0xff6f76a0 };
    // The column is limited to 0 to 20 before it indexes the table of 21 colours, so an
    // out-of-range column gets an end colour instead of reading past the array. The switch below
    // uses the unlimited column, and such a value falls to the default emblem.
    TileLook look{ juce::Colour (hues[juce::jlimit (0, 20, column)]), 0 };
    switch (column)
    {
        case 0:
            // In column 0, row 1 is the setup tile and the remaining rows share the effects
            // emblem. lcd_setup_picture.png relies on this: it cuts the sheet at y = 208, where
            // row 1 starts.
            look.emblem = row == 1 ? 11 : 12;
            break;
        case 1:
            look.emblem = 1;
            break;
        case 2:
            look.emblem = 2;
            break;
        case 3:
            look.emblem = 3;
            break;
        case 4:
            look.emblem = 4;
            break;
        case 7:
            look.emblem = 5;
            break;
        case 9:
            look.emblem = 6;
            break;
        case 10:
            look.emblem = 7;
            break;
        case 13:
        case 14:
            look.emblem = 8;
            break;
        case 16:
            look.emblem = 9;
            break;
        case 17:
            look.emblem = 10;
            break;
        // Columns 5, 6, 8, 11, 12, 15, 18, 19 and 20 end up here and are told apart by their
        // colour and by the dot sizes, which are seeded from that colour.
        default:
            look.emblem = 0;
            break;
    }
    // Sub-category rows shift the hue a little, so the variants tell apart.
    look.hue =
        look.hue.withRotatedHue (0.045f * (float) row).withMultipliedBrightness (1.0f - 0.06f * (float) row);
    return look;
}

void drawKeys (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour whiteKey, juce::Colour blackKey,
               float u)
{
    // Two octaves of seven white keys. The keys share the area's width evenly, and the gap between
    // neighbours, 1.2 units, is taken from the right side of the key, so the last one ends
    // slightly short of the area.
    const int whites = 14;
    const float kw = area.getWidth() / (float) whites;
    for (int i = 0; i < whites; ++i)
    {
        auto key = juce::Rectangle<float> (area.getX() + kw * (float) i, area.getY(), kw - 1.2f * u,
                                           area.getHeight());
        g.setGradientFill (vertical (whiteKey, shade (whiteKey, 0.72f), key));
        g.fillRoundedRectangle (key, 1.5f * u);
    }
    // Says whether a black key follows white key i within an octave, counting from C: none after E
    // (2) or B (6). Two octaves give ten black keys. They are painted in a second pass because
    // they overlap two white keys, and a white key drawn later would cover half of them.
    static const bool hasBlack[7] = { true, true, false, true, true, true, false };
    for (int i = 0; i < whites - 1; ++i)
    {
        if (!hasBlack[i % 7])
            continue;
        // Starts at 0.68 of a white key and is 0.62 wide, so it spans 0.68 to 1.30 and sits almost
        // centred on the joint between two white keys. Its height is the upper 60 percent of the
        // keyboard.
        auto key = juce::Rectangle<float> (area.getX() + kw * ((float) i + 0.68f), area.getY(), kw * 0.62f,
                                           area.getHeight() * 0.6f);
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.fillRoundedRectangle (key.translated (1.0f * u, 1.5f * u), 1.5f * u);
        g.setGradientFill (vertical (shade (blackKey, 1.6f), blackKey, key));
        g.fillRoundedRectangle (key, 1.5f * u);
    }
}

void drawEmblem (juce::Graphics& g, juce::Rectangle<float> t, const TileLook& look, int row)
{
    // Sizes below are written for a tile 208 pixels high and multiplied by u, which is what lets
    // one drawing serve both sheets. A tile 208 high gives u = 1, an icon 50 high about 0.24. A
    // new emblem needs u on its line widths too, or its strokes would look far too heavy in the
    // icons.
    const float u = t.getHeight() / 208.0f; // one unit of the full-size tile
    const auto light = look.hue.brighter (0.9f);
    const auto ink = juce::Colours::white.withAlpha (0.85f);
    // Most emblems stay in this area, the right 58 percent of the tile less a margin. On a 424 x
    // 208 tile it starts near x = 192 and is about 218 wide and 164 high. The keyboards, the zones
    // and the effect blocks are placed from the tile instead.
    auto right = t.withTrimmedLeft (t.getWidth() * 0.42f).reduced (14.0f * u, 22.0f * u);
    switch (look.emblem)
    {
        case 1: // grand piano: keys under a lid
        case 2: // electric piano: keys under a tine bar
        case 3: // clavier: short keys, reversed colours for the harpsichord
        {
            // The keyboard runs across the foot of the whole tile. At 424 x 208 it is 400 wide and
            // about 59 high, with its top near y = 139; the lid and the bars above are measured
            // upwards from that top.
            auto keys = t.withTrimmedTop (t.getHeight() * 0.62f).reduced (12.0f * u, 10.0f * u);
            // Swapping the two key colours is the one thing that sets row 1 of the clavier column
            // apart in shape; its other rows differ in hue and brightness.
            const bool reversed = look.emblem == 3 && row == 1;
            drawKeys (g, keys, reversed ? juce::Colour (0xff2a2420) : juce::Colour (0xfff1ede4),
                      reversed ? juce::Colour (0xffe9e2d2) : juce::Colour (0xff15151a), u);
            if (look.emblem == 1)
            {
                // The lid is a closed outline: up from the left foot along a curve to the top
                // right corner, straight down, then back along its base 8 units above the keys.
                // The same path is filled first and stroked after, so the fill cannot cover the
                // inner half of the line.
                juce::Path lid;
                lid.startNewSubPath (right.getX(), keys.getY() - 8.0f * u);
                lid.quadraticTo (right.getCentreX(), right.getY() - 10.0f * u, right.getRight(),
                                 right.getY() + 8.0f * u);
                lid.lineTo (right.getRight(), keys.getY() - 8.0f * u);
                lid.closeSubPath();
                g.setGradientFill (vertical (light.withAlpha (0.55f), look.hue.withAlpha (0.15f), right));
                g.fillPath (lid);
                g.setColour (ink.withAlpha (0.5f));
                g.strokePath (lid, juce::PathStrokeType (2.0f * u));
            }
            else
            {
                for (int i = 0; i < 24; ++i)
                {
                    const float x = keys.getX() + keys.getWidth() * ((float) i + 0.5f) / 24.0f;
                    const float h =
                        (look.emblem == 2 ? 46.0f : 26.0f) * u * (1.0f - 0.5f * (float) i / 24.0f);
                    g.setColour (light.withAlpha (0.8f));
                    g.fillRect (x - 1.0f * u, keys.getY() - 10.0f * u - h, 2.0f * u, h);
                }
            }
            break;
        }
        case 4: // drawbars
        {
            // Pull-out lengths as fractions. The row rotates this list, so rows show different
            // settings with one table: bar 0 takes 0.8 in row 0 and 0.55 in row 1. The modulo
            // keeps the index within the nine entries.
            static const float lengths[9] = { 0.8f, 0.55f, 0.95f, 0.4f, 0.7f, 0.3f, 0.5f, 0.2f, 0.35f };
            const float bw = right.getWidth() / 9.0f;
            for (int i = 0; i < 9; ++i)
            {
                // The colour belongs to the bar's position, not to its length, so it does not
                // rotate with the row. The order follows the usual drawbar colours: two brown,
                // then white, with the fifth, seventh and eighth black.
                const auto tint = i < 2                          ? juce::Colour (0xff7a3b22)
                                  : (i == 4 || i == 6 || i == 7) ? juce::Colour (0xff1a1a1a)
                                                                 : juce::Colour (0xfff0ebe0);
                // Even the shortest bar keeps 30 percent of the area's height; the table scales
                // the remaining 70. A length of 0.8 becomes 0.3 + 0.56 = 0.86 of the height. Two
                // units are left free on both sides of a bar, and the bars hang from a common top.
                auto bar = juce::Rectangle<float> (
                    right.getX() + bw * (float) i + 2.0f * u, right.getY(), bw - 4.0f * u,
                    right.getHeight() * (0.3f + 0.7f * lengths[(i + row) % 9]));
                g.setColour (juce::Colours::black.withAlpha (0.4f));
                g.fillRoundedRectangle (bar.translated (1.5f * u, 2.0f * u), 3.0f * u);
                g.setGradientFill (juce::ColourGradient (shade (tint, 1.25f), bar.getX(), 0.0f,
                                                         shade (tint, 0.7f), bar.getRight(), 0.0f, false));
                g.fillRoundedRectangle (bar, 3.0f * u);
            }
            break;
        }
        case 5:  // synth: saw and sine
        case 12: // effects: a chain of blocks with a wave through it
        {
            // One curve of 121 points serves both emblems. The phase runs from 0 to 3, so three
            // cycles cross the area at 40 steps a cycle. That is fine enough for the sine to look
            // smooth and for the saw's drop, which takes one step, to look nearly vertical.
            juce::Path wave;
            const int steps = 120;
            for (int i = 0; i <= steps; ++i)
            {
                const float f = (float) i / (float) steps;
                const float x = right.getX() + right.getWidth() * f;
                const float phase = f * 3.0f;
                // The fractional part of the phase, stretched from 0..1 to -1..1: it climbs
                // through a cycle and falls back to -1 at the start of the next. A phase of 0.25
                // gives -0.5, and 0.5 gives 0.
                const float saw = 2.0f * (phase - std::floor (phase)) - 1.0f;
                const float sine = std::sin (phase * 2.0f * pi);
                // Synth tiles alternate by row, saw on even rows and sine on odd ones. The effects
                // tile takes a sine that fades from full height at the left to 40 percent at the
                // right.
                const float v = look.emblem == 5 ? (row % 2 == 0 ? saw : sine) : sine * (1.0f - f * 0.6f);
                // The minus sign is needed because y grows downwards on the image. A value of 1
                // lands 38 percent of the area's height above its centre, which leaves room for
                // the wide glow stroke.
                const float y = right.getCentreY() - v * right.getHeight() * 0.38f;
                if (i == 0)
                    wave.startNewSubPath (x, y);
                else
                    wave.lineTo (x, y);
            }
            // The path is stroked twice: a broad, faint line first as a glow, then the thin bright
            // line over it. In the other order the glow would tint the line.
            g.setColour (light.withAlpha (0.3f));
            g.strokePath (wave, juce::PathStrokeType (9.0f * u, juce::PathStrokeType::curved));
            g.setColour (ink);
            g.strokePath (wave, juce::PathStrokeType (3.0f * u, juce::PathStrokeType::curved));
            if (look.emblem == 12)
                for (int i = 0; i < 3; ++i)
                {
                    // x is measured from the image's left edge, not from the tile. That matches
                    // because tileLook gives emblem 12 to column 0 alone, whose tile starts at x =
                    // 0; using it in another column would need t.getX() added. The blocks start at
                    // 24, 80 and 136 units and are 40 wide, so the 16-unit connectors exactly fill
                    // the gaps, with none after the last block.
                    auto block = juce::Rectangle<float> (24.0f * u + 56.0f * u * (float) i,
                                                         t.getBottom() - 52.0f * u, 40.0f * u, 30.0f * u);
                    g.setColour (light.withAlpha (0.5f));
                    g.drawRoundedRectangle (block, 5.0f * u, 2.0f * u);
                    if (i < 2)
                        g.drawLine (block.getRight(), block.getCentreY(), block.getRight() + 16.0f * u,
                                    block.getCentreY(), 2.0f * u);
                }
            break;
        }
        case 6: // strings: a bow over four strings
            for (int i = 0; i < 4; ++i)
            {
                // The strings start at 20, 40, 60 and 80 percent of the width and lean 10 units to
                // the right on the way down. They thicken from 1.5 to 3 units. The bow is drawn
                // after the loop so that it crosses over them.
                const float x = right.getX() + right.getWidth() * (0.2f + 0.2f * (float) i);
                g.setColour (ink.withAlpha (0.75f));
                g.drawLine (x, right.getY(), x + 10.0f * u, right.getBottom(),
                            1.5f * u + 0.5f * (float) i * u);
            }
            g.setColour (light);
            g.drawLine (right.getX(), right.getBottom() - 10.0f * u, right.getRight(),
                        right.getY() + 18.0f * u, 4.0f * u);
            break;
        case 7: // brass: a bell seen from the front
            // Counts down so that the largest disc comes first. They are filled and share a
            // centre, so an ascending loop would bury the small ones. Diameters run from 90 units
            // down to 18, and the smaller discs are brighter, from a factor of 0.82 up to 1.3,
            // which gives the bell its depth.
            for (int i = 4; i >= 0; --i)
            {
                auto ring = juce::Rectangle<float> ((float) (i + 1) * 18.0f * u, (float) (i + 1) * 18.0f * u)
                                .withCentre (right.getCentre());
                g.setGradientFill (juce::ColourGradient (
                    shade (juce::Colour (0xffe0b44a), 1.3f - 0.12f * (float) i), ring.getX(), ring.getY(),
                    shade (juce::Colour (0xff8a5a14), 1.0f), ring.getRight(), ring.getBottom(), false));
                g.fillEllipse (ring);
            }
            break;
        case 8: // guitar: six strings over frets
            for (int i = 0; i < 7; ++i)
            {
                // Seven frets divide the width into six equal parts, the first at the left edge
                // and the last at the right. The strings come in a second loop because they pass
                // over the frets.
                const float x = right.getX() + right.getWidth() * (float) i / 6.0f;
                g.setColour (juce::Colour (0xffb9a27a).withAlpha (0.8f));
                g.fillRect (x, right.getY(), 2.5f * u, right.getHeight());
            }
            for (int i = 0; i < 6; ++i)
            {
                // Half a step of offset centres the strings in six equal bands. They grow thicker
                // and more opaque downwards, from 0.8 to 2.8 units and from 0.5 to 0.9 alpha, and
                // run 8 units past the frets on both sides.
                const float y = right.getY() + right.getHeight() * ((float) i + 0.5f) / 6.0f;
                g.setColour (ink.withAlpha (0.5f + 0.08f * (float) i));
                g.drawLine (right.getX() - 8.0f * u, y, right.getRight() + 8.0f * u, y,
                            (0.8f + 0.4f * (float) i) * u);
            }
            break;
        case 9: // drums: two heads and a pair of sticks
            for (int i = 0; i < 2; ++i)
            {
                // The heads are centred at 30 and 72 percent of the width and are 46 percent wide,
                // so they overlap by about 4 percent. The second sits 10 units lower and is
                // painted over the first, which puts it in front.
                auto head = juce::Rectangle<float> (right.getWidth() * 0.46f, right.getHeight() * 0.5f)
                                .withCentre ({ right.getX() + right.getWidth() * (0.3f + 0.42f * (float) i),
                                               right.getCentreY() + 10.0f * u * (float) i });
                g.setGradientFill (vertical (juce::Colour (0xffeeeeea), juce::Colour (0xffa8a8a2), head));
                g.fillEllipse (head);
                g.setColour (look.hue.darker (0.4f));
                g.drawEllipse (head, 4.0f * u);
            }
            g.setColour (juce::Colour (0xffd9b07a));
            g.drawLine (right.getX() + 10.0f * u, right.getY(), right.getCentreX(), right.getCentreY(),
                        4.0f * u);
            g.drawLine (right.getRight() - 10.0f * u, right.getY(), right.getCentreX() + 8.0f * u,
                        right.getCentreY(), 4.0f * u);
            break;
        case 10: // voices: sound arcs from a point
            for (int i = 1; i <= 5; ++i)
            {
                juce::Path arc;
                const float radius = 16.0f * u * (float) i;
                // Path arcs measure their angle clockwise from the top, so 0.2 pi to 0.8 pi is a
                // bow facing right, symmetrical about the horizontal. The five arcs share a
                // centre, with radii from 16 to 80 units, and fade outwards from 0.85 to 0.25
                // alpha.
                arc.addCentredArc (right.getX() + 20.0f * u, right.getCentreY(), radius, radius, 0.0f,
                                   pi * 0.2f, pi * 0.8f, true);
                g.setColour (ink.withAlpha (1.0f - 0.15f * (float) i));
                g.strokePath (arc, juce::PathStrokeType (3.0f * u, juce::PathStrokeType::curved,
                                                         juce::PathStrokeType::rounded));
            }
            break;
        case 11: // setup: sixteen zones as key ranges
            for (int i = 0; i < 8; ++i)
            {
                // Bars 10 units high at a pitch of 16 start 60 units below the tile's top, so the
                // stack ends at 182 of 208 units.
                const float y = t.getY() + 60.0f * u + 16.0f * u * (float) i;
                // Start and end are fractions of the tile's width taken from noise over the bar
                // and the row, with different seeds so that they vary independently. The end is
                // capped at 0.95 to keep a bar off the tile's right edge. Hues step by an eighth
                // of the colour circle.
                const float a = 0.05f + 0.11f * hashNoise (i, row, 5);
                const float b = juce::jmin (0.95f, a + 0.3f + 0.4f * hashNoise (i, row, 6));
                g.setColour (juce::Colour::fromHSV ((float) i / 8.0f, 0.55f, 0.85f, 0.85f));
                g.fillRoundedRectangle (t.getX() + t.getWidth() * a, y, t.getWidth() * (b - a), 10.0f * u,
                                        3.0f * u);
            }
            break;
        default: // abstract: a soft lattice of dots
            for (int j = 0; j < 5; ++j)
                for (int i = 0; i < 8; ++i)
                {
                    // The seed is the red part of the tile's colour, so dot sizes vary with the
                    // category. The opacity uses a fixed seed instead and repeats the same pattern
                    // in all abstract tiles.
                    const float d = (4.0f + 6.0f * hashNoise (i, j, look.hue.getRed())) * u;
                    g.setColour (light.withAlpha (0.25f + 0.4f * hashNoise (i, j, 9)));
                    // The position is the dot's top left corner, not its centre. Dividing by 7.5
                    // and 4.5 rather than 7 and 4 stops the last column at 93 percent and the last
                    // row at 89 percent, which leaves space for the dot's own size.
                    g.fillEllipse (right.getX() + right.getWidth() * (float) i / 7.5f,
                                   right.getY() + right.getHeight() * (float) j / 4.5f, d, d);
                }
            break;
    }
}

void drawTile (juce::Graphics& g, juce::Rectangle<float> t, int column, int row)
{
    // Looked up once and shared, so the backdrop and the emblem agree on the colour. The painting
    // order matters: the emblem goes over the brushing, and the vignette and edge go over the
    // emblem so that it seems to lie within the tile.
    const auto look = tileLook (column, row);
    juce::Graphics::ScopedSaveState state (g);
    // The brush lines start outside the tile, and the neighbours are painted on the same image.
    // Without this clip they would spill into the tiles beside it. The saved state lifts the clip
    // again when the function ends.
    g.reduceClipRegion (t.toNearestInt());
    // Backdrop: the category's colour, dark at the foot, with a soft light from the top left.
    g.setGradientFill (juce::ColourGradient (shade (look.hue, 0.75f), t.getX(), t.getY(),
                                             shade (look.hue, 0.16f), t.getRight(), t.getBottom(), false));
    g.fillRect (t);
    // A radial glow centred on the top edge at 20 percent of the width. The second point sets the
    // radius where it has faded out: on a 424 x 208 tile that is about 312 pixels.
    juce::ColourGradient glow (juce::Colours::white.withAlpha (0.22f), t.getX() + t.getWidth() * 0.2f,
                               t.getY(), juce::Colours::white.withAlpha (0.0f),
                               t.getX() + t.getWidth() * 0.75f, t.getBottom(), true);
    g.setGradientFill (glow);
    g.fillRect (t);
    // Fine diagonal brushing.
    const float u = t.getHeight() / 208.0f;
    // Starts at -20 because the lines lean to the right by 0.8 of the height. At full size the
    // first foot is at x = -280 and its top at about -114, so the top left corner is covered as
    // densely as the rest.
    for (int i = -20; i < 40; ++i)
    {
        g.setColour (juce::Colours::white.withAlpha (0.015f + 0.02f * hashNoise (i, column, row + 3)));
        const float x = t.getX() + 14.0f * u * (float) i;
        g.drawLine (x, t.getBottom(), x + t.getHeight() * 0.8f, t.getY(), 1.0f * u);
    }
    drawEmblem (g, t, look, row);
    // Vignette and an edge.
    g.setGradientFill (
        vertical (juce::Colours::black.withAlpha (0.0f), juce::Colours::black.withAlpha (0.35f), t));
    // The gradient spans the whole tile while the lower half alone is filled, so the darkening
    // there runs from about 0.175 at the middle to 0.35 at the foot.
    g.fillRect (t.withTrimmedTop (t.getHeight() * 0.5f));
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // The edge scales with the tile but never drops below one pixel: 2 at full size, while a
    // 50-pixel icon would get about 0.48 and is raised to 1.
    g.drawRect (t, juce::jmax (1.0f, 2.0f * u));
}

void paintCategorySheet (juce::Image& image, int tileW, int tileH)
{
    juce::Graphics g (image);
    // Tiles cover 21 * tileW by 5 * tileH from the top left corner. A larger image keeps this
    // black in the strips left over at the right and bottom.
    g.fillAll (juce::Colours::black);
    for (int column = 0; column < 21; ++column)
        for (int row = 0; row < 5; ++row)
            drawTile (g, juce::Rectangle<int> (column * tileW, row * tileH, tileW, tileH).toFloat(), column,
                      row);
}

// One piece of a category sheet (tiles of the given size on an image of the sheet file's size), cut from the
// whole sheet so that its pixels are the sheet's own: a picture that draws only this piece decodes it
// instead of the whole sheet.
void paintCategorySheetPiece (juce::Image& image, int tileW, int tileH, juce::Rectangle<int> sheetSize, int x,
                              int y)
{
    // A scratch image in the target's pixel format, held in memory and cleared. All 105 tiles are
    // painted into it for a single piece, which costs time and memory but guarantees matching
    // pixels. The tile size must be the one used for the sheet itself, because u and the tile
    // positions derive from it. For icon column 3 the cut starts at x = 300, y = 0.
    juce::Image sheet (image.getFormat(), sheetSize.getWidth(), sheetSize.getHeight(), true,
                       juce::SoftwareImageType());
    paintCategorySheet (sheet, tileW, tileH);
    copyPiece (sheet, x, y, image);
}

// ----------------------------------------------------------------------------------------------
// The instrument display's glass.

void paintLcdStrip (juce::Image& image)
{
    juce::Graphics g (image);
    auto r = image.getBounds().toFloat();
    g.setGradientFill (vertical (juce::Colour (0xff1b2630), juce::Colour (0xff0c1217), r));
    g.fillRect (r);
    // The pixel pass follows the background so that it textures it, and precedes the divider,
    // border and gloss so that those stay free of the grid.
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            // Every third column and row is darkened, which leaves bright cells of 2 x 2 pixels at
            // a pitch of 3, like the dots of a display. The blue noise after it is applied to
            // cells and grid lines alike.
            const bool grid = (x % 3 == 2) || (y % 3 == 2);
            blendPixel (data, x, y, juce::Colours::black, grid ? 0.18f : 0.0f);
            blendPixel (data, x, y, juce::Colour (0xff5fb4ff), 0.03f * hashNoise (x, y, 17));
        }
    g.setColour (juce::Colour (0xff2c3c4a));
    g.fillRect (8.0f, 19.0f, r.getWidth() - 16.0f, 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRect (r, 2.0f);
    // The gradient runs from y = 0 to 14 and the band filled covers y = 2 to 14, inside the
    // border. The gloss therefore reaches zero exactly at the band's lower edge and shows no line
    // there.
    g.setGradientFill (vertical (juce::Colours::white.withAlpha (0.10f),
                                 juce::Colours::white.withAlpha (0.0f), r.withHeight (14.0f)));
    g.fillRect (r.reduced (2.0f).withHeight (12.0f));
}

// ----------------------------------------------------------------------------------------------
// Name grid.

void paintGridBackground (juce::Image& image)
{
    BrushedMetal metal;
    metal.base = juce::Colour (0xff1b1d21);
    metal.streaks = 0.18f;
    metal.grain = 0.04f;
    metal.seed = 71;
    // This has to come before any drawing, since it covers the full image. The shading is then
    // laid over the finished metal.
    fillBrushedMetal (image, image.getBounds(), metal);
    juce::Graphics g (image);
    auto r = image.getBounds().toFloat();
    // A radial shade from clear at the centre to 0.55 black at the corner (0, 0). The radius is
    // half the diagonal, so the four corners are equally dark whatever the image's proportions.
    juce::ColourGradient shade1 (juce::Colours::black.withAlpha (0.0f), r.getCentreX(), r.getCentreY(),
                                 juce::Colours::black.withAlpha (0.55f), 0.0f, 0.0f, true);
    g.setGradientFill (shade1);
    g.fillRect (r);
}

void paintGridThumb (juce::Image& image)
{
    fillTo (image,
            [] (juce::Graphics& g, juce::Rectangle<float> r)
            {
                auto cap = r.reduced (1.5f, 1.0f);
                g.setColour (juce::Colours::black.withAlpha (0.55f));
                g.fillRoundedRectangle (cap.translated (0.5f, 1.0f), 4.0f);
                // The light runs across the width, not down the height, which makes the upright
                // thumb look rounded from side to side.
                g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd9dde3), cap.getX(), 0.0f,
                                                         juce::Colour (0xff555a62), cap.getRight(), 0.0f,
                                                         false));
                g.fillRoundedRectangle (cap, 4.0f);
                g.setColour (juce::Colour (0xff0b0c0e));
                g.drawRoundedRectangle (cap, 4.0f, 1.0f);
                for (int i = -2; i <= 2; ++i)
                {
                    // Five ridges at 5-pixel steps from -10 to 10 around the middle. The dark line
                    // lies just above y and the light one just below, so the pair stays together
                    // if the spacing is changed.
                    const float y = cap.getCentreY() + 5.0f * (float) i;
                    g.setColour (juce::Colour (0xff2e3136));
                    g.fillRect (cap.getX() + 5.0f, y - 1.0f, cap.getWidth() - 10.0f, 1.0f);
                    g.setColour (juce::Colours::white.withAlpha (0.55f));
                    g.fillRect (cap.getX() + 5.0f, y, cap.getWidth() - 10.0f, 1.0f);
                }
            });
}

void paintGridRow (juce::Image& image, bool selected)
{
    fillTo (image,
            [selected] (juce::Graphics& g, juce::Rectangle<float> r)
            {
                // The selected and the plain picture share this geometry and differ in colours,
                // outline width and the marker, so swapping them in a list does not make the row
                // appear to move.
                auto plate = r.reduced (1.0f, 1.5f);
                g.setGradientFill (vertical (selected ? juce::Colour (0xff2c4a6b) : juce::Colour (0xff25282e),
                                             selected ? juce::Colour (0xff13233a) : juce::Colour (0xff141619),
                                             plate));
                g.fillRoundedRectangle (plate, 5.0f);
                g.setColour (selected ? juce::Colour (0xff4aa3ff) : juce::Colour (0xff050607));
                g.drawRoundedRectangle (plate, 5.0f, selected ? 1.5f : 1.0f);
                g.setColour (juce::Colours::white.withAlpha (selected ? 0.18f : 0.08f));
                g.fillRect (plate.reduced (5.0f, 0.0f).withHeight (1.0f).translated (0.0f, 1.0f));
                // The icon's recess.
                drawWell (g, { 48.0f, 4.0f, 54.0f, 29.0f }, 3.0f, juce::Colour (0xff0d0f12));
                // The marker lies one pixel inside the plate's left edge and stops 6 pixels short
                // of its top and bottom, clear of the corners with their radius of 5.
                if (selected)
                {
                    g.setColour (juce::Colour (0xff4aa3ff));
                    g.fillRoundedRectangle (plate.getX() + 1.0f, plate.getY() + 6.0f, 3.0f,
                                            plate.getHeight() - 12.0f, 1.5f);
                }
            });
}

// ----------------------------------------------------------------------------------------------
// Large knob: a jog wheel with a knurled rim, a dished face and a finger dimple. The widget shows
// the square from 20 to 280 at 120 / 260 of its size, so the wheel is centred at (120, 120).

void paintBigKnob (juce::Image& image)
{
    juce::Graphics g (image);
    const juce::Point<float> c (120.0f, 120.0f);
    const float rim = 97.0f;
    // The shadow's centre is shifted by (4, 8), and so is the ellipse filled with it. Gradient
    // radius and ellipse radius are both rim + 10 = 107, so the shadow is fully transparent where
    // the ellipse ends. Change the offset or the radius in both places, or a hard edge appears.
    juce::ColourGradient shadow (juce::Colours::black.withAlpha (0.7f), c.x + 4.0f, c.y + 8.0f,
                                 juce::Colours::black.withAlpha (0.0f), c.x + 4.0f + rim + 10.0f, c.y + 8.0f,
                                 true);
    g.setGradientFill (shadow);
    g.fillEllipse (juce::Rectangle<float> (2.0f * (rim + 10.0f), 2.0f * (rim + 10.0f))
                       .withCentre (c.translated (4.0f, 8.0f)));

    auto outer = juce::Rectangle<float> (2.0f * rim, 2.0f * rim).withCentre (c);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5b616b), outer.getX(), outer.getY(),
                                             juce::Colour (0xff0d0e10), outer.getRight(), outer.getBottom(),
                                             false));
    g.fillEllipse (outer);
    // Ninety notches, 4 degrees apart. The angle counts clockwise from the top, which is why the
    // direction is (sin, -cos). The cuts run from radius 84 to 96, just inside the rim of 97.
    for (int k = 0; k < 90; ++k)
    {
        const float a = 2.0f * pi * (float) k / 90.0f;
        // Maps the cosine from -1..1 to 0..1, so the light line's alpha moves between 0.05 and
        // 0.35 around the wheel.
        const float facing = 0.5f + 0.5f * std::cos (a + pi * 0.75f);
        const juce::Point<float> dir (std::sin (a), -std::cos (a));
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawLine ({ c + dir * (rim - 13.0f), c + dir * (rim - 1.0f) }, 2.6f);
        g.setColour (juce::Colours::white.withAlpha (0.05f + 0.3f * facing));
        // Turned by 0.012 radians, about one pixel at this radius, so that the light line lies
        // beside the dark cut instead of on it.
        g.drawLine ({ c + dir.rotatedAboutOrigin (0.012f) * (rim - 13.0f),
                      c + dir.rotatedAboutOrigin (0.012f) * (rim - 1.0f) },
                    1.2f);
    }
    g.setColour (juce::Colour (0xff050506));
    g.drawEllipse (outer, 1.5f);

    // Dished face of spun metal.
    auto face = juce::Rectangle<float> (2.0f * (rim - 15.0f), 2.0f * (rim - 15.0f)).withCentre (c);
    // The ring is 3 pixels wide around a radius of 83.5, so it covers 82 to 85: it begins where
    // the face ends and hides the inner ends of the notches.
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.drawEllipse (face.expanded (1.5f), 3.0f);
    {
        // The face is computed pixel by pixel, as its sheen follows the angle, which the gradients
        // used elsewhere here cannot do. The surrounding braces release the pixel access before
        // the graphics context draws the dimple.
        juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
        const float radius = face.getWidth() * 0.5f;
        // The face's radius is 82, so the loops visit 38 to 202 in both directions. They do not
        // look at the image's size, so a picture smaller than 203 pixels a side would not match
        // them.
        for (int y = (int) face.getY(); y <= (int) face.getBottom(); ++y)
            for (int x = (int) face.getX(); x <= (int) face.getRight(); ++x)
            {
                // Half a pixel is added to measure from the pixel's centre; without it the face
                // would sit slightly off the rim drawn around it.
                const float dx = (float) x + 0.5f - c.x, dy = (float) y + 0.5f - c.y;
                const float r = std::hypot (dx, dy);
                if (r > radius + 0.5f)
                    continue;
                const float a = std::atan2 (dy, dx);
                // The absolute value gives two opposite highlights, towards the upper left and
                // lower right, as on spun metal. The fourth power narrows them: 45 degrees away
                // from a peak the sheen is down to 0.25.
                const float sheen = std::pow (std::abs (std::cos (a + pi * 0.75f)), 4.0f);
                // Pixels in the same ring get the same value, since the noise depends on the whole
                // part of r * 1.7 alone. The rings are about 0.6 pixels wide and stand for fine
                // turning marks.
                const float rings = hashNoise ((int) (r * 1.7f), 3, 91) - 0.5f;
                // Brightness along the radius: 0.8 at the centre, about 0.72 at five eighths of
                // the way out and 0.75 at the edge. The slight dip makes the face look hollow.
                const float dish = 0.8f - 0.25f * (r / radius) + 0.2f * (r / radius) * (r / radius);
                const auto col = shade (juce::Colour (0xff454a52), dish + 0.55f * sheen + 0.08f * rings);
                // The last argument is the pixel's coverage, which smooths the edge: full up to
                // radius 81.5, half at 82 and zero at 82.5, matching the limit at which the loop
                // skips pixels.
                blendPixel (data, x, y, col, juce::jlimit (0.0f, 1.0f, radius + 0.5f - r));
            }
    }
    // Finger dimple near the rim, at the top right.
    const auto dimple = c + juce::Point<float> (std::sin (0.7f), -std::cos (0.7f)) * (rim - 42.0f);
    // The dimple's centre is 55 pixels from the wheel's centre. Its gradient goes from dark at the
    // top left to light at the bottom right, the reverse of the rim's, and so it reads as a
    // hollow.
    auto d = juce::Rectangle<float> (30.0f, 30.0f).withCentre (dimple);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff101114), d.getX(), d.getY(),
                                             juce::Colour (0xff6c727c), d.getRight(), d.getBottom(), false));
    g.fillEllipse (d);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (d, 1.2f);
    // The orange mark repeats the dimple's angle of 0.7 radians, about 40 degrees right of the
    // top, at radius 91 among the notches. Both angles must change together to stay in line.
    g.setColour (juce::Colour (0xffff9a2e).withAlpha (0.85f));
    g.fillEllipse (
        juce::Rectangle<float> (5.0f, 5.0f)
            .withCentre (c + juce::Point<float> (std::sin (0.7f), -std::cos (0.7f)) * (rim - 6.0f)));
}

// ----------------------------------------------------------------------------------------------
// Channel display: its small knobs, its plate and the wheel slider cap.

void paintSmallKnobStrip (juce::Image& image)
{
    juce::Graphics g (image);
    // The strip holds square frames of 25 pixels side by side, and the image's width decides how
    // many. A remainder of less than 25 pixels is left untouched.
    const int frames = image.getWidth() / 25;
    for (int n = 0; n < frames; ++n)
    {
        const juce::Point<float> c (25.0f * (float) n + 12.5f, 12.5f);
        // Frames 0 to 63 sweep 270 degrees, from -135 to +135, with 0 pointing up: frame 21 stands
        // at -45. Frames past 63 repeat the last position instead of turning further.
        const float angle = juce::degreesToRadians (-135.0f + 270.0f * (float) juce::jmin (n, 63) / 63.0f);
        auto skirt = juce::Rectangle<float> (22.0f, 22.0f).withCentre (c);
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        // The shadow must stay inside its own frame. The skirt leaves 1.5 pixels free on all
        // sides, so moving it by (0.5, 1.2) takes it to 24 across and 24.7 down, within the 25.
        g.fillEllipse (skirt.translated (0.5f, 1.2f));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff7b818b), skirt.getX(), skirt.getY(),
                                                 juce::Colour (0xff16181b), skirt.getRight(),
                                                 skirt.getBottom(), false));
        g.fillEllipse (skirt);
        auto cap = skirt.reduced (4.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5a5f68), cap.getX(), cap.getY(),
                                                 juce::Colour (0xff25282d), cap.getRight(), cap.getBottom(),
                                                 false));
        g.fillEllipse (cap);
        g.setColour (juce::Colour (0xff060607));
        g.drawEllipse (skirt, 1.0f);
        const juce::Point<float> dir (std::sin (angle), -std::cos (angle));
        g.setColour (juce::Colour (0xfff4f1ea));
        // The pointer runs from radius 2.5 to 10, over the cap's edge at 7 and almost to the
        // skirt's at 11. It is drawn last so that neither the cap nor the outline covers it.
        g.drawLine ({ c + dir * 2.5f, c + dir * 10.0f }, 2.6f);
    }
}

void paintChannelPlate (juce::Image& image)
{
    BrushedMetal metal;
    metal.base = juce::Colour (0xff23262b);
    metal.streaks = 0.22f;
    metal.grain = 0.05f;
    metal.seed = 83;
    // Fills the whole plate, so it comes before the wells, signs and holes. Their positions are
    // fixed pixel coordinates and do not follow the image's size.
    fillBrushedMetal (image, image.getBounds(), metal);
    juce::Graphics g (image);
    // Channel number window.
    drawWell (g, { 3.0f, 5.0f, 24.0f, 18.0f }, 3.0f, juce::Colour (0xff11161b));
    // Wheel slots, each with an engraved sign: up and down arrows for the pitch wheel, a wave for
    // the modulation wheel (shapes rather than text, so the art needs no font).
    for (int k = 0; k < 2; ++k)
    {
        // Left edge of the 6-pixel sign. The slot is a pixel wider on both sides, so the wells
        // cover x 15 to 23 and 29 to 37, with y from 30 to 69. The signs lie below them, from 71
        // downwards.
        const float x = k == 0 ? 16.0f : 30.0f;
        drawWell (g, { x - 1.0f, 30.0f, 8.0f, 39.0f }, 2.0f, juce::Colour (0xff0b0c0e));
        juce::Path sign;
        if (k == 0)
        {
            sign.addTriangle (x + 0.0f, 74.0f, x + 3.0f, 71.0f, x + 6.0f, 74.0f);
            sign.addTriangle (x + 0.0f, 75.5f, x + 6.0f, 75.5f, x + 3.0f, 78.5f);
            g.setColour (juce::Colour (0xff8f959e));
            g.fillPath (sign);
        }
        else
        {
            // Two quadratic curves meet at height 74.5, the first bending up and the second down.
            // A quadratic reaches half way to its control point, so the offsets of 3 give a wave
            // 1.5 high each way. It is an open line and is stroked, while the arrows are filled.
            sign.startNewSubPath (x - 1.0f, 74.5f);
            sign.quadraticTo (x + 0.75f, 71.5f, x + 2.5f, 74.5f);
            sign.quadraticTo (x + 4.25f, 77.5f, x + 6.0f, 74.5f);
            g.setColour (juce::Colour (0xff8f959e));
            g.strokePath (sign, juce::PathStrokeType (1.1f));
        }
    }
    // Knob seats and unlit indicator slots.
    static const int columns[5] = { 52, 75, 98, 121, 144 };
    // Together with the column list, these give 15 knob places. The seat's centre is at column +
    // 3, row + 6, and the indicator slot lies 15 below the row: the first knob has its seat at
    // (55, 12) and its slot at (50, 21), 9 x 3 in size.
    static const int rows[3] = { 6, 31, 56 };
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col)
        {
            const juce::Point<float> centre ((float) columns[col] + 3.0f, (float) rows[row] + 6.0f);
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            g.fillEllipse (juce::Rectangle<float> (15.0f, 15.0f).withCentre (centre.translated (0.0f, 0.8f)));
            g.setColour (juce::Colours::white.withAlpha (0.10f));
            g.drawEllipse (juce::Rectangle<float> (15.0f, 15.0f).withCentre (centre), 0.8f);
            drawWell (g, { (float) columns[col] - 2.0f, (float) rows[row] + 15.0f, 9.0f, 3.0f }, 1.0f,
                      juce::Colour (0xff10171d));
        }
    // A separator and a speaker-like grille on the right.
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // A dark line with a light one directly to its right looks like a groove cut into the plate.
    // Both end at y = 73.
    g.fillRect (164.0f, 6.0f, 1.0f, 67.0f);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.fillRect (165.0f, 6.0f, 1.0f, 67.0f);
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 7; ++i)
        {
            // Odd rows are shifted by half the 9-pixel pitch, so the holes interlock.
            const juce::Point<float> p (177.0f + 9.0f * (float) i + (j % 2 == 0 ? 0.0f : 4.5f),
                                        16.0f + 9.5f * (float) j);
            // Drops the last hole of the shifted rows, which would fall at 235.5, past the right
            // margin. Unshifted rows end at 231 and keep all seven, so rows alternate between 7
            // and 6 holes.
            if (p.x > 232.0f)
                continue;
            g.setColour (juce::Colour (0xff08090a));
            g.fillEllipse (juce::Rectangle<float> (4.0f, 4.0f).withCentre (p));
            g.setColour (juce::Colours::white.withAlpha (0.12f));
            g.drawEllipse (juce::Rectangle<float> (4.0f, 4.0f).withCentre (p.translated (0.0f, 0.5f)), 0.5f);
        }
}

void paintSliderCap (juce::Image& image)
{
    fillTo (image,
            [] (juce::Graphics& g, juce::Rectangle<float> r)
            {
                auto cap = r.reduced (0.5f, 1.0f);
                g.setColour (juce::Colours::black.withAlpha (0.5f));
                g.fillRoundedRectangle (cap.translated (0.5f, 1.0f), 2.5f);
                g.setGradientFill (vertical (juce::Colour (0xffe3e6ea), juce::Colour (0xff50555d), cap));
                g.fillRoundedRectangle (cap, 2.5f);
                g.setColour (juce::Colour (0xff0b0c0e));
                g.drawRoundedRectangle (cap, 2.5f, 1.0f);
                // The index line is 2 pixels high and centred on the cap, so its middle marks the
                // cap's position. It uses the same orange as the fader handle and the big knob.
                g.setColour (juce::Colour (0xffff9a2e));
                g.fillRect (cap.getX() + 2.0f, cap.getCentreY() - 1.0f, cap.getWidth() - 4.0f, 2.0f);
            });
}
} // namespace

// Ties file names to painters. Several pictures come from one painter with different flags, so a
// change to a painter alters its whole group. Painters that need no arguments are passed directly;
// the others are wrapped in lambdas that fix the arguments.
void addWidgetArt2 (Registry& r)
{
    r.add ("cont_led_off.png", [] (juce::Image& i) { paintLed (i, false); });
    r.add ("cont_led_on.png", [] (juce::Image& i) { paintLed (i, true); });
    r.add ("cont_fader_handle.png", paintFaderHandle);
    r.add ("cont_fader_track.png", paintFaderTrack);
    r.add ("cont_fader_segment.png", paintSegment);
    const juce::Colour green (0xff46e07a), amber (0xffffb02e);
    // The green and amber keys are the same painter with another lamp colour. The lambdas capture
    // by value, so they hold their own copies of these local colours and do not depend on this
    // function still running.
    r.add ("cont_tiny_off.png", [=] (juce::Image& i) { paintTinyKey (i, false, false, green); });
    r.add ("cont_tiny_on.png", [=] (juce::Image& i) { paintTinyKey (i, true, false, green); });
    r.add ("cont_tiny_pressed_off.png", [=] (juce::Image& i) { paintTinyKey (i, false, true, green); });
    r.add ("cont_tiny_pressed_on.png", [=] (juce::Image& i) { paintTinyKey (i, true, true, green); });
    r.add ("cont_mark_off.png", [=] (juce::Image& i) { paintTinyKey (i, false, false, amber); });
    r.add ("cont_mark_on.png", [=] (juce::Image& i) { paintTinyKey (i, true, false, amber); });
    // Unlike the green key, the amber one has a single pressed picture, painted with the lamp off.
    r.add ("cont_mark_pressed.png", [=] (juce::Image& i) { paintTinyKey (i, false, true, amber); });
    r.add ("cont_small_field.png", paintSmallField);
    r.add ("cont_text_switch_up.png", [] (juce::Image& i) { paintTextSwitch (i, false); });
    r.add ("cont_text_switch_down.png", [] (juce::Image& i) { paintTextSwitch (i, true); });
    r.add ("lcd_category_sheet.png", [] (juce::Image& i) { paintCategorySheet (i, 424, 208); });
    // The setup and effect displays' pieces of the sheet (LCD_Comp.cpp).
    const juce::Rectangle<int> lcdSheet (8906, 1040), iconSheet (2108, 252);
    // The sheet size passed in is slightly more than the tiles need: 21 * 424 = 8904 of 8906
    // across, and 5 * 208 = 1040 down. This piece starts at the top left of column 0, row 1.
    r.add ("lcd_setup_picture.png",
           [=] (juce::Image& i) { paintCategorySheetPiece (i, 424, 208, lcdSheet, 0, 208); });
    r.add ("lcd_fx_picture.png",
           [=] (juce::Image& i) { paintCategorySheetPiece (i, 424, 208, lcdSheet, 0, 104); });
    r.add ("lcd_strip.png", paintLcdStrip);
    r.add ("grid_background.png", paintGridBackground);
    r.add ("grid_thumb.png", paintGridThumb);
    r.add ("grid_row.png", [] (juce::Image& i) { paintGridRow (i, false); });
    r.add ("grid_row_selected.png", [] (juce::Image& i) { paintGridRow (i, true); });
    // The same 21 x 5 tiles as the large sheet, painted anew at 100 x 50 rather than scaled down,
    // so lines keep their minimum width and stay crisp.
    r.add ("grid_category_icons.png", [] (juce::Image& i) { paintCategorySheet (i, 100, 50); });
    // The icon sheet's columns, one a file, for the mixer's name slots (NameSlot.cpp).
    for (int column = 0; column < 21; ++column)
        r.add ("grid_category_column" + juce::String (column) + ".png",
               [=] (juce::Image& i) { paintCategorySheetPiece (i, 100, 50, iconSheet, column * 100, 0); });
    r.add ("grid_line.png",
           [] (juce::Image& i)
           {
               juce::Graphics g (i);
               g.setColour (juce::Colours::black.withAlpha (0.6f));
               // A dark row at y = 0 with a light one at y = 1 beneath it, which makes the divider
               // look engraved. The picture needs a height of at least 2 to show both.
               g.fillRect (0, 0, i.getWidth(), 1);
               g.setColour (juce::Colours::white.withAlpha (0.12f));
               g.fillRect (0, 1, i.getWidth(), 1);
           });
    r.add ("grid_strip.png",
           [] (juce::Image& i)
           {
               juce::Graphics g (i);
               drawWell (g, i.getBounds().toFloat().reduced (2.0f), 4.0f, juce::Colour (0xff141619));
           });
    r.add ("bigknob.png", paintBigKnob);
    r.add ("channel_slider_cap.png", paintSliderCap);
    // The small-knob strip and the channel display's plate belong to the shared widget image set.
    r.add ("widget_wide_strip2.png", paintSmallKnobStrip);
    r.add ("widget_panel_piece.png", paintChannelPlate);
}
} // namespace art
