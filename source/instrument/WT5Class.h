#pragma once

#include "instrument/FIFO_Class.h"
#include "instrument/SpoolClass.h"
#include "look/ParDes.h"
#include "objects/ObjFXChainClass.h"
#include "objects/ObjMasterClass.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjMultiInfoClass.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjProgramEditClass.h"
#include "objects/ObjSecondaryBanks.h"
#include "objects/ObjSetupBankClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>

// The root of the instrument model: it owns every object bank, the 16 program edit buffers (one per
// MIDI channel), the setup edit buffer, the master, the request builder and the spool for the life
// of the program. Everything else holds plain pointers to them and never deletes them. It loads the
// banks at start, applies the instrument's answers to them and turns parameter values into text.
// The root is never shown and sends no change message of its own: each bank and buffer announces
// its own changes. Everything here runs on the message thread.
class WT5Class : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int numChannels = 16;

    WT5Class();
    ~WT5Class() override;

    //==============================================================================
    // Banks

    // What loading a bank found in its cache file.
    enum class CacheRead
    {
        missing, // no file (the first start), or a type without a cache file
        read,    // at least one object frame was found: the bank holds what the file held
        // every frame was read, but the file held bytes after the bank's end, which the bank does
        // not keep: the file is kept aside before the bank is written over it
        readWithBytesAfter,
        // the file ends inside an object's frame: the bank holds the objects before it, and that
        // object and every one after it are missing (getFirstCutOff names it); the file is kept
        // aside before the bank is written over it
        cutShort,
        unreadable // a file (or a folder) is there, but not a single object frame was found in it
    };
    // Loads the bank of the type from its cache file in the data folder; a missing or empty file,
    // or one in which not a single object frame is found, gives the type's factory bank (for songs
    // and algorithms, which have none, the empty bank). Types without a cache file do nothing.
    // Returns what it found in the file.
    CacheRead loadBank (int typeCode);
    // After a load that found the cache cut short: the number of the first object missing from the
    // bank (the one the file ends inside). 0 otherwise.
    int getFirstCutOff (int typeCode) const;

    // The highest object number of the type's bank (0 for a type the root holds no bank for).
    static int getMaxId (int typeCode);
    // The cache file of the type in the data folder (a default File for a type without one).
    static juce::File getBankFile (int typeCode);
    static juce::File getArpBankFile();
    // The factory bank of the type, empty when the program carries none for it.
    static juce::MemoryBlock getFactoryBankData (int typeCode);

    // The core of the type's bank, or nullptr.
    ObjBankCore* getBankCore (int typeCode);
    const ObjBankCore* getBankCore (int typeCode) const;

    // The bank as its cache file holds it. A bank that is only filled by receiving and holds no
    // object gives an empty block (so no file is written for it), or, when its cache file was there
    // but held no frame, that file's bytes unchanged.
    juce::MemoryBlock getBankData (int typeCode) const;

    ObjProgramEditClass* getProgramEdit (int channel) const;

    //==============================================================================
    // Incoming maker messages (given without their leading F0)
    void handleInstrumentSysex (const juce::MemoryBlock& messageWithoutF0);

    //==============================================================================
    // Value texts
    juce::String getValueText (int textId, int value) const;

    struct ValueMenuItem
    {
        int itemId;
        juce::String text;
    };
    // The items of the value menu for every value from minimum to maximum.
    juce::Array<ValueMenuItem> buildValueMenuItems (int textId, int minimum, int maximum) const;
    // Shows the value menu at the mouse and returns the chosen value, or -1000 without a choice.
    int showValueMenu (int textId, int minimum, int maximum);
    // Shows a menu and gives the chosen item id (0 for none). Replaceable, so tests need no window.
    std::function<int (juce::PopupMenu&)> menuShower;

    static juce::String getLayerControlSourceName (int parameter);

    //==============================================================================
    // Object messages: 11 bytes (F0, 07, two bytes for the sender, class, number / 128,
    // number % 128, byte 7, kind, sub-index, flag byte), then the block packed 7-in-8 and F7.
    static juce::MemoryBlock buildObjectMessage (int number, int messageClass, int byte7, int kind,
                                                 int subIndex, const juce::MemoryBlock& block, int flagByte);

    juce::MemoryBlock getProgramCommonBlock (int program, bool withName) const;
    juce::MemoryBlock getProgramLayerBlock (int program, int layer) const;
    juce::MemoryBlock getProgramYH4Block (int program) const;
    juce::MemoryBlock getProgramVirtualParamBlock (int program, bool withHead) const;
    juce::MemoryBlock getProgramAssignmentBlock (int program, bool withHead) const;
    static juce::MemoryBlock makeEmptyLayerBlock();
    static juce::MemoryBlock makeEmptyYH4Block();
    juce::MemoryBlock getSetupHeaderBlock (int setup) const;
    juce::MemoryBlock getSetupCommonBlock (int setup) const;
    juce::MemoryBlock getSetupZoneBlock (int setup, int zone) const;

    // Fill the spool with every block of a program (or, with number 0, of a channel's edit buffer)
    // or of a setup.
    void spoolProgram (int program, int channel = 0);
    void spoolSetup (int setup);

    static juce::MemoryBlock buildShortRequest (int number, int messageClass, int byte1, int byte2,
                                                int byte3);
    static juce::MemoryBlock unpackFrom (const juce::MemoryBlock& block, int start);

    //==============================================================================
    // Members, in the order they are built
    ObjKeyMapClass keyMapBank;
    ObjArpClass arpBank;
    ObjPatIntClass patIntBank;
    ObjPatShiftClass patShiftBank;
    ObjPatVelClass patVelBank;
    ObjAlgClass algBank;
    ObjSampleClass sampleBank;
    ObjSongClass songBank;
    ObjMultiInfoClass multiInfoBank;
    SpoolClass spool;
    ParDes parDes;
    std::atomic<int> playMode{ 1 }; // 1 program mode, 2 multi mode
    std::unique_ptr<FIFO_Class> fifo;
    std::unique_ptr<ObjProgramBankClass> programBank;
    juce::OwnedArray<ObjProgramEditClass> programEdit;
    std::unique_ptr<ObjSetupBankClass> setupBank;
    std::unique_ptr<ObjMultiClass> multiEdit;
    std::unique_ptr<ObjFXChainClass> fxChainBank;
    std::unique_ptr<ObjMasterClass> master;

private:
    void prepareReceiveOnlyBank (int typeCode);
    void handleStoredObject (int messageClass, int kind, int number, const juce::MemoryBlock& message,
                             const juce::MemoryBlock& data);
    void handleEditBufferBlock (int messageClass, int kind, int selector, int subIndex, int wireLength,
                                const juce::MemoryBlock& message, const juce::MemoryBlock& data);
    juce::String objectReferenceText (int textId, int value) const;

    // The bytes of song and algorithm cache files in which no frame was found, kept to be written
    // back unchanged while their banks hold nothing.
    std::map<int, juce::MemoryBlock> unloadedCaches;
    // By type code, the first object number missing from a bank whose cache was cut short.
    std::map<int, int> firstCutOffs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WT5Class)
};
