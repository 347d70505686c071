// The zone, common, multi FX and mix pages of the setup editor: what an edit sends and where, what
// each page shows of the edit buffer, the range partners and the visibility rules, the data-entry
// words they hand to the shell, and the zone page's picture.

#include "SetupEditTestSupport.h"

#include "MIDI_Engine/DATA_OPER.h"
#include "look/FeelAndLook.h"
#include "setup_edit/Setp_Common.h"
#include "setup_edit/Setp_FX.h"
#include "setup_edit/Setp_Mix.h"
#include "setup_edit/Setp_Zone.h"

namespace
{
// The rectangle is the one the shell gives a page when the window has room for it: 840 by 500 at
// 110, 160, here at scale 1. The pixel positions expected further down, such as the mix page's
// column edges, are stated for this placement.
template <typename Page> void placeAsTheShellDoes (Page& page)
{
    page.setPanelBounds (1.0f, 110, 160, 840, 500);
}

// A click on a box's middle, its change message delivered.
void clickBox (QorCont& box)
{
    box.mouseDown (widgettest::mouseAt (box, box.getWidth() / 2, box.getHeight() / 2));
    // JUCE delivers change messages later, from the message loop, which does not run between two
    // lines of a test. Delivering by hand lets the page react to the box before the next
    // expectation is checked.
    box.dispatchPendingMessages();
}
} // namespace

// Drives one page at a time against the edit buffer. A test puts values into the buffer, lets the
// page read them, edits a box with change() or clickBox(), and compares what sentBy() caught with
// the message group() builds. Zones are counted from 0 in the code, so zone 3 is the fourth.
class SetupEditPages : public SetupPagesOnWire
{
protected:
    // Loads a setup of n zones (channels 1..n) whose zone 0 has the tempo word.
    void loadSetup (int n, int tempoWord = 12000)
    {
        // The tempo word has to be in the description before buildSetup runs, because the record
        // is made from the descriptions. The fatal assertion at the end leaves this helper, not
        // the test that called it, and it compiles because the helper returns void.
        auto descriptions = testutil::defaultZones (n);
        descriptions[0].tempoWord = tempoWord;
        buffer().loadRecord (testutil::buildSetup ("Pages", descriptions).record);
        ASSERT_EQ (buffer().indexZones(), n);
    }

    // Command 43 with a zone and a field number is also how setField addresses a zone value, so a
    // test can write a field and read back what the page made of it under the same numbers.
    int zoneField (int zone, int field) { return buffer().getParamByCommand (43, zone, field); }
};

//==============================================================================
// Zone page

TEST_F (SetupEditPages, ZonePageEditsTravelWithTheirGroupAndIndexForTheShownZone)
{
    Setp_Zone page (*hub);
    placeAsTheShellDoes (page);
    // The status goes into the buffer before setZone, which makes the page read the zone. A zone
    // other than 0 is used so that an edit sent to the wrong zone shows up in the message.
    setField (43, 3, 2, Setp_Zone::statusActive);
    page.setZone (3);
    // first, group and index are the address parts of the expected message, high and low its
    // value. A value travels as value + 8192, split into two seven-bit bytes: 5 gives 8197 = 64 x
    // 128 + 5, and -12 gives 8180 = 63 x 128 + 116. Values from -8192 to 8191 fit.
    const struct
    {
        Setp_Zone::Slot slot;
        int value, first, group, index, high, low;
    } cases[] = {
        { Setp_Zone::channel, 5, 5, 0, 1, 64, 5 },
        { Setp_Zone::programAssign, 300, 5, 0, 14, 66, 44 }, // 8492 = 66 x 128 + 44
        { Setp_Zone::transpose, -12, 5, 0, 18, 63, 116 },    // 8180
        { Setp_Zone::velocityCurve, 4, 5, 1, 4, 64, 4 },     // the velocity group
        { Setp_Zone::pitchBendDown, 7, 5, 0, 34, 64, 7 },
        { Setp_Zone::output, 2, 6, 1, 6, 64, 2 }, // kept in the common block
    };
    for (const auto& c : cases)
        EXPECT_EQ (sentBy ([&] { change (page.getControl (c.slot), c.value); }),
                   group (c.first, 3, c.group, 0, c.index, c.high, c.low))
            << page.getControl (c.slot).getLabel();
    // The buffer keeps each value sent, so the page reads it back until the instrument answers.
    EXPECT_EQ (zoneField (3, 3), 5) << "channel of zone 4";
    // Message indexes and buffer fields are numbered separately: Program Assign leaves as index 14
    // but is kept in field 93, Transpose as 18 in field 21, Pitch Bend Down as 34 in field 95. A
    // change to one numbering must not be carried over to the other.
    EXPECT_EQ (zoneField (3, 93), 300) << "Program Assign";
    EXPECT_EQ (zoneField (3, 21), -12) << "Transpose";
    EXPECT_EQ (zoneField (3, 95), 7) << "Pitch Bend Down";
}

TEST_F (SetupEditPages, ZonePageShowsOnlyStatusForAMutedZoneAndTheVelocityBoxesByMode)
{
    Setp_Zone page (*hub);
    placeAsTheShellDoes (page);
    // The three fields are written before setZone so that the page meets them together on its
    // first read: the mute decides what is visible, while the channel and the velocity mode are
    // still taken over by boxes that stay hidden.
    setField (43, 1, 2, 1);  // muted
    setField (43, 1, 3, 0);  // a zero channel
    setField (43, 1, 37, 1); // velocity mode 1
    page.setZone (1);
    EXPECT_FALSE (page.isZoneActive());
    EXPECT_TRUE (page.getControl (Setp_Zone::status).isVisible());
    // Status is slot 0, so the loop starts behind it. It has to stay visible on a muted zone,
    // being the control that brings the others back.
    for (int slot = 1; slot < Setp_Zone::numSlots; ++slot)
        EXPECT_FALSE (page.controls[slot]->isVisible()) << slot;
    EXPECT_FALSE (page.getKeyRangeView().isVisible());
    EXPECT_EQ (page.getControl (Setp_Zone::channel).getValue(), 1)
        << "a zero channel shows as the range's end";

    // A click steps Status from Muted to Active: every control comes back, velocity mode 1 shows the
    // unlabelled box instead of Scale, Offset and Curve.
    clickBox (page.getControl (Setp_Zone::status));
    EXPECT_TRUE (page.isZoneActive());
    EXPECT_TRUE (page.getControl (Setp_Zone::volume).isVisible());
    EXPECT_TRUE (page.getControl (Setp_Zone::velocityModeValue).isVisible());
    for (auto s : { Setp_Zone::velocityScale, Setp_Zone::velocityOffset, Setp_Zone::velocityCurve })
        EXPECT_FALSE (page.getControl (s).isVisible()) << s;

    // The velocity boxes depend on the mode alone once the zone is active: mode 1 shows the single
    // value box, mode 0 the Scale, Offset and Curve boxes. The change has to swap them at once,
    // without another setZone.
    change (page.getControl (Setp_Zone::velocityMode), 0);
    EXPECT_FALSE (page.getControl (Setp_Zone::velocityModeValue).isVisible());
    for (auto s : { Setp_Zone::velocityScale, Setp_Zone::velocityOffset, Setp_Zone::velocityCurve })
        EXPECT_TRUE (page.getControl (s).isVisible()) << s;
}

TEST_F (SetupEditPages, ZonePageKeepsTheRangesInOrderAndSendsBothEndsInAnOrderTheInstrumentCanHold)
{
    Setp_Zone page (*hub);
    placeAsTheShellDoes (page);
    setField (43, 0, 2, Setp_Zone::statusActive);
    setField (43, 0, 17, 40); // key low
    setField (43, 0, 18, 60); // key high
    setField (43, 0, 34, 10); // velocity low
    setField (43, 0, 35, 90); // velocity high
    page.setZone (0);
    auto& keyLow = page.getControl (Setp_Zone::keyLow);
    auto& keyHigh = page.getControl (Setp_Zone::keyHigh);
    auto& low = page.getControl (Setp_Zone::velocityLow);
    auto& high = page.getControl (Setp_Zone::velocityHigh);

    // Low past High pulls High along, and High goes first: the instrument never holds 72 above 60.
    EXPECT_EQ (sentBy ([&] { change (keyLow, 72); }),
               joined ({ group (5, 0, 0, 0, 16, 64, 72), group (5, 0, 0, 0, 15, 64, 72) }));
    // The two ends of the key range may meet, so Low at 72 leaves a range of one key, 72 to 72.
    // The velocity range below follows a stricter rule: its ends stay at least one apart.
    EXPECT_EQ (keyHigh.getValue(), 72);
    EXPECT_EQ (page.getKeyRangeView().lowKey, 72);
    EXPECT_EQ (page.getKeyRangeView().highKey, 72);

    // Velocity Low past High pulls High along, above it, and High goes first.
    EXPECT_EQ (sentBy ([&] { change (low, 100); }),
               joined ({ group (5, 0, 1, 0, 3, 64, 101), group (5, 0, 1, 0, 2, 64, 100) }));
    EXPECT_EQ (high.getValue(), 101) << "Velocity High stays above Low";
    // The messages are caught and dropped here, since this step is about the limit. With 127 as
    // the top value and High required above Low, a request for 127 is held at 126.
    sentBy ([&] { change (low, 127); });
    EXPECT_EQ (low.getValue(), 126) << "the most Low can be";
    EXPECT_EQ (high.getValue(), 127);
    EXPECT_EQ (page.getVelocityRangeBar().rangeStart, 126);
    EXPECT_EQ (page.getVelocityRangeBar().rangeEnd, 127);

    // A drag on the key strip moves both ends and sends both.
    auto& strip = page.getKeyRangeView();
    const auto sent = sentBy (
        [&]
        {
            strip.setKeyRange (20, 30);
            strip.sendChangeMessage();
            // The strip's message reaches the page first. The two boxes are then given their turn
            // inside the same capture, so that anything the page queues on them while following
            // the strip is counted too.
            strip.dispatchPendingMessages();
            keyLow.dispatchPendingMessages();
            keyHigh.dispatchPendingMessages();
        });
    // The range moves down from 72..72 to 20..30, so Low (index 15) goes first: the instrument
    // passes through 20..72. High first would leave it with 72 above 30, the reverse of the upward
    // move tested above.
    EXPECT_EQ (sent, joined ({ group (5, 0, 0, 0, 15, 64, 20), group (5, 0, 0, 0, 16, 64, 30) }));
}

TEST_F (SetupEditPages, ZonePageHandsPickerAndDataEntryWordsToTheShellOnly)
{
    Setp_Zone page (*hub);
    placeAsTheShellDoes (page);
    setField (43, 0, 2, Setp_Zone::statusActive);
    page.setZone (0);
    testutil::ChangeCounter toShell (page);
    auto& assign = page.getControl (Setp_Zone::programAssign);
    // The value-changed event is posted ahead of the click to show that it stays with the page:
    // the one word expected in the queue is the 19 from the click.
    assign.postEvent (QorCont::kindValueChanged, 0, 4);
    clickBox (assign); // 8192 values: the data-entry panel
    // Two deliveries are needed. clickBox passed the box's message to the page, and this one
    // passes the page's own message to its listener, where the counter stands in the shell's
    // place.
    page.dispatchPendingMessages();
    ASSERT_EQ (page.events.size(), 1);
    EXPECT_EQ (getEventWordCode (page.events[0]), 19);
    EXPECT_EQ (page.getDataEntryControl(), &assign);
    EXPECT_EQ (toShell.count, 1);
}

TEST_F (SetupEditPages, TheZonePagePicture)
{
    setField (43, 0, 2, Setp_Zone::statusActive);
    Setp_Zone page (*hub);
    placeAsTheShellDoes (page);
    page.setZone (0);
    const auto image = picture (page);
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "setup_zone_page.png").existsAsFile());

    const juce::Colour plain (hub->getLook().headerColour);
    const auto frame = Setp_Zone::volumeFrame();
    EXPECT_EQ (image.getPixelAt (frame.getCentreX(), frame.getY() - 6), plain) << "above the frame";
    EXPECT_GT (image.getPixelAt (frame.getCentreX(), frame.getY()).getBrightness(), plain.getBrightness())
        << "the frame around Volume and Pan of an active zone";
    // The page draws the labels above the controls whose label it owns.
    const auto label = page.getControl (Setp_Zone::noteMap).getBounds().translated (0, -16).withHeight (12);
    // The strip searched is 12 high and starts 16 above the box, so it ends 4 above it. One bright
    // pixel is enough, because the exact pixels of the text depend on the font rendering.
    bool bright = false;
    for (int y = label.getY(); y < label.getBottom(); ++y)
        for (int x = label.getX(); x < label.getRight(); ++x)
            bright = bright || image.getPixelAt (x, y).getBrightness() > 0.6f;
    EXPECT_TRUE (bright) << "\"Note Map\" above its box";
}

//==============================================================================
// Common page

TEST_F (SetupEditPages, CommonPageReadsTheTempoWordAndShowsTheTempoOnlyForTheInternalClock)
{
    const struct
    {
        // The word holds the tempo times 100 plus the fraction: 12050 is 120 and 50. For 1250 the
        // tempo part is 12, so the box shows its lowest value, 20, while the fraction is still
        // read as 50.
        int word, tempo, fraction;
        bool internal;
    } cases[] = {
        { 12050, 120, 50, true },
        { 1250, 20, 50, false }, // 12 bpm is below the range: the external clock
        { 0, 20, 0, false },
    };
    for (const auto& c : cases)
    {
        loadSetup (4, c.word);
        Setp_Common page (*hub);
        placeAsTheShellDoes (page);
        page.refresh();
        EXPECT_EQ (page.getControl (Setp_Common::tempo).getValue(), c.tempo) << c.word;
        EXPECT_EQ (page.getControl (Setp_Common::fraction).getValue(), c.fraction) << c.word;
        EXPECT_EQ (page.getControl (Setp_Common::clockSource).getValueText(),
                   c.internal ? "Internal" : "External");
        EXPECT_EQ (page.getControl (Setp_Common::tempo).isVisible(), c.internal) << c.word;
        EXPECT_EQ (page.getControl (Setp_Common::fraction).isVisible(), c.internal) << c.word;
        EXPECT_FALSE (page.getControl (Setp_Common::mutes).isVisible());
    }
}

TEST_F (SetupEditPages, CommonPageSendsItsValuesAndTheClockThroughTheTempoAddress)
{
    loadSetup (4, 12050);
    Setp_Common page (*hub);
    placeAsTheShellDoes (page);
    page.refresh();
    EXPECT_EQ (sentBy ([&] { change (page.getControl (Setp_Common::auxFxChannel), 3); }),
               group (4, 0, 0, 0, 9, 64, 3));

    auto& clock = page.getControl (Setp_Common::clockSource);
    EXPECT_EQ (sentBy ([&] { change (clock, 1); }), group (5, 0, 5, 0, 24, 64, 0)) << "External is tempo 0";
    EXPECT_FALSE (page.getControl (Setp_Common::tempo).isVisible());
    // The expectation follows the same fallback as the page: a master tempo of 0 becomes 120. The
    // message carries whole beats, not the word times 100, and 120 goes out as 8312 = 64 x 128 +
    // 120. The low byte equals the tempo up to 127.
    const int master = hub->getRoot().master->getTempo();
    const int expected = master == 0 ? 120 : master;
    EXPECT_EQ (sentBy ([&] { change (clock, 0); }), group (5, 0, 5, 0, 24, 64, expected))
        << "Internal is the master tempo";
    EXPECT_TRUE (page.getControl (Setp_Common::tempo).isVisible());

    // Two values step, sixteen ask for the data-entry panel.
    clickBox (clock);
    // The clock was Internal (0) after the last change, so one click steps it to External (1). A
    // box that steps by itself leaves nothing in the queue for the shell.
    EXPECT_EQ (clock.getValue(), 1);
    EXPECT_TRUE (page.events.isEmpty());
    clickBox (page.getControl (Setp_Common::auxFxChannel));
    ASSERT_EQ (page.events.size(), 1);
    EXPECT_EQ (page.getDataEntryControl(), &page.getControl (Setp_Common::auxFxChannel));

    // A click on the page shows the edit buffer again.
    page.mouseDown (widgettest::mouseAt (page, 700, 400));
    EXPECT_EQ (page.getControl (Setp_Common::auxFxChannel).getValue(), buffer().getParamByCommand (3, 0, 22));
}

//==============================================================================
// Multi FX page

TEST_F (SetupEditPages, FxPageEditsTravelAsCommonValuesOfTheirChannelAndBus)
{
    // Sixteen zones are loaded because the page shows channels by the zone count, and the send
    // edited below belongs to channel index 9. In the expected messages the fourth argument is
    // that channel.
    loadSetup (16);
    Setp_FX page (*hub);
    placeAsTheShellDoes (page);
    page.refresh();
    EXPECT_EQ (sentBy ([&] { change (page.getAllocation (0), 2); }), group (6, 0, 1, 0, 0, 64, 2));
    EXPECT_EQ (sentBy ([&] { change (page.getSend (1, 9), 50); }), group (6, 0, 1, 9, 3, 64, 50));
    EXPECT_EQ (sentBy ([&] { change (page.getBusControl (0, Setp_FX::busOverride), 1); }),
               group (6, 0, 0, 0, 2, 64, 1));
    // Chain 8192 is beyond what the message carries: it leaves as the highest value, never as 0.
    EXPECT_EQ (sentBy ([&] { change (page.getBusControl (1, Setp_FX::busChain), 8192); }),
               group (6, 0, 0, 0, 1, 127, 127));

    change (page.getSend (0, 2), -1);
    EXPECT_EQ (page.getSend (0, 2).getValueText(), "PRG");
    page.getBusControl (0, Setp_FX::busChain).setValue (0);
    EXPECT_EQ (page.getBusControl (0, Setp_FX::busChain).getValueText(), "NONE");
}

TEST_F (SetupEditPages, FxPageShowsTheChannelsOfTheZoneCountEightAtATime)
{
    const struct
    {
        int zones, shown;
        bool switchShown;
    } cases[] = { { 4, 4, false }, { 7, 7, false }, { 8, 8, true }, { 16, 8, true } };
    for (const auto& c : cases)
    {
        loadSetup (c.zones);
        Setp_FX page (*hub);
        placeAsTheShellDoes (page);
        int onPage = 0;
        // A channel can be off the page in two ways, made invisible or moved to a negative x, so
        // both are checked. The switch appears from eight zones on, although eight channels still
        // fit on the first half.
        for (int n = 0; n < Setp_FX::numChannels; ++n)
            if (page.getAllocation (n).isVisible() && page.getAllocation (n).getX() >= 0)
            {
                ++onPage;
                EXPECT_LT (n, 8) << c.zones << " zones: channels 1-8 first";
            }
        EXPECT_EQ (onPage, c.shown) << c.zones;
        EXPECT_EQ (page.getHalfSwitch().isVisible(), c.switchShown) << c.zones;
    }

    // With 16 zones the switch shows channels 9-16 in the same columns, and back.
    Setp_FX page (*hub);
    // The buffer still holds the 16 zones of the last row above, and the steps below need them; a
    // row added after it would change what this page shows.
    placeAsTheShellDoes (page);
    page.getHalfSwitch().pressAt (10, 10);
    page.getHalfSwitch().dispatchPendingMessages();
    EXPECT_EQ (page.getChannelHalf(), 1);
    EXPECT_EQ (page.getAllocation (8).getX(), Setp_FX::left);
    // Channel index 15 lies in column 15 - 8 = 7 of the second half. A send box starts 4 to the
    // left of its column's allocation box.
    EXPECT_EQ (page.getSend (1, 15).getX(), Setp_FX::left + 7 * Setp_FX::columnStep - 4);
    EXPECT_EQ (page.getAllocation (0).getX(), Setp_FX::hiddenX);
    page.getHalfSwitch().pressAt (10, 10);
    page.getHalfSwitch().dispatchPendingMessages();
    EXPECT_EQ (page.getAllocation (0).getX(), Setp_FX::left);
    EXPECT_EQ (page.getAllocation (8).getX(), Setp_FX::hiddenX);
}

//==============================================================================
// Mix page

TEST_F (SetupEditPages, MixPageSendsAnEditAndWritesItIntoTheBuffer)
{
    Setp_Mix page (*hub);
    placeAsTheShellDoes (page);
    setField (43, 2, 2, Setp_Mix::statusActive);
    page.refresh();
    EXPECT_EQ (sentBy ([&] { change (page.getControl (Setp_Mix::volumeList, 2), 100); }),
               group (5, 2, 0, 0, 23, 64, 100));
    // The page writes the buffer itself, without waiting for an answer. Volume leaves as index 23
    // and is kept in field 26.
    EXPECT_EQ (zoneField (2, 26), 100);
    EXPECT_EQ (sentBy ([&] { change (page.getControl (Setp_Mix::transposeList, 0), -12); }),
               group (5, 0, 0, 0, 18, 63, 116));
    EXPECT_EQ (zoneField (0, 21), -12);
}

TEST_F (SetupEditPages, MixPageHidesAMutedColumnAndNeverWritesAZoneTheSetupLacks)
{
    Setp_Mix page (*hub); // four zones: column 5 has no zone
    placeAsTheShellDoes (page);
    for (int z = 0; z < zones; ++z)
        setField (43, z, 2, Setp_Mix::statusActive);
    page.refresh();
    auto& status = page.getControl (Setp_Mix::statusList, 1);
    ASSERT_TRUE (page.getControl (Setp_Mix::volumeList, 1).isVisible());
    change (status, 1);
    for (auto l :
         { Setp_Mix::programAssignList, Setp_Mix::volumeList, Setp_Mix::panList, Setp_Mix::transposeList })
        EXPECT_FALSE (page.getControl (l, 1).isVisible()) << l;
    EXPECT_TRUE (status.isVisible());
    change (status, 2);
    EXPECT_TRUE (page.getControl (Setp_Mix::transposeList, 1).isVisible());

    for (int l = 0; l < Setp_Mix::numLists; ++l)
        EXPECT_FALSE (page.getControl ((Setp_Mix::List) l, 4).isVisible()) << "no zone 5, list " << l;
    // Copies taken before the edit are compared afterwards, both the whole record and the block
    // read for zone index 4. The edit is made on the hidden box directly, so the zone count has to
    // stop the write, not the box's visibility.
    const auto before = buffer().record;
    juce::MemoryBlock zoneBefore;
    buffer().getZoneBlock (4, zoneBefore);
    change (page.getControl (Setp_Mix::volumeList, 4), 77);
    juce::MemoryBlock zoneAfter;
    buffer().getZoneBlock (4, zoneAfter);
    EXPECT_EQ (zoneAfter, zoneBefore) << "a zone beyond the count is not written";
    EXPECT_EQ (buffer().record, before);
}

TEST_F (SetupEditPages, MixPageLaysOutFiveColumnsAndNamesTheDataEntryBox)
{
    Setp_Mix page (*hub);
    placeAsTheShellDoes (page);
    EXPECT_EQ (page.getColumnWidth(), 164);
    // Each left edge is 8 + 164 x column, so column 3 starts at 8 + 492 = 500.
    const int lefts[] = { 8, 172, 336, 500, 664 };
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (page.getControl (Setp_Mix::statusList, i).getX(), lefts[i] + 42);
        EXPECT_EQ (page.getControl (Setp_Mix::programAssignList, i).getX(), lefts[i] + 2)
            << "centred on its width before the first layout";
    }
    // Calling resized() directly runs the layout with unchanged bounds. The box is centred in its
    // column by width: (164 - 160) / 2 = 2 before, (164 - 154) / 2 = 5 after, which puts column 3
    // at 505.
    page.resized();
    EXPECT_EQ (page.getControl (Setp_Mix::programAssignList, 3).getX(), lefts[3] + 5) << "and on 154 after";

    setField (43, 3, 2, Setp_Mix::statusActive);
    page.refresh();
    auto& assign = page.getControl (Setp_Mix::programAssignList, 3);
    clickBox (assign);
    ASSERT_EQ (page.events.size(), 1);
    EXPECT_EQ (getEventWordCode (page.events[0]), 19);
    // The page names the box by list and column, and getDataEntryControl turns the pair back into
    // the control, so both must be set by the time the shell reads the word.
    EXPECT_EQ (page.entryList, (int) Setp_Mix::programAssignList);
    EXPECT_EQ (page.entryControl, 3);
    EXPECT_EQ (page.getDataEntryControl(), &assign);
}
