#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The instrument's global settings as it reports them: four raw blocks, one per kind of master
// answer. Only the tempo and the programs of the 16 parts are read; the rest is kept as received.
class ObjMasterClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    ObjMasterClass();
    ~ObjMasterClass() override;

    // Each block becomes an exact copy of data. With notify, changedBlock becomes the block's number
    // and a change message follows on the message thread.
    void setBlock1 (const juce::MemoryBlock& data, bool notify); // answer block kind 2
    void setBlock2 (const juce::MemoryBlock& data, bool notify); // answer block kind 1
    void setBlock3 (const juce::MemoryBlock& data, bool notify); // answer block kind 0
    void setBlock4 (const juce::MemoryBlock& data, bool notify); // answer block kind 3

    int getTempo() const;         // block3 bytes 23-24 / 100
    int getTempoFraction() const; // block3 bytes 23-24 % 100
    int getBlock3Byte26() const;
    int getChannelProgram (int part) const;
    int getPartByte4 (int part) const;
    int getPartByte5 (int part) const;
    int getPartSignedByte6 (int part) const;
    int getPartByte6OrZero (int part) const;

    juce::MemoryBlock block1, block2, block3, block4;
    int changedBlock = 0;

private:
    void setBlock (juce::MemoryBlock& block, int number, const juce::MemoryBlock& data, bool notify);
    static int partOffset (int part, int field);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjMasterClass)
};
