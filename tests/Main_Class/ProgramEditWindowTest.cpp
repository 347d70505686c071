// The program editor in the desktop window over the simulated instrument: EDIT on a channel opens
// it with exactly the two requests, the instrument's answers fill its pages, a layer the instrument
// sends refreshes the list without a new request, and edits reach the instrument as commands.

#include "Main_Class/WindowTestSupport.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"
#include "app/VorpexAudioProcessor.h"
#include "arp/ArpControls.h"
#include "arp/Arp_Cont.h"
#include "arp/Edit_Arp.h"
#include "instrument/WT5Class.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjProgramEditClass.h"
#include "objects/SysexPacking.h"
#include "panels/ChMixerComp.h"
#include "program_edit/ButtonLayerClass.h"
#include "program_edit/ButtonLayerSm.h"
#include "program_edit/LayerSumCont.h"
#include "program_edit/LayerSumSm.h"
#include "program_edit/Pad_Cntrol.h"
#include "program_edit/Pad_Edit.h"
#include "program_edit/PrgSelClass.h"
#include "program_edit/Prg_Copy.h"
#include "program_edit/ProgComm_CommonCont.h"
#include "program_edit/ProgComm_FXCont.h"
#include "program_edit/ProgramEdit.h"
#include "selectors/iPrgSelClass.h"
#include "support/PictureSheet.h"
#include "support/ProgramRecordBuilder.h"
#include "support/RangesHeld.h"
#include "widgets/GvtBut.h"
#include "widgets/LCD_Comp.h"
#include "widgets/LscrollClass.h"
#include "widgets/QorCont.h"

#include "../program_edit/ProgramEditTestSupport.h"

#include <algorithm>
#include <atomic>
#include <map>

using testutil::SimulatedInstrument;
using namespace progedit;

namespace
{
constexpr int channelFive = 4;
constexpr int tinePiano = 5;

// What the instrument holds for channel 5: two layers (or more), the first over keys 36 to 96.
juce::MemoryBlock instrumentProgram (int layers = 2)
{
    ProgramRecordBuilder program ("Tine Piano", layers);
    program.byte (30, 2)
        .byte (80, (juce::uint8) -12)
        .layerName (0, "Tines")
        .layerByte (0, 2, 36)
        .layerByte (0, 3, 96)
        .layerName (1, "Bark");
    for (int k = 2; k < layers; ++k)
        program.layerName (k, "Pipe " + juce::String (k + 1));
    return program.build();
}
} // namespace

class ProgramEditWindow : public InstrumentWindowTest<>
{
protected:
    void beforeWindow() override
    {
        // The instrument answers a program request with the common block and its layers, and a
        // pad request with a pad block that shows the pads.
        instrument->setResponder (2,
                                  [this] (const Bytes& request) -> std::vector<Bytes>
                                  {
                                      if (!isProgramRequest (request))
                                          return {};
                                      const int channel = request[8], kind = request[9];
                                      const auto record = instrumentProgram (layersOnInstrument);
                                      if (kind == 0)
                                      {
                                          std::vector<Bytes> answer{ commonBlockAnswer (channel, record) };
                                          for (int k = 0; k < layersOnInstrument; ++k)
                                              answer.push_back (
                                                  programPartAnswer (channel, 1, k, layerOf (record, k)));
                                          return answer;
                                      }
                                      if (kind == 11)
                                          return { padBlockAnswer (channel) };
                                      return {};
                                  });
    }

    void afterWindow() override
    {
        // The local bank knows program 5 under an older name, with one layer.
        loadBank (ObjProgramBankClass::typeCode,
                  { { tinePiano, ProgramRecordBuilder ("Old Tines", 1).build() } }, 20);
        setChannelProgramQuietly (channelFive, tinePiano);
        settle();
    }

    ProgramEdit& editor()
    {
        auto* page = main().getProgramEditor();
        EXPECT_NE (page, nullptr);
        return *page;
    }

    // EDIT on channel 5's program selector; returns the program requests that followed, once the
    // answers have come in.
    std::vector<Bytes> editChannelFive()
    {
        auto& selector = showProgramSelector (channelFive, tinePiano);
        const auto from = settledLogSize();
        click (selector.getFunctionButton (iPrgSelClass::editButton));
        EXPECT_TRUE (testutil::pumpUntil (
            [this]
            { return main().getProgramEditor() != nullptr && main().getProgramEditor()->isShowing(); }));
        EXPECT_TRUE (testutil::pumpUntil (
            [this] { return editor().getLayerList().getRow (1).getShownName().startsWith ("Bark"); }));
        settle();
        return loggedSince (from, isProgramRequest);
    }

    // Waits for the last controller of one more command than the instrument has had.
    bool waitForNextCommand (const std::function<void()>& edit)
    {
        const auto isValueLow = [] (const Bytes& m) { return m.size() == 3 && m[1] == 119; };
        allSentArrived();
        const int before = instrument->countReceived (isValueLow);
        edit();
        return instrument->waitForReceived (isValueLow, before + 1);
    }

    // Read by the instrument's thread while it answers: set before the first EDIT only.
    std::atomic<int> layersOnInstrument{ 2 };
};

TEST_F (ProgramEditWindow, EditOnChannelFiveShowsTheEditorWithTheInstrumentsProgram)
{
    const auto requests = editChannelFive();
    ASSERT_EQ (requests.size(), 2u)
        << "the program and its virtual parameters; the answered layers ask nothing";
    EXPECT_EQ ((int) requests[0][8], channelFive);
    EXPECT_EQ ((int) requests[0][9], 0);
    EXPECT_EQ ((int) requests[1][8], channelFive);
    EXPECT_EQ ((int) requests[1][9], 4);

    auto& page = editor();
    const auto area = main().getPanelArea();
    EXPECT_EQ (page.getBounds(),
               juce::Rectangle<int> (area[0], area[1], area[2], area[3] - MainComp::pageBottomGap));
    EXPECT_EQ (hub().currentPage, PageIds::programEditor);
    EXPECT_FALSE (main().getProgramSelector()->isVisible());
    EXPECT_EQ (page.getDisplay().getLine3(), "Ch. 5");
    // The answers: the common block and both layers, where the bank had one layer.
    EXPECT_EQ (page.getCommonPage().getControl (ProgComm_CommonCont::outGain).getValue(), -12);
    EXPECT_EQ (page.getLayerList().getRow (0).getShownName().trimEnd(), "Tines");
    EXPECT_TRUE (page.getLayerList().getRow (1).isVisible());

    const auto image = snapshot();
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "program_editor_window.png").existsAsFile());
    const auto list =
        page.getPosition() + ProgramEdit::layerListBounds (page.getWidth(), page.getHeight()).getPosition();
    EXPECT_EQ (image.getPixelAt (list.x, list.y), juce::Colour (ButtonLayerClass::outlineColour))
        << "layer 1's outline";
    EXPECT_EQ (image.getPixelAt (page.getX() + 20, page.getY() + 120),
               juce::Colour (ProgramEditorFrame::frameColour));
    // Keys below 36 are shaded on layer 1's strip, keys inside its zone are not.
    const int stripY = list.y + ButtonLayerClass::stripY + 12;
    const auto below = image.getPixelAt (list.x + ButtonLayerClass::stripX + 5, stripY);
    const auto inside = image.getPixelAt (list.x + ButtonLayerClass::stripX + 5 + 140, stripY);
    EXPECT_LT (below.getBrightness(), inside.getBrightness());

    // EXIT: the editor goes and the program selector comes back.
    click (page.getButton (ProgramEdit::exitButton));
    EXPECT_FALSE (page.isVisible());
    EXPECT_TRUE (main().getProgramSelector()->isVisible());
    EXPECT_EQ (hub().currentPage, PageIds::programSelector);
}

TEST_F (ProgramEditWindow, TwelveLayersShowTheStripsThumbAndTheWheelScrollsThem)
{
    layersOnInstrument = 12;
    editChannelFive();
    auto& list = editor().getLayerList();
    ASSERT_TRUE (testutil::pumpUntil ([&list] { return list.getRow (11).isVisible(); }));
    auto& bar = list.getScrollBar();
    ASSERT_TRUE (bar.isShowing());

    // Seven rows of twelve in view: the thumb fills the top of the strip, the rest of it is empty.
    auto image = screenshot ("program_editor_twelve_layers_window.png");
    const auto strip = main().getLocalArea (&bar, bar.getLocalBounds());
    const auto onThumb = image.getPixelAt (strip.getCentreX(), strip.getY() + 20);
    const auto belowThumb = image.getPixelAt (strip.getCentreX(), strip.getBottom() - 20);
    EXPECT_GT (onThumb.getBrightness(), belowThumb.getBrightness() + 0.2f)
        << onThumb.toDisplayString (true) << " " << belowThumb.toDisplayString (true);

    // The wheel anywhere over the rows, through the window, does one thing: it scrolls. Over a row's
    // name (no control there) or over its key map, level or key zone, a notch down shows later
    // layers and moves the thumb down; a notch up brings the first layers back.
    const auto rowControl = [&list] (int row, int control) -> juce::Component*
    { return &list.getRow (row).getControl (control); };
    const auto centreOf = [&] (int row, int control)
    { return rowControl (row, control)->getLocalBounds().getCentre(); };
    const juce::Point<int> onTheName (100, 30);
    const struct
    {
        const char* why;
        juce::Component* over;
        juce::Point<int> at;
        bool up;
        int offset;
    } notches[] = {
        { "down over layer 1's name", &list.getRow (0), onTheName, false, 20 },
        { "down over layer 2's name", &list.getRow (1), onTheName, false, 40 },
        { "down over layer 3's key map", rowControl (2, ButtonLayerClass::keyMap1),
          centreOf (2, ButtonLayerClass::keyMap1), false, 60 },
        { "down over layer 3's level", rowControl (2, ButtonLayerClass::level),
          centreOf (2, ButtonLayerClass::level), false, 80 },
        { "up over layer 4's key map", rowControl (3, ButtonLayerClass::keyMap1),
          centreOf (3, ButtonLayerClass::keyMap1), true, 60 },
        { "up over layer 4's key zone", rowControl (3, ButtonLayerClass::keyZoneLow),
          centreOf (3, ButtonLayerClass::keyZoneLow), true, 40 },
        { "up over the strip", &bar, bar.getLocalBounds().getCentre(), true, 20 },
        { "up over the strip again", &bar, bar.getLocalBounds().getCentre(), true, 0 },
        { "up at the top stays there", &list.getRow (0), onTheName, true, 0 },
    };
    std::vector<int> before;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < ButtonLayerClass::numControls; ++c)
            before.push_back (list.getRow (row).getControl (c).getValue());
    const auto from = settledLogSize();
    for (const auto& n : notches)
    {
        turnWheel (*n.over, n.at, n.up);
        EXPECT_EQ (list.getScrollOffset(), n.offset) << n.why;
        EXPECT_EQ (list.getRow (0).getY(), -n.offset) << n.why;
        EXPECT_EQ (bar.getThumbSpan().start > 0, n.offset > 0) << n.why;
    }
    std::vector<int> after;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < ButtonLayerClass::numControls; ++c)
            after.push_back (list.getRow (row).getControl (c).getValue());
    EXPECT_EQ (after, before) << "the wheel scrolled the rows and changed no value";
    EXPECT_EQ (list.getRow (0).getControl (ButtonLayerClass::keyZoneLow).getValue(), 36);
    allSentArrived();
    EXPECT_TRUE (loggedSince (from).empty()) << "and sent nothing";
}

// In the window as it opens, a program of more than seven layers shows whole rows only, above the
// foot bar: the rows the list has no room for are out of sight until the strip brings them, and the
// last layer comes whole into view at the strip's end.
TEST_F (ProgramEditWindow, NineLayersShowOnlyWholeRowsAboveTheFootBar)
{
    layersOnInstrument = 9;
    editChannelFive();
    auto& list = editor().getLayerList();
    ASSERT_TRUE (testutil::pumpUntil ([&list] { return list.getRow (8).isVisible(); }));
    auto& bar = list.getScrollBar();
    ASSERT_TRUE (bar.isShowing());
    const int footBarTop = main().getAppFoot()->getY();
    const auto listInMain = main().getLocalArea (&list, list.getLocalBounds());
    EXPECT_LE (listInMain.getBottom(), footBarTop) << "the list ends above the foot bar";

    // Each row lies whole in the list, or out of its sight.
    const auto rowsInSight = [&]
    {
        juce::Array<int> whole;
        for (int row = 0; row < 9; ++row)
        {
            const auto b = list.getRow (row).getBoundsInParent();
            EXPECT_TRUE (list.getLocalBounds().contains (b) || !list.getLocalBounds().intersects (b))
                << "row " << row << " half in sight: " << b.toString() << " in "
                << list.getLocalBounds().toString();
            if (list.getLocalBounds().contains (b))
                whole.add (row);
        }
        return whole;
    };
    EXPECT_EQ (rowsInSight(), juce::Array<int> ({ 0, 1, 2, 3, 4, 5, 6 }));
    const auto image = screenshot ("program_editor_nine_layers_window.png");
    // Below the last row in sight, down to the foot bar, the page's ground: no part of the eighth.
    const auto seventh = main().getLocalArea (&list, list.getRow (6).getBoundsInParent());
    for (int y = seventh.getBottom() + 1; y < footBarTop; y += 4)
        EXPECT_EQ (image.getPixelAt (seventh.getX() + 100, y),
                   image.getPixelAt (seventh.getX() + 100, footBarTop - 1))
            << "y " << y;

    // The strip's end brings the ninth layer whole into sight.
    for (int notch = 0, last = -1; notch < 20 && list.getScrollOffset() != last; ++notch)
    {
        last = list.getScrollOffset();
        turnWheel (bar, bar.getLocalBounds().getCentre(), false);
    }
    EXPECT_EQ (rowsInSight(), juce::Array<int> ({ 2, 3, 4, 5, 6, 7, 8 }));
    screenshot ("program_editor_nine_layers_scrolled_window.png");
}

TEST_F (ProgramEditWindow, ALayerFromTheInstrumentRefreshesTheListAndSendsNothing)
{
    editChannelFive();
    const auto from = settledLogSize();
    const auto layer = layerOf (ProgramRecordBuilder ("x", 2).layerName (1, "Warm Bark").build(), 1);
    instrument->send (programPartAnswer (channelFive, 1, 1, layer));
    EXPECT_TRUE (testutil::pumpUntil (
        [this] { return editor().getLayerList().getRow (1).getShownName().startsWith ("Warm Bark"); }));
    settle();
    EXPECT_TRUE (loggedSince (from).empty());
}

// Layer 1's key zone (36 to 96) with each end dragged past the other and back, as the player drags
// the boxes: the other end follows on the screen and on the instrument, which never holds a low key
// above the high key on the way.
TEST_F (ProgramEditWindow, ALayersKeyZoneEndsDraggedPastEachOtherReachTheInstrumentAsShown)
{
    editChannelFive();
    auto& row = editor().getLayerList().getRow (0);
    auto& low = row.getControl (ButtonLayerClass::keyZoneLow);
    auto& high = row.getControl (ButtonLayerClass::keyZoneHigh);
    const auto shown = [&] { return std::make_pair (low.getValue(), high.getValue()); };
    ASSERT_TRUE (high.isShowing());
    ASSERT_EQ (shown(), std::make_pair (36, 96));

    // Layer 1's key zone commands: the layer object, layer 0, the zone's low (3) or high (4) key.
    const auto endOf = [] (const SimulatedInstrument::ControllerCommand& c)
    {
        using testutil::RangeEnd;
        if (c.address[0] != SubObjLayerClass::parameterObject || c.address[1] != 0 || c.address[2] != 1 ||
            c.address[3] != 0)
            return RangeEnd::none;
        return c.address[4] == 3 ? RangeEnd::low : c.address[4] == 4 ? RangeEnd::high : RangeEnd::none;
    };
    constexpr int k = 2; // pixels a key in a box's drag, down for fewer keys
    testutil::checkRangeDrags (
        {
            { "High dragged below Low", high, { 0, 90 * k }, { 6, 6 } },
            { "Low dragged up past High", low, { 0, -100 * k }, { 106, 106 } },
            { "High dragged up again", high, { 0, -10 * k }, { 106, 116 } },
            { "Low dragged down again", low, { 0, 50 * k }, { 56, 116 } },
        },
        *instrument, { 36, 96 }, endOf,
        [this] (juce::Component& target, juce::Point<int> from, juce::Point<int> to)
        {
            drag (target, from, to);
            allSentArrived();
        },
        shown,
        [this] (std::pair<int, int> expected)
        {
            const auto& layer = *hub().getProgramEdit (channelFive)->layers[0];
            EXPECT_EQ (std::make_pair (layer.getKeyZoneLow(), layer.getKeyZoneHigh()), expected)
                << "the edit buffer's layer keeps it";
        });
    auto& list = editor().getLayerList();
    EXPECT_TRUE (testutil::writePictureToBuildFolder (list.createComponentSnapshot (list.getLocalBounds()),
                                                      "layer_list_key_zone_dragged_past.png")
                     .existsAsFile());
}

TEST_F (ProgramEditWindow, OutGainMinusSixSendsSevenControllersOnTheChannel)
{
    editChannelFive();
    const auto from = settledLogSize();
    ASSERT_TRUE (waitForNextCommand (
        [this]
        { editor().getCommonPage().getControl (ProgComm_CommonCont::outGain).setValueFromUser (-6); }));
    const std::vector<Bytes> expected{ { 0xB4, 110, 1 },  { 0xB4, 111, 0 },  { 0xB4, 112, 1 },
                                       { 0xB4, 113, 0 },  { 0xB4, 114, 20 }, { 0xB4, 118, 63 },
                                       { 0xB4, 119, 122 } };
    EXPECT_EQ (loggedSince (from), expected);
}

TEST_F (ProgramEditWindow, PadsShowsThePadPageAndAKeyEditSendsItsController)
{
    editChannelFive();
    const auto from = settledLogSize();
    click (editor().getButton (ProgramEdit::padsButton));
    auto* pads = editor().getPadPage();
    ASSERT_NE (pads, nullptr);
    ASSERT_TRUE (
        testutil::pumpUntil ([pads] { return pads->getControl (Pad_Edit::padsControl).getValue() == 2; }));
    const auto requests = loggedSince (from, isProgramRequest);
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ ((int) requests[0][9], 11);
    EXPECT_TRUE (pads->getPad (11).isShowing());

    const auto image = snapshot();
    EXPECT_TRUE (
        testutil::writePictureToBuildFolder (image, "program_editor_pads_window.png").existsAsFile());
    const auto origin = editor().getPosition() + pads->getPosition();
    EXPECT_EQ (image.getPixelAt (origin.x + 5, origin.y + 300), juce::Colour (Pad_Edit::backgroundColour))
        << "the page's background left of the first column";

    // Key 3 of pad 12: channel 1, the parameter 39, the value + 8192 in two halves.
    const auto before = settledLogSize();
    ASSERT_TRUE (waitForNextCommand ([pads] { pads->getPad (11).getControl (2).setValueFromUser (60); }));
    const std::vector<Bytes> expected{ { 0xB0, 110, 1 }, { 0xB0, 111, 0 },  { 0xB0, 112, 7 },
                                       { 0xB0, 113, 0 }, { 0xB0, 114, 39 }, { 0xB0, 118, 64 },
                                       { 0xB0, 119, 60 } };
    EXPECT_EQ (loggedSince (before), expected);
}

TEST_F (ProgramEditWindow, ArpShowsTheArpeggiatorPageOverTheEditorAndAsksForTheChannelsArpeggiator)
{
    editChannelFive();
    const auto from = settledLogSize();
    click (editor().getButton (ProgramEdit::arpButton));
    auto* arp = editor().getArpEditor();
    ASSERT_NE (arp, nullptr);
    EXPECT_TRUE (arp->isShowing());
    EXPECT_EQ (arp->getBounds(), editor().getLocalBounds()) << "over the whole editor";
    EXPECT_EQ (hub().arpEditContext, arpcontrols::programContext);
    EXPECT_EQ ((int) hub().arpEditIndex, channelFive);
    const Bytes arpRequest{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x00, 0x00, (juce::uint8) channelFive,
                            0x06, 0x00, 0x00, 0xF7 };
    EXPECT_TRUE (instrument->waitForReceived ([&] (const Bytes& m) { return m == arpRequest; }, 1));
    EXPECT_EQ (loggedSince (from, isProgramRequest).size(), 1u) << "only the arpeggiator";

    const auto image = snapshot();
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "program_editor_arp_window.png").existsAsFile());
    auto& page = arp->getPage();
    const auto pageInWindow = main().getLocalArea (&page, page.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (pageInWindow.getX() + 5, pageInWindow.getY() + 400),
               juce::Colour (Arp_Cont::pageColour));

    // Hiding the editor takes the arpeggiator page with it.
    main().showProgramEdit (false, channelFive);
    EXPECT_EQ (editor().getArpEditor(), nullptr);
}

TEST_F (ProgramEditWindow, ImportLayerCopiesAStoredLayerIntoTheChannelAndExitBringsTheEditorBack)
{
    editChannelFive();
    editor().onLayerImportChosen (2); // "Copy to Layer 2"
    settle();
    auto* dialog = main().getLayerImportDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_TRUE (dialog->isShowing());
    EXPECT_FALSE (editor().isVisible()) << "the dialog lies over the hidden editor";
    EXPECT_EQ (dialog->getTargetLayer(), 1);

    dialog->loadSourceProgram (tinePiano);
    settle();
    const auto isLayerMessage = [] (const Bytes& m)
    { return m.size() > 12 && m[0] == 0xF0 && m[5] == 0x02 && m[9] == 0x01; };
    const int before = instrument->countReceived (isLayerMessage);
    click (dialog->getLayerList().getRow (0));
    ASSERT_TRUE (instrument->waitForReceived (isLayerMessage, before + 1));
    Bytes sent;
    for (const auto& m : instrument->getLog())
        if (isLayerMessage (m))
            sent = m;
    EXPECT_EQ (Bytes (sent.begin() + 5, sent.begin() + 12),
               (Bytes{ 0x02, 0x00, 0x00, channelFive, 0x01, 0x01, 0x01 }));
    EXPECT_EQ (sent.back(), 0xF7);
    const auto storedLayer = layerOf (ProgramRecordBuilder ("Old Tines", 1).build(), 0);
    EXPECT_EQ (unpackSysex8to7 (juce::MemoryBlock (sent.data() + 12, sent.size() - 13)), storedLayer);
    EXPECT_TRUE (dialog->getStatus().getText().endsWith (" - Copied."));

    const auto image = snapshot();
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "layer_import_window.png").existsAsFile());
    // EXIT is whole inside the window, right of the scroll bar.
    const auto exitArea =
        main().getLocalArea (&dialog->getExitButton(), dialog->getExitButton().getLocalBounds());
    EXPECT_TRUE (main().getLocalBounds().contains (exitArea)) << exitArea.toString();
    EXPECT_GT (exitArea.getX(), main().getLocalArea (dialog, Prg_Copy::scrollBounds()).getRight());

    click (dialog->getExitButton());
    settle();
    EXPECT_EQ (main().getLayerImportDialog(), nullptr);
    EXPECT_TRUE (editor().isVisible());
}

TEST_F (ProgramEditWindow, ThePadPagesOwnExitReturnsToTheEditorAndEditNeverOpensOnThePads)
{
    editChannelFive();
    auto& frameExit = editor().getButton (ProgramEdit::exitButton);
    click (editor().getButton (ProgramEdit::padsButton));
    auto* pads = editor().getPadPage();
    ASSERT_NE (pads, nullptr);
    ASSERT_TRUE (pads->isShowing());
    EXPECT_FALSE (frameExit.isShowing()) << "one EXIT on the pad page: its own";

    // The pad page's EXIT, where the player sees it, through the window's hit test.
    click (pads->getExitButton());
    EXPECT_TRUE (testutil::pumpUntil ([this] { return editor().getPadPage() == nullptr; }));
    EXPECT_TRUE (editor().isShowing()) << "back on the editor the pads were opened from";
    EXPECT_TRUE (frameExit.isShowing());
    EXPECT_FALSE (main().getProgramSelector()->isVisible());
    EXPECT_EQ (hub().currentPage, PageIds::programEditor);

    // Left while the pads are open, the editor takes them away: the next EDIT shows the editor.
    click (editor().getButton (ProgramEdit::padsButton));
    ASSERT_NE (editor().getPadPage(), nullptr);
    click (*main().getAppBar()->getTab (AppBar::mixerTab));
    editChannelFive();
    EXPECT_EQ (editor().getPadPage(), nullptr);
    EXPECT_TRUE (frameExit.isShowing());
    EXPECT_TRUE (editor().getCommonPage().isShowing());
}

TEST_F (ProgramEditWindow, AChainTurnedInTheEditorShowsOnTheProgramPageAndInTheMixer)
{
    editChannelFive();
    using Fx = ProgComm_FXCont;
    struct Field
    {
        const char* label;
        Fx::Control control;
        int slot;                   // the chain's channel parameter
        std::array<int, 5> address; // where the chain goes on the instrument
        int (ObjProgramEditClass::*inProgram)() const;
    };
    const Field fields[] = {
        { "Insert FX",
          Fx::insertFx,
          Mixer_Channel::insertChain,
          { 1, 0, 5, 0, 1 },
          &ObjProgramEditClass::getInsertFxChain },
        { "Aux 1",
          Fx::aux1Chain,
          Mixer_Channel::aux1Chain,
          { 1, 0, 5, 1, 1 },
          &ObjProgramEditClass::getAux1FxChain },
        // No address of its own: the chain goes where the mixer sends it.
        { "Aux 2",
          Fx::aux2Chain,
          Mixer_Channel::aux2Chain,
          { 1, 0, 5, 2, 1 },
          &ObjProgramEditClass::getAux2FxChain },
    };
    const auto position = [] (const Field& f)
    { return DATA_OPER::channelParamPosition (channelFive, f.slot); };
    std::map<int, int> chains; // by slot
    for (const auto& f : fields)
    {
        SCOPED_TRACE (f.label);
        auto& field = editor().getFxPage().getControl (f.control);
        const int chain = field.getValue() + 1;
        chains[f.slot] = chain;
        turnWheel (field, field.getLocalBounds().getCentre(), true);
        ASSERT_EQ (field.getValue(), chain);
        EXPECT_EQ (hub().getParameterValue (position (f)), chain) << "the channel's FX slot";
        EXPECT_EQ ((hub().getRoot().getProgramEdit (channelFive)->*f.inProgram)(), chain);
        allSentArrived();
        const auto commands = instrument->getControllerCommands();
        EXPECT_EQ (std::count (commands.begin(), commands.end(),
                               SimulatedInstrument::ControllerCommand{ channelFive, f.address, chain }),
                   1)
            << "sent once";
    }

    // EXIT: the program selector, under the mixer's header row; channel 5's header makes it the
    // current channel, and PARAMETERS opens the program-mode page on it.
    click (editor().getButton (ProgramEdit::exitButton));
    click (main().getMixer()->getHeaderRow().getSlot (channelFive));
    auto& selector = *main().getProgramSelector();
    ASSERT_TRUE (selector.isShowing());
    ASSERT_EQ (hub().getCurrentChannel(), channelFive);
    click (selector.getFunctionButton (iPrgSelClass::parametersButton));
    auto* page = main().getProgramMainPage();
    ASSERT_TRUE (page != nullptr && page->isShowing());
    ASSERT_TRUE (testutil::pumpUntil ([page] { return page->getRefreshCount() > 0; }));
    settle();
    for (const auto& f : fields)
    {
        SCOPED_TRACE (f.label);
        int shown = -1;
        for (int i = 0; i < page->getNumControlsInUse(); ++i)
            if (page->getBoundPosition (i) == position (f))
                shown = page->getControl (i).getValue();
        EXPECT_EQ (shown, chains[f.slot]) << "on the program-mode page";
    }
    screenshot ("program_page_chains_from_editor.png");

    click (*main().getAppBar()->getTab (AppBar::mixerTab));
    for (const auto& f : fields)
        EXPECT_EQ (main().getMixer()->getStrip (channelFive).getControl (f.slot).getValue(), chains[f.slot])
            << f.label << " in the mixer";
    screenshot ("mixer_chains_from_editor.png");
}
