// The program editor's pages on their own, over a hub on the simulated instrument: what each
// shows of a channel's edit buffer, what an edit sends, and the rules of the layer list's and the
// pad page's scrolling and visibility.

#include "ProgramEditTestSupport.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/WT5Class.h"
#include "look/FeelAndLook.h"
#include "program_edit/ButtonLayerClass.h"
#include "program_edit/ControlTable.h"
#include "program_edit/LayerSumCont.h"
#include "program_edit/Pad_Cntrol.h"
#include "program_edit/Pad_Edit.h"
#include "program_edit/ProgComm_CommonCont.h"
#include "program_edit/ProgComm_FXCont.h"
#include "widgets/GvtBut.h"
#include "widgets/LscrollClass.h"
#include "widgets/QorCont.h"
#include "widgets/i_Control.h"

using namespace progedit;
using Common = ProgComm_CommonCont;
using Fx = ProgComm_FXCont;

namespace
{
// Draws a component and its children into a cleared ARGB image without a window, so pictures can
// be taken and pixels read with nothing on the screen. The component needs its bounds set and its
// values loaded first, since the image takes the component's size and shows the state of that
// moment.
juce::Image render (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}
} // namespace

// Adds nothing to the wire fixture; the name only groups these tests. Each test builds its page as
// a local over the hub, so the page is gone before the fixture tears the hub down. No editor frame
// is present to fill a page: a test loads an edit buffer and then has the page read it.
class ProgramPages : public ProgramEditOnWire
{
};

//==============================================================================
// Common page

TEST_F (ProgramPages, CommonPageShowsTheGroupByMonoAndPortamento)
{
    Common page (*hub);
    struct Case
    {
        int byte61;
        bool portamento, legato, xfade, rate, attack;
    };
    // Bit 0 of byte 61 is Monophonic and bit 1 Portamento, so 0x03 shows the whole group and 0x02
    // hides it although the portamento bit is set. The last row repeats the first on the same
    // page, to prove that a load shows fields again which an earlier load had hidden.
    const Case cases[] = {
        { 0x03, true, true, true, true, true },      // mono and portamento
        { 0x01, true, true, true, false, false },    // mono only: no rate, no attack
        { 0x02, false, false, false, false, false }, // not mono: the whole group hidden
        { 0x03, true, true, true, true, true },      // after a program without portamento
    };
    for (const auto& c : cases)
    {
        // Byte 63 is the portamento rate. It stays 100 in every case, so the value checked after
        // the loop is that of the last load.
        loadChannel (2, ProgramRecordBuilder ("Lead", 1).byte (61, c.byte61).byte (63, 100).build());
        page.loadFromProgram (2);
        EXPECT_EQ (page.getControl (Common::portamento).isVisible(), c.portamento) << c.byte61;
        EXPECT_EQ (page.getControl (Common::legatoPlay).isVisible(), c.legato) << c.byte61;
        EXPECT_EQ (page.getControl (Common::monoSampleXfade).isVisible(), c.xfade) << c.byte61;
        EXPECT_EQ (page.getControl (Common::rate).isVisible(), c.rate) << c.byte61;
        EXPECT_EQ (page.getControl (Common::attack).isVisible(), c.attack) << c.byte61;
    }
    EXPECT_EQ (page.getControl (Common::rate).getValue(), 100);
    EXPECT_FALSE (page.getControl (Common::song).isVisible());

    // The player switching Monophonic off hides the group at once.
    auto& mono = page.getControl (Common::monophonic);
    // The last case left Monophonic on, so one step turns it off. Change messages are
    // asynchronous; dispatching the pending one here lets the page react before the next check,
    // without a running message loop.
    mono.stepValueCyclic();
    mono.dispatchPendingMessages();
    EXPECT_FALSE (page.getControl (Common::portamento).isVisible());
}

TEST_F (ProgramPages, MonoSampleXfadeShowsTheAttackBit)
{
    // Both read bit 3 of byte 61, as the instrument's record is described; Legato Play is bit 4.
    Common page (*hub);
    // 0x09 is bits 0 and 3, Monophonic with the attack bit. 0x11 below is bits 0 and 4, Monophonic
    // with Legato Play. Each load sets just one of the two bits under test, so a field reading its
    // neighbour's bit would fail.
    loadChannel (0, ProgramRecordBuilder ("Mono", 1).byte (61, 0x09).build());
    page.loadFromProgram (0);
    EXPECT_EQ (page.getControl (Common::attack).getValue(), 1);
    EXPECT_EQ (page.getControl (Common::monoSampleXfade).getValue(), 1);
    EXPECT_EQ (page.getControl (Common::legatoPlay).getValue(), 0);
    loadChannel (0, ProgramRecordBuilder ("Mono", 1).byte (61, 0x11).build());
    page.loadFromProgram (0);
    EXPECT_EQ (page.getControl (Common::monoSampleXfade).getValue(), 0);
    EXPECT_EQ (page.getControl (Common::legatoPlay).getValue(), 1);
}

TEST_F (ProgramPages, CommonEditsSendOnTheLoadedChannel)
{
    Common page (*hub);
    loadChannel (2, ProgramRecordBuilder ("Keys", 1).byte (78, (juce::uint8) -2).build());
    EXPECT_TRUE (sentBy ([&] { page.loadFromProgram (2); }).empty()) << "a load sends nothing";
    // Channels count from 0 in the edit buffers and from 1 in the controller messages, so buffer 2
    // sends on channel 3.
    EXPECT_EQ (sentBy ([&] { page.getControl (Common::outGain).setValueFromUser (-6); }),
               command (3, { 1, 0, 1, 0, 20 }, -6));
    // The down range shows minus byte 78 and travels negated.
    auto& down = page.getControl (Common::pitchBendDown);
    EXPECT_EQ (down.getValue(), 2);
    // The sign is turned both ways: byte 78 holds -2 and the field shows 2, then 3 entered in the
    // field leaves as -3.
    const auto sent = sentBy ([&] { down.setValueFromUser (3); });
    EXPECT_EQ (sent, command (3, { 1, 0, 1, 0, 19 }, -3));
    // The last two of the seven controllers carry the value plus 8192, split into seven-bit
    // halves: -3 becomes 8189, which is 63 * 128 + 125. They are checked as plain numbers, apart
    // from the helper that builds the expected command.
    EXPECT_EQ (sent[5], cc (3, 118, 63));
    EXPECT_EQ (sent[6], cc (3, 119, 125));
}

TEST_F (ProgramPages, CommonPagePicture)
{
    Common page (*hub);
    page.setBounds (0, 0, Common::pageWidth, Common::pageHeight);
    loadChannel (0, ProgramRecordBuilder ("Mono", 1).byte (61, 0x03).build());
    page.loadFromProgram (0);
    // The picture is written for a person to look at; the test asks only that the file exists and
    // that the caption has been drawn.
    const auto image = render (page);
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "program_common_page.png").existsAsFile());
    // The page's labels in the first control's label colour above Pitch Bend Range Up: some pixel
    // of the caption band is light, the panel below the boxes is not.
    const auto box = page.getControl (Common::pitchBendUp).getBounds();
    // The band is 80 by 12 pixels, 960 in all, and ends 4 pixels above the box so that the box's
    // own edge is not counted. Asking for just over 20 light pixels shows that text is there
    // without depending on the font's exact shapes.
    int light = 0;
    for (int x = box.getCentreX() - 40; x < box.getCentreX() + 40; ++x)
        for (int y = box.getY() - 16; y < box.getY() - 4; ++y)
            light += image.getPixelAt (x, y).getBrightness() > 0.6f ? 1 : 0;
    EXPECT_GT (light, 20);
}

//==============================================================================
// Program FX page

TEST_F (ProgramPages, FxSendRangesFollowTheAuxTypes)
{
    Fx page (*hub);
    // With 0x02 in byte 108 the aux 1 type loads as 1 and its send ends at 100, while the aux 2
    // send still ends at 120. The two ranges therefore have to be set separately.
    loadChannel (0, ProgramRecordBuilder ("Fx", 1).byte (108, 0x02).build());
    page.loadFromProgram (0);
    EXPECT_EQ (page.getControl (Fx::aux1Send).getMaximum(), 100);
    EXPECT_EQ (page.getControl (Fx::aux2Send).getMaximum(), 120);
    page.getControl (Fx::aux1Send).setValue (50);
    // The expected text is asked of the root's value texts instead of being written out, so the
    // test checks which texts the field uses and not their wording.
    EXPECT_EQ (page.getControl (Fx::aux1Send).getValueText(), hub->getRoot().getValueText (782, 50));
    for (auto hidden : { Fx::aux1Type, Fx::aux2Type, Fx::insertOutput, Fx::aux1Output, Fx::aux2Output })
        EXPECT_FALSE (page.getControl (hidden).isVisible());
    EXPECT_EQ (page.getControl (Fx::aux1Type).getValue(), 1) << "loaded though hidden";
}

TEST_F (ProgramPages, FxSendsWriteTheAuxByteAndSendItWhole)
{
    Fx page (*hub);
    // Byte 111 holds two fields: bit 7 is pre/post and the low seven bits are the send level. An
    // edit of either must keep the other and send the whole byte. A level of 90 is 0x5A, and with
    // the 0x80 already there the byte becomes 0xDA.
    loadChannel (3, ProgramRecordBuilder ("Fx", 1).byte (111, 0x80).build());
    EXPECT_TRUE (sentBy ([&] { page.loadFromProgram (3); }).empty());
    EXPECT_EQ (sentBy ([&] { page.getControl (Fx::aux1Send).setValueFromUser (90); }),
               command (4, { 1, 0, 5, 0, 2 }, 0xDA));
    // The record's bytes are plain chars, which may be signed. Without the cast 0xDA could read as
    // -38 and never equal the expected number.
    EXPECT_EQ ((juce::uint8) buffer (3).record[111], 0xDA);

    loadChannel (3, ProgramRecordBuilder ("Fx", 1).byte (111, 40).build());
    page.loadFromProgram (3);
    // The same byte from the other side: the level 40 stays and pre/post goes from 0 to 1, so 40 +
    // 128 = 168 is sent.
    EXPECT_EQ (sentBy ([&] { page.getControl (Fx::aux1PrePost).stepValueCyclic(); }),
               command (4, { 1, 0, 5, 0, 2 }, 168));
    EXPECT_EQ ((juce::uint8) buffer (3).record[111], 168);

    // The aux 2 chain and modulation fields have no address; a chain of 8192 leaves held to the
    // two halves' range instead of as 0.
    EXPECT_TRUE (
        sentBy ([&] { page.getControl (Fx::aux2Chain).setValueAndNotify (12, true, true); }).empty());
    EXPECT_TRUE (sentBy ([&] { page.getControl (Fx::aux2Mod).setValueFromUser (3); }).empty());
    // The value is held to 8191, and 8191 + 8192 = 16383 fills both halves with 127. Not held,
    // 8192 + 8192 = 16384 would need a fifteenth bit and leave both halves 0.
    const auto chain = sentBy ([&] { page.getControl (Fx::insertFx).setValueAndNotify (8192, true, true); });
    ASSERT_EQ (chain.size(), 7u);
    EXPECT_EQ (chain[5], cc (4, 118, 127));
    EXPECT_EQ (chain[6], cc (4, 119, 127));
}

TEST_F (ProgramPages, AChainTurnedOnTheFxPageBecomesTheChannelsChainSentOnce)
{
    Fx page (*hub);
    loadChannel (3, ProgramRecordBuilder ("Fx", 1).build());
    page.loadFromProgram (3);
    // Empties the queue of parameter events, so that the counts below see only what the edits
    // announce.
    hub->takeParameterEvents();
    // Each row follows one edit to the places it must reach: the wire, the hub's channel parameter
    // and the program's edit buffer, read through the getter given last.
    const struct
    {
        const char* what;
        Fx::Control field;
        int slot; // the chain's channel parameter
        std::vector<Bytes> sent;
        int (ObjProgramEditClass::*inProgram)() const;
    } cases[] = {
        { "Insert FX", Fx::insertFx, 0, command (4, { 1, 0, 5, 0, 1 }, 41),
          &ObjProgramEditClass::getInsertFxChain },
        { "Aux 1", Fx::aux1Chain, 3, command (4, { 1, 0, 5, 1, 1 }, 41),
          &ObjProgramEditClass::getAux1FxChain },
        { "Aux 2, which has no address: sent as the mixer sends it", Fx::aux2Chain, 6,
          command (4, { 1, 0, 5, 2, 1 }, 41), &ObjProgramEditClass::getAux2FxChain },
    };
    for (const auto& c : cases)
    {
        auto& field = page.getControl (c.field);
        const auto sent = sentBy (
            [&]
            {
                // The value is set and its change message delivered inside one capture, because
                // either step can send. Insert FX goes out when it is set, while Aux 2 has no
                // address of its own and goes out only once the page hears the change. Comparing
                // the whole capture with a single command catches a second send from the other
                // step.
                field.setValueFromUser (41);
                field.dispatchPendingMessages(); // the page hears the field
            });
        EXPECT_EQ (sent, c.sent) << c.what << ": once";
        const int position = DATA_OPER::channelParamPosition (3, c.slot);
        EXPECT_EQ (hub->getParameterValue (position), 41) << c.what;
        EXPECT_EQ ((buffer (3).*c.inProgram)(), 41) << c.what;
        // Taking the events also empties the queue, so each row starts from none and must find
        // exactly one.
        const auto events = hub->takeParameterEvents();
        ASSERT_EQ (events.size(), 1) << c.what;
        EXPECT_EQ (events[0], makeParameterEventWord (parameterChangedEvent, position, 41)) << c.what;
    }

    // Any other field leaves the channel's chains alone; a send is the channel's send, announced
    // alone.
    auto& send = page.getControl (Fx::aux1Send);
    send.setValueFromUser (20);
    send.dispatchPendingMessages();
    const auto events = hub->takeParameterEvents();
    ASSERT_EQ (events.size(), 1);
    EXPECT_EQ (events[0],
               makeParameterEventWord (parameterChangedEvent,
                                       DATA_OPER::channelParamPosition (3, DATA_OPER::aux1SendParam), 20));
}

//==============================================================================
// Layer list

TEST_F (ProgramPages, LayerListScrollsWhenMoreThanSevenLayersShow)
{
    LayerSumCont list (*hub);
    struct Case
    {
        int count, rowsShown;
        bool barShown;
        int maximum;
    };
    // A row is 50 pixels high and seven fit, so the scroll range is the layers beyond seven times
    // 50: 8 layers give 50, and 32 give 25 * 50 = 1250. A count of 40 is held to the 32 rows that
    // exist.
    for (const auto& c : { Case{ 7, 7, false, 0 }, Case{ 8, 8, true, 50 }, Case{ 32, 32, true, 1250 },
                           Case{ 40, 32, true, 1250 }, Case{ 0, 0, false, 0 } })
    {
        // The record is built with at most 32 layers, but byte 60 then gets the count as it
        // stands. For 40 the record thus claims more layers than it holds, and the list has to
        // cope with that.
        loadChannel (1, ProgramRecordBuilder ("Layers", juce::jmin (c.count, 32)).byte (60, c.count).build());
        list.loadFromProgram (1);
        list.setLayerCount (buffer (1).getLayerCount());
        int shown = 0;
        for (int i = 0; i < LayerSumCont::maxRows; ++i)
            shown += list.getRow (i).isVisible() ? 1 : 0;
        EXPECT_EQ (shown, c.rowsShown) << c.count;
        EXPECT_EQ (list.getScrollBar().isVisible(), c.barShown) << c.count;
        if (c.barShown)
        {
            EXPECT_EQ (list.getScrollBar().maximum, c.maximum) << c.count;
        }
    }

    // A release snaps to whole rows: more than half a row rounds up.
    for (const auto& [released, offset] :
         std::vector<std::pair<int, int>>{ { 74, 50 }, { 75, 50 }, { 76, 100 } })
    {
        auto& bar = list.getScrollBar();
        // The bar's state is set by hand and the listener called directly, as if the bar had been
        // dragged. While it moves, the offset follows to the pixel; only a release rounds it, and
        // 75, exactly half a row past 50, goes down to 50.
        bar.position = released;
        bar.lastEvent = LscrollClass::eventMoved;
        list.changeListenerCallback (&bar);
        EXPECT_EQ (list.getScrollOffset(), released);
        bar.lastEvent = LscrollClass::eventReleased;
        list.changeListenerCallback (&bar);
        EXPECT_EQ (list.getScrollOffset(), offset) << released;
        // Row 3 lies at 3 * 50 less the offset. The last case above left the list with no layers,
        // so this also shows that rows are placed whether or not they are visible.
        EXPECT_EQ (list.getRow (3).getY(), 150 - offset);
    }
}

// Low moved above High takes High along: High goes first, so the instrument never holds a low key
// above the high key.
TEST_F (ProgramPages, KeyZoneLowAboveHighSendsHighFirstThenLow)
{
    LayerSumCont list (*hub);
    // Bytes 2 and 3 of a layer are its low and high key, so layer 1 starts with the zone 40 to 64
    // and a Low of 70 must push High up.
    loadChannel (5, ProgramRecordBuilder ("Split", 3).layerByte (1, 2, 40).layerByte (1, 3, 64).build());
    list.loadFromProgram (5);
    auto& row = list.getRow (1);
    auto& low = row.getControl (ButtonLayerClass::keyZoneLow);
    // Setting Low and delivering its change are captured together, because the order across both
    // steps matters: Low must not leave before High has been raised. The comparison below covers
    // order as well as content.
    const auto sent = sentBy (
        [&]
        {
            low.setValueFromUser (70);
            low.dispatchPendingMessages();
        });
    auto expected = command (6, { 2, 1, 1, 0, 4 }, 70);
    for (const auto& m : command (6, { 2, 1, 1, 0, 3 }, 70))
        expected.push_back (m);
    EXPECT_EQ (sent, expected);
    EXPECT_EQ (row.getControl (ButtonLayerClass::keyZoneHigh).getValue(), 70);
    EXPECT_EQ (buffer (5).layers[1]->getKeyZoneHigh(), 70) << "the edit buffer's layer keeps it";
}

// A key zone end typed in the data-entry column past the other end takes it along, as a drag does:
// both ends go, in an order that never leaves the instrument a low key above the high key.
TEST_F (ProgramPages, KeyZoneEndsTypedInTheDataEntryColumnSendBothEndsInOrder)
{
    LayerSumCont list (*hub);
    loadChannel (5, ProgramRecordBuilder ("Split", 3).layerByte (1, 2, 40).layerByte (1, 3, 64).build());
    list.loadFromProgram (5);
    auto& row = list.getRow (1);
    i_Control column (hub.get());
    const auto lowKey = [] (int v) { return command (6, { 2, 1, 1, 0, 3 }, v); };
    const auto highKey = [] (int v) { return command (6, { 2, 1, 1, 0, 4 }, v); };
    // Takes the first command by value and appends the second to that copy, so the expected
    // messages stand in sending order.
    const auto joined = [] (std::vector<Bytes> first, const std::vector<Bytes>& second)
    {
        first.insert (first.end(), second.begin(), second.end());
        return first;
    };
    // The rows build on each other and must stay in this order. The zone starts at 40 to 64; High
    // 10 pulls Low down to 10, Low 100 then lifts High from 10 to 100, and High 120 passes
    // nothing, so it goes alone.
    const struct
    {
        const char* what;
        int control, value;
        std::vector<Bytes> sent;
        std::pair<int, int> shown;
    } cases[] = {
        { "High typed below Low: Low first",
          ButtonLayerClass::keyZoneHigh,
          10,
          joined (lowKey (10), highKey (10)),
          { 10, 10 } },
        { "Low typed above High: High first",
          ButtonLayerClass::keyZoneLow,
          100,
          joined (highKey (100), lowKey (100)),
          { 100, 100 } },
        { "High typed above Low: High alone",
          ButtonLayerClass::keyZoneHigh,
          120,
          highKey (120),
          { 100, 120 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& box = row.getControl (c.control);
        // The column has to be shown for a control first, since the value applied next goes to the
        // control it was opened on.
        column.showForControl (0, 0, 1024, 700, &box);
        const auto sent = sentBy (
            [&]
            {
                column.applyValue (c.value);
                box.dispatchPendingMessages();
            });
        EXPECT_EQ (sent, c.sent);
        EXPECT_EQ (std::make_pair (row.getControl (ButtonLayerClass::keyZoneLow).getValue(),
                                   row.getControl (ButtonLayerClass::keyZoneHigh).getValue()),
                   c.shown);
    }
}

TEST_F (ProgramPages, LayerRowsShowNamesKeyMapsAndTheirZone)
{
    // An octave takes 28 pixels of the keyboard strip. Key 128, one past the highest key, gives
    // the strip's right end, so a zone reaching key 127 can be drawn to its full width.
    EXPECT_EQ (ButtonLayerClass::keyToPixel (0), 0);
    EXPECT_EQ (ButtonLayerClass::keyToPixel (12), 28);
    EXPECT_EQ (ButtonLayerClass::keyToPixel (128), 299);

    LayerSumCont list (*hub);
    list.setBounds (0, 0, LayerSumCont::listWidth, LayerSumCont::listHeight);
    // Layer 0 carries a placeholder of 20 characters instead of a real name, so its row shows the
    // text of its first key map. Layers start at byte 249 of the record, which makes 249 + 142 a
    // word of layer 0. The flag 0x20 in byte 7 is set in layer 1 only, whose row is the one to
    // show a second key map.
    loadChannel (0, ProgramRecordBuilder ("Names", 2)
                        .layerName (0, "LayerNameHere0123456")
                        .word16 (249 + 142, 12)
                        .layerByte (0, 2, 48)
                        .layerByte (0, 3, 72)
                        .layerByte (1, 7, 0x20)
                        .build());
    list.loadFromProgram (0);
    list.setLayerCount (2);
    auto& first = list.getRow (0);
    EXPECT_EQ (first.getShownName(), first.getControl (ButtonLayerClass::keyMap1).getValueText());
    EXPECT_FALSE (first.getControl (ButtonLayerClass::keyMap2).isVisible());
    EXPECT_TRUE (list.getRow (1).getControl (ButtonLayerClass::keyMap2).isVisible());

    const auto image = render (list);
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "program_layer_list.png").existsAsFile());
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colour (ButtonLayerClass::outlineColour));
    const int y = ButtonLayerClass::stripY + 12;
    // Two pixels to either side of the zone's low end, at the same height in the strip: the left
    // one belongs to keys outside the zone and must be darker.
    const auto shaded =
        image.getPixelAt (ButtonLayerClass::stripX + ButtonLayerClass::keyToPixel (48) - 2, y);
    const auto bright =
        image.getPixelAt (ButtonLayerClass::stripX + ButtonLayerClass::keyToPixel (48) + 2, y);
    EXPECT_LT (shaded.getBrightness(), bright.getBrightness()) << "keys below the zone are shaded";
}

//==============================================================================
// Drum-pad page

TEST_F (ProgramPages, PadPageBeforeAnyAnswer)
{
    Pad_Edit page (*hub);
    // The texts stand in the order of the control numbers. Until a pad block has come the page
    // shows its own controls and the scroll strip but no pads, as there are no pad values to show.
    const juce::StringArray texts{ "Switch", "Current", "Current Program", "Per Note", "Off" };
    for (int i = 0; i < Pad_Edit::numControls; ++i)
    {
        EXPECT_EQ (page.getControl (i).getValueText(), texts[i]);
        EXPECT_TRUE (page.getControl (i).isVisible());
    }
    EXPECT_TRUE (page.getScrollStrip().isVisible());
    for (int p = 0; p < Pad_Edit::numPads; ++p)
        EXPECT_FALSE (page.getPad (p).isVisible());
}

TEST_F (ProgramPages, PadPageReadsShortBlocksAndClampsKeys)
{
    Pad_Edit page (*hub);
    // The block ends at 150 bytes, before byte 287 from which Velocity Mode is read, so that field
    // must come out as 0 instead of reading past the end. The keys of pad p start at 28 + 8 * p;
    // the last pad's start at 148, so most of them are missing too, and the pad is still shown.
    juce::MemoryBlock block (150, true);
    block[19] = 2;
    block[27] = (char) 0xFF;     // Pads Channel -1
    block[28] = (char) 0xFF;     // pad 1 key 1: None
    block[28 + 1] = (char) 0x80; // pad 1 key 2: 128, shown as 127
    // Stores the block straight into the edit buffer, without the wire. The page takes it over
    // only in the refresh that follows.
    buffer (0).setReceivedPart11 (block, false);
    page.refresh (0);
    EXPECT_EQ (page.getControl (Pad_Edit::velocityMode).getValue(), 0);
    EXPECT_EQ (page.getControl (Pad_Edit::singlePadMode).getValue(), 0);
    EXPECT_EQ (page.getPad (0).getControl (0).getValueText(), "None");
    EXPECT_EQ (page.getPad (0).getControl (1).getValue(), 127);

    // Pads Control 2 with Pads Channel -1: everything but Pads Program.
    for (int i = 0; i < Pad_Edit::numControls; ++i)
        EXPECT_EQ (page.getControl (i).isVisible(), i != Pad_Edit::padsProgram) << i;
    EXPECT_TRUE (page.getPad (15).isVisible());

    // Velocity Mode from Per Note to Auto hides the 128 velocity fields.
    auto& mode = page.getControl (Pad_Edit::velocityMode);
    // -1 is Per Note and 0 is Auto. The fields are shown first and then hidden, so the count of 0
    // below cannot come from fields that were never visible.
    mode.setValueFromUser (-1);
    page.changeListenerCallback (&mode);
    EXPECT_TRUE (page.getPad (7).getControl (Pad_Cntrol::numKeys).isVisible());
    mode.setValueFromUser (0);
    page.changeListenerCallback (&mode);
    int velocitiesShown = 0;
    // A pad's controls are its eight keys and then its eight velocities, hence numKeys + k; 16
    // pads make the 128 fields.
    for (int p = 0; p < Pad_Edit::numPads; ++p)
        for (int k = 0; k < Pad_Cntrol::numKeys; ++k)
            velocitiesShown += page.getPad (p).getControl (Pad_Cntrol::numKeys + k).isVisible() ? 1 : 0;
    EXPECT_EQ (velocitiesShown, 0);

    // A refresh with Pads Control 0 and Pads Channel 3 leaves only Pads Control and EXIT.
    juce::MemoryBlock other (300, true);
    other[27] = 3;
    buffer (0).setReceivedPart11 (other, false);
    page.refresh (0);
    // Starts at 1 because control 0 is Pads Control itself, which has to stay visible: it is the
    // way back to the other fields.
    for (int i = 1; i < Pad_Edit::numControls; ++i)
        EXPECT_FALSE (page.getControl (i).isVisible()) << i;
    EXPECT_TRUE (page.getControl (Pad_Edit::padsControl).isVisible());
    EXPECT_TRUE (page.getExitButton().isVisible());
    EXPECT_FALSE (page.getScrollStrip().isVisible());
}

TEST_F (ProgramPages, PadRowsFollowTheScrollStrip)
{
    struct Case
    {
        int position;
        int rowY[4];
    };
    // Rows are 282 pixels apart and the first visible one lies at 110. Every 400 of the strip
    // moves one row out, up to two: at 400 row 0 is parked at -3000 and row 1 takes its place at
    // 110, at 800 row 1 goes to -2000 as well, and 1300 changes nothing more.
    for (const auto& c :
         { Case{ 399, { 110, 392, 674, 956 } }, Case{ 400, { -3000, 110, 392, 674 } },
           Case{ 800, { -3000, -2000, 110, 392 } }, Case{ 1300, { -3000, -2000, 110, 392 } } })
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ (Pad_Edit::padRowY (c.position, row), c.rowY[row]) << c.position << " row " << row;

    Pad_Edit page (*hub);
    auto& strip = page.getScrollStrip();
    // Four pads make a row, so pad 4 is the first of the second row and its position tells which
    // rows are in view.
    const auto rowOneY = [&page] { return page.getPad (4).getY(); };
    strip.position = 380;
    strip.lastEvent = LscrollClass::eventMoved;
    page.changeListenerCallback (&strip);
    EXPECT_EQ (rowOneY(), 392) << "dragging at 380 places the rows as for 0";
    strip.lastEvent = LscrollClass::eventReleased;
    page.changeListenerCallback (&strip);
    EXPECT_EQ (rowOneY(), 110) << "released at 380, the rows lie as for 400";
    // The last event is still a release, so the position is rounded again, to steps of 50 with the
    // exact half going down. 375 becomes 350, which is below 400, and the first row is back.
    strip.position = 375;
    page.changeListenerCallback (&strip);
    EXPECT_EQ (rowOneY(), 392) << "375 rounds down to 350";
    EXPECT_EQ (page.getPad (5).getX(), Pad_Edit::padColumnX (1));
}

TEST_F (ProgramPages, PadFieldsSendWithoutThePadNumber)
{
    Pad_Edit page (*hub);
    // Key three of a pad is control 2. The value sent is the pad number plus 40, so the two sends
    // differ in their value while their address is the same for pad 11 and pad 0. The page was
    // never filled from a channel and sends on the first one.
    const auto keyThreeOfPad = [&] (int pad)
    { return sentBy ([&] { page.getPad (pad).getControl (2).setValueFromUser (pad + 40); }); };
    EXPECT_EQ (keyThreeOfPad (11), command (1, { 1, 0, 7, 0, 39 }, 51));
    EXPECT_EQ (keyThreeOfPad (0), command (1, { 1, 0, 7, 0, 39 }, 40));
    EXPECT_EQ (sentBy ([&] { page.getControl (Pad_Edit::padsControl).stepValueCyclic(); }),
               command (1, { 1, 0, 7, 0, 32 }, 0));

    // A data-entry code names a field only inside the page's tables.
    struct Case
    {
        int code;
        QorCont* control;
    };
    // Codes 0 to 4 are the page's own controls. A pad field is 1000 + 100 * pad + field, so 1409
    // is pad 4, field 9, and 2515 is the last field of the last pad. The others fall just outside:
    // 5 is past the page's controls, 999 lies before the pads, 1016 is a seventeenth field and
    // 2600 a seventeenth pad.
    for (const auto& c :
         { Case{ 3, &page.getControl (3) }, Case{ 1409, &page.getPad (4).getControl (9) },
           Case{ 2515, &page.getPad (15).getControl (15) }, Case{ 5, nullptr }, Case{ 999, nullptr },
           Case{ 1016, nullptr }, Case{ 2600, nullptr }, Case{ -1, nullptr } })
        EXPECT_EQ (page.controlForCode (c.code), c.control) << c.code;
}

TEST_F (ProgramPages, PadPagePicture)
{
    Pad_Edit page (*hub);
    page.setPageBounds (1.0f, 0, 0, 1024, 684);
    juce::MemoryBlock block (300, true);
    block[19] = 2;
    block[287] = (char) 0xFF; // Per Note: the velocity fields show
    buffer (0).setReceivedPart11 (block, false);
    page.refresh (0);
    EXPECT_EQ (page.getDesignOrigin(), juce::Point<int> (37, 20));
    // The button keeps its distance from the page's lower right corner: 67 less its width of 60
    // leaves 7 pixels to the right, and 46 less its height of 36 leaves 10 below.
    EXPECT_EQ (page.getExitButton().getBounds(), juce::Rectangle<int> (1024 - 67, 684 - 46, 60, 36));
    const auto image = render (page);
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "program_pad_page.png").existsAsFile());
    // x = 5 lies left of the design origin at 37, where no pad is drawn, so the plain background
    // must show.
    EXPECT_EQ (image.getPixelAt (5, 300), juce::Colour (Pad_Edit::backgroundColour));
    // 110 is the top of the first pad row, so this point lies 10 pixels inside the first pad and
    // shows its panel's colour.
    EXPECT_EQ (image.getPixelAt (Pad_Edit::padColumnX (0) + 200, 110 + 10),
               juce::Colour (hub->getLook().headerColour))
        << "a pad's panel";
}
