/*
 * Carries MIDI input from the input thread to the message thread through a ring of bytes. Channel
 * messages are queued directly, while System Exclusive fragments are gathered until their F7 and
 * then queued whole, each message behind a four-byte length. The threads share the ring without a
 * lock: each side advances only its own position, and does so after its copying is finished. A
 * drain stops at the write position it saw at its start.
 */
#include "MIDI_Engine/MidiHandover.h"

namespace
{
// The ring size must be a power of two for the mask to work as a remainder. The smallest is 64,
// and 100 becomes 128.
size_t roundUpToPowerOfTwo (size_t n) noexcept
{
    size_t p = 64;
    while (p < n)
        p <<= 1;
    return p;
}

constexpr size_t headerBytes = 4;
} // namespace

// mask is computed from ring, so ring must stay declared before it in the class.
MidiHandoverQueue::MidiHandoverQueue (size_t capacityBytes)
    : ring (roundUpToPowerOfTwo (capacityBytes))
    , mask (ring.size() - 1)
{
}

// Positions are running byte counts, reduced to an index only here and in copyOut. In a ring of
// 64, ten bytes at position 60 go as four at the end and six at the start.
void MidiHandoverQueue::copyIn (juce::uint64 position, const juce::uint8* data, size_t size) noexcept
{
    const size_t start = (size_t) position & mask;
    const size_t first = juce::jmin (size, ring.size() - start);
    std::memcpy (ring.data() + start, data, first);
    if (first < size)
        std::memcpy (ring.data(), data + first, size - first);
}

void MidiHandoverQueue::copyOut (juce::uint64 position, juce::uint8* data, size_t size) const noexcept
{
    const size_t start = (size_t) position & mask;
    const size_t first = juce::jmin (size, ring.size() - start);
    std::memcpy (data, ring.data() + start, first);
    if (first < size)
        std::memcpy (data + first, ring.data(), size - first);
}

bool MidiHandoverQueue::push (const juce::uint8* data, size_t size) noexcept
{
    const auto write = writePosition.load (std::memory_order_relaxed);
    // Pairs with the release store in popBefore: space counts as free only once the consumer has
    // copied the bytes out.
    const auto read = readPosition.load (std::memory_order_acquire);
    const auto used = (size_t) (write - read);
    // A message may fill the ring exactly, since running counts keep full and empty apart: a ring
    // of 64 takes at most 60 bytes of data. An empty message is refused and counted as dropped
    // too.
    if (size == 0 || size > 0xFFFFFFFFu || used + headerBytes + size > ring.size())
    {
        dropped.fetch_add (1, std::memory_order_relaxed);
        return false;
    }

    const auto size32 = (juce::uint32) size;
    // Low byte first: a size of 300 is stored as 44, 1, 0, 0.
    const juce::uint8 header[headerBytes] = { (juce::uint8) (size32 & 0xFF),
                                              (juce::uint8) ((size32 >> 8) & 0xFF),
                                              (juce::uint8) ((size32 >> 16) & 0xFF),
                                              (juce::uint8) ((size32 >> 24) & 0xFF) };
    copyIn (write, header, headerBytes);
    copyIn (write + headerBytes, data, size);
    // Stored last, with release order, so a consumer that sees the new position also sees the
    // whole message.
    writePosition.store (write + headerBytes + size, std::memory_order_release);
    return true;
}

bool MidiHandoverQueue::isEmpty() const noexcept
{
    return readPosition.load (std::memory_order_relaxed) == writePosition.load (std::memory_order_acquire);
}

bool MidiHandoverQueue::pop (std::vector<juce::uint8>& out)
{
    return popBefore (writePosition.load (std::memory_order_acquire), out);
}

bool MidiHandoverQueue::popBefore (juce::uint64 end, std::vector<juce::uint8>& out)
{
    const auto read = readPosition.load (std::memory_order_relaxed);
    // Positions only grow, so a message at read was written before end exactly when read < end.
    if (read >= end)
        return false;

    juce::uint8 header[headerBytes];
    copyOut (read, header, headerBytes);
    const size_t size = (size_t) header[0] | ((size_t) header[1] << 8) | ((size_t) header[2] << 16) |
                        ((size_t) header[3] << 24);
    // The vector keeps its capacity, so a reused buffer allocates only when a message is larger
    // than those before.
    out.resize (size);
    copyOut (read + headerBytes, out.data(), size);
    // Moving the position any earlier would let the producer overwrite bytes still being copied.
    readPosition.store (read + headerBytes + size, std::memory_order_release);
    return true;
}

//==============================================================================
MidiInputHandover::MidiInputHandover (KeyStates& keyStates, std::function<void()> wakeUp, size_t queueBytes)
    : keys (keyStates)
    , wakeUpMessageThread (std::move (wakeUp))
    , queue (queueBytes)
{
    // Reserved once up to the limit appendSysexBytes keeps, so gathering a message does not
    // allocate on the input thread.
    sysexBuffer.reserve ((size_t) maxSysexSize);
}

void MidiInputHandover::updateKeyStates (const juce::uint8* data, int size) noexcept
{
    const int status = data[0] & 0xF0;
    if (size < 3)
        return;
    const auto note = (size_t) (data[1] & 0x7F);
    // A note-on with velocity 0 is a note-off, and controller 123 releases all notes. The channel
    // is ignored: all 16 share one set of keys.
    if (status == 0x90 && data[2] > 0)
        keys[note].store (1, std::memory_order_relaxed);
    else if (status == 0x80 || status == 0x90)
        keys[note].store (0, std::memory_order_relaxed);
    else if (status == 0xB0 && data[1] == 123)
        for (auto& k : keys)
            k.store (0, std::memory_order_relaxed);
}

void MidiInputHandover::pushMessage (const juce::uint8* data, size_t size)
{
    queue.push (data, size);
    // Runs even when the queue refused the message; push has then counted the loss.
    if (wakeUpMessageThread != nullptr)
        wakeUpMessageThread();
}

void MidiInputHandover::handleIncoming (const juce::MidiMessage& message)
{
    handleIncomingBytes (message.getRawData(), message.getRawDataSize());
}

void MidiInputHandover::handleIncomingBytes (const juce::uint8* data, int size)
{
    if (data == nullptr || size <= 0)
        return;

    if (data[0] >= 0x80 && data[0] < 0xF0)
    {
        // A channel message: never part of a System Exclusive message.
        updateKeyStates (data, size);
        pushMessage (data, (size_t) size);
        return;
    }

    appendSysexBytes (data, size);
}

void MidiInputHandover::appendSysexBytes (const juce::uint8* data, int size)
{
    for (int i = 0; i < size; ++i)
    {
        const auto b = data[i];
        if (b >= 0xF8)
            continue; // real-time bytes may appear anywhere and never belong to the message

        if (b == 0xF0)
        {
            if (!sysexBuffer.empty())
                unfinishedDropped.fetch_add (1, std::memory_order_relaxed);
            // An F0 always starts afresh, even in the middle of a message or while an overlong one
            // is being skipped.
            sysexBuffer.clear();
            discarding = false;
        }
        else if (sysexBuffer.empty() && !discarding)
        {
            continue; // stray byte
        }

        if (discarding)
        {
            if (b == 0xF7)
                discarding = false;
            continue;
        }

        if (sysexBuffer.size() >= (size_t) maxSysexSize)
        {
            overlongDropped.fetch_add (1, std::memory_order_relaxed);
            sysexBuffer.clear();
            // Skipping lasts until the F7 of the overlong message; if this byte is that F7, there
            // is nothing left to skip.
            discarding = b != 0xF7;
            continue;
        }

        sysexBuffer.push_back (b);
        if (b == 0xF7)
        {
            pushMessage (sysexBuffer.data(), sysexBuffer.size());
            sysexBuffer.clear();
        }
    }
}

void MidiInputHandover::handlePartialSysex()
{
    // The device layer hands over the finished message whole later on; a message left
    // unfinished here never gets its end and is dropped.
    if (!sysexBuffer.empty())
    {
        unfinishedDropped.fetch_add (1, std::memory_order_relaxed);
        sysexBuffer.clear();
    }
}

int MidiInputHandover::drain (const std::function<void (const juce::uint8*, int)>& handler)
{
    // This turn's share: what the input had queued when the turn began.
    const auto end = queue.getWritePosition();
    int count = 0;
    while (queue.popBefore (end, drainBuffer))
    {
        ++count;
        // Without a handler the messages are still removed and counted.
        if (handler != nullptr)
            handler (drainBuffer.data(), (int) drainBuffer.size());
    }
    if (!queue.isEmpty() && wakeUpMessageThread != nullptr)
        wakeUpMessageThread();
    return count;
}
