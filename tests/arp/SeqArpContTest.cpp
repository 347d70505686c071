// The step-sequencer editor: its vertical layout as rows expand, sideways scrolling in line with its
// header, where presses land, and the scroll strip's geometry.

#include "ArpTestSupport.h"

#include "arp/SeqArp_Cont.h"

class StepSequencer : public ArpOnWire
{
protected:
    std::unique_ptr<SeqArp_Cont> make (int width)
    {
        auto panel = std::make_unique<SeqArp_Cont> (*hub);
        panel->setSize (width, panel->getHeight());
        return panel;
    }

    static std::vector<int> entries (const SeqArp_Cont& p)
    {
        std::vector<int> e;
        for (int k = 3; k <= 12; ++k)
            e.push_back (p.layoutEntry (k));
        return e;
    }
};

TEST_F (StepSequencer, LayoutFollowsTheExpandedRow)
{
    auto panel = make (864);
    EXPECT_EQ (entries (*panel), (std::vector<int>{ 34, 36, 330, 350, 370, 390, 430, 450, 490, 510 }));
    EXPECT_EQ (panel->getHeight(), 528);
    EXPECT_EQ (panel->getStepCount(), 48);

    struct Case
    {
        int region;
        std::vector<int> layout;
    } cases[] = {
        { SeqArp_Cont::velocityRegion, { 34, 36, 56, 76, 370, 390, 430, 450, 490, 510 } },
        { SeqArp_Cont::durationRegion, { 34, 36, 56, 76, 96, 116, 430, 450, 490, 510 } },
        { SeqArp_Cont::beatRegion, { 34, 36, 56, 76, 96, 116, 156, 176, 490, 510 } },
    };
    for (const auto& c : cases)
    {
        panel->expandRow (c.region);
        EXPECT_EQ (entries (*panel), c.layout) << c.region;
        EXPECT_EQ (panel->getExpandedRegion(), c.region);
        EXPECT_FALSE (panel->rowOfRegion (c.region)->collapsed);
        EXPECT_EQ (panel->rowOfRegion (c.region)->getHeight(),
                   panel->rowOfRegion (c.region)->getKind().expandedHeight);
    }
}

TEST_F (StepSequencer, RowsScrollInLineWithTheHeader)
{
    auto panel = make (864);
    panel->setStepCount (20);
    panel->setFirstVisibleStep (4);
    EXPECT_EQ (panel->getNoteRow().getX(), -216);
    EXPECT_EQ (panel->getBeatRow().getWidth(), 20 * 54);
    EXPECT_EQ (panel->columnAt (0), 4) << "the header's first cell is step 5";
    EXPECT_EQ (panel->columnAt (15 * 54), 19) << "and its last step 20";

    panel->expandRow (SeqArp_Cont::durationRegion);
    EXPECT_EQ (panel->getDurationRow().getX(), -216) << "expanding keeps the scroll";
    EXPECT_EQ (panel->getNoteRow().getX(), -216);

    panel->setStepCount (24);
    EXPECT_EQ (panel->getFirstVisibleStep(), 0) << "new steps start again at step 0";
    EXPECT_EQ (panel->getExpandedRegion(), SeqArp_Cont::durationRegion) << "the expanded row stays";
}

TEST_F (StepSequencer, PressesExpandTheRowOfTheirBand)
{
    auto panel = make (864);
    panel->setStepCount (8);
    panel->expandRow (SeqArp_Cont::beatRegion);

    panel->pressAt (10, 10); // the header band
    EXPECT_EQ (panel->getExpandedRegion(), SeqArp_Cont::noteRegion);

    const int velocityLabelY = panel->layoutEntry (6) - 10; // the gap where "Velocity:" is drawn
    panel->pressAt (10, velocityLabelY);
    EXPECT_EQ (panel->getExpandedRegion(), SeqArp_Cont::velocityRegion);

    // Right of the last step column, a label gap does nothing.
    panel->pressAt (9 * 54, panel->layoutEntry (8) - 10);
    EXPECT_EQ (panel->getExpandedRegion(), SeqArp_Cont::velocityRegion);

    // A press on a collapsed row reaches the row, whose change message expands it.
    panel->getBeatRow().pressAt (10, 5);
    panel->getBeatRow().dispatchPendingMessages();
    EXPECT_EQ (panel->getExpandedRegion(), SeqArp_Cont::beatRegion);
}

TEST_F (StepSequencer, StripGeometryAndDrag)
{
    auto panel = make (864);
    struct Case
    {
        int steps, thumb, stepPixels;
    } cases[] = { { 24, 576, 36 }, { 48, 288, 18 }, { 16, 864, 0 }, { 60, 288, 18 } };
    for (const auto& c : cases)
    {
        panel->setStepCount (c.steps);
        EXPECT_EQ (panel->thumbWidth(), c.thumb) << c.steps;
        EXPECT_EQ (panel->stripStepPixels(), c.stepPixels) << c.steps;
    }
    // Counts outside 1..48 are held there, for the panel and its rows alike.
    for (const auto& [given, held] : { std::pair (0, 1), std::pair (60, 48), std::pair (-3, 1) })
    {
        panel->setStepCount (given);
        EXPECT_EQ (panel->getStepCount(), held) << given;
        EXPECT_EQ (panel->getNoteRow().getStepCount(), held) << given;
        EXPECT_EQ (panel->getBeatRow().getStepCount(), held) << given;
    }

    // The strip scrolls by the pointer's travel since the press.
    panel->setStepCount (24);
    const int stripY = panel->layoutEntry (12) + 5;
    panel->pressAt (100, stripY);
    panel->dragTo (100 - 216); // counted from step 0 with half the thumb: (-216 + 288) / 36
    EXPECT_EQ (panel->getFirstVisibleStep(), 2);
    panel->dragTo (5000);
    EXPECT_EQ (panel->getFirstVisibleStep(), 8) << "held within the hidden steps";

    // A drag while every step shows does nothing; a panel too narrow for a column does not divide by 0.
    panel->setStepCount (10);
    panel->pressAt (100, stripY);
    panel->dragTo (400);
    EXPECT_EQ (panel->getFirstVisibleStep(), 0);
    auto narrow = make (10);
    narrow->setStepCount (30);
    narrow->pressAt (5, narrow->layoutEntry (12) + 5);
    narrow->dragTo (200);
    EXPECT_EQ (narrow->getFirstVisibleStep(), 0);
}

TEST_F (StepSequencer, PaintsHeaderLabelsAndStrip)
{
    auto panel = make (864);
    panel->setStepCount (20);
    panel->setFirstVisibleStep (4);
    const auto image = testutil::pictureWithProgramLook (*panel);
    testutil::writePictureToBuildFolder (image, "arp_step_sequencer.png");
    EXPECT_EQ (image.getPixelAt (1, 5).getARGB(), SeqArp_Cont::panelColour);
    const int strip = panel->layoutEntry (12);
    const int thumbX = 4 * panel->stripStepPixels() + 2;
    EXPECT_EQ (image.getPixelAt (thumbX + 20, strip + 9).getARGB(), SeqArp_Cont::thumbColour);
    EXPECT_EQ (image.getPixelAt (thumbX - 5 > 0 ? thumbX - 5 : 0, strip + 2).getARGB(),
               SeqArp_Cont::stripBackground);
    // The rows paint their columns: the note row's value box under the header.
    EXPECT_EQ (image.getPixelAt (3, panel->layoutEntry (5) - 2).getARGB(), ArpSeqRow::valueBoxFill);
}
