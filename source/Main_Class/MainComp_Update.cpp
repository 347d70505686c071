#include "Main_Class/MainComp.h"

#include "MIDI_Engine/HubEventWords.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"

void MainComp::refreshAll()
{
    if (appFoot != nullptr)
        appFoot->repaint();
    if (appBar != nullptr)
        appBar->repaint();
    repaint();
}

void MainComp::timerCallback() {}

void MainComp::handleAsyncUpdate()
{
    juce::Array<ShortEventWord> shortEvents;
    juce::Array<ParameterEventWord> parameterEvents;
    hub.takeEvents (shortEvents, parameterEvents);

    bool refreshEverything = false;
    for (auto word : shortEvents)
    {
        const int code = getShortEventStatus (word);
        if (code == ShortEventCode::onLine || code == ShortEventCode::offLine)
        {
            if (appFoot != nullptr)
                appFoot->showConnectionEvent (word);
        }
        else if (code == ShortEventCode::refreshAll)
        {
            refreshEverything = true;
        }
    }
    // Parameter events go to the mixer and the shown pages once they exist.
    juce::ignoreUnused (parameterEvents, pendingParameterPosition);
    if (refreshEverything)
        refreshAll();
}
