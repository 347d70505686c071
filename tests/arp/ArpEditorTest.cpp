// The arpeggiator editor as an owner has it: the frame asks for the arpeggiator when it is made,
// the preset picker sets presets on the instrument, the owner's host hands received arpeggiators to
// the page in both contexts, and EXIT takes the editor away outside its own callback.

#include "ArpTestSupport.h"

#include "arp/APC_Container.h"
#include "arp/ArpPGrid.h"
#include "arp/Arp_Cont.h"
#include "arp/Edit_Arp.h"
#include "arp/SeqArp_Cont.h"
#include "objects/ObjProgramEditClass.h"
#include "support/ArpStandInOwner.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SetupRecordBuilder.h"
#include "widgets/GvtBut.h"

using namespace arpcontrols;
using testutil::ArpRecordBuilder;

class ArpEditor : public ArpOnWire
{
protected:
    std::unique_ptr<Edit_Arp> makeFrame (int context, int index)
    {
        setContext (context, index);
        std::unique_ptr<Edit_Arp> frame;
        sentBy ([&] { frame = std::make_unique<Edit_Arp> (*hub); }); // its request is not the test's
        frame->setPanelBounds (1.0f, 0, 0, 980, 650);
        return frame;
    }

    // n presets numbered from first, alternating classic and 16-step sequences.
    void presets (int first, int n)
    {
        std::map<int, juce::MemoryBlock> objects;
        for (int k = 0; k < n; ++k)
            objects[first + k] =
                (k % 2 == 0 ? ArpRecordBuilder().classic()
                            : ArpRecordBuilder().steps (std::vector<int> (16, 0), std::vector<int> (16, 90),
                                                        std::vector<int> (16, 50), std::vector<int> (16, 16)))
                    .bankObject ("Preset " + juce::String (first + k));
        loadPresets (objects, first + n);
    }

    static ArpPGrid& gridOf (Edit_Arp& frame) { return frame.getPresetPicker()->getGrid(); }

    // A press on row r of the open picker's list, delivered to the frame.
    static void pressRow (Edit_Arp& frame, int r)
    {
        gridOf (frame).pressAt (50, r * APC_Container::rowHeight + 5, false);
        gridOf (frame).release();
    }

    static void deliver (Edit_Arp& frame)
    {
        frame.getPage().getPresetDisplay().dispatchPendingMessages();
        if (auto* picker = frame.getPresetPicker())
        {
            picker->getGrid().dispatchPendingMessages();
            picker->dispatchPendingMessages();
        }
    }
};

TEST_F (ArpEditor, TheFrameAsksForItsArpeggiatorWhenMade)
{
    setContext (programContext, 9);
    std::unique_ptr<Edit_Arp> frame;
    EXPECT_EQ (sentBy ([&] { frame = std::make_unique<Edit_Arp> (*hub); }),
               std::vector<Bytes>{ programArpRequest (9) });
    frame->setPanelBounds (1.0f, 0, 0, 980, 650);
    EXPECT_EQ (frame->getPage().getBounds(), juce::Rectangle<int> (0, 0, 980, 650));
    EXPECT_EQ (frame->getPage().getExitButton().getBounds(), juce::Rectangle<int> (900, 604, 60, 36));
}

TEST_F (ArpEditor, APickedPresetIsSentShownAndAskedFor)
{
    presets (5, 3);
    auto frame = makeFrame (programContext, 2);
    frame->getPage().getPresetDisplay().sendChangeMessage(); // the display was touched
    deliver (*frame);
    ASSERT_NE (frame->getPresetPicker(), nullptr);
    EXPECT_EQ (gridOf (*frame).getIds(), (juce::Array<int>{ 5, 6, 7 }));
    EXPECT_EQ (gridOf (*frame).getBounds(), APC_Container::gridBounds (980, 650));

    // A click on a row: the Arp Preset control sends (the display does not), then the page asks again.
    const auto sent = sentBy (
        [&]
        {
            pressRow (*frame, 1);
            deliver (*frame);
        });
    EXPECT_EQ (sent, concat ({ command (3, { 1, 0, 10, 0, 2 }, 6), { programArpRequest (2) } }));
    EXPECT_EQ (frame->getPage().getPresetDisplay().getValue(), 6);
    EXPECT_EQ (frame->getPage().getPresetDisplay().getValueText().trimEnd(), "6 Preset 6");
    EXPECT_NE (frame->getPresetPicker(), nullptr) << "a single click keeps the picker open";

    // A double click sends the preset twice (one word per press), asks once per word, then closes.
    const auto twice = sentBy (
        [&]
        {
            pressRow (*frame, 2);
            pressRow (*frame, 2);
            gridOf (*frame).doubleClick();
            deliver (*frame);
        });
    const auto once = concat ({ command (3, { 1, 0, 10, 0, 2 }, 7), { programArpRequest (2) } });
    EXPECT_EQ (twice, concat ({ once, once }));
    EXPECT_EQ (frame->getPresetPicker(), nullptr);

    // In the setup context the preset goes to the zone's address.
    auto zoneFrame = makeFrame (setupZoneContext, 1);
    EXPECT_EQ (sentBy ([&] { zoneFrame->setPreset (5); }),
               concat ({ command (1, { 5, 1, 0, 0, 37 }, 5), { zoneArpRequest (1) } }));
}

TEST_F (ArpEditor, ThePickerClosesWithoutAChangeOnTheCover)
{
    presets (1, 3);
    auto frame = makeFrame (programContext, 0);
    frame->openPresetPicker();
    auto* first = frame->getPresetPicker();
    frame->openPresetPicker();
    EXPECT_NE (frame->getPresetPicker(), first) << "a new touch replaces the picker";

    const auto sent = sentBy (
        [&]
        {
            frame->getPresetPicker()->mouseDown (mouseAt (*frame->getPresetPicker(), { 5, 5 }));
            deliver (*frame);
        });
    EXPECT_TRUE (sent.empty());
    EXPECT_EQ (frame->getPresetPicker(), nullptr);
    EXPECT_EQ (frame->getPage().getPresetDisplay().getValue(), 1);
    EXPECT_TRUE (testutil::runPendingMessages()); // the closed pickers go from the message loop
}

TEST_F (ArpEditor, AnEmptyBankListsNothingAndADoubleClickOnlyCloses)
{
    auto frame = makeFrame (programContext, 0);
    frame->openPresetPicker();
    EXPECT_EQ (gridOf (*frame).getItemCount(), 0);
    const auto sent = sentBy (
        [&]
        {
            pressRow (*frame, 0);
            gridOf (*frame).doubleClick();
            deliver (*frame);
        });
    EXPECT_TRUE (sent.empty());
    EXPECT_EQ (frame->getPresetPicker(), nullptr);
    EXPECT_EQ (frame->getPage().getPresetDisplay().getValueText(), "Edited Arp");
}

TEST_F (ArpEditor, TheListScrollsOnlyWhenItIsLongerThanSixteenRows)
{
    presets (1, 16);
    auto frame = makeFrame (programContext, 0);
    frame->openPresetPicker();
    gridOf (*frame).wheelBy (-1.0f);
    EXPECT_EQ (gridOf (*frame).getFirstRow(), 0);
    EXPECT_EQ (gridOf (*frame).computeThumbY(), -1) << "no thumb";

    presets (1, 17);
    frame->openPresetPicker();
    gridOf (*frame).wheelBy (-1.0f);
    EXPECT_EQ (gridOf (*frame).getFirstRow(), 1) << "rows 2 to 17";
    gridOf (*frame).wheelBy (-1.0f);
    EXPECT_EQ (gridOf (*frame).getFirstRow(), 1);
}

TEST_F (ArpEditor, TheListShowsNumbersNamesAndModes)
{
    const std::pair<int, const char*> numbers[] = { { 7, "0007" }, { 123, "0123" }, { 8191, "8191" } };
    for (const auto& [n, text] : numbers)
        EXPECT_EQ (ArpPGrid::formatNumber (n), text);

    // The number column shows each preset's own number, not its row.
    loadPresets ({ { 7, ArpRecordBuilder().classic().bankObject ("Seven") },
                   { 123, ArpRecordBuilder().steps ({ 1 }, { 1 }, { 1 }, { 1 }).bankObject ("Hundred") } },
                 130);
    auto frame = makeFrame (programContext, 0);
    frame->openPresetPicker();
    pressRow (*frame, 1);
    auto& grid = gridOf (*frame);
    const auto image = testutil::pictureWithProgramLook (*frame->getPresetPicker());
    testutil::writePictureToBuildFolder (image, "arp_preset_picker.png");
    EXPECT_EQ (grid.getIds(), (juce::Array<int>{ 7, 123 }));
    EXPECT_EQ (grid.getSelectedId(), 123);
    const auto g = grid.getBounds();
    EXPECT_EQ (image.getPixelAt (5, 5).getARGB(), APC_Container::coverColour);
    // The mode text is orange, right-aligned before the strip.
    bool orange = false;
    for (int x = g.getX() + 200; x < g.getX() + 322 && !orange; ++x)
        for (int y = g.getY() + 11; y < g.getY() + 28 && !orange; ++y)
            orange = image.getPixelAt (x, y).getRed() > 200 && image.getPixelAt (x, y).getBlue() < 90;
    EXPECT_TRUE (orange) << "CLASSIC in orange";
}

TEST_F (ArpEditor, EventWordsAreTakenApartSigned)
{
    const auto word = makePanelEventWord (7, 0, 0, 0, 8191);
    EXPECT_EQ (getEventWordCode (word), 7);
    EXPECT_EQ (getEventWordSignedValue (word), 8191);
    EXPECT_EQ (getEventWordSignedValue ((PanelEventWord) 0x000700000000ffffULL), -1);
}

//==============================================================================
// The owner's side

TEST_F (ArpEditor, ProgramContextShowsTheChannelsReceivedArpeggiator)
{
    const auto answer = ArpRecordBuilder()
                            .steps ({ 0, 7, 12 }, { 90, 80, 70 }, { 50, 60, 70 }, { 16, 8, 4 })
                            .tempoWord (13050)
                            .block();
    instrument->setResponder (
        2, [&] (const Bytes& m) -> std::vector<Bytes> { return { programArpAnswer (m[8], answer) }; });
    testutil::ArpStandInOwner owner (*hub, programContext, 6);
    owner.setSize (980, 650);

    const auto sent = sentBy ([&] { owner.getArpButton().notifyListeners(); });
    EXPECT_EQ (sent, std::vector<Bytes>{ programArpRequest (6) });
    EXPECT_EQ (hub->arpEditContext, programContext);
    EXPECT_EQ (hub->arpEditIndex, 6);
    auto* editor = owner.getHost().getEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_TRUE (editor->isVisible());
    EXPECT_EQ (editor->getBounds(), owner.getLocalBounds());

    auto& page = editor->getPage();
    ASSERT_TRUE (until ([&] { return page.getStepSequencer().getStepCount() == 3; }));
    EXPECT_EQ (page.getControl (tempo).getValue(), 130);
    EXPECT_EQ (page.getControl (fraction).getValue(), 50);
    EXPECT_EQ (page.getStepSequencer().getNoteRow().getStep (2), 12);
    EXPECT_EQ (page.getStepSequencer().getVelocityRow().getStep (1), 80);
    EXPECT_EQ (page.getStepSequencer().getDurationRow().getStep (2), 70);
    EXPECT_EQ (page.getStepSequencer().getBeatRow().getStep (1), 8);

    // Another channel's arpeggiator is not this editor's.
    owner.getHost().programCodesReceived (5, { ObjProgramEditClass::arpBlockReceived });
    EXPECT_EQ (page.getStepSequencer().getStepCount(), 3);

    // Data entry reaches the owner with its control.
    page.getControl (latch).requestDataEntry();
    ASSERT_TRUE (until ([&] { return owner.dataEntryTargets.size() == 1; }));
    EXPECT_EQ (owner.dataEntryTargets[0], &page.getControl (latch));

    // Opening again keeps the frame and asks nothing new of it.
    owner.getArpButton().notifyListeners();
    EXPECT_EQ (owner.getHost().getEditor(), editor);
}

TEST_F (ArpEditor, ExitTakesTheEditorAwayAfterItsCallback)
{
    testutil::ArpStandInOwner owner (*hub, programContext, 0);
    owner.setSize (980, 650);
    owner.getArpButton().notifyListeners();
    juce::Component::SafePointer<Edit_Arp> editor (owner.getHost().getEditor());
    ASSERT_NE (editor.getComponent(), nullptr);

    editor->getPage().getExitButton().notifyListeners();
    EXPECT_FALSE (owner.getHost().isOpen());
    EXPECT_EQ (owner.closed, 1);
    EXPECT_NE (editor.getComponent(), nullptr) << "still alive inside the button's own callback";
    EXPECT_FALSE (editor->isVisible());
    EXPECT_EQ (editor->getParentComponent(), nullptr);
    ASSERT_TRUE (until ([&] { return editor.getComponent() == nullptr; })) << "deleted from the message loop";

    // After EXIT the ARP button makes a new editor.
    owner.getArpButton().notifyListeners();
    EXPECT_TRUE (owner.getHost().isOpen());
}

TEST_F (ArpEditor, SetupContextShowsTheZonesArpeggiator)
{
    // The setup edit buffer holds a setup of three zones; zone 1 answers with a 5-step sequence.
    auto zones = testutil::defaultZones (3);
    zones[1].stepSequence = true;
    zones[1].stepCounts = { { 5, 5, 5, 5 } };
    zones[1].controllerModes = std::vector<int> (12, 0); // a zone block of the usual size
    auto setup = testutil::buildSetup ("Zone Test", zones);
    root().multiEdit->loadRecord (setup.record);
    root().multiEdit->indexZones();
    auto zoneBlock = setup.zones[1].bytes;
    ASSERT_GE (zoneBlock.getSize(), (size_t) subObjZone::minimumParsedSize);
    auto* z = static_cast<juce::uint8*> (zoneBlock.getData());
    const int a = setup.zones[1].arpBase;
    z[a + 6] = 1;                 // State on
    z[a + 52] = (juce::uint8) -5; // step 0's note
    z[a + 16] = 0x2E;             // tempo 118.00
    z[a + 17] = 0x18;
    instrument->setResponder (
        11, [&] (const Bytes& m) -> std::vector<Bytes> { return { zoneAnswer (m[10], zoneBlock) }; });

    testutil::ArpStandInOwner owner (*hub, setupZoneContext, 1);
    owner.setSize (980, 650);
    EXPECT_EQ (sentBy ([&] { owner.getArpButton().notifyListeners(); }),
               std::vector<Bytes>{ zoneArpRequest (1) });
    auto& page = owner.getHost().getEditor()->getPage();
    ASSERT_TRUE (until ([&] { return page.getStepSequencer().getStepCount() == 5; }));
    EXPECT_EQ (page.getControl (state).getValue(), 1);
    EXPECT_EQ (page.getControl (tempo).getValue(), 118);
    EXPECT_EQ (page.getStepSequencer().getNoteRow().getStep (0), -5);
    EXPECT_FALSE (page.getControl (mode).isVisible());

    // Its step edits go to the zone's address on channel 1.
    EXPECT_EQ (sentBy ([&] { page.getStepSequencer().getNoteRow().sendStep (4, 3, true); }),
               command (1, { 5, 1, 5, 4, 34 }, 3));
}

// A program's arpeggiator request is noted in the channel's program edit buffer: when another
// program came into the buffer before the answer, the answer holds the arpeggiator of the program
// before and is not stored.
TEST_F (ArpEditor, AProgramArpeggiatorAnswerFromBeforeAnotherProgramIsNotStored)
{
    auto frame = makeFrame (programContext, 2); // asks for channel 3's arpeggiator
    auto& edit = *root().getProgramEdit (2);
    edit.loadRecord (testutil::ProgramRecordBuilder ("Other Program", 1).build());
    const auto answer = programArpAnswer (2, ArpRecordBuilder().classic().tempoWord (13050).block());
    hub->dispatchSysex (answer.data(), (int) answer.size());
    EXPECT_TRUE (edit.arpBlock.isEmpty()) << "the answer for the program before is not stored";

    // Asked for again, the answer is the new program's.
    sentBy ([&] { frame->getPage().requestArpData(); });
    hub->dispatchSysex (answer.data(), (int) answer.size());
    EXPECT_FALSE (edit.arpBlock.isEmpty());
}
