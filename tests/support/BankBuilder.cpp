/*
 * Builds bank data as text markers around binary records. The constructor derives the marker parts
 * from the type's layout, frame() and raw() append to one growing buffer, and build() adds the
 * bank's head and tail to a copy, so more frames can follow after a build.
 */
#include "support/BankBuilder.h"

#include "objects/ObjBankCore.h"

namespace testutil
{
namespace
{
void appendText (juce::MemoryBlock& block, const juce::String& s)
{
    block.append (s.toRawUTF8(), (size_t) s.length());
}
} // namespace

void BankBuilder::append (const void* data, size_t size)
{
    const auto* p = static_cast<const char*> (data);
    frames.insert (frames.end(), p, p + size);
}

BankBuilder::BankBuilder (int code)
    : typeCode (code)
{
    const auto* layout = ObjBankCore::findTypeLayout (code);
    jassert (layout != nullptr);
    const juce::String marker (layout != nullptr ? layout->startMarker : "Xxxx*Dat*>0000");
    // For a marker such as "Xxxx*Dat*>0000" the stem is "Xxxx*" and the kind "Dat*". Number 7 then
    // starts with "Xxxx*Dat*>0007" and ends with "<Xxxx*Dat*0007".
    stem = marker.substring (0, 5);
    kind = marker.substring (5, 9);
}

juce::String BankBuilder::startMarker (int number) const
{
    return stem + kind + ">" + juce::String (number).paddedLeft ('0', 4);
}

juce::String BankBuilder::endMarker (int number) const
{
    return "<" + stem + kind + juce::String (number).paddedLeft ('0', 4);
}

juce::String BankBuilder::innerStartTag() const
{
    switch (typeCode)
    {
        case 138:
            return "Prog_Dat*>";
        case 155:
            return "Set*-Dat*>";
        case 156:
            return "FX*-*Data>";
        default:
            return {};
    }
}

juce::String BankBuilder::innerEndTag() const
{
    const auto tag = innerStartTag();
    // Moves the bracket to the front: "Prog_Dat*>" becomes "<Prog_Dat*". Types without an inner
    // tag get none at either end.
    return tag.isEmpty() ? juce::String() : "<" + tag.dropLastCharacters (1);
}

BankBuilder& BankBuilder::frame (int number, const juce::MemoryBlock& rec)
{
    // The inner tags sit inside the numbered markers, and an empty record leaves nothing between
    // them.
    for (const auto& part : { startMarker (number), innerStartTag() })
        append (part.toRawUTF8(), (size_t) part.length());
    append (rec.getData(), rec.getSize());
    for (const auto& part : { innerEndTag(), endMarker (number) })
        append (part.toRawUTF8(), (size_t) part.length());
    return *this;
}

BankBuilder& BankBuilder::emptyFrames (int first, int last)
{
    for (int n = first; n <= last; ++n)
        frame (n, {});
    return *this;
}

BankBuilder& BankBuilder::raw (const juce::MemoryBlock& bytes)
{
    append (bytes.getData(), bytes.getSize());
    return *this;
}

juce::MemoryBlock BankBuilder::build() const
{
    juce::MemoryBlock bank;
    appendText (bank, stem + "Bank>");
    bank.append (frames.data(), frames.size());
    appendText (bank, "<" + stem + "Bank");
    return bank;
}

juce::MemoryBlock BankBuilder::record (const juce::String& name, int size, int fillValue)
{
    juce::MemoryBlock rec;
    const auto fill = (juce::uint8) fillValue;
    for (int i = 0; i < size; ++i)
        rec.append (&fill, 1);
    const auto padded = name.paddedRight (' ', 20).substring (0, 20);
    // The copy is limited to the record's size, so a record under 20 bytes holds only the start of
    // the name.
    rec.copyFrom (padded.toRawUTF8(), 0, (size_t) juce::jmin (size, 20));
    return rec;
}
juce::MemoryBlock BankBuilder::cutInside (int typeCode, int last)
{
    const auto bank =
        BankBuilder (typeCode).frame (1, record ("First", 300, 1)).emptyFrames (2, last).build();
    // The tail takes 10 bytes with a five-character stem. The other 20 remove the 14-byte end
    // marker and 6 bytes before it, so type 138 ends in "<Pro".
    return juce::MemoryBlock (bank.getData(), bank.getSize() - 10 - 20);
}
} // namespace testutil
