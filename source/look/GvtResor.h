#pragma once

#include "look/LookImages.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The shared widget images: knob base and knob filmstrip, the three-position switch strip, bar
// pieces and a few more, with the functions that draw a knob, a switch and a bar from them at a
// given scale. One instance (owned by the MIDI hub); read-only after construction.
//
// Each frame of the knob filmstrip is also a file of its own, cut from the filmstrip at build time:
// a knob decodes its frame alone, not the whole 7133 x 108 filmstrip, when it is first drawn.
class GvtResor : public juce::Component
{
public:
    // The images in the order the set holds them (sizes are width x height).
    enum ImageId
    {
        valueBarFrame, // 200 x 50
        valueBarFill1, // 200 x 50, for control numbers of 0 or less
        barImage1,     // 200 x 50
        barImage2,     // 200 x 50
        valueBarFill2, // 200 x 50, for control numbers above 0
        wideStrip1,    // 1440 x 78
        wideStrip2,    // 1651 x 25
        smallPiece,    // 8 x 4
        panelPiece,    // 240 x 79
        barBody,       // 200 x 22
        barCap,        // 14 x 22
        barOverlay,    // 113 x 17
        knobStrip,     // 7133 x 108: frame n at x 108 n (the knobs draw the frames' own files)
        knobBase,      // 48 x 48
        switchStrip,   // 300 x 128: states of 86 x 44 at x 0, 100, 200
        tallStrip1,    // 25 x 152, no alpha
        tallStrip2,    // 25 x 152, no alpha
        narrowStrip1,  // 16 x 100
        narrowStrip2,  // 16 x 100
        numImages
    };

    static constexpr int knobFrameSize = 108;
    static constexpr int knobFrames = 66; // whole frames in the filmstrip; the controls use 0 to 63

    // Loads the embedded images.
    GvtResor();
    // Loads the images through the given loader (tests hand in their own images).
    explicit GvtResor (const look::ImageLoader& loader);
    ~GvtResor() override;

    // A knob: its base at ((x + 6) s, (y - 10) s) in 47 s x 47 s, then filmstrip frame `frame`
    // (kept within 0 .. knobFrames - 1) at (x s, (y - 20) s) in 54 s x 54 s. `flag` is not used.
    void drawKnob (juce::Graphics& g, int x, int y, int frame, bool flag, float scale);
    // A three-position switch: a soft shadow, then state 0, 1 or 2 at (x, y s) in about 33 s x 17 s;
    // any other state draws only the shadow. x is not scaled; shift moves the shadow one pixel right.
    void drawSwitch (juce::Graphics& g, int x, int y, bool shift, float scale, int state);
    // A bar of width w at row y: body, right cap and the gloss overlay.
    void drawBar (juce::Graphics& g, int y, int w, float scale);
    // The tall strip (second image when flag is set) at the origin, at the given scale.
    void drawTallStrip (juce::Graphics& g, float scale, bool flag);
    // The narrow strip (second image when flag is set) at the origin, at the given scale.
    void drawNarrowStrip (juce::Graphics& g, float scale, bool flag);
    // A white bold caption centred in (x, y, w, 18), shortened with an ellipsis when too wide.
    void drawCaption (juce::Graphics& g, int x, int y, int w, int unused, const juce::String& text);

    const juce::Image& getImage (ImageId id) const;
    static juce::String getImageFileName (ImageId id);
    // Filmstrip frame n (0 .. knobFrames - 1), 108 x 108, and the file it is stored in.
    const juce::Image& getKnobFrame (int n) const;
    static juce::String getKnobFrameFileName (int n);

private:
    std::array<juce::Image, numImages> images;
    std::array<juce::Image, knobFrames> knobFrameImages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GvtResor)
};
