// A receive in the desktop window over the simulated instrument, as the player runs it: MIDI, RECEIVE
// DATA, Programs, the range, START. The transfer dialog closes as soon as the receive ends, so the
// receive chooser then says what the receive stored and what it did not, until the next receive.

#include "ProgramLookWindow.h"
#include "TransferTampers.h"

#include "MIDI_Engine/MIDI_Setup.h"
#include "app/AppBar.h"
#include "instrument/GivenUpReads.h"
#include "instrument/ProgBar.h"
#include "instrument/RecTrn.h"
#include "instrument/WT5Class.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjSetupBankClass.h"
#include "objects/ObjectTypes.h"
#include "support/SetupRecordBuilder.h"
#include "support/SimulatedTransfer.h"

#include <atomic>
#include <memory>

using testutil::SimulatedTransfer;

namespace
{
constexpr int programType = ObjProgramBankClass::typeCode;
constexpr int setupType = ObjSetupBankClass::typeCode;
constexpr int programsButton = 2, multiButton = 3;

// The instrument's own programs: the data of each is what its slot holds there.
Bytes programData (int seed)
{
    Bytes b (300);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = (juce::uint8) ((i * 3 + (size_t) seed * 11) & 0x7F);
    return b;
}

// What comes of the instrument's answers on the way.
enum class Fault
{
    none,
    damaged, // every piece comes with a byte changed on the way, also when asked for again
    short_,  // every piece comes with less data than its size field says
};

SimulatedTransfer::Tamper tamperFor (Fault fault)
{
    return [fault] (const Bytes& request, std::vector<Bytes> answers)
    {
        if (!SimulatedTransfer::isDump (request))
            return answers;
        for (auto& answer : answers)
        {
            if (answer.size() < 22 || answer[6] != 0x01)
                continue;
            if (fault == Fault::damaged)
                answer[19] ^= 0x10; // a data byte changed; the checksum is still the one sent
            else if (fault == Fault::short_)
            {
                const int type = SimulatedTransfer::typeOf (answer);
                const int number = SimulatedTransfer::numberOf (answer);
                const int size = SimulatedTransfer::dumpSize (request);
                answer = SimulatedTransfer::loadWith (type, number, 0, size, Bytes ((size_t) size / 2, 1), 0);
            }
        }
        return answers;
    };
}
} // namespace

class ReceiveResultWindow : public ProgramLookWindowTest<SimulatedTransfer>
{
protected:
    void beforeWindow() override
    {
        // Received before: 4096 and 4097 hold programs in the bank the program loads at start.
        writeBankFile (MidiCntrState::getProgramCacheFile(), programType,
                       { { 4096, heldBefore4096 }, { 4097, heldBefore4097 } }, 8192);
    }

    ObjBankCore& programs() { return *hub().getBankCore (programType); }

    // MIDI in the top bar, then RECEIVE DATA on the MIDI set-up page.
    RecTrn& openChooser()
    {
        click (*main().getAppBar()->getTab (AppBar::midiTab));
        auto* page = main().getMidiSetup();
        EXPECT_NE (page, nullptr);
        click (page->getReceiveButton());
        auto* chooser = main().getRecTrn();
        EXPECT_NE (chooser, nullptr);
        EXPECT_TRUE (chooser->isShowing());
        return *chooser;
    }

    // Programs, the range typed into From and To, START; returns once the dialog has closed.
    void receivePrograms (RecTrn& chooser, int from, int to)
    {
        ProgBar& dialog = openProgramsDialog (chooser);
        dialog.getFromField().setText (juce::String (from));
        dialog.getToField().setText (juce::String (to));
        click (dialog.getStartButton());
        ASSERT_TRUE (testutil::pumpUntil ([&chooser] { return chooser.getTransferDialog() == nullptr; }));
        settle();
    }

    ProgBar& openProgramsDialog (RecTrn& chooser) { return openDialog (chooser, programsButton); }

    ProgBar& openDialog (RecTrn& chooser, int typeButton)
    {
        click (chooser.getButton (typeButton));
        auto* dialog = chooser.getTransferDialog();
        EXPECT_NE (dialog, nullptr);
        EXPECT_TRUE (dialog->isShowing());
        return *dialog;
    }

    // What the chooser's page shows in words, blanks left out (they draw nothing), and every glyph of
    // it lies on the page, clear of the buttons.
    juce::String shownOn (RecTrn& chooser)
    {
        chooser.repaint();
        settle();
        const auto glyphs =
            drawn::glyphsOf (chooser.getLocalBounds(), [&chooser] (juce::Graphics& g) { chooser.paint (g); });
        EXPECT_TRUE (drawn::outside (glyphs, chooser.getLocalBounds()).empty());
        for (int i = 0; i < chooser.getNumButtons(); ++i)
            if (chooser.getButton (i).isVisible())
                for (const auto& glyph : glyphs)
                    EXPECT_FALSE (glyph.box.intersects (chooser.getButton (i).getBounds().toFloat()))
                        << "under " << chooser.getButton (i).getText();
        return drawn::textOf (glyphs);
    }

    void expectShown (RecTrn& chooser, const juce::String& sentence)
    {
        EXPECT_EQ (shownOn (chooser), drawn::withoutBlanks (sentence)) << sentence;
    }

    const juce::MemoryBlock heldBefore4096 = testutil::ProgramRecordBuilder ("Held One").build();
    const juce::MemoryBlock heldBefore4097 = testutil::ProgramRecordBuilder ("Held Two").build();
};

TEST_F (ReceiveResultWindow, AReceiveThatStoredNothingSaysSoOnTheChooserAfterTheDialogCloses)
{
    struct Case
    {
        const char* what;
        bool onInstrument; // 4096 and 4097 are there; else it holds nothing there ("bad type or id")
        Fault fault;
        const char* shown;
        bool localCopiesStay;
    };
    const Case cases[] = {
        { "nothing on the instrument", false, Fault::none,
          "Received Programs 4096 to 4097: 0 objects stored, 2 empty on the instrument.", false },
        { "every object unusable", true, Fault::short_,
          "Received Programs 4096 to 4097: 0 objects stored, 2 not stored (2 unusable).", true },
        { "every object damaged on the way", true, Fault::damaged,
          "Received Programs 4096 to 4097: 0 objects stored, 2 not stored (2 damaged on the way).", true },
    };
    auto& chooser = openChooser();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        loadBank (programType, { { 4096, heldBefore4096 }, { 4097, heldBefore4097 } }, 8192);
        for (int n : { 4096, 4097 })
            if (c.onInstrument)
                instrument->setObject (programType, n, "Came " + juce::String (n), programData (n));
            else
                instrument->removeObject (programType, n);
        instrument->setTamper (tamperFor (c.fault));

        receivePrograms (chooser, 4096, 4097);
        expectShown (chooser, c.shown);
        if (c.localCopiesStay)
        {
            EXPECT_EQ (testutil::toVector (programs().getRawObject (4096)),
                       testutil::toVector (heldBefore4096))
                << "the local copy stays as it was";
            EXPECT_EQ (testutil::toVector (programs().getRawObject (4097)),
                       testutil::toVector (heldBefore4097))
                << "the local copy stays as it was";
        }
        else // kept as designed: a number the instrument holds nothing at is emptied here too
        {
            EXPECT_FALSE (programs().exists (4096));
            EXPECT_FALSE (programs().exists (4097));
        }
        if (c.fault == Fault::damaged)
            picture ("receive_chooser_nothing_stored.png");
    }
}

TEST_F (ReceiveResultWindow, TheResultCountsWhatWasStoredAndWhatNot)
{
    // 4096 comes whole, 4097 damaged twice; the instrument holds nothing at 4098 ("bad type or id")
    // and reports 4099 empty.
    instrument->setObject (programType, 4096, "Fine", programData (1));
    instrument->setObject (programType, 4097, "Hit", programData (2));
    instrument->setObject (programType, 4099, "", {});
    instrument->setTamper (
        [] (const Bytes& request, std::vector<Bytes> answers)
        {
            if (SimulatedTransfer::isDump (request) && SimulatedTransfer::numberOf (request) == 4097)
                for (auto& answer : answers)
                    answer[19] ^= 0x10;
            return answers;
        });
    auto& chooser = openChooser();
    receivePrograms (chooser, 4096, 4099);
    expectShown (chooser, "Received Programs 4096 to 4099: 1 object stored, 1 not stored (1 damaged on the "
                          "way), 2 empty on the instrument.");
    EXPECT_EQ (programs().getName (4096).trimEnd(), "Fine");
    EXPECT_EQ (testutil::toVector (programs().getRawObject (4097)), testutil::toVector (heldBefore4097))
        << "the damaged one is not stored";
}

// A range typed backwards (From 4098 To 4096) means those numbers: all three are received, in
// order, and the result names them, and the type in the words of the button the player pressed.
TEST_F (ReceiveResultWindow, ARangeTypedBackwardsIsReceivedInOrder)
{
    constexpr int keyMapsButton = 5;
    for (int n : { 4096, 4097, 4098 })
        instrument->setObject (objtype::keyMap, n, "Map " + juce::String (n), programData (n));
    auto& chooser = openChooser();
    ASSERT_EQ (chooser.getButton (keyMapsButton).getText(), "Key Maps");
    ProgBar& dialog = openDialog (chooser, keyMapsButton);
    dialog.getFromField().setText ("4098");
    dialog.getToField().setText ("4096");
    click (dialog.getStartButton());
    ASSERT_TRUE (testutil::pumpUntil ([&chooser] { return chooser.getTransferDialog() == nullptr; }));
    settle();

    expectShown (chooser, "Received Key Maps 4096 to 4098: 3 objects stored.");
    std::vector<int> opened;
    for (const auto& m : instrument->getTransferRequests())
        if (SimulatedTransfer::isOpenObject (m))
            opened.push_back (SimulatedTransfer::numberOf (m));
    EXPECT_EQ (opened, (std::vector<int>{ 4096, 4097, 4098 }));
    auto& keyMaps = *hub().getBankCore (objtype::keyMap);
    for (int n : { 4096, 4097, 4098 })
        EXPECT_EQ (keyMaps.getName (n).trimEnd(), "Map " + juce::String (n));
    picture ("receive_chooser_range_typed_backwards.png");
}

TEST_F (ReceiveResultWindow, TheResultStaysUntilTheNextReceive)
{
    // The instrument holds 4096 but refuses 4097 as an object being edited: the receive waits there
    // until the player cancels it.
    instrument->setObject (programType, 4096, "Fine", programData (1));
    instrument->setNackFor (programType, 4097, 9);
    auto& chooser = openChooser();
    expectShown (chooser, "");
    {
        ProgBar& dialog = openProgramsDialog (chooser);
        dialog.getFromField().setText ("4096");
        dialog.getToField().setText ("4097");
        click (dialog.getStartButton());
        ASSERT_TRUE (testutil::pumpUntil ([this] { return hub().getRoot().fifo->transferId == 4097; }));
        settle();
        click (dialog.getCancelButton());
        ASSERT_TRUE (testutil::pumpUntil ([&chooser] { return chooser.getTransferDialog() == nullptr; }));
    }
    const juce::String cancelled (
        "Receive of Programs 4096 to 4097 cancelled: 1 object stored, 1 not stored "
        "(ID#: 4097 did not come: the instrument refused it (object being edited)).");
    expectShown (chooser, cancelled);
    picture ("receive_chooser_result.png");

    // EXIT and back: still there.
    click (chooser.getButton (0));
    ASSERT_TRUE (testutil::pumpUntil (
        [this] { return main().getRecTrn() == nullptr || !main().getRecTrn()->isShowing(); }));
    auto& again = openChooser();
    expectShown (again, cancelled);

    // A dialog opened and closed without START receives nothing: the result stays.
    openProgramsDialog (again);
    expectShown (again, ""); // the dialog covers the page
    click (again.getTransferDialog()->getCancelButton());
    ASSERT_TRUE (testutil::pumpUntil ([&again] { return again.getTransferDialog() == nullptr; }));
    expectShown (again, cancelled);

    // The next receive replaces it.
    receivePrograms (again, 4096, 4096);
    expectShown (again, "Received Programs 4096: 1 object stored.");
}

namespace
{
// Short, so that the tests see the notice soon; the notice is waited for, never a time.
constexpr int stallDelayForTests = 30;
// So long that no notice shows while a test runs.
constexpr int noNotice = 10 * 60 * 1000;

// What spoils the instrument's answers for program 4097, every time it is asked.
enum class Spoil
{
    silence,       // no answer to "Open Object"
    silenceMidway, // the first piece comes, the second never
    otherNumber,   // "Info" for 4099 instead
    otherType,     // "Info" for setup 4097 instead
    infoCutShort,  // "Info" cut after 12 bytes
    loadCutShort,  // every "Load" cut after 15 bytes
    anotherPiece,  // every "Load" at another offset than the one asked for
    refused,       // "Nack" for an object being edited
    sizeTooBig,    // "Info" with 5000 bytes for the 3000 held: the second piece is refused ("size or
                   // offset bad"), as the instrument refuses a piece past the object's end
};

constexpr int spoiledNumber = 4097;

Bytes cutAfter (const Bytes& message, size_t length)
{
    Bytes cut (message.begin(), message.begin() + (std::ptrdiff_t) length);
    cut.push_back (0xF7);
    return cut;
}

SimulatedTransfer::Tamper spoilerFor (Spoil spoil)
{
    return [spoil] (const Bytes& request, std::vector<Bytes> answers) -> std::vector<Bytes>
    {
        if (SimulatedTransfer::numberOf (request) != spoiledNumber ||
            SimulatedTransfer::isMultiInfoRequest (request))
            return answers;
        const bool open = SimulatedTransfer::isOpenObject (request);
        switch (spoil)
        {
            case Spoil::silence:
                return open ? std::vector<Bytes>{} : answers;
            case Spoil::silenceMidway:
                return SimulatedTransfer::isDump (request) && SimulatedTransfer::dumpOffset (request) > 0
                           ? std::vector<Bytes>{}
                           : answers;
            case Spoil::otherNumber:
                return open ? std::vector<Bytes>{ SimulatedTransfer::info (programType, 4099, 300, "Other") }
                            : answers;
            case Spoil::otherType:
                return open ? std::vector<Bytes>{ SimulatedTransfer::info (155, spoiledNumber, 300, "Setup") }
                            : answers;
            case Spoil::infoCutShort:
                return open ? std::vector<Bytes>{ cutAfter (answers.at (0), 12) } : answers;
            case Spoil::loadCutShort:
                return open ? answers : std::vector<Bytes>{ cutAfter (answers.at (0), 15) };
            case Spoil::anotherPiece:
                return open ? answers
                            : std::vector<Bytes>{ SimulatedTransfer::load (
                                  programType, spoiledNumber, SimulatedTransfer::dumpOffset (request) + 8,
                                  Bytes (10, 1)) };
            case Spoil::refused:
                return open ? std::vector<Bytes>{ SimulatedTransfer::nack (programType, spoiledNumber, 9) }
                            : answers;
            case Spoil::sizeTooBig:
                return open ? std::vector<Bytes>{ SimulatedTransfer::info (programType, spoiledNumber, 5000,
                                                                           "Came 4097") }
                            : answers;
        }
        return answers;
    };
}

juce::String stallNotice (const juce::String& cause, const juce::String& waitedFor = "ID#: 4097")
{
    return cause + "; the receive waits for " + waitedFor +
           ". CANCEL ends the receive and keeps what arrived.";
}
} // namespace

class ReceiveStallWindow : public ReceiveResultWindow
{
protected:
    // A type, the range, START, with the stall delay short (or so long that no notice shows).
    ProgBar& startPrograms (RecTrn& chooser, int from, int to, int stallDelay = stallDelayForTests)
    {
        return startReceive (chooser, programsButton, from, to, stallDelay);
    }

    ProgBar& startReceive (RecTrn& chooser, int typeButton, int from, int to,
                           int stallDelay = stallDelayForTests)
    {
        ProgBar& dialog = openDialog (chooser, typeButton);
        dialog.getSequence().setStallDelay (stallDelay);
        dialog.getFromField().setText (juce::String (from));
        dialog.getToField().setText (juce::String (to));
        click (dialog.getStartButton());
        return dialog;
    }

    // The dialog's notice as drawn, blanks left out, once it reads the sentence; it lies in the
    // dialog, clear of its fields, labels and buttons.
    void expectNotice (ProgBar& dialog, const juce::String& sentence)
    {
        ASSERT_TRUE (testutil::pumpUntil ([&] { return dialog.getSequence().getStallNotice() == sentence; }))
            << "shown: " << dialog.getSequence().getStallNotice() << "\nexpected: " << sentence;
        dialog.repaint();
        settle();
        const auto glyphs =
            drawn::glyphsOf (dialog.getLocalBounds(), [&dialog] (juce::Graphics& g) { dialog.paint (g); });
        EXPECT_EQ (drawn::textOf (glyphs), drawn::withoutBlanks (sentence));
        EXPECT_TRUE (drawn::outside (glyphs, ProgBar::noticeBounds()).empty());
        for (auto* c : dialog.getChildren())
            if (c->isVisible() && c->getWidth() > 0)
                for (const auto& glyph : glyphs)
                    EXPECT_FALSE (glyph.box.intersects (c->getBounds().toFloat()))
                        << "under " << c->getName();
    }

    void cancelAndWaitUntilClosed (RecTrn& chooser, ProgBar& dialog)
    {
        click (dialog.getCancelButton());
        ASSERT_TRUE (testutil::pumpUntil ([&chooser] { return chooser.getTransferDialog() == nullptr; }));
        settle();
    }

    struct StallCase
    {
        const char* what;
        Spoil spoil;
        bool withinObject; // it stops after 4097's first piece was asked for
        const char* cause; // what the notice says first (null: CANCEL comes before the notice)
        const char* result;
    };

    // Receives 4096 to 4098 with 4097 spoiled; once the notice says why it waits (or, with no cause,
    // once the answers are in and long before a notice), CANCEL, and the chooser's result names 4097.
    void stallThenCancel (RecTrn& chooser, const StallCase& c)
    {
        SCOPED_TRACE (c.what);
        loadBank (programType, { { 4096, heldBefore4096 }, { 4097, heldBefore4097 } }, 8192);
        for (int n : { 4096, 4098 })
            instrument->setObject (programType, n, "Came " + juce::String (n), programData (n));
        // Two pieces, so that it can stop within the object.
        instrument->setObject (programType, spoiledNumber, "Came 4097", Bytes (3000, 5));
        instrument->setTamper (spoilerFor (c.spoil));

        // The status line while the receive waits: the object asked for, with its name once its
        // "Info" came (padded to 20 characters).
        const juce::String line (c.withinObject ? "Receiving ID#: 4097 Came 4097           "
                                                : "Checking...  ID#: 4097");
        ProgBar& dialog =
            startPrograms (chooser, 4096, 4098, c.cause != nullptr ? stallDelayForTests : noNotice);
        if (c.cause != nullptr)
            expectNotice (dialog, stallNotice (c.cause));
        else
        {
            ASSERT_TRUE (
                testutil::pumpUntil ([this] { return hub().getRoot().fifo->transferId == spoiledNumber; }));
            settle();
            EXPECT_EQ (dialog.getSequence().getStallNotice(), "");
        }
        // No time-out: the receive still waits, with the status line and the bar on the object the
        // notice names (the middle of the range: half the track).
        EXPECT_EQ (dialog.getStatusLabel().getText(), line);
        EXPECT_EQ (dialog.getFillWidth(), ProgBar::barWidth / 2);
        EXPECT_TRUE (hub().getRoot().fifo->transferActive);
        EXPECT_TRUE (dialog.getCancelButton().isShowing());
        if (c.spoil == Spoil::silence && c.cause != nullptr)
            picture ("receive_dialog_stalled.png");

        cancelAndWaitUntilClosed (chooser, dialog);
        expectShown (chooser, "Receive of Programs 4096 to 4098 cancelled: 1 object stored, " +
                                  juce::String (c.result) + ".");
        if (c.spoil == Spoil::silence && c.cause != nullptr)
            picture ("receive_chooser_stalled_result.png");
        if (c.spoil == Spoil::sizeTooBig && c.cause == nullptr)
            picture ("receive_chooser_refused_piece_result.png");
        EXPECT_EQ (programs().getName (4096).trimEnd(), "Came 4096");
        EXPECT_EQ (testutil::toVector (programs().getRawObject (4097)), testutil::toVector (heldBefore4097))
            << "the local copy stays as it was";
    }

    // Each case on the chooser, one after the other. A CANCEL leaves the answer to 4097's request
    // owed (see GivenUpReads), and the next case's answer naming 4097 would be held back a moment
    // as perhaps that one: each case starts once the bound of the last one's request has passed on
    // the transfers' clock (the instrument never answers a request it let pass).
    template <size_t n> void stallThenCancelEach (const StallCase (&cases)[n])
    {
        auto& fifo = *hub().getRoot().fifo;
        auto passed = std::make_shared<std::atomic<juce::uint32>> (0);
        fifo.clock = [passed] { return juce::Time::getMillisecondCounter() + passed->load(); };
        auto& chooser = openChooser();
        for (const auto& c : cases)
        {
            stallThenCancel (chooser, c);
            if (HasFatalFailure())
                return;
            *passed += (juce::uint32) GivenUpReads::maxLateMs + 1;
            EXPECT_FALSE (fifo.givenUpReads.owesAnswer (programType, spoiledNumber));
        }
    }
};

TEST_F (ReceiveStallWindow, WithoutAnAnswerOrWithOneForAnotherObjectTheDialogSaysSoAndCancelNamesIt)
{
    const StallCase cases[] = {
        { "silence", Spoil::silence, false, "The instrument did not answer within 0.03 seconds",
          "1 not stored (ID#: 4097 did not come: the instrument did not answer within 0.03 seconds)" },
        { "silence within an object", Spoil::silenceMidway, true,
          "The instrument did not answer within 0.03 seconds",
          "1 not stored (ID#: 4097 did not come: the instrument did not answer within 0.03 seconds)" },
        { "another number", Spoil::otherNumber, false, "The instrument answered another object (ID#: 4099)",
          "1 not stored (ID#: 4097 did not come: the instrument answered another object (ID#: 4099))" },
        { "another type", Spoil::otherType, false, "The instrument answered another object (Multi ID#: 4097)",
          "1 not stored (ID#: 4097 did not come: the instrument answered another object (Multi ID#: 4097))" },
    };
    stallThenCancelEach (cases);
}

TEST_F (ReceiveStallWindow, WithAnAnswerCutShortNotAskedForOrRefusedTheDialogSaysSoAndCancelNamesIt)
{
    const StallCase cases[] = {
        { "an \"Info\" cut short", Spoil::infoCutShort, false, "The instrument's answer came cut short",
          "1 not stored (ID#: 4097 did not come: the instrument's answer came cut short)" },
        { "a \"Load\" cut short", Spoil::loadCutShort, true, "The instrument's answer came cut short",
          "1 not stored (ID#: 4097 did not come: the instrument's answer came cut short)" },
        { "another piece", Spoil::anotherPiece, true, "The instrument's answer was not the one asked for",
          "1 not stored (ID#: 4097 did not come: the instrument's answer was not the one asked for)" },
        { "refused", Spoil::refused, false, "The instrument refused it (object being edited)",
          "1 not stored (ID#: 4097 did not come: the instrument refused it (object being edited))" },
    };
    stallThenCancelEach (cases);
}

TEST_F (ReceiveStallWindow, ARefusedPieceOrCancelBeforeTheNoticeStillNamesTheObjectWaitedFor)
{
    const StallCase cases[] = {
        { "a piece refused, the notice shown", Spoil::sizeTooBig, true,
          "The instrument refused it (size or offset bad)",
          "1 not stored (ID#: 4097 did not come: the instrument refused it (size or offset bad))" },
        { "a piece refused, no notice yet", Spoil::sizeTooBig, true, nullptr,
          "1 not stored (ID#: 4097 did not come: the instrument refused it (size or offset bad))" },
        { "nothing came yet", Spoil::silence, false, nullptr,
          "1 not stored (ID#: 4097 did not come before CANCEL)" },
        { "another number, no notice yet", Spoil::otherNumber, false, nullptr,
          "1 not stored (ID#: 4097 did not come: the instrument answered another object (ID#: 4099))" },
    };
    stallThenCancelEach (cases);
}

TEST_F (ReceiveStallWindow, AMultiInfoThatDoesNotComeIsSaidOfItsSetupAndCountsAsNoObject)
{
    // Setups 4096 and 4097 come; the multi info of 4096 comes after them, that of 4097 never.
    for (int n : { 4096, 4097 })
    {
        const auto record =
            testutil::setupWithZones ("Split " + juce::String (n), { { 2, 0, 59, 3 }, { 2, 60, 127, 12 } });
        const auto* bytes = static_cast<const juce::uint8*> (record.getData());
        instrument->setObject (setupType, n, "Split " + juce::String (n),
                               Bytes (bytes + 20, bytes + record.getSize()));
    }
    instrument->setTamper (testutil::withoutMultiInfoOf (4097));
    auto& chooser = openChooser();
    ProgBar& dialog = startReceive (chooser, multiButton, 4096, 4097);
    expectNotice (dialog, stallNotice ("The instrument did not answer within 0.03 seconds",
                                       "the multi info of ID#: 4097"));
    // The status line names the multi info asked for, as the notice does.
    EXPECT_EQ (dialog.getStatusLabel().getText(), "Receiving ID#: 4097");
    picture ("receive_dialog_multi_info_stalled.png");

    cancelAndWaitUntilClosed (chooser, dialog);
    expectShown (chooser,
                 "Receive of Multi 4096 to 4097 cancelled: 2 objects stored; the multi info of ID#: 4097 "
                 "did not come: the instrument did not answer within 0.03 seconds.");
    picture ("receive_chooser_multi_info_missing.png");
    EXPECT_TRUE (hub().getRoot().getBankCore (setupType)->exists (4097)) << "the setup itself is stored";
}

TEST_F (ReceiveStallWindow, ALateAnswerTakesTheNoticeAwayAndTheReceiveGoesOn)
{
    for (int n : { 4096, 4097, 4098 })
        instrument->setObject (programType, n, "Came " + juce::String (n), programData (n));
    // 4097 and 4098 are opened only after a long while: their "Info" comes from the test.
    instrument->setTamper (
        [] (const Bytes& request, std::vector<Bytes> answers)
        {
            return SimulatedTransfer::isOpenObject (request) && SimulatedTransfer::numberOf (request) > 4096
                       ? std::vector<Bytes>{}
                       : answers;
        });
    auto& chooser = openChooser();
    ProgBar& dialog = startPrograms (chooser, 4096, 4098);

    expectNotice (dialog, stallNotice ("The instrument did not answer within 0.03 seconds"));
    instrument->send (SimulatedTransfer::info (programType, 4097, 300, "Came 4097"));
    ASSERT_TRUE (testutil::pumpUntil ([this] { return programs().getName (4097).trimEnd() == "Came 4097"; }));
    EXPECT_FALSE (dialog.getSequence().getStallNotice().contains ("4097")) << "the notice on 4097 is gone";

    expectNotice (dialog, stallNotice ("The instrument did not answer within 0.03 seconds", "ID#: 4098"));
    instrument->send (SimulatedTransfer::info (programType, 4098, 300, "Came 4098"));
    ASSERT_TRUE (testutil::pumpUntil ([&chooser] { return chooser.getTransferDialog() == nullptr; }));
    settle();
    expectShown (chooser, "Received Programs 4096 to 4098: 3 objects stored.");
}
