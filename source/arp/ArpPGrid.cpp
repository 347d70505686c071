/*
 * Draws the preset list on top of the row, scroll and selection handling of GvtGridBase. The base
 * supplies the ids, first row and selected row; paint() turns each visible id into a number, a
 * name and a mode text read from the bank. Colours and text sizes are set by the base first and
 * then adjusted here, so the overrides must follow the base calls.
 */
#include "arp/ArpPGrid.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/LookImages.h"
#include "objects/ObjBankCore.h"
#include "objects/ObjectTypes.h"

ArpPGrid::ArpPGrid (MidiCntrState& hub)
    : GvtGridBase (hub.getBankCore (objtype::arpeggiator))
{
    setOpaque (true);
    setWantsKeyboardFocus (true);
    listBackground = look::loadEmbeddedImage ("grid_background.png");
    thumb = look::loadEmbeddedImage ("grid_thumb.png");
}

ArpPGrid::~ArpPGrid() = default;

juce::String ArpPGrid::formatNumber (int number)
{
    // Pads but does not cut: 7 becomes 0007, while 12345 keeps its five digits.
    return juce::String (number).paddedLeft ('0', 4);
}

void ArpPGrid::setDefaultColours (bool keep)
{
    GvtGridBase::setDefaultColours (keep);
    // With keep set, the mode colours are left to whatever the base call decided.
    if (keep)
        return;
    colours[categoryColour] = modeColour;
    colours[selectedCategoryColour] = modeColour;
}

void ArpPGrid::setRowsAndColumns (int rows, int pixelsPerRow, int columns)
{
    GvtGridBase::setRowsAndColumns (rows, pixelsPerRow, columns);
    // Set after the base call, so 12 holds whatever that call does to the text sizes.
    textSize3 = 12;
}

void ArpPGrid::mouseDown (const juce::MouseEvent& e)
{
    // Every button chooses: the list has no right-button meaning.
    pressAt (e.x, e.y, false);
}

void ArpPGrid::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    const auto drawBackground = [&] (float opacity)
    {
        g.setOpacity (opacity);
        g.drawImage (listBackground, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
        g.setOpacity (1.0f);
    };
    drawBackground (0.9f);

    const int rowH = getRowHeight();
    const auto& rowIds = getIds();
    // Only whole rows are counted: a height of 100 with 18-pixel rows gives 5. The test for a
    // positive row height also prevents a division by zero.
    const int shown = rowH > 0 ? juce::jmin (height / rowH, getItemCount()) : 0;
    const int nameX = (columnWidths.isEmpty() ? 40 : columnWidths[0]) + 6;
    for (int i = 0; i < shown; ++i)
    {
        const int r = getFirstRow() + i;
        // Stops at the end of the id list, which a scrolled first row can reach before the shown
        // count is used up.
        if (r < 0 || r >= rowIds.size())
            break;
        const int id = rowIds[r];
        const int y = i * rowH;
        const bool selected = r == getSelectedRow();

        g.setColour (juce::Colour (rowLineColour));
        g.fillRect (0, y, rowLineWidth, 1);
        if (selected)
        {
            g.setColour (juce::Colour (colours[selectedRowFill]));
            // The fill reaches 3 pixels into the next row, whose line and text are painted later
            // and so stay on top.
            g.fillRect (0, y, rowLineWidth, rowH + 3);
        }
        const int style = selected ? juce::Font::bold : juce::Font::plain;
        const int baseline = y + 14 + 3;

        g.setColour (juce::Colour (colours[selected ? selectedNumberColour : numberColour]));
        g.setFont (juce::Font ("Arial", (float) textSize1, style));
        g.drawSingleLineText (formatNumber (id), 7, baseline);

        g.setColour (juce::Colour (colours[selected ? selectedNameColour : nameColour]));
        g.setFont (juce::Font ("Arial", (float) textSize2, style));
        g.drawSingleLineText (bank->getName (id), nameX, baseline);

        g.setColour (juce::Colour (colours[selected ? selectedCategoryColour : categoryColour]));
        g.setFont (juce::Font ("Arial", (float) textSize3, style));
        // The box starts at y + 11 and is right-aligned, ending 8 pixels before the list's width.
        g.drawText (bank->getArpModeText (id), 0, baseline - 6, listWidth - 8, 20,
                    juce::Justification::centredRight, true);
    }

    paintScrollBar (g, thumb, true);
    // A faint second pass of the background tints the rows and the scroll bar, so it has to come
    // last.
    drawBackground (0.2f);
}
