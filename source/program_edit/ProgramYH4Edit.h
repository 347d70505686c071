#pragma once

#include "program_edit/ProgramEditorFrame.h"

#include <memory>

class B3drawers;
class GvtBut;
class LCD_Comp;
class ProgComm_FXCont;
class VorpexAudioProcessor;

// The editor of the program of one MIDI channel when that program is an organ-mode program (page
// 1151): the display, the buttons EXIT, INFO, ARP and WRITE, the Program FX page and below it the
// drawbar panel. It has no layers, no pads and no layer import. Its words to the main component
// are the ZEFT editor's: 13 EXIT, 16 INFO, 19 a control asked for the data-entry panel, 20 WRITE.
class ProgramYH4Edit : public ProgramEditorFrame
{
public:
    enum Button
    {
        exitButton,
        infoButton,
        arpButton,
        writeButton,
        numButtons
    };
    static const ButtonSpec buttonTable[numButtons];
    static constexpr juce::uint32 pageColour = 0xff202328; // the look's textured panel colour

    explicit ProgramYH4Edit (VorpexAudioProcessor& processor);
    ~ProgramYH4Edit() override;

    // --- the rules, without a window ---------------------------------------------------------------
    static juce::Rectangle<int> fxPageBounds (int width) noexcept;
    // The drawbar panel keeps its 600 rows where the frame has room, and otherwise ends above the
    // foot bar (the drawbars themselves end 202 rows down).
    static juce::Rectangle<int> drawbarBounds (int width, int height) noexcept;
    static juce::Rectangle<int> buttonBounds (int button, int width, int height) noexcept;

    ProgComm_FXCont& getFxPage() const { return *fxPage; }
    B3drawers& getDrawbars() const { return *drawbars; }
    LCD_Comp& getDisplay() const { return *display; }
    GvtBut& getButton (int index) const { return *buttons[index]; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (GvtBut* source, int id) override;

protected:
    bool edits (const ObjProgramEditClass& program) const override;
    void refreshPages() override;
    void onEditBufferChange (int code) override;
    void onSourceChange (juce::ChangeBroadcaster* source) override;

private:
    std::unique_ptr<ProgComm_FXCont> fxPage;
    std::unique_ptr<B3drawers> drawbars;
    juce::OwnedArray<GvtBut> buttons;
    std::unique_ptr<LCD_Comp> display;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgramYH4Edit)
};
