#include "app/NoticeBox.h"

namespace NoticeBox
{
namespace
{
Shower& showerOverride()
{
    static Shower shower;
    return shower;
}

Gathering*& innermostGathering()
{
    static Gathering* gathering = nullptr;
    return gathering;
}
} // namespace

void setShowerOverride (Shower shower)
{
    showerOverride() = std::move (shower);
}

std::unique_ptr<juce::AlertWindow> makeBox (const juce::String& title, const juce::String& text)
{
    // Made as the framework makes its own message boxes, so the look's alert window is used.
    auto* box = juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (
        title, text, "OK", {}, {}, juce::MessageBoxIconType::WarningIcon, 1, nullptr);
    return std::unique_ptr<juce::AlertWindow> (box);
}

void show (const juce::String& title, const juce::String& text)
{
    if (auto* gathering = innermostGathering())
    {
        gathering->texts.add (text);
        return;
    }
    if (const auto& shower = showerOverride(); shower != nullptr)
    {
        shower (title, text, Wait::no);
        return;
    }
    // The box deletes itself when it is closed.
    makeBox (title, text).release()->enterModalState (true, nullptr, true);
}

void showAndWait (const juce::String& title, const juce::String& text)
{
    if (const auto& shower = showerOverride(); shower != nullptr)
    {
        shower (title, text, Wait::untilClosed);
        return;
    }
    makeBox (title, text)->runModalLoop();
}

Gathering::Gathering()
    : outer (innermostGathering())
{
    innermostGathering() = this;
}

Gathering::~Gathering()
{
    innermostGathering() = outer;
}

juce::StringArray Gathering::take()
{
    auto taken = texts;
    texts.clear();
    return taken;
}
} // namespace NoticeBox
