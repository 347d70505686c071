/*
 * Draws a push button in one of several looks fixed at construction and reports presses to its
 * listeners with the button's id. The style decides which pictures are loaded, whether a child
 * text button takes the clicks, and which helper paint calls. A mouse press runs through press,
 * which updates the look and then walks the listeners; a click on the child arrives in
 * buttonClicked and joins the same walk. The position is kept in stored fields that the setters
 * change and apply, and the shadow is computed from them too, so moving the button by setBounds
 * alone would leave its shadow behind.
 */
#include "widgets/GvtBut.h"

#include "look/LookImages.h"

namespace
{
// The embedded pictures of the image styles.
const char* const imageButtonFiles[] = { "button_body_up.png",  "button_end_up.png",  "button_body_down.png",
                                         "button_end_down.png", "button_led_off.png", "button_led_on.png" };
// The order matters, because loadImages copies by index: the frame, the unlit lamp, then one lit
// picture for each of the lampColours variants.
const char* const lampButtonFiles[] = { "button_frame.png", "button_lamp_off.png", "button_lamp_on0.png",
                                        "button_lamp_on1.png", "button_lamp_on2.png" };
constexpr int lampColours = 3;
} // namespace

GvtBut::GvtBut (const juce::String& text, int commandId, int requestedStyle, bool noPressedLookFlag,
                float captionHeight, int bodyHeightValue)
    : noPressedLook (noPressedLookFlag)
    , id (commandId)
    , bodyHeight (bodyHeightValue)
    , caption (text)
    , style (requestedStyle == pill ? pillStored : requestedStyle)
    , fontHeight (captionHeight)
{
    // Runs after the initialiser list has settled the style, which selects the files.
    loadImages();
    if (style == imageWithLed)
        ledShown = true;
    if (style == lamp)
        litImageVariant = 0;
    // This look hands the mouse to a child JUCE button, joined on both sides so that its corners
    // are square.
    if (style == flatKey)
    {
        pressedTextColour = 0xffffffff;
        textButton = std::make_unique<juce::TextButton>();
        addAndMakeVisible (*textButton);
        textButton->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        textButton->addListener (this);
        textButton->setColour (juce::TextButton::buttonColourId, juce::Colour (flatKeyColour));
        textButton->setColour (juce::TextButton::buttonOnColourId, juce::Colour (flatKeyOnColour));
    }
}

GvtBut::~GvtBut()
{
    if (textButton != nullptr)
        textButton->removeListener (this);
}

// Fills just the image slots the style's files are listed for; the others stay as null images.
void GvtBut::loadImages()
{
    if (style == imageWithLed)
    {
        for (int i = 0; i < numSlots; ++i)
            images[i] = look::loadEmbeddedImage (imageButtonFiles[i]);
    }
    else if (style == lamp)
    {
        for (int i = 0; i < 2 + lampColours; ++i)
            images[i] = look::loadEmbeddedImage (lampButtonFiles[i]);
    }
    else if (style == keyFace)
        images[faceImage] = look::loadEmbeddedImage ("button_key_face.png");
    else if (style == stepFace)
        images[faceImage] = look::loadEmbeddedImage ("button_step_face.png");
}

//==============================================================================
void GvtBut::addListener (gvtbutListener* listener)
{
    // The JUCE list ignores a listener it already holds, so adding one twice still gives one call
    // per click.
    listeners.add (listener);
}

void GvtBut::notifyListeners()
{
    // A listener may delete this button (an owner that closes its dialog on the click): the
    // listeners are taken first, and the walk stops once the button is gone.
    juce::Array<gvtbutListener*> order;
    listeners.call ([&order] (gvtbutListener& l) { order.add (&l); });
    juce::Component::SafePointer<GvtBut> self (this);
    // Copied now so that the walk does not depend on the member once listeners start running.
    const int commandId = id;
    for (auto* listener : order)
    {
        if (self == nullptr)
            return;
        listener->buttonClicked (this, commandId);
    }
}

//==============================================================================
void GvtBut::applyStoredBounds()
{
    setBounds (storedX, storedY, storedW, storedH);
}

// Records the bounds before applying them, as the moving methods reuse the stored size. The child
// button is placed 5 pixels above the top and made 3 taller: with h = 20 it runs from -5 to 18,
// and the part above 0 is clipped. Its bounds are set here and not by the other setters.
void GvtBut::setButtonBounds (int x, int y, int w, int h)
{
    storedX = x;
    storedY = y;
    storedW = w;
    storedH = h;
    applyStoredBounds();
    if (textButton != nullptr)
        textButton->setBounds (0, -5, w, h + 3);
}

void GvtBut::offsetFromStored (int dx, int dy)
{
    // The stored position itself moves, so offsets add up: two calls with 5, 0 shift the button by
    // 10. Undoing one takes the opposite offset.
    storedX += dx;
    storedY += dy;
    applyStoredBounds();
}

void GvtBut::setTopLeft (int x, int y)
{
    storedX = x;
    storedY = y;
    applyStoredBounds();
}

void GvtBut::setTopLeftInsetA (int x, int y)
{
    // The inset becomes part of the stored position, so pass the plain layout point each time, not
    // a position read back from the button.
    setTopLeft (x + insetAX, y + insetAY);
}

void GvtBut::setTopLeftInsetB (int x, int y)
{
    setTopLeft (x + insetBX, y + insetBY);
}

void GvtBut::setToggleState (bool on)
{
    // Setting the same state again costs no repaint, and no listener is told of a change made
    // here.
    if (on == toggleState)
        return;
    toggleState = on;
    repaint();
}

void GvtBut::setToggleStateAndColours (bool on, juce::uint32 pressedFill, juce::uint32 pressedText)
{
    // Repaints without comparing, because the colours may differ even when the state does not.
    toggleState = on;
    pressedFillColour = pressedFill;
    pressedTextColour = pressedText;
    repaint();
}

void GvtBut::setText (const juce::String& text)
{
    caption = text;
    repaint();
}

//==============================================================================
juce::Rectangle<float> GvtBut::getShadowArea (int xOffset, int yOffset, float grow) const
{
    // A hidden button or a style outside these three casts no shadow; the empty result makes
    // paintShadow return early.
    if (!isVisible() || (style != lamp && style != keyFace && style != stepFace))
        return {};
    // The area is in the parent's coordinates, since it starts from the stored position. With
    // stored y 100, height 30, body height 20 and no offset or grow, the top is 100 + 5 = 105 and
    // the height 22 - 1 = 21.
    return { (float) (storedX + xOffset + 1), (float) (storedY + yOffset + (storedH - bodyHeight) / 2),
             (float) storedW + grow - 3.0f, (float) (bodyHeight + 2) + grow - 1.0f };
}

void GvtBut::paintShadow (juce::Graphics& g, int xOffset, int yOffset, float grow, float corner)
{
    const auto area = getShadowArea (xOffset, yOffset, grow);
    if (area.isEmpty())
        return;
    g.setColour (juce::Colour (shadowColour));
    g.fillRoundedRectangle (area, corner);
}

juce::Rectangle<int> GvtBut::imageButtonCaptionArea (int w, int h)
{
    // The 34 is the 14 pixel caption plus the 20 pixel body. At h = 40 the caption sits in rows 0
    // to 14 above a body that starts at 20; at h = 20 there is no room above, so it is drawn on
    // the body.
    return h < 34 ? juce::Rectangle<int> (0, h - 20, w, 20) : juce::Rectangle<int> (0, 0, w, 14);
}

//==============================================================================
void GvtBut::press()
{
    // Without the pressed look the flag stays false, but the listeners are still called.
    if (!noPressedLook)
        pressed = true;
    repaint();
    notifyListeners(); // last: a listener may delete the button
}

void GvtBut::release()
{
    pressed = false;
    repaint();
}

void GvtBut::mouseDown (const juce::MouseEvent&)
{
    press();
}

void GvtBut::mouseUp (const juce::MouseEvent&)
{
    release();
}

void GvtBut::buttonClicked (juce::Button* button)
{
    // Goes straight to the listeners: the child draws its own pressed look, so the flag here is
    // not touched.
    if (button != nullptr && button == textButton.get())
        notifyListeners();
}

//==============================================================================
juce::Font GvtBut::captionFont() const
{
    return juce::Font ("Arial", fontHeight, juce::Font::plain);
}

void GvtBut::drawCaption (juce::Graphics& g, juce::Rectangle<int> area, juce::uint32 colour) const
{
    if (caption.isEmpty())
        return;
    g.setColour (juce::Colour (colour));
    g.setFont (captionFont());
    g.drawText (caption, area, juce::Justification::centred, true);
}

void GvtBut::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    // The numeric order of the styles counts: those from noPaint up draw nothing here, and
    // paintOverChildren adds the caption for those from flatKey up. A new style's number must fit
    // both tests.
    if (style >= noPaint)
        return;
    switch (style)
    {
        case imageWithLed:
            paintImageButton (g, w, h);
            break;
        case pillStored:
            // Centres the body: a height of 30 with a body of 20 gives a top of 5.
            paintPill (g, w, h, (h - bodyHeight) / 2, bodyHeight);
            break;
        case pillOnBottom:
            // Stays at the bottom whatever the height, with one row left free below its 19.
            paintPill (g, w, h, h - 20, 19);
            break;
        case lamp:
            paintLamp (g, w, h);
            break;
        case keyFace:
            paintFace (g, w, h, true, 0xffffffff);
            break;
        case stepFace:
            paintFace (g, w, h, false, 0xff000000);
            break;
        case frameSlices:
            paintFrameSlices (g, w, (h - 25) / 2);
            break;
        default:
            paintBevelled (g, w, h);
            break;
    }
}

void GvtBut::paintOverChildren (juce::Graphics& g)
{
    // A caption drawn in paint would be covered by the child button, so it is drawn after the
    // children.
    if (style >= flatKey)
        drawCaption (g, getLocalBounds(), textColour);
}

void GvtBut::paintImageButton (juce::Graphics& g, int w, int h)
{
    const auto& body = images[pressed ? bodyDown : bodyUp];
    const auto& end = images[pressed ? endDown : endUp];
    // The pictures are twice the drawn size, so 200 x 40 becomes 100 x 20. The end piece follows
    // the body so that it lies on top at the right edge.
    look::drawImagePiece (g, body, 0, h - 20, 100, 20, 0, 0, 200, 40);
    look::drawImagePiece (g, end, w - 5, h - 20, 5, 20, 0, 0, 10, 40);
    drawCaption (g, imageButtonCaptionArea (w, h), textColour);
    if (!ledShown)
        return;
    if (toggleState)
        look::drawImagePiece (g, images[ledOn], w - 16, h - 14, 12, 8, 0, 0, 19, 12);
    else
    {
        // The saved state restores full opacity after the dimmed LED, so later drawing is not
        // faded.
        juce::Graphics::ScopedSaveState state (g);
        g.setOpacity (0.4f);
        look::drawImagePiece (g, images[ledOff], w - 13, h - 13, 9, 6, 0, 0, 19, 12);
    }
}

void GvtBut::paintPill (juce::Graphics& g, int w, int, int top, int bodyH)
{
    const juce::Rectangle<float> body (2.0f, (float) top, (float) (w - 4), (float) bodyH);
    g.setColour (juce::Colour (pillFill));
    g.fillRoundedRectangle (body, 2.0f);
    // Pressing changes the outline colour just when the toggle is on; when it is off, the ring
    // below is what shows the press.
    const auto outline = !toggleState ? pillOutlineOff : (pressed ? pillOutlineOnPressed : pillOutlineOn);
    g.setColour (juce::Colour (outline));
    g.drawRoundedRectangle (body, 2.0f, 2.0f);
    if (pressed)
    {
        g.setColour (juce::Colour (pillPressedRing));
        g.drawRoundedRectangle (body, 1.0f, 1.0f);
    }
    const auto captionColour =
        style == pillOnBottom ? textColour : (toggleState ? pillCaptionOn : pillCaptionOff);
    drawCaption (g, { 0, top, w, bodyH }, captionColour);
}

void GvtBut::paintFrameSlices (juce::Graphics& g, int w, int top)
{
    const auto& frame = images[frameImage];
    // The source width is twice the drawn width, so the picture is cut rather than squeezed: w =
    // 60 draws 56 pixels from 112. The right end is then taken from x = 192; it is 12 wide but
    // starts at w - 4, so the component's edge clips it to 4.
    look::drawImagePiece (g, frame, 0, top, w - 4, 25, 0, 0, 2 * w - 8, 50);
    look::drawImagePiece (g, frame, w - 4, top, 12, 25, 192, 0, 25, 50);
}

void GvtBut::paintLamp (juce::Graphics& g, int w, int h)
{
    // A press moves the whole face down one pixel, caption included.
    const int top = (h - 25) / 2 + (pressed ? 1 : 0);
    // The clamp keeps the index on one of the lit pictures for any variant number; the unlit
    // picture ignores the variant.
    const auto& lampImage = toggleState
                                ? images[lampOnImage + juce::jlimit (0, lampColours - 1, litImageVariant)]
                                : images[lampOffImage];
    look::drawImagePiece (g, lampImage, 2, top, w - 4, 25, 0, 0, 196, 50);
    // Drawn after the lamp so that the frame lies over its light.
    paintFrameSlices (g, w, top);
    g.setColour (juce::Colour (lampOutline));
    g.drawRect (0, top, w, 25, 1);
    // The caption box is 30 high against a body of 25, which puts the text about 2 pixels below
    // the centre.
    drawCaption (g, { 0, top, w, 30 }, textColour);
}

void GvtBut::paintFace (juce::Graphics& g, int w, int h, bool outlined, juce::uint32 captionColour)
{
    // At h = 30 the face starts at 5, or at 6 while pressed.
    const int top = (h - 20) / 2 + (pressed ? 1 : 0);
    const auto& face = images[faceImage];
    look::drawImagePiece (g, face, 0, top, w - 4, 20, 0, 0, 2 * w - 8, 40);
    look::drawImagePiece (g, face, w - 4, top, 12, 20, 192, 0, 20, 40);
    if (outlined)
    {
        g.setColour (juce::Colour (keyOutline));
        g.drawRect (0, top, w, 20, 1);
    }
    drawCaption (g, { 0, top, w, 20 }, captionColour);
}

void GvtBut::paintBevelled (juce::Graphics& g, int w, int h)
{
    // A toggled button looks the same as one being held down.
    const bool down = pressed || toggleState;
    juce::uint32 topLeft = bevelLightColour;
    juce::uint32 bottomRight = bevelDarkColour;
    if (down)
    {
        g.setColour (juce::Colour (pressedFillColour));
        g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 4.0f);
        drawCaption (g, { 1, 1, w, h }, pressedTextColour);
        // Exchanging the light and dark edges makes the raised button look sunken.
        std::swap (topLeft, bottomRight);
    }
    else
    {
        g.setColour (juce::Colour (offFillColour));
        g.fillRoundedRectangle (1.0f, 1.0f, (float) (w - 2), (float) (h - 2), 1.0f);
        drawCaption (g, { 0, 0, w, h }, textColour);
    }
    g.setColour (juce::Colour (topLeft));
    // The edges start at 1 and are 2 shorter than the side, which leaves the four corner pixels
    // without a bevel and gives a slightly rounded look.
    g.fillRect (1, 0, w - 2, 1);
    g.fillRect (0, 1, 1, h - 2);
    g.setColour (juce::Colour (bottomRight));
    g.fillRect (1, h - 1, w - 2, 1);
    g.fillRect (w - 1, 1, 1, h - 2);
}
