#include "program_edit/ProgramEditorFrame.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "arp/ArpControls.h"
#include "arp/ArpEditorHost.h"
#include "arp/Arp_Cont.h"
#include "arp/Edit_Arp.h"
#include "objects/ObjProgramEditClass.h"
#include "widgets/GvtBut.h"
#include "widgets/LCD_Comp.h"
#include "widgets/PagePlacement.h"
#include "widgets/QorCont.h"

ProgramEditorFrame::ProgramEditorFrame (MidiCntrState& h, PageId code)
    : hub (h)
    , pageCode (code)
    , arpHost (std::make_unique<ArpEditorHost> (h, *this))
{
    setOpaque (true);
    // The arpeggiator page's data-entry requests take the frame's own path to the main component.
    arpHost->onDataEntry = [this] (QorCont& control)
    { forwardDataEntry ({ makeWord (dataEntryCode, 0, channel, hub.getZoneProgram (channel)) }, &control); };
    arpHost->onClosed = [this]
    {
        updateExitButton();
        showFirstPage();
    };
    for (int k = 0; k < numChannels; ++k)
    {
        auto* buffer = hub.getProgramEdit (k);
        codeQueues.push_back (buffer != nullptr ? std::make_unique<ChangeCodeQueue> (*buffer) : nullptr);
        if (buffer != nullptr)
            buffer->addChangeListener (this);
    }
}

ProgramEditorFrame::~ProgramEditorFrame()
{
    for (int k = 0; k < numChannels; ++k)
        if (auto* buffer = hub.getProgramEdit (k))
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
    return hub.getProgramEdit (channel);
}

void ProgramEditorFrame::showForChannel (int newChannel, juce::Rectangle<int> area)
{
    auto* buffer = hub.getProgramEdit (newChannel);
    if (buffer == nullptr || !edits (*buffer))
        return;
    channel = newChannel;
    shown = true;
    pageplacement::bringToFront (*this);
    hub.recordPage (pageCode);
    setVisible (true);
    loadProgram (channel);
    setBounds (area);
    sendProgramVirtualParamRequest (hub, channel);
    repaint();
}

void ProgramEditorFrame::hidePanel()
{
    arpHost->close();
    closeSubEditor();
    updateExitButton();
    storedBounds = getBounds();
    shown = false;
    setVisible (false);
    setBounds (parkedBounds());
}

bool ProgramEditorFrame::followProgram()
{
    auto* buffer = editBuffer();
    if (buffer == nullptr || !edits (*buffer))
        return false;
    loadProgram (channel);
    sendProgramVirtualParamRequest (hub, channel);
    pagesFollowProgram();
    if (auto* arp = getArpEditor())
    {
        // The request reads the hub's edit context, which another editor may have taken since.
        hub.arpEditContext = (juce::uint8) arpcontrols::programContext;
        hub.arpEditIndex = (juce::uint8) channel;
        arp->getPage().requestArpData();
    }
    return true;
}

void ProgramEditorFrame::loadProgram (int forChannel)
{
    if (forChannel != channel)
        return;
    refreshPages();
    requestProgramPart (hub, channel, ObjProgramEditClass::commonBlockWritten);
    // An organ-mode program's organ block does not come with its common block: it is asked for
    // apart, noted like the other parts, so that an answer from before an organ edit is told apart.
    if (auto* buffer = editBuffer(); buffer != nullptr && buffer->isYH4Program())
        requestProgramPart (hub, channel, ObjProgramEditClass::organBlockReceived);
}

void ProgramEditorFrame::sendPadsRequest()
{
    requestProgramPart (hub, channel, ObjProgramEditClass::padBlockReceived);
}

void ProgramEditorFrame::addButtons (juce::OwnedArray<GvtBut>& buttons, const ButtonSpec* table, int count)
{
    for (int i = 0; i < count; ++i)
    {
        auto* button =
            buttons.add (new GvtBut (table[i].caption, table[i].id, GvtBut::pill, false, 12.0f, 20));
        addAndMakeVisible (button);
        button->textColour = 0xffffffff;
        button->ledShown = false;
        button->noPressedLook = i != 0;
        button->addListener (this);
    }
    exitButton = count > 0 ? buttons[0] : nullptr;
}

void ProgramEditorFrame::updateExitButton()
{
    if (exitButton != nullptr)
        exitButton->setVisible (!arpHost->isOpen() && !coveredByPage());
}

std::unique_ptr<LCD_Comp> ProgramEditorFrame::addDisplay (int x, int y)
{
    // The small strip style: the size values do not apply to it.
    auto made = std::make_unique<LCD_Comp> (-1, displayWidth, displayHeight);
    addAndMakeVisible (*made);
    made->setContent (0, 0, 0, "Nam", "", "", "");
    made->setPositionAndScale (x, y, 1.0f);
    return made;
}

void ProgramEditorFrame::showOnDisplay (LCD_Comp& display, const ObjProgramEditClass& program) const
{
    const int category = program.getCategory();
    display.setContent (displayNumber, category, program.getSubCategory(), program.getName(),
                        ObjProgramEditClass::getCategoryLongName (category),
                        "Ch. " + juce::String (channel + 1), program.getEngineName());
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
        auto* buffer = hub.getProgramEdit (k);
        if (buffer == nullptr || buffer != source || codeQueues[(size_t) k] == nullptr)
            continue;
        // The frame's own queue: taking it leaves every other listener's codes in place.
        const auto codes = codeQueues[(size_t) k]->take();
        // Another channel's parts change nothing here, shown or hidden.
        if (k == channel)
        {
            for (auto code : codes)
                if (code < ObjProgramEditClass::changeOutdatedBase)
                    onEditBufferChange (code);
                else if (shown)
                    // An answer an edit has outdated was not stored: the editor on screen asks for
                    // the part again, which now holds the edit.
                    requestProgramPart (hub, k, code - ObjProgramEditClass::changeOutdatedBase);
            arpHost->programCodesReceived (k, codes);
        }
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
    // The page asks the instrument for the channel's arpeggiator; its answer (change code 36)
    // reaches the page through programCodesReceived.
    arpHost->open (arpcontrols::programContext, channel);
    updateExitButton();
}

void ProgramEditorFrame::placeArpEditor()
{
    arpHost->ownerResized();
}

Edit_Arp* ProgramEditorFrame::getArpEditor() const noexcept
{
    return arpHost->getEditor();
}

void ProgramEditorFrame::deleteLater (std::unique_ptr<juce::Component> component)
{
    retired.deleteLater (std::move (component));
}
