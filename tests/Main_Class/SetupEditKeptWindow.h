#pragma once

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
//
// The instrument with its setup edit buffer and the window's fixture; the tests are in
// SetupEditKeptWindowTest.cpp and, for the arrangements applied, SetupArrangementWindowTest.cpp.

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

namespace setupkept
{
constexpr int stageSplit = 1;  // the window's current setup at a start
constexpr int fourLayers = 5;  // the instrument's own current setup at that start
constexpr int keyLowByte = 18; // a zone block's key range
constexpr int keyHighByte = 19;
constexpr int setupClass = maker::messageClass::setup;

// Setup 1 splits the keyboard in two zones, setup 5 layers four over it.
inline const std::map<int, juce::MemoryBlock>& setupRecords()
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
inline bool isSetupEditMessage (const Bytes& m)
{
    const bool blockSent = m.size() > 13 && m[5] == setupClass && m[6] == 0 && m[7] == 0 && m[8] == 0;
    const bool zoneCommand = m.size() == 3 && m[0] == 0xB0 && m[1] == 110 && m[2] == 5;
    return blockSent || zoneCommand;
}

// Where step k of a step row (0 note, 1 velocity, 2 duration, 3 beat) lies in a zone block whose
// arpeggiator base is a, with n steps: the notes follow the step count at a + 51, each later array one
// step count and 6, 6 and 10 bytes further on.
inline int stepPlace (int a, int n, int row, int k)
{
    constexpr int rowStarts[] = { 52, 58, 64, 74 };
    return a + rowStarts[row] + row * n + k;
}

inline bool isZoneRequest (const Bytes& m)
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
} // namespace setupkept

using namespace setupkept;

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

    // The MIDI set-up page's output row, the entry of that name chosen from its menu ("NONE" for no
    // output); the page stays.
    void chooseOutput (const juce::String& name)
    {
        click (*main().getAppBar()->getTab (AppBar::midiTab));
        auto* page = main().getMidiSetup();
        ASSERT_NE (page, nullptr);
        page->menuShower = [name] (const juce::PopupMenu& menu, std::function<void (int)> chosen)
        {
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                if (it.getItem().text == name)
                    chosen (it.getItem().itemID);
        };
        click (*page, MIDI_Setup::portRowBounds (false).getCentre());
    }

    // The instrument's port chosen again as the output; the page stays.
    void chooseTheOutputAgain()
    {
        const auto toldBefore = hub().getSetupTold();
        chooseOutput (instrument->getOutputName());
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
