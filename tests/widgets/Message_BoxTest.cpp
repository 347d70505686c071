/*
 * Checks a message box that shows one line of text above an OK and a CANCEL button and passes each
 * click to its listeners with the code it was given. When a wait starts, the buttons vanish and
 * the box reports the end of the wait once, with the same code. The listeners append to a shared
 * log, so its order and length show who was called and how often. Waits end only while messages
 * are pumped, which is why those tests pump before they look at the log.
 */
#include "widgets/Message_Box.h"

#include "WidgetTestSupport.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
struct Heard
{
    char who;
    std::string what;
    int code;
    // The tests compare whole vectors of these entries, and that needs an equality operator.
    bool operator== (const Heard& o) const { return who == o.who && what == o.what && code == o.code; }
};

// Records each callback under its own letter in a log it only refers to, so the log must be
// declared before it and outlive it.
struct Owner : public MSGBListener
{
    Owner (std::vector<Heard>& l, char n)
        : log (l)
        , name (n)
    {
    }
    void okClicked (Message_Box*, int code) override { log.push_back ({ name, "ok", code }); }
    void cancelClicked (Message_Box* box, int code) override
    {
        log.push_back ({ name, "cancel", code });
        // The entry is logged before this point because the reset destroys the calling box. From
        // then on the pointer must not be used.
        if (deleteOnCancel != nullptr && deleteOnCancel->get() == box)
            deleteOnCancel->reset();
    }
    void waitFinished (Message_Box*, int code) override { log.push_back ({ name, "wait", code }); }
    std::vector<Heard>& log;
    char name;
    std::unique_ptr<Message_Box>* deleteOnCancel = nullptr;
};
} // namespace

TEST (Message_Box, LaysOutTheTextBandAndTheButtonPairCentred)
{
    Message_Box box ("Delete Zone 3?", 27, 3, 64, 944, 682);
    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (3, 64, 944, 682));
    // The text band is 30 pixels high around the middle: 682 / 2 - 15 = 326. The buttons start 46
    // below its top, at 372, and 10 pixels to either side of the centre at 472. All of this is
    // relative to the box, so its own offset of 3, 64 does not appear.
    EXPECT_EQ (box.getTextY(), 326);
    EXPECT_EQ (box.getCancelButton().getBounds(), juce::Rectangle<int> (382, 372, 80, 30));
    EXPECT_EQ (box.getOkButton().getBounds(), juce::Rectangle<int> (482, 372, 80, 30));
    for (auto* b : { &box.getOkButton(), &box.getCancelButton() })
    {
        EXPECT_TRUE (b->isVisible());
        EXPECT_EQ (b->getStyle(), 12) << "asked for as style 7";
        EXPECT_EQ (b->getId(), 0);
        EXPECT_EQ (b->getBodyHeight(), 20);
        EXPECT_EQ (b->getFontHeight(), 12.0f);
        EXPECT_EQ (b->textColour, Message_Box::buttonTextColour);
    }
    EXPECT_EQ (box.getOkButton().getText(), "OK");
    EXPECT_EQ (box.getCancelButton().getText(), "CANCEL");

    // A small box: the same rules, integer arithmetic.
    Message_Box small ("?", 1, 0, 0, 301, 101);
    EXPECT_EQ (small.getTextY(), 35);
    // Halves are cut: 301 / 2 = 150 gives 60 and 160, and 101 / 2 - 15 = 35 gives 81. The buttons
    // are not shrunk or moved to fit, so they reach to 111, below the box's 101.
    EXPECT_EQ (small.getCancelButton().getPosition(), juce::Point<int> (60, 81));
    EXPECT_EQ (small.getOkButton().getPosition(), juce::Point<int> (160, 81));
}

TEST (Message_Box, ShortensATooLongMessageWithAnEllipsis)
{
    auto shown = [] (const juce::String& text, int width)
    {
        auto glyphs = Message_Box::arrangeMessage (text, width);
        juce::String s;
        for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
            s << juce::String::charToString (glyphs.getGlyph (i).getCharacter());
        return s;
    };
    const juce::String fits ("Duplicate Zone 4 ?");
    // Spaces are dropped on both sides so that the result does not depend on whether the
    // arrangement keeps glyphs for them.
    EXPECT_EQ (shown (fits, 944).removeCharacters (" "), fits.removeCharacters (" "));

    const auto longText = juce::String::repeatedString ("Receiving programs 1 to 8191 ", 12);
    const auto s = shown (longText, 944);
    EXPECT_LT (s.length(), longText.length());
    // Either three dots or the single ellipsis character is accepted, as the text layout may use
    // one or the other.
    EXPECT_TRUE (s.endsWith ("...") || s.endsWith (juce::String::charToString ((juce::juce_wchar) 0x2026)))
        << s;
    auto glyphs = Message_Box::arrangeMessage (longText, 944);
    EXPECT_LE (glyphs.getBoundingBox (0, -1, true).getRight(), 944.5f);

    EXPECT_EQ (Message_Box::arrangeMessage ({}, 944).getNumGlyphs(), 0);
    EXPECT_EQ (Message_Box::arrangeMessage ("x", 0).getNumGlyphs(), 0);
}

TEST (Message_Box, ButtonsTellTheListenersLastAddedFirstWithTheCode)
{
    std::vector<Heard> log;
    Owner a (log, 'A'), b (log, 'B');
    Message_Box box ("Duplicate Zone 2?", 29, 0, 0, 944, 682);
    box.addListener (&a);
    box.addListener (&b);
    // Adding the same listener again must neither call it twice nor move it ahead of B.
    box.addListener (&a);

    box.getOkButton().press();
    // The click is reported on the press alone: the log holds one pair of ok entries, so the
    // release adds nothing.
    box.getOkButton().release();
    box.setCode (28);
    box.getCancelButton().press();
    const std::vector<Heard> expected{
        { 'B', "ok", 29 }, { 'A', "ok", 29 }, { 'B', "cancel", 28 }, { 'A', "cancel", 28 }
    };
    EXPECT_EQ (log, expected);

    log.clear();
    box.removeListener (&b);
    box.getOkButton().press();
    EXPECT_EQ (log, (std::vector<Heard>{ { 'A', "ok", 28 } }));
}

TEST (Message_Box, WaitingHidesTheButtonsAndFinishesOnce)
{
    std::vector<Heard> log;
    Owner a (log, 'A');
    Message_Box box ("Delete Zone 1?", 27, 0, 0, 944, 682);
    // A component starts out invisible, and getComponentAt finds nothing in an invisible one.
    box.setVisible (true);
    box.addListener (&a);
    box.setMessage ("Deleting...");
    EXPECT_EQ (box.getMessage(), "Deleting...");
    box.startWaiting (40);
    EXPECT_FALSE (box.getOkButton().isVisible());
    EXPECT_FALSE (box.getCancelButton().isVisible());
    EXPECT_TRUE (box.isWaiting());
    // Where the buttons were, the box itself takes the click.
    EXPECT_EQ (box.getComponentAt (520, 385), &box);

    ASSERT_TRUE (testutil::pumpUntil ([&] { return !log.empty(); }));
    // Five times the wait of 40 ms, so that a timer left running would log a second entry.
    testutil::pumpFor (200);
    EXPECT_EQ (log, (std::vector<Heard>{ { 'A', "wait", 27 } }));
    EXPECT_FALSE (box.isWaiting());

    // A wait of 0 ms still finishes.
    log.clear();
    box.startWaiting (0);
    ASSERT_TRUE (testutil::pumpUntil ([&] { return !log.empty(); }));
    EXPECT_EQ (log.size(), 1u);
}

TEST (Message_Box, AnOwnerMayDeleteTheBoxFromItsCallback)
{
    std::vector<Heard> log;
    Owner first (log, 'A'), closer (log, 'B');
    auto box = std::make_unique<Message_Box> ("Delete Zone 5?", 27, 0, 0, 400, 200);
    closer.deleteOnCancel = &box;
    box->addListener (&first);
    // Because the last added is called first, the box is gone before A's turn. The notifying loop
    // has to notice this and stop, so the log holds B's entry alone.
    box->addListener (&closer); // called first; deletes the box
    box->getCancelButton().press();
    EXPECT_EQ (box, nullptr);
    EXPECT_EQ (log, (std::vector<Heard>{ { 'B', "cancel", 27 } }));
}

TEST (Message_Box, PaintsTheTranslucentPanelAndTheMessage)
{
    Message_Box box ("Deleting...", 27, 0, 0, 400, 200);
    const auto image = widgettest::render (box, juce::Colours::white);
    // 0xdd000000 over white.
    const auto corner = image.getPixelAt (3, 3);
    // 0xdd is 221 of 255 opaque, so white shows through as 255 - 221 = 34, which is 0x22.
    EXPECT_NEAR (corner.getRed(), 0x22, 1);
    // Some white text inside the band (85 to 115), none above it.
    bool textInBand = false;
    // The band starts at 200 / 2 - 15 = 85. Only the middle columns are searched, where the
    // centred text lies, and 0.8 is far above the panel's own brightness of about 0.13.
    for (int x = 150; x < 250; ++x)
        for (int y = 85; y < 115; ++y)
            textInBand = textInBand || image.getPixelAt (x, y).getBrightness() > 0.8f;
    EXPECT_TRUE (textInBand);
    EXPECT_EQ (image.getPixelAt (200, 60), corner);
}

TEST (Message_Box, WindowClicksReachTheButtonsOnlyWhileAsking)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    std::vector<Heard> log;
    Owner a (log, 'A');
    Message_Box box ("Duplicate Zone 2?", 29, 0, 0, 944, 682);
    box.addListener (&a);
    widgettest::OnDesktop desktop (box);
    // The centre of the button at 482, 372 with its size of 80 by 30. The CANCEL point is found
    // the same way from 382.
    desktop.click (522, 387); // OK
    desktop.click (422, 387); // CANCEL
    EXPECT_EQ (log, (std::vector<Heard>{ { 'A', "ok", 29 }, { 'A', "cancel", 29 } }));

    box.setMessage ("Duplicating...");
    // Long enough that the wait does not end during the two clicks, which would put an entry in
    // the log.
    box.startWaiting (2000);
    log.clear();
    desktop.click (522, 387);
    desktop.click (422, 387);
    EXPECT_TRUE (log.empty());
}
