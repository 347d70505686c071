#pragma once

// Drawing helpers shared by the painters of the art generator: deterministic noise, brushed and
// spun metal, bevel bands and small hardware details. Everything here is deterministic, so the
// generated images are the same on every machine.

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <map>

namespace art
{
using Painter = std::function<void (juce::Image&)>;

// Painters by image file name; each painter fills an image of the size and format that the
// image list gives.
class Registry
{
public:
    void add (const juce::String& name, Painter painter);
    const Painter* find (const juce::String& name) const;

private:
    std::map<juce::String, Painter> painters;
};

// What the painters that draw with the program's own code read: the images drawn so far, as the program
// decodes them from its embedded files, and the faces the program embeds for "Arial".
struct ProgramParts
{
    std::function<juce::Image (const juce::String& fileName)> drawnImage;
    juce::Typeface::Ptr arialRegular, arialBold;
};

void addPanelArt (Registry& registry);
void addWidgetArt (Registry& registry);
void addWidgetArt1 (Registry& registry);     // buttons, message boxes, scroll bar
void addWidgetArt2 (Registry& registry);     // value controls, displays, grids, large knob, channel display
void addWidgetArt3 (Registry& registry);     // rate slider, picture button, check box
void addShellArt (Registry& registry);       // wheel, level meter, caption strip, product picture
void addWidgetArt4 (Registry& registry);     // parameter control
void addMainArt (Registry& registry);        // main component logo and bottom strip
void addKeysArt (Registry& registry);        // on-screen keyboard, LED switch, wooden end cheek
void addProgramMainArt (Registry& registry); // program-mode main page: its two views, drawbar handles
void addProgramEditArt (Registry& registry); // program editor: layer key strip and name box, drum pad
// Key-range strips and the setup list's setup picture.
void addSetupSelectorArt (Registry& registry);
void addLibraryArt (Registry& registry); // the library windows' button
void addIconArt (Registry& registry);    // the application's icon for the desktop menu
// Mixer name and category slots, and the picture behind the strips (drawn after the panel images).
void addMixerArt (Registry& registry, const ProgramParts& program);

// Hash noise in [0, 1) for an integer position and seed.
float hashNoise (int x, int y, int seed);

// Smooth 1-D value noise in [0, 1) that repeats every `period` units (lattice of `cells` points).
float periodicNoise (float t, int cells, float period, int seed);

// Multiplies the colour's brightness by factor f (clamped to the displayable range).
juce::Colour shade (juce::Colour c, float f);

// Mixes a and b: t = 0 gives a, t = 1 gives b.
juce::Colour mix (juce::Colour a, juce::Colour b, float t);

struct BrushedMetal
{
    juce::Colour base;
    float streaks = 0.12f; // strength of the horizontal brush streaks
    float grain = 0.05f;   // strength of per-pixel grain
    int periodX = 0;       // repeat width for seamless tiling (0: no repeat needed)
    int periodY = 0;       // repeat height (0: no repeat needed)
    int seed = 1;
    bool vertical = false; // streaks run vertically instead of horizontally
};

// Fills `area` of the image with brushed metal (pixels are written, not blended).
void fillBrushedMetal (juce::Image& image, juce::Rectangle<int> area, const BrushedMetal& metal);

// Fills `area` with an even sand-blasted grain around `base`.
void fillGrain (juce::Image& image, juce::Rectangle<int> area, juce::Colour base, float grain, int seed);

// Blends a colour over one pixel with the given opacity.
void blendPixel (juce::Image::BitmapData& data, int x, int y, juce::Colour c, float opacity);

// A bevel band: `colours` lists the band's pixels from its outer to its inner side.
using Band = std::vector<juce::Colour>;

// Colour of a band at a depth (0 = outer side), smoothly between its pixels; transparent outside.
juce::Colour bandColour (const Band& band, float depth);

// Paints a straight band along one side of the image: side 0 top, 1 right, 2 bottom, 3 left.
// The outer side of the band is the image's outer side.
void paintBandEdge (juce::Image& image, const Band& band, int side);

// Paints the corner piece of a frame band. corner 0 top-left, 1 top-right, 2 bottom-right,
// 3 bottom-left. `radius` rounds the outer corner; pixels further in than the band stay clear
// (or keep what is there). `horizontal` colours the half along the top or bottom side of the mitred
// corner, `vertical` the half along the left or right side.
void paintBandCorner (juce::Image& image, const Band& horizontal, const Band& vertical, int corner,
                      float radius);

// A slotted screw head of the given radius at the centre, slot at `angle` radians.
void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float angle);

// A recessed rounded well: dark inside with an inner shadow and a light lower rim.
void drawWell (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour inside);

// Fills the image with the pixels of `from` whose top-left corner is (x, y), copied as they are: a
// piece cut from a larger picture holds that picture's own pixels.
void copyPiece (const juce::Image& from, int x, int y, juce::Image& image);
} // namespace art
