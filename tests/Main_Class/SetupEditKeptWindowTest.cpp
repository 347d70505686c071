// The setup edit kept on every road in the real window (see SetupEditKeptWindow.h): through a
// receive, an answer on its way, a port opened, the panel, the zone import, the ARP page's steps, and
// without the setup in the bank.

#include "Main_Class/SetupEditKeptWindow.h"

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
