#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// Deletes components from the message loop: the one way a panel, dialog or pop-up is deleted while
// one of its own callbacks may still be running (a button's listener walk, a broadcaster's change
// callback). deleteLater() takes the component out of sight at once (hidden, off its parent, out of
// modal state) and one asynchronous call deletes everything handed over before it runs. Whatever is
// still waiting when the helper goes is deleted with it, so nothing leaks when the loop stops first.
//
// Message thread only.
class DeferredDeletion
{
public:
    DeferredDeletion();
    ~DeferredDeletion();

    void deleteLater (std::unique_ptr<juce::Component> component);
    // Deletes every waiting component now (the asynchronous call does this).
    void deleteAll();
    int getNumWaiting() const noexcept { return (int) waiting->components.size(); }

    // Hidden, off its parent and out of modal state.
    static void takeOutOfSight (juce::Component& component);

private:
    // A component itself, so the asynchronous call can check with a SafePointer that the helper
    // is still there.
    struct Waiting : public juce::Component
    {
        void deleteAll();
        std::vector<std::unique_ptr<juce::Component>> components;
        bool deletionPending = false;
    };
    std::unique_ptr<Waiting> waiting = std::make_unique<Waiting>();

    JUCE_DECLARE_NON_COPYABLE (DeferredDeletion)
};
