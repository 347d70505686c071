/*
 * Builds one controller's row of boxes from a table and keeps them in step with the setup edit
 * buffer. setZone addresses the boxes, loads their values and takes from them the mode and
 * velocity mode, which choose the visible boxes and labels through bit masks, bit i standing for
 * box i. Edits go back through keepEdit, to the zone's block or, for the Vel boxes, to the table
 * loadVelTable reads. One index serves table, controls and masks alike, so their order must agree.
 */
#include "setup_edit/ControllerRowFrame.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "objects/BlockAccess.h"
#include "objects/ObjMultiClass.h"
#include "setup_edit/SetupRequests.h"

namespace
{
// Bytes per controller in the velocity table, one for each of Vel 1 to Vel 8.
constexpr int velocityEntrySize = 8;

bool bitSet (juce::uint32 mask, int i) noexcept
{
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such boxes
    // count as not set.
    return i >= 0 && i < 32 && ((mask >> i) & 1u) != 0;
}
} // namespace

ControllerRowFrame::ControllerRowFrame (MidiCntrState& h, const juce::String& text, int controllerIndex,
                                        Appearance look)
    : hub (h)
    , title (text)
    , controller (controllerIndex)
    , appearance (look)
{
    setOpaque (true);
}

ControllerRowFrame::~ControllerRowFrame() = default;

// Appends Key 1-8, then Vel 1-8, column under column: with x 300 and pitch 60, Key 3 and Vel 3
// both start at x 420. The Vel boxes must stay adjacent and in order, because keepEdit and
// loadVelTable find Vel k by counting from the first one.
void ControllerRowFrame::addNoteBoxes (std::vector<FieldBox>& fields, int x, int pitch, int width)
{
    static const char* const keys[] = {
        "Key 1", "Key 2", "Key 3", "Key 4", "Key 5", "Key 6", "Key 7", "Key 8"
    };
    static const char* const vels[] = {
        "Vel 1", "Vel 2", "Vel 3", "Vel 4", "Vel 5", "Vel 6", "Vel 7", "Vel 8"
    };
    constexpr int noteNameText = 363, numberText = 301;
    for (int k = 0; k < 8; ++k)
        fields.push_back ({ keys[k], 10 + k, 21 + k, -1, 127, noteNameText, x + pitch * k, 26, width });
    for (int k = 0; k < 8; ++k)
        fields.push_back ({ vels[k], 20 + k, 31 + k, 0, 127, numberText, x + pitch * k, 74, width });
}

std::vector<ControllerRowFrame::Box> ControllerRowFrame::zoneEntryBoxes (const std::vector<FieldBox>& fields,
                                                                         int readCommand, int readStep,
                                                                         int listByte, int controllerIndex)
{
    constexpr int zoneParameter = 5; // CC 110: a value of one zone
    std::vector<Box> result;
    // Each controller's fields start readStep after the previous controller's: controller 3 with a
    // step of 40 and read field 10 gives read index 130.
    for (const auto& f : fields)
        result.push_back ({ f.label, readCommand, controllerIndex * readStep + f.readField, f.minimum,
                            f.maximum, f.textId, zoneParameter, listByte, controllerIndex, f.fieldCode, f.x,
                            f.y, f.width });
    return result;
}

// Call once, before the page's addRow, which listens only to the boxes it finds. A second call
// would replace the table but append to the controls, and box i would no longer match entry i.
void ControllerRowFrame::buildBoxes (const std::vector<Box>& boxTable)
{
    table = boxTable;
    for (const auto& box : table)
    {
        auto* control = controls.add (new QorCont (&hub, &hub.getWidgetImages()));
        addAndMakeVisible (control);
        control->setParameter (box.readIndex, box.label, box.minimum, box.maximum, box.textId);
        control->setBoundsAndStyle ((float) box.x, (float) box.y, (float) box.width, (float) boxHeight,
                                    boxStyle);
    }
    // Gives the boxes a complete address even before the first setZone.
    applyZoneByte (0);
}

// Only stores the masks; boxes are shown or hidden at the next change of mode.
void ControllerRowFrame::setViews (std::vector<ModeView> modeViews, juce::uint32 labelledAlways)
{
    views = std::move (modeViews);
    alwaysLabelled = labelledAlways;
}

void ControllerRowFrame::setVelocityBoxes (juce::uint32 velBoxes)
{
    velocityBoxes = velBoxes;
}

void ControllerRowFrame::showBoxes (juce::uint32 mask, bool shown)
{
    // Boxes outside the mask keep their visibility, so a view has to name both what it shows and
    // what it hides.
    for (int i = 0; i < controls.size(); ++i)
        if (bitSet (mask, i))
            controls[i]->setVisible (shown);
}

void ControllerRowFrame::applyZoneByte (int z)
{
    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto& box = table[i];
        // A row without a zone of its own is addressed as zone 0, whatever z is.
        controls[(int) i]->setParameterAddress (box.address1, box.readCommand, 0, appearance.hasZone ? z : 0,
                                                box.address3, box.address4, box.address5);
    }
}

int ControllerRowFrame::readValue (const Box& box, int z) const
{
    return hub.getSetupEdit().getParamByCommand (box.readCommand, z, box.readIndex);
}

void ControllerRowFrame::keepEdit (int box)
{
    if (!juce::isPositiveAndBelow (box, (int) table.size()))
        return;
    auto& buffer = hub.getSetupEdit();
    // Vel 1 to Vel 8 live in the zone's controller table, not in its block: they are kept where
    // loadVelTable reads them.
    if (bitSet (velocityBoxes, box))
    {
        // The entry is the distance from the first Vel box: if that is box 9, box 11 is stored as
        // entry 2, Vel 3. The return keeps the value out of the zone's block.
        buffer.keepVelocity (zone, controller, box - firstVelocityBox(), controls[box]->getValue());
        return;
    }
    // By the row's own table: a box's model index holds only the low byte of the read index.
    const auto& b = table[(size_t) box];
    buffer.keepEdit (b.readCommand, zone, b.readIndex, controls[box]->getValue());
}

// Refreshes values only: unlike setZone it leaves the row's zone, addresses, mode and visibility
// alone.
void ControllerRowFrame::readBoxes (int z)
{
    for (size_t i = 0; i < table.size(); ++i)
        controls[(int) i]->setValue (readValue (table[i], z));
}

void ControllerRowFrame::setRowBounds (float newScale, int x, int y, int w, int h)
{
    juce::ignoreUnused (newScale); // rows keep their own scale of 1.0
    rowRectangle = { x, y, w, h };
    setBounds (rowRectangle);
}

void ControllerRowFrame::setZone (int newZone)
{
    zone = appearance.hasZone ? newZone : 0;
    applyZoneByte (zone);
    // Runs in table order, and setVelocityMode tests the mode, so the Mode box must come before
    // the Velocity box for the Vel boxes to follow the new zone's mode.
    for (size_t i = 0; i < table.size(); ++i)
    {
        auto* control = controls[(int) i];
        control->setValue (readValue (table[i], zone));
        if (table[i].textId == modeTextId)
            setMode (control->getValue(), false);
        else if (table[i].textId == velocityTextId)
            setVelocityMode (control->getValue());
    }
}

void ControllerRowFrame::setMode (int newMode, bool request)
{
    // An unchanged mode stops here, so choosing the same one again sends no request.
    if (newMode == mode)
        return;
    mode = newMode;
    for (const auto& view : views)
        if (view.mode == mode)
        {
            // Hiding comes second, so a box in both masks ends up hidden. A mode with no view
            // leaves the boxes as they are.
            showBoxes (view.show, true);
            showBoxes (view.hide, false);
        }
    if (request)
        requestMultiZone (hub, zone);
    // The labels above the boxes belong to the row, so the row repaints in either case.
    repaint();
}

// The Vel boxes need both -1 ("PER KEY") and mode 1. There is no early return for an unchanged
// value, so calling this again after a mode change brings their visibility up to date.
void ControllerRowFrame::setVelocityMode (int velocity)
{
    velocityMode = velocity;
    showBoxes (velocityBoxes, velocityMode == -1 && mode == 1);
    repaint();
}

int ControllerRowFrame::velocityTableValue (const juce::MemoryBlock& velocityTable, int controllerIndex,
                                            int k)
{
    // The upper limit also keeps the multiplication below from overflowing.
    if (k < 0 || k >= velocityEntrySize || controllerIndex < 0 || controllerIndex > 0xffff)
        return 0;
    const int start = velocityEntrySize * controllerIndex;
    // The whole entry must lie inside the table: controller 3 starts at 24 and needs 32 bytes, and
    // k = 2 then reads byte 26. A table too short for it, such as an empty one, gives 0.
    if (!rangeInside (start, velocityEntrySize, velocityTable.getSize()))
        return 0;
    return readBlockByte (velocityTable, start + k);
}

int ControllerRowFrame::firstVelocityBox() const
{
    for (int i = 0; i < controls.size(); ++i)
        if (bitSet (velocityBoxes, i))
            return i;
    // No Vel boxes in this row; loadVelTable then does nothing.
    return -1;
}

void ControllerRowFrame::loadVelTable()
{
    const int first = firstVelocityBox();
    // The first Vel box speaks for all eight, as setVelocityMode shows and hides them together.
    // isVisible is the box's own flag, so this works even while the page is off screen.
    if (first < 0 || !controls[first]->isVisible())
        return;
    const auto& buffer = hub.getSetupEdit();
    for (int k = 0; k < velocityEntrySize && first + k < controls.size(); ++k)
        controls[first + k]->setValue (velocityTableValue (buffer.velocityTable, controller, k));
}

int ControllerRowFrame::textIdOf (int box) const
{
    return box >= 0 && box < (int) table.size() ? table[(size_t) box].textId : 0;
}

bool ControllerRowFrame::labelShown (int box) const
{
    juce::uint32 mask = alwaysLabelled;
    for (const auto& view : views)
        if (view.mode == mode)
            mask |= view.labels;
    // The same condition as in setVelocityMode, so the Vel labels come and go with their boxes.
    if (mode == 1 && velocityMode == -1)
        mask |= velocityBoxes;
    return bitSet (mask, box);
}

juce::Rectangle<int> ControllerRowFrame::labelBoundsFor (juce::Rectangle<int> box, int lift)
{
    // Centred on the box, not aligned to its left edge: a box at x 100 and 40 wide centres its
    // label on 120. The lift is measured from the box's top to the label's top.
    return { box.getCentreX() - labelWidth / 2, box.getY() - lift, labelWidth, labelHeight };
}

juce::Rectangle<int> ControllerRowFrame::labelBounds (int box) const
{
    if (box < 0 || box >= controls.size())
        return {};
    return labelBoundsFor (controls[box]->getBounds(), appearance.labelLift);
}

void ControllerRowFrame::paint (juce::Graphics& g)
{
    auto& look = hub.getLook();
    look.fillPanel (g, 0, 0, getWidth(), getHeight(),
                    appearance.textured ? look.textureColour : look.headerColour, false);

    g.setColour (juce::Colour (titleColour));
    g.setFont (juce::Font ("Arial", titleFontHeight * scale, juce::Font::bold));
    g.drawText (title, 20, 34, 200, 12, juce::Justification::centredLeft, false);

    // The label colour is taken from the first box, so a row without boxes ends after its title.
    if (controls.isEmpty())
        return;
    g.setColour (controls[0]->getLabelColour());
    g.setFont (juce::Font ("Arial", labelFontHeight * scale, juce::Font::plain));
    for (int i = 0; i < controls.size(); ++i)
        if (labelShown (i))
            g.drawText (controls[i]->getLabel(), labelBounds (i), juce::Justification::centred, false);
}
