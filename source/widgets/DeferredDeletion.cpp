/*
 * Takes components out of view, queues them and destroys them later in a batch. deleteLater fills
 * the list and posts a call unless one is pending; deleteAll and the destructor empty the same
 * list directly.
 */
#include "widgets/DeferredDeletion.h"

DeferredDeletion::DeferredDeletion() = default;

DeferredDeletion::~DeferredDeletion()
{
    waiting->deleteAll();
}

void DeferredDeletion::takeOutOfSight (juce::Component& component)
{
    // Passing false also finds a component that is modal beneath another one.
    if (component.isCurrentlyModal (false))
        component.exitModalState (0);
    component.setVisible (false);
    if (auto* parent = component.getParentComponent())
        parent->removeChildComponent (&component);
}

void DeferredDeletion::deleteLater (std::unique_ptr<juce::Component> component)
{
    if (component == nullptr)
        return;
    takeOutOfSight (*component);
    waiting->components.push_back (std::move (component));
    if (waiting->deletionPending)
        return;
    // One call serves every component handed over before it runs.
    waiting->deletionPending = true;
    juce::Component::SafePointer<Waiting> safeWaiting (waiting.get());
    juce::MessageManager::callAsync (
        [safeWaiting]
        {
            if (safeWaiting != nullptr)
                safeWaiting->deleteAll();
        });
}

void DeferredDeletion::deleteAll()
{
    waiting->deleteAll();
}

void DeferredDeletion::Waiting::deleteAll()
{
    // Cleared before any destructor runs, so a component handed over from one can post a call
    // again; the loop below usually empties the list first.
    deletionPending = false;
    // A destructor may hand over another component: take the list first.
    while (!components.empty())
    {
        std::vector<std::unique_ptr<juce::Component>> batch;
        batch.swap (components);
        batch.clear();
    }
}
