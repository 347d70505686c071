#include "Main_Class/MainComp.h"

#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"

void MainComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (appBar != nullptr && source == appBar.get())
    {
        if (appBar->command == AppBar::moveCommand)
            callback ((int) winToolListener::move);
        return;
    }
    if (appFoot != nullptr && source == appFoot.get())
    {
        onAppFootEvent (appFoot->command);
        return;
    }
    if (aboutPanel != nullptr && source == aboutPanel.get())
    {
        // The box may still be inside its own broadcast: close it from the message loop.
        juce::Component::SafePointer<MainComp> safe (this);
        juce::MessageManager::callAsync (
            [safe]
            {
                if (safe != nullptr)
                    safe->closeAboutPanel();
            });
    }
}

void MainComp::buttonClicked (GvtBut*, int) {}

void MainComp::callback()
{
    triggerAsyncUpdate();
}

void MainComp::callback (int command)
{
    const auto press = appBar != nullptr ? appBar->pressPoint : juce::Point<int>();
    const auto drag = appBar != nullptr ? appBar->dragPoint : juce::Point<int>();
    handleWindowCommand (command, shellWindow, press, drag, quitApplication);
}

void MainComp::callback (int, int) {}

void MainComp::callback (juce::uint64) {}
