// The end of a receive in the real window, over the simulated instrument with its transfer side: the
// player's road (MIDI, RECEIVE DATA, a type, the range, START, EXIT) leaves every open selector
// listing what the bank now holds, the channels that waited for their programs take them and the
// setup edit buffer that waited takes the current setup; and a program the bank does not hold shows
// its number alone, however the channel got it.

#include "Main_Class/LibraryWindowTest.h"
#include "Main_Class/ReceiveRoad.h"

#include "MIDI_Engine/MIDI_Setup.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "app/AppBar.h"
#include "instrument/ProgBar.h"
#include "instrument/RecTrn.h"
#include "instrument/WT5Class.h"
#include "library/LibraryEntry.h"
#include "library/WriteSnd.h"
#include "objects/ObjFXChainClass.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjSetupBankClass.h"
#include "panels/ChMixerComp.h"
#include "program_edit/ButtonLayerClass.h"
#include "program_edit/LayerSumCont.h"
#include "program_edit/LayerSumSm.h"
#include "program_edit/ProgramEdit.h"
#include "selectors/FxcSelClass.h"
#include "selectors/StpSelClass.h"
#include "selectors/iPrgSelClass.h"
#include "setup_edit/SetupEdit.h"
#include "setup_edit/ZonesArray.h"
#include "support/PictureSheet.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SetupRecordBuilder.h"
#include "support/SimulatedTransfer.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid.h"
#include "widgets/GvtGrid_Mlt.h"
#include "widgets/GvtGrid_Prg.h"
#include "widgets/LCD_Comp.h"
#include "widgets/WidgetTestSupport.h"

#include "../program_edit/ProgramEditTestSupport.h"

#include <map>

using testutil::SimulatedTransfer;

namespace
{
constexpr int programsButton = 2, multiButton = 3, fxChainsButton = 4;
constexpr int guitarBass = 9;

juce::MemoryBlock programRecord (const juce::String& name, int category, int layers = 2)
{
    return ProgramRecordBuilder (name, layers)
        .byte (30, category)
        .layerName (0, name.substring (0, 4) + " Low")
        .layerName (1, name.substring (0, 4) + " High")
        .build();
}

juce::String recordName (const juce::MemoryBlock& record)
{
    return juce::String (juce::CharPointer_ASCII ((const char*) record.getData()), 20).trimEnd();
}

bool isProgramSelect (const Bytes& m)
{
    return !m.empty() && (m[0] & 0xF0) == 0xC0;
}

// The instrument told which setup is current (F0 07 46 08 00 11 00 <setup> F7), as choosing a
// setup with the mouse tells it.
bool isSetupChoice (const Bytes& m)
{
    return m.size() == 9 &&
           Bytes (m.begin(), m.begin() + 7) == Bytes{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x11, 0x00 };
}
} // namespace

class ReceiveEndWindow : public WithReceiveRoad<LibraryWindowTest<SimulatedTransfer>>
{
protected:
    ReceiveEndWindow() { opensWindowAtStart = false; }

    void beforeWindow() override
    {
        // The program editor's requests are answered from the programs the instrument holds.
        instrument->setResponder (
            maker::messageClass::program,
            [this] (const Bytes& request) -> std::vector<Bytes>
            {
                if (!progedit::isProgramRequest (request) || request[9] != 0)
                    return {};
                const int channel = request[8];
                const auto it = answeredRecords.find (channel);
                if (it == answeredRecords.end())
                    return {};
                const auto& record = it->second;
                return { progedit::commonBlockAnswer (channel, record),
                         progedit::programPartAnswer (channel, 1, 0, progedit::layerOf (record, 0)),
                         progedit::programPartAnswer (channel, 1, 1, progedit::layerOf (record, 1)) };
            });
    }

    // The instrument holds the program (what its transfer sends).
    void instrumentHolds (int number, const juce::MemoryBlock& record)
    {
        instrument->setObject (objtype::program, number, recordName (record),
                               SimulatedTransfer::dataAfterName (record));
    }

    NameSlot& header (int channel) { return main().getMixer()->getHeaderRow().getSlot (channel); }

    // What channel's header shows: number, name (first line) and category.
    void expectHeader (int channel, const juce::String& number, const juce::String& name, int category)
    {
        auto& slot = header (channel);
        EXPECT_EQ (slot.getNumberText(), number) << "channel " << channel + 1;
        EXPECT_EQ (slot.getNameLines().first, name) << "channel " << channel + 1;
        EXPECT_EQ (slot.getNameLines().second, "") << "channel " << channel + 1;
        EXPECT_EQ (slot.getCategory(), category) << "channel " << channel + 1;
        EXPECT_EQ (main().getMixer()->getStrip (channel).getCategorySlot().getCategoryText(),
                   ObjBankCore::getProgramCategoryName (category))
            << "channel " << channel + 1;
    }

    // The category picture of a channel's header, cut from a picture of the window.
    juce::Image headerPicture (const juce::Image& picture, int channel)
    {
        const auto slot = main().getLocalArea (&header (channel), header (channel).getLocalBounds());
        return picture
            .getClippedImage ({ slot.getX() + NameSlot::pictureX, slot.getY() + NameSlot::pictureY,
                                NameSlot::pictureWidth, NameSlot::pictureHeight })
            .createCopy();
    }

    // A click on the grid's row that holds the number.
    void clickRowOf (GvtGridBase& grid, int number)
    {
        const int row = grid.getIds().indexOf (number) - grid.getFirstRow();
        ASSERT_GE (row, 0) << number;
        click (grid, { 100, grid.getRowHeight() * row + grid.getRowHeight() / 2 });
    }

    static juce::Array<int> range (int first, int last)
    {
        juce::Array<int> numbers;
        for (int n = first; n <= last; ++n)
            numbers.add (n);
        return numbers;
    }

    // A first start with setups 1-3 ("Split 1" to "Split 3", two zones each) on the instrument and
    // none in the bank: the window opens and MULTI shows the setup selector, empty.
    StpSelClass* emptySetupSelectorInMultiMode()
    {
        for (int n : { 1, 2, 3 })
        {
            const auto record = testutil::setupWithZones ("Split " + juce::String (n),
                                                          { { 2, 0, 59, 3 }, { 2, 60, 127, 12 } });
            instrument->setObject (objtype::setup, n, recordName (record),
                                   SimulatedTransfer::dataAfterName (record));
        }
        openWindow();
        click (*main().getAppBar()->getTab (AppBar::multiTab));
        auto* selector = main().getSetupSelector();
        EXPECT_TRUE (selector != nullptr && selector->isVisible());
        EXPECT_TRUE (selector != nullptr && selector->grid->getItemCount() == 0);
        return selector;
    }

    // EDIT on the setup selector: the setup editor then shown (null when none shows).
    SetupEdit* pressEdit (StpSelClass& selector)
    {
        click (selector.getFunctionButton (StpSelClass::editButton));
        auto* editor = main().getSetupEditor();
        return editor != nullptr && editor->isShowing() ? editor : nullptr;
    }

    // The setup editor shows the setup's name and a zone button for each of its zones.
    static void expectEditorOn (SetupEdit& editor, const juce::String& name, int zones)
    {
        EXPECT_EQ (editor.getDisplay().getName().trim(), name);
        for (int i = 0; i < SetupEdit::numZoneButtons; ++i)
            EXPECT_EQ (editor.getZoneButton (i).isVisible(), i < zones) << "zone button " << i + 1;
    }

    // The setup selector's display shows setup 1, and its zone preview the two zones of the buffer.
    static void expectSelectorShowsSplitOne (StpSelClass& selector)
    {
        EXPECT_EQ (selector.getDisplay().getObjectId(), 1);
        EXPECT_EQ (selector.getDisplay().getName().trim(), "Split 1");
        EXPECT_EQ (selector.getZonePreview().getZoneCount(), 2);
    }

    // The records the instrument sends for a channel's edit buffer, by channel.
    std::map<int, juce::MemoryBlock> answeredRecords;
};

TEST_F (ReceiveEndWindow, AFirstReceiveFillsTheOpenProgramSelectorAndTheWaitingChannels)
{
    const std::map<int, juce::MemoryBlock> held{
        { 1, programRecord ("Grand One", 1) },         { 2, programRecord ("Tine Two", 2) },
        { 3, programRecord ("Slow Pad", guitarBass) }, { 4, programRecord ("Organ Four", 4) },
        { 5, programRecord ("Strings", 5) },           { 6, programRecord ("Lead Six", 8) }
    };
    for (const auto& [number, record] : held)
        instrumentHolds (number, record);
    instrument->setChannelProgram (0, 3);
    instrument->setChannelProgram (1, 5);
    answeredRecords[0] = held.at (3);
    openWindow();
    ASSERT_TRUE (channelsFollowInstrument ({ { 0, 3 }, { 1, 5 } }));
    settle();

    // A first start: the bank is empty, so is the open selector, and the channels show numbers only.
    auto* selector = main().getProgramSelector();
    ASSERT_NE (selector, nullptr);
    ASSERT_TRUE (selector->isVisible());
    ASSERT_EQ (selector->grid->getItemCount(), 0);
    expectHeader (0, "0003", "", 0);
    const auto pictureBefore = headerPicture (snapshot(), 0);

    receive (programsButton, 1, 6);

    // The selector lists the programs under its filter (ALL), on the channel's program.
    EXPECT_EQ (main().getProgramSelector(), selector);
    EXPECT_TRUE (selector->isVisible());
    EXPECT_EQ (selector->grid->getIds(), range (1, 6));
    EXPECT_EQ (selector->getFilterMode(), iPrgSelClass::filterAll);
    EXPECT_EQ (selector->grid->getSelectedRow(), 2);
    EXPECT_EQ (selector->grid->getSelectedId(), 3);
    EXPECT_EQ (selector->getDisplay().getName().trim(), "Slow Pad");
    EXPECT_EQ (hub().getZoneProgram (0), 3) << "the refill chooses nothing";

    // The channels that waited took their programs: headers, strips and edit buffers.
    expectHeader (0, "0003", "Slow Pad", guitarBass);
    expectHeader (1, "0005", "Strings", 5);
    expectHeader (2, "0001", "Grand One", 1);
    EXPECT_EQ (hub().getProgramEdit (0)->getName().trimEnd(), "Slow Pad");
    EXPECT_EQ (hub().getProgramEdit (0)->getLayerCount(), 2);
    const auto image = screenshot ("receive_end_first_receive.png");
    EXPECT_FALSE (widgettest::samePixels (headerPicture (image, 0), pictureBefore))
        << "channel 1's header shows its category's picture";

    // EDIT opens the editor on the channel's program, filled from the instrument's answer.
    click (selector->getFunctionButton (iPrgSelClass::editButton));
    ASSERT_TRUE (testutil::pumpUntil (
        [this] { return main().getProgramEditor() != nullptr && main().getProgramEditor()->isShowing(); }));
    auto& editor = *main().getProgramEditor();
    ASSERT_TRUE (testutil::pumpUntil (
        [&editor] { return editor.getLayerList().getRow (1).getShownName().startsWith ("Slow High"); }));
    EXPECT_EQ (editor.getDisplay().getName().trim(), "Slow Pad");
    EXPECT_EQ (editor.getLayerList().getRow (0).getShownName().trimEnd(), "Slow Low");
    screenshot ("receive_end_program_editor.png");
}

TEST_F (ReceiveEndWindow, AReceiveKeepsTheFilterTheChosenRowAndWhatTheChannelsHold)
{
    writeBankFile (MidiCntrState::getProgramCacheFile(), objtype::program,
                   { { 4096, programRecord ("User A", 1) }, { 4098, programRecord ("User C", 5) } }, 4100);
    instrumentHolds (4096, programRecord ("User A New", 2));
    instrumentHolds (4097, programRecord ("User B", 8));
    instrumentHolds (4098, programRecord ("User C", 5));
    instrument->setChannelProgram (1, 4096);
    instrument->setChannelProgram (2, 4097);
    openWindow();
    ASSERT_TRUE (channelsFollowInstrument ({ { 1, 4096 }, { 2, 4097 } }));
    settle();

    // The player lists USER and chooses 4098 for channel 1; channel 2 holds an edit of its program.
    auto& selector = *main().getProgramSelector();
    click (selector.getBankButton (iPrgSelClass::userButton));
    ASSERT_EQ (selector.grid->getIds(), juce::Array<int> ({ 4096, 4098 }));
    clickRowOf (*selector.grid, 4098);
    ASSERT_EQ (hub().getZoneProgram (0), 4098);
    // The instrument plays it now: the MIDI set-up page's identification reads it back from there.
    instrument->setChannelProgram (0, 4098);
    hub().getProgramEdit (1)->setField (progrecord::Field::insertFxChain, 77);
    expectHeader (2, "4097", "", 0);
    const auto before = settledLogSize();

    receive (programsButton, 4096, 4098);

    EXPECT_EQ (selector.grid->getIds(), juce::Array<int> ({ 4096, 4097, 4098 }));
    EXPECT_EQ (selector.getFilterMode(), iPrgSelClass::filterBank);
    EXPECT_EQ (selector.getFilterValue(), 1);
    EXPECT_TRUE (selector.getBankButton (iPrgSelClass::userButton).getToggleState());
    EXPECT_FALSE (selector.getBankButton (iPrgSelClass::allButton).getToggleState());
    EXPECT_EQ (selector.grid->getSelectedRow(), 2);
    EXPECT_EQ (selector.grid->getSelectedId(), 4098);
    EXPECT_EQ (hub().getZoneProgram (0), 4098);

    // Channel 2's buffer keeps its record and its edit, though the bank now holds another 4096.
    EXPECT_EQ (hub().getProgramBank().getProgramName (4096, 0).trimEnd(), "User A New");
    EXPECT_EQ (hub().getProgramEdit (1)->getName().trimEnd(), "User A");
    EXPECT_EQ (hub().getProgramEdit (1)->getInsertFxChain(), 77);
    expectHeader (1, "4096", "User A", 1);
    // Channel 3 waited for 4097 and has it now; nothing of this goes to the instrument.
    expectHeader (2, "4097", "User B", 8);
    expectHeader (0, "4098", "User C", 5);
    allSentArrived(); // what the receive's end sent, if anything, is in the log now
    EXPECT_TRUE (loggedSince (before, isProgramSelect).empty());
    screenshot ("receive_end_user_filter_kept.png");
}

TEST_F (ReceiveEndWindow, TheOpenSetupSelectorListsTheSetupsReceivedAndShowsTheCurrentOne)
{
    auto* selector = emptySetupSelectorInMultiMode();
    ASSERT_NE (selector, nullptr);
    const auto before = settledLogSize();

    receive (multiButton, 1, 3);

    EXPECT_EQ (main().getSetupSelector(), selector);
    EXPECT_TRUE (selector->isVisible());
    EXPECT_EQ (selector->grid->getIds(), range (1, 3));
    EXPECT_EQ (selector->getFilterMode(), StpSelClass::filterAll);
    EXPECT_EQ (selector->grid->getSelectedId(), 1) << "the current setup";
    EXPECT_EQ (selector->grid->getSelectedRow(), 0);
    // The setup edit buffer took the current setup, and the instrument was not told of a choice.
    EXPECT_EQ (hub().getCurrentMulti(), 1);
    expectSelectorShowsSplitOne (*selector);
    allSentArrived(); // what the receive's end sent, if anything, is in the log now
    EXPECT_TRUE (loggedSince (before, isSetupChoice).empty());
    screenshot ("receive_end_setup_selector.png");

    // EDIT opens the setup editor on it.
    auto* editor = pressEdit (*selector);
    ASSERT_NE (editor, nullptr);
    expectEditorOn (*editor, "Split 1", 2);
    screenshot ("receive_end_setup_editor.png");
}

// With no setup in the bank EDIT opens no editor: there is nothing to edit. After the receive it
// opens on the setup the buffer took, and EXIT goes back to the selector, which shows it as well.
TEST_F (ReceiveEndWindow, NoSetupEditorOpensOnNothingAndEditOpensTheSetupReceived)
{
    auto* selector = emptySetupSelectorInMultiMode();
    ASSERT_NE (selector, nullptr);
    EXPECT_EQ (pressEdit (*selector), nullptr);
    EXPECT_EQ (main().getSetupEditor(), nullptr) << "no editor on nothing";

    receive (multiButton, 1, 3);

    auto* editor = pressEdit (*selector);
    ASSERT_NE (editor, nullptr);
    expectEditorOn (*editor, "Split 1", 2);
    screenshot ("receive_end_open_setup_editor.png");

    // Its EXIT goes back to the selector, which shows the setup as well.
    click (editor->getExitButton());
    ASSERT_TRUE (selector->isShowing());
    EXPECT_EQ (selector->grid->getSelectedId(), 1);
    expectSelectorShowsSplitOne (*selector);
    screenshot ("receive_end_setup_selector_after_editor.png");
}

TEST_F (ReceiveEndWindow, TheOpenFxChainSelectorListsTheChainsReceived)
{
    const char* names[] = { "Big Hall", "Plate", "Stage Room" };
    for (int n : { 1, 2, 3 })
    {
        const auto record = testutil::FxChainRecordBuilder (names[n - 1]).unit (1).build();
        instrument->setObject (objtype::fxChain, n, names[n - 1], SimulatedTransfer::dataAfterName (record));
    }
    openWindow();
    const int position = DATA_OPER::channelParamPosition (0, Mixer_Channel::insertChain);
    hub().setParameter (position, 2, false, true);
    click (*main().getAppBar()->getTab (AppBar::mixerTab));
    click (main().getMixer()->getStrip (0).getControl (Mixer_Channel::insertChain));
    auto* selector = main().getFxChainSelector();
    ASSERT_NE (selector, nullptr);
    ASSERT_TRUE (selector->isVisible());
    ASSERT_EQ (selector->getGrid()->getItemCount(), 0);

    receive (fxChainsButton, 1, 3);

    ASSERT_EQ (main().getFxChainSelector(), selector);
    EXPECT_TRUE (selector->isVisible());
    EXPECT_EQ (selector->getGrid()->getIds(), range (1, 3));
    EXPECT_EQ (selector->getFilterMode(), FxcSelClass::filterAll);
    EXPECT_EQ (selector->getGrid()->getSelectedId(), 2) << "the slot's chain";
    EXPECT_EQ (selector->getGrid()->getSelectedRow(), 1);
    EXPECT_EQ (selector->getDisplay().getName().trim(), "Plate");
    EXPECT_EQ (hub().getParameterValue (position), 2) << "the refill chooses nothing";
    screenshot ("receive_end_fx_chain_selector.png");
}

//==============================================================================
// A program the bank does not hold shows its number alone.

class ProgramNotInBankWindow : public ReceiveEndWindow
{
protected:
    static constexpr int channelSeven = 6;
    static constexpr int slowPad = 23;

    void beforeWindow() override
    {
        ReceiveEndWindow::beforeWindow();
        writeBankFile (
            MidiCntrState::getProgramCacheFile(), objtype::program,
            { { 5, programRecord ("Bright Keys", 2) }, { slowPad, programRecord ("Slow Pad", guitarBass) } },
            30);
        instrument->setChannelProgram (channelSeven, 1);
    }

    // Channel 7's header pressed and 23 "Slow Pad" chosen in the selector it opens.
    void chooseSlowPadOnChannelSeven()
    {
        click (header (channelSeven));
        auto* selector = main().getProgramSelector();
        ASSERT_NE (selector, nullptr);
        ASSERT_EQ (selector->getChannel(), channelSeven);
        clickRowOf (*selector->grid, slowPad);
        ASSERT_EQ (hub().getZoneProgram (channelSeven), slowPad);
        expectHeader (channelSeven, "0023", "Slow Pad", guitarBass);
    }

    // Channel 7 on program 1, which the bank does not hold: its number alone, as at a first start.
    void expectProgramOneAlone (const char* road)
    {
        ASSERT_TRUE (testutil::pumpUntil ([this] { return header (channelSeven).getNumberText() == "0001"; }))
            << road;
        settle();
        SCOPED_TRACE (road);
        expectHeader (channelSeven, "0001", "", 0);
        EXPECT_EQ (header (channelSeven).getSubCategory(), 0);
        EXPECT_TRUE (hub().getProgramEdit (channelSeven)->record.isEmpty());
        EXPECT_EQ (hub().getProgramEdit (channelSeven)->layers[0]->data.getSize(), 0u);
        // The picture too is that of a channel whose program the bank does not hold (channel 8's).
        ASSERT_EQ (hub().getZoneProgram (channelSeven + 1), 1);
        const auto image = snapshot();
        EXPECT_TRUE (widgettest::samePixels (headerPicture (image, channelSeven),
                                             headerPicture (image, channelSeven + 1)));
    }
};

TEST_F (ProgramNotInBankWindow, AnArrangementAppliedFromTheLibraryShowsTheNumberAlone)
{
    openWindow();
    ASSERT_TRUE (channelsFollowInstrument ({ { channelSeven, 1 } }));
    settle();
    expectHeader (channelSeven, "0001", "", 0);

    // The arrangement of this moment (channel 7 on program 1) goes into the library, after the five
    // it holds at first.
    const int entry = keepCurrentArrangement();
    ASSERT_EQ (entry, 5);
    ASSERT_FALSE (HasFailure());

    chooseSlowPadOnChannelSeven();

    applyEntry (entry);
    ASSERT_FALSE (HasFailure());
    expectProgramOneAlone ("library APPLY");
    screenshot ("program_not_in_bank_after_apply.png");
}

TEST_F (ProgramNotInBankWindow, AProgramChangeFromTheInstrumentShowsTheNumberAlone)
{
    openWindow();
    ASSERT_TRUE (channelsFollowInstrument ({ { channelSeven, 1 } }));
    settle();
    chooseSlowPadOnChannelSeven();

    instrument->send ({ (juce::uint8) (0xC0 | channelSeven), 1 });
    expectProgramOneAlone ("the instrument's program change");
    screenshot ("program_not_in_bank_after_program_change.png");
}

//==============================================================================
// A program the bank loses shows its number alone, however the slot came to be emptied, but the
// channels on it keep their edit buffers and their values, which the instrument's channels still
// play; a channel whose program stays keeps its edits.

class EmptiedSlotWindow : public ReceiveEndWindow
{
protected:
    static constexpr int myStrings = 4100, keptKeys = 4101;
    static constexpr int stringsChannel = 0, keysChannel = 1, programOneChannel = 2, channelSixteen = 15;
    static constexpr int stringsChain = 12, stringsLevel = 3, editedChain = 77;

    // "Strings" plays through insert chain 12 at 3 dB (common bytes 84-85 and 55).
    static std::map<int, juce::MemoryBlock> programs()
    {
        constexpr int commonStart = 25;
        return { { myStrings, ProgramRecordBuilder ("Strings", 2)
                                  .byte (30, 5)
                                  .word16 (commonStart + 84, stringsChain)
                                  .byte (commonStart + 55, stringsLevel)
                                  .build() },
                 { keptKeys, programRecord ("Kept Keys", 2) } };
    }

    void beforeWindow() override
    {
        ReceiveEndWindow::beforeWindow();
        writeBankFile (MidiCntrState::getProgramCacheFile(), objtype::program, programs(), 4200);
        instrument->setChannelProgram (stringsChannel, myStrings);
        instrument->setChannelProgram (keysChannel, keptKeys);
        instrument->setChannelProgram (channelSixteen, myStrings);
    }

    // The bank holds 4100 again, and channel 1 plays it from there.
    void bankHoldsMyStringsAgain()
    {
        loadBank (objtype::program, programs(), 4200);
        setChannelProgramQuietly (stringsChannel, 1);
        setChannelProgramQuietly (stringsChannel, myStrings);
    }

    int valueOf (int channel, int k)
    {
        return hub().getParameterValue (DATA_OPER::channelParamPosition (channel, k));
    }
    GvtCont& stripControl (int channel, int index)
    {
        return main().getMixer()->getStrip (channel).getControl (index);
    }

    // The road that empties the slot of 4100 on the instrument's word.
    void emptySlot (bool byReceive)
    {
        if (byReceive)
        {
            // The instrument no longer holds 4100: it refuses it for a bad type or number.
            receive (programsButton, myStrings, myStrings);
            return;
        }
        // Channel 2's program written over 4100, and the read-back refused for a bad type or number.
        instrument->setNackFor (objtype::program, myStrings, 3);
        main().showWriteSnd (true, WriteSnd::programKind, keysChannel, keptKeys, WriteSnd::nameAndStore);
        settle();
        juce::Component::SafePointer<WriteSnd> dialog (main().getWriteDialog());
        ASSERT_NE (dialog, nullptr);
        auto& grid = dialog->getGrid();
        grid.setFirstRow (grid.getIds().indexOf (myStrings));
        settle();
        click (grid, { 100, (grid.getIds().indexOf (myStrings) - grid.getFirstRow()) * grid.getRowHeight() +
                                grid.getRowHeight() / 2 });
        ASSERT_EQ (dialog->getDisplay().getObjectId(), myStrings);
        click (*dialog->getButton (WriteSnd::writeButton));
        ASSERT_TRUE (testutil::pumpUntil ([&dialog]
                                          { return dialog == nullptr || dialog->getNotice().isNotEmpty(); }));
        ASSERT_NE (dialog, nullptr);
        EXPECT_TRUE (dialog->getNotice().contains ("refused")) << dialog->getNotice();
        click (*dialog->getButton (WriteSnd::cancelButton));
        ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
    }
};

TEST_F (EmptiedSlotWindow, AChannelWhoseProgramTheBankLosesShowsItsNumberAlone)
{
    openWindow();
    ASSERT_TRUE (channelsFollowInstrument ({ { stringsChannel, myStrings }, { keysChannel, keptKeys } }));
    settle();
    ASSERT_EQ (hub().getZoneProgram (programOneChannel), 1);
    const struct
    {
        const char* road;
        bool byReceive;
        const char* picture;
    } roads[] = {
        { "a receive of 4100, which the instrument no longer holds", true, "emptied_slot_after_receive.png" },
        { "a write over 4100 whose read-back is refused", false, "emptied_slot_after_write.png" },
    };
    for (const auto& r : roads)
    {
        SCOPED_TRACE (r.road);
        // Channel 1 plays 4100 from the bank; channel 2 plays an edit of 4101.
        if (!hub().getProgramBank().exists (myStrings))
            bankHoldsMyStringsAgain();
        hub().getProgramEdit (keysChannel)->setField (progrecord::Field::insertFxChain, editedChain);
        click (*main().getAppBar()->getTab (AppBar::mixerTab));
        expectHeader (stringsChannel, "4100", "Strings", 5);
        ASSERT_EQ (stripControl (stringsChannel, Mixer_Channel::level).getValue(), stringsLevel);
        ASSERT_EQ (stripControl (stringsChannel, Mixer_Channel::insertChain).getValue(), stringsChain);
        const auto chainNone = hub().getParameterValueText (
            DATA_OPER::channelParamPosition (programOneChannel, Mixer_Channel::insertChain), 0);

        emptySlot (r.byReceive);
        if (HasFatalFailure())
            return;
        ASSERT_FALSE (hub().getProgramBank().exists (myStrings));
        click (*main().getAppBar()->getTab (AppBar::mixerTab));

        // Channel 1: its number alone in the header, but the edit buffer and the strip keep
        // "Strings", its chain and its level, which the instrument's channel still plays.
        expectHeader (stringsChannel, "4100", "", 0);
        EXPECT_EQ (hub().getProgramEdit (stringsChannel)->getName().trimEnd(), "Strings");
        EXPECT_EQ (hub().getProgramEdit (stringsChannel)->getCategory(), 5);
        EXPECT_EQ (valueOf (stringsChannel, Mixer_Channel::insertChain), stringsChain);
        EXPECT_EQ (valueOf (stringsChannel, Mixer_Channel::level), stringsLevel);
        EXPECT_EQ (stripControl (stringsChannel, Mixer_Channel::level).getValue(), stringsLevel);
        EXPECT_EQ (stripControl (stringsChannel, Mixer_Channel::insertChain).getValue(), stringsChain);
        EXPECT_NE (stripControl (stringsChannel, Mixer_Channel::insertChain).getValueText(),
                   Mixer_Channel::chainBoxText (chainNone));
        // Channel 2's program is still in the bank: its edit stays.
        expectHeader (keysChannel, "4101", "Kept Keys", 2);
        EXPECT_EQ (hub().getProgramEdit (keysChannel)->getInsertFxChain(), editedChain);

        const auto image = screenshot (r.picture);
        EXPECT_TRUE (widgettest::samePixels (headerPicture (image, stringsChannel),
                                             headerPicture (image, programOneChannel)))
            << "the picture of a channel whose program the bank does not hold";
    }
}

// Channel 16 plays "Strings" (3 dB): at a start with the bank on file, the identification sends it
// -1 dB before the master block says which program it plays, and the instrument's channel plays on at
// -1 dB; so it does when the bank loses "Strings".
TEST_F (EmptiedSlotWindow, ChannelSixteenKeepsTheLevelTheIdentificationSent)
{
    openWindow();
    ASSERT_TRUE (channelsFollowInstrument ({ { channelSixteen, myStrings } }));
    settle();
    allSentArrived();
    int levelSent = 0;
    for (const auto& c : instrument->getControllerCommands())
        if (c.channel == channelSixteen && c.address == std::array<int, 5>{ 1, 0, 1, 0, 20 })
            levelSent = c.value;
    ASSERT_EQ (levelSent, -1);

    const struct
    {
        const char* when;
        bool emptied;
        const char* picture;
    } moments[] = {
        { "after the start's program sync", false, "channel_sixteen_level_after_start.png" },
        { "after a receive emptied its program's slot", true, "channel_sixteen_level_program_emptied.png" },
    };
    for (const auto& m : moments)
    {
        SCOPED_TRACE (m.when);
        if (m.emptied)
            emptySlot (true);
        ASSERT_FALSE (HasFatalFailure());
        click (*main().getAppBar()->getTab (AppBar::mixerTab));
        expectHeader (channelSixteen, "4100", m.emptied ? "" : "Strings", m.emptied ? 0 : 5);
        EXPECT_EQ (valueOf (channelSixteen, Mixer_Channel::level), -1);
        EXPECT_EQ (stripControl (channelSixteen, Mixer_Channel::level).getValue(), -1);
        EXPECT_EQ (valueOf (channelSixteen, Mixer_Channel::insertChain), stringsChain);
        screenshot (m.picture);
    }
}
