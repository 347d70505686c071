// The receive sequence's tables: what it knows of each type, the refusal reasons and transfer codes
// in words, the range START makes, and the requests it sends.

#include "instrument/BulkReceiveSequence.h"

#include "instrument/MakerProtocol.h"
#include "instrument/WT5Class.h"
#include "objects/ObjectTypes.h"

#include <utility>

namespace
{
// The highest number two 7-bit groups carry, for types without a bank of their own.
constexpr int wireMaxId = 16383;

// Low group first, seven bits each, so that every byte stays below 128: 4097 goes out as 1, 32 (1
// + 32 * 128). The value must lie in 0 to 16383; the mask drops higher bits without notice.
void append2 (juce::MemoryBlock& m, int value)
{
    const juce::uint8 g[] = { (juce::uint8) (value % 128), (juce::uint8) ((value / 128) & 0x7F) };
    m.append (g, sizeof (g));
}

// The same order with a third group for multiples of 16384: 20000 becomes 32, 28, 1. Offsets and
// sizes need it, as they can pass what two groups carry; the limit here is 2097151.
void append3 (juce::MemoryBlock& m, int value)
{
    const juce::uint8 g[] = { (juce::uint8) (value % 128), (juce::uint8) ((value % 16384) / 128),
                              (juce::uint8) ((value / 16384) & 0x7F) };
    m.append (g, sizeof (g));
}

// The four leading zeros are the room the Sender needs for its frame, so they must stay in front.
// The closing F7 is left to the caller, because a "Dump" still adds its offset and size after the
// number.
juce::MemoryBlock transferBody (int subCommand, int type, int number)
{
    const juce::uint8 head[] = {
        0, 0, 0, 0, (juce::uint8) maker::messageClass::transfer, (juce::uint8) subCommand, 0
    };
    juce::MemoryBlock m (head, sizeof (head));
    append2 (m, type);
    append2 (m, number);
    return m;
}

// What the transfer knows of each type: its name (in the words of the receive chooser's buttons
// where it has one), the range a transfer offers, and whether a received object has a bank to go to.
struct TypeFacts
{
    int type;
    const char* name;
    int firstId, lastId;
    bool hasBankEntry;
};

// A type may have a name without a bank, or a bank without a name. With hasBankEntry false,
// received data is neither stored nor counted as skipped; an empty name makes the stall notice
// fall back to the type's number.
const TypeFacts typeFacts[] = {
    { objtype::intonationTable, "Intonation Table", 1, 127, true },
    { objtype::song, "Songs", 1, 8191, true },
    { objtype::keyMap, "Key Maps", 4096, 8191, true },
    { objtype::program, "Programs", 4096, 8191, true },
    { objtype::algorithm, "Algs", 1, 2560, true },
    { objtype::fxPreset, "FX Presets", 0, 0, false },
    { objtype::setup, "Multi", 4096, 8191, true },
    { objtype::fxChain, "FX Chains", 4096, 8191, true },
    { objtype::sample, "Samples", 1, 8191, true },
    { objtype::shiftPattern, "Shift Patterns", 1, 8191, true },
    { objtype::velocityPattern, "Velocity Patterns", 1, 8191, true },
    { objtype::arpeggiator, "", 0, 0, true },
};

// Null for a type without a row; each caller has to turn that into its own neutral answer (0, an
// empty string or false).
const TypeFacts* factsOf (int type)
{
    for (const auto& f : typeFacts)
        if (f.type == type)
            return &f;
    return nullptr;
}

} // namespace

bool BulkReceiveSequence::hasBankEntry (int type)
{
    const auto* f = factsOf (type);
    return f != nullptr && f->hasBankEntry;
}

// Tables

int BulkReceiveSequence::defaultFirstId (int type)
{
    const auto* f = factsOf (type);
    return f != nullptr ? f->firstId : 0;
}

// Only the range on offer: clampRange does not read it, so a Programs range may start below 4096.
int BulkReceiveSequence::defaultLastId (int type)
{
    const auto* f = factsOf (type);
    return f != nullptr ? f->lastId : 0;
}

juce::String BulkReceiveSequence::typeName (int type)
{
    const auto* f = factsOf (type);
    return f != nullptr ? juce::String (f->name) : juce::String();
}

// An empty result means that the reason has no name here; nackReasonWords depends on that to fall
// back to the number, as with 5.
juce::String BulkReceiveSequence::nackReasonName (int reason)
{
    switch (reason)
    {
        case 2:
            return "Nack_bad_checksum";
        case 3:
            return "Nack_bad_type_or_id";
        case 4:
            return "Nack_object_not_found";
        case 6:
            return "Nack_object_not_prepared";
        case 7:
            return "Nack_size_or_offset_bad";
        case 8:
            return "Nack_no_mem_to_process";
        case 9:
            return "Nack_object_being_edited";
        case 10:
            return "Nack_mismatched_type_id";
        default:
            return {};
    }
}

juce::String BulkReceiveSequence::nackReasonWords (int reason)
{
    const auto name = nackReasonName (reason);
    if (name.isEmpty())
        return "reason " + juce::String (reason);
    // "Nack_bad_checksum" becomes "bad checksum". A name without the prefix would come out empty,
    // so new entries need it too.
    return name.fromFirstOccurrenceOf ("Nack_", false, false).replaceCharacter ('_', ' ');
}

// Wire sub commands and FIFO_Class modes share this one switch, so their values must not overlap.
juce::String BulkReceiveSequence::transferCodeName (int code)
{
    switch (code)
    {
        case maker::transfer::dump:
            return "Dump";
        case maker::transfer::load:
            return "Load";
        case maker::transfer::dack:
            return "Dack";
        case maker::transfer::nack:
            return "Nack";
        case maker::transfer::dir:
            return "Dir";
        case maker::transfer::info:
            return "Info";
        case maker::transfer::newObject:
            return "New";
        case maker::transfer::deleteObject:
            return "Delete";
        case maker::transfer::openObject:
            return "Open Object";
        case maker::transfer::save:
            return "Save";
        case maker::transfer::saveAs:
            return "Save As";
        case maker::transfer::dispose:
            return "Dispose";
        case FIFO_Class::modeGetDeleted:
            return "Get Deleted";
        case FIFO_Class::modeGetBankNames:
            return "Get Bank Names";
        case FIFO_Class::modeGetChunk:
            return "Get Chunk";
        case FIFO_Class::modeGetBank:
            return "Get Bank";
        case FIFO_Class::modeGetOne:
            return "Get One";
        case FIFO_Class::modeGetName:
            return "Get Name";
        default:
            return {};
    }
}

// Works in place, in a fixed order: swap, upper limits, lower limit, then the order again.
// Programs 9000 to 5000 become 5000 to 9000 and end as 5000 to 8191.
void BulkReceiveSequence::clampRange (int type, int& first, int& last)
{
    // A range typed backwards (From 50 To 1) means the same numbers: it is taken in order.
    if (last < first)
        std::swap (first, last);
    int firstMax = 0, lastMax = 0;
    if (type == objtype::program || type == objtype::setup)
    {
        firstMax = 8190;
        lastMax = 8191;
    }
    else if (type == objtype::fxChain)
    {
        firstMax = 8191;
        lastMax = 8192;
    }
    else
    {
        // Every other type stays inside the numbers its bank holds (and the wire can carry).
        const int maxId = WT5Class::getMaxId (type);
        firstMax = lastMax = maxId > 0 ? maxId : wireMaxId;
    }
    first = juce::jmin (first, firstMax);
    last = juce::jmin (last, lastMax);
    if (first <= 0)
        first = 1;
    // Raising first to 1 can carry it past last: -5 to 0 becomes 1 to 0 and then 1 to 1, so at
    // least one number is left to ask for.
    if (last < first)
        last = first;
}

// The order here is the order of the transfer. finishType finds the current type with indexOf and
// starts the one after it, so a type listed twice would send the run back to its first place
// without end.
const juce::Array<int>& BulkReceiveSequence::getAllObjectsChain()
{
    static const juce::Array<int> chain{ objtype::program,         objtype::algorithm,
                                         objtype::fxChain,         objtype::setup,
                                         objtype::keyMap,          objtype::sample,
                                         objtype::intonationTable, objtype::shiftPattern,
                                         objtype::velocityPattern, objtype::song };
    return chain;
}

juce::MemoryBlock BulkReceiveSequence::buildOpenObject (int type, int number)
{
    auto m = transferBody (maker::transfer::openObject, type, number);
    // The explicit length of 1 keeps the string's closing zero byte out of the request.
    m.append ("\xF7", 1);
    return m;
}

// offset counts the unpacked bytes assembled so far, and onLoad takes only a piece that returns
// the same offset. An object of 5000 bytes is asked for as 0/2048, 2048/2048 and 4096/904.
juce::MemoryBlock BulkReceiveSequence::buildDump (int type, int number, int offset, int pieceSize)
{
    auto m = transferBody (maker::transfer::dump, type, number);
    append3 (m, offset);
    append3 (m, pieceSize);
    m.append ("\xF7", 1);
    return m;
}
