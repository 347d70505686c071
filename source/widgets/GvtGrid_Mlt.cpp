/*
 * Shows the hub's setups as picture rows and chooses the words posted for double clicks and
 * right-button presses. The bank core handed to the base stands for the list, while a row's
 * description is read from the hub's multi info bank whenever it is asked for. The hub is kept as
 * a plain pointer, so it must outlive the grid.
 */
#include "widgets/GvtGrid_Mlt.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/LookImages.h"
#include "objects/ObjMultiInfoClass.h"
#include "objects/ObjSetupBankClass.h"
#include "widgets/GvtGrid_Prg.h"

namespace
{
ObjBankCore* setupBankOf (MidiCntrState* hub)
{
    return hub != nullptr ? &hub->getSetupBank().bank : nullptr;
}
} // namespace

// The base is built before the hub member is set, so the bank has to come from the parameter h.
GvtGrid_Mlt::GvtGrid_Mlt (MidiCntrState* h)
    : GvtGridBase (setupBankOf (h))
    , hub (h)
{
    pictures[setupPicture] = look::loadEmbeddedImage ("grid_setup_picture.png");
    pictures[selectedRowPicture] = look::loadEmbeddedImage ("grid_row_selected.png");
    pictures[rowPicture] = look::loadEmbeddedImage ("grid_row.png");
    pictures[thumbPicture] = look::loadEmbeddedImage ("grid_thumb.png");
}

GvtGrid_Mlt::~GvtGrid_Mlt() = default;

void GvtGrid_Mlt::doubleClick()
{
    postEvent (kindDoubleClick);
}

int GvtGrid_Mlt::rightClickKind (int x) const
{
    return GvtGrid_Prg::columnRule (columnWidths, getColumnCount(), x) == 2 ? kindRightColumn3
                                                                            : kindRightClick;
}

juce::String GvtGrid_Mlt::rowDescription (int id) const
{
    return hub != nullptr ? hub->getMultiInfoBank().getInfoText (id, true) : juce::String();
}

void GvtGrid_Mlt::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    // Without a tile rule the setup picture is drawn whole on every row; setups have no category
    // text, so none shows.
    paintPictureRows (g, { pictures[rowPicture], pictures[selectedRowPicture], pictures[setupPicture] },
                      juce::Justification::centredRight, nullptr);
    paintScrollBar (g, pictures[thumbPicture], true);
}
