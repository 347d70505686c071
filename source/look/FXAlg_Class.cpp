/*
 * Takes a set of four binary tables only after their whole layout has been walked through. The
 * check settles the fixed-size tables first, then reads the definitions front to back with one
 * running position, and finally compares the sections found with the nonzero counts. The first
 * problem ends the walk and comes back as text in the report. Loading assigns nothing before the
 * check has passed, so the four tables are replaced together or not at all.
 */
#include "look/FXAlg_Class.h"

namespace
{
using Report = FXAlg_Class::LayoutReport;

// The totals keep their defaults, so a failed report shows zero sections and records even if some
// had been read.
Report fail (const juce::String& problem)
{
    Report r;
    r.problem = problem;
    return r;
}

bool isDigit (juce::uint8 c)
{
    return c >= '0' && c <= '9';
}

// Reads n bytes without a bounds check, so the caller must know they exist. "042" goes 0, 4, 42; a
// single non-digit makes the result -1.
int digitsValue (const juce::uint8* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i)
    {
        if (!isDigit (p[i]))
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// A tag "<FXPnnn" or ">FXPnnn": gives nnn, or -1 when the bytes are not such a tag.
int tagId (const juce::uint8* p, char opening)
{
    if (p[0] != (juce::uint8) opening || p[1] != 'F' || p[2] != 'X' || p[3] != 'P')
        return -1;
    return digitsValue (p + 4, 3);
}

// A right-aligned name field: printable ASCII, all blanks or ending in a non-blank.
bool isNameField (const juce::uint8* p, size_t n)
{
    bool blank = true;
    for (size_t i = 0; i < n; ++i)
    {
        if (p[i] < 0x20 || p[i] > 0x7e)
            return false;
        blank = blank && p[i] == ' ';
    }
    // Looks at the last byte, so n must be at least 1.
    return blank || p[n - 1] != ' ';
}

juce::String checkNameTable (const juce::MemoryBlock& table, const char* what)
{
    if (table.getSize() != FXAlg_Class::namesSize)
        return juce::String (what) + " table holds " + juce::String ((juce::int64) table.getSize()) +
               " bytes, not " + juce::String ((juce::int64) FXAlg_Class::namesSize);
    const auto* p = static_cast<const juce::uint8*> (table.getData());
    for (size_t i = 0; i < FXAlg_Class::nameEntries; ++i)
        if (!isNameField (p + i * FXAlg_Class::nameLength, FXAlg_Class::nameLength))
            return juce::String (what) + " entry " + juce::String ((juce::int64) i) +
                   " is not a right-aligned name";
    return {};
}
} // namespace

FXAlg_Class::FXAlg_Class()
{
    // The shipped tables: no FX id has an algorithm.
    paramCounts.setSize (countsSize, true);
    algNames.setSize (namesSize, false);
    algNames.fillWith (' ');
    altNames = algNames;
}

FXAlg_Class::~FXAlg_Class() = default;

FXAlg_Class::LayoutReport FXAlg_Class::load (const juce::MemoryBlock& counts, const juce::MemoryBlock& names,
                                             const juce::MemoryBlock& definitions,
                                             const juce::MemoryBlock& secondNames)
{
    auto report = checkLayout (counts, names, definitions, secondNames);
    if (report.ok)
    {
        paramCounts = counts;
        algNames = names;
        paramDefs = definitions;
        altNames = secondNames;
    }
    return report;
}

FXAlg_Class::LayoutReport FXAlg_Class::checkLayout (const juce::MemoryBlock& counts,
                                                    const juce::MemoryBlock& names,
                                                    const juce::MemoryBlock& definitions,
                                                    const juce::MemoryBlock& secondNames)
{
    if (counts.getSize() != countsSize)
        return fail ("count table holds " + juce::String ((juce::int64) counts.getSize()) +
                     " bytes, not 1500");
    for (auto problem :
         { checkNameTable (names, "algorithm name"), checkNameTable (secondNames, "second name") })
        if (problem.isNotEmpty())
            return fail (problem);

    const auto* count = static_cast<const juce::uint8*> (counts.getData());
    const auto* p = static_cast<const juce::uint8*> (definitions.getData());
    const auto size = definitions.getSize();

    Report report;
    size_t pos = 0;
    int previousId = -1;
    while (pos < size)
    {
        const auto where = " at byte " + juce::String ((juce::int64) pos);
        if (size - pos < tagSize)
            return fail ("definition table ends inside a section tag" + where);
        const auto id = tagId (p + pos, '<');
        if (id < 0)
            return fail ("no section tag" + where);
        // previousId starts at -1 so that id 0 can come first; <= refuses a repeated id as well as
        // a descending one.
        if (id <= previousId)
            return fail ("section of FX id " + juce::String (id) + " out of order" + where);
        // Three digits keep id at 999 or less, inside the 1500 counts.
        if (count[id] == 0)
            return fail ("section of FX id " + juce::String (id) + " has a count of 0");
        pos += tagSize;

        int records = 0;
        for (;;)
        {
            // A record begins with a digit, so it can't be mistaken for a closing tag. pos never
            // passes size, which keeps the unsigned size - pos from wrapping.
            if (size - pos >= tagSize && tagId (p + pos, '>') >= 0)
            {
                if (tagId (p + pos, '>') != id)
                    return fail ("section of FX id " + juce::String (id) + " closed by another id");
                pos += tagSize;
                break;
            }
            if (size - pos < recordSize)
                return fail ("section of FX id " + juce::String (id) + " is not closed");
            // Numbers run 00, 01, 02 and so on. Two digits end at 99, so a section holds at most
            // 100 records, though a count byte can reach 255.
            if (digitsValue (p + pos, 2) != records)
                return fail ("record " + juce::String (records) + " of FX id " + juce::String (id) +
                             " has a wrong number");
            // Only the name is checked; the 20 bytes of words after it are accepted with any
            // content.
            if (!isNameField (p + pos + 2, nameLength))
                return fail ("record " + juce::String (records) + " of FX id " + juce::String (id) +
                             " has no right-aligned name");
            pos += recordSize;
            ++records;
        }
        // Fewer records than the count will pass: for a count of 5, 3 records are accepted, 0 or 6
        // are not.
        if (records == 0 || records > count[id])
            return fail ("section of FX id " + juce::String (id) + " holds " + juce::String (records) +
                         " records for a count of " + juce::String (count[id]));
        previousId = id;
        ++report.sections;
        report.records += records;
    }

    int idsWithRecords = 0;
    for (size_t i = 0; i < countsSize; ++i)
        idsWithRecords += count[i] > 0 ? 1 : 0;
    // Each section read has its own id with a nonzero count, so equal totals mean no counted id
    // lacks a section. Ids from 1000 up can't be written in a tag, so a nonzero count there fails
    // here.
    if (idsWithRecords != report.sections)
        return fail (juce::String (idsWithRecords) + " FX ids have a count but " +
                     juce::String (report.sections) + " have a section");

    report.ok = true;
    return report;
}
