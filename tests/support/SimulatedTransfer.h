#pragma once

#include "instrument/MakerProtocol.h"
#include "support/SimulatedInstrument.h"

#include <map>
#include <set>

namespace testutil
{
// The simulated instrument with the object transfer side: banks of its own (type, number -> name and
// data), "Open Object" answered by "Info" or by "Nack", "Dump" answered by "Load" pieces with their
// checksum, and the multi info of a setup answered for its stored request. Faults are injected by a
// tamper function that sees each request with the answers the instrument would give and returns
// what is sent instead (nothing, late, twice, changed, or other answers around them).
//
// The "Nack" carries its reason at byte 7, then type and number as the other sub-commands do.
class SimulatedTransfer : public SimulatedInstrument
{
public:
    struct StoredObject
    {
        juce::String name;
        Bytes data;
    };

    explicit SimulatedTransfer (VirtualMidiDevices& devices, const juce::String& name = "QJ7 Sim");

    void setObject (int type, int number, const juce::String& name, const Bytes& data);
    void removeObject (int type, int number);
    // The reason of the "Nack" for numbers the instrument does not hold (3 unless set).
    void setMissingReason (int reason);
    // A "Nack" with this reason for one object, held or not.
    void setNackFor (int type, int number, int reason);
    void setMultiInfo (int setup, const Bytes& data);
    // The write command (the object-name message of a program or a setup slot): for a type given
    // here (objtype::program, objtype::setup) the instrument stores `stored`, its edit buffer's data, in the
    // slot under the name the command carries. For any other type it ignores the command and the
    // slot keeps what it held, as an instrument whose memory is protected does.
    void keepWrites (int type, const Bytes& stored);
    void ignoreWrites (int type);

    using Tamper = std::function<std::vector<Bytes> (const Bytes& request, std::vector<Bytes> answers)>;
    void setTamper (Tamper tamper);

    // Messages, F0 07 46 08 00 5A ... F7, as the instrument sends them.
    static Bytes info (int type, int number, int size, const juce::String& name);
    static Bytes load (int type, int number, int offset, const Bytes& piece);
    // A Load with a size field that need not match its data, and a checksum added to the right one.
    static Bytes loadWith (int type, int number, int offset, int sizeField, const Bytes& piece,
                           int checksumDelta);
    static Bytes nack (int type, int number, int reason);
    static Bytes multiInfoAnswer (int setup, const Bytes& data);

    static int checksumOf (const Bytes& packed);
    static Bytes pack (const Bytes& data);
    // A record's data after its 20 name bytes: what the instrument keeps apart from the name (the
    // data setObject and keepWrites take).
    static Bytes dataAfterName (const juce::MemoryBlock& record);

    // Requests the system sends, as seen by the instrument.
    static bool isOpenObject (const Bytes& m) { return m.size() >= 13 && m[5] == 0x5A && m[6] == 0x20; }
    static bool isDump (const Bytes& m) { return m.size() >= 19 && m[5] == 0x5A && m[6] == 0x00; }
    static bool isMultiInfoRequest (const Bytes& m)
    {
        return m.size() == 13 && m[5] == 11 && m[8] == 32 && m[9] == 51;
    }
    static int typeOf (const Bytes& m) { return m[8] + 128 * m[9]; }
    static int numberOf (const Bytes& m) { return m[10] + 128 * m[11]; }
    static int dumpOffset (const Bytes& m) { return m[12] + 128 * m[13] + 16384 * m[14]; }
    static int dumpSize (const Bytes& m) { return m[15] + 128 * m[16] + 16384 * m[17]; }
    static int requestNumber (const Bytes& m) { return m[6] * 128 + m[7]; }
    // F0 07 46 08 00 <class> <number> <selector> 00 00 11 <16 name bytes> 00 00 F7: the program
    // class names a program slot, the setup class a setup slot.
    static bool isWriteCommand (const Bytes& m)
    {
        return m.size() == 31 &&
               (m[5] == maker::messageClass::program || m[5] == maker::messageClass::setup) && m[11] == 0x11;
    }
    static juce::String writtenName (const Bytes& m)
    {
        return juce::String (juce::CharPointer_ASCII ((const char*) m.data() + 12), 16);
    }

    // The transfer requests received so far (Open Object, Dump, multi info requests), in order.
    std::vector<Bytes> getTransferRequests() const;

protected:
    void handleMakerMessage (const Bytes& message) override;

private:
    std::vector<Bytes> answersFor (const Bytes& message);

    mutable std::mutex transferLock;
    std::map<std::pair<int, int>, StoredObject> objects;
    std::map<std::pair<int, int>, int> nackFor;
    std::map<int, Bytes> multiInfos;
    std::map<int, Bytes> keptWrites; // by type
    int missingReason = 3;
    Tamper tamper;
    std::vector<Bytes> requests;
};
} // namespace testutil
