#pragma once

// Pieces the bank benchmarks share: a data folder of their own, banks built in the cache file
// format, and a stand-in instrument that answers a receive at once.
#include "instrument/BankFraming.h"
#include "instrument/FIFO_Class.h"
#include "library/FileMan.h"
#include "objects/SysexPacking.h"

#include <deque>
#include <map>
#include <tuple>

namespace bench
{
// Points the data folder at a fresh temporary folder for its life.
struct DataFolder
{
    DataFolder()
    {
        folder.getFile().createDirectory();
        FileMan::setBaseFolderOverride (folder.getFile());
    }
    ~DataFolder()
    {
        FileMan::setBaseFolderOverride (juce::File());
        folder.getFile().deleteRecursively();
    }
    juce::TemporaryFile folder;
};

inline juce::MemoryBlock patternBytes (int size, int seed)
{
    juce::MemoryBlock data ((size_t) juce::jmax (0, size));
    auto* p = static_cast<juce::uint8*> (data.getData());
    for (int i = 0; i < size; ++i)
        p[i] = (juce::uint8) ((i * 7 + seed) & 0xFF);
    return data;
}

// A record as a bank holds a received object: 20 name bytes, then the data.
inline juce::MemoryBlock namedRecord (const char* name, const juce::MemoryBlock& data)
{
    juce::MemoryBlock record (20);
    record.fillWith (' ');
    record.copyFrom (name, 0, juce::jmin ((size_t) 20, std::strlen (name)));
    record.append (data.getData(), data.getSize());
    return record;
}

// Answers every request of a receive of programs first..last from answers built beforehand, so the
// time measured is the system's: parsing the answers, checking and unpacking the pieces, storing
// into the bank and building the next request.
class StandInInstrument
{
public:
    StandInInstrument (int typeCode, int first, int last, int dataSize)
        : type (typeCode)
    {
        for (int n = first; n <= last; ++n)
        {
            const auto data = patternBytes (dataSize, n);
            auto info = head (5, n);
            add3 (info, dataSize);
            info.append ("\0Grand Piano         \xF7", 22);
            answers[{ 0x20, n, 0 }] = info;

            for (int offset = 0; offset < dataSize; offset += 2048)
            {
                const int size = juce::jmin (2048, dataSize - offset);
                auto load = head (1, n);
                add3 (load, offset);
                add3 (load, size);
                const auto packed = packSysex7to8 (
                    juce::MemoryBlock (static_cast<const char*> (data.getData()) + offset, (size_t) size),
                    false);
                payloadBytes += (int) packed.getSize();
                load.append (packed.getData(), packed.getSize());
                const int sum = FIFO_Class::packedChecksum (packed);
                const juce::uint8 tail[] = { (juce::uint8) (sum % 128), (juce::uint8) (sum / 128), 0xF7 };
                load.append (tail, 3);
                answers[{ 0x00, n, offset }] = load;
            }
        }
    }

    // A request body as the sender gets it.
    void request (const juce::MemoryBlock& body)
    {
        const auto* b = static_cast<const juce::uint8*> (body.getData());
        bytesOut += (double) body.getSize() + 1;
        ++roundTrips;
        const int sub = b[5];
        const int number = b[9] + 128 * b[10];
        const int offset = sub == 0 ? b[11] + 128 * b[12] + 16384 * b[13] : 0;
        const auto it = answers.find ({ sub, number, offset });
        if (it != answers.end())
        {
            pending.push_back (it->second);
            bytesIn += (double) it->second.getSize();
        }
    }

    // Hands every answer on its way to the transfer state, as the hub does (without the F0).
    template <typename Handle> void deliver (FIFO_Class& fifo, Handle&& handle)
    {
        while (!pending.empty())
        {
            const auto answer = std::move (pending.front());
            pending.pop_front();
            fifo.storeTransferReply (
                juce::MemoryBlock (static_cast<const char*> (answer.getData()) + 1, answer.getSize() - 1));
            for (const auto& a : fifo.takeTransferReplies())
                handle (a);
        }
    }

    // What went over the wire, for the figures per object.
    int payloadBytes = 0;
    double bytesOut = 0, bytesIn = 0, roundTrips = 0;

private:
    juce::MemoryBlock head (int sub, int number) const
    {
        const juce::uint8 h[] = { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x5A, (juce::uint8) sub, 0x00 };
        juce::MemoryBlock m (h, sizeof (h));
        add2 (m, type);
        add2 (m, number);
        return m;
    }
    static void add2 (juce::MemoryBlock& m, int v)
    {
        const juce::uint8 g[] = { (juce::uint8) (v % 128), (juce::uint8) (v / 128) };
        m.append (g, 2);
    }
    static void add3 (juce::MemoryBlock& m, int v)
    {
        const juce::uint8 g[] = { (juce::uint8) (v % 128), (juce::uint8) ((v / 128) % 128),
                                  (juce::uint8) (v / 16384) };
        m.append (g, 3);
    }

    int type;
    std::map<std::tuple<int, int, int>, juce::MemoryBlock> answers;
    std::deque<juce::MemoryBlock> pending;
};
} // namespace bench
