// The program's real message boxes beside twice as many busy processes as cores: each box a start
// or a quit puts up is on the screen, in front of the window, and answered by a click the X server
// delivers; the next comes only then, and the quit ends the program only after its box was answered.

#include "Main_Class/QuitTestSupport.h"

#include "library/FileMan.h"
#include "selectors/iPrgSelClass.h"
#include "support/BoxOnScreen.h"
#include "support/BusyProcesses.h"
#include "support/ServerClick.h"
#include "support/ServerStacking.h"
#include "support/TestHelpers.h"

namespace
{
// Every message box on the desktop, up or not.
int boxesOnDesktop()
{
    int count = 0;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        count += dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)) != nullptr ? 1 : 0;
    return count;
}
} // namespace

// A box must hold the display's keyboard focus, which any other test's window opening meanwhile on
// the same display takes away: these tests run alone.
class BoxesUnderLoadKeyboardFocus : public OwnBoxesWindowTest
{
protected:
    // The box titled so, as the server shows it: mapped, in front of the main window, the one box
    // there. Null when it does not come.
    juce::AlertWindow* seen (const juce::String& title)
    {
        juce::AlertWindow* box = nullptr;
        const bool came = testutil::pumpUntil (
            [&]
            {
                box = testutil::boxOnScreen();
                return box != nullptr && box->getName() == title && box->isShowing() &&
                       testutil::isViewableOnServer (*box) && testutil::isInFrontOnServer (*box, *window);
            });
        EXPECT_TRUE (came) << title << " is not seen in front of the window";
        if (!came)
            return nullptr;
        EXPECT_EQ (boxesOnDesktop(), 1) << "one box at a time";
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        EXPECT_TRUE (focused != nullptr && (focused == box || box->isParentOf (focused)))
            << title << ": the box has the keyboard";
        EXPECT_TRUE (testutil::hasInputFocusOnServer (*box))
            << title << ": the server gives the box the keys";
        return box;
    }

    // The player's click on the box's OK, delivered by the X server; true once the box has gone.
    bool answer (juce::AlertWindow& box)
    {
        juce::Component::SafePointer<juce::AlertWindow> safe (&box);
        auto* ok = testutil::okButtonOf (box);
        if (ok == nullptr || !testutil::clickFromServer (*ok, ok->getLocalBounds().getCentre()))
            return false;
        return testutil::pumpUntil ([&safe] { return safe == nullptr; });
    }
};

TEST_F (BoxesUnderLoadKeyboardFocus, TheBoxesOfAStartComeUpInFrontOneAfterAnother)
{
    testutil::BusyProcesses busy;
    ASSERT_GT (busy.count(), 0);
    ASSERT_TRUE (MidiCntrState::getProgramCacheFile().replaceWithText ("#%&! noise, no frame in here"));
    ASSERT_TRUE (MidiCntrState::getFavoritesFile().createDirectory().wasOk());

    // Asked for while the window is made, before it is on the screen.
    createWindow();
    countQuits();
    // A box asked for while the start-up picture shows waits for the first.
    ASSERT_NE (main().getAboutPanel(), nullptr);
    NoticeBox::show ("Library not saved", "while the start-up picture shows");
    auto* caches = seen ("Bank caches not read");
    ASSERT_NE (caches, nullptr);
    ASSERT_TRUE (answer (*caches));
    auto* second = seen ("Library not saved");
    ASSERT_NE (second, nullptr);
    ASSERT_TRUE (answer (*second));
    ASSERT_TRUE (testutil::pumpUntil ([this] { return main().getAboutPanel() == nullptr; }));
    settle();

    // The favourites open: their box comes up in front as well.
    main().showPanel (PageIds::programSelector, true, MainComp::programType, 0, 1);
    settle();
    auto* page = main().getProgramSelector();
    ASSERT_NE (page, nullptr);
    click (page->getFunctionButton (iPrgSelClass::favoritesButton), { 20, 10 });
    auto* favourites = seen ("Favourites not read");
    ASSERT_NE (favourites, nullptr);
    ASSERT_TRUE (answer (*favourites));
}

TEST_F (BoxesUnderLoadKeyboardFocus, TheQuitEndsOnlyAfterItsBoxWasAnswered)
{
    testutil::BusyProcesses busy;
    openWindow();
    countQuits();
    const auto folder = FileMan::getDataFolder();
    ASSERT_TRUE (folder.moveFileTo (folder.getSiblingFile ("moved away")));
    ASSERT_TRUE (folder.replaceWithText ("a file where the data folder was"));

    // The player, from the message loop the box's wait runs: the first box seen is taken away by the
    // framework before it could be answered (as a window manager hiding it); the one that comes again
    // is answered by a click from the server.
    struct Player : juce::Timer
    {
        juce::Component& window;
        const int& quitsSoFar;
        bool takenAway = false, given = false;
        int quitsBefore = -1;
        Player (juce::Component& w, const int& q)
            : window (w)
            , quitsSoFar (q)
        {
        }
        void timerCallback() override
        {
            auto* box = testutil::boxOnScreen();
            if (box == nullptr || box->getName() != "Not saved" || !box->isShowing() ||
                !testutil::isViewableOnServer (*box) || !testutil::isInFrontOnServer (*box, window))
                return;
            if (!std::exchange (takenAway, true))
            {
                juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
                return;
            }
            stopTimer();
            quitsBefore = quitsSoFar;
            auto* ok = testutil::okButtonOf (*box);
            given = ok != nullptr && testutil::clickFromServer (*ok, ok->getLocalBounds().getCentre());
        }
    } player (*window, quits);
    player.startTimer (5);
    clickCloseButton();
    player.stopTimer();
    EXPECT_TRUE (player.takenAway);
    EXPECT_TRUE (player.given) << "the box came again and was answered";
    EXPECT_EQ (player.quitsBefore, 0) << "the program had not ended before the answer";
    EXPECT_EQ (quits, 1);
}
