#include "instrument/WT5Class.h"

#include "instrument/BankFraming.h"
#include "instrument/MakerProtocol.h"
#include "library/Factory_QJ7_Banks.h"
#include "library/Factory_QJ7_FXC_Banks.h"
#include "library/Factory_QJ7_InfoM_Banks.h"
#include "library/Factory_QJ7_Multi_Banks.h"
#include "library/Factory_QJ7_Prog_Banks.h"
#include "library/FileMan.h"
#include "objects/BlockAccess.h"
#include "objects/ObjectTypes.h"
#include "objects/SysexPacking.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace
{
struct BankFile
{
    int typeCode;
    const char* fileName;
    int maxId;
};

// The banks that have a cache file, with the highest object number each holds.
const BankFile bankFiles[] = {
    { objtype::program, "QJ7_Program Data.dat", 8191 },
    { objtype::setup, "QJ7_Multi Data.dat", 8191 },
    { objtype::fxChain, "QJ7_FX Chain Data.dat", 8192 },
    { objtype::multiInfo, "QJ7_Multi Info Data.dat", 8192 },
    { objtype::song, "QJ7_Song_Data.dat", 8191 },
    { objtype::keyMap, "QJ7_KeyMap_Data.dat", 8192 },
    { objtype::algorithm, "QJ7_Alg Data.dat", 2560 },
    { objtype::intonationTable, "QJ7_Pat_Int_Data.dat", 127 },
    { objtype::shiftPattern, "QJ7_Pat_Shift_Data.dat", 8191 },
    { objtype::velocityPattern, "QJ7_Pat_Vel_Data.dat", 8191 },
    { objtype::arpeggiator, "QJ7_Arp_Data.dat", 8191 },
};

// Banks that begin empty and are filled only by receiving: samples have no cache file, and their
// highest object number is taken to be that of the song bank.
constexpr int sampleMaxId = 8191;
constexpr int receiveOnlyTypes[] = { objtype::song, objtype::algorithm, objtype::sample };

const BankFile* findBankFile (int typeCode)
{
    for (const auto& f : bankFiles)
        if (f.typeCode == typeCode)
            return &f;
    return nullptr;
}

juce::MemoryBlock blockFrom (const char* data, int size)
{
    if (data == nullptr || size <= 0)
        return {};
    return juce::MemoryBlock (data, (size_t) size);
}

int byteAt (const juce::MemoryBlock& block, int index)
{
    if (index < 0 || (size_t) index >= block.getSize())
        return 0;
    return static_cast<const juce::uint8*> (block.getData())[index];
}

bool holdsAnyObject (const ObjBankCore& core)
{
    for (int n = 1; n < core.getCount(); ++n)
        if (core.getSize (n) > 0)
            return true;
    return false;
}

// The whole file in one block of its size, read straight into it (empty when it can not be read
// whole or is too large for a bank's offsets).
juce::MemoryBlock readWholeFile (const juce::File& file)
{
    juce::FileInputStream in (file);
    const auto size = in.openedOk() ? in.getTotalLength() : 0;
    if (size <= 0 || size > std::numeric_limits<int>::max())
        return {};
    juce::MemoryBlock block ((size_t) size);
    if (in.read (block.getData(), (int) size) != (int) size)
        return {};
    return block;
}

bool isReceiveOnly (int typeCode)
{
    return std::find (std::begin (receiveOnlyTypes), std::end (receiveOnlyTypes), typeCode) !=
           std::end (receiveOnlyTypes);
}

// Where the record of a number whose frame the core found ends. With the next number's frame found,
// that frame's start; otherwise the last end marker of its own number before windowEnd, the start of
// the next frame that was found (or -1 when there is none, and the record is taken as empty).
int recordEnd (const ObjBankCore& core, const BankFraming::Tags& tags, int number, int windowEnd)
{
    const auto start = core.getRawOffset (number);
    if (core.getRawOffset (number + 1) > 0)
        return start + core.getSize (number);

    char endMarker[15];
    std::snprintf (endMarker, sizeof (endMarker), "<%s%04d", tags.recordTag, number);
    const auto* data = static_cast<const char*> (core.allData.getData());
    const std::string_view window (data + start, (size_t) juce::jmax (0, windowEnd - start));
    const auto found = window.rfind (endMarker);
    const size_t innerLength = tags.innerTag != nullptr ? 10 : 0;
    if (found == std::string_view::npos || found < innerLength)
        return -1;
    return start + (int) (found - innerLength);
}

// Gives every number from 1 to the highest one, and the one after it, a frame, keeping the records
// that were found; a received object can then always be stored. Banks that already have every frame
// are left as they are. Each record's end is found where it lies, and the windows searched for the
// end markers of records without a next frame never overlap, so this reads the bank once.
void completeFrames (ObjBankCore& core, int typeCode, int maxId)
{
    const auto* tags = BankFraming::findTags (typeCode);
    if (tags == nullptr)
        return;
    bool complete = true;
    for (int n = 1; n <= maxId + 1 && complete; ++n)
        complete = core.getRawOffset (n) > 0;
    if (complete)
        return;

    // The start of the frame of the next number found above each number (the data's end above the
    // last one).
    const int headLength = BankFraming::recordStartInFrame (*tags);
    std::vector<int> windowEnd ((size_t) maxId + 3, (int) core.allData.getSize());
    for (int n = maxId + 1; n >= 1; --n)
    {
        const auto next = core.getRawOffset (n + 1);
        windowEnd[(size_t) n] = next > 0 ? next - headLength : windowEnd[(size_t) n + 1];
    }

    const auto* data = static_cast<const char*> (core.allData.getData());
    juce::Array<int> recordStarts;
    auto rebuilt = BankFraming::buildBank (
        typeCode, 1, maxId + 1,
        [&] (int n)
        {
            const auto start = core.getRawOffset (n);
            if (start <= 0)
                return juce::MemoryBlock();
            const auto end = recordEnd (core, *tags, n, windowEnd[(size_t) n]);
            return end < start ? juce::MemoryBlock()
                               : juce::MemoryBlock (data + start, (size_t) (end - start));
        },
        recordStarts, core.allData.getSize() + (size_t) (maxId + 1) * 48);
    core.takeFramedBank (typeCode, std::move (rebuilt), std::move (recordStarts));
}

// The highest number whose frame the core found (0 for none).
int highestFramed (const ObjBankCore& core)
{
    int highest = core.getCount();
    while (highest > 0 && core.getRawOffset (highest) <= 0)
        --highest;
    return highest;
}

// True when rest is the start of a frame's head cut off before the head's end: the record tag,
// ">", the four digits of a number and, where the type has one, the inner tag with ">". A file cut
// there ends inside that frame; the core finds no frame in it.
bool isCutFrameHead (std::string_view rest, const BankFraming::Tags& tags)
{
    const std::string head = std::string (tags.recordTag) + ">0000" +
                             (tags.innerTag != nullptr ? std::string (tags.innerTag) + ">" : std::string());
    constexpr size_t digitsStart = 10, digitsEnd = 14;
    if (rest.empty() || rest.size() >= head.size())
        return false;
    for (size_t k = 0; k < rest.size(); ++k)
    {
        const bool digit = k >= digitsStart && k < digitsEnd;
        if (digit ? (rest[k] < '0' || rest[k] > '9') : rest[k] != head[k])
            return false;
    }
    return true;
}

// Where the frames a file holds end: after the end marker of the highest number found, or after
// frames of numbers above the bank's range that follow it (the factory intonation tables have such),
// at the "<" of the bank's end. -1 when the highest frame has no end marker.
int framesEnd (const ObjBankCore& core, const BankFraming::Tags& tags, int highest)
{
    const int dataEnd = (int) core.allData.getSize();
    const auto end = recordEnd (core, tags, highest, dataEnd);
    if (end < 0)
        return -1;
    const std::string bankEnd = std::string ("<") + tags.bankTag;
    const std::string_view data (static_cast<const char*> (core.allData.getData()), (size_t) dataEnd);
    auto framesEnd = (size_t) end + (size_t) BankFraming::frameTailAfterRecord (tags);
    if (data.compare (framesEnd, std::strlen (tags.recordTag), tags.recordTag) == 0)
        if (const auto tail = data.find (bankEnd, framesEnd); tail != std::string_view::npos)
            framesEnd = tail;
    return (int) juce::jmin (framesEnd, data.size());
}

// The first object a file cut short lost: the file ends inside the frame of that number (in its
// record or end marker, or in the head of the frame after the last whole one), or right after the
// frame before it with no bank end, so it and every number above it are not in the bank. 0 when the
// file ends after the frames of its whole range (with its bank end or a part of it, or before other
// bytes), or inside a frame above maxId, which holds no object.
int firstCutOff (const ObjBankCore& core, int typeCode, int maxId)
{
    const auto* tags = BankFraming::findTags (typeCode);
    const int highest = highestFramed (core);
    if (tags == nullptr || highest <= 0)
        return 0;
    const auto end = framesEnd (core, *tags, highest);
    if (end < 0)
        return highest <= maxId ? highest : 0;
    const std::string_view data (static_cast<const char*> (core.allData.getData()), core.allData.getSize());
    const auto rest = data.substr ((size_t) end);
    return highest < maxId && (rest.empty() || isCutFrameHead (rest, *tags)) ? highest + 1 : 0;
}

// A bank ends with its frames (see framesEnd), then "<" and the bank tag. Bytes a file holds after
// that end are no part of the bank: they are dropped, so the bank holds its frames alone and is
// written back as such. True when there were any. A file cut short in its last frame has no such
// bytes: it gives the frames before it (the head of a frame it was cut in is dropped too).
bool dropBytesAfterBank (ObjBankCore& core, int typeCode)
{
    const auto* tags = BankFraming::findTags (typeCode);
    const int highest = highestFramed (core);
    if (tags == nullptr || highest <= 0)
        return false;
    const auto end = framesEnd (core, *tags, highest);
    if (end < 0)
        return false;

    const std::string bankEnd = std::string ("<") + tags->bankTag;
    const std::string_view data (static_cast<const char*> (core.allData.getData()), core.allData.getSize());
    // The bank's end, or a part of it where the file was cut short, is no such bytes.
    const auto rest = data.substr ((size_t) end);
    if (rest.size() <= bankEnd.size() && bankEnd.compare (0, rest.size(), rest) == 0)
        return false;

    // Judged before the core takes the new bank: rest points into the data it replaces.
    const bool cutInAFrameHead = isCutFrameHead (rest, *tags);
    juce::MemoryBlock bank (data.data(), (size_t) end);
    bank.append (bankEnd.data(), bankEnd.size());
    juce::Array<int> offsets (core.objectOffsets);
    core.takeFramedBank (typeCode, std::move (bank), std::move (offsets));
    return !cutInAFrameHead;
}

juce::String numberForm (int value, const juce::String& name)
{
    return juce::String (value) + " " + name;
}
} // namespace

WT5Class::WT5Class()
{
    fifo = std::make_unique<FIFO_Class>();
    addChildComponent (fifo.get());
    programBank = std::make_unique<ObjProgramBankClass>();
    addChildComponent (programBank.get());
    for (int ch = 0; ch < numChannels; ++ch)
        programEdit.add (new ObjProgramEditClass());
    setupBank = std::make_unique<ObjSetupBankClass>();
    addChildComponent (setupBank.get());
    multiEdit = std::make_unique<ObjMultiClass>();
    addChildComponent (multiEdit.get());
    fxChainBank = std::make_unique<ObjFXChainClass>();
    addChildComponent (fxChainBank.get());
    master = std::make_unique<ObjMasterClass>();
    addChildComponent (master.get());

    for (auto t : receiveOnlyTypes)
        prepareReceiveOnlyBank (t);
}

WT5Class::~WT5Class()
{
    programEdit.clear();
    removeAllChildren();
    master.reset();
    fxChainBank.reset();
    multiEdit.reset();
    setupBank.reset();
    programBank.reset();
    fifo.reset();
}

//==============================================================================
// Banks

int WT5Class::getMaxId (int typeCode)
{
    if (typeCode == objtype::sample)
        return sampleMaxId;
    if (const auto* f = findBankFile (typeCode))
        return f->maxId;
    return 0;
}

juce::File WT5Class::getBankFile (int typeCode)
{
    if (const auto* f = findBankFile (typeCode))
        return FileMan::getDataFile (f->fileName);
    return {};
}

juce::File WT5Class::getArpBankFile()
{
    return getBankFile (objtype::arpeggiator);
}

juce::MemoryBlock WT5Class::getFactoryBankData (int typeCode)
{
    switch (typeCode)
    {
        case objtype::program:
            return blockFrom (Factory_QJ7_Prog_Banks::programData, Factory_QJ7_Prog_Banks::programDataSize);
        case objtype::setup:
            return blockFrom (Factory_QJ7_Multi_Banks::setupData, Factory_QJ7_Multi_Banks::setupDataSize);
        case objtype::fxChain:
            return blockFrom (Factory_QJ7_FXC_Banks::fxChainData, Factory_QJ7_FXC_Banks::fxChainDataSize);
        case objtype::multiInfo:
            return blockFrom (Factory_QJ7_InfoM_Banks::multiInfoData,
                              Factory_QJ7_InfoM_Banks::multiInfoDataSize);
        case objtype::keyMap:
            return blockFrom (Factory_QJ7_Banks::keyMData, Factory_QJ7_Banks::keyMDataSize);
        case objtype::intonationTable:
            return blockFrom (Factory_QJ7_Banks::intTData, Factory_QJ7_Banks::intTDataSize);
        case objtype::shiftPattern:
            return blockFrom (Factory_QJ7_Banks::patSData, Factory_QJ7_Banks::patSDataSize);
        case objtype::velocityPattern:
            return blockFrom (Factory_QJ7_Banks::patVData, Factory_QJ7_Banks::patVDataSize);
        case objtype::arpeggiator:
            return blockFrom (Factory_QJ7_Banks::arpData, Factory_QJ7_Banks::arpDataSize);
        default:
            break;
    }
    // Banks filled only by receiving start with an empty frame for every number they can hold, so
    // a received object always has its place. The frame after the last number gives the last
    // object its end.
    for (auto t : receiveOnlyTypes)
        if (t == typeCode)
            return BankFraming::buildBank (typeCode, 1, getMaxId (typeCode) + 1);
    return {};
}

ObjBankCore* WT5Class::getBankCore (int typeCode)
{
    return const_cast<ObjBankCore*> (static_cast<const WT5Class*> (this)->getBankCore (typeCode));
}

const ObjBankCore* WT5Class::getBankCore (int typeCode) const
{
    switch (typeCode)
    {
        case objtype::program:
            return &programBank->bank;
        case objtype::setup:
            return &setupBank->bank;
        case objtype::fxChain:
            return &fxChainBank->bank;
        case objtype::multiInfo:
            return &multiInfoBank.bank;
        case objtype::song:
            return &songBank.bank;
        case objtype::keyMap:
            return &keyMapBank.bank;
        case objtype::algorithm:
            return &algBank.bank;
        case objtype::intonationTable:
            return &patIntBank.bank;
        case objtype::shiftPattern:
            return &patShiftBank.bank;
        case objtype::velocityPattern:
            return &patVelBank.bank;
        case objtype::arpeggiator:
            return &arpBank.bank;
        case objtype::sample:
            return &sampleBank.bank;
        default:
            return nullptr;
    }
}

WT5Class::CacheRead WT5Class::loadBank (int typeCode)
{
    auto* core = getBankCore (typeCode);
    const auto file = getBankFile (typeCode);
    if (core == nullptr || file == juce::File())
        return CacheRead::missing;

    const int maxId = getMaxId (typeCode);
    // Anything in the cache's place that gives no frame (a file of no bytes or of noise, a folder)
    // could not be read; only a missing file is the first start.
    const auto found = file.exists() ? CacheRead::unreadable : CacheRead::missing;
    auto block = readWholeFile (file); // the block the bank then keeps
    unloadedCaches.erase (typeCode);
    firstCutOffs.erase (typeCode);
    // What a file with frames gives: read, cut short, or with bytes after its bank. The bank then
    // holds its frames alone, with a frame for every number.
    const auto readFrames = [this, core, typeCode, maxId]
    {
        const auto cutOff = firstCutOff (*core, typeCode, maxId);
        const bool bytesAfter = dropBytesAfterBank (*core, typeCode);
        completeFrames (*core, typeCode, maxId);
        if (cutOff > 0)
            firstCutOffs[typeCode] = cutOff;
        return cutOff > 0   ? CacheRead::cutShort
               : bytesAfter ? CacheRead::readWithBytesAfter
                            : CacheRead::read;
    };

    if (isReceiveOnly (typeCode))
    {
        const bool fileHasBytes = !block.isEmpty();
        if (fileHasBytes && core->load (typeCode, std::move (block), 1, maxId, true) > 0)
            return readFrames();
        // A cache file in which no frame is found is written back as it is until something is
        // received, so a file this program can not read is never lost at exit. The failed load
        // has taken the file's bytes over.
        juce::MemoryBlock unread;
        if (fileHasBytes)
            core->allData.swapWith (unread);
        prepareReceiveOnlyBank (typeCode);
        if (!unread.isEmpty())
            unloadedCaches[typeCode] = std::move (unread);
        return found;
    }

    if (!block.isEmpty() && core->load (typeCode, std::move (block), 1, maxId, true) > 0)
        return readFrames();
    // No file, an empty file, or a file in which no object frame was found: the factory bank.
    core->load (typeCode, getFactoryBankData (typeCode), 1, maxId, true);
    completeFrames (*core, typeCode, maxId);
    return found;
}

int WT5Class::getFirstCutOff (int typeCode) const
{
    const auto cut = firstCutOffs.find (typeCode);
    return cut != firstCutOffs.end() ? cut->second : 0;
}

void WT5Class::prepareReceiveOnlyBank (int typeCode)
{
    // The empty bank's bytes are only made when something is first stored into it.
    if (auto* core = getBankCore (typeCode))
        core->deferEmptyBank (typeCode, 1, getMaxId (typeCode),
                              [typeCode] { return getFactoryBankData (typeCode); });
}

juce::MemoryBlock WT5Class::getBankData (int typeCode) const
{
    const auto* core = getBankCore (typeCode);
    if (core == nullptr)
        return {};
    if (isReceiveOnly (typeCode) && !holdsAnyObject (*core))
    {
        const auto unread = unloadedCaches.find (typeCode);
        return unread != unloadedCaches.end() ? unread->second : juce::MemoryBlock();
    }
    return core->allData.toMemoryBlock();
}

ObjProgramEditClass* WT5Class::getProgramEdit (int channel) const
{
    return (channel >= 0 && channel < programEdit.size()) ? programEdit.getUnchecked (channel) : nullptr;
}

//==============================================================================
// Incoming maker messages

void WT5Class::handleInstrumentSysex (const juce::MemoryBlock& message)
{
    // Bytes are counted as on the wire (F0 = 0); the message arrives without its F0.
    const auto wire = [&message] (int k) { return byteAt (message, k - 1); };
    const int wireLength = (int) message.getSize() + 1;
    if (wireLength < 6)
        return;

    const int messageClass = wire (5);
    if (messageClass == maker::messageClass::transfer)
    {
        fifo->storeTransferReply (message);
        return;
    }
    if (messageClass == maker::messageClass::transferAlt || wireLength <= maker::answerLength::headOnly ||
        wire (11) != maker::answerFlag)
        return;

    const int number = wire (6) * 128 + wire (7);
    const int selector = wire (8);
    const int kind = wire (9);
    const int subIndex = wire (10);
    const auto data = unpackSysex8to7 (sliceBlock (message, 11));

    if (selector == maker::storedObjectSelector)
        handleStoredObject (messageClass, kind, number, message, data);
    else
        handleEditBufferBlock (messageClass, kind, selector, subIndex, wireLength, message, data);
}

void WT5Class::handleStoredObject (int messageClass, int kind, int number, const juce::MemoryBlock& message,
                                   const juce::MemoryBlock& data)
{
    if (messageClass == maker::messageClass::program && kind == maker::programKind::storedProgram)
    {
        programBank->setCurrentObject (data, number, true);
    }
    else if (messageClass == maker::messageClass::setup && kind == maker::setupKind::storedSetup)
    {
        setupBank->setCurrentObject (data, number, true);
        multiInfoBank.storeFromSysex (message);
    }
}

void WT5Class::handleEditBufferBlock (int messageClass, int kind, int selector, int subIndex, int wireLength,
                                      const juce::MemoryBlock& message, const juce::MemoryBlock& data)
{
    if (messageClass == maker::messageClass::program)
    {
        auto* edit = getProgramEdit (selector);
        if (edit == nullptr)
            return;
        // Each part is stored only when no edit of it was made after its request went out. An answer
        // takes its request first and is judged after: one of the wrong length answers its request
        // all the same (and is dropped), so the next answer of the part is matched to the next request.
        switch (kind)
        {
            case maker::programKind::common:
            {
                // The program's common block: the 20 name bytes at 12-31 as they stand, then the 133
                // common bytes packed from byte 32.
                const bool whole = wireLength == maker::answerLength::programCommon;
                const auto common = whole ? unpackSysex8to7 (sliceBlock (message, 31)) : juce::MemoryBlock();
                if (edit->takeProgramAnswer (common) && whole)
                    edit->setCommonBlock (common, true);
                break;
            }
            case maker::programKind::layer:
                // A layer outside 0..31 answers no request of a layer.
                if (subIndex < ObjProgramBankClass::maxLayers && edit->takeAnswer (subIndex) &&
                    wireLength == maker::answerLength::programLayer)
                    edit->setLayerData (data, subIndex, true);
                break;
            case maker::programKind::organ:
                if (edit->takeAnswer (ObjProgramEditClass::organBlockReceived) &&
                    wireLength == maker::answerLength::programOrgan)
                    edit->notifyReceivedYH4Part (data, true);
                break;
            case maker::programKind::part4:
                if (edit->takeAnswer (ObjProgramEditClass::virtualParamBlockReceived))
                    edit->setReceivedPart4 (data, true);
                break;
            case maker::programKind::part6:
                if (edit->takeAnswer (ObjProgramEditClass::arpBlockReceived))
                    edit->setReceivedPart6 (data, true);
                break;
            case maker::programKind::part11:
                if (edit->takeAnswer (ObjProgramEditClass::padBlockReceived))
                    edit->setReceivedPart11 (data, true);
                break;
            default:
                break;
        }
    }
    else if (messageClass == maker::messageClass::master)
    {
        switch (kind)
        {
            case maker::masterKind::block3:
                master->setBlock3 (data, true);
                break;
            case maker::masterKind::block2:
                master->setBlock2 (data, true);
                break;
            case maker::masterKind::block1:
                master->setBlock1 (data, true);
                break;
            case maker::masterKind::block4:
                master->setBlock4 (data, true);
                break;
            default:
                break;
        }
    }
    else if (messageClass == maker::messageClass::setup)
    {
        // Each part is stored only when its answer is not older than the latest edit of the setup; as
        // for programs, an answer takes its request before its length is judged.
        const bool zoneInRange = subIndex < ObjSetupBankClass::maxZones;
        switch (kind)
        {
            case maker::setupKind::header:
                if (multiEdit->takeAnswer (ObjMultiClass::changeCommonHeader) &&
                    wireLength == maker::answerLength::setupHeader)
                {
                    // The name travels as plain bytes in wire bytes 12-31; the header follows packed.
                    const juce::MemoryBlock name (static_cast<const char*> (message.getData()) + 11, 20);
                    multiEdit->setCommonHeader (name, unpackSysex8to7 (sliceBlock (message, 31)), true);
                }
                break;
            case maker::setupKind::common:
                if (multiEdit->takeAnswer (ObjMultiClass::changeCommonBlock) &&
                    wireLength == maker::answerLength::setupCommon)
                    multiEdit->setCommonBlock (data, true);
                break;
            case maker::setupKind::zone:
                if (zoneInRange && multiEdit->takeAnswer (subIndex))
                    multiEdit->setZoneData (data, subIndex, true);
                break;
            case maker::setupKind::controllerTable:
                if (zoneInRange && multiEdit->takeAnswer (ObjMultiClass::changeVelocityTableBase + subIndex))
                    multiEdit->storeControllerTable (data, subIndex, true);
                break;
            case maker::setupKind::part51:
                if (multiEdit->takeAnswer (ObjMultiClass::changePart51))
                    multiEdit->setReceivedPart51 (data, true);
                break;
            default:
                break;
        }
    }
}

//==============================================================================
// Value texts

juce::String WT5Class::getValueText (int textId, int value) const
{
    if (textId < 100)
        return juce::String (value);
    if (textId < 200)
        return parDes.programValueText (textId, value);
    if (textId < 300)
        return parDes.group200ValueText (textId, value);
    if (textId < 400)
        return parDes.setupValueText (textId, value);
    if (textId < 500)
        return parDes.playModeValueText (textId, value);
    if (textId < 600)
        return parDes.arpValueText (textId, value);

    switch (textId)
    {
        case 777:
            return parDes.noteName (value);
        case 778:
            return value == 0 ? "OFF" : "ON";
        case 744:
            return "Bank " + juce::String (value + 1);
        case 779:
            return value < 0 ? "OFF" : juce::String (value);
        case 780:
            return juce::String (value) + " ST";
        case 781:
            return juce::String (value) + " ct";
        case 782:
            return juce::String (value) + "%";
        case 783:
            return value < 0 ? "NONE" : juce::String (value);
        case 784:
            return juce::String (value) + " dB";
        default:
            break;
    }

    if (textId >= 2001)
        return objectReferenceText (textId, value);
    return {};
}

juce::String WT5Class::objectReferenceText (int textId, int value) const
{
    if (value <= 0)
        return (textId == 2103 || textId == 2104) ? "Current Program" : "NONE";

    const auto nameIn = [value] (const ObjBankCore& core) { return core.getName (value); };
    switch (textId)
    {
        case 2100:
        case 2102:
        case 2103:
        case 2104:
            return numberForm (value, nameIn (programBank->bank));
        case 2101:
            return nameIn (programBank->bank);
        case 2200:
            return numberForm (value, nameIn (fxChainBank->bank));
        case 2201:
            return nameIn (fxChainBank->bank);
        case 2300:
            return numberForm (value, nameIn (songBank.bank));
        case 2301:
            return nameIn (songBank.bank);
        case 2400:
            return numberForm (value, nameIn (patShiftBank.bank));
        case 2401:
            return nameIn (patShiftBank.bank);
        case 2500:
            return numberForm (value, nameIn (patVelBank.bank));
        case 2501:
            return nameIn (patVelBank.bank);
        case 2600:
            return numberForm (value, nameIn (patIntBank.bank));
        case 2601:
            return nameIn (patIntBank.bank);
        case 2700:
            return numberForm (value, nameIn (keyMapBank.bank));
        case 2701:
            return nameIn (keyMapBank.bank);
        case 2800:
            return numberForm (value, nameIn (setupBank->bank));
        case 2801:
            return nameIn (setupBank->bank);
        case 2900:
            return value == 1 ? juce::String ("Edited Arp") : numberForm (value, nameIn (arpBank.bank));
        case 2901:
            return nameIn (arpBank.bank);
        default:
            return juce::String (value) + " ";
    }
}

juce::Array<WT5Class::ValueMenuItem> WT5Class::buildValueMenuItems (int textId, int minimum,
                                                                    int maximum) const
{
    juce::Array<ValueMenuItem> items;
    for (juce::int64 v = minimum; v <= maximum; ++v)
    {
        const int itemId = 1000 + (int) v;
        if (itemId == 0)
            continue; // a menu item cannot have the id 0 (it means "nothing chosen")
        auto text = getValueText (textId, (int) v);
        if (text != "*/*")
            items.add ({ itemId, text });
    }
    return items;
}

int WT5Class::showValueMenu (int textId, int minimum, int maximum)
{
    juce::PopupMenu menu;
    for (const auto& item : buildValueMenuItems (textId, minimum, maximum))
        menu.addItem (item.itemId, item.text, true, false);

    int chosen = 0;
    if (menuShower != nullptr)
    {
        chosen = menuShower (menu);
    }
    else
    {
        std::unique_ptr<juce::LookAndFeel_V2> look (parDes.createPopupLookAndFeel());
        menu.setLookAndFeel (look.get());
#if JUCE_MODAL_LOOPS_PERMITTED
        chosen = menu.show();
#endif
        menu.setLookAndFeel (nullptr);
    }
    return chosen - 1000;
}

juce::String WT5Class::getLayerControlSourceName (int parameter)
{
    struct Entry
    {
        int parameter;
        const char* name;
    };
    static const Entry names[] = {
        { 9, "Alt Control" },
        { 14, "Delay Control" },
        { 17, "Enable" },
        { 83, "Cross Fade" },
        { 86, "ASR 1 Trigger" },
        { 91, "ASR 2 Trigger" },
        { 98, "LFO 1 Rate Control" },
        { 103, "LFO 2 Rate Control" },
        { 112, "Function 1 in A" },
        { 113, "Function 2 in A" },
        { 114, "Function 3 in A" },
        { 115, "Function 4 in A" },
        { 116, "Function 1 in B" },
        { 117, "Function 2 in B" },
        { 118, "Function 3 in B" },
        { 119, "Function 4 in B" },
        { 136, "Envelope Cntr Attack" },
        { 137, "Envelope Cntr Decay" },
        { 138, "Envelope Cntr Release" },
        { 139, "Envelope Cntr Impact" },
        { 212, "DSP Source 1 Level" },
        { 214, "DSP Depth Cntr Level" },
        { 217, "DSP Source 2 Level" },
        { 222, "DSP Source 1 Pitch" },
        { 224, "DSP Depth Cntr Pitch" },
        { 227, "DSP Source 2 Pitch" },
        { 282, "Layer FX send" },
        { 404, "DSP Source 1 Block 1" },
        { 406, "DSP Depth Cntr Block 1" },
        { 409, "DSP Source 2 Block 1" },
        { 504, "DSP Source 1 Block 2" },
        { 506, "DSP Depth Cntr Block 2" },
        { 509, "DSP Source 2 Block 2" },
        { 604, "DSP Source 1 Block 3" },
        { 606, "DSP Depth Cntr Block 3" },
        { 609, "DSP Source 2 Block 3" },
        { 704, "DSP Source 1 Block 4" },
        { 706, "DSP Depth Cntr Block 4" },
        { 709, "DSP Source 2 Block 4" },
    };
    for (const auto& e : names)
        if (e.parameter == parameter)
            return e.name;
    return {};
}
