/*
 * Drives the MIDI set-up page without real menus or devices: clicks on the two name boxes, menu
 * choices, buttons, port lists and painting. A click inside a box builds a popup menu, which the
 * fixture catches along with its completion function; calling that function with an item id plays
 * the user's choice. The page then updates its selection and reports a code and value to its
 * listeners, the last added first. Selections are indexes into lists whose entry 0 is "NONE", so
 * item id n stands for selection n - 1, and id 0 means the menu was dismissed.
 */
#include "MIDI_Engine/MIDI_Setup.h"

#include "support/PictureSheet.h"
#include "support/TestHelpers.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using Report = std::pair<int, int>;

// Allows a difference of 2 per channel, since blending translucent colours rounds; opaque colours
// are compared exactly instead.
bool near (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) <= 2 && std::abs (a.getGreen() - b.getGreen()) <= 2 &&
           std::abs (a.getBlue() - b.getBlue()) <= 2;
}

struct Recorder : public MIDI_SetupListener
{
    Recorder (std::vector<std::pair<char, Report>>& l, char n)
        : log (l)
        , name (n)
    {
    }
    void callback (int code, int value) override
    {
        // The entry is logged before onHeard runs, so a report still counts when onHeard deletes
        // the page that is sending it.
        log.push_back ({ name, { code, value } });
        if (onHeard)
            onHeard();
    }
    // A reference to the fixture's log: both recorders write into one list, which keeps the order
    // in which they were called.
    std::vector<std::pair<char, Report>>& log;
    char name;
    std::function<void()> onHeard;
};

// A page laid out as the main component does, with its menus caught instead of shown.
struct PageFixture
{
    PageFixture()
    {
        // The order of these calls matters to the tests: second is added after first and so hears
        // each report before it. Adding first again must neither repeat nor move it.
        page->addListener (&first);
        page->addListener (&second);
        page->addListener (&first); // ignored
        page->setPortLists ({ "QJ7 Sim OUT" }, { "Out A", "Out B" });
        page->setLayout (0, 64, 1024, 704);
        page->menuShower = [this] (const juce::PopupMenu& menu, std::function<void (int)> chosen)
        {
            // The menu is copied because it is only lent for the call, while the tests look at it
            // later. The completion function is kept unrun, so a test can change the page while
            // the menu counts as open.
            shownMenus.push_back (menu);
            pendingChoice = std::move (chosen);
        };
    }

    std::vector<Report> reportsOf (char who) const
    {
        std::vector<Report> r;
        for (const auto& e : log)
            if (e.first == who)
                r.push_back (e.second);
        return r;
    }

    static std::vector<std::pair<int, juce::String>> itemsOf (const juce::PopupMenu& menu)
    {
        std::vector<std::pair<int, juce::String>> items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            // EXPECT is used here because gtest's ASSERT macros cannot be used in a function that
            // returns a value.
            EXPECT_TRUE (item.isEnabled);
            EXPECT_FALSE (item.isTicked);
            items.push_back ({ item.itemID, item.text });
        }
        return items;
    }

    // Members are destroyed in reverse order: the page goes before the recorders it points to, and
    // they go before the log they refer to. Keep this order when adding members.
    std::vector<std::pair<char, Report>> log;
    Recorder first{ log, 'a' }, second{ log, 'b' };
    std::unique_ptr<MIDI_Setup> page = std::make_unique<MIDI_Setup>();
    std::vector<juce::PopupMenu> shownMenus;
    std::function<void (int)> pendingChoice;
};
} // namespace

TEST (MIDI_Setup, NameBoxesAreHitOnlyInsideTheirBands)
{
    struct Case
    {
        int x, y, code;
    };
    // The points sit on both sides of each edge: x is accepted from 235 to 783, y from 221 to 259
    // for the input box and from 311 to 349 for the output box. The pixels just outside, such as x
    // = 234 or y = 260, give 0.
    const Case cases[] = {
        { 235, 221, MIDI_Setup::inputMenuCode },
        { 783, 259, MIDI_Setup::inputMenuCode },
        { 784, 240, 0 },
        { 234, 240, 0 },
        { 500, 260, 0 },
        { 500, 220, 0 },
        { 235, 311, MIDI_Setup::outputMenuCode },
        { 783, 349, MIDI_Setup::outputMenuCode },
        { 500, 310, 0 },
        { 500, 350, 0 },
        { 784, 330, 0 },
        { 500, 420, 0 }, // no third band is offered
        { 500, 130, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (MIDI_Setup::menuCodeAt (c.x, c.y), c.code) << c.x << ", " << c.y;
}

TEST (MIDI_Setup, AChosenPortIsReportedToEveryListenerLastFirst)
{
    PageFixture f;
    // Both clicks miss the input box by one pixel, one at its right edge and one below it, so no
    // menu may open.
    f.page->mouseDown (widgettest::mouseAt (*f.page, 784, 240));
    f.page->mouseDown (widgettest::mouseAt (*f.page, 300, 260));
    EXPECT_TRUE (f.shownMenus.empty());

    f.page->mouseDown (widgettest::mouseAt (*f.page, 235, 221));
    ASSERT_EQ (f.shownMenus.size(), 1u);
    const std::vector<std::pair<int, juce::String>> inputItems{ { 1, "NONE" }, { 2, "QJ7 Sim OUT" } };
    EXPECT_EQ (PageFixture::itemsOf (f.shownMenus[0]), inputItems);

    // Item 2 is "QJ7 Sim OUT", at index 1 of the list that starts with "NONE"; selection and
    // reported value are therefore 1.
    f.pendingChoice (2);
    EXPECT_EQ (f.page->inputSelection, 1);
    const std::vector<std::pair<char, Report>> expected{ { 'b', { 300, 1 } }, { 'a', { 300, 1 } } };
    EXPECT_EQ (f.log, expected);

    // The output menu; "NONE" is reported as 0.
    f.log.clear();
    // Starts from a port other than "NONE", so that choosing item 1 has to change the selection
    // from 2 to 0.
    f.page->outputSelection = 2;
    f.page->mouseDown (widgettest::mouseAt (*f.page, 400, 330));
    ASSERT_EQ (f.shownMenus.size(), 2u);
    EXPECT_EQ (PageFixture::itemsOf (f.shownMenus[1]).size(), 3u);
    f.pendingChoice (1);
    EXPECT_EQ (f.page->outputSelection, 0);
    EXPECT_EQ (f.reportsOf ('a'), (std::vector<Report>{ { 302, 0 } }));

    // A dismissed menu reports nothing and keeps the selection.
    f.log.clear();
    f.page->mouseDown (widgettest::mouseAt (*f.page, 400, 330));
    f.pendingChoice (0);
    EXPECT_TRUE (f.log.empty());
    EXPECT_EQ (f.page->outputSelection, 0);

    // The list shrank while the menu was open: an item past its end is ignored.
    f.page->mouseDown (widgettest::mouseAt (*f.page, 400, 330));
    f.page->setPortLists ({ "QJ7 Sim OUT" }, { "Out A" });
    // Item 3 was "Out B", selection 2, when the menu opened. The list now holds just "NONE" and
    // "Out A", so the choice has to be checked against the present list and not the one the menu
    // was built from.
    f.pendingChoice (3);
    EXPECT_TRUE (f.log.empty());
    EXPECT_EQ (f.page->outputSelection, 0);
}

TEST (MIDI_Setup, AnEmptyDirectionOpensNoMenu)
{
    PageFixture f;
    f.page->setPortLists ({}, { "Out A" });
    // "NONE" is put in front even of an empty list; a list with nothing else in it is what keeps
    // the menu from opening.
    EXPECT_EQ (f.page->getInputList(), juce::StringArray ("NONE"));
    f.page->showPortMenu (MIDI_Setup::inputMenuCode);
    // 999 is neither of the two menu codes and must be ignored.
    f.page->showPortMenu (999);
    EXPECT_TRUE (f.shownMenus.empty());
    f.page->showPortMenu (MIDI_Setup::outputMenuCode);
    EXPECT_EQ (f.shownMenus.size(), 1u);
}

TEST (MIDI_Setup, ButtonsAreLaidOutAndReportTheirCodes)
{
    PageFixture f;
    auto& page = *f.page;
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 64, 1024, 704));
    EXPECT_TRUE (page.isVisible());
    EXPECT_EQ (page.getTitleLabel().getBounds(), juce::Rectangle<int> (214, 130, 600, 40));
    EXPECT_EQ (page.getTitleLabel().getText(), "------");

    struct Case
    {
        // A reference, since the table has to act on the page's own buttons.
        GvtBut& button;
        const char* text;
        int id;
        juce::Rectangle<int> bounds;
        bool shown;
        int code;
    };
    // Three buttons share the id 999 yet report 201, 2012 and 2013, so the id alone cannot tell
    // which one was pressed. POLL and TRANSMIT DATA start hidden but are laid out and wired like
    // the others.
    const Case cases[] = {
        { page.getOkButton(), "OK", 1111, { 684, 480, 100, 36 }, true, 203 },
        { page.getPollButton(), "POLL", 999, { 534, 480, 100, 36 }, false, 201 },
        { page.getReceiveButton(), "RECEIVE DATA", 999, { 234, 480, 140, 36 }, true, 2012 },
        { page.getTransmitButton(), "TRANSMIT DATA", 999, { 394, 480, 140, 36 }, false, 2013 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (c.button.getText(), c.text);
        EXPECT_EQ (c.button.getId(), c.id);
        EXPECT_EQ (c.button.getStyle(), GvtBut::flatKey);
        EXPECT_EQ (c.button.getFontHeight(), 18.0f);
        EXPECT_EQ (c.button.getBodyHeight(), 20);
        EXPECT_EQ (c.button.getBounds(), c.bounds);
        EXPECT_EQ (c.button.isVisible(), c.shown);
        EXPECT_EQ (c.button.getParentComponent(), &page);

        f.log.clear();
        // triggerClick() posts the click instead of running it, so the message loop has to be
        // pumped before the reports can arrive. It works on the hidden buttons too.
        c.button.getEmbeddedButton()->triggerClick(); // reported once the click is over
        // Two entries are awaited because both recorders hear each click.
        EXPECT_TRUE (testutil::pumpUntil ([&f] { return f.log.size() == 2; }));
        EXPECT_EQ (f.reportsOf ('a'), (std::vector<Report>{ { c.code, 0 } }));
    }
}

TEST (MIDI_Setup, AListenerMayCloseThePage)
{
    PageFixture f;
    // second is called first, as the last one added. It deletes the page in the middle of the walk
    // over the listeners, so the page may not touch its own members after that call returns.
    f.second.onHeard = [&f] { f.page.reset(); };
    f.page->buttonClicked (&f.page->getOkButton(), 1111);
    EXPECT_EQ (f.page, nullptr);
    // The single entry is second's; first is no longer called.
    EXPECT_EQ (f.log.size(), 1u) << "the walk stops with the page";
}

TEST (MIDI_Setup, ASelectionOutsideARefreshedListShowsNone)
{
    MIDI_Setup page;
    page.setPortLists ({ "In A", "In B" }, { "Out A" });
    page.inputSelection = 2;
    page.outputSelection = 1;
    EXPECT_EQ (page.getShownName (true), "In B");
    EXPECT_EQ (page.getShownName (false), "Out A");

    // The input list is now "NONE" and "In A", so selection 2 is past its end; the output list is
    // "NONE" alone, so selection 1 is too. A negative index gets the same answer below.
    page.setPortLists ({ "In A" }, {}); // devices unplugged, the owner's indexes are older
    EXPECT_EQ (page.getShownName (true), "NONE");
    EXPECT_EQ (page.getShownName (false), "NONE");
    page.inputSelection = -3;
    EXPECT_EQ (page.getShownName (true), "NONE");

    page.setLayout (0, 0, 1024, 704);
    // The input selection is still -3 here and the output selection still 1, so painting has to
    // cope with an index on either side of the list.
    const auto image = widgettest::render (page); // paints without reading past the list
    EXPECT_EQ (image.getWidth(), 1024);
}

TEST (MIDI_Setup, PaintsThePage)
{
    MIDI_Setup page;
    page.setPortLists ({ "QJ7 Sim OUT" }, { "QJ7 Sim IN", "Out B" });
    // Input and output get opposite open states, so the two lamps must differ and a mix-up between
    // them would show.
    page.inputSelection = 1;
    page.inputOpen = true;
    page.outputSelection = 2;
    page.outputOpen = false;
    page.getTitleLabel().setText ("QJ7: ON-LINE", juce::dontSendNotification);
    page.setLayout (0, 64, 1024, 704);

    auto* p = &page;
    const auto image = testutil::drawWithProgramLook ([p] { return widgettest::render (*p); });
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "midi_setup_page.png").existsAsFile());

    const auto background = juce::Colour (0xff102030);
    // The expected colours are built up in painting order: the shade over the background, then the
    // panel fill over that result.
    const auto shaded = background.overlaidWith (juce::Colour (MIDI_Setup::pageShade));
    EXPECT_TRUE (near (image.getPixelAt (100, 100), shaded));
    EXPECT_TRUE (
        near (image.getPixelAt (600, 400), shaded.overlaidWith (juce::Colour (MIDI_Setup::panelFill))));
    // x = 234 is the frame's column, one pixel left of where the box starts to take clicks.
    EXPECT_EQ (image.getPixelAt (234, 240), juce::Colour (MIDI_Setup::nameBoxFrame));
    EXPECT_EQ (image.getPixelAt (700, 225), juce::Colour (MIDI_Setup::nameBoxFill));
    // The output box lies 90 pixels below the input box, so its lamp is read at y = 238 + 90 =
    // 328.
    EXPECT_EQ (image.getPixelAt (760, 238), juce::Colour (MIDI_Setup::lampOn)) << "input open";
    EXPECT_EQ (image.getPixelAt (760, 328), juce::Colour (MIDI_Setup::lampOff)) << "output closed";
}
