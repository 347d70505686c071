/*
 * Shows one or three ribbon rows under a two-value section box and keeps the two in step. refresh
 * reads the box from the edit buffer and lets its value decide which rows are visible. An edit of
 * the box is stored in that buffer first and then goes through refresh as well, while changes from
 * other sources go to ControllerPage.
 */
#include "setup_edit/Setp_Ribbon.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "setup_edit/SetupRequests.h"
#include "widgets/ControlStyle.h"

namespace
{
ControllerPage::Layout ribbonLayout()
{
    ControllerPage::Layout l;
    l.rowY = 100;
    l.pitch = Multi_Ribbon::rowHeight;
    l.widthInset = 60;
    l.fill = ControllerPage::Fill::dark;
    l.handlesModes = false;
    return l;
}

constexpr int commonParameter = 4; // CC 110: a value of the setup's common block
constexpr int commonCommand = 3;
constexpr int sectionLabelLift = 17;
} // namespace

Setp_Ribbon::Setp_Ribbon (MidiCntrState& h)
    : ControllerPage (h, ribbonLayout())
    , sectionControl (&h, &h.getWidgetImages())
{
    sectionControl.setParameter (sectionIndex, "Number of Sections", 0, 1, sectionTextId);
    sectionControl.setParameterAddress (commonParameter, commonCommand, 0, 0, 0, 0, 2);
    sectionControl.setBoundsAndStyle (26.0f, 36.0f, 110.0f, 40.0f, controlstyle::valueBox);
    addAndMakeVisible (sectionControl);
    sectionControl.addChangeListener (this);

    for (int s = 0; s < 3; ++s)
        addRow (std::make_unique<Multi_Ribbon> (h, "Sector " + juce::String (s + 1), s));
}

Setp_Ribbon::~Setp_Ribbon()
{
    sectionControl.removeChangeListener (this);
}

void Setp_Ribbon::refresh()
{
    sectionControl.readValueFromModel (0);
    const bool threeSections = sectionControl.getValue() != 0;
    // Starts at 1 because row 0 is shown with either count; the box holds 0 for one section and 1
    // for three.
    for (int s = 1; s < rows.size(); ++s)
        rows[s]->setVisible (threeSections);
    // The cast holds because the constructor adds nothing but Multi_Ribbon rows.
    for (auto* row : rows)
        static_cast<Multi_Ribbon*> (row)->refresh();
}

void Setp_Ribbon::refreshAndRepaint()
{
    refresh();
    repaint();
}

void Setp_Ribbon::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &sectionControl)
    {
        ControllerPage::changeListenerCallback (source);
        return;
    }
    // The section count is kept in the edit buffer at once, so the rows follow it; a data-entry
    // request of this two-value control has nothing to open.
    sectionControl.takeWords();
    // Must come before refresh, which reads the box back from the edit buffer and would otherwise
    // bring the old count back.
    keepEdit (hub, sectionControl, 0);
    refresh();
}

void Setp_Ribbon::paint (juce::Graphics& g)
{
    ControllerPage::paint (g);
    g.setColour (sectionControl.getLabelColour());
    g.setFont (juce::Font ("Arial", ControllerRowFrame::labelFontHeight, juce::Font::plain));
    g.drawText (sectionControl.getLabel(),
                ControllerRowFrame::labelBoundsFor (sectionControl.getBounds(), sectionLabelLift),
                juce::Justification::centred, false);
}
