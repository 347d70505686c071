#pragma once

#include "objects/subObjZone.h"
#include "widgets/PanelEventWord.h"
#include "widgets/QorCont.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class MidiCntrState;

// The MIX page of the setup editor (page type 15): zones 1 to 5 side by side, one column each, with
// the zone's Status, Program Assign, Volume, Pan and Transpose. A column's other controls show only
// while its zone is active. Each control sends its own edit as CC 110 = 5, CC 111 = zone,
// CC 112 = 0, CC 113 = 0, CC 114 = its field code on MIDI channel 1, and the page also writes the
// edit into the setup edit buffer. A column whose zone the setup does not have is hidden and never
// written: the buffer holds no such zone in the setup's record.
//
// The shell places it with setPageBounds, listens to its change messages, calls refresh when it opens
// the page (the buffer's values show at once), whenever a zone's data arrive and when a zone is chosen,
// and takes `events`: a data-entry word names control entryControl of list
// entryList.
class Setp_Mix : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    // The lists, numbered as the data-entry request names them.
    enum List
    {
        statusList,
        programAssignList,
        volumeList,
        panList,
        transposeList,
        numLists
    };
    static constexpr int numZones = 16;
    static constexpr int columnsShown = 5;
    static constexpr int zoneCommand = zonecommand::page;
    static constexpr int statusActive = 2;
    static constexpr int left = 8, top = 10;
    static constexpr int hiddenX = -200;
    static constexpr int frameTop = 100, frameHeight = 342;
    static constexpr juce::uint32 frameColour = 0x33aaaaaa;
    static constexpr juce::uint32 titleColour = 0xffdddddd;

    explicit Setp_Mix (MidiCntrState& hub);
    ~Setp_Mix() override;

    void setPageBounds (float scale, int x, int y, int w, int h);
    void setPanelBounds (float s, int x, int y, int w, int h) { setPageBounds (s, x, y, w, h); }
    // Zones 1 to 5 re-read from the edit buffer, then shown or hidden by their Status.
    void refresh();
    // For the first five columns: the lower four controls follow Status; columns of zones the setup
    // does not have are hidden.
    void updateColumnVisibility();

    QorCont& getControl (List list, int column) const { return *lists[(size_t) list][column]; }
    QorCont* getDataEntryControl() const;
    int getColumnWidth() const noexcept { return columnWidth; }
    int getFrameWidth() const noexcept { return frameWidth; }
    // The outline around column i's lower controls.
    juce::Rectangle<int> columnFrame (int column) const;
    // Whether the setup has the column's zone.
    bool hasZone (int column) const;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Array<PanelEventWord> takeWords();

    juce::Array<PanelEventWord> events;
    int entryList = 0;
    int entryControl = 0;

private:
    void buildControls();
    void readColumn (int column);
    void renderBackground (juce::Graphics& g, int w, int h) const;
    std::pair<int, int> find (juce::ChangeBroadcaster* source) const;

    MidiCntrState& hub;
    std::array<juce::OwnedArray<QorCont>, numLists> lists;
    int columnWidth = 200;
    int frameWidth = 180;
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Setp_Mix)
};
