#pragma once

#include "look/LookImages.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The shared painter of panel surfaces: plain and textured backgrounds, bevels, image frames, black
// boxes, titled boxes and the framed, textured background of the mixer. One instance serves the
// whole program (the MIDI hub owns it); panels call it from their paint routines, on the message
// thread only, since some image groups are loaded on first use.
class FeelAndLook : public juce::Component
{
public:
    // The images, in the groups in which they are loaded.
    enum ImageId
    {
        // Texture tiles, 200 x 200 each, loaded by the constructor.
        tile1,
        tile2,
        tile3,
        // Image-frame set, loaded by the first drawImageFrame.
        frameCornerTopLeft,
        frameCornerTopRight,
        frameCornerBottomRight,
        frameCornerBottomLeft,
        frameEdgeTop,
        frameEdgeRight,
        frameEdgeLeft,
        frameEdgeBottom,
        // Panel-frame set, loaded by the first framed-panel operation.
        panelStrip,
        panelEdgeTop,
        panelEdgeBottom,
        panelEdgeLeft,
        panelEdgeRight,
        panelCornerTopLeft,
        panelCornerTopRight,
        panelCornerBottomLeft,
        panelCornerBottomRight,
        panelOverlay,
        // Background, loaded by the first drawFramedBackgroundPanel.
        background,
        numImages
    };

    // Loads the embedded images.
    FeelAndLook()
        : FeelAndLook (look::loadEmbeddedImage)
    {
    }
    // Loads the images through the given loader (tests hand in their own images).
    explicit FeelAndLook (look::ImageLoader loader);
    ~FeelAndLook() override;

    const juce::uint32 headerColour = 0xff10181e;  // bars and list panels
    const juce::uint32 defaultColour = 0xff2a2a2a; // fill of fillDefaultPanel
    const juce::uint32 textureColour = 0xff202328; // key colour of texture tile 1
    const juce::uint32 boxColour = 0xff141414;     // fill of drawTitledBox
    const juce::uint32 panelColour = 0xff191919;   // further panel fills

    // Fills (x, y, w, h) with argb, or with a texture when argb is one of the three texture key
    // colours (0xff202328, 0xff191a1e, 0xff424450); with bevel, adds a one-pixel light top and left
    // line and a dark bottom and right line.
    void fillPanel (juce::Graphics& g, int x, int y, int w, int h, juce::uint32 argb, bool bevel);
    // A plain fill in defaultColour with bevel.
    void fillDefaultPanel (juce::Graphics& g, int x, int y, int w, int h);
    // The mixer's background: a rim, rows of the brushed texture strip and a shading overlay whose
    // opacity is the alpha of argb.
    void drawFramedTexturePanel (juce::Graphics& g, int x, int y, int w, int h, juce::uint32 argb);
    // A black w x h box centred on the innerW x innerH area whose top-left corner is (x, y).
    void fillCentredBox (juce::Graphics& g, int x, int y, int w, int h, int innerW, int innerH);
    // A thin frame of images lying just outside (x, y, w, h) grown by 2 pixels on each side.
    void drawImageFrame (juce::Graphics& g, int x, int y, int w, int h);
    // A dark box with a centred white title line and light side rails.
    void drawTitledBox (juce::Graphics& g, int x, int y, int w, int h, const juce::String& title);
    // The stretched background image inside the panel rim.
    void drawFramedBackgroundPanel (juce::Graphics& g, int x, int y, int w, int h);
    // A dark panel inside the rim, under the shading overlay.
    void drawFramedOverlayPanel (juce::Graphics& g, int x, int y, int w, int h);
    // A translucent black rounded rectangle at (x + 1, y - h + 1) of (w + spread - 1) x (h + spread - 1).
    void drawShadow (juce::Graphics& g, float x, float y, float w, float h, float spread, float cornerSize);
    // Draws nothing.
    void drawEmpty (juce::Graphics& g, int a, int b);

    bool isImageFrameSetLoaded() const { return imageFrameSetLoaded; }
    bool isPanelFrameSetLoaded() const { return panelFrameSetLoaded; }
    bool isBackgroundLoaded() const { return backgroundLoaded; }

    // The image held for an id; invalid while its group is not loaded.
    const juce::Image& getImage (ImageId id) const;

    // The file name under which an image is embedded.
    static juce::String getImageFileName (ImageId id);

private:
    void loadGroup (ImageId first, ImageId last);
    void loadImageFrameSet();
    void loadPanelFrameSet();
    void loadBackground();
    void drawPanelRim (juce::Graphics& og, int w, int h);
    void drawPanelCorners (juce::Graphics& og, int w, int h);

    look::ImageLoader loader;
    std::array<juce::Image, numImages> images;
    bool imageFrameSetLoaded = false;
    bool panelFrameSetLoaded = false;
    bool backgroundLoaded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FeelAndLook)
};
