/*
 * Runs one pad tile: it builds eight key fields and eight velocity fields from computed table
 * rows, loads them from a channel's pad block and writes edits back. Controls 0-7 are the keys and
 * 8-15 the velocities, an order that controlSpec, refresh, the change callback and paint all rely
 * on. refresh sets shownChannel, the channel later edits are stored under. Data-entry requests are
 * queued for the owner, with the control that asked kept in dataEntryControl.
 */
#include "program_edit/Pad_Cntrol.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "objects/ObjProgramEditClass.h"
#include "widgets/QorCont.h"

namespace
{
// Command 122 never travels; CC 114 carries the parameter number.
constexpr int tileCommand = 122;
constexpr int firstKeyParameter = 37, firstVelocityParameter = 45;
constexpr int velocityModelIndex = 8;
} // namespace

ControlSpec Pad_Cntrol::controlSpec (int i)
{
    static const char* const keyNames[numKeys] = { "Key1", "Key2", "Key3", "Key4",
                                                   "Key5", "Key6", "Key7", "Key8" };
    // Control 10 gives k = 2: a velocity at y 92 with parameter 47. Control 2 shares that line but
    // is Key3 with parameter 39. An index outside 0-15 is held to the nearest end.
    const int k = juce::jlimit (0, numControls - 1, i) % numKeys;
    const float y = 32.0f + 30.0f * (float) k;
    if (i < numKeys)
        return { keyNames[k],
                 k,
                 -1,
                 127,
                 ObjProgramEditClass::padKey,
                 { 1, tileCommand, 0, 0, 7, 0, firstKeyParameter + k },
                 50,
                 y,
                 50,
                 22,
                 controlstyle::valueBox };
    return { "Velocity",
             velocityModelIndex,
             1,
             127,
             ObjProgramEditClass::padVelocity,
             { 1, tileCommand, 0, 0, 7, 0, firstVelocityParameter + k },
             160,
             y,
             40,
             22,
             controlstyle::valueBox };
}

Pad_Cntrol::Pad_Cntrol (int padIndex, MidiCntrState& h)
    : hub (h)
    , pad (padIndex)
{
    setOpaque (true);
    // The controls capture the same panel fill that paint() draws, so their backgrounds match the
    // tile. The inner block ends the Graphics before the image is used.
    juce::Image tile (juce::Image::RGB, tileWidth, tileHeight, true);
    {
        juce::Graphics g (tile);
        hub.getLook().fillPanel (g, 0, 0, tileWidth, tileHeight, hub.getLook().headerColour, false);
    }
    for (int i = 0; i < numControls; ++i)
    {
        // release() hands the control to the OwnedArray, which deletes it later; adding it as a
        // child component passes no ownership.
        auto* control = controls.add (controltable::make (hub, controlSpec (i)).release());
        addChildComponent (control);
        control->addChangeListener (this);
        control->captureBackground (tile);
    }
    for (int i = 0; i < numKeys; ++i)
        controls[i]->setVisible (true);
}

Pad_Cntrol::~Pad_Cntrol()
{
    for (auto* control : controls)
        control->removeChangeListener (this);
}

void Pad_Cntrol::refresh (int channel)
{
    auto* edit = hub.getProgramEdit (channel);
    if (edit == nullptr)
        return;
    // Set only once the record is known to exist, so edits are stored under the channel whose
    // values are on show.
    shownChannel = channel;
    // The velocity of slot k lies 8 bytes before the place its id names: key index k - 8.
    for (int k = 0; k < numKeys; ++k)
    {
        controls[k]->setValue (edit->getPadParameter (ObjProgramEditClass::padKey, k, pad));
        controls[numKeys + k]->setValue (
            edit->getPadParameter (ObjProgramEditClass::padVelocity, k - 8, pad));
    }
}

void Pad_Cntrol::setVelocityVisible (int velocityMode)
{
    // -1 shows the velocities, 0 to 127 hides them. The tile draws the captions itself, so it must
    // be repainted along with the change.
    velocitiesShown = velocityMode < 0;
    for (int k = 0; k < numKeys; ++k)
        controls[numKeys + k]->setVisible (velocitiesShown);
    repaint();
}

void Pad_Cntrol::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    const int i = controls.indexOf (dynamic_cast<QorCont*> (source));
    if (i < 0)
        return;
    for (auto word : controls[i]->takeWords())
    {
        const int kind = getEventWordCode (word);
        // Control 10 is velocity slot 2 and is written at entry 10 - 8 - 8 = -6, the same entry
        // refresh reads as 2 - 8.
        if (kind == QorCont::kindValueChanged)
            if (auto* edit = hub.getProgramEdit (shownChannel))
                // Read where refresh reads it: a velocity's entry is its slot - 8.
                edit->setPadParameter (i < numKeys ? ObjProgramEditClass::padKey
                                                   : ObjProgramEditClass::padVelocity,
                                       i < numKeys ? i : i - numKeys - 8, pad, controls[i]->getValue());
        if (kind == QorCont::kindDataEntry || kind == kindPassedOn)
        {
            events.post (word);
            if (kind == QorCont::kindDataEntry)
                dataEntryControl = i;
            sendChangeMessage();
            return;
        }
    }
}

void Pad_Cntrol::paint (juce::Graphics& g)
{
    auto& look = hub.getLook();
    look.fillPanel (g, 0, 0, tileWidth, tileHeight, look.headerColour, false);
    g.setColour (juce::Colour (titleColour));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::bold));
    g.drawText ("Pad " + juce::String (pad + 1), 32, 12, 100, 12, juce::Justification::centredLeft, false);
    for (int k = 0; k < numKeys; ++k)
        controls[k]->drawCaption (g, 0, 0, keyCaptionOffset);
    if (velocitiesShown)
        for (int k = 0; k < numKeys; ++k)
            controls[numKeys + k]->drawCaption (g, 0, 0, velocityCaptionOffset);
}
