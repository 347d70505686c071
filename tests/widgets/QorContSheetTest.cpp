// Writes parameter-controls.png beside the test program (the build folder): the parameter control
// in each of its styles, shown, emphasised, greyed and scaled as the parameter pages use it, for a
// person to look at.

#include "MIDI_Engine/HubTestSupport.h"
#include "SheetProbes.h"
#include "look/FeelAndLook.h"
#include "look/GvtResor.h"
#include "support/PictureSheet.h"
#include "widgets/QorCont.h"

#include <gtest/gtest.h>

namespace
{
// Used both to fill the sheet and as the reference colour for the probes, so the two must stay the
// same.
constexpr juce::uint32 sheetBackground = 0xff0c0d0f;

void caption (juce::Graphics& g, int x, int y, const juce::String& text)
{
    g.setColour (juce::Colour (0xffb0b6bf));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    g.drawText (text, x, y, 700, 14, juce::Justification::centredLeft, false);
}

void drawAt (juce::Graphics& g, juce::Component& c)
{
    // The control has no parent here, so its position is applied by hand. The origin moves first
    // because the clip is given in the control's own coordinates; the saved state undoes both
    // before the next control is drawn.
    juce::Graphics::ScopedSaveState state (g);
    g.setOrigin (c.getX(), c.getY());
    g.reduceClipRegion (c.getLocalBounds());
    c.paintEntireComponent (g, true);
}

juce::Image drawSheet (MidiCntrState& hub)
{
    FeelAndLook painter;
    // Declared before the controls, which hold a pointer to it, so that it is destroyed after
    // them.
    GvtResor images;
    juce::Image sheet (juce::Image::RGB, 900, 420, true, juce::SoftwareImageType());
    {
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (sheetBackground));
        caption (g, 20, 8,
                 "parameter controls: boxes, draggable box, long box, plain text, knobs, faders, LEDs, "
                 "small buttons, slider, bar");
        painter.fillPanel (g, 20, 24, 860, 380, 0xff202328, true);
    }

    juce::OwnedArray<QorCont> controls;
    // Builds a control that the array owns and returns a reference, so a call can go on to set a
    // colour scheme or scale. The range is set before the value because setValue() clamps to it:
    // -12 needs the range -24..24 in place.
    auto add = [&] (int style, const juce::String& label, float x, float y, float w, float h, int min,
                    int max, int value, int textId, bool showLabel = true) -> QorCont&
    {
        auto* c = controls.add (new QorCont (&hub, &images));
        c->setParameter (1, label, min, max, textId);
        c->labelHidden = !showLabel;
        c->setBoundsAndStyle (x, y, w, h, style);
        c->setValue (value);
        return *c;
    };
    add (0, "Volume", 40, 40, 100, 40, 0, 127, 100, 1);
    add (0, "Transpose", 150, 40, 100, 40, -24, 24, -12, 780).setColourScheme (1);
    add (0, "Greyed", 260, 40, 100, 40, 0, 127, 64, 1).setColourScheme (80);
    add (50, "Drag", 370, 40, 80, 40, 0, 127, 42, 1);
    add (55, {}, 460, 56, 80, 24, 0, 3, 2, 1, false);
    add (54, "Long box", 40, 100, 200, 40, 0, 127, 7, 1);
    add (53, {}, 260, 110, 150, 30, 0, 127, 99, 784, false);
    add (8, "Bar", 430, 100, 200, 40, 0, 127, 64, 1);
    add (3, "Cutoff", 40, 160, 70, 80, 0, 127, 0, 1);
    add (3, "Reso", 120, 160, 70, 80, 0, 127, 64, 1);
    // An empty range, 5..5, as with the second fader below: there is no span to divide by when the
    // pointer is placed.
    add (3, "Flat", 200, 160, 70, 80, 5, 5, 5, 1);
    add (4, "Zone 1", 290, 160, 60, 190, 0, 127, 100, 1);
    add (4, "Flat", 360, 160, 60, 190, 3, 3, 3, 1);
    add (1, "Local Off", 440, 160, 120, 20, 0, 1, 1, 778);
    add (1, "Hold", 440, 185, 120, 20, 0, 1, 0, 778);
    add (101, "Solo", 570, 160, 50, 36, 0, 1, 1, 778);
    add (101, "Mute", 625, 160, 50, 36, 0, 1, 0, 778);
    add (51, {}, 440, 215, 34, 11, 0, 1, 0, 1, false);
    add (51, {}, 480, 215, 34, 11, 0, 1, 1, 1, false);
    add (52, {}, 520, 215, 34, 11, 0, 1, 0, 1, false);
    add (52, {}, 560, 215, 34, 11, 0, 1, 1, 1, false);
    add (40, "Rate", 440, 240, 250, 40, 0, 109, 80, 1);
    // The scale applies to the position as well as the size: 620 and 240 become 775 and 300, and
    // 70 by 80 becomes about 88 by 100. That keeps it clear of the Rate slider, which covers x 440
    // to 690.
    add (3, "Scaled", 620, 240, 70, 80, 0, 127, 100, 1).setScale (1.25f);
    juce::Graphics g (sheet);
    for (auto* c : controls)
        drawAt (g, *c);
    return sheet;
}

class QorContSheet : public DataFolderTest
{
};
} // namespace

TEST_F (QorContSheet, WritesTheParameterControlsToAPicture)
{
    MidiCntrState hub;
    const auto sheet = testutil::drawWithProgramLook ([&hub] { return drawSheet (hub); });
    const auto file = testutil::writePictureToBuildFolder (sheet, "parameter-controls.png");
    ASSERT_TRUE (file.existsAsFile());
    // Read back from disk, so that the checks cover the written file and not just the image in
    // memory.
    const auto back = juce::ImageFileFormat::loadFrom (file);
    EXPECT_EQ (back.getWidth(), 900);
    EXPECT_EQ (back.getHeight(), 420);
    // The points are sheet coordinates inside the controls placed by drawSheet(), so moving a
    // control there means moving its point here. The Cutoff knob covers x 40 to 110 and y 160 to
    // 240, which puts 75, 198 near its middle.
    sheettest::expectDrawn (back, juce::Colour (sheetBackground),
                            { { 60, 68, "the Volume box", std::nullopt },
                              { 75, 198, "the Cutoff knob", std::nullopt },
                              { 452, 170, "the lit Local Off LED", std::nullopt },
                              { 595, 184, "the lit Solo button", std::nullopt },
                              { 820, 345, "the scaled knob", std::nullopt } });
}
