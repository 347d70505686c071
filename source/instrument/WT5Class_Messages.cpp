/*
 * Turns programs and setups from the banks into object messages and queues them in the spool.
 * spoolProgram and spoolSetup empty the spool, read each block through the getters, have
 * buildObjectMessage wrap it and add it with a label and a code. The getters answer an absent
 * object with an empty block, which becomes a message without data and is not skipped. Order
 * matters: the message with flagLastBlock goes in after those with flagMoreBlocks.
 * buildShortRequest and unpackFrom work without the spool.
 */
#include "instrument/WT5Class.h"

#include "instrument/MakerProtocol.h"
#include "objects/BlockAccess.h"
#include "objects/SysexPacking.h"

namespace
{
using maker::flagLastBlock;
using maker::flagMoreBlocks;

// The data of an empty layer or organ block: packed, they are as long as a real block.
juce::MemoryBlock zeroBytes (int count)
{
    juce::MemoryBlock block;
    // The true argument clears the new bytes; without it their content would be undefined.
    block.setSize ((size_t) count, true);
    return block;
}
} // namespace

// Splits number into two 7-bit halves, so 300 goes out as 2 and 44. The head values are masked to
// seven bits because a byte of 0x80 or above inside a system exclusive message would count as a
// status byte. The masks wrap silently: 16384 would go out as 0, so number has to stay from 0 to
// 16383.
juce::MemoryBlock WT5Class::buildObjectMessage (int number, int messageClass, int byte7, int kind,
                                                int subIndex, const juce::MemoryBlock& block, int flagByte)
{
    const int high = number / 128;
    const juce::uint8 head[] = { 0xF0,
                                 0x07,
                                 0x00,
                                 0x00,
                                 (juce::uint8) (messageClass & 0x7F),
                                 (juce::uint8) (high & 0x7F),
                                 (juce::uint8) ((number - 128 * high) & 0x7F),
                                 (juce::uint8) (byte7 & 0x7F),
                                 (juce::uint8) (kind & 0x7F),
                                 (juce::uint8) (subIndex & 0x7F),
                                 (juce::uint8) (flagByte & 0x7F) };
    juce::MemoryBlock message (head, sizeof (head));
    // Without data the message is the 11 head bytes and the end byte, 12 in all. With data no end
    // byte is appended here: it has to come from the packer.
    if (block.isEmpty())
    {
        message.append ("\xF7", 1);
        return message;
    }
    const auto packed = packSysex7to8 (block, true);
    message.append (packed.getData(), packed.getSize());
    return message;
}

// The name goes after the common data, so the common data keeps its positions with or without it.
juce::MemoryBlock WT5Class::getProgramCommonBlock (int program, bool withName) const
{
    juce::MemoryBlock block;
    if (!programBank->exists (program))
        return block;
    programBank->getCommonBlock (program, 0, block);
    if (withName)
    {
        juce::MemoryBlock name;
        programBank->getNameBytes (program, 0, name);
        block.append (name.getData(), name.getSize());
    }
    return block;
}

// Only the program is checked here; layer goes to the bank as it is. spoolProgram keeps it in
// range by clamping the layer count.
juce::MemoryBlock WT5Class::getProgramLayerBlock (int program, int layer) const
{
    juce::MemoryBlock block;
    if (programBank->exists (program))
        programBank->getLayerBlock (program, 0, layer, block);
    return block;
}

juce::MemoryBlock WT5Class::getProgramYH4Block (int program) const
{
    juce::MemoryBlock block;
    if (programBank->exists (program))
        programBank->getYH4Block (program, 0, block);
    return block;
}

juce::MemoryBlock WT5Class::getProgramVirtualParamBlock (int program, bool withHead) const
{
    juce::MemoryBlock block;
    if (programBank->exists (program))
        programBank->getParamNameSection (program, 0, block, withHead);
    return block;
}

juce::MemoryBlock WT5Class::getProgramAssignmentBlock (int program, bool withHead) const
{
    juce::MemoryBlock block;
    if (programBank->exists (program))
        programBank->getAssignmentSection (program, 0, block, withHead);
    return block;
}

// Gives 365 bytes, 364 zeros and the end byte. buildObjectMessage would pack that end byte as
// data, so spoolProgram makes its empty blocks with zeroBytes instead.
juce::MemoryBlock WT5Class::makeEmptyLayerBlock()
{
    auto block = zeroBytes (364);
    block.append ("\xF7", 1);
    return block;
}

juce::MemoryBlock WT5Class::makeEmptyYH4Block()
{
    auto block = zeroBytes (106);
    block.append ("\xF7", 1);
    return block;
}

// An offset of 0 or below counts as an absent setup and gives an empty block.
juce::MemoryBlock WT5Class::getSetupHeaderBlock (int setup) const
{
    juce::MemoryBlock block;
    if (setupBank->getOffset (setup) > 0)
        setupBank->extractHeaderBlock (setup, block);
    return block;
}

juce::MemoryBlock WT5Class::getSetupCommonBlock (int setup) const
{
    juce::MemoryBlock block;
    if (setupBank->getOffset (setup) > 0)
        setupBank->extractCommonBlock (setup, block);
    return block;
}

// zone counts from 0; one outside the range gives an empty block, as an absent setup does.
juce::MemoryBlock WT5Class::getSetupZoneBlock (int setup, int zone) const
{
    juce::MemoryBlock block;
    if (setupBank->getOffset (setup) > 0 && zone >= 0 && zone < ObjSetupBankClass::maxZones)
        setupBank->extractZoneBlock (setup, zone, block);
    return block;
}

//==============================================================================
void WT5Class::spoolProgram (int program, int channel)
{
    spool.clear();
    // Any number of 0 or below selects the edit buffer and is read as number 0. The channel only
    // goes into byte 7 and does not affect which data is read; for a stored program it is ignored.
    const bool edit = program <= 0;
    const int number = edit ? 0 : program;
    const int byte7 = edit ? channel : maker::storedObjectSelector;
    const auto name = programBank->getProgramName (number, 0);
    const auto prefix = edit ? juce::String() : juce::String (number) + " ";

    // Number, class and byte 7 stay the same for the whole program; the rest varies by message.
    const auto add = [&] (int kind, int subIndex, const juce::MemoryBlock& block, int flag,
                          const juce::String& label, int code)
    {
        spool.add (
            buildObjectMessage (number, maker::messageClass::program, byte7, kind, subIndex, block, flag),
            label, code);
    };

    // Empty layer and organ blocks go out as zero data of a real block's size.
    const auto emptyLayer = zeroBytes (ObjProgramBankClass::layerSize);
    const auto emptyOrgan = zeroBytes (ObjProgramBankClass::organSize);
    const auto emptyLabel = edit ? juce::String (" *** ") : juce::String();

    if (programBank->isYH4Program (number, 0))
    {
        add (maker::programKind::layer, 0, getProgramLayerBlock (number, 0), flagMoreBlocks,
             prefix + name + " Layer " + "1", 1);
        add (maker::programKind::layer, 0, emptyLayer, flagMoreBlocks, emptyLabel, -1);
        add (maker::programKind::organ, 0, getProgramYH4Block (number), flagMoreBlocks,
             edit ? name + " YH4 Segment" : prefix + " YH4 Seg", 2);
    }
    else
    {
        add (maker::programKind::organ, 0, emptyOrgan, flagMoreBlocks, emptyLabel, -1);
        // The clamp keeps the loop and the empty layer's sub-index within maxLayers, whatever
        // count the bank reports.
        const int layers =
            juce::jlimit (0, ObjProgramBankClass::maxLayers, programBank->getLayerCount (number, 0));
        for (int k = 0; k < layers; ++k)
            add (maker::programKind::layer, k, getProgramLayerBlock (number, k), flagMoreBlocks,
                 prefix + name + " Layer " + juce::String (k + 1), 1);
        // With 3 layers the loop fills sub-indexes 0 to 2 and the empty layer takes 3. A program
        // with maxLayers layers has no free sub-index, so it gets none.
        if (layers < ObjProgramBankClass::maxLayers)
            add (maker::programKind::layer, layers, emptyLayer, flagMoreBlocks, emptyLabel, -1);
    }

    add (maker::programKind::part4, 0, getProgramVirtualParamBlock (number, true), flagMoreBlocks,
         edit ? juce::String (" Info Page ") : juce::String (number) + " Info Page ", 4);
    add (maker::programKind::assignments, 0, getProgramAssignmentBlock (number, true), flagMoreBlocks,
         edit ? juce::String (" Virtual Param Table ") : juce::String (number) + " Virtual Param Table ", 5);
    // This has to stay the last add: a block queued after it would follow the end mark.
    add (maker::programKind::common, 0, getProgramCommonBlock (number, true), flagLastBlock,
         edit ? juce::String ("Common") : prefix + name + " Common ", 0);
}

void WT5Class::spoolSetup (int setup)
{
    spool.clear();
    const bool edit = setup <= 0;
    const int number = edit ? 0 : setup;
    const int byte7 = edit ? 0 : maker::storedObjectSelector;
    const auto name = setupBank->getSetupName (number);
    const auto prefix = edit ? name : juce::String (number) + " " + name;

    const int zones = juce::jlimit (0, ObjSetupBankClass::maxZones, setupBank->getZoneCount (number));
    // Sub-indexes count from 0, labels from 1. Without zones only the common and header messages
    // are queued.
    for (int z = 0; z < zones; ++z)
        spool.add (buildObjectMessage (number, maker::messageClass::setup, byte7, maker::setupKind::zone, z,
                                       getSetupZoneBlock (number, z), flagMoreBlocks),
                   prefix + " Zone " + juce::String (z + 1), 2);
    spool.add (buildObjectMessage (number, maker::messageClass::setup, byte7, maker::setupKind::common, 0,
                                   getSetupCommonBlock (number), flagMoreBlocks),
               prefix + " FX Data", 1);
    spool.add (buildObjectMessage (number, maker::messageClass::setup, byte7, maker::setupKind::header, 0,
                                   getSetupHeaderBlock (number), flagLastBlock),
               prefix + " Base", 0);
}

// Splits number as buildObjectMessage does: 200 gives 1 and 72. The result starts at the class
// byte, without F0, so it is not a whole message by itself.
juce::MemoryBlock WT5Class::buildShortRequest (int number, int messageClass, int byte1, int byte2, int byte3)
{
    const int high = number / 128;
    const juce::uint8 body[] = { (juce::uint8) (messageClass & 0x7F),
                                 (juce::uint8) (high & 0x7F),
                                 (juce::uint8) ((number - 128 * high) & 0x7F),
                                 (juce::uint8) (byte1 & 0x7F),
                                 (juce::uint8) (byte2 & 0x7F),
                                 (juce::uint8) (byte3 & 0x7F),
                                 0x00,
                                 0xF7 };
    return juce::MemoryBlock (body, sizeof (body));
}

// start counts packed bytes, because the cut comes before the unpacking. In a message from
// buildObjectMessage the packed data begins at 11.
juce::MemoryBlock WT5Class::unpackFrom (const juce::MemoryBlock& block, int start)
{
    return unpackSysex8to7 (sliceBlock (block, start));
}
