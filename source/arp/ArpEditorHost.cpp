/*
 * Keeps one arpeggiator frame over the owner's area and connects it to the hub and to the owner's
 * callbacks. open() writes the edit context into the hub, reuses or rebuilds the frame, and shows
 * it. Received program codes and zone changes are loaded into the page only when shows() matches
 * the context and index the page was built for. EXIT and data-entry words travel the other way,
 * from the page through the listeners to onClosed and onDataEntry.
 */
#include "arp/ArpEditorHost.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "arp/ArpControls.h"
#include "arp/Arp_Cont.h"
#include "arp/Edit_Arp.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjProgramEditClass.h"
#include "widgets/GvtBut.h"
#include "widgets/QorCont.h"

ArpEditorHost::ArpEditorHost (MidiCntrState& h, juce::Component& ownerArea)
    : hub (h)
    , area (ownerArea)
{
}

ArpEditorHost::~ArpEditorHost()
{
    if (frame != nullptr)
        frame->getPage().removeChangeListener (this);
}

bool ArpEditorHost::shows (int context, int index) const noexcept
{
    return frame != nullptr && frame->getPage().getContext() == context &&
           frame->getPage().getIndex() == index;
}

void ArpEditorHost::open (int context, int index)
{
    // Written before Edit_Arp is built, because the page reads its addresses from here. The casts
    // keep only the low 8 bits, so both values must lie in 0..255 for shows() to match later.
    hub.arpEditContext = (juce::uint8) context;
    hub.arpEditIndex = (juce::uint8) index;
    // The page takes its controls' addresses from the context once, when it is built.
    if (frame != nullptr && !shows (context, index))
        close();
    if (frame == nullptr)
    {
        frame = std::make_unique<Edit_Arp> (hub);
        // Added invisible; it is shown below only after it has its bounds.
        area.addChildComponent (*frame);
        frame->getPage().getExitButton().addListener (this);
        frame->getPage().addChangeListener (this);
    }
    frame->setPanelBounds (1.0f, 0, 0, area.getWidth(), area.getHeight());
    frame->setVisible (true);
    frame->toFront (false);
}

void ArpEditorHost::close()
{
    if (frame == nullptr)
        return;
    // The frame outlives this call until its deferred deletion, so the host stops listening now.
    frame->getPage().removeChangeListener (this);
    closedFrames.deleteLater (std::move (frame));
}

void ArpEditorHost::ownerResized()
{
    if (frame != nullptr)
        frame->setPanelBounds (1.0f, 0, 0, area.getWidth(), area.getHeight());
}

void ArpEditorHost::programCodesReceived (int channel, const juce::Array<int>& codes)
{
    if (!shows (arpcontrols::programContext, channel) ||
        !codes.contains (ObjProgramEditClass::arpBlockReceived))
        return;
    // A null edit object leaves the page with what it already shows.
    if (auto* edit = hub.getProgramEdit (channel))
        frame->getPage().loadFromObjectData (edit->arpBlock);
}

void ArpEditorHost::zoneReceived (int zone)
{
    if (!shows (arpcontrols::setupZoneContext, zone))
        return;
    if (auto* z = hub.getSetupEdit().getZone (zone))
    {
        juce::MemoryBlock record;
        z->extractSubRecord (record);
        frame->getPage().loadFromObjectData (record);
    }
}

void ArpEditorHost::buttonClicked (GvtBut*, int id)
{
    if (id != Arp_Cont::exitCommand || frame == nullptr)
        return;
    close();
    if (onClosed != nullptr)
        onClosed();
}

void ArpEditorHost::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (frame == nullptr || source != &frame->getPage())
        return;
    auto& page = frame->getPage();
    for (const auto word : page.takeWords())
        if (getEventWordCode (word) == QorCont::kindDataEntry)
        {
            if (auto* control = page.getDataEntryControl(); control != nullptr && onDataEntry != nullptr)
                onDataEntry (*control);
            // One batch calls onDataEntry at most once, however many data-entry words it holds.
            break;
        }
}
