#include "widgets/KeyPad.h"

#include "WidgetTestSupport.h"
#include "support/PictureSheet.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
juce::TextButton& key (KeyPad& pad, const juce::String& caption)
{
    auto* found = pad.findKey (caption);
    EXPECT_NE (found, nullptr) << caption;
    return *found;
}

void press (KeyPad& pad, const juce::String& caption)
{
    pad.buttonClicked (&key (pad, caption));
}
} // namespace

TEST (KeyPad, LaysOutSeventyTwoKeysInFourRowsAndANumericBlock)
{
    KeyPad pad;
    EXPECT_EQ (pad.getBounds(), juce::Rectangle<int> (0, 0, 600, 400));
    EXPECT_EQ (pad.getNumChildComponents(), 72);

    struct Case
    {
        const char* caption;
        juce::Rectangle<int> bounds;
    };
    // The first and last key of each run, the wide keys and the keys captioned with a single
    // special character.
    const Case cases[] = {
        { "~", { 0, 0, 22, 22 } },         { "!", { 22, 0, 22, 22 } },    { "=", { 308, 0, 22, 22 } },
        { "Back", { 330, 0, 32, 22 } },    { "7", { 370, 0, 22, 22 } },   { "9", { 414, 0, 22, 22 } },
        { "Q", { 5, 22, 22, 22 } },        { "\\", { 269, 22, 22, 22 } }, { "{", { 291, 22, 22, 22 } },
        { "|", { 335, 22, 22, 22 } },      { "6", { 414, 22, 22, 22 } },  { "A", { 12, 44, 22, 22 } },
        { "'", { 232, 44, 22, 22 } },      { ":", { 252, 44, 22, 22 } },  { "\"", { 274, 44, 22, 22 } },
        { "Enter", { 296, 44, 52, 22 } },  { "3", { 414, 44, 22, 22 } },  { "Caps", { 5, 66, 40, 22 } },
        { "Z", { 45, 66, 22, 22 } },       { "M", { 177, 66, 22, 22 } },  { " ", { 199, 66, 22, 22 } },
        { ",", { 221, 66, 22, 22 } },      { "/", { 331, 66, 22, 22 } },  { "0", { 370, 66, 22, 22 } },
        { "Cancel", { 392, 66, 44, 22 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (key (pad, c.caption).getBounds(), c.bounds) << c.caption;

    // Every key once, inside the 436 x 88 block, named and edged alike; only Cancel is darker.
    std::set<juce::String> captions;
    juce::Rectangle<int> block;
    for (int i = 0; i < KeyPad::numKeys; ++i)
    {
        auto& k = pad.getKey (i);
        captions.insert (k.getButtonText());
        block = i == 0 ? k.getBounds() : block.getUnion (k.getBounds());
        EXPECT_EQ (k.getName(), "new button");
        EXPECT_TRUE (k.isVisible());
        EXPECT_TRUE (k.isConnectedOnLeft() && k.isConnectedOnRight());
        EXPECT_EQ (k.findColour (juce::TextButton::buttonColourId).getARGB(),
                   k.getButtonText() == "Cancel" ? KeyPad::cancelKeyColour : KeyPad::keyColour);
    }
    EXPECT_EQ (captions.size(), 72u);
    EXPECT_EQ (block, juce::Rectangle<int> (0, 0, 436, 88));

    // The colon lies over the apostrophe it overlaps; the keys keep their places at any size.
    EXPECT_GT (pad.getIndexOfChildComponent (&key (pad, ":")),
               pad.getIndexOfChildComponent (&key (pad, "'")));
    pad.setSize (440, 100);
    EXPECT_EQ (key (pad, "Cancel").getBounds(), juce::Rectangle<int> (392, 66, 44, 22));
}

// An owner short of room gives the keypad less width: the keys narrow in proportion, the block keeps
// its 4-pixel margin on the right, keys that touch in the layout still touch (no gap opens between
// neighbours, none covers the next), and rows keep their places and heights.
TEST (KeyPad, ANarrowerKeypadNarrowsItsKeysAndKeepsThemTouching)
{
    KeyPad pad;
    const auto& layout = KeyPad::layout();
    for (const int w : { 600, 440, 400, 381, 377, 352 })
    {
        SCOPED_TRACE (w);
        pad.setSize (w, 100);
        juce::Rectangle<int> block;
        for (int i = 0; i < KeyPad::numKeys; ++i)
        {
            const auto b = pad.getKey (i).getBounds();
            block = i == 0 ? b : block.getUnion (b);
            EXPECT_EQ (b.getY(), layout[(size_t) i].bounds.getY());
            EXPECT_EQ (b.getHeight(), KeyPad::keySize);
            if (w >= 440)
                EXPECT_EQ (b, layout[(size_t) i].bounds) << layout[(size_t) i].caption;
            else
                EXPECT_GE (b.getWidth(), 17) << layout[(size_t) i].caption;
            for (int j = 0; j < KeyPad::numKeys; ++j)
            {
                const auto& a = layout[(size_t) i].bounds;
                const auto& n = layout[(size_t) j].bounds;
                if (a.getY() == n.getY() && a.getRight() == n.getX())
                    EXPECT_EQ (b.getRight(), pad.getKey (j).getX())
                        << layout[(size_t) i].caption << " and " << layout[(size_t) j].caption;
            }
        }
        EXPECT_EQ (block, juce::Rectangle<int> (0, 0, juce::jmin (w, 440) - 4, 88));
    }
}

TEST (KeyPad, KeysGiveTheirCharacterWithCapsOnlyChangingLetters)
{
    KeyPad pad;
    struct Step
    {
        const char* caption;
        const char* expected; // the key text afterwards
    };
    // Caps starts on; "Caps" itself changes no key text.
    const Step steps[] = {
        { "A", "A" }, { "Caps", "A" },    { "A", "a" },         { "Z", "z" },
        { "1", "1" }, { "!", "!" },       { " ", " " },         { "\\", "\\" },
        { "[", "[" }, { "Caps", "[" },    { "A", "A" },         { "1", "1" },
        { "!", "!" }, { "Back", "Back" }, { "Enter", "Enter" }, { "Cancel", "Cancel" },
    };
    for (const auto& s : steps)
    {
        press (pad, s.caption);
        EXPECT_EQ (pad.keyText, s.expected) << "after " << s.caption;
    }
    EXPECT_TRUE (pad.caps);

    EXPECT_EQ (KeyPad::charCodeOf ("\""), 34);
    EXPECT_EQ (KeyPad::charCodeOf ("Back"), -1);
}

TEST (KeyPad, QueuesEveryKeyInOrderAndCapsSendsNothing)
{
    KeyPad pad;
    testutil::ChangeCounter changes (pad);

    press (pad, "Caps");
    pad.dispatchPendingMessages();
    EXPECT_EQ (changes.count, 0);
    EXPECT_TRUE (pad.takeKeys().isEmpty());

    // Three keys clicked before the owner hears of any: one change message, every key kept.
    for (const char* caption : { "H", "I", "Back", "!" })
        press (pad, caption);
    EXPECT_TRUE (testutil::pumpUntil ([&changes] { return changes.count >= 1; }));
    EXPECT_EQ (pad.takeKeys().joinIntoString ("|"), "h|i|Back|!");
    EXPECT_TRUE (pad.takeKeys().isEmpty());

    // Real clicks arrive through the buttons' own messages.
    key (pad, "Q").triggerClick();
    key (pad, "Enter").triggerClick();
    juce::StringArray clicked;
    EXPECT_TRUE (testutil::pumpUntil (
        [&]
        {
            clicked.addArray (pad.takeKeys());
            return clicked.size() >= 2;
        }));
    EXPECT_EQ (clicked.joinIntoString ("|"), "q|Enter");

    // An owner that never takes them keeps only the most recent keys.
    for (int i = 0; i < KeyPad::maxQueuedKeys + 10; ++i)
        press (pad, i < 10 ? "X" : "Y");
    const auto kept = pad.takeKeys();
    EXPECT_EQ (kept.size(), KeyPad::maxQueuedKeys);
    EXPECT_FALSE (kept.contains ("x"));

    pad.setTexts ("Grand");
    EXPECT_EQ (pad.startingText, "Grand");
}

TEST (KeyPad, PaintsItsKeysOnBlack)
{
    KeyPad pad;
    pad.setSize (440, 100);
    auto* p = &pad;
    const auto image = testutil::drawWithProgramLook ([p] { return widgettest::render (*p); });
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "keypad.png").existsAsFile());

    EXPECT_EQ (image.getPixelAt (438, 95), juce::Colour (KeyPad::backgroundColour)) << "beside the keys";
    EXPECT_EQ (image.getPixelAt (366, 10), juce::Colour (KeyPad::backgroundColour)) << "between the blocks";
    // Inside a key, away from its caption: the key colour.
    const auto keyFill = image.getPixelAt (key (pad, "Enter").getX() + 3, 44 + 11);
    EXPECT_NEAR (keyFill.getRed(), 0xdc, 12);
    EXPECT_NEAR (keyFill.getBlue(), 0xdc, 12);
}
