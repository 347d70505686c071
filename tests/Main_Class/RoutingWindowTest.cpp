// The desktop window and its processor over virtual devices with the simulated instrument: the tabs,
// the MIDI set-up page, the ports file, the receive chooser and the asynchronous update.

#include "Main_Class/WindowTestSupport.h"

#include "MIDI_Engine/MIDI_Setup.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "MIDI_Engine/PortTestSupport.h"
#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/VorpexAudioProcessor.h"
#include "instrument/ProgBar.h"
#include "instrument/RecTrn.h"
#include "instrument/WT5Class.h"
#include "support/PictureSheet.h"
#include "support/SimulatedTransfer.h"
#include "widgets/WidgetTestSupport.h"

#include <cstdlib>
#include <thread>
#include <utility>

using testutil::SimulatedInstrument;
using testutil::SimulatedTransfer;

class RoutingWindow : public InstrumentWindowTest<SimulatedTransfer>
{
protected:
    // Each test saves the ports the hub finds at start, or none.
    RoutingWindow()
    {
        savesPortsAtStart = false;
        opensWindowAtStart = false;
    }

    void beforeWindow() override
    {
        devices.addInput ("Other In");
        devices.addOutput ("Other Out");
    }

    // Opens the window; returns whether a connection scan ran while the start-up box was open.
    // A scan is told by what it leaves behind, not by its flag sampled between turns of the
    // message loop: a loaded machine can run a whole scan inside one turn. The start-up identity
    // request reaches the instrument only when its ports were saved; a scan asks it again (its first
    // step asks on the output that is open, its next ones on every output).
    bool start()
    {
        bool first = true, startUpRequestReachesInstrument = false;
        openWindow (
            [this, &first, &startUpRequestReachesInstrument]
            {
                if (std::exchange (first, false))
                    startUpRequestReachesInstrument = openName (hub(), false) == instrument->getOutputName();
            });
        return instrument->countReceived (SimulatedInstrument::isIdentityRequest) >
               (startUpRequestReachesInstrument ? 1 : 0);
    }

    void pressTab (int tab)
    {
        main().getAppBar()->getTab (tab)->notifyListeners();
        settle();
    }

    // Picks a port on the page as the player does: a click on the row, then the menu entry.
    void choose (MIDI_Setup& page, bool isInput, const juce::String& name)
    {
        const auto& list = isInput ? page.getInputList() : page.getOutputList();
        const int entry = list.indexOf (name);
        ASSERT_GE (entry, 0) << name;
        page.menuShower = [entry] (const juce::PopupMenu&, std::function<void (int)> chosen)
        { chosen (entry + 1); };
        const auto row = MIDI_Setup::portRowBounds (isInput).getCentre();
        page.mouseDown (widgettest::mouseAt (page, row.x, row.y));
        settle();
    }

    bool identityRequestsReachInstrument (int count)
    {
        return instrument->waitForReceived (SimulatedInstrument::isIdentityRequest, count);
    }
};

TEST_F (RoutingWindow, TheMidiTabShowsTheSetUpPageAndPollAsksTheInstrument)
{
    saveInstrumentPorts();
    EXPECT_FALSE (start());
    EXPECT_EQ (main().getShownMode(), MainComp::programMode)
        << "closing the start-up box enters program mode";

    pressTab (AppBar::midiTab);
    auto* page = main().getMidiSetup();
    ASSERT_NE (page, nullptr);
    EXPECT_TRUE (page->isVisible());
    EXPECT_EQ (page->getPosition(), juce::Point<int> (0, 64));
    EXPECT_EQ (page->getInputList(),
               juce::StringArray (juce::String ("NONE"), instrument->getInputName(), "Other In"));
    EXPECT_EQ (page->getShownName (true), instrument->getInputName());
    EXPECT_EQ (page->getShownName (false), instrument->getOutputName());
    EXPECT_TRUE (page->inputOpen);
    EXPECT_TRUE (page->outputOpen);
    EXPECT_TRUE (
        testutil::pumpUntil ([page] { return page->getTitleLabel().getText() == "TAMBERON QJ 7: ON-LINE"; }));

    const auto image = snapshot();
    testutil::writePictureToBuildFolder (image, "midi_setup_page.png");
    const auto inputRow = MIDI_Setup::portRowBounds (true).translated (0, 64);
    EXPECT_EQ (image.getPixelAt (inputRow.getX() + 300, inputRow.getY() + 5).getARGB(),
               MIDI_Setup::nameBoxFill);
    EXPECT_EQ (image.getPixelAt (inputRow.getRight() - 24, inputRow.getY() + 18).getARGB(),
               MIDI_Setup::lampOn);
    EXPECT_EQ (image.getPixelAt (inputRow.getX(), inputRow.getY() + 20).getARGB(), MIDI_Setup::nameBoxFrame);

    instrument->clearLog();
    page->getPollButton().notifyListeners();
    EXPECT_TRUE (identityRequestsReachInstrument (1));

    // Any tab while the page is open only closes it.
    pressTab (AppBar::multiTab);
    EXPECT_EQ (main().getMidiSetup(), nullptr);
    EXPECT_EQ (main().getShownMode(), MainComp::programMode);
}

TEST_F (RoutingWindow, AChosenPortIsOpenedAndKeptForTheNextStart)
{
    saveInstrumentPorts();
    start();
    pressTab (AppBar::midiTab);
    auto* page = main().getMidiSetup();
    ASSERT_NE (page, nullptr);

    choose (*page, false, "Other Out");
    EXPECT_EQ (openName (hub(), false), "Other Out");
    EXPECT_EQ (page->getShownName (false), "Other Out");
    EXPECT_TRUE (page->outputOpen);
    EXPECT_EQ (portsFileBytes(), testutil::bytes (portsFile (instrument->getInputName(), "Other Out")))
        << "kept at once";

    choose (*page, true, "NONE");
    EXPECT_EQ (openName (hub(), true), "");
    EXPECT_FALSE (page->inputOpen);
    choose (*page, true, "Other In");
    EXPECT_EQ (openName (hub(), true), "Other In");
    page->getOkButton().notifyListeners();
    settle();
    EXPECT_EQ (main().getMidiSetup(), nullptr);
    EXPECT_EQ (portsFileBytes(), testutil::bytes (portsFile ("Other In", "Other Out")));

    // The next start opens the same ports at once, from the file.
    window.reset();
    window = std::make_unique<WT6EditorApplication::MainWindow> ("QJ 7 Controller");
    EXPECT_EQ (openName (hub(), true), "Other In");
    EXPECT_EQ (openName (hub(), false), "Other Out");
}

TEST_F (RoutingWindow, ThePairTheScannerFindsOpensWithoutAScanNextTime)
{
    // No ports file: nothing is open at start, the scan tries the pairs and finds the instrument.
    EXPECT_TRUE (start());
    EXPECT_TRUE (hub().deviceRecognised.load());
    EXPECT_EQ (portsFileBytes(),
               testutil::bytes (portsFile (instrument->getInputName(), instrument->getOutputName())));

    // The next start opens that pair from the file before the message loop has turned once, so it
    // needs no scan: the identity request goes out on it and the instrument answers there. (Whether
    // the answer comes within the start-up box's wait depends on the machine's load, so the test does
    // not ask whether the box began a scan.)
    window.reset();
    instrument->clearLog();
    createWindow();
    EXPECT_EQ (openName (hub(), true), instrument->getInputName());
    EXPECT_EQ (openName (hub(), false), instrument->getOutputName());
    EXPECT_TRUE (identityRequestsReachInstrument (1));
    ASSERT_TRUE (testutil::pumpUntil ([this] { return hub().deviceRecognised.load(); }));
    ASSERT_TRUE (testutil::pumpUntil ([this] { return main().getAboutPanel() == nullptr; }));
    EXPECT_EQ (openName (hub(), true), instrument->getInputName());
    EXPECT_EQ (openName (hub(), false), instrument->getOutputName());
}

// A device unplugged after the page was filled: its old list index names another device now.
TEST_F (RoutingWindow, APortIndexIsCheckedAgainstTheCurrentDevices)
{
    saveInstrumentPorts();
    start();
    devices.addOutput ("Spare Out");
    pressTab (AppBar::midiTab);
    auto* page = main().getMidiSetup();
    ASSERT_NE (page, nullptr);
    ASSERT_EQ (page->getOutputList(), juce::StringArray (juce::String ("NONE"), instrument->getOutputName(),
                                                         "Other Out", "Spare Out"));

    devices.removeOutput ("virtual:Other Out");
    choose (*page, false, "Other Out");
    EXPECT_EQ (openName (hub(), false), instrument->getOutputName()) << "nothing opened in its place";
    EXPECT_EQ (page->getOutputList(),
               juce::StringArray (juce::String ("NONE"), instrument->getOutputName(), "Spare Out"));
    EXPECT_EQ (page->getShownName (false), instrument->getOutputName());

    // The device now one place up is found by its name, not by the page's old number.
    page->portMenuChosen (MIDI_Setup::outputMenuCode, 3);
    EXPECT_EQ (openName (hub(), false), "Spare Out");
    EXPECT_EQ (page->outputSelection, 2);
    // An index past the page's list changes nothing.
    page->notifyListeners (MIDI_Setup::outputMenuCode, 9);
    EXPECT_EQ (openName (hub(), false), "Spare Out");
}

TEST_F (RoutingWindow, ReceiveDataOpensTheChooserAndAReceiveFillsTheBank)
{
    saveInstrumentPorts();
    start();
    const testutil::Bytes grand (600, 0x21);
    instrument->setObject (138, 4096, "Grand", grand);
    instrument->setObject (138, 4097, "Strings", testutil::Bytes (90, 0x33));

    pressTab (AppBar::midiTab);
    ASSERT_NE (main().getMidiSetup(), nullptr);
    main().getMidiSetup()->getReceiveButton().notifyListeners();
    settle();
    EXPECT_EQ (main().getMidiSetup(), nullptr);
    auto* chooser = main().getRecTrn();
    ASSERT_NE (chooser, nullptr);
    EXPECT_TRUE (chooser->isVisible());
    EXPECT_EQ (chooser->direction, MIDI_Setup::receiveCode);
    testutil::writePictureToBuildFolder (snapshot(), "receive_chooser_in_window.png");

    chooser->getButton (2).notifyListeners(); // Programs
    auto* dialog = chooser->getTransferDialog();
    ASSERT_NE (dialog, nullptr);
    dialog->getFromField().setText ("4096");
    dialog->getToField().setText ("4097");
    dialog->getStartButton().notifyListeners();
    auto& bank = *hub().getRoot().getBankCore (138);
    ASSERT_TRUE (testutil::pumpUntil ([chooser] { return chooser->getTransferDialog() == nullptr; }));
    EXPECT_EQ (testutil::toVector (bank.getObjectAfterName (4096)), grand);
    EXPECT_EQ (bank.getName (4097).trimEnd(), "Strings");

    chooser->getButton (0).notifyListeners(); // EXIT
    EXPECT_TRUE (testutil::pumpUntil ([this] { return main().getRecTrn() == nullptr; }));
}

TEST_F (RoutingWindow, ProgramAndMultiSwitchThePlayModeAndRelightTheTabs)
{
    saveInstrumentPorts();
    start();
    auto* bar = main().getAppBar();
    const auto programTab = bar->getTab (AppBar::programTab)->getBounds();
    const auto multiTab = bar->getTab (AppBar::multiTab)->getBounds();
    EXPECT_TRUE (bar->getTab (AppBar::programTab)->getToggleState());
    const auto programImage = snapshot();
    testutil::writePictureToBuildFolder (programImage, "tabs_program_mode.png");

    struct Step
    {
        int tab, mode;
    };
    for (auto step :
         { Step{ AppBar::multiTab, 2 }, Step{ AppBar::programTab, 1 }, Step{ AppBar::multiTab, 2 } })
    {
        SCOPED_TRACE (step.mode);
        instrument->clearLog();
        pressTab (step.tab);
        EXPECT_EQ (hub().getParameterValue (DATA_OPER::playModePosition), step.mode);
        EXPECT_EQ (main().getShownMode(), step.mode);
        EXPECT_EQ (bar->getTab (AppBar::programTab)->getToggleState(), step.mode == 1);
        EXPECT_EQ (bar->getTab (AppBar::multiTab)->getToggleState(), step.mode == 2);
        // The mode message: the seven-controller command 12 0 0 0 11 with the mode, channel 1.
        const SimulatedInstrument::ControllerCommand expected{ 0, { 12, 0, 0, 0, 11 }, step.mode };
        EXPECT_TRUE (testutil::pumpUntil (
            [this, expected]
            {
                for (const auto& c : instrument->getControllerCommands())
                    if (c == expected)
                        return true;
                return false;
            }));
    }
    const auto multiImage = snapshot();
    testutil::writePictureToBuildFolder (multiImage, "tabs_multi_mode.png");
    // Both tabs changed their look, and nothing else of the bar did.
    EXPECT_FALSE (widgettest::differingArea (programImage, multiImage).isEmpty());
    EXPECT_TRUE (programTab.getUnion (multiTab).expanded (4).contains (widgettest::differingArea (
        programImage.getClippedImage ({ 0, 0, 1024, 64 }), multiImage.getClippedImage ({ 0, 0, 1024, 64 }))));
    for (auto tab : { programTab, multiTab })
        EXPECT_FALSE (
            widgettest::differingArea (programImage.getClippedImage (tab), multiImage.getClippedImage (tab))
                .isEmpty());
    // The play-mode check after the choice finds the mode shown and opens nothing.
    EXPECT_TRUE (testutil::pumpUntil ([this] { return !main().isTimerRunning(); }));
}

// The instrument changes its play mode: every change restarts the 25 ms wait, and one check follows
// the last.
TEST_F (RoutingWindow, AModeChangeFromTheInstrumentStartsExactlyOneCheck)
{
    saveInstrumentPorts();
    start();
    settle();
    testutil::pumpUntil ([this] { return !main().isTimerRunning(); });
    const int checksBefore = main().getPlayModeChecks();
    bool markerHandled = false;
    main().onEventHandled = [&markerHandled] (MainComp::EventKind kind, juce::int64 word)
    {
        markerHandled = markerHandled || (kind == MainComp::EventKind::parameterEvent &&
                                          getParameterEventPosition (word) == 0);
    };

    // Three changes in a burst from another thread, then a marker behind them. All are queued before
    // the message loop runs again, so no pause of a loaded machine can split the burst (a split
    // rightly gives two checks).
    auto& h = hub();
    std::thread midiThread (
        [&h]
        {
            for (int mode : { 2, 1, 2 })
            {
                h.storeParameterValue (DATA_OPER::playModePosition, mode);
                h.queueParameterEvent (parameterChangedEvent, DATA_OPER::playModePosition, mode);
            }
            h.queueParameterEvent (parameterChangedEvent, 0, 0);
        });
    midiThread.join();
    EXPECT_TRUE (
        testutil::pumpUntil ([&] { return markerHandled && main().getPlayModeChecks() > checksBefore; }));
    main().onEventHandled = nullptr;
    // Every change was handled and the check's timer has stopped: no further check is on its way.
    EXPECT_FALSE (main().isTimerRunning());
    testutil::pumpFor (200);
    EXPECT_EQ (main().getPlayModeChecks(), checksBefore + 1);
}

TEST_F (RoutingWindow, WordsFromAnotherThreadAreHandledInOrderShortEventsFirst)
{
    saveInstrumentPorts();
    start();
    settle();
    std::vector<std::pair<MainComp::EventKind, juce::int64>> handled;
    main().onEventHandled = [&handled] (MainComp::EventKind kind, juce::int64 word) {
        handled.push_back ({ kind, word });
    };

    auto& h = hub();
    std::thread producer (
        [&h]
        {
            for (int i = 0; i < 40; ++i)
            {
                h.queueShortEvent (0x90, i % 16, 60, i + 1);
                h.queueParameterEvent (parameterChangedEvent, i, i);
            }
        });
    producer.join();
    EXPECT_TRUE (testutil::pumpUntil ([&handled] { return handled.size() >= 80; }));
    main().onEventHandled = nullptr;

    ASSERT_EQ (handled.size(), 80u);
    for (int i = 0; i < 40; ++i)
    {
        EXPECT_EQ (handled[(size_t) i].first, MainComp::EventKind::shortEvent);
        EXPECT_EQ (getShortEventData2 ((ShortEventWord) handled[(size_t) i].second), i + 1);
        EXPECT_EQ (handled[(size_t) (40 + i)].first, MainComp::EventKind::parameterEvent);
        EXPECT_EQ (getParameterEventPosition (handled[(size_t) (40 + i)].second), i);
    }
}
