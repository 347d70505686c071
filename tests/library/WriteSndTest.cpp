// The write dialog over a hub on the simulated instrument: where it puts its parts, which slot it
// proposes, what its categories, its name and its WRITE send, and when it tells its owner that the
// write is done.

#include "library/WriteSnd.h"

#include "MIDI_Engine/WireTestSupport.h"
#include "app/NoticeBox.h"
#include "instrument/BulkReceiveSequence.h"
#include "instrument/FIFO_Class.h"
#include "instrument/GivenUpReads.h"
#include "instrument/ProgBar.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjProgramEditClass.h"
#include "objects/ObjSetupBankClass.h"
#include "support/PictureSheet.h"
#include "support/SetupRecordBuilder.h"
#include "support/SimulatedTransfer.h"
#include "widgets/GvtGrid.h"
#include "widgets/KeyPad.h"
#include "widgets/LCD_Comp.h"
#include "widgets/RenameCnt.h"
#include "widgets/WidgetTestSupport.h"

namespace
{
constexpr int channel3 = 3;
constexpr int program12 = 12;
constexpr int organCategory = 4;
constexpr int usedSlot = 4097; // holds "Taken B"
constexpr int otherSlot = 5000;

Bytes nameMessage (int objectClass, int number, int b8, const juce::String& name)
{
    Bytes m{ 0xF0,
             0x07,
             0x46,
             0x08,
             0x00,
             (juce::uint8) objectClass,
             (juce::uint8) (number / 128),
             (juce::uint8) (number % 128),
             (juce::uint8) b8,
             0x00,
             0x00,
             0x11 };
    for (int i = 0; i < 16; ++i)
        m.push_back ((juce::uint8) (i < name.length() ? name[i] : ' '));
    m.insert (m.end(), { 0x00, 0x00, 0xF7 });
    return m;
}

// Blending may round a step either way.
bool near (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) <= 2 && std::abs (a.getGreen() - b.getGreen()) <= 2 &&
           std::abs (a.getBlue() - b.getBlue()) <= 2;
}

Bytes openRequest (int type, int number)
{
    return { 0xF0,
             0x07,
             0x46,
             0x08,
             0x00,
             0x5A,
             0x20,
             0x00,
             (juce::uint8) (type % 128),
             (juce::uint8) (type / 128),
             (juce::uint8) (number % 128),
             (juce::uint8) (number / 128),
             0xF7 };
}
} // namespace

class WriteDialog : public HubOnWire
{
protected:
    void SetUp() override
    {
        HubOnWire::SetUp();
        // The boxes the dialog puts up are kept here, so none covers a later test.
        NoticeBox::setShowerOverride ([this] (const juce::String& title, const juce::String& text,
                                              NoticeBox::Wait) { boxes.add (title + ": " + text); });
        loadFixturePrograms();
        sentBy ([] {});
        // The transfers' clock is the test's: it says itself when the instrument's bounds pass.
        root().fifo->clock = [this] { return clockMs; };
    }

    // A request the instrument left unanswered is taken as lost: the bound of its answer passes.
    void theUnansweredRequestIsLost() { clockMs += (juce::uint32) GivenUpReads::maxLateMs + 1; }

    // Program 12 is an organ; slots 4096 and 4097 are taken.
    void loadFixturePrograms()
    {
        loadPrograms ({ { program12,
                          testutil::ProgramRecordBuilder ("Full Drawbars").byte (30, organCategory).build() },
                        { 4096, testutil::ProgramRecordBuilder ("Taken A").build() },
                        { usedSlot, testutil::ProgramRecordBuilder ("Taken B").build() },
                        { 8191, testutil::ProgramRecordBuilder ("Last").build() } });
    }

    void TearDown() override
    {
        dialog.reset();
        NoticeBox::setShowerOverride (nullptr);
        HubOnWire::TearDown();
    }

    // Opens the write dialog for program 12 of channel 3; sentAtOpen is what it asked for.
    WriteSnd& openProgramWrite (int mode = WriteSnd::nameAndStore)
    {
        sentAtOpen = sentBy (
            [this, mode]
            {
                dialog = std::make_unique<WriteSnd> (*hub, WriteSnd::programKind, channel3, program12);
                dialog->open (0, 0, 1024, 768, mode);
            });
        return *dialog;
    }

    // The menus answer with the item given here (0: dismissed).
    void answerMenusWith (int item)
    {
        dialog->menuShower = [this, item] (const juce::PopupMenu& menu, std::function<void (int)> chosen)
        {
            shownMenus.push_back (menu.getNumItems());
            chosen (item);
        };
    }

    // Runs the message loop until the dialog has posted a word.
    juce::Array<PanelEventWord> wordsAfter (int ms)
    {
        testutil::pumpUntil ([this] { return dialog->pendingWords() > 0; }, ms);
        return dialog->takeWords();
    }

    // WRITE. On a slot the local bank holds empty the dialog first reads the slot: the instrument
    // answers that it holds nothing there, and the write goes out.
    void pressWrite()
    {
        dialog->getButton (WriteSnd::writeButton)->notifyListeners();
        if (!dialog->isCheckingSlot())
            return;
        instrument->send (testutil::SimulatedTransfer::info (138, dialog->getDisplay().getObjectId(), 0, ""));
        EXPECT_TRUE (testutil::pumpUntil ([this] { return !dialog->isCheckingSlot(); }));
    }

    // WRITE, the delay, and the instrument's answers to the read-back of program 4098 on the wire;
    // then the message loop runs until the read-back has ended.
    void writeAndReadBack (const std::vector<Bytes>& answers)
    {
        pressWrite();
        dialog->timerCallback();
        for (const auto& answer : answers)
            instrument->send (answer);
        EXPECT_TRUE (testutil::pumpUntil ([this] { return !dialog->isReadingSlot(); }));
    }

    // Chooses a destination slot as the list does.
    void chooseSlot (int number)
    {
        dialog->getGrid().selectById (number, true);
        EXPECT_TRUE (
            testutil::pumpUntil ([this, number] { return dialog->getDisplay().getObjectId() == number; }));
    }

    // What the instrument sends back for a stored program: "Info", then "Load" pieces as the
    // sequence asks for them.
    static std::vector<Bytes> storedAnswers (int number, const juce::String& name, const Bytes& data)
    {
        using testutil::SimulatedTransfer;
        std::vector<Bytes> answers{ SimulatedTransfer::info (138, number, (int) data.size(), name) };
        for (size_t offset = 0; offset < data.size(); offset += BulkReceiveSequence::maxPieceSize)
        {
            const auto end = std::min (data.size(), offset + (size_t) BulkReceiveSequence::maxPieceSize);
            answers.push_back (SimulatedTransfer::load (
                138, number, (int) offset, Bytes (data.begin() + (long) offset, data.begin() + (long) end)));
        }
        return answers;
    }

    // Another object reaches the program bank, as a receive of another slot would store it.
    void storeAnotherProgram()
    {
        auto& bank = root().programBank->bank;
        const int revision = bank.getRevision();
        ASSERT_TRUE (bank.replaceObject (otherSlot, testutil::ProgramRecordBuilder ("Meanwhile").build()));
        ASSERT_NE (bank.getRevision(), revision);
    }

    static Bytes pattern (int size)
    {
        Bytes b ((size_t) size);
        for (int i = 0; i < size; ++i)
            b[(size_t) i] = (juce::uint8) ((i * 7 + 3) & 0x7F);
        return b;
    }

    std::unique_ptr<WriteSnd> dialog;
    std::vector<Bytes> sentAtOpen;
    std::vector<int> shownMenus;
    juce::StringArray boxes; // "title: text"
    juce::uint32 clockMs = 100000;
};

TEST_F (WriteDialog, OpensCentredWithTheFirstFreeSlotAndAsksForTheChannelsProgramData)
{
    hub->setCurrentChannel (5);
    auto& d = openProgramWrite();
    const auto& sent = sentAtOpen;

    struct Place
    {
        const char* what;
        juce::Component* component;
        juce::Rectangle<int> bounds;
    };
    const Place places[] = {
        { "WRITE", d.getButton (WriteSnd::writeButton), { 759, 520, 80, 36 } },
        { "CANCEL", d.getButton (WriteSnd::cancelButton), { 759, 470, 80, 36 } },
        { "RENAME", d.getButton (WriteSnd::renameButton), { 149, 284, 76, 36 } },
        { "Main  Category", d.getButton (WriteSnd::mainCategoryButton), { 259, 284, 106, 36 } },
        { "Sub  Category", d.getButton (WriteSnd::subCategoryButton), { 259, 324, 106, 36 } },
        { "display", &d.getDisplay(), { 135, 120, 216, 48 } },
        { "grid", &d.getGrid(), { 445, 144, 274, 578 } },
    };
    for (const auto& p : places)
    {
        ASSERT_NE (p.component, nullptr) << p.what;
        EXPECT_EQ (p.component->getBounds(), p.bounds) << p.what;
        EXPECT_TRUE (p.component->isVisible()) << p.what;
    }
    EXPECT_EQ (d.getButton (WriteSnd::mainCategoryButton)->getText(), "Main  Category");
    EXPECT_EQ (WriteSnd::openedGridBounds (1024, 768), places[6].bounds);
    EXPECT_EQ (WriteSnd::openedDisplayPosition (1024, 768), places[5].bounds.getPosition());
    EXPECT_TRUE (d.isVisible());
    EXPECT_FALSE (d.getKeyPad().isVisible());

    // Every slot from 4096 to the last, 8191, used or not (this bank reaches 8192, which the
    // instrument has no slot for); the first free one chosen.
    const auto& ids = d.getGrid().getIds();
    ASSERT_FALSE (ids.isEmpty());
    EXPECT_EQ (ids.getFirst(), 4096);
    EXPECT_EQ (ids.getLast(), 8191);
    EXPECT_EQ (ids.size(), 8191 - 4096 + 1);
    EXPECT_EQ (d.getGrid().getSelectedId(), 4098);

    // The display: the free slot's number with the name and category of program 12.
    EXPECT_EQ (d.getDisplay().getObjectId(), 4098);
    EXPECT_EQ (d.getDisplay().getName(), "Full Drawbars");
    EXPECT_EQ (d.getDisplay().getCategory(), organCategory);
    EXPECT_EQ (d.getDisplay().getLine2(), root().programBank->bank.getCategoryName (program12));

    // The virtual-parameter request of the edit buffer written, channel 4's (3 on the wire byte), not
    // that of the current channel 6.
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0],
               (Bytes{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x00, 0x00, channel3, 0x04, 0x00, 0x00, 0xF7 }));
    EXPECT_EQ (d.pendingWords(), 0);
}

// The dialog asks for the edit buffer's data as the editors do: its request is noted in the edit
// buffer, so its answer is matched to it and never taken for an editor's request of the same part.
TEST_F (WriteDialog, ItsRequestAtOpeningIsNotedInTheEditBuffer)
{
    const auto& program = root().getProgramEdit (channel3)->getPendingAnswers();
    const int programBefore = program.waitingCount();
    openProgramWrite();
    EXPECT_EQ (program.waitingCount(), programBefore + 1);
    dialog.reset();

    const auto& setup = root().multiEdit->getPendingAnswers();
    const int setupBefore = setup.waitingCount();
    dialog = std::make_unique<WriteSnd> (*hub, WriteSnd::setupKind, 0, 1);
    dialog->open (0, 0, 1024, 768, WriteSnd::nameAndStore);
    EXPECT_EQ (setup.waitingCount(), setupBefore + 1);
}

TEST (WriteDialogSlots, TheFirstFreeSlotFromTheUserBankOn)
{
    struct Case
    {
        const char* why;
        std::vector<int> used;
        int expected;
    };
    const Case cases[] = {
        { "empty bank", {}, 4096 },
        { "factory slots do not count", { 1, 2, 4095 }, 4096 },
        { "a gap", { 4096, 4098 }, 4097 },
        { "the last slot", {}, 0 }, // every slot up to 8190 used: filled below
    };
    for (const auto& c : cases)
    {
        std::map<int, juce::MemoryBlock> records;
        auto used = c.used;
        int expected = c.expected;
        if (expected == 0)
        {
            for (int n = 4096; n <= 8190; ++n)
                used.push_back (n);
            expected = 8191;
        }
        for (int n : used)
            records[n] = testutil::ProgramRecordBuilder ("P").layers (0).build();
        ObjBankCore bank;
        bank.load (138, testutil::bankData (138, records, 8192), 1, 8192, true);
        EXPECT_EQ (WriteSnd::firstFreeSlot (bank), expected) << c.why;
    }

    // Every slot used: 4096 is proposed.
    std::map<int, juce::MemoryBlock> full;
    for (int n = 4096; n <= 8191; ++n)
        full[n] = testutil::ProgramRecordBuilder ("P").layers (0).build();
    ObjBankCore bank;
    bank.load (138, testutil::bankData (138, full, 8192), 1, 8192, true);
    EXPECT_EQ (WriteSnd::firstFreeSlot (bank), 4096);
}

TEST_F (WriteDialog, ASetupWriteShowsTheSetupBeingWrittenNotTheLastOneShown)
{
    std::map<int, juce::MemoryBlock> setups;
    setups[7] = testutil::buildSetup ("Shown Last", testutil::defaultZones (2)).record;
    setups[25] = testutil::buildSetup ("Stored Split", testutil::defaultZones (2)).record;
    root().setupBank->bank.load (155, testutil::bankData (155, setups, 8192), 1, 8192, true);
    root().multiEdit->loadRecord (testutil::buildSetup ("Edited Split", testutil::defaultZones (3)).record);
    hub->shownSetup = 7;
    hub->setCurrentChannel (5);

    const auto sent = sentBy (
        [this]
        {
            dialog = std::make_unique<WriteSnd> (*hub, WriteSnd::setupKind, 0, 25);
            dialog->open (0, 0, 1024, 768, WriteSnd::nameAndStore);
        });
    EXPECT_EQ (dialog->getDisplay().getName(), "Edited Split");
    EXPECT_EQ (dialog->getDisplay().getObjectId(), 4096);
    EXPECT_EQ (dialog->getButton (WriteSnd::mainCategoryButton), nullptr) << "programs only";
    EXPECT_EQ (dialog->getButton (WriteSnd::subCategoryButton), nullptr);
    // The multi info request of the setup edit buffer, whichever channel is current.
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0],
               (Bytes{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x33, 0x00, 0x00, 0xF7 }));

    // Without a name in the edit buffer the stored setup's name shows.
    root().multiEdit->loadRecord (testutil::buildSetup ("", testutil::defaultZones (1)).record);
    WriteSnd unnamed (*hub, WriteSnd::setupKind, 0, 25);
    EXPECT_EQ (unnamed.getDisplay().getName(), "Stored Split");
}

TEST_F (WriteDialog, CategoriesGoToTheChannelsEditBufferAtOnce)
{
    openProgramWrite();
    struct Case
    {
        const char* what;
        int button;
        int item; // the menu's item; 0 dismisses it
        std::vector<Bytes> expected;
    };
    const Case cases[] = {
        { "main category 4 (ORGAN)", WriteSnd::mainCategoryButton, organCategory + 1,
          command (channel3 + 1, { 1, 0, 0, 0, 0 }, organCategory) },
        { "sub-category 2", WriteSnd::subCategoryButton, 3, command (channel3 + 1, { 1, 0, 0, 0, 1 }, 2) },
        { "dismissed main menu", WriteSnd::mainCategoryButton, 0, {} },
        { "dismissed sub menu", WriteSnd::subCategoryButton, 0, {} },
    };
    for (const auto& c : cases)
    {
        answerMenusWith (c.item);
        auto* button = dialog->getButton (c.button);
        const auto sent = sentBy ([button] { button->notifyListeners(); });
        EXPECT_EQ (sent, c.expected) << c.what;
    }
    // ORGAN with sub-category 2 on the display; a dismissed menu changed nothing.
    EXPECT_EQ (dialog->getDisplay().getCategory(), organCategory);
    EXPECT_EQ (dialog->getDisplay().getSubCategory(), 2);
    EXPECT_EQ (cases[0].expected[5], cc (4, 118, 64));
    EXPECT_EQ (cases[0].expected[6], cc (4, 119, 4));

    // A press on the display's top line opens the main menu too.
    const auto menusBefore = shownMenus.size();
    dialog->getDisplay().pressAt (150, 5);
    dialog->getDisplay().release();
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_EQ (shownMenus.size(), menusBefore + 1);
}

// The dialog at every size it opens in, from the application's window as it opens (1016 x 760
// inside its border) and a plug-in host's (1028 x 730) to wide screens: the frame ends inside the
// dialog, with the Destination list and the frame drawn round it (6 pixels out) inside it. The
// rename keypad lies inside the frame, clear of its edge, under the pop-up and left of the list and
// its frame, so the list's rows stay in sight; only where there is room is it the full 440 wide.
TEST (WriteDialogLayout, FrameListAndKeypadLieInsideTheDialogAtEverySize)
{
    const struct
    {
        int w;
        bool fullWidth;
    } widths[] = { { 1016, false }, { 1024, false }, { 1028, false },
                   { 1100, false }, { 1398, true },  { 1920, true } };
    for (const auto& c : widths)
        for (const int h : { 730, 760, 768, 1080 })
        {
            SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (h));
            const auto pad = WriteSnd::keyPadBounds (c.w, h);
            const auto frame = WriteSnd::frameBounds (c.w, h);
            const auto list = WriteSnd::openedGridBounds (c.w, h);
            const auto popup = WriteSnd::renamePopupBounds (c.w, h);
            EXPECT_TRUE (juce::Rectangle<int> (c.w, h).contains (frame)) << "the frame " << frame.toString();
            EXPECT_TRUE (frame.reduced (4).contains (list.expanded (6))) << "the list and its frame";
            EXPECT_TRUE (frame.contains (popup)) << popup.toString();
            EXPECT_TRUE (frame.reduced (4).contains (pad)) << pad.toString() << " in " << frame.toString();
            EXPECT_LE (pad.getRight(), list.getX() - 6) << "the list and its frame stay in sight";
            EXPECT_GE (pad.getY(), popup.getBottom() + 1) << "the pop-up's buttons stay in reach";
            EXPECT_EQ (pad.getHeight(), KeyPad::openHeight);
            EXPECT_GE (pad.getWidth(), KeyPad::minimumWidth);
            if (c.fullWidth)
                EXPECT_EQ (pad.getWidth(), KeyPad::openWidth);
        }
}

TEST_F (WriteDialog, TheKeypadEditsTheNameInThePopupWithinSixteenCharacters)
{
    openProgramWrite();
    auto& pad = dialog->getKeyPad();
    auto press = [&pad] (const juce::String& caption)
    {
        auto* key = pad.findKey (caption);
        ASSERT_NE (key, nullptr) << caption;
        pad.buttonClicked (key);
    };

    dialog->getButton (WriteSnd::renameButton)->notifyListeners();
    auto* popup = dialog->getRenamePopup();
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getNameText(), "Full Drawbars");
    EXPECT_EQ (popup->getPosition(), dialog->getDisplay().getPosition() + juce::Point<int> (0, 10));

    // The keypad opens under the pop-up and left of the Destination list, handed the pop-up's text.
    popup->getKeyboardButton().notifyListeners();
    EXPECT_TRUE (pad.isVisible());
    EXPECT_EQ (pad.getBounds(), WriteSnd::keyPadBounds (1024, 768));
    EXPECT_EQ (pad.getY(), popup->getBottom() + 2);
    EXPECT_EQ (popup->getBounds(), WriteSnd::renamePopupBounds (1024, 768));
    EXPECT_LT (pad.getRight(), dialog->getGrid().getX()) << "the list's rows stay in sight";
    EXPECT_FALSE (pad.getBounds().intersects (popup->getOkButton().getBounds() + popup->getPosition()));
    EXPECT_EQ (pad.startingText, "Full Drawbars");

    auto& field = popup->getNameField();
    auto typed = [&] (std::initializer_list<const char*> keys)
    {
        for (auto* k : keys)
            press (k);
        EXPECT_TRUE (testutil::runPendingMessages());
        return field.getText();
    };

    // Eight characters with the caret at the end: Back leaves seven.
    field.setText ("ABCDEFGH", false);
    field.moveCaretToEnd();
    EXPECT_EQ (typed ({ "Back" }), "ABCDEFG");
    // Cancel restores what the keypad was opened with and hides it.
    EXPECT_EQ (typed ({ "Cancel" }), "Full Drawbars");
    EXPECT_FALSE (pad.isVisible());

    popup->getKeyboardButton().notifyListeners();
    field.setText ({}, false);
    // Keys pressed between two change messages all arrive, in order; Caps only changes the case.
    EXPECT_EQ (typed ({ "Caps", "X", "Caps", "Y" }), "xY");
    EXPECT_EQ (typed ({ "Back" }), "x");
    EXPECT_EQ (typed ({ " ", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0" }), "x 1234567890");
    // The seventeenth character is ignored.
    EXPECT_EQ (typed ({ "A", "B", "C", "D", "E" }), "x 1234567890ABCD");
    // A key replaces the characters selected, also in a full name, as a key of the computer's does.
    field.setHighlightedRegion ({ 12, 16 });
    EXPECT_EQ (typed ({ "Z" }), "x 1234567890Z");
    EXPECT_EQ (typed ({ "A", "B", "C", "D" }), "x 1234567890ZABC");
    // Back takes the characters selected away.
    field.setHighlightedRegion ({ 2, 12 });
    EXPECT_EQ (typed ({ "Back" }), "x ZABC");
    EXPECT_EQ (typed ({ "1", "2", "3", "4", "5", "6", "7", "8", "9", "0" }), "x 1234567890ZABC");

    // Enter names the display and closes the pop-up and the keypad.
    press ("Enter");
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_EQ (dialog->getDisplay().getName(), "x 1234567890ZABC");
    EXPECT_EQ (dialog->getRenamePopup(), nullptr);
    EXPECT_FALSE (pad.isVisible());
    EXPECT_FALSE (popup->isVisible()) << "hidden at once, deleted later";

    // The pop-up's OK takes the typed name, its Cancel changes nothing.
    dialog->getButton (WriteSnd::renameButton)->notifyListeners();
    dialog->getRenamePopup()->getNameField().setText ("Organ 2", false);
    dialog->getRenamePopup()->getOkButton().notifyListeners();
    EXPECT_EQ (dialog->getDisplay().getName(), "Organ 2");
    dialog->getButton (WriteSnd::renameButton)->notifyListeners();
    dialog->getRenamePopup()->getNameField().setText ("Never", false);
    dialog->getRenamePopup()->getCancelButton().notifyListeners();
    EXPECT_EQ (dialog->getDisplay().getName(), "Organ 2");
    EXPECT_FALSE (dialog->isRenaming());
}

TEST_F (WriteDialog, WriteSendsTheNameAndReadsTheSlotBackAfterTheDelay)
{
    openProgramWrite();
    dialog->getDisplay().setName ("Bright Organ");
    const auto before = root().programBank->bank.getRawObject (4098);

    // The local bank holds 4098 empty: the slot is read first, and once the instrument has said that
    // it holds nothing there, the name goes out. 4098 travels as 32 and 2; byte 8 is the channel of
    // the edit buffer written.
    const auto sent = sentBy ([this] { pressWrite(); });
    EXPECT_EQ (sent, (std::vector<Bytes>{ openRequest (138, 4098),
                                          nameMessage (2, 4098, channel3, "Bright Organ") }));
    EXPECT_TRUE (dialog->isTimerRunning());
    EXPECT_EQ (dialog->getTimerInterval(), WriteSnd::readBackDelayMs);
    EXPECT_EQ (root().programBank->bank.getRawObject (4098), before) << "nothing stored before the read-back";

    // The open request once the delay has passed, in the transfer state's single-object mode.
    const auto fromTimer = sentBy ([this] { dialog->timerCallback(); });
    EXPECT_EQ (fromTimer, (std::vector<Bytes>{ openRequest (138, 4098) }));
    EXPECT_FALSE (dialog->isTimerRunning());
    auto& fifo = *root().fifo;
    EXPECT_TRUE (fifo.transferActive);
    EXPECT_EQ (fifo.transferMode, FIFO_Class::modeGetOne);
    ASSERT_NE (dialog->getProgressDialog(), nullptr);
    EXPECT_FALSE (dialog->getProgressDialog()->isVisible());
    EXPECT_TRUE (dialog->isReadingSlot());

    // The instrument sends the stored program back; its end: word 26 with the kind and the number,
    // once.
    using testutil::SimulatedTransfer;
    instrument->send (SimulatedTransfer::info (138, 4098, 100, "Bright Organ"));
    instrument->send (SimulatedTransfer::load (138, 4098, 0, pattern (100)));
    const auto words = wordsAfter (5000);
    EXPECT_TRUE (root().programBank->bank.getName (4098).startsWith ("Bright Organ"));
    EXPECT_EQ (words, (juce::Array<PanelEventWord>{ makePanelEventWord (26, 0, 11, 0, 4098) }));
    fifo.finishTransfer();
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_EQ (dialog->pendingWords(), 0);
}

TEST_F (WriteDialog, OnlyItsOwnReadBackEndsTheDialog)
{
    openProgramWrite();
    auto& fifo = *root().fifo;

    // A transfer that ends before WRITE is none of the dialog's business.
    fifo.beginTransfer (138, 4098, 4098, FIFO_Class::modeGetOne);
    fifo.finishTransfer();
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_EQ (dialog->pendingWords(), 0);

    // Nor is one of another slot that ends while the read-back runs.
    pressWrite();
    dialog->timerCallback();
    fifo.beginTransfer (138, 5000, 5000, FIFO_Class::modeGetOne);
    fifo.finishTransfer();
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_EQ (dialog->pendingWords(), 0);

    // CANCEL: word 13; the read-back is stopped when the dialog goes.
    fifo.beginTransfer (138, 4098, 4098, FIFO_Class::modeGetOne);
    dialog->getButton (WriteSnd::cancelButton)->notifyListeners();
    EXPECT_EQ (dialog->takeWords(), (juce::Array<PanelEventWord>{ makePanelEventWord (13, 0, 0, 0, 0) }));
    dialog.reset();
    EXPECT_FALSE (fifo.transferActive);
    // The write had gone out before the read-back ran: a box says so.
    EXPECT_EQ (boxes.size(), 1);
    EXPECT_TRUE (boxes[0].startsWith (juce::String (WriteSnd::writeInFlightTitle) +
                                      ": The write to program 4098 was sent"));
}

TEST_F (WriteDialog, AReadBackThatStoresNothingLeavesTheDialogOpenAndSaysSo)
{
    using testutil::SimulatedTransfer;
    struct Case
    {
        const char* what;
        std::vector<Bytes> answers;
    };
    const Case cases[] = {
        { "the instrument reports the slot empty", { SimulatedTransfer::info (138, 4098, 0, "") } },
        { "the data comes short",
          { SimulatedTransfer::info (138, 4098, 300, "Short"),
            SimulatedTransfer::loadWith (138, 4098, 0, 300, pattern (100), 0) } },
    };

    openProgramWrite();
    for (const auto& c : cases)
    {
        writeAndReadBack (c.answers);
        EXPECT_TRUE (testutil::runPendingMessages());
        EXPECT_EQ (dialog->pendingWords(), 0) << c.what << ": the owner must not close the dialog";
        EXPECT_TRUE (dialog->getNotice().contains ("4098")) << c.what;
        EXPECT_TRUE (dialog->getNotice().contains ("not confirmed")) << c.what;
        EXPECT_FALSE (root().programBank->bank.exists (4098)) << c.what;
    }

    // The notice under WRITE, in its colour.
    auto* d = dialog.get();
    const auto image =
        testutil::drawWithProgramLook ([d] { return widgettest::render (*d, juce::Colour (0xff000000)); });
    EXPECT_TRUE (
        testutil::writePictureToBuildFolder (image, "write_dialog_not_confirmed.png").existsAsFile());
    const auto area = d->noticeBounds();
    EXPECT_TRUE (d->getButton (WriteSnd::writeButton)->getBounds().getBottom() < area.getY());
    bool noticeDrawn = false;
    for (int y = area.getY(); y < area.getY() + 20 && !noticeDrawn; ++y)
        for (int x = area.getX(); x < area.getX() + 60 && !noticeDrawn; ++x)
            noticeDrawn = near (image.getPixelAt (x, y), juce::Colour (WriteSnd::noticeColour));
    EXPECT_TRUE (noticeDrawn);

    // Writing again clears the notice; a read-back that stores the program written ends the dialog.
    dialog->getDisplay().setName ("Second Try");
    writeAndReadBack ({ SimulatedTransfer::info (138, 4098, 100, "Second Try"),
                        SimulatedTransfer::load (138, 4098, 0, pattern (100)) });
    EXPECT_TRUE (dialog->getNotice().isEmpty());
    EXPECT_EQ (wordsAfter (5000), (juce::Array<PanelEventWord>{ makePanelEventWord (26, 0, 11, 0, 4098) }));
}

TEST_F (WriteDialog, OnAUsedSlotOnlyTheSlotsOwnReadBackConfirmsTheWrite)
{
    // The slot already holds a program, and another program reaches the same bank while the
    // read-back runs: only a store of the slot itself by the read-back confirms the write. Each
    // read-back ends by itself; the silent one when the wait for an answer runs out, which the test
    // says (the wait is out of reach of a slow machine).
    using testutil::SimulatedTransfer;
    struct Case
    {
        const char* what;
        std::vector<Bytes> answers;
        int nackReason; // the refusal the read-back records, or 0
        bool slotKept;  // the local copy of the slot stays as it was
    };
    const Case cases[] = {
        { "the instrument reports the slot empty",
          { SimulatedTransfer::info (138, usedSlot, 0, "") },
          0,
          true },
        { "the instrument stays silent", {}, 0, true },
        { "the instrument refuses the object (being edited)",
          { SimulatedTransfer::nack (138, usedSlot, 9) },
          9,
          true },
        { "the instrument refuses the number", { SimulatedTransfer::nack (138, usedSlot, 3) }, 3, false },
    };

    openProgramWrite();
    chooseSlot (usedSlot);
    dialog->setAnswerWaitTime (testutil::waitOutOfReachMs);
    auto& bank = root().programBank->bank;
    for (const auto& c : cases)
    {
        loadFixturePrograms();
        const auto before = bank.getRawObject (usedSlot);
        ASSERT_GT (before.getSize(), 0u) << c.what;

        dialog->getButton (WriteSnd::writeButton)->notifyListeners();
        dialog->timerCallback();
        ASSERT_TRUE (dialog->isReadingSlot()) << c.what;
        storeAnotherProgram();
        if (c.answers.empty())
        {
            dialog->getAnswerWait().timerCallback(); // the wait has run out
            theUnansweredRequestIsLost();
        }
        for (const auto& answer : c.answers)
            instrument->send (answer);
        if (c.nackReason != 0)
            EXPECT_TRUE (testutil::pumpUntil (
                [this, &c]
                { return dialog->getProgressDialog()->getSequence().getLastNackReason() == c.nackReason; }))
                << c.what;
        EXPECT_TRUE (testutil::pumpUntil ([this] { return !dialog->isReadingSlot(); })) << c.what;
        EXPECT_TRUE (testutil::runPendingMessages());
        EXPECT_FALSE (root().fifo->transferActive) << c.what;

        EXPECT_TRUE (dialog->takeWords().isEmpty()) << c.what << ": the owner must not close the dialog";
        EXPECT_TRUE (dialog->getNotice().contains (juce::String (usedSlot))) << c.what;
        EXPECT_TRUE (dialog->getNotice().contains ("not confirmed")) << c.what;
        EXPECT_EQ (bank.exists (usedSlot), c.slotKept) << c.what;
        if (c.slotKept)
            EXPECT_EQ (bank.getRawObject (usedSlot), before) << c.what;
        EXPECT_EQ (bank.getName (otherSlot).trimEnd(), "Meanwhile") << c.what;
    }

    // A read-back that stores the slot under the name written confirms the write, unless the slot
    // came back byte for byte as the bank held it at WRITE: then an instrument that ignored a write
    // under the slot's own name cannot be told from one that kept it, and the write is not confirmed.
    struct Stored
    {
        const char* what;
        juce::String name;
        bool sameBytes;
        bool confirmed;
    };
    const Stored stored[] = {
        { "the slot's bytes again, under its own name", "Taken B", true, false },
        { "new data under the slot's own name", "Taken B", false, true },
        { "a new program", "Bright Organ", false, true },
    };
    for (const auto& c : stored)
    {
        SCOPED_TRACE (c.what);
        loadFixturePrograms();
        const auto before = bank.getRawObject (usedSlot);
        const auto held = bank.getObjectAfterName (usedSlot);
        const Bytes data = c.sameBytes
                               ? Bytes (static_cast<const juce::uint8*> (held.getData()),
                                        static_cast<const juce::uint8*> (held.getData()) + held.getSize())
                               : pattern (100);
        dialog->getDisplay().setName (c.name);
        dialog->getButton (WriteSnd::writeButton)->notifyListeners();
        dialog->timerCallback();
        storeAnotherProgram();
        for (const auto& answer : storedAnswers (usedSlot, c.name, data))
            instrument->send (answer);
        EXPECT_TRUE (testutil::pumpUntil ([this] { return !dialog->isReadingSlot(); }));
        EXPECT_TRUE (testutil::runPendingMessages());
        EXPECT_EQ (bank.getName (usedSlot).trimEnd(), c.name);
        if (c.sameBytes)
            EXPECT_EQ (bank.getRawObject (usedSlot), before);
        if (c.confirmed)
        {
            EXPECT_EQ (dialog->takeWords(),
                       (juce::Array<PanelEventWord>{ makePanelEventWord (26, 0, 11, 0, usedSlot) }));
            EXPECT_TRUE (dialog->getNotice().isEmpty());
        }
        else
        {
            EXPECT_TRUE (dialog->takeWords().isEmpty()) << "the owner must not close the dialog";
            EXPECT_EQ (dialog->getNotice(),
                       "The write to 4097 was not confirmed: the slot came back unchanged, so the instrument "
                       "did not keep the write (or the edit was already what the slot held). Write again or "
                       "CANCEL.");
        }
    }
}

TEST_F (WriteDialog, EveryReadBackEndsAndTheNoticeSaysHow)
{
    // Whatever the instrument does, the read-back ends by itself, frees the transfer state and
    // stores nothing unless the slot came back; the notice says what happened.
    using testutil::SimulatedTransfer;
    struct Case
    {
        const char* what;
        std::vector<Bytes> answers;         // none: the instrument stays silent until the wait runs out
        const char* reason;                 // what the notice gives as the reason, or nullptr: confirmed
        bool stallsAfterTheAnswers = false; // the instrument goes silent after them
    };
    const Case cases[] = {
        { "silent", {}, "the instrument did not answer within 3 seconds" },
        { "refused: being edited",
          { SimulatedTransfer::nack (138, 4098, 9) },
          "the instrument refused the read-back (object being edited)" },
        { "refused: bad type or number",
          { SimulatedTransfer::nack (138, 4098, 3) },
          "the instrument refused the read-back (bad type or id)" },
        { "refused: a reason without a name",
          { SimulatedTransfer::nack (138, 4098, 5) },
          "the instrument refused the read-back (reason 5)" },
        { "the slot reported empty",
          { SimulatedTransfer::info (138, 4098, 0, "") },
          "the instrument reports the slot empty" },
        { "silent after the slot's first part",
          { SimulatedTransfer::info (138, 4098, 100, "Bright Organ") },
          "the instrument stopped sending the slot partway (no answer for 3 seconds)",
          true },
        { "answered", storedAnswers (4098, "Bright Organ", pattern (100)), nullptr },
    };

    openProgramWrite();
    dialog->getDisplay().setName ("Bright Organ");
    auto& fifo = *root().fifo;
    auto& bank = root().programBank->bank;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_FALSE (bank.exists (4098));
        pressWrite();
        dialog->timerCallback();
        ASSERT_TRUE (dialog->isReadingSlot());
        auto& wait = dialog->getAnswerWait();
        EXPECT_TRUE (wait.isTimerRunning());
        EXPECT_EQ (wait.getTimerInterval(), WriteSnd::answerWaitMs);
        EXPECT_LE (WriteSnd::answerWaitMs, 5000) << "a few seconds";

        if (c.answers.empty())
        {
            wait.timerCallback(); // the wait has run out
            theUnansweredRequestIsLost();
        }
        for (const auto& answer : c.answers)
            instrument->send (answer);
        if (c.stallsAfterTheAnswers)
        {
            ASSERT_TRUE (
                testutil::pumpUntil ([&fifo] { return fifo.awaited == FIFO_Class::Awaited::piece; }));
            wait.timerCallback(); // the wait for the next piece has run out
            theUnansweredRequestIsLost();
        }
        EXPECT_TRUE (testutil::pumpUntil ([this] { return !dialog->isReadingSlot(); }));
        EXPECT_TRUE (testutil::runPendingMessages());

        EXPECT_FALSE (fifo.transferActive);
        EXPECT_TRUE (fifo.awaited == FIFO_Class::Awaited::nothing);
        EXPECT_FALSE (wait.isTimerRunning());
        if (c.reason == nullptr)
        {
            EXPECT_EQ (dialog->takeWords(),
                       (juce::Array<PanelEventWord>{ makePanelEventWord (26, 0, 11, 0, 4098) }));
            EXPECT_TRUE (dialog->getNotice().isEmpty());
            EXPECT_EQ (bank.getName (4098).trimEnd(), "Bright Organ");
        }
        else
        {
            EXPECT_TRUE (dialog->takeWords().isEmpty()) << "the owner must not close the dialog";
            EXPECT_EQ (dialog->getNotice(), "The write to 4098 was not confirmed: " +
                                                juce::String (c.reason) + ". Write again or CANCEL.");
            EXPECT_FALSE (bank.exists (4098)) << "nothing stored";
        }
    }
}

// A read of the slot given up after the write went out (by another transfer) leaves its answer owed:
// the read-back holds the first answer back, and with no second one in time takes it. That answer may
// be the given-up read's, so it does not confirm the write, and the slot stays among those not back.
TEST_F (WriteDialog, AReadBackThatTookAHeldAnswerDoesNotConfirmTheWrite)
{
    openProgramWrite();
    dialog->getDisplay().setName ("Bright Organ");
    pressWrite();
    ASSERT_TRUE (dialog->getPhase() == WriteSnd::Phase::waitingToReadBack);
    auto& fifo = *root().fifo;
    fifo.givenUpReads.giveUp (138, 4098, fifo.now());
    dialog->timerCallback();
    ASSERT_TRUE (dialog->isReadingSlot());
    for (const auto& answer : storedAnswers (4098, "Bright Organ", pattern (100)))
        instrument->send (answer);
    // Held, or (on a loop slow to turn) already taken when the hold's timer ran out.
    ASSERT_TRUE (testutil::pumpUntil (
        [&fifo] { return fifo.givenUpReads.isHolding() || fifo.givenUpReads.strayAnswers (138, 4098) > 0; }));
    fifo.givenUpReads.getHoldWait().timerCallback(); // no second answer within the gap
    EXPECT_TRUE (testutil::pumpUntil ([this] { return !dialog->isReadingSlot(); }));
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_TRUE (dialog->takeWords().isEmpty()) << "the owner must not close the dialog";
    EXPECT_EQ (dialog->getNotice(),
               "The write to 4098 was not confirmed: the instrument's answer could not be told "
               "from its answer to an earlier read of the slot. Write again or CANCEL.");
    EXPECT_EQ (dialog->getSlotsNotBack(), std::vector<int>{ 4098 });
}

TEST_F (WriteDialog, WriteAgainStopsTheReadBackStillRunning)
{
    openProgramWrite();
    dialog->getDisplay().setName ("Bright Organ");
    auto& fifo = *root().fifo;
    // The first read-back's requests have reached the instrument before WRITE again.
    const auto first = sentBy (
        [this]
        {
            pressWrite();
            dialog->timerCallback();
        });
    // The slot read before the write (the local bank holds 4098 empty), the write, the read-back.
    EXPECT_EQ (first,
               (std::vector<Bytes>{ openRequest (138, 4098), nameMessage (2, 4098, channel3, "Bright Organ"),
                                    openRequest (138, 4098) }));
    ASSERT_TRUE (fifo.transferActive);

    // The instrument has not answered yet; WRITE again stops that read-back at once, and the new
    // write waits for the instrument's answer to it: read back behind that answer, it would be told
    // by nothing but its order.
    const auto sent = sentBy ([this] { dialog->getButton (WriteSnd::writeButton)->notifyListeners(); });
    EXPECT_TRUE (sent.empty());
    EXPECT_TRUE (dialog->getPhase() == WriteSnd::Phase::waitingForEarlierAnswer);
    EXPECT_EQ (dialog->getStatus(),
               "Waiting for the instrument to answer an earlier read of 4098 before writing there...");
    EXPECT_FALSE (dialog->isReadingSlot());
    EXPECT_FALSE (fifo.transferActive);
    EXPECT_FALSE (dialog->getAnswerWait().isTimerRunning());
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_TRUE (dialog->getNotice().isEmpty()) << "the stopped read-back says nothing";
    EXPECT_EQ (dialog->pendingWords(), 0);

    // The stopped read-back's answer comes (the write before had not been kept): it goes, and the
    // write goes out.
    const auto afterAnswer = sentBy (
        [this]
        {
            instrument->send (testutil::SimulatedTransfer::nack (138, 4098, 3));
            ASSERT_TRUE (testutil::pumpUntil ([this] { return dialog->isWriteInFlight(); }));
        });
    EXPECT_EQ (afterAnswer, (std::vector<Bytes>{ nameMessage (2, 4098, channel3, "Bright Organ") }));
    EXPECT_TRUE (dialog->getNotice().isEmpty());

    // The new read-back, after the delay, confirms the write.
    ASSERT_TRUE (testutil::pumpUntil ([this] { return dialog->isReadingSlot(); }));
    for (const auto& answer : storedAnswers (4098, "Bright Organ", pattern (100)))
        instrument->send (answer);
    EXPECT_EQ (wordsAfter (5000), (juce::Array<PanelEventWord>{ makePanelEventWord (26, 0, 11, 0, 4098) }));
    EXPECT_FALSE (fifo.transferActive);
}

// A write that waits for an earlier read's answer is dropped by another slot chosen, RENAME or
// CANCEL: when the answer comes, nothing is written.
TEST_F (WriteDialog, AWriteThatWaitsForAnEarlierAnswerIsDroppedByWhatEndsACheck)
{
    const std::pair<const char*, std::function<void()>> endings[] = {
        { "another slot chosen", [this] { chooseSlot (otherSlot); } },
        { "RENAME", [this] { dialog->getButton (WriteSnd::renameButton)->notifyListeners(); } },
        { "CANCEL", [this] { dialog->getButton (WriteSnd::cancelButton)->notifyListeners(); } },
    };
    for (const auto& [what, end] : endings)
    {
        SCOPED_TRACE (what);
        openProgramWrite();
        dialog->getDisplay().setName ("Bright Organ");
        pressWrite();
        dialog->timerCallback(); // the read-back asks; the instrument has not answered yet
        dialog->getButton (WriteSnd::writeButton)->notifyListeners();
        ASSERT_TRUE (dialog->getPhase() == WriteSnd::Phase::waitingForEarlierAnswer);
        end();
        EXPECT_TRUE (dialog->getPhase() == WriteSnd::Phase::idle);
        EXPECT_TRUE (dialog->getStatus().isEmpty());
        const auto sent = sentBy (
            [this]
            {
                instrument->send (testutil::SimulatedTransfer::nack (138, 4098, 3));
                EXPECT_TRUE (testutil::pumpUntil (
                    [this] { return !root().fifo->givenUpReads.owesAnswer (138, 4098); }));
                EXPECT_TRUE (testutil::runPendingMessages());
            });
        EXPECT_TRUE (sent.empty()) << "nothing written";
        EXPECT_TRUE (dialog->getPhase() == WriteSnd::Phase::idle);
        dialog.reset();
        boxes.clear();
    }
}

TEST_F (WriteDialog, SendingTheBlocksNeedsNoReadBack)
{
    openProgramWrite (WriteSnd::sendBlocks);
    dialog->getGrid().selectById (4096, true);
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_EQ (dialog->getDisplay().getObjectId(), 4096) << "the chosen slot";
    const auto sent = sentBy ([this] { dialog->getButton (WriteSnd::writeButton)->notifyListeners(); });
    EXPECT_EQ (sent.size(), 3u) << "names, assignments and the common block";
    EXPECT_FALSE (dialog->isTimerRunning());
}

TEST_F (WriteDialog, LeavesTheEditBuffersChangeCodesToTheEditors)
{
    dialog = std::make_unique<WriteSnd> (*hub, WriteSnd::programKind, 0, program12);
    dialog->open (0, 0, 1024, 768, WriteSnd::nameAndStore);
    auto* edit = root().getProgramEdit (hub->getCurrentChannel());
    ASSERT_NE (edit, nullptr);
    ChangeCodeQueue editor (*edit);
    edit->announceChange (36);
    auto& multi = *root().multiEdit;
    multi.changeCodes.clearQuick();
    multi.changeCodes.add (16);
    multi.sendChangeMessage();
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_EQ (editor.take(), juce::Array<int> ({ 36 }));
    EXPECT_EQ (multi.changeCodes, juce::Array<int> ({ 16 }));
}

TEST_F (WriteDialog, PaintsTheFrameTheBoxBehindTheDisplayAndTheCaption)
{
    openProgramWrite();
    dialog->getButton (WriteSnd::renameButton)->notifyListeners();
    dialog->getRenamePopup()->getKeyboardButton().notifyListeners();
    auto* d = dialog.get();
    const auto background = juce::Colour (0xff000000);
    const auto image =
        testutil::drawWithProgramLook ([d, background] { return widgettest::render (*d, background); });
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "write_dialog.png").existsAsFile());

    const auto shade = background.overlaidWith (juce::Colour (WriteSnd::shadeColour));
    const auto panel = shade.overlaidWith (juce::Colour (0xff2a2a2a));
    EXPECT_TRUE (near (image.getPixelAt (20, 20), shade)) << "outside the frame";
    EXPECT_TRUE (near (image.getPixelAt (900, 700), panel)) << "the panel";
    // The black 320 x 150 box centred behind the 216 x 48 display: 52 pixels wider on each side.
    const auto lcd = d->getDisplay().getBounds();
    EXPECT_EQ (image.getPixelAt (lcd.getX() - 50, lcd.getY() - 49), juce::Colours::black);
    EXPECT_TRUE (near (image.getPixelAt (lcd.getX() - 56, lcd.getY() - 49), panel));
    // The keypad over everything else.
    const auto pad = d->getKeyPad().getBounds();
    EXPECT_EQ (image.getPixelAt (pad.getRight() - 2, pad.getBottom() - 2),
               juce::Colour (KeyPad::backgroundColour));
}
