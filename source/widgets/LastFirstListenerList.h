#pragma once

#include <juce_core/juce_core.h>

// The listener list used by the hub, the widgets and the panels: registration order is kept, a
// second registration is ignored, and a call walks from the last registered listener to the
// first. The list's lock is held for registration, removal and the whole walk, so a listener that
// another thread removes is never called after remove() has returned. A listener may remove
// itself (or another) from inside its callback: the walk then goes on with the listeners that are
// still registered and have not been called yet.
template <typename ListenerType> class LastFirstListenerList
{
public:
    // Returns false when the listener was already registered (or is null).
    bool add (ListenerType* listener)
    {
        const juce::ScopedLock sl (lock);
        if (listener == nullptr || listeners.contains (listener))
            return false;
        listeners.add (listener);
        return true;
    }

    // Removes the first occurrence; false when it was not registered.
    bool remove (ListenerType* listener)
    {
        const juce::ScopedLock sl (lock);
        const int index = listeners.indexOf (listener);
        if (index < 0)
            return false;
        listeners.remove (index);
        if (index < walkIndex)
            --walkIndex;
        return true;
    }

    bool contains (ListenerType* listener) const
    {
        const juce::ScopedLock sl (lock);
        return listeners.contains (listener);
    }

    int size() const
    {
        const juce::ScopedLock sl (lock);
        return listeners.size();
    }

    template <typename Callback> void call (Callback&& callback)
    {
        const juce::ScopedLock sl (lock);
        const int outerIndex = walkIndex;
        for (walkIndex = listeners.size() - 1; walkIndex >= 0; --walkIndex)
        {
            if (walkIndex >= listeners.size())
                continue;
            callback (*listeners.getUnchecked (walkIndex));
        }
        walkIndex = outerIndex;
    }

    // Calls every listener, the last registered first, without holding the lock while one runs: the
    // listeners are taken under the lock first, so a listener may close or delete the sender.
    // Before each call goOn() is asked whether the walk may go on (the sender still exists).
    template <typename Callback, typename GoOn> void callUnlocked (Callback&& callback, GoOn&& goOn)
    {
        juce::Array<ListenerType*> order;
        call ([&order] (ListenerType& l) { order.add (&l); });
        for (auto* listener : order)
        {
            if (!goOn())
                return;
            callback (*listener);
        }
    }

private:
    juce::CriticalSection lock;
    juce::Array<ListenerType*> listeners;
    int walkIndex = -1;
};
