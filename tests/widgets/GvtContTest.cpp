/*
 * Checks the values a GvtCont proposes, the event words that carry them, and the geometry of its
 * styles. A press, drag or wheel step does not change the control's value: it sends a word to the
 * listeners, and the owner decides whether to call setValue. The tests drive the control through
 * its pointer methods and read the words that an Owner collected. The formulas behind frames,
 * steps and positions are also called directly, with ranges of zero length among the input.
 */
#include "widgets/GvtCont.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Hears a control; with writeBack it applies every proposal, as the owning panels do.
struct Owner : public GvtContListener
{
    std::vector<PanelEventWord> words;
    bool writeBack = false;
    void callback (GvtCont* source, juce::uint64 word) override
    {
        words.push_back (word);
        // Without the write-back the control keeps its old value, and later proposals start from
        // that value again.
        if (writeBack)
            source->setValue (getEventWordSignedValue (word), {});
    }
    std::vector<int> kinds() const
    {
        std::vector<int> k;
        for (auto w : words)
            k.push_back (getEventWordCode (w));
        return k;
    }
    // The fallback lies outside the ranges used here, so a missing word cannot pass for an
    // expected value.
    int lastValue() const { return words.empty() ? -9999 : getEventWordSignedValue (words.back()); }
};

struct Control
{
    GvtCont control{ nullptr };
    Owner owner;
    // The range must be set before the value, which is clamped to it. The listener comes last, so
    // the owner's words hold only what the test itself provokes.
    Control (int style, int min, int max, int value, const juce::String& label = "Level", int w = 70,
             int h = 80)
    {
        control.setup (3, label, 0, 0, w, h, min, max, style);
        control.setValue (value, {});
        control.addListener (&owner);
    }
};
} // namespace

TEST (GvtCont, KnobFrameRunsFromZeroAtMinToSixtyThreeAtMax)
{
    // The frame is 63.04 * (value - min) / (max - min), rounded. For 64 in 0..127 that is 31.77,
    // so 32; for 1 it is 0.496, so still 0.
    const struct
    {
        int min, max, value, frame;
    } cases[] = { { 0, 127, 0, 0 },    { 0, 127, 64, 32 }, { 0, 127, 127, 63 }, { 0, 127, 1, 0 },
                  { -64, 64, -64, 0 }, { -64, 64, 0, 32 }, { -64, 64, 64, 63 }, { 0, 1, 1, 63 },
                  { 5, 5, 5, 0 },      { 7, 3, 3, 0 } }; // the last two: no range, no division by zero
    for (const auto& c : cases)
    {
        EXPECT_EQ (GvtCont::knobFrameFor (c.value, c.min, c.max), c.frame)
            << c.min << ".." << c.max << " @" << c.value;
        Control k (3, c.min, c.max, c.value);
        EXPECT_EQ (k.control.getKnobFrame(), c.frame);
    }
    for (int v = 0; v <= 127; ++v)
        EXPECT_EQ (GvtCont::knobFrameFor (v, 0, 127), juce::roundToInt (63.04 * v / 127.0)) << v;
}

// Movement to the right and movement up both raise the value. The distance is counted from the
// press point, and a step is reached only when its pixels are complete.
TEST (GvtCont, KnobDragStepsTwoPixelsOrFifteenBelowAMaximumOfFifteen)
{
    Control wide (3, -64, 64, 0);
    wide.control.pressAt (30, 40);
    wide.control.dragTo (30, 30); // 10 pixels up
    ASSERT_EQ (wide.owner.kinds(), std::vector<int> ({ GvtCont::kindChange }));
    EXPECT_EQ (wide.owner.lastValue(), 5);
    // The earlier 10 pixels no longer count: 6 / 2 = 3 steps from the starting value 0, not from
    // the 5 proposed before.
    wide.control.dragTo (36, 40); // 6 pixels right, back to the start height
    EXPECT_EQ (wide.owner.lastValue(), 3);
    EXPECT_EQ (wide.control.getValue(), 0) << "the control proposes; only its owner sets the value";

    Control narrow (3, 0, 8, 4);
    narrow.control.pressAt (30, 40);
    narrow.control.dragTo (30, 26); // 14 pixels: not yet a step
    EXPECT_TRUE (narrow.owner.words.empty());
    narrow.control.dragTo (30, 25);
    EXPECT_EQ (narrow.owner.lastValue(), 5);
    // Back at the start height and 15 pixels left is one step down: 4 - 1 = 3.
    narrow.control.dragTo (15, 40); // 15 pixels left
    EXPECT_EQ (narrow.owner.lastValue(), 3);

    // Up is negative on screen, so -12 counts as 12 pixels: 12 / 4 = 3 steps. A step size of 0
    // gives the same result as one pixel per step.
    EXPECT_EQ (GvtCont::knobDragProposal (0, 127, 0, -12, 4.0f), 3);
    EXPECT_EQ (GvtCont::knobDragProposal (0, 127, 0, -12, 0.0f), 12) << "no division by zero";

    Control atMax (3, 0, 127, 127);
    atMax.control.pressAt (30, 40);
    // 40 pixels up would add 20, but the result is clamped to 127, which equals the present value,
    // so no word is sent.
    atMax.control.dragTo (30, 0);
    EXPECT_TRUE (atMax.owner.words.empty()) << "already at max";
    atMax.control.releaseAt (30, 0);
    atMax.control.dragTo (30, 80);
    EXPECT_TRUE (atMax.owner.words.empty()) << "no drag after the release";
}

TEST (GvtCont, ValuesAreClampedAndProposalsOnlySentWhenTheyChangeSomething)
{
    Control c (3, 0, 127, 0);
    c.control.setValue (200, "x");
    EXPECT_EQ (c.control.getValue(), 127);
    c.control.setValue (-5, "y");
    EXPECT_EQ (c.control.getValue(), 0);
    // The text is kept as given, even where the value beside it was clamped.
    EXPECT_EQ (c.control.getValueText(), "y");

    Control led (1, 0, 1, 1);
    // One step above 1 is clamped back to 1, so there is nothing to propose.
    led.control.wheelBy (1.0f);
    EXPECT_TRUE (led.owner.words.empty());
    led.control.wheelBy (-1.0f);
    EXPECT_EQ (led.owner.kinds(), std::vector<int> ({ GvtCont::kindChange }));
    EXPECT_EQ (led.owner.lastValue(), 0);
    led.control.wheelBy (0.0f);
    EXPECT_EQ (led.owner.words.size(), 1u);
}

TEST (GvtCont, TogglesAndSteps)
{
    // Only a value at min toggles to max. A value above min goes to min, so 50 and 90 propose 0
    // just as 127 does.
    const struct
    {
        int style, min, max, value, proposal;
    } toggles[] = { { 13, 0, 127, 0, 127 }, { 13, 0, 127, 127, 0 }, { 13, 0, 127, 50, 0 },
                    { 1, 0, 1, 0, 1 },      { 1, 0, 1, 1, 0 },      { 101, 0, 127, 90, 0 } };
    for (const auto& t : toggles)
    {
        Control c (t.style, t.min, t.max, t.value);
        c.control.pressAt (5, 20);
        ASSERT_EQ (c.owner.kinds(), std::vector<int> ({ GvtCont::kindToggle })) << t.style;
        EXPECT_EQ (c.owner.lastValue(), t.proposal) << t.style << " @" << t.value;
        EXPECT_TRUE (c.control.isPressed());
        c.control.releaseAt (5, 20);
        EXPECT_FALSE (c.control.isPressed());
    }

    // A text switch of range 0..3 cycles 0, 1, 2, 3, 0 when its owner applies each step.
    Control cyclic (203, 0, 3, 0, {}, 34, 11);
    // Needed for the cycle: if the value stayed at 0, the five clicks would each propose 1.
    cyclic.owner.writeBack = true;
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i)
    {
        cyclic.control.pressAt (5, 5);
        cyclic.control.releaseAt (5, 5);
        seen.push_back (cyclic.control.getValue());
    }
    EXPECT_EQ (seen, std::vector<int> ({ 1, 2, 3, 0, 1 }));
    EXPECT_EQ (GvtCont::stepProposal (3, 0, 3), 0);
    EXPECT_EQ (GvtCont::stepProposal (4, 0, 4), 0);
}

// Both the press and the release must lie below the label strip. Here y 5 and 12 are inside the
// strip and y 20 is below it.
TEST (GvtCont, ValueBoxOpensItsMenuOnlyBelowTheLabel)
{
    Control box (0, 0, 127, 42, "Volume", 100, 36);
    box.control.pressAt (50, 5); // in the label strip
    box.control.releaseAt (50, 20);
    EXPECT_TRUE (box.owner.words.empty());
    box.control.pressAt (50, 20);
    box.control.releaseAt (50, 12); // released back in the label strip
    EXPECT_TRUE (box.owner.words.empty());
    box.control.pressAt (50, 20);
    box.control.releaseAt (50, 20);
    ASSERT_EQ (box.owner.kinds(), std::vector<int> ({ GvtCont::kindValueMenu }));
    // The menu request carries the present value and proposes no new one.
    EXPECT_EQ (box.owner.lastValue(), 42);

    Control bar (8, 0, 2, 2, "Mode", 100, 36);
    // The same click on style 8 steps the value instead: from 2, the top of 0..2, it goes on to 0.
    bar.control.pressAt (50, 20);
    bar.control.releaseAt (50, 20);
    ASSERT_EQ (bar.owner.kinds(), std::vector<int> ({ GvtCont::kindStep }));
    EXPECT_EQ (bar.owner.lastValue(), 0) << "wraps to min";
}

TEST (GvtCont, WordsCarryTheIdsAndReachListenersLastRegisteredFirst)
{
    GvtCont control (nullptr);
    control.setup (0, "Pan", 0, 0, 70, 80, -64, 63, 3);
    control.setValue (0, {});
    control.setEventIds (9, 5, 11);
    std::vector<int> order;
    struct Tagged : GvtContListener
    {
        int tag;
        std::vector<int>* order;
        PanelEventWord last = 0;
        void callback (GvtCont*, juce::uint64 w) override
        {
            order->push_back (tag);
            last = w;
        }
    } a, b;
    a.tag = 1;
    a.order = &order;
    b.tag = 2;
    b.order = &order;
    control.addListener (&a);
    control.addListener (&b);
    // Registering a again adds no second call and does not change the order.
    control.addListener (&a);
    control.wheelBy (-1.0f);
    EXPECT_EQ (order, std::vector<int> ({ 2, 1 }));
    EXPECT_EQ (getEventWordCode (a.last), GvtCont::kindChange);
    EXPECT_EQ (getEventWordContext (a.last), 9);
    EXPECT_EQ (getEventWordFirstValue (a.last), 5);
    EXPECT_EQ (getEventWordSecondValue (a.last), 11);
    EXPECT_EQ (getEventWordSignedValue (a.last), -1);
    // The value travels as 16 bits, so -1 reads as 65536 - 1 = 65535 without its sign.
    EXPECT_EQ (getEventWordValue (a.last), 65535);

    control.pointerEntered();
    EXPECT_EQ (order.size(), 2u) << "hover reporting is off by default";
    control.hoverReporting = true;
    control.pointerEntered();
    control.pointerLeft();
    EXPECT_EQ (getEventWordCode (a.last), GvtCont::kindExit);
}

TEST (GvtCont, FaderAndDrawbarPositions)
{
    Control fader (4, 0, 127, 0, {}, 50, 200);
    EXPECT_FLOAT_EQ (fader.control.getFactor(), 127.0f / 133.0f);
    // The cap sits at 1 + (max - value) / factor. At 0 that is 1 + 127 / (127 / 133) = 134, and at
    // 127 it is 1.
    EXPECT_EQ (fader.control.getFaderCapPosition(), 134);
    fader.control.setValue (127, {});
    EXPECT_EQ (fader.control.getFaderCapPosition(), 1);
    fader.control.pressAt (20, 60);
    fader.control.dragTo (20, 6); // the handle's half height: the top of the track
    EXPECT_EQ (fader.owner.words.size(), 0u) << "already at the top";
    fader.control.dragTo (20, 40);
    // The pointer is 40 - 6 = 34 pixels below the top of the track. 34 * 127 / 133 is 32.47, cut
    // to 32, so the proposal is 127 - 32 = 95.
    EXPECT_EQ (fader.owner.lastValue(), 127 - (int) (34.0f * (127.0f / 133.0f)));

    // A maximum of 8 does not follow a straight line: halfway between -3 and -91 is -47, but 4
    // gives -46. A maximum of 127 does, over 87 pixels from -3. With a maximum of 10 the offset is
    // 0.
    const struct
    {
        int value, max;
        float offset;
    } bars[] = { { 0, 8, -3.0f },   { 4, 8, -46.0f },     { 8, 8, -91.0f },
                 { 0, 127, -3.0f }, { 127, 127, -90.0f }, { 100, 127, -3.0f - 87.0f * 100.0f / 127.0f },
                 { 3, 10, 0.0f } };
    for (const auto& b : bars)
        EXPECT_FLOAT_EQ (GvtCont::drawbarOffset (b.value, b.max), b.offset) << b.value << "/" << b.max;
}

// With min equal to max, whatever a gesture works out is clamped to the present value, so no word
// may come out.
TEST (GvtCont, ZeroRangesNeverDivideByZero)
{
    for (const int style : { 3, 4, 10, 77 })
    {
        Control c (style, 10, 10, 10, "Flat", 50, 200);
        c.control.setValue (10, {});
        EXPECT_EQ (c.control.getValue(), 10);
        c.control.pressAt (20, 60);
        c.control.dragTo (20, 10);
        c.control.dragTo (20, 190);
        c.control.wheelBy (1.0f);
        EXPECT_TRUE (c.owner.words.empty()) << style;
        juce::Image image (juce::Image::ARGB, 50, 200, true);
        juce::Graphics g (image);
        // Nothing is compared here: the painting, which also works from the range, only has to get
        // through.
        c.control.paintEntireComponent (g, true);
    }
    EXPECT_EQ (GvtCont::faderCapPosition (5, 5, 0.0f), 1);
    EXPECT_EQ (GvtCont::valueFromPointerY (90, 5, 13, 0.0f), 5);
}

TEST (GvtCont, ScaleAndPlacement)
{
    GvtCont c (nullptr);
    c.setup (0, "A", 10, 20, 70, 80, 0, 127, 3);
    EXPECT_EQ (c.getBounds(), juce::Rectangle<int> (10, 20, 70, 80));
    c.setScale (1.5f);
    EXPECT_EQ (c.getBounds(), juce::Rectangle<int> (15, 30, 105, 120));
    // The offset is in unscaled units and is added before scaling: (10 + 2) * 1.5 = 18 and (20 -
    // 4) * 1.5 = 24.
    c.setScaledOffset (2, -4);
    EXPECT_EQ (c.getBounds(), juce::Rectangle<int> (18, 24, 105, 120));
    c.setColourScheme (80);
    EXPECT_EQ (c.getLabelColour().getARGB(), 0xaacacacau);
    c.setColourScheme (99);
    EXPECT_EQ (c.getLabelColour().getARGB(), 0xddffffffu);

    GvtCont textSwitch (nullptr);
    textSwitch.setup (0, {}, 0, 0, 34, 11, 0, 1, 203);
    // The set-up applies the default scheme before it takes the style; the owner's scheme call
    // gives the text switch its grey captions.
    EXPECT_EQ (textSwitch.getValueColour().getARGB(), 0xffffffffu);
    // The result depends on the style as well as the scheme: 99 gave the knob above a white label,
    // but gives this style greys.
    textSwitch.setColourScheme (99);
    EXPECT_EQ (textSwitch.getLabelColour().getARGB(), 0xff555555u);
    EXPECT_EQ (textSwitch.getValueColour().getARGB(), 0xff6e6e6eu);
}
