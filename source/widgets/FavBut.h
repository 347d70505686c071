#pragma once

#include "widgets/LCD_Comp.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// One button of the favourites page: a 214 x 105 frame around an instrument display that shows the
// favourite's object. A press reports 501 at once; a press held for one second reports 504 as well
// (the owner then stores the current object in the button). Presses on the display count as presses
// of the button. The owner reads eventCode after each change message.
class FavBut : public juce::Component,
               public juce::ChangeListener,
               public juce::ChangeBroadcaster,
               public juce::Timer
{
public:
    enum EventCode
    {
        codePressed = 501,
        codeHeld = 504
    };
    static constexpr int holdMs = 1000;
    static constexpr int buttonWidth = 214, buttonHeight = 105;

    FavBut();
    ~FavBut() override;

    void press();
    void clearPressed();
    void showObject (int objectId, int category, const juce::String& name, const juce::String& line2,
                     int lcdStyle, const juce::String& line4);
    void setPositionAndScale (int x, int y, float scale);
    void offsetFromStored (int dx, int dy);
    void moveToLayoutA();
    void moveToLayoutB();

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void timerCallback() override;
    void resized() override {}

    LCD_Comp& getDisplay() noexcept { return *display; }
    bool isPressed() const noexcept { return pressed; }

    int eventCode = 0;
    // The selection highlight: the outline turns cyan. Repaints only on a change.
    void setSelected (bool selected);
    void setHighlight (bool on) { setSelected (on); }
    bool isSelected() const noexcept { return selected; }

    static constexpr juce::uint32 outlineColour = 0xcc000000;
    static constexpr juce::uint32 selectedOutlineColour = 0xcc00ffff;

    // Alternative positions the owner writes, and the favourite the button stands for (kind 0
    // program, 1 setup; number 0 an empty slot; not read here).
    int layoutAX = 0, layoutAY = 0, layoutBX = 0, layoutBY = 0;
    int kind = 0, number = 0;

private:
    std::unique_ptr<LCD_Comp> display;
    float scale = 1.0f;
    int x = 0, y = 0;
    bool pressed = false;
    bool selected = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FavBut)
};
