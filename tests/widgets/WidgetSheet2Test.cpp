// Writes widgets-sheet-2.png beside the test program (the build folder): the value controls in
// their styles, instrument displays, name grids, favourite buttons, the large knob and channel
// displays, as the panels show them, for a person to look at.

#include "SheetProbes.h"
#include "look/FeelAndLook.h"
#include "look/GvtResor.h"
#include "objects/ObjBankCore.h"
#include "support/BankBuilder.h"
#include "support/PictureSheet.h"
#include "widgets/BigKnob.h"
#include "widgets/ChannelCntrClass.h"
#include "widgets/FavBut.h"
#include "widgets/GvtCont.h"
#include "widgets/GvtGrid.h"
#include "widgets/LCD_Comp.h"

#include <gtest/gtest.h>

namespace
{
// Used twice: drawSheet fills the sheet with it, and the probes count a pixel as drawn only if it
// differs from it.
constexpr juce::uint32 sheetBackground = 0xff0c0d0f;

// The text gets a single line of 600 x 14 pixels and no ellipsis, so a caption has to fit that
// width.
void caption (juce::Graphics& g, int x, int y, const juce::String& text)
{
    g.setColour (juce::Colour (0xffb0b6bf));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    g.drawText (text, x, y, 600, 14, juce::Justification::centredLeft, false);
}

// Paints a component at any place on the sheet, whatever its own position. The origin moves first,
// because the clip region is given in the component's coordinates, which start at 0, 0. Both
// changes are undone when state goes out of scope, so the next drawing starts from the sheet's
// corner again.
void drawAt (juce::Graphics& g, juce::Component& c, int x, int y)
{
    juce::Graphics::ScopedSaveState state (g);
    g.setOrigin (x, y);
    g.reduceClipRegion (c.getLocalBounds());
    c.paintEntireComponent (g, true);
}

// A drawbar picture as the drawbar page hands it to its controls.
juce::Image drawbarPicture (juce::Colour tint)
{
    // The image starts out transparent, so the surface below shows beside the rod and around the
    // grip.
    juce::Image image (juce::Image::ARGB, 32, 151, true);
    juce::Graphics g (image);
    // The chromed rod with its eight position marks, then the coloured grip at its end.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff2f4f7), 10.0f, 0.0f,
                                             juce::Colour (0xff6b7079), 22.0f, 0.0f, false));
    // The rod ends at 124, four pixels below the grip's top at 120, so the grip painted later
    // covers its end.
    g.fillRect (10.0f, 0.0f, 12.0f, 124.0f);
    // The marks go upwards from the rod's end, 11 pixels apart: the first at y 113, the eighth at
    // y 36.
    for (int i = 1; i <= 8; ++i)
    {
        g.setColour (juce::Colour (0xff30333a));
        g.fillRect (10.0f, 124.0f - 11.0f * (float) i, 12.0f, 1.0f);
    }
    // The grip ends at 30 x 150. Its shadow, moved by one pixel, ends at 31 x 151 and still fits
    // the 32 x 151 image.
    auto grip = juce::Rectangle<float> (2.0f, 120.0f, 28.0f, 30.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (grip.translated (1.0f, 1.0f), 6.0f);
    g.setGradientFill (juce::ColourGradient (tint.brighter (0.5f), 0.0f, grip.getY(), tint.darker (0.6f),
                                             0.0f, grip.getBottom(), false));
    g.fillRoundedRectangle (grip, 6.0f);
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.fillRoundedRectangle (grip.reduced (4.0f, 3.0f).withHeight (3.0f), 1.5f);
    return image;
}

// Builds twelve programs in memory and loads them into the bank the name grids show. The number
// 138 is given to the builder and to the load alike.
void fillProgramBank (ObjBankCore& bank)
{
    testutil::BankBuilder builder (138);
    const char* const names[] = { "Concert Grand", "Suitcase 73",   "Wurly Bark", "Full Drawbars",
                                  "Warm Strings",  "Brass Section", "Choir Aahs", "Saw Lead",
                                  "Nylon Guitar",  "Studio Kit",    "Soft Pad",   "Bright Clav" };
    // Both arrays run in step with names, twelve entries each; a new program needs an entry in all
    // three and a higher loop limit.
    const int categories[] = { 1, 2, 2, 4, 5, 6, 7, 8, 9, 10, 5, 3 };
    const int subs[] = { 1, 2, 3, 1, 0, 0, 0, 0, 0, 0, 0, 1 };
    for (int i = 0; i < 12; ++i)
    {
        auto record = testutil::BankBuilder::record (names[i], 200);
        // Bytes 30 and 31 of a record take its category and sub-category. "Wurly Bark", at index
        // 2, gets 2 and 3, the same pair its display picture is given in drawSheet.
        static_cast<juce::uint8*> (record.getData())[30] = (juce::uint8) categories[i];
        static_cast<juce::uint8*> (record.getData())[31] = (juce::uint8) subs[i];
        // Frames count from 1 while the arrays count from 0. The empty frames after the loop carry
        // on at 13.
        builder.frame (i + 1, record);
    }
    builder.emptyFrames (13, 14);
    bank.load (138, builder.build(), 1, 13, true);
}

juce::Image drawSheet()
{
    FeelAndLook painter;
    // The controls and channel displays receive a pointer to this object. It is declared before
    // them, so it is destroyed after them.
    GvtResor images;
    juce::Image sheet (juce::Image::RGB, 1280, 1000, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (sheetBackground));

    // Value controls on a textured plate.
    caption (g, 20, 8,
             "value controls: boxes, LED switches, knobs, faders, lamp switches, drawbars, small boxes, text "
             "switches");
    painter.fillPanel (g, 20, 24, 1240, 250, 0xff202328, true);
    juce::OwnedArray<GvtCont> controls;
    // Creates a control, sets it up and returns it for further changes. The array owns the
    // controls and holds pointers, so a returned reference stays valid while more are added.
    auto add = [&] (int style, const juce::String& label, int x, int y, int w, int h, int min, int max,
                    int value, const juce::String& text) -> GvtCont&
    {
        auto* c = controls.add (new GvtCont (nullptr, &images));
        c->setup (0, label, x, y, w, h, min, max, style);
        // The number and its text are passed separately, so the caller words the text: 63 comes
        // with "R63", and 0 with "0 ST" or "0.0 dB".
        c->setValue (value, text);
        return *c;
    };
    add (0, "Volume", 40, 40, 100, 36, 0, 127, 100, "100");
    add (8, "Transpose", 40, 90, 100, 36, -24, 24, 0, "0 ST");
    // LED switches as the front panel uses them: the panel writes the names beside them.
    add (1, {}, 40, 140, 30, 24, 0, 1, 1, {});
    add (1, {}, 40, 170, 30, 24, 0, 1, 0, {});
    add (101, "Solo", 40, 200, 50, 30, 0, 1, 1, {});
    add (101, "Mute", 95, 200, 50, 30, 0, 1, 0, {});
    add (3, "Cutoff", 160, 40, 70, 78, 0, 127, 0, "0");
    add (3, "Reso", 240, 40, 70, 78, 0, 127, 64, "64");
    add (3, "Pan", 320, 40, 70, 78, -64, 63, 63, "R63");
    add (3, {}, 160, 140, 70, 60, 0, 8, 4, "4");
    add (4, "Level", 410, 40, 50, 200, 0, 127, 100, "100");
    add (4, {}, 470, 40, 50, 200, 0, 127, 20, "20");
    add (10, "Send", 530, 40, 50, 200, 0, 127, 64, "64");
    add (13, "Arp", 600, 40, 70, 60, 0, 127, 127, {}).caption = "1";
    add (13, "Hold", 600, 110, 70, 60, 0, 127, 0, {}).caption = "2";
    const int bars[] = { 8, 6, 4, 2, 0 };
    // Five drawbars at x 690, 734 and so on to 866, going from the maximum of 8 down to 0. The
    // first two are tinted brown, the third pale and the last two nearly black.
    for (int i = 0; i < 5; ++i)
    {
        auto& c = add (77, {}, 690 + i * 44, 40, 40, 170, 0, 8, bars[i], juce::String (bars[i]));
        c.images[0] =
            drawbarPicture (i < 2 ? juce::Colour (0xff7a3b22)
                                  : (i == 2 ? juce::Colour (0xffeeeae0) : juce::Colour (0xff202020)));
    }
    add (202, "Gain", 920, 40, 70, 32, -96, 12, 0, "0.0 dB");
    auto& preA = add (203, {}, 920, 90, 34, 11, 0, 1, 0, {});
    // One text for each value of the range 0 to 1. The second control has the same list and the
    // other value, so both states can be compared.
    preA.textList = { "PRE", "POST" };
    preA.setColourScheme (99);
    auto& preB = add (203, {}, 960, 90, 34, 11, 0, 1, 1, {});
    preB.textList = { "PRE", "POST" };
    preB.setColourScheme (99);
    add (200, {}, 920, 120, 17, 11, 0, 1, 0, {});
    add (200, {}, 940, 120, 17, 11, 0, 1, 1, {});
    add (201, {}, 960, 120, 17, 11, 0, 1, 0, {});
    add (201, {}, 980, 120, 17, 11, 0, 1, 1, {});
    // It has the style, size and range of the "Cutoff" knob, so the effect of the scale can be
    // judged against that one.
    auto& scaled = add (3, "Scaled", 1010, 40, 70, 78, 0, 127, 100, "100");
    scaled.setScale (1.5f);
    // Drawing waits until here because captions, pictures, text lists and the scale are set after
    // add() returns. The place is read back from each control.
    for (auto* c : controls)
        drawAt (g, *c, c->getX(), c->getY());
    g.setColour (juce::Colour (0xddffffff));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    // The LED switches end at x 70 (40 + 30). The names start two pixels further right and use the
    // switches' y and height, which centres them on the same line.
    g.drawText ("Mono", 72, 140, 60, 24, juce::Justification::centredLeft, false);
    g.drawText ("Legato", 72, 170, 60, 24, juce::Justification::centredLeft, false);

    // Instrument displays.
    caption (g, 20, 288,
             "instrument displays: strip, strip in number mode, category pictures, setup picture, FX-chain "
             "picture");
    // The first argument chooses the kind of display: -1 for the strip, 0 for category pictures, 1
    // for the setup picture and 2 for the FX chain.
    LCD_Comp strip (-1, 212, 104);
    strip.setContent (12, 2, 3, "Wurly Bark", "E. PIANO", "B:1", "Prog");
    drawAt (g, strip, 20, 306);
    LCD_Comp typing (-1, 212, 104);
    typing.setContent (12, 2, 3, "Wurly Bark", "E. PIANO", "B:1", {});
    // The content is that of the strip above except for the last text, which is empty; the big
    // number is turned on afterwards.
    typing.showBigNumber (104);
    drawAt (g, typing, 20, 366);
    const struct
    {
        int category, sub, id;
        const char* name;
    } shown[] = { { 1, 1, 1, "Concert Grand" }, { 2, 3, 3, "Wurly Bark" }, { 4, 1, 4, "Full Drawbars" },
                  { 5, 0, 5, "Warm Strings" },  { 8, 0, 8, "Saw Lead" },   { 10, 0, 10, "Studio Kit" } };
    for (int i = 0; i < 6; ++i)
    {
        LCD_Comp picture (0, 230, 140);
        // setContent takes the id first, while the table lists category and sub before it. "Wurly
        // Bark" is therefore passed as 3, 2, 3.
        picture.setContent (shown[i].id, shown[i].category, shown[i].sub, shown[i].name, {}, "Bank A",
                            "Prog");
        // Three pictures to a row: index 4 goes to x 490, y 456. A step of 240 leaves 10 pixels
        // between pictures 230 wide.
        drawAt (g, picture, 250 + (i % 3) * 240, 306 + (i / 3) * 150);
    }
    LCD_Comp setup (1, 230, 140);
    setup.setContent (5, 0, 0, "Split Stage", {}, {}, {});
    drawAt (g, setup, 980, 306);
    LCD_Comp fx (2, 230, 140);
    fx.setContent (22, 0, 0, "Hall + Chorus", {}, {}, {});
    drawAt (g, fx, 980, 456);

    // Name grids.
    caption (g, 20, 610, "name grids: plain (selected row 2), picture rows (selected row 4)");
    // Both grids get a pointer to this bank, so it is declared before them, and it is filled
    // before they load their lists.
    ObjBankCore bank;
    fillProgramBank (bank);
    GvtGrid plain (&bank, false);
    plain.setGridBounds (0, 0, 274, 340);
    plain.setDefaultColours (false);
    plain.setColumnWidths ({ 50, 180, 0, 0 });
    plain.setRowsAndColumns (128, 34, 2);
    plain.loadObjectList (4, 0);
    plain.selectRow (2, false);
    drawAt (g, plain, 20, 628);
    GvtGrid pictures (&bank, true);
    pictures.listWidth = 290;
    pictures.setGridBounds (0, 0, 330, 348);
    pictures.setDefaultColours (false);
    pictures.setColumnWidths ({ 40, 232, 0, 0 });
    pictures.setRowsAndColumns (128, 58, 2);
    pictures.loadObjectList (4, 0);
    pictures.selectRow (4, false);
    // Brings the selected row to where the probe at (330, 700) looks. That is 72 pixels below the
    // grid's top, within the second row of 58 pixels: row 4 when row 3 comes first.
    pictures.scrollTo (3);
    drawAt (g, pictures, 310, 628);

    // Favourite buttons, the large knob and channel displays.
    caption (g, 660, 610, "favourite buttons, large knob, channel displays");
    FavBut fav1, fav2;
    fav1.showObject (17, 1, "Concert Grand", "PIANO", 0, "Prog");
    // Number 0 with empty texts, to show the button without an object beside the filled one.
    fav2.showObject (0, 0, {}, {}, 0, {});
    drawAt (g, fav1, 660, 628);
    drawAt (g, fav2, 884, 628);
    painter.fillPanel (g, 1110, 628, 150, 150, 0xff191a1e, true);
    BigKnob knob;
    // The knob starts 15 pixels inside the 150 x 150 plate. Its probe at (1185, 703) is the
    // plate's centre.
    drawAt (g, knob, 1125, 643);
    for (int n = 0; n < 3; ++n)
    {
        ChannelCntrClass display (n, nullptr, &images);
        display.setScaleAndPosition (1.0f, 0, 0);
        // The values are spread out so that neighbouring slots differ, and the remainder keeps
        // them within 0 to 127: slot 4 of the first display gets 148 % 128 = 20.
        for (int slot = 0; slot < 15; ++slot)
            display.setSlotValue (slot, (slot * 37 + n * 50) % 128);
        // These slots get only 0 or 1. Every third is on, and n shifts the pattern: the first
        // display starts with slot 30, the second with 32.
        for (int slot = 30; slot < 45; ++slot)
            display.setSlotValue (slot, ((slot + n) % 3) == 0 ? 1 : 0);
        display.setSlotValue (100, 64 + n * 30);
        display.setSlotValue (101, n * 50);
        drawAt (g, display, 660 + (n % 2) * 250, 800 + (n / 2) * 90);
    }
    return sheet;
}
} // namespace

TEST (WidgetSheet2, WritesTheWidgetsToAPicture)
{
    const auto sheet = testutil::drawWithProgramLook (drawSheet);
    const auto file = testutil::writePictureToBuildFolder (sheet, "widgets-sheet-2.png");
    ASSERT_TRUE (file.existsAsFile());
    // The checks run on the picture read back from the file, so they cover the writing as well as
    // the drawing.
    const auto back = juce::ImageFileFormat::loadFrom (file);
    EXPECT_EQ (back.getWidth(), 1280);
    EXPECT_EQ (back.getHeight(), 1000);
    // Places are in sheet coordinates: (700, 830) is 40 right of and 30 below the corner of the
    // channel display drawn at (660, 800). Moving a widget in drawSheet means moving its probe. No
    // colour is named, so each place only has to differ from the background and from black.
    sheettest::expectDrawn (back, juce::Colour (sheetBackground),
                            { { 712, 80, "the first drawbar's grip", std::nullopt },
                              { 100, 320, "the display strip", std::nullopt },
                              { 330, 700, "the picture grid's selected row", std::nullopt },
                              { 760, 690, "favourite 17's picture", std::nullopt },
                              { 1185, 703, "the large knob", std::nullopt },
                              { 700, 830, "the first channel display", std::nullopt } });
}
