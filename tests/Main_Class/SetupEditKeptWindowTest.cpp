// The setup edit in the real window over a simulated instrument that keeps a setup edit buffer of its
// own: a select loads the stored setup there, a zone sent replaces a zone, a key-range command moves
// a zone's keys, and the setup editor's requests are answered from it. Every road that sends into
// the setup edit buffer (the selector's preview, the editor, the zone import) reaches the setup the
// window shows, selected first where the instrument was not told it; no select throws the player's
// edit away (a receive keeps the setup told; a port opened selects again and sends the edit after
// the select, also for an editor left open under the MIDI set-up page, and with the steps edited on
// the ARP page, which WRITE stores too; the per-key velocities, which no edit sent after a select
// carries, cannot be edited on any page); an arrangement applied brings the window to its setup with
// one select, whatever page is in front, and one kept in program mode leaves the setup and its edit;
// the preview shows what the instrument holds when the selector comes back; and without the setup in
// the bank nothing is offered or sent.

#include "Main_Class/LibraryWindowTest.h"
#include "Main_Class/ReceiveRoad.h"
#include "Main_Class/SetupWire.h"

#include "MIDI_Engine/MIDI_Setup.h"
#include "app/AppBar.h"
#include "arp/Arp_Cont.h"
#include "arp/Edit_Arp.h"
#include "arp/SeqArp_Cont.h"
#include "instrument/MakerProtocol.h"
#include "library/WriteSnd.h"
#include "objects/BlockAccess.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjectTypes.h"
#include "objects/SysexPacking.h"
#include "selectors/StpSelClass.h"
#include "setup_edit/ControllerPage.h"
#include "setup_edit/Multi_Switch.h"
#include "setup_edit/Setp_Common.h"
#include "setup_edit/SetupEdit.h"
#include "setup_edit/Stp_Copy.h"
#include "setup_edit/ZonesArray.h"
#include "support/HeldAnswers.h"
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

// Where step k of a step row (0 note, 1 velocity, 2 duration, 3 beat) lies in a zone block whose
// arpeggiator base is a, with n steps: the notes follow the step count at a + 51, each later array one
// step count and 6, 6 and 10 bytes further on.
int stepPlace (int a, int n, int row, int k)
{
    constexpr int rowStarts[] = { 52, 58, 64, 74 };
    return a + rowStarts[row] + row * n + k;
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
        commons[number] = juce::MemoryBlock (record.getData(), commonLength);
    }

    // Where the step sequence of a zone of the buffer lies (its arpeggiator base and step count, as
    // the record was laid out): step commands of that zone (block 5, the zone, 5, the step, 34 note
    // to 37 beat) write there.
    void keepStepsAt (int zone, int arpBase, int steps)
    {
        const std::lock_guard<std::mutex> sl (bufferLock);
        stepSequences[zone] = { arpBase, steps };
    }

    // The zones a setup slot holds in the instrument's memory (stored, or written from the buffer).
    std::vector<juce::MemoryBlock> storedZones (int number) const
    {
        const std::lock_guard<std::mutex> sl (bufferLock);
        const auto it = stored.find (number);
        return it != stored.end() ? it->second : std::vector<juce::MemoryBlock>();
    }

    juce::MemoryBlock bufferZone (int zone) const
    {
        const std::lock_guard<std::mutex> sl (bufferLock);
        return juce::isPositiveAndBelow (zone, (int) buffer.size()) ? buffer[(size_t) zone]
                                                                    : juce::MemoryBlock();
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
    void holdZoneAnswers() { heldAnswers.hold(); }
    void releaseZoneAnswers()
    {
        for (const auto& a : heldAnswers.release())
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
        if (isWriteCommand (m) && m[5] == setupClass)
            writeBuffer (requestNumber (m));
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
            }
            if (!heldAnswers.keep (answer))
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
            applyStep (c);
            if (c.address[0] != 5 || c.address[2] != 0 || c.address[3] != 0 ||
                (c.address[4] != 15 && c.address[4] != 16) || c.address[1] >= (int) buffer.size())
                continue;
            writeBlockByte (buffer[(size_t) c.address[1]], c.address[4] == 15 ? keyLowByte : keyHighByte,
                            c.value);
        }
    }

private:
    static constexpr int commonLength = 462;

    // WRITE: the slot keeps the buffer (the common part of the setup it holds), and the read-back
    // gives that record.
    void writeBuffer (int number)
    {
        juce::MemoryBlock record;
        {
            const std::lock_guard<std::mutex> sl (bufferLock);
            stored[number] = buffer;
            record = commons[current];
            for (const auto& zone : buffer)
                record.append (zone.getData(), zone.getSize());
        }
        record.setSize (record.getSize() + 64, true);
        keepWrites (objtype::setup, dataAfterName (record));
    }

    // A step command (called with bufferLock held).
    void applyStep (const ControllerCommand& c)
    {
        constexpr int noteRow = 34;
        const auto it = stepSequences.find (c.address[1]);
        const int row = c.address[4] - noteRow;
        if (c.address[0] != 5 || c.address[2] != 5 || it == stepSequences.end() ||
            !juce::isPositiveAndBelow (row, 4) ||
            !juce::isPositiveAndBelow (c.address[3], it->second.second) ||
            c.address[1] >= (int) buffer.size())
            return;
        const auto [base, steps] = it->second;
        writeBlockByte (buffer[(size_t) c.address[1]], stepPlace (base, steps, row, c.address[3]),
                        c.value & 0xff);
    }

    mutable std::mutex bufferLock;
    std::map<int, std::vector<juce::MemoryBlock>> stored;
    std::map<int, juce::MemoryBlock> commons;
    std::map<int, std::pair<int, int>> stepSequences;
    std::vector<juce::MemoryBlock> buffer;
    int current = 0;
    size_t applied = 0;
    testutil::HeldAnswers heldAnswers;
};
} // namespace

class SetupEditKeptWindow : public WithReceiveRoad<LibraryWindowTest<SetupBufferInstrument>>
{
protected:
    // The setups the bank and the instrument hold.
    virtual const std::map<int, juce::MemoryBlock>& records() const { return setupRecords(); }

    void beforeWindow() override
    {
        if (setupsInBank)
            writeBankFile (MidiCntrState::getMultiCacheFile(), objtype::setup, records(), 8);
        for (const auto& [number, record] : records())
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

    // The editor's button of a page type.
    void clickPageButton (int type)
    {
        for (int button = 0; SetupEdit::pageTypeOfButton (button) >= 0; ++button)
            if (SetupEdit::pageTypeOfButton (button) == type)
            {
                click (editor().getPageButton (button));
                return;
            }
        ADD_FAILURE() << "no button opens page type " << type;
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

// The library manager open beside the window, and the setup write dialog up over the editor: the
// arrangement applied selects setup 5, which the instrument loads over the edit of setup 1 the dialog
// was opened on. The dialog closes as CANCEL closes it (nothing is written, and no WRITE can store
// setup 5 under setup 1's name), and the editor shows setup 5.
TEST_F (SetupEditKeptWindow, AnArrangementAppliedUnderTheSetupWriteDialogClosesItWithoutWriting)
{
    const int entry = keepArrangementOnFourLayers();
    ASSERT_GE (entry, 0);
    dragZoneOneInPreview();
    pressEdit();
    auto& manager = openManager();
    // The player brings the main window forward (the manager lies over it), and then the manager.
    window->toFront (true);
    settle();
    click (editor().getWriteButton());
    juce::Component::SafePointer<WriteSnd> dialog (main().getWriteDialog());
    ASSERT_NE (dialog, nullptr);
    ASSERT_EQ (dialog->getDisplay().getName().trim(), "Stage Split");

    const auto from = settledLogSize();
    main().getLibraryManager()->toFront (true);
    settle();
    auto& list = manager.getLibraryPane()->getList();
    click (list, { 100, entryHeight * entry + entryHeight / 2 });
    click (*manager.findButton (LibClass::applyCommand));
    closeManager (manager);
    EXPECT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; })) << "the dialog closed";
    settle();
    expectFourLayersSelectedOnce (from);
    EXPECT_TRUE (loggedSince (from, testutil::SimulatedTransfer::isWriteCommand).empty())
        << "nothing written";
    ASSERT_TRUE (editor().isShowing());
    EXPECT_EQ (editor().getDisplay().getName().trim(), "Four Layers");
    EXPECT_EQ (instrument->keyRange (0), std::make_pair (10, 100));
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

// Setup 1's first zone plays a step sequence of 16 steps, all 0 (a beat of 0 shows as 1/1).
class SetupArpStepsKeptWindow : public SetupEditKeptWindow
{
protected:
    static constexpr int steps = 16;

    static std::vector<testutil::ZoneDescription> zones()
    {
        auto descriptions = testutil::defaultZones (2);
        descriptions[0].stepSequence = true;
        return descriptions;
    }

    const std::map<int, juce::MemoryBlock>& records() const override
    {
        static const std::map<int, juce::MemoryBlock> withSteps{
            { stageSplit,
              testutil::setupWithZones ("Stage Split", { { 2, 0, 59, 3 }, { 2, 60, 127, 12 } }, zones()) },
            { fourLayers, setupRecords().at (fourLayers) }
        };
        return withSteps;
    }

    void beforeWindow() override
    {
        SetupEditKeptWindow::beforeWindow();
        instrument->keepStepsAt (0, arpBase, steps);
    }

    // The ARP page of the editor, zone 1's arpeggiator shown as the instrument answered it.
    Arp_Cont& openArpPage()
    {
        clickPageButton (SetupEdit::arpPage);
        auto* frame = editor().getArpHost().getEditor();
        EXPECT_NE (frame, nullptr);
        auto& page = frame->getPage();
        EXPECT_TRUE (testutil::pumpUntil ([&page] { return page.getStepSequencer().isVisible(); }))
            << "the step sequence shown";
        settle();
        return page;
    }

    // A step of a row dragged up as the player drags it; the value it shows then.
    int dragStepUp (ArpSeqRow& row, int step, int pixels)
    {
        if (row.collapsed)
            click (row, { step * ArpSeqRow::columnWidth + 27, 8 }); // expands it
        const juce::Point<int> from (step * ArpSeqRow::columnWidth + 27, row.getHeight() / 2);
        drag (row, from, from.translated (0, -pixels));
        allSentArrived();
        settle();
        return row.getStep (step);
    }

    // Step k of a row in zone 1's block (rows: 0 note, 1 velocity, 2 duration, 3 beat).
    int stepIn (const juce::MemoryBlock& zone, int row, int k) const
    {
        return readBlockByte (zone, stepPlace (arpBase, steps, row, k)) & 0xff;
    }

    const int arpBase = testutil::buildZone (zones()[0]).arpBase;
};

// Steps of zone 1's step sequence edited on the setup editor's ARP page are the edit's, also while the
// instrument has not answered for the zone since: EXIT, the output opened again and EDIT select the
// setup and send the edit with the steps after the select, the ARP page shows them again, and WRITE
// stores them in the instrument's memory.
TEST_F (SetupArpStepsKeptWindow, StepsEditedOnTheArpPageGoWithTheEditSentAfterASelectAndAreWritten)
{
    pressEdit();
    auto* page = &openArpPage();
    auto& sequencer = page->getStepSequencer();
    ASSERT_EQ (sequencer.getStepCount(), steps);
    ASSERT_EQ (sequencer.getNoteRow().getStep (2), 0);
    const int note = dragStepUp (sequencer.getNoteRow(), 2, 100);
    const int velocity = dragStepUp (sequencer.getVelocityRow(), 3, 40);
    ASSERT_GT (note, 0) << "the note moved";
    ASSERT_GT (velocity, 0) << "the velocity moved";
    ASSERT_EQ (stepIn (instrument->bufferZone (0), 0, 2), note) << "the instrument plays the step";
    ASSERT_EQ (stepIn (instrument->bufferZone (0), 1, 3), velocity);
    EXPECT_EQ (hub().getSetupEdit().getZone (0)->getArpStepNote (2), note) << "the buffer keeps it";
    EXPECT_EQ (hub().getSetupEdit().getZone (0)->getArpStepVelocity (3), velocity);

    // From here the instrument is slow to answer for its zones: the window does not learn the steps
    // from it again. EXIT twice, the output opened again, EDIT: the select, then the edit with the
    // steps.
    instrument->holdZoneAnswers();
    click (page->getExitButton());
    exitEditor();
    chooseTheOutputAgain();
    click (*main().getAppBar()->getTab (AppBar::multiTab));
    ASSERT_TRUE (selector().isShowing());
    const auto afterPort = pressEdit();
    ASSERT_EQ (afterPort.size(), 1u + 2u + 1u + 1u)
        << "the select, the setup's two zones, its common block and header";
    EXPECT_EQ (afterPort.front(), setupSelect (stageSplit));
    const auto& zoneSent = afterPort[1];
    ASSERT_EQ (zoneSent[9], maker::setupKind::zone);
    ASSERT_EQ (zoneSent[10], 0);
    const auto sentBlock = unpackSysex8to7 (juce::MemoryBlock (zoneSent.data() + 12, zoneSent.size() - 13));
    EXPECT_EQ (stepIn (sentBlock, 0, 2), note) << "the zone sent carries the note";
    EXPECT_EQ (stepIn (sentBlock, 1, 3), velocity) << "and the velocity";
    EXPECT_EQ (stepIn (instrument->bufferZone (0), 0, 2), note) << "the instrument plays it again";
    instrument->releaseZoneAnswers();
    allSentArrived();
    settle();

    // The ARP page shows the steps.
    page = &openArpPage();
    EXPECT_EQ (page->getStepSequencer().getNoteRow().getStep (2), note);
    EXPECT_EQ (page->getStepSequencer().getVelocityRow().getStep (3), velocity);
    const auto image = screenshot ("setup_arp_steps_kept.png");
    // The note's marker stands above the unedited steps' markers beside it.
    const auto markerTop = [&] (int step)
    {
        auto& row = page->getStepSequencer().getNoteRow();
        const auto column = main().getLocalArea (
            &row, juce::Rectangle<int> (step * ArpSeqRow::columnWidth, 0, ArpSeqRow::columnWidth,
                                        row.getHeight() - ArpSeqRow::valueBoxHeight));
        for (int y = column.getY(); y < column.getBottom(); ++y)
            if (image.getPixelAt (column.getCentreX(), y) == juce::Colour (ArpSeqRow::markFill))
                return y;
        return -1;
    };
    ASSERT_GE (markerTop (1), 0);
    EXPECT_LT (markerTop (2), markerTop (1) - 15);
    EXPECT_EQ (markerTop (3), markerTop (1));
    click (page->getExitButton());

    // WRITE: the instrument stores the setup it plays, with the steps.
    click (editor().getWriteButton());
    juce::Component::SafePointer<WriteSnd> dialog (main().getWriteDialog());
    ASSERT_NE (dialog, nullptr);
    const int slot = dialog->getDisplay().getObjectId();
    click (*dialog->getButton (WriteSnd::writeButton));
    ASSERT_TRUE (
        testutil::pumpUntil ([&dialog] { return dialog == nullptr || dialog->getNotice().isNotEmpty(); }));
    ASSERT_EQ (dialog, nullptr) << dialog->getNotice();
    const auto written = instrument->storedZones (slot);
    ASSERT_EQ (written.size(), 2u) << "slot " << slot;
    EXPECT_EQ (stepIn (written[0], 0, 2), note) << "the written setup holds the steps";
    EXPECT_EQ (stepIn (written[0], 1, 3), velocity);
}

// Setup 1's first zone plays notes from every switch ("Notes/Chord", with a velocity per key).
class SetupNoteSwitchesWindow : public SetupEditKeptWindow
{
protected:
    static constexpr int switches = 46;
    static constexpr int notesMode = 1, perKey = -1;
    static constexpr int modeField = 7, velocityField = 18; // a switch's read fields
    static constexpr int velocityInEntry = 45;              // a switch entry's Velocity byte

    const std::map<int, juce::MemoryBlock>& records() const override
    {
        static const auto withNotes = []
        {
            auto descriptions = testutil::defaultZones (2);
            descriptions[0].switchModes.assign (switches, notesMode);
            auto record = testutil::setupWithZones ("Stage Split", { { 2, 0, 59, 3 }, { 2, 60, 127, 12 } },
                                                    descriptions);
            const int zoneStart = ObjMultiClass::commonLength (true);
            for (const int e : testutil::buildZone (descriptions[0]).switchEntries)
                writeBlockByte (record, zoneStart + e + velocityInEntry, perKey);
            return std::map<int, juce::MemoryBlock>{ { stageSplit, record },
                                                     { fourLayers, setupRecords().at (fourLayers) } };
        }();
        return withNotes;
    }

    ControllerPage& openPage (int type)
    {
        clickPageButton (type);
        allSentArrived();
        settle();
        auto* page = editor().getPageAs<ControllerPage>();
        EXPECT_NE (page, nullptr);
        return *page;
    }
};

// Vel 1-8 are kept only in the setup edit buffer's velocity table (the zone's controller table),
// which the edit sent after a select does not carry; so no page offers them. A switch the instrument
// plays as "Notes/Chord" with a velocity per key shows as "MIDI CC" on SW PEDAL and SWITCH, its Mode
// box steps between "OFF" and "MIDI CC" only, and its Velocity and Vel 1-8 stay hidden.
TEST_F (SetupNoteSwitchesWindow, NoPageOffersTheVelocitiesPerKeyOfANoteSwitch)
{
    pressEdit();
    const auto& buffer = hub().getSetupEdit();
    const auto noteBoxesHidden = [] (const ControllerRowFrame& row)
    {
        for (int box = Multi_Switch::velocityBox; box < Multi_Switch::numBoxes; ++box)
            if (row.controls[box]->isVisible())
                return false;
        return true;
    };
    for (const int type : { SetupEdit::pedalSwitchPage, SetupEdit::switchPage })
    {
        auto& page = openPage (type);
        ASSERT_GT (page.getNumRows(), 0);
        for (int r = 0; r < page.getNumRows(); ++r)
        {
            const auto& row = *page.getRow (r);
            SCOPED_TRACE (row.getTitle());
            const int entry = row.getController() * 100;
            ASSERT_EQ (buffer.getParamByCommand (Multi_Switch::readCommand, 0, entry + modeField), notesMode);
            ASSERT_EQ (buffer.getParamByCommand (Multi_Switch::readCommand, 0, entry + velocityField),
                       perKey);
            EXPECT_EQ (row.controls[Multi_Switch::modeBox]->getValue(), 0) << "shown as MIDI CC";
            EXPECT_TRUE (noteBoxesHidden (row));
        }
    }

    // The first pedal switch's Mode box clicked round: "OFF", "MIDI CC", "OFF", never "Notes/Chord"
    // (the instrument here does not take the Mode, so its answers wait until the clicks are done).
    auto& row = *openPage (SetupEdit::pedalSwitchPage).getRow (0);
    instrument->holdZoneAnswers();
    auto& mode = *row.controls[Multi_Switch::modeBox];
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i)
    {
        click (mode);
        allSentArrived();
        settle();
        shown.push_back (mode.getValue());
        EXPECT_TRUE (noteBoxesHidden (row)) << "after click " << i;
    }
    EXPECT_EQ (shown, std::vector<int> ({ -1, 0, -1 }));
    instrument->releaseZoneAnswers();
    allSentArrived();
    settle();
    EXPECT_EQ (mode.getValue(), 0) << "the instrument's switch, shown as MIDI CC";
    EXPECT_TRUE (noteBoxesHidden (row));
    screenshot ("setup_note_switches_shown_as_midi_cc.png");
}
