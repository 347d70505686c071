// The setup the window shows is the setup the instrument edits and writes. In the real window over a
// simulated instrument that keeps a current setup of its own (another one than the window shows at
// start): the setup editor's opening selects the setup shown on the instrument before it asks for
// anything, once since the start (a receive changes nothing there); WRITE stores the setup shown, and
// the setup selector then lights the written setup's row.

#include "Main_Class/ReceiveRoad.h"
#include "Main_Class/SetupWire.h"

#include "app/AppBar.h"
#include "instrument/MakerProtocol.h"
#include "instrument/WT5Class.h"
#include "library/WriteSnd.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjSetupBankClass.h"
#include "objects/ObjectTypes.h"
#include "selectors/StpSelClass.h"
#include "setup_edit/SetupEdit.h"
#include "support/SetupRecordBuilder.h"
#include "support/SimulatedTransfer.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid_Mlt.h"
#include "widgets/LCD_Comp.h"

#include "../setup_edit/SetupZoneBlocks.h"

#include <atomic>
#include <map>

using namespace setupwire;
using testutil::SimulatedTransfer;

namespace
{
constexpr int shownAtStart = 1;     // the window's current setup at a start
constexpr int instrumentsSetup = 5; // the instrument's own current setup at that start
constexpr int writtenSlot = 4096;   // the first free user slot the write dialog offers
constexpr int setupBuffer = maker::messageClass::setup;

// Setup 1 splits the keyboard in two zones, setup 5 layers four over it, 4100 is a user setup.
const std::map<int, juce::MemoryBlock>& setupRecords()
{
    static const std::map<int, juce::MemoryBlock> records{
        { shownAtStart, testutil::setupWithZones ("Stage Split", { { 2, 0, 59, 3 }, { 2, 60, 127, 12 } }) },
        { instrumentsSetup,
          testutil::setupWithZones (
              "Four Layers",
              { { 2, 0, 127, 40 }, { 2, 0, 127, 41 }, { 2, 0, 127, 42 }, { 2, 0, 127, 43 } }) },
        { 4100, testutil::setupWithZones ("User Pad", { { 2, 0, 127, 7 } }) }
    };
    return records;
}

} // namespace

class ShownSetupWindow : public WithReceiveRoad<InstrumentWindowTest<SimulatedTransfer>>
{
protected:
    void beforeWindow() override
    {
        writeBankFile (MidiCntrState::getMultiCacheFile(), objtype::setup, setupRecords(), 8192);
        for (const auto& [number, record] : setupRecords())
            instrument->setObject (
                objtype::setup, number,
                juce::String (juce::CharPointer_ASCII ((const char*) record.getData()), 16),
                SimulatedTransfer::dataAfterName (record));
        // The instrument's current setup: a setup select changes it; its edit buffer answers with the
        // zones of that setup, and a write stores that setup under the name it is given.
        instrumentSelects (instrumentsSetup);
        instrument->setResponder (0x11,
                                  [this] (const Bytes& m) -> std::vector<Bytes>
                                  {
                                      if (m.size() == 9)
                                          instrumentSelects (m[6] * 128 + m[7]);
                                      return {};
                                  });
        instrument->setResponder (
            setupBuffer,
            [this] (const Bytes& m) -> std::vector<Bytes>
            {
                const auto it = setupRecords().find (instrumentCurrent.load());
                if (!isEditBufferRequest (m) || m[9] != maker::setupKind::zone || it == setupRecords().end())
                    return {};
                return { SimulatedTransfer::blockAnswer (setupBuffer, 0, maker::setupKind::zone, m[10],
                                                         setupwindow::zoneBlockOf (it->second, m[10])) };
            });
    }

    void afterWindow() override
    {
        // The write dialog's geometry is given for a 1024-pixel main component.
        window->setSize (window->getWidth() + 1024 - main().getWidth(), window->getHeight());
        settle();
        click (*main().getAppBar()->getTab (AppBar::multiTab));
    }

    void instrumentSelects (int setup)
    {
        instrumentCurrent = setup;
        if (const auto it = setupRecords().find (setup); it != setupRecords().end())
            instrument->keepWrites (objtype::setup, SimulatedTransfer::dataAfterName (it->second));
    }

    StpSelClass& selector()
    {
        auto* page = main().getSetupSelector();
        EXPECT_NE (page, nullptr);
        return *page;
    }

    // The setup selector's EDIT; what the instrument got from then until the editor was at rest.
    std::vector<Bytes> pressEdit()
    {
        const auto from = settledLogSize();
        click (selector().getFunctionButton (StpSelClass::editButton), { 20, 10 });
        EXPECT_TRUE (instrumentGot ([] (const Bytes& m) { return isEditBufferRequest (m) && m[9] == 5; }));
        settle();
        allSentArrived();
        EXPECT_NE (main().getSetupEditor(), nullptr);
        EXPECT_TRUE (main().getSetupEditor() != nullptr && main().getSetupEditor()->isShowing());
        return loggedSince (from);
    }

    static std::vector<Bytes> selectsIn (const std::vector<Bytes>& sent)
    {
        std::vector<Bytes> selects;
        for (const auto& m : sent)
            if (isSetupSelect (m))
                selects.push_back (m);
        return selects;
    }

    void exitEditor()
    {
        click (main().getSetupEditor()->getExitButton());
        ASSERT_TRUE (selector().isShowing());
    }

    std::atomic<int> instrumentCurrent{ 0 };
};

TEST_F (ShownSetupWindow, EditSelectsTheSetupShownBeforeItAsksAndWriteStoresIt)
{
    ASSERT_EQ (hub().getCurrentMulti(), shownAtStart);
    ASSERT_EQ (selector().getDisplay().getName().trim(), "Stage Split");

    const auto sent = pressEdit();
    // The select goes out once, before the first request for the instrument's edit buffer.
    EXPECT_EQ (selectsIn (sent), std::vector<Bytes> ({ setupSelect (shownAtStart) }));
    const auto firstRequest = std::find_if (sent.begin(), sent.end(), isEditBufferRequest);
    ASSERT_NE (firstRequest, sent.end()) << "the editor asked the instrument";
    EXPECT_LT (std::find_if (sent.begin(), sent.end(), isSetupSelect), firstRequest) << "the select first";
    EXPECT_EQ (instrumentCurrent.load(), shownAtStart);

    // The editor shows the setup named, with its own zones as the instrument answered them.
    auto& editor = *main().getSetupEditor();
    EXPECT_EQ (editor.getDisplay().getName().trim(), "Stage Split");
    for (int i = 0; i < SetupEdit::numZoneButtons; ++i)
        EXPECT_EQ (editor.getZoneButton (i).isVisible(), i < 2) << "zone button " << i + 1;
    const auto& shown = setupRecords().at (shownAtStart);
    for (int z = 0; z < 2; ++z)
    {
        juce::MemoryBlock block;
        hub().getSetupEdit().getZoneBlock (z, block);
        EXPECT_EQ (block, setupwindow::zoneBlockOf (shown, z)) << "zone " << z + 1 << " of the setup shown";
    }

    // WRITE stores the setup shown under the new name.
    click (editor.getWriteButton());
    auto* dialog = main().getWriteDialog();
    ASSERT_NE (dialog, nullptr);
    ASSERT_EQ (dialog->getDisplay().getObjectId(), writtenSlot);
    dialog->getDisplay().setName ("Two Hands");
    click (*dialog->getButton (WriteSnd::writeButton));
    ASSERT_TRUE (testutil::pumpUntil ([this] { return main().getWriteDialog() == nullptr; }));
    settle();
    const auto& bank = *hub().getRoot().getBankCore (ObjSetupBankClass::typeCode);
    EXPECT_EQ (bank.getName (writtenSlot).trimEnd(), "Two Hands");
    EXPECT_EQ (SimulatedTransfer::dataAfterName (bank.getRawObject (writtenSlot)),
               SimulatedTransfer::dataAfterName (shown))
        << "the slot holds the setup shown, not the instrument's own";

    // Back in the setup selector, the written setup is chosen and its row lit in the USER list.
    auto& page = selector();
    ASSERT_TRUE (page.isShowing());
    ASSERT_TRUE (testutil::pumpUntil ([&] { return hub().getCurrentMulti() == writtenSlot; }));
    settle();
    EXPECT_EQ (page.grid->getIds(), juce::Array<int> ({ writtenSlot, 4100 }));
    EXPECT_EQ (page.grid->getSelectedId(), writtenSlot);
    EXPECT_EQ (page.grid->getSelectedRow(), 0) << "the written setup's row is lit";
    EXPECT_EQ (page.getLitFilterIndex(), (int) StpSelClass::userButton);
    EXPECT_EQ (page.getDisplay().getObjectId(), writtenSlot);
    const auto image = screenshot ("setup_written_row_lit.png");
    // The lit row's picture against the row under it, left of the name column.
    const auto rowPoint = [&] (int row) {
        return main().getLocalPoint (page.grid.get(),
                                     juce::Point<int> (20, row * StpSelClass::rowHeight + 4));
    };
    const auto lit = rowPoint (0), plain = rowPoint (1);
    EXPECT_NE (image.getPixelAt (lit.x, lit.y), image.getPixelAt (plain.x, plain.y));
}

TEST_F (ShownSetupWindow, TheSelectGoesOnceAfterTheStartAndNotAgainAfterAReceive)
{
    EXPECT_EQ (selectsIn (pressEdit()), std::vector<Bytes> ({ setupSelect (shownAtStart) }));
    exitEditor();
    EXPECT_EQ (selectsIn (pressEdit()), std::vector<Bytes>()) << "a second opening";
    exitEditor();

    // A receive reads the instrument's banks: its setup edit buffer keeps the setup it was told, and
    // the edits made there.
    receive (chooserMulti, 1, 1);
    ASSERT_TRUE (selector().isShowing());
    EXPECT_EQ (hub().getCurrentMulti(), shownAtStart);

    EXPECT_EQ (selectsIn (pressEdit()), std::vector<Bytes>()) << "after the receive";
    EXPECT_EQ (instrumentCurrent.load(), shownAtStart);
    exitEditor();
    EXPECT_EQ (selectsIn (pressEdit()), std::vector<Bytes>()) << "a second opening after the receive";
}
