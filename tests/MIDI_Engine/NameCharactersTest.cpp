/*
 * Checks that the rule for storable characters, the list of them, the stored form of a name and
 * the bytes sent for it agree. The first test goes through single characters around the edges of
 * printable ASCII, the second through a whole name.
 */
#include "MIDI_Engine/NameCharacters.h"
#include "MIDI_Engine/MidiCntrState.h"

#include <gtest/gtest.h>

// One rule for what a name keeps on the instrument: the name field's characters and the bytes the
// name message sends agree on every character.
TEST (NameCharacters, ThePrintableAsciiCharactersAreStoredAndNothingElse)
{
    const struct
    {
        juce::juce_wchar c;
        bool stored;
        const char* why;
    } cases[] = {
        { ' ', true, "the first printable character" },
        { 'A', true, "a letter" },
        { '~', true, "the last printable character" },
        { 0x1f, false, "a control character" },
        { '\t', false, "a tab" },
        { 0x7f, false, "delete" },
        { 0xe4, false, "a with umlaut" },
        { 0xd6, false, "O with umlaut" },
        { 0x20ac, false, "the euro sign" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (namecharacters::isStored (c.c), c.stored);
        EXPECT_EQ (namecharacters::allStored().containsChar (c.c), c.stored);
        const auto character = juce::String::charToString (c.c);
        EXPECT_EQ (MidiCntrState::nameByteForWire (character), c.stored ? (int) c.c : 0x20)
            << "sent as itself when stored, else as a blank";
        EXPECT_EQ (namecharacters::asStored (character), c.stored ? character : " ");
    }
    // From 0x20 to 0x7E: 126 - 32 + 1 = 95.
    EXPECT_EQ (namecharacters::allStored().length(), 95);
}

TEST (NameCharacters, ANameIsSentAsItIsShownInTheStoredForm)
{
    // Each umlaut is two bytes in UTF-8 but one character, so it turns into one blank.
    const auto name = juce::String::fromUTF8 ("B\xc3\xa4r \xc3\x96l");
    const auto bytes = MidiCntrState::objectNameBytes (name);
    const auto shown = namecharacters::asStored (name);
    ASSERT_EQ (shown, "B r  l");
    // Runs over the whole field: beyond the name's 6 characters the bytes must be blanks.
    for (int i = 0; i < MidiCntrState::objectNameLength; ++i)
        EXPECT_EQ (bytes[(size_t) i], i < shown.length() ? (int) shown[i] : 0x20) << "byte " << i;
}
