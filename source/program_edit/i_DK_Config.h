#pragma once

#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class GvtBut;

// The drum-pad set's configuration editor: eleven text fields with the settings of one pad (its
// place and size, name, note, velocity, mode and velocity range) and the set's name, a LEARN
// button and the mode button. It sends a change message after every edited field and every press
// of LEARN; its owner reads the fields, their changed flags and the learning flag.
class i_DK_Config : public juce::Component,
                    public juce::Label::Listener,
                    public juce::ChangeListener,
                    public gvtbutListener,
                    public juce::ChangeBroadcaster
{
public:
    enum Field
    {
        leftField,
        topField,
        widthField,
        heightField,
        padNameField,
        noteField,
        velocityField,
        modeField,
        velocityLowField,
        velocityHighField,
        setNameField,
        numFields
    };
    struct FieldRow
    {
        int x, width;
        const char* caption; // drawn above the field; nullptr for none
        bool editable;
    };
    static constexpr FieldRow fieldRows[numFields] = {
        { 790, 40, "Left", true },     { 840, 40, "Top", true },        { 890, 40, "Width", true },
        { 940, 40, "Height", true },   { 270, 100, "Pad Name:", true }, { 384, 40, "Note #", false },
        { 460, 40, "Velocity", true }, { -3600, 40, nullptr, true }, // hidden: the mode button shows it
        { 590, 40, "Lo", true },       { 640, 40, "Hi", true },         { 96, 160, "Drum Pad Set:", true },
    };
    static constexpr int fieldY = 20, fieldHeight = 24, captionHeight = 20;
    static constexpr int velocityCaptionWidth = 100;
    static constexpr int learnCommand = 1, modeCommand = 1;
    static constexpr int initialWidth = 600, initialHeight = 400;
    static constexpr juce::uint32 backgroundColour = 0xff292828;
    static constexpr juce::uint32 captionColour = 0xffeeeeee;
    static constexpr juce::uint32 textColour = 0xffffffff;
    static constexpr juce::uint32 editorOutlineColour = 0xff000000;
    static constexpr juce::uint32 focusedOutlineColour = 0x10ffffff;
    static constexpr juce::uint32 highlightColour = 0x40958787;
    static constexpr juce::uint32 labelOutlineColour = 0xff808486;
    static inline const juce::String learnCaption{ "LEARN" }, learningCaption{ "Learning" };
    static inline const juce::String staticText{ "STATIC" }, dynamicText{ "DYNAMIC" };

    i_DK_Config();
    ~i_DK_Config() override;

    // Sets the field's text without notification and keeps it as the field's stored text. The mode
    // field also sets the mode button's caption and shows the velocity range unless it is "STATIC".
    void setFieldText (const juce::String& text, int field);

    // The caption's box above a field (the "Velocity" caption is wider than its field).
    static juce::Rectangle<int> captionBounds (int field) noexcept;
    static juce::Rectangle<int> fieldBounds (int field) noexcept;

    int getCurrentPad() const noexcept { return currentPad; }
    void setCurrentPad (int pad) noexcept { currentPad = pad; }
    juce::String getFieldText (int field) const;
    juce::String getStoredText (int field) const;
    bool isFieldChanged (int field) const;
    bool isChanged() const noexcept { return changed; }
    bool isLearning() const noexcept { return learning; }
    juce::Label& getField (int field) const { return *fields[(size_t) field]; }
    GvtBut& getLearnButton() const noexcept { return *learnButton; }
    GvtBut& getModeButton() const noexcept { return *modeButton; }

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void labelTextChanged (juce::Label* label) override;
    void editorShown (juce::Label* label, juce::TextEditor& editor) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    void buttonClicked (GvtBut* source, int id) override;

private:
    static bool isValidField (int field) noexcept { return field >= 0 && field < numFields; }

    int currentPad = 0;
    std::array<std::unique_ptr<juce::Label>, numFields> fields;
    std::array<juce::String, numFields> storedTexts;
    std::array<bool, numFields> fieldChanged{};
    bool changed = false;
    bool learning = false;
    std::unique_ptr<GvtBut> learnButton, modeButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (i_DK_Config)
};
