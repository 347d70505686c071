// The write dialog in the desktop window over the simulated instrument, on the player's side of a
// write that is not confirmed: a read-back that came damaged is not the slot, and every notice the
// dialog can show is drawn whole in the room below WRITE.

#include "Main_Class/QuitTestSupport.h"
#include "instrument/ProgramLookWindow.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/WT5Class.h"
#include "library/WriteSnd.h"

#include "instrument/FIFO_Class.h"
#include "instrument/GivenUpReads.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjProgramEditClass.h"
#include "support/SimulatedTransfer.h"
#include "widgets/GvtGrid.h"
#include "widgets/LCD_Comp.h"

#include <atomic>
#include <iterator>
#include <memory>

using testutil::SimulatedTransfer;

namespace
{
constexpr int programType = ObjProgramBankClass::typeCode;
constexpr int channel3 = 3; // MIDI channel 4
constexpr int program12 = 12;
constexpr int usedSlot = 4097;

// A record's data after its 20 name bytes: what the instrument keeps apart from the name.
Bytes afterName (const juce::MemoryBlock& record)
{
    const auto* p = static_cast<const juce::uint8*> (record.getData());
    return record.getSize() > 20 ? Bytes (p + 20, p + record.getSize()) : Bytes();
}

Bytes longData (int size)
{
    Bytes b ((size_t) size);
    for (int i = 0; i < size; ++i)
        b[(size_t) i] = (juce::uint8) ((i * 5 + 1) & 0x7F);
    return b;
}

bool isLoad (const Bytes& m)
{
    return m.size() >= 22 && m[5] == 0x5A && m[6] == 0x01;
}

// A byte of a piece's data changed on the way (1 arrives as 17); its checksum is the one sent.
void damage (Bytes& load)
{
    load[19] ^= 0x10;
}

juce::String notConfirmed (const juce::String& reason)
{
    return "The write to 4097 was not confirmed: " + reason + ". Write again or CANCEL.";
}

const juce::MemoryBlock& userTwo()
{
    static const auto record = testutil::ProgramRecordBuilder ("User Two").build();
    return record;
}

const juce::String damagedReadBack =
    notConfirmed ("the read-back came damaged (a piece of it failed its checksum twice), so nothing of it "
                  "was stored");
} // namespace

class WriteNoticeWindow : public ProgramLookWindowTest<SimulatedTransfer>
{
protected:
    void beforeWindow() override
    {
        // Program 12 on channel 4; slot 4097 holds "User Two" here and on the instrument.
        writeBankFile (MidiCntrState::getProgramCacheFile(), programType,
                       { { program12, programTwelve }, { 4096, userOne }, { usedSlot, userTwo() } }, 8192);
        instrument->setChannelProgram (channel3, program12);
        instrument->setObject (programType, usedSlot, "User Two", afterName (userTwo()));
    }

    ObjBankCore& programs() { return *hub().getBankCore (programType); }

    // What a program editor's WRITE opens, with the used slot clicked in its list.
    WriteSnd& openOnTheUsedSlot()
    {
        main().showWriteSnd (true, WriteSnd::programKind, channel3, program12, WriteSnd::nameAndStore);
        settle();
        auto* dialog = main().getWriteDialog();
        EXPECT_NE (dialog, nullptr);
        auto& grid = dialog->getGrid();
        grid.setFirstRow (0);
        settle();
        click (grid, { 100, grid.getRowHeight() + grid.getRowHeight() / 2 });
        EXPECT_EQ (dialog->getDisplay().getObjectId(), usedSlot);
        return *dialog;
    }

    // WRITE under the name, then the message loop runs until the write has ended: the dialog closed
    // (the write confirmed) or a notice says why it was not. beforeEnd runs once the read-back has
    // asked the instrument for the slot.
    void write (juce::Component::SafePointer<WriteSnd>& dialog, const juce::String& name,
                const std::function<void()>& beforeEnd = {})
    {
        dialog->getDisplay().setName (name);
        settle();
        const auto asked = instrument->countReceived (SimulatedTransfer::isOpenObject);
        // The read-back never runs out on its own: the instrument's answers end it, or beforeEnd.
        dialog->setAnswerWaitTime (testutil::waitOutOfReachMs);
        click (*dialog->getButton (WriteSnd::writeButton));
        if (beforeEnd)
        {
            ASSERT_TRUE (testutil::pumpUntil (
                [&] { return instrument->countReceived (SimulatedTransfer::isOpenObject) > asked; }));
            settle();
            beforeEnd();
        }
        ASSERT_TRUE (testutil::pumpUntil ([&dialog]
                                          { return dialog == nullptr || dialog->getNotice().isNotEmpty(); }));
        settle();
    }

    // The notice as the dialog draws it: every glyph in the notice's colour, in the order drawn.
    std::vector<drawn::Glyph> noticeGlyphs (WriteSnd& dialog)
    {
        const auto glyphs =
            drawn::glyphsOf (dialog.getLocalBounds(), [&dialog] (juce::Graphics& g) { dialog.paint (g); });
        return drawn::inColour (glyphs, juce::Colour (WriteSnd::noticeColour));
    }

    // The notice is drawn whole: every character of it, none squeezed away, in its room below WRITE,
    // inside the dialog's frame and the window.
    void expectDrawnWhole (WriteSnd& dialog, const juce::String& notice)
    {
        const auto glyphs = noticeGlyphs (dialog);
        EXPECT_EQ (drawn::textOf (glyphs), drawn::withoutBlanks (notice));
        const auto room = dialog.noticeBounds();
        EXPECT_GT (room.getY(), dialog.getButton (WriteSnd::writeButton)->getBottom()) << "below WRITE";
        const auto frame = WriteSnd::frameBounds (dialog.getWidth(), dialog.getHeight());
        EXPECT_TRUE (frame.contains (room)) << room.toString();
        EXPECT_TRUE (main().getLocalBounds().contains (main().getLocalArea (&dialog, room)))
            << room.toString();
        for (const auto& glyph : drawn::outside (glyphs, room))
            ADD_FAILURE() << "'" << juce::String::charToString (glyph.character) << "' at "
                          << glyph.box.toString() << " outside " << room.toString();
    }

    const juce::MemoryBlock programTwelve = testutil::ProgramRecordBuilder ("Full Drawbars").build();
    const juce::MemoryBlock userOne = testutil::ProgramRecordBuilder ("User One").build();
    // The boxes the program puts up, recorded: a write not confirmed is told at CANCEL.
    NoticeRecorder boxes;

public:
    // How the instrument answers the read-back, and the notice the write then leaves.
    struct NoticeCase
    {
        const char* what;
        std::function<void (SimulatedTransfer&)> setUp; // the instrument, before WRITE
        const char* name;                               // the name WRITE sends
        juce::String notice;
        std::function<void (MidiCntrState&, WriteSnd&)> beforeEnd; // once the slot was asked for
        const char* picture;                                       // a PNG of the dialog, or nullptr
    };

protected:
    void walk (const NoticeCase* cases, size_t count)
    {
        juce::Component::SafePointer<WriteSnd> dialog (&openOnTheUsedSlot());
        for (size_t i = 0; i < count; ++i)
        {
            const auto& c = cases[i];
            SCOPED_TRACE (c.what);
            // A read-back an earlier case left unanswered was lost: the bound of its answer has passed.
            const auto later = hub().getRoot().fifo->now() + (juce::uint32) GivenUpReads::maxLateMs + 1;
            hub().getRoot().fifo->clock = [later] { return later; };
            loadBank (programType,
                      { { program12, programTwelve }, { 4096, userOne }, { usedSlot, userTwo() } }, 8192);
            instrument->setObject (programType, usedSlot, "User Two", afterName (userTwo()));
            instrument->ignoreWrites (programType);
            instrument->setTamper ({});
            c.setUp (*instrument);
            std::function<void()> beforeEnd;
            if (c.beforeEnd)
                beforeEnd = [this, &c, &dialog] { c.beforeEnd (hub(), *dialog); };
            write (dialog, c.name, beforeEnd);
            ASSERT_NE (dialog, nullptr) << "the write was not confirmed: the dialog stays open";
            EXPECT_EQ (dialog->getNotice(), c.notice);
            expectDrawnWhole (*dialog, c.notice);
            if (c.picture != nullptr)
                picture (c.picture);
        }
    }
    // The first (half 0) or the second (half 1) half of a table of count cases.
    void walkHalf (const NoticeCase* cases, size_t count, int half)
    {
        const size_t middle = count / 2;
        if (half == 0)
            walk (cases, middle);
        else
            walk (cases + middle, count - middle);
    }
};

TEST_F (WriteNoticeWindow, ADamagedReadBackIsNotTheSlotAndDoesNotConfirmTheWrite)
{
    // The instrument keeps the write (program 12's data under the name written); its read-back comes
    // damaged on the way.
    struct Case
    {
        const char* what;
        int size;         // of the program the instrument keeps
        int damagedPiece; // the offset of the piece that comes damaged
        int damagedTimes; // how often it comes damaged: asked again once, twice is not the slot
    };
    const Case cases[] = {
        { "its one piece damaged, also when asked again", 0, 0, 2 },
        { "its second piece damaged, also when asked again", 3000, 2048, 2 },
        { "its piece damaged once, whole when asked again", 0, 0, 1 },
    };
    ASSERT_TRUE (channelsFollowInstrument ({ { channel3, program12 } }));
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        loadBank (programType, { { program12, programTwelve }, { 4096, userOne }, { usedSlot, userTwo() } },
                  8192);
        const Bytes kept = c.size > 0 ? longData (c.size) : afterName (programTwelve);
        instrument->setObject (programType, usedSlot, "User Two", afterName (userTwo()));
        instrument->keepWrites (programType, kept);
        const auto times = std::make_shared<std::atomic<int>> (c.damagedTimes);
        instrument->setTamper (
            [times, c] (const Bytes& request, std::vector<Bytes> answers)
            {
                if (SimulatedTransfer::isDump (request) &&
                    SimulatedTransfer::dumpOffset (request) == c.damagedPiece)
                    for (auto& answer : answers)
                        if (isLoad (answer) && (*times)-- > 0)
                            damage (answer);
                return answers;
            });
        auto& editBuffer = *hub().getRoot().getProgramEdit (channel3);
        const auto edit = editBuffer.record;
        const auto before = programs().getRawObject (usedSlot);
        juce::Component::SafePointer<WriteSnd> dialog (&openOnTheUsedSlot());
        const auto from = settledLogSize();

        write (dialog, "Organ Two");
        if (c.damagedTimes < 2)
        {
            EXPECT_EQ (dialog, nullptr) << "confirmed: the owner closed the dialog";
            EXPECT_EQ (programs().getName (usedSlot).trimEnd(), "Organ Two");
            EXPECT_EQ (afterName (programs().getRawObject (usedSlot)), kept);
            continue;
        }
        ASSERT_NE (dialog, nullptr) << "not confirmed: the dialog stays open";
        EXPECT_EQ (dialog->getNotice(), damagedReadBack);
        EXPECT_EQ (programs().getRawObject (usedSlot), before) << "nothing of the read-back is stored";
        EXPECT_EQ (dialog->getGrid().getSelectedId(), usedSlot);
        EXPECT_EQ (editBuffer.record, edit) << "the edit stays";
        EXPECT_EQ (hub().getZoneProgram (channel3), program12);
        this->allSentArrived(); // what the end of the read-back sent, if anything, is in the log now
        EXPECT_EQ (loggedSince (from,
                                [] (const Bytes& m)
                                {
                                    return !(SimulatedTransfer::isWriteCommand (m) ||
                                             SimulatedTransfer::isOpenObject (m) ||
                                             SimulatedTransfer::isDump (m));
                                }),
                   std::vector<Bytes>())
            << "nothing selects the slot";
        expectDrawnWhole (*dialog, damagedReadBack);
        if (c.size > 0)
            picture ("write_dialog_damaged_read_back.png");

        const auto boxesBefore = boxes.notices.size();
        click (*dialog->getButton (WriteSnd::cancelButton));
        ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
        ASSERT_EQ (boxes.notices.size(), boxesBefore + 1) << "the slot did not come back";
        EXPECT_EQ (boxes.notices.back().title, WriteSnd::writeInFlightTitle);
    }
}

namespace
{
using W = WriteNoticeWindow;

// The instrument refuses to send the slot back, for each reason it gives; `then` is what the notice
// adds of the local copy.
W::NoticeCase refusedWith (int reason, const char* words, const char* picture = nullptr,
                           const char* then = "")
{
    return { words,
             [reason] (SimulatedTransfer& i) { i.setNackFor (programType, usedSlot, reason); },
             "Warm Grand",
             notConfirmed ("the instrument refused the read-back (" + juce::String (words) + ")" + then),
             {},
             picture };
}

const W::NoticeCase refusals[] = {
    refusedWith (2, "bad checksum"),
    // The instrument holds no such object: the local copy of the slot is emptied, as a receive does.
    refusedWith (3, "bad type or id", "write_dialog_refused_copy_emptied.png",
                 ", so this application's copy of 4097, which held \"User Two\", was emptied"),
    refusedWith (4, "object not found"),
    refusedWith (6, "object not prepared"),
    refusedWith (7, "size or offset bad"),
    refusedWith (8, "no mem to process", "write_dialog_refused_no_mem.png"),
    refusedWith (9, "object being edited"),
    refusedWith (10, "mismatched type id"),
    refusedWith (5, "reason 5"),
};
} // namespace

// Each table is walked in two halves, so that every test stays short on a loaded machine.
TEST_F (WriteNoticeWindow, EveryRefusalNoticeShowsWholeFirstHalf)
{
    walkHalf (refusals, std::size (refusals), 0);
}

TEST_F (WriteNoticeWindow, EveryRefusalNoticeShowsWholeSecondHalf)
{
    walkHalf (refusals, std::size (refusals), 1);
}

namespace
{
Bytes shortLoad (const Bytes& request)
{
    const int size = SimulatedTransfer::dumpSize (request);
    return SimulatedTransfer::loadWith (programType, usedSlot, 0, size, Bytes ((size_t) size / 2, 1), 0);
}

// The instrument does not answer the read-back at all.
void silentOnOpen (SimulatedTransfer& instrument)
{
    instrument.setTamper (
        [] (const Bytes& request, std::vector<Bytes> answers)
        { return SimulatedTransfer::isOpenObject (request) ? std::vector<Bytes>() : answers; });
}

// The widest name a slot can hold: sixteen of the widest character.
const char* const widestName = "@@@@@@@@@@@@@@@@";

const W::NoticeCase otherNotices[] = {
    { "the slot reported empty",
      [] (SimulatedTransfer& i) { i.setObject (programType, usedSlot, "", {}); },
      "Warm Grand",
      notConfirmed ("the instrument reports the slot empty"),
      {},
      nullptr },
    { "the data came short",
      [] (SimulatedTransfer& i)
      {
          i.setTamper (
              [] (const Bytes& request, std::vector<Bytes> answers) {
                  return SimulatedTransfer::isDump (request) ? std::vector<Bytes>{ shortLoad (request) }
                                                             : answers;
              });
      },
      "Warm Grand",
      notConfirmed ("what the instrument sent back could not be stored"),
      {},
      nullptr },
    { "the read-back came damaged",
      [] (SimulatedTransfer& i)
      {
          i.setTamper (
              [] (const Bytes& request, std::vector<Bytes> answers)
              {
                  if (SimulatedTransfer::isDump (request))
                      for (auto& answer : answers)
                          if (isLoad (answer))
                              damage (answer);
                  return answers;
              });
      },
      "Warm Grand",
      damagedReadBack,
      {},
      nullptr },
    { "the slot came back holding another object, under the widest name",
      [] (SimulatedTransfer& i) { i.setObject (programType, usedSlot, widestName, afterName (userTwo())); },
      "Warm Grand",
      notConfirmed ("the slot came back holding \"" + juce::String (widestName) +
                    "\", so the instrument did not keep the write"),
      {},
      "write_dialog_widest_name.png" },
    { "the slot came back unchanged",
      [] (SimulatedTransfer&) {},
      "User Two",
      notConfirmed ("the slot came back unchanged, so the instrument did not keep the write (or the edit was "
                    "already what the slot held)"),
      {},
      "write_dialog_longest_notice.png" },
    { "the instrument did not answer", silentOnOpen, "Warm Grand",
      notConfirmed ("the instrument did not answer within 3 seconds"),
      [] (MidiCntrState&, WriteSnd& d) { d.getAnswerWait().timerCallback(); }, nullptr },
    { "the read-back interrupted", silentOnOpen, "Warm Grand",
      notConfirmed ("the read-back was interrupted before the slot came back"),
      [] (MidiCntrState& hub, WriteSnd&) { hub.getRoot().fifo->finishTransfer(); }, nullptr },
};
} // namespace

TEST_F (WriteNoticeWindow, EveryOtherNoticeShowsWholeFirstHalf)
{
    walkHalf (otherNotices, std::size (otherNotices), 0);
}

TEST_F (WriteNoticeWindow, EveryOtherNoticeShowsWholeSecondHalf)
{
    walkHalf (otherNotices, std::size (otherNotices), 1);
}

// The instrument answers no read-back (switched off after the first write), and the player writes to
// one slot after another: each notice names every earlier slot that did not come back, and shows
// whole in the room below WRITE however many there are.
TEST_F (WriteNoticeWindow, ANoticeNamingEveryEarlierSlotNotBackShowsWhole)
{
    constexpr int firstSlot = 4096, writes = 10;
    std::map<int, juce::MemoryBlock> held{ { program12, programTwelve } };
    for (int slot = firstSlot; slot < firstSlot + writes; ++slot)
        held[slot] = userOne;
    loadBank (programType, held, 8192);
    instrument->setTamper (
        [] (const Bytes& request, std::vector<Bytes> answers)
        { return SimulatedTransfer::isOpenObject (request) ? std::vector<Bytes>() : answers; });
    main().showWriteSnd (true, WriteSnd::programKind, channel3, program12, WriteSnd::nameAndStore);
    settle();
    juce::Component::SafePointer<WriteSnd> dialog (main().getWriteDialog());
    ASSERT_NE (dialog, nullptr);
    dialog->getDisplay().setName ("Organ Four");
    dialog->setAnswerWaitTime (testutil::waitOutOfReachMs);
    for (int slot = firstSlot; slot < firstSlot + writes; ++slot)
    {
        SCOPED_TRACE (slot);
        auto& grid = dialog->getGrid();
        grid.setFirstRow (0);
        settle();
        const int row = slot - WriteSnd::firstSlot;
        click (grid, { 100, row * grid.getRowHeight() + grid.getRowHeight() / 2 });
        ASSERT_EQ (dialog->getDisplay().getObjectId(), slot);
        click (*dialog->getButton (WriteSnd::writeButton));
        ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog->isReadingSlot(); }));
        dialog->getAnswerWait().timerCallback(); // no answer came
        settle();
        ASSERT_TRUE (
            dialog->getNotice().startsWith ("The write to " + juce::String (slot) + " was not confirmed"));
        expectDrawnWhole (*dialog, dialog->getNotice());
    }
    EXPECT_EQ (dialog->getSlotsNotBack().size(), (size_t) writes);
    screenshot ("write_dialog_many_slots_not_back.png");
    instrument->setTamper ({});
    click (*dialog->getButton (WriteSnd::cancelButton));
}
