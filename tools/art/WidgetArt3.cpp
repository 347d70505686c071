// Art of the rate slider (a brown bar with a minus and a plus end button), the picture button's
// background and the check box's three states.

#include "ArtKit.h"

namespace art
{
namespace
{
const juce::Colour brown (0xff7a4a24);
const juce::Colour darkBrown (0xff3e2410);

// Both gradient points have x = 0, so the colour changes only with y and reaches its end colours
// exactly at r's top and bottom edges.
juce::ColourGradient topDown (juce::Colour top, juce::Colour bottom, juce::Rectangle<float> r)
{
    return juce::ColourGradient (top, 0.0f, r.getY(), bottom, 0.0f, r.getBottom(), false);
}

// One 18 x 18 end button at x with a minus or plus sign; pressed buttons look pushed in.
void paintEndButton (juce::Graphics& g, float x, bool plus, bool pressed)
{
    const juce::Rectangle<float> r (x, 0.0f, 18.0f, 18.0f);
    const auto face = r.reduced (1.0f);
    // Pressed swaps the order of the factors, with the smaller one at the top instead of the
    // bottom, which turns the raised look into a sunken one.
    g.setGradientFill (pressed ? topDown (shade (brown, 0.55f), shade (brown, 0.85f), face)
                               : topDown (shade (brown, 1.45f), shade (brown, 0.8f), face));
    g.fillRoundedRectangle (face, 2.5f);
    g.setColour (darkBrown);
    g.drawRoundedRectangle (face, 2.5f, 1.0f);

    // For x = 0 the sign is centred on (9, 9), or on (9.5, 9.5) when pressed, so it moves with the
    // push.
    const auto centre = r.getCentre().translated (pressed ? 0.5f : 0.0f, pressed ? 0.5f : 0.0f);
    g.setColour (pressed ? juce::Colour (0xffd8c8b8) : juce::Colour (0xfffff4e6));
    g.fillRect (juce::Rectangle<float> (8.0f, 2.0f).withCentre (centre));
    if (plus)
        g.fillRect (juce::Rectangle<float> (2.0f, 8.0f).withCentre (centre));
}

void paintRateBar (juce::Image& image, bool pressed)
{
    // The grain covers the whole image, so it has to come before the other drawing; it stays
    // visible around the end buttons' rounded corners.
    fillGrain (image, image.getBounds(), darkBrown, 0.04f, 31);
    juce::Graphics g (image);

    // The coordinates are fixed for a 200 x 18 image: buttons at 0 to 18 and 182 to 200, with the
    // bar filling 18 to 182 between them.
    const juce::Rectangle<float> bar (18.0f, 1.0f, 164.0f, 16.0f);
    g.setGradientFill (topDown (shade (brown, 1.35f), shade (brown, 0.75f), bar));
    g.fillRect (bar);
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.fillRect (bar.withHeight (5.0f));
    g.setColour (darkBrown);
    // drawRect keeps its line inside the rectangle, so growing the bar by 1 puts the edges on rows
    // 0 and 17, just outside the fill.
    g.drawRect (bar.expanded (0.0f, 1.0f), 1.0f);

    // Both ends take the same flag, so the pressed image shows both buttons pushed in.
    paintEndButton (g, 0.0f, false, pressed);
    paintEndButton (g, 182.0f, true, pressed);
}

void paintChButBackground (juce::Image& image)
{
    juce::Graphics g (image);
    const auto r = image.getBounds().toFloat();
    g.setGradientFill (topDown (juce::Colour (0xffe4e6ea), juce::Colour (0xffa8adb5), r));
    g.fillAll();
    g.setColour (juce::Colour (0xff6c7078));
    g.drawRect (r, 1.0f);
}

enum class BoxState
{
    ticked,
    unticked,
    pressed
};

void paintCheckBox (juce::Image& image, BoxState state)
{
    juce::Graphics g (image);
    // The half-pixel offset centres the 1-pixel outline on pixel centres, so it covers 0 to 11
    // sharply.
    const juce::Rectangle<float> box (0.5f, 0.5f, 10.0f, 10.0f);
    const bool down = state == BoxState::pressed;
    g.setGradientFill (topDown (down ? juce::Colour (0xffb9bcc2) : juce::Colours::white,
                                down ? juce::Colour (0xffdfe1e5) : juce::Colour (0xffd4d7dc), box));
    g.fillRoundedRectangle (box, 1.5f);
    g.setColour (juce::Colour (0xff3a3d42));
    g.drawRoundedRectangle (box, 1.5f, 1.0f);

    // The pressed image has no tick, so it looks the same whether the box was ticked or not.
    if (state == BoxState::ticked)
    {
        juce::Path tick;
        tick.startNewSubPath (2.5f, 5.5f);
        tick.lineTo (4.8f, 8.0f);
        tick.lineTo (9.0f, 2.5f);
        g.setColour (juce::Colour (0xff1d6a2a));
        g.strokePath (
            tick, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}
} // namespace

void addWidgetArt3 (Registry& r)
{
    r.add ("rate_bar.png", [] (juce::Image& i) { paintRateBar (i, false); });
    r.add ("rate_bar_pressed.png", [] (juce::Image& i) { paintRateBar (i, true); });
    r.add ("chbut_background.png", paintChButBackground);
    r.add ("checkbox_ticked.png", [] (juce::Image& i) { paintCheckBox (i, BoxState::ticked); });
    r.add ("checkbox_unticked.png", [] (juce::Image& i) { paintCheckBox (i, BoxState::unticked); });
    r.add ("checkbox_pressed.png", [] (juce::Image& i) { paintCheckBox (i, BoxState::pressed); });
}
} // namespace art
