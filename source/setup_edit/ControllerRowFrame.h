#pragma once

#include "widgets/ControlStyle.h"
#include "widgets/QorCont.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class MidiCntrState;

// The frame every controller row of the setup editor is built on: one line of value boxes that shows
// how one physical controller is assigned in one zone of the setup edit buffer. The row reads each
// box from the buffer; the boxes send their own edits, and the host keeps each in the buffer (keepEdit). A
// row knows its boxes by a table (what each reads, what it sends, where it lies) and its views by mode (which
// boxes and labels each mode shows); Multi_Slider, Multi_Switch, Multi_Key and Multi_Ribbon only supply those
// tables.
//
// The host page creates the row, places it, listens to its boxes (`controls`) and calls setMode and
// setVelocityMode when the Mode or Velocity box changes (it finds them by value-text id).
class ControllerRowFrame : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int modeTextId = 382;
    static constexpr int velocityTextId = 384;
    static constexpr int boxHeight = 24;
    static constexpr int boxStyle = controlstyle::valueBox;
    // The stored mode before the constructor's first setMode, so that call always acts.
    static constexpr int noMode = -2;
    static constexpr juce::uint32 titleColour = 0xffeeeeee;
    static constexpr float titleFontHeight = 12.0f;
    static constexpr float labelFontHeight = 13.0f;
    static constexpr int labelWidth = 200;
    static constexpr int labelHeight = 12;

    // One value box: the label, where its value is read (ObjMultiClass::getParamByCommand with the
    // row's zone), what it puts on the wire (CC 110, 112, 113, 114; CC 111 is the zone byte) and its
    // place in the row.
    struct Box
    {
        juce::String label;
        int readCommand = 0, readIndex = 0;
        int minimum = 0, maximum = 0, textId = 0;
        int address1 = 0, address3 = 0, address4 = 0, address5 = 0;
        int x = 0, y = 0, width = 0;
    };

    // A box of a zone's controller entry, as the row tables list it: read index = controller x the
    // list's step + read field; on the wire CC 110-114 = 5, zone, list byte, controller, field code.
    struct FieldBox
    {
        const char* label;
        int readField, fieldCode, minimum, maximum, textId, x, y, width;
    };
    // Appends the note boxes of a switch-type row: Key 1-8 (read fields 10-17, field codes 21-28) at
    // y 26 and Vel 1-8 (read fields 20-27, field codes 31-38) at y 74, box k at x + pitch x k.
    static void addNoteBoxes (std::vector<FieldBox>& fields, int x, int pitch, int width);
    static std::vector<Box> zoneEntryBoxes (const std::vector<FieldBox>& fields, int readCommand,
                                            int readStep, int listByte, int controller);

    // What one mode shows: boxes made visible, boxes hidden (the others keep their visibility) and
    // the boxes whose labels the row draws; bit i stands for box i.
    struct ModeView
    {
        int mode;
        juce::uint32 show, hide, labels;
    };

    // Bits from..to (inclusive) set.
    static constexpr juce::uint32 boxes (int from, int to) noexcept
    {
        return (to >= 31 ? 0xffffffffu : ((1u << (to + 1)) - 1u)) & ~((1u << from) - 1u);
    }

    ~ControllerRowFrame() override;

    void setRowBounds (float scale, int x, int y, int w, int h);
    // Puts the zone into every box's address and reads every box from that zone of the edit buffer
    // (clamped, no event, nothing sent); the Mode box's value then sets the mode and the Velocity
    // box's value the velocity mode. The host rebuilds the buffer's zone index first.
    void setZone (int zone);
    // Nothing when the mode is the current one. Otherwise the row shows the mode's boxes and, with
    // request, asks the instrument for the zone's data block.
    void setMode (int mode, bool request);
    // Vel 1 to Vel 8 are shown only while the velocity is -1 ("PER KEY") and the mode is 1.
    void setVelocityMode (int velocity);
    // While Vel 1 is shown: Vel 1 to Vel 8 from the edit buffer's velocity table (entry = controller).
    void loadVelTable();
    // The value a box has sent goes into the edit buffer where the box reads it (ObjMultiClass::keepEdit).
    void keepEdit (int box);

    // Velocity byte k (0-7) of a controller's entry in the velocity table: 0 unless the whole entry of
    // eight bytes lies inside the table.
    static int velocityTableValue (const juce::MemoryBlock& table, int controller, int k);
    // The rectangle in which a box's label is centred: 200 x 12, centred over the box, its top lift
    // pixels above the box.
    static juce::Rectangle<int> labelBoundsFor (juce::Rectangle<int> box, int lift);

    int getController() const noexcept { return controller; }
    int getZone() const noexcept { return zone; }
    int getMode() const noexcept { return mode; }
    int getVelocityMode() const noexcept { return velocityMode; }
    const juce::String& getTitle() const noexcept { return title; }
    int textIdOf (int box) const;
    bool isModeBox (int box) const { return textIdOf (box) == modeTextId; }
    bool isVelocityBox (int box) const { return textIdOf (box) == velocityTextId; }
    // The box of Vel 1 (-1 for a row without per-key velocities).
    int firstVelocityBox() const;
    bool labelShown (int box) const;
    juce::Rectangle<int> labelBounds (int box) const;

    void paint (juce::Graphics&) override;
    void resized() override {}
    // The host listens to the boxes itself.
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

    // The row's value boxes in table order, owned by the row; the host reads the list.
    juce::OwnedArray<QorCont> controls;

protected:
    struct Appearance
    {
        bool textured; // the look's texture colour, else its plain header colour
        int labelLift; // how far above a box its label starts
        bool hasZone;  // false: the row reads and sends zone 0 whatever it is given
    };

    ControllerRowFrame (MidiCntrState& hub, const juce::String& title, int controller, Appearance appearance);

    // Creates the boxes of the table as visible children, in order.
    void buildBoxes (const std::vector<Box>& table);
    // Re-reads every box from the given zone without touching mode or velocity mode.
    void readBoxes (int zone);
    void setViews (std::vector<ModeView> views, juce::uint32 alwaysLabelled);
    void setVelocityBoxes (juce::uint32 velBoxes);
    void showBoxes (juce::uint32 mask, bool shown);

    MidiCntrState& hub;

private:
    int readValue (const Box& box, int zone) const;
    void applyZoneByte (int zone);

    juce::String title;
    int controller = 0;
    Appearance appearance;
    std::vector<Box> table;
    std::vector<ModeView> views;
    juce::uint32 alwaysLabelled = 0;
    juce::uint32 velocityBoxes = 0;
    int zone = 0;
    int mode = noMode;
    int velocityMode = 0;
    float scale = 1.0f;
    juce::Rectangle<int> rowRectangle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllerRowFrame)
};
