/*
 * Runs a parameter control whose look and mouse behaviour follow from its style number.
 * setParameter and setParameterAddress store the range and the target, then setBoundsAndStyle
 * derives colours, images and pixel scales from them. Mouse input ends in setValueFromUser, which
 * clamps the value, posts an event word for the owner and, if sendsItself is set, sends commands
 * through the hub; setValue changes only the value and the picture. Painting works from the
 * unscaled size, the scale and the positions that updatePositions derives from the value.
 */
#include "widgets/QorCont.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/GvtResor.h"
#include "look/LookImages.h"
#include "objects/ObjMultiClass.h"
#include "widgets/ControlStyle.h"
#include "widgets/SafeTrunc.h"

#include <cmath>
#include <limits>

namespace
{
// value + step without leaving the int range.
int offsetBy (int value, int step) noexcept
{
    // The sum is taken in 64 bits because signed int overflow is undefined: the largest int plus 1
    // stays the largest int.
    const auto sum = (juce::int64) value + step;
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), sum);
}

juce::Font arial (float height, bool bold = false)
{
    return juce::Font ("Arial", height, bold ? juce::Font::bold : juce::Font::plain);
}
} // namespace

QorCont::QorCont (MidiCntrState* h, GvtResor* imageSet)
    : hub (h)
    , widgetImages (imageSet)
{
    // Stops a debug build only. In other builds a control without a hub still paints and steps,
    // and the methods that need the hub return early or give an empty text.
    jassert (hub != nullptr);
}

QorCont::~QorCont()
{
    stopTimer();
}

void QorCont::timerCallback()
{
    stopTimer();
}

//==============================================================================
// Rules

int QorCont::knobFrameFor (int v, int min, int max)
{
    const double range = juce::jmax (1.0, (double) max - (double) min);
    const double fromTop = range - ((double) v - (double) min);
    // Spreads the range over 290 units at 4.6 per frame, which gives frames 0 to 63. For 0..127,
    // value 64 lies 63 below the top and gives about 31.8, so frame 32; value 127 gives 63.04,
    // which the limit cuts to 63.
    const double frame = juce::jlimit (0.0, 63.0, (290.0 - fromTop * (290.0 / range)) / 4.6);
    return (int) std::nearbyint (frame); // to nearest, halves to even
}

// Gives the last address part for the second of two sends. It turns 0 into 1 for the listed a4
// values under a3 = 3 and otherwise returns a5 as it is: (3, 7, 0) gives 1, (3, 9, 0) gives 0.
int QorCont::secondSendAddress5 (int a3, int a4, int a5) noexcept
{
    if (a3 == 3 && a5 == 0)
        switch (a4)
        {
            case 3:
            case 4:
            case 5:
            case 6:
            case 7:
            case 8:
            case 12:
            case 13:
            case 14:
            case 15:
            case 16:
                return 1;
            default:
                break;
        }
    return a5;
}

bool QorCont::hasShortRange() const noexcept
{
    // True for at most four values: 0..3 is short, 0..4 is not. Such a control steps on a click
    // where a longer one opens data entry or starts a drag. The 64-bit difference keeps extreme
    // limits from overflowing.
    return (juce::int64) maximum - minimum < 4;
}

//==============================================================================
// Set-up

void QorCont::setParameter (int index, const juce::String& text, int min, int max, int id)
{
    modelIndex = index & 0xFF;
    label = text;
    minimum = min;
    maximum = max;
    textId = id;
    value = min;
}

void QorCont::setParameterAddress (int a1, int cmd, int ch, int a2, int a3, int a4, int a5)
{
    address1 = a1 & 0xFF;
    // Kept as a signed 16-bit number, so 0xFFFF becomes -1. The model lookups get this whole
    // number, while sendOnce passes on its low byte.
    command = (int) (juce::int16) cmd;
    channel = ch & 0xFF;
    address2 = a2 & 0xFF;
    address3 = a3 & 0xFF;
    address4 = a4 & 0xFF;
    address5 = a5 & 0xFF;
}

void QorCont::setBoundsAndStyle (float x, float y, float w, float h, int newStyle)
{
    boundsX = x;
    boundsY = y;
    boundsW = w;
    boundsH = h;
    // The style has to be set before the calls below, since the colours, the range mapping and the
    // images all branch on it. Scheme 99 has no branch of its own in setColourScheme and so
    // selects the normal colours of the style.
    style = newStyle;
    setColourScheme (99);
    setRange (minimum, maximum);
    layoutStyle();
    setBounds ((int) x, (int) y, (int) w, (int) h);
}

void QorCont::layoutStyle()
{
    // Clearing first keeps pictures of an earlier style from showing through when the new style
    // has fewer names.
    for (auto& image : images)
        image = {};
    const auto names = controlstyle::imageNames (controlstyle::Widget::qor, style);
    for (int i = 0; i < names.size() && i < (int) images.size(); ++i)
        images[(size_t) i] = look::loadEmbeddedImage (names[i]);

    const float range = juce::jmax (1.0f, (float) maximum - (float) minimum);
    if (style == controlstyle::fader)
    {
        sliderMargin = 14;
        // The thumb travels 132 pixels. With a range of 0..132 a pixel is one unit, and value 100
        // lands at position 33, counted from the top.
        unitsPerPixel = range / (146.0f - 14.0f);
        updatePositions();
    }
    else if (style == controlstyle::slider)
    {
        sliderMargin = 41;
        // The track takes the right 150 pixels and the value text gets what is left: a width of
        // 210 leaves 60 for the text.
        sliderOffset = (int) (boundsW - 150.0f);
        unitsPerPixel = range / 109.0f;
        updatePositions();
    }
    else if (style == controlstyle::ledSwitch)
    {
        labelJustification = juce::Justification::centredLeft;
    }
}

void QorCont::setRange (int min, int max)
{
    minimum = min;
    maximum = max;
    // With a maximum below 15 a drag needs 15 pixels for a step, so that a small movement does not
    // run through the whole range.
    if (max < 15)
        dragDivisor = 15.0f;
    // A range of less than one counts as one, so no mapping divides by zero.
    const float range = juce::jmax (1.0f, (float) max - (float) min);
    if (style == controlstyle::knob)
    {
        unitsPerPixel = range;
        knobFrame = 0;
    }
    else if (style == controlstyle::slider)
    {
        sliderMargin = 41;
        unitsPerPixel = range / 109.0f;
        updatePositions();
    }
    else if (style == controlstyle::dragBox)
    {
        // The value colour of this style depends on whether the range is short, so it is chosen
        // again after a range change.
        setColourScheme (99);
    }
}

void QorCont::setColourScheme (int scheme)
{
    if (scheme == 80)
    {
        labelColour = 0xaacacaca;
        return;
    }
    if (scheme == 1)
    {
        // Replaces the first image of the style. Apply this scheme after setBoundsAndStyle,
        // because layoutStyle empties all images and loads the normal ones again.
        images[0] = look::loadEmbeddedImage ("qor_box_emphasis.png");
        valueColour = 0xffffffff;
        valueJustification = juce::Justification::centred;
        valueBold = true;
        return;
    }
    labelColour = 0xddffffff;
    valueColour = 0xffffffff;
    switch (style)
    {
        case controlstyle::valueBox:
        case controlstyle::wideBox:
        case controlstyle::valueBoxFramed:
            valueColour = 0xfffcfcfc;
            break;
        case controlstyle::stepBox:
            valueColour = 0xffdadada;
            break;
        case controlstyle::dragBox:
            valueColour = hasShortRange() ? 0xffeeeeee : 0xffdadada;
            break;
        case controlstyle::textBox:
            valueColour = 0xffdddddd;
            valueJustification = juce::Justification::centredLeft;
            valueFontSize = 12.0f;
            break;
        case controlstyle::textSwitch:
            labelColour = 0xff555555;
            valueColour = 0xff6e6e6e;
            break;
        default:
            break;
    }
}

void QorCont::setX (float x)
{
    boundsX = x;
    setBounds ((int) boundsX, (int) boundsY, (int) boundsW, (int) boundsH);
}

// Works from the stored unscaled bounds, so repeated calls do not build up: a width of 100 becomes
// 150 at 1.5 and then 200 at 2.
void QorCont::setScale (float s)
{
    scale = s;
    setBounds ((int) (boundsX * s), (int) (boundsY * s), (int) (boundsW * s), (int) (boundsH * s));
}

// Copies the part of the parent's picture that lies under this control. An opaque component must
// fill its whole area itself, and paint does so with this copy. The copy fits the present position
// and size, so set the bounds first and capture again after they change.
void QorCont::captureBackground (const juce::Image& parentImage)
{
    if (getWidth() <= 0 || getHeight() <= 0 || !parentImage.isValid())
        return;
    setOpaque (true);
    background = juce::Image (juce::Image::RGB, getWidth(), getHeight(), true);
    juce::Graphics g (background);
    g.drawImage (parentImage, 0, 0, getWidth(), getHeight(), getX(), getY(), getWidth(), getHeight());
    hasBackground = true;
}

//==============================================================================
// Values

void QorCont::updatePositions()
{
    if (style == controlstyle::knob)
    {
        knobFrame = knobFrameFor (value, minimum, maximum);
    }
    else if (unitsPerPixel > 0.0f)
    {
        if (style == controlstyle::fader)
            sliderPosition = safeTrunc (((double) maximum - value) / unitsPerPixel + 1.0);
        else if (style == controlstyle::slider)
            sliderPosition = safeTrunc (((double) value - minimum) / unitsPerPixel + 10.0);
    }
}

// The silent way to change the value: no event and no send. A value that is the same after
// clamping returns early and saves a repaint.
void QorCont::setValue (int v)
{
    const int clamped = juce::jmax (minimum, juce::jmin (maximum, v));
    if (clamped == value)
        return;
    value = clamped;
    updatePositions();
    repaint();
}

// Unlike setValueFromUser, this posts and sends even when the value did not change. Both use the
// clamped value and not the argument.
void QorCont::setValueAndNotify (int v, bool postIt, bool send)
{
    setValue (v);
    if (postIt)
        postEvent (kindValueChanged, command, value);
    if (send && sendsItself)
        sendToInstrument();
}

// Reports real changes only, so mouse moves within the same step, or beyond the end of the range,
// add no events and no commands.
void QorCont::setValueFromUser (int v)
{
    const int clamped = juce::jmax (minimum, juce::jmin (maximum, v));
    if (clamped == value)
        return;
    setValue (clamped);
    postEvent (kindValueChanged, command, value);
    if (sendsItself)
        sendToInstrument();
}

// Counts up and wraps from the maximum to the minimum: a 0..2 control goes 0, 1, 2, 0. If both
// limits are equal, the step is clamped back and nothing is reported.
void QorCont::stepValueCyclic()
{
    if (value == minimum || value < maximum)
        setValueFromUser (offsetBy (value, 1));
    else if (value == maximum)
        setValueFromUser (minimum);
    repaint();
}

void QorCont::requestDataEntry()
{
    postEvent (kindDataEntry, 0, 0);
}

void QorCont::postEvent (int kind, int firstValue, int valueField)
{
    // The word is stored before the signal goes out. JUCE delivers change messages later and may
    // merge several into one, so the list keeps each event: three quick steps can reach the owner
    // as one callback with three words.
    words.post (makePanelEventWord (kind, modelIndex, firstValue, channel, valueField));
    sendChangeMessage();
}

// Uses the hub without a check, so callers must have ruled out null. Only the two address parts
// that vary between sends are arguments.
void QorCont::sendOnce (int a2, int a5)
{
    hub->sendCommand (localKind, address1, command & 0xFF, channel, a2, address3, address4, a5, value);
}

void QorCont::sendToInstrument()
{
    // A first address of 0 means that there is nothing to send to.
    if (address1 == 0 || hub == nullptr)
        return;
    if (allParts)
    {
        sendToAllParts();
        return;
    }
    sendOnce (address2, address5);
    if (secondSend)
        sendOnce (address2, secondSendAddress5 (address3, address4, address5));
}

void QorCont::sendToAllParts()
{
    if (address1 == 0 || hub == nullptr)
        return;
    // The part number takes the place of the second address part, so one change goes out as 16
    // commands. The optional second send does not apply on this path.
    for (int part = 0; part < 16; ++part)
        sendOnce (part, address5);
}

juce::String QorCont::getValueText() const
{
    return hub != nullptr ? hub->getValueText (textId, value) : juce::String();
}

void QorCont::listValueTexts (juce::StringArray& texts, juce::Array<int>& values) const
{
    texts.clear();
    values.clear();
    if (hub == nullptr)
        return;
    // From 2000 on the list uses the texts of the next id, while getValueText uses the id itself:
    // 2000 is listed with the texts of 2001.
    const int id = textId >= 2000 ? textId + 1 : textId;
    // A 64-bit counter lets the loop end even when the maximum is the largest int. Values without
    // a text are left out of both arrays, so equal indexes belong together but the values may have
    // gaps.
    for (juce::int64 v = minimum; v <= maximum; ++v)
    {
        const auto text = hub->getValueText (id, (int) v);
        if (text.isNotEmpty())
        {
            texts.add (text);
            values.add ((int) v);
        }
    }
}

void QorCont::readValueFromModel (int zone)
{
    if (hub != nullptr)
        setValue (hub->getSetupEdit().getParamByCommand (command, zone, modelIndex));
}

void QorCont::writeValueToModel (int zone)
{
    if (hub != nullptr)
        hub->getSetupEdit().setParamByCommand (command, zone, modelIndex, value);
}

//==============================================================================
// Mouse

void QorCont::startDrag()
{
    dragging = true;
    dragStartValue = value;
}

void QorCont::mouseDown (const juce::MouseEvent& e)
{
    if (readOnly)
    {
        // A click on a read-only control still signals the owner, but no word is posted and the
        // value stays.
        sendChangeMessage();
        return;
    }
    pressX = e.x;
    pressY = e.y;
    switch (style)
    {
        case controlstyle::valueBox:
        case controlstyle::textBox:
        case controlstyle::wideBox:
        case controlstyle::valueBoxFramed:
            if (hasShortRange())
                stepValueCyclic();
            else
                requestDataEntry();
            break;
        case controlstyle::dragBox:
            if (hasShortRange())
                stepValueCyclic();
            else
            {
                startDrag();
                repaint();
            }
            break;
        case controlstyle::knob:
        case controlstyle::stillKnob:
            startDrag();
            break;
        case controlstyle::fader:
            startDrag();
            repaint();
            break;
        case controlstyle::slider:
            pressX -= sliderOffset;
            startDrag();
            repaint();
            break;
        case controlstyle::ledSwitch:
        case controlstyle::toggle:
        case controlstyle::stepBox:
        case controlstyle::lampSwitch:
        case controlstyle::mainSecButton:
        case controlstyle::prePostButton:
        case controlstyle::ledUnderLabel:
        case controlstyle::textSwitch:
            stepValueCyclic();
            break;
        default:
            break;
    }
}

void QorCont::mouseDrag (const juce::MouseEvent& e)
{
    // The flag is set only by styles that start a drag on the press, so a control that has just
    // stepped on a click ignores the movement that follows.
    if (readOnly || !dragging)
        return;
    switch (style)
    {
        case controlstyle::knob:
        case controlstyle::dragBox:
        {
            // A divisor that is not above zero counts as one pixel a step.
            const float divisor = dragDivisor > 0.0f ? dragDivisor : 1.0f;
            const int up = safeTrunc ((float) (e.y - pressY) / divisor);
            const int left = safeTrunc (-(float) (e.x - pressX) / divisor);
            // Dragging up or to the right raises the value. With a divisor of 15, moving 30 pixels
            // up and 15 right gives -2 and -1, so start + 3. Counting from the value at the press
            // keeps rounding from adding up, and moving back restores that value.
            setValueFromUser (offsetBy (offsetBy (dragStartValue, -up), -left));
            break;
        }
        case controlstyle::fader:
        {
            const int y = safeTrunc ((float) e.y - 20.0f * scale);
            // The fader follows the pointer itself, not the distance moved. For 0..132 at scale 1,
            // y = 60 becomes 40 below the track top, less 7 is 33, and the value is 99.
            setValueFromUser (
                safeTrunc ((double) maximum - std::trunc ((double) (y - sliderMargin / 2) * unitsPerPixel)));
            break;
        }
        case controlstyle::slider:
            // Also an absolute position: for 0..109, a pointer 70 pixels right of sliderOffset
            // loses 20 for half the margin and gives 50.
            setValueFromUser (
                safeTrunc ((double) (e.x - sliderOffset - sliderMargin / 2) * unitsPerPixel + minimum));
            break;
        default:
            break;
    }
}

void QorCont::mouseUp (const juce::MouseEvent&)
{
    if (readOnly)
        return;
    if (dragging)
    {
        dragging = false;
        repaint();
    }
}

void QorCont::mouseDoubleClick (const juce::MouseEvent&)
{
    requestDataEntry();
}

void QorCont::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (!wheelSteps)
    {
        // The JUCE default hands the event on to the parent, so a scrolling container still reacts
        // when the pointer is over this control.
        juce::Component::mouseWheelMove (e, wheel);
        return;
    }
    if (readOnly)
        return;
    // Only the direction counts: one event is one step, however large the delta.
    if (wheel.deltaY > 0.0f)
        setValueFromUser (offsetBy (value, 1));
    else if (wheel.deltaY < 0.0f)
        setValueFromUser (offsetBy (value, -1));
}

//==============================================================================
// Painting

void QorCont::paintLabel (juce::Graphics& g, int x, int y, int w, juce::Justification just) const
{
    if (labelHidden || label.isEmpty())
        return;
    g.setColour (juce::Colour (labelColour));
    g.setFont (arial (labelFontSize * scale));
    g.drawText (label, sc ((float) x), sc ((float) y), sc ((float) w), sc (14.0f), just, false);
}

void QorCont::drawCaption (juce::Graphics& g, int mode, int dy, int dx) const
{
    // These bounds are in the parent's coordinates, so the graphics context must be the parent's.
    // Mode 0 starts the text dx pixels left of the control; other modes centre a strip of 200
    // pixels on it: x = 100 and width 60 give 30..230.
    const auto place = getBounds();
    g.setColour (juce::Colour (labelColour));
    g.setFont (arial (labelFontSize));
    if (mode == 0)
        g.drawText (label, place.getX() - dx, place.getY() - dy, 200, place.getHeight() + dy,
                    juce::Justification::centredLeft, true);
    else
        g.drawText (label, place.getX() + place.getWidth() / 2 - 100, place.getY() - dy, 200, 12,
                    juce::Justification::centred, true);
}

void QorCont::paintValueText (juce::Graphics& g, int x, int y, int w) const
{
    const auto text = getValueText();
    if (text.isEmpty())
        return;
    g.setColour (juce::Colour (valueColour));
    g.setFont (arial (valueFontSize * scale, valueBold));
    g.drawText (text, sc ((float) x), sc ((float) y), sc ((float) w), sc (14.0f), valueJustification, false);
}

void QorCont::paintFader (juce::Graphics& g) const
{
    const int w = (int) boundsW;
    const int x0 = (w - 36) / 2;
    const juce::Rectangle<float> track ((float) sc ((float) x0 + 16.0f), (float) sc (20.0f),
                                        (float) sc (4.0f), (float) sc (140.0f));
    g.setColour (juce::Colours::black);
    g.drawRect (track, 3.0f);
    g.setColour (juce::Colour (0xff434242));
    g.drawRoundedRectangle (track, 3.0f, 1.0f);

    g.setColour (juce::Colour (0xff999999));
    // The marks span 132 pixels from 24 to 156, the same travel that layoutStyle uses for the
    // thumb. The first, middle and last are longer and thicker.
    for (const int ty : { 24, 40, 56, 72, 90, 106, 122, 138, 156 })
    {
        const bool major = ty == 24 || ty == 90 || ty == 156;
        g.fillRect (juce::Rectangle<float> ((float) (x0 + 36), (float) ty, major ? 10.0f : 6.5f,
                                            major ? 2.0f : 1.0f));
    }
    if (widgetImages != nullptr)
        widgetImages->drawSwitch (g, sc ((float) x0), sliderPosition + 18, dragging, scale, 0);
}

void QorCont::paintSmallButton (juce::Graphics& g, const juce::String& on, const juce::String& off) const
{
    look::drawImagePiece (g, images[0], 0, 0, sc (34.0f), sc (11.0f), 0, 0, images[0].getWidth(),
                          images[0].getHeight());
    g.setColour (juce::Colour (0xffebebeb));
    g.setFont (arial (10.0f * scale));
    const auto just =
        style == controlstyle::mainSecButton ? juce::Justification::centred : valueJustification;
    g.drawText (value != 0 ? on : off, 0, 0, sc (34.0f), sc (11.0f), just, false);
}

void QorCont::paint (juce::Graphics& g)
{
    if (hasBackground)
        g.drawImageAt (background, 0, 0);

    // The unscaled size from set-up, since the scale is applied while drawing; getWidth would
    // already contain it.
    const int w = (int) boundsW;
    const int h = (int) boundsH;
    // Without a label the box moves up into the 16 rows the label would take.
    const int t = labelHidden ? 0 : 16;
    const auto whole = [] (const juce::Image& image) { return image.getBounds(); };

    switch (style)
    {
        case controlstyle::valueBox:
        case controlstyle::dragBox:
        case controlstyle::valueBoxFramed:
        {
            const auto mid = whole (images[0]);
            // The middle image is stretched over the full width first; the two ends, 10 pixels
            // each, then cover its edges.
            look::drawImagePiece (g, images[0], 0, sc ((float) t), sc ((float) w), sc (24.0f), 0, 0,
                                  mid.getWidth(), mid.getHeight());
            look::drawImagePiece (g, images[1], 0, sc ((float) t), sc (10.0f), sc (24.0f), 0, 0, 10, 24);
            look::drawImagePiece (g, images[2], sc ((float) (w - 10)), sc ((float) t), sc (10.0f), sc (24.0f),
                                  0, 0, 10, 24);
            paintValueText (g, 0, t + 4, w);
            paintLabel (g, 0, 0, w, labelJustification);
            break;
        }
        case controlstyle::wideBox:
        {
            // The frame fits the box: the image's left part, then its last ten pixels as the right end.
            const int imageWidth = images[0].getWidth(), end = 10;
            // With an image 200 wide, a box of 120 draws its first 110 columns and then columns
            // 190..199 at x = 110. A box of 300 gets 190 + 10, so the frame stops at 200.
            const int body = juce::jmin (w, imageWidth) - end;
            look::drawImagePiece (g, images[0], 0, sc ((float) t), body, 22, 0, 0, body, 22);
            look::drawImagePiece (g, images[0], body, sc ((float) t), end, 22, imageWidth - end, 0, end, 22);
            paintValueText (g, 0, t + 5, w);
            paintLabel (g, 0, 0, w, labelJustification);
            break;
        }
        case controlstyle::textBox:
            paintValueText (g, 0, 8, w);
            break;
        case controlstyle::knob:
            if (widgetImages != nullptr)
                widgetImages->drawKnob (g, (w - 54) / 2, 30, knobFrame, false, scale);
            paintValueText (g, 0, 65, w);
            paintLabel (g, 0, 0, w, labelJustification);
            break;
        case controlstyle::fader:
            paintFader (g);
            paintValueText (g, 0, 170, w);
            paintLabel (g, 0, 0, w, labelJustification);
            break;
        case controlstyle::ledSwitch:
        case controlstyle::ledUnderLabel:
        {
            const auto& led = images[value != 0 ? 1 : 0];
            const float opacity = value != 0 ? 0.9f : 0.4f;
            int lx = 0, ly = (h - 16) / 2;
            if (style == controlstyle::ledUnderLabel)
            {
                lx = (w - 24) / 2;
                ly = labelHidden ? h - 4 : 16;
            }
            g.setOpacity (opacity);
            look::drawImagePiece (g, led, sc ((float) lx), sc ((float) ly), sc (24.0f), sc (16.0f), 0, 0,
                                  led.getWidth(), led.getHeight());
            // Back to full, so that the dimming of the lamp does not carry over to later drawing.
            g.setOpacity (1.0f);
            if (style == controlstyle::ledSwitch)
                paintLabel (g, 30, (h - 14) / 2, w, juce::Justification::centredLeft);
            else
                paintLabel (g, 0, 0, w, labelJustification);
            break;
        }
        case controlstyle::mainSecButton:
            paintSmallButton (g, "SEC.", "MAIN");
            break;
        case controlstyle::prePostButton:
            paintSmallButton (g, "POST", "PRE");
            break;
        case controlstyle::slider:
        {
            const auto thumb = whole (images[0]);
            // The thumb sits one unscaled pixel lower while it is held, which is why press and
            // release both repaint.
            look::drawImagePiece (g, images[0], sliderPosition + sliderOffset, sc (dragging ? 17.0f : 16.0f),
                                  sc (28.0f), sc (13.0f), 0, 0, thumb.getWidth(), thumb.getHeight());
            if (const auto text = getValueText(); text.isNotEmpty())
            {
                g.setColour (juce::Colour (valueColour));
                g.setFont (arial (12.0f * scale, valueBold));
                g.drawText (text, 0, sc (18.0f), sliderOffset, sc (14.0f), valueJustification, false);
            }
            paintLabel (g, 0, 0, w, labelJustification);
            break;
        }
        case controlstyle::stepBox:
            look::drawImagePiece (g, images[0], 0, sc ((float) t), sc (200.0f), sc (22.0f), 0, 0, 200, 22);
            look::drawImagePiece (g, images[1], sc ((float) (w - 14)), sc ((float) t), sc (14.0f), sc (22.0f),
                                  0, 0, 14, 22);
            look::drawImagePiece (g, images[2], 0, sc ((float) t), sc ((float) w), sc (17.0f), 0, 0, 113, 17);
            paintValueText (g, 0, t + 4, w);
            paintLabel (g, 0, 0, w, labelJustification);
            break;
        default:
            break;
    }
}
