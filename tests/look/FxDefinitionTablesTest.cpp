/*
 * Builds small sets of FX definition tables in memory and hands them to FXAlg_Class, checking
 * which sets it takes and which it refuses. TableBuilder writes a count byte, a name and a tagged
 * run of records for each section, and validTables chains five sections into a set that passes.
 * The damage test changes a fresh copy of that set for each case and the truncation test cuts its
 * definitions at each shorter length, so both rely on the untouched set being accepted. The last
 * test is separate: it pins the size, labels and white background of a ModAlgCon_Class panel.
 */
#include "look/FXAlg_Class.h"
#include "look/ModAlgCon_Class.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Builds a set of FX definition tables in the stored layout.
struct TableBuilder
{
    // One byte per id, with the id as index; zero means that the id has no section.
    juce::MemoryBlock counts;
    juce::MemoryBlock names;
    juce::MemoryBlock definitions;
    juce::MemoryBlock secondNames;

    TableBuilder()
    {
        // Zero counts and blank names agree with definitions that hold no section. The name table
        // needs the explicit fill because setSize without its second argument leaves new bytes
        // uninitialised.
        counts.setSize (FXAlg_Class::countsSize, true);
        names.setSize (FXAlg_Class::namesSize);
        names.fillWith (' ');
        secondNames = names;
    }

    // Pads on the left so that the text ends at the slot's last byte: "Algorithm 150" has 13
    // characters and gets 7 spaces. Names must be ASCII of at most 20 characters, because 20 bytes
    // are copied whatever the length.
    static void putName (juce::MemoryBlock& table, int entry, const juce::String& name)
    {
        const auto padded = juce::String::repeatedString (" ", 20 - name.length()) + name;
        table.copyFrom (padded.toRawUTF8(), entry * 20, 20);
    }

    // A section of `stored` records for an id whose count is `count`.
    TableBuilder& section (int id, int count, int stored)
    {
        // The count is kept apart from the records, so a caller can make the two disagree: 59 with
        // 51 stored is accepted, 9 with 10 stored is refused.
        counts[(size_t) id] = (char) count;
        putName (names, id, "Algorithm " + juce::String (id));
        // Three digits keep the tag at the 7 bytes appended below, as in "<FXP001", so ids have to
        // stay under 1000.
        const auto digits = juce::String (id).paddedLeft ('0', 3);
        definitions.append (("<FXP" + digits).toRawUTF8(), 7);
        for (int r = 0; r < stored; ++r)
        {
            // The 42 bytes are 2 for the record number, 20 for the name and 20 for ten 16-bit
            // words. The number has two digits, so r must stay under 100.
            juce::MemoryBlock record (42, true);
            const auto number = juce::String (r).paddedLeft ('0', 2);
            record.copyFrom (number.toRawUTF8(), 0, 2);
            const auto name = juce::String (r == 0 ? "Wet/Dry" : "Param " + juce::String (r));
            const auto padded = juce::String::repeatedString (" ", 20 - name.length()) + name;
            record.copyFrom (padded.toRawUTF8(), 2, 20);
            // Low 0, high 100, format 1, unit 8, ... as words.
            const int words[10] = { 0, 100, 1, 8, 5, -100, 100, 0, 8, r };
            for (int w = 0; w < 10; ++w)
            {
                // High byte first, negatives in two's complement: -100 at w = 5 becomes 0xff and
                // 0x9c at offsets 32 and 33.
                record[(size_t) (22 + 2 * w)] = (char) ((words[w] >> 8) & 0xff);
                record[(size_t) (23 + 2 * w)] = (char) (words[w] & 0xff);
            }
            definitions.append (record.getData(), record.getSize());
        }
        definitions.append ((">FXP" + digits).toRawUTF8(), 7);
        return *this;
    }

    FXAlg_Class::LayoutReport check() const
    {
        return FXAlg_Class::checkLayout (counts, names, definitions, secondNames);
    }
};

// Ids must rise from section to section. Entry 799 gets a name but no count, which is allowed.
TableBuilder validTables()
{
    TableBuilder t;
    t.section (1, 10, 10).section (150, 4, 4).section (367, 59, 51).section (600, 60, 51).section (999, 1, 1);
    TableBuilder::putName (t.names, 799, "Pass-through");
    TableBuilder::putName (t.secondNames, 1, "Small Wood Booth");
    TableBuilder::putName (t.secondNames, 4, "NiceLittleBooth");
    return t;
}
} // namespace

TEST (FxDefinitionTables, ShippedTablesAreEmptyButWellFormed)
{
    FXAlg_Class tables;
    EXPECT_EQ (tables.getParamCounts().getSize(), 1500u);
    // Room for 1501 names of 20 bytes.
    EXPECT_EQ (tables.getAlgNames().getSize(), 30020u);
    EXPECT_EQ (tables.getParamDefs().getSize(), 0u);
    EXPECT_EQ (tables.getAltNames().getSize(), 30020u);

    const auto report = FXAlg_Class::checkLayout (tables.getParamCounts(), tables.getAlgNames(),
                                                  tables.getParamDefs(), tables.getAltNames());
    EXPECT_TRUE (report.ok) << report.problem;
    EXPECT_EQ (report.sections, 0);
    EXPECT_EQ (report.records, 0);
}

TEST (FxDefinitionTables, WellFormedTablesAreWalkedAndTaken)
{
    const auto t = validTables();
    FXAlg_Class tables;
    const auto report = tables.load (t.counts, t.names, t.definitions, t.secondNames);
    ASSERT_TRUE (report.ok) << report.problem;
    EXPECT_EQ (report.sections, 5);
    EXPECT_EQ (report.records, 10 + 4 + 51 + 51 + 1);
    // Each section adds two 7-byte tags and each record 42 bytes: 5 * 14 + 117 * 42 = 4984.
    EXPECT_EQ (tables.getParamDefs().getSize(), (size_t) (5 * 14 + report.records * 42));

    const auto& defs = tables.getParamDefs();
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (defs.getData()), 7), "<FXP001");
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (defs.getData()) + defs.getSize() - 7, 7),
               ">FXP999");
    EXPECT_EQ (
        juce::String::fromUTF8 (static_cast<const char*> (tables.getAlgNames().getData()) + 799 * 20, 20),
        "        Pass-through");
    EXPECT_EQ ((int) tables.getParamCounts()[799], 0);
}

TEST (FxDefinitionTables, DamagedTablesAreRefusedAndTheOldOnesKept)
{
    struct Case
    {
        const char* what;
        std::function<void (TableBuilder&)> damage;
    };
    // The offsets aim at the first section, id 1 with ten records: record r starts at 7 + 42 * r
    // and the closing tag at 7 + 420 = 427. So "05" at 133 overwrites the "03" of record 3, and a
    // cut at 153 ends inside that same record. In the name tables, byte 40 opens entry 2, where
    // "Left" is followed by blanks instead of preceded by them.
    const std::vector<Case> cases{
        { "short count table", [] (TableBuilder& t) { t.counts.setSize (1499); } },
        { "long name table", [] (TableBuilder& t) { t.names.append (" ", 1); } },
        { "short second names", [] (TableBuilder& t) { t.secondNames.setSize (30000); } },
        { "name not right-aligned", [] (TableBuilder& t) { t.names.copyFrom ("Left", 40, 4); } },
        { "control character in a name", [] (TableBuilder& t) { t.secondNames[100] = 7; } },
        { "definitions cut inside a record",
          [] (TableBuilder& t) { t.definitions.setSize (7 + 42 * 3 + 20); } },
        { "definitions cut inside a tag",
          [] (TableBuilder& t) { t.definitions.setSize (t.definitions.getSize() - 3); } },
        { "garbage before the first section", [] (TableBuilder& t) { t.definitions.insert ("x", 1, 0); } },
        { "bytes after the last section", [] (TableBuilder& t) { t.definitions.append ("<FX", 3); } },
        { "closing tag of another id",
          [] (TableBuilder& t) { t.definitions.copyFrom (">FXP002", 7 + 42 * 10, 7); } },
        { "wrong record number", [] (TableBuilder& t) { t.definitions.copyFrom ("05", 7 + 42 * 3, 2); } },
        { "more records than the count", [] (TableBuilder& t) { t.counts[1] = 9; } },
        { "section for an id without count", [] (TableBuilder& t) { t.counts[150] = 0; } },
        { "count without a section", [] (TableBuilder& t) { t.counts[800] = 3; } },
        { "sections out of order",
          [] (TableBuilder& t)
          {
              // Counts are replaced along with the definitions, so both sections match their
              // counts and the order of the ids is what remains to be refused.
              TableBuilder other;
              other.section (150, 4, 4).section (1, 10, 10);
              t.definitions = other.definitions;
              t.counts = other.counts;
          } },
        { "empty section",
          [] (TableBuilder& t)
          {
              TableBuilder other;
              other.section (5, 3, 0);
              t.definitions = other.definitions;
              t.counts = other.counts;
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new copy for each case keeps one damage from hiding the next.
        auto t = validTables();
        c.damage (t);
        FXAlg_Class tables;
        const auto report = tables.load (t.counts, t.names, t.definitions, t.secondNames);
        EXPECT_FALSE (report.ok);
        EXPECT_TRUE (report.problem.isNotEmpty());
        EXPECT_EQ (tables.getParamDefs().getSize(), 0u);
        EXPECT_EQ (tables.getParamCounts().getSize(), 1500u);
        // The valid set has 10 for id 1, so a zero here shows that the counts were not taken over
        // before the refusal.
        EXPECT_EQ ((int) tables.getParamCounts()[1], 0);
    }
}

TEST (FxDefinitionTables, EveryTruncationOfTheDefinitionsIsRefusedSafely)
{
    const auto t = validTables();
    // Cuts that fall exactly between sections must fail too: the first 434 bytes are a complete
    // section for id 1, but the counts still promise four more.
    for (size_t size = 0; size < t.definitions.getSize(); ++size)
    {
        // The copy is exactly as long as the cut, so no valid bytes follow its end.
        juce::MemoryBlock cut (t.definitions.getData(), size);
        const auto report = FXAlg_Class::checkLayout (t.counts, t.names, cut, t.secondNames);
        ASSERT_FALSE (report.ok) << size;
    }
    // The uncut set passes, so the refusals above come from the cuts.
    EXPECT_TRUE (t.check().ok);
}

TEST (ModAlgCon, LabelsKeepTheirPlaceAndLook)
{
    ModAlgCon_Class panel;
    EXPECT_EQ (panel.getWidth(), 600);
    EXPECT_EQ (panel.getHeight(), 400);
    ASSERT_NE (panel.getLabel1(), nullptr);
    ASSERT_NE (panel.getLabel2(), nullptr);
    EXPECT_EQ (panel.getChildComponent (0), panel.getLabel1());
    EXPECT_EQ (panel.getChildComponent (1), panel.getLabel2());

    // Label bounds are fixed and do not follow the panel, even at 10 x 10, where both labels lie
    // wholly outside it.
    for (const auto size :
         { juce::Point<int> (600, 400), juce::Point<int> (1000, 50), juce::Point<int> (10, 10) })
    {
        panel.setSize (size.x, size.y);
        EXPECT_EQ (panel.getLabel1()->getBounds(), juce::Rectangle<int> (75, 60, 74, 16));
        EXPECT_EQ (panel.getLabel2()->getBounds(), juce::Rectangle<int> (158, 10, 100, 16));
    }
    for (auto* label : { panel.getLabel1(), panel.getLabel2() })
    {
        EXPECT_EQ (label->getName(), "new label");
        EXPECT_EQ (label->getText(), "label text");
        EXPECT_TRUE (label->isVisible());
        EXPECT_EQ (label->getFont().getTypefaceName(), "Arial");
        EXPECT_FLOAT_EQ (label->getFont().getHeight(), 13.0f);
        EXPECT_FALSE (label->getFont().isBold());
        EXPECT_EQ (label->getJustificationType(), juce::Justification (juce::Justification::centred));
        EXPECT_FALSE (label->isEditableOnSingleClick());
        EXPECT_FALSE (label->isEditableOnDoubleClick());
        EXPECT_FALSE (label->doesLossOfFocusDiscardChanges());
        EXPECT_EQ (label->findColour (juce::Label::outlineColourId), juce::Colour (0xff000000));
        EXPECT_EQ (label->findColour (juce::TextEditor::textColourId), juce::Colour (0xff000000));
        EXPECT_EQ (label->findColour (juce::TextEditor::backgroundColourId), juce::Colour (0x00000000));
    }

    panel.setSize (600, 400);
    // Cleared to black at the start, so white pixels can only come from paint.
    juce::Image image (juce::Image::RGB, 600, 400, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        // Calling paint directly leaves out the child labels, so this sees just the panel's own
        // background.
        panel.paint (g);
    }
    EXPECT_EQ (image.getPixelAt (400, 300), juce::Colour (0xffffffff));
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colour (0xffffffff));
}
