// The computer-keyboard note player: its key table, velocity and octave keys, and that every note it
// starts ends on the note and channel it went out on.

#include "PanelsOnWire.h"

#include "app/AppFoot.h"
#include "panels/KeyPlayClass.h"

#include <set>

namespace
{
// Drives the player that turns Shift plus letter keys into notes, and compares the bytes it sends.
// A key goes down through keyPressed, which starts a note or changes velocity or base note; a key
// coming up is found by keyStateChanged, which asks isKeyDown about it. The fixture answers that
// question from its own set, so real keys play no part. A held note keeps the note number and
// channel it started on, and ends there on release, on loss of focus or with the player.
juce::KeyPress shifted (int code)
{
    return juce::KeyPress (code, juce::ModifierKeys::shiftModifier, 0);
}
} // namespace

class KeyPlayer : public PanelsOnWire
{
protected:
    void SetUp() override
    {
        PanelsOnWire::SetUp();
        player = std::make_unique<KeyPlayClass> (hub());
        // The keys the test holds down; every other key is up.
        player->isKeyDown = [this] (int code) { return down.count (code) > 0; };
    }

    void TearDown() override
    {
        // The player goes first, since its destructor still sends note-offs for held notes.
        player.reset();
        PanelsOnWire::TearDown();
    }

    // A note key goes down with Shift held, and later up.
    std::vector<Bytes> press (int code)
    {
        down.insert (code);
        return sentBy ([&] { EXPECT_TRUE (player->keyPressed (shifted (code))); });
    }
    std::vector<Bytes> lift (int code)
    {
        // The set changes before the player is told, because keyStateChanged names no key and the
        // player has to ask isKeyDown which one went up.
        down.erase (code);
        return sentBy ([&] { player->keyStateChanged (false); });
    }

    std::set<int> down;
    std::unique_ptr<KeyPlayClass> player;
};

TEST_F (KeyPlayer, ShiftZPlaysNote36AtVelocity100AndItsReleaseEndsIt)
{
    EXPECT_EQ (press ('Z'), std::vector<Bytes> ({ noteOn (1, 36, 100) }));
    EXPECT_EQ (player->getStatusText(), "Play Chn: 1 Key: C3 Vel: 100");
    EXPECT_TRUE (player->isNoteHeld (36));
    // Key repeats while it is held play nothing more.
    EXPECT_TRUE (sentBy ([&] { EXPECT_TRUE (player->keyPressed (shifted ('Z'))); }).empty());
    EXPECT_EQ (lift ('Z'), std::vector<Bytes> ({ noteOff (1, 36) }));
    EXPECT_FALSE (player->isNoteHeld (36));

    // The status line goes after its time.
    player->endStatus();
    EXPECT_TRUE (player->getStatusText().isEmpty());
}

TEST_F (KeyPlayer, TheTwelveNoteKeysPlayTheSemitonesAboveTheBaseNote)
{
    const std::pair<char, int> table[] = { { 'Z', 36 }, { 'S', 37 }, { 'X', 38 }, { 'D', 39 },
                                           { 'C', 40 }, { 'V', 41 }, { 'G', 42 }, { 'B', 43 },
                                           { 'H', 44 }, { 'N', 45 }, { 'J', 46 }, { 'M', 47 } };
    for (const auto& [key, note] : table)
    {
        EXPECT_EQ (press (key), std::vector<Bytes> ({ noteOn (1, note, 100) })) << key;
        EXPECT_EQ (lift (key), std::vector<Bytes> ({ noteOff (1, note) })) << key;
    }
    // Letters in lower case (Caps Lock) count the same.
    EXPECT_EQ (press ('v'), std::vector<Bytes> ({ noteOn (1, 41, 100) }));
}

TEST_F (KeyPlayer, KeysWithoutShiftAndOtherKeysAreLeftAlone)
{
    const auto sent = sentBy (
        [&]
        {
            // The return value tells JUCE whether the key was used: false lets it travel on to
            // other components.
            EXPECT_FALSE (player->keyPressed (juce::KeyPress ('Z')));
            EXPECT_FALSE (player->keyPressed (shifted ('A')));
            EXPECT_FALSE (player->keyPressed (shifted ('1')));
            // The cursor keys and F5/F6 are the hub's commands: used, nothing sent.
            for (int code : { juce::KeyPress::upKey, juce::KeyPress::downKey, juce::KeyPress::leftKey,
                              juce::KeyPress::rightKey, juce::KeyPress::F5Key, juce::KeyPress::F6Key })
                EXPECT_TRUE (player->keyPressed (juce::KeyPress (code)));
            EXPECT_FALSE (player->keyStateChanged (false)) << "no key held: nothing to release";
        });
    EXPECT_TRUE (sent.empty());
}

TEST_F (KeyPlayer, VelocityStepsByFiveAndNeverReachesZero)
{
    // The rows run on one player, each from where the last one ended: 100 + 4 * 5 = 120, then 125,
    // where a further step would pass 127. 24 steps down give 125 - 120 = 5, and the next stops at
    // 1 instead of 0.
    const struct
    {
        char key;
        int times;
        int velocity;
        const char* status;
    } steps[] = {
        { 'I', 4, 120, "Note Velocity: 120" },
        { 'I', 1, 125, "Note Velocity: 125" },
        { 'I', 3, 125, "Note Velocity: 125" }, // stays below 127
        { 'U', 24, 5, "Note Velocity: 5" },
        { 'U', 1, 1, "Note Velocity: 1" }, // a note-on of velocity 0 would be a note-off
        { 'U', 5, 1, "Note Velocity: 1" },
    };
    for (const auto& s : steps)
    {
        for (int i = 0; i < s.times; ++i)
            EXPECT_TRUE (player->keyPressed (shifted (s.key)));
        EXPECT_EQ (player->getVelocity(), s.velocity) << s.key;
        EXPECT_EQ (player->getStatusText(), s.status) << s.key;
    }
    EXPECT_EQ (press ('Z'), std::vector<Bytes> ({ noteOn (1, 36, 1) }));
}

TEST_F (KeyPlayer, OctaveKeysMoveTheBaseNoteWithinTheRange)
{
    for (int i = 0; i < 9; ++i)
        player->keyPressed (shifted ('P'));
    // Seven steps reach 36 + 84 = 120, and the last two change nothing, as no further octave
    // starts below 128.
    EXPECT_EQ (player->getBaseNote(), 120);
    EXPECT_EQ (player->getStatusText(), "Octave 8");
    // Notes 128-131 do not exist: H, N, J and M play nothing.
    for (char key : { 'H', 'N', 'J', 'M' })
        EXPECT_TRUE (press (key).empty()) << key;
    EXPECT_EQ (press ('G'), std::vector<Bytes> ({ noteOn (1, 126, 100) }));

    for (int i = 0; i < 12; ++i)
        player->keyPressed (shifted ('O'));
    EXPECT_EQ (player->getBaseNote(), 0);
    // The status shows the base note / 12 - 2, so 120 is octave 8 and 0 is octave -2. Note names
    // use note / 12 without the offset: 36 is C3 there.
    EXPECT_EQ (player->getStatusText(), "Octave -2");
}

TEST_F (KeyPlayer, ShiftSpaceSendsANoteOffForEveryNoteOnTheCurrentChannel)
{
    hub().setCurrentChannel (6);
    press ('Z');
    const auto sent = sentBy ([&] { EXPECT_TRUE (player->keyPressed (shifted (' '))); });
    ASSERT_EQ (sent.size(), 128u);
    for (int note = 0; note < 128; ++note)
        EXPECT_EQ (sent[(size_t) note], noteOff (7, note));
    EXPECT_EQ (player->getStatusText(), "All Notes OFF");
    EXPECT_FALSE (player->isNoteHeld (36));
    // Z was still down in the fixture's set, but Shift+Space had already dropped its note, so
    // lifting the key must not send a second note-off.
    EXPECT_TRUE (lift ('Z').empty()) << "already ended";
}

TEST_F (KeyPlayer, ANoteEndsWhereItStartedWhateverChangedWhileItWasHeld)
{
    press ('Z');                        // note 36 on channel 1
    player->keyPressed (shifted ('P')); // base note 48
    hub().setCurrentChannel (4);        // channel 5
    // X lies two semitones above the new base: 48 + 2 = 50, on hub channel 4, which is channel 5
    // on the wire.
    EXPECT_EQ (press ('X'), std::vector<Bytes> ({ noteOn (5, 50, 100) }));
    EXPECT_EQ (lift ('Z'), std::vector<Bytes> ({ noteOff (1, 36) }));
    EXPECT_EQ (lift ('X'), std::vector<Bytes> ({ noteOff (5, 50) }));
}

TEST_F (KeyPlayer, NotesStillHeldEndWhenThePlayerLosesTheFocusOrGoes)
{
    press ('Z');
    press ('M');
    // Without the focus the player hears of no more key releases, so it has to end both notes now
    // or they would sound on.
    auto sent = sentBy ([&] { player->focusLost (juce::Component::focusChangedDirectly); });
    EXPECT_EQ (sent, std::vector<Bytes> ({ noteOff (1, 36), noteOff (1, 47) }));
    EXPECT_TRUE (lift ('Z').empty());

    press ('C');
    sent = sentBy ([&] { player.reset(); });
    // M is still down as well, but its note ended with the focus, so only note 40 is left to end.
    EXPECT_EQ (sent, std::vector<Bytes> ({ noteOff (1, 40) }));
}

TEST (KeyPlayClassNames, NoteNamesCarryTheOctaveNumber)
{
    const std::pair<int, const char*> names[] = { { 0, "C0" },  { 36, "C3" }, { 37, "C#3" },
                                                  { 47, "B3" }, { 60, "C5" }, { 127, "G10" } };
    for (const auto& [note, name] : names)
        EXPECT_EQ (KeyPlayClass::noteName (note), name) << note;
}

TEST_F (KeyPlayer, TheFootBarCarriesAPlayerOnItsHub)
{
    AppFoot foot (&hub());
    auto* footPlayer = foot.getKeyPlayer();
    ASSERT_NE (footPlayer, nullptr);
    EXPECT_EQ (footPlayer->getBounds(), juce::Rectangle<int> (400, 0, 200, 20));
    EXPECT_TRUE (footPlayer->getWantsKeyboardFocus());
    EXPECT_TRUE (footPlayer->isVisible());
    // JUCE colours are ARGB: the top byte 00 makes the background fully transparent, and ff makes
    // the text opaque.
    EXPECT_EQ (footPlayer->backgroundColour, 0x000a0a0au);
    EXPECT_EQ (footPlayer->textColour, 0xffffffffu);
    // Every key reads as up, so the keyStateChanged call below releases Z at once.
    footPlayer->isKeyDown = [] (int) { return false; };
    EXPECT_EQ (sentBy ([&] { footPlayer->keyPressed (shifted ('Z')); }),
               std::vector<Bytes> ({ noteOn (1, 36, 100) }));
    EXPECT_EQ (sentBy ([&] { footPlayer->keyStateChanged (false); }),
               std::vector<Bytes> ({ noteOff (1, 36) }));
}
