// The drum-pad set over the processor and the simulated instrument: its settings block and file,
// the configuration editor, what the pads play, and what the view, editor and strip paint.

#include "panels/PanelsOnWire.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "program_edit/DKPadDisp_Con.h"
#include "program_edit/i_DK_Config.h"
#include "program_edit/i_DmPad.h"
#include "program_edit/i_DrumPads.h"
#include "support/PictureSheet.h"
#include "widgets/GvtBut.h"
#include "widgets/WidgetTestSupport.h"

#include <cstring>
#include <string>

namespace
{
using Field = i_DK_Config::Field;

// The block's constructor leaves its bytes unset, so the fill is what makes the content the same
// in every run.
juce::MemoryBlock filled (size_t size, juce::uint8 value)
{
    juce::MemoryBlock block (size);
    block.fillWith (value);
    return block;
}
} // namespace

// Fixture for the tests that need a hub. The settings block belongs to the hub and outlives the
// views, so a test can drop a view, change or empty the block and build another view over it. The
// editor is the fixture's own and is lent to a view by pointer.
class DrumPadSet : public PanelsOnWire
{
protected:
    void TearDown() override
    {
        // The view was built on the hub and may still have a pad sounding, so it goes while the
        // base fixture is still set up.
        view.reset();
        PanelsOnWire::TearDown();
    }

    // Returns the hub's own block by reference: resetting it empties what the next view finds,
    // while a copy taken with auto is a snapshot that later edits do not touch.
    juce::MemoryBlock& settings() { return hub().getDrumPadBlock(); }

    void writeSettingsFile (const juce::MemoryBlock& content)
    {
        // A failed ASSERT leaves this helper and not the test that called it; the caller then runs
        // on with whatever file is there.
        ASSERT_TRUE (
            MidiCntrState::getDrumPadSettingsFile().replaceWithData (content.getData(), content.getSize()));
    }

    // The new view is constructed before the assignment deletes an earlier one, so for a moment
    // both exist on the same hub. A test that wants the settings loaded afresh resets the view and
    // the block first.
    i_DrumPads& openView()
    {
        view = std::make_unique<i_DrumPads> (hub());
        view->setBounds (0, 0, 1000, 400);
        return *view;
    }

    // The view with the editor connected on its first pad.
    i_DrumPads& openViewWithEditor()
    {
        openView();
        editor.setBounds (0, 0, 1000, 60);
        // From here applyConfigField writes to the editor's current pad. The view is given the
        // editor's address, so the editor has to stay alive as long as the view.
        view->setConfigMode (true, &editor);
        return *view;
    }

    // Declared before the view so that it is destroyed after it: members go in reverse order, and
    // the view points at this editor.
    i_DK_Config editor;
    std::unique_ptr<i_DrumPads> view;
};

//==============================================================================
// The settings block and its file

TEST_F (DrumPadSet, WithoutAFileTheDefaultsGiveTwoRowsOfSixPadsPlayingNote24)
{
    ASSERT_FALSE (MidiCntrState::getDrumPadSettingsFile().exists());
    auto& set = openView();
    // Building the view is what fills the hub's block. The default size is 16 sets of 20 pad
    // places of 100 bytes, 32000 in all, although the view shows twelve pads.
    EXPECT_EQ (settings().getSize(), (size_t) i_DrumPads::defaultBlockSize);
    EXPECT_EQ (set.getSetName (0), "");
    for (int p = 0; p < i_DrumPads::numPads; ++p)
    {
        SCOPED_TRACE (p);
        // Six pads to a row, 120 px apart: pad 7 has p % 6 = 1 and is in the second row, so it
        // lies at x = 380, y = 200.
        const juce::Rectangle<int> expected (260 + 120 * (p % 6), p < 6 ? 50 : 200, 100, 100);
        EXPECT_EQ (set.getPad (p).getBounds(), expected);
        EXPECT_EQ (set.getPad (p).getNote(), 24);
        EXPECT_EQ (set.getPadName (0, p), "Pad " + juce::String (p + 1));
        EXPECT_EQ (set.getPadField (0, p, i_DrumPads::velocity), 100);
        EXPECT_EQ (set.getPadField (0, p, i_DrumPads::velocityLow), 10);
        EXPECT_EQ (set.getPadField (0, p, i_DrumPads::velocityHigh), 127);
        EXPECT_EQ (set.getPadField (0, p, i_DrumPads::mode), 0);
    }
    // The other sets stay empty.
    EXPECT_EQ (set.getPadField (1, 0, i_DrumPads::width), 0);
}

// Edits reach the block by both roads, through the editor's fields and directly by set and pad,
// and are followed to the disk and back. The file is compared byte for byte with the block, so a
// partial write would show.
TEST_F (DrumPadSet, EditedSettingsRoundTripThroughTheFileWrittenWhole)
{
    auto& set = openViewWithEditor();
    set.setSetName (0, "Kit A");
    // The fields applied below go to the current pad, so it is chosen first. Pad 3 starts at x =
    // 620, y = 50, 100 by 100; left 40 and height 120 turn that into the bounds expected at the
    // end.
    editor.setCurrentPad (3);
    set.applyConfigField (Field::leftField, "40");
    set.applyConfigField (Field::heightField, "120");
    set.applyConfigField (Field::noteField, "38");
    set.applyConfigField (Field::padNameField, "Snare");
    set.applyConfigField (Field::modeField, "DYNAMIC");
    // This place starts at 15 * 2000 + 19 * 100 = 31900, the last 100 bytes of the default block,
    // so a file cut short would lose it.
    set.setPadField (15, 19, i_DrumPads::velocity, 77); // the last pad place of the last set
    ASSERT_TRUE (hub().saveDrumPadSettings());
    // A copy, not a reference: the block is renamed to "Lost" below and must not take the expected
    // bytes with it.
    const auto saved = settings();
    EXPECT_EQ (MidiCntrState::getDrumPadSettingsFile().getSize(), (juce::int64) saved.getSize());

    // A failed write keeps the file as it was.
    set.setSetName (0, "Lost");
    {
        // Writes fail while this object lives; the inner braces end that before the file is read
        // back.
        testutil::FailingWrites failing;
        EXPECT_FALSE (hub().saveDrumPadSettings());
    }
    juce::MemoryBlock onDisk;
    ASSERT_TRUE (MidiCntrState::getDrumPadSettingsFile().loadFileAsData (onDisk));
    EXPECT_EQ (onDisk, saved);

    // A fresh hub (its block empty) and a new view read the file back.
    view.reset();
    // With the block left full the next view would keep it and not read the file. Emptying it also
    // drops the name "Lost", so "Kit A" below can come from the disk alone.
    settings().reset();
    auto& again = openView();
    EXPECT_EQ (settings(), saved);
    EXPECT_EQ (again.getSetName (0), "Kit A");
    EXPECT_EQ (again.getPad (3).getBounds(), juce::Rectangle<int> (40, 50, 100, 120));
    EXPECT_EQ (again.getPad (3).getNote(), 38);
    EXPECT_EQ (again.getPadName (0, 3), "Snare");
    EXPECT_EQ (again.getPadField (0, 3, i_DrumPads::mode), 1);
    EXPECT_EQ (again.getPadField (15, 19, i_DrumPads::velocity), 77);
}

// The view loads the file into an empty block and leaves a filled one alone. Otherwise a second
// view would overwrite edits not yet saved, or grow a short block to the default size.
TEST_F (DrumPadSet, TheFileIsReadOnceAndALaterViewLeavesTheBlockAsItWas)
{
    struct Case
    {
        const char* what;
        bool withFile;
        // Size of the block after the first view, and of the file after each save.
        size_t blockSize;
    };
    const Case cases[] = {
        { "no file: the defaults, then saved", false, 32000 },
        { "a 150-byte file", true, 150 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        view.reset();
        settings().reset();
        // The save in the case before leaves a file behind, which would otherwise be loaded by a
        // case that wants none.
        MidiCntrState::getDrumPadSettingsFile().deleteFile();
        if (c.withFile)
            writeSettingsFile (filled (150, 'B'));
        openView();
        ASSERT_TRUE (hub().saveDrumPadSettings());
        const auto before = settings();
        ASSERT_EQ (before.getSize(), c.blockSize);

        // A second view, and a third after the first went.
        const i_DrumPads second (hub());
        openView();
        EXPECT_EQ (settings(), before);
        // Saving again after the later views shows that the short block is still written at its
        // own 150 bytes and not padded to 32000.
        ASSERT_TRUE (hub().saveDrumPadSettings());
        EXPECT_EQ (MidiCntrState::getDrumPadSettingsFile().getSize(), (juce::int64) c.blockSize);
    }
}

// Feeds whole files of unexpected size or content to a new view, then reads every field and writes
// beyond the end of the shorter blocks. Two outcomes are told apart: the defaults are laid over
// the content, or the content is used at its own size.
TEST_F (DrumPadSet, ShortOddAndDamagedFilesLoadWithoutLeavingTheBlock)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock content;
        size_t blockSize;     // after the view is built
        bool defaultsWritten; // set 0's pads placed by the defaults
    };
    const Case cases[] = {
        { "empty file", {}, 32000, true },
        { "50 bytes: taken as missing, its bytes kept", filled (50, 'A'), 32000, true },
        { "150 bytes: used as it is", filled (150, 'B'), 150, false },
        { "odd size, every byte 255", filled (1001, 0xff), 1001, false },
        { "more than sixteen sets", filled (40001, 7), 40001, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        view.reset();
        // The hub is the same for all cases, so its block is emptied to make the next view read
        // the file just written.
        settings().reset();
        writeSettingsFile (c.content);
        auto& set = openView();
        ASSERT_EQ (settings().getSize(), c.blockSize);
        if (c.defaultsWritten)
        {
            EXPECT_EQ (set.getPad (11).getBounds(), juce::Rectangle<int> (860, 200, 100, 100));
            // The defaults do not write the set name, so of the 50 bytes kept from the file the
            // first 32 still read as a name of 32 letters A. The empty file leaves it blank.
            EXPECT_EQ (set.getSetName (0), c.content.isEmpty() ? "" : juce::String::repeatedString ("A", 32));
        }

        // Every field of every pad place reads inside the block; what lies beyond it reads 0.
        for (int s = 0; s < i_DrumPads::numSets; ++s)
            for (int p = 0; p < 20; ++p)
                for (int f = 0; f < i_DrumPads::numPadFields; ++f)
                {
                    const int value = set.getPadField (s, p, (i_DrumPads::PadField) f);
                    const auto& layout = i_DrumPads::fieldLayout[f];
                    // A field counts as outside as soon as its last byte is. In the 150-byte block
                    // the note of pad 0 at byte 72 is inside, while that of pad 1 would start at
                    // 100 + 72 = 172 and reads 0.
                    if ((size_t) (s * 2000 + p * 100 + layout.offset + layout.bytes) > settings().getSize())
                    {
                        ASSERT_EQ (value, 0) << s << " " << p << " " << f;
                    }
                    // Values are unsigned: a one-byte field full of 0xff is 255 and a two-byte one
                    // 65535, which the file of 0xff bytes brings up to this limit.
                    ASSERT_LE (value, layout.bytes == 1 ? 255 : 65535);
                }
        // Names keep only the characters 1-127: a file of 255s has none.
        const bool allHigh = c.content.getSize() > 0 && c.content[0] == (char) 0xff;
        // The size is tested before the first byte is looked at, because the empty file has none.
        // A byte of 7 lies within 1-127, so the last case does have a name.
        EXPECT_EQ (set.getPadName (0, 0).isEmpty(), allHigh);

        // A write into set 2 extends a shorter block with zeros and keeps the bytes before it.
        const auto before = settings();
        set.setPadField (2, 5, i_DrumPads::left, 300);
        EXPECT_EQ (set.getPadField (2, 5, i_DrumPads::left), 300);
        // The pad written starts at 2 * 2000 + 5 * 100 = 4500, yet the block has to reach 6000,
        // the end of set 2: it holds the whole set and not merely the field.
        ASSERT_GE (settings().getSize(), (size_t) 6000);
        // Set 2 begins at byte 4000, so that much at most can be compared; a 150-byte block is
        // compared over its 150 bytes.
        const auto kept = juce::jmin (before.getSize(), (size_t) 4000);
        EXPECT_EQ (juce::MemoryBlock (settings().getData(), kept),
                   juce::MemoryBlock (before.getData(), kept));
    }
    // Out-of-range places read nothing and write nothing.
    const auto size = settings().getSize();
    // Sets run from 0 to 15 and pad places from 0 to 19. By the same arithmetic pad place 20 of
    // set 0 would fall on byte 2000, where set 1 begins.
    view->setPadField (16, 0, i_DrumPads::note, 5);
    view->setPadField (0, 20, i_DrumPads::note, 5);
    view->setPadField (-1, 0, i_DrumPads::note, 5);
    view->setSetName (16, "x");
    EXPECT_EQ (settings().getSize(), size);
    EXPECT_EQ (view->getPadField (0, -1, i_DrumPads::note), 0);
    EXPECT_EQ (view->getSetName (-1), "");
}

// Overlong names are tried where a spill would be visible in the neighbouring field, and a short
// name after a long one where leftovers would be visible in the raw bytes.
TEST_F (DrumPadSet, NamesTakeAtMost32BytesAndNeverReachTheNextField)
{
    auto& set = openView();
    // The set name lies directly before pad 0's name.
    set.setSetName (0, juce::String::repeatedString ("x", 40));
    EXPECT_EQ (set.getSetName (0), juce::String::repeatedString ("x", 32));
    // The set name fills bytes 0 to 31 and pad 0's name starts at 32, so eight of the forty
    // letters would have landed in "Pad 1".
    EXPECT_EQ (set.getPadName (0, 0), "Pad 1");
    // Pad 0's name lies before pad 1's other bytes, up to its note at 72.
    set.setPadName (0, 0, juce::String::repeatedString ("y", 50));
    EXPECT_EQ (set.getPadName (0, 0), juce::String::repeatedString ("y", 32));
    // Fifty bytes from offset 32 would have run to byte 81, across the note at 72.
    EXPECT_EQ (set.getPadField (0, 0, i_DrumPads::note), 24);
    // Every character is kept: its UTF-8 bytes read back as the same text.
    const juce::String text (juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xe2\x82\xac Kick"));
    set.setPadName (0, 1, text);
    EXPECT_EQ (set.getPadName (0, 1), text);
    // A shorter name clears the rest of the longer one.
    set.setPadName (0, 0, "Tom");
    EXPECT_EQ (set.getPadName (0, 0), "Tom");
    // Read from the raw block, since a name ends at its first zero and would hide old letters
    // behind it. The pointer is fetched after the last write because a write may move the block's
    // memory.
    const auto* b = static_cast<const juce::uint8*> (settings().getData());
    // "Tom" takes bytes 32 to 34; the first byte after it and the last byte of the field, 63, are
    // looked at.
    EXPECT_EQ (b[32 + 3], 0);
    EXPECT_EQ (b[32 + 31], 0);
}

// Follows such a name through file, view, editor and back to the file. Confirming the field
// without changing it rewrites the stored bytes as the characters shown.
TEST_F (DrumPadSet, NameFieldsThatAreNotStrictUtf8ShowTheirCharacters1To127AndAreWrittenBackSo)
{
    // Two names of a damaged file whose bytes only look like UTF-8: C1 AA is an overlong "j", and
    // C0 80 an overlong 0 inside "KickSnare".
    struct Case
    {
        const char* what;
        int pad;
        std::string field;
        const char* shown;
    };
    const Case cases[] = {
        { "C1 AA", 0, "\xc1\xaa", "" },
        { "Kick C0 80 Snare", 1, "Kick\xc0\x80Snare", "KickSnare" },
    };
    juce::MemoryBlock content;
    i_DrumPads::buildDefaultSettings (content);
    for (const auto& c : cases)
    {
        const auto at = (size_t) i_DrumPads::padNameOffsetOf (0, c.pad);
        // The field is cleared first because the copy replaces just the bytes it brings: two bytes
        // over "Pad 1" would leave "d 1" behind them.
        std::memset (static_cast<char*> (content.getData()) + at, 0, (size_t) i_DrumPads::nameBytes);
        content.copyFrom (c.field.data(), (int) at, c.field.size());
    }
    // The file has to be there before the view is built, as that is when it is read.
    writeSettingsFile (content);

    auto& set = openViewWithEditor();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (set.getPadName (0, c.pad).toStdString(), c.shown);
        editor.setCurrentPad (c.pad);
        // Moves the stored name into the editor's field, which is what gets applied a few lines
        // down.
        set.showPadInConfig (0, c.pad);
        EXPECT_EQ (editor.getFieldText (Field::padNameField).toStdString(), c.shown);
        // The name as the editor shows it is what a confirmed field writes back.
        set.applyConfigField (Field::padNameField, editor.getFieldText (Field::padNameField));
    }
    ASSERT_TRUE (hub().saveDrumPadSettings());
    juce::MemoryBlock onDisk;
    ASSERT_TRUE (MidiCntrState::getDrumPadSettingsFile().loadFileAsData (onDisk));
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto at = i_DrumPads::padNameOffsetOf (0, c.pad);
        const auto length = (int) std::strlen (c.shown);
        // "KickSnare" must be nine letters followed by 23 zeros, and the empty name 32 zeros, so
        // nothing of the damaged bytes survives the save.
        for (int i = 0; i < i_DrumPads::nameBytes; ++i)
            ASSERT_EQ ((juce::uint8) onDisk[(size_t) (at + i)], i < length ? (juce::uint8) c.shown[i] : 0)
                << i;
    }
}

// Works on plain blocks through the static functions, with no hub or view. The limit of a name is
// 32 bytes and not 32 characters, so the cut has to fall between characters.
TEST (DrumPadNames, StoredAsUtf8CutAtACharacterBoundary)
{
    // juce::String takes a bare char pointer as ASCII, so text with higher bytes is passed through
    // a CharPointer_UTF8.
    const auto utf8 = [] (const char* s) { return juce::String (juce::CharPointer_UTF8 (s)); };
    const auto e = utf8 ("\xc3\xa9"); // two bytes
    struct Case
    {
        const char* what;
        juce::String text, stored;
    };
    // Thirty letters and a three-byte character make 33 bytes, one too many: the whole character
    // goes and 30 bytes are stored, since a part of it would not be valid UTF-8.
    const Case cases[] = {
        { "a two-byte character", utf8 ("Caf\xc3\xa9"), utf8 ("Caf\xc3\xa9") },
        { "sixteen two-byte characters fill the 32 bytes", juce::String::repeatedString (e, 16),
          juce::String::repeatedString (e, 16) },
        { "twenty keep the sixteen that fit", juce::String::repeatedString (e, 20),
          juce::String::repeatedString (e, 16) },
        { "a three-byte character that would end at byte 33 is left out",
          juce::String::repeatedString ("x", 30) + utf8 ("\xe2\x82\xac"),
          juce::String::repeatedString ("x", 30) },
        { "a four-byte character", utf8 ("Kick \xf0\x9f\xa5\x81"), utf8 ("Kick \xf0\x9f\xa5\x81") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::MemoryBlock block;
        i_DrumPads::buildDefaultSettings (block);
        const auto at = i_DrumPads::padNameOffsetOf (0, 1);
        i_DrumPads::writeName (block, at, c.text);
        EXPECT_EQ (i_DrumPads::readName (block, at), c.stored);

        // The field holds exactly the stored text's bytes, then zeros; the next field keeps its value.
        const auto bytes = c.stored.toRawUTF8();
        // Counts bytes without the terminating zero: "Café" gives 5, although it has four
        // characters.
        const auto length = (int) c.stored.getNumBytesAsUTF8();
        for (int i = 0; i < i_DrumPads::nameBytes; ++i)
            ASSERT_EQ ((juce::uint8) block[(size_t) (at + i)], i < length ? (juce::uint8) bytes[i] : 0) << i;
        EXPECT_EQ (i_DrumPads::readPadField (block, 0, 1, i_DrumPads::note), 24);
    }

    // A field that is not UTF-8 (a byte of another character set) keeps its characters 1-127.
    juce::MemoryBlock block (64, true);
    // Nine bytes, with zeros after them to end the name. E9 would open a three-byte character, but
    // a space follows, so the field is not UTF-8 and the one high byte is dropped.
    block.copyFrom ("Caf\xe9 Kick", 0, 9);
    EXPECT_EQ (i_DrumPads::readName (block, 0), "Caf Kick");

    // So does one whose bytes only look like UTF-8.
    const std::pair<std::string, const char*> looseForms[] = {
        { "Tom\xe0\x80\xaf", "Tom" },       // an overlong "/"
        { "Hat\xed\xa0\x80", "Hat" },       // the surrogate U+D800
        { "Ride\xf4\x90\x80\x80", "Ride" }, // U+110000, beyond the last character
        { "Crash\xe2\x82", "Crash" },       // a character cut short
        { "Ki\xa9"
          "ck",
          "Kick" }, // a continuation byte without its lead
    };
    // One malformed sequence sends the whole field to the 1-127 reading. The last literal is in
    // two pieces because the compiler would take the "c" after \xa9 as a further hex digit.
    for (const auto& [field, shown] : looseForms)
    {
        juce::MemoryBlock loose (64, true);
        loose.copyFrom (field.data(), 0, field.size());
        EXPECT_EQ (i_DrumPads::readName (loose, 0).toStdString(), shown);
    }
}

// The name is note % 12 and the number note / 12, with no offset: 70 = 5 * 12 + 10 gives A#5, and
// 127 = 10 * 12 + 7 gives G10.
TEST (DrumPadNotes, NamesAreTheNoteAndNoteDividedBy12)
{
    const std::pair<int, const char*> cases[] = { { 0, "C0" },  { 1, "C#0" },  { 24, "C2" },
                                                  { 60, "C5" }, { 70, "A#5" }, { 127, "G10" } };
    for (const auto& [note, text] : cases)
        EXPECT_EQ (i_DrumPads::noteText (note), text) << note;
}

//==============================================================================
// The configuration editor

TEST_F (DrumPadSet, AppliedFieldsAreClampedAsTheirFieldsRequire)
{
    // One edit, with the velocity range stored before it, since each end of the range limits the
    // other.
    struct Case
    {
        Field field;
        const char* text;
        int storedLow, storedHigh; // the velocity range before the edit
        i_DrumPads::PadField stored;
        int expected;
    };
    // A low velocity of 60 under a high of 40 becomes 40, and a high of 30 over a low of 50
    // becomes 50. Note text is read as a number, so "C5" gives 0 and not 60. The mode is 0 for the
    // exact word "STATIC"; the lower-case spelling gives 1.
    const Case cases[] = {
        { Field::velocityLowField, "60", 10, 40, i_DrumPads::velocityLow, 40 },
        { Field::velocityLowField, "0", 10, 127, i_DrumPads::velocityLow, 1 },
        { Field::velocityLowField, "25", 10, 127, i_DrumPads::velocityLow, 25 },
        { Field::velocityHighField, "30", 50, 127, i_DrumPads::velocityHigh, 50 },
        { Field::velocityHighField, "200", 10, 127, i_DrumPads::velocityHigh, 127 },
        { Field::noteField, "200", 10, 127, i_DrumPads::note, 127 },
        { Field::noteField, "C5", 10, 127, i_DrumPads::note, 0 },
        { Field::noteField, "-4", 10, 127, i_DrumPads::note, 0 },
        { Field::velocityField, "0", 10, 127, i_DrumPads::velocity, 1 },
        { Field::velocityField, "300", 10, 127, i_DrumPads::velocity, 127 },
        { Field::modeField, "STATIC", 10, 127, i_DrumPads::mode, 0 },
        { Field::modeField, "static", 10, 127, i_DrumPads::mode, 1 },
        { Field::widthField, "-20", 10, 127, i_DrumPads::width, 0 },
        { Field::topField, "70000", 10, 127, i_DrumPads::top, 65535 },
    };
    auto& set = openViewWithEditor();
    editor.setCurrentPad (4);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.field) + " " + c.text);
        // All cases edit the same pad, so the range is set again each time; a low of 40 left by
        // one case would change the limits of the next. These direct writes are not meant to pass
        // through the editor's clamping.
        set.setPadField (0, 4, i_DrumPads::velocityLow, c.storedLow);
        set.setPadField (0, 4, i_DrumPads::velocityHigh, c.storedHigh);
        set.applyConfigField (c.field, c.text);
        EXPECT_EQ (set.getPadField (0, 4, c.stored), c.expected);
    }
    // Only the current pad was written: its neighbour keeps the defaults.
    const std::pair<i_DrumPads::PadField, int> neighbour[] = {
        { i_DrumPads::note, 24 }, { i_DrumPads::velocity, 100 }, { i_DrumPads::velocityLow, 10 },
        { i_DrumPads::mode, 0 },  { i_DrumPads::width, 100 },    { i_DrumPads::top, 50 },
    };
    for (const auto& [field, value] : neighbour)
        EXPECT_EQ (set.getPadField (0, 5, field), value) << field;
    // The pad plays the new note and moves to the new place; the editor shows what was stored.
    set.applyConfigField (Field::noteField, "61");
    // The number typed is shown as a name afterwards: 61 = 5 * 12 + 1 is C#5.
    EXPECT_EQ (set.getPad (4).getNote(), 61);
    EXPECT_EQ (editor.getFieldText (Field::noteField), "C#5");
    set.applyConfigField (Field::leftField, "12");
    // The top is still 65535 from the last case of the table, where 70000 was cut to the largest
    // two-byte value.
    EXPECT_EQ (set.getPad (4).getBounds().getTopLeft(), juce::Point<int> (12, 65535));
    EXPECT_EQ (editor.getFieldText (Field::leftField), "12");
}

// Pad 7 is made dynamic and shown, then pad 2, which is static by default. The same editor has to
// show the range fields and captions for the first and hide them for the second.
TEST_F (DrumPadSet, ShowingAPadFillsTheFieldsAndTheModeDecidesTheVelocityRange)
{
    auto& set = openViewWithEditor();
    EXPECT_EQ (editor.getCurrentPad(), 0) << "configuration opens on pad 0";
    set.setSetName (0, "Kit");
    set.setPadField (0, 7, i_DrumPads::mode, 1);
    set.setPadField (0, 7, i_DrumPads::note, 60);
    // The direct writes above change the block; this call is what carries them into the editor's
    // fields.
    set.showPadInConfig (0, 7);
    EXPECT_EQ (editor.getCurrentPad(), 7);
    const std::pair<Field, const char*> shown[] = {
        { Field::leftField, "380" },       { Field::topField, "200" },
        { Field::widthField, "100" },      { Field::heightField, "100" },
        { Field::padNameField, "Pad 8" },  { Field::noteField, "C5" },
        { Field::velocityField, "100" },   { Field::modeField, "DYNAMIC" },
        { Field::velocityLowField, "10" }, { Field::velocityHighField, "127" },
        { Field::setNameField, "Kit" },
    };
    for (const auto& [field, text] : shown)
    {
        EXPECT_EQ (editor.getFieldText (field), text) << field;
        // Showing a pad sets the stored text along with the visible one. That is why filling does
        // not count as an edit, and what a later edit is told apart from.
        EXPECT_EQ (editor.getStoredText (field), text) << field;
    }
    EXPECT_EQ (editor.getModeButton().getText(), "DYNAMIC");
    EXPECT_TRUE (editor.getField (Field::velocityLowField).isVisible());
    EXPECT_TRUE (editor.getField (Field::velocityHighField).isVisible());
    EXPECT_FALSE (editor.isChanged()) << "filling is no edit";

    // The captions "Lo" and "Hi" are painted with their fields only.
    const auto captionPixels = [this]
    {
        // The editor is drawn anew at each call, so the same lambda serves for both modes.
        const auto image = testutil::drawWithProgramLook ([this] { return widgettest::render (editor); });
        int light = 0;
        for (const int field : { (int) Field::velocityLowField, (int) Field::velocityHighField })
        {
            const auto area = i_DK_Config::captionBounds (field);
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    light += image.getPixelAt (x, y).getBrightness() > 0.7f ? 1 : 0;
        }
        return light;
    };
    EXPECT_GT (captionPixels(), 10);
    set.showPadInConfig (0, 2);
    EXPECT_EQ (editor.getModeButton().getText(), "STATIC");
    EXPECT_FALSE (editor.getField (Field::velocityLowField).isVisible());
    EXPECT_FALSE (editor.getField (Field::velocityHighField).isVisible());
    // No bright pixel at all may be left: hiding the two fields does not by itself remove captions
    // that the editor paints.
    EXPECT_EQ (captionPixels(), 0);
}

TEST_F (DrumPadSet, APadEnteredInConfigurationShowsItsSettings)
{
    auto& set = openViewWithEditor();
    auto& pad = set.getPad (9);
    pad.mouseEnter (widgettest::mouseAt (pad, 10, 10));
    // The selection may reach the editor through the message loop, so messages are run until it
    // has, instead of looking straight after mouseEnter.
    ASSERT_TRUE (testutil::pumpUntil ([this] { return editor.getCurrentPad() == 9; }));
    EXPECT_EQ (editor.getFieldText (Field::padNameField), "Pad 10");

    // Off, the editor stays connected but entering a pad selects nothing.
    set.setConfigMode (false, nullptr);
    // Passing a null editor when switching off does not disconnect the one already set.
    EXPECT_EQ (set.getConfigEditor(), &editor);
    EXPECT_FALSE (set.getPad (2).isConfigMode());
    set.getPad (2).mouseEnter (widgettest::mouseAt (set.getPad (2), 10, 10));
    // Pending messages are run before the check; otherwise a selection still on its way would go
    // unnoticed and the test would pass too early.
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_EQ (editor.getCurrentPad(), 9);
}

// An edit and each press of Learn must give exactly one change message, and the mode button none.
// The listener counts deliveries, so messages are run after each step.
TEST (DrumPadEditor, EditsAndLearnAreReportedAndTheModeButtonDoesNothing)
{
    i_DK_Config editor;
    int messages = 0;
    // Holds a reference to the counter variable, which is declared earlier and so outlives it.
    struct Counter : juce::ChangeListener
    {
        int& count;
        explicit Counter (int& c)
            : count (c)
        {
        }
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    } counter (messages);
    editor.addChangeListener (&counter);

    for (int i = 0; i < i_DK_Config::numFields; ++i)
    {
        EXPECT_EQ (editor.getFieldText (i), "---");
        // Every field but the note opens for typing on a single click.
        EXPECT_EQ (editor.getField (i).isEditableOnSingleClick(), i != Field::noteField) << i;
        EXPECT_EQ (editor.getField (i).getBounds(), i_DK_Config::fieldBounds (i));
    }
    EXPECT_FALSE (editor.getField (Field::modeField).isVisible());

    // The synchronous notification makes the label report the edit before setText returns, as a
    // confirmed entry would; the editor's own change message is then waited for.
    editor.getField (Field::velocityField).setText ("90", juce::sendNotificationSync);
    testutil::pumpUntil ([&messages] { return messages > 0; });
    EXPECT_EQ (messages, 1);
    EXPECT_TRUE (editor.isFieldChanged (Field::velocityField));
    EXPECT_FALSE (editor.isFieldChanged (Field::leftField));
    EXPECT_TRUE (editor.isChanged());
    // The edit leaves the stored text as it was, so the difference between the two stays available
    // to whoever handles the message.
    EXPECT_EQ (editor.getStoredText (Field::velocityField), "---") << "the stored text is what was shown";

    editor.getLearnButton().notifyListeners();
    EXPECT_TRUE (editor.isLearning());
    EXPECT_EQ (editor.getLearnButton().getText(), "Learning");
    // Waited for between the two presses, because a juce::ChangeBroadcaster merges messages that
    // are still pending and two presses in a row could arrive as one.
    testutil::pumpUntil ([&messages] { return messages > 1; });
    editor.getLearnButton().notifyListeners();
    EXPECT_FALSE (editor.isLearning());
    EXPECT_EQ (editor.getLearnButton().getText(), "LEARN");
    testutil::pumpUntil ([&messages] { return messages > 2; });
    EXPECT_EQ (messages, 3);

    editor.getModeButton().notifyListeners();
    // Gives a message from the mode button the chance to arrive, so that the unchanged count means
    // something.
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_EQ (messages, 3);
    EXPECT_EQ (editor.getModeButton().getText(), "STATIC");
    // The editor is declared before the listener and is destroyed after it, so it must not keep
    // the listener's address.
    editor.removeChangeListener (&counter);
}

//==============================================================================
// Playing

TEST_F (DrumPadSet, APadSoundsWhileThePointerIsOverItOnTheCurrentChannel)
{
    // The hub counts channels from 0, while the expected messages count them from 1.
    hub().setCurrentChannel (4); // channel 5
    auto& set = openView();
    auto& pad = set.getPad (1);
    const auto played = sentBy (
        [&pad]
        {
            pad.mouseEnter (widgettest::mouseAt (pad, 10, 10));
            pad.mouseMove (widgettest::mouseAt (pad, 10, 10));
            pad.mouseMove (widgettest::mouseAt (pad, 50, 60));
            pad.mouseDown (widgettest::mouseAt (pad, 50, 60));
            pad.mouseUp (widgettest::mouseAt (pad, 50, 60));
        });
    EXPECT_EQ (played, std::vector<Bytes> ({ noteOn (5, 24, 100) })) << "once, however the pointer moves";
    // Still sounding after the mouse button was released: leaving the pad is what ends the note,
    // not the release.
    EXPECT_TRUE (pad.isNoteOn());
    // In a window, so that the pad's repaint is painted.
    set.addToDesktop (0);
    set.setVisible (true);
    // The highlight is not drawn at the moment the note starts, so messages are run until the
    // timer and a repaint have brought it.
    ASSERT_TRUE (testutil::pumpUntil ([&pad] { return pad.isHighlightDrawn(); }))
        << "the highlight follows through the pad's timer";

    // The channel changing while the note sounds: the note-off goes where the note went.
    hub().setCurrentChannel (0);
    // The pad has to remember the channel it played on. A note-off sent to the current channel,
    // now channel 1, would leave the note sounding on channel 5.
    EXPECT_EQ (sentBy ([&pad] { pad.mouseExit (widgettest::mouseAt (pad, 120, 60)); }),
               std::vector<Bytes> ({ noteOff (5, 24) }));
    EXPECT_FALSE (pad.isNoteOn());
    ASSERT_TRUE (testutil::pumpUntil ([&pad] { return !pad.isHighlightDrawn(); }));
    // A second exit with no note sounding sends nothing, so note-ons and note-offs stay paired.
    EXPECT_TRUE (sentBy ([&pad] { pad.mouseExit (widgettest::mouseAt (pad, 120, 60)); }).empty());

    // A pad taller than 370 px plays only above y = 370 within it.
    set.setConfigMode (true, &editor);
    editor.setCurrentPad (6);
    set.applyConfigField (Field::heightField, "500");
    auto& tall = set.getPad (6);
    EXPECT_TRUE (sentBy ([&tall] { tall.mouseMove (widgettest::mouseAt (tall, 50, 371)); }).empty());
    // 370 itself still plays and 371 does not. The note goes to channel 1, the hub's channel 0 set
    // above, and is ended by the exit below.
    EXPECT_EQ (sentBy ([&tall] { tall.mouseMove (widgettest::mouseAt (tall, 50, 370)); }),
               std::vector<Bytes> ({ noteOn (1, 24, 100) }));
    tall.mouseExit (widgettest::mouseAt (tall, 50, 600));
}

// No mouseExit comes when a view is hidden or deleted under the pointer, so the set has to end its
// sounding notes itself.
TEST_F (DrumPadSet, ASoundingPadIsSilencedWhenTheSetIsHiddenOrDeleted)
{
    auto& set = openView();
    // A JUCE component starts out invisible, and hiding one that is not visible changes nothing,
    // so it is shown first.
    set.setVisible (true);
    auto& pad = set.getPad (0);
    EXPECT_EQ (sentBy ([&pad] { pad.mouseMove (widgettest::mouseAt (pad, 5, 5)); }),
               std::vector<Bytes> ({ noteOn (1, 24, 100) }));
    EXPECT_EQ (sentBy ([&set] { set.setVisible (false); }), std::vector<Bytes> ({ noteOff (1, 24) }));
    EXPECT_FALSE (pad.isNoteOn());

    set.setVisible (true);
    // The note-ons are captured here and dropped, so that the next capture holds the note-offs
    // alone. A press is enough to start a pad, without an enter or move before it.
    sentBy (
        [&set]
        {
            set.getPad (3).mouseDown (widgettest::mouseAt (set.getPad (3), 5, 5));
            set.getPad (8).mouseDown (widgettest::mouseAt (set.getPad (8), 5, 5));
        });
    // Both pads play note 24, so two identical note-offs are expected, one for each sounding pad.
    EXPECT_EQ (sentBy ([this] { view.reset(); }), std::vector<Bytes> ({ noteOff (1, 24), noteOff (1, 24) }));
}

//==============================================================================
// The display strip and the picture

TEST (DrumPadStrip, ReportsPressReleaseAndDoubleClickAndPaintsItsBoxes)
{
    DKPadDisp_Con strip;
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 0, 325, 24));
    strip.mouseDown (widgettest::mouseAt (strip, 300, 10));
    strip.mouseUp (widgettest::mouseAt (strip, 300, 10));
    strip.mouseDoubleClick (widgettest::mouseAt (strip, 12, 3));
    EXPECT_EQ (strip.getLastAction(), DKPadDisp_Con::doubleClickCode);
    // The codes come out in the order of the events: press, release, double-click. Taking them
    // empties the list, as the next line checks.
    EXPECT_EQ (strip.takeActions(), (juce::Array<int>{ 1206, 1205, 1203 }));
    EXPECT_TRUE (strip.takeActions().isEmpty());

    strip.setText ("Kit A");
    // Called by hand, since the strip's size has not changed and JUCE would not call it here.
    strip.resized();
    const auto image = testutil::drawWithProgramLook ([&strip] { return widgettest::render (strip); });
    const auto at = [&image] (int x, int y) { return image.getPixelAt (x, y); };
    EXPECT_EQ (at (120, 2), juce::Colour (DKPadDisp_Con::boxColour));
    EXPECT_EQ (at (0, 10), juce::Colour (DKPadDisp_Con::outlineColour));
    // Two points in the same column tell the arrow from a bar: at y = 6 it is filled, at y = 20
    // the box shows again.
    EXPECT_EQ (at (232, 6), juce::Colour (DKPadDisp_Con::arrowColour)) << "the arrow's wide top";
    EXPECT_EQ (at (232, 20), juce::Colour (DKPadDisp_Con::boxColour)) << "below its point";
    EXPECT_EQ (at (266, 12), juce::Colour (DKPadDisp_Con::signColour)) << "minus";
    EXPECT_EQ (at (305, 7), juce::Colour (DKPadDisp_Con::signColour)) << "plus, upright bar";
    // Five pixels left of the upright bar at the same height is plain box, so the sign is a plus
    // and not a filled block.
    EXPECT_EQ (at (300, 7), juce::Colour (DKPadDisp_Con::boxColour));
    // Text is checked by a count of bright pixels, because its exact pixels depend on the font and
    // its smoothing.
    int textPixels = 0;
    for (int x = 40; x < 232; ++x)
        for (int y = 4; y < 20; ++y)
            textPixels += at (x, y).getBrightness() > 0.6f ? 1 : 0;
    EXPECT_GT (textPixels, 20) << "the text";
}

TEST_F (DrumPadSet, PaintsThePadsTheHighlightTheEditorAndTheStrip)
{
    auto& set = openViewWithEditor();
    set.setPadField (0, 5, i_DrumPads::mode, 1);
    set.showPadInConfig (0, 5);
    DKPadDisp_Con strip;
    strip.setText ("Pad 6");
    // Starts pad 5's note, so that one pad in the picture is highlighted; the exit at the end of
    // the test stops it.
    set.getPad (5).mouseMove (widgettest::mouseAt (set.getPad (5), 40, 40));

    struct Host : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (i_DrumPads::backgroundColour)); }
    } host;
    // The editor takes the top 60 px, the view the next 400 and the strip the last 24. Checks
    // inside the view therefore add 60 to y, and those on the strip 460.
    host.setSize (1000, 60 + 400 + 24);
    editor.setTopLeftPosition (0, 0);
    set.setTopLeftPosition (0, 60);
    strip.setTopLeftPosition (20, 60 + 400);
    // The casts give the braced list a single element type. The host does not own these children.
    for (juce::Component* c :
         { (juce::Component*) &editor, (juce::Component*) &set, (juce::Component*) &strip })
        host.addAndMakeVisible (c);
    const auto image = testutil::pictureWithProgramLook (host);
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "drum_pad_set.png").existsAsFile());

    EXPECT_EQ (image.getPixelAt (100, 60 + 10), juce::Colour (i_DrumPads::backgroundColour))
        << "left of the pads";
    EXPECT_EQ (image.getPixelAt (500, 5), juce::Colour (i_DK_Config::backgroundColour));
    // Pad 1 (not sounding) shows its picture: lighter at its centre than the view around it.
    const auto centre = image.getPixelAt (380 + 50, 60 + 50 + 50);
    // The point is the centre of the second pad in the top row: x = 380 + 50, and y = 60 for the
    // view, 50 for the row and 50 for half the pad.
    EXPECT_GT (centre.getBrightness(), juce::Colour (i_DrumPads::backgroundColour).getBrightness() + 0.05f);
    // Pad 6 sounds: the highlight tints its picture blue beside pad 5's.
    const auto lit = image.getPixelAt (860 + 50, 60 + 50 + 50);
    const auto unlit = image.getPixelAt (740 + 50, 60 + 50 + 50);
    // Both points are pad centres in the same row, so the pads' pictures cancel out and the
    // difference, more than 40 of 255 in blue, comes from the highlight.
    EXPECT_GT (lit.getBlue(), unlit.getBlue() + 40);
    EXPECT_EQ (image.getPixelAt (20 + 120, 460 + 2), juce::Colour (DKPadDisp_Con::boxColour));
    // The children are detached while host, view, editor and strip all still exist, so none is
    // left pointing at a parent that is gone.
    host.removeAllChildren();
    set.getPad (5).mouseExit (widgettest::mouseAt (set.getPad (5), 200, 200));
}
