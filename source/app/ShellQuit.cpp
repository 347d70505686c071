#include "app/ShellQuit.h"

#include <juce_events/juce_events.h>

namespace ShellQuit
{
bool quitIfStandaloneApp()
{
    if (!juce::JUCEApplicationBase::isStandaloneApp() || juce::JUCEApplicationBase::getInstance() == nullptr)
        return false;
    juce::JUCEApplicationBase::quit();
    return true;
}
} // namespace ShellQuit
