#include "program_edit/ButtonLayerClass.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "look/LookImages.h"
#include "objects/ObjProgramEditClass.h"
#include "widgets/KeyRangeSends.h"
#include "widgets/QorCont.h"

namespace
{
// A row control's address: the layer's field as the instrument takes it, with the command; channel
// and zone (the edited channel and the layer) are set on every load.
constexpr std::array<int, 7> fieldAddress (int command, SubObjLayerClass::Field field)
{
    const auto& a = SubObjLayerClass::fieldPlaces[field].address;
    return { SubObjLayerClass::parameterObject, command, 0, 0, a[0], a[1], a[2] };
}
// Asks the hub to keep the value sent in the layer of the channel's edit buffer, noted as an edit of
// the layer: a layer answer asked for before the edit is then not stored, and the rows, reloaded
// from the buffer whenever a layer arrives, show the edit.
constexpr int keptInLayer = 1;
} // namespace

const ControlSpec ButtonLayerClass::controlTable[numControls] = {
    { "Key Map 1", 0, 0, 8191, 2700, fieldAddress (355, SubObjLayerClass::keyMap1), 246, 0, 150, 20,
      controlstyle::textBox },
    { "Key Map 2", 1, 0, 8191, 2700, fieldAddress (355, SubObjLayerClass::keyMap2), 246, 16, 150, 20,
      controlstyle::textBox },
    { "Level", 76, -96, 24, 784, fieldAddress (367, SubObjLayerClass::level), 422, 16, 50, 20,
      controlstyle::valueBox },
    { "Key Zone Low", 106, 0, 127, 777, fieldAddress (367, SubObjLayerClass::keyZoneLow), 499, 16, 40, 20,
      controlstyle::dragBox },
    { "Key Zone High", 107, 1, 127, 777, fieldAddress (367, SubObjLayerClass::keyZoneHigh), 850, 16, 40, 20,
      controlstyle::dragBox },
};

bool ButtonLayerClass::isPlaceholderName (const juce::String& text)
{
    return text == "LayerNameHere0123456" || text == juce::String::repeatedString (" ", 20);
}

ButtonLayerClass::ButtonLayerClass (MidiCntrState& h, int rowIndex)
    : hub (h)
    , index (rowIndex)
{
    setOpaque (true);
    keyStrip = look::loadEmbeddedImage ("layer_key_strip.png");
    nameBox = look::loadEmbeddedImage ("layer_name_box.png");
    for (const auto& row : controlTable)
        addChildComponent (controls.add (controltable::make (hub, row).release()));
    for (auto* control : controls)
    {
        control->addChangeListener (this);
        // The wheel over the layer list scrolls it, over a row's controls as anywhere else on it:
        // a key map or a level under the pointer never changes (and is never sent) by the wheel.
        control->wheelSteps = false;
        control->localKind = keptInLayer;
        control->setVisible (true);
    }
    // The row sends its key zone, both ends in their order (keepKeyZoneOrder).
    controls[keyZoneLow]->sendsItself = false;
    controls[keyZoneHigh]->sendsItself = false;
}

ButtonLayerClass::~ButtonLayerClass()
{
    for (auto* control : controls)
        control->removeChangeListener (this);
}

int ButtonLayerClass::keyToPixel (int key) noexcept
{
    static constexpr int offsets[12] = { 0, 3, 4, 7, 8, 12, 15, 16, 19, 20, 23, 24 };
    const int n = juce::jlimit (0, 128, key);
    return 28 * (n / 12) + offsets[n % 12];
}

void ButtonLayerClass::loadLayer (int channel, int layer)
{
    for (int i = 0; i < numControls; ++i)
        controltable::pointAt (*controls[i], controlTable[i], channel, layer);

    auto* edit = hub.getProgramEdit (channel);
    const auto* data = edit != nullptr ? edit->layers[layer] : nullptr;
    const auto read = [data] (auto getter) { return data != nullptr ? (data->*getter)() : 0; };

    controls[keyZoneLow]->setValue (read (&SubObjLayerClass::getKeyZoneLow));
    controls[keyZoneHigh]->setValue (read (&SubObjLayerClass::getKeyZoneHigh));
    heldLow = controls[keyZoneLow]->getValue();
    heldHigh = controls[keyZoneHigh]->getValue();
    controls[keyMap1]->setValue (read (&SubObjLayerClass::getKeyMap1));
    const bool secondMap = read (&SubObjLayerClass::hasKeyMap2) != 0;
    if (secondMap)
        controls[keyMap2]->setValue (read (&SubObjLayerClass::getKeyMap2));
    controls[keyMap2]->setVisible (secondMap);
    controls[level]->setValue (read (&SubObjLayerClass::getLevel));

    name = data != nullptr ? data->getName() : juce::String();
    if (isPlaceholderName (name))
        name = controls[keyMap1]->getValueText();
    repaint (nameArea());
    repaint (stripArea());
}

void ButtonLayerClass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    const int i = controls.indexOf (dynamic_cast<QorCont*> (source));
    if (i < 0)
        return;
    for (auto word : controls[i]->takeWords())
    {
        if (getEventWordCode (word) == QorCont::kindValueChanged)
            keepKeyZoneOrder (i);
        if (getEventWordCode (word) == QorCont::kindDataEntry)
        {
            events.post (word);
            currentControl = i;
            sendChangeMessage();
            return;
        }
    }
}

void ButtonLayerClass::keepKeyZoneOrder (int control)
{
    if (control != keyZoneLow && control != keyZoneHigh)
        return;
    auto& low = *controls[keyZoneLow];
    auto& high = *controls[keyZoneHigh];
    keyrangesends::pullPartner (low, high, control == keyZoneLow);
    keyrangesends::sendShown (low, high, heldLow, heldHigh);
    heldLow = low.getValue();
    heldHigh = high.getValue();
    repaint (stripArea());
}

void ButtonLayerClass::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    const auto& overlay = hub.getLook().getImage (FeelAndLook::panelOverlay);
    if (overlay.isValid())
    {
        g.setOpacity (juce::Colour (0xcc000000).getFloatAlpha());
        g.drawImage (overlay, 0, 0, rowWidth, rowHeight, 0, 0, rowWidth, rowHeight);
        g.setOpacity (1.0f);
    }
    g.setColour (juce::Colour (outlineColour));
    g.drawRect (getLocalBounds(), 1);

    const auto box = nameArea();
    if (nameBox.isValid())
        g.drawImage (nameBox, box.getX(), box.getY(), box.getWidth(), box.getHeight(), 0, 0, 160, 38);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::bold));
    g.drawText (name, box.withX (72), juce::Justification::centredLeft, true);

    // Only the layer's key zone stays bright on the strip.
    const auto strip = stripArea();
    if (keyStrip.isValid())
        g.drawImage (keyStrip, strip.getX(), strip.getY(), strip.getWidth(), strip.getHeight(), 0, 0,
                     keyStrip.getWidth(), keyStrip.getHeight());
    const int lowX = keyToPixel (controls[keyZoneLow]->getValue());
    const int highX = keyToPixel (controls[keyZoneHigh]->getValue() + 1);
    g.setColour (juce::Colour (shadeColour));
    g.fillRect (stripX, stripY, lowX, stripHeight);
    g.fillRect (stripX + highX, stripY, juce::jmax (0, stripWidth - highX), stripHeight);

    g.setColour (juce::Colour (captionColour));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::bold));
    g.drawText ("Layer " + juce::String (index + 1), 10, 6, 100, 12, juce::Justification::centredLeft, false);

    const auto& levelBox = *controls[level];
    const auto place = levelBox.getBounds();
    g.setColour (levelBox.getLabelColour());
    g.setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));
    g.drawText (levelBox.getLabel(), place.getX() + place.getWidth() / 2 - 100, place.getY() - 13, 200, 12,
                juce::Justification::centred, false);
}
