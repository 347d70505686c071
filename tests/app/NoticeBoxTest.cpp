// The program's message boxes as the player meets them: on the screen, closed by a click on OK.

#include "app/NoticeBox.h"
#include "support/BoxOnScreen.h"
#include "support/PeerPointer.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
// The player's click on the box's OK button, through the box's own window; false when no box with
// an OK button shows.
bool clickOk()
{
    auto* box = testutil::boxOnScreen();
    if (box == nullptr || !box->isShowing())
        return false;
    for (auto* child : box->getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child);
            button != nullptr && button->getButtonText() == "OK")
            return testutil::clickThroughPeer (*button, button->getLocalBounds().getCentre());
    return false;
}
} // namespace

TEST (NoticeBox, ABoxThatWaitsReturnsWhenThePlayerClosesIt)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    bool clicked = false;
    // The click comes from the message loop the box runs while it waits.
    std::function<void()> clickWhenShown;
    clickWhenShown = [&]
    {
        if (clickOk())
            clicked = true;
        else
            juce::MessageManager::callAsync (clickWhenShown);
    };
    juce::MessageManager::callAsync (clickWhenShown);
    NoticeBox::showAndWait ("Not saved", "These files could not be written.");
    EXPECT_TRUE (clicked);
    EXPECT_EQ (testutil::boxOnScreen(), nullptr) << "the box is gone";
}

TEST (NoticeBox, ABoxThatDoesNotWaitStaysUntilThePlayerClosesIt)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    NoticeBox::show ("Bank caches not read", "QJ7_Program Data.dat could not be read.");
    ASSERT_TRUE (testutil::pumpUntil (
        [] { return testutil::boxOnScreen() != nullptr && testutil::boxOnScreen()->isShowing(); }));
    EXPECT_EQ (testutil::boxOnScreen()->getName(), "Bank caches not read");
    juce::Component::SafePointer<juce::AlertWindow> box (testutil::boxOnScreen());
    ASSERT_TRUE (clickOk());
    EXPECT_TRUE (testutil::pumpUntil ([] { return testutil::boxOnScreen() == nullptr; })) << "closed";
    // It deletes itself a turn of the message loop later; until then it would stay on the desktop.
    EXPECT_TRUE (testutil::pumpUntil ([&box] { return box == nullptr; })) << "deleted";
}

// A box asked for while another is up waits for it: two boxes up at once cannot both be answered
// (only the last takes the clicks and the keyboard, wherever it is stacked). Each is in front of every
// window.
TEST (NoticeBox, OneBoxIsUpAtATimeInFrontAndTheNextComesWhenItCloses)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    juce::DocumentWindow window ("a window raised after the boxes", juce::Colours::grey, 0);
    window.setBounds (0, 0, 400, 300);
    NoticeBox::show ("Library not saved", "first");
    NoticeBox::show ("Preset bank not saved", "second");
    window.setVisible (true);
    window.toFront (false);
    const auto boxesUp = []
    {
        int up = 0;
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            up += dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)) != nullptr ? 1 : 0;
        return up;
    };
    for (const auto* title : { "Library not saved", "Preset bank not saved" })
    {
        SCOPED_TRACE (title);
        ASSERT_TRUE (testutil::pumpUntil (
            [&] { return testutil::boxOnScreen() != nullptr && testutil::boxOnScreen()->isShowing(); }));
        EXPECT_EQ (testutil::boxOnScreen()->getName(), title);
        EXPECT_EQ (boxesUp(), 1);
        auto& desktop = juce::Desktop::getInstance();
        EXPECT_EQ (desktop.getComponent (desktop.getNumComponents() - 1), testutil::boxOnScreen())
            << "in front of the window raised after it";
        juce::Component::SafePointer<juce::AlertWindow> box (testutil::boxOnScreen());
        ASSERT_TRUE (clickOk());
        EXPECT_TRUE (testutil::pumpUntil ([&box] { return box == nullptr; }));
    }
    EXPECT_TRUE (testutil::pumpUntil ([&] { return boxesUp() == 0; }));
}

// While a gathering lives, the boxes it gathers are not put up; gatherings nest.
TEST (NoticeBox, AGatheringTakesTheBoxesInsteadOfShowingThem)
{
    NoticeBox::Gathering outer;
    NoticeBox::show ("Library not saved", "first");
    {
        NoticeBox::Gathering inner;
        NoticeBox::show ("Preset bank not saved", "second");
        EXPECT_EQ (inner.take(), juce::StringArray ("second"));
        EXPECT_TRUE (inner.take().isEmpty());
    }
    NoticeBox::show ("Library not saved", "third");
    EXPECT_EQ (outer.take(), juce::StringArray ("first", "third"));
    EXPECT_EQ (testutil::boxOnScreen(), nullptr);

    // The titles are gathered with the texts, so that one box can be titled after all it tells.
    NoticeBox::show ("Preset bank not saved", "fourth");
    const auto notices = outer.takeNotices();
    ASSERT_EQ (notices.size(), 1u);
    EXPECT_EQ (notices[0].title, "Preset bank not saved");
    EXPECT_EQ (notices[0].text, "fourth");
    EXPECT_TRUE (outer.take().isEmpty());
}

// A box that goes without the player's answer holds nothing up: deleted with no end of its modal state
// told (as when the framework's modal components go with a host's reload), or taken away by the
// framework (as a window manager hiding it). Either way it comes up again, and the box asked for
// after it follows once it is answered.
TEST (NoticeBox, ABoxGoneWithoutItsAnswerComesBackAndHoldsNoOtherUp)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    const struct
    {
        const char* how;
        std::function<void()> takeAway;
    } ways[] = {
        { "deleted, nothing told", [] { juce::ModalComponentManager::deleteInstance(); } },
        { "its modal state ended by the framework",
          [] { juce::ModalComponentManager::getInstance()->cancelAllModalComponents(); } },
    };
    const auto up = [] (const char* title)
    {
        return testutil::pumpUntil (
            [title]
            {
                return testutil::boxOnScreen() != nullptr && testutil::boxOnScreen()->isShowing() &&
                       testutil::boxOnScreen()->getName() == title;
            });
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE (way.how);
        NoticeBox::show ("Bank caches not read", "first");
        ASSERT_TRUE (up ("Bank caches not read"));
        way.takeAway();
        NoticeBox::show ("Favourites not read", "second");
        EXPECT_TRUE (up ("Bank caches not read")) << "the box unanswered comes up again";
        ASSERT_TRUE (clickOk());
        EXPECT_TRUE (up ("Favourites not read")) << "the next is not held up";
        ASSERT_TRUE (clickOk());
        EXPECT_TRUE (testutil::pumpUntil ([] { return testutil::boxOnScreen() == nullptr; }));
    }
}

// The box a call waits on (the quit's) takes the box up and the boxes waiting into its own text, before
// its own: one box, and nothing told after the program has ended. Taken away unanswered, it comes again;
// the call returns only on the player's answer.
TEST (NoticeBox, TheBoxThatWaitsTakesTheOthersInAndReturnsOnlyOnTheAnswer)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    NoticeBox::show ("Bank caches not read", "first");
    NoticeBox::show ("Favourites not read", "second");
    ASSERT_TRUE (testutil::pumpUntil (
        [] { return testutil::boxOnScreen() != nullptr && testutil::boxOnScreen()->isShowing(); }));

    const auto boxesUp = []
    {
        int count = 0;
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i));
                box != nullptr && box->isVisible())
                ++count;
        return count;
    };
    // The player, from the message loop the wait runs: a timer, so the loop also reads the server.
    struct Player : juce::Timer
    {
        std::function<int()> countBoxes;
        juce::String title, text;
        int boxes = 0;
        bool takenAway = false, answered = false;

        void timerCallback() override
        {
            auto* box = testutil::boxOnScreen();
            if (box == nullptr || !box->isShowing() || box->getName() == "Bank caches not read")
                return;
            if (!std::exchange (takenAway, true))
            {
                // The framework takes the box away before the player could answer.
                juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
                return;
            }
            stopTimer();
            title = box->getName();
            // The box's description: its title, then its text.
            text = box->getDescription().fromFirstOccurrenceOf (". ", false, false);
            boxes = countBoxes();
            answered = clickOk();
        }
    } player;
    player.countBoxes = boxesUp;
    player.startTimer (5);
    EXPECT_TRUE (NoticeBox::showAndWait ("Not saved", "third"));
    player.stopTimer();
    EXPECT_TRUE (player.takenAway);
    EXPECT_TRUE (player.answered) << "returned only on the answer";
    EXPECT_EQ (player.title, "Bank caches not read; Favourites not read; Not saved");
    EXPECT_EQ (player.text, "first\n\nsecond\n\nthird");
    EXPECT_EQ (player.boxes, 1) << "one box up";
    EXPECT_TRUE (
        testutil::pumpUntil ([&boxesUp] { return testutil::boxOnScreen() == nullptr && boxesUp() == 0; }))
        << "nothing told after it";
}

// A notice withdrawn while its box is on the screen (its file was written since) leaves the box: the
// box shows what else it told, or the next box comes up in its place, or no box stays. What the box
// shows is read from the box on the screen; the player then answers what is left.
TEST (NoticeBox, ANoticeWithdrawnWhileItsBoxIsUpLeavesTheBox)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    using Notices = std::vector<NoticeBox::Notice>;
    const NoticeBox::Notice library{ "Library not saved", "the library", "/data/Library.qj7_arrlib" };
    const NoticeBox::Notice bank{ "Preset bank not saved", "the bank", "/data/qj7PresetBank.dat" };
    const NoticeBox::Notice caches{ "Bank caches not read", "the caches" };
    const struct
    {
        const char* what;
        Notices up, waiting;
        juce::StringArray shownAfter; // title, text of each box shown after the withdrawal
    } cases[] = {
        { "alone, with nothing waiting", { library }, {}, {} },
        { "alone, with a box waiting", { library }, { caches }, { "Bank caches not read", "the caches" } },
        { "told with another",
          { library, bank },
          { caches },
          { "Preset bank not saved", "the bank", "Bank caches not read", "the caches" } },
    };
    const auto shown = []
    {
        auto* box = testutil::boxOnScreen();
        return box != nullptr && box->isShowing() ? box : nullptr;
    };
    const auto textOf = [] (juce::AlertWindow& box)
    { return box.getDescription().fromFirstOccurrenceOf (". ", false, false); };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        NoticeBox::showTogether (c.up);
        NoticeBox::showTogether (c.waiting);
        ASSERT_TRUE (testutil::pumpUntil ([&] { return shown() != nullptr; }));
        ASSERT_EQ (shown()->getName(), NoticeBox::asOneNotice (c.up).title);

        NoticeBox::withdraw (library.subject);
        for (int i = 0; i < c.shownAfter.size(); i += 2)
        {
            const auto& title = c.shownAfter[i];
            ASSERT_TRUE (
                testutil::pumpUntil ([&] { return shown() != nullptr && shown()->getName() == title; }))
                << title;
            EXPECT_EQ (textOf (*shown()), c.shownAfter[i + 1]);
            juce::Component::SafePointer<juce::AlertWindow> box (shown());
            ASSERT_TRUE (clickOk());
            ASSERT_TRUE (testutil::pumpUntil ([&box] { return box == nullptr; }));
        }
        EXPECT_TRUE (testutil::pumpUntil ([] { return testutil::boxOnScreen() == nullptr; }))
            << "no box left up";
    }
}
