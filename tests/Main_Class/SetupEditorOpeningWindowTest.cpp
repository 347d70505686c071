// The setup editor's opening in the real window over the simulated instrument (see
// SetupEditKeptWindow.h): every road into the editor asks the instrument for zone 1 once; the MIX
// page shows the setup edit buffer's values at once and takes edits while the instrument's answers
// are late, with no MIDI output at all, and when the setup shown is chosen again under it, and it
// shows the instrument's values when they come.

#include "Main_Class/SetupEditKeptWindow.h"

#include "setup_edit/Setp_Mix.h"
#include "widgets/progBarSM.h"

namespace
{
constexpr int programAssignField = 93, volumeField = 26;
constexpr int setupZoneCommand = 43;
} // namespace

class SetupEditorOpeningWindow : public SetupEditKeptWindow
{
protected:
    // The zones the instrument was asked for (block requests of its setup edit buffer) since the log
    // held `from` messages, in order.
    std::vector<int> zonesAskedSince (size_t from)
    {
        allSentArrived();
        std::vector<int> zones;
        for (const auto& m : loggedSince (from, isZoneRequest))
            zones.push_back (m[10]);
        return zones;
    }

    // MIX pressed; its run over every zone ended by the answers.
    Setp_Mix& openMixAndWait()
    {
        clickPageButton (SetupEdit::mixPage);
        EXPECT_TRUE (testutil::pumpUntil ([this] { return !editor().isRefreshRunActive(); }));
        settle();
        return mix();
    }

    Setp_Mix& mix()
    {
        auto* page = editor().getPageAs<Setp_Mix>();
        EXPECT_NE (page, nullptr);
        return *page;
    }

    // A column of the MIX page shows an active zone: Status Active, the zone's controls on the screen.
    void expectActiveColumn (Setp_Mix& page, int column)
    {
        EXPECT_EQ (page.getControl (Setp_Mix::statusList, column).getValue(), Setp_Mix::statusActive)
            << "zone " << column + 1;
        for (auto list : { Setp_Mix::programAssignList, Setp_Mix::volumeList, Setp_Mix::panList,
                           Setp_Mix::transposeList })
            EXPECT_TRUE (page.getControl (list, column).isShowing())
                << "zone " << column + 1 << ", list " << list;
    }

    // A column's Volume dragged up as the player drags it: the value the instrument got, which the
    // setup edit buffer holds too.
    int dragVolumeUp (Setp_Mix& page, int column)
    {
        auto& volume = page.getControl (Setp_Mix::volumeList, column);
        const int before = volume.getValue();
        const bool sending = hub().getPortControl()->isOutputOpen();
        if (sending)
            allSentArrived();
        const size_t sentBefore = instrument->getControllerCommands().size();
        const auto centre = volume.getLocalBounds().getCentre();
        drag (volume, centre, centre.translated (0, -40));
        const int edited = volume.getValue();
        EXPECT_NE (edited, before) << "the drag moved the Volume of zone " << column + 1;
        EXPECT_EQ (hub().getSetupEdit().getParamByCommand (setupZoneCommand, column, volumeField), edited);
        if (sending)
        {
            allSentArrived();
            const auto commands = instrument->getControllerCommands();
            EXPECT_GT (commands.size(), sentBefore);
            if (!commands.empty())
                EXPECT_EQ (commands.back().value, edited) << "the instrument got the value shown";
        }
        return edited;
    }

    // NONE chosen for the MIDI output on the MIDI set-up page, which OK closes.
    void chooseNoOutput()
    {
        chooseOutput ("NONE");
        ASSERT_FALSE (hub().getPortControl()->isOutputOpen());
        click (main().getMidiSetup()->getOkButton());
        ASSERT_FALSE (main().getPanels().isShown (PanelId::midiSetup));
    }
};

// EDIT on the setup selector (the editor made), EDIT again after EXIT from the MIX page, the editor
// left open under the MIDI set-up page with the port chosen again, and an arrangement applied under
// the editor (the editor turns to its setup): each asks for zone 1 once, and for no other zone.
TEST_F (SetupEditorOpeningWindow, EveryRoadIntoTheEditorAsksForZoneOneOnce)
{
    const int entry = keepArrangementOnFourLayers();
    ASSERT_GE (entry, 0);
    const std::vector<int> zoneOne{ 0 };

    auto from = settledLogSize();
    pressEdit();
    EXPECT_EQ (zonesAskedSince (from), zoneOne) << "the first EDIT";

    openMixAndWait();
    exitEditor();
    from = settledLogSize();
    pressEdit();
    EXPECT_EQ (zonesAskedSince (from), zoneOne) << "EDIT again, left on MIX";
    EXPECT_EQ (editor().getCurrentPageType(), (int) SetupEdit::zonePage);

    openMixAndWait();
    chooseTheOutputAgain();
    from = settledLogSize();
    click (main().getMidiSetup()->getOkButton());
    ASSERT_TRUE (editor().isShowing());
    EXPECT_EQ (zonesAskedSince (from), zoneOne) << "OK on the MIDI set-up page over the editor";

    openMixAndWait();
    from = settledLogSize();
    ASSERT_TRUE (applyUntilTheSetupRests (entry));
    ASSERT_EQ (editor().getDisplay().getName().trim(), "Four Layers");
    EXPECT_EQ (zonesAskedSince (from), zoneOne) << "an arrangement applied under the editor";
    EXPECT_EQ (editor().getCurrentPageType(), (int) SetupEdit::zonePage);
    EXPECT_EQ (editor().getRefreshStrip(), nullptr) << "no strip left over the ZONE page";
}

// The instrument holds its answers back, and holds setup 5 where the window shows setup 1 (chosen on
// its panel): MIX shows setup 1's zones from the setup edit buffer at once, active, with their
// programs; past the strip (a click on it) an edit of zone 2 reaches the instrument and the buffer;
// when zone 1's answer comes, zone 1 shows the instrument's program and zone 2 keeps the edit.
TEST_F (SetupEditorOpeningWindow, TheMixPageShowsTheBufferAtOnceWhileTheAnswerIsLate)
{
    pressEdit();
    instrument->chooseOnPanel (fourLayers);
    instrument->holdZoneAnswers();
    clickPageButton (SetupEdit::mixPage);
    auto& page = mix();
    for (int column : { 0, 1 })
        expectActiveColumn (page, column);
    EXPECT_EQ (page.getControl (Setp_Mix::programAssignList, 0).getValue(), 3);
    EXPECT_EQ (page.getControl (Setp_Mix::programAssignList, 1).getValue(), 12);
    screenshot ("setup_mix_page_answer_late.png");

    auto* strip = editor().getRefreshStrip();
    ASSERT_NE (strip, nullptr) << "the instrument is asked for every zone";
    click (*strip);
    EXPECT_FALSE (editor().isRefreshRunActive());
    const int edited = dragVolumeUp (page, 1);

    instrument->releaseZoneAnswers();
    ASSERT_TRUE (testutil::pumpUntil (
        [&] { return page.getControl (Setp_Mix::programAssignList, 0).getValue() == 40; }))
        << "zone 1 as the instrument holds it";
    settle();
    EXPECT_EQ (hub().getSetupEdit().getParamByCommand (setupZoneCommand, 0, programAssignField), 40);
    EXPECT_EQ (page.getControl (Setp_Mix::volumeList, 1).getValue(), edited);
    EXPECT_EQ (page.getControl (Setp_Mix::programAssignList, 1).getValue(), 12);
}

// No MIDI output: nothing can ask the instrument, so MIX shows the setup edit buffer with no strip
// waiting for answers, and an edit goes into the buffer.
TEST_F (SetupEditorOpeningWindow, TheMixPageWithoutAMidiOutputShowsTheBufferAndTakesAnEdit)
{
    chooseNoOutput();
    ASSERT_TRUE (selector().isShowing());
    click (selector().getFunctionButton (StpSelClass::editButton), { 20, 10 });
    ASSERT_TRUE (editor().isShowing());
    clickPageButton (SetupEdit::mixPage);
    auto& page = mix();
    EXPECT_FALSE (editor().isRefreshRunActive());
    EXPECT_EQ (editor().getRefreshStrip(), nullptr);
    for (int column : { 0, 1 })
        expectActiveColumn (page, column);
    EXPECT_EQ (page.getControl (Setp_Mix::programAssignList, 1).getValue(), 12);
    dragVolumeUp (page, 0);
    screenshot ("setup_mix_page_no_output.png");
}

// An arrangement kept on setup 1 and applied while MIX shows setup 1 with an unwritten edit, the
// instrument's answers held back: the instrument loads the stored setup, and MIX shows the stored
// value at once, not the edit the instrument no longer holds.
TEST_F (SetupEditorOpeningWindow, TheSetupShownChosenAgainUnderTheMixPageShowsTheStoredSetupAtOnce)
{
    click (*selector().grid, rowOf (stageSplit));
    const int entry = keepCurrentArrangement();
    ASSERT_GE (entry, 0);
    pressEdit();
    auto& page = openMixAndWait();
    const int stored = page.getControl (Setp_Mix::volumeList, 0).getValue();
    dragVolumeUp (page, 0);

    instrument->holdZoneAnswers();
    ASSERT_TRUE (applyUntilTheSetupRests (entry));
    ASSERT_EQ (editor().getCurrentPageType(), (int) SetupEdit::mixPage);
    EXPECT_EQ (mix().getControl (Setp_Mix::volumeList, 0).getValue(), stored);
    instrument->releaseZoneAnswers();
    settle();
    EXPECT_EQ (mix().getControl (Setp_Mix::volumeList, 0).getValue(), stored);
}
