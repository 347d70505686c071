// The four step rows: what a drag sets and sends, what a collapsed row does, how values are kept and
// clamped, and the column pictures' geometry.

#include "ArpTestSupport.h"

#include "arp/ArpSeq_Beat.h"
#include "arp/ArpSeq_Dur.h"
#include "arp/ArpSeq_Note.h"
#include "arp/ArpSeq_Vel.h"
#include "objects/BlockAccess.h"
#include "objects/ObjMultiClass.h"
#include "support/SetupRecordBuilder.h"

#include <functional>

using namespace arpcontrols;

class ArpStepRows : public ArpOnWire
{
protected:
    // A row as the container leaves it: expanded (or not), with steps, at its height.
    template <typename Row> std::unique_ptr<Row> makeRow (int steps, bool expanded = true)
    {
        auto row = std::make_unique<Row> (*hub);
        row->resetRow();
        const auto& kind = Row::rowKind;
        row->placeRow (0, 0, steps * 54, expanded ? kind.expandedHeight : kind.collapsedHeight);
        row->setStepCount (steps);
        row->collapsed = !expanded;
        return row;
    }
};

TEST_F (ArpStepRows, DragSetsTheValueFromVerticalAndSidewaysTravel)
{
    struct Case
    {
        int dx, dy, expected;
        const char* why;
    } cases[] = {
        { 8, -43, 11, "43 up gives 9.97, 8 right gives 2" },
        { 3, 0, 0, "3 pixels sideways change nothing" },
        { 4, 0, 1, "4 pixels right add one" },
        { -4, 0, -1, "4 pixels left take one" },
        { 0, -2000, 127, "far up stops at the maximum" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (juce::jlimit (
                       -127, 127,
                       ArpSeqRow::dragValue (ArpSeq_Note::rowKind, 0, 100, 150, 100 + c.dx, 150 + c.dy, 294)),
                   c.expected)
            << c.why;

    // Through the row: the drag stores and sends the value.
    auto row = makeRow<ArpSeq_Note> (8);
    setContext (programContext, 0);
    row->pressAt (10, 150);
    const auto sent = sentBy ([&] { row->dragTo (18, 107); });
    EXPECT_EQ (row->getStep (0), 11);
    EXPECT_EQ (sent, command (1, { 1, 0, 6, 0, 34 }, 11));
}

TEST_F (ArpStepRows, StepEditsGoToTheInstrumentOnTheContextsAddress)
{
    // Program context, channel index 3: step 5 of the note row to -12 on MIDI channel 4.
    auto notes = makeRow<ArpSeq_Note> (8);
    setContext (programContext, 3);
    const auto programSent = sentBy ([&] { notes->sendStep (5, -12, true); });
    const std::vector<Bytes> expectedProgram = { cc (4, 110, 1),  cc (4, 111, 0),  cc (4, 112, 6),
                                                 cc (4, 113, 5),  cc (4, 114, 34), cc (4, 118, 63),
                                                 cc (4, 119, 116) };
    EXPECT_EQ (programSent, expectedProgram);
    EXPECT_EQ (notes->getStep (5), -12);

    // Setup context, zone 2: a velocity edit of step 0 to 100 on MIDI channel 1.
    auto velocities = makeRow<ArpSeq_Vel> (8);
    setContext (setupZoneContext, 2);
    const auto zoneSent = sentBy ([&] { velocities->sendStep (0, 100, true); });
    const std::vector<Bytes> expectedZone = { cc (1, 110, 5),  cc (1, 111, 2),  cc (1, 112, 5),
                                              cc (1, 113, 0),  cc (1, 114, 35), cc (1, 118, 64),
                                              cc (1, 119, 100) };
    EXPECT_EQ (zoneSent, expectedZone);

    // Each row sends its own sub-parameter.
    setContext (programContext, 0);
    auto durations = makeRow<ArpSeq_Dur> (4);
    auto beats = makeRow<ArpSeq_Beat> (4);
    EXPECT_EQ (sentBy ([&] { durations->sendStep (1, 50, true); }), command (1, { 1, 0, 6, 1, 36 }, 50));
    EXPECT_EQ (sentBy ([&] { beats->sendStep (2, 16, true); }), command (1, { 1, 0, 6, 2, 37 }, 16));
}

// A step sent for a setup zone lies in the zone's arpeggiator in the setup edit buffer as well: the
// page shown again from the buffer, the edit sent after a select and a WRITE carry it. Its place is
// counted from the arpeggiator base the record was laid out with (16 steps: notes from A + 52,
// velocities from A + 16 + 58, durations from A + 32 + 64, beats from A + 48 + 74).
TEST_F (ArpStepRows, AStepSentForASetupZoneIsKeptInTheZonesArpeggiator)
{
    testutil::ZoneDescription stepZone;
    stepZone.stepSequence = true;
    const auto setup = testutil::buildSetup ("Arp Split", { {}, stepZone, {} });
    auto& buffer = hub->getSetupEdit();
    buffer.loadRecord (setup.record);
    ASSERT_EQ (buffer.indexZones(), 3);
    constexpr int zone = 1;
    const int a = setup.zones[(size_t) zone].arpBase;

    const auto bufferByte = [&buffer] (int at)
    {
        juce::MemoryBlock block;
        buffer.getZoneBlock (zone, block);
        return readBlockByte (block, at);
    };
    struct Case
    {
        std::function<std::unique_ptr<ArpSeqRow>()> row;
        int step, value, byte;
        const char* why;
    };
    const Case cases[] = {
        { [this] { return makeRow<ArpSeq_Note> (16); }, 2, -12, a + 52 + 2, "a note, below 0" },
        { [this] { return makeRow<ArpSeq_Vel> (16); }, 3, 100, a + 16 + 58 + 3, "a velocity" },
        { [this] { return makeRow<ArpSeq_Dur> (16); }, 15, 77, a + 32 + 64 + 15, "the last step's duration" },
        { [this] { return makeRow<ArpSeq_Beat> (16); }, 0, 8, a + 48 + 74, "the first step's beat" },
    };
    juce::MemoryBlock otherBefore;
    buffer.getZoneBlock (0, otherBefore);
    setContext (setupZoneContext, zone);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // A request for the zone went out before the step: its answer holds the step from before.
        buffer.noteRequest (zone);
        const auto before = buffer.getZone (zone)->getBlock();
        c.row()->sendStep (c.step, c.value, true);
        EXPECT_EQ (bufferByte (c.byte) & 0xff, c.value & 0xff);
        EXPECT_FALSE (buffer.takeAnswer (zone)) << "the answer from before the step is not stored";
        juce::MemoryBlock after;
        buffer.getZoneBlock (zone, after);
        int changed = 0;
        for (size_t i = 0; i < after.getSize(); ++i)
            changed += after[i] != before[i] ? 1 : 0;
        EXPECT_EQ (changed, 1) << "the step's byte alone";
    }
    juce::MemoryBlock other;
    buffer.getZoneBlock (0, other);
    EXPECT_EQ (other, otherBefore) << "another zone keeps its bytes";
}

TEST_F (ArpStepRows, ACollapsedRowOnlyAsksToBeExpanded)
{
    auto row = makeRow<ArpSeq_Vel> (8, false);
    int changes = 0;
    struct Counter : juce::ChangeListener
    {
        int& n;
        explicit Counter (int& count)
            : n (count)
        {
        }
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++n; }
    } counter (changes);
    row->addChangeListener (&counter);

    const auto sent = sentBy (
        [&]
        {
            row->pressAt (60, 10);
            row->dragTo (60, -200);
            row->dispatchPendingMessages();
        });
    EXPECT_TRUE (sent.empty()) << "a collapsed row sends nothing";
    EXPECT_EQ (row->getStep (1), 0);
    EXPECT_EQ (changes, 1);

    // A press right of the last step starts no drag on an expanded row.
    auto expanded = makeRow<ArpSeq_Note> (2);
    expanded->pressAt (3 * 54, 100);
    EXPECT_FALSE (expanded->isDragging());
    EXPECT_EQ (expanded->columnAt (2 * 54 - 1), 1);
    EXPECT_EQ (expanded->columnAt (-5), 0);
}

TEST_F (ArpStepRows, LoadingClampsAndKeepsWhatTheArrayDoesNotGive)
{
    auto notes = makeRow<ArpSeq_Note> (4);
    notes->loadSteps (3, { -128, 127, 5 });
    EXPECT_EQ (notes->getStep (0), -127) << "-128 shows as -127";
    EXPECT_EQ (notes->getStep (1), 127);

    auto beats = makeRow<ArpSeq_Beat> (4);
    beats->loadSteps (1, { 0 });
    EXPECT_EQ (beats->getStep (0), 1);
    EXPECT_EQ (beats->valueText (beats->getStep (0)), "1/1");

    // 60 steps: held to 48 columns and 48 stored values, as Number Steps shows them.
    auto durations = makeRow<ArpSeq_Dur> (4);
    juce::Array<int> sixty;
    for (int i = 0; i < 60; ++i)
        sixty.add (i + 1);
    durations->loadSteps (60, sixty);
    EXPECT_EQ (durations->getStepCount(), 48);
    EXPECT_EQ (durations->getStep (47), 48);
    EXPECT_EQ (durations->getStep (48), 0) << "nothing stored past the columns";

    // More steps than the array holds: only the given ones change.
    durations->loadSteps (60, { 9, 8 });
    EXPECT_EQ (durations->getStep (0), 9);
    EXPECT_EQ (durations->getStep (2), 3);

    // 255 steps (a count byte's largest) and 0: held to 48 and 1, read without leaving the arrays.
    juce::Array<int> many;
    for (int i = 0; i < 255; ++i)
        many.add (i % 100);
    durations->loadSteps (255, many);
    EXPECT_EQ (durations->getStepCount(), 48);
    EXPECT_EQ (durations->getStep (47), 47);
    EXPECT_EQ (durations->getStep (300), 0) << "beyond the arrays reads 0";
    durations->loadSteps (0, {});
    EXPECT_EQ (durations->getStepCount(), 1);
}

TEST_F (ArpStepRows, ColumnPicturesFollowTheValue)
{
    const std::tuple<int, int, int> beatBoxes[] = {
        { 16, 24, 6 }, { 1, 0, 54 }, { 2, 0, 54 }, { 3, 0, 54 }, { 64, 26, 1 }
    };
    for (const auto& [value, x, width] : beatBoxes)
    {
        const auto box = ArpSeq_Beat::indicatorBox (value, 314);
        EXPECT_EQ (box.getX(), x) << value;
        EXPECT_EQ (box.getWidth(), width) << value;
    }
    EXPECT_FLOAT_EQ (ArpSeq_Dur::ellipseWidth (0), 2.0f);
    EXPECT_FLOAT_EQ (ArpSeq_Dur::ellipseWidth (50), 28.0f);
    EXPECT_FLOAT_EQ (ArpSeq_Dur::ellipseWidth (100), 50.0f);
    EXPECT_EQ (ArpSeq_Note::markerTop (127, 294), 0) << "the top for 127";
    EXPECT_EQ (ArpSeq_Note::markerTop (-127, 294), 262) << "just above the value box for -127";

    // The note row's picture: a marker at its place, the value box at the bottom.
    auto notes = makeRow<ArpSeq_Note> (2);
    notes->loadSteps (2, { 127, -127 });
    const auto image = testutil::pictureWithProgramLook (*notes);
    testutil::writePictureToBuildFolder (image, "arp_note_row.png");
    EXPECT_EQ (image.getPixelAt (20, 5).getARGB(), ArpSeqRow::markFill) << "marker of 127 at the top";
    EXPECT_EQ (image.getPixelAt (54 + 20, 268).getARGB(), ArpSeqRow::markFill) << "marker of -127 low";
    EXPECT_EQ (image.getPixelAt (54 + 20, 100).getARGB(), ArpSeqRow::columnFill);
    EXPECT_EQ (image.getPixelAt (3, 294 - 2).getARGB(), ArpSeqRow::valueBoxFill);
}
