/*
 * Hosts the arpeggiator page and, on a touch of its preset display, lays a preset picker over it.
 * Words from the picker's grid come back through the change callback: a choice is written to the
 * page and the arpeggiator requested again, a close word removes the picker. The hub's edit
 * context must be set before construction, because the page copies it then and the first request
 * goes out at once.
 */
#include "arp/Edit_Arp.h"

#include "arp/APC_Container.h"
#include "arp/ArpPGrid.h"
#include "arp/Arp_Cont.h"
#include "widgets/QorCont.h"

Edit_Arp::Edit_Arp (MidiCntrState& h)
    : hub (h)
    , arpPage (std::make_unique<Arp_Cont> (h))
{
    addAndMakeVisible (*arpPage);
    arpPage->getPresetDisplay().addChangeListener (this);
    arpPage->requestArpData();
}

Edit_Arp::~Edit_Arp()
{
    // Listeners are detached while the page and the picker still exist, since the broadcasters
    // hold plain pointers to this object.
    arpPage->getPresetDisplay().removeChangeListener (this);
    if (presetPicker != nullptr)
    {
        presetPicker->getGrid().removeChangeListener (this);
        presetPicker->removeChangeListener (this);
    }
}

void Edit_Arp::setPanelBounds (float, int x, int y, int w, int h)
{
    setBounds (x, y, w, h);
    arpPage->setBounds (0, 0, w, h);
    if (presetPicker != nullptr)
        presetPicker->setBounds (0, 0, w, h);
}

void Edit_Arp::openPresetPicker()
{
    if (presetPicker != nullptr)
        closePresetPicker();
    presetPicker = std::make_unique<APC_Container> (hub);
    addChildComponent (*presetPicker);
    presetPicker->setBounds (0, 0, getWidth(), getHeight());
    presetPicker->getGrid().addChangeListener (this);
    presetPicker->setVisible (true);
    presetPicker->addChangeListener (this);
}

void Edit_Arp::closePresetPicker()
{
    if (presetPicker == nullptr)
        return;
    presetPicker->getGrid().removeChangeListener (this);
    presetPicker->removeChangeListener (this);
    // Handed over instead of destroyed here, because this can run inside a change callback from
    // the picker or its grid.
    closedPickers.deleteLater (std::move (presetPicker));
}

void Edit_Arp::applyPickedPreset (PanelEventWord word)
{
    if (getEventWordCode (word) == ArpPGrid::kindChosen)
        setPreset (getEventWordSignedValue (word));
}

void Edit_Arp::setPreset (int preset)
{
    // The control does the sending and the display only mirrors the number. The request goes last,
    // so that the answer describes the newly chosen preset.
    arpPage->getControl (arpcontrols::arpPreset).setValueAndNotify (preset, false, true);
    arpPage->getPresetDisplay().setValueAndNotify (preset, false, false);
    arpPage->requestArpData();
}

void Edit_Arp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto& display = arpPage->getPresetDisplay();
    if (source == &display)
    {
        display.takeWords(); // a touch opens the picker, whatever the display reported
        openPresetPicker();
        return;
    }
    if (presetPicker == nullptr)
        return;

    if (source == &presetPicker->getGrid())
    {
        for (const auto word : presetPicker->getGrid().takeWords())
        {
            applyPickedPreset (word);
            if (getEventWordCode (word) == ArpPGrid::kindClose)
            {
                closePresetPicker();
                // The picker is gone after closing, so neither the remaining words nor the change
                // message below are handled.
                return;
            }
        }
        sendChangeMessage();
    }
    else if (source == presetPicker.get())
    {
        closePresetPicker();
    }
}
