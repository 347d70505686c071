#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;
class FavBut;
class GvtBut;
class QorCont;
class gvtbutListener;

// The favourites page: 32 favourite slots, each remembering one program or one setup, shown as
// large buttons that look like the instrument's display. The program selector owns one page in
// program mode (0), the setup selector another in setup mode (1); both show the hub's one
// favourites block, which is saved as "Favorites.dat" on every store. Only the first 20 slots are
// shown; slots 20 to 31 are kept and saved like the others.
//
// The page only shows the slots and stores entries: recalling, the store gesture and closing are
// the owner's, which listens to the 32 buttons, the assign control and the EXIT button. The rules
// both owners share are here (takeRequest, takeAssignedNumber).
class FavoriteCont : public juce::Component,
                     public juce::ChangeListener,
                     public juce::ChangeBroadcaster,
                     public juce::Timer
{
public:
    static constexpr int numSlots = 32;
    static constexpr int numShownSlots = 20;
    static constexpr int columns = 4;
    static constexpr int pressDelayMs = 100;
    static constexpr juce::uint32 pageColour = 0xff191919;
    static constexpr juce::uint32 titleColour = 0xfff0f0f0;
    static constexpr juce::uint32 hintColour = 0xff858383;
    static constexpr int programKind = 0, setupKind = 1;

    FavoriteCont (MidiCntrState& state, int mode);
    ~FavoriteCont() override;

    // Reads the favourites file into the hub's block and refreshes every slot from it. Run when the
    // page is built and every time it is shown, never while painting.
    void loadFavorites();
    // Refreshes every slot from the hub's block, without reading the file.
    void showFavorites();
    // Shows an entry on a slot's button (an empty slot, number 0, shows only the frame). An entry that
    // is noise (isNoise) is an empty slot.
    void setFavoriteButton (int slot, int kind, int number);
    static constexpr bool isKnownKind (int kind) noexcept { return kind == programKind || kind == setupKind; }
    // An entry that names an object: a known kind, and a number its bank can hold (1 to the bank's
    // highest). Number 0 is an empty entry whatever its kind; every other entry is noise in the file,
    // and its slot shows empty.
    static bool namesObject (int kind, int number) noexcept;
    static bool isNoise (int kind, int number) noexcept { return number != 0 && !namesObject (kind, number); }
    // Stores an entry in the hub's block, saves the favourites file and shows the hub's entries: the
    // save may have taken in another instance's. A slot outside 0..31 is ignored. True when the file
    // was written.
    bool setFavorite (int slot, int kind, int number);

    // The slot the next value of the assign control goes to: its model index.
    void setAssignSlot (int slot);

    void showAt (int x, int y, int w, int h);
    void placeButtons (int dx, int dy);
    // Presses the slot 100 ms from now, as a short click would.
    void pressAfterDelay (int slot);

    // --- the owner's side -----------------------------------------------------------------------
    // A page for the owner: added to it hidden and parked, its EXIT, slots and assign control heard by
    // the owner.
    static std::unique_ptr<FavoriteCont> createFor (MidiCntrState& state, int mode, juce::Component& owner,
                                                    gvtbutListener& buttonEar,
                                                    juce::ChangeListener& changeEar);
    // Hides the page and parks it.
    void park();

    // What a slot's change message asks of the owner.
    struct Request
    {
        enum Action
        {
            none,       // an empty slot was pressed: only the highlight moved
            assign,     // held for a second: the assign control now names the slot; open data entry
            recallOwn,  // pressed, holding an object of the page's own kind: choose number
            recallOther // pressed, holding the other kind: the owner hands number on
        };
        Action action = none;
        int slot = 0;
        int number = 0;
    };
    // Reads the slot's button and does the page's part: the held slot arms the assign control and
    // loses its highlight; a press of an own-kind or empty slot moves the highlight to it (a slot of
    // the other kind leaves the highlight alone).
    Request takeRequest (int slot);
    // The number entered on the assign control since its last message, or -1 (none, or a data-entry
    // request came first). The control's words are taken.
    int takeAssignedNumber();

    // Where slot i stands on a 1024-pixel page, and the page's offset for its width.
    static juce::Point<int> slotPosition (int slot) noexcept;
    static int horizontalOffset (int pageWidth) noexcept;
    // The shown slots, shrunk towards the first one's top left corner where the page is too low for
    // their last row to end above the foot bar: 1 where it does.
    static float slotsScale (int pageHeight) noexcept;
    // For slots placed dx, dy from their stored places.
    static juce::AffineTransform slotsTransform (int dx, int dy, int pageHeight) noexcept;

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    void timerCallback() override;

    int getMode() const noexcept { return mode; }
    // The slot of a button, or -1.
    int slotOf (const juce::ChangeBroadcaster* source) const;

    std::unique_ptr<QorCont> assignControl;
    juce::OwnedArray<FavBut> buttons;
    std::unique_ptr<GvtBut> exitButton;
    int pressSlot = 0;

private:
    MidiCntrState& state;
    const int mode;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FavoriteCont)
};
