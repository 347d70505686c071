#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// One layer of a program edit buffer, held as its own copy of the layer's 318 bytes (name at
// 290..309, key zone at 2 and 3, key maps at 138..139 and 142..143, level at 208, the second-key-map
// bit in byte 7). It holds whatever size it was given; reads beyond it give 0. It sends no change
// messages of its own: the edit buffer that owns it does.
class SubObjLayerClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    // The values the layer list shows and sends, each by where it lies in the layer's block (a
    // signed byte, or a signed big-endian word) and the parameter it is sent as: object
    // parameterObject, the layer as the zone byte, then the third, fourth and fifth address bytes.
    enum Field
    {
        keyMap1,
        keyMap2,
        level,
        keyZoneLow,
        keyZoneHigh,
        numFields
    };
    struct FieldPlace
    {
        int offset;
        bool word;
        std::array<int, 3> address;
    };
    static constexpr int parameterObject = 2;
    static constexpr FieldPlace fieldPlaces[numFields] = {
        { 142, true, { 10, 0, 10 } }, { 138, true, { 10, 0, 7 } }, { 208, false, { 11, 0, 1 } },
        { 2, false, { 1, 0, 3 } },    { 3, false, { 1, 0, 4 } },
    };
    // The field a layer parameter's third, fourth and fifth address bytes name; -1 for none.
    static int fieldAt (int a3, int a4, int a5) noexcept;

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
    // A field as getField reads it; the field's bytes become the value (the low bits a byte or a word
    // holds). Beyond the block's size, or for no field, nothing is written.
    int getField (int field) const;
    void setField (int field, int value);
    int getByte4High() const;

    juce::MemoryBlock data;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SubObjLayerClass)
};
