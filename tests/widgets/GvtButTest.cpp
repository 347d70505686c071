/*
 * Checks how a GvtBut reports clicks, draws its styles and keeps its placement. Input comes in as
 * direct mouse calls, as press and release, or as simulated window events, and Recorders write
 * what they hear into one shared log. Looks are checked by rendering a button in two states and
 * comparing the pixels, so a test takes its reference image before it changes the state. Apart
 * from the flat key, whose embedded button clicks on release, the styles pressed here report at
 * mouse down.
 */
#include "widgets/GvtBut.h"

#include "WidgetTestSupport.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using widgettest::mouseAt;
using widgettest::render;

namespace
{
struct Click
{
    char who;
    GvtBut* source;
    int id;
    bool operator== (const Click& o) const { return who == o.who && source == o.source && id == o.id; }
};

// Several recorders can share one log, which makes the order of calls across listeners visible.
// The log is held by reference and must outlive the recorder.
struct Recorder : public gvtbutListener
{
    Recorder (std::vector<Click>& l, char n)
        : log (l)
        , name (n)
    {
    }
    void buttonClicked (GvtBut* source, int id) override { log.push_back ({ name, source, id }); }
    std::vector<Click>& log;
    char name;
};

// The id 1207 is what listeners receive with a click. With noPressedLook the button still reports
// a press but does not enter the pressed state.
std::unique_ptr<GvtBut> makeButton (int style, int w = 80, int h = 30, bool noPressedLook = false)
{
    auto b = std::make_unique<GvtBut> ("EXIT", 1207, style, noPressedLook, 12.0f, 20);
    b->setButtonBounds (0, 0, w, h);
    b->setVisible (true);
    return b;
}
} // namespace

TEST (GvtBut, PressReportsOnceAtMouseDownToTheLastListenerFirst)
{
    std::vector<Click> log;
    Recorder a (log, 'A'), b (log, 'B'), c (log, 'C');
    auto button = makeButton (GvtBut::pill);
    button->addListener (&a);
    button->addListener (&b);
    button->addListener (&c);
    button->addListener (&a); // a second registration is ignored

    // The repeated registration of A neither adds a second call nor moves A to the front: the
    // order stays C, B, A.
    button->mouseDown (mouseAt (*button, 10, 10));
    const std::vector<Click> expected{ { 'C', button.get(), 1207 },
                                       { 'B', button.get(), 1207 },
                                       { 'A', button.get(), 1207 } };
    EXPECT_EQ (log, expected);
    EXPECT_TRUE (button->isPressed());

    // Dragging off the button and releasing reports nothing more.
    button->mouseDrag (mouseAt (*button, 300, 200));
    button->mouseUp (mouseAt (*button, 300, 200));
    EXPECT_EQ (log.size(), 3u);
    EXPECT_FALSE (button->isPressed());
    EXPECT_FALSE (button->getToggleState()) << "a click does not toggle";
}

TEST (GvtBut, NoPressedLookStillReportsButKeepsItsUpLook)
{
    std::vector<Click> log;
    Recorder a (log, 'A');
    for (const int style :
         { (int) GvtBut::imageWithLed, (int) GvtBut::pill, (int) GvtBut::lamp, (int) GvtBut::keyFace })
    {
        // The log is shared by the loop's buttons, so it is emptied to make the count of one hold
        // for each style.
        log.clear();
        auto button = makeButton (style, 80, 30, true);
        button->addListener (&a);
        const auto up = render (*button);
        button->press();
        EXPECT_EQ (log.size(), 1u) << style;
        EXPECT_FALSE (button->isPressed()) << style;
        EXPECT_TRUE (widgettest::samePixels (render (*button), up)) << style;

        // Without the flag the press changes the look.
        auto plain = makeButton (style);
        const auto plainUp = render (*plain);
        plain->press();
        EXPECT_FALSE (widgettest::samePixels (render (*plain), plainUp)) << style;
    }
}

TEST (GvtBut, Style7IsStoredAndDrawnAsStyle12InEveryState)
{
    auto seven = makeButton (7, 90, 30);
    auto twelve = makeButton (12, 90, 30);
    EXPECT_EQ (seven->getStyle(), 12);
    // Runs through the four combinations of toggled and pressed. Both buttons get the same calls,
    // so a differing pixel can only come from the style.
    for (const bool on : { false, true })
        for (const bool down : { false, true })
        {
            seven->setToggleState (on);
            twelve->setToggleState (on);
            if (down)
            {
                seven->press();
                twelve->press();
            }
            const auto a = render (*seven);
            EXPECT_TRUE (widgettest::samePixels (a, render (*twelve))) << on << down;
            // The outline colour tells the states apart.
            const auto expectedOutline = on ? GvtBut::pillOutlineOn : GvtBut::pillOutlineOff;
            // The outline is sampled only while the button is up. The point is halfway across the
            // 90 pixels, on the row where a 20-pixel band centred in a height of 30 begins: (30 -
            // 20) / 2 = 5.
            if (!down)
            {
                EXPECT_EQ (a.getPixelAt (45, 5).getARGB(), expectedOutline) << on;
            }
            // The pressed state would otherwise carry over into the next round, where down may be
            // false.
            seven->release();
            twelve->release();
        }
}

TEST (GvtBut, ImageButtonPutsItsCaptionByHeightAndItsLedOnlyWhileShown)
{
    // Up to a height of 33 the caption takes the bottom 20 pixels, so its top is 30 - 20 = 10 or
    // 33 - 20 = 13. From 34 on it takes the top 14 pixels instead. The four calls pin both sides
    // of that switch.
    EXPECT_EQ (GvtBut::imageButtonCaptionArea (80, 30), juce::Rectangle<int> (0, 10, 80, 20));
    EXPECT_EQ (GvtBut::imageButtonCaptionArea (80, 33), juce::Rectangle<int> (0, 13, 80, 20));
    EXPECT_EQ (GvtBut::imageButtonCaptionArea (80, 34), juce::Rectangle<int> (0, 0, 80, 14));
    EXPECT_EQ (GvtBut::imageButtonCaptionArea (80, 40), juce::Rectangle<int> (0, 0, 80, 14));

    // The caption's pixels lie inside that area.
    for (const int h : { 30, 40 })
    {
        auto withText = makeButton (GvtBut::imageWithLed, 80, h);
        auto noText = makeButton (GvtBut::imageWithLed, 80, h);
        noText->setText ({});
        // The two buttons differ only in their text, so the differing pixels are the caption's
        // own.
        const auto changed = widgettest::differingArea (render (*withText), render (*noText));
        // An empty area would mean that no caption was drawn, and the containment check below
        // would prove nothing.
        ASSERT_FALSE (changed.isEmpty()) << h;
        EXPECT_TRUE (GvtBut::imageButtonCaptionArea (80, h).contains (changed))
            << h << " " << changed.toString();
    }

    auto button = makeButton (GvtBut::imageWithLed, 80, 30);
    EXPECT_TRUE (button->ledShown);
    const auto off = render (*button);
    button->setToggleState (true);
    const auto on = render (*button);
    const auto ledArea = widgettest::differingArea (off, on);
    EXPECT_FALSE (ledArea.isEmpty());
    // The LED must stay in the bottom right corner, 16 wide and 14 high: 80 - 16 = 64 and 30 - 14
    // = 16.
    EXPECT_TRUE (juce::Rectangle<int> (64, 16, 16, 14).contains (ledArea)) << ledArea.toString();

    button->ledShown = false;
    const auto hiddenOn = render (*button);
    button->setToggleState (false);
    EXPECT_TRUE (widgettest::samePixels (render (*button), hiddenOn)) << "no LED in either state";
    // The LED is drawn in the off state too, so hiding it changes the picture even for a button
    // that is off.
    EXPECT_FALSE (widgettest::samePixels (hiddenOn, off));
}

TEST (GvtBut, ShadowOnlyForLampAndKeyStylesWhileVisible)
{
    struct Case
    {
        int style;
        bool visible;
        bool casts;
    };
    const Case cases[] = { { 23, true, true },   { 24, true, true },  { 25, true, true },
                           { 6, true, false },   { 7, true, false },  { 140, true, false },
                           { 23, false, false }, { 24, false, false } };
    for (const auto& c : cases)
    {
        // The button is placed at (10, 20) and draws its shadow on a canvas in the same
        // coordinates, outside its own painting.
        GvtBut button ("1", 0, c.style, false, 12.0f, 20);
        button.setButtonBounds (10, 20, 60, 30);
        button.setVisible (c.visible);
        juce::Image canvas (juce::Image::RGB, 100, 80, true, juce::SoftwareImageType());
        juce::Graphics g (canvas);
        g.fillAll (juce::Colours::white);
        button.paintShadow (g, 0, 0, 2.0f, 3.0f);
        // The sample lies near the middle of the expected shadow, which spans x 11 to 70 and y 25
        // to 48. The button itself is not painted, so a pixel that is not white can only be
        // shadow.
        const bool drawn = canvas.getPixelAt (40, 35) != juce::Colour (0xffffffff);
        EXPECT_EQ (drawn, c.casts) << c.style << " visible " << c.visible;
        if (c.casts)
        {
            // One pixel right of the button, centred on the 20-pixel body, 23 pixels high.
            EXPECT_EQ (button.getShadowArea (0, 0, 2.0f),
                       juce::Rectangle<float> (11.0f, 25.0f, 59.0f, 23.0f));
            // The first two arguments shift the area as they are: 11 + 5 = 16 and 25 - 4 = 21.
            EXPECT_EQ (button.getShadowArea (5, -4, 2.0f).getPosition(), juce::Point<float> (16.0f, 21.0f));
        }
    }
}

TEST (GvtBut, PlacementWorksFromTheStoredBounds)
{
    GvtBut button ("A", 3, GvtBut::lamp, false, 11.0f, 20);
    button.setButtonBounds (100, 50, 70, 34);
    button.offsetFromStored (10, 0);
    // The second offset builds on the first, 100 + 10 + 10 = 120, because the stored bounds move
    // along with the button.
    button.offsetFromStored (10, 0);
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (120, 50, 70, 34));
    button.setTopLeft (5, 6);
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (5, 6, 70, 34));
    button.insetAX = 3;
    button.insetAY = 4;
    button.insetBX = -2;
    button.insetBY = 100;
    // The inset is added to the given corner, 10 + 3 and 10 + 4. The second inset works alike and
    // may be negative: 10 - 2 = 8.
    button.setTopLeftInsetA (10, 10);
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (13, 14, 70, 34));
    button.setTopLeftInsetB (10, 10);
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (8, 110, 70, 34));
    EXPECT_EQ (button.getStoredBounds(), button.getBounds());
}

TEST (GvtBut, LampStyleShowsTheChosenLampWhileOn)
{
    auto button = makeButton (GvtBut::lamp, 86, 34);
    const auto off = render (*button);
    button->setToggleState (true);
    juce::Image lit[3];
    for (int i = 0; i < 3; ++i)
    {
        // The variant is read when the button is painted, so setting the field is enough to change
        // the next rendering.
        button->litImageVariant = i;
        lit[i] = render (*button);
        EXPECT_FALSE (widgettest::samePixels (lit[i], off)) << i;
    }
    EXPECT_FALSE (widgettest::samePixels (lit[0], lit[1]));
    EXPECT_FALSE (widgettest::samePixels (lit[1], lit[2]));
    button->litImageVariant = 9; // out of range: kept within the three lamps
    EXPECT_TRUE (widgettest::samePixels (render (*button), lit[2]));
    // The outline frames the 25-pixel band: top = (34 - 25) / 2.
    EXPECT_EQ (lit[0].getPixelAt (0, 4).getARGB(), GvtBut::lampOutline);
    // The band's top of 4.5 is cut to 4, so its last row is 4 + 25 - 1 = 28.
    EXPECT_EQ (lit[0].getPixelAt (0, 28).getARGB(), GvtBut::lampOutline);
}

TEST (GvtBut, FlatKeyReportsTheEmbeddedButtonsClick)
{
    std::vector<Click> log;
    Recorder a (log, 'A');
    GvtBut button ("OK", 1111, GvtBut::flatKey, false, 12.0f, 20);
    button.addListener (&a);
    button.setButtonBounds (166, 26, 50, 18);
    auto* inner = button.getEmbeddedButton();
    ASSERT_NE (inner, nullptr);
    // The embedded button starts 5 pixels above its owner and is 21 high, so it covers rows 0 to
    // 15 of the 18. Rows 16 and 17 stay with the owner.
    EXPECT_EQ (inner->getBounds(), juce::Rectangle<int> (0, -5, 50, 21));
    EXPECT_EQ (inner->findColour (juce::TextButton::buttonColourId).getARGB(), GvtBut::flatKeyColour);
    EXPECT_EQ (inner->findColour (juce::TextButton::buttonOnColourId).getARGB(), GvtBut::flatKeyOnColour);
    EXPECT_EQ (button.pressedTextColour, 0xffffffffu);

    // JUCE delivers a triggered click later through the message loop, hence the wait.
    inner->triggerClick();
    ASSERT_TRUE (testutil::pumpUntil ([&] { return !log.empty(); }));
    // Drains what is still queued, so that a second report of the same click would show up in the
    // count.
    EXPECT_TRUE (testutil::runPendingMessages());
    ASSERT_EQ (log.size(), 1u);
    EXPECT_EQ (log[0], (Click{ 'A', &button, 1111 }));

    // Style 6 stands for the styles that draw themselves and have no inner button.
    EXPECT_EQ (GvtBut ("x", 0, 6, false, 12.0f, 20).getEmbeddedButton(), nullptr);
}

// A listener that closes the owner's dialog, deleting the button it was called from.
struct Closer : public gvtbutListener
{
    std::unique_ptr<GvtBut>* owner = nullptr;
    int calls = 0;
    // Once reset has run, the button is gone while its press is still on the call stack. The code
    // that called this listener must not touch the button or its listener list again.
    void buttonClicked (GvtBut*, int) override
    {
        ++calls;
        owner->reset();
    }
};

TEST (GvtBut, AListenerMayDeleteTheButtonItWasCalledFrom)
{
    std::vector<Click> log;
    Recorder first (log, 'A');
    Closer closer;
    auto button = makeButton (GvtBut::pill);
    // Points at the test's own unique_ptr, so the reset in the callback also empties the local
    // variable that is checked below.
    closer.owner = &button;
    button->addListener (&first);  // called last
    button->addListener (&closer); // called first, deletes the button
    button->press();
    EXPECT_EQ (button, nullptr);
    EXPECT_EQ (closer.calls, 1);
    EXPECT_TRUE (log.empty()) << "the walk ends with the button";
}

// Sends the events through a real window, so that hit testing decides whether the button or its
// embedded button gets them. It is skipped where there is no display.
TEST (GvtBut, WindowMouseReportsAtPressOnly)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    std::vector<Click> log;
    Recorder a (log, 'A');

    auto button = makeButton (GvtBut::imageWithLed, 60, 20);
    button->addListener (&a);
    {
        // The inner scope takes this window down before the flat key gets its own.
        widgettest::OnDesktop desktop (*button);
        // Moves the pointer over the button with nothing held, so that the next event is a fresh
        // press.
        desktop.send (30, 10, false);
        desktop.send (30, 10, true);
        EXPECT_EQ (log.size(), 1u);
        EXPECT_TRUE (button->isPressed());
        desktop.send (200, 100, true); // dragged off
        desktop.send (200, 100, false);
        EXPECT_EQ (log.size(), 1u);
        EXPECT_FALSE (button->isPressed());
    }

    // The flat key clicks on release inside its embedded button; its uncovered bottom two pixels
    // report on press.
    log.clear();
    GvtBut flat ("OK", 1111, GvtBut::flatKey, false, 12.0f, 20);
    flat.addListener (&a);
    flat.setButtonBounds (0, 0, 50, 18);
    widgettest::OnDesktop desktop (flat);
    desktop.send (25, 8, false);
    desktop.send (25, 8, true);
    EXPECT_TRUE (log.empty());
    desktop.send (25, 8, false);
    EXPECT_EQ (log.size(), 1u);
    // Row 17 is below the embedded button, which ends after row 15, so the owner gets the press
    // itself and reports at once.
    desktop.send (25, 17, true);
    EXPECT_EQ (log.size(), 2u);
    desktop.send (25, 17, false);
    EXPECT_EQ (log.size(), 2u);
}
