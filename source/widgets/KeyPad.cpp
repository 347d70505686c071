/*
 * Builds the on-screen keys from a table of runs and turns mouse presses into key texts for an
 * owner. layout() expands the table once, the constructor makes one button per entry, and
 * resized() places them through keyBounds(), which also fits a narrow keypad. A press goes through
 * buttonClicked() to keyTextFor(), which applies the letter case; the result is queued and
 * announced with a change message. Buttons and layout entries share one index, so both must keep
 * the same order and count.
 */
#include "widgets/KeyPad.h"

namespace
{
// Keys that follow each other on the key pitch from x, all of one width.
struct Run
{
    std::vector<const char*> captions;
    int x, y, width;
};

constexpr int pitch = KeyPad::keySize;

// The runs in creation order.
const Run runs[] = {
    { { "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "[", "]", "\\" }, 5, 22, pitch },
    { { "A", "S", "D", "F", "G", "H", "J", "K", "L", ";", "'" }, 12, 44, pitch },
    // The colon lies 2 pixels over the apostrophe.
    { { ":" }, 252, 44, pitch },
    { { "\"" }, 274, 44, pitch },
    { { "Z", "X", "C", "V", "B", "N", "M" }, 45, 66, pitch },
    { { ",", ".", "<", ">", "?", "/" }, 221, 66, pitch },
    { { "{", "}", "|" }, 291, 22, pitch },
    { { "Enter" }, 296, 44, 52 },
    { { "Caps" }, 5, 66, 40 },
    { { "!", "@", "#", "$", "%", "^", "&", "*", "(", ")", "-", "+", "_", "=" }, 22, 0, pitch },
    { { "Back" }, 330, 0, 32 },
    { { " " }, 199, 66, pitch },
    { { "7", "8", "9" }, 370, 0, pitch },
    { { "4", "5", "6" }, 370, 22, pitch },
    { { "1", "2", "3" }, 370, 44, pitch },
    { { "0" }, 370, 66, pitch },
    { { "~" }, 0, 0, pitch },
    { { "Cancel" }, 392, 66, 44 },
};

// These are matched against captions by text, so they must equal their entries in the runs.
const juce::String capsCaption ("Caps");
const juce::String cancelCaption ("Cancel");
} // namespace

const std::vector<KeyPad::KeySpec>& KeyPad::layout()
{
    static const std::vector<KeySpec> keys = []
    {
        std::vector<KeySpec> list;
        for (const auto& run : runs)
        {
            int x = run.x;
            for (const auto* caption : run.captions)
            {
                list.push_back ({ juce::String (caption), { x, run.y, run.width, keySize } });
                // The step is the pitch whatever the key's width, so a wider key such as Enter
                // (52) or Back (32) needs a run of its own.
                x += pitch;
            }
        }
        // The constructor reads one entry for each of its numKeys buttons; a shorter list would be
        // read past its end.
        jassert (list.size() == (size_t) numKeys);
        return list;
    }();
    return keys;
}

int KeyPad::charCodeOf (const juce::String& caption)
{
    for (int code = 0; code < 256; ++code)
        if (juce::String::charToString ((juce::juce_wchar) code) == caption)
            return code;
    return -1;
}

juce::String KeyPad::keyTextFor (const juce::String& caption, bool capsOn)
{
    if (caption == capsCaption)
        return {};
    if (caption.length() != 1)
        return caption;
    int code = charCodeOf (caption);
    if (code < 0)
        return caption;
    // Letter captions are stored in upper case, and 32 is the distance to the lower-case code: Q
    // (81) becomes q (113). Digits and signs pass unchanged.
    if (code >= 'A' && code <= 'Z' && !capsOn)
        code += 32;
    return juce::String::charToString ((juce::juce_wchar) code);
}

KeyPad::KeyPad()
{
    const auto& specs = layout();
    for (size_t i = 0; i < keys.size(); ++i)
    {
        auto key = std::make_unique<juce::TextButton> ("new button");
        key->setButtonText (specs[i].caption);
        key->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        key->setColour (juce::TextButton::buttonColourId,
                        juce::Colour (specs[i].caption == cancelCaption ? cancelKeyColour : keyColour));
        key->setColour (juce::TextButton::textColourOffId, juce::Colour (captionColour));
        key->setColour (juce::TextButton::textColourOnId, juce::Colour (captionColour));
        // The owner's text field keeps the keyboard focus and its caret.
        key->setWantsKeyboardFocus (false);
        key->setMouseClickGrabsKeyboardFocus (false);
        key->addListener (this);
        addAndMakeVisible (*key);
        keys[i] = std::move (key);
    }
    // Setting the size calls resized(), which dereferences each key, so it has to follow the loop
    // that creates them.
    setSize (initialWidth, initialHeight);
}

KeyPad::~KeyPad()
{
    for (auto& key : keys)
        key->removeListener (this);
}

void KeyPad::setTexts (const juce::String& text)
{
    startingText = text;
}

juce::StringArray KeyPad::takeKeys()
{
    juce::StringArray taken;
    taken.swapWith (queuedKeys);
    return taken;
}

juce::TextButton* KeyPad::findKey (const juce::String& caption) const
{
    for (const auto& key : keys)
        if (key->getButtonText() == caption)
            return key.get();
    return nullptr;
}

void KeyPad::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

juce::Rectangle<int> KeyPad::keyBounds (int index, int w)
{
    const auto& specs = layout();
    if (!juce::isPositiveAndBelow (index, (int) specs.size()))
        return {};
    const auto& b = specs[(size_t) index].bounds;
    const int margin = openWidth - blockWidth;
    if (w >= openWidth)
        return b;
    // Each edge is scaled on its own, so neighbours share the edge they share in the layout.
    const int room = juce::jmax (0, w - margin);
    auto scaled = [room] (int x) { return juce::roundToInt (x * (double) room / blockWidth); };
    // At w = 352 the room is 348: Q's edges 5 and 27 become 4 and 22, W's 27 and 49 become 22 and
    // 39. The widths differ by a pixel (18 and 17), but no gap opens between them.
    const int left = scaled (b.getX());
    return { left, b.getY(), scaled (b.getRight()) - left, b.getHeight() };
}

void KeyPad::resized()
{
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i]->setBounds (keyBounds ((int) i, getWidth()));
}

void KeyPad::buttonClicked (juce::Button* key)
{
    if (key == nullptr)
        return;
    const auto caption = key->getButtonText();
    if (caption == capsCaption)
    {
        // Keys already queued keep their case, since it was applied when they were pressed.
        caps = !caps;
        return;
    }
    keyText = keyTextFor (caption, caps);
    if (queuedKeys.size() >= maxQueuedKeys)
        queuedKeys.remove (0);
    queuedKeys.add (keyText);
    sendChangeMessage();
}
