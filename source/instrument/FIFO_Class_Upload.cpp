/*
 * Builds the messages that write one object to the instrument. An upload is a "new object"
 * message, the data in "load" pieces and a closing "save", joined in one stream with the end of
 * each message noted beside it. Values above 127 are split into groups of seven bits, lowest
 * first, because a data byte inside a sysex message must stay below 128. The delete payload stands
 * apart from the rest: it has no room for the frame in front, and building it changes
 * transferMode.
 */
#include "instrument/FIFO_Class.h"

#include "instrument/MakerProtocol.h"
#include "objects/BlockAccess.h"
#include "objects/ObjectTypes.h"
#include "objects/SysexPacking.h"

namespace
{
// Counted in the object's own bytes: a piece is cut first and packed afterwards.
constexpr int uploadPieceSize = 1024;

// Four bytes of room for the frame, 5A <sub-command> 00, type and number in two groups each,
// lowest first.
juce::MemoryBlock transferHead (int subCommand, int typeCode, int number)
{
    // Two groups hold 14 bits, so 16383 is the highest type or number that travels whole. Number
    // 300 becomes 44, 2, as 2 * 128 + 44.
    const juce::uint8 head[] = { 0x00,
                                 0x00,
                                 0x00,
                                 0x00,
                                 (juce::uint8) maker::messageClass::transfer,
                                 (juce::uint8) subCommand,
                                 0x00,
                                 (juce::uint8) (typeCode % 128),
                                 (juce::uint8) ((typeCode / 128) & 0x7F),
                                 (juce::uint8) (number % 128),
                                 (juce::uint8) ((number / 128) & 0x7F) };
    return { head, sizeof (head) };
}

void appendGroups3 (juce::MemoryBlock& m, int value)
{
    // Three groups hold 21 bits, up to 2097151. The value 20000 becomes 32, 28, 1: 32 + 28 * 128 +
    // 1 * 16384.
    const juce::uint8 g[] = { (juce::uint8) (value % 128), (juce::uint8) ((value % 16384) / 128),
                              (juce::uint8) ((value / 16384) & 0x7F) };
    m.append (g, sizeof (g));
}

void appendF7 (juce::MemoryBlock& m)
{
    // The length of 1 keeps the literal's closing zero out of the message.
    m.append ("\xF7", 1);
}
} // namespace

int FIFO_Class::packedChecksum (const juce::MemoryBlock& packed)
{
    // The sum of the bytes modulo 16384: taking the low 14 bits once at the end gives the same as
    // after every byte, since 16384 divides 2^64.
    juce::uint64 sum = 0;
    const auto* bytes = static_cast<const juce::uint8*> (packed.getData());
    for (size_t i = 0; i < packed.getSize(); ++i)
        sum += bytes[i];
    return (int) (sum & 0x3FFF);
}

juce::MemoryBlock FIFO_Class::nameField18 (const juce::String& name, int typeCode)
{
    const auto text = typeCode == objtype::algorithm ? juce::String ("Alg") : name;
    // The field starts zeroed and at most 16 characters are written, so the last two bytes stay
    // zero and a shorter name is padded with zeros. An algorithm is sent as "Alg" whatever name is
    // given.
    juce::MemoryBlock field (18, true);
    auto* b = static_cast<juce::uint8*> (field.getData());
    for (int i = 0; i < 16 && i < text.length(); ++i)
    {
        // A code above 127 would be a status byte inside the message: it travels as a blank.
        const auto c = (int) text[i];
        b[i] = (juce::uint8) (c > 127 ? 32 : c);
    }
    return field;
}

// The name field has a fixed width, so the message is 33 bytes long for any name: 11 of head, 3 of
// size, 18 of name and the F7.
juce::MemoryBlock FIFO_Class::buildNewMessage (int typeCode, int number, int size, const juce::String& name)
{
    auto m = transferHead (maker::transfer::newObject, typeCode, number);
    appendGroups3 (m, size);
    const auto field = nameField18 (name, typeCode);
    m.append (field.getData(), field.getSize());
    appendF7 (m);
    return m;
}

juce::MemoryBlock FIFO_Class::buildLoadMessage (const juce::MemoryBlock& piece, int offset, int typeCode,
                                                int number)
{
    auto m = transferHead (maker::transfer::load, typeCode, number);
    appendGroups3 (m, offset);
    // Offset and length both count unpacked bytes, while the checksum below is taken over the
    // packed ones.
    appendGroups3 (m, (int) piece.getSize());
    const auto packed = packSysex7to8 (piece, false);
    m.append (packed.getData(), packed.getSize());
    const int sum = packedChecksum (packed);
    // The sum is below 16384, so its upper group fits seven bits without a mask: 1000 is sent as
    // 104, 7.
    const juce::uint8 check[] = { (juce::uint8) (sum % 128), (juce::uint8) (sum / 128), 0xF7 };
    m.append (check, sizeof (check));
    return m;
}

juce::MemoryBlock FIFO_Class::buildSaveMessage (int typeCode, int number)
{
    auto m = transferHead (maker::transfer::save, typeCode, number);
    appendF7 (m);
    return m;
}

juce::MemoryBlock FIFO_Class::buildSaveAsMessage (int typeCode, int number, const juce::String& name)
{
    auto m = transferHead (maker::transfer::saveAs, typeCode, number);
    const auto field = nameField18 (name, typeCode);
    m.append (field.getData(), field.getSize());
    appendF7 (m);
    return m;
}

juce::MemoryBlock FIFO_Class::buildDeletePayload (int typeCode, int number)
{
    // Building the payload already switches the mode, before anything is sent, so call this only
    // when the delete is really to go out.
    transferMode = modeGetDeleted;
    const juce::uint8 payload[] = { (juce::uint8) maker::messageClass::transfer,
                                    (juce::uint8) maker::transfer::deleteObject,
                                    0x00,
                                    (juce::uint8) (typeCode % 128),
                                    (juce::uint8) ((typeCode / 128) & 0x7F),
                                    (juce::uint8) (number % 128),
                                    (juce::uint8) ((number / 128) & 0x7F),
                                    0xF7 };
    return { payload, sizeof (payload) };
}

// Both outputs are emptied first, so object must not be the same block as stream. An object of
// 2500 bytes gives five messages: new, loads at 0, 1024 and 2048 (the last with 452 bytes), and
// save.
void FIFO_Class::buildObjectUpload (const juce::MemoryBlock& object, const juce::String& name, int typeCode,
                                    int number, juce::MemoryBlock& stream, juce::Array<int>& ends)
{
    stream.reset();
    ends.clear();
    const auto add = [&stream, &ends] (const juce::MemoryBlock& m)
    {
        stream.append (m.getData(), m.getSize());
        // Each entry is a running total: a message reaches from the entry before it, or 0 for the
        // first, up to its own.
        ends.add ((int) stream.getSize());
    };

    const int size = (int) object.getSize();
    add (buildNewMessage (typeCode, number, size, name));
    int offset = 0;
    for (; offset + uploadPieceSize <= size; offset += uploadPieceSize)
        add (buildLoadMessage (::copyBlockRange (object, offset, uploadPieceSize), offset, typeCode, number));
    // Sends the rest that fills no whole piece. An object of exactly 1024 bytes has none and gets
    // a single load, while an empty object still gets one load with no data.
    if (offset < size || size == 0)
        add (buildLoadMessage (::copyBlockRange (object, offset, size - offset), offset, typeCode, number));
    add (buildSaveMessage (typeCode, number));
}
