// The setup editor's MULTI FX page in a window over the simulated instrument, pressed through the
// window's peer as the player presses it: every edit reaches the instrument as it always did and the
// setup edit buffer as the instrument has it, so a zone button, which makes the page read the buffer
// again before any answer of the instrument, and a click beside the controls still show the edit; a
// common block the instrument sends later shows too, whichever zone is current.

#include "SetupEditorWindow.h"

#include "setup_edit/Setp_FX.h"

#include <utility>

namespace
{
using setupwindow::firstDifference;
using setupwindow::setupClass;
using testutil::SimulatedInstrument;

// Common part bytes of the page's fields. A channel's allocation is a flag byte (0 for N) and a
// step byte added to it; the sends and the chains are signed words, high byte first.
constexpr int allocationFlag = 70, allocationStep = 86; // + the channel
constexpr int aux1Send = 102, aux2Send = 134;           // + 2 x the channel
constexpr int aux1Chain = 294, aux2Chain = 296;
constexpr int aux1Override = 301, aux2Override = 303;
constexpr int aux1Modulation = 312, aux2Modulation = 313;
// The common block the instrument sends is the common part from this byte on.
constexpr int commonBlockStart = 68;
// The setup's zone count is 4: the page shows channels 1 to 4.
constexpr int channelsShown = 4;
// A point of the page beside every control: the page's own background.
const juce::Point<int> beside{ 700, 470 };

// Common part bytes and their values.
using Patch = std::vector<std::pair<int, int>>;

Patch word (int at, int value)
{
    return { { at, (value >> 8) & 0xFF }, { at + 1, value & 0xFF } };
}

Patch operator+ (Patch a, const Patch& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

juce::MemoryBlock patched (juce::MemoryBlock bytes, const Patch& patch)
{
    for (const auto& [at, value] : patch)
        bytes[(size_t) at] = (char) value;
    return bytes;
}

// What the instrument's setup holds at the start: channel 2 allocated (Y), sends of 10 + channel on
// AUX 1 and 30 + channel on AUX 2, AUX 2 overridden, chains 5 and 6, modulation sources 1 and 4.
Patch valuesAtStart()
{
    Patch p{ { allocationFlag + 1, 1 },
             { allocationStep + 1, 1 },
             { aux2Override, 1 },
             { aux1Modulation, 1 },
             { aux2Modulation, 4 } };
    for (int c = 0; c < channelsShown; ++c)
        p = p + word (aux1Send + 2 * c, 10 + c) + word (aux2Send + 2 * c, 30 + c);
    return p + word (aux1Chain, 5) + word (aux2Chain, 6);
}

testutil::SetupImage fxSetup (const Patch& changes = {})
{
    auto setup = testutil::buildSetup ("Multi FX", testutil::defaultZones (4));
    setup.record = patched (setup.record, valuesAtStart() + changes);
    return setup;
}
} // namespace

class MultiFxPageWindow : public SetupEditorWindow
{
protected:
    testutil::SetupImage instrumentSetup() const override { return fxSetup(); }

    void SetUp() override
    {
        SetupEditorWindow::SetUp();
        if (!isOpen())
            return;
        clickPageButton (SetupEdit::fxPage);
        ASSERT_NE (page(), nullptr);
        ASSERT_TRUE (page()->isShowing());
    }

    Setp_FX* page() const { return shell->getPageAs<Setp_FX>(); }
    void clickBeside() { click (*page(), beside); }
    void clickZone (int i)
    {
        click (shell->getZoneButton (i));
        ASSERT_EQ (shell->getCurrentZone(), i);
    }

    enum class Hand
    {
        click, // amount: how many clicks
        drag,  // amount: pixels up (down when negative)
        enter  // amount: the value the data-entry panel gives
    };
    void edit (QorCont& control, Hand hand, int amount)
    {
        if (hand == Hand::drag)
            dragUp (control, amount);
        else if (hand == Hand::enter)
            enter (control, amount);
        else
            for (int i = 0; i < amount; ++i)
                click (control);
    }

    // A click on a box of many values asks for the data-entry panel, which gives the value as its
    // last step: it sets the value, posts and sends.
    void enter (QorCont& box, int value)
    {
        click (box);
        shell->takeWords();
        ASSERT_EQ (shell->controlToEdit, &box) << "the click asks for data entry on the box";
        shell->controlToEdit->setValueAndNotify (value, true, true);
        settle();
    }

    // The instrument's common block: the edit buffer's common part from its block on, changed.
    void sendCommonBlock (const Patch& changes)
    {
        const auto part = patched (buffer().getCommon().getCommonPart(), changes);
        const juce::MemoryBlock block (static_cast<const char*> (part.getData()) + commonBlockStart,
                                       part.getSize() - commonBlockStart);
        instrument->send (
            SimulatedInstrument::blockAnswer (setupClass, 0, maker::setupKind::common, 0, block));
    }

    int commonBlockRequests()
    {
        const auto request = setupRequest (maker::setupKind::common, 0);
        return instrument->countReceived ([&] (const Bytes& m) { return m == request; });
    }

    // The page's value of a control as the edit buffer holds it.
    int buffered (const QorCont& c)
    {
        return buffer().getParamByCommand (c.getCommand(), 0, c.getModelIndex());
    }

    // The seven controllers of a page's edit: CC 110 = 6, CC 111 = 0, then the control's address.
    static std::vector<Bytes> fxCommand (int third, int fourth, int fifth, int value)
    {
        return command (1, { 6, 0, third, fourth, fifth }, value);
    }
};

TEST_F (MultiFxPageWindow, EveryEditStillShowsAfterAZoneButtonAndTheBufferHoldsItAsTheInstrumentDoes)
{
    using F = Setp_FX;
    const struct
    {
        const char* what;
        int control; // its place in the page's list
        Hand hand;
        int amount;
        std::vector<Bytes> wire;
        int value;
        Patch changes; // the common part's bytes that take the edit
    } cases[] = {
        // clang-format off
        { "channel 1's allocation clicked: N to (Y)", F::allocationRow, Hand::click, 1,
          fxCommand (1, 0, 0, 1), 1, { { allocationFlag, 1 }, { allocationStep, 0 } } },
        { "channel 3's allocation clicked twice: N to Y", F::allocationRow + 2, Hand::click, 2,
          joined ({ fxCommand (1, 2, 0, 1), fxCommand (1, 2, 0, 2) }), 2,
          { { allocationFlag + 2, 1 }, { allocationStep + 2, 1 } } },
        // N is the flag alone: the step byte is left as it was.
        { "channel 2's allocation clicked: Y to N", F::allocationRow + 1, Hand::click, 1,
          fxCommand (1, 1, 0, 0), 0, { { allocationFlag + 1, 0 } } },
        { "channel 3's AUX 1 send dragged up from 12 to 32", F::aux1SendRow + 2, Hand::drag, 40,
          fxCommand (1, 2, 2, 32), 32, word (aux1Send + 4, 32) },
        { "channel 4's AUX 2 send dragged down from 33 to PRG", F::aux2SendRow + 3, Hand::drag, -80,
          fxCommand (1, 3, 3, -1), -1, word (aux2Send + 6, -1) },
        { "AUX 1 Override clicked: YES", F::aux1Bus + F::busOverride, Hand::click, 1,
          fxCommand (0, 0, 2, 1), 1, { { aux1Override, 1 } } },
        { "AUX 2 Override clicked: NO", F::aux2Bus + F::busOverride, Hand::click, 1,
          fxCommand (0, 0, 3, 0), 0, { { aux2Override, 0 } } },
        { "AUX 1 Chain 300", F::aux1Bus + F::busChain, Hand::enter, 300,
          fxCommand (0, 0, 0, 300), 300, word (aux1Chain, 300) },
        // 8192 is beyond what the message carries: the instrument gets 8191, and so do page and buffer.
        { "AUX 2 Chain 8192: the instrument gets 8191", F::aux2Bus + F::busChain, Hand::enter, 8192,
          fxCommand (0, 0, 1, 8191), 8191, word (aux2Chain, 8191) },
        { "AUX 1 Modulation 200", F::aux1Bus + F::busModulation, Hand::enter, 200,
          fxCommand (0, 0, 6, 200), 200, { { aux1Modulation, 200 } } },
        { "AUX 2 Modulation 11", F::aux2Bus + F::busModulation, Hand::enter, 11,
          fxCommand (0, 0, 7, 11), 11, { { aux2Modulation, 11 } } },
        // clang-format on
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        loadBuffer (fxSetup().record);
        clickZone (0);
        auto& shown = *page()->controls[c.control];
        ASSERT_NE (shown.getValue(), c.value);
        const auto commonBefore = buffer().getCommon().getCommonPart();
        const auto zonesBefore = zoneBlocks();

        EXPECT_EQ (sentBy ([&] { edit (shown, c.hand, c.amount); }), c.wire);
        EXPECT_EQ (shown.getValue(), c.value) << "on the page as edited";
        const int asked = commonBlockRequests();
        clickZone (2);
        EXPECT_EQ (commonBlockRequests(), asked + 1) << "a zone button asks for the common block";
        EXPECT_EQ (shown.getValue(), c.value) << "on the page after a zone button";
        clickBeside();
        EXPECT_EQ (shown.getValue(), c.value) << "and after a click beside";

        // The buffer holds the edit and nothing else changed.
        EXPECT_EQ (firstDifference (buffer().getCommon().getCommonPart(), patched (commonBefore, c.changes)),
                   "")
            << "common part";
        const auto zonesNow = zoneBlocks();
        for (size_t z = 0; z < zonesNow.size(); ++z)
            EXPECT_EQ (firstDifference (zonesNow[z], zonesBefore[z]), "") << "zone " << z;
    }
}

TEST_F (MultiFxPageWindow, ACommonBlockArrivingLaterShowsWhileAnotherZoneIsCurrent)
{
    using F = Setp_FX;
    // The instrument answers each request for the common block the editor sent while it opened; an
    // answer to one of them after the edit would hold the value from before it.
    for (int asked = commonBlockRequests(); asked > 0; --asked)
        sendCommonBlock ({});
    settle();
    dragUp (page()->getSend (0, 2), 40);
    clickZone (2);
    ASSERT_EQ (page()->getSend (0, 2).getValue(), 32) << "a zone button shows the edit";

    const struct
    {
        const char* what;
        int control; // its place in the page's list
        int value;
        Patch changes;
    } cases[] = {
        // clang-format off
        { "channel 4 allocated Y", F::allocationRow + 3, 2,
          { { allocationFlag + 3, 1 }, { allocationStep + 3, 1 } } },
        { "channel 3's AUX 1 send back at 12", F::aux1SendRow + 2, 12, word (aux1Send + 4, 12) },
        { "channel 1's AUX 2 send 77", F::aux2SendRow, 77, word (aux2Send, 77) },
        { "AUX 1 Override YES", F::aux1Bus + F::busOverride, 1, { { aux1Override, 1 } } },
        { "AUX 2 Chain 1234", F::aux2Bus + F::busChain, 1234, word (aux2Chain, 1234) },
        { "AUX 1 Modulation 11", F::aux1Bus + F::busModulation, 11, { { aux1Modulation, 11 } } },
        // clang-format on
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto& shown = *page()->controls[c.control];
        const int before = buffered (shown);
        sendCommonBlock (c.changes);
        // The hub stores the block in the buffer; the editor hears of it from the message loop.
        ASSERT_TRUE (testutil::pumpUntil ([&] { return buffered (shown) == c.value; })) << "was " << before;
        settle();
        EXPECT_EQ (shown.getValue(), c.value) << "shown once it arrived";
        clickBeside();
        EXPECT_EQ (shown.getValue(), c.value) << "and after a click beside";
        EXPECT_EQ (shell->getCurrentZone(), 2);
    }
}

TEST_F (MultiFxPageWindow, ThePictureAfterEditsAndAZoneButtonIsThatOfTheEditedSetup)
{
    using F = Setp_FX;
    click (page()->getAllocation (0));
    dragUp (page()->getSend (0, 2), 40);
    click (page()->getBusControl (1, F::busOverride));
    clickZone (3);
    clickBeside();
    const auto shown = picture (*page());
    EXPECT_TRUE (
        testutil::writePictureToBuildFolder (shown, "setup_multi_fx_page_after_edit.png").existsAsFile());

    // The page that reads the setup as edited, and as it was.
    const auto pictureOf = [this] (const Patch& changes)
    {
        loadBuffer (fxSetup (changes).record);
        Setp_FX reference (*hub);
        reference.setPanelBounds (1.0f, 0, 0, page()->getWidth(), page()->getHeight());
        reference.refresh();
        return picture (reference);
    };
    const auto edited = Patch{ { allocationFlag, 1 }, { aux2Override, 0 } } + word (aux1Send + 4, 32);
    EXPECT_TRUE (widgettest::samePixels (shown, pictureOf (edited)));
    const auto asLoaded = pictureOf ({});
    EXPECT_FALSE (widgettest::samePixels (shown, asLoaded));
    auto editedArea = page()->getAllocation (0).getBounds();
    for (const auto* c : { &page()->getSend (0, 2), &page()->getBusControl (1, F::busOverride) })
        editedArea = editedArea.getUnion (c->getBounds());
    EXPECT_TRUE (editedArea.contains (widgettest::differingArea (shown, asLoaded)))
        << "only the edited controls differ";
}
