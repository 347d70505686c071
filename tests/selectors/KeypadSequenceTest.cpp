// The selector keypads as the player types on them: the program, setup and FX chain selectors
// share one rule, so each takes the same key sequences to the same chosen number.

#include "SelectorTestSupport.h"

#include "objects/ObjFXChainClass.h"
#include "selectors/FxcSelClass.h"
#include "selectors/ProgramKeypad.h"
#include "selectors/StpSelClass.h"
#include "selectors/iPrgSelClass.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid.h"
#include "widgets/GvtGrid_Mlt.h"
#include "widgets/GvtGrid_Prg.h"
#include "widgets/LCD_Comp.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// ENTER and CLEAR are passed as the same kind of int key id as the digits, so one case can mix
// both in a single list of keys.
constexpr int enter = programkeypad::keyEnter, clear = programkeypad::keyClear;
// The event word code that counts as a choice here. chosenIn drops words with a different code, so
// other reports from a selector never reach a comparison.
constexpr int chosenCode = 7;
// Every list holds these numbers, and none holds 2, 9 or 232.
const std::vector<int> listed{ 3, 23, 1234 };
} // namespace

// The three selectors over banks holding the listed numbers, each with a way to press its keypad
// and to read the numbers it reported chosen.
class KeypadSequence : public SelectorTest
{
protected:
    // Puts one selector behind two functions, so the test loop can drive the three classes alike.
    // The functions reach into the fixture, so a Page must not be used after TearDown.
    struct Page
    {
        const char* name;
        std::function<void (int)> key;
        std::function<std::vector<int>()> takeChosen;
    };

    // The banks are filled before the selectors are built and opened, so each one opens on a list
    // that already holds the numbers.
    void SetUp() override
    {
        SelectorTest::SetUp();
        std::map<int, juce::MemoryBlock> programs, chains;
        for (const int n : listed)
        {
            programs[n] = programRecord ("Program " + juce::String (n), 1);
            chains[n] = testutil::FxChainRecordBuilder ("Chain " + juce::String (n)).unit (1).build();
        }
        loadPrograms (programs);
        loadNumberedSetups (listed);
        // The bank's range runs to 1300 so that it takes in 1234, the highest listed number.
        root().fxChainBank->bank.load (ObjFXChainClass::typeCode,
                                       testutil::bankData (ObjFXChainClass::typeCode, chains, 1300), 1, 1300,
                                       true);

        programs_ = std::make_unique<iPrgSelClass> (*hub, look);
        programs_->addListener (&heardPrograms);
        programs_->showForChannel (0, 0, 64 + 88, 1024, 600);
        programs_->grid->setEventContext (iPrgSelClass::objectType, 0);
        programs_->setFilter (iPrgSelClass::filterAll, 0);

        setups = std::make_unique<StpSelClass> (*hub);
        setups->addListener (&heardSetups);
        setups->setSize (1024, 660);
        setups->grid->setEventContext (StpSelClass::objectType, 0);
        setups->setFilter (StpSelClass::filterAll, 0);

        fxChains = std::make_unique<FxcSelClass> (*hub, look, false);
        fxChains->openOnBank (0);
        fxChains->getGrid()->setEventContext (0, 0);
        fxChains->setFilter (FxcSelClass::filterAll, 0);
        fxChains->showForSlot (0, 0, 0, 64, 1024, 694, 0);
        // Opening posts messages, and these can add words. They are run first and the words thrown
        // away after, so that a test sees only what its own keys caused.
        settle();
        heardPrograms.take();
        heardSetups.take();
        fxChains->takeWords();
    }
    void TearDown() override
    {
        // The selectors were built on the hub, so they go before SelectorTest::TearDown resets it.
        programs_.reset();
        setups.reset();
        fxChains.reset();
        SelectorTest::TearDown();
    }

    static void settle() { EXPECT_TRUE (testutil::runPendingMessages()); }

    // Keeps the order and any repeats, so 3, ENTER, ENTER comes out as { 3, 3 } and not as one
    // choice.
    static std::vector<int> chosenIn (const std::vector<juce::uint64>& words)
    {
        std::vector<int> chosen;
        for (auto w : words)
            if (getEventWordCode (w) == chosenCode)
                chosen.push_back (getEventWordValue (w));
        return chosen;
    }

    std::vector<Page> pages()
    {
        // Runs the posted messages after each key, so one key has taken full effect before the
        // next. On a missing button ASSERT_NE leaves only this lambda: the failure is recorded and
        // the sequence goes on with its next key.
        const auto press = [] (GvtBut* button)
        {
            ASSERT_NE (button, nullptr);
            button->press();
            button->release();
            settle();
        };
        // press is captured by copy because it is a local that is gone by the time the returned
        // functions run.
        return {
            { "program selector", [this, press] (int id) { press (programs_->findKeypadButton (id)); },
              [this] { return chosenIn (heardPrograms.take()); } },
            { "setup selector", [this, press] (int id) { press (setups->findKeypadButton (id)); },
              [this] { return chosenIn (heardSetups.take()); } },
            { "FX chain selector", [this, press] (int id) { press (fxChains->getKeypadButton (id)); },
              [this]
              {
                  // This selector keeps its words itself instead of handing them to a listener,
                  // and they are copied into the vector type that chosenIn reads.
                  std::vector<juce::uint64> words;
                  for (auto w : fxChains->takeWords())
                      words.push_back (w);
                  return chosenIn (words);
              } },
        };
    }

    // Declared before the selectors, so these listeners are destroyed after the objects that call
    // them.
    HeardWords heardPrograms, heardSetups;
    std::unique_ptr<iPrgSelClass> programs_;
    std::unique_ptr<StpSelClass> setups;
    std::unique_ptr<FxcSelClass> fxChains;
};

// A number typed after ENTER is a number of its own, whether ENTER chose something or nothing: the
// digits before it are never the front of the next number.
TEST_F (KeypadSequence, EveryKeySequenceChoosesTheSameNumberOnEverySelector)
{
    // The listed numbers make a leftover digit show. In 2, ENTER, 3, ENTER a 2 kept from before
    // would make 23, which is listed, and the result would be { 23 } instead of { 3 }. In 2, 3,
    // ENTER, 3, ENTER it would make 233, which is not listed, and the second choice would be
    // missing.
    const struct
    {
        const char* why;
        std::vector<int> keys;
        std::vector<int> chosen;
    } cases[] = {
        { "two digits, ENTER", { 2, 3, enter }, { 23 } },
        { "a number no list holds chooses nothing", { 2, enter }, {} },
        { "the digits after an ENTER that chose nothing start anew", { 2, enter, 3, enter }, { 3 } },
        { "two digits after it make their own number", { 2, enter, 2, 3, enter }, { 23 } },
        { "a leading 0 after it is ignored", { 2, enter, 0, 3, enter }, { 3 } },
        { "after a chosen number too", { 2, 3, enter, 3, enter }, { 23, 3 } },
        { "a digit after a chosen number is not its end", { 2, 3, enter, 2, enter }, { 23 } },
        { "ENTER twice looks for the same number twice", { 3, enter, enter }, { 3, 3 } },
        { "CLEAR drops the number typed", { 2, clear, 3, enter }, { 3 } },
        { "CLEAR after an ENTER leaves nothing to enter", { 3, enter, clear, enter }, { 3 } },
        { "four digits at the most", { 1, 2, 3, 4, 5, enter }, { 1234 } },
        { "the next four after an ENTER", { 9, enter, 1, 2, 3, 4, 5, enter }, { 1234 } },
    };
    for (auto& page : pages())
        for (const auto& c : cases)
        {
            // One page runs all the cases, so the number left by the case before is cleared and
            // its words are dropped.
            page.key (clear);
            page.takeChosen();
            for (const int k : c.keys)
                page.key (k);
            EXPECT_EQ (page.takeChosen(), c.chosen) << page.name << ": " << c.why;
        }
}
