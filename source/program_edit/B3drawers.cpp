/*
 * Builds nine drawbars and carries values between them and the parameter table for one channel.
 * bindToChannel, onParameterChanged and refreshFromParameterTable bring values in; onControlEvent
 * takes a drawbar's move out to the processor. Both directions rely on positionFor and the shared
 * channel field, so the channel changes only together with a rebind. paint renders the static
 * background, and the drawbars, being child components, draw themselves over it.
 */
#include "program_edit/B3drawers.h"

#include "MIDI_Engine/DATA_OPER.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "app/VorpexAudioProcessor.h"
#include "look/FeelAndLook.h"
#include "look/LookImages.h"
#include "program_edit/PrgSelClass.h"
#include "widgets/GvtCont.h"
#include "widgets/PanelEventWord.h"

namespace
{
constexpr int maxValue = 127;
constexpr int footageBoxWidth = 200, footageBoxHeight = 12, footageBoxY = 4;
constexpr float footageFontHeight = 13.0f;
// The shading under the band: one line each, darkest first.
constexpr juce::uint8 shadeAlphas[] = { 0x66, 0x55, 0x44, 0x33, 0x22 };
// Equals bandY + bandHeight (24 + 10), so the five lines fill y 34 to 38 right under the band; it
// has to move along with the band.
constexpr int shadeTop = 34;
} // namespace

B3drawers::B3drawers (VorpexAudioProcessor& p)
    : processor (p)
    , hub (p.getHub())
{
    // JUCE draws nothing behind an opaque component, so paint has to cover its whole area.
    setOpaque (true);
    std::array<juce::Image, 3> handles;
    for (size_t h = 0; h < handles.size(); ++h)
        handles[h] = look::loadEmbeddedImage (PrgSelClass::handleFiles[h]);
    edgeStrip = look::loadEmbeddedImage (FeelAndLook::getImageFileName (FeelAndLook::panelEdgeTop));

    for (int i = 0; i < numDrawbars; ++i)
    {
        auto* drawbar = drawbars.add (new GvtCont (&hub, &hub.getWidgetImages()));
        addChildComponent (*drawbar);
        const auto place = drawbarBounds (i);
        drawbar->setup (i, {}, place.getX(), place.getY(), place.getWidth(), place.getHeight(), 0, maxValue,
                        drawbarStyle);
        drawbar->images[0] = handles[(size_t) PrgSelClass::drawbarHandle (i)];
        drawbar->setVisible (true);
        drawbar->addListener (this);
    }
    // Comes after the loop because binding indexes all nine drawbars.
    bindToChannel (0);
}

// Defined here, where GvtCont is a complete type: the header only forward-declares it, and
// OwnedArray needs the full class to delete its elements.
B3drawers::~B3drawers() = default;

//==============================================================================
// Rules

juce::String B3drawers::getFootageName (int drawbar)
{
    return PrgSelClass::footageName (drawbar);
}

int B3drawers::positionFor (int drawbar, int forChannel) noexcept
{
    const int controller = PrgSelClass::drawbarController (drawbar);
    // A drawbar without a controller, or a channel outside 0 to 15, gives -1 before the position
    // is looked up.
    if (controller < 0 || !juce::isPositiveAndBelow (forChannel, 16))
        return -1;
    return DATA_OPER::receivedControllerPosition (forChannel, controller);
}

juce::Rectangle<int> B3drawers::drawbarBounds (int drawbar) noexcept
{
    return { drawbarX + drawbarPitch * drawbar, drawbarY, drawbarWidth, drawbarHeight };
}

juce::Rectangle<int> B3drawers::footageBounds (int drawbar) noexcept
{
    const auto bar = drawbarBounds (drawbar);
    // For drawbar 0 this is 190 + 17.5 - 100 = 107.5, cut to 107. The boxes are 200 wide but only
    // 60 apart, so neighbours overlap and only short, centred names keep clear of each other.
    const int x = (int) ((float) bar.getX() + (float) bar.getWidth() / 2.0f - (float) footageBoxWidth / 2.0f);
    return { x, footageBoxY, footageBoxWidth, footageBoxHeight };
}

//==============================================================================
// Values

void B3drawers::bindToChannel (int newChannel)
{
    // A channel out of range leaves the old binding and the shown values as they are.
    if (!juce::isPositiveAndBelow (newChannel, 16))
        return;
    channel = newChannel;
    const auto& table = hub.getParameterTable();
    for (int i = 0; i < numDrawbars; ++i)
    {
        const int position = positionFor (i, channel);
        // onControlEvent relies on these ids: it reads the position from the word's context and
        // compares the word's second value with the channel.
        drawbars[i]->setEventIds (position, table.getGroupCode (position), channel);
        const int value = juce::jlimit (0, maxValue, table.getValue (position));
        drawbars[i]->setValue (value, juce::String (value));
    }
}

void B3drawers::load (int forChannel)
{
    // The drawbars start from the parameter table's values for the channel; the program's answer
    // moves them through the parameter changes that follow.
    bindToChannel (forChannel);
}

void B3drawers::onParameterChanged (int position, int value)
{
    if (!DATA_OPER::isValidPosition (position) || hub.getParameterTable().getZone (position) != channel)
        return;
    for (int i = 0; i < numDrawbars; ++i)
        if (positionFor (i, channel) == position)
            drawbars[i]->setValue (value, hub.getParameterValueText (position, value));
}

void B3drawers::refreshFromParameterTable (int forChannel)
{
    if (forChannel != channel)
        return;
    for (int i = 0; i < numDrawbars; ++i)
    {
        const int position = positionFor (i, channel);
        // Going through onParameterChanged gives the drawbar the hub's value text instead of the
        // bare number bindToChannel shows.
        onParameterChanged (position, hub.getParameterTable().getValue (position));
    }
}

void B3drawers::onControlEvent (GvtCont*, juce::uint64 word)
{
    if (getEventWordCode (word) != GvtCont::kindChange)
        return;
    const int position = getEventWordContext (word);
    // Only the positions the drawbars are bound to are theirs to set.
    bool bound = false;
    for (int i = 0; i < numDrawbars; ++i)
        bound = bound || positionFor (i, channel) == position;
    if (!bound)
        return;
    // Clamped for display and sending alike: 130 becomes 127 and -3 becomes 0.
    const int value = juce::jlimit (0, maxValue, getEventWordSignedValue (word));
    // Shows the clamped value and its text at once; a word for another channel skips this but
    // still reaches the processor.
    if (getEventWordSecondValue (word) == channel)
        onParameterChanged (position, value);
    processor.setParameterFromUi (position, value, true, false, true);
}

//==============================================================================
// Paint

void B3drawers::paint (juce::Graphics& g)
{
    g.drawImageAt (renderBackground(), 0, 0);
}

juce::Image B3drawers::renderBackground()
{
    juce::Image image (juce::Image::ARGB, panelWidth, panelHeight, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (backgroundColour));
    // Goes before the strip, the translucent band and the shading, which all lie over the panel
    // fill.
    drawPanel (g, 0, 0, getWidth(), panelHeight);
    if (edgeStrip.isValid())
        g.drawImage (edgeStrip, 0, edgeStripY, getWidth(), edgeStripHeight, 0, 0, edgeStrip.getWidth(),
                     edgeStrip.getHeight());
    g.setColour (juce::Colour (bandColour));
    g.fillRect (0, bandY, panelWidth, bandHeight);
    for (int k = 0; k < (int) std::size (shadeAlphas); ++k)
    {
        g.setColour (juce::Colours::black.withAlpha (shadeAlphas[k]));
        g.fillRect (0, shadeTop + k, panelWidth, 1);
    }
    return image;
}

void B3drawers::drawPanel (juce::Graphics& g, int x, int y, int w, int h)
{
    hub.getLook().fillPanel (g, x, y, w, h, panelColour, true);
    g.setFont (juce::Font ("Arial", footageFontHeight * scale, juce::Font::plain));
    g.setColour (juce::Colour (footageColour));
    for (int i = 0; i < numDrawbars; ++i)
        g.drawText (getFootageName (i), footageBounds (i), juce::Justification::centred, false);
}
