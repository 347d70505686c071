/*
 * Plays the instrument's side of the object transfer from banks held in memory. A message enters
 * at handleMakerMessage, which stores the slot of a write command, passes transfer requests to
 * answersFor and leaves the rest to the base class. The answers go through the tamper function, if
 * one is set, before reply sends them. transferLock guards the banks, the fault settings and the
 * request log, and is released before the tamper function runs or an answer is sent.
 */
#include "support/SimulatedTransfer.h"

#include "instrument/MakerProtocol.h"
#include "objects/ObjectTypes.h"
#include "objects/SysexPacking.h"

namespace testutil
{
namespace
{
// Writes the low seven bits first, as typeOf and numberOf read them: 300 becomes 44, 2. Bits above
// the fourteenth are lost, so 16384 is written as 0.
void add2 (Bytes& m, int v)
{
    m.push_back ((juce::uint8) (v % 128));
    m.push_back ((juce::uint8) ((v / 128) & 0x7F));
}

void add3 (Bytes& m, int v)
{
    m.push_back ((juce::uint8) (v % 128));
    m.push_back ((juce::uint8) ((v / 128) % 128));
    m.push_back ((juce::uint8) ((v / 16384) & 0x7F));
}

// Gives twelve bytes, with the type at 8 and the number at 10, and no closing F7: the caller
// appends its own fields and then the end byte.
Bytes head (int sub, int type, int number)
{
    Bytes m{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x5A, (juce::uint8) sub, 0x00 };
    add2 (m, type);
    add2 (m, number);
    return m;
}
} // namespace

SimulatedTransfer::SimulatedTransfer (VirtualMidiDevices& d, const juce::String& name)
    : SimulatedInstrument (d, name)
{
}

void SimulatedTransfer::setObject (int type, int number, const juce::String& name, const Bytes& data)
{
    const std::lock_guard<std::mutex> sl (transferLock);
    objects[{ type, number }] = { name, data };
}

void SimulatedTransfer::removeObject (int type, int number)
{
    const std::lock_guard<std::mutex> sl (transferLock);
    objects.erase ({ type, number });
}

void SimulatedTransfer::setMissingReason (int reason)
{
    const std::lock_guard<std::mutex> sl (transferLock);
    missingReason = reason;
}

void SimulatedTransfer::setNackFor (int type, int number, int reason)
{
    const std::lock_guard<std::mutex> sl (transferLock);
    nackFor[{ type, number }] = reason;
}

void SimulatedTransfer::setMultiInfo (int setup, const Bytes& data)
{
    const std::lock_guard<std::mutex> sl (transferLock);
    multiInfos[setup] = data;
}

// The data is fixed here and not at the write: each later write command of this type stores these
// same bytes, whatever its slot.
void SimulatedTransfer::keepWrites (int type, const Bytes& stored)
{
    const std::lock_guard<std::mutex> sl (transferLock);
    keptWrites[type] = stored;
}

void SimulatedTransfer::ignoreWrites (int type)
{
    const std::lock_guard<std::mutex> sl (transferLock);
    keptWrites.erase (type);
}

void SimulatedTransfer::setTamper (Tamper t)
{
    const std::lock_guard<std::mutex> sl (transferLock);
    tamper = std::move (t);
}

std::vector<Bytes> SimulatedTransfer::getTransferRequests() const
{
    const std::lock_guard<std::mutex> sl (transferLock);
    return requests;
}

Bytes SimulatedTransfer::dataAfterName (const juce::MemoryBlock& record)
{
    constexpr size_t nameBytes = 20;
    const auto* p = static_cast<const juce::uint8*> (record.getData());
    return record.getSize() > nameBytes ? Bytes (p + nameBytes, p + record.getSize()) : Bytes();
}

Bytes SimulatedTransfer::pack (const Bytes& data)
{
    const auto packed = packSysex7to8 (juce::MemoryBlock (data.data(), data.size()), false);
    const auto* p = static_cast<const juce::uint8*> (packed.getData());
    return Bytes (p, p + packed.getSize());
}

// Sums the packed bytes, not the raw ones, and wraps so that the result fits two 7-bit bytes: 200
// bytes of 127 make 25400, which leaves 9016.
int SimulatedTransfer::checksumOf (const Bytes& packed)
{
    int sum = 0;
    for (auto b : packed)
        sum += b;
    return sum % 16384;
}

Bytes SimulatedTransfer::info (int type, int number, int size, const juce::String& name)
{
    auto m = head (5, type, number);
    add3 (m, size);
    m.push_back (0x00);
    // The name field has a fixed width, so a longer name is cut and a shorter one filled with
    // spaces. The mask keeps each character below 0x80, out of the range of MIDI status bytes.
    for (int i = 0; i < 20; ++i)
        m.push_back ((juce::uint8) (i < name.length() ? (name[i] & 0x7F) : ' '));
    m.push_back (0xF7);
    return m;
}

Bytes SimulatedTransfer::loadWith (int type, int number, int offset, int sizeField, const Bytes& piece,
                                   int checksumDelta)
{
    auto m = head (1, type, number);
    add3 (m, offset);
    add3 (m, sizeField);
    const auto packed = pack (piece);
    m.insert (m.end(), packed.begin(), packed.end());
    // The delta can carry the sum past 16383, so it is wrapped again: 16383 with a delta of 1 goes
    // out as 0.
    const int sum = (checksumOf (packed) + checksumDelta) % 16384;
    m.push_back ((juce::uint8) (sum % 128));
    m.push_back ((juce::uint8) (sum / 128));
    m.push_back (0xF7);
    return m;
}

Bytes SimulatedTransfer::load (int type, int number, int offset, const Bytes& piece)
{
    return loadWith (type, number, offset, (int) piece.size(), piece, 0);
}

Bytes SimulatedTransfer::nack (int type, int number, int reason)
{
    Bytes m{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x5A, 0x03, (juce::uint8) reason };
    add2 (m, type);
    add2 (m, number);
    m.push_back (0xF7);
    return m;
}

// The setup number has its high part first, unlike add2, to match requestNumber: setup 200 is sent
// as 1, 72.
Bytes SimulatedTransfer::multiInfoAnswer (int setup, const Bytes& data)
{
    Bytes m{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x0B, (juce::uint8) (setup / 128), (juce::uint8) (setup % 128),
             0x20, 0x33, 0x00, 0x01 };
    const auto packed = pack (data);
    m.insert (m.end(), packed.begin(), packed.end());
    m.push_back (0xF7);
    return m;
}

std::vector<Bytes> SimulatedTransfer::answersFor (const Bytes& m)
{
    const std::lock_guard<std::mutex> sl (transferLock);
    if (isOpenObject (m))
    {
        const auto key = std::make_pair (typeOf (m), numberOf (m));
        requests.push_back (m);
        // Looked up before the bank, so an object that is held can be refused too. A Dump does not
        // look here and is still answered from the bank.
        if (auto it = nackFor.find (key); it != nackFor.end())
            return { nack (key.first, key.second, it->second) };
        auto it = objects.find (key);
        if (it == objects.end())
            return { nack (key.first, key.second, missingReason) };
        return { info (key.first, key.second, (int) it->second.data.size(), it->second.name) };
    }
    if (isDump (m))
    {
        requests.push_back (m);
        const auto key = std::make_pair (typeOf (m), numberOf (m));
        auto it = objects.find (key);
        if (it == objects.end())
            return { nack (key.first, key.second, 4) };
        const auto& data = it->second.data;
        const int offset = dumpOffset (m);
        const int size = dumpSize (m);
        // A piece may end exactly where the data ends: with 100 bytes held, offset 90 and size 10
        // are served, while size 11 is refused with reason 7.
        if (offset < 0 || size < 0 || (size_t) (offset + size) > data.size())
            return { nack (key.first, key.second, 7) };
        const Bytes piece (data.begin() + offset, data.begin() + offset + size);
        return { load (key.first, key.second, offset, piece) };
    }
    if (isMultiInfoRequest (m))
    {
        requests.push_back (m);
        const int setup = requestNumber (m);
        auto it = multiInfos.find (setup);
        // A setup that was never set is answered with 24 zero bytes, not with a refusal.
        return { multiInfoAnswer (setup, it != multiInfos.end() ? it->second : Bytes (24, 0)) };
    }
    return {};
}

void SimulatedTransfer::handleMakerMessage (const Bytes& message)
{
    // Storing does not end the handling: the message goes on to the checks below, and the base
    // class gets it as well when it is no transfer request. The lock ends with this block, because
    // answersFor takes the same non-recursive mutex.
    if (isWriteCommand (message))
    {
        const int type = message[5] == maker::messageClass::program ? objtype::program : objtype::setup;
        const std::lock_guard<std::mutex> sl (transferLock);
        if (auto it = keptWrites.find (type); it != keptWrites.end())
            objects[{ type, requestNumber (message) }] = { writtenName (message), it->second };
    }
    if (!(isOpenObject (message) || isDump (message) || isMultiInfoRequest (message)))
    {
        SimulatedInstrument::handleMakerMessage (message);
        return;
    }
    auto answers = answersFor (message);
    Tamper t;
    {
        const std::lock_guard<std::mutex> sl (transferLock);
        // The function is copied so that it can run without the lock: it may then call setObject
        // or getTransferRequests itself without blocking on transferLock.
        t = tamper;
    }
    if (t != nullptr)
        answers = t (message, std::move (answers));
    for (auto& a : answers)
        reply (a);
}
} // namespace testutil
