// The arpeggiator page: which controls each mode layout shows in each context, the rules by which a
// control shows another, what the page sends and asks for, what it tells its owner, and its picture.

#include "ArpTestSupport.h"

#include "arp/Arp_Cont.h"
#include "arp/SeqArp_Cont.h"
#include "objects/ObjMultiClass.h"
#include "support/SetupRecordBuilder.h"
#include "widgets/GvtBut.h"
#include "widgets/LscrollClass.h"
#include "widgets/ZoneKeyClass.h"

#include <set>

using namespace arpcontrols;
using testutil::ArpRecordBuilder;

// Checks one arpeggiator page from both ends: record blocks go in through loadFromObjectData, user
// actions go in through the controls, and the tests compare visibility, values, sent messages and
// pixels. The helpers build a page for a context, make records with known bytes and list the
// visible controls. Control changes travel as queued change messages, so a test that acts as the
// user must call deliver before it looks at what the page did in response. The editing context is
// shared through the hub, not owned by a page, so making a second page changes it for the first
// one too.
class ArpPage : public ArpOnWire
{
protected:
    // The context is set before the page is made because the constructor already picks controls by
    // it: with no block loaded, a program page shows State and Mode, a zone page State and Sync
    // To.
    std::unique_ptr<Arp_Cont> makePage (int context, int index)
    {
        setContext (context, index);
        auto page = std::make_unique<Arp_Cont> (*hub);
        page->setSize (980, 650);
        return page;
    }

    // Collects indices by each control's own visibility flag. Position is not considered, so a
    // control placed outside the page still counts as shown. Index 0 is skipped, so these sets say
    // nothing about it.
    static std::set<int> shownControls (const Arp_Cont& page)
    {
        std::set<int> shown;
        for (int i = 1; i < count; ++i)
            if (page.getControl (i).isVisible())
                shown.insert (i);
        return shown;
    }

    // The three arguments choose which partner controls appear. Shift mode 0 gives Amount and Play
    // Order, 1 gives Shift Pattern; velocity 5 gives Fixed Velocity, 6 gives Velocity Pattern;
    // duration mode 0 gives Duration, 1 gives Duration Pattern. The tempo word counts hundredths,
    // so 12000 is 120.00, well above the System range that would hide Fraction.
    static ArpRecordBuilder classic (int shiftModeValue, int velocityValue, int durationModeValue)
    {
        return std::move (ArpRecordBuilder()
                              .classic()
                              .byte (26, shiftModeValue)
                              .byte (18, velocityValue)
                              .byte (37, durationModeValue)
                              .tempoWord (12000));
    }

    // Notes repeat after twelve steps, so step 13 holds 1, while the other rows are constant. n is
    // not limited here: counts of 0 or above 48 go into the record as they are, which the clamping
    // tests rely on.
    static ArpRecordBuilder steps (int n)
    {
        std::vector<int> notes, velocities, durations, beats;
        for (int i = 0; i < n; ++i)
        {
            notes.push_back (i % 12);
            velocities.push_back (100);
            durations.push_back (50);
            beats.push_back (16);
        }
        return std::move (ArpRecordBuilder().steps (notes, velocities, durations, beats).tempoWord (12000));
    }

    // Runs the change messages the page and its children have waiting.
    static void deliver (Arp_Cont& page)
    {
        // The children go first and the page last. A child's message makes the page react and
        // possibly post a message of its own, and that one then still reaches the page's listeners
        // within the same call.
        for (int i = 0; i < count; ++i)
            page.getControl (i).dispatchPendingMessages();
        page.getKeyRangeView().dispatchPendingMessages();
        page.getStepScrollBar().dispatchPendingMessages();
        page.dispatchPendingMessages();
    }
};

TEST_F (ArpPage, ModeLayoutsShowTheirControlsInTheProgramContext)
{
    auto page = makePage (programContext, 2);
    // The sets are compared whole, so a control that appears without being expected fails the test
    // just like a missing one.
    EXPECT_EQ (shownControls (*page), (std::set<int>{ state, mode })) << "before the first block";
    EXPECT_TRUE (page->getPresetDisplay().isVisible());
    EXPECT_TRUE (page->getExitButton().isVisible());

    page->loadFromObjectData (classic (0, 5, 0).block());
    EXPECT_EQ (shownControls (*page),
               (std::set<int>{ keyZoneLow, keyZoneHigh, state, latch, limitOption, tempo, fraction, syncType,
                               beats, shiftLimit, shiftMode, velocity, durationMode, playOrder, amount,
                               fixedVelocity, duration, mode }));
    EXPECT_TRUE (page->getKeyRangeView().isVisible());
    EXPECT_FALSE (page->getStepSequencer().isVisible());
    EXPECT_LT (page->getControl (syncType).getX(), 0) << "Sync Type lies outside the page here";

    // Flips the three partner choices at once: Amount, Play Order, Fixed Velocity and Duration
    // give way to the three pattern controls.
    page->loadFromObjectData (classic (1, 6, 1).block());
    EXPECT_EQ (shownControls (*page),
               (std::set<int>{ keyZoneLow, keyZoneHigh, state, latch, limitOption, tempo, fraction, syncType,
                               beats, shiftLimit, shiftMode, velocity, durationMode, shiftPattern,
                               velocityPattern, durationPattern, mode }));

    page->loadFromObjectData (steps (8).block());
    EXPECT_EQ (shownControls (*page), (std::set<int>{ keyZoneLow, keyZoneHigh, state, latch, limitOption,
                                                      tempo, fraction, syncType, numberSteps, mode }));
    EXPECT_TRUE (page->getStepSequencer().isVisible());

    // Byte 41 is the mode. 0x80 is neither Classic nor Step Sequencer, so the page falls back to
    // Mode alone, from which the user can still choose a layout.
    page->loadFromObjectData (ArpRecordBuilder().byte (41, 0x80).block());
    EXPECT_EQ (shownControls (*page), (std::set<int>{ mode }));
    EXPECT_FALSE (page->getKeyRangeView().isVisible());
    EXPECT_FALSE (page->getStepSequencer().isVisible());
    EXPECT_FALSE (page->getStepScrollBar().isVisible());
}

TEST_F (ArpPage, TheSetupContextNeverShowsModeAndAlwaysSyncTo)
{
    auto page = makePage (setupZoneContext, 4);
    EXPECT_EQ (shownControls (*page), (std::set<int>{ state, syncTo }));
    EXPECT_TRUE (page->getControl (mode).readOnly);
    EXPECT_TRUE (page->getControl (numberSteps).readOnly);

    // A tempo word of 1000 is 10.00, below 20 and therefore System. In the program context this
    // would hide Fraction, so the value tells the two contexts apart.
    page->loadFromObjectData (classic (0, 0, 0).tempoWord (1000).block());
    const auto classicShown = shownControls (*page);
    EXPECT_EQ (classicShown.count (mode), 0u);
    EXPECT_EQ (classicShown.count (syncTo), 1u);
    EXPECT_EQ (classicShown.count (syncType), 1u);
    EXPECT_EQ (classicShown.count (fraction), 1u) << "only the program context hides Fraction for System";
    EXPECT_FALSE (page->getLocalBounds().intersects (page->getControl (tempo).getBounds()))
        << "Tempo lies outside the page";
    EXPECT_FALSE (page->getLocalBounds().intersects (page->getControl (fraction).getBounds()));
    // The reverse of the program context: here Sync Type has a place on the page, while Tempo and
    // Fraction keep their visibility flags but are moved off it.
    EXPECT_TRUE (page->getLocalBounds().contains (page->getControl (syncType).getBounds()));

    page->loadFromObjectData (steps (4).block());
    EXPECT_EQ (shownControls (*page).count (mode), 0u);
    EXPECT_EQ (shownControls (*page).count (syncTo), 1u);
}

TEST_F (ArpPage, ControlsShowTheirPartners)
{
    auto page = makePage (programContext, 0);
    // Shift mode 1 loads the pattern variant, so Play Order starts hidden and the later check can
    // tell a layout change from a partner change.
    page->loadFromObjectData (classic (1, 0, 0).block());
    EXPECT_FALSE (page->getControl (playOrder).isVisible());

    // The user turns Shift Mode to 0: Amount comes back, Play Order waits for the next layout.
    page->getControl (shiftMode).setValueFromUser (0);
    deliver (*page);
    EXPECT_TRUE (page->getControl (amount).isVisible());
    EXPECT_FALSE (page->getControl (shiftPattern).isVisible());
    // Changing a control by hand only swaps its direct partners. Play Order is decided when a
    // block is laid out, so it stays hidden although Shift Mode is now 0.
    EXPECT_FALSE (page->getControl (playOrder).isVisible());

    // 7 is neither 5 (Fixed Velocity) nor 6 (Velocity Pattern), so both partners must be hidden.
    page->getControl (velocity).setValueFromUser (7);
    deliver (*page);
    EXPECT_FALSE (page->getControl (fixedVelocity).isVisible());
    EXPECT_FALSE (page->getControl (velocityPattern).isVisible());

    page->getControl (durationMode).setValueFromUser (1);
    deliver (*page);
    EXPECT_FALSE (page->getControl (duration).isVisible());
    EXPECT_TRUE (page->getControl (durationPattern).isVisible());

    // 19 and 20 are the two sides of the limit: below 20 the tempo reads as System, from 20 on it
    // is a number with a fraction.
    page->getControl (tempo).setValueFromUser (19);
    deliver (*page);
    EXPECT_FALSE (page->getControl (fraction).isVisible()) << "System tempo has no fraction";
    page->getControl (tempo).setValueFromUser (20);
    deliver (*page);
    EXPECT_TRUE (page->getControl (fraction).isVisible());
}

TEST_F (ArpPage, AStepSequenceFillsTheRowsAndPlacesTheScrollBar)
{
    auto page = makePage (programContext, 0);
    page->loadFromObjectData (steps (16).block());
    EXPECT_EQ (page->getStepSequencer().getBounds(), juce::Rectangle<int> (14, 130, 864, 490));
    EXPECT_FALSE (page->getStepScrollBar().isVisible()) << "16 steps fit";

    page->loadFromObjectData (steps (17).block());
    auto& bar = page->getStepScrollBar();
    EXPECT_TRUE (bar.isVisible());
    // The bar counts first visible steps, not steps: 17 steps less the 16 that fit leaves one
    // position to move to.
    EXPECT_EQ (bar.maximum, 1);
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (14, 630, 864, 30));
    // Step indices start at 0, so 13 is the fourteenth step, with note 13 % 12 = 1, and index 16
    // below is the last of the 17.
    EXPECT_EQ (page->getStepSequencer().getNoteRow().getStep (13), 1);
    EXPECT_EQ (page->getStepSequencer().getBeatRow().getStep (16), 16);

    // Moving the bar only queues a message; the sequencer scrolls once deliver has passed it to
    // the page.
    bar.setPosition (1);
    deliver (*page);
    EXPECT_EQ (page->getStepSequencer().getFirstVisibleStep(), 1);

    // 60 steps: the control, the rows and the sequencer all hold 48.
    page->loadFromObjectData (steps (60).block());
    EXPECT_EQ (page->getControl (numberSteps).getValue(), 48);
    EXPECT_EQ (page->getStepSequencer().getStepCount(), 48);
    EXPECT_EQ (bar.maximum, 32);

    // A step-sequencer record too short for its count changes the controls only.
    page->loadFromObjectData (ArpRecordBuilder().byte (41, 1).byte (13, 32).truncate (45).block());
    // Beats is read from byte 13, which lies before the cut at 45 bytes, so it takes the new
    // value. The rows keep the 48 steps of the block loaded before.
    EXPECT_EQ (page->getControl (beats).getValue(), 32);
    EXPECT_EQ (page->getStepSequencer().getStepCount(), 48);
    EXPECT_TRUE (page->getStepSequencer().isVisible());
}

TEST_F (ArpPage, OneStepCountHeldTo1To48ForTheControlTheRowsAndTheSequencer)
{
    struct Case
    {
        int inRecord, shown;
    };
    const Case cases[] = {
        { 0, 1 }, { 1, 1 }, { 17, 17 }, { 48, 48 }, { 60, 48 }, { 255, 48 },
    };
    // One page serves the whole table, so each load must also replace the count left by the case
    // before it.
    auto page = makePage (programContext, 0);
    auto& sequencer = page->getStepSequencer();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.inRecord);
        page->loadFromObjectData (steps (c.inRecord).block());
        EXPECT_EQ (page->getControl (numberSteps).getValue(), c.shown);
        EXPECT_EQ (sequencer.getStepCount(), c.shown);
        // The rows have different types; the casts give the list a single element type, the shared
        // base ArpSeqRow.
        for (const ArpSeqRow* row : { static_cast<ArpSeqRow*> (&sequencer.getNoteRow()),
                                      static_cast<ArpSeqRow*> (&sequencer.getVelocityRow()),
                                      static_cast<ArpSeqRow*> (&sequencer.getDurationRow()),
                                      static_cast<ArpSeqRow*> (&sequencer.getBeatRow()) })
            EXPECT_EQ (row->getStepCount(), c.shown);
        // The scroll bar reaches the last shown step and no further.
        EXPECT_EQ (page->getStepScrollBar().isVisible(), c.shown > Arp_Cont::visibleSteps);
        // The maximum is only compared while the bar is in use. For example, 48 steps give 48 - 16
        // = 32.
        if (c.shown > Arp_Cont::visibleSteps)
            EXPECT_EQ (page->getStepScrollBar().maximum, c.shown - Arp_Cont::visibleSteps);
    }
}

TEST_F (ArpPage, AnEmptyBlockClampsEveryControl)
{
    auto page = makePage (programContext, 0);
    // An empty block must load without failing: missing bytes count as 0 and each control then
    // applies its own range, so Beats, Duration and Fixed Velocity rise to 1 while Amount may stay
    // at 0.
    page->loadFromObjectData ({});
    EXPECT_EQ (page->getControl (beats).getValue(), 1);
    EXPECT_EQ (page->getControl (duration).getValue(), 1);
    EXPECT_EQ (page->getControl (fixedVelocity).getValue(), 1);
    EXPECT_EQ (page->getControl (tempo).getValueText(), "System");
    EXPECT_EQ (page->getControl (mode).getValue(), modeClassic);
    EXPECT_TRUE (page->getControl (beats).isVisible()) << "the Classic layout";
    EXPECT_EQ (page->getControl (amount).getValue(), 0);
    // Byte 21 is read as signed, so 0x80 is -128 and is held at the lower limit of -88. Read as
    // unsigned it would be 128 and end up at the other end.
    page->loadFromObjectData (ArpRecordBuilder().byte (21, 0x80).block());
    EXPECT_EQ (page->getControl (amount).getValue(), -88) << "-128 clamped";
}

TEST_F (ArpPage, EditsAndRequestsReachTheInstrument)
{
    // Index 3 is zero-based: commands go out on channel 4, while the request carries the 3 itself.
    auto page = makePage (programContext, 3);
    page->loadFromObjectData (classic (0, 0, 0).block());

    // Choosing Step Sequencer sends the mode and asks once for the block.
    const auto sent = sentBy (
        [&]
        {
            page->getControl (mode).setValueFromUser (modeStepSequencer);
            deliver (*page);
        });
    EXPECT_EQ (sent, concat ({ command (4, { 1, 0, 6, 0, 28 }, 1), { programArpRequest (3) } }));
    // No block has been loaded since the choice, so the new layout follows the control's value and
    // does not wait for the instrument's answer.
    EXPECT_TRUE (page->getStepSequencer().isVisible());

    // Dragging the key strip sends both key zone values, each as its own message.
    page->loadFromObjectData (classic (0, 0, 0).byte (4, 40).byte (5, 52).block());
    auto& strip = page->getKeyRangeView();
    const auto stripSent = sentBy (
        [&]
        {
            strip.pressAt (100);
            // The scale is 505 pixels for 127 keys. Four keys are 15.9 pixels, which integer
            // division cuts to 15, so one is added to reach 16 and move a full four keys. Both
            // ends shift together: 40 to 44 and 52 to 56.
            strip.dragTo (100 + 4 * 505 / 127 + 1);
            deliver (*page);
        });
    EXPECT_EQ (stripSent,
               concat ({ command (4, { 1, 0, 6, 0, 0 }, 44), command (4, { 1, 0, 6, 0, 1 }, 56) }));
    EXPECT_EQ (strip.lowKey, 44);

    // A press on the page's own background asks again; the setup context asks for its zone.
    EXPECT_EQ (sentBy (
                   [&] {
                       page->mouseDown (mouseAt (*page, { 500, 400 }));
                   }),
               std::vector<Bytes>{ programArpRequest (3) });
    // Making this page also switches the shared context to zone 5.
    auto zonePage = makePage (setupZoneContext, 5);
    EXPECT_EQ (sentBy ([&] { zonePage->requestArpData(); }), std::vector<Bytes>{ zoneArpRequest (5) });

    // There, a click on the read-only Number Steps asks again and changes nothing.
    zonePage->loadFromObjectData (steps (8).block());
    auto& numberStepsControl = zonePage->getControl (numberSteps);
    const auto readOnlySent = sentBy (
        [&]
        {
            numberStepsControl.mouseDown (mouseAt (numberStepsControl, { 20, 20 }));
            deliver (*zonePage);
            // The click and the double click together must give a single request, so the double
            // click adds none and opens no data entry.
            numberStepsControl.mouseDoubleClick (mouseAt (numberStepsControl, { 20, 20 }, 2));
            deliver (*zonePage);
        });
    EXPECT_EQ (readOnlySent, std::vector<Bytes>{ zoneArpRequest (5) });
    EXPECT_EQ (numberStepsControl.getValue(), 8);
    EXPECT_TRUE (zonePage->takeWords().isEmpty()) << "no data entry for a read-only control";

    // Another context asks for nothing.
    setContext (7, 0);
    // The page was made in the program context but looks at the current one when asked; 7 is
    // neither known context, so nothing is sent.
    EXPECT_TRUE (sentBy ([&] { page->requestArpData(); }).empty());
}

// A setup zone's arpeggiator lies in the zone's block of the setup edit buffer. A value sent from
// the page is kept there, as the setup editor's pages keep theirs, and a step sent too outdates the
// zone asked for before it: its answer would show the arpeggiator from before the edit.
TEST_F (ArpPage, ASetupZonesEditIsKeptInTheSetupEditBufferAndOutdatesTheZoneAskedFor)
{
    constexpr int zone = 2;
    auto& buffer = hub->getSetupEdit();
    buffer.loadRecord (testutil::buildSetup ("Arp Zones", testutil::defaultZones (4)).record);
    // The zones have to be indexed before getZone is used below, so the test stops here if that
    // fails.
    ASSERT_EQ (buffer.indexZones(), 4);
    auto page = makePage (setupZoneContext, zone);
    page->loadFromObjectData (steps (8).block());

    // The request comes before the edit on purpose: only a zone already asked for can be outdated
    // by it.
    page->requestArpData();
    page->getControl (beats).setValueFromUser (9);
    deliver (*page);
    EXPECT_EQ (buffer.getZone (zone)->getArpBeats(), 9) << "kept in the zone";
    EXPECT_EQ (buffer.getZone (zone + 1)->getArpBeats(), 0) << "and there only";
    EXPECT_FALSE (buffer.takeAnswer (zone)) << "the zone asked for before the edit";

    // Asks afresh, since the edit above used up the earlier request; otherwise the next check
    // would pass without the step doing anything.
    page->requestArpData();
    page->getStepSequencer().getNoteRow().sendStep (3, 7, true);
    EXPECT_FALSE (buffer.takeAnswer (zone)) << "the zone asked for before the step";
    page->requestArpData();
    // Also proves that the refusals above came from the edits, not from a buffer that accepts
    // nothing.
    EXPECT_TRUE (buffer.takeAnswer (zone)) << "asked for after the edits";
}

TEST_F (ArpPage, OnlyDataEntryIsReportedToTheOwner)
{
    auto page = makePage (programContext, 0);
    page->loadFromObjectData (classic (0, 0, 0).block());
    int reports = 0;
    struct Counter : juce::ChangeListener
    {
        int& n;
        explicit Counter (int& c)
            : n (c)
        {
        }
        // Counts callbacks, not words; the words themselves are fetched from the page with
        // takeWords.
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++n; }
    } counter (reports);
    page->addChangeListener (&counter);

    page->getControl (beats).setValueFromUser (12);
    deliver (*page);
    EXPECT_EQ (reports, 0) << "a value change is the page's own business";

    page->getControl (latch).requestDataEntry();
    // Two hops in one call: the control's message makes the page store a word and post its own
    // message, which then reaches the counter.
    deliver (*page);
    EXPECT_EQ (reports, 1);
    const auto words = page->takeWords();
    ASSERT_EQ (words.size(), 1);
    EXPECT_EQ (getEventWordCode (words[0]), QorCont::kindDataEntry);
    EXPECT_EQ (page->getDataEntryIndex(), (int) latch);
    EXPECT_EQ (page->getDataEntryControl(), &page->getControl (latch));
    // The counter is destroyed before the page, and the page keeps only a pointer to it, so it has
    // to be removed first.
    page->removeChangeListener (&counter);
}

TEST_F (ArpPage, PresetDisplayShowsEditedArpAndNeverSends)
{
    auto page = makePage (programContext, 0);
    auto& display = page->getPresetDisplay();
    EXPECT_EQ (display.getValue(), 1);
    EXPECT_EQ (display.getValueText(), "Edited Arp");
    page->loadFromObjectData (steps (4).block());
    EXPECT_EQ (display.getValueText(), "Edited Arp") << "the block carries no preset";

    // A wheel turn over the display neither steps it nor sends.
    const auto sent = sentBy (
        [&]
        {
            // The braces zero the remaining wheel fields, which would otherwise be indeterminate.
            juce::MouseWheelDetails wheel{};
            wheel.deltaY = 1.0f;
            display.mouseWheelMove (mouseAt (display, { 10, 10 }), wheel);
        });
    EXPECT_TRUE (sent.empty());
    EXPECT_EQ (display.getValue(), 1);
}

TEST_F (ArpPage, PaintsTheStepSequencerLayout)
{
    auto page = makePage (programContext, 0);
    // Twenty steps are more than the 16 that fit, so the picture is taken with the longer,
    // scrollable layout.
    page->loadFromObjectData (steps (20).block());
    const auto image = testutil::pictureWithProgramLook (*page);
    // Written before the pixel checks, so the picture is there to look at when one of them fails.
    testutil::writePictureToBuildFolder (image, "arp_page_step_sequencer.png");
    EXPECT_EQ (image.getPixelAt (5, 400).getARGB(), Arp_Cont::pageColour) << "the page's background";
    EXPECT_EQ (image.getPixelAt (14 + 1, 130 + 5).getARGB(), SeqArp_Cont::panelColour) << "the sequencer";
    const auto strip = page->getKeyRangeView().getBounds();
    EXPECT_NE (image.getPixelAt (strip.getX() + 2, strip.getBottom() - 2).getARGB(), Arp_Cont::pageColour)
        << "the key strip";
    // The first note column's value box (the note row is expanded: 36 + 294 from the sequencer's top).
    EXPECT_EQ (image.getPixelAt (14 + 3, 130 + 330 - 2).getARGB(), ArpSeqRow::valueBoxFill);
}
