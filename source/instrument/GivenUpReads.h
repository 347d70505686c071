#pragma once

#include <juce_events/juce_events.h>

#include <vector>

class FIFO_Class;

// The answers still owed to single-object reads that were given up while their request was out (no
// answer in time, stopped, or their dialog closed), so that such an answer is never taken for a later
// read's, whichever dialog asks next.
//
// The instrument answers in the order it was asked: the first answer that names the object after
// its read was given up is that read's answer, however late it comes. But a request can also be lost
// on the way, and then no answer is owed at all. So an answer owed to a given-up read is dropped when
// nobody waits for it, and held back a moment when a later read of the same object waits for just
// such an answer: a second answer to that request within answerGapMs shows that the held one was the
// given-up read's (it goes, and the second one counts); when none comes, the held one is the later
// read's own (the given-up request was lost) and is taken. Answers that come while one is held wait
// behind it, so the order stays as it came.
//
// What the hold can tell apart, and what not: it tells a given-up request that was answered (two
// answers come, the second within answerGapMs of the first) from one that was lost (one answer
// comes). It cannot tell a lost request from an instrument that answers the later request more than
// answerGapMs after the given-up one (busy, or its answers held up on the way): then the given-up
// read's answer is taken for the later read's, and the later read's own comes as a stray. So once a
// hold ran out, the later read's own answer is owed as a stray. A stray that comes while nobody
// waits is dropped; one that comes while a read of the object waits is held back as long after it
// as that read was asked after the later read (an instrument that answers late answers each request
// as late), plus answerGapMs: a second answer within that time shows that the held one was the stray
// (it goes, and the second one counts); when none comes, the later read's request was answered
// before (the given-up one was lost), the held one is the waiting read's own and is taken, and
// nothing more is owed. A stray not come within maxLateMs of its request is taken as never coming. Nor
// can the hold tell which of two answers is which when the instrument answered out of order.
//
// A write makes the hold useless: the slot's answer from before it and the read-back's own are told
// apart by nothing but their order. So no write of an object goes out while an answer to an earlier
// read of it is owed (owesAnswer): its writer waits until that answer comes or its bound passes,
// and the read-back that follows the write never meets an answer asked for before it.
// An answer owed longer than maxLateMs after its request is taken as never coming (the request was
// lost on the way); every answer that comes counts against what is owed, once: when a receive
// takes it (setAside), or when nobody will (passUnheard): no receive listens, its receive went, or
// it is thrown away from the transfer state's queue.
//
// One object, owned by the transfer state (FIFO_Class), which every transfer dialog shares: the
// answers owed to a dialog that closed are still owed when the next one asks. Message thread only,
// like the transfer state it reads.
class GivenUpReads : private juce::Timer
{
public:
    // How soon the instrument answers a request that waited behind one it has just answered.
    static constexpr int answerGapMs = 500;
    // How late the instrument may answer a request: an owed answer not come by then never comes.
    static constexpr int maxLateMs = 10000;
    // How many objects with owed answers are remembered; the oldest is forgotten first.
    static constexpr int maxObjects = 16;

    // Who takes an answer (wire form, F0 first) that was held back and now counts: the receive that
    // handed it in. It goes with forget() before it is deleted. A taker's call may make others go, or
    // delete them: the answers are held for a taker by weak reference, and one that went or was
    // deleted is never called again, not even by a hand-on that is under way. Its answers are
    // thrown away, and count against what is owed as if they came while no receive listened.
    struct Taker
    {
        virtual ~Taker() = default;
        virtual void takeHeldAnswer (const juce::MemoryBlock& answer) = 0;

    private:
        JUCE_DECLARE_WEAK_REFERENCEABLE (Taker)
    };

    explicit GivenUpReads (const FIFO_Class& transferState);
    ~GivenUpReads() override;

    // The read of (type, number) was given up with its request out (asked at askedAt, on the
    // transfer state's clock): its answer is owed. Whatever was held back for it goes; the answers
    // that waited behind that are handed on, as when a hold ends any other way.
    void giveUp (int type, int number, juce::uint32 askedAt);
    // An answer of the object transfer (wire form) that came while no receive listened: it answers
    // what is owed for its object, if anything, and goes.
    void passUnheard (const juce::MemoryBlock& answer);
    // True when an answer of the object transfer (wire form) is set aside: dropped as a given-up
    // read's, or held back for the taker; false when the caller takes it now.
    bool setAside (const juce::MemoryBlock& answer, Taker& taker);
    // The taker goes: nothing held back is handed to it any more.
    void forget (Taker& taker);

    // The answers owed to given-up reads of the object, and the strays: the own answers of reads that
    // took a held answer in their place.
    int owedAnswers (int type, int number) const;
    int strayAnswers (int type, int number) const;
    // True while an answer is held back: an answer to the read that waits is on its way.
    bool isHolding() const noexcept { return holding; }
    // True while an answer to an earlier read of the object may still come: owed to a given-up
    // read or as a stray, within maxLateMs of its request, or held back. No write of the object
    // goes out meanwhile.
    bool owesAnswer (int type, int number) const;
    // The wait of a hold: a test that sets the transfer state's clock says itself when it runs out
    // (getHoldWait().timerCallback()).
    juce::Timer& getHoldWait() noexcept { return *this; }

private:
    struct Owed
    {
        int type, number;
        int count = 0;  // answers of given-up reads
        int strays = 0; // answers of reads that took a held answer
        // What the strays answer: "Open Object" ("Info" or "Nack"), else "Dump" ("Load" or "Nack").
        bool straysAnswerOpen = true;
        juce::uint32 strayAskedAt = 0; // when the strays' request went out
        juce::uint32 askedAt = 0;      // when the last given-up request went out
    };
    enum class Owing
    {
        nothing, // the caller takes the answer
        stray,   // a stray's: dropped, or held when a read waits
        givenUp  // a given-up read's: dropped, or held when a read waits
    };
    struct Waiting
    {
        juce::MemoryBlock answer;
        // Null once the taker went (forget) or was deleted.
        juce::WeakReference<Taker> taker;
    };
    struct Hold
    {
        Waiting held;
        std::vector<Waiting> behind;
    };

    void timerCallback() override;
    // The entry of the object in a list of owed answers (the one search for it).
    template <typename List> static auto findIn (List& list, int type, int number);
    // What an answer (code) naming the object is owed to; it is no longer owed.
    Owing consume (int code, int type, int number);
    // True when a request asked at `asked` is answered by now, or never.
    bool pastBound (juce::uint32 asked) const;
    // Notes an entry, forgetting the oldest past maxObjects; drops one that owes nothing.
    void remember (const Owed& entry);
    void tidy (std::vector<Owed>::iterator entry);
    // Ends the hold: what was held and what waited behind it are handed back; nothing is held.
    Hold endHold();
    // Answers that waited behind a hold, handed on in the order they came; `first`, when it has a
    // taker, is taken before them without being set aside again (the held answer that now counts).
    void handOn (Waiting first, std::vector<Waiting> waiting);
    // Drops the held answer as the given-up read's, and hands on what waited behind it.
    void dropHeld();
    // An answer whose taker went, met by a hand-on: it counts as unheard, after the answers that
    // came before it.
    void passOver (const Waiting& untaken);

    const FIFO_Class& fifo;
    std::vector<Owed> owed;
    bool holding = false;
    bool holdingStray = false; // the answer held is perhaps a stray, else perhaps a given-up read's
    Waiting held;
    std::vector<Waiting> behind;
    // The answers of every hand-on under way (hand-ons nest when a taker's call sets an answer aside),
    // so that forget() strikes its taker there too: the takers are called one by one, and each call
    // may make a taker that is still to come go.
    std::vector<std::vector<Waiting>*> handingOn;

    JUCE_DECLARE_NON_COPYABLE (GivenUpReads)
};
