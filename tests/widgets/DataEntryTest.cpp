// The data-entry panel, its value list and its slider: the list's selection and scroll rules, the
// slider's maths at the edges, the keypad's text rules, and the panel over a hub on the simulated
// instrument, where every value picked leaves as a seven-controller command.

#include "widgets/iScrollClass.h"
#include "widgets/i_Control.h"
#include "widgets/i_Grid.h"

#include "CommandTestSupport.h"
#include "WidgetTestSupport.h"
#include "support/PictureSheet.h"
#include "widgets/GvtBut.h"
#include "widgets/QorCont.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
juce::StringArray textsFor (const juce::Array<int>& values)
{
    juce::StringArray texts;
    for (auto v : values)
        texts.add ("Value " + juce::String (v));
    return texts;
}

juce::Array<int> range (int from, int to)
{
    juce::Array<int> values;
    for (int v = from; v <= to; ++v)
        values.add (v);
    return values;
}

// A list of the data-entry panel's size (240 x 480, rows of 30: 16 visible) holding the values.
std::unique_ptr<i_Grid> listOf (const juce::Array<int>& values, int current)
{
    auto list = std::make_unique<i_Grid> (nullptr);
    list->setMetrics (128, 30, 2);
    list->setColourScheme (0);
    list->setGridBounds (0, 0, 240, 480);
    list->setItems (textsFor (values), values, current);
    return list;
}

std::vector<int> codesOf (const juce::Array<PanelEventWord>& words)
{
    std::vector<int> codes;
    for (auto w : words)
        codes.push_back (getEventWordCode (w));
    return codes;
}
} // namespace

//==============================================================================
// The value list

TEST (DataEntryList, SelectingBringsTheRowIntoViewAndKeepsTheLastPageFull)
{
    struct Case
    {
        const char* why;
        int rows, current, topRow;
    };
    const Case cases[] = {
        { "a row on the first page keeps the top row at 0", 128, 15, 0 },
        { "a later row comes to the top", 128, 40, 40 },
        { "on the last page the page stays full", 128, 120, 112 },
        { "a list no longer than the view never scrolls", 10, 9, 0 },
        { "a value no row has selects nothing", 128, 500, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        auto list = listOf (range (0, c.rows - 1), c.current);
        EXPECT_EQ (list->getSelectedIndex(), c.current < c.rows ? c.current : -1);
        EXPECT_EQ (list->getTopRow(), c.topRow);
        EXPECT_EQ (list->getNumWaitingWords(), 0) << "opening on a value posts nothing";
    }
}

TEST (DataEntryList, StepsAndPressesPostTheRowsValueInTheLowSixteenBits)
{
    auto list = listOf (range (-64, 63), 500);
    list->stepSelection (-1, true);
    EXPECT_EQ (list->getSelectedIndex(), -1) << "-1 with nothing selected does nothing";
    list->stepSelection (1, true);
    EXPECT_EQ (list->getSelectedIndex(), 0) << "+1 with nothing selected takes the first row";

    // A press on the rows picks the row under it; a double click posts 13 with the same value.
    list->pressAt (100, 2 * 30 + 5);
    list->doubleClick();
    const auto words = list->takeWords();
    EXPECT_EQ (codesOf (words), (std::vector<int>{ 6, 6, 13 }));
    EXPECT_EQ (words[0], (PanelEventWord) 0x0006'0000'0000'ffc0) << "-64 in two's complement";
    EXPECT_EQ (words[2], (PanelEventWord) 0x000d'0000'0000'ffc2) << "-62, the third row";

    // A press below the last row of a short list takes the last row.
    auto shortList = listOf (range (1, 5), 1);
    shortList->pressAt (100, 400);
    EXPECT_EQ (shortList->getSelectedIndex(), 4);
    EXPECT_EQ (shortList->getLastPostedValue(), 5);
}

TEST (DataEntryList, AnEmptyListSelectsAndPostsNothingAndItsMathsStayFinite)
{
    auto list = listOf ({}, 0);
    list->pressAt (100, 50);
    list->stepSelection (1, true);
    list->selectIndex (0, true);
    EXPECT_FALSE (list->selectValue (0, true));
    EXPECT_EQ (list->getSelectedIndex(), -1);
    EXPECT_EQ (list->getNumWaitingWords(), 0);
    EXPECT_EQ (list->thumbY(), -i_Grid::thumbHeight) << "no strip";

    // A list no taller than its thumb: a thumb drag neither divides by zero nor moves.
    auto flat = listOf (range (0, 127), 0);
    flat->setGridBounds (0, 0, 240, i_Grid::thumbHeight);
    flat->pressAt (220, 1);
    flat->dragTo (220, 40);
    EXPECT_EQ (flat->getTopRow(), 0);

    // Against a short list (no strip either), the empty one differs only on the rows; a long list
    // draws its strip.
    const auto empty = widgettest::render (*list);
    const auto shortOne = widgettest::render (*listOf (range (1, 5), 1));
    EXPECT_LT (widgettest::differingArea (empty, shortOne).getRight(), i_Grid::listWidth + 1);
    const auto longOne = widgettest::render (*listOf (range (0, 127), 0));
    EXPECT_NE (empty.getPixelAt (227, 240), longOne.getPixelAt (227, 240));
}

TEST (DataEntryList, TheThumbFollowsTheDragAndTheStripRepeats)
{
    auto list = listOf (range (0, 127), 0); // 112 hidden rows over 437 pixels of travel
    ASSERT_EQ (list->hiddenRows(), 112);
    list->pressAt (220, 20);
    EXPECT_TRUE (list->isThumbDragging());
    list->dragTo (220, 20 + 40); // 40 pixels of 437 / 112 each: 10.25 rows
    EXPECT_EQ (list->getTopRow(), 10);
    list->dragTo (220, 2000);
    EXPECT_EQ (list->getTopRow(), 112);
    list->release();

    // Below the thumb: one row at once, then one every 200 ms while held.
    list->setTopRow (0);
    list->pressAt (220, 300);
    EXPECT_EQ (list->getTopRow(), 1);
    EXPECT_TRUE (list->isTimerRunning());
    list->release();
    EXPECT_FALSE (list->isTimerRunning());
}

//==============================================================================
// The slider

TEST (DataEntrySlider, PositionsStayOnTheRowsEvenWithoutRows)
{
    iScrollClass slider;
    slider.setScrollBounds (0, 60, 80, 480);

    slider.maximum = 127;
    slider.dragTo (0); // above the travel: the top
    EXPECT_EQ (slider.getPosition(), 127);
    slider.dragTo (480);
    EXPECT_EQ (slider.getPosition(), 0);
    // Half the travel of 406 pixels below its start: 127 - 63.5, truncated.
    slider.dragTo (16 + 21 + 203);
    EXPECT_EQ (slider.getPosition(), 63);

    for (const int maximum : { 0, -1 })
    {
        SCOPED_TRACE (maximum);
        slider.maximum = maximum;
        slider.setPosition (-1, true);
        slider.dragTo (0);
        slider.dragTo (300);
        EXPECT_EQ (slider.getPosition(), 0) << "no steps: position 0 whatever the drag";
        EXPECT_EQ (slider.thumbTopInTrack (448), 0);
    }
    const auto image = widgettest::render (slider);
    EXPECT_EQ (image.getWidth(), 80);
}

//==============================================================================
// The keypad's text rules and the panel's geometry

TEST (DataEntryKeypad, KeysBuildTheEntryAsThePlayerTypesIt)
{
    struct Case
    {
        const char* why;
        std::vector<int> keys;
        int widest; // the list's largest number
        const char* entry;
    };
    const int minus = i_Control::keyMinus, clear = i_Control::keyClear;
    const Case cases[] = {
        { "leading zeros give way", { 0, 0, 7 }, 128, "7" },
        { "the minus sign comes after the digits", { 1, 2, minus }, 128, "-12" },
        { "minus on an empty entry", { minus }, 128, "0" },
        { "minus twice is plus", { 1, 2, minus, minus }, 128, "12" },
        { "up to 128 takes four digits", { 1, 2, 8, 9, 5 }, 128, "1289" },
        { "and one more with a sign", { 1, 2, minus, 3, 4, 5 }, 128, "-1234" },
        { "up to 10 takes three digits", { 1, 2, 3, 4 }, 10, "123" },
        { "C empties the entry", { 5, clear }, 128, "" },
        { "programs from 4096 take five digits", { 4, 0, 9, 6, 1, 2 }, 4096, "40961" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        juce::String entry;
        for (auto key : c.keys)
            entry = i_Control::entryAfterKey (entry, key, c.widest);
        EXPECT_EQ (entry, c.entry);
    }
}

// The keypad makes room for the largest number the list holds, whatever its row count: five
// programs received from 4096 on must be reachable by their numbers, and a list of 0 to 9 takes
// one digit more than 9 has, not one more than its ten rows.
TEST (DataEntryKeypad, TheEntryMakesRoomForTheLargestNumberTheListHolds)
{
    EXPECT_EQ (i_Control::widestEntry ({ 4096, 4097, 4100 }), 4100);
    EXPECT_EQ (i_Control::widestEntry ({ -64, 0, 63 }), 64) << "the largest by its digits, not the row count";
    EXPECT_EQ (i_Control::widestEntry ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }), 9);
    EXPECT_EQ (i_Control::widestEntry ({ -2000, 5 }), 2000) << "a negative number counts by its digits";
    EXPECT_EQ (i_Control::widestEntry ({}), 0);
}

TEST (DataEntryKeypad, TheColumnStandsAtTheRightEdgeAndNeverLeftOf744)
{
    EXPECT_EQ (i_Control::panelX (1024), 744);
    EXPECT_EQ (i_Control::panelX (800), 744) << "a narrow window keeps the column at 744";
    EXPECT_EQ (i_Control::panelX (1280), 1000);
    for (const int w : { 800, 1024, 1280 })
    {
        EXPECT_EQ (i_Control::contentWidth (w), 240);
        EXPECT_EQ (i_Control::keyBounds (i_Control::keys[14], w),
                   juce::Rectangle<int> (i_Control::panelX (w) + 184, 694, 60, 40))
            << "ENTER";
    }
}

//==============================================================================
// The panel over a hub on the simulated instrument

class DataEntryPanel : public CommandsOnWire
{
protected:
    void SetUp() override
    {
        CommandsOnWire::SetUp();
        owner.setBounds (0, 0, 1024, 768);
        panel = std::make_unique<i_Control> (hub.get());
        owner.addChildComponent (*panel);
        control = makeControl (-64, 63, 5);
    }

    void TearDown() override
    {
        panel.reset();
        control.reset();
        CommandsOnWire::TearDown();
    }

    // A control of a parameter page on channel 3 with plain number texts.
    std::unique_ptr<QorCont> makeControl (int minimum, int maximum, int value)
    {
        auto c = std::make_unique<QorCont> (hub.get());
        c->setParameter (4, "Transpose", minimum, maximum, 0);
        c->setParameterAddress (1, 7, 2, 0, 3, 8, 1);
        c->setBoundsAndStyle (0.0f, 0.0f, 86.0f, 40.0f, 0);
        c->setValue (value);
        owner.addAndMakeVisible (*c);
        return c;
    }

    void openFor (QorCont& c) { panel->showForControl (0, 0, owner.getWidth(), owner.getHeight(), &c); }

    void typeKeys (std::initializer_list<int> ids)
    {
        for (auto id : ids)
            panel->keypadKey (id);
        EXPECT_TRUE (testutil::runPendingMessages()); // the list's word comes with its change message
    }

    std::vector<Command> commandsSentBy (const std::function<void()>& call)
    {
        return CommandsOnWire::commandsSentBy (call, true); // the list's words come with its change message
    }

    static Command transposeTo (int value) { return { 2, { 1, 0, 3, 8, 1 }, value }; }

    juce::Component owner;
    std::unique_ptr<i_Control> panel;
    std::unique_ptr<QorCont> control;
};

TEST_F (DataEntryPanel, OpensOnTheControlsValueAndEnterSendsTheTypedNumber)
{
    openFor (*control);
    EXPECT_TRUE (panel->isOpen());
    EXPECT_EQ (panel->getList().getRowCount(), 128);
    EXPECT_EQ (panel->getList().getSelectedIndex(), 64 + 5);
    EXPECT_EQ (panel->getTitleLabel().getText(), "Transpose");
    EXPECT_EQ (panel->getValueLabel().getText(), "5");

    const auto sent = commandsSentBy (
        [this] {
            typeKeys ({ 1, 2, i_Control::keyMinus, i_Control::keyEnter });
        });
    EXPECT_EQ (sent, std::vector<Command> ({ transposeTo (-12) }));
    EXPECT_EQ (control->getValue(), -12);
    EXPECT_EQ (panel->getValueLabel().getText(), "-12");
    EXPECT_EQ (panel->getEntryLabel().getText(), "");
    EXPECT_TRUE (panel->isOpen()) << "ENTER leaves the panel open";

    // A number no row has is dropped; DEC and INC step from the selected row.
    EXPECT_TRUE (commandsSentBy ([this] { typeKeys ({ 1, 2, 8, 9, i_Control::keyEnter }); }).empty());
    EXPECT_EQ (panel->getEntryLabel().getText(), "");
    EXPECT_EQ (panel->getValueLabel().getText(), "Out of range: -64 to 63");
    EXPECT_EQ (commandsSentBy (
                   [this] {
                       typeKeys ({ i_Control::keyInc, i_Control::keyInc });
                   }),
               std::vector<Command> ({ transposeTo (-11), transposeTo (-10) }));
}

TEST_F (DataEntryPanel, EnterOnANumberOutsideTheRangeSaysTheRangeUntilTheNextKey)
{
    openFor (*control); // -64 to 63, at 5
    const struct
    {
        const char* why;
        std::initializer_list<int> keys;
        const char* valueText;
    } cases[] = {
        { "one above the top", { 6, 4, i_Control::keyEnter }, "Out of range: -64 to 63" },
        { "one below the bottom",
          { 6, 5, i_Control::keyMinus, i_Control::keyEnter },
          "Out of range: -64 to 63" },
        { "the next key gives the value back", { 7 }, "5" },
        { "C gives the value back too", { 6, 4, i_Control::keyEnter, i_Control::keyClear }, "5" },
        { "the top itself is taken", { 6, 3, i_Control::keyEnter }, "63" },
        { "the bottom itself is taken", { 6, 4, i_Control::keyMinus, i_Control::keyEnter }, "-64" },
    };
    for (const auto& c : cases)
    {
        typeKeys (c.keys);
        EXPECT_EQ (panel->getValueLabel().getText(), c.valueText) << c.why;
    }
    // The widest range a control of this program has still fits the label, inside its border.
    const auto& label = panel->getValueLabel();
    EXPECT_LE (label.getFont().getStringWidth (i_Control::outOfRangeNote (-8192, 8192)),
               label.getWidth() - label.getBorderSize().getLeftAndRight());
}

TEST_F (DataEntryPanel, EnterOnANumberNoRowHoldsSaysSoUntilTheNextKey)
{
    // A list with gaps, as the numbers the bank holds programs at: 1, 2 and 5 of 0 to 10.
    auto sparse = makeControl (0, 10, 2);
    openFor (*sparse);
    panel->getList().setItems ({ "one", "two", "five" }, { 1, 2, 5 }, 2);
    const struct
    {
        const char* why;
        std::initializer_list<int> keys;
        const char* valueText;
        int value;
    } cases[] = {
        { "a gap in the list", { 4, i_Control::keyEnter }, "Not in the list: 4", 2 },
        { "0, below the first row but in the range", { 0, i_Control::keyEnter }, "Not in the list: 0", 2 },
        { "the next key gives the value back", { 1 }, "2", 2 },
        { "past the range", { 1, i_Control::keyEnter }, "Out of range: 0 to 10", 2 },
        { "a listed number is taken", { 5, i_Control::keyEnter }, "5", 5 },
    };
    for (const auto& c : cases)
    {
        const auto sent = commandsSentBy ([&] { typeKeys (c.keys); });
        EXPECT_EQ (panel->getValueLabel().getText(), c.valueText) << c.why;
        EXPECT_EQ (sparse->getValue(), c.value) << c.why;
        EXPECT_EQ (sent.empty(), c.value == 2) << c.why;
    }
}

TEST_F (DataEntryPanel, ADoubleClickWithNoRowSelectedClosesAndSendsNothing)
{
    auto sparse = makeControl (0, 10, 3);
    openFor (*sparse);
    // Nothing selected: the list was filled for a value that no row has.
    panel->getList().setItems ({ "one", "two" }, { 1, 2 }, 7);
    ASSERT_EQ (panel->getList().getSelectedIndex(), -1);

    const auto sent = commandsSentBy (
        [this]
        {
            panel->getList().pressAt (220, 100); // on the strip: no row picked
            panel->getList().release();
            panel->getList().doubleClick();
        });
    EXPECT_TRUE (sent.empty());
    EXPECT_FALSE (panel->isOpen());
    EXPECT_EQ (sparse->getValue(), 3);

    // With a row selected a double click applies it and closes.
    openFor (*control);
    const auto applied = commandsSentBy (
        [this]
        {
            // The page starts at the row of 5; its second row holds 6.
            panel->getList().pressAt (100, 35);
            panel->getList().doubleClick();
        });
    EXPECT_EQ (applied, std::vector<Command> ({ transposeTo (6), transposeTo (6) }))
        << "once for the press, once more for the double click";
    EXPECT_FALSE (panel->isOpen());
}

TEST_F (DataEntryPanel, TheSliderAppliesItsRowAndTheListFollowsWithoutSendingAgain)
{
    openFor (*control);
    panel->toggleMode();
    EXPECT_EQ (panel->getModeButton().getText(), "LIST");
    EXPECT_TRUE (panel->getSlider().isVisible());
    EXPECT_FALSE (panel->getList().isVisible());
    EXPECT_EQ (panel->getSlider().getPosition(), 69) << "the thumb at the selected row";

    const auto dragged = commandsSentBy ([this] { panel->getSlider().dragTo (0); });
    EXPECT_EQ (dragged, std::vector<Command> ({ transposeTo (63) })) << "the top is the last row";

    const auto back = commandsSentBy ([this] { panel->toggleMode(); });
    EXPECT_TRUE (back.empty());
    EXPECT_EQ (panel->getModeButton().getText(), "SLIDER");
    EXPECT_EQ (panel->getList().getSelectedIndex(), 127);

    // An empty list: the slider has no row, so nothing applies.
    auto silent = makeControl (0, 10, 0);
    silent->setParameter (4, "Blank", 0, 10, 999); // a text id without texts
    openFor (*silent);
    EXPECT_EQ (panel->getList().getRowCount(), 0);
    panel->toggleMode();
    EXPECT_TRUE (commandsSentBy (
                     [this]
                     {
                         panel->getSlider().dragTo (100);
                         panel->keypadKey (i_Control::keyInc);
                     })
                     .empty());
    EXPECT_EQ (panel->getSlider().getPosition(), 0);
    panel->toggleMode();
}

TEST_F (DataEntryPanel, AControlDeletedWhileOpenEndsTheEditCleanly)
{
    openFor (*control);
    control.reset();
    EXPECT_EQ (panel->getEditedControl(), nullptr);
    const auto sent = commandsSentBy ([this] { typeKeys ({ 7, i_Control::keyEnter }); });
    EXPECT_TRUE (sent.empty());
    EXPECT_FALSE (panel->isOpen());
}

TEST_F (DataEntryPanel, ItDimsTheWindowAndClosesOnAPressOnTheDimmedPart)
{
    openFor (*control);
    typeKeys ({ 3 });
    const auto image =
        testutil::drawWithProgramLook ([this] { return widgettest::render (owner, juce::Colours::white); });
    testutil::writePictureToBuildFolder (image, "data_entry_panel.png");

    // White under 0x66000000: 255 x (1 - 0x66 / 255), about 153.
    const auto dimmed = image.getPixelAt (400, 300);
    EXPECT_NEAR (dimmed.getRed(), 153, 2);
    EXPECT_EQ (dimmed.getRed(), dimmed.getBlue());
    EXPECT_EQ (image.getPixelAt (744 + 4, 400), juce::Colour (i_Control::columnColour))
        << "the column's edge";
    EXPECT_NE (image.getPixelAt (744 + 100, 560), juce::Colour (i_Control::columnColour)) << "key 2";
    EXPECT_EQ (panel->getEntryLabel().getText(), "3");

    // Between the keys nothing happens; on the dimmed part the panel closes, and the number typed
    // but not entered goes with it.
    panel->mouseDown (widgettest::mouseAt (*panel, 744 + 74, 560));
    EXPECT_TRUE (panel->isOpen());
    panel->mouseDown (widgettest::mouseAt (*panel, 300, 300));
    EXPECT_FALSE (panel->isOpen());
    openFor (*control);
    EXPECT_EQ (panel->getEntryLabel().getText(), "") << "the next opening starts with nothing typed";
}

// Digits typed without ENTER belong to the opening they were typed in. Left over, "255" (room for
// four digits in 0 to 255) would fill the three of -64 to 63, the next digits would be dropped and
// ENTER would say "Out of range".
TEST_F (DataEntryPanel, EachOpeningStartsWithNothingTyped)
{
    auto wide = makeControl (0, 255, 0);
    const struct
    {
        const char* why;
        QorCont* first;
        bool closedBetween;
        int taken; // typed afresh on -64 to 63, then ENTER
    } roads[] = {
        { "another control opened while the column is open", wide.get(), false, 11 },
        { "another control opened after the column closed", wide.get(), true, 12 },
        { "the same control opened again while open", control.get(), false, 13 },
        { "the same control closed and opened again", control.get(), true, 14 },
    };
    for (const auto& r : roads)
    {
        openFor (*r.first);
        typeKeys ({ 2, 5, 5 });
        if (r.closedBetween)
            panel->hidePanel();
        openFor (*control);
        EXPECT_EQ (panel->getEntryLabel().getText(), "") << r.why;
        const auto sent = commandsSentBy (
            [&] {
                typeKeys ({ r.taken / 10, r.taken % 10, i_Control::keyEnter });
            });
        EXPECT_EQ (sent, std::vector<Command> ({ transposeTo (r.taken) })) << r.why;
        EXPECT_EQ (panel->getValueLabel().getText(), juce::String (r.taken)) << r.why;
    }
}
