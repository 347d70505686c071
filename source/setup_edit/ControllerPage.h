#pragma once

#include "setup_edit/ControllerRowFrame.h"
#include "widgets/LscrollClass.h"
#include "widgets/PanelEventWord.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;

// What the controller pages of the setup editor share: a column of controller rows for one zone,
// the data-entry requests of their boxes passed on to the setup editor shell, the Mode (and on some
// pages Velocity) boxes acted on, and, where the rows do not fit, a scroll bar that snaps to the row
// pitch on release. Each page (Setp_Wheel, Setp_Switches, Setp_CCPedal, ...) supplies its rows and
// its layout.
//
// The shell creates a page, places it with setPanelBounds (1.0, 110, 160, 840, 500) (less high in a
// short window, and again when the shell's height changes: SetupEdit::pageArea), gives it the zone,
// listens to its change messages and, after each, takes `events`: for a data-entry word the control
// is getDataEntryControl() (control dataEntryControl of row dataEntryRow).
class ControllerPage : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr juce::uint32 darkFill = 0xff191919;
    static constexpr juce::uint32 edgeDark = 0xff000000;
    static constexpr juce::uint32 edgeLight = 0xff575c63;

    enum class Fill
    {
        texture, // the look's panel texture (0xff202328)
        header,  // the look's plain panel colour (0xff10181e)
        dark     // 0xff191919
    };

    struct Layout
    {
        // Row i at (rowX, rowY + pitch x i - scroll offset, page width - widthInset, pitch).
        int rowX = 0, rowY = 0, pitch = 76, widthInset = 0;
        Fill fill = Fill::texture;
        bool bevel = false; // the look's bevel lines
        bool edges = false; // one-pixel edges: dark bottom and right, light top and left
        // Scroll bar (none when empty), its maximum, its wheel step, and the factor from its position
        // to the rows' offset.
        juce::Rectangle<int> scrollBar;
        int scrollMaximum = 0, wheelStep = 1, scrollFactor = 1;
        // Whether a Velocity box set to "PER KEY" asks for the zone's controller table.
        bool velocityRequests = false;
        // Whether the page acts on Mode and Velocity boxes (not on the ribbon page).
        bool handlesModes = true;
    };

    ~ControllerPage() override;

    // Places every row for width w and sets the page's bounds; the scale is not used.
    void setPanelBounds (float scale, int x, int y, int w, int h);

    int getNumRows() const noexcept { return rows.size(); }
    ControllerRowFrame* getRow (int row) const { return rows[row]; }
    // The control of the last data-entry request (nullptr before any).
    QorCont* getDataEntryControl() const;
    // Where row i lies with the current width and scroll offset.
    juce::Rectangle<int> rowBounds (int row) const;
    int getScrollOffset() const noexcept { return scrollOffset; }
    LscrollClass* getScrollBar() const noexcept { return scrollBar.get(); }
    int getShownZone() const noexcept { return zone; }
    const Layout& getLayout() const noexcept { return layout; }

    // The offset a released scroll bar snaps to: the nearest multiple of pitch, a remainder of exactly
    // half a pitch rounding down.
    static int snapOffset (int value, int pitch);

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    // Words waiting for the shell, oldest first; the shell clears the list.
    juce::Array<PanelEventWord> events;
    int dataEntryRow = 0;
    int dataEntryControl = 0;

protected:
    ControllerPage (MidiCntrState& hub, const Layout& layout);

    // Adds a visible row and listens to every box of it.
    template <typename Row> Row& addRow (std::unique_ptr<Row> row)
    {
        auto& added = *row;
        addAndMakeVisible (added);
        rows.add (row.release());
        for (auto* control : added.controls)
            control->addChangeListener (this);
        return added;
    }
    // After the rows: the scroll bar, when the layout has one.
    void addScrollBar();

    // Every row shows the zone (the buffer's zone index rebuilt first).
    void setZone (int zone);
    // Every row loads Vel 1-8 from the velocity table, where they are shown.
    void refreshVelocityTables (int zone);
    // Moves the rows up by offset pixels; their x and width stay.
    void scrollRows (int offset);

    MidiCntrState& hub;
    juce::OwnedArray<ControllerRowFrame> rows;

private:
    void placeRows();
    // Tells the scroll bar how long the column of rows is beside the page's height.
    void showListSpan();
    void onScrollBar();
    void onRowControl (int row, int control);

    Layout layout;
    int zone = 0;
    int width = 0;
    int scrollOffset = 0;
    std::unique_ptr<LscrollClass> scrollBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllerPage)
};
