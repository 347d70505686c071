#pragma once

#include "program_edit/ProgramEditorFrame.h"

#include <functional>
#include <memory>

class GvtBut;
class LCD_Comp;
class ProgComm_CommonCont;
class ProgComm_FXCont;
class LayerSumCont;
class Pad_Edit;

// The editor of the program of one MIDI channel when that program is a ZEFT program (page 115):
// a display with the program's name and categories, the buttons INFO, ARP, WRITE, IMPORT LAYER
// and PADS with EXIT in the bottom right corner, and three pages from top to bottom: the Common
// page, the Program FX page and the layer list. PADS lays the drum-pad page over the whole frame;
// its own EXIT returns to the frame, and a hidden frame keeps no pad page.
//
// The value controls send their edits themselves; the frame sends only requests. What it cannot do
// alone it asks of the main component with words: 13 EXIT, 16 INFO, 19 a control asked for the
// data-entry panel (getCurrentControl names it), 20 WRITE and 22 a layer chosen in the
// "Copy to Layer " menu (context the layer number - 1).
class ProgramEdit : public ProgramEditorFrame
{
public:
    enum Button
    {
        exitButton,
        infoButton,
        arpButton,
        writeButton,
        importLayerButton,
        padsButton,
        numButtons
    };
    static const ButtonSpec buttonTable[numButtons];

    explicit ProgramEdit (MidiCntrState& hub);
    ~ProgramEdit() override;

    // --- the rules, without a window ---------------------------------------------------------------
    // Where the children lie in a frame of that width and height.
    static juce::Rectangle<int> commonPageBounds (int width) noexcept;
    static juce::Rectangle<int> fxPageBounds (int width) noexcept;
    // The layer list keeps its 1000 x 400 where the frame has room, and otherwise ends at the
    // frame's right edge and above the foot bar (its rows are 898 wide, its scroll strip ends at 960).
    static juce::Rectangle<int> layerListBounds (int width, int height) noexcept;
    static juce::Rectangle<int> buttonBounds (int button, int width, int height) noexcept;
    // The items of the "Copy to Layer " menu for a layer count: "Copy to Layer " 1 to n.
    static juce::StringArray layerImportItems (int layerCount);

    // The player's choice in the "Copy to Layer " menu (0 or below: dismissed).
    void onLayerImportChosen (int result);
    // How the menu is shown (tests replace it; by default asynchronously, with the popup look).
    std::function<void (const juce::PopupMenu& menu, std::function<void (int)> chosen)> menuShower;

    ProgComm_CommonCont& getCommonPage() const { return *commonPage; }
    ProgComm_FXCont& getFxPage() const { return *fxPage; }
    LayerSumCont& getLayerList() const { return *layerList; }
    LCD_Comp& getDisplay() const { return *display; }
    GvtBut& getButton (int index) const { return *buttons[index]; }
    Pad_Edit* getPadPage() const noexcept { return padPage.get(); }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (GvtBut* source, int id) override;

protected:
    bool edits (const ObjProgramEditClass& program) const override;
    void refreshPages() override;
    void onEditBufferChange (int code) override;
    void onSourceChange (juce::ChangeBroadcaster* source) override;
    void closeSubEditor() override;
    bool coveredByPage() const noexcept override { return padPage != nullptr; }
    void pagesFollowProgram() override;

private:
    void layoutChildren();
    void showLayerImportMenu();
    void openPads();
    void closePads();

    std::unique_ptr<ProgComm_CommonCont> commonPage;
    std::unique_ptr<ProgComm_FXCont> fxPage;
    std::unique_ptr<LayerSumCont> layerList;
    juce::OwnedArray<GvtBut> buttons;
    std::unique_ptr<LCD_Comp> display;
    std::unique_ptr<Pad_Edit> padPage;
    std::unique_ptr<juce::LookAndFeel> menuLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgramEdit)
};
