// The arpeggiator editor in the desktop window over the simulated instrument: an editor's ARP button
// (a stand-in for the program editor's, mounted in the window's page area) opens it, the request goes
// out, the answer fills the page, a step edit and a picked preset reach the instrument.

#include "Main_Class/WindowTestSupport.h"

#include "arp/APC_Container.h"
#include "arp/ArpPGrid.h"
#include "arp/Arp_Cont.h"
#include "arp/Edit_Arp.h"
#include "arp/SeqArp_Cont.h"
#include "instrument/MakerProtocol.h"
#include "instrument/WT5Class.h"
#include "objects/ObjSecondaryBanks.h"
#include "support/ArpRecordBuilder.h"
#include "support/ArpStandInOwner.h"
#include "support/ProgramRecordBuilder.h"
#include "support/RangesHeld.h"
#include "widgets/LscrollClass.h"
#include "widgets/QorCont.h"
#include "widgets/ZoneKeyClass.h"

using testutil::ArpRecordBuilder;
using testutil::SimulatedInstrument;

namespace
{
constexpr int channelIndex = 4; // MIDI channel 5

Bytes programArpAnswer (int channel, const juce::MemoryBlock& block)
{
    return SimulatedInstrument::blockAnswer (maker::messageClass::program, channel, maker::programKind::part6,
                                             0, block);
}

// Compares the whole message, so a request for another channel or with any other byte changed is
// not counted. The channel sits at index 8, the same byte the fixture's responder reads to address
// its answer.
bool isProgramArpRequest (const Bytes& m, int channel)
{
    return m == Bytes{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x00, 0x00, (juce::uint8) channel,
                       0x06, 0x00, 0x00, 0xF7 };
}
} // namespace

// Prepares the simulated instrument's answer, the preset bank and the owning page before a test
// starts, but leaves the arpeggiator editor closed. A test calls openEditor first, which clicks
// ARP and waits for the answer to fill the page; after that page() can be used.
class ArpEditorWindow : public InstrumentWindowTest<>
{
protected:
    void afterWindow() override
    {
        std::vector<int> notes (20, 0), velocities (20, 100), durations (20, 60), beats (20, 16);
        // Steps count from 0 here, so this is the sixth step, the one the tests read back with
        // getStep (5).
        notes[5] = 7;
        answer = ArpRecordBuilder().steps (notes, velocities, durations, beats).tempoWord (12550).block();
        // The lambda reads the answer member when a request arrives, not when it is set up, and
        // takes the channel from the request so that the reply goes to the channel that asked.
        instrument->setResponder (
            2, [this] (const Bytes& m) -> std::vector<Bytes> { return { programArpAnswer (m[8], answer) }; });

        loadBank (ObjArpClass::typeCode,
                  { { 2, ArpRecordBuilder().classic().bankObject ("Rolling Eighths") },
                    { 3, ArpRecordBuilder().classic().bankObject ("Up Down Walk") } },
                  4);

        // The editor that owns the arpeggiator editor, over the window's page area as a page of its
        // own: the other pages close first, as when the program editor opens.
        main().closeAllPanels();
        owner =
            std::make_unique<testutil::ArpStandInOwner> (hub(), arpcontrols::programContext, channelIndex);
        const auto area = main().getPanelArea();
        // The area is given as x, y, width and height; the height is shortened by the gap kept
        // free below a page.
        owner->setBounds (area[0], area[1], area[2], area[3] - MainComp::pageBottomGap);
        // The window does not take ownership: the fixture's unique_ptr still holds the owner.
        main().addAndMakeVisible (*owner);
        settle();
    }

    void TearDown() override
    {
        // The owner is a child of the main component and was built on the hub, so it goes before
        // the base class tears down. Left to the fixture's destructor, it would outlive that step.
        owner.reset();
        InstrumentWindowTest::TearDown();
    }

    std::vector<SimulatedInstrument::ControllerCommand> commandsSince (size_t from)
    {
        // The start is limited to the size of the list, so a count taken before the list shrank
        // gives an empty result instead of an iterator past the end. Both iterators must come from
        // this one local list.
        const auto all = instrument->getControllerCommands();
        return { all.begin() + (long) juce::jmin (from, all.size()), all.end() };
    }

    // Goes through the open editor, so call it only while the host has one.
    Arp_Cont& page() { return owner->getHost().getEditor()->getPage(); }

    void openEditor()
    {
        click (owner->getArpButton());
        ASSERT_TRUE (owner->getHost().isOpen());
        // The answer comes some time after the click. Twenty steps is the count in the prepared
        // answer, so reaching it shows that the page has been filled from the instrument.
        ASSERT_TRUE (testutil::pumpUntil ([this] { return page().getStepSequencer().getStepCount() == 20; }));
        settle();
    }

    juce::MemoryBlock answer;
    std::unique_ptr<testutil::ArpStandInOwner> owner;
};

TEST_F (ArpEditorWindow, ArpShowsThePageWithTheInstrumentsArpeggiator)
{
    // Cleared before the editor opens, so that the single request counted below is the one the
    // opening sends.
    instrument->clearLog();
    openEditor();
    EXPECT_EQ (
        instrument->countReceived ([] (const Bytes& m) { return isProgramArpRequest (m, channelIndex); }), 1);
    EXPECT_EQ (hub().arpEditContext, arpcontrols::programContext);
    EXPECT_EQ (hub().arpEditIndex, channelIndex);

    auto& p = page();
    // The tempo word 12550 is in hundredths of a bpm: the tempo control shows the whole part, 125,
    // and the fraction control the remaining .50.
    EXPECT_EQ (p.getControl (arpcontrols::tempo).getValueText(), "125 bpm");
    EXPECT_EQ (p.getControl (arpcontrols::fraction).getValueText(), ".50");
    EXPECT_EQ (p.getControl (arpcontrols::numberSteps).getValue(), 20);
    EXPECT_EQ (p.getStepSequencer().getNoteRow().getStep (5), 7);
    EXPECT_TRUE (p.getStepScrollBar().isVisible()) << "20 steps, 16 shown";

    const auto image = snapshot();
    testutil::writePictureToBuildFolder (image, "arp_editor_in_window.png");
    const auto pageInWindow = main().getLocalArea (&p, p.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (pageInWindow.getX() + 5, pageInWindow.getY() + 400),
               juce::Colour (Arp_Cont::pageColour));
    // getBounds is relative to the parent, so the conversion starts from the page, while the
    // page's own area above starts from its local bounds. Both end in window coordinates, as the
    // snapshot's pixels need.
    const auto sequencer = main().getLocalArea (&p, p.getStepSequencer().getBounds());
    EXPECT_EQ (image.getPixelAt (sequencer.getX() + 1, sequencer.getY() + 5),
               juce::Colour (SeqArp_Cont::panelColour));
}

TEST_F (ArpEditorWindow, EditingStepFiveOfTheNoteRowSendsItOnTheChannel)
{
    openEditor();
    auto& notes = page().getStepSequencer().getNoteRow();
    // Counted after the editor has opened, so that only commands caused by the drag are looked at.
    const size_t before = instrument->getControllerCommands().size();
    // 43 pixels up and 8 right on step 5's column: 7 + 9.97 + 2.
    const juce::Point<int> press (5 * 54 + 20, 200);
    drag (notes, press, press + juce::Point<int> (8, -43));
    // The sum is 18.97 and the step becomes 18: the fraction is cut off, not rounded.
    EXPECT_EQ (notes.getStep (5), 18);
    ASSERT_TRUE (testutil::pumpUntil ([&] { return !commandsSince (before).empty(); }));
    const auto commands = commandsSince (before);
    // The whole drag ends in one command carrying the final value.
    ASSERT_EQ (commands.size(), 1u);
    EXPECT_EQ (commands[0], (SimulatedInstrument::ControllerCommand{ channelIndex, { 1, 0, 6, 5, 34 }, 18 }));
}

// The key zone (36 to 96) with each box dragged past the other and back, and the keyboard strip
// dragged over a zone of one key, as the player drags them: what the boxes and the strip show is what
// the instrument holds, and it never holds a low key above the high key on the way.
TEST_F (ArpEditorWindow, KeyZoneEndsDraggedPastEachOtherReachTheInstrumentAsShown)
{
    openEditor();
    auto& p = page();
    auto& low = p.getControl (arpcontrols::keyZoneLow);
    auto& high = p.getControl (arpcontrols::keyZoneHigh);
    auto& strip = p.getKeyRangeView();
    // Reads both boxes anew at each call, because dragging one can move the other.
    const auto shown = [&] { return std::make_pair (low.getValue(), high.getValue()); };
    ASSERT_TRUE (high.isShowing() && strip.isShowing());
    ASSERT_EQ (shown(), std::make_pair (36, 96));

    // The channel's arpeggiator key zone commands: its low (0) and high (1) key.
    const auto endOf = [] (const SimulatedInstrument::ControllerCommand& c)
    {
        using testutil::RangeEnd;
        // Commands for other channels or other parameters are left out of the key zone check; only
        // the last address number tells low from high.
        if (c.channel != channelIndex || c.address[0] != 1 || c.address[1] != 0 || c.address[2] != 6 ||
            c.address[3] != 0)
            return RangeEnd::none;
        return c.address[4] == 0 ? RangeEnd::low : c.address[4] == 1 ? RangeEnd::high : RangeEnd::none;
    };
    constexpr int k = 2; // pixels a key in a box's drag, down for fewer keys
    // Each row starts from the zone the row before it left, so their order matters. The last pair
    // is the expected low and high key. High goes down 180 pixels, 90 keys, from 96 to 6 and takes
    // Low with it; the strip then moves both up 20 keys to 26; Low goes up 80 keys to 106 and
    // takes High along. The last two rows move one end each without meeting the other: High to
    // 116, Low down 50 keys to 56.
    testutil::checkRangeDrags (
        {
            { "High dragged below Low", high, { 0, 90 * k }, { 6, 6 } },
            // About four pixels a key on the strip: 20 keys to the right.
            { "the strip dragged up past the high key", strip, { 80, 0 }, { 26, 26 } },
            { "Low dragged up past High", low, { 0, -80 * k }, { 106, 106 } },
            { "High dragged up again", high, { 0, -10 * k }, { 106, 116 } },
            { "Low dragged down again", low, { 0, 50 * k }, { 56, 116 } },
        },
        *instrument, { 36, 96 }, endOf,
        [this] (juce::Component& target, juce::Point<int> from, juce::Point<int> to)
        {
            drag (target, from, to);
            // The instrument's values are compared after each drag, so everything sent has to
            // arrive first.
            allSentArrived();
        },
        shown,
        [&strip] (std::pair<int, int> expected)
        { EXPECT_EQ (std::make_pair (strip.lowKey, strip.highKey), expected) << "the strip shows it too"; });
    testutil::writePictureToBuildFolder (snapshot(), "arp_editor_key_zone_dragged_past.png");
}

TEST_F (ArpEditorWindow, ADoubleClickOnAPresetSendsItAndClosesThePicker)
{
    openEditor();
    auto& editor = *owner->getHost().getEditor();
    click (page().getPresetDisplay());
    ASSERT_NE (editor.getPresetPicker(), nullptr);
    settle();
    const auto picker = snapshot();
    testutil::writePictureToBuildFolder (picker, "arp_preset_picker_in_window.png");

    // Drops the request made when the editor opened, so that the two counted at the end both
    // follow from the double click.
    instrument->clearLog();
    const size_t before = instrument->getControllerCommands().size();
    auto& grid = editor.getPresetPicker()->getGrid();
    doubleClick (grid, { 60, APC_Container::rowHeight + 10 }); // the second row: preset 3
    // The grid belongs to the picker, so the reference to it is not used once the picker has
    // closed.
    ASSERT_TRUE (testutil::pumpUntil ([&] { return editor.getPresetPicker() == nullptr; }));
    ASSERT_TRUE (testutil::pumpUntil ([&] { return commandsSince (before).size() >= 2; }));
    const SimulatedInstrument::ControllerCommand presetThree{ channelIndex, { 1, 0, 10, 0, 2 }, 3 };
    EXPECT_EQ (commandsSince (before),
               (std::vector<SimulatedInstrument::ControllerCommand>{ presetThree, presetThree }))
        << "one for each press of the double click";
    EXPECT_EQ (page().getPresetDisplay().getValue(), 3);
    // These requests follow the preset commands and may still be on their way, hence the wait for
    // the count.
    EXPECT_TRUE (testutil::pumpUntil (
        [&]
        {
            return instrument->countReceived ([] (const Bytes& m)
                                              { return isProgramArpRequest (m, channelIndex); }) == 2;
        }))
        << "the page asks again after each word";
}

TEST_F (ArpEditorWindow, ExitClosesTheEditor)
{
    openEditor();
    click (page().getExitButton());
    EXPECT_FALSE (owner->getHost().isOpen());
    // Counts the owner's closings: one click on EXIT must be reported exactly once.
    EXPECT_EQ (owner->closed, 1);
    click (owner->getArpButton());
    EXPECT_TRUE (owner->getHost().isOpen()) << "ARP opens it again";
}

TEST_F (ArpEditorWindow, TheStepStripsThumbDraggedToTheRightEndShowsTheLastSixteenSteps)
{
    openEditor();
    auto& bar = page().getStepScrollBar();
    ASSERT_TRUE (bar.isVisible());
    // The bar's range is the number of steps that do not fit, 20 - 16 = 4, so its positions run
    // from 0 to 4.
    ASSERT_EQ (bar.maximum, 4) << "20 steps, 16 shown";
    const auto thumb = bar.getThumbSpan();
    ASSERT_GT (thumb.length, 0);
    const int middle = bar.getHeight() / 2;
    // The thumb is held at its middle and pulled to the last pixel inside the bar. Followed
    // exactly, half of it would hang over the end, so this also checks that the thumb stops at the
    // edge.
    drag (bar, { thumb.start + thumb.length / 2, middle }, { bar.getWidth() - 1, middle });

    // The first visible step counts from 0, so 4 is the fifth step.
    EXPECT_EQ (page().getStepSequencer().getFirstVisibleStep(), 4) << "steps 5 to 20";
    EXPECT_EQ (bar.position, 4);
    EXPECT_EQ (bar.getThumbSpan().start + bar.getThumbSpan().length, bar.getWidth())
        << "the thumb ends with the strip";

    const auto image = screenshot ("arp_step_strip_thumb_at_end.png");
    const auto strip = main().getLocalArea (&bar, bar.getLocalBounds());
    const int y = strip.getCentreY();
    // Comparing the two ends with each other spares the test from naming the colours of thumb and
    // strip.
    EXPECT_NE (image.getPixelAt (strip.getRight() - 60, y), image.getPixelAt (strip.getX() + 60, y))
        << "the thumb is drawn at the right end, the left end is bare";
}
