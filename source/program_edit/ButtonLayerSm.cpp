/*
 * Shows one layer as a compact row with its number, name, level box and a key strip on which the
 * key zone stays bright. loadLayer copies the layer's values into four controls and does not keep
 * the pointer, so later edits show only after another load. paint reads the zone back from the
 * controls.
 */
#include "program_edit/ButtonLayerSm.h"

#include "look/LookImages.h"
#include "objects/SubObjLayerClass.h"
#include "program_edit/ButtonLayerClass.h"
#include "widgets/QorCont.h"

// No address: the controls hold the source layer's values and never send. Only Level is on the row.
const ControlSpec ButtonLayerSm::controlTable[numControls] = {
    { "Key Map 1", 0, 0, 5120, 2700, { 0, 0, 0, 0, 0, 0, 0 }, -1000, 0, 150, 20, controlstyle::textBox },
    { "", 76, -96, 24, 784, { 0, 0, 0, 0, 0, 0, 0 }, 186, 6, 50, 20, controlstyle::valueBox },
    { "Key Zone Low", 106, 0, 127, 777, { 0, 0, 0, 0, 0, 0, 0 }, -1100, 6, 40, 20, controlstyle::dragBox },
    { "Key Zone High", 107, 1, 127, 777, { 0, 0, 0, 0, 0, 0, 0 }, -1200, 6, 40, 20, controlstyle::dragBox },
};

namespace
{
const juce::Rectangle<int> nameField{ 26, 6, 150, 20 };
constexpr juce::uint32 outlineColour = 0xff4a4a5c, numberColour = 0xffdddddd;
} // namespace

ButtonLayerSm::ButtonLayerSm (MidiCntrState& hub, int rowIndex)
    : index (rowIndex)
{
    setOpaque (true);
    keyStrip = look::loadEmbeddedImage ("layer_key_strip.png");
    nameBox = look::loadEmbeddedImage ("layer_name_box.png");
    // The controls are picked by index later, so the table's order has to match those indices.
    for (const auto& row : controlTable)
        addChildComponent (controls.add (controltable::make (hub, row).release()));
    // The other three stay hidden and only hold values for paint and the name.
    controls[level]->setVisible (true);
    controls[level]->addChangeListener (this);
}

ButtonLayerSm::~ButtonLayerSm()
{
    controls[level]->removeChangeListener (this);
}

void ButtonLayerSm::loadLayer (const SubObjLayerClass* layer)
{
    // A null layer reads as zeros; its empty name is no placeholder, so the name field stays
    // blank.
    const auto read = [layer] (auto getter) { return layer != nullptr ? (layer->*getter)() : 0; };
    controls[level]->setValue (read (&SubObjLayerClass::getLevel));
    controls[keyZoneLow]->setValue (read (&SubObjLayerClass::getKeyZoneLow));
    controls[keyZoneHigh]->setValue (read (&SubObjLayerClass::getKeyZoneHigh));
    controls[keyMap1]->setValue (read (&SubObjLayerClass::getKeyMap1));
    name = layer != nullptr ? layer->getName() : juce::String();
    // Needs keyMap1 set above: a name of 20 spaces, for instance, is replaced by that control's
    // value text.
    if (ButtonLayerClass::isPlaceholderName (name))
        name = controls[keyMap1]->getValueText();
    repaint();
}

void ButtonLayerSm::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Every word of the level box counts as a click on the row.
    const auto words = controls[level]->takeWords();
    // JUCE merges change messages that are still pending, so several words taken together can
    // reach a listener as one callback.
    for (int k = 0; k < words.size(); ++k)
        sendChangeMessage();
}

void ButtonLayerSm::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
    g.setColour (juce::Colour (outlineColour));
    g.drawRect (0, 0, rowWidth, rowHeight, 1);
    g.drawLine (0.0f, 1.0f, 0.0f, 32.0f);
    g.drawLine (1.0f, 0.0f, 1.0f, 32.0f);
    if (nameBox.isValid())
        g.drawImage (nameBox, nameField.getX(), nameField.getY(), nameField.getWidth(), nameField.getHeight(),
                     0, 0, 160, 38);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::bold));
    // The text box runs from x 32 to 182, ending short of the level box at 186; longer names get
    // an ellipsis.
    g.drawText (name, nameField.withX (32), juce::Justification::centredLeft, true);

    if (keyStrip.isValid())
        g.drawImage (keyStrip, stripX, stripY, stripWidth, stripHeight, 0, 0, stripWidth, 17);
    const int lowX = ButtonLayerClass::keyToPixel (controls[keyZoneLow]->getValue());
    // One key further, so the zone's last key stays bright: a zone of 36 to 59 gives lowX 84 and
    // highX 28 * 5 = 140, and the shade covers what lies outside those two.
    const int highX = ButtonLayerClass::keyToPixel (controls[keyZoneHigh]->getValue() + 1);
    g.setColour (juce::Colour (ButtonLayerClass::shadeColour));
    g.fillRect (stripX, stripY, lowX, stripHeight);
    g.fillRect (stripX + highX, stripY, juce::jmax (0, stripWidth - highX), stripHeight);

    g.setColour (juce::Colour (numberColour));
    g.drawText (juce::String (index + 1) + ".", 8, 6, 100, 20, juce::Justification::centredLeft, false);
}
