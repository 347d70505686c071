#pragma once

#include "objects/subObjZone.h"
#include "setup_edit/ControllerRowFrame.h"
#include "widgets/PanelEventWord.h"

// The row of one key trigger in one zone: the switch row's fields plus Do and Key, with a Mode box
// that also offers "Notes/Chord" (1). Read from the zone's switch list with command 111 (the same
// list: entry = controller index 18-29), sent as CC 110-114 = 5, zone, 3, controller, field code.
// The row listens to its own boxes and keeps their data-entry requests; its page registers after it
// and, being called first, takes the words before the row sees them.
class Multi_Key : public ControllerRowFrame
{
public:
    enum Box
    {
        modeBox,
        typeBox,
        doBox,
        keyBox,
        destinationBox,
        onValueBox,
        offValueBox,
        entryStateBox,
        exitStateBox,
        velocityBox,
        firstKeyBox,
        firstVelBox = firstKeyBox + 8,
        numBoxes = firstVelBox + 8
    };
    static constexpr int rowHeight = 110;
    static constexpr int readCommand = zonecommand::keyTrigger;

    Multi_Key (MidiCntrState& hub, const juce::String& label, int keyTrigger);
    ~Multi_Key() override;

    // A data-entry (19) or picker (18) word of one of its boxes goes into events (19 also remembers
    // the box in entryControl) and the row sends its change message.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    juce::Array<PanelEventWord> events;
    int entryControl = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Multi_Key)
};
