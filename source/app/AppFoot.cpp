#include "app/AppFoot.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "panels/KeyPlayClass.h"

AppFoot::AppFoot (MidiCntrState* h)
    : hub (h)
{
    if (hub == nullptr)
        return;
    auto player = std::make_unique<KeyPlayClass> (*hub);
    player->backgroundColour = 0x000a0a0a; // fully transparent: the bar shows through
    player->textColour = 0xffffffff;
    setNotePlayer (std::move (player));
}

AppFoot::~AppFoot()
{
    notePlayer.reset();
}

void AppFoot::setStatusText (const juce::String& text)
{
    statusText = text;
    repaint (getStatusArea());
}

juce::String AppFoot::statusTextForEvent (ShortEventWord word, const juce::String& deviceName)
{
    switch (getShortEventStatus (word))
    {
        case ShortEventCode::onLine:
            return deviceName + onLineSuffix;
        case ShortEventCode::offLine:
            return offLineText;
        default:
            return {};
    }
}

void AppFoot::showConnectionEvent (ShortEventWord word)
{
    const auto text = statusTextForEvent (word, hub != nullptr ? hub->deviceName : juce::String());
    if (text.isNotEmpty())
        setStatusText (text);
}

void AppFoot::setNotePlayer (std::unique_ptr<juce::Component> player)
{
    notePlayer = std::move (player);
    if (notePlayer == nullptr)
        return;
    addAndMakeVisible (*notePlayer);
    notePlayer->setWantsKeyboardFocus (true);
    // The player is drawn through: the bar under it is the drawer's handle there as everywhere
    // else, so the press goes to the bar, whose focus passes on to the player.
    notePlayer->setInterceptsMouseClicks (false, false);
    notePlayer->setBounds (400, 0, 200, 20);
}

KeyPlayClass* AppFoot::getKeyPlayer() const noexcept
{
    return dynamic_cast<KeyPlayClass*> (notePlayer.get());
}

void AppFoot::press()
{
    // A new press starts from no drag: the drawer decides by this press's drag alone, so a plain
    // click after a long drag does not open the keyboard.
    dragPoint = {};
    command = pressCommand;
    sendChangeMessage();
}

void AppFoot::dragTo (juce::Point<int> position)
{
    dragPoint = position;
    command = dragCommand;
    sendChangeMessage();
}

void AppFoot::release()
{
    command = releaseCommand;
    sendChangeMessage();
}

void AppFoot::mouseMove (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

void AppFoot::mouseDown (const juce::MouseEvent&)
{
    press();
}

void AppFoot::mouseDrag (const juce::MouseEvent& e)
{
    dragTo (e.getPosition());
}

void AppFoot::mouseUp (const juce::MouseEvent&)
{
    release();
}

void AppFoot::paint (juce::Graphics& g)
{
    if (statusText.isEmpty())
        return;
    g.setColour (juce::Colour (statusColour));
    g.setFont (statusFont());
    g.drawText (statusText, textX, textY - 2, textWidth, textSize + 4, juce::Justification::left, false);
}
