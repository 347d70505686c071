#pragma once

#include "widgets/PanelEventWord.h"
#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class GvtBut;
class GvtGrid;
class MidiCntrState;
class ObjMultiClass;
class ZonesArray;

// The IMPORT ZONE panel: copies one zone of a stored setup into a zone of the setup being edited.
// The player picks a setup in the grid of the setup bank, sees its first five zones in a zone
// overview (select mode: nothing there changes or sends), picks the target zone with the numbered
// buttons and clicks a row: that zone's block goes into the setup edit buffer at the target zone
// and to the instrument at once. DONE posts 13; the owner closes the panel.
//
// The chosen setup is loaded into a setup object of the panel's own: the hub's setup edit buffer
// changes only by a copy.
//
// Message thread only.
class Stp_Copy : public juce::Component,
                 public gvtbutListener,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster
{
public:
    static constexpr int doneCommand = 1111;
    static constexpr int closeCode = 13;
    static constexpr int targetCount = 5;
    // The grid filter that lists every stored setup from 1 on.
    static constexpr int filterStored = 4;

    // Layout.
    static constexpr int gridX = 20, gridTop = 40, gridWidth = 274, gridBottomGap = 20, gridRowHeight = 34;
    static constexpr int zoneViewWidth = 594, zoneViewMinHeight = 136;
    static constexpr int zoneViewX = 342; // once a setup is chosen
    static constexpr int doneWidth = 80, doneHeight = 36, doneGap = 40;
    static constexpr int targetX = 342, targetPitch = 82, targetTop = 40, targetWidth = 80, targetHeight = 30;
    static constexpr int titleHeight = 14, titleRise = 26, titleInset = 10, titleWidth = 400;
    static constexpr juce::uint32 titleColour = 0xffeeeeee;
    static constexpr juce::uint32 statusColour = 0xffdcdcdc;
    static constexpr juce::uint32 targetTextColour = 0xddffffff;

    // The status line's endings after a row is clicked.
    static juce::String copiedSuffix() { return " - Copied."; }
    static juce::String notCopiedSuffix (int target);

    // targetZone: the edited setup's zone that receives a copy (0 based).
    Stp_Copy (MidiCntrState& state, int targetZone);
    ~Stp_Copy() override;

    // Lists the setups of the setup bank by the grid filter (mode, value).
    void setFilter (int mode, int value);
    // Shows the panel in front at (x, y, w, h).
    void showPanel (int x, int y, int w, int h);

    // word = code << 48 | c << 32 | ((d + 16 x b) & 0xffff) << 16 | e, then the change message.
    void sendEvent (int code, int b, int c, int d, int e);
    juce::Array<PanelEventWord> takeWords() { return words.takeAll(); }
    int pendingWords() const noexcept { return words.size(); }

    // Copies zone sourceZone of the chosen setup into zone target of the setup edit buffer and
    // sends it to the instrument; returns whether the hub stored it. Nothing happens without a
    // chosen setup, for a zone outside the first five or beyond the chosen setup's zones, or for
    // an empty block. The status line tells whether the zone was copied.
    bool copyZone (int sourceZone, int target);
    // Loads stored setup setupIndex into the panel's own setup and shows its zones.
    void loadSourceSetup (int setupIndex);
    // "<name>: zone <row + 1>: <program>" for the selected row, or empty when none is selected.
    juce::String describeSelection() const;
    void onGridEvent (PanelEventWord word);
    void configureGrid();
    // A target button: lights it and makes its zone the target.
    void selectTarget (int zone);

    // --- the rules, without a window ------------------------------------------------------------
    // The zone view's height for a setup of zoneCount zones.
    static int zoneViewHeight (int zoneCount) noexcept;
    // The grid holds whole rows only.
    static juce::Rectangle<int> gridBounds (int panelHeight) noexcept;
    static juce::Rectangle<int> targetBounds (int index) noexcept;
    // DONE 40 px right of the zone view; where the panel is too narrow to hold it whole there (a
    // 1016 px window cut it), just above the view's right end, clear of the target buttons.
    static juce::Rectangle<int> doneBounds (juce::Rectangle<int> zoneView, int panelWidth) noexcept;
    // The title's line above the grid.
    static juce::Rectangle<int> titleBounds (juce::Rectangle<int> grid) noexcept;
    juce::String titleText() const;

    int getTargetZone() const noexcept { return targetZone; }
    int getSourceIndex() const noexcept { return sourceIndex; }
    const juce::String& getSourceName() const noexcept { return sourceName; }
    bool isSourceChosen() const noexcept { return sourceChosen; }
    bool isShown() const noexcept { return shown; }
    int getFilterMode() const noexcept { return filterMode; }
    int getFilterValue() const noexcept { return filterValue; }
    GvtGrid& getGrid() const noexcept { return *setupGrid; }
    ZonesArray& getZoneView() const noexcept { return *zoneView; }
    GvtBut& getDoneButton() const noexcept { return *doneButton; }
    GvtBut& getTargetButton (int index) const { return *targetButtons[(size_t) index]; }
    juce::String getStatusText() const { return statusLabel.getText(); }
    const juce::Label& getStatusLabel() const noexcept { return statusLabel; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (GvtBut* source, int id) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}

private:
    void onZoneViewSelection();
    void lightTarget (bool on);

    MidiCntrState& state;
    int targetZone = 0;
    std::unique_ptr<ObjMultiClass> sourceSetup;
    int sourceIndex = -1;
    juce::String sourceName;
    bool sourceChosen = false;
    bool shown = false;
    int filterMode = 0, filterValue = 0;

    std::unique_ptr<GvtBut> doneButton;
    std::array<std::unique_ptr<GvtBut>, targetCount> targetButtons;
    std::unique_ptr<GvtGrid> setupGrid;
    std::unique_ptr<ZonesArray> zoneView;
    juce::Label statusLabel;
    PanelEventList words;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Stp_Copy)
};
