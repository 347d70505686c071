// The setup editor's opening in the real window over the simulated instrument (see
// SetupEditKeptWindow.h): every road into the editor asks the instrument for zone 1 once.

#include "Main_Class/SetupEditKeptWindow.h"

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
    void openMixAndWait()
    {
        clickPageButton (SetupEdit::mixPage);
        EXPECT_TRUE (testutil::pumpUntil ([this] { return !editor().isRefreshRunActive(); }));
        settle();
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
