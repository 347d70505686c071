#pragma once

#include "widgets/GvtBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// A small pop-up for typing a new object name: a one-line field that takes at most 16 characters
// by typing, and the buttons OK (1111), Cancel (1113) and Keyboard (1114). It does nothing with its
// input itself: the owner listens to the buttons and reads the field. Return in the field presses
// OK, Escape presses Cancel.
class RenameCnt : public juce::Component
{
public:
    static constexpr int maxNameLength = 16;
    static constexpr int okId = 1111;
    static constexpr int cancelId = 1113;
    static constexpr int keyboardId = 1114;
    static constexpr int width = 216, height = 44;
    static constexpr juce::uint32 fillColour = 0xff221414;
    static constexpr juce::uint32 highlightColour = 0x40ffffff;

    RenameCnt (int x, int y, const juce::String& text);
    ~RenameCnt() override;

    GvtBut& getOkButton() const noexcept { return *okButton; }
    GvtBut& getCancelButton() const noexcept { return *cancelButton; }
    GvtBut& getKeyboardButton() const noexcept { return *keyboardButton; }
    juce::TextEditor& getNameField() const noexcept { return *nameField; }
    juce::String getNameText() const { return nameField->getText(); }

    void paint (juce::Graphics& g) override;
    void resized() override {}

private:
    std::unique_ptr<GvtBut> okButton;
    std::unique_ptr<GvtBut> cancelButton;
    std::unique_ptr<GvtBut> keyboardButton;
    std::unique_ptr<juce::TextEditor> nameField;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RenameCnt)
};
