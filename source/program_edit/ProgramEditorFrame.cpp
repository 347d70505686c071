#include "program_edit/ProgramEditorFrame.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/FIFO_Class.h"
#include "instrument/WT5Class.h"
#include "objects/ObjProgramEditClass.h"
#include "widgets/QorCont.h"

void sendProgramVirtualParamRequest (MidiCntrState& hub, int channel)
{
    juce::MemoryBlock request;
    FIFO_Class::buildProgramVirtualParamRequest (request, 0, channel);
    hub.sendMakerSysex (request);
}

ProgramEditorFrame::ProgramEditorFrame (MidiCntrState& h, PageId code)
    : hub (h)
    , pageCode (code)
{
    setOpaque (true);
    for (int k = 0; k < numChannels; ++k)
        if (auto* buffer = hub.getRoot().getProgramEdit (k))
            buffer->addChangeListener (this);
}

ProgramEditorFrame::~ProgramEditorFrame()
{
    for (int k = 0; k < numChannels; ++k)
        if (auto* buffer = hub.getRoot().getProgramEdit (k))
            buffer->removeChangeListener (this);
}

PanelEventWord ProgramEditorFrame::makeWord (int code, int context, int forChannel, int program) noexcept
{
    return makePanelEventWord (code, context, programWordType, forChannel, program);
}

int ProgramEditorFrame::layoutOrigin (int width) noexcept
{
    return juce::jmax (10, (width - 944) / 2 - 10);
}

ObjProgramEditClass* ProgramEditorFrame::editBuffer() const
{
    return hub.getRoot().getProgramEdit (channel);
}

void ProgramEditorFrame::showForChannel (int newChannel, juce::Rectangle<int> area)
{
    auto* buffer = hub.getRoot().getProgramEdit (newChannel);
    if (buffer == nullptr || !edits (*buffer))
        return;
    channel = newChannel;
    shown = true;
    setAlwaysOnTop (false);
    setAlwaysOnTop (true);
    hub.recordPage (pageCode);
    setVisible (true);
    loadProgram (channel);
    setBounds (area);
    sendProgramVirtualParamRequest (hub, channel);
    repaint();
}

void ProgramEditorFrame::hidePanel()
{
    closeSubEditor();
    storedBounds = getBounds();
    shown = false;
    setVisible (false);
    setBounds (parkedBounds());
}

void ProgramEditorFrame::loadProgram (int forChannel)
{
    if (forChannel != channel)
        return;
    refreshPages();
    juce::MemoryBlock request;
    FIFO_Class::buildProgramRequest (request, 0, channel);
    hub.sendMakerSysex (request);
}

void ProgramEditorFrame::sendPadsRequest()
{
    juce::MemoryBlock request;
    FIFO_Class::buildProgramPadsRequest (request, 0, channel);
    hub.sendMakerSysex (request);
}

void ProgramEditorFrame::sendEvent (int code, int context)
{
    events.post (makeWord (code, context, channel, hub.getZoneProgram (channel)));
    sendChangeMessage();
}

void ProgramEditorFrame::forwardDataEntry (const juce::Array<PanelEventWord>& words, QorCont* control)
{
    for (auto word : words)
        if (getEventWordCode (word) == dataEntryCode)
        {
            events.post (word);
            currentControl = control;
            sendChangeMessage();
            return;
        }
}

void ProgramEditorFrame::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (int k = 0; k < numChannels; ++k)
    {
        auto* buffer = hub.getRoot().getProgramEdit (k);
        if (buffer == nullptr || buffer != source)
            continue;
        const auto codes = buffer->takeChangeCodes();
        // Another channel's parts change nothing here, shown or hidden.
        if (k == channel)
            for (auto code : codes)
                onEditBufferChange (code);
        return;
    }
    onSourceChange (source);
}

void ProgramEditorFrame::closeSubEditor() {}

void ProgramEditorFrame::openArp()
{
    hub.arpEditContext = 1;
    hub.arpEditIndex = (juce::uint8) channel;
    openArpEditor();
}

void ProgramEditorFrame::openArpEditor()
{
    // The arpeggiator page (Edit_Arp) joins here: made when none exists, added as a child, the
    // frame listening to its inner Arp_Cont's EXIT button and to the change messages of Arp_Cont
    // and Edit_Arp, then Edit_Arp::setPanelBounds (1.0, 0, 0, width, height) and shown. It asks
    // the instrument for the arpeggiator data of the context set above. closeSubEditor deletes it
    // (deleteLater) and the change code 36 loads Arp_Cont::loadFromObjectData while it is open.
}

void ProgramEditorFrame::deleteLater (std::unique_ptr<juce::Component> component)
{
    if (component == nullptr)
        return;
    component->setVisible (false);
    if (auto* parent = component->getParentComponent())
        parent->removeChildComponent (component.get());
    retired.components.push_back (std::move (component));
    retired.triggerAsyncUpdate();
}
