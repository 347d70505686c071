#pragma once

// The desktop window and its processor over virtual MIDI devices, with the simulated instrument
// on its own ports: the fixture the window tests share.

#include "Main_Class/MainComp.h"
#include "Main_Class/WT6EditorApplication.h"

#include "MIDI_Engine/DATA_OPER.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "MIDI_Engine/PortTestSupport.h"
#include "app/AboutPanel.h"
#include "app/VorpexAudioProcessor.h"
#include "objects/ObjectTypes.h"
#include "selectors/iPrgSelClass.h"
#include "support/PeerPointer.h"
#include "support/PictureSheet.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SimulatedInstrument.h"
#include "widgets/GvtCont.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <utility>

// A fixture gives what it needs through the hooks, in the order the program meets it:
// beforeWindow() fills the data folder and sets the instrument up, then SetUp opens the window
// (unless the fixture's constructor clears opensWindowAtStart, for tests that open it themselves),
// and afterWindow() prepares the open window. The constructor may also clear savesPortsAtStart (the
// hub then finds no saved ports).
//
// The tests wait for events, never for a time: after each step settle() runs the program until it is
// at rest, and whatever comes later (a timer's work, an answer the instrument holds back) is waited
// for with pumpUntil on what the player would see.
template <typename Instrument = testutil::SimulatedInstrument>
class InstrumentWindowTest : public InstrumentPortsTest<Instrument>
{
protected:
    void SetUp() final
    {
        QJ7_SKIP_WITHOUT_DISPLAY();
        InstrumentPortsTest<Instrument>::SetUp();
        if (this->HasFatalFailure())
            return;
        beforeWindow();
        if (this->HasFatalFailure() || !opensWindowAtStart)
            return;
        openWindow();
        if (this->HasFatalFailure())
            return;
        afterWindow();
    }

    void TearDown() override
    {
        window.reset();
        InstrumentPortsTest<Instrument>::TearDown();
    }

    virtual void beforeWindow() {}
    virtual void afterWindow() {}

    // The window as the program makes it, with the start-up box still over it.
    void createWindow() { window = std::make_unique<WT6EditorApplication::MainWindow> ("QJ 7 Controller"); }

    // Opens the window and waits until the start-up box has closed; whileStarting runs at every
    // turn of the message loop until then.
    void openWindow (const std::function<void()>& whileStarting = {})
    {
        createWindow();
        ASSERT_TRUE (testutil::pumpUntil (
            [this, &whileStarting]
            {
                if (whileStarting)
                    whileStarting();
                // The box's second is the program's own wait, not an event: once the instrument
                // has answered, the wait ends as its time running out ends it.
                if (auto* box = main().getAboutPanel(); box != nullptr && hub().deviceRecognised.load())
                    box->endWaitNow();
                return main().getAboutPanel() == nullptr;
            }));
        settle();
    }

    // Sizes the window so that its content is w x h.
    void setMainSize (int w, int h)
    {
        window->setSize (window->getWidth() + w - main().getWidth(),
                         window->getHeight() + h - main().getHeight());
        settle();
        ASSERT_EQ (main().getWidth(), w);
        ASSERT_EQ (main().getHeight(), h);
    }

    MainComp& main() { return *window->getMainComp(); }
    MidiCntrState& hub() { return window->getProcessor()->getHub(); }

    // Runs the program until it is at rest (see untilAtRest): after each step, instead of a time.
    void settle()
    {
        EXPECT_TRUE (untilAtRest (window != nullptr ? &hub() : nullptr, *this->instrument))
            << "the program did not come to rest";
    }

    //==============================================================================
    // What the hub finds at start and what it holds.

    // A bank file in the data folder, as the hub loads it at start (cacheFile is one of the hub's
    // cache files, e.g. MidiCntrState::getProgramCacheFile()).
    static void writeBankFile (const juce::File& cacheFile, int type,
                               const std::map<int, juce::MemoryBlock>& records, int size)
    {
        const auto bank = testutil::bankData (type, records, size);
        ASSERT_TRUE (cacheFile.replaceWithData (bank.getData(), bank.getSize()));
    }

    // The hub's bank of the type, replaced by one holding the records.
    void loadBank (int type, const std::map<int, juce::MemoryBlock>& records, int size)
    {
        hub().getBankCore (type)->load (type, testutil::bankData (type, records, size), 1, size, true);
    }

    // A small FX chain bank: 1 "Big Hall" and 12 "Stage Room" (reverbs), 40 "Far Echo".
    void loadSmallChainBank()
    {
        using testutil::FxChainRecordBuilder;
        loadBank (objtype::fxChain,
                  { { 1, FxChainRecordBuilder ("Big Hall").unit (1).build() },
                    { 12, FxChainRecordBuilder ("Stage Room").unit (1).unit (400).build() },
                    { 40, FxChainRecordBuilder ("Far Echo").unit (400).build() } },
                  100);
    }

    // The channel on the program, as the hub keeps it, without telling the instrument.
    void setChannelProgramQuietly (int channel, int program)
    {
        hub().setProgramParameterFromUi (
            DATA_OPER::channelParamPosition (channel, DATA_OPER::zoneProgramParam), program, false);
    }

    // Waits until each channel shows the program the instrument reported for it.
    bool channelsFollowInstrument (std::initializer_list<std::pair<int, int>> channelPrograms)
    {
        return testutil::pumpUntil (
            [this, channelPrograms]
            {
                for (const auto& [channel, program] : channelPrograms)
                    if (hub().getZoneProgram (channel) != program)
                        return false;
                return true;
            });
    }

    //==============================================================================
    // The player's hand.

    // A click of the left button through the peer of the target's window, as the player's mouse
    // gives it; the button is held as briefly as a player's click.
    void click (juce::Component& target, juce::Point<int> at)
    {
        ASSERT_TRUE (testutil::clickThroughPeer (target, at)) << "not on the screen";
        settle();
    }

    void click (juce::Component& target) { click (target, target.getLocalBounds().getCentre()); }

    // One notch of the mouse wheel over a point of the target, through its window's peer.
    void turnWheel (juce::Component& target, juce::Point<int> at, bool up)
    {
        ASSERT_TRUE (testutil::wheelThroughPeer (target, at, up)) << "not on the screen";
        settle();
    }

    // Two presses in quick succession, as a player's double click.
    void doubleClick (juce::Component& target, juce::Point<int> at)
    {
        ASSERT_TRUE (testutil::sendThroughPeer (
            target,
            { { at, false, 0 }, { at, true, 10 }, { at, false, 40 }, { at, true, 80 }, { at, false, 110 } }))
            << "not on the screen";
        settle();
    }

    // Press at from, drag through to, release there.
    void drag (juce::Component& target, juce::Point<int> from, juce::Point<int> to)
    {
        ASSERT_TRUE (testutil::sendThroughPeer (
            target, { { from, false, 0 }, { from, true, 10 }, { to, true, 40 }, { to, false, 60 } }))
            << "not on the screen";
        settle();
    }

    // The program selector of the channel on the program, as the pages that open it show it.
    iPrgSelClass& showProgramSelector (int channel, int program)
    {
        main().showPanel (PageIds::programSelector, true, MainComp::programType, channel, program);
        settle();
        auto* selector = main().getProgramSelector();
        EXPECT_NE (selector, nullptr);
        return *selector;
    }

    //==============================================================================
    // What the instrument got.

    // Waits until everything the hub has sent so far is in the instrument's log: a count of what it
    // got, taken then, is the starting point of a "sent since".
    void allSentArrived()
    {
        EXPECT_TRUE (wire::untilSentArrived (hub(), *this->instrument))
            << "what the hub sent never reached the instrument";
    }

    // The size of the instrument's log once everything the hub has sent so far is in it.
    size_t settledLogSize() { return wire::settledLogSize (hub(), *this->instrument); }

    // The messages the instrument got after its log held `from` messages, those that match (the
    // markers of allSentArrived never do).
    std::vector<Bytes> loggedSince (size_t from, const std::function<bool (const Bytes&)>& matches = {})
    {
        std::vector<Bytes> found;
        const auto log = this->instrument->getLog();
        for (size_t i = from; i < log.size(); ++i)
            if (!wire::isMarker (log[i]) && (!matches || matches (log[i])))
                found.push_back (log[i]);
        return found;
    }

    // Runs the message loop until the instrument has got count messages that match. The requests an
    // answer brings are sent from the message loop, once it has handled the answer, so a wait that
    // held the loop would keep them back.
    bool instrumentGot (const std::function<bool (const Bytes&)>& matches, int count = 1)
    {
        return testutil::pumpUntil ([&] { return this->instrument->countReceived (matches) >= count; });
    }

    //==============================================================================
    // Pictures.

    // The component as drawn with the program's look (by default the window's content).
    juce::Image snapshot (juce::Component& component)
    {
        component.repaint();
        settle();
        return testutil::pictureWithProgramLook (component);
    }

    juce::Image snapshot() { return snapshot (main()); }

    // The snapshot, also written beside the test programs.
    juce::Image screenshot (juce::Component& component, const juce::String& name)
    {
        auto image = snapshot (component);
        EXPECT_TRUE (testutil::writePictureToBuildFolder (image, name).existsAsFile());
        return image;
    }

    juce::Image screenshot (const juce::String& name) { return screenshot (main(), name); }

    // A drawbar at 0 as the window's picture shows it: its bar picture solid, drawn 3 pixels up (so
    // the picture's row y + 3 at the drawbar's row y) and 1 pixel in from the drawbar's 35-pixel
    // width. A point of the shaft (picture x 11) below the slot's shading shows the picture's own
    // colour; at the "8" mark (row 5) the slot's top shading (0x44000000) lies over it.
    void expectSolidDrawbar (const juce::Image& picture, GvtCont& drawbar, const char* which)
    {
        ASSERT_EQ (drawbar.getValue(), 0) << which;
        ASSERT_EQ (drawbar.getWidth(), 35) << which;
        const auto& bar = drawbar.images[0];
        const struct
        {
            int y;
            juce::Colour expected;
        } probes[] = { { 20, bar.getPixelAt (11, 23) },
                       { 5, bar.getPixelAt (11, 8).overlaidWith (juce::Colour (0x44000000)) } };
        for (const auto& probe : probes)
        {
            const auto at = main().getLocalPoint (&drawbar, juce::Point<int> (12, probe.y));
            const auto shown = picture.getPixelAt (at.x, at.y);
            for (const auto& [got, wanted] : { std::pair<int, int> (shown.getRed(), probe.expected.getRed()),
                                               { shown.getGreen(), probe.expected.getGreen() },
                                               { shown.getBlue(), probe.expected.getBlue() } })
                EXPECT_NEAR (got, wanted, 2)
                    << which << " at row " << probe.y << ": " << shown.toDisplayString (false) << " for "
                    << probe.expected.toDisplayString (false);
        }
    }

    bool opensWindowAtStart = true;
    std::unique_ptr<WT6EditorApplication::MainWindow> window;
};
