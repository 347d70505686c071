#include "setup_edit/ZonesArray.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "objects/ObjMultiClass.h"
#include "objects/subObjZone.h"
#include "setup_edit/courtain.h"
#include "widgets/ControlStyle.h"
#include "widgets/KeyRangeSends.h"
#include "widgets/PagePlacement.h"
#include "widgets/QorCont.h"
#include "widgets/ZoneKeyClass.h"

#include <algorithm>

namespace
{
using controlstyle::dragBox;
using controlstyle::valueBox;
using controlstyle::wideBox;

// The zone parameters are read from the setup with this command and sent on block 5, table 0.
constexpr int zoneCommand = zonecommand::page;
constexpr int zoneBlock = 5;
const juce::Rectangle<int> parkedVeil{ -10, -10, 5, 5 };

// One row control: its parameter, its text id, the last address byte and where it sits (x, y
// relative to the row's base line, size) with its style.
struct ControlRow
{
    int field;
    const char* label;
    int minimum, maximum, textId;
    int address5;
    int x, dy, w, h;
    int style;
};
constexpr ControlRow keyLowRow{
    ZonesArray::keyLowField, "Key Zone Low", 0, 127, 777, 15, 168, 0, 36, 18, dragBox
};
constexpr ControlRow keyHighRow{
    ZonesArray::keyHighField, "Key Zone High", 0, 127, 777, 16, 552, 0, 36, 18, dragBox
};
constexpr ControlRow programRow{
    ZonesArray::programAssignField, "Program Assign", 0, 8191, 2100, 14, 25, -1, 140, 22, wideBox
};
// Status lies left of the view: it is never seen, only kept with the row.
constexpr ControlRow statusRow{ ZonesArray::statusField, "Status", 1, 2, 327, 0, -100, -1, 80, 18, valueBox };
constexpr float keyDragStep = 3.0f;

// The last address byte a row control's value goes to the instrument with.
int addressOf (int field)
{
    for (const auto* row : { &keyLowRow, &keyHighRow, &programRow })
        if (row->field == field)
            return row->address5;
    return 0;
}
constexpr int stripX = 206, stripDy = 1;
} // namespace

ZonesArray::ZonesArray (MidiCntrState& hub, bool select, bool spare)
    : state (hub)
    , selectMode (select)
    , spareFlag (spare)
{
    for (int row = 0; row < rowCount; ++row)
        buildRow (row);
}

ZonesArray::~ZonesArray()
{
    for (int row = 0; row < rowCount; ++row)
    {
        courtains[(size_t) row]->removeChangeListener (this);
        for (auto* control :
             { keyLow[(size_t) row].get(), keyHigh[(size_t) row].get(), programAssign[(size_t) row].get() })
            control->removeChangeListener (this);
        keyStrips[(size_t) row]->removeChangeListener (this);
    }
}

void ZonesArray::buildRow (int row)
{
    const auto r = (size_t) row;
    const int y = rowBaseline (row);

    courtains[r] = std::make_unique<courtain>();
    addChildComponent (*courtains[r]);
    courtains[r]->setBounds (parkedVeil);

    const auto make = [this, row, y] (const ControlRow& spec)
    {
        auto control = std::make_unique<QorCont> (&state);
        control->setParameter (spec.field, spec.label, spec.minimum, spec.maximum, spec.textId);
        // No address: the view sends the values itself, once the instrument holds the setup shown.
        control->setParameterAddress (0, zoneCommand, 0, row, 0, 0, spec.address5);
        control->setBoundsAndStyle ((float) spec.x, (float) (y + spec.dy), (float) spec.w, (float) spec.h,
                                    spec.style);
        control->setScale (1.0f);
        control->readOnly = selectMode;
        addChildComponent (*control);
        return control;
    };
    keyLow[r] = make (keyLowRow);
    keyLow[r]->dragDivisor = keyDragStep;
    keyHigh[r] = make (keyHighRow);
    keyHigh[r]->dragDivisor = keyDragStep;
    programAssign[r] = make (programRow);
    programAssign[r]->setColourScheme (1);

    keyStrips[r] = std::make_unique<ZoneKeyClass> (ZoneKeyClass::narrowStrip, ZoneKeyClass::dragRangeToo);
    keyStrips[r]->setScaledBounds (1.0f, stripX, y + stripDy, ZoneKeyClass::narrowStrip,
                                   ZoneKeyClass::pictureHeight (ZoneKeyClass::narrowStrip));
    keyStrips[r]->clickOnly = selectMode;
    addChildComponent (*keyStrips[r]);

    status[r] = make (statusRow);

    courtains[r]->addChangeListener (this);
    keyLow[r]->addChangeListener (this);
    keyHigh[r]->addChangeListener (this);
    programAssign[r]->addChangeListener (this);
    keyStrips[r]->addChangeListener (this);
}

void ZonesArray::setPanelBounds (int x, int y, int w, int h)
{
    panelBounds = { x, y, w, h };
    setBounds (panelBounds);
}

//==============================================================================
// Showing a setup

void ZonesArray::showRowControls (int row, bool show)
{
    const auto r = (size_t) row;
    keyLow[r]->setVisible (show);
    keyHigh[r]->setVisible (show);
    programAssign[r]->setVisible (show);
    keyStrips[r]->setVisible (show);
}

void ZonesArray::showSetup (ObjMultiClass& setup)
{
    setup.indexZones();
    zoneCount = setup.getZoneCount();
    for (int row = 0; row < rowCount; ++row)
    {
        const auto r = (size_t) row;
        if (row >= zoneCount)
        {
            showRowControls (row, false);
            continue;
        }
        const auto field = [&setup, row] (int index)
        { return setup.getParamByCommand (zoneCommand, row, index); };
        programAssign[r]->setValue (field (programAssignField));
        status[r]->setValue (field (statusField));
        keyLow[r]->setValue (field (keyLowField));
        keyHigh[r]->setValue (field (keyHighField));
        keyStrips[r]->setKeyRange (keyLow[r]->getValue(), keyHigh[r]->getValue());
        showRowControls (row, true);
    }
    for (int row = 0; row < rowCount; ++row)
    {
        auto& veil = *courtains[(size_t) row];
        if (row >= zoneCount || status[(size_t) row]->getValue() == activeStatus)
        {
            veil.setBounds (parkedVeil);
            continue;
        }
        veil.setBounds (veilBounds (row));
        veil.setVisible (true);
        pageplacement::bringToFront (veil);
    }
    repaint();
}

void ZonesArray::showNoRows()
{
    zoneCount = 0;
    for (int row = 0; row < rowCount; ++row)
    {
        showRowControls (row, false);
        courtains[(size_t) row]->setBounds (parkedVeil);
    }
    repaint();
}

void ZonesArray::refreshRows()
{
    for (int row = 0; row < rowCount; ++row)
    {
        showRowControls (row, false);
        showRowControls (row, true);
    }
    repaint();
}

bool ZonesArray::isVeiled (int row) const
{
    if (!juce::isPositiveAndBelow (row, rowCount))
        return false;
    const auto& veil = *courtains[(size_t) row];
    return veil.isVisible() && veil.getBounds() == veilBounds (row);
}

//==============================================================================
// Changes of the row controls

void ZonesArray::selectRow (int row, bool repaintNow)
{
    selectedRow = row;
    sendChangeMessage();
    if (repaintNow)
        repaint();
}

void ZonesArray::onKeyBoxChanged (int row, bool lowChanged)
{
    auto& low = *keyLow[(size_t) row];
    auto& high = *keyHigh[(size_t) row];
    const auto words = (lowChanged ? low : high).takeWords();
    if (selectMode)
    {
        selectRow (row, true);
        return;
    }
    const bool changed = std::any_of (words.begin(), words.end(),
                                      [] (PanelEventWord word)
                                      { return getEventWordCode (word) == QorCont::kindValueChanged; });
    if (!changed)
        return;
    // The strip still shows the range sent last.
    const auto& strip = *keyStrips[(size_t) row];
    const int oldLow = strip.lowKey, oldHigh = strip.highKey;
    // A Low above High (or a High below Low) pulls the partner along, and the partner's new value is
    // sent too: the instrument never holds a low key above its high key, and holds what is shown.
    if (low.getValue() > high.getValue())
    {
        if (lowChanged)
            high.setValue (low.getValue());
        else
            low.setValue (high.getValue());
    }
    sendKeyRange (row, oldLow, oldHigh);
}

void ZonesArray::onKeyStripMoved (int row)
{
    if (selectMode)
    {
        selectRow (row, true);
        return;
    }
    // The boxes still show the range sent last.
    const int oldLow = keyLow[(size_t) row]->getValue(), oldHigh = keyHigh[(size_t) row]->getValue();
    const auto& strip = *keyStrips[(size_t) row];
    keyLow[(size_t) row]->setValue (strip.lowKey);
    keyHigh[(size_t) row]->setValue (strip.highKey);
    sendKeyRange (row, oldLow, oldHigh);
}

void ZonesArray::sendKeyRange (int row, int oldLow, int oldHigh)
{
    const int lowKey = keyLow[(size_t) row]->getValue(), highKey = keyHigh[(size_t) row]->getValue();
    keyStrips[(size_t) row]->setKeyRange (lowKey, highKey);
    for (const auto& send : keyrangesends::inOrder (oldLow, oldHigh, lowKey, highKey))
        sendValue (row, send.low ? keyLowField : keyHighField, send.value);
}

void ZonesArray::sendValue (int row, int field, int value)
{
    // The value goes into the setup the window shows: the instrument is told it first where it was
    // not (an edit the window holds goes with the select). The setup edit buffer keeps the value as
    // the editor's pages keep theirs, so an answer to a request sent before it (the editor's, still
    // on its way after EXIT) does not bring the old value back, and the editor and the preview shown
    // again show what the instrument holds.
    state.tellCurrentSetup();
    state.getSetupEdit().keepEdit (zoneCommand, row, field, value);
    state.sendCommand (0, zoneBlock, zoneCommand & 0xFF, 0, row, 0, 0, addressOf (field), value);
}

void ZonesArray::sendRowValues (int row, QorCont& control)
{
    const auto words = control.takeWords();
    if (selectMode)
        return;
    for (auto word : words)
        if (getEventWordCode (word) == QorCont::kindValueChanged)
            sendValue (row, control.getModelIndex(), getEventWordValue (word));
}

void ZonesArray::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (int row = 0; row < rowCount; ++row)
    {
        const auto r = (size_t) row;
        // The view acts on the row controls' changes itself: it sends their values, and the
        // data-entry requests of its boxes are not passed on.
        if (source == keyLow[r].get() || source == keyHigh[r].get())
        {
            onKeyBoxChanged (row, source == keyLow[r].get());
            return;
        }
        if (source == keyStrips[r].get())
        {
            onKeyStripMoved (row);
            return;
        }
        if (source == courtains[r].get())
        {
            selectRow (row, false);
            return;
        }
        if (source == programAssign[r].get())
        {
            sendRowValues (row, *programAssign[r]);
            return;
        }
    }
}

//==============================================================================
// Paint

void ZonesArray::paint (juce::Graphics& g)
{
    state.getLook().fillPanel (g, 0, 0, getWidth(), getHeight(), backgroundColour, false);
    g.setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));
    g.setColour (juce::Colour (labelColour));
    for (int row = 0; row < juce::jmin (zoneCount, rowCount); ++row)
        g.drawText (juce::String (row + 1) + ".", labelBounds (row), juce::Justification::centredRight,
                    false);
}

void ZonesArray::paintOverChildren (juce::Graphics& g)
{
    if (!selectMode || selectedRow < 0)
        return;
    const auto box = highlightBounds (selectedRow);
    g.setColour (juce::Colour (highlightFill));
    g.fillRect (box);
    g.setColour (juce::Colour (highlightOutline));
    g.drawRect (box, 1);
}
