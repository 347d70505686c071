// Writes widgets-sheet-1.png beside the test program (the build folder): the buttons in every
// style and state, the message box, the container panel, the small progress bar, the rename pop-up
// and the scroll bars, on the program's panel surfaces, for a person to look at.

#include "look/FeelAndLook.h"
#include "look/QJ7LookAndFeel.h"
#include "widgets/ContainerClass.h"
#include "widgets/GvtBut.h"
#include "widgets/LscrollClass.h"
#include "widgets/Message_Box.h"
#include "widgets/RenameCnt.h"
#include "widgets/progBarSM.h"

#include "SheetProbes.h"
#include "support/PictureSheet.h"

#include <gtest/gtest.h>

namespace
{
// Named because the test passes both on to its pixel checks of the finished picture.
constexpr juce::uint32 sheetBackground = 0xff0c0d0f;
constexpr juce::uint32 containerFill = 0xff222222;

void label (juce::Graphics& g, int x, int y, const juce::String& text)
{
    // The colour and font set here stay in force on the context after the call.
    g.setColour (juce::Colour (0xffb0b6bf));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    g.drawText (text, x, y, 600, 14, juce::Justification::centredLeft, false);
}

// Paints the component with its top left corner at (x, y), whatever position it holds itself,
// because paintEntireComponent draws in the component's own coordinates. The saved state drops the
// moved origin and the clip on return, so the next call starts from sheet coordinates again.
void drawAt (juce::Graphics& g, juce::Component& c, int x, int y)
{
    juce::Graphics::ScopedSaveState state (g);
    g.setOrigin (x, y);
    g.reduceClipRegion (c.getLocalBounds()); // as a window clips a component to its bounds
    c.paintEntireComponent (g, false);
}

// One button in a given state, drawn at (x, y) of the sheet with its shadow.
void drawButton (juce::Graphics& g, GvtBut& b, int x, int y, bool on, bool down)
{
    b.setToggleState (on);
    if (down)
        b.press();
    // The shadow goes into the unshifted sheet, so the button needs its sheet position first;
    // drawAt then moves the origin itself.
    b.setButtonBounds (x, y, b.getWidth(), b.getHeight());
    b.paintShadow (g, 0, 0, 2.0f, 3.0f);
    drawAt (g, b, x, y);
    b.release();
}

// Builds, paints and destroys the widgets without a window. The test hands this function to
// drawWithProgramLook instead of calling it directly, so that the program's look is in place while
// it runs.
juce::Image drawSheet()
{
    FeelAndLook painter;
    juce::Image sheet (juce::Image::RGB, 1200, 900, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (sheetBackground));

    // Buttons: one row per style, in the states off, on, pressed, on and pressed.
    painter.fillPanel (g, 10, 10, 700, 490, 0xff202328, true);
    const char* states[] = { "off", "on", "pressed", "on + pressed" };
    for (int s = 0; s < 4; ++s)
        label (g, 140 + s * 140, 16, states[s]);
    struct Row
    {
        const char* name;
        int style;
        int w, h;
        const char* caption;
        int variant;
    };
    const Row rows[] = {
        { "style 6, 60 x 20", 6, 60, 20, "EXIT", 0 },
        { "style 6, 106 x 22", 6, 106, 22, "Touch Mode ON", 0 },
        { "style 6, 60 x 40", 6, 60, 40, "LEARN", 0 },
        { "style 7 (as 12)", 7, 80, 30, "CANCEL", 0 },
        { "style 23, lamp 0", 23, 86, 34, "E. PIANO", 0 },
        { "style 23, lamp 1", 23, 70, 34, "USER", 1 },
        { "style 23, lamp 2", 23, 50, 36, "16", 2 },
        { "style 24", 24, 60, 30, "7", 0 },
        { "style 25", 25, 60, 30, "STEP", 0 },
        { "style 140", 140, 112, 18, "Keyboard", 0 },
        { "default style", 3, 80, 24, "PLAIN", 0 },
    };
    int y = 36;
    for (const auto& r : rows)
    {
        // The label is 14 high, so taking off 7 centres it on the button: a button 40 high at y =
        // 108 has its middle at 128, and its label runs from 121 to 135.
        label (g, 20, y + r.h / 2 - 7, r.name);
        for (int s = 0; s < 4; ++s)
        {
            // A new button for each cell, so that no toggle or press carries over from the state
            // drawn before.
            GvtBut b (r.caption, 1, r.style, false, r.style == 23 ? 11.0f : 12.0f, 20);
            b.litImageVariant = r.variant;
            b.setSize (r.w, r.h);
            b.setButtonBounds (0, 0, r.w, r.h);
            if (r.style == 3)
            {
                // Only the plain style gets colours by hand, chosen apart so that its face, bevels
                // and pressed text can be told from each other.
                b.offFillColour = 0xff30343a;
                b.pressedFillColour = 0xff1b1d21;
                b.bevelLightColour = 0xff6a707a;
                b.bevelDarkColour = 0xff08090a;
                b.pressedTextColour = 0xffffc266;
            }
            // The column number holds the state: odd columns are on, and columns 2 and 3 are
            // pressed, matching the order of the headings.
            drawButton (g, b, 140 + s * 140, y, s == 1 || s == 3, s >= 2);
        }
        // Low buttons still take 24 pixels, which leaves room for the row's label. The first three
        // rows advance by 36, 36 and 52, so CANCEL starts at 36 + 124 = 160, and the check at
        // (180, 175) falls halfway down its first button. Changing a row above it moves that point
        // off its target.
        y += juce::jmax (r.h, 24) + 12;
    }

    // Message box over a panel, asking and waiting.
    label (g, 730, 16, "message box, asking");
    painter.fillPanel (g, 730, 32, 460, 190, 0xff191a1e, true);
    Message_Box ask ("Delete Zone 3 ?", 27, 0, 0, 440, 170);
    drawAt (g, ask, 740, 42);
    label (g, 730, 232, "message box, waiting, with a message too long for it");
    painter.fillPanel (g, 730, 248, 460, 130, 0xff191a1e, true);
    Message_Box wait ("Receiving programs 1 to 8191 from the instrument, please wait a moment", 28, 0, 0, 440,
                      110);
    // Waiting starts before the drawing, so that the sheet shows the box in that state.
    wait.startWaiting (100000);
    drawAt (g, wait, 740, 258);

    // Container panels and the small progress bar.
    label (g, 730, 390, "container: filled with EXIT, clear");
    ContainerClass filled (false, true, containerFill, true);
    filled.setLayout (0, 0, 220, 90, 150, 62);
    drawAt (g, filled, 730, 406);
    // A lighter panel lies under the clear container, so that whatever the container leaves
    // unpainted can be seen.
    painter.fillPanel (g, 960, 406, 230, 90, 0xff424450, true);
    ContainerClass clear (true, false, 0xff222222, false);
    clear.setLayout (0, 0, 220, 90, 0, 0);
    drawAt (g, clear, 965, 406);

    label (g, 730, 506, "small progress bar, 3 of 8 steps");
    painter.fillPanel (g, 730, 522, 460, 80, 0xff202328, true);
    // Eight segments at a pitch of 30 take 240 of the 440 pixels, so the first starts at 740 + 100
    // = 840 and, centred in the height of 60, at 532 + 24 = 556. The check at (851, 562) therefore
    // lands inside it, and it is lit because three steps are done.
    progBarSM progress (8, 0, 0, 440, 60);
    progress.setProgress (3);
    drawAt (g, progress, 740, 532);

    label (g, 730, 614, "rename pop-up");
    painter.fillPanel (g, 730, 630, 260, 70, 0xff191a1e, true);
    RenameCnt rename (0, 0, "Grand Piano 1");
    drawAt (g, rename, 750, 643);

    // Scroll bars.
    const int top = 510;
    label (
        g, 20, top,
        "scroll bars: image bar at 0, 40 and 100 %, range bar, overlay; horizontal image bars and overlay");
    painter.fillPanel (g, 10, top + 16, 700, 364, 0xff202328, true);
    const int positions[] = { 0, 40, 100 };
    for (int i = 0; i < 3; ++i)
    {
        LscrollClass bar;
        bar.setup (0, 0, 16, 300, LscrollClass::imageBar, 0);
        // With a maximum of 100 the three positions are the percentages named in the heading.
        bar.maximum = 100;
        bar.setPosition (positions[i]);
        drawAt (g, bar, 30 + i * 40, top + 36);
    }
    LscrollClass range;
    range.setup (0, 0, 24, 300, LscrollClass::rangeBar, 0);
    range.setRange (36, 96);
    drawAt (g, range, 160, top + 36);
    LscrollClass overlay;
    overlay.setup (0, 0, 40, 300, LscrollClass::overlay, 0);
    drawAt (g, overlay, 210, top + 36);
    LscrollClass across;
    across.setup (0, 0, 420, 16, LscrollClass::imageBar, 1);
    // Position 30 of 50 keeps the thumb away from the left end, where the check at (300, 556)
    // expects bare track, 20 pixels into the bar.
    across.maximum = 50;
    across.setPosition (30);
    drawAt (g, across, 280, top + 36);
    // Neither maximum nor position is set here, so the bar appears as setup leaves it.
    LscrollClass acrossStart;
    acrossStart.setup (0, 0, 420, 16, LscrollClass::imageBar, 1);
    drawAt (g, acrossStart, 280, top + 62);
    LscrollClass overlayAcross;
    overlayAcross.setup (0, 0, 420, 40, LscrollClass::overlay, 1);
    drawAt (g, overlayAcross, 280, top + 88);

    label (g, 280, top + 136, "widget images at full size:");
    const char* images[] = { "button_body_up.png",  "button_body_down.png", "button_frame.png",
                             "button_lamp_on0.png", "button_key_face.png",  "button_step_face.png" };
    // Two columns 210 apart and three rows 56 apart: image 3 goes to column 1, row 1, at (490,
    // 720).
    for (int i = 0; i < 6; ++i)
        g.drawImageAt (look::loadEmbeddedImage (images[i]), 280 + (i % 2) * 210, top + 154 + (i / 2) * 56);
    int x = 280;
    for (const char* small :
         { "button_end_up.png", "button_end_down.png", "button_led_off.png", "button_led_on.png",
           "scroll_v_start.png", "scroll_v_thumb.png", "scroll_v_end.png", "scroll_h_start.png",
           "scroll_h_thumb.png", "scroll_h_end.png" })
    {
        const auto image = look::loadEmbeddedImage (small);
        g.drawImageAt (image, x, top + 316);
        // The small images differ in width, so each one starts 12 pixels after the end of the one
        // before.
        x += image.getWidth() + 12;
    }
    return sheet;
}
} // namespace

TEST (WidgetsSheet, WritesTheFirstWidgetsToAPicture)
{
    const auto sheet = testutil::drawWithProgramLook (drawSheet);
    const auto file = testutil::writePictureToBuildFolder (sheet, "widgets-sheet-1.png");
    // Stops here when there is no file, since the checks below read the picture back from disk
    // rather than from memory.
    ASSERT_TRUE (file.existsAsFile());
    const auto back = juce::ImageFileFormat::loadFrom (file);
    EXPECT_EQ (back.getWidth(), 1200);
    EXPECT_EQ (back.getHeight(), 900);
    // The points are fixed sheet coordinates that follow from the layout in drawSheet, so moving a
    // widget there means moving its point here.
    sheettest::expectDrawn (
        back, juce::Colour (sheetBackground),
        { { 851, 562, "the small progress bar's first lit step", juce::Colour (progBarSM::litFill) },
          { 300, 556, "the horizontal image bar's track", juce::Colour (LscrollClass::horizontalTrackFill) },
          { 760, 430, "the filled container", juce::Colour (containerFill) },
          { 960, 200, "the asking message box's veil", std::nullopt },
          { 180, 175, "CANCEL in style 7, off", std::nullopt } });
}
