// The program-mode main page in the real window, over the simulated instrument: opened from the
// program selector's PARAMETERS button on a channel's program, its controller overview and its
// organ view, a drawbar's move reaching the instrument, and the page following program changes and
// the current channel.

#include "Main_Class/WindowTestSupport.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/AppBar.h"
#include "instrument/WT5Class.h"
#include "panels/ChMixerComp.h"
#include "panels/KeyBrd.h"
#include "panels/Mixer_Channel.h"
#include "program_edit/PrgSelClass.h"
#include "selectors/FavoriteCont.h"
#include "selectors/StpSelClass.h"
#include "selectors/iPrgSelClass.h"
#include "support/PictureSheet.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SetupRecordBuilder.h"
#include "widgets/FavBut.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtCont.h"
#include "widgets/GvtGrid_Prg.h"
#include "widgets/GvtLabel.h"
#include "widgets/LCD_Comp.h"

#include <map>

namespace
{
constexpr int pianoProgram = 3, stringsProgram = 5, organProgram = 12;
// Record bytes: bits 1 and 2 the aux types (1 percent, 0 decibels); the two aux send levels.
constexpr int auxTypesByte = 108, auxSendsByte = 111;

// A program assigning the controllers, each to a Synth parameter named "<name> <controller>", with
// further record bytes as given.
juce::MemoryBlock program (const juce::String& name, int category, bool organ, std::vector<int> controllers,
                           std::vector<std::pair<int, int>> bytes = {})
{
    testutil::ProgramRecordBuilder builder (name, 1);
    builder.byte (30, category);
    for (const auto& [offset, value] : bytes)
        builder.byte (offset, value);
    if (organ)
        builder.byte (157, 'x');
    std::vector<testutil::ParamNameEntry> names;
    std::vector<testutil::AssignmentRow> rows;
    int id = 1;
    for (int c : controllers)
    {
        names.emplace_back (id, 1, "Param " + juce::String (c));
        rows.push_back ({ 1, id, 64, c });
        ++id;
    }
    return builder.paramNames (names).assignments (rows).build();
}

bool isControllerOn (const Bytes& m, int channel, int cc)
{
    return m.size() == 3 && m[0] == 0xB0 + channel && m[1] == cc;
}
} // namespace

class ProgramMainPageWindow : public InstrumentWindowTest<>
{
protected:
    ProgramMainPageWindow() { opensWindowAtStart = false; }

    void beforeWindow() override
    {
        writeBankFile (
            MidiCntrState::getProgramCacheFile(), objtype::program,
            { { pianoProgram, program ("Stage Piano", 1, false, { 74, 71, 64, 91, 93, 10 },
                                       { { auxSendsByte, 18 }, { auxSendsByte + 1, 40 } }) },
              { stringsProgram,
                program ("Warm Strings", 5, false, { 74 },
                         { { auxTypesByte, 0x06 }, { auxSendsByte, 18 }, { auxSendsByte + 1, 40 } }) },
              { organProgram, program ("Full Drawbars", 4, true, { 80, 70, 1 }) } },
            20);
        instrument->setChannelProgram (0, pianoProgram);
        instrument->setChannelProgram (2, organProgram);
    }

    void start()
    {
        openWindow();
        ASSERT_TRUE (channelsFollowInstrument ({ { 0, pianoProgram }, { 2, organProgram } }));
        settle();
    }

    // PARAMETERS on the program selector of the channel, as the player presses it.
    PrgSelClass& openPageFor (int channel)
    {
        hub().setCurrentChannel (channel);
        click (showProgramSelector (channel, hub().getZoneProgram (channel))
                   .getFunctionButton (iPrgSelClass::parametersButton),
               { 20, 10 });
        auto* page = main().getProgramMainPage();
        EXPECT_NE (page, nullptr);
        return *page;
    }

    // Where a point of the page lies in the window's picture.
    juce::Point<int> inWindow (const PrgSelClass& page, int x, int y)
    {
        return main().getLocalPoint (&page, juce::Point<int> (x, y));
    }
};

TEST_F (ProgramMainPageWindow, ParametersShowsTheControllerOverviewOfTheChannelsProgram)
{
    start();
    auto& page = openPageFor (0);
    ASSERT_TRUE (page.isShowing());
    EXPECT_TRUE (main().getPanels().isShown (PanelId::programMainPage));
    EXPECT_EQ (hub().currentPage, PrgSelClass::pageCode);
    EXPECT_EQ (page.getBounds(), main().getProgramSelector()->getBounds()) << "over the program selector";
    EXPECT_EQ (page.getProgram(), pianoProgram);
    EXPECT_EQ (page.getDisplay().getName().trim(), "Stage Piano");
    EXPECT_EQ (page.getDisplay().getPosition(), juce::Point<int> (10, 10));

    // The seven channel controls and the six assigned controllers, in their order.
    ASSERT_EQ (page.getNumControlsInUse(), 13);
    const int assigned[] = { 74, 71, 64, 91, 93, 10 };
    for (int n = 0; n < 6; ++n)
    {
        EXPECT_EQ (page.getBoundPosition (7 + n), 256 + assigned[n]) << n;
        EXPECT_TRUE (page.getControl (7 + n).isShowing());
    }
    EXPECT_EQ (page.getControl (9).getStyle(), PrgSelClass::toggleStyle) << "controller 64 is a switch";
    EXPECT_EQ (page.getControl (7).getValue(), 64) << "the assigned parameter's value";

    const auto image = screenshot ("program_main_page_zeft.png");
    // The groove under the channel controls is darker than the panel above it, across the page.
    const auto groove = inWindow (page, page.getWidth() - 20, 208);
    const auto panel = inWindow (page, page.getWidth() - 20, 185);
    EXPECT_LT (image.getPixelAt (groove.x, groove.y).getBrightness(),
               image.getPixelAt (panel.x, panel.y).getBrightness());
    // Each assigned knob is drawn over the background; the page around it shows the background.
    const auto& background = page.getBackground();
    const auto knob = page.getControl (7).getBounds();
    const auto knobCentre = inWindow (page, knob.getCentreX(), knob.getY() + 57);
    EXPECT_NE (image.getPixelAt (knobCentre.x, knobCentre.y),
               background.getPixelAt (knob.getCentreX(), knob.getY() + 57));
    const auto free = inWindow (page, page.getWidth() - 20, 150);
    EXPECT_EQ (image.getPixelAt (free.x, free.y), background.getPixelAt (page.getWidth() - 20, 150));
}

TEST_F (ProgramMainPageWindow, AnOrganProgramOnChannelThreeShowsTheDrawbarsAndTheirMovesReachTheInstrument)
{
    start();
    auto& page = openPageFor (2);
    ASSERT_EQ (page.getShownKind(), PrgSelClass::organKind);
    EXPECT_EQ (page.getDisplay().getLine3(), "Ch. 3");
    // 7 channel controls, 9 drawbars, 9 switches, then 70 and 1: 80 is the Brake switch.
    ASSERT_EQ (page.getNumControlsInUse(), 27);
    EXPECT_EQ (page.getBoundPosition (25), 256 + 2 * 128 + 70);
    EXPECT_EQ (page.getBoundPosition (26), 256 + 2 * 128 + 1);
    EXPECT_EQ (page.getBoundPosition (14), 518) << "\"1 1/3'\"";

    const auto image = screenshot ("program_main_page_organ.png");
    const auto free = inWindow (page, 300, 250);
    EXPECT_EQ (image.getPixelAt (free.x, free.y), juce::Colour (PrgSelClass::organColour));
    // The organ picture lies under the switches; the footage names are written under the drawbars.
    const auto pictured = inWindow (page, 250, 100);
    EXPECT_NE (image.getPixelAt (pictured.x, pictured.y), juce::Colour (PrgSelClass::organColour));
    int footagePixels = 0;
    for (int x = 358; x < 358 + 35; ++x)
        for (int y = 390; y < 402; ++y)
        {
            const auto p = inWindow (page, x, y);
            const auto c = image.getPixelAt (p.x, p.y);
            footagePixels += c.getBlue() > 150 && c.getRed() < 120 ? 1 : 0;
        }
    EXPECT_GT (footagePixels, 5) << "\"16'\" in 0xff2cadd3";
    // The organ picture's groove lies behind the drawbars' solid shafts, their "8" marks readable.
    for (int i = 0; i < PrgSelClass::numDrawbars; ++i)
        expectSolidDrawbar (image, page.getControl (PrgSelClass::numCommonControls + i),
                            PrgSelClass::footageName (i).toRawUTF8());
    // The switches' captions show above their lamps, not under them.
    int captionPixels = 0;
    for (int x = PrgSelClass::switchX; x < PrgSelClass::switchX + PrgSelClass::switchWidth; ++x)
        for (int y = PrgSelClass::switchY - PrgSelClass::switchCaptionBand; y < PrgSelClass::switchY; ++y)
        {
            const auto p = inWindow (page, x, y);
            captionPixels += image.getPixelAt (p.x, p.y).getBrightness() > 0.7f ? 1 : 0;
        }
    EXPECT_GT (captionPixels, 10) << "\"Brake\"";

    // The "1 1/3'" drawbar pulled through the window: controller 6 on MIDI channel 3.
    auto& bar = page.getControl (14);
    const auto from = settledLogSize();
    bar.pressAt (17, 120);
    bar.dragTo (17, 70);
    bar.releaseAt (17, 70);
    ASSERT_TRUE (instrument->waitForReceived ([] (const Bytes& m) { return isControllerOn (m, 2, 6); }, 1));
    const int value = hub().getParameterValue (518);
    const auto log = instrument->getLog();
    std::vector<Bytes> drawbarMessages;
    for (size_t i = from; i < log.size(); ++i)
        if (isControllerOn (log[i], 2, 6))
            drawbarMessages.push_back (log[i]);
    EXPECT_EQ (drawbarMessages.back(), Bytes ({ 0xB2, 6, (juce::uint8) value }));
    settle();
    EXPECT_EQ (bar.getValue(), value);
}

TEST_F (ProgramMainPageWindow, AProgramChangeRefreshesThePageOnceAndADisplayPressUncoversTheSelector)
{
    start();
    auto& page = openPageFor (0);
    const int refreshes = page.getRefreshCount();

    // Two programs chosen in one go (no message loop between them, so no timer can fire however
    // slow the build): the page shows the last one, built once.
    main().selectProgramForChannel (0, stringsProgram, false);
    main().selectProgramForChannel (0, organProgram, false);
    ASSERT_TRUE (testutil::pumpUntil ([&page] { return page.getProgram() == organProgram; }));
    settle();
    EXPECT_EQ (page.getRefreshCount(), refreshes + 1);
    EXPECT_EQ (page.getShownKind(), PrgSelClass::organKind);

    // A press on the display hides the page; the program selector shown again brings it back.
    click (page.getDisplay(), { 100, 60 });
    EXPECT_FALSE (page.isVisible());
    EXPECT_TRUE (main().getProgramSelector()->isShowing());
    main().showPanel (PageIds::programSelector, true, MainComp::programType, 0, hub().getZoneProgram (0));
    settle();
    EXPECT_TRUE (page.isShowing());

    // Another page hides it until the program selector shows again; closing the program selector
    // closes it.
    main().showPanel (PageIds::mixer, true, 0, 0, 0);
    settle();
    EXPECT_FALSE (page.isVisible());
    main().setMode (MainComp::programMode);
    settle();
    EXPECT_TRUE (page.isShowing());
    main().showPanel (PageIds::programSelector, false, MainComp::programType, 0, 0);
    settle();
    EXPECT_FALSE (page.isVisible());
    EXPECT_FALSE (main().getPanels().isShown (PanelId::programMainPage));
    main().setMode (MainComp::programMode);
    settle();
    EXPECT_FALSE (page.isVisible());
}

// The page is for the current channel: every way the player makes channel 2 current, with the
// page open on channel 1, leaves it showing channel 2 and its program.
TEST_F (ProgramMainPageWindow, ThePageFollowsTheCurrentChannelOnEveryRoad)
{
    instrument->setChannelProgram (1, stringsProgram);
    start();
    ASSERT_TRUE (channelsFollowInstrument ({ { 1, stringsProgram } }));
    const auto tab = [this] (int index) { click (*main().getAppBar()->getTab (index)); };
    const auto header = [this] (int channel) { click (main().getMixer()->getHeaderRow().getSlot (channel)); };

    struct Road
    {
        const char* way;
        std::function<void()> go;
        const char* picture; // written after the road, when not null
    };
    const Road roads[] = {
        { "a click on channel 2's header above the program selector", [&] { header (1); }, nullptr },
        { "Channel 2 in the on-screen keyboard's channel box",
          [&]
          {
              tab (AppBar::keysTab);
              auto& keyboard = *main().getKeyboard();
              ASSERT_TRUE (keyboard.isShowing());
              keyboard.menuShower = [] (const juce::PopupMenu& menu, std::function<void (int)> chosen)
              {
                  for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                      if (it.getItem().text == "Channel 2")
                          chosen (it.getItem().itemID);
              };
              click (*keyboard.getChannelLabel());
          },
          "program_main_page_keyboard_channel_2.png" },
        { "MIXER, then channel 2's header in the mixer",
          [&]
          {
              tab (AppBar::mixerTab);
              header (1);
          },
          nullptr },
        { "MIXER, a wheel notch on channel 2's Insert chain box, then PROGRAM",
          [&]
          {
              tab (AppBar::mixerTab);
              auto& box = main().getMixer()->getStrip (1).getControl (Mixer_Channel::insertChain);
              turnWheel (box, box.getLocalBounds().getCentre(), true);
              tab (AppBar::programTab);
          },
          nullptr },
    };

    for (const auto& road : roads)
    {
        SCOPED_TRACE (road.way);
        auto& page = openPageFor (0);
        ASSERT_EQ (page.getChannel(), 0);
        ASSERT_EQ (page.getDisplay().getLine3(), "Ch. 1");

        road.go();
        ASSERT_FALSE (HasFatalFailure());
        settle();
        EXPECT_EQ (hub().getCurrentChannel(), 1);
        EXPECT_TRUE (page.isVisible());
        EXPECT_EQ (page.getChannel(), 1);
        EXPECT_EQ (page.getDisplay().getLine3(), "Ch. 2");
        EXPECT_EQ (page.getProgram(), stringsProgram);
        EXPECT_EQ (page.getDisplay().getName().trim(), "Warm Strings");
        EXPECT_EQ (page.getNumControlsInUse(), 8) << "the seven channel controls and controller 74";
        EXPECT_EQ (page.getBoundPosition (0) / 16, 1) << "the level of channel 2";
        // The selector under the page chooses for the same channel: a press on the page's display
        // uncovers it, and its clicks go to the channel the header shows lit.
        ASSERT_NE (main().getProgramSelector(), nullptr);
        EXPECT_EQ (main().getProgramSelector()->getChannel(), 1);
        if (road.picture != nullptr)
            screenshot (road.picture);
        main().setKeyboardVisible (false);
        settle();
    }
}

// One aux send level, one reading: the program's aux type says whether the instrument's value is a
// level in decibels or a share in percent, and the program-mode page and the mixer read it so, as
// the program editor does.
TEST_F (ProgramMainPageWindow, TheAuxSendsReadAsTheProgramsAuxTypeSaysOnThePageAndInTheMixer)
{
    instrument->setChannelProgram (1, stringsProgram);
    start();
    ASSERT_TRUE (channelsFollowInstrument ({ { 1, stringsProgram } }));
    const struct
    {
        const char* why;
        int channel;
        const char *aux1, *aux2;
    } cases[] = {
        { "aux types 0: levels 18 and 40 in decibels", 0, "-78 dB", "-56 dB" },
        { "aux types 1: the same levels in percent", 1, "18%", "40%" },
    };
    constexpr int pageAux1 = 4, pageAux2 = 6; // the overview's "Aux 1 Send" and "Aux 2 Send"
    for (const auto& c : cases)
    {
        auto& page = openPageFor (c.channel);
        ASSERT_EQ (page.getBoundPosition (pageAux1), c.channel * 16 + 4) << c.why;
        ASSERT_EQ (page.getBoundPosition (pageAux2), c.channel * 16 + 7) << c.why;
        EXPECT_EQ (page.getControl (pageAux1).getValueText(), c.aux1) << c.why;
        EXPECT_EQ (page.getControl (pageAux2).getValueText(), c.aux2) << c.why;
    }
    screenshot ("program_main_page_aux_sends_in_percent.png");

    click (*main().getAppBar()->getTab (AppBar::mixerTab));
    auto* mixer = main().getMixer();
    ASSERT_NE (mixer, nullptr);
    for (const auto& c : cases)
    {
        auto& strip = mixer->getStrip (c.channel);
        EXPECT_EQ (strip.getControl (Mixer_Channel::aux1Send).getValueText(), c.aux1) << c.why;
        EXPECT_EQ (strip.getControl (Mixer_Channel::aux2Send).getValueText(), c.aux2) << c.why;
    }
    screenshot ("mixer_aux_sends_by_aux_type.png");
}

// A program favourite pressed on the MULTI favourites page, with the program-mode page open: the
// program is chosen and the page shows over the program selector; a press on its display then
// uncovers the program selector with its list, not the favourites the recall went through.
TEST_F (ProgramMainPageWindow, AProgramFavouriteFromMultiLeavesTheProgramSelectorUnderThePage)
{
    writeBankFile (MidiCntrState::getMultiCacheFile(), objtype::setup,
                   { { 1, testutil::setupWithZones ("Stage Split", std::vector<testutil::ZoneLook> (2)) } },
                   2);
    start();
    ASSERT_TRUE (hub().setFavorite (2, FavoriteCont::programKind, stringsProgram));
    ASSERT_TRUE (hub().saveFavorites());
    auto& page = openPageFor (0);
    ASSERT_TRUE (page.isShowing());

    click (*main().getAppBar()->getTab (AppBar::multiTab));
    auto* setups = main().getSetupSelector();
    ASSERT_TRUE (setups != nullptr && setups->isShowing());
    click (setups->getFunctionButton (StpSelClass::favoritesButton), { 20, 10 });
    ASSERT_TRUE (setups->favorites != nullptr && setups->favorites->isShowing());
    click (*setups->favorites->buttons[2], { 100, 50 });
    // The program page presses the same favourite 100 ms later.
    ASSERT_TRUE (testutil::pumpUntil ([this] { return hub().getZoneProgram (0) == stringsProgram; }));
    ASSERT_TRUE (testutil::pumpUntil ([&page] { return page.getProgram() == stringsProgram; }));
    settle();
    EXPECT_EQ (main().getShownMode(), MainComp::programMode);
    EXPECT_TRUE (page.isShowing()) << "the program-mode page is back over the selector";

    auto& programs = *main().getProgramSelector();
    click (page.getDisplay(), { 100, 60 });
    EXPECT_FALSE (page.isVisible());
    EXPECT_TRUE (programs.isShowing());
    EXPECT_TRUE (programs.favorites == nullptr || !programs.favorites->isVisible())
        << "the display uncovers the program selector, not its favourites";
    EXPECT_TRUE (programs.grid->isShowing());
    EXPECT_EQ (programs.grid->getSelectedId(), stringsProgram);
    screenshot ("program_selector_after_multi_favourite.png");
}

// A channel on a number no program is at: the page's display names no engine there, where a
// channel on a program shows the program's engine.
TEST_F (ProgramMainPageWindow, AChannelOnANumberNoProgramIsAtShowsNoEngine)
{
    constexpr int emptyNumber = 9;
    instrument->setChannelProgram (1, emptyNumber);
    start();
    ASSERT_TRUE (channelsFollowInstrument ({ { 1, emptyNumber } }));

    // Amber text pixels in the bottom right of the display, where it names the engine.
    const auto enginePixels = [this] (const juce::Image& picture, LCD_Comp& display)
    {
        const auto area = main().getLocalArea (&display, display.getLocalBounds());
        int count = 0;
        for (int x = area.getRight() - 60; x < area.getRight(); ++x)
            for (int y = area.getBottom() - 24; y < area.getBottom(); ++y)
            {
                const auto c = picture.getPixelAt (x, y);
                count += c.getRed() > 150 && c.getGreen() > 100 && c.getBlue() < 80 ? 1 : 0;
            }
        return count;
    };

    const struct
    {
        int channel;
        const char* engine;
        bool drawn;
        const char* picture;
    } channels[] = { { 0, "ZEFT", true, "program_main_page_engine.png" },
                     { 1, "", false, "program_main_page_empty_number.png" } };
    for (const auto& c : channels)
    {
        SCOPED_TRACE (c.channel);
        auto& page = openPageFor (c.channel);
        ASSERT_TRUE (page.isShowing());
        ASSERT_EQ (page.getChannel(), c.channel);
        EXPECT_EQ (page.getDisplay().getLine4(), c.engine);
        const auto picture = screenshot (c.picture);
        EXPECT_EQ (enginePixels (picture, page.getDisplay()) > 0, c.drawn);
    }
}
