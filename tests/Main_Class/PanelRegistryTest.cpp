// The panel table, page switching and the dispatch rules of the main component, without a window.
// Pages that are not in the program yet are played by stand-ins put into their entries.

#include "Main_Class/MainComp.h"
#include "Main_Class/PanelTable.h"
#include "Main_Class/PanelWords.h"

#include "MIDI_Engine/MIDI_Setup.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/VorpexAudioProcessor.h"
#include "instrument/RecTrn.h"
#include "instrument/WT5Class.h"
#include "library/FileMan.h"
#include "support/ProgramRecordBuilder.h"
#include "support/ScopedDataFolder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// A page that writes what happens to it into a shared log.
struct StandIn : public juce::Component, public juce::ChangeBroadcaster
{
    StandIn (std::vector<juce::String>& l, const juce::String& n)
        : log (l)
        , name (n)
    {
    }
    ~StandIn() override { log.push_back (name + " deleted"); }
    void visibilityChanged() override { log.push_back (name + (isVisible() ? " shown" : " hidden")); }

    std::vector<juce::String>& log;
    juce::String name;
    JUCE_LEAK_DETECTOR (StandIn)
};

struct Heard : public juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster* source) override
    {
        ++count;
        if (onHeard)
            onHeard (source);
    }
    int count = 0;
    std::function<void (juce::ChangeBroadcaster*)> onHeard;
};

bool contains (const std::vector<juce::String>& log, const juce::String& entry)
{
    return std::find (log.begin(), log.end(), entry) != log.end();
}
} // namespace

TEST (PanelTable, APanelIsMadeOnceAddedHiddenAndHeardByItsOwner)
{
    juce::Component owner;
    Heard heard;
    std::vector<juce::String> log;
    {
        PanelTable table (owner, heard);
        int made = 0;
        auto make = [&]
        {
            ++made;
            return std::make_unique<StandIn> (log, "mixer");
        };
        auto& first = table.obtain<StandIn> (PanelId::mixer, make);
        auto& again = table.obtain<StandIn> (PanelId::mixer, make);
        EXPECT_EQ (made, 1);
        EXPECT_EQ (&first, &again);
        EXPECT_EQ (first.getParentComponent(), &owner);
        EXPECT_FALSE (first.isVisible());
        EXPECT_FALSE (table.isShown (PanelId::mixer));
        EXPECT_EQ (table.idOf (&first), PanelId::mixer);
        EXPECT_EQ (table.get<StandIn> (PanelId::aboutBox), nullptr);

        first.sendSynchronousChangeMessage();
        EXPECT_EQ (heard.count, 1);

        // An entry asked for as another class gives nothing, and nothing is made over it.
        EXPECT_EQ (table.get<juce::Label> (PanelId::mixer), nullptr);
    }
    EXPECT_EQ (owner.getNumChildComponents(), 0);
    EXPECT_TRUE (contains (log, "mixer deleted"));
}

// Shown follows the panel's visibility; a shown page hidden under another one stays shown while it
// is kept open, and only then.
TEST (PanelTable, APageCountsAsShownWhileVisibleOrKeptOpenUnderAnother)
{
    juce::Component owner;
    Heard heard;
    std::vector<juce::String> log;
    PanelTable table (owner, heard);
    auto& editor = table.obtain<StandIn> (PanelId::setupEditor,
                                          [&] { return std::make_unique<StandIn> (log, "editor"); });
    EXPECT_FALSE (table.isShown (PanelId::setupEditor));

    // A hidden page is not kept: nothing to come back to.
    table.keepOpen (PanelId::setupEditor, PanelId::zoneImport);
    EXPECT_EQ (table.keptUnder (PanelId::setupEditor), PanelId::count);

    editor.setVisible (true);
    EXPECT_TRUE (table.isShown (PanelId::setupEditor));
    EXPECT_TRUE (table.isOpen (PanelId::setupEditor));
    table.keepOpen (PanelId::setupEditor, PanelId::zoneImport);
    editor.setVisible (false);
    EXPECT_TRUE (table.isShown (PanelId::setupEditor));
    EXPECT_FALSE (table.isOpen (PanelId::setupEditor));
    EXPECT_EQ (table.keptUnder (PanelId::setupEditor), PanelId::zoneImport);

    table.keptOpenEnds (PanelId::setupEditor);
    EXPECT_FALSE (table.isShown (PanelId::setupEditor));

    // A kept page that leaves the table leaves its keeping with it.
    editor.setVisible (true);
    table.keepOpen (PanelId::setupEditor, PanelId::zoneImport);
    editor.setVisible (false);
    table.destroy (PanelId::setupEditor);
    EXPECT_FALSE (table.isShown (PanelId::setupEditor));
    auto& next =
        table.obtain<StandIn> (PanelId::setupEditor, [&] { return std::make_unique<StandIn> (log, "next"); });
    EXPECT_FALSE (table.isShown (PanelId::setupEditor));
    EXPECT_FALSE (next.isVisible());
    EXPECT_FALSE (table.isShown (PanelId::count));
}

// A panel closed from inside its own change callback is still there for the listeners after the
// owner, and goes from the message loop; one left retired when the table goes is deleted with it.
TEST (PanelTable, ARetiredPanelLeavesTheTableAtOnceAndIsDeletedLater)
{
    juce::Component owner;
    Heard heard;
    std::vector<juce::String> log;
    auto table = std::make_unique<PanelTable> (owner, heard);
    auto& page =
        table->obtain<StandIn> (PanelId::midiSetup, [&] { return std::make_unique<StandIn> (log, "page"); });
    page.setVisible (true);

    Heard later; // a listener after the owner: the broadcaster still reads its list after the owner
    page.addChangeListener (&later);
    heard.onHeard = [&] (juce::ChangeBroadcaster*) { table->retire (PanelId::midiSetup); };
    page.sendSynchronousChangeMessage();

    EXPECT_EQ (table->find (PanelId::midiSetup), nullptr);
    EXPECT_FALSE (table->isShown (PanelId::midiSetup));
    EXPECT_EQ (later.count, 1);
    EXPECT_FALSE (contains (log, "page deleted"));
    EXPECT_TRUE (contains (log, "page hidden"));
    EXPECT_EQ (owner.getNumChildComponents(), 0);

    // One asynchronous call deletes everything retired before it runs.
    table->deleteLater (std::make_unique<StandIn> (log, "dialog"));
    EXPECT_EQ (table->getNumRetired(), 2);
    EXPECT_TRUE (testutil::pumpUntil ([&] { return table->getNumRetired() == 0; }));
    EXPECT_TRUE (contains (log, "page deleted"));
    EXPECT_TRUE (contains (log, "dialog deleted"));

    // Retired but never reached by the loop: the table's end deletes it.
    table->deleteLater (std::make_unique<StandIn> (log, "late"));
    table.reset();
    EXPECT_TRUE (contains (log, "late deleted"));
    EXPECT_TRUE (testutil::runPendingMessages()); // the pending call finds the table gone and does nothing
}

TEST (PageCodes, EachPageRecordsItsCodeAndKeepsTheOneBefore)
{
    testutil::ScopedDataFolder dataFolder;
    MidiCntrState hub;
    struct Step
    {
        PageId shows, current, previous;
    };
    const Step steps[] = {
        { PageIds::setupEditor, PageIds::setupEditor, PageIds::mixer },
        { PageIds::keyMapSelector, PageIds::keyMapSelector, PageIds::setupEditor },
        { PageIds::keyMapSelector, PageIds::keyMapSelector, PageIds::keyMapSelector }, // shown again
        { PageIds::fxPopup, PageIds::fxPopup, PageIds::keyMapSelector },
    };
    for (const auto& s : steps)
    {
        hub.recordPage (s.shows);
        EXPECT_EQ (hub.currentPage, s.current);
        EXPECT_EQ (hub.previousPage, s.previous);
    }
}

//==============================================================================
namespace
{
// A sender with a word list, as the selectors, editors and dialogs have.
struct WordSender : public juce::Component
{
    juce::Array<PanelEventWord> takeWords() { return words.takeAll(); }
    PanelEventList words;
};

PanelEventWord wordWithCode (int code)
{
    return makePanelEventWord (code, 0, 0, 0, 0);
}
} // namespace

TEST (PanelWords, TheWordsAreTakenFirstThenHandledInOrderUntilABatchEnds)
{
    struct Case
    {
        std::vector<int> codes;
        int endingCode;
        std::vector<int> handled;
    };
    const Case cases[] = {
        { { 18, 19, 20 }, -1, { 18, 19, 20 } }, // every word of the batch
        { { 18, 13, 26 }, 13, { 18, 13 } },     // the write dialog's closing word drops the rest
        { { 26, 18 }, 26, { 26 } },
        { {}, 13, {} },
    };
    for (const auto& c : cases)
    {
        WordSender sender;
        for (int code : c.codes)
            sender.words.post (wordWithCode (code));
        std::vector<int> handled;
        panelwords::takeThenHandle (sender,
                                    [&] (PanelEventWord w)
                                    {
                                        handled.push_back (getEventWordCode (w));
                                        return getEventWordCode (w) == c.endingCode ? panelwords::Batch::end
                                                                                    : panelwords::Batch::goOn;
                                    });
        EXPECT_EQ (handled, c.handled);
        EXPECT_EQ (sender.words.size(), 0) << "the dropped words are gone, not left for the next message";
    }
}

TEST (PanelWords, HandlingThatDeletesTheSenderFinishesTheTakenWords)
{
    auto sender = std::make_unique<WordSender>();
    for (int code : { 7, 13, 7 })
        sender->words.post (wordWithCode (code));
    std::vector<int> handled;
    panelwords::takeThenHandle (*sender,
                                [&] (PanelEventWord w)
                                {
                                    handled.push_back (getEventWordCode (w));
                                    if (getEventWordCode (w) == 13)
                                        sender.reset(); // EXIT closes the page that sent it
                                    return panelwords::Batch::goOn;
                                });
    EXPECT_EQ (handled, (std::vector<int>{ 7, 13, 7 }));
}

//==============================================================================
// The main component on a processor over a fresh data folder, its start-up box closed.
class MainCompRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FileMan::setBaseFolderOverride (temp.get());
        processor = std::make_unique<VorpexAudioProcessor>();
        comp = std::make_unique<MainComp> (*processor);
        comp->closeAboutPanel();
        EXPECT_TRUE (testutil::runPendingMessages());
        hub().takeShortEvents();
        hub().takeParameterEvents();
    }

    void TearDown() override
    {
        comp.reset();
        processor.reset();
        FileMan::setBaseFolderOverride (juce::File());
    }

    MidiCntrState& hub() { return processor->getHub(); }
    PanelTable& panels() { return comp->getPanels(); }

    // Puts a stand-in into an entry, visible and so shown.
    StandIn& standIn (PanelId id, const juce::String& name)
    {
        auto& s = panels().obtain<StandIn> (id, [&] { return std::make_unique<StandIn> (log, name); });
        s.setVisible (true);
        return s;
    }

    bool identityRequestQueued()
    {
        for (auto w : hub().takeShortEvents())
            if (getShortEventStatus (w) == ShortEventCode::offLine)
                return true;
        return false;
    }

    testutil::TempFolder temp;
    std::unique_ptr<VorpexAudioProcessor> processor;
    std::unique_ptr<MainComp> comp;
    std::vector<juce::String> log;
};

TEST_F (MainCompRegistry, OnlyTheAboutMidiAndKeyboardCodesLeaveTheOtherPagesOpen)
{
    struct Case
    {
        int code, objectType;
        bool pagesStay;
    };
    const Case cases[] = {
        { MainComp::aboutCode, 0, true },
        { MainComp::midiSetupCode, 0, true },
        { MainComp::keyboardCode, 0, true },
        { MainComp::closeAllCode, 0, false },
        { PageIds::programEditor, 0, false },
        { PageIds::mixer, 0, false },
        { PageIds::frontPanelControls, 0, false },
        { PageIds::programSelector, MainComp::programType, false },
        { MainComp::selectorCode, MainComp::keyMapType, false },
        { MainComp::selectorCode, 999, false }, // an unknown type opens nothing, yet the pages close
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.code);
        log.clear();
        standIn (PanelId::virtualParameterTable, "table");
        comp->showPanel (c.code, true, c.objectType, 0, 0);
        EXPECT_EQ (panels().exists (PanelId::virtualParameterTable), c.pagesStay);
        testutil::pumpUntil ([this] { return panels().getNumRetired() == 0; });
        EXPECT_EQ (contains (log, "table deleted"), !c.pagesStay);

        comp->showPanel (c.code, false, c.objectType, 0, 0);
        panels().destroy (PanelId::virtualParameterTable);
    }
    EXPECT_EQ (comp->getAboutPanel(), nullptr);
    EXPECT_EQ (comp->getMidiSetup(), nullptr);
}

// The data-entry panel edits a control of another page: it closes before that page is deleted, on
// every page change and when the main component goes.
TEST_F (MainCompRegistry, TheDataEntryPanelClosesBeforeThePageOfItsControlGoes)
{
    standIn (PanelId::dataEntry, "entry");
    standIn (PanelId::virtualParameterTable, "table");
    log.clear();
    comp->showPanel (PageIds::mixer, true, 0, 0, 0);
    testutil::pumpUntil ([this] { return panels().getNumRetired() == 0; });
    EXPECT_EQ (log, (std::vector<juce::String>{ "entry hidden", "table hidden", "table deleted" }));
    EXPECT_FALSE (panels().isShown (PanelId::dataEntry));

    standIn (PanelId::dataEntry, "entry");
    standIn (PanelId::programEditor, "editor");
    log.clear();
    comp.reset();
    ASSERT_GE (log.size(), 2u);
    EXPECT_EQ (log.front(), "entry hidden");
    const auto entryGone = std::find (log.begin(), log.end(), "entry deleted");
    const auto editorGone = std::find (log.begin(), log.end(), "editor deleted");
    ASSERT_NE (editorGone, log.end());
    EXPECT_LT (entryGone, editorGone);
}

// The algorithm selector never gets a grid: no code, type or return leads to a show of it.
TEST_F (MainCompRegistry, TheAlgorithmSelectorHasNoWayIn)
{
    auto& page = standIn (PanelId::algorithmSelector, "algorithms");
    page.setVisible (false);
    log.clear();

    comp->showPanel (MainComp::selectorCode, true, MainComp::algorithmType, 0, 5);
    comp->showAlgSel (true, 0, 0, 5);
    comp->placeSelector (PageIds::algorithmSelector);
    EXPECT_FALSE (page.isVisible());
    EXPECT_TRUE (log.empty());
}

TEST_F (MainCompRegistry, ParameterEventValuesAbove32769AreNegative)
{
    struct Case
    {
        int low16, value;
    };
    const Case cases[] = { { 5, 5 },          { 0x7FFF, 32767 },  { 0x8000, 32768 },
                           { 0x8001, 32769 }, { 0x8002, -32766 }, { 0xFFFF, -1 } };
    for (const auto& c : cases)
        EXPECT_EQ (
            MainComp::parameterEventValue (makeParameterEventWord (parameterChangedEvent, 2305, c.low16)),
            c.value)
            << c.low16;
}

TEST_F (MainCompRegistry, TheTopBarIsIgnoredUnderTheTransferChooserAndClosesTheMidiPage)
{
    comp->setMode (MainComp::programMode);
    comp->showMidiSetup (true);
    ASSERT_NE (comp->getMidiSetup(), nullptr);
    comp->handleAppBarCommand (AppBar::multiCommand);
    EXPECT_EQ (comp->getMidiSetup(), nullptr) << "the command only closes the page";
    EXPECT_EQ (comp->getShownMode(), MainComp::programMode);

    comp->showRecTrn (true, MIDI_Setup::receiveCode);
    for (int command : { AppBar::multiCommand, AppBar::midiCommand, AppBar::aboutCommand })
        comp->handleAppBarCommand (command);
    EXPECT_EQ (comp->getShownMode(), MainComp::programMode);
    EXPECT_EQ (comp->getMidiSetup(), nullptr);
    EXPECT_EQ (comp->getAboutPanel(), nullptr);
    ASSERT_NE (comp->getRecTrn(), nullptr);

    // EXIT closes the chooser, from inside its own change message.
    comp->getRecTrn()->getButton (0).notifyListeners();
    EXPECT_TRUE (testutil::pumpUntil ([this] { return comp->getRecTrn() == nullptr; }));
    comp->handleAppBarCommand (AppBar::multiCommand);
    EXPECT_EQ (comp->getShownMode(), MainComp::multiMode);
}

TEST_F (MainCompRegistry, MidiSetupCommandsCountOnlyWhileThePageIsShown)
{
    comp->callback (MIDI_Setup::pollCode, 0);
    EXPECT_FALSE (identityRequestQueued());

    comp->showMidiSetup (true);
    EXPECT_TRUE (identityRequestQueued()) << "opening the page asks for the instrument";
    comp->getMidiSetup()->getPollButton().notifyListeners();
    EXPECT_TRUE (identityRequestQueued());
    comp->getMidiSetup()->getOkButton().notifyListeners();
    EXPECT_EQ (comp->getMidiSetup(), nullptr);
    EXPECT_TRUE (identityRequestQueued());
}

// Reopening the program selector on the channel's own program (code 14) or clicking it again
// (code 7) must not copy the stored program over the channel's edited buffer.
TEST_F (MainCompRegistry, ChoosingTheProgramAChannelHoldsKeepsItsEdits)
{
    const int channel = 2;
    const int held = hub().getZoneProgram (channel);
    auto* edit = hub().getRoot().getProgramEdit (channel);
    ASSERT_NE (edit, nullptr);
    edit->loadRecord (testutil::ProgramRecordBuilder ("Edited Sound").build());

    for (int code : { 14, 7 })
    {
        SCOPED_TRACE (code);
        comp->onProgramSelected (makePanelEventWord (code, 11, MainComp::programType, channel, held));
        EXPECT_EQ (edit->getName().trimEnd(), "Edited Sound");
        EXPECT_TRUE (hub().takeParameterEvents().isEmpty());
    }

    // Another program goes through the hub's program path.
    comp->onProgramSelected (makePanelEventWord (14, 11, MainComp::programType, channel, held + 1));
    EXPECT_EQ (hub().getZoneProgram (channel), held + 1);
    const auto events = hub().takeParameterEvents();
    ASSERT_EQ (events.size(), 1);
    EXPECT_EQ (getParameterEventPosition (events[0]),
               DATA_OPER::channelParamPosition (channel, DATA_OPER::zoneProgramParam));
    // A word of another type never selects a program.
    comp->onProgramSelected (makePanelEventWord (7, 11, MainComp::setupType, channel, held + 2));
    EXPECT_EQ (hub().getZoneProgram (channel), held + 1);
}

// Two tab presses between two turns of the message loop arrive as one change message; both count.
TEST_F (MainCompRegistry, TwoTabPressesInOneMessageAreBothHandled)
{
    auto* bar = comp->getAppBar();
    bar->getTab (AppBar::multiTab)->notifyListeners();
    bar->getTab (AppBar::programTab)->notifyListeners();
    bar->dispatchPendingMessages();

    std::vector<int> modes;
    for (auto w : hub().takeParameterEvents())
        if (getParameterEventPosition (w) == DATA_OPER::playModePosition)
            modes.push_back (getParameterEventValue (w));
    EXPECT_EQ (modes, (std::vector<int>{ 2, 1 }));
    EXPECT_EQ (comp->getShownMode(), MainComp::programMode);
    EXPECT_TRUE (bar->getTab (AppBar::programTab)->getToggleState());
    EXPECT_FALSE (bar->getTab (AppBar::multiTab)->getToggleState());
}
