/*
 * Decodes one variable-length big-endian record from a memory block into the object's fields, in a
 * single forward pass. Sections follow one another without an offset table, so where a section
 * starts depends on the counts, modes and types read before it, and a wrong step shifts everything
 * after it. Most cursors rest on the last byte already consumed, which is why fields are read from
 * cursor + 1. Reads past the end give 0, so a truncated record still parses to the end. A new
 * parse overwrites the fields of the previous one.
 */
#include "objects/Multi_V3_Class.h"

#include "objects/BlockAccess.h"

Multi_V3_Class::Multi_V3_Class (juce::pointer_sized_int ownerValue)
    : owner (ownerValue)
{
}

Multi_V3_Class::~Multi_V3_Class() = default;

// The readers take the position first and the block second, the reverse of the BlockAccess
// functions they forward to.
int Multi_V3_Class::readByte (int position, const juce::MemoryBlock& block)
{
    return readBlockByte (block, position);
}

int Multi_V3_Class::readWord16 (int position, const juce::MemoryBlock& block)
{
    return readBlockWord16BE (block, position);
}

int Multi_V3_Class::readWord16Alt (int position, const juce::MemoryBlock& block)
{
    return readWord16 (position, block);
}

int Multi_V3_Class::readLong32 (int position, const juce::MemoryBlock& block)
{
    return readBlockLong32BE (block, position);
}

int Multi_V3_Class::parseZone (int start, const juce::MemoryBlock& block)
{
    const auto size = (int) block.getSize();
    // These shorthands fix the signedness: bytes and 32-bit values are signed, 16-bit values are
    // unsigned.
    const auto b8 = [&block] (int p) { return (juce::int8) readByte (p, block); };
    const auto w16 = [&block] (int p) { return (juce::uint16) readWord16 (p, block); };
    const auto l32 = [&block] (int p) { return (juce::int32) readLong32 (p, block); };

    // Fixed part.
    for (int k = 0; k < 36; ++k)
        fixedBytes[(size_t) k] = (k == 11 || k == 12 || (k >= 21 && k <= 22) || (k >= 27 && k <= 30))
                                     ? juce::int8{}
                                     : b8 (start + k);
    // These four words occupy offsets 11-12, 21-22, 27-28 and 29-30, the places that the loop
    // above leaves at 0 in fixedBytes.
    midiBank = w16 (start + 11);
    transpose = w16 (start + 21);
    velocityScale = w16 (start + 27);
    velocityOffset = w16 (start + 29);

    // Controller entries: full only for mode 0.
    int c = start + 35;
    // The fixed part is 36 bytes, offsets 0 to 35, so c is its last byte and the section's head
    // begins at c + 1.
    controllerSection = c;
    controllerHead = l32 (c + 1);
    controllerCount = l32 (c + 5);
    controllers.clearQuick();
    // The count fills c + 5 to c + 8, so e rests on its last byte and the first entry's id is at e
    // + 1.
    int e = c + 8;
    // The test against size ends the loop when the count promises more entries than the block
    // holds, so a damaged count cannot add entries without limit. A negative count adds none.
    for (int k = 0; k < controllerCount && e < size; ++k)
    {
        ControllerEntry entry;
        entry.id = w16 (e + 1);
        entry.mode = b8 (e + 3);
        if (entry.mode == 0)
        {
            entry.full = true;
            entry.destination = w16 (e + 4);
            entry.long6 = l32 (e + 6);
            entry.long10 = l32 (e + 10);
            entry.scale = w16 (e + 14);
            entry.add = w16 (e + 16);
            for (int i = 0; i < 8; ++i)
            {
                entry.singles[(size_t) i] = b8 (e + 18 + i);
                entry.group[(size_t) i] = b8 (e + 26 + i);
            }
            entry.byte34 = b8 (e + 34);
            entry.word35 = w16 (e + 35);
            for (int i = 0; i < 5; ++i)
                entry.bytes37[(size_t) i] = b8 (e + 37 + i);
            for (int i = 0; i < 6; ++i)
                entry.words42[(size_t) i] = w16 (e + 42 + 2 * i);
            // The last of the six words lies at e + 52 and e + 53, so this step leaves e on the
            // entry's final byte.
            e += 53;
        }
        else
        {
            // A short entry is just the two-byte id and the mode; its other members keep their
            // initial values.
            e += 3;
        }
        controllers.add (entry);
    }

    // Switch entries (short layout: 153 bytes when assigned).
    c = e;
    switchSection = c;
    switchHead = l32 (c + 1);
    switchCount = l32 (c + 5);
    switches.clearQuick();
    e = c + 8;
    for (int k = 0; k < switchCount && e < size; ++k)
    {
        SwitchEntry entry;
        entry.id = w16 (e + 1);
        entry.type = b8 (e + 3);
        entry.mode = b8 (e + 4);
        // The mode is a signed byte, so 0xFF arrives as -1; masking makes the comparison with 0xff
        // work. That mode marks an entry that ends after its four leading bytes.
        if ((entry.mode & 0xff) != 0xff)
        {
            entry.full = true;
            entry.destination = w16 (e + 5);
            entry.long7 = l32 (e + 7);
            entry.long11 = l32 (e + 11);
            entry.word15 = w16 (e + 15);
            entry.long17 = l32 (e + 17);
            entry.long21 = l32 (e + 21);
            for (int i = 0; i < 3; ++i)
            {
                entry.group25[(size_t) i] = b8 (e + 25 + i);
                entry.group49[(size_t) i] = b8 (e + 49 + i);
            }
            for (int i = 0; i < 7; ++i)
                entry.bytes28[(size_t) i] = b8 (e + 28 + i);
            entry.word35 = w16 (e + 35);
            entry.long37 = l32 (e + 37);
            for (int i = 0; i < 8; ++i)
                entry.group41[(size_t) i] = b8 (e + 41 + i);
            entry.byte52 = b8 (e + 52);
            entry.word53 = w16 (e + 53);
            for (int i = 0; i < 5; ++i)
                entry.bytes55[(size_t) i] = b8 (e + 55 + i);
            for (int i = 0; i < 7; ++i)
                entry.words60[(size_t) i] = w16 (e + 60 + 2 * i);
            for (int i = 0; i < 15; ++i)
                entry.longs74[(size_t) i] = l32 (e + 74 + 4 * i);
            for (int i = 0; i < 10; ++i)
                entry.words134[(size_t) i] = w16 (e + 134 + 2 * i);
            // The ten words from e + 134 end at e + 153. Any field added to or removed from this
            // layout must change the step as well.
            e += 153;
        }
        else
        {
            e += 4;
        }
        switches.add (entry);
    }

    // Eight typed entries.
    typedSection = e;
    int t = e;
    for (auto& entry : typed)
    {
        // Each type fills a different subset of the members, so the entry is reset to keep values
        // of an earlier parse from showing through.
        entry = TypedEntry{};
        entry.byte1 = b8 (t + 1);
        entry.byte2 = b8 (t + 2);
        entry.type = l32 (t + 3);
        // Two bytes and the 32-bit type take t + 1 to t + 6, and the payload starts at t + 7. Each
        // step equals the offset of the last payload byte: type 1 ends with a byte at t + 12 and
        // moves t by 12.
        switch (entry.type)
        {
            case 0:
                entry.longs[0] = l32 (t + 7);
                t += 10;
                break;
            case 1:
                entry.longs[0] = l32 (t + 7);
                entry.bytes[0] = b8 (t + 11);
                entry.bytes[1] = b8 (t + 12);
                t += 12;
                break;
            case 2:
                entry.word7 = w16 (t + 7);
                entry.longs[0] = l32 (t + 9);
                for (int i = 0; i < 8; ++i)
                    entry.bytes[(size_t) i] = b8 (t + 13 + i);
                entry.bytes[8] = b8 (t + 21);
                t += 21;
                break;
            case 3:
                entry.longs[0] = l32 (t + 7);
                entry.bytes[0] = b8 (t + 11);
                entry.bytes[1] = b8 (t + 12);
                entry.longs[1] = l32 (t + 13);
                entry.longs[2] = l32 (t + 17);
                entry.longs[3] = l32 (t + 21);
                entry.bytes[2] = b8 (t + 25);
                entry.longs[4] = l32 (t + 26);
                entry.longs[5] = l32 (t + 30);
                entry.longs[6] = l32 (t + 34);
                entry.bytes[3] = b8 (t + 38);
                entry.bytes[4] = b8 (t + 39);
                t += 39;
                break;
            case 4:
                for (int i = 0; i < 3; ++i)
                    entry.bytes[(size_t) i] = b8 (t + 7 + i);
                t += 9;
                break;
            default:
                // An unlisted type is taken to have no payload, so just its six leading bytes are
                // passed over.
                t += 6;
                break;
        }
    }

    // The four bytes before the arpeggiator block, then its head.
    for (int i = 0; i < 4; ++i)
        arpLead[(size_t) i] = b8 (t + 1 + i);
    // d is the last of the four lead bytes; the block behind it runs from d + 1 to d + 46, where
    // the chunk cursor then starts.
    const int d = t + 4;
    arpPosition = d;
    arpWord1 = w16 (d + 1);
    for (int i = 0; i < 8; ++i)
        arpBytes3[(size_t) i] = b8 (d + 3 + i);
    for (int i = 0; i < 3; ++i)
        arpWords11[(size_t) i] = w16 (d + 11 + 2 * i);
    arpWords11[3] = (juce::uint16) readWord16Alt (d + 17, block);
    for (int i = 0; i < 7; ++i)
        arpBytes19[(size_t) i] = b8 (d + 19 + i);
    for (int i = 0; i < 3; ++i)
        arpWords26[(size_t) i] = w16 (d + 26 + 2 * i);
    arpByte32 = b8 (d + 32);
    for (int i = 0; i < 7; ++i)
        arpWords33[(size_t) i] = w16 (d + 33 + 2 * i);

    // Four chunks; a chunk with any flag but 0 carries a count and that many bytes.
    int x = d + 46;
    for (auto& chunk : chunks)
    {
        chunk.byte1 = b8 (x + 1);
        chunk.byte2 = b8 (x + 2);
        chunk.flag = b8 (x + 3);
        chunk.byte4 = b8 (x + 4);
        chunk.countOrValue = w16 (x + 5);
        chunk.data.clearQuick();
        if (chunk.flag != 0)
        {
            const int count = chunk.countOrValue;
            // Copies just the bytes that exist. With size 100, x = 90 and a count of 10, the data
            // would start at 97, so 3 bytes are kept.
            const int inside = juce::jlimit (0, count, size - (x + 7));
            chunk.data.ensureStorageAllocated (inside);
            for (int i = 0; i < inside; ++i)
                chunk.data.add (b8 (x + 7 + i));
            // The step uses the stated count and not the number of bytes copied, so the cursor
            // follows the layout even when the data is cut short.
            x += 6 + count;
        }
        else
        {
            // With flag 0 the word at x + 5 is a plain value and no data follows it, so it must
            // not be added to the step.
            x += 6;
        }
    }

    // Riff block.
    const int r = x;
    riffPosition = r;
    for (int i = 0; i < 3; ++i)
        riffBytes1[(size_t) i] = b8 (r + 1 + i);
    riffLong4 = l32 (r + 4);
    for (int i = 0; i < 12; ++i)
        riffBytes8[(size_t) i] = b8 (r + 8 + i);
    riffLong20 = l32 (r + 20);
    riffByte24 = b8 (r + 24);
    riffLong25 = l32 (r + 25);
    riffLong29 = l32 (r + 29);
    riffByte33 = b8 (r + 33);
    riffByte34 = b8 (r + 34);
    riffLong35 = l32 (r + 35);
    riffLong39 = l32 (r + 39);
    riffByte43 = b8 (r + 43);
    riffByte44 = b8 (r + 44);

    // Program part and final list.
    programAssign = w16 (r + 45);
    for (int i = 0; i < 3; ++i)
        programBytes47[(size_t) i] = b8 (r + 47 + i);
    programWord50 = w16 (r + 50);
    // Unlike the earlier section cursors, l is the first byte of its count, so the count is read
    // at l itself and e = l + 1 is its last byte.
    const int l = r + 52;
    finalList = l;
    finalCount = w16 (l);
    finalEntries.clearQuick();
    e = l + 1;
    for (int k = 0; k < finalCount; ++k)
    {
        // Entries that start beyond the block are not stored, but e still moves 4 bytes for each
        // one counted, which keeps the closing word and the result where the count puts them. The
        // count is read as 16 bits, which bounds the loop.
        if (e < size)
            finalEntries.add ({ w16 (e + 1), b8 (e + 3), b8 (e + 4) });
        e += 4;
    }
    finalWord = w16 (e + 1);
    // The result is the position of the last byte of the closing word, not the one after it. With
    // l = 200 and 3 entries, e goes from 201 to 213, the word is at 214 and 215 is returned. For a
    // truncated record it can lie beyond the block.
    return e + 2;
}
