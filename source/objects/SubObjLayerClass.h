#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One layer of a program edit buffer, held as its own copy of the layer's 318 bytes (name at
// 290..309, key zone at 2 and 3, key maps at 138..139 and 142..143, level at 208, the second-key-map
// bit in byte 7). It holds whatever size it was given; reads beyond it give 0. It sends no change
// messages of its own: the edit buffer that owns it does.
class SubObjLayerClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    SubObjLayerClass();
    ~SubObjLayerClass() override;

    // data becomes a copy of block; returns its size.
    int setData (const juce::MemoryBlock& block);
    // out becomes a copy of data; returns its size (0 for a layer that was never given bytes).
    int copyDataTo (juce::MemoryBlock& out) const;

    int getByte (int offset) const;
    char getByteAt (int offset) const;
    int getWord16 (int offset) const; // signed

    juce::String getName() const;
    int getKeyMap1() const;
    int getKeyMap2() const;
    int hasKeyMap2() const;
    int getKeyZoneLow() const;
    int getKeyZoneHigh() const;
    int getLevel() const;
    int getByte4Low() const;
    int getByte4High() const;

    juce::MemoryBlock data;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SubObjLayerClass)
};
