/*
 * Reads FX chain records held in the bank and sorts the chains into categories by the effects they
 * use. Each chain is reached through a byte mark near its start: the parameter links and the unit
 * list lie at fixed distances after it, and the parameter-name section follows the last unit.
 * Indexing a chain stores its unit count, unit ids and section start in members that describe only
 * the chain indexed last. The const readers of the name section rely on that state, so the same
 * chain must be indexed before they are called; the non-const ones index it themselves. Category
 * lists are built on demand from a table of four-letter codes, and building them also replaces the
 * indexed state.
 */
#include "objects/ObjFXChainClass.h"

#include "objects/BlockAccess.h"

namespace
{
// The values serve both as bit numbers in a category mask and as indexes into categoryNames and
// categoryLists, so the order here and in categoryNames must stay the same.
enum Category
{
    Reverb,
    Chorus,
    Flanger,
    Phaser,
    Tremolo,
    Panner,
    Organ,
    Delay,
    Echo,
    Distortion,
    Compressor,
    Enhancer,
    Filter,
    Drums,
    Pitcher,
    Guitar,
    EQ
};

// getChainsOfCategory compares against these texts exactly. No code row carries Echo or Drums, so
// those two names are accepted but give empty lists.
const char* const categoryNames[] = { "Reverb", "Chorus", "Flanger", "Phaser",     "Tremolo",    "Panner",
                                      "Organ",  "Delay",  "Echo",    "Distortion", "Compressor", "Enhancer",
                                      "Filter", "Drums",  "Pitcher", "Guitar",     "EQ" };

// Turns a category into its mask bit, so that one code can belong to several: Reverb is 0 and
// Delay is 7, so a row with both holds 1 | 128 = 129.
constexpr int bit (Category c)
{
    return 1 << (int) c;
}

struct CodeRow
{
    // Must be exactly four characters, padded with blanks, because four bytes are copied into the
    // table and the comparison later includes the blanks.
    const char* code;
    int ranges[4][2]; // inclusive id ranges; unused ranges are { 0, 0 } (id 0 has no code)
    // Mask of bit() values; 0 means the code is known but puts its chain into no category.
    int categories;
};

// Every FX code, the FX ids that carry it and the categories a unit with that code puts its chain into.
const CodeRow codeRows[] = {
    { "Rvrb", { { 1, 2 }, { 4, 15 } }, bit (Reverb) },
    { "GRvb", { { 3, 3 } }, bit (Reverb) },
    { "RvCm", { { 50, 52 }, { 56, 56 } }, bit (Reverb) | bit (Compressor) },
    { "Vocl", { { 53, 55 } }, 0 },
    { "Lvrb", { { 100, 103 } }, bit (Reverb) },
    { "GLvb", { { 104, 104 } }, bit (Guitar) },
    { "DlyR", { { 105, 106 } }, bit (Reverb) | bit (Delay) },
    { "Dly ", { { 150, 156 }, { 170, 174 }, { 190, 192 } }, bit (Delay) },
    { "Chor", { { 200, 203 } }, bit (Chorus) },
    { "Flng", { { 225, 227 } }, bit (Flanger) },
    { "Phsr", { { 250, 251 }, { 253, 259 } }, bit (Phaser) },
    { "Trem", { { 270, 272 } }, bit (Tremolo) },
    { "Pan ", { { 275, 278 } }, bit (Panner) },
    { "Ster", { { 280, 282 } }, bit (Panner) },
    { "Filt", { { 284, 284 }, { 360, 368 } }, bit (Filter) },
    { "Guit", { { 285, 285 }, { 310, 316 }, { 327, 327 } }, bit (Guitar) },
    { "YH4 ", { { 290, 296 } }, bit (Organ) },
    { "Roto", { { 297, 297 } }, 0 },
    { "YH4a", { { 298, 298 }, { 580, 580 } }, bit (Organ) },
    { "YH4b", { { 299, 299 } }, bit (Organ) },
    { "Dist", { { 300, 305 }, { 323, 323 } }, bit (Distortion) },
    { "Shpr", { { 306, 307 } }, 0 },
    { "QntA", { { 308, 308 } }, 0 },
    { "QntF", { { 309, 309 } }, 0 },
    { "DstC", { { 317, 317 }, { 319, 319 } }, bit (Distortion) | bit (Chorus) },
    { "DstF", { { 318, 318 }, { 320, 320 } }, 0 },
    { "FShp", { { 321, 321 } }, bit (Flanger) },
    { "ShpR", { { 322, 322 } }, 0 },
    { "Cmpr", { { 330, 337 }, { 345, 345 }, { 347, 348 } }, bit (Compressor) },
    { "Expd", { { 340, 340 }, { 374, 375 } }, 0 },
    { "CmpX", { { 341, 342 } }, bit (Compressor) },
    { "Gate", { { 343, 344 } }, 0 },
    { "EQ  ", { { 350, 354 } }, bit (EQ) },
    { "Enhc", { { 370, 371 } }, bit (Enhancer) },
    { "Stim", { { 372, 373 } }, 0 },
    { "RMod", { { 380, 380 } }, bit (Reverb) },
    { "Pchr", { { 381, 382 } }, bit (Pitcher) | bit (Chorus) },
    { "PchR", { { 383, 383 } }, 0 },
    { "FPch", { { 384, 384 } }, 0 },
    { "Freq", { { 385, 386 } }, bit (Pitcher) },
    { "PLFO", { { 387, 387 } }, bit (Phaser) },
    { "Mod ", { { 388, 389 } }, 0 },
    { "Kaos", { { 390, 390 } }, bit (Distortion) },
    { "Snth", { { 392, 396 } }, 0 },
    { "CDly", { { 400, 402 }, { 405, 407 }, { 420, 422 }, { 425, 427 } }, bit (Chorus) | bit (Delay) },
    { "CDRv", { { 403, 403 }, { 408, 408 }, { 423, 423 }, { 428, 428 } }, bit (Chorus) | bit (Reverb) },
    { "CRvb", { { 404, 404 } }, bit (Chorus) | bit (Reverb) },
    { "PchC", { { 409, 412 }, { 429, 430 } }, bit (Pitcher) | bit (Chorus) },
    { "FDly", { { 450, 452 }, { 455, 457 }, { 470, 472 }, { 475, 477 } }, bit (Delay) },
    { "FDRv", { { 453, 453 }, { 458, 458 }, { 473, 473 }, { 478, 478 } }, bit (Flanger) | bit (Reverb) },
    { "FRvb", { { 454, 454 } }, bit (Flanger) | bit (Reverb) },
    { "PchF", { { 459, 461 }, { 479, 480 } }, bit (Flanger) },
    { "Util", { { 498, 499 } }, 0 },
    { "TDst", { { 500, 502 } }, 0 },
    { "Reso", { { 600, 600 } }, 0 },
};

// Expands the rows into a flat table with four characters per id, so a code is found by position:
// id 3 has "GRvb" at bytes 12 to 15. Ids in no range keep four blanks. The test on range[1] skips
// the unused { 0, 0 } ranges, which would otherwise write a code for id 0.
juce::MemoryBlock generateFxCodeTable()
{
    juce::MemoryBlock table ((size_t) ObjFXChainClass::fxCodeTableSize);
    table.fillWith (' ');
    for (const auto& row : codeRows)
        for (const auto& range : row.ranges)
            for (int id = range[0]; range[1] > 0 && id <= range[1]; ++id)
                table.copyFrom (row.code, 4 * id, 4);
    return table;
}

// Returns the mask of the first row with this code. Four blanks, as given for an id without a
// code, match no row and so give 0.
int categoriesOfCode (const juce::String& code)
{
    for (const auto& row : codeRows)
        if (code == row.code)
            return row.categories;
    return 0;
}
} // namespace

const juce::MemoryBlock& ObjFXChainClass::getFxCodeTableData()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const juce::MemoryBlock table = generateFxCodeTable();
    return table;
}

ObjFXChainClass::ObjFXChainClass() = default;

ObjFXChainClass::~ObjFXChainClass()
{
    current.reset();
}

// ------------------------------------------------------------------------------------------------
// Header mark and units

int ObjFXChainClass::findChainHeader (int index) const
{
    if (!bank.exists (index))
        return -1;
    // The mark is the byte sequence 0, 0, 20, and the position returned is that of the 20. With
    // the zeros at 30 and 31 and the 20 at 32, the result is 32. The lowest match wins, and a
    // record too short to hold the mark gives -1 because bytes outside it read 0.
    for (int i = 20; i <= 59; ++i)
        if (bank.getByte (index, i) == 20 && bank.getByte (index, i - 1) == 0 &&
            bank.getByte (index, i - 2) == 0)
            return i;
    return -1;
}

// Walks the units one after another, since each has its own length and the name section can only
// be found by passing them all. With idsOnly, unitStarts and unitLengths keep values from an
// earlier chain and must not be used, while unitIds, unitCount and paramSectionStart are valid
// either way.
void ObjFXChainClass::indexUnits (int index, bool idsOnly)
{
    // The arrays never shrink, so slots from unitCount upwards may hold data of an earlier chain.
    if (unitStarts.isEmpty())
    {
        unitStarts.insertMultiple (0, 0, 32);
        unitIds.insertMultiple (0, 0, 32);
        unitLengths.insertMultiple (0, 0, 32);
    }
    const auto m = findChainHeader (index);
    if (m < 0)
    {
        // A chain without the mark counts as having no units, and a section start of 0 tells
        // getStoredParamNameCount that there is no section.
        unitCount = 0;
        paramSectionStart = 0;
        return;
    }
    unitCount = bank.getByte (index, m + 349);

    // Up to 127 units: make room first, so that every unit keeps its own slot.
    for (auto* array : { &unitStarts, &unitIds, &unitLengths })
        if (array->size() < unitCount)
            array->insertMultiple (-1, 0, unitCount - array->size());

    auto p = m + 350;
    for (int i = 0; i < unitCount; ++i)
    {
        // A unit is an 8-byte head, whose last word counts the 2-byte values after it: a count of
        // 10 gives 28 bytes. Past the end of a cut-off record the fields read 0, so the remaining
        // units get id 0 and length 8.
        const auto length = 8 + 2 * bank.getWord16 (index, p + 6);
        unitIds.set (i, bank.getWord16 (index, p));
        if (!idsOnly)
        {
            unitStarts.set (i, p);
            unitLengths.set (i, length);
        }
        p += length; // at most 127 x (8 + 2 x 65535): stays well inside int
    }
    paramSectionStart = p;
}

void ObjFXChainClass::indexFxUnits (int index)
{
    indexUnits (index, false);
}

void ObjFXChainClass::indexFxUnitIds (int index)
{
    indexUnits (index, true);
}

// Length in bytes of the name section of the chain indexed last, which must be the chain given by
// index.
int ObjFXChainClass::getParamNameSectionLength (int index, int) const
{
    const auto s = paramSectionStart;
    const auto c = bank.getUByte (index, s + 3);
    if (c == 0)
        return 4;
    // Counting starts one byte early, at 3, so that length + 8 hits the second byte of each
    // entry's name-length word; the final + 1 makes up for it. Names of 5 and 7 bytes give 3 + 13
    // + 15 + 1 = 32, the same as 4 + 13 + 15.
    int length = 3;
    for (int k = 0; k < c; ++k)
        length += 8 + bank.getUByte (index, s + length + 8);
    return length + 1;
}

// ------------------------------------------------------------------------------------------------
// Categories

juce::String ObjFXChainClass::getFxCode (int fxId)
{
    // An id outside the table gives the same four blanks as an id without a code, so callers need
    // no separate check.
    if (fxId < 0 || fxId >= fxCodeCount)
        return "    ";
    const auto* entry = static_cast<const char*> (getFxCodeTableData().getData()) + 4 * fxId;
    juce::String code;
    for (int k = 0; k < 4; ++k)
        if (entry[k] != 0)
            code << juce::String::charToString ((juce::juce_wchar) (juce::uint8) entry[k]);
    return code;
}

// Rebuilds the lists when the bank has changed. It indexes every listed chain in turn, so
// afterwards the indexed state no longer belongs to the chain the caller indexed before.
void ObjFXChainClass::buildCategoryLists()
{
    // Chains stored, received or reloaded since the last build change the bank's revision.
    if (listsBuilt && listsRevision == bank.getRevision())
        return;
    listsBuilt = true;
    listsRevision = bank.getRevision();
    fxCodeTable = getFxCodeTableData();
    for (auto& list : categoryLists)
        list.clearQuick();

    for (int k = 0; k < listedChains; ++k)
    {
        if (!bank.exists (k))
            continue;
        indexFxUnitIds (k);
        // Chains with 16 or more units are left out of the lists altogether.
        if (unitCount >= 16)
            continue;
        // Chains are added in ascending order, once for each matching unit, so a chain with two
        // delay units appears twice in the Delay list.
        for (int u = 0; u < unitCount; ++u)
        {
            const auto categories = categoriesOfCode (getFxCode (unitIds[u]));
            for (int c = 0; c < categoryCount; ++c)
                if ((categories & (1 << c)) != 0)
                    categoryLists[(size_t) c].add (k);
        }
    }
}

juce::Array<int> ObjFXChainClass::getChainsOfCategory (const juce::String& categoryName)
{
    buildCategoryLists();
    for (int c = 0; c < categoryCount; ++c)
        if (categoryName == categoryNames[c])
            return categoryLists[(size_t) c];
    // An unknown category name gives an empty list, just like a category without chains.
    return {};
}

// ------------------------------------------------------------------------------------------------
// Chains

int ObjFXChainClass::getChainOffset (int index) const
{
    return index >= 1 ? bank.getOffset (index) : -1; // numbers start at 1
}

int ObjFXChainClass::storeReceivedChainA (const juce::MemoryBlock&, int index, int)
{
    return getChainOffset (index);
}

int ObjFXChainClass::storeReceivedChainB (const juce::MemoryBlock&, int index, int)
{
    return getChainOffset (index);
}

juce::MemoryBlock ObjFXChainClass::getChainPartA (int, int) const
{
    return {};
}

juce::MemoryBlock ObjFXChainClass::getChainPartB (int, int) const
{
    return {};
}

void ObjFXChainClass::selectChain (int index)
{
    copyBlockFrom (current, bank.getObject (index));
}

// ------------------------------------------------------------------------------------------------
// Parameter links

int ObjFXChainClass::getParamLink (int index, int link, int place, int withoutMark) const
{
    // Finds the mark itself, so links can be read without indexing the chain. A missing mark is
    // tested before the link number, so withoutMark is returned even for a link out of range.
    const auto m = findChainHeader (index);
    if (m < 0)
        return withoutMark;
    if (link < 0 || link > 14)
        return 0;
    // The 15 links are 10 bytes each, five words, starting 48 bytes after the mark; place is the
    // byte offset of the word. Link 2 with place 6 is read at m + 48 + 20 + 6 = m + 74.
    return bank.getWord16 (index, m + 48 + 10 * link + place);
}

int ObjFXChainClass::getParamLinkA (int index, int, int link) const
{
    // Gives -1 without a mark, unlike the other four words, because 0 is an accepted value here:
    // getLinkedParamIds takes 0 to 126.
    return getParamLink (index, link, 0, -1);
}
int ObjFXChainClass::getParamLinkB (int index, int, int link) const
{
    return getParamLink (index, link, 2, 0);
}
int ObjFXChainClass::getParamLinkC (int index, int, int link) const
{
    return getParamLink (index, link, 4, 0);
}
int ObjFXChainClass::getParamLinkD (int index, int, int link) const
{
    return getParamLink (index, link, 6, 0);
}
int ObjFXChainClass::getParamLinkE (int index, int, int link) const
{
    return getParamLink (index, link, 8, 0);
}

// Packs the fourth word of each accepted link into block, one byte each and without gaps, so a
// byte's position is not its link number. The caller sizes block beforehand; links that no longer
// fit are dropped, and bytes beyond the returned count stay as they were.
int ObjFXChainClass::getLinkedParamIds (int index, int, juce::MemoryBlock& block) const
{
    int written = 0;
    for (int j = 0; j < 15; ++j)
    {
        const auto a = getParamLinkA (index, 0, j);
        const auto d = getParamLinkD (index, 0, j);
        if (a >= 0 && a <= 126 && d >= 1 && d <= 126 && written < (int) block.getSize())
            writeBlockByte (block, written++, d);
    }
    return written;
}

// ------------------------------------------------------------------------------------------------
// The parameter-name section

int ObjFXChainClass::entryOffset (int index, int entry) const
{
    // Works on the section start of the chain indexed last. The section is a head word, a count
    // word and then the entries, each with an 8-byte head and its name. With names of 5 and 7
    // bytes, entry 2 starts at s + 4 + 13 + 15 = s + 32.
    const auto s = paramSectionStart;
    const auto count = bank.getWord16 (index, s + 2);
    if (entry < 0 || entry >= count)
        return -1;
    const auto size = (juce::int64) bank.getSize (index);
    auto p = (juce::int64) s + 4;
    for (int i = 0; i < entry; ++i)
    {
        p += bank.getWord16 (index, (int) p + 6) + 8;
        // Stops a wrong name length or count from leading the walk past the record; this also
        // keeps p small enough for the casts to int.
        if (p >= size)
            return -1;
    }
    return (int) p;
}

int ObjFXChainClass::getParamNameCount (int index)
{
    // The count as stored in the section, which may exceed the entries the record really holds;
    // getStoredParamNameCount gives those.
    indexFxUnits (index);
    return bank.getWord16 (index, paramSectionStart + 2);
}

int ObjFXChainClass::getParamSectionHead (int index)
{
    indexFxUnits (index);
    return bank.getWord16 (index, paramSectionStart);
}

int ObjFXChainClass::getParamId (int index, int entry)
{
    indexFxUnits (index);
    const auto p = entryOffset (index, entry);
    return p < 0 ? 0 : bank.getWord16 (index, p + 2);
}

int ObjFXChainClass::getParamSecondValue (int index, int entry)
{
    indexFxUnits (index);
    const auto p = entryOffset (index, entry);
    if (p < 0)
        return 0;
    const auto value = bank.getWord16 (index, p + 4);
    // Values of 128 and above are reported as -1, while 0 is also the answer for an entry that
    // does not exist.
    return value < 128 ? value : -1;
}

juce::String ObjFXChainClass::getParamName (int index, int entry)
{
    indexFxUnits (index);
    const auto p = entryOffset (index, entry);
    return p < 0 ? juce::String() : bank.getTextAt (index, p + 8, bank.getWord16 (index, p + 6));
}

int ObjFXChainClass::getParamSectionWord (int index, int, int offset) const
{
    // Offsets count from the section start of the chain indexed last. A section under 20 bytes,
    // which is the 4-byte start plus one entry with an 8-byte name, reads as 0 throughout, its
    // count included.
    if (getParamNameSectionLength (index, 0) < 20)
        return 0;
    return bank.getWord16 (index, paramSectionStart + offset);
}

// Sums the lengths of the entries before this one, so the result counts from the first entry, not
// from the section start. Callers therefore add 4 plus the field's place in the entry: 10 for the
// name length, 6 for the id. An entry beyond the count gives the sum over all entries, as far as
// the record reaches.
int ObjFXChainClass::getParamEntryOffset (int index, int, int entry) const
{
    const auto count = getParamSectionWord (index, 0, 2);
    const auto size = bank.getSize (index);
    int sum = 0;
    // Only the low byte of the name length is used here, as in getParamNameSectionLength, whereas
    // entryOffset takes the whole word.
    for (int i = 0; i < juce::jmin (entry, count) && paramSectionStart + sum < size; ++i)
        sum += (getParamSectionWord (index, 0, sum + 10) & 0xff) + 8;
    return sum;
}

int ObjFXChainClass::getParamEntryLength (int index, int, int entry) const
{
    return getParamSectionWord (index, 0, getParamEntryOffset (index, 0, entry) + 10) & 0xff;
}

int ObjFXChainClass::getParamEntryId (int index, int, int entry) const
{
    return getParamSectionWord (index, 0, getParamEntryOffset (index, 0, entry) + 6);
}

// Appends to names and ids without clearing them, one element to each per entry, so the two stay
// parallel if they were so before. A chain without units leaves both unchanged.
void ObjFXChainClass::getParamNames (int index, int, juce::StringArray& names, juce::Array<int>& ids)
{
    indexFxUnits (index);
    if (unitCount < 1)
        return;
    const auto count = getParamSectionWord (index, 0, 2);
    const auto size = (juce::int64) bank.getSize (index);
    auto p = (juce::int64) paramSectionStart + 4;
    // An entry is listed only if its whole 8-byte head lies in the record. A name that runs past
    // the end is cut there, and zero bytes inside it are dropped.
    for (int i = 0; i < count && p + 8 <= size; ++i)
    {
        const auto length = bank.getWord16 (index, (int) p + 6);
        juce::String name;
        for (int k = 0; k < length && p + 8 + k < size; ++k)
            if (const auto c = bank.getUByte (index, (int) p + 8 + k); c != 0)
                name << juce::String::charToString ((juce::juce_wchar) c);
        names.add (name);
        ids.add (bank.getWord16 (index, (int) p + 2));
        p += length + 8;
    }
}

int ObjFXChainClass::getStoredParamNameCount (int index)
{
    // This call also indexes the chain, so it must come before paramSectionStart is read.
    const auto count = getParamNameCount (index);
    const auto size = (juce::int64) bank.getSize (index);
    auto p = (juce::int64) paramSectionStart + 4;
    int stored = 0;
    // Counts the entries whose 8-byte head lies inside the record: a stored count of 10 in a
    // record that ends after three entries gives 3.
    while (stored < count && paramSectionStart > 0 && p + 8 <= size)
    {
        p += bank.getWord16 (index, (int) p + 6) + 8;
        ++stored;
    }
    return stored;
}
