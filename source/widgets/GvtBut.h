#pragma once

#include "widgets/LastFirstListenerList.h"
#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The program's own push button. It carries a caption, a numeric command id and a drawing style,
// and reports a press to its gvtbutListeners (last registered first) when the mouse button goes
// down. Styles:
//   6    image button with an LED at its right end (body images in the bottom 20 pixels)
//   7    asked-for style of the outlined pill; stored and drawn as 12
//   12   outlined pill
//   23   framed lamp button (tabs and filters), lit in one of three colours while on
//   24   keypad key with a white caption
//   25   light key with a black caption
//   140  flat key: an embedded juce::TextButton covers the button and reports on release
//   other styles below 101: bevelled plain button
class GvtBut : public juce::Component, public juce::Button::Listener
{
public:
    enum Style
    {
        imageWithLed = 6,
        pill = 7,
        pillOnBottom = 11,
        pillStored = 12,
        frameSlices = 20,
        lamp = 23,
        keyFace = 24,
        stepFace = 25,
        noPaint = 101,
        flatKey = 140
    };

    // Colours of the outlined pill and of the flat key.
    static constexpr juce::uint32 pillFill = 0xff292929;
    static constexpr juce::uint32 pillOutlineOff = 0xff7e7e7e;
    static constexpr juce::uint32 pillOutlineOn = 0xff0063e8;
    static constexpr juce::uint32 pillOutlineOnPressed = 0xff0096d7;
    static constexpr juce::uint32 pillPressedRing = 0xff363636;
    static constexpr juce::uint32 pillCaptionOff = 0xffc8c8c8;
    static constexpr juce::uint32 pillCaptionOn = 0xff71adff;
    static constexpr juce::uint32 lampOutline = 0xff191922;
    static constexpr juce::uint32 keyOutline = 0xff090911;
    static constexpr juce::uint32 flatKeyColour = 0xff5a6163;
    static constexpr juce::uint32 flatKeyOnColour = 0xff000000;
    static constexpr juce::uint32 shadowColour = 0x55000000;

    GvtBut (const juce::String& caption, int id, int style, bool noPressedLook, float fontHeight,
            int bodyHeight);
    ~GvtBut() override;

    // Listeners stay registered for the button's lifetime; a second registration is ignored.
    void addListener (gvtbutListener* listener);
    // Tells every listener (last registered first) that this button was clicked. Safe when a
    // listener deletes the button: the walk stops there.
    void notifyListeners();

    // Placement: the stored bounds are what these operations work from.
    void setButtonBounds (int x, int y, int w, int h);
    void offsetFromStored (int dx, int dy);
    void setTopLeft (int x, int y);
    void setTopLeftInsetA (int x, int y);
    void setTopLeftInsetB (int x, int y);
    juce::Rectangle<int> getStoredBounds() const { return { storedX, storedY, storedW, storedH }; }

    void setToggleState (bool on);
    bool getToggleState() const noexcept { return toggleState; }
    // Sets the toggle state with the pressed fill and pressed caption colours, and repaints.
    void setToggleStateAndColours (bool on, juce::uint32 pressedFill, juce::uint32 pressedText);

    void setText (const juce::String& text);
    const juce::String& getText() const noexcept { return caption; }

    int getId() const noexcept { return id; }
    int getStyle() const noexcept { return style; }
    int getBodyHeight() const noexcept { return bodyHeight; }
    float getFontHeight() const noexcept { return fontHeight; }
    bool isPressed() const noexcept { return pressed; }
    juce::TextButton* getEmbeddedButton() const noexcept { return textButton.get(); }

    // Called by an owner from its own paint, before its children are drawn: the button's drop
    // shadow for styles 23, 24 and 25 while the button is visible.
    void paintShadow (juce::Graphics& g, int xOffset, int yOffset, float grow, float corner);
    // The shadow's rectangle, or an empty one when the button casts none.
    juce::Rectangle<float> getShadowArea (int xOffset, int yOffset, float grow) const;

    // Where a style-6 button puts its caption: the top 14 pixels of a tall button, else the body.
    static juce::Rectangle<int> imageButtonCaptionArea (int w, int h);

    // The mouse rules, without a mouse: a press notifies at once, a release only repaints.
    void press();
    void release();

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override {}
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void buttonClicked (juce::Button* button) override;

    // Set by owners directly after construction.
    juce::uint32 bevelLightColour = 0;
    juce::uint32 bevelDarkColour = 0;
    juce::uint32 offFillColour = 0;
    int litImageVariant = 0; // style 23: which lamp colour (0, 1 or 2) shows while on
    juce::uint32 pressedFillColour = 0;
    juce::uint32 textColour = 0xffffffff;
    juce::uint32 pressedTextColour = 0;
    bool ledShown = false;
    bool noPressedLook = false;
    int insetAX = 0, insetAY = 0, insetBX = 0, insetBY = 0;

private:
    enum ImageSlot
    {
        bodyUp,
        endUp,
        bodyDown,
        endDown,
        ledOff,
        ledOn,
        numSlots
    };
    static constexpr int frameImage = 0, lampOffImage = 1, lampOnImage = 2; // style 23 slots
    static constexpr int faceImage = 0;                                     // styles 24 and 25

    void loadImages();
    juce::Font captionFont() const;
    void drawCaption (juce::Graphics& g, juce::Rectangle<int> area, juce::uint32 colour) const;
    void paintImageButton (juce::Graphics& g, int w, int h);
    void paintPill (juce::Graphics& g, int w, int h, int top, int bodyH);
    void paintLamp (juce::Graphics& g, int w, int h);
    void paintFace (juce::Graphics& g, int w, int h, bool outlined, juce::uint32 captionColour);
    void paintFrameSlices (juce::Graphics& g, int w, int top);
    void paintBevelled (juce::Graphics& g, int w, int h);
    void applyStoredBounds();

    const int id;
    LastFirstListenerList<gvtbutListener> listeners;
    bool toggleState = false;
    const int bodyHeight;
    juce::String caption;
    const int style;
    const float fontHeight;
    std::unique_ptr<juce::TextButton> textButton;
    int storedX = 0, storedY = 0, storedW = 0, storedH = 0;
    bool pressed = false;
    juce::Image images[numSlots];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GvtBut)
};
