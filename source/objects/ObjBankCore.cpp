/*
 * Holds numbered records in one contiguous byte block, with an offset list that gives the first
 * byte of a record, or 0 where a number has none. Loading puts bytes into the block, collects
 * start markers from it and picks one frame per number; one frame past the last number is sought
 * too, because a record's size comes from the distance to the next offset. Readers turn an index
 * and a field offset into a checked block position, while edits that change a length go through
 * splice, which moves later bytes and offsets together. An empty bank can be deferred: its offsets
 * are then calculated, and its bytes are made when a load without reset, a marker search or an
 * edit needs them.
 */
#include "objects/ObjBankCore.h"

#include "objects/BlockAccess.h"
#include "objects/ObjectTypes.h"
#include "objects/ProgramRecordLayout.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
// A start marker such as "Prog*Dat*>0000" has its tag and '>' in bytes 0..9 and its number in
// bytes 10..13. An end marker such as "<Prog*Dat*0000" has '<' first and the same nine tag
// characters behind it, so its digits also begin at 10.
constexpr int markerDigitsStart = 10;
constexpr int markerSize = 14;
constexpr int maxMarkerNumber = 9999; // four digits
constexpr int maxDescriptionEntries = 100;
constexpr int bankHeadLength = 10; // "Prog*Bank>" and its kin

// The end marker of a row must repeat the first nine characters of its start marker after '<',
// since followsFrameEnd builds its comparison from the start marker alone. The digits written here
// do not matter to a load, which compares only the first ten bytes.
const ObjBankCore::TypeLayout typeLayouts[] = {
    { objtype::program, "Prog*Dat*>0000", "<Prog*Dat*0000", 30, 31, 20, 68, 24 },
    { objtype::setup, "Set**Dat*>2560", "<Set**Dat*2560", 26, 26, 20, 68, 24 },
    { objtype::fxChain, "FX***Data>2560", "<FX***Data2560", 26, 26, 20, 68, 24 },
    { objtype::song, "Song*Dat*>2560", "<Song*Dat*2560", 50, 50, 0, 28, 14 },
    { objtype::algorithm, "Alg**Data>0137", "<Alg**Data0137", 50, 50, 0, 28, 14 },
    { objtype::keyMap, "KeyM*Dat*>5120", "<KeyM*Dat*5120", 50, 50, 0, 28, 14 },
    { objtype::intonationTable, "IntT*Dat*>2560", "<IntT*Dat*2560", 50, 50, 0, 28, 14 },
    { objtype::multiInfo, "MLTi*Dat*>2560", "<MLTi*Dat*2560", 50, 50, 0, 28, 14 },
    { objtype::shiftPattern, "PatS*Dat*>2560", "<PatS*Dat*2560", 50, 50, 0, 28, 14 },
    { objtype::velocityPattern, "PatV*Dat*>2560", "<PatV*Dat*2560", 50, 50, 0, 28, 14 },
    { objtype::sample, "Samp*Dat*>5120", "<Samp*Dat*5120", 50, 50, 0, 28, 14 },
    { objtype::arpeggiator, "Arp *Dat*>2560", "<Arp *Dat*2560", 50, 50, 0, 28, 14 },
};

// A bounded view of bytes: reads outside give 0.
struct ByteView
{
    const juce::uint8* data = nullptr;
    int size = 0;

    // Positions are 64-bit, so an offset summed from damaged lengths is still compared with the
    // size correctly instead of wrapping.
    int u8 (juce::int64 pos) const { return pos >= 0 && pos < size ? data[pos] : 0; }
    // Big-endian. When only the first byte lies inside, the second counts as 0: a last byte of
    // 0x12 reads as 0x1200.
    int u16 (juce::int64 pos) const { return (u8 (pos) << 8) | u8 (pos + 1); }
};

// Selects what describeSection writes for an '@' in the stored text.
enum class AtSign
{
    blank,
    lineBreak,
    kept
};

// The description entry (id low byte 0x80) of a parameter-name section: "-" when there is none,
// "***" when the section claims more than 100 entries.
juce::String describeSection (const ByteView& view, juce::int64 section, AtSign at)
{
    // The section has its 16-bit entry count at byte 2 and its entries from byte 4. A section
    // position outside the view reads a count of 0 and so ends in "-".
    const int entries = view.u16 (section + 2);
    if (entries > maxDescriptionEntries)
        return "***";

    auto entry = section + 4;
    for (int e = 0; e < entries && entry < view.size; ++e)
    {
        // An entry is eight bytes followed by its text, with the text length in byte 7 and the low
        // byte of the id in byte 3.
        const int nameLength = view.u8 (entry + 7);
        if (view.u8 (entry + 3) == 0x80)
        {
            // A matching entry of length 0 returns an empty text, not "-". Text bytes beyond the
            // view read as 0 and become blanks, so a cut-off entry still gives its full stated
            // length.
            juce::String text;
            for (int k = 0; k < nameLength; ++k)
            {
                const int c = view.u8 (entry + 8 + k);
                if (c == '@' && at != AtSign::kept)
                    text << (at == AtSign::blank ? " " : "\r\n");
                else if (c < 32 || c >= 128)
                    text << " ";
                else
                    text << juce::String::charToString ((juce::juce_wchar) c);
            }
            return text;
        }
        // The step depends on the text length: an entry with 5 characters puts the next one 13
        // bytes further on.
        entry += 8 + nameLength;
    }
    return "-";
}
} // namespace

ObjBankCore::ObjBankCore() = default;

ObjBankCore::~ObjBankCore()
{
    objectOffsets.clear();
    allData.reset();
    markerPattern.reset();
}

// The result points into the static table and stays valid for the whole run; an unknown type gives
// nullptr.
const ObjBankCore::TypeLayout* ObjBankCore::findTypeLayout (int code)
{
    for (const auto& row : typeLayouts)
        if (row.typeCode == code)
            return &row;
    return nullptr;
}

// ------------------------------------------------------------------------------------------------
// Loading

void ObjBankCore::useLayout (const TypeLayout& layout)
{
    categoryOffset = layout.categoryOffset;
    subCategoryOffset = layout.subCategoryOffset;
    sizeAdjust = layout.sizeAdjust;
    frameOverhead = layout.frameOverhead;
    headerLength = layout.headerLength;
}

// Common first half of both load overloads. It must run before new bytes arrive, because it
// records the present end of the data as the place where the marker scan begins.
const ObjBankCore::TypeLayout* ObjBankCore::prepareLoad (int newTypeCode, int last, bool reset)
{
    touch();
    if (reset)
    {
        clear();
        // Numbers run from 0 to last, so last = 9 gives a count of 10 and last = -1 gives an empty
        // bank. Without reset, last is not used and the count stays as it was.
        count = juce::jmax (0, last + 1);
        objectOffsets.insertMultiple (0, 0, count);
    }
    else
    {
        // This has to precede the change of typeCode below, because the deferred bank is loaded
        // under the type it was deferred with.
        makeDeferredBytes();
    }

    typeCode = newTypeCode;
    const auto* layout = findTypeLayout (newTypeCode);
    // An unknown type still leaves its code stored, and after a reset the former records are gone
    // as well; the load then returns 0.
    if (layout == nullptr)
        return nullptr;

    useLayout (*layout);
    markerPattern = stringToBlock (layout->startMarker);
    markerLength = (int) markerPattern.getSize();
    // Only bytes appended after this point are scanned, so markers of data already held are not
    // considered again.
    scanPos = (int) allData.getSize();
    return layout;
}

int ObjBankCore::load (int newTypeCode, const juce::MemoryBlock& source, int first, int last, bool reset)
{
    if (prepareLoad (newTypeCode, last, reset) == nullptr)
        return 0;
    allData.append (source.getData(), source.getSize());
    return findFrames (first);
}

int ObjBankCore::load (int newTypeCode, juce::MemoryBlock&& source, int first, int last, bool reset)
{
    if (prepareLoad (newTypeCode, last, reset) == nullptr)
        return 0;
    // With an empty bank the blocks are exchanged, which avoids copying the bytes and leaves
    // source empty. Otherwise source is copied to the end and keeps its contents.
    if (allData.isEmpty())
        allData.swapWith (source);
    else
        allData.append (source.getData(), source.getSize());
    return findFrames (first);
}

// Fills the offsets of numbers first..count from the bytes behind scanPos and returns how many
// records were framed. Two passes are used: the ascending one finds which numbers can have a
// frame, the descending one settles where that frame is.
int ObjBankCore::findFrames (int first)
{
    // Set before collectMarkers runs, which takes dataSize as the upper limit of its scan.
    dataSize = (int) allData.getSize();
    // An index of -1 makes insertMultiple append. The extra slot at count holds the frame that
    // closes the last record.
    if (objectOffsets.size() < count + 1)
        objectOffsets.insertMultiple (-1, 0, count + 1 - objectOffsets.size());

    const int dataStart = scanPos;
    const auto markers = collectMarkers();
    const int from = juce::jmax (0, first);
    const int numbers = juce::jmax (0, count + 1 - from);

    // Ascending: the first marker of each number after the frame found for the number before it
    // decides which numbers have a frame (a plain search from the start of the data finds the same).
    // For each number found, earliest holds that marker and groupEnd the end of its markers.
    std::vector<size_t> earliest ((size_t) numbers, markers.size());
    // An entry of earliest equal to markers.size() means that the number has no frame; the second
    // pass skips it on that value.
    std::vector<size_t> groupEnd ((size_t) numbers, 0);
    size_t cursor = 0;
    int searchFrom = dataStart;
    for (int i = from; i <= count; ++i)
    {
        // Cleared before the search, so a number not found in this scan loses an offset it held
        // from an earlier load.
        objectOffsets.set (i, 0);
        // Markers are sorted by number, so the cursor never has to go back.
        while (cursor < markers.size() && markers[cursor].first < i)
            ++cursor;
        auto c = cursor;
        // Markers of this number that lie before the end of the previous number's head are passed
        // over, which keeps frames in rising position order.
        while (c < markers.size() && markers[c].first == i && markers[c].second < searchFrom)
            ++c;
        if (c == markers.size() || markers[c].first != i)
            continue;
        auto end = c;
        while (end < markers.size() && markers[end].first == i)
            ++end;
        earliest[(size_t) (i - from)] = c;
        groupEnd[(size_t) (i - from)] = end;
        // With a header length of 24, a marker at 100 lets the next number begin at 124 or later.
        // A number without a frame leaves searchFrom unchanged.
        searchFrom = markers[c].second + headerLength;
    }

    // Descending: each frame is the last marker of its number that still leaves room for its head
    // before the frame chosen above it. A marker that follows an end marker (or the bank head) is
    // preferred, so marker text inside a record is passed over.
    int found = 0;
    int bound = std::numeric_limits<int>::max();
    scanPos = dataStart;
    for (int i = count; i >= from; --i)
    {
        const auto k = (size_t) (i - from);
        if (earliest[k] == markers.size())
            continue;
        int chosen = -1;
        int lastFitting = -1;
        for (auto m = earliest[k]; m < groupEnd[k]; ++m)
        {
            const int position = markers[m].second;
            // Positions rise within a number, so the first one that does not fit ends the search.
            // With a header length of 24 and the frame above chosen at 300, a marker at 276 fits
            // and one at 277 does not. The sum is 64-bit because the first bound is the largest
            // int.
            if ((juce::int64) position + headerLength > bound)
                break;
            lastFitting = position;
            if (followsFrameEnd (position, dataStart))
                chosen = position;
        }
        // lastFitting is set by now: the first pass left room between the earliest markers, and
        // the frame above was chosen at its earliest marker or later. It is used when no fitting
        // marker follows a frame end.
        if (chosen < 0)
            chosen = lastFitting;
        objectOffsets.set (i, chosen + headerLength);
        // Runs just for the highest number found, so a later findMarker continues behind that
        // frame's head.
        if (scanPos == dataStart)
            scanPos = chosen + headerLength;
        bound = chosen;
        // The frame at count only closes the last record and is not a record itself, so it is left
        // out of the result.
        if (i < count)
            ++found;
    }
    return found;
}

// Tells whether a start marker stands where a real frame would begin: directly after the bank head
// at the start of the scanned data, or directly after an end marker of the same type.
bool ObjBankCore::followsFrameEnd (int position, int dataStart) const
{
    if (position - bankHeadLength == dataStart)
        return true;
    // Without this check the comparison below could read in front of the scanned data.
    if (position - markerSize < dataStart)
        return false;
    // "<" with the record tag and four digits: the end marker of the frame before.
    const auto* end = bytes() + position - markerSize;
    // Compares the nine tag characters without the '>' that follows them in the start marker,
    // because the end marker has its digits in that place.
    if (end[0] != '<' || std::memcmp (end + 1, markerPattern.getData(), (size_t) markerDigitsStart - 1) != 0)
        return false;
    // The digits may form whatever number; it is not compared with the number of the preceding
    // frame.
    for (int k = markerDigitsStart; k < markerSize; ++k)
        if (end[k] < '0' || end[k] > '9')
            return false;
    return true;
}

// Registers a bank that is built later by makeBank. What makeBank returns must have its frames
// laid out as getRawOffset calculates them, or offsets would change once the bytes are made.
void ObjBankCore::deferEmptyBank (int newTypeCode, int first, int last,
                                  std::function<juce::MemoryBlock()> makeBank)
{
    const auto* layout = findTypeLayout (newTypeCode);
    clear();
    typeCode = newTypeCode;
    count = juce::jmax (0, last + 1);
    // In this case the type and count are kept but nothing is deferred, so the offset list stays
    // empty and the numbers read as absent.
    if (layout == nullptr || makeBank == nullptr)
        return;
    useLayout (*layout);
    deferredFirst = juce::jmax (0, first);
    makeDeferredBank = std::move (makeBank);
}

void ObjBankCore::makeDeferredBytes()
{
    if (makeDeferredBank == nullptr)
        return;
    const auto make = std::move (makeDeferredBank);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly;
    // getRawOffset tests it to decide between calculated and stored offsets.
    makeDeferredBank = nullptr;
    // Taken before load resets the bank. A count of 10 passes last = 9, from which load sets the
    // count to 10 again.
    const auto last = count - 1;
    load (typeCode, make(), deferredFirst, last, true);
}

// Adopts bytes whose frames are already known, without a marker scan. The offsets must be
// positions of first record bytes in data, with one closing offset at the end: 11 offsets make a
// count of 10.
void ObjBankCore::takeFramedBank (int newTypeCode, juce::MemoryBlock&& data, juce::Array<int>&& offsets)
{
    // A last of -1 leaves bytes and offsets empty, so the swaps below hand empty containers back
    // to the caller.
    prepareLoad (newTypeCode, -1, true);
    allData.swapWith (data);
    dataSize = (int) allData.getSize();
    objectOffsets.swapWith (offsets);
    count = juce::jmax (0, objectOffsets.size() - 1);
    scanPos = dataSize;
}

// Leaves count, type and layout values alone; a caller that needs another count sets it after this
// call.
void ObjBankCore::clear()
{
    touch();
    makeDeferredBank = nullptr;
    objectOffsets.clearQuick();
    allData.reset();
}

// Puts a number into the start marker that matchesMarkerAt compares, so it has to be called before
// findMarker looks for that number.
void ObjBankCore::writeMarkerNumber (int number)
{
    if (markerPattern.getSize() < (size_t) markerSize)
        return;
    auto* digits = static_cast<char*> (markerPattern.getData()) + markerDigitsStart;
    auto n = juce::jlimit (0, maxMarkerNumber, number);
    // Digits are filled from the right: 137 writes 7, 3, 1 and then 0, giving "0137". Numbers
    // above 9999 are written as 9999.
    for (int k = 3; k >= 0; --k)
    {
        digits[k] = (char) ('0' + n % 10);
        n /= 10;
    }
}

// Compares the whole marker with its digits, so it matches one number, whereas collectMarkers
// accepts all four-digit numbers behind the tag.
bool ObjBankCore::matchesMarkerAt (int position) const
{
    if (markerLength <= 0 || !rangeInside (position, markerLength, allData.getSize()))
        return false;
    return std::memcmp (bytes() + position, markerPattern.getData(), (size_t) markerLength) == 0;
}

// Looks for the marker text as it stands now; index only selects the slot that receives the
// offset. The search runs forward from scanPos, so successive numbers must be sought in the order
// of their frames.
void ObjBankCore::findMarker (int index)
{
    makeDeferredBytes();
    if (index < 0 || index >= objectOffsets.size())
        return;
    // Cleared first, so that a failed search leaves the number absent. A failure does not move
    // scanPos, and the next number is sought from the same place.
    objectOffsets.set (index, 0);
    if (markerLength <= 0 || index > maxMarkerNumber)
        return;

    const auto firstByte = static_cast<const juce::uint8*> (markerPattern.getData())[0];
    const auto end = juce::jmin (dataSize, (int) allData.getSize());
    for (int p = juce::jmax (0, scanPos); p + markerLength <= end; ++p)
    {
        if (bytes()[p] == firstByte && matchesMarkerAt (p))
        {
            objectOffsets.set (index, p + headerLength);
            scanPos = p + headerLength;
            return;
        }
    }
}

// Returns pairs of number and position for markers behind scanPos, sorted by number and, within
// one number, by position.
ObjBankCore::MarkerList ObjBankCore::collectMarkers() const
{
    MarkerList markers;
    if (markerLength != markerSize)
        return markers;

    const auto* pattern = static_cast<const juce::uint8*> (markerPattern.getData());
    const auto* data = bytes();
    const int end = juce::jmin (dataSize, (int) allData.getSize());
    int p = juce::jmax (0, scanPos);
    while (p + markerSize <= end)
    {
        // The searched length stops at the last byte where a whole 14-byte marker can still begin,
        // so the comparisons below stay inside the data.
        const auto* hit = static_cast<const juce::uint8*> (
            std::memchr (data + p, pattern[0], (size_t) (end - markerSize + 1 - p)));
        if (hit == nullptr)
            break;
        p = (int) (hit - data);
        if (std::memcmp (hit, pattern, markerDigitsStart) == 0)
        {
            int number = 0;
            bool digits = true;
            for (int k = markerDigitsStart; k < markerSize && digits; ++k)
            {
                const auto c = hit[k];
                digits = c >= '0' && c <= '9';
                // After a character that is not a digit this value is meaningless, but the loop
                // ends there and the marker is dropped.
                number = number * 10 + (c - '0');
            }
            if (digits)
                markers.emplace_back (number, p);
        }
        // Advances one byte, not a whole marker, so a marker that begins inside a rejected match
        // is still found.
        ++p;
    }
    // A written bank gives its markers in rising order already.
    const auto byNumber = [] (const auto& a, const auto& b) { return a.first < b.first; };
    // The sort must be stable: findFrames relies on rising positions among markers with equal
    // numbers, both for its early break and for choosing the last fitting one.
    if (!std::is_sorted (markers.begin(), markers.end(), byNumber))
        std::stable_sort (markers.begin(), markers.end(), byNumber);
    return markers;
}

// ------------------------------------------------------------------------------------------------
// Layout

ObjBankCore::RecordView ObjBankCore::viewRecord (int index) const
{
    const auto start = getRawOffset (index);
    const auto size = getSize (index);
    // The view points into the bank's own bytes, so an edit that resizes the block can leave it
    // dangling; fetch it again after an edit.
    if (size <= 0 || !rangeInside (start, size, allData.getSize()))
        return {};
    return { bytes() + start, size };
}

int ObjBankCore::getRawOffset (int index) const
{
    if (makeDeferredBank != nullptr)
    {
        // The empty frames of a deferred bank lie one after the other behind the bank head.
        if (index < deferredFirst || index > count)
            return 0;
        // Neighbouring starts are exactly one frame gap apart, so getSize gives 0 for these
        // records and their bytes are not needed. Index count is answered too, as the closing
        // frame.
        return bankHeadLength + (index - deferredFirst) * frameGap() + headerLength;
    }
    return objectOffsets[index]; // 0 outside the array
}

// The distance includes the frame gap. When the next frame is missing the result is negative, for
// example 0 - 500 = -500, which fails the minimum tests of the field readers.
int ObjBankCore::getSpan (int index) const
{
    const auto start = getRawOffset (index);
    const auto next = getRawOffset (index + 1);
    if (start == 0)
        return 0;
    return next - start;
}

int ObjBankCore::getSize (int index) const
{
    const auto start = getRawOffset (index);
    const auto next = getRawOffset (index + 1);
    // A record needs the next number's frame to have a size: if 5 has a frame and 6 has none, 5
    // reads as empty.
    if (start == 0 || next == 0)
        return 0;
    return juce::jmax (0, next - start - frameGap());
}

bool ObjBankCore::exists (int index) const
{
    // The first 20 bytes are the name, so a record counts as present only when something follows
    // it.
    return getSize (index) > 20;
}

int ObjBankCore::getOffset (int index) const
{
    return exists (index) ? getRawOffset (index) : -1;
}

bool ObjBankCore::hasSpan (int index) const
{
    const auto start = getRawOffset (index);
    const auto next = getRawOffset (index + 1);
    // Measured with the frame gap included, so this can be true for a record that exists() rejects
    // as too short.
    return start != 0 && next != 0 && next - start > 19;
}

// Turns a record-relative field into a block position, or -1 if the field does not lie wholly
// inside the record and the block. Because of the record check, a field write cannot reach the
// markers around it.
int ObjBankCore::fieldPosition (int index, int offset, int width) const
{
    const auto size = getSize (index);
    if (size <= 0 || !rangeInside (offset, width, (size_t) size))
        return -1;
    const auto position = getRawOffset (index) + offset;
    if (!rangeInside (position, width, allData.getSize()))
        return -1;
    return position;
}

// ------------------------------------------------------------------------------------------------
// Field access

int ObjBankCore::getByte (int index, int offset) const
{
    if (getSpan (index) < 50)
        return 0;
    const auto p = fieldPosition (index, offset, 1);
    // Bytes come back signed: 0xF0 gives -16 here and 240 through getUByte. A failed read gives 0,
    // which cannot be told from a stored 0.
    return p < 0 ? 0 : (int) (juce::int8) bytes()[p];
}

int ObjBankCore::getUByte (int index, int offset) const
{
    return getByte (index, offset) & 0xff;
}

int ObjBankCore::getWord16 (int index, int offset) const
{
    if (getSpan (index) < 20)
        return 0;
    const auto p = fieldPosition (index, offset, 2);
    // Big-endian and unsigned: 0x12 0x34 gives 4660.
    return p < 0 ? 0 : (bytes()[p] << 8) | bytes()[p + 1];
}

int ObjBankCore::getWord16Alt (int index, int offset) const
{
    return getWord16 (index, offset);
}

int ObjBankCore::getLong32 (int index, int offset) const
{
    if (getSpan (index) < 20)
        return 0;
    const auto p = fieldPosition (index, offset, 4);
    if (p < 0)
        return 0;
    const auto* b = bytes() + p;
    // The bytes are widened to unsigned first, because shifting a byte of 0x80 or more into the
    // top of a signed int would overflow. FF FF FF FE gives -2.
    return (int) (juce::int32) (((juce::uint32) b[0] << 24) | ((juce::uint32) b[1] << 16) |
                                ((juce::uint32) b[2] << 8) | (juce::uint32) b[3]);
}

// A write that does not fit in the record is dropped without notice, and the bank is then not
// touched.
void ObjBankCore::setByte (int index, int offset, int value)
{
    if (getSpan (index) < 20)
        return;
    const auto p = fieldPosition (index, offset, 1);
    if (p >= 0)
    {
        bytes()[p] = (juce::uint8) (value & 0xff);
        touch();
    }
}

void ObjBankCore::setWord16 (int index, int offset, int value)
{
    if (getSpan (index) < 20)
        return;
    const auto p = fieldPosition (index, offset, 2);
    if (p >= 0)
    {
        // Only the low 16 bits are kept, so 65541 is stored as 5.
        bytes()[p] = (juce::uint8) ((value >> 8) & 0xff);
        bytes()[p + 1] = (juce::uint8) (value & 0xff);
        touch();
    }
}

// Returns a copy of the full range or nothing; a range that crosses the record's end is not
// shortened.
juce::MemoryBlock ObjBankCore::getBytes (int index, int offset, int byteCount) const
{
    if (getSpan (index) < 20)
        return {};
    const auto p = fieldPosition (index, offset, byteCount);
    return p < 0 ? juce::MemoryBlock() : juce::MemoryBlock (bytes() + p, (size_t) byteCount);
}

juce::String ObjBankCore::getTextAt (int index, int offset, int byteCount) const
{
    if (getSpan (index) < 50)
        return {};
    const auto p = fieldPosition (index, offset, byteCount);
    if (p < 0)
        return {};
    // Each byte 1-255 is the character of its code, and 0 bytes are left out. The text is written
    // as UTF-8 into a buffer sized from the field once: a field may run the length of its record,
    // and a string grown character by character is copied whole on every character.
    juce::HeapBlock<char> text ((size_t) byteCount * 2);
    size_t length = 0;
    for (int k = 0; k < byteCount; ++k)
    {
        const auto c = bytes()[p + k];
        if (c >= 0x80)
        {
            // Codes from 0x80 up need two UTF-8 bytes, which is why the buffer has twice the
            // field's length: 0xE9 becomes C3 A9.
            text[length++] = (char) (0xc0 | (c >> 6));
            text[length++] = (char) (0x80 | (c & 0x3f));
        }
        else if (c != 0)
        {
            text[length++] = (char) c;
        }
    }
    // The buffer has no terminating zero, so the length must be passed.
    return juce::String::fromUTF8 (text.get(), (int) length);
}

// Overwrites bytes in place without changing the record's length, and returns the number written:
// the whole block or 0. replaceObject is the way to store a record of another length.
int ObjBankCore::writeBytes (int index, int offset, const juce::MemoryBlock& block)
{
    if (getSpan (index) < 20)
        return 0;
    const auto p = fieldPosition (index, offset, (int) block.getSize());
    if (p < 0)
        return 0;
    allData.copyFrom (block.getData(), (size_t) p, block.getSize());
    touch();
    return (int) block.getSize();
}

void ObjBankCore::setCategory (int index, int value)
{
    setByte (index, categoryOffset, value);
}

void ObjBankCore::setSubCategory (int index, int value)
{
    setByte (index, subCategoryOffset, value);
}

// ------------------------------------------------------------------------------------------------
// Whole records

juce::MemoryBlock ObjBankCore::copyRange (int start, int byteCount) const
{
    // The 64-bit sums keep start plus byteCount from overflowing. Unlike getBytes this clips: with
    // 100 bytes held, start 90 and byteCount 20 give the last 10.
    const auto size = (juce::int64) allData.getSize();
    const auto from = juce::jlimit ((juce::int64) 0, size, (juce::int64) start);
    const auto to = juce::jlimit (from, size, (juce::int64) start + (juce::int64) juce::jmax (0, byteCount));
    if (to <= from)
        return {};
    return juce::MemoryBlock (bytes() + from, (size_t) (to - from));
}

juce::MemoryBlock ObjBankCore::getObject (int index) const
{
    const auto size = getSize (index);
    // Stricter than exists(): a record of 21 to 23 bytes is present but gives an empty block here,
    // while getRawObject still returns it.
    if (!exists (index) || size <= 23)
        return {};
    return copyRange (getRawOffset (index), size);
}

juce::MemoryBlock ObjBankCore::getObjectAfterName (int index) const
{
    const auto size = getSize (index);
    if (size <= 23)
        return {};
    // Skips the 20 name bytes, so a record of 30 bytes gives its last 10.
    return copyRange (getRawOffset (index) + 20, size - 20);
}

juce::MemoryBlock ObjBankCore::getRawObject (int index) const
{
    const auto size = getSize (index);
    if (size <= 0)
        return {};
    return copyRange (getRawOffset (index), size);
}

juce::String ObjBankCore::getName (int index) const
{
    const auto start = getRawOffset (index);
    if (getSize (index) <= 24 || !rangeInside (start, 20, allData.getSize()))
        return {};
    char name[21];
    int n = 0;
    // Zero bytes and codes above 127 are skipped and do not end the name: 'A', 0, 'B' gives "AB".
    for (int k = 0; k < 20; ++k)
        if (const auto c = bytes()[start + k]; c >= 1 && c <= 127)
            name[n++] = (char) c;
    return juce::String (name, (size_t) n);
}

// ------------------------------------------------------------------------------------------------
// Categories and texts

int ObjBankCore::getCategory (int index) const
{
    return getByte (index, categoryOffset);
}

int ObjBankCore::getSubCategory (int index) const
{
    return getByte (index, subCategoryOffset);
}

int ObjBankCore::getCategoryChecked (int index) const
{
    return getSize (index) > 23 ? getCategory (index) : 0;
}

int ObjBankCore::getSubCategoryChecked (int index) const
{
    return getSize (index) > 23 ? getSubCategory (index) : 0;
}

juce::String ObjBankCore::getCategoryName (int index) const
{
    if (typeCode != objtype::program || getSize (index) <= 23)
        return {};
    return getProgramCategoryName (getCategory (index));
}

juce::String ObjBankCore::getSubCategoryName (int index) const
{
    if (typeCode != objtype::program || getSize (index) <= 23)
        return {};
    // Looks the sub-category number up in the table of category names; getProgramSubCategoryName
    // has a separate table that depends on the category.
    return getProgramCategoryName (getSubCategory (index));
}

juce::String ObjBankCore::getArpModeText (int index) const
{
    if (getSize (index) <= 23)
        return {};
    // A record too short to hold byte 61 reads as 0 there and so takes the first case.
    switch (getByte (index, 61))
    {
        case 0:
            return "CLASSIC";
        case 1:
            return "STEP. SEQ: " + juce::String (getByte (index, 71));
        default:
            return {};
    }
}

int ObjBankCore::paramNameSectionOffset (int layerCount)
{
    return progrecord::paramNameSectionOffset (layerCount);
}

juce::String ObjBankCore::getProgramDescription (int index, bool atAsBlank) const
{
    const auto size = getSize (index);
    if (size <= 0)
        return "-";
    const ByteView record{ bytes() + getRawOffset (index), size };
    // The section's place depends on the number of layers, which is read as a signed byte from the
    // record itself. If the resulting place lies behind the record, describeSection reads zeros
    // and returns "-".
    const auto section = paramNameSectionOffset ((int) (juce::int8) record.u8 (progrecord::layerCountByte));
    return describeSection (record, section, atAsBlank ? AtSign::blank : AtSign::lineBreak);
}

juce::String ObjBankCore::getProgramCategoryName (int category)
{
    static const char* const names[] = { "-----------", "PIANO",     "E.PIANO",   "CLAV",
                                         "ORGAN",       "STR/PADS",  "BRS/WINDS", "VOX/MISC",
                                         "LEADS/SYNTH", "GUIT/BASS", "DRUMS/PERC" };
    if (category >= 0 && category < (int) std::size (names))
        return names[category];
    // A number without a name is shown as its decimal text, so 13 gives "13".
    return juce::String (category);
}

juce::String ObjBankCore::getProgramSubCategoryName (int category, int sub)
{
    struct Row
    {
        int category;
        const char* names[4];
    };
    // Names are chosen by sub-category 1..4, so category 3 with sub 2 gives "Harpsichord". Unused
    // places hold an empty text, the same result as for a category without a row.
    static const Row rows[] = {
        { 1, { "German", "Japanese", "Triple", "" } },      { 2, { "77 Rhodes", "73 Rhodes", "Wurly", "" } },
        { 3, { "Clavier", "Harpsichord", "Celeste", "" } }, { 4, { "B3", "Farsifa", "Vox", "Pipe" } },
        { 13, { "Acoustic", "Electric", "", "" } },         { 14, { "Acoustic", "Electric", "", "" } },
    };
    if (sub < 1 || sub > 4)
        return {};
    for (const auto& row : rows)
        if (row.category == category)
            return row.names[sub - 1];
    return {};
}

juce::String ObjBankCore::getFxCategoryName (int category)
{
    static const char* const names[] = {
        "------", "Reverb",  "Chorus", "Flanger",    "Phaser",     "Tremolo",  "Panner",
        "Organ",  "Delay",   "Echo",   "Distortion", "Compressor", "Enhancer", "Filter",
        "Drums",  "Pitcher", "Guitar", "EQ",         "",           "",         ""
    };
    // Numbers 18 to 20 have an empty name; from 21 on the number itself is shown.
    if (category >= 0 && category < (int) std::size (names))
        return names[category];
    return juce::String (category);
}

juce::String ObjBankCore::getBankName (int bank)
{
    static const char* const names[] = { "ROM 1", "ROM 2", "USER 1", "USER 2" };
    if (bank >= 0 && bank < (int) std::size (names))
        return names[bank];
    // Unlike the category names, an unknown bank gives an empty text and not its number.
    return {};
}

// The numbers a list shows: every number (mode 0), the stored ones of the factory part below 4096
// (mode 1, arg 0), the stored user numbers (mode 1, arg 1), every user number, stored or not (mode 1,
// arg 100: the write dialog's destinations), those of a category (mode 2), every stored one (mode 4).
// The bank holds the numbers below count: the last is count - 1.
juce::Array<int> ObjBankCore::getIndexList (int mode, int arg) const
{
    juce::Array<int> list;
    const int last = count - 1;
    auto addRange = [&] (int from, int to, bool presentOnly)
    {
        for (int i = from; i <= to; ++i)
            if (!presentOnly || exists (i))
                list.add (i);
    };

    switch (mode)
    {
        case 0:
            // Modes 0 and 4 begin at 1 and leave number 0 out, while mode 1 with arg 0 and mode 2
            // include it.
            addRange (1, last, false);
            break;
        case 1:
            if (arg == 0)
                addRange (0, juce::jmin (4095, last), true);
            else if (arg == 1)
                addRange (4096, last, true);
            else if (arg == 100)
                addRange (4096, last, false);
            break;
        case 2:
            for (int i = 0; i < count; ++i)
                if (getCategory (i) == arg)
                    list.add (i);
            break;
        case 4:
            addRange (1, last, true);
            break;
        default:
            break;
    }
    return list;
}

// ------------------------------------------------------------------------------------------------
// Editing

int ObjBankCore::shiftOffsetsFrom (int from, int delta)
{
    // Must come before the raw pointer is taken, because making the bytes rebuilds the offset
    // array.
    makeDeferredBytes();
    auto* offsets = objectOffsets.getRawDataPointer();
    for (int i = juce::jmax (0, from); i < objectOffsets.size(); ++i)
        if (offsets[i] != 0)
            offsets[i] += delta;
    return objectOffsets.size();
}

// Replaces removeCount bytes at position by size new ones. The caller must have checked that the
// removed range lies in the block, and data must not point into the block, which may be
// reallocated or moved. With 100 bytes, position 40, removeCount 10 and size 4, the 50 tail bytes
// move from 50 to 44 and 94 remain.
void ObjBankCore::splice (int index, int position, int removeCount, const void* data, int size)
{
    const auto total = allData.getSize();
    const auto delta = size - removeCount;
    const auto tail = total - (size_t) position - (size_t) removeCount;
    // Growing comes before the move, to make room for the tail, and shrinking comes after it, or
    // the tail's end would be cut off.
    if (delta > 0)
        allData.setSize (total + (size_t) delta);
    // Fetched after the resize, which may have moved the storage.
    auto* b = static_cast<char*> (allData.getData());
    if (delta != 0)
        std::memmove (b + position + size, b + position + removeCount, tail);
    if (size > 0)
        std::memcpy (b + position, data, (size_t) size);
    if (delta < 0)
        allData.setSize (total - (size_t) -delta);
    // The record's own start stays where it is; the offsets behind it move, including the closing
    // one.
    if (delta != 0)
        shiftOffsetsFrom (index + 1, delta);
    touch();
}

// Removes only the contents. The frame and its offset stay, so the number has size 0 and
// replaceObject can fill it again.
void ObjBankCore::removeObjectBytes (int index)
{
    const auto size = getSize (index);
    const auto start = getRawOffset (index);
    if (size <= 0 || !rangeInside (start, size, allData.getSize()))
        return;
    splice (index, start, size, nullptr, 0);
}

bool ObjBankCore::replaceObject (int index, const juce::MemoryBlock& block)
{
    makeDeferredBytes();
    const auto start = getRawOffset (index);
    const auto next = getRawOffset (index + 1);
    // Without the next frame the end of this record is unknown: removing nothing and inserting in
    // front of the old bytes would corrupt the object, so the store is refused.
    if (start <= 0 || next <= 0 || next - start < frameGap() || (size_t) next > allData.getSize())
        return false;

    // The distance less the frame gap is the old record's length, so the markers between this
    // record and the next are preserved. The guard above keeps this count from being negative.
    splice (index, start, next - start - frameGap(), block.getData(), (int) block.getSize());
    return true;
}
bool ObjBankCore::replaceObjectFromParts (int index, const juce::MemoryBlock& tail,
                                          const juce::MemoryBlock& head)
{
    // The head goes first in the stored record although it is the last parameter.
    juce::MemoryBlock joined (head);
    joined.append (tail.getData(), tail.getSize());
    return replaceObject (index, joined);
}

bool ObjBankCore::storeObject (int index, const juce::MemoryBlock& block)
{
    return replaceObject (index, block);
}

bool ObjBankCore::replaceObjectUnchecked (int index, const juce::MemoryBlock& block)
{
    // An object without a frame has nowhere to go: inserting it at position 0 would overwrite the
    // bank head, so this takes the same checks as replaceObject.
    return replaceObject (index, block);
}

// position counts from the start of the bank, not of the record. The replaced range must belong to
// record index, since offsets are shifted from index + 1 on.
bool ObjBankCore::replaceBytesAt (int index, int position, int removeCount, const juce::MemoryBlock& block)
{
    makeDeferredBytes();
    if (!rangeInside (position, removeCount, allData.getSize()))
        return false;
    splice (index, position, removeCount, block.getData(), (int) block.getSize());
    return true;
}

// ------------------------------------------------------------------------------------------------
// Parameter-name section readers

juce::String ObjBankCore::getDescriptionFromSection (const juce::MemoryBlock& block, int sectionPosition)
{
    const ByteView view{ static_cast<const juce::uint8*> (block.getData()), (int) block.getSize() };
    return describeSection (view, sectionPosition, AtSign::kept);
}

juce::MemoryBlock ObjBankCore::getParamNameSection (int index) const
{
    const auto size = getSize (index);
    if (size <= 0)
        return {};
    const auto start = getRawOffset (index);
    const ByteView record{ bytes() + start, size };
    const auto section = paramNameSectionOffset ((int) (juce::int8) record.u8 (progrecord::layerCountByte));
    // A section behind the record's end gives an empty block, so the copy below starts inside the
    // record.
    if (section < 0 || section >= size)
        return {};
    const int entries = record.u16 (section + 2);

    // Adds up the entry sizes, eight bytes plus text for an entry. The walk also ends at the
    // record's end, so a count that is too large cannot run on.
    juce::int64 length = 0;
    auto entry = (juce::int64) section + 4;
    for (int e = 0; e < entries && entry < size; ++e)
    {
        const int entryLength = 8 + record.u8 (entry + 7);
        length += entryLength;
        entry += entryLength;
    }
    // Entries of 20 and 30 bytes give 50 - 8 = 42 bytes, counted from the section's start and so
    // including its four leading bytes. A single entry without text gives 0 and an empty block.
    length -= 8;
    if (length <= 0)
        return {};
    // Limited to what the record still holds, so the next frame's bytes are not copied.
    return copyRange (start + section, (int) juce::jmin (length, (juce::int64) size - section));
}

juce::String ObjBankCore::getEntryTextAt (const juce::MemoryBlock& block, int position)
{
    const ByteView view{ static_cast<const juce::uint8*> (block.getData()), (int) block.getSize() };
    // This entry form has a 16-bit length at byte 8 and its text from byte 10, unlike the section
    // entries read by describeSection.
    const auto length = view.u16 ((juce::int64) position + 8);
    if (length == 0)
        return "-";
    juce::String text;
    // Text cut off by the end of the block is returned short, without blanks in place of the
    // lacking bytes.
    for (int k = 0; k < length && (juce::int64) position + 10 + k < view.size; ++k)
    {
        const auto c = view.u8 ((juce::int64) position + 10 + k);
        text << (c < 32 || c >= 128 ? juce::String (" ") : juce::String::charToString ((juce::juce_wchar) c));
    }
    return text;
}
