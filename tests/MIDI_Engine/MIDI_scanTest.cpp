/*
 * Steps the connection scanner by hand through pairs of MIDI ports and checks which pair is open
 * after each tick. A scan takes the inputs in turn, asks for an identity on each output, and ends
 * when the expected instrument answers or the pairs run out. An answer that comes late makes it
 * ask again on the outputs already tried before it keeps a pair. A scan that finds nothing or is
 * cut short must open the ports chosen before it and leave the ports file as it was. Each step
 * needs its answers delivered and the hub drained before the next tick, which settle() does.
 */
#include "MIDI_Engine/MIDI_scan.h"

#include "PortTestSupport.h"
#include "app/AboutPanel.h"
#include "support/PictureSheet.h"
#include "widgets/WidgetTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace
{
// The interval the tests start with: long enough that the real timer never fires, so every tick
// is a call of the test.
constexpr int neverFires = 600000;

struct ChangeCounter : public juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++changes; }
    int changes = 0;
};

using Pair = std::pair<juce::String, juce::String>;

// Leaves room for the rounding that comes with blending; the difference may be 2 in each channel.
bool near (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) <= 2 && std::abs (a.getGreen() - b.getGreen()) <= 2 &&
           std::abs (a.getBlue() - b.getBlue()) <= 2;
}

class ScannerTest : public HubPortsTest
{
protected:
    // The scanner works on the hub, and the hub may hold the instrument's ports open, so they go
    // in that order, before the base class clears up. The scanner also goes before heard, the
    // listener it was given.
    void TearDown() override
    {
        scanner.reset();
        hub.reset();
        instrument.reset();
        HubPortsTest::TearDown();
    }

    void makeHub()
    {
        // A test that needs saved ports writes the file before calling this, so that the hub
        // starts with them.
        hub = std::make_unique<MidiCntrState>();
        scanner = std::make_unique<MIDI_scan> (*hub);
        scanner->addChangeListener (&heard);
    }

    // Input name first, output name second; an empty name means that nothing is open in that
    // direction.
    Pair openPair() { return { openName (*hub, true), openName (*hub, false) }; }

    // Lets the answer to the identity request of the last step (if one can come) reach the hub.
    void settle()
    {
        if (instrument == nullptr)
            return;
        // A request reaches the instrument just when its output is the open one. The counter rises
        // with each such call, so a second call in the same step would wait for a request that is
        // never sent.
        if (scanner->isScanning() && openPair().second == instrument->getOutputName())
        {
            ASSERT_TRUE (instrument->waitForReceived (testutil::SimulatedInstrument::isIdentityRequest,
                                                      ++requestsToInstrument));
        }
        // First the instrument's answer has to arrive at the hub's input, then the hub has to
        // handle it. Ticking before both are done would make the result depend on timing.
        ASSERT_TRUE (instrument->getFromInstrument().waitUntilDelivered());
        hub->drainMidiInput();
    }

    // Ticks until the scan is over (or a wait has failed: every later one would wait as long);
    // returns the open pair after the start and after every tick. Notes whether the panel showed
    // anything while the scan still ran.
    std::vector<Pair> runScan (int maxTicks = 100)
    {
        std::vector<Pair> pairs;
        shownWhileScanning = false;
        scanner->startScan (neverFires);
        settle();
        // Entry 0 is the pair after the start and entry i the pair after tick i, so pairs.size() -
        // 1 is the number of ticks the scan took.
        pairs.push_back (openPair());
        // maxTicks keeps a scan that never ends from hanging the test. A failed ASSERT in settle()
        // leaves only settle(), which is why the loop asks for HasFatalFailure() itself.
        for (int i = 0; i < maxTicks && scanner->isScanning() && !HasFatalFailure(); ++i)
        {
            EXPECT_TRUE (scanner->isTimerRunning());
            scanner->timerCallback();
            settle();
            pairs.push_back (openPair());
            if (scanner->isScanning() &&
                (scanner->isVisible() || scanner->isNotConnected() || !scanner->getBounds().isEmpty()))
                shownWhileScanning = true;
        }
        return pairs;
    }

    std::unique_ptr<testutil::SimulatedInstrument> instrument;
    std::unique_ptr<MidiCntrState> hub;
    std::unique_ptr<MIDI_scan> scanner;
    ChangeCounter heard;
    int requestsToInstrument = 0;
    bool shownWhileScanning = false;
};
} // namespace

TEST_F (ScannerTest, TriesEveryPairOfTwoInputsAndOneOutputThenShowsThePanel)
{
    devices.addInput ("In A");
    devices.addInput ("In B");
    auto& out = devices.addOutput ("Out A");
    makeHub();

    const auto pairs = runScan();

    // Start: input 1; then output 1, output 2 (none), the turn, input 2, ... input 3 (none), ...
    const std::vector<Pair> expected{
        { "In A", "" }, { "In A", "Out A" }, { "In A", "" }, { "In A", "" }, // input 1, out 1, out 2, turn
        { "In B", "" }, { "In B", "Out A" }, { "In B", "" }, { "In B", "" }, // input 2, ...
        { "", "" },     { "", "Out A" },     { "", "" },     { "", "" },     // input 3 (none), ...
        { "", "" }                                                           // the end
    };
    // Each input takes four steps here: itself, one output, no output, and the turn to the next
    // input. Two inputs and the round without an input make 3 * 4 = 12 ticks.
    EXPECT_EQ (pairs, expected);
    EXPECT_EQ (pairs.size() - 1, 12u) << "(inputs + 1) x (outputs + 3) intervals";
    EXPECT_FALSE (shownWhileScanning) << "nothing shows before every pair was tried";

    // A request after every step; only the three output-1 steps reach a device. The turning step's
    // request goes nowhere, since the step before closed the output.
    ASSERT_TRUE (out.waitForMessages (3));
    const auto identity = testutil::Bytes{ 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };
    for (const auto& m : out.getSysexMessages())
        EXPECT_EQ (m, identity);
    // Waiting for three messages shows that at least three came; this line shows that there were
    // no more.
    EXPECT_EQ (out.getSysexMessages().size(), 3u);

    EXPECT_FALSE (scanner->isScanning());
    EXPECT_FALSE (scanner->isTimerRunning());
    EXPECT_TRUE (scanner->isNotConnected());
    EXPECT_TRUE (scanner->isVisible());
    EXPECT_TRUE (scanner->isAlwaysOnTop());
    EXPECT_EQ (scanner->getBounds(), juce::Rectangle<int> (214, 79, 600, 100));
    EXPECT_EQ (heard.changes, 0) << "the panel waits for a click";

    // The change message is sent by the click but delivered by the message loop, so it has to be
    // pumped for.
    scanner->mouseDown (widgettest::mouseAt (*scanner, 300, 50));
    EXPECT_TRUE (testutil::pumpUntil ([this] { return heard.changes == 1; }));
}

TEST_F (ScannerTest, StopsAtThePairThatAnswersAndLeavesItOpen)
{
    devices.addInput ("Other In");
    instrument = std::make_unique<testutil::SimulatedInstrument> (devices);
    makeHub();

    const auto pairs = runScan();

    const juce::String in = instrument->getInputName(), out = instrument->getOutputName();
    // The instrument is asked at tick 1 too, while "Other In" is open, but its answer goes to its
    // own input, which is not open yet. That pair is therefore passed over, and the match comes at
    // tick 5.
    const std::vector<Pair> expected{
        { "Other In", "" }, { "Other In", out }, { "Other In", "" },
        { "Other In", "" }, { in, "" },          { in, out }, // answers here ...
        { in, out }                                           // ... and the next tick ends the scan
    };
    EXPECT_EQ (pairs, expected);
    EXPECT_FALSE (shownWhileScanning) << "the pairs tried before it showed no panel";

    EXPECT_TRUE (hub->deviceRecognised.load());
    EXPECT_FALSE (scanner->isScanning());
    EXPECT_FALSE (scanner->isTimerRunning());
    EXPECT_FALSE (scanner->isVisible());
    EXPECT_TRUE (scanner->getMessageLines().isEmpty());
    // The names the hub keeps must agree with the ports it has open, as both are used after the
    // scan.
    EXPECT_EQ (hub->getPortNames()[0], in);
    EXPECT_EQ (hub->getPortNames()[1], out);
    EXPECT_TRUE (testutil::pumpUntil ([this] { return heard.changes == 1; }));
}

// The answer to the instrument's output can arrive after the scan has moved on to another output
// (a busy machine). The scan then asks again on the outputs it tried on that input, the newest
// first, and keeps only one that answers its own request.
TEST_F (ScannerTest, ALateAnswerIsCheckedAgainstTheOutputsAskedBeforeAPairIsKept)
{
    // The instrument is created first, so its output comes before "Other Out" and the scan has
    // moved past it when the late answer arrives.
    instrument = std::make_unique<testutil::SimulatedInstrument> (devices);
    devices.addOutput ("Other Out");
    const juce::String in = instrument->getInputName(), out = instrument->getOutputName();

    struct Case
    {
        const char* what;
        // Has to be a tick after which the instrument's output is not open: settle() runs a second
        // time there and would otherwise wait for a further request.
        int answerAfterTick; // the late answer arrives after this tick's step
        bool answersWhenAskedAgain;
        std::vector<Pair> expected; // the open pair after the start and after every tick, from the start
    };
    // Asking again goes from the newest output to the oldest, so "Other Out" comes before the
    // instrument's output in all three cases, even where it was the open one when the answer
    // arrived.
    const std::vector<Case> cases{
        { "the answer arrives while the next output is open",
          2,
          true,
          { { in, "" },
            { in, out },
            { in, "Other Out" }, //
            { in, "Other Out" }, // asked again: no answer
            { in, out },         // asked again: answers
            { in, out } } },     // kept
        { "the answer arrives after the output was closed",
          3,
          true,
          { { in, "" },
            { in, out },
            { in, "Other Out" },
            { in, "" }, //
            { in, "Other Out" },
            { in, out },
            { in, out } } },
        { "an answer nobody asked for",
          2,
          false,
          { { in, "" },
            { in, out },
            { in, "Other Out" }, //
            { in, "Other Out" },
            { in, out },    // neither answers when asked again ...
            { in, "" } } }, // ... so the scan goes on where it was
    };
    for (const auto& c : cases)
    {
        // A failed wait in the case before ends the whole test here; the remaining cases would
        // each wait just as long.
        if (HasFatalFailure())
            break;
        SCOPED_TRACE (c.what);
        // The instrument stays silent at first, so the scan passes its output and goes on to the
        // next one.
        instrument->setAnswersIdentity (false);
        // The instrument is shared by the cases and keeps counting, so the expected number starts
        // from what it has received so far.
        requestsToInstrument = instrument->countReceived (testutil::SimulatedInstrument::isIdentityRequest);
        makeHub();
        const auto fileBefore = portsFileBytes();

        std::vector<Pair> pairs;
        scanner->startScan (neverFires);
        settle();
        pairs.push_back (openPair());
        // Once a wait has failed, every later one would wait as long: the case ends there.
        for (int tick = 1; tick < 40 && scanner->isScanning() && !HasFatalFailure(); ++tick)
        {
            scanner->timerCallback();
            settle();
            pairs.push_back (openPair());
            if (tick == c.answerAfterTick)
            {
                // Sent without a request. The hub takes it as the instrument's identity at once,
                // but the scanner still has to find out which output leads to it.
                instrument->send (testutil::SimulatedInstrument::identityReply (0x46, 0x00, 0x08, 0x00));
                settle();
                ASSERT_TRUE (hub->deviceRecognised.load());
                // Set after the late answer and before the next tick, so it decides how the
                // instrument reacts when the scan asks again.
                instrument->setAnswersIdentity (c.answersWhenAskedAgain);
            }
        }

        // Compares only as many pairs as the case lists, because in the last case the scan goes on
        // beyond them. If the scan stopped too early, the shorter list differs and the check still
        // fails.
        const auto shown = std::min (pairs.size(), c.expected.size());
        EXPECT_EQ (std::vector<Pair> (pairs.begin(), pairs.begin() + (long) shown), c.expected);
        EXPECT_FALSE (scanner->isScanning());
        EXPECT_FALSE (scanner->isConfirming());
        if (c.answersWhenAskedAgain)
        {
            EXPECT_EQ (pairs.size(), c.expected.size()) << "the scan ends at the tick after the answer";
            EXPECT_TRUE (hub->deviceRecognised.load());
            // Only a pair that answered its own request is written to the ports file.
            EXPECT_EQ (portsFileBytes(), testutil::bytes (portsFile (in, out)));
            EXPECT_FALSE (scanner->isVisible());
            EXPECT_TRUE (testutil::pumpUntil ([this] { return heard.changes == 1; }));
        }
        else
        {
            // The flag was set by the late answer, so a scan that cannot confirm it has to clear
            // it again.
            EXPECT_FALSE (hub->deviceRecognised.load());
            EXPECT_TRUE (scanner->isNotConnected());
            EXPECT_EQ (openPair(), Pair ("", "")) << "the ports chosen before (none) open again";
            EXPECT_EQ (portsFileBytes(), fileBefore) << "no pair kept";
            EXPECT_EQ (heard.changes, 0) << "the panel waits for a click";
        }

        scanner.reset();
        hub.reset();
        heard.changes = 0;
        // The cases that keep a pair write this file. Left in place, it would give the next hub
        // ports to start with, and the ports chosen before would no longer be none.
        FileMan::getPortsFile().deleteFile();
    }
}

TEST_F (ScannerTest, AnotherDeviceAnsweringDoesNotEndTheScan)
{
    instrument = std::make_unique<testutil::SimulatedInstrument> (devices, "Other Synth");
    // With this identity the instrument does answer, but not as the device the scan looks for.
    instrument->setIdentity (0x10, 0x00, 0x01, 0x00);
    makeHub();

    const auto pairs = runScan();
    // (1 + 1) * (1 + 3) = 8 ticks, so the answer neither ended the scan nor shortened it.
    EXPECT_EQ (pairs.size() - 1, 8u) << "one input, one output: the whole scan";
    EXPECT_GE (instrument->countReceived (testutil::SimulatedInstrument::isIdentityRequest), 1);
    EXPECT_FALSE (hub->deviceRecognised.load());
    EXPECT_TRUE (scanner->isVisible());
    EXPECT_EQ (openPair(), Pair ("", ""));
}

TEST_F (ScannerTest, WithoutDevicesTakesThreeIntervals)
{
    makeHub();
    const auto pairs = runScan();
    // The same formula without devices: (0 + 1) * (0 + 3) = 3.
    EXPECT_EQ (pairs.size() - 1, 3u);
    EXPECT_TRUE (scanner->isNotConnected());
    EXPECT_TRUE (scanner->isVisible());
    EXPECT_EQ (hub->getPortNames()[0], "NONE");
    EXPECT_EQ (hub->getPortNames()[1], "NONE");
}

// A scan that finds nothing opens the ports chosen before it again, names included, so that
// closing the set-up page later does not save the last pair the scan tried.
TEST_F (ScannerTest, AScanWithoutAnswerReopensThePortsChosenBefore)
{
    devices.addInput ("In A");
    devices.addInput ("In B");
    devices.addOutput ("Out A");
    devices.addOutput ("Out B");

    struct Case
    {
        const char* savedIn;
        const char* savedOut;
        Pair openAfter;
    };
    // The three rows are a pair that exists, one whose input is gone, and none at all. In the
    // second the name "Gone In" must survive though no port can be opened for it.
    const Case cases[] = {
        { "In B", "Out A", { "In B", "Out A" } },
        { "Gone In", "Out B", { "", "Out B" } }, // a missing device keeps its name, opens nothing
        { "NONE", "NONE", { "", "" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.savedIn);
        // Written before makeHub(), so that the hub takes these ports as the ones chosen before
        // the scan.
        writePortsFile (portsFile (c.savedIn, c.savedOut));
        const auto fileBefore = portsFileBytes();
        makeHub();

        runScan();
        ASSERT_TRUE (scanner->isNotConnected());
        EXPECT_EQ (openPair(), c.openAfter);
        EXPECT_EQ (hub->getPortNames()[0], c.savedIn);
        EXPECT_EQ (hub->getPortNames()[1], c.savedOut);

        EXPECT_EQ (portsFileBytes(), fileBefore) << "the scan writes no file";
        // Saves the names the hub holds now. Had the scan left its last pair there, the file would
        // change at this point.
        hub->loadOrSavePortsFile (1); // the set-up page closes
        EXPECT_EQ (portsFileBytes(), fileBefore);

        scanner.reset();
        hub.reset();
    }
}

TEST_F (ScannerTest, AClickDuringTheScanEndsItWithThePortsChosenBefore)
{
    devices.addInput ("In A");
    devices.addInput ("In B");
    devices.addOutput ("Out A");
    writePortsFile (portsFile ("In B", "NONE"));
    makeHub();

    scanner->startScan (neverFires);
    scanner->timerCallback();
    // Makes sure the scan has opened a pair other than the saved one; otherwise the check after
    // the click would prove nothing.
    ASSERT_EQ (openPair(), Pair ("In A", "Out A"));

    scanner->mouseDown (widgettest::mouseAt (*scanner, 10, 10));
    EXPECT_FALSE (scanner->isTimerRunning());
    EXPECT_FALSE (scanner->isScanning());
    EXPECT_EQ (openPair(), Pair ("In B", ""));
    EXPECT_EQ (hub->getPortNames()[1], "NONE");
    EXPECT_TRUE (testutil::pumpUntil ([this] { return heard.changes == 1; }));
}

TEST_F (ScannerTest, AScanCutShortWithTheStartUpBoxLeavesThePortsChosenBefore)
{
    devices.addInput ("In A");
    devices.addInput ("In B");
    devices.addOutput ("Out A");
    writePortsFile (portsFile ("In B", "NONE"));
    const auto fileBefore = portsFileBytes();

    // Three ways to lose the box during a scan; each has to bring the saved ports back.
    enum class End
    {
        pictureClicked,
        boxClosed,
        boxDeleted
    };
    const std::pair<const char*, End> ends[] = { { "a click on the picture", End::pictureClicked },
                                                 { "the box closed", End::boxClosed },
                                                 { "the box deleted", End::boxDeleted } };
    for (const auto& [name, end] : ends)
    {
        SCOPED_TRACE (name);
        makeHub();
        // The connection scanner as the main component gives it to the start-up box.
        auto box = std::make_unique<AboutPanel> (
            hub.get(), 0,
            [] (MidiCntrState* h)
            {
                auto made = std::make_unique<MIDI_scan> (*h);
                // Taken before the move, as made is empty afterwards. The struct owns the scanner,
                // while the raw pointer and the start function merely refer to it and are of use
                // as long as the box keeps it.
                auto* raw = made.get();
                return AboutPanel::Scanner{ std::move (made), raw, [raw] (int ms) { raw->startScan (ms); } };
            });
        box->setBounds (0, 0, AboutPanel::pictureWidth, AboutPanel::pictureHeight);
        box->showScanPanel (true);
        auto* scan = dynamic_cast<MIDI_scan*> (box->getScanPanel());
        ASSERT_NE (scan, nullptr);
        // Ticked by hand: no messages are pumped in this loop, so the timer started by the box
        // cannot add steps of its own.
        scan->timerCallback();
        ASSERT_EQ (openPair(), Pair ("In A", "Out A")) << "the scan is trying a pair of its own";

        if (end == End::pictureClicked)
            box->mouseDown (widgettest::mouseAt (*box, 500, 400));
        else if (end == End::boxClosed)
            box->close();
        // Runs in each case. For boxDeleted it is what ends the scan, and for the others it must
        // not undo what was restored. It also has to come before the hub is deleted, as the box
        // was given a pointer to it.
        box.reset();

        EXPECT_EQ (openPair(), Pair ("In B", ""));
        EXPECT_EQ (hub->getPortNames()[0], "In B");
        EXPECT_EQ (hub->getPortNames()[1], "NONE");
        hub->loadOrSavePortsFile (1); // the set-up page closes
        EXPECT_EQ (portsFileBytes(), fileBefore) << "the pair tried last is not kept as the player's choice";
        scanner.reset();
        hub.reset();
    }
}

TEST_F (ScannerTest, AZeroIntervalStillAdvances)
{
    makeHub();
    // An interval of 0 is raised to 1 ms. This test uses the real timer, and without devices three
    // ticks are enough to finish.
    scanner->startScan (0);
    EXPECT_TRUE (scanner->isTimerRunning());
    EXPECT_EQ (scanner->getInterval(), 1);
    EXPECT_TRUE (testutil::pumpUntil ([this] { return !scanner->isScanning(); }));
    EXPECT_TRUE (scanner->isNotConnected());
}

TEST (MIDI_scan, ChecklistLinesFollowTheirSwitches)
{
    EXPECT_TRUE (MIDI_scan::checklistLines (false, false, false, false).isEmpty());
    EXPECT_TRUE (MIDI_scan::checklistLines (false, false, false, true).isEmpty())
        << "the output line only follows one of the others";
    // Switches 1, 3 and 4 each add a line here, with the output line last. The fourth adds nothing
    // when it is on alone, as checked above.
    EXPECT_EQ (MIDI_scan::checklistLines (true, false, true, true),
               juce::StringArray ({ "- MIDI Controller Send/Receive = ON", "- Parameter Receive = ALL",
                                    "- MIDI Out select = OUT." }));
    EXPECT_EQ (MIDI_scan::checklistLines (false, true, false, false),
               juce::StringArray ({ "- Parameter send = NRPN" }));
}

TEST_F (ScannerTest, HidesItsHostSettingsLinkAndDrawsNothingBeforeTheFirstTick)
{
    makeHub();
    const auto& link = scanner->getHostSettingsLink();
    EXPECT_EQ (link.getButtonText(), "Host settings");
    EXPECT_EQ (link.getBounds(), juce::Rectangle<int> (350, 10, 150, 24));
    EXPECT_EQ (link.findColour (juce::HyperlinkButton::textColourId), juce::Colour (0xcc8ed3ff));
    EXPECT_FALSE (link.isVisible());

    // The scan has not run, so the panel gets its later size by hand; the centre must keep the
    // background's colour.
    scanner->setBounds (0, 0, 600, 100);
    const auto blank = widgettest::render (*scanner, juce::Colours::black);
    EXPECT_EQ (blank.getPixelAt (300, 50), juce::Colours::black);
}

TEST_F (ScannerTest, PaintsTheNotConnectedPanel)
{
    makeHub();
    // Without devices the scan fails after three ticks, which gives the panel its bounds and its
    // not-connected state to paint.
    runScan();
    ASSERT_TRUE (scanner->isNotConnected());

    auto* s = scanner.get();
    const auto image = testutil::drawWithProgramLook ([s] { return widgettest::render (*s); });
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "connection_scanner.png").existsAsFile());

    const auto background = juce::Colour (0xff102030);
    // The fill is translucent, so the expected colour is the fill laid over the background, and
    // the outline is laid over that in turn.
    const auto fill = background.overlaidWith (juce::Colour (MIDI_scan::panelFill));
    EXPECT_TRUE (near (image.getPixelAt (300, 80), fill));
    EXPECT_TRUE (near (image.getPixelAt (300, 1), fill.overlaidWith (juce::Colour (MIDI_scan::panelOutline))))
        << "the outline";
    EXPECT_TRUE (near (image.getPixelAt (0, 0), background)) << "outside the rounded corner";
    // White text in the two lines' areas.
    auto hasWhite = [&image] (juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.95f)
                    return true;
        return false;
    };
    EXPECT_TRUE (hasWhite ({ 10, 17, 140, 14 }));
    EXPECT_TRUE (hasWhite ({ 30, 44, 160, 12 }));
    // This area lies to the right of the text and must hold none, which shows that the search does
    // not simply find white everywhere.
    EXPECT_FALSE (hasWhite ({ 250, 40, 300, 40 }));
}
