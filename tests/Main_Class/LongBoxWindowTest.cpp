// A box that tells many things at once (several notices of one close, each long) over the window as
// it opens on the smallest screen it is made for, 1024 x 768: the box lies whole over the window, its
// text scrolls to its last line under the player's wheel, and OK answers it.

#include "Main_Class/QuitTestSupport.h"

#include "support/BoxOnScreen.h"
#include "support/PeerPointer.h"
#include "support/ServerClick.h"
#include "support/TestHelpers.h"

#include <typeinfo>

using LongBoxWindow = OwnBoxesWindowTest;

TEST_F (LongBoxWindow, ManyLongNoticesInOneBoxScrollToTheirEndAndOKIsInReach)
{
    openWindow();
    const auto windowArea = window->getScreenBounds();
    ASSERT_EQ (windowArea, juce::Rectangle<int> (0, 0, 1024, 768)) << "the window as it opens";

    const char* const titles[] = { "Write not confirmed", "Another library kept", "Another preset bank kept",
                                   "Data folder in use", "Damaged preset bank kept" };
    std::vector<NoticeBox::Notice> notices;
    // Ten notices take the five titles twice over by i % 5, so notice 10 (i = 9) carries
    // titles[4]. The repeated phrase is 37 characters, 444 in each notice, which makes the joined
    // text far taller than the box.
    for (int i = 0; i < 10; ++i)
        notices.push_back (
            { titles[i % 5], "Notice " + juce::String (i + 1) + ": " +
                                 juce::String::repeatedString ("the file could not be written there, ", 12) +
                                 "end of notice " + juce::String (i + 1) + "." });
    // Must match the ending built above for i = 9, full stop included; a change to the count or
    // the wording has to be made in both places.
    const auto lastWords = juce::String ("end of notice 10.");
    NoticeBox::showTogether (notices);

    juce::AlertWindow* box = nullptr;
    // The lambda captures box by reference, so the pointer found by the last poll is the one used
    // below.
    ASSERT_TRUE (testutil::pumpUntil (
        [&]
        {
            box = testutil::boxOnScreen();
            return box != nullptr && box->isShowing();
        }));
    EXPECT_TRUE (windowArea.contains (box->getScreenBounds())) << box->getScreenBounds().toString();
    EXPECT_LE (box->getWidth(), NoticeBox::largestBoxWidth);
    EXPECT_LE (box->getHeight(), NoticeBox::largestBoxHeight);
    auto* ok = testutil::okButtonOf (*box);
    ASSERT_NE (ok, nullptr);
    EXPECT_TRUE (windowArea.contains (ok->getScreenBounds())) << "OK " << ok->getScreenBounds().toString();
    // A child's bounds are relative to the box, hence the comparison with its local bounds rather
    // than the screen area used for OK.
    for (auto* child : box->getChildren())
        if (child->isVisible() && !child->getBounds().isEmpty())
            EXPECT_TRUE (box->getLocalBounds().contains (child->getBounds()))
                << typeid (*child).name() << " " << child->getBounds().toString();

    juce::TextEditor* field = nullptr;
    for (auto* child : box->getChildren())
        if (auto* f = dynamic_cast<juce::TextEditor*> (child))
            field = f;
    ASSERT_NE (field, nullptr) << "a text this long scrolls in a field";
    EXPECT_TRUE (field->getText().endsWith (lastWords));
    // Without this overflow the wheel loop below would stop at once and the check for the end
    // would prove nothing.
    EXPECT_GT (field->getTextHeight(), field->getHeight()) << "more than the field shows at once";
    auto picture = testutil::pictureWithProgramLook (*box);
    EXPECT_TRUE (testutil::writePictureToBuildFolder (picture, "long_box_top_1024x768.png").existsAsFile());

    // The player turns the wheel over the text until it moves no more: the last line is in sight.
    juce::Viewport* view = nullptr;
    for (auto* child : field->getChildren())
        if (auto* v = dynamic_cast<juce::Viewport*> (child))
            view = v;
    ASSERT_NE (view, nullptr);
    // The start value -1 differs from a view at the top (0), so the first turn runs. The loop ends
    // when five notches leave the position unchanged, or after 400 turns.
    int lastY = -1;
    for (int turn = 0; turn < 400 && view->getViewPositionY() != lastY; ++turn)
    {
        lastY = view->getViewPositionY();
        for (int notch = 0; notch < 5; ++notch)
            ASSERT_TRUE (testutil::wheelThroughPeer (*field, field->getLocalBounds().getCentre(), false));
        // Messages are run before the loop condition reads the position again, so that pending
        // scrolling counts.
        EXPECT_TRUE (testutil::runPendingMessages());
    }
    // Position plus view height is the lowest visible line of pixels, with 2 pixels allowed: a
    // 1000 pixel text in a 300 pixel view needs a position of at least 698.
    EXPECT_GE (view->getViewPositionY() + view->getViewHeight(), field->getTextHeight() - 2)
        << "scrolled to the end";
    picture = testutil::pictureWithProgramLook (*box);
    EXPECT_TRUE (testutil::writePictureToBuildFolder (picture, "long_box_end_1024x768.png").existsAsFile());

    // The SafePointer turns null when the box is deleted, which the raw pointer could not show;
    // box and ok must not be used after the click.
    juce::Component::SafePointer<juce::AlertWindow> safe (box);
    ASSERT_TRUE (testutil::clickFromServer (*ok, ok->getLocalBounds().getCentre()));
    ASSERT_TRUE (testutil::pumpUntil ([&safe] { return safe == nullptr; })) << "OK answers the box";
}
