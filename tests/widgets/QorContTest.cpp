/*
 * Drives the parameter control through its mouse handlers and setters, and checks the value, the
 * event words it posts and the commands that reach a simulated instrument. A change by the user
 * goes two ways: a word waits in the control until takeWords() empties it, with a change message
 * telling the owner, and a command goes out if the control has an address. Values that are merely
 * shown take neither way. Change messages arrive later through the message loop, so tests that
 * count them wait with until(). Further tests cover the drawing frames, pointer mapping, colours
 * and scaling of the styles.
 */
#include "widgets/QorCont.h"

#include "CommandTestSupport.h"
#include "WidgetTestSupport.h"
#include "look/LookImages.h"
#include "widgets/ControlStyle.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Command = testutil::SimulatedInstrument::ControllerCommand;

struct ChangeCounter : public juce::ChangeListener
{
    int count = 0;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
};

// Reduces the waiting words to their codes: 17 is a changed value and 19 a request for data entry.
std::vector<int> kindsOf (const juce::Array<PanelEventWord>& words)
{
    std::vector<int> kinds;
    for (auto w : words)
        kinds.push_back (getEventWordCode (w));
    return kinds;
}

juce::MouseWheelDetails wheel (float deltaY)
{
    juce::MouseWheelDetails d{};
    d.deltaY = deltaY;
    return d;
}

// A hub on the simulated instrument, and controls built the way the panels build them.
class QorContTest : public CommandsOnWire
{
protected:
    // The first address number is 0, which means no address, so these controls post words but send
    // nothing until a test gives them another address. The 7 comes back as the context of each
    // word, 0x123 as the index and 2 as the channel. No value is set, so a control starts at 0.
    std::unique_ptr<QorCont> make (int style, int min, int max, int width = 80, int height = 40)
    {
        auto c = std::make_unique<QorCont> (hub.get());
        c->setParameter (7, "Level", min, max, 778);
        c->setParameterAddress (0, 0x123, 2, 9, 3, 12, 0);
        c->setBoundsAndStyle (0.0f, 0.0f, (float) width, (float) height, style);
        return c;
    }

    // Calls the handler directly, without hit testing, so a test may use points outside the
    // control.
    void press (QorCont& c, int x = 5, int y = 5) { c.mouseDown (widgettest::mouseAt (c, x, y)); }
    void drag (QorCont& c, int x, int y) { c.mouseDrag (widgettest::mouseAt (c, x, y)); }
};

TEST_F (QorContTest, ClickOnBoxStepsShortRangesAndAsksForDataEntryOnLongOnes)
{
    for (const int style : { 0, 53, 54, 55 })
    {
        SCOPED_TRACE (style);
        // The ranges 0..3 and 0..4 lie on either side of the limit: up to four values a click
        // steps and wraps from the maximum to the minimum, with five it asks for data entry.
        auto shortBox = make (style, 0, 3);
        std::vector<int> seen;
        for (int i = 0; i < 5; ++i)
        {
            press (*shortBox);
            seen.push_back (shortBox->getValue());
        }
        EXPECT_EQ (seen, (std::vector<int>{ 1, 2, 3, 0, 1 }));
        EXPECT_EQ (kindsOf (shortBox->takeWords()), std::vector<int> (5, QorCont::kindValueChanged));

        auto longBox = make (style, 0, 4);
        press (*longBox);
        press (*longBox);
        EXPECT_EQ (longBox->getValue(), 0);
        const auto words = longBox->takeWords();
        ASSERT_EQ (kindsOf (words), (std::vector<int>{ 19, 19 }));
        EXPECT_EQ (getEventWordContext (words[0]), 7);
        // A request for data entry carries 0 in place of the index 0x123 and of the value; the
        // context and the channel are enough to tell which control asks.
        EXPECT_EQ (getEventWordFirstValue (words[0]), 0);
        EXPECT_EQ (getEventWordSecondValue (words[0]), 2);
        EXPECT_EQ (getEventWordValue (words[0]), 0);
    }

    // A draggable box steps a short range and starts a drag on a long one.
    auto shortDrag = make (50, 0, 1);
    press (*shortDrag);
    EXPECT_EQ (shortDrag->getValue(), 1);
    EXPECT_FALSE (shortDrag->isDragging());
    auto longDrag = make (50, 0, 100);
    press (*longDrag);
    EXPECT_TRUE (longDrag->isDragging());
    EXPECT_EQ (longDrag->getNumWaitingWords(), 0);
}

TEST_F (QorContTest, KnobFramesFollowTheValueAndZeroRangesStayAtTheFirstFrame)
{
    struct Case
    {
        int min, max, value, frame;
    };
    // There are 64 frames, 0 to 63, chosen by the distance from the minimum and not by the value
    // itself. So 0 in -64..63 and 64 in 0..127, both 64 steps up, share frame 32. An empty range
    // has no span to divide by and gives frame 0.
    for (const auto& c : { Case{ 0, 127, 0, 0 }, Case{ 0, 127, 127, 63 }, Case{ 0, 127, 64, 32 },
                           Case{ -64, 63, 0, 32 }, Case{ 5, 5, 5, 0 }, Case{ 0, 0, 0, 0 } })
    {
        SCOPED_TRACE (juce::String (c.min) + ".." + juce::String (c.max) + " at " + juce::String (c.value));
        EXPECT_EQ (QorCont::knobFrameFor (c.value, c.min, c.max), c.frame);
        auto knob = make (3, c.min, c.max, 70, 80);
        // Goes to the maximum first, so that the frame has to come back down; a frame left at its
        // starting 0 could otherwise pass for a right answer.
        knob->setValue (c.max);
        knob->setValue (c.value);
        EXPECT_EQ (knob->getKnobFrame(), c.frame);
    }
}

TEST_F (QorContTest, RelativeDragsStepByTheDivisorAndSlowDownForSmallRanges)
{
    struct Case
    {
        int max, start, dx, dy, expected;
        // Pixels of movement for one step. A control with a wide range starts with 2, so 10 pixels
        // up are 5 steps; one with a range below 15 gets 15, so 29 pixels are 1 step and 30 are 2.
        float divisor; // 0: leave the control's own
    };
    for (const auto& c : {
             Case{ 127, 60, -4, -10, 63, 0.0f }, // +5 for 10 px up, -2 for 4 px left
             Case{ 127, 60, 7, 0, 63, 0.0f },    // right increases, 3.5 steps truncate to 3
             Case{ 127, 60, 0, 300, 0, 0.0f },   // clamped at the minimum
             Case{ 14, 5, 0, -29, 6, 0.0f },     // below 15: 15 pixels a step
             Case{ 14, 5, 0, -30, 7, 0.0f },
             Case{ 127, 60, 0, -3, 63, 0.0f - 1.0f }, // a divisor below zero counts as one pixel
         })
    {
        SCOPED_TRACE (juce::String (c.max) + " " + juce::String (c.dx) + "," + juce::String (c.dy));
        // A new knob for each case, because the slower divisor of a small range stays with a
        // control once it has been set.
        auto knob = make (3, 0, c.max, 70, 80);
        if (c.divisor != 0.0f)
            knob->dragDivisor = c.divisor;
        knob->setValue (c.start);
        press (*knob, 30, 100);
        // Up and right both increase, and the two distances are added. What counts is the distance
        // from the press, so the point 30, 100 itself has no meaning.
        drag (*knob, 30 + c.dx, 100 + c.dy);
        EXPECT_EQ (knob->getValue(), c.expected);
        knob->mouseUp (widgettest::mouseAt (*knob, 0, 0));
        EXPECT_FALSE (knob->isDragging());
    }

    // The slower drag stays after the range widens again.
    auto knob = make (3, 0, 10, 70, 80);
    knob->setRange (0, 127);
    EXPECT_EQ (knob->dragDivisor, 15.0f);
}

TEST_F (QorContTest, FaderAndSliderMapThePointerAndSurviveZeroRanges)
{
    // A range of 132 on a fader 190 high makes one unit equal one pixel, so the expected values
    // can be worked out in pixels.
    auto fader = make (4, 0, 132, 60, 190);
    EXPECT_FLOAT_EQ (fader->getUnitsPerPixel(), 1.0f);
    fader->setValue (100);
    EXPECT_EQ (fader->getSliderPosition(), 33);
    press (*fader, 20, 60);
    // A fader follows the pointer's position, not its movement: a drag to the very point of the
    // press still takes the value from 100 to 99.
    drag (*fader, 20, 60); // y' = 40, 132 - (40 - 7)
    EXPECT_EQ (fader->getValue(), 99);
    drag (*fader, 20, 500);
    EXPECT_EQ (fader->getValue(), 0);

    // The bar starts 50 pixels in, and a drag takes off another 20, so x 150 gives 80. The old
    // value of 50 would belong to x 120.
    auto slider = make (40, 0, 109, 200, 40);
    EXPECT_EQ (slider->getSliderOffset(), 50);
    slider->setValue (50);
    EXPECT_EQ (slider->getSliderPosition(), 60);
    press (*slider, 100, 20);
    drag (*slider, 150, 20); // 150 - 50 - 20
    EXPECT_EQ (slider->getValue(), 80);

    // A range of nothing: finite positions, and drags keep the only value.
    for (const int style : { 4, 40 })
    {
        auto flat = make (style, 3, 3, 200, 190);
        flat->setValue (3);
        // With no span between minimum and maximum, a position worked out by division could be
        // infinite or not a number; these bounds also catch what that turns into as an int.
        EXPECT_GE (flat->getSliderPosition(), 0);
        EXPECT_LE (flat->getSliderPosition(), 200);
        press (*flat, 120, 60);
        drag (*flat, 10, 10);
        drag (*flat, 190, 180);
        EXPECT_EQ (flat->getValue(), 3);
        // Each drag lands on the value the control already has, and an unchanged value is not
        // posted.
        EXPECT_EQ (flat->getNumWaitingWords(), 0);
    }
}

TEST_F (QorContTest, WheelStepsByOneWithinTheRange)
{
    auto knob = make (3, 0, 2, 70, 80);
    const auto e = widgettest::mouseAt (*knob, 1, 1);
    // The sign of the movement gives the direction and its size does not matter: 0.3 and -0.1 are
    // one step each, and 0 is none. The two steps up and the one down make the three words counted
    // at the end.
    knob->mouseWheelMove (e, wheel (0.3f));
    knob->mouseWheelMove (e, wheel (0.0f));
    knob->mouseWheelMove (e, wheel (0.3f));
    knob->mouseWheelMove (e, wheel (0.3f)); // at the maximum: nothing
    EXPECT_EQ (knob->getValue(), 2);
    knob->mouseWheelMove (e, wheel (-0.1f));
    EXPECT_EQ (knob->getValue(), 1);
    EXPECT_EQ (knob->takeWords().size(), 3);
}

TEST_F (QorContTest, ReadOnlyControlsOnlyAnnounceAPress)
{
    ChangeCounter owner;
    auto box = make (0, 0, 3);
    box->readOnly = true;
    box->addChangeListener (&owner);
    for (int i = 1; i <= 2; ++i)
    {
        press (*box);
        // JUCE merges change messages that have not been delivered yet, so two presses in a row
        // could arrive as one. Waiting after each press keeps the count exact.
        ASSERT_TRUE (until ([&] { return owner.count == i; }));
    }
    auto knob = make (3, 0, 127, 70, 80);
    knob->readOnly = true;
    press (*knob, 30, 100);
    // If it were not read-only, the knob would rise by 50 here, for 100 pixels up, and by one more
    // from the wheel.
    drag (*knob, 30, 0);
    knob->mouseWheelMove (widgettest::mouseAt (*knob, 1, 1), wheel (1.0f));
    EXPECT_EQ (box->getValue(), 0);
    EXPECT_EQ (knob->getValue(), 0);
    EXPECT_EQ (box->getNumWaitingWords() + knob->getNumWaitingWords(), 0);
    box->removeChangeListener (&owner);
}

TEST_F (QorContTest, DoubleClickOnAnLedStepsTwiceThenAsksForDataEntry)
{
    auto led = make (1, 0, 1, 120, 20);
    // A double click reaches a component as two presses followed by the double-click call. The
    // presses take the LED from 0 to 1 and back, so the value is as before when data entry is
    // asked for.
    press (*led);
    press (*led);
    led->mouseDoubleClick (widgettest::mouseAt (*led, 5, 5));
    EXPECT_EQ (led->getValue(), 0);
    EXPECT_EQ (kindsOf (led->takeWords()), (std::vector<int>{ 17, 17, 19 }));
}

TEST_F (QorContTest, ChangesPostOnceAndSendToTheInstrument)
{
    ChangeCounter owner;
    auto box = make (0, 0, 100);
    box->addChangeListener (&owner);
    // The numbers go to two places. 0x21, 9, 3, 4 and 5 form the address in the command and 2 is
    // its channel, while the index 0x123 appears just in the posted word, along with the channel.
    box->setParameterAddress (0x21, 0x123, 2, 9, 3, 4, 5);

    const auto sent = commandsSentBy ([&] { box->setValueFromUser (42); });
    EXPECT_EQ (sent, (std::vector<Command>{ { 2, { 0x21, 9, 3, 4, 5 }, 42 } }));
    // Taking the words also empties the list, so the later counts see new words alone.
    auto words = box->takeWords();
    ASSERT_EQ (words.size(), 1);
    EXPECT_EQ (getEventWordCode (words[0]), 17);
    EXPECT_EQ (getEventWordContext (words[0]), 7);
    EXPECT_EQ (getEventWordFirstValue (words[0]), 0x123);
    EXPECT_EQ (getEventWordSecondValue (words[0]), 2);
    EXPECT_EQ (getEventWordValue (words[0]), 42);
    EXPECT_TRUE (until ([&] { return owner.count == 1; }));

    // The same value again: nothing from the user, everything again from the data-entry panel.
    EXPECT_TRUE (commandsSentBy ([&] { box->setValueFromUser (42); }).empty());
    EXPECT_EQ (box->getNumWaitingWords(), 0);
    // This path posts and sends even though the value is still 42, unlike setValueFromUser(),
    // which stops at an equal value.
    EXPECT_EQ (commandsSentBy ([&] { box->setValueAndNotify (42, true, true); }).size(), 1u);
    EXPECT_EQ (box->takeWords().size(), 1);

    // Shown values neither post nor send, and are clamped.
    EXPECT_TRUE (commandsSentBy ([&] { box->setValue (500); }).empty());
    EXPECT_EQ (box->getValue(), 100);
    EXPECT_EQ (box->getNumWaitingWords(), 0);
    box->removeChangeListener (&owner);
}

TEST_F (QorContTest, AControlWithoutAddressPostsButNeverSends)
{
    auto box = make (0, 0, 3);
    box->setParameterAddress (0, 0x40, 1, 9, 3, 12, 0);
    // Both extra ways of sending are switched on, to show that the missing address stops them as
    // well as the plain send.
    box->allParts = true;
    box->secondSend = true;
    const auto sent = commandsSentBy (
        [&]
        {
            press (*box);
            box->setValueAndNotify (3, true, true);
        });
    EXPECT_TRUE (sent.empty());
    EXPECT_EQ (kindsOf (box->takeWords()), (std::vector<int>{ 17, 17 }));
}

TEST_F (QorContTest, AllPartsSendsSixteenCommandsWithoutTheRepeat)
{
    auto box = make (0, 0, 127);
    // The 9 is the part number in the address; sending to all parts replaces it with 0 to 15 in
    // turn and keeps the channel 4. The address 3, 12, 0 is one that the repeat would alter, so
    // secondSend would have an effect here if allParts did not override it.
    box->setParameterAddress (0x30, 0x7, 4, 9, 3, 12, 0);
    box->allParts = true;
    box->secondSend = true;
    const auto sent = commandsSentBy ([&] { box->setValueFromUser (64); });
    ASSERT_EQ (sent.size(), 16u);
    for (int part = 0; part < 16; ++part)
        EXPECT_EQ (sent[(size_t) part], (Command{ 4, { 0x30, part, 3, 12, 0 }, 64 }));
}

TEST_F (QorContTest, SendingToAllPartsAndPostingByName)
{
    // Called by itself, the all-parts send goes out whatever the flag says, and never without an
    // address.
    auto box = make (0, 0, 127);
    box->setParameterAddress (0x31, 0x1C5, 6, 9, 2, 7, 1);
    // setValue() sends nothing itself, so the sixteen commands that follow come from
    // sendToAllParts() alone.
    box->setValue (99);
    const auto sent = commandsSentBy ([&] { box->sendToAllParts(); });
    ASSERT_EQ (sent.size(), 16u);
    for (int part = 0; part < 16; ++part)
        EXPECT_EQ (sent[(size_t) part], (Command{ 6, { 0x31, part, 2, 7, 1 }, 99 }));
    EXPECT_EQ (box->getNumWaitingWords(), 0) << "sending posts nothing";

    box->setParameterAddress (0, 0x1C5, 6, 9, 2, 7, 1);
    EXPECT_TRUE (commandsSentBy ([&] { box->sendToAllParts(); }).empty());

    // A posted word carries the control's index and channel around the given values.
    ChangeCounter owner;
    box->addChangeListener (&owner);
    box->postEvent (QorCont::kindValueChanged, 0x1C5, 99);
    box->postEvent (QorCont::kindDataEntry, 0, 0);
    const auto words = box->takeWords();
    ASSERT_EQ (words.size(), 2);
    const auto fields = [] (PanelEventWord w)
    {
        return std::vector<int>{ getEventWordCode (w), getEventWordContext (w), getEventWordFirstValue (w),
                                 getEventWordSecondValue (w), getEventWordValue (w) };
    };
    EXPECT_EQ (fields (words[0]), (std::vector<int>{ 17, 7, 0x1C5, 6, 99 }));
    EXPECT_EQ (fields (words[1]), (std::vector<int>{ 19, 7, 0, 6, 0 }));
    // At least one, not two: the messages for the two posts may have been merged into one.
    EXPECT_TRUE (until ([&] { return owner.count >= 1; }));
    // The owner was declared after the box and is destroyed first, so it has to leave the box's
    // list before the test ends.
    box->removeChangeListener (&owner);
}

TEST_F (QorContTest, TheRepeatCorrectsTheFifthByteOnlyForItsAddresses)
{
    struct Case
    {
        int a3, a4, a5, repeated;
    };
    // The fifth number goes from 0 to 1 when the third is 3 and the fourth is 3, 12 or 16. The
    // last three cases break one condition each: another fourth number, a fifth that is not 0, and
    // another third number.
    for (const auto& c : { Case{ 3, 12, 0, 1 }, Case{ 3, 3, 0, 1 }, Case{ 3, 16, 0, 1 }, Case{ 3, 9, 0, 0 },
                           Case{ 3, 12, 2, 2 }, Case{ 2, 12, 0, 0 } })
    {
        SCOPED_TRACE (juce::String (c.a3) + "," + juce::String (c.a4) + "," + juce::String (c.a5));
        EXPECT_EQ (QorCont::secondSendAddress5 (c.a3, c.a4, c.a5), c.repeated);
    }

    auto box = make (0, 0, 127);
    box->setParameterAddress (0x22, 0x7, 0, 5, 3, 12, 0);
    box->secondSend = true;
    const auto sent = commandsSentBy ([&] { box->setValueFromUser (10); });
    // The command as addressed goes first and the corrected repeat second, both with the value 10.
    EXPECT_EQ (sent,
               (std::vector<Command>{ { 0, { 0x22, 5, 3, 12, 0 }, 10 }, { 0, { 0x22, 5, 3, 12, 1 }, 10 } }));
}

TEST_F (QorContTest, ValueTextsListEveryNamedValue)
{
    auto led = make (1, 0, 1, 120, 20);
    juce::StringArray texts;
    // Starts with a stray entry to show that the call replaces the contents and does not append.
    // The two arrays then run in parallel, with OFF at 0 and ON at 1.
    juce::Array<int> values{ 9 };
    led->listValueTexts (texts, values);
    EXPECT_EQ (texts, (juce::StringArray{ "OFF", "ON" }));
    EXPECT_EQ (values, (juce::Array<int>{ 0, 1 }));
    led->setValue (1);
    EXPECT_EQ (led->getValueText(), "ON");
}

TEST_F (QorContTest, AWideBoxKeepsTheRightEndOfItsFrameAtEveryWidth)
{
    // The frame's last ten columns are the same as those of a box as wide as the frame's image.
    const auto rightEnd = [] (const juce::Image& image) {
        return image.getClippedImage ({ image.getWidth() - 10, 0, 10, image.getHeight() });
    };
    const std::pair<int, const char*> looks[] = { { 99, "widget_bar_body.png" },
                                                  { 1, "qor_box_emphasis.png" } };
    for (const auto& [scheme, imageName] : looks)
    {
        const int imageWidth = look::loadEmbeddedImage (imageName).getWidth();
        // Makes sure that 154, 160 and 170 are all narrower than the image. For a box at least as
        // wide, the comparison would not test how the frame is shortened.
        ASSERT_GT (imageWidth, 170);
        auto full = make (controlstyle::wideBox, 0, 8192, imageWidth, 22);
        full->setColourScheme (scheme);
        full->labelHidden = true;
        const auto reference = rightEnd (widgettest::render (*full));
        for (const int width : { 154, 160, 170 })
        {
            SCOPED_TRACE (juce::String (scheme) + " " + juce::String (width));
            auto box = make (controlstyle::wideBox, 0, 8192, width, 22);
            box->setColourScheme (scheme);
            box->labelHidden = true;
            EXPECT_TRUE (widgettest::samePixels (rightEnd (widgettest::render (*box)), reference));
        }
    }
}

TEST_F (QorContTest, ColourSchemesAndScale)
{
    auto box = make (53, 0, 10);
    EXPECT_EQ (box->getValueColour(), juce::Colour (0xffdddddd));
    EXPECT_EQ (box->getValueFontSize(), 12.0f);
    // Scheme 80 greys the label and leaves the value's colour as it was; scheme 1 changes the
    // value, to bold and white.
    box->setColourScheme (80);
    EXPECT_EQ (box->getLabelColour(), juce::Colour (0xaacacaca));
    EXPECT_EQ (box->getValueColour(), juce::Colour (0xffdddddd));
    box->setColourScheme (1);
    EXPECT_TRUE (box->isValueBold());
    EXPECT_EQ (box->getValueColour(), juce::Colours::white);

    auto drag = make (50, 0, 2);
    EXPECT_EQ (drag->getValueColour(), juce::Colour (0xffeeeeee));
    // The same style has two value colours, depending on the range: one for a short range that a
    // click steps and one for a long range that is dragged. Changing the range must therefore
    // update the colour too.
    drag->setRange (0, 50);
    EXPECT_EQ (drag->getValueColour(), juce::Colour (0xffdadada));

    auto knob = make (3, 0, 127, 70, 80);
    knob->setScale (1.5f);
    EXPECT_EQ (knob->getBounds(), juce::Rectangle<int> (0, 0, 105, 120));
    // setX() places the control from its unscaled size, so the width goes from 105 back to 70. A
    // scale has to be set again after the control is moved.
    knob->setX (10.0f);
    EXPECT_EQ (knob->getBounds(), juce::Rectangle<int> (10, 0, 70, 80));
}
} // namespace
