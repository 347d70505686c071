// A receive in the desktop window over the simulated instrument, as the player runs it: MIDI, RECEIVE
// DATA, Programs, the range, START. The transfer dialog closes as soon as the receive ends, so the
// receive chooser then says what the receive stored and what it did not, until the next receive.

#include "ProgramLookWindow.h"

#include "MIDI_Engine/MIDI_Setup.h"
#include "app/AppBar.h"
#include "instrument/ProgBar.h"
#include "instrument/RecTrn.h"
#include "instrument/WT5Class.h"
#include "objects/ObjProgramBankClass.h"
#include "support/SimulatedTransfer.h"

using testutil::SimulatedTransfer;

namespace
{
constexpr int programType = ObjProgramBankClass::typeCode;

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

    ProgBar& openProgramsDialog (RecTrn& chooser)
    {
        click (chooser.getButton (2)); // Programs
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
        bool onInstrument; // 4096 and 4097 are there; else the instrument refuses them (reason 3)
        Fault fault;
        const char* shown;
        bool localCopiesStay;
    };
    const Case cases[] = {
        { "every object refused", false, Fault::none,
          "Received Programs 4096 to 4097: 0 objects stored, 2 not stored (2 refused by the instrument).",
          false },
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
        else // kept as designed: an object the instrument refuses as a bad number is emptied here too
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
    // 4096 comes whole, 4097 damaged twice, 4098 is refused, 4099 is empty on the instrument.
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
    expectShown (chooser, "Received Programs 4096 to 4099: 1 object stored, 2 not stored (1 refused by the "
                          "instrument, 1 damaged on the way), 1 empty on the instrument.");
    EXPECT_EQ (programs().getName (4096).trimEnd(), "Fine");
    EXPECT_EQ (testutil::toVector (programs().getRawObject (4097)), testutil::toVector (heldBefore4097))
        << "the damaged one is not stored";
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
    const juce::String cancelled ("Receive of Programs 4096 to 4097 cancelled: 1 object stored, 1 not stored "
                                  "(1 refused by the instrument).");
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
