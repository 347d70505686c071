#include "panels/KeyBrd.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/ParDes.h"
#include "panels/OctaveKeyClass.h"
#include "panels/PianoKey.h"
#include "panels/i_Image.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtLabel.h"
#include "widgets/PagePlacement.h"
#include "widgets/WheelCnt.h"

namespace
{
// Placement of the children.
constexpr float stripScale = 1.2f;
constexpr int stripX = 300, stripY = 19, stripWidth = 269, stripHeight = 18; // before scaling
// The strip's edges in the keyboard, as OctaveKeyClass::setup places it (scaled, truncated).
constexpr int stripLeft = (int) ((float) stripX * stripScale);
constexpr int stripRight = stripLeft + (int) ((float) stripWidth * stripScale);
const juce::Rectangle<int> pitchWheelArea (12, 160, 44, 200);
const juce::Rectangle<int> modWheelArea (76, 160, 44, 200);
const juce::Rectangle<int> channelLabelArea (878, 20, 84, 24);
const juce::Rectangle<int> touchButtonArea (8, 70, 106, 22);
const juce::Rectangle<int> sidePanelArea (0, 51, 129, 400);
constexpr int topStripHeight = 51, minTopStripWidth = 1024;
// The channel label keeps this far from the octave strip when the keyboard is too narrow for its
// own place.
constexpr int channelLabelGap = 8;
constexpr int keyLabelY = 51, keyLabelHeight = 10;
constexpr int touchButtonId = 1;

const char* const whiteNoteNames[7] = { "C-", "D-", "E-", "F-", "G-", "A-", "B-" };

juce::String touchCaption (bool on)
{
    return on ? "Touch Mode ON" : "Touch Mode OFF";
}
} // namespace

const std::array<KeyBrd::KeyPlace, 12> KeyBrd::keyTable{ { { 0, 0 },
                                                           { 1, 32 },
                                                           { 0, 60 },
                                                           { 1, 109 },
                                                           { 0, 120 },
                                                           { 0, 180 },
                                                           { 1, 213 },
                                                           { 0, 240 },
                                                           { 1, 281 },
                                                           { 0, 300 },
                                                           { 1, 347 },
                                                           { 0, 360 } } };

juce::Rectangle<int> KeyBrd::keyBounds (int index) noexcept
{
    const int i = juce::jlimit (0, numKeys - 1, index);
    const auto& place = keyTable[(size_t) (i % 12)];
    const int x = firstKeyX + octaveWidth * (i / 12) + place.xOffset;
    return place.type == PianoKey::black
               ? juce::Rectangle<int> (x, keyTop, PianoKey::blackWidth, PianoKey::blackHeight)
               : juce::Rectangle<int> (x, keyTop, PianoKey::whiteWidth, PianoKey::whiteHeight);
}

bool KeyBrd::keyShows (int index, int width) noexcept
{
    // A black key is never the last of its octave: the white key right of it is index + 1, and it
    // reaches further right than the black key.
    const bool black = keyTable[(size_t) (juce::jlimit (0, numKeys - 1, index) % 12)].type == PianoKey::black;
    return keyBounds (black ? index + 1 : index).getRight() <= width;
}

juce::Rectangle<int> KeyBrd::channelLabelBounds (int width) noexcept
{
    const int x = juce::jmin (channelLabelArea.getX(), width - channelLabelArea.getWidth());
    if (x >= stripRight + channelLabelGap)
        return channelLabelArea.withX (x);
    return channelLabelArea.withX (stripLeft - channelLabelGap - channelLabelArea.getWidth());
}

KeyBrd::KeyBrd (MidiCntrState& s)
    : state (s)
{
    setOpaque (true);

    topStrip = std::make_unique<i_Image> (i_Image::topStrip);
    addAndMakeVisible (*topStrip);
    // Presses on the strip are the keyboard's own: its top band is the drag handle.
    topStrip->addMouseListener (this, false);
    sidePanel = std::make_unique<i_Image> (i_Image::sidePanel);
    addAndMakeVisible (*sidePanel);

    for (int i = 0; i < numKeys; ++i)
    {
        auto key = std::make_unique<PianoKey> (state);
        const auto bounds = keyBounds (i);
        key->setup (i, keyTable[(size_t) (i % 12)].type, bounds.getX(), bounds.getY());
        addAndMakeVisible (*key);
        if (key->getType() == PianoKey::black)
            key->setAlwaysOnTop (true);
        keys[(size_t) i] = std::move (key);
    }

    octaveStrip = std::make_unique<OctaveKeyClass>();
    octaveStrip->setup (stripScale, stripX, stripY, stripWidth, stripHeight);
    addAndMakeVisible (*octaveStrip);
    octaveStrip->setNote (60);
    octaveStrip->addChangeListener (this);

    pitchWheel = std::make_unique<WheelCnt> (0, 127, 64, true);
    pitchWheel->setWheelBounds (pitchWheelArea.getX(), pitchWheelArea.getY(), pitchWheelArea.getWidth(),
                                pitchWheelArea.getHeight());
    addAndMakeVisible (*pitchWheel);
    modWheel = std::make_unique<WheelCnt> (0, 127, 0, false);
    modWheel->setWheelBounds (modWheelArea.getX(), modWheelArea.getY(), modWheelArea.getWidth(),
                              modWheelArea.getHeight());
    addAndMakeVisible (*modWheel);

    for (int k = 0; k < numLabels; ++k)
    {
        auto label = std::make_unique<GvtLabel>();
        label->setOpaque (true);
        label->setBounds (firstKeyX + PianoKey::whiteWidth * k, keyLabelY, PianoKey::whiteWidth,
                          keyLabelHeight);
        label->setBackground (1, (int) 0xff000000, (int) 0xff000000);
        label->setup ({}, "Arial", 9.0f, (int) labelTextColour, juce::Font::bold,
                      juce::Justification::centred);
        label->setAlwaysOnTop (true);
        addAndMakeVisible (*label);
        keyLabels[(size_t) k] = std::move (label);
    }

    channelLabel = std::make_unique<GvtLabel>();
    channelLabel->setBounds (channelLabelArea);
    channelLabel->setup ({}, "Arial", 14.0f, (int) 0xffffffff, juce::Font::plain,
                         juce::Justification::centred);
    channelLabel->setBackground (2, (int) 0xff000000, (int) channelBorderColour);
    channelLabel->addChangeListener (this);
    addAndMakeVisible (*channelLabel);
    updateChannelLabel();

    topStrip->setBounds (0, 0, juce::jmax (getWidth(), minTopStripWidth), topStripHeight);
    sidePanel->setBounds (sidePanelArea);

    touchButton = std::make_unique<GvtBut> (touchCaption (state.touchMode.load()), touchButtonId,
                                            GvtBut::imageWithLed, false, 12.0f, 20);
    touchButton->textColour = 0xffffffff;
    touchButton->setButtonBounds (touchButtonArea.getX(), touchButtonArea.getY(), touchButtonArea.getWidth(),
                                  touchButtonArea.getHeight());
    touchButton->addListener (this);
    addAndMakeVisible (*touchButton);

    menuLook.reset (ParDes().createPopupLookAndFeel());
    setOctave (initialOctave);
}

KeyBrd::~KeyBrd()
{
    // An open channel menu uses the keyboard's menu look: it goes with the keyboard.
    juce::PopupMenu::dismissAllActiveMenus();
    topStrip->removeMouseListener (this);
    releaseAllKeys();
}

PianoKey* KeyBrd::getKey (int index) const noexcept
{
    return index >= 0 && index < numKeys ? keys[(size_t) index].get() : nullptr;
}

GvtLabel* KeyBrd::getKeyLabel (int index) const noexcept
{
    return index >= 0 && index < numLabels ? keyLabels[(size_t) index].get() : nullptr;
}

void KeyBrd::setOctave (int octave)
{
    state.keyboardOctave = octave;
    octaveStrip->setNote (octave * 12);
    for (int k = 0; k < numLabels - 1; ++k)
        keyLabels[(size_t) k]->setText (juce::String (whiteNoteNames[k % 7]) + juce::String (octave + k / 7));
    keyLabels[numLabels - 1]->setText ({});
}

void KeyBrd::allNotesOff()
{
    const int channel = state.getCurrentChannel() + 1;
    for (int note = 0; note < 128; ++note)
        state.playNoteOff (channel, note, true, false);
}

void KeyBrd::releaseAllKeys()
{
    for (auto& key : keys)
        if (key != nullptr)
            key->noteOff();
    state.keyMouseHeld = false;
}

juce::String KeyBrd::channelLabelText (int channel)
{
    return "Channel  " + juce::String (channel);
}

void KeyBrd::updateChannelLabel()
{
    channelLabel->setText (channelLabelText (state.getCurrentChannel() + 1));
}

void KeyBrd::showWithChannelLabel()
{
    updateChannelLabel();
    // Off and on again brings the keyboard in front of the other always-on-top children.
    pageplacement::bringToFront (*this);
    setVisible (true);
}

juce::PopupMenu KeyBrd::buildChannelMenu()
{
    juce::PopupMenu menu;
    for (int n = 1; n <= 16; ++n)
        menu.addItem (n, "Channel " + juce::String (n));
    return menu;
}

void KeyBrd::showChannelMenu()
{
    auto menu = buildChannelMenu();
    juce::Component::SafePointer<KeyBrd> self (this);
    auto chosen = [self] (int result)
    {
        if (self != nullptr)
            self->channelMenuChosen (result);
    };
    if (menuShower != nullptr)
    {
        menuShower (menu, chosen);
        return;
    }
    menu.setLookAndFeel (menuLook.get());
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (channelLabel.get()), chosen);
}

void KeyBrd::channelMenuChosen (int result)
{
    if (result < 1 || result > 16)
        return;
    state.selectChannelFromKeyboard (result - 1);
    channelLabel->setText (channelLabelText (result));
    if (onChannelChosen)
        onChannelChosen (result - 1);
}

bool KeyBrd::isOverOctaveStrip (int x) const noexcept
{
    return x > octaveStrip->getX() && x < octaveStrip->getRight();
}

bool KeyBrd::isInDragBand (juce::Point<int> p) const noexcept
{
    return p.y < dragBandHeight && !isOverOctaveStrip (p.x);
}

void KeyBrd::pressAt (juce::Point<int> p)
{
    dragArmed = false;
    if (isOverOctaveStrip (p.x))
        return;
    if (p.y < dragBandHeight)
    {
        dragArmed = true;
        dragStartX = getX();
        dragStartY = p.y;
    }
}

void KeyBrd::dragTo (juce::Point<int> p)
{
    // The pointer's y is the keyboard's own: every step moves by what the pointer moved since the
    // keyboard last followed it.
    if (dragArmed)
        setTopLeftPosition (getX(), getY() + p.y - dragStartY);
}

void KeyBrd::release()
{
    if (!dragArmed)
        return;
    changeCode = dragEndCode;
    sendChangeMessage();
    dragArmed = false;
}

void KeyBrd::mouseMove (const juce::MouseEvent& e)
{
    setMouseCursor (isInDragBand (e.getEventRelativeTo (this).getPosition())
                        ? juce::MouseCursor::DraggingHandCursor
                        : juce::MouseCursor::NormalCursor);
}

void KeyBrd::mouseDown (const juce::MouseEvent& e)
{
    pressAt (e.getEventRelativeTo (this).getPosition());
}

void KeyBrd::mouseDrag (const juce::MouseEvent& e)
{
    dragTo (e.getEventRelativeTo (this).getPosition());
}

void KeyBrd::mouseUp (const juce::MouseEvent&)
{
    release();
}

void KeyBrd::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

void KeyBrd::resized()
{
    // The strip spans the keyboard: beyond its edge it would only be cut off.
    topStrip->setBounds (0, 0, getWidth(), topStripHeight);
    channelLabel->setBounds (channelLabelBounds (getWidth()));
    // Only keys and labels that lie whole inside the keyboard show, and a black key only with the
    // white key right of it: a key cut at the edge, or a black key standing alone past the last white
    // key, would play a note the keyboard does not show in its place. All 36 keys show in a keyboard
    // 1390 pixels wide (the desktop window 1398 wide with its border); in the 1016 pixels of the
    // window the program opens with, two octaves from C. A key that goes ends its note.
    for (int i = 0; i < numKeys; ++i)
    {
        auto& key = *keys[(size_t) i];
        const bool shows = keyShows (i, getWidth());
        if (!shows)
            key.noteOff();
        key.setVisible (shows);
    }
    for (auto& label : keyLabels)
        label->setVisible (label->getRight() <= getWidth());
}

void KeyBrd::moved()
{
    updateChannelLabel();
}

void KeyBrd::visibilityChanged()
{
    if (!isVisible())
        releaseAllKeys();
}

void KeyBrd::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == channelLabel.get())
    {
        showChannelMenu();
    }
    else if (source == octaveStrip.get())
    {
        setOctave (octaveStrip->getOctave());
        allNotesOff();
    }
}

void KeyBrd::buttonClicked (GvtBut* source, int)
{
    if (source != touchButton.get())
        return;
    const bool on = !state.touchMode.load();
    state.touchMode = on;
    touchButton->setText (touchCaption (on));
}
