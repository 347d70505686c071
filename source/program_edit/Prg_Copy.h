#pragma once

#include "widgets/PanelEventWord.h"
#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class GvtBut;
class GvtGrid;
class LayerSumSm;
class LscrollClass;
class MidiCntrState;
class ObjProgramEditClass;

// The layer import dialog: the player picks a stored program in the list on the left, its layers
// appear on the right, and a click on a layer copies it into the target layer of the channel's
// edited program and sends it to the instrument at once. It stays open for further copies; EXIT
// posts word 13 and the main component closes it (never inside the dialog's own callback).
class Prg_Copy : public juce::Component,
                 public juce::ChangeListener,
                 public gvtbutListener,
                 public juce::ChangeBroadcaster
{
public:
    static constexpr int exitId = 1111, cancelId = 1113;
    static constexpr int exitCode = 13;
    static constexpr int maxTargetLayers = 32;
    static constexpr int gridX = 20, gridY = 40, gridWidth = 274, gridRowHeight = 34;
    static constexpr juce::uint32 headingColour = 0xffeeeeee, statusColour = 0xffdcdcdc;

    // A target layer outside 0..31 is refused: the dialog then copies nothing.
    Prg_Copy (MidiCntrState& hub, int channel, int layer, int mode);
    ~Prg_Copy() override;

    // --- the rules, without a window ---------------------------------------------------------------
    static bool isUsableTarget (int channel, int layer) noexcept;
    static juce::Rectangle<int> gridBounds (int height) noexcept;
    static juce::Rectangle<int> listBounds() noexcept;
    static juce::Rectangle<int> scrollBounds() noexcept;
    // EXIT 40 px right of the scroll bar; in a dialog too narrow for that (a 1016 px window cut it),
    // as far right as it stays whole, never over the scroll bar.
    static juce::Rectangle<int> exitBounds (int width) noexcept;

    void setGridFilter (int mode, int argument);
    void showPanel (int x, int y, int w, int h);
    // Loads a stored program as the source (nothing when the bank has none of that number).
    void loadSourceProgram (int id);
    // Copies a source layer into the target and sends it.
    void copyLayer (int row);
    juce::String getStatusText() const;
    juce::String getHeading() const;

    juce::Array<PanelEventWord> takeWords() { return events.takeAll(); }
    GvtGrid& getGrid() const { return *grid; }
    LayerSumSm& getLayerList() const { return *layerList; }
    LscrollClass& getScrollBar() const { return *scrollBar; }
    juce::Label& getStatus() const { return *status; }
    GvtBut& getExitButton() const { return *buttons[0]; }
    int getSourceNumber() const noexcept { return sourceNumber; }
    int getTargetLayer() const noexcept { return targetLayer; }
    int getMode() const noexcept { return mode; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void buttonClicked (GvtBut* source, int id) override;

private:
    void handleGridEvent (PanelEventWord word);

    MidiCntrState& hub;
    const int targetChannel, targetLayer, mode;
    std::unique_ptr<ObjProgramEditClass> source;
    int sourceNumber = -1;
    juce::String sourceName;
    bool loaded = false, shown = false;
    int filterMode = 0, filterArgument = 0;
    std::unique_ptr<GvtGrid> grid;
    std::unique_ptr<LayerSumSm> layerList;
    std::unique_ptr<LscrollClass> scrollBar;
    std::unique_ptr<juce::Label> status;
    juce::OwnedArray<GvtBut> buttons;
    PanelEventList events;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Prg_Copy)
};
