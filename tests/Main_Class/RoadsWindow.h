#pragma once

// The roads between the pages, walked in the desktop window over the simulated instrument: every page
// a player can reach, opened by its button or event and left by its way out. The roads come in groups
// of a few, one test each; a test walks its group twice without a restart, so that each page is
// entered again after the others of its group have been used. Each step checks that the page that
// must show is showing, in front where a press would land, for the right channel, and that no other
// page is left shown over it; the first pass also checks each page whole in the window as the program
// opens it.
//
// The fixture and its roads; the tests are in RoadsWindowTest.cpp (the top bar, the selectors and the
// program editors) and RoadsSetupWindowTest.cpp (the setup editor and what the top bar opens over the
// pages).

#include "Main_Class/WholePage.h"
#include "Main_Class/WindowTestSupport.h"

#include "MIDI_Engine/MIDI_Setup.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"
#include "app/WinMovCan.h"
#include "arp/APC_Container.h"
#include "arp/ArpEditorHost.h"
#include "arp/Arp_Cont.h"
#include "arp/Edit_Arp.h"
#include "arp/SeqArp_Cont.h"
#include "instrument/MakerProtocol.h"
#include "instrument/ProgBar.h"
#include "instrument/RecTrn.h"
#include "instrument/WT5Class.h"
#include "library/LibBut.h"
#include "library/Lib_Manager_Comp.h"
#include "library/Lib_Manager_Win.h"
#include "library/WriteSnd.h"
#include "objects/ObjFXChainClass.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjSecondaryBanks.h"
#include "panels/ChMixerComp.h"
#include "panels/FxEditClass.h"
#include "panels/KeyBrd.h"
#include "panels/MixButt.h"
#include "panels/Mixer_Channel.h"
#include "panels/NameSlot.h"
#include "panels/VinfoPclass.h"
#include "panels/kontrols.h"
#include "panels/vptGrid.h"
#include "program_edit/Pad_Cntrol.h"
#include "program_edit/Pad_Edit.h"
#include "program_edit/PrgSelClass.h"
#include "program_edit/Prg_Copy.h"
#include "program_edit/ProgComm_CommonCont.h"
#include "program_edit/ProgComm_FXCont.h"
#include "program_edit/ProgramEdit.h"
#include "program_edit/ProgramYH4Edit.h"
#include "selectors/FavoriteCont.h"
#include "selectors/FxcSelClass.h"
#include "selectors/ObjSelPage.h"
#include "selectors/StpSelClass.h"
#include "selectors/iPrgSelClass.h"
#include "setup_edit/SetupEdit.h"
#include "setup_edit/Stp_Copy.h"
#include "support/ArpRecordBuilder.h"
#include "support/PictureSheet.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SetupRecordBuilder.h"
#include "widgets/GvtBut.h"
#include "widgets/QorCont.h"
#include "widgets/i_Control.h"

#include "../program_edit/ProgramEditTestSupport.h"

#include <functional>
#include <iterator>
#include <map>
#include <typeinfo>
#include <vector>

namespace roads
{
constexpr int zeftChannel = 4;  // MIDI channel 5 plays a ZEFT program
constexpr int organChannel = 5; // MIDI channel 6 an organ-mode program
constexpr int tinePiano = 5, fullDrawbars = 7;
// The blocks of a channel's program that hold its pads and its arpeggiator.
constexpr int padBlockKind = maker::programKind::part11, arpBlockKind = maker::programKind::part6;

// The pages of the walk. Each row below names the page it leads to and the pages it may lie over.
enum class Page
{
    programSelector,
    programFavorites,
    programMainPage,
    programEditor,
    organEditor,
    padPage,
    programArp,
    arpPresetPicker,
    organArp,
    setupArp,
    layerImport,
    fxChainSelector,
    fxPopup,
    virtualParameterTable,
    dataEntry,
    mixer,
    frontPanelControls,
    keyboard,
    midiSetup,
    receiveChooser,
    transferDialog,
    aboutBox,
    setupSelector,
    setupFavorites,
    setupEditor,
    zoneImport,
    writeDialog,
    libraryManager,
    keyMapSelector,
    intonationSelector,
    shiftPatternSelector,
    velocityPatternSelector,
    songSelector,
    algorithmSelector,
    count
};

inline const char* pageName (Page page)
{
    static const char* const names[] = { "program selector",
                                         "program favourites",
                                         "program-mode page",
                                         "program editor",
                                         "organ editor",
                                         "pad page",
                                         "arpeggiator editor of the program editor",
                                         "arpeggiator preset picker",
                                         "arpeggiator editor of the organ editor",
                                         "arpeggiator editor of the setup editor",
                                         "layer import",
                                         "FX chain selector",
                                         "FX-slot pop-up",
                                         "virtual parameter table",
                                         "data entry",
                                         "mixer",
                                         "front-panel controls",
                                         "keyboard",
                                         "MIDI set-up page",
                                         "receive chooser",
                                         "transfer dialog",
                                         "about box",
                                         "setup selector",
                                         "setup favourites",
                                         "setup editor",
                                         "zone import",
                                         "write dialog",
                                         "library manager",
                                         "key-map selector",
                                         "intonation selector",
                                         "shift-pattern selector",
                                         "velocity-pattern selector",
                                         "song selector",
                                         "algorithm selector" };
    static_assert (std::size (names) == (size_t) Page::count, "a name for every page");
    return names[(size_t) page];
}
} // namespace roads

using namespace roads;

class RoadsWindow : public InstrumentWindowTest<>
{
public:
    // The roads below are written as free functions of the fixture.
    using InstrumentWindowTest::click;
    using InstrumentWindowTest::main;
    using InstrumentWindowTest::settle;

protected:
    void beforeWindow() override
    {
        writeBankFile (
            MidiCntrState::getProgramCacheFile(), objtype::program,
            { { tinePiano, testutil::ProgramRecordBuilder ("Tine Piano", 2).byte (30, 2).build() },
              { fullDrawbars,
                testutil::ProgramRecordBuilder ("Full Drawbars", 1).byte (30, 4).byte (157, 'x').build() } },
            20);
        const auto stageSplit = testutil::setupWithZones (
            "Stage Split", { { 2, 0, 59, tinePiano }, { 2, 60, 127, fullDrawbars } });
        writeBankFile (MidiCntrState::getMultiCacheFile(), objtype::setup,
                       { { 1, stageSplit },
                         { 5, testutil::setupWithZones ("Layers", std::vector<testutil::ZoneLook> (4)) } },
                       6);
        instrument->setChannelProgram (zeftChannel, tinePiano);
        instrument->setChannelProgram (organChannel, fullDrawbars);
        // A pad request is answered with a pad block that shows the pads, an arpeggiator request
        // with a step sequence of 20 steps (the ZEFT program) or a classic arpeggiator (the organ);
        // the program itself stays as the local bank has it.
        instrument->setResponder (
            maker::messageClass::program,
            [] (const Bytes& request) -> std::vector<Bytes>
            {
                if (!progedit::isProgramRequest (request))
                    return {};
                const int channel = request[8], kind = request[9];
                if (kind == padBlockKind)
                    return { progedit::padBlockAnswer (channel) };
                if (kind != arpBlockKind)
                    return {};
                const auto arp = channel == zeftChannel
                                     ? testutil::ArpRecordBuilder().steps (
                                           std::vector<int> (20, 0), std::vector<int> (20, 100),
                                           std::vector<int> (20, 60), std::vector<int> (20, 16))
                                     : testutil::ArpRecordBuilder().classic();
                return { testutil::SimulatedInstrument::blockAnswer (maker::messageClass::program, channel,
                                                                     arpBlockKind, 0, arp.block()) };
            });
        // A zone request is answered with the zone of the setup the bank holds, as the instrument
        // would, so that the MIX page's refresh comes to its end.
        ObjMultiClass setup;
        setup.loadRecord (stageSplit);
        const int zones = setup.indexZones();
        for (int z = 0; z < zones; ++z)
            setup.getZoneBlock (z, stageSplitZones.emplace_back());
        instrument->setResponder (
            maker::messageClass::setup,
            [this] (const Bytes& request) -> std::vector<Bytes>
            {
                const int kind = request[9], zone = request[10];
                if (kind != maker::setupKind::zone || zone >= (int) stageSplitZones.size())
                    return {};
                return { testutil::SimulatedInstrument::blockAnswer (maker::messageClass::setup, 0,
                                                                     maker::setupKind::zone, zone,
                                                                     stageSplitZones[(size_t) zone]) };
            });
    }

    void afterWindow() override
    {
        // The window as the program opens it, not resized: the pages share what its resizing border
        // leaves, as a player sees them.
        ASSERT_EQ (window->getBounds(), juce::Rectangle<int> (0, 0, 1024, 768));
        ASSERT_EQ (main().getBounds(), juce::Rectangle<int> (4, 4, 1016, 760));
        ASSERT_TRUE (
            channelsFollowInstrument ({ { zeftChannel, tinePiano }, { organChannel, fullDrawbars } }));
        loadBank (ObjArpClass::typeCode,
                  { { 2, testutil::ArpRecordBuilder().classic().bankObject ("Rolling Eighths") },
                    { 3, testutil::ArpRecordBuilder().classic().bankObject ("Up Down Walk") } },
                  4);
        loadBank (ObjFXChainClass::typeCode,
                  { { 1, testutil::FxChainRecordBuilder ("Big Hall").unit (1).build() },
                    { 12, testutil::FxChainRecordBuilder ("Stage Room").unit (1).unit (400).build() } },
                  20);
        settle();
    }

    std::vector<juce::MemoryBlock> stageSplitZones;

    void TearDown() override
    {
        if (window != nullptr && main().getLibraryManager() != nullptr)
            main().showLibraryManager (false);
        InstrumentWindowTest::TearDown();
    }

public:
    //==============================================================================
    // Where the walk finds each page (null while it does not exist).
    juce::Component* find (Page page)
    {
        auto& m = main();
        switch (page)
        {
            case Page::programSelector:
                return m.getProgramSelector();
            case Page::programFavorites:
                return m.getProgramSelector() != nullptr ? m.getProgramSelector()->favorites.get() : nullptr;
            case Page::programMainPage:
                return m.getProgramMainPage();
            case Page::programEditor:
                return m.getProgramEditor();
            case Page::organEditor:
                return m.getOrganEditor();
            case Page::padPage:
                return m.getProgramEditor() != nullptr ? m.getProgramEditor()->getPadPage() : nullptr;
            case Page::programArp:
                return m.getProgramEditor() != nullptr ? m.getProgramEditor()->getArpEditor() : nullptr;
            case Page::arpPresetPicker:
                if (auto* editor = m.getProgramEditor();
                    editor != nullptr && editor->getArpEditor() != nullptr)
                    return editor->getArpEditor()->getPresetPicker();
                return nullptr;
            case Page::organArp:
                return m.getOrganEditor() != nullptr ? m.getOrganEditor()->getArpEditor() : nullptr;
            case Page::setupArp:
                return m.getSetupEditor() != nullptr ? m.getSetupEditor()->getArpHost().getEditor() : nullptr;
            case Page::layerImport:
                return m.getLayerImportDialog();
            case Page::fxChainSelector:
                return m.getFxChainSelector();
            case Page::fxPopup:
                return m.getFxPopup();
            case Page::virtualParameterTable:
                return m.getVirtualParameterTable();
            case Page::dataEntry:
                return m.getDataEntry();
            case Page::mixer:
                return m.getMixer();
            case Page::frontPanelControls:
                return m.getKontrols();
            case Page::keyboard:
                return m.getKeyboard();
            case Page::midiSetup:
                return m.getMidiSetup();
            case Page::receiveChooser:
                return m.getRecTrn();
            case Page::transferDialog:
                return m.getRecTrn() != nullptr ? m.getRecTrn()->getTransferDialog() : nullptr;
            case Page::aboutBox:
                return m.getAboutPanel();
            case Page::setupSelector:
                return m.getSetupSelector();
            case Page::setupFavorites:
                return m.getSetupSelector() != nullptr ? m.getSetupSelector()->favorites.get() : nullptr;
            case Page::setupEditor:
                return m.getSetupEditor();
            case Page::zoneImport:
                return m.getZoneImport();
            case Page::writeDialog:
                return m.getWriteDialog();
            case Page::libraryManager:
                return m.getLibraryManager();
            case Page::keyMapSelector:
                return m.getSelectorPage (PanelId::keyMapSelector);
            case Page::intonationSelector:
                return m.getSelectorPage (PanelId::intonationSelector);
            case Page::shiftPatternSelector:
                return m.getSelectorPage (PanelId::shiftPatternSelector);
            case Page::velocityPatternSelector:
                return m.getSelectorPage (PanelId::velocityPatternSelector);
            case Page::songSelector:
                return m.getSelectorPage (PanelId::songSelector);
            case Page::algorithmSelector:
                return m.getSelectorPage (PanelId::algorithmSelector);
            case Page::count:
                break;
        }
        return nullptr;
    }

    static bool isSelectorFamily (Page page)
    {
        return page >= Page::keyMapSelector && page <= Page::algorithmSelector;
    }

    // The channel a page shows, where it shows one.
    int channelOf (Page page)
    {
        auto& m = main();
        if (page == Page::programSelector)
            return m.getProgramSelector()->getChannel();
        if (page == Page::programEditor)
            return m.getProgramEditor()->getChannel();
        if (page == Page::organEditor)
            return m.getOrganEditor()->getChannel();
        if (page == Page::fxChainSelector)
            return m.getFxChainSelector()->getChannel();
        if (page == Page::virtualParameterTable)
            return m.getVirtualParameterTable()->getChannel();
        return -1;
    }

    //==============================================================================
    // A press of the left button where the player sees the component, through its window's peer
    // (the library manager has a window of its own).
    void press (juce::Component* target)
    {
        ASSERT_NE (target, nullptr);
        click (*target);
    }

    void tab (int index) { press (main().getAppBar()->getTab (index)); }

    // The program selector of a channel, as the player gets there: PROGRAM, then the channel's
    // slot on the mixer strip above the selector.
    void programSelectorOf (int channel)
    {
        tab (AppBar::programTab);
        press (&main().getMixer()->getHeaderRow().getSlot (channel));
    }

    void editorOf (int channel)
    {
        programSelectorOf (channel);
        press (&main().getProgramSelector()->getFunctionButton (iPrgSelClass::editButton));
    }

    // RECEIVE DATA on the MIDI set-up page, over the mixer.
    void receiveChooser()
    {
        tab (AppBar::mixerTab);
        tab (AppBar::midiTab);
        press (&main().getMidiSetup()->getReceiveButton());
    }

    void setupEditor()
    {
        tab (AppBar::multiTab);
        press (&main().getSetupSelector()->getFunctionButton (StpSelClass::editButton));
    }

    //==============================================================================
    // Checks that the page shows, in front, for the channel, with nothing else over it.
    void expectShown (Page page, int channel, const std::vector<Page>& underneath, const juce::String& step)
    {
        SCOPED_TRACE ((step + ": " + pageName (page)).toStdString());
        auto* shown = find (page);
        ASSERT_NE (shown, nullptr);
        ASSERT_TRUE (shown->isShowing());
        if (channel >= 0)
            EXPECT_EQ (channelOf (page), channel);
        if (page == Page::libraryManager)
        {
            EXPECT_TRUE (shown->isOnDesktop());
            return;
        }

        // In front: a press at its centre and near its corners lands on the page or a child of it.
        const auto area =
            main().getLocalArea (shown, shown->getLocalBounds()).getIntersection (main().getLocalBounds());
        const auto inner = area.reduced (12);
        for (auto p : { inner.getCentre(), inner.getTopLeft(), inner.getTopRight(), inner.getBottomLeft(),
                        inner.getBottomRight() })
        {
            auto* hit = main().getComponentAt (p);
            // The write dialog leaves the top bar's close button in reach under its shade.
            if (auto* dialog = dynamic_cast<WriteSnd*> (shown);
                dialog != nullptr && dialog->uncoveredArea != nullptr &&
                dialog->uncoveredArea().contains (shown->getLocalPoint (&main(), p)))
            {
                EXPECT_EQ (hit, main().getAppBar()->getCaptionStrip()) << "at " << p.toString();
                continue;
            }
            EXPECT_TRUE (hit == shown || shown->isParentOf (hit))
                << "at " << p.toString() << " lies "
                << (hit != nullptr ? hit->getName() + " " + typeid (*hit).name() : juce::String ("nothing"));
        }

        // No other page is left shown where it would cover the page, nor parked over it.
        for (int i = 0; i < (int) Page::count; ++i)
        {
            const auto other = (Page) i;
            auto* c = find (other);
            if (other == page || c == nullptr || c == shown || c->isParentOf (shown) ||
                std::find (underneath.begin(), underneath.end(), other) != underneath.end())
                continue;
            if (!c->isShowing() || c->isOnDesktop())
                continue;
            EXPECT_FALSE (main().getLocalArea (c, c->getLocalBounds()).intersects (area))
                << pageName (other) << " is shown over it";
        }
    }

    struct Road
    {
        Page page;                                // the page the road leads to
        int channel;                              // the channel it shows, or -1
        std::function<void (RoadsWindow&)> open;  // from anywhere: the button or event that opens it
        std::vector<Page> over;                   // the pages it may lie over
        std::function<void (RoadsWindow&)> leave; // its way out
        Page after;                               // the page that shows afterwards
        int afterChannel;
    };

    // The lists of a page whose rows a scroll bar brings into view: their rows may show in part.
    juce::Array<const juce::Component*> scrolledParts (Page page)
    {
        if (page == Page::virtualParameterTable)
            return { &main().getVirtualParameterTable()->getGrid() };
        if (auto* arp = dynamic_cast<Edit_Arp*> (find (page)))
            return { &arp->getPage().getStepSequencer() }; // the step rows, 16 steps in view
        if (auto* editor = main().getSetupEditor(); page == Page::setupEditor && editor != nullptr &&
                                                    (editor->getCurrentPageType() == SetupEdit::knobPage ||
                                                     editor->getCurrentPageType() == SetupEdit::switchPage))
            return { editor->getPage() }; // the KNOB and SWITCH lists
        return {};
    }

    // The rows a scroll bar moves among a page's other children: the pad page shows two of its
    // four rows of pads, and the scroll strip brings the last two into view.
    juce::Array<const juce::Component*> scrolledRows (Page page)
    {
        juce::Array<const juce::Component*> rows;
        if (page == Page::padPage)
            for (int p = 8; p < Pad_Edit::numPads; ++p)
                rows.add (&main().getProgramEditor()->getPadPage()->getPad (p));
        return rows;
    }

    // Checks that every child a player needs lies inside the page and above the foot bar, and writes
    // the picture. A page in front of the foot bar (the keyboard drawer, the FX-slot pop-up, the
    // data-entry panel: a press where the bar lies lands on the page) may reach down to the window's
    // bottom; the library manager is whole in a window of its own.
    void expectWhole (const Road& road, const juce::String& pictureName)
    {
        const auto page = road.page;
        SCOPED_TRACE (pictureName.toStdString());
        auto* shown = find (page);
        ASSERT_NE (shown, nullptr);
        juce::Component& frame = page == Page::libraryManager ? *shown : main();
        const int footBarTop = main().getAppFoot()->getY();
        auto* atFootBar = main().getComponentAt (
            main().getLocalArea (shown, shown->getLocalBounds()).getCentreX(), footBarTop + 1);
        const bool inFrontOfFootBar = atFootBar == shown || shown->isParentOf (atFootBar);
        const int bottom = page == Page::libraryManager || inFrontOfFootBar ? frame.getHeight() : footBarTop;
        const auto cut = cutParts (frame, *shown, bottom, scrolledParts (page), scrolledRows (page));
        // No page of the program opens the selector family (the walk sends the event that would):
        // they keep the places their design gives them, and their list reaches under the foot bar.
        if (!isSelectorFamily (page))
            EXPECT_TRUE (cut.isEmpty()) << cut.joinIntoString ("; ");
        screenshot (frame, pictureName);
    }

    void walk (const Road& road, const juce::String& pass, const juce::String& group, int index)
    {
        road.open (*this);
        expectShown (road.page, road.channel, road.over, pass + " open");
        if (pass == "first")
            expectWhole (road, "default_size_road_" + group + "_" + juce::String (index).paddedLeft ('0', 2) +
                                   "_" + juce::String (pageName (road.page)).replaceCharacter (' ', '_') +
                                   ".png");
        road.leave (*this);
        expectShown (road.after, road.afterChannel, {}, pass + " after " + pageName (road.page));
    }

    // Walks the roads in their order, then once more without a restart, so that each page is
    // entered again after the others of its group were used. The next road starts where the last one
    // ended: after a wrong turn the walk stops. The first pass checks every stop whole and writes its
    // picture as default_size_road_<group>_<n>_<page>.png.
    void walkTwice (const juce::String& group, std::initializer_list<Road> roads)
    {
        int index = 0;
        for (const auto* pass : { "first", "second" })
            for (const auto& road : roads)
            {
                walk (road, pass, group, ++index);
                if (HasFailure())
                    return;
            }
    }

    using W = RoadsWindow;

    // A selector of the family the program opens by an event: opened after `before`, over the mixer's
    // headers, and left by the tab leaveBy.
    static Road selectorRoad (Page page, int objectType, std::function<void (W&)> before, int leaveBy,
                              Page after)
    {
        return Road{ page,
                     -1,
                     [before, objectType] (W& w)
                     {
                         before (w);
                         w.main().showPanel (MainComp::selectorCode, true, objectType, 0, 1);
                         w.settle();
                     },
                     { Page::mixer },
                     tabOf (leaveBy),
                     after,
                     -1 };
    }

    // The EXIT of an editor or of a page over one, pressed where the player sees it.
    static std::function<void (W&)> exitOf (Page page)
    {
        return [page] (W& w)
        {
            if (page == Page::programEditor)
                w.press (&w.main().getProgramEditor()->getButton (ProgramEdit::exitButton));
            else if (page == Page::organEditor)
                w.press (&w.main().getOrganEditor()->getButton (ProgramYH4Edit::exitButton));
            else if (page == Page::padPage)
                w.press (&w.main().getProgramEditor()->getPadPage()->getExitButton());
            else if (auto* arp = dynamic_cast<Edit_Arp*> (w.find (page)))
                w.press (&arp->getPage().getExitButton());
        };
    }

    // A page of the setup editor, opened by its page button and left by ZONE.
    static Road setupPageRoad (int button)
    {
        return Road{ Page::setupEditor,
                     -1,
                     [button] (W& w)
                     {
                         w.setupEditor();
                         w.press (&w.main().getSetupEditor()->getPageButton (button));
                     },
                     {},
                     [] (W& w) { w.press (&w.main().getSetupEditor()->getPageButton (0)); }, // ZONE
                     Page::setupEditor,
                     -1 };
    }

    // A press on a tab of the top bar, and the page it shows.
    static std::function<void (W&)> tabOf (int index)
    {
        return [index] (W& w) { w.tab (index); };
    }

    // A page a button of the ZEFT program editor lays over the editor, and its way back to it.
    static Road overTheEditor (Page page, int channel, int button, std::function<void (W&)> leave)
    {
        return Road{ page,
                     channel,
                     [button] (W& w)
                     {
                         w.editorOf (zeftChannel);
                         w.press (&w.main().getProgramEditor()->getButton (button));
                     },
                     { Page::programEditor },
                     std::move (leave),
                     Page::programEditor,
                     zeftChannel };
    }

    // A page a tab opens, left by another tab.
    static Road tabToTab (Page page, int openTab, int leaveTab, Page after)
    {
        return Road{ page, -1, tabOf (openTab), {}, tabOf (leaveTab), after, -1 };
    }

    // The FX chain selector of the ZEFT program editor's insert chain.
    void editorChainSelector()
    {
        editorOf (zeftChannel);
        press (&main().getProgramEditor()->getFxPage().getControl (ProgComm_FXCont::insertFx));
    }

    // The FX chain selector of the organ editor's insert chain.
    void organChainSelector()
    {
        editorOf (organChannel);
        press (&main().getOrganEditor()->getFxPage().getControl (ProgComm_FXCont::insertFx));
    }

    // The FX-slot pop-up, from EDIT on that selector.
    void editorFxPopup()
    {
        editorChainSelector();
        press (main().getFxChainSelector()->getFunctionButton (FxcSelClass::editIndex));
    }

    // The FX chain selector of the AUX 1 chain box on the mixer's strip.
    void mixerChainSelector()
    {
        tab (AppBar::mixerTab);
        press (&main().getMixer()->getStrip (zeftChannel).getControl (Mixer_Channel::aux1Chain));
    }

    void pressFxChainSelectorExit()
    {
        press (main().getFxChainSelector()->getFunctionButton (FxcSelClass::exitIndex));
    }
};
