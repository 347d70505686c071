/*
 * Writes an object bank as one block of text markers around raw records. buildBank looks up the
 * type's tags, writes the bank mark, lets appendFrame wrap one record per number and notes where
 * each record starts. Those positions add fixed mark sizes to the stream position, so the tags,
 * the sizes and appendFrame have to change together.
 */
#include "instrument/BankFraming.h"

#include "objects/ObjectTypes.h"

namespace BankFraming
{
namespace
{
// Each tag has to be exactly 9 characters, because recordStartInFrame and frameTailAfterRecord
// count on it.
const Tags allTags[] = {
    { objtype::program, "Prog*Bank", "Prog*Dat*", "Prog_Dat*" },
    { objtype::setup, "Set**Bank", "Set**Dat*", "Set*-Dat*" },
    { objtype::fxChain, "FX***Bank", "FX***Data", "FX*-*Data" },
    { objtype::multiInfo, "MLTi*Bank", "MLTi*Dat*", nullptr },
    { objtype::keyMap, "KeyM*Bank", "KeyM*Dat*", nullptr },
    { objtype::intonationTable, "IntT*Bank", "IntT*Dat*", nullptr },
    { objtype::shiftPattern, "PatS*Bank", "PatS*Dat*", nullptr },
    { objtype::velocityPattern, "PatV*Bank", "PatV*Dat*", nullptr },
    { objtype::arpeggiator, "Arp *Bank", "Arp *Dat*", nullptr },
    { objtype::song, "Song*Bank", "Song*Dat*", nullptr },
    { objtype::algorithm, "Alg**Bank", "Alg**Data", nullptr },
    { objtype::sample, "Samp*Bank", "Samp*Dat*", nullptr },
    { objtype::ccs, "CCS *Bank", "CCS *Dat*", nullptr },
};

void appendText (juce::MemoryOutputStream& out, const char* text)
{
    out.write (text, std::strlen (text));
}

void appendNumber (juce::MemoryOutputStream& out, int number)
{
    char digits[4];
    // Fills from the right and pads with zeros: 37 becomes 0037. Digits above the fourth are lost;
    // buildBank refuses numbers above 9999 beforehand.
    for (int k = 3; k >= 0; --k)
    {
        digits[k] = (char) ('0' + number % 10);
        number /= 10;
    }
    out.write (digits, 4);
}
} // namespace

const Tags* findTags (int typeCode)
{
    for (const auto& t : allTags)
        if (t.typeCode == typeCode)
            return &t;
    return nullptr;
}

// For program 5 this writes Prog*Dat*>0005Prog_Dat*>, the record, then <Prog_Dat*<Prog*Dat*0005. A
// null or empty record still gets all its marks.
void appendFrame (juce::MemoryOutputStream& out, const Tags& tags, int number, const void* record,
                  size_t recordSize)
{
    appendText (out, tags.recordTag);
    appendText (out, ">");
    appendNumber (out, number);
    if (tags.innerTag != nullptr)
    {
        appendText (out, tags.innerTag);
        appendText (out, ">");
    }
    if (record != nullptr && recordSize > 0)
        out.write (record, recordSize);
    if (tags.innerTag != nullptr)
    {
        appendText (out, "<");
        appendText (out, tags.innerTag);
    }
    appendText (out, "<");
    appendText (out, tags.recordTag);
    appendNumber (out, number);
}

namespace
{
constexpr int tagMarkSize = 10;    // "<" or ">" with a 9-character tag
constexpr int numberMarkSize = 14; // a record tag with "<" or ">" and the four-digit number
} // namespace

int recordStartInFrame (const Tags& tags)
{
    return numberMarkSize + (tags.innerTag != nullptr ? tagMarkSize : 0);
}

int frameTailAfterRecord (const Tags& tags)
{
    return (tags.innerTag != nullptr ? tagMarkSize : 0) + numberMarkSize;
}

juce::MemoryBlock buildBank (int typeCode, int first, int last,
                             const std::function<juce::MemoryBlock (int)>& recordFor,
                             juce::Array<int>& recordStarts, size_t sizeHint)
{
    // Cleared before the checks, so a refused call leaves no old positions.
    recordStarts.clearQuick();
    const auto* tags = findTags (typeCode);
    if (tags == nullptr || first < 0 || last > 9999)
        return {};

    // The marks alone: 14 + 10 + 10 + 14 with inner tags, 14 + 14 without.
    const size_t frameSize = tags->innerTag != nullptr ? 48 : 28;
    juce::MemoryBlock bank;
    {
        // Written straight into the block the bank keeps; the stream trims it when it closes.
        juce::MemoryOutputStream out (bank, false);
        // The 20 covers the two bank marks; 128 program frames reserve at least 20 + 128 * 48 =
        // 6164 bytes. A reversed range counts as 0, since a negative count would turn huge as
        // size_t.
        out.preallocate (juce::jmax (sizeHint, 20 + (size_t) juce::jmax (0, last - first + 1) * frameSize));
        // Zeros up to last let set replace the entry at index n; on a shorter array it would
        // append at the end instead.
        recordStarts.insertMultiple (0, 0, juce::jmax (first, last + 1));
        appendText (out, tags->bankTag);
        appendText (out, ">");
        for (int n = first; n <= last; ++n)
        {
            // Taken before the frame is written, while the stream stands at its start marker. The
            // first program record starts at 10 + 24 = 34.
            recordStarts.set (n, (int) out.getPosition() + recordStartInFrame (*tags));
            if (recordFor != nullptr)
            {
                const auto record = recordFor (n);
                appendFrame (out, *tags, n, record.getData(), record.getSize());
            }
            else
            {
                appendFrame (out, *tags, n, nullptr, 0);
            }
        }
        appendText (out, "<");
        appendText (out, tags->bankTag);
    }
    return bank;
}

juce::MemoryBlock buildBank (int typeCode, int first, int last,
                             const std::function<juce::MemoryBlock (int)>& recordFor)
{
    juce::Array<int> recordStarts;
    return buildBank (typeCode, first, last, recordFor, recordStarts, 0);
}
} // namespace BankFraming
