// Writes look-sheet.png beside the test program (the build folder): the painter's panels and every
// widget image in its states, for a person to look at.

#include "look/FeelAndLook.h"
#include "look/GvtResor.h"
#include "look/QJ7LookAndFeel.h"

#include "support/PictureSheet.h"
#include "widgets/SheetProbes.h"

#include <gtest/gtest.h>

namespace
{
// Opaque ARGB. The test passes the same constant to its check of the saved picture, so fill and
// check change together.
constexpr juce::uint32 sheetBackground = 0xff0c0d0f;

// Leaves its colour and font set on g, so drawing that follows must choose its own. The text gets
// one line, 400 pixels wide, without an ellipsis.
void label (juce::Graphics& g, int x, int y, const juce::String& text)
{
    g.setColour (juce::Colour (0xffb0b6bf));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    g.drawText (text, x, y, 400, 14, juce::Justification::centredLeft, false);
}

// Takes no arguments, so the test can hand it over as a function. All positions are fixed numbers,
// and moving a row can move a point that the test probes.
juce::Image drawSheet()
{
    FeelAndLook painter;
    GvtResor widgets;
    // The test repeats this size, and the last row ends exactly at the bottom edge, so a further
    // row needs a taller sheet in both places.
    juce::Image sheet (juce::Image::RGB, 1280, 1640, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (sheetBackground));

    // Fills.
    int x = 20;
    const struct
    {
        juce::uint32 argb;
        const char* name;
    } fills[] = { { painter.headerColour, "plain header colour" },
                  { 0xff202328, "texture 1" },
                  { 0xff191a1e, "texture 2" },
                  { 0xff424450, "texture 3" },
                  { painter.defaultColour, "default panel" } };
    // Each step is the panel's 230 pixels plus a gap of 15. The five start at x 20, 265, 510, 755
    // and 1000, and the last ends at 1230, inside the sheet.
    for (const auto& f : fills)
    {
        label (g, x, 8, f.name);
        painter.fillPanel (g, x, 24, 230, 110, f.argb, true);
        x += 245;
    }

    // The mixer's background.
    label (g, 20, 146, "framed texture panel, overlay 0x44");
    // The two panels differ in the alpha of their black: 0x44 is 68 of 255, about 27 percent,
    // while the second is opaque.
    painter.drawFramedTexturePanel (g, 20, 162, 950, 300, 0x44000000);
    label (g, 990, 146, "framed texture panel, 0xff");
    painter.drawFramedTexturePanel (g, 990, 162, 270, 300, 0xff000000);

    // Framed panels, boxes, frame and shadow.
    label (g, 20, 476, "framed background panel");
    painter.drawFramedBackgroundPanel (g, 20, 492, 300, 230);
    label (g, 340, 476, "framed overlay panel");
    painter.drawFramedOverlayPanel (g, 340, 492, 300, 230);
    label (g, 660, 476, "titled boxes");
    painter.drawTitledBox (g, 660, 492, 92, 210, "Category");
    painter.drawTitledBox (g, 764, 492, 316, 210, "Programs in bank A, a title too long to fit");
    label (g, 1100, 476, "image frame, centred box");
    painter.fillPanel (g, 1100, 492, 160, 110, 0xff191a1e, false);
    painter.drawImageFrame (g, 1116, 506, 128, 82);
    painter.fillCentredBox (g, 1130, 640, 110, 60, 100, 50);
    painter.drawShadow (g, 1126.0f, 720.0f, 100.0f, 40.0f, 6.0f, 5.0f);

    // Knobs on a textured plate: every eighth frame at scale 1, three at scale 2.
    label (g, 20, 738, "knobs: frames 0, 9, 18, ... 63 at scale 1; 0, 31, 63 at scale 2");
    painter.fillPanel (g, 20, 754, 1240, 190, 0xff202328, true);
    for (int i = 0; i < 8; ++i)
    {
        const auto frame = i * 9;
        widgets.drawKnob (g, 40 + i * 70, 790, frame, false, 1.0f);
        widgets.drawCaption (g, 30 + i * 70, 832, 74, 0, "Frame " + juce::String (frame));
    }
    // At scale 2 the position is in unscaled units: y 405 stands for 810 on the sheet, within the
    // plate that runs from 754 to 944.
    for (int i = 0; i < 3; ++i)
        widgets.drawKnob (g, 310 + i * 60, 405, i == 0 ? 0 : (i == 1 ? 31 : 63), false, 2.0f);

    // Switches in their three states, with and without shift, at scales 1 and 2.
    label (g, 20, 958, "switches: states 0, 1, 2, 3 (shadow only); shifted; scale 2");
    painter.fillPanel (g, 20, 974, 1240, 110, 0xff191a1e, true);
    for (int state = 0; state < 4; ++state)
    {
        widgets.drawSwitch (g, 40 + state * 80, 495, false, 2.0f, state);
        widgets.drawSwitch (g, 420 + state * 50, 1000, false, 1.0f, state);
        widgets.drawSwitch (g, 420 + state * 50, 1040, true, 1.0f, state);
    }

    // Bars and strips.
    label (g, 20, 1098, "bar, tall strips, narrow strips");
    {
        // setOrigin adds to the origin in force, so the state must be restored at the end of the
        // block, or everything drawn later would be shifted.
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (20, 1114);
        widgets.drawBar (g, 0, 180, 1.0f);
        widgets.drawBar (g, 24, 120, 1.0f);
        widgets.drawBar (g, 48, 180, 2.0f);
    }
    for (int i = 0; i < 4; ++i)
    {
        // Restored on each pass, so 440 + i * 70 counts from the sheet's corner and not from the
        // previous strip.
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (440 + i * 70, 1114);
        if (i < 2)
            widgets.drawTallStrip (g, 1.0f, i == 1);
        else
            widgets.drawNarrowStrip (g, 1.5f, i == 3);
    }

    // Every widget image as stored.
    label (g, 740, 1098, "value bar: frame over fill 1, fill 2, bar images");
    const auto& frame = widgets.getImage (GvtResor::valueBarFrame);
    const GvtResor::ImageId fillsIds[] = { GvtResor::valueBarFill1, GvtResor::valueBarFill2,
                                           GvtResor::barImage1, GvtResor::barImage2 };
    // Two columns and two rows: i = 3 gives column 1 and row 1, so x is 1000 and y is 1174.
    for (int i = 0; i < 4; ++i)
    {
        const auto px = 740 + (i % 2) * 260;
        const auto py = 1114 + (i / 2) * 60;
        g.drawImageAt (widgets.getImage (fillsIds[i]), px, py);
        // The frame goes on after the fill, which would otherwise cover it. The two bar images
        // stay without one.
        if (i < 2)
            g.drawImageAt (frame, px, py);
    }
    label (g, 20, 1296,
           "wide strips (shown at half size), small piece, panel piece, knob base, switch strip");
    g.drawImage (widgets.getImage (GvtResor::wideStrip1), 20, 1312, 720, 39, 0, 0, 1440, 78);
    g.drawImage (widgets.getImage (GvtResor::wideStrip2), 20, 1360, 826, 12, 0, 0, 1651, 25);
    g.drawImageAt (widgets.getImage (GvtResor::smallPiece), 870, 1362);
    g.drawImageAt (widgets.getImage (GvtResor::panelPiece), 20, 1384);
    g.drawImageAt (widgets.getImage (GvtResor::knobBase), 280, 1384);
    g.drawImageAt (widgets.getImage (GvtResor::switchStrip), 350, 1384);
    g.drawImageAt (widgets.getImage (GvtResor::barBody), 670, 1384);
    g.drawImageAt (widgets.getImage (GvtResor::barCap), 880, 1384);
    g.drawImageAt (widgets.getImage (GvtResor::barOverlay), 910, 1384);
    label (g, 20, 1518, "knob filmstrip frames 0 to 10 at full size");
    // 1188 is 11 frames of 108 pixels; a twelfth would run past the sheet's right edge.
    g.drawImage (widgets.getImage (GvtResor::knobStrip), 20, 1532, 1188, 108, 0, 0, 1188, 108);
    return sheet;
}
} // namespace

TEST (LookSheet, WritesThePanelsAndWidgetsToAPicture)
{
    const auto sheet = testutil::drawWithProgramLook (drawSheet);
    const auto file = testutil::writePictureToBuildFolder (sheet, "look-sheet.png");
    // Stops here if nothing was written, since the checks below need a file to read back. They
    // work on the decoded picture, so they cover the saving as well as the drawing.
    ASSERT_TRUE (file.existsAsFile());
    const auto back = juce::ImageFileFormat::loadFrom (file);
    EXPECT_EQ (back.getWidth(), 1280);
    EXPECT_EQ (back.getHeight(), 1640);
    const FeelAndLook painter;
    // The first two points lie near panel centres: 20 + 115 = 135 and 1000 + 115 = 1115. Points on
    // widget images carry no expected colour, only the claim that something is there.
    sheettest::expectDrawn (back, juce::Colour (sheetBackground),
                            { { 135, 80, "the plain header fill", juce::Colour (painter.headerColour) },
                              { 1115, 80, "the default panel", juce::Colour (painter.defaultColour) },
                              { 700, 600, "inside the Category box", juce::Colour (painter.boxColour) },
                              { 62, 812, "the knob at frame 0", std::nullopt },
                              { 800, 1135, "value bar fill 1 under its frame", std::nullopt } });
}
