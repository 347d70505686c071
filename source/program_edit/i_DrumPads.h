#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;
class i_DK_Config;
class i_DmPad;

// The drum-pad set: twelve on-screen pads whose places, sizes and notes come from the hub's
// drum-pad settings block, which holds sixteen sets of pad settings (a name, a note, velocities
// and a mode per pad). A host gives the view its bounds and may connect a configuration editor;
// the view edits the block in place and never writes the settings file itself.
//
// Every read of the block is bounds-checked (a field beyond its end reads 0, a name beyond it
// reads empty), and a write first extends the block with zeros to the end of the set it writes,
// so a short or odd settings file never leads outside the block.
class i_DrumPads : public juce::Component, public juce::ChangeBroadcaster, public juce::ChangeListener
{
public:
    static constexpr int numPads = 12;
    static constexpr int numSets = 16;
    static constexpr int setBytes = 2000;
    static constexpr int padBytes = 100;
    static constexpr int nameBytes = 32;
    static constexpr int padNameOffset = 32;
    // A block shorter than this is taken as missing and gets the default settings.
    static constexpr int minimumBlockSize = 100;
    static constexpr int defaultBlockSize = numSets * setBytes;
    static constexpr juce::uint32 backgroundColour = 0xff17191c;

    // The numeric settings of a pad, by their place in the pad's 100 bytes.
    enum PadField
    {
        note,
        velocity,
        velocityHigh,
        velocityLow,
        mode,
        left,
        top,
        height,
        width,
        reserved, // kept for the file's layout; nothing reads or writes it
        numPadFields
    };
    struct FieldLayout
    {
        int offset; // from the pad's first byte
        int bytes;  // 1, or 2 for a big-endian 16-bit value
    };
    static constexpr FieldLayout fieldLayout[numPadFields] = {
        { 72, 1 }, { 73, 1 }, { 74, 1 }, { 75, 1 }, { 76, 1 },
        { 82, 2 }, { 84, 2 }, { 86, 2 }, { 88, 2 }, { 92, 2 },
    };

    explicit i_DrumPads (MidiCntrState& hub);
    ~i_DrumPads() override;

    // --- the settings block, without a window -------------------------------------------------------
    // Extends the block to the sixteen sets (the bytes it had stay) and writes set 0's twelve pads:
    // two rows of six 100 x 100 pads from (260, 50) and (260, 200), 120 px apart, "Pad 1" to
    // "Pad 12", note 24, velocity 100, range 10 to 127.
    static void buildDefaultSettings (juce::MemoryBlock& block);
    static int readPadField (const juce::MemoryBlock& block, int set, int pad, PadField field);
    static void writePadField (juce::MemoryBlock& block, int set, int pad, PadField field, int value);
    // A name is stored as its UTF-8 bytes, at most 32 and cut at a character boundary, zero padded,
    // so it never reaches the field after it and reads back as the same text. A field whose bytes
    // (zero bytes inside it left out) are not strict UTF-8 reads as its characters 1-127: an
    // overlong form, a surrogate or a code above U+10FFFF is no character of a name.
    static juce::String readName (const juce::MemoryBlock& block, int offset);
    static void writeName (juce::MemoryBlock& block, int offset, const juce::String& text);
    static int setNameOffset (int set) noexcept { return set * setBytes; }
    static int padNameOffsetOf (int set, int pad) noexcept
    {
        return set * setBytes + pad * padBytes + padNameOffset;
    }
    // "C" to "B" followed by note / 12: 60 gives "C5".
    static juce::String noteText (int note);

    // --- the set view -------------------------------------------------------------------------------
    juce::String getSetName (int set) const;
    void setSetName (int set, const juce::String& text);
    juce::String getPadName (int set, int pad) const;
    void setPadName (int set, int pad, const juce::String& text);
    int getPadField (int set, int pad, PadField field) const;
    void setPadField (int set, int pad, PadField field, int value);

    // Turns configuration on or off for the view and every pad; on, it remembers the editor and
    // shows pad 0 of the current set in it. Off keeps the editor connected.
    void setConfigMode (bool on, i_DK_Config* editor);
    // Makes the pad the editor's current pad and fills the editor's fields from the settings.
    void showPadInConfig (int set, int pad);
    // An edited field of the editor, for the editor's current pad in the current set: written into
    // the settings (clamped as the field requires) and into the pad.
    void applyConfigField (int field, const juce::String& text);
    // Hands the pad's place, size and note to its pad component.
    void placePad (int set, int pad);

    int getCurrentSet() const noexcept { return currentSet; }
    bool isConfigMode() const noexcept { return configMode; }
    i_DK_Config* getConfigEditor() const noexcept;
    i_DmPad& getPad (int index) const { return *pads[index]; }

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void visibilityChanged() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    juce::MemoryBlock& block() const noexcept;

    MidiCntrState& hub;
    bool configMode = false;
    juce::Component::SafePointer<i_DK_Config> configEditor;
    int currentSet = 0;
    juce::OwnedArray<i_DmPad> pads;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (i_DrumPads)
};
