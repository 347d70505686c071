/*
 * Paints panel surfaces from plain fills and from stretched or repeated images. Textured and
 * framed panels are put together back to front in an offscreen image, which then goes onto the
 * caller's context in one step. The images sit in one array indexed by id: the texture tiles are
 * loaded at construction, the other groups by the first operation that needs them. A flag for each
 * later group keeps the loader from being called again, so painting can change the object's state.
 */
#include "look/FeelAndLook.h"

namespace
{
// The strip, overlay and rim sizes are also the source areas read from those images, so an image
// of another size needs its constant changed too.
constexpr int tileSize = 200;
constexpr int stripWidth = 1009;
constexpr int stripHeight = 114;
constexpr int overlayWidth = 953;
constexpr int overlayHeight = 253;
constexpr int rim = 7; // thickness of the panel rim's edge images
constexpr int rimEdgeLength = 50;
constexpr int maxStripRows = 10;

// An offscreen image of the painter. It is cleared, so that an area no piece covers shows black
// rather than whatever the memory held.
juce::Image makeOffscreen (int w, int h)
{
    return juce::Image (juce::Image::RGB, w, h, true, juce::SoftwareImageType());
}
} // namespace

FeelAndLook::FeelAndLook (look::ImageLoader imageLoader)
    : loader (std::move (imageLoader))
{
    loadGroup (tile1, tile3);
}

FeelAndLook::~FeelAndLook()
{
    for (auto& image : images)
        image = juce::Image();
}

juce::String FeelAndLook::getImageFileName (ImageId id)
{
    // The order must follow ImageId, since the id is the index; a name out of place loads the
    // wrong picture for that id.
    static const char* const names[numImages] = {
        "look_tile1.png",       "look_tile2.png",        "look_tile3.png",        "frame_corner_tl.png",
        "frame_corner_tr.png",  "frame_corner_br.png",   "frame_corner_bl.png",   "frame_edge_top.png",
        "frame_edge_right.png", "frame_edge_left.png",   "frame_edge_bottom.png", "panel_strip.png",
        "panel_edge_top.png",   "panel_edge_bottom.png", "panel_edge_left.png",   "panel_edge_right.png",
        "panel_corner_tl.png",  "panel_corner_tr.png",   "panel_corner_bl.png",   "panel_corner_br.png",
        "panel_overlay.png",    "panel_background.png",
    };
    if (id < 0 || id >= numImages)
        return {};
    return names[id];
}

const juce::Image& FeelAndLook::getImage (ImageId id) const
{
    static const juce::Image none;
    if (id < 0 || id >= numImages)
        return none;
    return images[(size_t) id];
}

void FeelAndLook::loadGroup (ImageId first, ImageId last)
{
    // Relies on the ids of a group being consecutive. Without a loader the slots get invalid
    // images.
    for (int i = first; i <= last; ++i)
        images[(size_t) i] = loader ? loader (getImageFileName ((ImageId) i)) : juce::Image();
}

void FeelAndLook::loadImageFrameSet()
{
    if (imageFrameSetLoaded)
        return;
    loadGroup (frameCornerTopLeft, frameEdgeBottom);
    // Set whatever the loader returned, so an image that failed to load isn't tried again.
    imageFrameSetLoaded = true;
}

void FeelAndLook::loadPanelFrameSet()
{
    if (panelFrameSetLoaded)
        return;
    loadGroup (panelStrip, panelOverlay);
    panelFrameSetLoaded = true;
}

void FeelAndLook::loadBackground()
{
    if (backgroundLoaded)
        return;
    loadGroup (background, background);
    backgroundLoaded = true;
}

void FeelAndLook::fillPanel (juce::Graphics& g, int x, int y, int w, int h, juce::uint32 argb, bool bevel)
{
    if (w <= 0 || h <= 0)
        return;
    // JUCE draws images with the alpha of the current colour, so an opaque colour is set to show
    // the texture at full strength.
    g.setColour (juce::Colours::black);

    const juce::Image* tile = nullptr;
    if (argb == 0xff202328)
        tile = &images[tile1];
    else if (argb == 0xff191a1e)
        tile = &images[tile2];
    else if (argb == 0xff424450)
        tile = &images[tile3];

    if (tile != nullptr)
    {
        // The tiles are laid at their stored size over twice the area and the result is shown at
        // half size: one tile per 100 x 100 screen pixels.
        auto offscreen = makeOffscreen (2 * w, 2 * h);
        {
            juce::Graphics og (offscreen);
            // Tiles may run past the right and bottom edges and are clipped there: w = 150 gives
            // 300 offscreen pixels with tiles at 0 and 200, the second cut to half its width.
            for (int tx = 0; tx < 2 * w; tx += tileSize)
                for (int ty = 0; ty < 2 * h; ty += tileSize)
                    look::drawImagePiece (og, *tile, tx, ty, tileSize, tileSize, 0, 0, tileSize, tileSize);
        }
        g.drawImage (offscreen, x, y, w, h, 0, 0, 2 * w, 2 * h);
    }
    else
    {
        g.setColour (juce::Colour (argb));
        g.fillRect (x, y, w, h);
    }

    if (bevel)
    {
        g.setColour (juce::Colour (0xff000000));
        g.fillRect (x, y + h - 1, w - 1, 1);
        g.fillRect (x + w - 1, y, 1, h - 1);
        // Drawn after the dark lines, the light ones win the top-right and bottom-left corner
        // pixels, where both meet.
        g.setColour (juce::Colour (0xff575c63));
        g.fillRect (x, y, w, 1);
        g.fillRect (x, y, 1, h);
    }
}

void FeelAndLook::fillDefaultPanel (juce::Graphics& g, int x, int y, int w, int h)
{
    fillPanel (g, x, y, w, h, defaultColour, true);
}

void FeelAndLook::drawPanelRim (juce::Graphics& og, int w, int h)
{
    // Each edge image is stretched over the full side, so the edges overlap in the corners. Draw
    // the corner images afterwards to cover that.
    look::drawImagePiece (og, images[panelEdgeTop], 0, 0, w, rim, 0, 0, rimEdgeLength, rim);
    look::drawImagePiece (og, images[panelEdgeBottom], 0, h - rim, w, rim, 0, 0, rimEdgeLength, rim);
    look::drawImagePiece (og, images[panelEdgeLeft], 0, 0, rim, h, 0, 0, rim, rimEdgeLength);
    look::drawImagePiece (og, images[panelEdgeRight], w - rim, 0, rim, h, 0, 0, rim, rimEdgeLength);
}

void FeelAndLook::drawPanelCorners (juce::Graphics& og, int w, int h)
{
    // One width places all four corners in both directions, so the images must be square and of
    // equal size. With c = 12 and w = 300 the right ones start at x = 288.
    const auto c = images[panelCornerTopLeft].getWidth();
    og.drawImageAt (images[panelCornerTopLeft], 0, 0);
    og.drawImageAt (images[panelCornerTopRight], w - c, 0);
    og.drawImageAt (images[panelCornerBottomLeft], 0, h - c);
    og.drawImageAt (images[panelCornerBottomRight], w - c, h - c);
}

void FeelAndLook::drawFramedTexturePanel (juce::Graphics& g, int x, int y, int w, int h, juce::uint32 argb)
{
    loadPanelFrameSet();
    if (w <= 0 || h <= 0)
        return;

    auto offscreen = makeOffscreen (w, h);
    {
        juce::Graphics og (offscreen);
        drawPanelRim (og, w, h);
        drawPanelCorners (og, w, h);

        g.setColour (juce::Colours::black);
        // Narrow panels show the left part of the strip; wide ones stretch the whole strip.
        const auto dw = w - 10;
        // The strip is inset by 5 pixels on each side: w = 600 shows 590 source pixels on 590,
        // while w = 1200 stretches 1009 over 1190.
        const auto sw = w < stripWidth ? w - 10 : stripWidth;
        const auto& strip = images[panelStrip];
        if (h < stripHeight)
        {
            look::drawImagePiece (og, strip, 5, 5, dw, h - 10, 0, 0, sw, h - 10);
        }
        else
        {
            int r = 5;
            for (int row = 0; row < maxStripRows; ++row)
            {
                look::drawImagePiece (og, strip, 5, r, dw, stripHeight, 0, 0, sw, stripHeight);
                r += stripHeight;
                // Close to the bottom, one last row takes the remaining height. With h = 300, full
                // rows start at 5 and 119; then r = 233 exceeds 176, and the last row is 300 - 5 -
                // 233 = 62 high, ending 5 pixels above the bottom.
                if (r > h - 124)
                {
                    look::drawImagePiece (og, strip, 5, r, dw, h - 5 - r, 0, 0, sw, h - 5 - r);
                    break;
                }
            }
        }

        // Set only now, so that the alpha of argb affects the overlay and not the rim, corners and
        // strip beneath it.
        og.setColour (juce::Colour (argb));
        look::drawImagePiece (og, images[panelOverlay], 0, 0, w, h, 0, 0, overlayWidth, overlayHeight);
    }
    g.drawImageAt (offscreen, x, y);
}

void FeelAndLook::fillCentredBox (juce::Graphics& g, int x, int y, int w, int h, int innerW, int innerH)
{
    if (w <= 0 || h <= 0)
        return;
    auto offscreen = makeOffscreen (w, h);
    {
        juce::Graphics og (offscreen);
        og.fillAll (juce::Colours::black);
    }
    // Half the size difference moves the box out on each side: x = 50, w = 120, innerW = 100 puts
    // it at 40. A box smaller than the area gives a negative difference and moves inwards instead.
    g.drawImageAt (offscreen, x - (w - innerW) / 2, y - (h - innerH) / 2);
}

void FeelAndLook::drawImageFrame (juce::Graphics& g, int x, int y, int w, int h)
{
    loadImageFrameSet();
    g.setColour (juce::Colours::black);

    const auto X = x - 2;
    const auto Y = y - 2;
    const auto W = w + 4;
    const auto H = h + 4;

    // Each 10-pixel corner lies 4 pixels outside the grown rectangle and runs 6 along it, which is
    // why the edges start at + 6 and are 12 shorter. For x = 100 and w = 200, X is 98 and W is
    // 204: the left edge covers 94 to 97 and the right one starts at 302. The edges have a
    // positive length only when w and h exceed 8.
    look::drawImagePiece (g, images[frameCornerTopLeft], X - 4, Y - 4, 10, 10, 0, 0, 10, 10);
    look::drawImagePiece (g, images[frameCornerTopRight], X + W - 6, Y - 4, 10, 10, 0, 0, 10, 10);
    look::drawImagePiece (g, images[frameCornerBottomRight], X + W - 6, Y + H - 6, 10, 10, 0, 0, 10, 10);
    look::drawImagePiece (g, images[frameCornerBottomLeft], X - 4, Y + H - 6, 10, 10, 0, 0, 10, 10);

    look::drawImagePiece (g, images[frameEdgeLeft], X - 4, Y + 6, 4, H - 12, 0, 0, 4, 425);
    look::drawImagePiece (g, images[frameEdgeRight], X + W, Y + 6, 4, H - 12, 0, 0, 4, 425);
    look::drawImagePiece (g, images[frameEdgeTop], X + 6, Y - 4, W - 12, 4, 0, 0, 267, 4);
    look::drawImagePiece (g, images[frameEdgeBottom], X + 6, Y + H, W - 12, 4, 0, 0, 267, 4);
}

void FeelAndLook::drawTitledBox (juce::Graphics& g, int x, int y, int w, int h, const juce::String& title)
{
    fillPanel (g, x, y, w, h, boxColour, false);
    if (w <= 0 || h <= 0)
        return;

    g.setFont (juce::Font ("Arial", 13.0f, juce::Font::bold));
    g.setColour (juce::Colour (0xffffffff));
    g.drawText (title, x, y, w, 18, juce::Justification::centred, true);

    g.drawRect (x, y, 2, h, 1);
    g.drawRect (x + w - 2, y, 2, h, 1);

    // These wider rails cover the white ones, which show only where the rounded ends leave them
    // free.
    g.setColour (juce::Colour (0xffd9d9d9));
    g.fillRoundedRectangle ((float) x, (float) y, 3.0f, (float) h, 2.0f);
    g.fillRoundedRectangle ((float) (x + w - 3), (float) y, 3.0f, (float) h, 2.0f);
}

void FeelAndLook::drawFramedBackgroundPanel (juce::Graphics& g, int x, int y, int w, int h)
{
    loadBackground();
    loadPanelFrameSet();
    if (w <= 0 || h <= 0)
        return;

    auto offscreen = makeOffscreen (w, h);
    {
        juce::Graphics og (offscreen);
        og.setColour (juce::Colour (0xff161616));
        look::drawImagePiece (og, images[background], 0, 0, w, h, 0, 0, 50, 503);
        // The background fills the whole area, so the rim and corners must follow it.
        drawPanelRim (og, w, h);
        drawPanelCorners (og, w, h);
    }
    g.drawImageAt (offscreen, x, y);
}

void FeelAndLook::drawFramedOverlayPanel (juce::Graphics& g, int x, int y, int w, int h)
{
    loadPanelFrameSet();
    if (w <= 0 || h <= 0)
        return;

    auto offscreen = makeOffscreen (w, h);
    {
        juce::Graphics og (offscreen);
        const auto c = images[panelCornerTopLeft].getWidth();
        // Corner images no wider than the rim fit over full-length edges; larger ones need the
        // separate layout below.
        if (c <= rim)
        {
            og.setColour (juce::Colour (0xff161616));
            og.fillAll();
            drawPanelRim (og, w, h);
        }
        else
        {
            // Larger corner images: the edges stop short of them.
            og.setColour (juce::Colour (0xff191919));
            og.fillRect (0, 0, 20, 20);
            og.fillRect (w - 20, 0, 20, 20);
            og.fillRect (0, h - 20, 20, 20);
            og.fillRect (w - 20, h - 20, 20, 20);
            og.setColour (juce::Colour (0xff161616));
            // The two bands form a cross that leaves a 34 x 34 square at each corner. For w = 200
            // the upright band covers x 34 to 165; below 68 it is empty instead of negative.
            og.fillRect (34, 0, juce::jmax (0, w - 68), h);
            og.fillRect (0, 34, w, juce::jmax (0, h - 68));
            look::drawImagePiece (og, images[panelEdgeTop], c, 0, w - 2 * c, rim, 0, 0, rimEdgeLength, rim);
            look::drawImagePiece (og, images[panelEdgeBottom], c, h - rim, w - 2 * c, rim, 0, 0,
                                  rimEdgeLength, rim);
            look::drawImagePiece (og, images[panelEdgeLeft], 0, c, rim, h - 2 * c, 0, 0, rim, rimEdgeLength);
            look::drawImagePiece (og, images[panelEdgeRight], w - rim, c, rim, h - 2 * c, 0, 0, rim,
                                  rimEdgeLength);
        }
        drawPanelCorners (og, w, h);
        og.setColour (juce::Colour (0xff161616));
        look::drawImagePiece (og, images[panelOverlay], 0, 0, w, h, 0, 0, overlayWidth, overlayHeight);
    }
    g.drawImageAt (offscreen, x, y);
}

void FeelAndLook::drawShadow (juce::Graphics& g, float x, float y, float w, float h, float spread,
                              float cornerSize)
{
    const auto width = w + spread - 1.0f;
    const auto height = h + spread - 1.0f;
    // Written as a negated test so that NaN sizes are refused too.
    if (!(width > 0.0f && height > 0.0f))
        return;
    g.setColour (juce::Colour (0x6c000000));
    // y counts as the bottom of the shape, hence y - h. With x = 10, y = 50, w = 30, h = 20 and
    // spread 4, the shadow starts at (11, 31) and measures 33 x 23.
    g.fillRoundedRectangle (x + 1.0f, y - h + 1.0f, width, height, cornerSize);
}

void FeelAndLook::drawEmpty (juce::Graphics&, int, int) {}
