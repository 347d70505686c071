#include "TransferTestSupport.h"

#include "MIDI_Engine/HubEventWords.h"
#include "instrument/ProgBar.h"
#include "instrument/RecTrn.h"
#include "instrument/WT5Class.h"
#include "support/PictureSheet.h"
#include "widgets/WidgetTestSupport.h"

using testutil::Bytes;
using testutil::SimulatedTransfer;

namespace
{
Bytes pattern (int size, int seed)
{
    Bytes b ((size_t) size);
    for (int i = 0; i < size; ++i)
        b[(size_t) i] = (juce::uint8) ((i * 5 + seed * 17) & 0x7F);
    return b;
}

// The name as a received object carries it: 20 characters, blanks after the text.
juce::String padded (const juce::String& name)
{
    return name.paddedRight (' ', 20);
}

// Counts the clicks a button reports to it.
struct ClickCounter : public gvtbutListener
{
    void buttonClicked (GvtBut*, int) override { ++clicks; }
    int clicks = 0;
};

// Every width the progress fill takes, in order.
struct FillWidths : public juce::ComponentListener
{
    explicit FillWidths (juce::Component& fill)
        : component (fill)
    {
        component.addComponentListener (this);
    }
    ~FillWidths() override { component.removeComponentListener (this); }
    void componentMovedOrResized (juce::Component& c, bool, bool) override
    {
        if (widths.empty() || widths.back() != c.getWidth())
            widths.push_back (c.getWidth());
    }
    juce::Component& component;
    std::vector<int> widths;
};
} // namespace

TEST (ProgBarFill, WidthFollowsTheNumberWithinTheRange)
{
    struct Case
    {
        int number, from, to, width;
    };
    const Case cases[] = {
        { 15, 10, 20, 192 },       // halfway
        { 10, 10, 20, 0 },         // the first number
        { 20, 10, 20, 384 },       // the last number
        { 0, 10, 20, 1 },          // before the range
        { 10, 10, 10, 0 },         // a range of one number: no division
        { 0, 10, 10, 0 },          //
        { 21, 10, 20, 384 },       // past the last number the fill stays inside the track
        { 8191, 4096, 8191, 384 }, //
        { 4097, 4096, 8191, 0 },   // 384 / 4095 per number, truncated
        { 4107, 4096, 8191, 1 },   //
        { 2000000000, -2000000000, -1999999999, 384 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ProgBar::fillWidth (c.number, c.from, c.to), c.width)
            << c.number << " in " << c.from << ".." << c.to;
}

// The transfer dialog and the receive chooser over the hub, as the program runs a transfer.
class TransferDialog : public HubOverTransfer
{
protected:
    void TearDown() override
    {
        chooser.reset();
        dialog.reset();
        HubOverTransfer::TearDown();
    }

    // A dialog as the chooser opens it, receive direction, with a counter on CANCEL's listeners.
    ProgBar& openDialog (int type, int direction = BulkReceiveSequence::directionReceive)
    {
        dialog = std::make_unique<ProgBar> (*hub, 1024, 704);
        dialog->setFillWidth (1);
        dialog->getCancelButton().addListener (&endReports);
        dialog->startTransfer (type, direction, 1, 0);
        return *dialog;
    }

    void setRange (int from, int to)
    {
        dialog->getFromField().setText (juce::String (from));
        dialog->getToField().setText (juce::String (to));
    }

    Bytes stored (int type, int number)
    {
        return testutil::toVector (hub->getRoot().getBankCore (type)->getObjectAfterName (number));
    }

    RecTrn& openChooser (int direction)
    {
        chooser = std::make_unique<RecTrn> (*hub);
        chooser->showPanel (1024, 704, direction);
        return *chooser;
    }

    // The chooser's Programs button opens the dialog, and START receives the programs of the range;
    // null when no dialog opened.
    ProgBar* startReceivingPrograms (int from, int to)
    {
        openChooser (BulkReceiveSequence::directionReceive).getButton (2).notifyListeners();
        auto* d = chooser->getTransferDialog();
        if (d == nullptr)
            return nullptr;
        d->getFromField().setText (juce::String (from));
        d->getToField().setText (juce::String (to));
        d->getStartButton().notifyListeners();
        return d;
    }

    // Lets a quiet window pass once nothing is left on the way, so that what it shows is that
    // nothing more comes: a note from the instrument goes behind its earlier answers, so once the
    // hub has handled it every answer has been handled and every request an answer brought has
    // been sent; after the window a controller from the hub goes behind everything it sent, so
    // once the instrument has it the log holds all of that.
    void quietWindow (int ms)
    {
        instrument->send ({ 0x9F, markerNote, 1 });
        bool noteHandled = false;
        ASSERT_TRUE (testutil::pumpUntil (
            [&]
            {
                for (auto word : hub->takeShortEvents())
                    noteHandled = noteHandled || (getShortEventStatus (word) == ShortEventCode::noteOn &&
                                                  getShortEventData1 (word) == markerNote);
                return noteHandled;
            }));
        testutil::pumpFor (ms);
        everythingSentArrived();
    }

    // Waits until everything the hub has sent so far has reached the instrument.
    void everythingSentArrived() { ASSERT_TRUE (wire::untilSentArrived (*hub, *instrument)); }

    static constexpr int markerNote = 127;

    std::unique_ptr<ProgBar> dialog;
    std::unique_ptr<RecTrn> chooser;
    ClickCounter endReports;
};

TEST_F (TransferDialog, PreparingShowsTitleRangeAndAnEmptyStatus)
{
    struct Case
    {
        int type, direction;
        juce::String title;
        bool rangeShown;
        const char* from;
    };
    const Case cases[] = {
        { 138, BulkReceiveSequence::directionReceive, "Receive Programs", true, "4096" },
        { 133, BulkReceiveSequence::directionReceive, "Receive Key Maps", true, "4096" },
        { 156, BulkReceiveSequence::directionReceive, "Receive FX Chains", true, "4096" },
        // "All Objects" starts with programs; its range begins at 0 and is clamped at START.
        { 999, BulkReceiveSequence::directionReceive, "Receive Programs", false, "0" },
        { 138, BulkReceiveSequence::directionTransmit, "Transmit Programs", true, "4096" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        SCOPED_TRACE (c.title);
        auto& d = openDialog (c.type, c.direction);
        EXPECT_EQ (d.getTitleLabel().getText(), c.title);
        EXPECT_EQ (d.getFromField().getText().toStdString(), c.from);
        EXPECT_EQ (d.getToField().getText().toStdString(), "8191");
        EXPECT_EQ (d.getStatusLabel().getText().toStdString(), "");
        // Nothing asked yet (number 0): before the range, or at its start for "All Objects".
        EXPECT_EQ (d.getFillWidth(), c.type == 999 ? 0 : 1);
        EXPECT_EQ (d.getFromField().isVisible(), c.rangeShown);
        EXPECT_EQ (d.getToLabel().isVisible(), c.rangeShown);
        EXPECT_TRUE (d.getStartButton().isVisible());
        EXPECT_TRUE (d.getCancelButton().isVisible());
        EXPECT_EQ (d.getBounds(), juce::Rectangle<int> (0, 0, 1024, 704));
    }
    EXPECT_TRUE (opened().empty());

    // The write dialog's single object: no fields, no buttons.
    dialog = std::make_unique<ProgBar> (*hub, 300, 50);
    dialog->startTransfer (138, BulkReceiveSequence::directionReceive, 1, 1);
    for (juce::Component* c :
         { (juce::Component*) &dialog->getFromField(), (juce::Component*) &dialog->getToField(),
           (juce::Component*) &dialog->getFromLabel(), (juce::Component*) &dialog->getToLabel(),
           (juce::Component*) &dialog->getStartButton(), (juce::Component*) &dialog->getCancelButton() })
        EXPECT_FALSE (c->isVisible());
}

TEST_F (TransferDialog, StartHidesItselfPutsCancelInItsPlaceAndClampsTheRange)
{
    struct Case
    {
        juce::String from, to;
        int first, last;
    };
    const Case cases[] = { { "9000", "9000", 8190, 8191 },
                           { "abc", "", 1, 1 },
                           { "4100", "4098", 4098, 4100 } }; // typed backwards: taken in order
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.from + ".." + c.to);
        const auto openedBefore = opened().size();
        auto& d = openDialog (138);
        d.getFromField().setText (c.from);
        d.getToField().setText (c.to);
        d.getStartButton().notifyListeners();
        EXPECT_EQ (d.getFromField().getText(), juce::String (c.first));
        EXPECT_EQ (d.getToField().getText(), juce::String (c.last));
        EXPECT_FALSE (d.getFromField().isEnabled());
        EXPECT_FALSE (d.getToField().isEnabled());
        EXPECT_FALSE (d.getStartButton().isVisible());
        EXPECT_EQ (d.getCancelButton().getBounds(), juce::Rectangle<int> (690, 340, 90, 30));

        // A second press of the hidden START, once the first object was asked for, starts nothing
        // more: every number of the range is asked for once, and the transfer ends once.
        const auto endsBefore = endReports.clicks;
        ASSERT_TRUE (testutil::pumpUntil ([&] { return opened().size() > openedBefore; }));
        d.getStartButton().notifyListeners();
        ASSERT_TRUE (testutil::pumpUntil ([&] { return endReports.clicks > endsBefore; }));
        quietWindow (100);
        std::vector<int> expected;
        for (int n = c.first; n <= c.last; ++n)
            expected.push_back (n);
        const auto all = opened();
        EXPECT_EQ (std::vector<int> (all.begin() + (std::ptrdiff_t) openedBefore, all.end()), expected);
        EXPECT_EQ (endReports.clicks, endsBefore + 1);
    }
}

TEST_F (TransferDialog, StartInTheTransmitDirectionDoesNothing)
{
    auto& d = openDialog (138, BulkReceiveSequence::directionTransmit);
    d.getStartButton().notifyListeners();
    quietWindow (100);
    EXPECT_TRUE (instrument->getTransferRequests().empty());
    EXPECT_EQ (d.getTitleLabel().getText(), "Transmit Programs");
    EXPECT_TRUE (d.getStartButton().isVisible());
    EXPECT_TRUE (d.getFromField().isEnabled());
}

TEST_F (TransferDialog, ReceivesObjectsIntoTheBanksAndReportsTheEndThroughCancel)
{
    instrument->setObject (138, 4096, "Grand", pattern (300, 1));
    instrument->setObject (138, 4097, "Strings", pattern (2500, 2));
    instrument->setObject (138, 4099, "Organ", pattern (40, 3));
    // 4098 and the last number, 4100, are missing: Nack with reason 3.
    auto& bank = *hub->getRoot().getBankCore (138);

    auto& d = openDialog (138);
    FillWidths fill (d.getProgressFill());
    setRange (4096, 4100);
    d.getStartButton().notifyListeners();
    ASSERT_TRUE (testutil::pumpUntil ([this] { return endReports.clicks > 0; }));

    EXPECT_EQ (opened(), (std::vector<int>{ 4096, 4097, 4098, 4099, 4100 }));
    EXPECT_EQ (stored (138, 4096), pattern (300, 1));
    EXPECT_EQ (stored (138, 4097), pattern (2500, 2));
    EXPECT_EQ (stored (138, 4099), pattern (40, 3));
    EXPECT_EQ (bank.getName (4097).trimEnd(), "Strings");
    EXPECT_EQ (bank.getSize (4098), 0);
    EXPECT_EQ (endReports.clicks, 1);
    EXPECT_FALSE (hub->getRoot().fifo->transferActive);

    // 384 / 4 pixels per number; the missing last number is checked like the others.
    EXPECT_EQ (fill.widths, (std::vector<int>{ 0, 96, 192, 288, 384 }));
    EXPECT_EQ (d.getStatusLabel().getText(), "Checking...  ID#: 4100");
}

TEST_F (TransferDialog, ANameWalkShowsEachNameAndNeitherStoresNorRemoves)
{
    instrument->setObject (138, 4096, "Grand", pattern (300, 1));
    instrument->setObject (138, 4098, "Organ", pattern (40, 3));
    // 4097 is held here but not on the instrument ("Nack" 3): asking for names must not empty it.
    auto& bank = *hub->getRoot().getBankCore (138);
    const auto local = testutil::bytes ({ 1, 2, 3, 4 });
    ASSERT_TRUE (bank.replaceObjectFromParts (4097, local, testutil::bytes ({ 'L', 'o', 'c', 'a', 'l' })));
    const auto before4096 = stored (138, 4096);
    const auto before4097 = stored (138, 4097);

    auto& d = openDialog (138);
    FillWidths fill (d.getProgressFill());
    d.beginNameRange (138, 4096, 4098);
    EXPECT_FALSE (d.getStartButton().isVisible());
    ASSERT_TRUE (testutil::pumpUntil ([this] { return endReports.clicks > 0; }));

    EXPECT_EQ (opened(), (std::vector<int>{ 4096, 4097, 4098 })) << "every number, not only the first";
    for (const auto& m : instrument->getTransferRequests())
        EXPECT_FALSE (SimulatedTransfer::isDump (m)) << "names only: no data asked for";
    EXPECT_EQ (stored (138, 4096), before4096);
    EXPECT_EQ (stored (138, 4097), before4097);
    EXPECT_EQ (d.getStatusLabel().getText(), "Receiving ID#: 4098 " + padded ("Organ"));
    EXPECT_EQ (fill.widths.back(), ProgBar::barWidth);
    EXPECT_EQ (endReports.clicks, 1);
    EXPECT_EQ (hub->getRoot().fifo->transferMode, FIFO_Class::modeGetBankNames);
    EXPECT_FALSE (hub->getRoot().fifo->transferActive);

    // The range is kept inside the bank, as START keeps it.
    ProgBar clamped (*hub, 1024, 704);
    clamped.beginNameRange (138, 9000, 9000);
    EXPECT_EQ (clamped.getFromField().getText(), "8190");
    EXPECT_EQ (clamped.getToField().getText(), "8191");
    clamped.cancelTransfer();
}

TEST_F (TransferDialog, StatusNamesTheObjectBeingReceived)
{
    instrument->setObject (138, 4096, "Grand", pattern (3000, 1));
    // The second piece never comes: the dialog keeps showing the object.
    instrument->setTamper (
        [] (const Bytes& request, std::vector<Bytes> answers)
        {
            return SimulatedTransfer::isDump (request) && SimulatedTransfer::dumpOffset (request) > 0
                       ? std::vector<Bytes>{}
                       : answers;
        });
    auto& d = openDialog (138);
    setRange (4096, 4096);
    FillWidths fill (d.getProgressFill());
    d.getStartButton().notifyListeners();
    const auto receiving = "Receiving ID#: 4096 " + padded ("Grand");
    EXPECT_TRUE (testutil::pumpUntil ([&] { return d.getStatusLabel().getText() == receiving; }));
    quietWindow (100);
    EXPECT_EQ (d.getStatusLabel().getText(), receiving);
    // A range of one number: the fill stays empty.
    EXPECT_EQ (fill.widths, (std::vector<int>{ 0 }));
    EXPECT_EQ (endReports.clicks, 0);
}

TEST_F (TransferDialog, TheEndStatusCountsObjectsThatWereNotStored)
{
    instrument->setObject (156, 4096, "Short", pattern (100, 1));
    instrument->setObject (156, 4097, "Fine", pattern (100, 2));
    instrument->setTamper (
        [] (const Bytes& request, std::vector<Bytes> answers) -> std::vector<Bytes>
        {
            if (SimulatedTransfer::isDump (request) && SimulatedTransfer::numberOf (request) == 4096)
                return { SimulatedTransfer::loadWith (156, 4096, 0, 100, pattern (50, 1), 0) };
            return answers;
        });
    auto& d = openDialog (156);
    setRange (4096, 4097);
    d.getStartButton().notifyListeners();
    ASSERT_TRUE (testutil::pumpUntil ([this] { return endReports.clicks > 0; }));
    EXPECT_EQ (d.getStatusLabel().getText(), "Finished - 1 object not stored");
    EXPECT_EQ (hub->getRoot().getBankCore (156)->getSize (4096), 0);
    EXPECT_EQ (stored (156, 4097), pattern (100, 2));
}

TEST_F (TransferDialog, ChooserShowsOneButtonPerTypeAndReportsExit)
{
    struct Row
    {
        juce::String text;
        int id;
        juce::Rectangle<int> bounds;
        bool shown;
    };
    const Row rows[] = { { "EXIT", 1111, { 660, 240, 100, 30 }, true },
                         { "All Objects", 999, { 120, 40, 140, 30 }, false },
                         { "Programs", 138, { 120, 90, 140, 30 }, true },
                         { "Multi", 155, { 120, 140, 140, 30 }, true },
                         { "FX Chains", 156, { 120, 190, 140, 30 }, true },
                         { "Key Maps", 133, { 120, 240, 140, 30 }, true } };
    auto& panel = openChooser (BulkReceiveSequence::directionReceive);
    ASSERT_EQ (panel.getNumButtons(), 6);
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE (i);
        auto& b = panel.getButton (i);
        EXPECT_EQ (b.getText(), rows[i].text);
        EXPECT_EQ (b.getId(), rows[i].id);
        EXPECT_EQ (b.getBounds(), rows[i].bounds);
        EXPECT_EQ (b.isVisible(), rows[i].shown);
        EXPECT_EQ (b.getStyle(), GvtBut::flatKey);
        EXPECT_EQ (b.getFontHeight(), 16.0f);
    }
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 64, 1024, 704));
    EXPECT_EQ (panel.direction, BulkReceiveSequence::directionReceive);

    testutil::ChangeCounter changes (panel);
    panel.getButton (0).notifyListeners();
    EXPECT_EQ (panel.eventCode, RecTrn::exitCode);
    EXPECT_TRUE (testutil::pumpUntil ([&] { return changes.count == 1; }));
    EXPECT_EQ (panel.getTransferDialog(), nullptr);
}

TEST_F (TransferDialog, ChooserOpensTheDialogAndClosesIt200msAfterCancel)
{
    struct Case
    {
        int direction, buttonIndex;
        juce::String title;
    };
    const Case cases[] = { { BulkReceiveSequence::directionReceive, 4, "Receive FX Chains" },
                           { BulkReceiveSequence::directionTransmit, 2, "Transmit Programs" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        auto& panel = openChooser (c.direction);
        EXPECT_FALSE (hub->receiveMode);
        panel.getButton (c.buttonIndex).notifyListeners();

        auto* d = panel.getTransferDialog();
        ASSERT_NE (d, nullptr);
        EXPECT_TRUE (hub->receiveMode);
        EXPECT_TRUE (d->isVisible());
        EXPECT_TRUE (d->isCurrentlyModal());
        EXPECT_TRUE (d->isAlwaysOnTop());
        EXPECT_EQ (d->getParentComponent(), &panel);
        EXPECT_EQ (d->getBounds(), juce::Rectangle<int> (0, 0, 1024, 704));
        EXPECT_EQ (d->getTitleLabel().getText(), c.title);
        EXPECT_EQ (d->getFromField().getText(), "4096");
        EXPECT_EQ (d->getToField().getText(), "8191");
        EXPECT_EQ (d->getFillWidth(), 1);
        EXPECT_FALSE (panel.getButton (0).isVisible()) << "EXIT hidden while the dialog is open";

        d->getStartButton().notifyListeners(); // nothing in the transmit direction
        d->getCancelButton().notifyListeners();
        EXPECT_TRUE (panel.isTimerRunning());
        EXPECT_EQ (panel.getTimerInterval(), RecTrn::closeDelayMs);
        EXPECT_EQ (panel.getTransferDialog(), d) << "the dialog stays for 200 ms";
        EXPECT_EQ (hub->getRoot().fifo->transferId, 0);
        EXPECT_FALSE (hub->getRoot().fifo->transferActive);

        panel.timerCallback();
        EXPECT_FALSE (panel.isTimerRunning());
        EXPECT_EQ (panel.getTransferDialog(), nullptr);
        EXPECT_FALSE (hub->receiveMode);
        EXPECT_TRUE (panel.getButton (0).isVisible());
        EXPECT_TRUE (testutil::runPendingMessages());
    }
}

TEST_F (TransferDialog, CancelDuringATransferStopsAllTrafficAndKeepsWhatWasStored)
{
    for (int n = 4096; n <= 4100; ++n)
        instrument->setObject (138, n, "P" + juce::String (n), pattern (200, n));
    // 4098 is never answered: the transfer waits there.
    instrument->setTamper (
        [] (const Bytes& request, std::vector<Bytes> answers)
        { return SimulatedTransfer::numberOf (request) == 4098 ? std::vector<Bytes>{} : answers; });

    auto* d = startReceivingPrograms (4096, 4100);
    ASSERT_NE (d, nullptr);
    auto& panel = *chooser;
    ASSERT_TRUE (testutil::pumpUntil ([this] { return opened().size() == 3; }));
    quietWindow (100);
    EXPECT_EQ (opened().size(), 3u) << "the transfer waits for 4098";

    d->getCancelButton().notifyListeners();
    EXPECT_FALSE (hub->getRoot().fifo->transferActive);
    // The close delay is the test's to end (a slow machine must not close the dialog early).
    ASSERT_TRUE (panel.isTimerRunning());
    panel.stopTimer();
    everythingSentArrived();
    const auto before = instrument->getTransferRequests().size();
    // The answer comes late, within the 200 ms: it moves nothing.
    instrument->send (SimulatedTransfer::info (138, 4098, 200, "Late"));
    quietWindow (150);
    EXPECT_EQ (instrument->getTransferRequests().size(), before);
    EXPECT_EQ (panel.getTransferDialog(), d);

    panel.timerCallback();
    EXPECT_EQ (panel.getTransferDialog(), nullptr);
    EXPECT_FALSE (hub->receiveMode);
    EXPECT_EQ (stored (138, 4096), pattern (200, 4096));
    EXPECT_EQ (stored (138, 4097), pattern (200, 4097));
}

// CANCEL of a receive of a range while its request for an object is out ("Open Object", or a "Dump"
// of a piece): the object's answer is still owed, as a given-up read's, so that a later read of
// the object never takes it for its own and no write of it goes out before it came (GivenUpReads).
TEST_F (TransferDialog, CancelWithARequestOutLeavesItsAnswerOwed)
{
    struct Case
    {
        const char* what;
        bool (*unanswered) (const Bytes& request);
        Bytes late;
    };
    const Case cases[] = {
        { "Open Object out", &SimulatedTransfer::isOpenObject,
          SimulatedTransfer::info (138, 4097, 200, "Late") },
        { "a piece out", &SimulatedTransfer::isDump,
          SimulatedTransfer::load (138, 4097, 0, Bytes (200, 0x11)) },
    };
    auto& reads = hub->getRoot().fifo->givenUpReads;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        for (int n = 4096; n <= 4098; ++n)
            instrument->setObject (138, n, "P" + juce::String (n), pattern (200, n));
        instrument->setTamper (
            [&c] (const Bytes& request, std::vector<Bytes> answers)
            {
                return SimulatedTransfer::numberOf (request) == 4097 && c.unanswered (request)
                           ? std::vector<Bytes>{}
                           : answers;
            });
        const auto openedBefore = opened().size();
        auto* d = startReceivingPrograms (4096, 4098);
        ASSERT_NE (d, nullptr);
        auto& panel = *chooser;
        ASSERT_TRUE (testutil::pumpUntil ([&] { return opened().size() == openedBefore + 2; }));
        quietWindow (50);
        ASSERT_EQ (opened().size(), openedBefore + 2) << "the transfer waits for 4097";

        d->getCancelButton().notifyListeners();
        EXPECT_EQ (reads.owedAnswers (138, 4097), 1);
        EXPECT_TRUE (reads.owesAnswer (138, 4097));
        panel.stopTimer();
        instrument->send (c.late);
        ASSERT_TRUE (testutil::pumpUntil ([&reads] { return !reads.owesAnswer (138, 4097); }));
        panel.timerCallback();
        EXPECT_EQ (panel.getTransferDialog(), nullptr);
        instrument->setTamper ({});
        chooser.reset();
    }
}

TEST_F (TransferDialog, TheEndOfATransferClosesTheDialogLikeCancel)
{
    instrument->setObject (133, 4096, "Map", pattern (64, 9));
    auto& panel = openChooser (BulkReceiveSequence::directionReceive);
    panel.getButton (5).notifyListeners();
    auto* d = panel.getTransferDialog();
    ASSERT_NE (d, nullptr);
    EXPECT_EQ (d->getTitleLabel().getText(), "Receive Key Maps");
    d->getToField().setText ("4096");
    d->getStartButton().notifyListeners();
    ASSERT_TRUE (testutil::pumpUntil ([&] { return panel.isTimerRunning(); }));
    EXPECT_EQ (stored (133, 4096), pattern (64, 9));
    panel.timerCallback();
    EXPECT_EQ (panel.getTransferDialog(), nullptr);
    EXPECT_TRUE (panel.getButton (0).isVisible());
}

TEST_F (TransferDialog, PaintsTheChooserAndTheDialog)
{
    auto& panel = openChooser (BulkReceiveSequence::directionReceive);
    auto* p = &panel;
    const auto chooserImage = testutil::drawWithProgramLook ([p] { return widgettest::render (*p); });
    EXPECT_TRUE (testutil::writePictureToBuildFolder (chooserImage, "receive_chooser.png").existsAsFile());
    EXPECT_EQ (chooserImage.getPixelAt (20, 20), juce::Colour (RecTrn::backgroundColour));

    instrument->setObject (138, 4096, "Grand", pattern (3000, 1));
    instrument->setTamper (
        [] (const Bytes& request, std::vector<Bytes> answers)
        {
            return SimulatedTransfer::isDump (request) && SimulatedTransfer::dumpOffset (request) > 0
                       ? std::vector<Bytes>{}
                       : answers;
        });
    panel.getButton (2).notifyListeners();
    auto* d = panel.getTransferDialog();
    ASSERT_NE (d, nullptr);
    d->getToField().setText ("4100");
    d->getStartButton().notifyListeners();
    ASSERT_TRUE (
        testutil::pumpUntil ([d] { return d->getStatusLabel().getText().startsWith ("Receiving"); }));
    d->setFillWidth (ProgBar::fillWidth (4098, 4096, 4100)); // as it looks halfway

    const auto dialogImage = testutil::drawWithProgramLook ([p] { return widgettest::render (*p); });
    EXPECT_TRUE (testutil::writePictureToBuildFolder (dialogImage, "transfer_dialog.png").existsAsFile());
    const auto shaded =
        juce::Colour (RecTrn::backgroundColour).overlaidWith (juce::Colour (ProgBar::shadeColour));
    const auto pixel = dialogImage.getPixelAt (20, 400);
    EXPECT_NEAR (pixel.getRed(), shaded.getRed(), 2);
    EXPECT_NE (dialogImage.getPixelAt (ProgBar::barX + 100, ProgBar::barY + 12),
               dialogImage.getPixelAt (ProgBar::barX + 300, ProgBar::barY + 12))
        << "fill and track differ";
}

TEST_F (TransferDialog, UploadPreparationBuildsTheMessagesButHandsOutOnlyASingleOne)
{
    auto& d = openDialog (138, BulkReceiveSequence::directionTransmit);
    auto& bank = *hub->getRoot().getBankCore (138);
    bank.removeObjectBytes (4200);
    EXPECT_FALSE (d.prepareUpload (138, 4200)) << "empty object";
    EXPECT_FALSE (d.prepareUpload (151, 1)) << "no bank";

    Bytes record (20, ' ');
    record[0] = 'U';
    const auto data = pattern (2100, 4);
    record.insert (record.end(), data.begin(), data.end());
    ASSERT_TRUE (bank.replaceObject (4200, testutil::bytes (record)));

    // "New", three "Load" pieces of at most 1024 bytes and "Save": more than one message.
    EXPECT_FALSE (d.prepareUpload (138, 4200));
    EXPECT_EQ (d.uploadEnds.size(), 5);
    EXPECT_EQ (d.uploadEnds.getLast(), (int) d.uploadStream.getSize());
    EXPECT_EQ (d.uploadIndex, 1);
    juce::MemoryBlock message;
    EXPECT_FALSE (d.takeUploadMessage (message, 3));
    EXPECT_EQ (d.uploadIndex, 4);

    d.uploadEnds = { 6 };
    EXPECT_TRUE (d.takeUploadMessage (message, 0));
    EXPECT_EQ (message, juce::MemoryBlock (d.uploadStream.getData(), 6));
    EXPECT_TRUE (instrument->getTransferRequests().empty()) << "nothing is sent";
}

// The keyboard focus is the display's: the suite runs alone (its name ends in KeyboardFocus), since
// a window another test opens meanwhile on the same display would take the focus away.
class TransferDialogKeyboardFocus : public TransferDialog
{
};

TEST_F (TransferDialogKeyboardFocus, OnTheScreenTheDialogIsModalAndTakesTheKeyboardFocus)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    auto& panel = openChooser (BulkReceiveSequence::directionReceive);
    widgettest::OnDesktop window (panel);
    panel.getButton (3).notifyListeners();
    auto* d = panel.getTransferDialog();
    ASSERT_NE (d, nullptr);
    EXPECT_TRUE (d->isShowing());
    EXPECT_FALSE (d->isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_TRUE (panel.isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_TRUE (d->getFocusButton().hasKeyboardFocus (false));
    EXPECT_EQ (d->getTitleLabel().getText(), "Receive Multi");

    d->getCancelButton().notifyListeners();
    panel.timerCallback();
    EXPECT_FALSE (panel.isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_TRUE (panel.getButton (0).isShowing());
}
