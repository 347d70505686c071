/*
 * Runs a mixer of five zone columns. Each of the five lists holds one control per zone for 16
 * zones, so list and zone index together name a control, though only the first five zones get a
 * place. Values come in from the edit buffer through readColumn, after which Status decides
 * whether the rest of a column shows. An edit takes the other way: changeListenerCallback finds
 * the control's list and column, stores the value if the setup has that zone, and queues the
 * outgoing word in events.
 */
#include "setup_edit/Setp_Mix.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "objects/ObjMultiClass.h"
#include "setup_edit/ControllerRowFrame.h"
#include "setup_edit/PageWords.h"
#include "setup_edit/SetupRequests.h"
#include "widgets/ControlStyle.h"

namespace
{
using controlstyle::fader;
using controlstyle::knob;
using controlstyle::valueBox;
using controlstyle::wideBox;

struct MixControl
{
    const char* label;
    int field, minimum, maximum, textId, fifth;
    int y, w, h, style; // y below the page's top margin; x comes from the column
    bool pageDrawsLabel;
};

// Indexed by Setp_Mix::List. Program Assign is 160 wide until the first layout narrows it to 154.
// clang-format off
const MixControl mixControls[Setp_Mix::numLists] = {
    { "Status",           2,    1,    2,  327,  0,  30,  80,  40, valueBox, false },
    { "Program Assign",  93,    0, 8191, 2100, 14, 100, 160,  38, wideBox,  false },
    { "Volume",          26,   -1,  127,  330, 23, 160,  60, 189, fader,    false },
    { "Pan",             28,   -1,  127,  330, 25, 265,  60,  80, knob,     false },
    { "Transpose",       21, -128,  127,  331, 18, 382,  80,  40, valueBox, true  },
};
// clang-format on

// The order in which a column's controls are made.
constexpr Setp_Mix::List creationOrder[] = { Setp_Mix::statusList, Setp_Mix::volumeList, Setp_Mix::panList,
                                             Setp_Mix::programAssignList, Setp_Mix::transposeList };
// The order in which a column reads the buffer.
constexpr Setp_Mix::List readOrder[] = { Setp_Mix::statusList, Setp_Mix::transposeList, Setp_Mix::volumeList,
                                         Setp_Mix::panList, Setp_Mix::programAssignList };

constexpr int zoneValue = 5; // CC 110: a value of one zone
constexpr int programAssignScheme = 1;
constexpr int laidOutAssignWidth = 154;
// Both count from the column's left edge: Volume covers 10 to 70 and Pan 86 to 146.
constexpr int volumeInset = 10, panInset = 86;
constexpr int designWidth = 840, designHeight = 500;
constexpr int labelLift = 16;
} // namespace

Setp_Mix::Setp_Mix (MidiCntrState& h)
    : hub (h)
{
    setOpaque (true);
    buildControls();
}

Setp_Mix::~Setp_Mix()
{
    for (auto& list : lists)
        list.clear();
}

// Works in two passes: the first makes the controls and fixes their order as children of the page,
// the second gives them parameters, addresses and sizes. Their x stays 0 until resized places the
// five columns.
void Setp_Mix::buildControls()
{
    for (int c = 0; c < numZones; ++c)
        for (auto l : creationOrder)
        {
            // Each list grows by one control per zone, so the index in a list is the zone, counted
            // from 0.
            auto* control = lists[(size_t) l].add (new QorCont (&hub, &hub.getWidgetImages()));
            addChildComponent (control);
            control->addChangeListener (this);
        }

    for (int c = 0; c < numZones; ++c)
        for (int l = 0; l < numLists; ++l)
        {
            const auto& spec = mixControls[l];
            auto& control = *lists[(size_t) l][c];
            // The model index is the field here, not the zone, so reading and storing must pass
            // the column separately.
            control.setParameter (spec.field, spec.label, spec.minimum, spec.maximum, spec.textId);
            // c becomes CC 111. Volume of zone 3, for example, has c = 2 and goes out as CC 110 =
            // 5, 111 = 2, 112 = 0, 113 = 0 and 114 = 23.
            control.setParameterAddress (zoneValue, zoneCommand, 0, c, 0, 0, spec.fifth);
            control.labelHidden = spec.pageDrawsLabel;
            control.setBoundsAndStyle (0.0f, (float) (top + spec.y), (float) spec.w, (float) spec.h,
                                       spec.style);
            if (l == programAssignList)
                control.setColourScheme (programAssignScheme);
        }

    // The controls keep a copy of the page's plain background behind them.
    juce::Image background (juce::Image::ARGB, designWidth, designHeight, true);
    {
        // The inner scope ends the drawing before the controls take their copies of the image.
        juce::Graphics g (background);
        auto& look = hub.getLook();
        look.fillPanel (g, 0, 0, designWidth, designHeight, look.textureColour, false);
    }
    for (int c = 0; c < numZones; ++c)
        for (auto& list : lists)
        {
            if (c < columnsShown)
            {
                list[c]->captureBackground (background);
                list[c]->setVisible (true);
            }
            else
            {
                // Zones 6 to 16 have no column on this page.
                list[c]->setX ((float) hiddenX);
                list[c]->setVisible (false);
            }
        }
    // Narrows what was just shown to the zones the setup has, going by what the Status controls
    // hold before the first refresh.
    updateColumnVisibility();
}

void Setp_Mix::setPageBounds (float, int x, int y, int w, int h)
{
    // A page 840 wide gives columns of 840 / 5 - 4 = 164 pixels and frames of 160. resized
    // computes the same, so the widths also hold when the bounds are set directly.
    columnWidth = w / columnsShown - 4;
    frameWidth = columnWidth - 4;
    setBounds (x, y, w, h);
}

void Setp_Mix::resized()
{
    columnWidth = getWidth() / columnsShown - 4;
    frameWidth = columnWidth - 4;
    for (int i = 0; i < columnsShown; ++i)
    {
        // The same left edge as in columnFrame: 8, 172, 336 and so on for columns of 164 pixels.
        const int x = left + i * columnWidth;
        // Centred on the width a control had before this layout: Program Assign, 160 wide when made,
        // lands 2 pixels in on the first layout and 5 on later ones.
        const auto centred = [this, x] (const QorCont& c)
        { return (int) ((float) x + (float) (columnWidth - c.getWidth()) / 2.0f); };
        auto& status = getControl (statusList, i);
        auto& transpose = getControl (transposeList, i);
        auto& assign = getControl (programAssignList, i);
        // The offsets and sizes from here on repeat those in mixControls, apart from the narrower
        // Program Assign. A change in the table alone would not reach the five shown columns.
        status.setBoundsAndStyle ((float) centred (status), (float) (top + 30), 80.0f, 40.0f, valueBox);
        transpose.setBoundsAndStyle ((float) centred (transpose), (float) (top + 382), 80.0f, 40.0f,
                                     valueBox);
        assign.setBoundsAndStyle ((float) centred (assign), (float) (top + 100), (float) laidOutAssignWidth,
                                  38.0f, wideBox);
        assign.setColourScheme (programAssignScheme);
        getControl (volumeList, i)
            .setBoundsAndStyle ((float) (x + volumeInset), (float) (top + 160), 60.0f, 189.0f, fader);
        getControl (panList, i)
            .setBoundsAndStyle ((float) (x + panInset), (float) (top + 265), 60.0f, 80.0f, knob);
    }
}

juce::Array<PanelEventWord> Setp_Mix::takeWords()
{
    return pagewords::takeAll (events);
}

QorCont* Setp_Mix::getDataEntryControl() const
{
    // entryList and entryControl are public, so both are checked before they index; a pair out of
    // range gives null.
    if (!juce::isPositiveAndBelow (entryList, (int) numLists) ||
        !juce::isPositiveAndBelow (entryControl, numZones))
        return nullptr;
    return lists[(size_t) entryList][entryControl];
}

bool Setp_Mix::hasZone (int column) const
{
    // Columns count from 0: a setup of 3 zones has columns 0, 1 and 2.
    return column >= 0 && column < hub.getSetupEdit().getZoneCount();
}

//==============================================================================

void Setp_Mix::readColumn (int column)
{
    // Reads without asking hasZone; refresh runs it for each of the five columns and leaves hiding
    // the absent ones to updateColumnVisibility.
    for (auto l : readOrder)
        getControl (l, column).readValueFromModel (column);
    hub.getSetupEdit().indexZones();
}

void Setp_Mix::refresh()
{
    hub.getSetupEdit().indexZones();
    for (int c = 0; c < columnsShown; ++c)
        readColumn (c);
    // Has to follow the reads, because it goes by the Status values they bring in.
    updateColumnVisibility();
    repaint();
}

void Setp_Mix::updateColumnVisibility()
{
    for (int c = 0; c < columnsShown; ++c)
    {
        const bool present = hasZone (c);
        // Status runs from 1 to 2 and only 2 counts as active. At 1 the Status box itself stays,
        // so the zone can be switched on again; without the zone it goes too.
        const bool active = present && getControl (statusList, c).getValue() >= statusActive;
        getControl (statusList, c).setVisible (present);
        for (auto l : { programAssignList, volumeList, panList, transposeList })
            getControl (l, c).setVisible (active);
    }
    // The page paints the Transpose label itself, so it must be redrawn when that control appears
    // or goes.
    repaint();
}

//==============================================================================

std::pair<int, int> Setp_Mix::find (juce::ChangeBroadcaster* source) const
{
    // Compares addresses over all 16 zones; a source that is none of the controls gives -1 for
    // both, which the caller tests.
    for (auto l : creationOrder)
        for (int c = 0; c < numZones; ++c)
            if (lists[(size_t) l][c] == source)
                return { l, c };
    return { -1, -1 };
}

void Setp_Mix::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The lambda below copies these two under new names, since C++ before C++20 does not let a
    // lambda capture structured bindings.
    const auto [list, column] = find (source);
    if (list < 0)
        return;
    auto& control = *lists[(size_t) list][column];
    // Each edit goes into the buffer, for a zone the setup has.
    const auto request = pagewords::walkBoxWords (control.takeWords(),
                                                  [this, l = list, c = column, &control]
                                                  {
                                                      if (hasZone (c))
                                                          keepEdit (hub, control, c);
                                                      // The rest of the column follows at once: changing
                                                      // Status from 2 to 1 hides the other four controls
                                                      // without waiting for a refresh.
                                                      if (l == statusList)
                                                          updateColumnVisibility();
                                                  });
    if (request.found)
    {
        events.add (request.word);
        if (request.isDataEntry)
        {
            // Column and list belong together, as getDataEntryControl needs both. They are set
            // before the message is sent, so a listener finds the pair that goes with the latest
            // data-entry word.
            entryControl = column;
            entryList = list;
        }
        sendChangeMessage();
    }
}

//==============================================================================

juce::Rectangle<int> Setp_Mix::columnFrame (int column) const
{
    // For column 1 of a page 840 wide this is x 172, width 160, which leaves 4 pixels to the next
    // frame. It runs from y 100 to 442 and so encloses Program Assign at 110 down to Transpose,
    // which ends at 432; Status lies above it.
    return { left + column * columnWidth, frameTop, frameWidth, frameHeight };
}

void Setp_Mix::renderBackground (juce::Graphics& g, int w, int h) const
{
    auto& look = hub.getLook();
    look.fillPanel (g, 0, 0, w, h, look.textureColour, true);

    g.setColour (juce::Colour (frameColour));
    for (int i = 0; i < columnsShown; ++i)
        if (hasZone (i))
            g.drawRoundedRectangle (columnFrame (i).toFloat(), 10.0f, 2.0f);

    g.setColour (juce::Colour (titleColour));
    g.setFont (juce::Font ("Arial", 14.0f * scale, juce::Font::bold));
    for (int i = 0; i < columnsShown; ++i)
        if (hasZone (i))
            g.drawText ("Zone " + juce::String (i + 1), left + i * columnWidth, 16, columnWidth, 14,
                        juce::Justification::centred, false);

    // Zone 1's Status lends its label colour to the labels of all five columns.
    g.setColour (getControl (statusList, 0).getLabelColour());
    g.setFont (juce::Font ("Arial", 12.0f * scale, juce::Font::plain));
    for (int c = 0; c < columnsShown; ++c)
        for (int l = 0; l < numLists; ++l)
        {
            const auto& control = getControl ((List) l, c);
            // The four lower controls show and hide together, so Volume can answer for each of
            // them. In practice this draws the Transpose label, the only one the table leaves to
            // the page.
            const bool shown = l == statusList ? control.isVisible() : getControl (volumeList, c).isVisible();
            if (control.labelHidden && shown)
                g.drawText (control.getLabel(),
                            ControllerRowFrame::labelBoundsFor (control.getBounds(), labelLift),
                            juce::Justification::centred, false);
        }
}

void Setp_Mix::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    // An image needs a width and a height above zero, and a page not yet placed has neither.
    if (w <= 0 || h <= 0)
        return;
    juce::Image image (juce::Image::ARGB, w, h, true);
    {
        // Closed before the image is drawn, so that everything rendered is in it.
        juce::Graphics ig (image);
        renderBackground (ig, w, h);
    }
    g.drawImageAt (image, 0, 0);
}
