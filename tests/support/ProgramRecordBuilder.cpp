/*
 * Assembles program records, FX chain records and whole banks as bytes for tests. The builders
 * keep their parts separately, change them through chained setters and join them only in build(),
 * which is const and can be called again after further changes. Both builders make their
 * parameter-name section with paramNameSection, and every multi-byte value appended here goes
 * through appendWord, high byte first. bankData wraps finished records into numbered frames, and
 * loadBank hands such data to a bank.
 */
#include "support/ProgramRecordBuilder.h"

#include "objects/BlockAccess.h"
#include "support/BankBuilder.h"

namespace testutil
{
namespace
{
// Keeps the low eight bits, so -1 is stored as 0xff.
void appendByte (juce::MemoryBlock& block, int value)
{
    const auto b = (juce::uint8) (value & 0xff);
    block.append (&b, 1);
}

// High byte first: 0x0102 becomes 01 02. Bits above the sixteenth are lost.
void appendWord (juce::MemoryBlock& block, int value)
{
    appendByte (block, value >> 8);
    appendByte (block, value);
}

// Always 20 bytes, padded with spaces: "ABC" gives three letters and 17 spaces. The cut at 20
// counts characters while the copy counts UTF-8 bytes; copyFrom clips what would pass the end of
// the block.
juce::MemoryBlock nameField (const juce::String& name)
{
    juce::MemoryBlock field (20);
    field.fillWith (' ');
    const auto text = name.substring (0, 20);
    field.copyFrom (text.toRawUTF8(), 0, (size_t) text.getNumBytesAsUTF8());
    return field;
}
} // namespace

ParamNameEntry::ParamNameEntry (int entryId, int second, const juce::String& text)
    : id (entryId)
    , secondValue (second)
    , name (text.toRawUTF8(), (size_t) text.getNumBytesAsUTF8())
{
}

ParamNameEntry::ParamNameEntry (int entryId, int second, const juce::MemoryBlock& rawName)
    : id (entryId)
    , secondValue (second)
    , name (rawName)
{
}

// Four bytes of head and count, then eight bytes and the name for each entry: one entry with a
// 4-byte name makes 16 bytes. No entries still leave the four-byte header.
juce::MemoryBlock paramNameSection (const std::vector<ParamNameEntry>& entries, int head)
{
    juce::MemoryBlock section;
    appendWord (section, head);
    appendWord (section, (int) entries.size());
    for (const auto& e : entries)
    {
        appendWord (section, 0);
        appendWord (section, e.id);
        appendWord (section, e.secondValue);
        appendWord (section, (int) e.name.getSize());
        section.append (e.name.getData(), e.name.getSize());
    }
    return section;
}

// Four bytes of head and count, then four for each row, so two rows make 12 bytes.
juce::MemoryBlock assignmentSection (const std::vector<AssignmentRow>& rows, int head)
{
    juce::MemoryBlock section;
    appendWord (section, head);
    appendWord (section, (int) rows.size());
    for (const auto& r : rows)
    {
        appendByte (section, r.slot);
        appendByte (section, r.paramId);
        appendByte (section, r.value);
        appendByte (section, r.source);
    }
    return section;
}

// ------------------------------------------------------------------------------------------------

ProgramRecordBuilder::ProgramRecordBuilder (const juce::String& name, int count)
    : fixedPart (249, true)
    , layerCountValue (count)
{
    fixedPart.copyFrom (nameField (name).getData(), 0, 20);
    fixedPart.copyFrom ("PRGab", 20, 5);
    fixedPart.copyFrom ("CMNab", 25, 5);
    layers (count);
    paramNames ({});
    assignments ({});
}

// Rebuilds every layer from scratch, so what layerByte or layerName set before is lost: call this
// first. The given count goes to byte 60 as it is, while the blocks made are limited to 0..32,
// which lets a test state a count that disagrees with the layers present.
ProgramRecordBuilder& ProgramRecordBuilder::layers (int count)
{
    layerCountValue = count;
    writeBlockByte (fixedPart, 60, count);
    layerBlocks.clear();
    for (int k = 0; k < juce::jlimit (0, 32, count); ++k)
    {
        juce::MemoryBlock layer (318, true);
        writeBlockByte (layer, 0, 9);
        const auto name = nameField ("Layer " + juce::String (k + 1));
        // The name fills 290..309 and the text after it 310..317, the end of the 318-byte layer.
        layer.copyFrom (name.getData(), 290, 20);
        layer.copyFrom ("LayerRFU", 310, 8);
        layerBlocks.push_back (layer);
    }
    return *this;
}

ProgramRecordBuilder& ProgramRecordBuilder::byte (int offset, int value)
{
    writeBlockByte (fixedPart, offset, value);
    return *this;
}

ProgramRecordBuilder& ProgramRecordBuilder::word16 (int offset, int value)
{
    writeBlockWord16BE (fixedPart, offset, value);
    return *this;
}

// The layer counts from 0; at() throws std::out_of_range for one that doesn't exist, a negative
// one included.
ProgramRecordBuilder& ProgramRecordBuilder::layerByte (int layer, int offset, int value)
{
    writeBlockByte (layerBlocks.at ((size_t) layer), offset, value);
    return *this;
}

ProgramRecordBuilder& ProgramRecordBuilder::layerName (int layer, const juce::String& name)
{
    layerBlocks.at ((size_t) layer).copyFrom (nameField (name).getData(), 290, 20);
    return *this;
}

ProgramRecordBuilder& ProgramRecordBuilder::paramNames (const std::vector<ParamNameEntry>& entries, int head)
{
    names = paramNameSection (entries, head);
    return *this;
}

ProgramRecordBuilder& ProgramRecordBuilder::assignments (const std::vector<AssignmentRow>& r, int head)
{
    rows = assignmentSection (r, head);
    return *this;
}

ProgramRecordBuilder& ProgramRecordBuilder::rawParamNameSection (const juce::MemoryBlock& section)
{
    copyBlockFrom (names, section);
    return *this;
}

ProgramRecordBuilder& ProgramRecordBuilder::rawAssignmentSection (const juce::MemoryBlock& section)
{
    copyBlockFrom (rows, section);
    return *this;
}

ProgramRecordBuilder& ProgramRecordBuilder::rest (int count, int fill)
{
    restCount = count;
    restFill = fill;
    return *this;
}

// Must follow the same layout as build(): 3 layers give 249 + 954 + 1 = 1204, and 32 layers give
// 249 + 10176 = 10425 with no gap byte. It counts the blocks present, not the stored layer count.
int ProgramRecordBuilder::sectionOffset() const
{
    const auto n = (int) layerBlocks.size();
    return 249 + 318 * n + (n < 32 ? 1 : 0);
}

juce::MemoryBlock ProgramRecordBuilder::build() const
{
    juce::MemoryBlock rec (fixedPart);
    for (const auto& layer : layerBlocks)
        rec.append (layer.getData(), layer.getSize());
    // The gap byte that sectionOffset() counts; without it both sections would start one byte
    // early.
    if (layerBlocks.size() < 32)
        appendByte (rec, 0);
    rec.append (names.getData(), names.getSize());
    rec.append (rows.getData(), rows.getSize());
    for (int k = 0; k < restCount; ++k)
        appendByte (rec, restFill);
    return rec;
}

// ------------------------------------------------------------------------------------------------

FxChainRecordBuilder::FxChainRecordBuilder (const juce::String& name, int pairs)
    : chainName (name)
    , headPairs (pairs)
{
    paramNames ({});
}

// Four words, then the parameters with the values 1, 2, 3 and so on, so each can be told apart
// when read back: 8 + 2 * paramCount bytes.
FxChainRecordBuilder& FxChainRecordBuilder::unit (int fxId, int paramCount)
{
    juce::MemoryBlock u;
    appendWord (u, fxId);
    appendWord (u, 3);
    appendWord (u, 0);
    appendWord (u, paramCount);
    for (int k = 0; k < paramCount; ++k)
        appendWord (u, k + 1);
    units.push_back (u);
    return *this;
}

// Only remembered here and written by build(), where a later link with the same j overwrites an
// earlier one.
FxChainRecordBuilder& FxChainRecordBuilder::link (int j, int a, int b, int c, int d, int e)
{
    links.push_back ({ j, a, b, c, d, e });
    return *this;
}

FxChainRecordBuilder& FxChainRecordBuilder::paramNames (const std::vector<ParamNameEntry>& entries, int head)
{
    names = paramNameSection (entries, head);
    return *this;
}

FxChainRecordBuilder& FxChainRecordBuilder::rawParamNameSection (const juce::MemoryBlock& section)
{
    copyBlockFrom (names, section);
    return *this;
}

FxChainRecordBuilder& FxChainRecordBuilder::unitCountByte (int value)
{
    // A negative value brings back the real number of units; 0 counts as an override.
    unitCountOverride = value;
    return *this;
}

juce::MemoryBlock FxChainRecordBuilder::build() const
{
    auto rec = nameField (chainName);
    appendWord (rec, 0x000a);
    for (int k = 0; k < headPairs; ++k)
    {
        appendWord (rec, 0x0101 + k);
        appendWord (rec, 0x0201 + k);
    }
    appendWord (rec, 0);
    appendWord (rec, 0);
    // The name, one word, the pairs and two zero words lie before the mark: with one pair 20 + 2 +
    // 4 + 4 = 30, which markOffset() has to match.
    const auto mark = (int) rec.getSize();
    juce::MemoryBlock fixed (350, true);
    writeBlockByte (fixed, 0, 20);
    // Fifteen link places of ten bytes each, from 48 to 197. The first two words of each start as
    // 0xffff and the rest as zero, until a link given for that place replaces all five.
    for (int j = 0; j < 15; ++j)
    {
        writeBlockWord16BE (fixed, 48 + 10 * j, 0xffff);
        writeBlockWord16BE (fixed, 50 + 10 * j, 0xffff);
    }
    for (const auto& l : links)
        for (int f = 0; f < 5; ++f)
            writeBlockWord16BE (fixed, 48 + 10 * l[0] + 2 * f, l[(size_t) f + 1]);
    // The last byte of the fixed block; the units follow directly after it.
    writeBlockByte (fixed, 349, unitCountOverride >= 0 ? unitCountOverride : (int) units.size());
    rec.append (fixed.getData(), fixed.getSize());
    jassert (mark == markOffset());
    for (const auto& u : units)
        rec.append (u.getData(), u.getSize());
    rec.append (names.getData(), names.getSize());
    return rec;
}

// ------------------------------------------------------------------------------------------------

juce::MemoryBlock bankData (int typeCode, const std::map<int, juce::MemoryBlock>& records, int lastNumber)
{
    // Numbers without a record get an empty frame, and records numbered outside 1..lastNumber are
    // left out.
    BankBuilder builder (typeCode);
    for (int n = 1; n <= lastNumber; ++n)
    {
        const auto it = records.find (n);
        builder.frame (n, it != records.end() ? it->second : juce::MemoryBlock());
    }
    return builder.build();
}

// Records count from 0 in the vector and from 1 in the bank: three records become numbers 1 to 3,
// with frame 4 empty and 1..3 as the range given to load.
void loadBank (ObjBankCore& bank, int typeCode, const std::vector<juce::MemoryBlock>& records)
{
    std::map<int, juce::MemoryBlock> numbered;
    for (size_t k = 0; k < records.size(); ++k)
        numbered.emplace ((int) k + 1, records[k]);
    bank.load (typeCode, bankData (typeCode, numbered, (int) records.size() + 1), 1, (int) records.size(),
               true);
}
} // namespace testutil
