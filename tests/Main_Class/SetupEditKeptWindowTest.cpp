// The setup edit in the real window over a simulated instrument that keeps a setup edit buffer of its
// own: a select loads the stored setup there, a zone sent replaces a zone, a key-range command moves
// a zone's keys, and the setup editor's requests are answered from it. Every road that sends into
// the setup edit buffer (the selector's preview, the editor, the zone import) reaches the setup the
// window shows, selected first where the instrument was not told it; no select throws the player's
// edit away (a receive keeps the setup told; a port opened selects again and sends the edit after
// the select, also for an editor left open under the MIDI set-up page); an arrangement applied
// brings the window to its setup with one select, whatever page is in front, and one kept in program
// mode leaves the setup and its edit; the preview shows what the instrument holds when the selector
// comes back; and without the setup in the bank nothing is offered or sent.

#include "Main_Class/LibraryWindowTest.h"
#include "Main_Class/ReceiveRoad.h"
#include "Main_Class/SetupWire.h"

#include "MIDI_Engine/MIDI_Setup.h"
#include "app/AppBar.h"
#include "instrument/MakerProtocol.h"
#include "objects/BlockAccess.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjectTypes.h"
#include "objects/SysexPacking.h"
#include "selectors/StpSelClass.h"
#include "setup_edit/Setp_Common.h"
#include "setup_edit/SetupEdit.h"
#include "setup_edit/Stp_Copy.h"
#include "setup_edit/ZonesArray.h"
#include "support/SetupRecordBuilder.h"
#include "support/SimulatedTransfer.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid.h"
#include "widgets/GvtGrid_Mlt.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QorCont.h"
#include "widgets/ZoneKeyClass.h"

#include "../setup_edit/SetupZoneBlocks.h"

#include <map>
#include <mutex>

using namespace setupwire;
using testutil::SimulatedTransfer;
using testutil::ZoneLook;

namespace
{
constexpr int stageSplit = 1;  // the window's current setup at a start
constexpr int fourLayers = 5;  // the instrument's own current setup at that start
constexpr int keyLowByte = 18; // a zone block's key range
constexpr int keyHighByte = 19;
constexpr int setupClass = maker::messageClass::setup;

// Setup 1 splits the keyboard in two zones, setup 5 layers four over it.
const std::map<int, juce::MemoryBlock>& setupRecords()
{
    static const std::map<int, juce::MemoryBlock> records{
        { stageSplit, testutil::setupWithZones ("Stage Split", { { 2, 0, 59, 3 }, { 2, 60, 127, 12 } }) },
        { fourLayers, testutil::setupWithZones (
                          "Four Layers",
                          { { 2, 10, 100, 40 }, { 2, 0, 127, 41 }, { 2, 0, 127, 42 }, { 2, 0, 127, 43 } }) }
    };
    return records;
}

// Anything that goes into the instrument's setup edit buffer: a zone or common block sent to object
// 0, or a command of the zone preview's rows (controller 110 = 5).
bool isSetupEditMessage (const Bytes& m)
{
    const bool blockSent = m.size() > 13 && m[5] == setupClass && m[6] == 0 && m[7] == 0 && m[8] == 0;
    const bool zoneCommand = m.size() == 3 && m[0] == 0xB0 && m[1] == 110 && m[2] == 5;
    return blockSent || zoneCommand;
}

bool isZoneRequest (const Bytes& m)
{
    return isEditBufferRequest (m) && m[9] == maker::setupKind::zone;
}

// The instrument's setup edit buffer: the zones of the setup it was last told, with what was sent
// into them since.
class SetupBufferInstrument : public SimulatedTransfer
{
public:
    using SimulatedTransfer::SimulatedTransfer;

    // A stored setup (before the window opens: its zones are cut on the test's thread).
    void storeSetup (int number, const juce::MemoryBlock& record)
    {
        std::vector<juce::MemoryBlock> zones;
        for (int z = 0; z < readBlockByte (record, 67); ++z)
            zones.push_back (setupwindow::zoneBlockOf (record, z));
        const std::lock_guard<std::mutex> sl (bufferLock);
        stored[number] = zones;
    }

    // The setup chosen on the instrument's own panel.
    void chooseOnPanel (int number)
    {
        const std::lock_guard<std::mutex> sl (bufferLock);
        current = number;
        buffer = stored[number];
    }

    int currentSetup() const
    {
        const std::lock_guard<std::mutex> sl (bufferLock);
        return current;
    }

    // Zone answers wait until releaseZoneAnswers sends them, in order; each is made as the request
    // arrives, from the buffer as it is then.
    void holdZoneAnswers()
    {
        const std::lock_guard<std::mutex> sl (bufferLock);
        holding = true;
    }
    void releaseZoneAnswers()
    {
        std::vector<Bytes> answers;
        {
            const std::lock_guard<std::mutex> sl (bufferLock);
            holding = false;
            answers.swap (heldAnswers);
        }
        for (const auto& a : answers)
            reply (a);
    }

    std::pair<int, int> keyRange (int zone) const
    {
        const std::lock_guard<std::mutex> sl (bufferLock);
        if (!juce::isPositiveAndBelow (zone, (int) buffer.size()))
            return { -1, -1 };
        const auto& z = buffer[(size_t) zone];
        return { readBlockByte (z, keyLowByte), readBlockByte (z, keyHighByte) };
    }

protected:
    void handleMakerMessage (const Bytes& m) override
    {
        if (isSetupSelect (m))
        {
            chooseOnPanel (m[6] * 128 + m[7]);
            return;
        }
        if (m.size() > 13 && m[5] == setupClass && m[8] == 0 && m[9] == maker::setupKind::zone)
        {
            // A zone sent into the buffer: 12 head bytes, the block packed, F7.
            const auto block = unpackSysex8to7 (juce::MemoryBlock (m.data() + 12, m.size() - 13));
            const std::lock_guard<std::mutex> sl (bufferLock);
            if (m[10] < buffer.size())
                buffer[m[10]] = block;
            return;
        }
        if (isZoneRequest (m))
        {
            Bytes answer;
            {
                const std::lock_guard<std::mutex> sl (bufferLock);
                if (m[10] >= buffer.size())
                    return;
                answer = blockAnswer (setupClass, 0, maker::setupKind::zone, m[10], buffer[m[10]]);
                if (holding)
                {
                    heldAnswers.push_back (answer);
                    return;
                }
            }
            reply (answer);
            return;
        }
        SimulatedTransfer::handleMakerMessage (m);
    }

    void handleChannelMessage (const Bytes& m) override
    {
        SimulatedTransfer::handleChannelMessage (m);
        // A finished command of a zone's key range: block 5, the zone, 0, 0, 15 (low) or 16 (high).
        const auto commands = getControllerCommands();
        const std::lock_guard<std::mutex> sl (bufferLock);
        for (; applied < commands.size(); ++applied)
        {
            const auto& c = commands[applied];
            if (c.address[0] != 5 || c.address[2] != 0 || c.address[3] != 0 ||
                (c.address[4] != 15 && c.address[4] != 16) || c.address[1] >= (int) buffer.size())
                continue;
            writeBlockByte (buffer[(size_t) c.address[1]], c.address[4] == 15 ? keyLowByte : keyHighByte,
                            c.value);
        }
    }

private:
    mutable std::mutex bufferLock;
    std::map<int, std::vector<juce::MemoryBlock>> stored;
    std::vector<juce::MemoryBlock> buffer;
    int current = 0;
    size_t applied = 0;
    bool holding = false;
    std::vector<Bytes> heldAnswers;
};
} // namespace

class SetupEditKeptWindow : public WithReceiveRoad<LibraryWindowTest<SetupBufferInstrument>>
{
protected:
    void beforeWindow() override
    {
        if (setupsInBank)
            writeBankFile (MidiCntrState::getMultiCacheFile(), objtype::setup, setupRecords(), 8);
        for (const auto& [number, record] : setupRecords())
            instrument->storeSetup (number, record);
        instrument->chooseOnPanel (fourLayers);
        const auto program = testutil::ProgramRecordBuilder ("Warm Grand", 2).byte (30, 1).build();
        instrument->setObject (objtype::program, 3, "Warm Grand", SimulatedTransfer::dataAfterName (program));
    }

    void afterWindow() override { click (*main().getAppBar()->getTab (AppBar::multiTab)); }

    StpSelClass& selector()
    {
        auto* page = main().getSetupSelector();
        EXPECT_NE (page, nullptr);
        return *page;
    }

    SetupEdit& editor()
    {
        auto* page = main().getSetupEditor();
        EXPECT_NE (page, nullptr);
        return *page;
    }

    // What the window shows of zone 1's keys: the preview's strip and the setup edit buffer.
    std::pair<int, int> previewRange()
    {
        auto& strip = main().getSetupSelector()->getZonePreview().getKeyStrip (0);
        return { strip.lowKey, strip.highKey };
    }

    std::pair<int, int> bufferRange()
    {
        juce::MemoryBlock zone;
        hub().getSetupEdit().getZoneBlock (0, zone);
        return { readBlockByte (zone, keyLowByte), readBlockByte (zone, keyHighByte) };
    }

    // Zone 1's key strip in the preview, dragged as the player does; what went to the instrument.
    std::vector<Bytes> dragZoneOneInPreview()
    {
        const auto from = settledLogSize();
        auto& strip = selector().getZonePreview().getKeyStrip (0);
        drag (strip, { 30, strip.getHeight() / 2 }, { 130, strip.getHeight() / 2 });
        allSentArrived();
        return loggedSince (from,
                            [] (const Bytes& m) { return isSetupSelect (m) || isSetupEditMessage (m); });
    }

    // EDIT on the selector; what went to the instrument until the editor was at rest.
    std::vector<Bytes> pressEdit()
    {
        const auto from = settledLogSize();
        click (selector().getFunctionButton (StpSelClass::editButton), { 20, 10 });
        EXPECT_TRUE (instrumentGot (isZoneRequest));
        settle();
        allSentArrived();
        EXPECT_TRUE (editor().isShowing());
        return loggedSince (from,
                            [] (const Bytes& m) { return isSetupSelect (m) || isSetupEditMessage (m); });
    }

    void exitEditor()
    {
        click (editor().getExitButton());
        ASSERT_TRUE (selector().isShowing());
    }

    // The MIDI set-up page's output row, the instrument's port chosen again from its menu; the page
    // stays.
    void chooseTheOutputAgain()
    {
        click (*main().getAppBar()->getTab (AppBar::midiTab));
        auto* page = main().getMidiSetup();
        ASSERT_NE (page, nullptr);
        const auto name = instrument->getOutputName();
        page->menuShower = [name] (const juce::PopupMenu& menu, std::function<void (int)> chosen)
        {
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                if (it.getItem().text == name)
                    chosen (it.getItem().itemID);
        };
        const auto toldBefore = hub().getSetupTold();
        click (*page, MIDI_Setup::portRowBounds (false).getCentre());
        ASSERT_TRUE (testutil::pumpUntil ([this] { return hub().getSetupTold() == 0; }))
            << "the port opened again (told before: " << toldBefore << ")";
    }

    // The point of the setup's row in the selector's list, as the player clicks it.
    juce::Point<int> rowOf (int setup)
    {
        return { 120, selector().grid->getIds().indexOf (setup) * StpSelClass::rowHeight + 30 };
    }

    // An arrangement kept while setup 5 is chosen in the list, then setup 1 chosen again: its entry.
    int keepArrangementOnFourLayers()
    {
        click (*selector().grid, rowOf (fourLayers));
        const int entry = keepCurrentArrangement();
        click (*selector().grid, rowOf (stageSplit));
        return entry;
    }

    // Since the log held `from` messages, the select of setup 5 alone went out; the instrument and the
    // hub hold setup 5.
    void expectFourLayersSelectedOnce (size_t from)
    {
        allSentArrived();
        EXPECT_EQ (loggedSince (from, isSetupSelect), std::vector<Bytes> ({ setupSelect (fourLayers) }));
        EXPECT_EQ (instrument->currentSetup(), fourLayers);
        EXPECT_EQ (hub().getCurrentMulti(), fourLayers);
    }

    // APPLY on the entry, the manager closed and the program at rest. Once at rest no setup event
    // comes any more. A window that took the applied setup for another would select it again and
    // again, each event bringing the next before the message loop gets back to the test: past more
    // events than any select brings, the window is given the event's setup as the one it shows, which
    // ends such a run (false).
    bool applyUntilTheSetupRests (int entry)
    {
        constexpr int tooMany = 20;
        int setupEvents = 0;
        main().onEventHandled = [this, &setupEvents] (MainComp::EventKind kind, juce::int64 word)
        {
            if (kind != MainComp::EventKind::parameterEvent ||
                getParameterEventPosition (word) != DATA_OPER::currentMultiPosition)
                return;
            if (++setupEvents > tooMany)
                hub().shownSetup = getParameterEventValue (word);
        };
        closeManager (applyEntry (entry));
        settle();
        const int atRest = setupEvents;
        testutil::runPendingMessages (4);
        main().onEventHandled = nullptr;
        EXPECT_GT (atRest, 0) << "the select was heard";
        EXPECT_LE (setupEvents, tooMany) << "the window selects the setup again and again";
        EXPECT_EQ (setupEvents, atRest) << "setup events keep coming after the program came to rest";
        return setupEvents <= tooMany && setupEvents == atRest;
    }

    bool setupsInBank = true;
};

// After a start the instrument holds a setup of its own. The preview's first edit selects the setup
// shown before its key commands; the edit is then the window's and the instrument's, through EDIT,
// a program receive and EDIT again (no select: a receive changes nothing the instrument plays), and
// through an output port opened again (the select goes out, then the edit after it).
TEST_F (SetupEditKeptWindow, TheSetupEditReachesTheSetupShownAndIsKeptThroughAReceiveAndAPortOpened)
{
    ASSERT_EQ (selector().getDisplay().getName().trim(), "Stage Split");
    ASSERT_EQ (previewRange(), std::make_pair (0, 59));

    const auto sent = dragZoneOneInPreview();
    const auto dragged = previewRange();
    ASSERT_NE (dragged, std::make_pair (0, 59)) << "the strip moved";
    ASSERT_GE (sent.size(), 2u);
    EXPECT_EQ (sent.front(), setupSelect (stageSplit)) << "the select goes first";
    EXPECT_EQ (std::count_if (sent.begin(), sent.end(), isSetupSelect), 1);
    EXPECT_EQ (instrument->currentSetup(), stageSplit);
    EXPECT_EQ (instrument->keyRange (0), dragged) << "the instrument plays the keys the preview shows";
    EXPECT_EQ (bufferRange(), dragged) << "the setup edit buffer holds the edit";

    // Program mode and back: the selector opens on the setup the buffer holds, and keeps the edit.
    click (*main().getAppBar()->getTab (AppBar::programTab));
    click (*main().getAppBar()->getTab (AppBar::multiTab));
    ASSERT_TRUE (selector().isShowing());
    EXPECT_EQ (previewRange(), dragged);
    EXPECT_EQ (bufferRange(), dragged);

    // EDIT: the instrument was told; the editor shows what it holds.
    EXPECT_TRUE (pressEdit().empty()) << "no select, nothing loaded over the edit";
    EXPECT_EQ (editor().getDisplay().getName().trim(), "Stage Split");
    EXPECT_EQ (bufferRange(), dragged);
    exitEditor();
    EXPECT_EQ (previewRange(), dragged);

    // One program received, then EDIT: the edit stays where it is.
    receive (chooserPrograms, 3, 3);
    ASSERT_TRUE (selector().isShowing());
    EXPECT_TRUE (pressEdit().empty()) << "a receive changes nothing the instrument plays";
    EXPECT_EQ (bufferRange(), dragged);
    EXPECT_EQ (instrument->keyRange (0), dragged);
    exitEditor();

    // The same output opened again: whatever listens there is told the setup, then given the edit.
    chooseTheOutputAgain();
    click (*main().getAppBar()->getTab (AppBar::multiTab));
    ASSERT_TRUE (selector().isShowing());
    const auto afterPort = pressEdit();
    ASSERT_FALSE (afterPort.empty());
    EXPECT_EQ (afterPort.front(), setupSelect (stageSplit));
    EXPECT_EQ (std::count_if (afterPort.begin(), afterPort.end(), isSetupSelect), 1);
    EXPECT_EQ (afterPort.size(), 1u + 2u + 1u + 1u)
        << "the select, the setup's two zones, its common block and header";
    EXPECT_EQ (instrument->keyRange (0), dragged) << "the instrument got the edit after the select";
    EXPECT_EQ (bufferRange(), dragged) << "the editor shows the edit, as the instrument answered it";
    screenshot ("setup_edit_kept_after_port.png");
    exitEditor();
    EXPECT_EQ (previewRange(), dragged);
    const auto image = screenshot ("setup_preview_kept_after_port.png");
    // The dragged strip is lit at its new low key and shaded where the stored range began.
    auto& strip = selector().getZonePreview().getKeyStrip (0);
    const auto at = [&] (int key)
    {
        const auto p = main().getLocalPoint (
            &strip, juce::Point<int> (ZoneKeyClass::keyPosition (ZoneKeyClass::narrowStrip, key) + 2,
                                      strip.getHeight() - 3));
        return image.getPixelAt (p.x, p.y).getBrightness();
    };
    EXPECT_GT (at (dragged.first), at (0) + 0.2f);
}

// EDIT while the instrument is slow to answer, EXIT before the answers come, and zone 1's keys
// dragged in the preview: the answers the editor asked for before the drag hold the stored range.
// They do not undo the drag; the zone is asked for again, and the window keeps what the instrument
// plays.
TEST_F (SetupEditKeptWindow, AnAnswerOnItsWayDoesNotUndoThePreviewsEdit)
{
    ASSERT_EQ (previewRange(), std::make_pair (0, 59));
    instrument->holdZoneAnswers();
    pressEdit();
    exitEditor();
    const auto sent = dragZoneOneInPreview();
    const auto dragged = previewRange();
    ASSERT_NE (dragged, std::make_pair (0, 59)) << "the strip moved";
    EXPECT_TRUE (std::none_of (sent.begin(), sent.end(), isSetupSelect)) << "EDIT told the setup";
    ASSERT_EQ (instrument->keyRange (0), dragged);
    ASSERT_EQ (bufferRange(), dragged);

    const auto asked = instrument->countReceived (isZoneRequest);
    instrument->releaseZoneAnswers();
    ASSERT_TRUE (testutil::pumpUntil (
        [&] { return bufferRange() != dragged || instrument->countReceived (isZoneRequest) > asked; }))
        << "the answers arrived";
    allSentArrived();
    settle();
    EXPECT_EQ (bufferRange(), dragged) << "the answer from before the drag is not stored";
    EXPECT_GT (instrument->countReceived (isZoneRequest), asked) << "the zone is asked for again";

    // The selector shown again reads the buffer; EDIT shows what the instrument holds.
    click (*main().getAppBar()->getTab (AppBar::programTab));
    click (*main().getAppBar()->getTab (AppBar::multiTab));
    EXPECT_EQ (previewRange(), dragged);
    EXPECT_TRUE (pressEdit().empty());
    EXPECT_EQ (bufferRange(), dragged);
    EXPECT_EQ (instrument->keyRange (0), dragged);
}

// Header fields edited on the COMMON page (AUX FX Channel and Pads Control, which lie before the
// common block), then the output chosen again: EDIT selects the setup and sends the header after the
// zones and the common block, then Pads Control, which no block carries.
TEST_F (SetupEditKeptWindow, AHeaderFieldEditedGoesWithTheEditSentAfterTheSelect)
{
    constexpr int auxFxField = 22, auxFxInHeader = 46 - 23, padsField = 54;
    pressEdit();
    int commonButton = 0;
    while (SetupEdit::pageTypeOfButton (commonButton) != SetupEdit::commonPage)
        ++commonButton;
    click (editor().getPageButton (commonButton));
    auto* page = editor().getPageAs<Setp_Common>();
    ASSERT_NE (page, nullptr);
    const auto wheelUp = [this, page] (Setp_Common::Control c)
    {
        auto& box = page->getControl (c);
        const int before = box.getValue();
        turnWheel (box, box.getLocalBounds().getCentre(), true);
        allSentArrived();
        EXPECT_NE (box.getValue(), before) << "the box moved";
        return box.getValue();
    };
    const int edited = wheelUp (Setp_Common::auxFxChannel);
    const int pads = wheelUp (Setp_Common::padsControl);
    ASSERT_EQ (hub().getSetupEdit().getCommon().getCommonField (auxFxField), edited);
    ASSERT_EQ (hub().getSetupEdit().getCommon().getCommonField (padsField), pads);
    screenshot ("setup_common_page_aux_edited.png");
    exitEditor();

    chooseTheOutputAgain();
    click (*main().getAppBar()->getTab (AppBar::multiTab));
    const auto afterPort = pressEdit();
    ASSERT_EQ (afterPort.size(), 1u + 2u + 1u + 1u);
    EXPECT_EQ (afterPort.front(), setupSelect (stageSplit));
    const auto& header = afterPort.back();
    ASSERT_EQ (header[9], maker::setupKind::header) << "the header goes last";
    const auto block = unpackSysex8to7 (juce::MemoryBlock (header.data() + 12, header.size() - 13));
    ASSERT_EQ (block.getSize(), 27u);
    EXPECT_EQ ((int) (juce::uint8) block[(size_t) auxFxInHeader], edited) << "the instrument gets the edit";
    EXPECT_EQ (instrument->getControllerCommands().back(),
               (SimulatedTransfer::ControllerCommand{ 0, { { 4, 0, 0, 0, 11 } }, pads }))
        << "and Pads Control after it";
}

// The MIDI set-up page reached from the open editor, the output chosen again there (another
// instrument, on a setup of its own, may listen now), then OK: before the editor shows again it
// selects the setup shown and sends the edit after the select.
TEST_F (SetupEditKeptWindow, TheEditorLeftOpenUnderAPortChosenSelectsAndSendsTheEdit)
{
    dragZoneOneInPreview();
    const auto dragged = previewRange();
    pressEdit();
    chooseTheOutputAgain();
    instrument->chooseOnPanel (fourLayers);
    const auto from = settledLogSize();
    click (main().getMidiSetup()->getOkButton());
    ASSERT_TRUE (editor().isShowing());
    EXPECT_TRUE (instrumentGot (isZoneRequest));
    settle();
    allSentArrived();
    const auto sent =
        loggedSince (from, [] (const Bytes& m) { return isSetupSelect (m) || isSetupEditMessage (m); });
    ASSERT_FALSE (sent.empty());
    EXPECT_EQ (sent.front(), setupSelect (stageSplit));
    EXPECT_EQ (sent.size(), 1u + 2u + 1u + 1u)
        << "the select, the setup's two zones, its common block and header";
    EXPECT_EQ (instrument->currentSetup(), stageSplit);
    EXPECT_EQ (instrument->keyRange (0), dragged);
    EXPECT_EQ (bufferRange(), dragged);
}

// The instrument reports no setup chosen on its own panel: the program cannot see it, and EDIT
// names the window's setup over the instrument's buffer until the player chooses the setup in the
// list again, whose click selects it.
TEST_F (SetupEditKeptWindow, ASetupChosenOnThePanelIsBroughtBackByAClickInTheList)
{
    pressEdit();
    exitEditor();
    instrument->chooseOnPanel (fourLayers);
    EXPECT_TRUE (pressEdit().empty()) << "the program cannot know";
    exitEditor();

    auto& page = selector();
    const int row = page.grid->getIds().indexOf (stageSplit);
    ASSERT_GE (row, 0);
    const auto from = settledLogSize();
    click (*page.grid, { 120, row * StpSelClass::rowHeight + 30 });
    allSentArrived();
    EXPECT_EQ (loggedSince (from, isSetupSelect), std::vector<Bytes> ({ setupSelect (stageSplit) }));
    EXPECT_EQ (instrument->currentSetup(), stageSplit);
    EXPECT_EQ (instrument->keyRange (0), std::make_pair (0, 59));
}

// After IMPORT ZONE, DONE and EXIT the preview shows the imported zone, as the instrument holds it.
TEST_F (SetupEditKeptWindow, ThePreviewShowsTheImportedZoneAfterExit)
{
    pressEdit();
    click (editor().getImportButton());
    auto* panel = main().getZoneImport();
    ASSERT_NE (panel, nullptr);
    const int row = panel->getGrid().getIds().indexOf (fourLayers);
    ASSERT_GE (row, 0);
    click (panel->getGrid(), { 120, row * Stp_Copy::gridRowHeight + 17 });
    ASSERT_EQ (panel->getSourceIndex(), fourLayers);
    auto& strip = panel->getZoneView().getKeyStrip (0);
    click (strip, { 100, strip.getHeight() / 2 });
    allSentArrived();
    ASSERT_EQ (instrument->keyRange (0), std::make_pair (10, 100)) << "the zone went to the instrument";
    click (panel->getDoneButton());
    ASSERT_TRUE (testutil::pumpUntil ([this] { return main().getZoneImport() == nullptr; }));
    settle();
    exitEditor();

    EXPECT_EQ (previewRange(), std::make_pair (10, 100));
    EXPECT_EQ (selector().getZonePreview().getProgramAssign (0).getValue(), 40);
    screenshot ("setup_preview_after_import.png");
}

// An arrangement kept on setup 5 and applied while the window shows setup 1: the select goes out,
// and the buffer, the preview and EDIT follow it to setup 5 as the instrument does.
TEST_F (SetupEditKeptWindow, AnArrangementAppliedShowsItsSetupWhereverTheSetupIsShown)
{
    auto& page = selector();
    const int entry = keepArrangementOnFourLayers();
    ASSERT_GE (entry, 0);
    ASSERT_EQ (previewRange(), std::make_pair (0, 59));

    const auto from = settledLogSize();
    closeManager (applyEntry (entry));
    expectFourLayersSelectedOnce (from);
    EXPECT_EQ (page.getDisplay().getObjectId(), fourLayers);
    EXPECT_EQ (page.grid->getSelectedId(), fourLayers);
    EXPECT_EQ (previewRange(), std::make_pair (10, 100)) << "the preview shows what the instrument holds";
    EXPECT_EQ (bufferRange(), std::make_pair (10, 100));
    screenshot ("setup_selector_after_apply.png");

    EXPECT_TRUE (pressEdit().empty()) << "the instrument was told";
    EXPECT_EQ (editor().getDisplay().getName().trim(), "Four Layers");
    EXPECT_EQ (bufferRange(), std::make_pair (10, 100));
}

// An arrangement kept on setup 1 and applied while the window shows setup 1 with an unwritten edit
// of its keys: APPLY selects setup 1, and the instrument plays it as stored. The window shows it as
// stored too: the buffer, the preview, and the editor opened on it; the edit is not sent after.
TEST_F (SetupEditKeptWindow, AnArrangementAppliedOnTheSetupShownShowsTheStoredSetup)
{
    auto& page = selector();
    click (*page.grid, rowOf (stageSplit));
    ASSERT_EQ (instrument->currentSetup(), stageSplit);
    const int entry = keepCurrentArrangement();
    ASSERT_GE (entry, 0);
    dragZoneOneInPreview();
    const auto dragged = previewRange();
    ASSERT_NE (dragged, std::make_pair (0, 59)) << "the strip moved";
    ASSERT_EQ (instrument->keyRange (0), dragged);

    const auto from = settledLogSize();
    closeManager (applyEntry (entry));
    allSentArrived();
    EXPECT_EQ (
        loggedSince (from, [] (const Bytes& m) { return isSetupSelect (m) || isSetupEditMessage (m); }),
        std::vector<Bytes> ({ setupSelect (stageSplit) }))
        << "the select alone";
    EXPECT_EQ (instrument->keyRange (0), std::make_pair (0, 59)) << "the instrument plays the stored setup";
    EXPECT_EQ (bufferRange(), std::make_pair (0, 59));
    EXPECT_EQ (previewRange(), std::make_pair (0, 59)) << "the preview shows what the instrument holds";
    screenshot ("setup_selector_after_apply_of_shown_setup.png");

    EXPECT_TRUE (pressEdit().empty()) << "the instrument was told";
    EXPECT_EQ (editor().getDisplay().getName().trim(), "Stage Split");
    EXPECT_EQ (bufferRange(), std::make_pair (0, 59));
    exitEditor();
    EXPECT_EQ (previewRange(), std::make_pair (0, 59));
}

// An arrangement kept on setup 5 and applied while the setup editor is open on setup 1, with an
// unwritten edit of setup 1 made in the preview: the select goes out once and the window follows it
// (the editor turns to setup 5 as the instrument holds it; EXIT shows setup 5 in the selector). The
// edit of setup 1 goes, as with a click on another setup in the list.
TEST_F (SetupEditKeptWindow, AnArrangementAppliedUnderTheSetupEditorTurnsTheEditorToItsSetup)
{
    auto& page = selector();
    const int entry = keepArrangementOnFourLayers();
    ASSERT_GE (entry, 0);
    dragZoneOneInPreview();
    ASSERT_NE (previewRange(), std::make_pair (0, 59)) << "the strip moved";
    pressEdit();
    ASSERT_EQ (editor().getDisplay().getName().trim(), "Stage Split");

    const auto from = settledLogSize();
    ASSERT_TRUE (applyUntilTheSetupRests (entry));
    expectFourLayersSelectedOnce (from);
    ASSERT_TRUE (editor().isShowing());
    EXPECT_EQ (editor().getDisplay().getObjectId(), fourLayers);
    EXPECT_EQ (editor().getDisplay().getName().trim(), "Four Layers");
    EXPECT_EQ (bufferRange(), std::make_pair (10, 100));
    EXPECT_EQ (instrument->keyRange (0), std::make_pair (10, 100));
    screenshot ("setup_editor_after_apply.png");

    exitEditor();
    EXPECT_EQ (page.getDisplay().getObjectId(), fourLayers);
    EXPECT_EQ (page.grid->getSelectedId(), fourLayers);
    EXPECT_EQ (previewRange(), std::make_pair (10, 100));
    click (*page.grid, rowOf (stageSplit));
    EXPECT_EQ (previewRange(), std::make_pair (0, 59)) << "setup 1 as stored";
    EXPECT_EQ (loggedSince (from, isSetupSelect),
               std::vector<Bytes> ({ setupSelect (fourLayers), setupSelect (stageSplit) }));
}

// The same arrangement applied in program mode: setup mode sends the mixer in front. The select goes
// out once, the setup edit buffer takes setup 5, and MULTI opens the selector on it without another.
TEST_F (SetupEditKeptWindow, AnArrangementAppliedInProgramModeIsTheSetupMultiOpensOn)
{
    auto& page = selector();
    const int entry = keepArrangementOnFourLayers();
    ASSERT_GE (entry, 0);
    click (*main().getAppBar()->getTab (AppBar::programTab));

    const auto from = settledLogSize();
    ASSERT_TRUE (applyUntilTheSetupRests (entry));
    ASSERT_TRUE (testutil::pumpUntil ([this] { return main().getPanels().isOpen (PanelId::mixer); }))
        << "setup mode brings the mixer";
    settle();
    expectFourLayersSelectedOnce (from);
    EXPECT_EQ (bufferRange(), std::make_pair (10, 100));
    screenshot ("mixer_after_apply.png");

    click (*main().getAppBar()->getTab (AppBar::multiTab));
    allSentArrived();
    ASSERT_TRUE (page.isShowing());
    EXPECT_EQ (page.getDisplay().getObjectId(), fourLayers);
    EXPECT_EQ (page.grid->getSelectedId(), fourLayers);
    EXPECT_EQ (previewRange(), std::make_pair (10, 100));
    EXPECT_EQ (loggedSince (from, isSetupSelect), std::vector<Bytes> ({ setupSelect (fourLayers) }))
        << "no select again";
}

// An arrangement kept in program mode on setup 5 selects no setup: applied in program mode while the
// instrument holds setup 1 with the preview's edit, it leaves the setup alone, so MULTI shows setup 1
// with the edit, as the instrument holds it, and sends no select.
TEST_F (SetupEditKeptWindow, AnArrangementKeptInProgramModeLeavesTheSetupAndItsEdit)
{
    auto& page = selector();
    click (*page.grid, rowOf (fourLayers));
    click (*main().getAppBar()->getTab (AppBar::programTab));
    const int entry = keepCurrentArrangement();
    ASSERT_GE (entry, 0);
    click (*main().getAppBar()->getTab (AppBar::multiTab));
    click (*page.grid, rowOf (stageSplit));
    dragZoneOneInPreview();
    const auto dragged = previewRange();
    ASSERT_NE (dragged, std::make_pair (0, 59)) << "the strip moved";
    ASSERT_EQ (instrument->currentSetup(), stageSplit);
    ASSERT_EQ (instrument->keyRange (0), dragged);
    click (*main().getAppBar()->getTab (AppBar::programTab));

    const auto from = settledLogSize();
    closeManager (applyEntry (entry));
    screenshot ("program_mode_after_apply.png");
    click (*main().getAppBar()->getTab (AppBar::multiTab));
    allSentArrived();
    EXPECT_TRUE (loggedSince (from, isSetupSelect).empty());
    EXPECT_EQ (hub().getCurrentMulti(), stageSplit);
    ASSERT_TRUE (page.isShowing());
    EXPECT_EQ (page.getDisplay().getObjectId(), stageSplit);
    EXPECT_EQ (previewRange(), dragged);
    EXPECT_EQ (bufferRange(), dragged);
    EXPECT_EQ (instrument->currentSetup(), stageSplit);
    EXPECT_EQ (instrument->keyRange (0), dragged);
    screenshot ("setup_selector_after_program_mode_apply.png");
}

class SetupEditWithoutSetupsWindow : public SetupEditKeptWindow
{
protected:
    SetupEditWithoutSetupsWindow() { setupsInBank = false; }
};

// A first start: the bank holds no setup. The preview shows no rows to edit, the wheel where the
// first row's program would be and EDIT send nothing, and no editor opens.
TEST_F (SetupEditWithoutSetupsWindow, NothingIsOfferedOrSentForASetupTheBankDoesNotHold)
{
    auto& page = selector();
    auto& preview = page.getZonePreview();
    for (int row = 0; row < ZonesArray::rowCount; ++row)
    {
        EXPECT_FALSE (preview.getKeyStrip (row).isVisible()) << row;
        EXPECT_FALSE (preview.getProgramAssign (row).isVisible()) << row;
        EXPECT_FALSE (preview.getKeyLow (row).isVisible()) << row;
    }
    const auto image = screenshot ("setup_preview_without_setups.png");
    // Where the first row's strip would be lit, no key of a keyboard picture shows.
    const auto strip =
        main().getLocalArea (&preview.getKeyStrip (0), preview.getKeyStrip (0).getLocalBounds());
    int bright = 0;
    for (int y = strip.getY(); y < strip.getBottom(); ++y)
        for (int x = strip.getX(); x < strip.getRight(); ++x)
            bright += image.getPixelAt (x, y).getBrightness() > 0.6f ? 1 : 0;
    EXPECT_EQ (bright, 0) << "no key strip";

    const auto from = settledLogSize();
    turnWheel (preview, { 60, ZonesArray::rowBaseline (0) + 8 }, true);
    click (page.getFunctionButton (StpSelClass::editButton), { 20, 10 });
    allSentArrived();
    EXPECT_EQ (main().getSetupEditor(), nullptr) << "no editor";
    EXPECT_TRUE (page.isShowing());
    EXPECT_TRUE (
        loggedSince (from, [] (const Bytes& m) { return isSetupSelect (m) || isSetupEditMessage (m); })
            .empty());
}
