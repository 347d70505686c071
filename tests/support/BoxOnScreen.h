#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace testutil
{
// The message box the program has up: the alert window among the modal components, if any.
inline juce::AlertWindow* boxOnScreen()
{
    auto& modal = *juce::ModalComponentManager::getInstance();
    for (int i = 0; i < modal.getNumModalComponents(); ++i)
        if (auto* box = dynamic_cast<juce::AlertWindow*> (modal.getModalComponent (i)))
            return box;
    return nullptr;
}

// The box's OK button, if it has one.
inline juce::Button* okButtonOf (juce::AlertWindow& box)
{
    for (auto* child : box.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child);
            button != nullptr && button->getButtonText() == "OK")
            return button;
    return nullptr;
}
} // namespace testutil
