// The front-panel controls: the controller each knob and switch is bound to, what reaches the
// instrument and the channel miniatures, and the page's layout.

#include "PanelsOnWire.h"

#include "look/FeelAndLook.h"
#include "look/GvtResor.h"
#include "panels/kontrols.h"
#include "support/PictureSheet.h"
#include "widgets/ChannelCntrClass.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtCont.h"
#include "widgets/WidgetTestSupport.h"

namespace
{
// The position of controller cc of a channel (0-15).
int positionOf (int channel, int cc)
{
    return 256 + channel * 128 + cc;
}
} // namespace

TEST (kontrolsRules, EachControlShowsInItsSlotOfTheChannelDisplay)
{
    const struct
    {
        int channel, cc, slot;
    } cases[] = {
        { 0, 19, 0 },   { 0, 23, 4 },   { 0, 4, 5 },   { 0, 7, 8 },   { 0, 24, 14 }, // knobs
        { 0, 31, 30 },  { 0, 36, 34 },  { 0, 8, 35 },  { 0, 13, 40 }, { 0, 37, 44 }, // switches
        { 3, 14, 9 },   { 3, 15, 10 },  { 3, 16, 11 }, // bound twice: the knob's slot comes first
        { 15, 18, 13 }, { 15, 17, 12 }, { 0, 12, 39 }, { 0, 35, -1 }, { 0, 1, -1 },
        { 0, 0, -1 },   { 0, 64, -1 }, // bound to nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ (kontrols::slotForPosition (c.channel, positionOf (c.channel, c.cc)), c.slot)
            << "channel " << c.channel << " cc " << c.cc;
    EXPECT_EQ (kontrols::slotForPosition (0, 11), -1) << "a program position";
    EXPECT_EQ (kontrols::slotForPosition (2, positionOf (1, 19)), -1) << "another channel's controller";
}

TEST (kontrolsRules, TheDisplayRowsEndAboveTheFootBarMovingAsLittleAsNeeded)
{
    // The foot bar covers a page's last 4 rows: the fourth row (79 high) ends at most at h - 4.
    const struct
    {
        int height, firstY, step;
        const char* why;
    } cases[] = {
        { 714, 368, 82, "room to spare: the design's place" },
        { 701, 368, 82, "the lowest height that keeps it: 4 + 368 + 3 x 82 + 79 = 697" },
        { 700, 367, 82, "one pixel short: the rows rise one pixel" },
        { 690, 360, 81, "risen to the block, then the rows close up" },
        { 684, 360, 79, "content of 1024 x 768: risen to the block and touching" },
        { 683, 359, 79, "then over the block's empty bottom edge" },
        { 680, 356, 79, "four pixels higher" },
        { 676, 352, 79, "the window opened at 1024 x 768: flush under the last switches" },
        { 675, 352, 79, "never over a switch" },
        { 400, 352, 79, "never over a switch, never overlapping" },
    };
    for (const auto& c : cases)
    {
        const auto rows = kontrols::displayRowsFor (c.height);
        EXPECT_EQ (rows.firstY, c.firstY) << c.why;
        EXPECT_EQ (rows.step, c.step) << c.why;
    }

    // Down to a page of 676, the fourth row ends at h - 4 or keeps its place (4 + 368 + 3 x 82 +
    // 79 = 697), up to 2 pixels higher where the rows close up by whole pixels over three gaps;
    // the rows never overlap nor reach above the last switches (4 + 352).
    for (int height = 676; height <= 760; ++height)
    {
        const auto rows = kontrols::displayRowsFor (height);
        const int lastBottom = 4 + rows.firstY + 3 * rows.step + 79;
        EXPECT_LE (lastBottom, juce::jmin (697, height - 4)) << height;
        EXPECT_GE (lastBottom, juce::jmin (697, height - 4) - 2) << height;
        EXPECT_GE (rows.step, 79) << height;
        EXPECT_GE (rows.firstY, 352) << height;
    }
}

class FrontPanel : public PanelsOnWire
{
protected:
    void SetUp() override
    {
        PanelsOnWire::SetUp();
        panel = std::make_unique<kontrols> (*processor, look, &images);
        panel->selectChannel (0);
        panel->layOut (0, 64, 1024, 714);
        panel->showPanel();
        panel->refreshAllChannels();
    }

    void TearDown() override
    {
        panel.reset();
        PanelsOnWire::TearDown();
    }

    // Turns a knob by dragging it up by `pixels` (a value step per two pixels).
    void turn (GvtCont& knob, int pixels)
    {
        knob.pressAt (20, 40);
        knob.dragTo (20, 40 - pixels);
        knob.releaseAt (20, 40 - pixels);
    }

    FeelAndLook look;
    GvtResor images;
    std::unique_ptr<kontrols> panel;
};

TEST_F (FrontPanel, KnobZeroOnChannelFiveSendsItsControllerOnChannelFive)
{
    panel->getChannelButton (4)->press();
    EXPECT_EQ (panel->getShownChannel(), 4);
    EXPECT_TRUE (panel->getChannelButton (4)->getToggleState());
    EXPECT_FALSE (panel->getChannelButton (0)->getToggleState());

    auto& knob = *panel->getKnob (0);
    const auto sent = sentBy ([&] { turn (knob, 40); });
    EXPECT_EQ (sent, std::vector<Bytes> ({ controller (5, 19, 20) }));
    EXPECT_EQ (knob.getValue(), 20);
    EXPECT_EQ (panel->getChannelDisplay (4)->getSlot (0), 20);
    EXPECT_EQ (hub().getParameterValue (positionOf (4, 19)), 20);
    EXPECT_EQ (panel->getChannelDisplay (0)->getSlot (0), 0) << "channel 1 keeps its value";

    // The change comes back through the hub's queue: the same value again, nothing moves.
    const auto events = hub().takeParameterEvents();
    ASSERT_EQ (events.size(), 1);
    panel->updateParameter (positionOf (4, 19), 20);
    EXPECT_EQ (knob.getValue(), 20);
    EXPECT_EQ (panel->getChannelDisplay (4)->getSlot (0), 20);

    // A switch toggles between 0 and 127 on its own controller.
    EXPECT_EQ (sentBy ([&] { panel->getSwitch (4)->pressAt (10, 10); }),
               std::vector<Bytes> ({ controller (5, 36, 127) }));
    EXPECT_EQ (panel->getSwitch (4)->getValue(), 127);
    EXPECT_EQ (panel->getChannelDisplay (4)->getSlot (34), 127);
}

TEST_F (FrontPanel, ControllersOfAHiddenChannelMoveOnlyItsDisplay)
{
    panel->selectChannel (2);
    panel->updateParameter (positionOf (7, 19), 99);
    EXPECT_EQ (panel->getChannelDisplay (7)->getSlot (0), 99);
    EXPECT_EQ (panel->getKnob (0)->getValue(), 0) << "the knobs show channel 3";

    // Controller 14 is knob 9 and switch 11: both move on the shown channel, slots 9 and 41.
    panel->updateParameter (positionOf (2, 14), 77);
    EXPECT_EQ (panel->getKnob (9)->getValue(), 77);
    EXPECT_EQ (panel->getSwitch (11)->getValue(), 77);
    EXPECT_EQ (panel->getChannelDisplay (2)->getSlot (9), 77);
    EXPECT_EQ (panel->getChannelDisplay (2)->getSlot (41), 77);
    // On a hidden channel only slot 9.
    panel->updateParameter (positionOf (5, 14), 66);
    EXPECT_EQ (panel->getChannelDisplay (5)->getSlot (9), 66);
    EXPECT_EQ (panel->getChannelDisplay (5)->getSlot (41), 0);

    // Positions bound to nothing change nothing.
    for (int position : { positionOf (2, 35), positionOf (2, 1), 2 * 16 + 11, 2305, -4, 99999 })
        panel->updateParameter (position, 55);
    for (int i = 0; i < kontrols::numControls; ++i)
    {
        EXPECT_NE (panel->getKnob (i)->getValue(), 55) << i;
        EXPECT_NE (panel->getSwitch (i)->getValue(), 55) << i;
    }
}

TEST_F (FrontPanel, ChoosingAChannelShowsItsStoredValuesAndBindsTheControls)
{
    hub().storeParameterValue (positionOf (9, 24), 101);
    hub().storeParameterValue (positionOf (9, 8), 127);
    testutil::ChangeCounter unused (*panel);
    panel->getChannelDisplay (9)->mouseDown (widgettest::mouseAt (*panel->getChannelDisplay (9), 5, 5));
    panel->getChannelDisplay (9)->dispatchPendingMessages();
    EXPECT_EQ (panel->getShownChannel(), 9) << "a click on a channel display chooses it";
    EXPECT_EQ (panel->getKnob (14)->getValue(), 101);
    EXPECT_EQ (panel->getKnob (14)->getValueText(), "101");
    EXPECT_EQ (panel->getSwitch (5)->getValue(), 127);
    EXPECT_EQ (sentBy ([&] { turn (*panel->getKnob (14), -10); }),
               std::vector<Bytes> ({ controller (10, 24, 96) }));
}

TEST_F (FrontPanel, WheelsOfChannelsOutsideTheRangeAreIgnored)
{
    panel->setPitchWheel (3, 100);
    panel->setModWheel (3, 20);
    EXPECT_EQ (panel->getChannelDisplay (3)->getPitchWheel(), 100);
    EXPECT_EQ (panel->getChannelDisplay (3)->getModWheel(), 20);
    for (int channel : { -1, 16, 1000 })
    {
        panel->setPitchWheel (channel, 5);
        panel->setModWheel (channel, 5);
    }
    for (int k = 0; k < 16; ++k)
        EXPECT_NE (panel->getChannelDisplay (k)->getPitchWheel(), 5) << k;
}

TEST_F (FrontPanel, LayoutCentresTheDesignColumnAndParksWhenHidden)
{
    const struct
    {
        int width, margin;
    } widths[] = { { 1024, 37 }, { 950, 0 }, { 949, 0 }, { 948, -1 }, { 900, -25 } };
    for (const auto& w : widths)
    {
        panel->layOut (0, 64, w.width, 714);
        EXPECT_EQ (panel->getMargin(), w.margin) << w.width;
        EXPECT_EQ (panel->getKnob (0)->getBounds(), juce::Rectangle<int> (60 + w.margin, 32, 80, 56))
            << w.width;
        EXPECT_EQ (panel->getSwitch (14)->getBounds(), juce::Rectangle<int> (435 + w.margin, 330, 50, 26))
            << w.width;
        EXPECT_EQ (panel->getChannelButton (7)->getBounds().getPosition(),
                   juce::Point<int> (w.margin + 800, 88));
        EXPECT_EQ (panel->getChannelDisplay (13)->getBounds(),
                   juce::Rectangle<int> (w.margin - 8 + 244, 4 + 368 + 246, 240, 79));
    }
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 64, 900, 714));

    auto& page = hub();
    page.currentPage = 113;
    panel->showPanel();
    EXPECT_EQ (page.currentPage, 111);
    EXPECT_EQ (page.previousPage, 113);
    panel->hidePanel();
    EXPECT_FALSE (panel->isVisible());
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (-2000, -2000, 50, 50));
    panel->restorePanel();
    EXPECT_TRUE (panel->isVisible());
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 64, 900, 714));
}

TEST_F (FrontPanel, OnAShortPageTheDisplaysEndAboveTheFootBarAndOnATallOneKeepTheirPlaces)
{
    const struct
    {
        int height, lastRowY;
        const char* why;
    } cases[] = {
        { 676, 4 + 352 + 3 * 79, "the window opened at 1024 x 768: the last row ends at 672" },
        { 680, 4 + 356 + 3 * 79, "ends at 676" },
        { 714, 4 + 368 + 3 * 82, "room to spare: the rows keep their places" },
    };
    for (const auto& c : cases)
    {
        panel->layOut (0, 64, 1024, c.height);
        for (int k = 12; k < 16; ++k)
        {
            const auto display = panel->getChannelDisplay (k)->getBounds();
            EXPECT_EQ (display.getY(), c.lastRowY) << c.why << ", channel " << k + 1;
            EXPECT_LE (display.getBottom(), c.height - 4) << c.why << ", channel " << k + 1;
        }
        // The first row starts under the last row of switches.
        EXPECT_GE (panel->getChannelDisplay (0)->getY(), panel->getSwitch (14)->getBottom()) << c.why;
    }
}

TEST_F (FrontPanel, PictureShowsTheControlBlockTheChannelBoxAndTheDisplays)
{
    panel->setBounds (0, 0, 1024, 714);
    panel->getChannelButton (2)->press();
    turn (*panel->getKnob (6), 120);
    panel->getSwitch (1)->pressAt (10, 10);
    const auto image = testutil::drawWithProgramLook ([&] { return widgettest::render (*panel); });
    ASSERT_TRUE (testutil::writePictureToBuildFolder (image, "panels_front_panel.png").existsAsFile());

    const int m = panel->getMargin(), top = panel->getTop();
    const auto at = [&image] (int x, int y) { return image.getPixelAt (x, y); };
    // A knob's cell: dark frame around the block colour.
    const auto cell = panel->getKnob (0)->getBounds();
    EXPECT_EQ (at (cell.getX() + 2, cell.getY() + 10), juce::Colour (kontrols::cellColour));
    // The channel box is dark, with a light bar on its left edge.
    const auto box = panel->channelBoxArea();
    EXPECT_EQ (box, juce::Rectangle<int> (m + 600, top + 24, 270, 210));
    EXPECT_EQ (at (box.getX() + 10, box.getBottom() - 5), juce::Colour (kontrols::boxColour));
    EXPECT_GT (at (box.getX() + 1, box.getCentreY()).getBrightness(), 0.8f);
    // The block's titles: white "CONTROL" in the dark strip above the knobs.
    bool title = false;
    for (int x = m + 250; x < m + 330; ++x)
        title = title || at (x, top + 11).getBrightness() > 0.9f;
    EXPECT_TRUE (title);
    // The displays lie below the block.
    const auto display = panel->getChannelDisplay (0)->getBounds();
    EXPECT_NE (at (display.getCentreX(), display.getCentreY()), at (m + 10, top + 200));
}
