// The FX chain selector: the words it gives its owner, its type filter, its keypad and knob, its
// display and its picture.

#include "selectors/FxcSelClass.h"

#include "MIDI_Engine/HubTestSupport.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/WT5Class.h"
#include "look/FeelAndLook.h"
#include "objects/ObjFXChainClass.h"
#include "support/PictureSheet.h"
#include "support/ProgramRecordBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Words = juce::Array<PanelEventWord>;

// Packs four 16-bit fields, from the top: code, context, pair, value. word (14, 0, 0, 12) is
// 0x000E00000000000C. Nothing is masked, so each argument must lie in 0 to 65535 or it would spill
// into the fields above it.
constexpr PanelEventWord word (int code, int context, int pair, int value)
{
    return ((PanelEventWord) code << 48) | ((PanelEventWord) context << 32) | ((PanelEventWord) pair << 16) |
           (PanelEventWord) value;
}
} // namespace

// Gives each test its own hub with a small bank of effect chains, and a page opened on it. In the
// words expected below, pair is slotKind * 16 + channel: channel 15 in slot kind 6 gives 111. Code
// 14 follows a row being revealed, 7 a chain being chosen, 13 EXIT and 15 EDIT.
class FxcSelTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        // Fx id 1 is a reverb, 400 chorus and delay, 387 a phaser.
        using testutil::FxChainRecordBuilder;
        // The numbers have gaps on purpose for stepping and typing: 12 and 1234 are neighbours in
        // the list though far apart in value. Chain 12 has two units, a reverb and a chorus with
        // delay, so it must be found under both types.
        const std::map<int, juce::MemoryBlock> chains{
            { 1, FxChainRecordBuilder ("Big Hall").unit (1).build() },
            { 2, FxChainRecordBuilder ("Chorus Delay").unit (400).build() },
            { 3, FxChainRecordBuilder ("Plate").unit (1).build() },
            { 4, FxChainRecordBuilder ("Phase Wash").unit (387).build() },
            { 12, FxChainRecordBuilder ("Stage Room").unit (1).unit (400).build() },
            { 1234, FxChainRecordBuilder ("Far Echo").unit (400).build() },
        };
        // The bank is sized for 1300 chains so that the four-digit number 1234 fits.
        hub.getRoot().fxChainBank->bank.load (ObjFXChainClass::typeCode,
                                              testutil::bankData (ObjFXChainClass::typeCode, chains, 1300), 1,
                                              1300, true);
    }

    // What both owners do to open the page.
    std::unique_ptr<FxcSelClass> open (int channel, int slotKind, int chain, bool fromEditor = false,
                                       int width = 1024)
    {
        // The page keeps using the fixture's hub and look, so a test must let go of it before the
        // fixture is destroyed; a local unique_ptr does that.
        auto page = std::make_unique<FxcSelClass> (hub, look, fromEditor);
        page->openOnBank (slotKind);
        // Sets the slot kind and channel that the grid puts into its words, before the first
        // selection can queue one.
        page->getGrid()->setEventContext (slotKind, channel);
        // Filter 4 lists the whole bank and lights ALL. It comes before the selection so that the
        // chain's row is there to be selected.
        page->setFilter (4, 0);
        // With false the selection only reveals the row: it gives a word of code 14 but none of
        // code 7, so opening the page does not count as choosing a chain.
        page->getGrid()->selectById (chain, false);
        page->showForSlot (channel, slotKind, 0, 64, width, 694, chain);
        return page;
    }

    // The words the page holds once every change message has been delivered.
    static Words delivered (FxcSelClass& page)
    {
        // Change messages are normally delivered later by the message loop. Dispatching them here
        // makes the words available at once, and taking them empties the page's queue, so tests
        // also call this just to discard the opening word.
        page.getGrid()->dispatchPendingMessages();
        return page.takeWords();
    }

    // Declared before the tests' pages exist and destroyed after them, as both members are handed
    // to each page on construction.
    MidiCntrState hub;
    FeelAndLook look;
};

TEST_F (FxcSelTest, OpeningShowsTheSlotsChainAndQueuesOneRevealWord)
{
    // Stands for the page shown before, so that the test can see it move to previousPage when the
    // selector becomes page 117.
    hub.currentPage = 113;
    auto page = open (0, 0, 12);
    EXPECT_EQ (delivered (*page), Words ({ word (14, 0, 0, 12) }));
    EXPECT_EQ (page->getDisplay().getObjectId(), 12);
    EXPECT_EQ (page->getDisplay().getName().trimEnd(), "Stage Room");
    EXPECT_EQ (page->getDisplay().getLine3(), "Ch. 1   Insert");
    EXPECT_EQ (page->getGrid()->getSelectedId(), 12);
    EXPECT_EQ (hub.currentPage, 117);
    EXPECT_EQ (hub.previousPage, 113);
    EXPECT_TRUE (page->isShown());

    auto aux2 = open (15, 6, 3);
    // The channel counts from 0 here and from 1 on the display: 15 is shown as Ch. 16, and the
    // pair is 6 * 16 + 15 = 111.
    EXPECT_EQ (delivered (*aux2), Words ({ word (14, 6, 111, 3) }));
    EXPECT_EQ (aux2->getDisplay().getLine3(), "Ch. 16   AUX 2");
    EXPECT_EQ (FxcSelClass::slotTitle (2, 3), "Ch. 3   AUX 1");

    aux2->hidePanel();
    EXPECT_FALSE (aux2->isShown());
    // Hiding parks the page far outside its owner's area, so its bounds tell that it is hidden.
    // showForSlot gives it its place again.
    EXPECT_EQ (aux2->getBounds(), juce::Rectangle<int> (-3200, -3000, 50, 50));
}

TEST_F (FxcSelTest, SelectNonePostsChainZeroAndKeepsTheHighlight)
{
    auto page = open (2, 3, 12);
    delivered (*page);
    page->getFunctionButton (FxcSelClass::selectNoneIndex)->press();
    // Value 0 stands for no chain, and the pair is 3 * 16 + 2 = 50. No word of code 14 comes with
    // it, because no row is revealed.
    EXPECT_EQ (delivered (*page), Words ({ word (7, 3, 50, 0) }));
    EXPECT_EQ (page->getGrid()->getSelectedId(), 12);
}

TEST_F (FxcSelTest, TheTypeButtonsListTheChainsOfTheirTypeAndDashesDoNothing)
{
    auto page = open (0, 0, 1);
    const juce::Array<int> all{ 1, 2, 3, 4, 12, 1234 };
    EXPECT_EQ (page->getGrid()->getIds(), all);
    // The type buttons have indices 0 to typeButtonCount - 1, and ALL is the one after them. Loops
    // over every filter button therefore run up to and including typeButtonCount.
    EXPECT_EQ (page->getCurrentTypeIndex(), FxcSelClass::typeButtonCount) << "ALL, the list shown";

    page->getTypeButton (1)->press(); // Reverb
    EXPECT_EQ (page->getTypeButton (1)->getText(), "Reverb");
    EXPECT_EQ (page->getGrid()->getIds(), juce::Array<int> ({ 1, 3, 12 }));
    EXPECT_TRUE (page->getTypeButton (1)->getToggleState());
    EXPECT_EQ (page->getCurrentTypeIndex(), 1);

    page->getTypeButton (8)->press(); // Delay
    // 12 is listed here as well as under Reverb, as one matching unit is enough.
    EXPECT_EQ (page->getGrid()->getIds(), juce::Array<int> ({ 2, 12, 1234 }));
    EXPECT_FALSE (page->getTypeButton (1)->getToggleState());

    page->getTypeButton (0)->press(); // "------"
    EXPECT_EQ (page->getTypeButton (0)->getText(), "------");
    // The list from the Delay press before is still there: a dash button neither empties the list
    // nor changes the current type.
    EXPECT_EQ (page->getGrid()->getIds(), juce::Array<int> ({ 2, 12, 1234 }));
    EXPECT_EQ (page->getCurrentTypeIndex(), 8);

    page->getTypeButton (FxcSelClass::typeButtonCount)->press(); // ALL
    EXPECT_EQ (page->getGrid()->getIds(), all);
    EXPECT_EQ (page->getFilterMode(), 4);
    // The type filter leaves the stored filter as it was.
    page->getTypeButton (4)->press();
    EXPECT_EQ (page->getFilterMode(), 4);
    EXPECT_EQ (page->getGrid()->getIds(), juce::Array<int> ({ 4 }));
}

// One lamp is lit, and it names the list shown, whoever set the filter; "------" lists nothing and
// is never lit.
TEST_F (FxcSelTest, TheLitFilterButtonIsTheFilterTheListShows)
{
    auto page = open (0, 0, 1);
    const juce::Array<int> all{ 1, 2, 3, 4, 12, 1234 };
    const auto key = [&page] (int id) { page->getKeypadButton (id)->press(); };
    // The rows share one page and run in order, each starting from what the row before left.
    // "------" and the ended receive expect Reverb only because Reverb was pressed just before, so
    // moving a row changes its meaning. The lambdas act on the page when called in the loop, not
    // when the table is built.
    const struct
    {
        const char* what;
        std::function<void()> road;
        const char* lit;
        juce::Array<int> ids;
    } cases[] = {
        { "the owner's opening", [] {}, "ALL", all },
        { "Reverb pressed", [&] { page->getTypeButton (1)->press(); }, "Reverb", { 1, 3, 12 } },
        { "\"------\" pressed", [&] { page->getTypeButton (0)->press(); }, "Reverb", { 1, 3, 12 } },
        { "a receive ended", [&] { page->refillList(); }, "Reverb", { 1, 3, 12 } },
        { "ENTER on 4",
          [&]
          {
              // Chain 4 is a phaser and missing from the Reverb list, so ENTER goes back to the
              // whole list to reach it.
              key (4);
              key (FxcSelClass::enterKey);
          },
          "ALL", all },
        { "Delay pressed", [&] { page->getTypeButton (8)->press(); }, "Delay", { 2, 12, 1234 } },
        { "the owner's opening again", [&] { page->setFilter (FxcSelClass::filterAll, 0); }, "ALL", all },
    };
    for (const auto& c : cases)
    {
        c.road();
        // Collects the text of every lit button, ALL included, so that two lamps lit at once give
        // a joined text and none lit gives an empty one; either fails the comparison.
        juce::StringArray lit;
        for (int i = 0; i <= FxcSelClass::typeButtonCount; ++i)
            if (page->getTypeButton (i)->getToggleState())
                lit.add (page->getTypeButton (i)->getText());
        EXPECT_EQ (lit.joinIntoString (","), c.lit) << c.what;
        EXPECT_EQ (page->getGrid()->getIds(), c.ids) << c.what;
    }
}

TEST_F (FxcSelTest, AfterAReceiveTheTypeFilterListsTheBankAgainOnTheChosenChain)
{
    auto page = open (0, 0, 1);
    page->getTypeButton (1)->press(); // Reverb: 1, 3, 12
    // Chooses a chain in the filtered list, then discards its word, so that a word seen after the
    // refill can only come from the refill.
    page->getGrid()->selectById (12, false);
    delivered (*page);

    // The receive brings a reverb at 5 and takes 3 away.
    auto& chains = hub.getRoot().fxChainBank->bank;
    // Changing the bank does not touch the list on the page; refillList has to be called before
    // the new chain appears.
    ASSERT_TRUE (chains.replaceObject (5, testutil::FxChainRecordBuilder ("Chapel").unit (1).build()));
    chains.removeObjectBytes (3);
    page->refillList();

    EXPECT_EQ (page->getGrid()->getIds(), juce::Array<int> ({ 1, 5, 12 }));
    EXPECT_TRUE (page->getTypeButton (1)->getToggleState());
    // The row is 2 both before (1, 3, 12) and after (1, 5, 12), as one chain came and one went.
    // The check of the id below is what ties the row to chain 12.
    EXPECT_EQ (page->getGrid()->getSelectedRow(), 2);
    EXPECT_EQ (page->getGrid()->getSelectedId(), 12);
    EXPECT_EQ (page->getFilterMode(), 4) << "the stored filter stays as it was";
    EXPECT_EQ (delivered (*page), Words()) << "a refill chooses nothing";

    // A chosen chain the receive took away leaves no row chosen.
    page->getGrid()->selectById (5, false);
    delivered (*page);
    chains.removeObjectBytes (5);
    page->refillList();
    EXPECT_EQ (page->getGrid()->getIds(), juce::Array<int> ({ 1, 12 }));
    // The selection is dropped rather than moved to a neighbouring row, and the owner gets no word
    // about it.
    EXPECT_EQ (page->getGrid()->getSelectedRow(), -1);
    EXPECT_EQ (delivered (*page), Words());
}

TEST_F (FxcSelTest, TheKeypadTypesUpToFourDigitsAndEnterChoosesAListedChain)
{
    // A digit is appended as typed * 10 + digit as long as the result has at most four digits: 123
    // and 4 give 1234, while 5000 and 1 stay 5000.
    const struct
    {
        int typed, digit, result;
    } digits[] = { { 0, 0, 0 }, { 0, 5, 5 }, { 5, 0, 50 }, { 123, 4, 1234 }, { 5000, 1, 5000 } };
    for (const auto& d : digits)
        EXPECT_EQ (FxcSelClass::typedAfterDigit (d.typed, d.digit), d.result) << d.typed << " " << d.digit;

    auto page = open (4, 0, 1);
    delivered (*page);
    auto key = [&page] (int id) { page->getKeypadButton (id)->press(); };

    key (0); // a leading zero is not shown
    EXPECT_FALSE (page->getDisplay().isInNumberMode());
    // The first four keys give 5000 and the fifth is ignored, so the display still shows four
    // digits.
    for (const int d : { 5, 0, 0, 0, 0 })
        key (d);
    EXPECT_EQ (page->getDisplay().getShownNumberText(), "5000");
    key (FxcSelClass::enterKey); // the bank has no chain 5000
    // An unknown number must neither tell the owner anything nor move the selection away from
    // chain 1.
    EXPECT_TRUE (delivered (*page).isEmpty());
    EXPECT_EQ (page->getGrid()->getSelectedId(), 1);

    key (FxcSelClass::clearKey);
    EXPECT_FALSE (page->getDisplay().isInNumberMode());
    EXPECT_EQ (page->getTypedNumber(), 0);

    page->getTypeButton (1)->press(); // Reverb: 1234 is not listed here
    for (const int d : { 1, 2, 3, 4 })
        key (d);
    key (FxcSelClass::enterKey);
    // ENTER reveals the row (14) and then chooses the chain (7), in that order. The pair is just
    // the channel, 4, because the slot kind is 0.
    EXPECT_EQ (delivered (*page), Words ({ word (14, 0, 4, 1234), word (7, 0, 4, 1234) }));
    EXPECT_EQ (page->getGrid()->getSelectedId(), 1234);
    // The Reverb list does not hold 1234, so the filter falls back to ALL and the lamp moves with
    // it.
    EXPECT_TRUE (page->getTypeButton (FxcSelClass::typeButtonCount)->getToggleState());
    EXPECT_FALSE (page->getTypeButton (1)->getToggleState());

    key (FxcSelClass::stepDownKey);
    // Stepping goes by rows of the list, not by numbers: the one below 1234 is 12. This relies on
    // the whole list shown since ENTER. Each step both reveals and chooses, like ENTER.
    EXPECT_EQ (delivered (*page), Words ({ word (14, 0, 4, 12), word (7, 0, 4, 12) }));
    key (FxcSelClass::stepUpKey);
    EXPECT_EQ (delivered (*page), Words ({ word (14, 0, 4, 1234), word (7, 0, 4, 1234) }));
}

TEST_F (FxcSelTest, TheKnobStepsThroughTheList)
{
    auto page = open (1, 6, 2);
    delivered (*page);
    page->getKnob().setValue (5);
    // The knob reports its change through its own pending message. It has to be dispatched first,
    // as only then does the grid move and have a message for delivered to pass on.
    page->getKnob().dispatchPendingMessages();
    EXPECT_EQ (delivered (*page), Words ({ word (14, 6, 97, 3), word (7, 6, 97, 3) }));
    page->getKnob().setValue (3);
    page->getKnob().dispatchPendingMessages();
    // Going from 5 to 3 lowers the knob by two, yet the list moves back one row, from chain 3 to
    // 2: the direction of the turn counts, not its size.
    EXPECT_EQ (delivered (*page), Words ({ word (14, 6, 97, 2), word (7, 6, 97, 2) }));
}

TEST_F (FxcSelTest, TheDisplayFollowsOnlyItsOwnSlot)
{
    auto page = open (3, 3, 1);
    // The arguments are channel, slot kind and chain. Both of the first two must match the opened
    // slot, 3 and 3, before the display changes.
    page->updateLcd (3, 6, 4); // another slot: only remembered
    EXPECT_EQ (page->getChainValue(), 4);
    EXPECT_EQ (page->getDisplay().getObjectId(), 1);
    page->updateLcd (5, 3, 4); // another channel
    EXPECT_EQ (page->getDisplay().getObjectId(), 1);
    page->updateLcd (3, 3, 4);
    EXPECT_EQ (page->getDisplay().getObjectId(), 4);
    EXPECT_EQ (page->getDisplay().getName().trimEnd(), "Phase Wash");
    // For the page's own slot, 0 clears the display rather than being skipped as an unknown chain.
    page->updateLcd (3, 3, 0); // NONE
    EXPECT_EQ (page->getDisplay().getObjectId(), 0);
    EXPECT_TRUE (page->getDisplay().getName().isEmpty());
}

TEST_F (FxcSelTest, ExitAndEditReportToTheOwnerAndEditExistsOnlyForAnEditor)
{
    auto page = open (4, 3, 12);
    delivered (*page);
    // The button is not created at all when the page is opened without the editor flag, so code
    // that asks for it must be ready for nullptr.
    EXPECT_EQ (page->getFunctionButton (FxcSelClass::editIndex), nullptr);
    page->getFunctionButton (FxcSelClass::exitIndex)->press();
    // EXIT carries no slot: context, pair and value are all 0, although the page was opened on
    // channel 4, slot kind 3.
    EXPECT_EQ (delivered (*page), Words ({ word (13, 0, 0, 0) }));

    auto fromEditor = open (4, 3, 12, true);
    delivered (*fromEditor);
    ASSERT_NE (fromEditor->getFunctionButton (FxcSelClass::editIndex), nullptr);
    fromEditor->getFunctionButton (FxcSelClass::editIndex)->press();
    // EDIT names the slot in its pair, 3 * 16 + 4 = 52, and the chain in its value, while its
    // context stays 0.
    EXPECT_EQ (delivered (*fromEditor), Words ({ word (15, 0, 52, 12) }));
}

TEST_F (FxcSelTest, TheDrawingAreaIsCentredOrCutOffOnTheLeft)
{
    const struct
    {
        // The drawing area is 1010 wide and its origin is (width - 1010) / 2 in whole numbers:
        // 1024 gives 7 and 900 gives -55. For 901, -109 / 2 is rounded towards zero, giving -54.
        int width, x0;
    } cases[] = { { 1010, 0 }, { 1024, 7 }, { 1200, 95 }, { 900, -55 }, { 901, -54 } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (FxcSelClass::drawingOriginX (c.width), c.x0) << c.width;
        auto page = open (0, 0, 1, false, c.width);
        EXPECT_EQ (page->getOriginX(), c.x0);
        EXPECT_EQ (page->getTypeButton (0)->getPosition(), juce::Point<int> (c.x0 + 370, 300)) << c.width;
        EXPECT_EQ (page->getGrid()->getPosition(), juce::Point<int> (c.x0 + 36, 36)) << c.width;
        EXPECT_EQ (page->getDisplay().getPosition(), juce::Point<int> (c.x0 + 386, 44)) << c.width;
        EXPECT_EQ (page->getKnob().getPosition(), juce::Point<int> (c.x0 + 660, 28)) << c.width;
        // EXIT follows the page's bounds: 80 left of the drawing area's right edge, 70 above the
        // bottom of the 694 pixels the owner gives.
        EXPECT_EQ (page->getFunctionButton (FxcSelClass::exitIndex)->getPosition(),
                   juce::Point<int> (c.x0 + 930, 624))
            << c.width;
        // The owner shows the page again when its window changes size: nothing drifts.
        page->showForSlot (0, 0, 0, 64, c.width + 2, 700, 1);
        // Two more pixels of width move the origin by one. The positions must be worked out from
        // the new origin; adding it to the old positions would shift the children further each
        // time the page is shown.
        EXPECT_EQ (page->getTypeButton (0)->getPosition(), juce::Point<int> (c.x0 + 1 + 370, 300)) << c.width;
        EXPECT_EQ (page->getFunctionButton (FxcSelClass::exitIndex)->getPosition(),
                   juce::Point<int> (c.x0 + 1 + 930, 630))
            << c.width;
        // Shown again at the same size (no resize follows), EXIT stays where the bounds put it.
        page->showForSlot (0, 0, 0, 64, c.width + 2, 700, 1);
        EXPECT_EQ (page->getFunctionButton (FxcSelClass::exitIndex)->getPosition(),
                   juce::Point<int> (c.x0 + 1 + 930, 630))
            << c.width;
    }
}

TEST_F (FxcSelTest, ThePagePicture)
{
    auto page = open (2, 3, 12);
    // Draws the page as it is at the moment of the call, into a software image that can be read
    // pixel by pixel. It is called twice, so the page's state in between makes the difference.
    const auto draw = [&page]
    {
        return testutil::drawWithProgramLook (
            [&page]
            {
                juce::Image image (juce::Image::RGB, page->getWidth(), page->getHeight(), true,
                                   juce::SoftwareImageType());
                juce::Graphics g (image);
                page->paintEntireComponent (g, false);
                return image;
            });
    };
    // Opened, the page lights ALL, the list it shows, and leaves "------" dark; Reverb pressed, ALL
    // goes dark and "------" stays so. A lamp lit in one picture and dark in the other differs there.
    const auto opened = draw();
    EXPECT_TRUE (testutil::writePictureToBuildFolder (opened, "fx_chain_selector_opened.png").existsAsFile());
    page->getTypeButton (1)->press();
    // Selects chain 12 again in the shorter Reverb list, so the picture has a highlighted row.
    page->getGrid()->selectById (12, false);
    const auto picture = draw();
    EXPECT_TRUE (testutil::writePictureToBuildFolder (picture, "fx_chain_selector.png").existsAsFile());
    // Counts the pixels of one button that differ between the two pictures. The button's bounds
    // serve directly as image coordinates, because the page is painted with its own top left
    // corner at the image's origin.
    const auto differingPixels = [&] (int typeButton)
    {
        const auto area = page->getTypeButton (typeButton)->getBounds();
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += opened.getPixelAt (x, y) != picture.getPixelAt (x, y) ? 1 : 0;
        return count;
    };
    // A lamp that changes must alter more than 200 pixels, so a few stray ones cannot pass for it.
    // The dash button is held to exactly 0.
    EXPECT_GT (differingPixels (FxcSelClass::typeButtonCount), 200) << "ALL lit, then dark";
    EXPECT_EQ (differingPixels (0), 0) << "\"------\" dark in both";
    EXPECT_GT (differingPixels (1), 200) << "Reverb dark, then lit";
    // The fixed points below are given within the drawing area, so its origin, 7 at this width of
    // 1024, has to be added.
    const int x0 = page->getOriginX();
    EXPECT_EQ (picture.getPixelAt (x0 + 600, 600), juce::Colour (FxcSelClass::pageColour));
    // The black box behind the display.
    EXPECT_EQ (picture.getPixelAt (x0 + 386 - 30, 44 + 52), juce::Colours::black);
    // The lit Reverb button differs from the unlit Chorus button beside it.
    const auto reverb = page->getTypeButton (1)->getBounds().getCentre();
    const auto chorus = page->getTypeButton (2)->getBounds().getCentre();
    // Both samples are taken 25 pixels left of the button's centre, so the same spot of each
    // button is compared.
    EXPECT_NE (picture.getPixelAt (reverb.x - 25, reverb.y), picture.getPixelAt (chorus.x - 25, chorus.y));
}
