/*
 * Implements a panel control that draws itself and handles the pointer according to one style
 * number, covering knobs, faders, drawbars, switches and boxes. A press, drag, release or wheel
 * turn never writes the control's value here: it works out a proposal and hands it to the
 * listeners as one packed event word, and the shown value moves only when setValue is called.
 * setup has to run first, because it sets the range, style, pictures and drag factor that the
 * pointer and paint code rely on. The value and pointer rules at the top depend only on their
 * arguments, and the pointer, set-up and paint methods call them. Geometry is kept unscaled and
 * multiplied by the scale when bounds are set or things are drawn.
 */
#include "widgets/GvtCont.h"

#include "look/GvtResor.h"
#include "look/LookImages.h"
#include "widgets/ControlStyle.h"

#include <cmath>

namespace
{
// The slot's frame over a drawbar: its shading rows, 0 to 9. The bar picture's knob begins at row 100.
constexpr int drawbarFrameHeight = 10, drawbarKnobTop = 100;
// Drawbar offsets for the nine positions of a bar of range 0 to 8.
constexpr float drawbarSteps[9] = { -3.0f, -14.0f, -25.0f, -36.0f, -46.0f, -55.0f, -67.0f, -78.0f, -91.0f };
} // namespace

// imageSet may be null: the knob, fader and lamp painters test it and then leave out just the
// parts that come from it, while their text is still drawn.
GvtCont::GvtCont (MidiCntrState* h, GvtResor* imageSet)
    : hub (h)
    , widgetImages (imageSet)
{
}

GvtCont::~GvtCont() = default;

//==============================================================================
// Rules

int GvtCont::knobFrameFor (int v, int min, int max)
{
    // A range below one would divide by zero: it counts as one, which puts min at frame 0.
    const double range = juce::jmax (1.0, (double) max - (double) min);
    // This reduces to 290 * (v - min) / range / 4.6, so the share of the range becomes a frame
    // number. For 0 to 127, v = 64 gives about 31.8 and frame 32; v = 127 gives 63.04, which the
    // limit holds at 63. Values outside the range end at frame 0 or 63.
    const double d = (290.0 - (range - ((double) v - (double) min)) * (290.0 / range)) / 4.6;
    return juce::roundToInt (juce::jlimit (0.0, 63.0, d));
}

// Distance of the cap from the top, growing as the value falls. f is in value units per pixel, so
// dividing by it turns a value difference into pixels. With 0 to 127 and f = 127 / 133, the
// maximum sits at 1 and 0 sits at 134.
int GvtCont::faderCapPosition (int v, int max, float f)
{
    // Written as !(f > 0) so that NaN is caught as well. An empty range gives a factor of 0, and
    // the cap then stays at the top position instead of causing a division by zero.
    if (!(f > 0.0f) || !std::isfinite (f))
        return 1;
    const auto p = (double) (max - v) / (double) f + 1.0;
    // The limit comes before the conversion because casting a double that does not fit into an int
    // is undefined.
    return (int) juce::jlimit (-1.0e6, 1.0e6, p);
}

// Goes the other way from faderCapPosition: the pointer is taken to hold the middle of the handle,
// so half its height is removed first. With max 127, a handle of 13 and f = 127 / 133, y = 6 gives
// 127 and y = 72 gives 127 - 63 = 64. The result may lie outside the range, so callers pass it
// through proposeChange.
int GvtCont::valueFromPointerY (int y, int max, int handle, float f)
{
    if (!std::isfinite (f))
        return max;
    return max - (int) ((float) (y - handle / 2) * f);
}

// Up and right raise the value, down and left lower it, both measured from the press point. The
// result is not limited here.
int GvtCont::knobDragProposal (int start, int max, int dx, int dy, float divisor)
{
    // Short ranges move one step per 15 pixels on each axis. From start 3, moving 30 up and 15
    // right gives 3 - (-2 - 1) = 6.
    if (max < 15)
        return start - (dy / 15 - dx / 15);
    const float d = divisor > 0.0f && std::isfinite (divisor) ? divisor : 1.0f;
    // Each axis is truncated on its own before the two are added. With a divisor of 2, moving 3 up
    // and 3 right adds 1 + 1 = 2, not 3.
    return start - ((int) ((float) dy / d) + (int) (-(float) dx / d));
}

int GvtCont::toggleProposal (int st, int v, int min, int max)
{
    // The lamp switch flips between the two ends of its range, and a value that is not the minimum
    // goes back to the minimum. The other toggling styles flip between 0 and 1 whatever their
    // range is.
    if (st == controlstyle::lampSwitch)
        return v == min ? max : min;
    return v == 0 ? 1 : 0;
}

// Counts up by one and wraps from the maximum to the minimum: for 0 to 3 the proposals run 1, 2,
// 3, 0.
int GvtCont::stepProposal (int v, int min, int max)
{
    return v + 1 > max ? min : v + 1;
}

float GvtCont::drawbarOffset (int v, int max)
{
    // The index is limited because the value is one below the minimum between setup and the first
    // setValue, which would read in front of the table for a range starting at 0.
    if (max == 8)
        return drawbarSteps[juce::jlimit (0, 8, v)];
    // At 127 the knob stops right under the slot's frame (its shading rows), which stays whole
    // above the scale.
    if (max == 127)
    {
        // The top offset is 10 - 100 = -90, which brings the knob's first row to row 10, just
        // below the shading. Between the ends the offset is linear: v = 0 gives -3 and v = 64
        // gives about -46.8.
        const auto end = (float) (drawbarFrameHeight - drawbarKnobTop);
        return drawbarSteps[0] + (end - drawbarSteps[0]) * (float) v / 127.0f;
    }
    return 0.0f;
}

//==============================================================================
// Set-up

void GvtCont::setup (int index, const juce::String& text, int x, int y, int w, int h, int min, int max,
                     int st)
{
    eventIndex = index;
    label = text;
    fx = (float) x;
    fy = (float) y;
    fw = (float) w;
    fh = (float) h;
    width = w;
    height = h;
    minimum = min;
    maximum = max;
    // One below the range, so it equals no proposal that proposeChange has clamped. The first drag
    // or wheel move is therefore reported even if it asks for the minimum.
    value = min - 1;
    hasLabel = label.isNotEmpty();
    scaledX = x;
    scaledY = y;
    sliderOffset = 0;
    setColourScheme (99);
    setBounds (x, y, w, h);
    style = st;
    loadStyleImages();

    // Both ends are converted before subtracting, so a very wide range cannot overflow an int. The
    // factors below are value units per pixel of pointer travel, with the handle's height taken
    // off the travel: a fader of 0 to 127 gets 127 / 133, about 0.95.
    const float range = (float) max - (float) min;
    switch (style)
    {
        case controlstyle::knob:
            knobFrame = 0;
            factor = range;
            break;
        case controlstyle::stillKnob:
            knobFrame = 2;
            break;
        case controlstyle::fader:
            handleHeight = 13;
            factor = range / (146.0f - 13.0f);
            break;
        case controlstyle::handleFader:
            handleHeight = 13;
            factor = range / (150.0f - 13.0f);
            break;
        case controlstyle::drawbar:
            handleHeight = 41;
            factor = range / (150.0f - 41.0f);
            break;
        default:
            break;
    }
    // Needs the factor set in the switch above. Passing min puts the cap at the low end of its
    // travel until a value arrives: 134 for a fader, 138 for a handle fader.
    if (style == controlstyle::fader || style == controlstyle::handleFader || style == controlstyle::drawbar)
        faderCapPosition_ = faderCapPosition (min, max, factor);
}

void GvtCont::loadStyleImages()
{
    // Clears each slot first, so that a second setup with a style of fewer pictures does not keep
    // some from the previous style.
    for (auto& image : images)
        image = {};
    const auto names = controlstyle::imageNames (controlstyle::Widget::gvt, style);
    for (int i = 0; i < names.size() && i < (int) images.size(); ++i)
        images[(size_t) i] = look::loadEmbeddedImage (names[i]);
}

void GvtCont::setValue (int v, const juce::String& text)
{
    // The minimum is applied last, so it wins if the range is reversed. No event is sent from
    // here, so a listener can call setValue in answer to a proposal without starting a loop.
    value = juce::jmax (minimum, juce::jmin (maximum, v));
    if (style == controlstyle::knob)
        knobFrame = knobFrameFor (value, minimum, maximum);
    else if (style == controlstyle::fader)
        faderCapPosition_ = faderCapPosition (value, maximum, factor);
    valueText = text;
    repaint();
}

void GvtCont::setEventIds (int index, int high, int low)
{
    // Replaces the index given to setup. The three ids are packed into each event word from the
    // next event on.
    eventIndex = index;
    eventHigh = high;
    eventLow = low;
}

void GvtCont::setColourScheme (int scheme)
{
    // Scheme 80 changes the label alone and leaves the value colour as it was. Any other number
    // selects the colours by the current style.
    if (scheme == 80)
    {
        labelColour = 0xaacacaca;
        return;
    }
    labelColour = 0xddffffff;
    switch (style)
    {
        case controlstyle::valueBox:
            valueColour = 0xfffcfcfc;
            break;
        case controlstyle::stepBox:
            valueColour = 0xffdadada;
            break;
        case controlstyle::textSwitch:
            labelColour = 0xff555555;
            valueColour = 0xff6e6e6e;
            break;
        default:
            valueColour = 0xffffffff;
            break;
    }
}

// Keeps a copy of the part of the parent's picture that lies under this control, with the
// control's position read as coordinates in that picture. The copy fits the bounds held at this
// moment, so it has to be taken again after the control is moved or rescaled.
void GvtCont::captureBackground (const juce::Image& parentImage)
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    // An opaque component promises to cover its whole area, since JUCE no longer paints the parent
    // behind it. paint keeps that promise by drawing the captured picture first.
    setOpaque (true);
    background = juce::Image (juce::Image::ARGB, getWidth(), getHeight(), true);
    {
        juce::Graphics g (background);
        g.drawImage (parentImage, 0, 0, getWidth(), getHeight(), getX(), getY(), getWidth(), getHeight());
    }
    backgroundCaptured = true;
}

// Works from the unscaled geometry kept by setup, so repeated calls do not pile up rounding: x =
// 101 at scale 1.5 gives 151, and going back to 1 gives 101 again.
void GvtCont::setScale (float s)
{
    scale = s;
    scaledX = (int) (fx * s);
    scaledY = (int) (fy * s);
    setBounds (scaledX, scaledY, (int) (fw * s), (int) (fh * s));
}

void GvtCont::setScaledOffset (int dx, int dy)
{
    // The offset is in unscaled units and is added before scaling: x = 100 with dx = 10 at scale
    // 1.5 lands at 165. It is not stored, so each call starts from the setup position and a later
    // setScale drops the offset.
    setBounds ((int) ((fx + (float) dx) * scale), (int) ((fy + (float) dy) * scale), (int) (fw * scale),
               (int) (fh * scale));
}

void GvtCont::addListener (GvtContListener* listener)
{
    listeners.add (listener);
}

void GvtCont::sendEvent (int kind, int v)
{
    // Stored before the listeners run, so that a listener can already read the proposal from the
    // control during its callback.
    proposedValue = v;
    const auto word = makePanelEventWord (kind, eventIndex, eventHigh, eventLow, v);
    listeners.call ([this, word] (GvtContListener& l) { l.callback (this, word); });
}

//==============================================================================
// Pointer

void GvtCont::proposeChange (int proposal)
{
    // Clamping comes before the comparison, so dragging on past an end sends nothing once the
    // value has reached it. If the owner does not accept a proposal with setValue, the value stays
    // different and the next move proposes again.
    const auto clamped = juce::jmax (minimum, juce::jmin (maximum, proposal));
    if (clamped != value)
        sendEvent (kindChange, clamped);
}

void GvtCont::pressAt (int x, int y)
{
    // The press point is what knob drags are measured from. Toggling styles send their event now,
    // on the press; the stepping styles and the value box wait for the release.
    downX = x;
    downY = y;
    switch (style)
    {
        case controlstyle::valueBox:
            // The top rows hold the label and do not react. The limit follows the scale: at scale
            // 2 a press must be below row 20, and the release below row 26.
            if ((float) y > 10.0f * scale)
                pressed = true;
            break;
        case controlstyle::ledSwitch:
        case controlstyle::lampSwitch:
        case controlstyle::ledUnderLabel:
            sendEvent (kindToggle, toggleProposal (style, value, minimum, maximum));
            pressed = true;
            repaint();
            break;
        case controlstyle::knob:
        case controlstyle::stillKnob:
            dragging = true;
            // Knob drags add the whole distance to this starting value instead of adding small
            // steps to the current one, so truncated fractions are not lost on each move.
            dragStartValue = value;
            break;
        case controlstyle::fader:
        case controlstyle::handleFader:
        case controlstyle::drawbar:
            dragging = true;
            dragStartValue = value;
            repaint();
            break;
        case controlstyle::toggle:
            sendEvent (kindToggle, toggleProposal (style, value, minimum, maximum));
            break;
        case controlstyle::stepBox:
            if ((float) y > 10.0f * scale)
            {
                pressed = true;
                repaint();
            }
            break;
        case controlstyle::textSwitch:
            pressed = true;
            repaint();
            break;
        default:
            break;
    }
}

void GvtCont::dragTo (int x, int y)
{
    if (!dragging)
        return;
    switch (style)
    {
        case controlstyle::knob:
            proposeChange (knobDragProposal (dragStartValue, maximum, x - downX, y - downY, knobDragDivisor));
            break;
        case controlstyle::fader:
        {
            // Faders and drawbars follow the pointer's absolute height, so a move after the press
            // takes the handle to the pointer, and sideways movement has no effect.
            const auto v = valueFromPointerY (y, maximum, handleHeight, factor);
            proposeChange (hasLabel ? (int) ((float) v + 14.0f * scale) : v);
            break;
        }
        case controlstyle::handleFader:
        case controlstyle::drawbar:
            proposeChange (valueFromPointerY (y, maximum, handleHeight, factor));
            break;
        default:
            break;
    }
}

void GvtCont::releaseAt (int, int y)
{
    switch (style)
    {
        case controlstyle::valueBox:
            // Asks the listeners for a value menu and sends the current value, so nothing is
            // proposed as a change. The press must have started below the label row as well.
            if (pressed && (float) y > 13.0f * scale)
                sendEvent (kindValueMenu, value);
            break;
        case controlstyle::ledSwitch:
        case controlstyle::lampSwitch:
        case controlstyle::ledUnderLabel:
            if (pressed)
            {
                pressed = false;
                repaint();
            }
            break;
        case controlstyle::stepBox:
            if (pressed)
            {
                // Cleared before the event goes out, so a listener that looks at the control finds
                // it already released.
                pressed = false;
                if ((float) y > 13.0f * scale)
                {
                    sendEvent (kindStep, stepProposal (value, minimum, maximum));
                    repaint();
                }
            }
            break;
        case controlstyle::textSwitch:
            // No position test here: the switch steps wherever the pointer is let go, even outside
            // its bounds.
            if (pressed)
            {
                pressed = false;
                sendEvent (kindStep, stepProposal (value, minimum, maximum));
                repaint();
            }
            break;
        case controlstyle::tinySwitch:
        case controlstyle::markSwitch:
            if (pressed)
                sendEvent (kindStep, stepProposal (value, minimum, maximum));
            break;
        default:
            break;
    }
    // Runs for every style, so no drag or press outlives the mouse button and later moves are
    // ignored by dragTo.
    dragging = false;
    pressed = false;
}

void GvtCont::wheelBy (float deltaY)
{
    // One step per wheel event, however large the movement; zero does nothing. There is no test of
    // the style, so the wheel proposes changes on every kind of control.
    if (deltaY > 0.0f)
        proposeChange (value + 1);
    else if (deltaY < 0.0f)
        proposeChange (value - 1);
}

void GvtCont::pointerEntered()
{
    // sendEvent stores the 0 as the proposed value too, so a listener has to look at the kind of
    // the event before using that value.
    if (hoverReporting)
        sendEvent (kindEnter, 0);
}

void GvtCont::pointerLeft()
{
    if (hoverReporting)
        sendEvent (kindExit, 0);
}

void GvtCont::mouseEnter (const juce::MouseEvent&)
{
    pointerEntered();
}

void GvtCont::mouseExit (const juce::MouseEvent&)
{
    pointerLeft();
}

void GvtCont::mouseDown (const juce::MouseEvent& e)
{
    pressAt (e.x, e.y);
}

void GvtCont::mouseDrag (const juce::MouseEvent& e)
{
    dragTo (e.x, e.y);
}

void GvtCont::mouseUp (const juce::MouseEvent& e)
{
    releaseAt (e.x, e.y);
}

void GvtCont::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    wheelBy (wheel.deltaY);
}

//==============================================================================
// Paint

void GvtCont::drawText (juce::Graphics& g, const juce::String& text, juce::uint32 colour, float h, int x,
                        int y, int w, int hh, juce::Justification j, bool bold)
{
    // Font height and box are used as given, so callers apply the scale themselves. The graphics
    // context keeps this colour and font afterwards, and drawing that follows must set its own
    // colour. The last argument of drawText turns off the ellipsis for text that is too long.
    if (text.isEmpty() || w <= 0 || hh <= 0)
        return;
    g.setColour (juce::Colour (colour));
    g.setFont (juce::Font ("Arial", h, bold ? juce::Font::bold : juce::Font::plain));
    g.drawText (text, x, y, w, hh, j, false);
}

void GvtCont::paint (juce::Graphics& g)
{
    // Has to come first, as it covers the whole control. A style without a case below shows
    // nothing but this background.
    if (backgroundCaptured)
        g.drawImageAt (background, 0, 0);
    switch (style)
    {
        case controlstyle::valueBox:
        case controlstyle::stepBox:
            paintValueBox (g);
            break;
        case controlstyle::ledSwitch:
            paintLed (g, false);
            break;
        case controlstyle::ledUnderLabel:
            paintLed (g, true);
            break;
        case controlstyle::knob:
            paintKnob (g);
            break;
        case controlstyle::fader:
            paintFader (g);
            break;
        case controlstyle::handleFader:
            paintFaderWithHandle (g);
            break;
        case controlstyle::lampSwitch:
            paintLampSwitch (g);
            break;
        case controlstyle::drawbar:
            paintDrawbar (g);
            break;
        case controlstyle::chainBox:
            paintSmallBox (g);
            break;
        case controlstyle::textSwitch:
            paintTextSwitch (g);
            break;
        case controlstyle::tinySwitch:
        case controlstyle::markSwitch:
            paintTinySwitch (g);
            break;
        default:
            break;
    }
}

void GvtCont::paintValueBox (juce::Graphics& g)
{
    const float s = scale;
    // The first picture is laid out 200 wide whatever the control's width, and the component's
    // clipping cuts off the rest. The end piece then goes over the right edge, starting at 86 for
    // a width of 100 at scale 1.
    look::drawImagePiece (g, images[0], 0, sc (16), sc (200), sc (16), 0, 0, 200, 18);
    look::drawImagePiece (g, images[1], (int) ((float) (width - 14) * s), sc (16), sc (14), sc (16), 0, 0, 14,
                          18);
    look::drawImagePiece (g, images[2], 0, sc (16), sc ((float) width), sc (18), 0, 0, 100, 18);
    drawText (g, label, labelColour, 12.0f * s, 0, 0, sc ((float) width), sc (12),
              juce::Justification::centred);
    drawText (g, valueText, valueColour, 12.0f * s, 0, sc (16), sc ((float) width), sc (16),
              juce::Justification::centred);
}

void GvtCont::paintLed (juce::Graphics& g, bool underLabel)
{
    const float s = scale;
    const bool on = value != 0;
    const auto& led = on ? images[1] : images[0];
    {
        // The saved state keeps the LED's opacity, 0.9 when lit and 0.4 when dark, from reaching
        // the label drawn afterwards.
        juce::Graphics::ScopedSaveState state (g);
        g.setColour (juce::Colours::black);
        g.setOpacity (on ? 0.9f : 0.4f);
        if (underLabel)
            look::drawImagePiece (g, led, (int) ((float) ((width - 19) / 2) * s), 0,
                                  width < 19 ? width : sc (19), sc (12), 0, 0, 19, 12);
        else
            look::drawImagePiece (g, led, (int) ((float) ((width - 19) / 2) * s),
                                  (int) ((float) ((height - 12) / 2) * s), sc (19), sc (12), 0, 0, 19, 12);
    }
    if (underLabel)
        drawText (g, label, labelColour, 12.0f * s, 0, sc (10), sc ((float) width), sc (16),
                  juce::Justification::centred);
    else
        drawText (g, label, labelColour, 12.0f * s, sc (36), 0, sc ((float) width), sc ((float) height),
                  juce::Justification::left);
}

void GvtCont::paintKnob (juce::Graphics& g)
{
    const float s = scale;
    // Position and scale are passed separately, so the position stays unscaled here. The label
    // takes the top rows and pushes the knob and its value text down.
    if (widgetImages != nullptr)
        widgetImages->drawKnob (g, width / 2 - 27, hasLabel ? 30 : 14, knobFrame, knobFlag, s);
    if (hasLabel)
    {
        drawText (g, label, labelColour, 12.0f * s, 0, 0, sc ((float) width), sc (14),
                  juce::Justification::centred);
        drawText (g, valueText, valueColour, 11.0f * s, 0, sc (60), sc ((float) width), sc (14),
                  juce::Justification::centred);
    }
    else
        drawText (g, valueText, valueColour, 11.0f * s, 0, sc (42), sc ((float) width), sc (14),
                  juce::Justification::centred);
}

void GvtCont::paintFader (juce::Graphics& g)
{
    const float s = scale;
    // A label moves the track, marks and cap down by the same 14 units, so the cap still matches
    // the scale. At scale 1 the track starts at 18 instead of 4, and the first long mark at 22
    // instead of 8.
    const float top = hasLabel ? 18.0f * s : 4.0f * s;
    const float base = hasLabel ? 14.0f * s - 16.0f : -16.0f;
    g.setColour (juce::Colour (0xffbbbbbb));
    for (const float mark : { 24.0f, 90.0f, 156.0f })
        g.fillRect (36.0f, base + mark, 10.0f, 2.0f);
    for (const float mark : { 40.0f, 56.0f, 72.0f, 106.0f, 122.0f, 138.0f })
        g.fillRect (36.0f, base + mark, 6.5f, 1.0f);

    const juce::Rectangle<float> track ((float) sliderOffset + 15.0f * s, top, 4.0f * s, 140.0f * s);
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (track, 3.0f * s);
    g.setColour (juce::Colour (0xff434242));
    g.drawRoundedRectangle (track, 3.0f * s, 1.0f * s);

    if (widgetImages != nullptr)
        widgetImages->drawSwitch (g, sliderOffset, faderCapPosition_ + (hasLabel ? 14 : 0), dragging, s,
                                  faderCapState);
    drawText (g, label, labelColour, 12.0f * s, 0, 0, sc ((float) width), sc (12),
              juce::Justification::centred);
    drawText (g, valueText, valueColour, 11.0f * s, 0, (int) ((float) (height - 14) * s),
              (int) ((float) (width - 6) * s), sc (12), juce::Justification::centred);
}

void GvtCont::paintFaderWithHandle (juce::Graphics& g)
{
    // The picture fader: the track picture down the middle and the handle picture over it.
    const float s = scale;
    const int top = hasLabel ? sc (18) : sc (4);
    look::drawImagePiece (g, images[1], sliderOffset + sc (3), top, sc (29), sc (140), 0, 0, 29, 130);
    look::drawImagePiece (g, images[0], sliderOffset + sc (8), top + sc ((float) faderCapPosition_ - 7.0f),
                          sc (19), sc (41), 0, 0, 19, 41);
    drawText (g, label, labelColour, 12.0f * s, 0, 0, sc ((float) width), sc (12),
              juce::Justification::centred);
    drawText (g, valueText, valueColour, 11.0f * s, 0, (int) ((float) (height - 14) * s),
              (int) ((float) (width - 6) * s), sc (12), juce::Justification::centred);
}

void GvtCont::paintLampSwitch (juce::Graphics& g)
{
    drawText (g, label, labelColour, 12.0f, 0, 0, width, 14, juce::Justification::centred);
    const int b = juce::jmin (getWidth(), 60);
    const int bx = (getWidth() - b) / 2;
    const int y = (int) ((float) height - 28.0f);
    if (widgetImages != nullptr)
    {
        // Testing for above zero keeps the lamp dark before the first setValue, when a range
        // starting at 0 holds -1. The lamp is drawn before the frame so that the frame's edges lie
        // over it.
        const auto& lamp = widgetImages->getImage (value > 0 ? GvtResor::valueBarFill1 : GvtResor::barImage1);
        look::drawImagePiece (g, lamp, bx + 2, y, b - 4, 25, 0, 0, 196, 50);
        const auto& frame = widgetImages->getImage (GvtResor::valueBarFrame);
        look::drawImagePiece (g, frame, bx, y, b - 4, 25, 0, 0, 2 * b - 8, 50);
        look::drawImagePiece (g, frame, bx + b - 4, y, 12, 25, 192, 0, 25, 50);
    }
    g.setColour (juce::Colour (0xff191922));
    g.drawRect (bx, y, b, 25, 1);
    drawText (g, caption, 0xffffffff, 12.0f, 0, y, width, 30, juce::Justification::centred);
}

void GvtCont::paintDrawbar (juce::Graphics& g)
{
    const float s = scale;
    // The offset is negative and shrinks towards the top, so a higher value slides the whole bar
    // up. With a range of 0 to 8 the knob's first row goes from 97 at value 0 to 9 at value 8.
    const float p = drawbarOffset (value, maximum);
    const int bx = (int) ((float) (getWidth() - 32) / 2.0f * s);
    g.setColour (juce::Colour (0x44000000));
    g.fillRect ((float) bx + 5.0f, p + 101.0f, 32.0f * s, 54.0f * s);
    g.fillRect ((float) bx + 26.0f, p, 8.0f * s, 100.0f * s);
    // The bar itself is solid: drawn with the shadow's opacity it let the slot's dark band behind it
    // show through its shaft and its marks.
    g.setOpacity (1.0f);
    look::drawImagePiece (g, images[0], bx, (int) p, sc (32), sc (151), 0, 0, 32, 151);
    drawText (g, valueText, valueColour, 11.0f * s, 0, sc (150), (int) ((float) getWidth() * s), sc (12),
              juce::Justification::centred);
    // Drawn after the bar so that the bar appears to slide under the slot's edge. At scale 1 the
    // bands of 7, 2 and 1 rows add up to drawbarFrameHeight, which drawbarOffset uses to stop the
    // knob, so the two must change together.
    g.setColour (juce::Colour (0x44000000));
    g.fillRect ((float) bx, 0.0f, 32.0f * s, 7.0f * s);
    g.setColour (juce::Colour (0x33000000));
    g.fillRect ((float) bx, 7.0f, 32.0f * s, 2.0f * s);
    g.setColour (juce::Colour (0x22000000));
    g.fillRect ((float) bx, 9.0f, 32.0f * s, 1.0f * s);
}

void GvtCont::paintSmallBox (juce::Graphics& g)
{
    // This style has no case in pressAt, so clicking does nothing and only the wheel proposes
    // changes.
    const float s = scale;
    look::drawImagePiece (g, images[0], (int) ((float) ((width - 54) / 2) * s),
                          (int) ((float) (height - 13) * s), sc (54), sc (13), 0, 0, 54, 13);
    drawText (g, label, labelColour, 12.0f * s, 0, 0, sc ((float) width), sc (12),
              juce::Justification::centred);
    drawText (g, valueText, valueColour, 9.0f, 0, (int) ((float) (height - 13) * s), 54, 13,
              juce::Justification::centred);
}

void GvtCont::paintTextSwitch (juce::Graphics& g)
{
    const float s = scale;
    // The value is the list index itself, without subtracting the minimum: a range of 1 to 3 reads
    // entries 1 to 3 and skips entry 0.
    const auto text = textList[value]; // empty when the value is outside the list
    if (pressed)
    {
        look::drawImagePiece (g, images[1], 0, 0, sc (34), sc (11), 0, 0, 34, 11);
        drawText (g, text, labelColour, 10.0f * s, 0, 0, sc (34), sc (11), juce::Justification::centred);
    }
    else
    {
        look::drawImagePiece (g, images[0], 0, 0, sc (34), sc (11), 0, 0, 34, 11);
        drawText (g, text, valueColour, 9.0f * s, 0, sc (1), sc (34), sc (11), juce::Justification::centred);
    }
}

void GvtCont::paintTinySwitch (juce::Graphics& g)
{
    int which = 0;
    // The tiny switch has a pressed picture for each state, so pressed and on gives 2 + 1 = 3. The
    // mark switch has a single pressed picture, 2, whatever its value.
    if (style == controlstyle::tinySwitch)
        which = (pressed ? 2 : 0) + (value != 0 ? 1 : 0);
    else
        which = pressed ? 2 : (value != 0 ? 1 : 0);
    look::drawImagePiece (g, images[(size_t) which], 0, 0, sc (17), sc (11), 0, 0, 17, 11);
}
