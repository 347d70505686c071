#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

// A small on-screen keyboard for typing a name with the mouse: 72 keys in four rows of a typewriter
// block with a numeric block beside it. It edits nothing itself: each press stores the key's text (a
// single character, or "Enter", "Back" or "Cancel") and sends a change message; the owner takes the
// keys and edits its own text field. "Caps" only switches the letter case and sends nothing. The
// keypad also keeps the text the owner was editing when it opened it, for the owner's "Cancel".
//
// Change messages coalesce, so every key is also queued: after each message the owner takes all
// keys pressed since the last one, in order, and fast typing loses none.
//
// Message thread only.
class KeyPad : public juce::Component, public juce::Button::Listener, public juce::ChangeBroadcaster
{
public:
    static constexpr int numKeys = 72;
    static constexpr int keySize = 22;
    static constexpr int blockWidth = 436, blockHeight = 88;
    static constexpr int initialWidth = 600, initialHeight = 400;
    // The size an owner gives it where there is room: the key block with a dark margin right and
    // below. An owner short of room gives it less width, down to minimumWidth (see keyBounds): keys
    // four fifths as wide, about 17 pixels, still show a caption and take a click.
    static constexpr int openWidth = 440, openHeight = 100;
    static constexpr int minimumWidth = 352;
    static constexpr juce::uint32 keyColour = 0xffdcdcdc;
    static constexpr juce::uint32 cancelKeyColour = 0xffd7d7d7;
    static constexpr juce::uint32 backgroundColour = 0xff000000;
    // Dark captions, readable on the light keys.
    static constexpr juce::uint32 captionColour = 0xff000000;
    // Keys queued for an owner that never takes them: the most recent are kept.
    static constexpr int maxQueuedKeys = 256;

    // One key: its caption and its bounds inside the keypad.
    struct KeySpec
    {
        juce::String caption;
        juce::Rectangle<int> bounds;
    };
    // Every key in creation order (later keys lie on top where keys touch).
    static const std::vector<KeySpec>& layout();
    // Where the key of the layout lies in a keypad w pixels wide: its place in the layout while the
    // keypad is openWidth wide or wider; in a narrower keypad every key edge moves left in proportion,
    // so the block keeps its right margin, keys that touch still touch, and the rows stay as they are.
    static juce::Rectangle<int> keyBounds (int index, int w);

    // The code among 0 to 255 whose one-character text is the caption, or -1 for none.
    static int charCodeOf (const juce::String& caption);
    // What a key press reports with the given letter case: a one-character caption as its character
    // (letters in lower case while caps is off), any other caption as itself; nothing for "Caps".
    static juce::String keyTextFor (const juce::String& caption, bool caps);

    KeyPad();
    ~KeyPad() override;

    // Keeps the text the owner is editing, for its "Cancel".
    void setTexts (const juce::String& text);

    // Every key text since the owner last took them, oldest first; the queue is empty afterwards.
    juce::StringArray takeKeys();

    juce::TextButton* findKey (const juce::String& caption) const;
    juce::TextButton& getKey (int index) const { return *keys[(size_t) index]; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* key) override;

    // Letters come out in upper case while set.
    bool caps = true;
    // The text of the last key pressed (read by the owner after a change message).
    juce::String keyText;
    // The text given to setTexts.
    juce::String startingText;

private:
    std::array<std::unique_ptr<juce::TextButton>, numKeys> keys;
    juce::StringArray queuedKeys;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyPad)
};
