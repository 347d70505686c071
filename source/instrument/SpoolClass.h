#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A queue of labelled outgoing messages, meant to go out one per answer of the instrument. The
// entries keep their bytes end to end in one block. Idle (not busy, cursor -1) until it is first
// cleared or started. The component is never shown.
class SpoolClass : public juce::Component
{
public:
    SpoolClass();
    ~SpoolClass() override;

    // An empty message is ignored.
    void add (const juce::MemoryBlock& message, const juce::String& label, int code);
    void clear();
    void step();
    void finish();
    void start();
    void startQuiet();

    // Composes the error text of an answer (given as on the wire, F0 first) whose status is not 0,
    // and presents it.
    void reportDeviceError (const juce::MemoryBlock& answer);
    static juce::String composeDeviceError (const juce::MemoryBlock& answer);

    int getNumEntries() const noexcept { return entryCount; }
    int getCursor() const noexcept { return cursor; }
    bool isBusy() const noexcept { return busy; }
    juce::MemoryBlock getEntryMessage (int index) const;
    juce::String getEntryLabel (int index) const;
    int getEntryCode (int index) const;

    bool hold = false;

    // Where dispatched entries and presented texts go; nothing is connected in this system, so they
    // have no effect unless a caller sets them.
    std::function<void (const juce::MemoryBlock& message)> onDispatch;
    std::function<void (const juce::String& text)> onPresent;

private:
    void dispatch (int index);
    void present (const juce::String& text);

    juce::MemoryBlock messages;
    juce::Array<int> starts, lengths, codes;
    juce::StringArray labels;
    int entryCount = 0;
    int cursor = -1;
    bool busy = false;
    bool quiet = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpoolClass)
};
