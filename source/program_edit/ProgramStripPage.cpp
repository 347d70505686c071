/*
 * Builds a strip of value controls from a table and passes their data-entry requests up to the
 * editor. Control i belongs to table row i throughout, which is how loading finds each address and
 * how a change message finds its index. A request is queued in events and announced by a change
 * message, after which the listener fetches it with takeWords().
 */
#include "program_edit/ProgramStripPage.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "objects/ObjProgramEditClass.h"
#include "widgets/QorCont.h"

ProgramStripPage::ProgramStripPage (MidiCntrState& h, const ControlSpec* tableRows, int numRows)
    : hub (h)
    , rows (tableRows)
{
    setOpaque (true);
    for (int i = 0; i < numRows; ++i)
    {
        // The array takes ownership here; the control stays hidden until the second loop has set
        // its label and listener.
        auto* control = controls.add (controltable::make (hub, rows[i]).release());
        addChildComponent (control);
    }
    // Every control draws its own label unless the page says otherwise.
    for (auto* control : controls)
    {
        control->labelHidden = false;
        control->addChangeListener (this);
        control->setVisible (true);
    }
}

ProgramStripPage::~ProgramStripPage()
{
    // The controls are members and still exist here; they are destroyed only after this body.
    for (auto* control : controls)
        control->removeChangeListener (this);
}

ObjProgramEditClass* ProgramStripPage::editBuffer (int forChannel) const
{
    return hub.getProgramEdit (forChannel);
}

void ProgramStripPage::pointControlsAt (int newChannel)
{
    channel = newChannel;
    for (int i = 0; i < controls.size(); ++i)
        controltable::pointAt (*controls[i], rows[i], channel, 0);
}

void ProgramStripPage::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (int i = 0; i < controls.size(); ++i)
    {
        if (controls[i] != source)
            continue;
        const auto words = controls[i]->takeWords();
        if (const auto request = controltable::firstWordOfKind (words, QorCont::kindDataEntry); request != 0)
        {
            // Word and index are stored before the message, so the listener finds both when it
            // asks.
            events.post (request);
            currentControl = i;
            sendChangeMessage();
            return;
        }
        onControlWords (i, words);
        return;
    }
}

void ProgramStripPage::onControlWords (int, const juce::Array<PanelEventWord>&) {}

void ProgramStripPage::paintPanelAndTitle (juce::Graphics& g, const juce::String& title, int titleX)
{
    auto& look = hub.getLook();
    look.fillPanel (g, 0, 0, pageWidth, pageHeight, look.textureColour, true);
    g.setColour (juce::Colour (titleColour));
    g.setFont (juce::Font ("Arial", 14.0f * scale, juce::Font::bold));
    g.drawText (title, titleX, 12, 100, 12, juce::Justification::centredLeft, false);
}
