#pragma once

// An editor that owns the arpeggiator editor the way the program editors and the setup editor do:
// an ARP button opens it over the owner's area for one channel's program (context 1) or one zone of
// the setup edit buffer (context 13), and the owner forwards its edit buffer's change codes.

#include "MIDI_Engine/MidiCntrState.h"
#include "arp/ArpControls.h"
#include "arp/ArpEditorHost.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjProgramEditClass.h"
#include "widgets/GvtBut.h"
#include "widgets/QorCont.h"

namespace testutil
{
class ArpStandInOwner : public juce::Component, private juce::ChangeListener, private gvtbutListener
{
public:
    static constexpr int arpCommand = 301;

    ArpStandInOwner (MidiCntrState& h, int editContext, int editIndex)
        : hub (h)
        , context (editContext)
        , index (editIndex)
    {
        arpButton.setButtonBounds (10, 10, 80, 36);
        addAndMakeVisible (arpButton);
        arpButton.addListener (this);
        host.onClosed = [this] { ++closed; };
        host.onDataEntry = [this] (QorCont& control) { dataEntryTargets.add (&control); };
        if (context == arpcontrols::programContext)
        {
            programCodes = std::make_unique<ChangeCodeQueue> (*hub.getProgramEdit (index));
            hub.getProgramEdit (index)->addChangeListener (this);
        }
        else
            hub.getSetupEdit().addChangeListener (this);
    }

    ~ArpStandInOwner() override
    {
        if (context == arpcontrols::programContext)
            hub.getProgramEdit (index)->removeChangeListener (this);
        else
            hub.getSetupEdit().removeChangeListener (this);
    }

    void resized() override { host.ownerResized(); }

    GvtBut& getArpButton() { return arpButton; }
    ArpEditorHost& getHost() { return host; }

    int closed = 0;
    juce::Array<QorCont*> dataEntryTargets;

private:
    void buttonClicked (GvtBut*, int id) override
    {
        if (id == arpCommand)
            host.open (context, index);
    }

    void changeListenerCallback (juce::ChangeBroadcaster*) override
    {
        if (context == arpcontrols::programContext)
        {
            host.programCodesReceived (index, programCodes->take());
            return;
        }
        auto& multi = hub.getSetupEdit();
        const auto codes = multi.changeCodes;
        multi.changeCodes.clearQuick();
        for (const int code : codes)
            if (code >= 0 && code < ObjMultiClass::maxZones)
                host.zoneReceived (code);
    }

    MidiCntrState& hub;
    const int context, index;
    GvtBut arpButton{ "ARP", arpCommand, GvtBut::pill, false, 12.0f, 20 };
    ArpEditorHost host{ hub, *this };
    std::unique_ptr<ChangeCodeQueue> programCodes;
};
} // namespace testutil
