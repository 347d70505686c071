#pragma once

#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class MidiCntrState;
class PianoKey;
class OctaveKeyClass;
class i_Image;
class WheelCnt;
class GvtLabel;
class GvtBut;

// The playable keyboard drawer of the main window: three octaves of keys that play on the hub's
// current channel with a velocity that depends on how far down a key is hit, the note-range strip
// that chooses the octave, a pitch and a modulation wheel, the channel selector and the touch-mode
// switch. Dragging its top band moves it; the release reports change code 126 to the owner, which
// also listens to the two wheels and sends what they show.
//
// No note is left sounding: hiding the keyboard or deleting it ends every note its keys play.
class KeyBrd : public juce::Component,
               public juce::ChangeListener,
               public gvtbutListener,
               public juce::ChangeBroadcaster
{
public:
    static constexpr int numKeys = 36;
    static constexpr int numLabels = 22;
    static constexpr int keyTop = 61;
    static constexpr int firstKeyX = 130;
    static constexpr int octaveWidth = 420;
    static constexpr int dragBandHeight = 46;
    static constexpr int dragEndCode = 126;
    static constexpr int initialOctave = 3;
    static constexpr juce::uint32 backgroundColour = 0xff17191c;
    static constexpr juce::uint32 labelTextColour = 0xffbbbbbb;
    static constexpr juce::uint32 channelBorderColour = 0xff9f9f9f;

    // One row of the key table: the key's place within its octave.
    struct KeyPlace
    {
        int type; // 0 white, 1 black
        int xOffset;
    };
    static const std::array<KeyPlace, 12> keyTable;
    // Where key `index` (0..35) lies in the keyboard.
    static juce::Rectangle<int> keyBounds (int index) noexcept;
    // Whether key `index` shows in a keyboard of that width: a key shows only whole, and a black key
    // only together with the white key right of it, so that no black key stands past the last white
    // key.
    static bool keyShows (int index, int width) noexcept;
    // Where the channel label lies in a keyboard of that width: at (878, 20) where it fits whole;
    // in a narrower keyboard as far right as it fits beside the octave strip, and left of the strip
    // when even that place runs out.
    static juce::Rectangle<int> channelLabelBounds (int width) noexcept;

    explicit KeyBrd (MidiCntrState& state);
    ~KeyBrd() override;

    // The hub's keyboard octave := octave; the strip and the key labels follow.
    void setOctave (int octave);
    // A note-off for every note 0..127 on the current channel.
    void allNotesOff();
    // Ends the note of every sounding key.
    void releaseAllKeys();
    // Shows the keyboard in front of everything, its channel label up to date.
    void showWithChannelLabel();
    // The channel label's text for channel 1-16: "Channel  " and the number.
    static juce::String channelLabelText (int channel);

    // The channel menu: items 1..16 "Channel 1" .. "Channel 16", shown asynchronously at the label.
    static juce::PopupMenu buildChannelMenu();
    void showChannelMenu();
    // The menu's answer: item n (1..16) makes channel n current, tells the instrument and then the
    // owner (onChannelChosen); 0 does nothing.
    void channelMenuChosen (int result);
    // Called with the channel (0-15) the channel menu made current, so the owner's pages that show
    // the current channel follow it.
    std::function<void (int channel)> onChannelChosen;
    // Shows a menu and later calls back with the chosen item id (0 for none). Replaceable, so tests
    // need no window; when empty the menu is shown asynchronously at the channel label.
    std::function<void (const juce::PopupMenu& menu, std::function<void (int)> chosen)> menuShower;

    // The pointer rules of the top band (the mouse overrides call them), in keyboard coordinates.
    void pressAt (juce::Point<int> p);
    void dragTo (juce::Point<int> p);
    void release();
    bool isInDragBand (juce::Point<int> p) const noexcept;

    PianoKey* getKey (int index) const noexcept;
    GvtLabel* getKeyLabel (int index) const noexcept;
    OctaveKeyClass* getOctaveStrip() const noexcept { return octaveStrip.get(); }
    WheelCnt* getPitchWheel() const noexcept { return pitchWheel.get(); }
    WheelCnt* getModWheel() const noexcept { return modWheel.get(); }
    GvtLabel* getChannelLabel() const noexcept { return channelLabel.get(); }
    GvtBut* getTouchModeButton() const noexcept { return touchButton.get(); }
    i_Image* getTopStrip() const noexcept { return topStrip.get(); }
    i_Image* getSidePanel() const noexcept { return sidePanel.get(); }
    bool isDragArmed() const noexcept { return dragArmed; }

    int changeCode = 0; // 126 after a drag of the keyboard

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void moved() override;
    void visibilityChanged() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void buttonClicked (GvtBut* source, int id) override;

private:
    bool isOverOctaveStrip (int x) const noexcept;
    void updateChannelLabel();

    MidiCntrState& state;
    bool dragArmed = false;
    int dragStartX = 0, dragStartY = 0;
    std::unique_ptr<i_Image> topStrip, sidePanel;
    std::array<std::unique_ptr<PianoKey>, numKeys> keys;
    std::array<std::unique_ptr<GvtLabel>, numLabels> keyLabels;
    std::unique_ptr<OctaveKeyClass> octaveStrip;
    std::unique_ptr<WheelCnt> pitchWheel, modWheel;
    std::unique_ptr<GvtLabel> channelLabel;
    std::unique_ptr<GvtBut> touchButton;
    std::unique_ptr<juce::LookAndFeel> menuLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyBrd)
};
