/*
 * Checks the 64-bit event word that panel controls post, the list that collects such words, and
 * the listener list that walks from the last registered to the first. The word tests pack known
 * fields, compare the bits and read the fields back through the getters. The listener tests
 * register small recording listeners, run a walk and compare the order of the calls, which a
 * shared log keeps. A second kind of listener removes another one from inside its callback, so the
 * walk is also tested while its list shrinks.
 */
#include "widgets/PanelEventWord.h"
#include "widgets/LastFirstListenerList.h"
#include "widgets/gvtbutListener.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// From the top, code, context and value take 16 bits each, while first (12 bits) and second (4
// bits) share the group between context and value. In the first case 5 and 11 give 5 * 16 + 11 =
// 0x5B.
struct WordCase
{
    int code, context, first, second, value;
    juce::uint64 expected;
};

TEST (PanelEventWord, PacksAndUnpacksEveryField)
{
    const WordCase cases[] = {
        { 7, 3, 5, 11, 200, 0x0007'0003'005B'00C8ull },
        { 0xFFFF, 0xFFFF, 0xFFF, 15, 0xFFFF, 0xFFFF'FFFF'FFFF'FFFFull },
        { 0, 0, 0, 0, 0, 0ull },
        { 26, 138, 0, 0, 8191, 0x001A'008A'0000'1FFFull },
    };
    for (const auto& c : cases)
    {
        const auto w = makePanelEventWord (c.code, c.context, c.first, c.second, c.value);
        EXPECT_EQ (w, c.expected) << c.code;
        EXPECT_EQ (getEventWordCode (w), c.code);
        EXPECT_EQ (getEventWordContext (w), c.context);
        EXPECT_EQ (getEventWordFirstValue (w), c.first);
        EXPECT_EQ (getEventWordSecondValue (w), c.second);
        EXPECT_EQ (getEventWordValue (w), c.value);
    }
}

TEST (PanelEventWord, NegativeValueStaysInItsOwnField)
{
    // In 16 bits -96 is 65536 - 96 = 65440. Unless the value is cut to 16 bits, its sign bits
    // would spill into all the fields above it.
    const auto w = makePanelEventWord (12, 4, 2, 9, -96);
    EXPECT_EQ (getEventWordValue (w), 65440);
    EXPECT_EQ (getEventWordSignedValue (w), -96);
    EXPECT_EQ (w >> 16, makePanelEventWord (12, 4, 2, 9, 0) >> 16) << "bits 63-16 untouched";

    const auto minusOne = makePanelEventWord (1, 0, 0, 0, -1);
    EXPECT_EQ (getEventWordCode (minusOne), 1);
    EXPECT_EQ (getEventWordContext (minusOne), 0);
    EXPECT_EQ (getEventWordSignedValue (minusOne), -1);

    // A negative context or pair is reduced to 16 bits as well.
    const auto negativeContext = makePanelEventWord (3, -1, 0, 0, 5);
    EXPECT_EQ (getEventWordCode (negativeContext), 3);
    EXPECT_EQ (getEventWordContext (negativeContext), 0xFFFF);
    EXPECT_EQ (getEventWordValue (negativeContext), 5);
}

TEST (PanelEventWord, ObjectKeyHoldsTypeAndNumberOnly)
{
    // The type sits where a word has its code and the number where it has its value: 155 is 0x9B
    // and 4097 is 0x1001. The 32 bits between them stay zero.
    const auto key = makeObjectKey (155, 4097);
    EXPECT_EQ (key, 0x009B'0000'0000'1001ull);
    EXPECT_EQ (getEventWordCode (key), 155);
    EXPECT_EQ (getEventWordValue (key), 4097);
}

TEST (PanelEventWord, ListIsTakenWholeInOrder)
{
    PanelEventList list;
    list.post (1);
    list.post (2);
    list.post (3);
    const auto taken = list.takeAll();
    ASSERT_EQ (taken.size(), 3);
    EXPECT_EQ (taken[0], 1u);
    EXPECT_EQ (taken[2], 3u);
    EXPECT_EQ (list.size(), 0);
}

//==============================================================================
struct RecordingButtonListener : public gvtbutListener
{
    RecordingButtonListener (std::vector<std::pair<char, int>>& l, char n)
        : log (l)
        , name (n)
    {
    }
    void buttonClicked (GvtBut*, int id) override { log.emplace_back (name, id); }
    // Shared by the listeners of a test, so the order of its entries is the order of the calls
    // across all of them.
    std::vector<std::pair<char, int>>& log;
    char name;
};

TEST (ListenerList, CallsLastRegisteredFirstAndIgnoresDuplicates)
{
    std::vector<std::pair<char, int>> log;
    RecordingButtonListener a (log, 'A'), b (log, 'B'), c (log, 'C');
    LastFirstListenerList<gvtbutListener> list;
    EXPECT_TRUE (list.add (&a));
    EXPECT_TRUE (list.add (&b));
    EXPECT_TRUE (list.add (&c));
    // The refused repeat must also leave A in its old place: moved to the end, A would be called
    // first below.
    EXPECT_FALSE (list.add (&a));
    EXPECT_FALSE (list.add (nullptr));

    list.call ([] (gvtbutListener& l) { l.buttonClicked (nullptr, 1207); });
    const std::vector<std::pair<char, int>> expected{ { 'C', 1207 }, { 'B', 1207 }, { 'A', 1207 } };
    EXPECT_EQ (log, expected);
}

// A listener that removes a listener while the list is being walked.
struct RemovingListener : public gvtbutListener
{
    RemovingListener (LastFirstListenerList<gvtbutListener>& l, std::vector<char>& c, char n)
        : list (l)
        , calls (c)
        , name (n)
    {
    }
    void buttonClicked (GvtBut*, int) override
    {
        calls.push_back (name);
        if (toRemove != nullptr)
            list.remove (toRemove);
    }
    LastFirstListenerList<gvtbutListener>& list;
    std::vector<char>& calls;
    char name;
    // Null for a listener that just records its call; the test sets it on one listener per case.
    gvtbutListener* toRemove = nullptr;
};

TEST (ListenerList, RemovalDuringTheWalkNeitherSkipsNorRepeats)
{
    struct Case
    {
        int remover; // index of the listener that removes
        int removed; // index of the listener it removes
        const char* expected;
    };
    // Registered A, B, C, D: the walk goes D, C, B, A.
    const Case cases[] = {
        { 2, 0, "DCB" },  // C removes A (not yet called): A is not called
        { 2, 2, "DCBA" }, // C removes itself
        { 2, 3, "DCBA" }, // C removes D (already called)
        { 1, 0, "DCB" },  // B removes A
        { 3, 1, "DCA" },  // D removes B
    };
    // Removing an entry shifts the later ones down, which a plain countdown by index would miss.
    // When C (index 2) removes A, the list becomes B, C, D, and index 1 is C again, so C would be
    // called twice.
    for (const auto& c : cases)
    {
        std::vector<char> calls;
        LastFirstListenerList<gvtbutListener> list;
        RemovingListener l0 (list, calls, 'A'), l1 (list, calls, 'B'), l2 (list, calls, 'C'),
            l3 (list, calls, 'D');
        RemovingListener* all[] = { &l0, &l1, &l2, &l3 };
        for (auto* l : all)
            list.add (l);
        all[c.remover]->toRemove = all[c.removed];
        list.call ([] (gvtbutListener& l) { l.buttonClicked (nullptr, 0); });
        EXPECT_EQ (std::string (calls.begin(), calls.end()), c.expected)
            << c.remover << " removes " << c.removed;
    }
}
} // namespace
