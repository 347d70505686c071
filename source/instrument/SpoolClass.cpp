/*
 * Hands queued messages to onDispatch one at a time: start() or startQuiet() dispatches the first
 * entry at once, and later calls of step() move through the rest. The cursor is the index of the
 * entry to go out next, and parallel arrays give its place in the shared byte block, its label and
 * its code. Once the last entry has gone out the queue empties itself, so entries must be added
 * again before another start.
 */
#include "instrument/SpoolClass.h"

SpoolClass::SpoolClass() = default;
SpoolClass::~SpoolClass() = default;

void SpoolClass::add (const juce::MemoryBlock& message, const juce::String& label, int code)
{
    if (message.isEmpty())
        return;
    // The start is the block's size before the append: messages of 10 and 6 bytes get starts 0 and
    // 10.
    starts.add ((int) messages.getSize());
    lengths.add ((int) message.getSize());
    messages.append (message.getData(), message.getSize());
    labels.add (label);
    codes.add (code);
    ++entryCount;
}

void SpoolClass::clear()
{
    entryCount = 0;
    cursor = 0;
    messages.reset();
    starts.clear();
    lengths.clear();
    codes.clear();
    labels.clear();
}

void SpoolClass::finish()
{
    busy = false;
    clear();
}

void SpoolClass::step()
{
    if (cursor < 0)
        return;
    if (cursor >= entryCount)
    {
        finish();
        return;
    }

    const int dispatched = cursor;
    dispatch (dispatched);
    // While hold is set the cursor stays where it is, so the next step() dispatches the same entry
    // again.
    if (hold)
        return;
    ++cursor;
    // finish() clears the labels too, so the label of the last entry is not presented.
    if (cursor >= entryCount)
        finish();
    else
        present (getEntryLabel (dispatched));
}

void SpoolClass::start()
{
    if (entryCount <= 0)
        return;
    quiet = false;
    busy = true;
    cursor = 0;
    step();
}

void SpoolClass::startQuiet()
{
    if (entryCount <= 0)
        return;
    quiet = true;
    busy = true;
    cursor = 0;
    step();
}

juce::String SpoolClass::composeDeviceError (const juce::MemoryBlock& answer)
{
    const auto byteAt = [&answer] (int k) -> int
    {
        return (k >= 0 && (size_t) k < answer.getSize())
                   ? (int) static_cast<const juce::uint8*> (answer.getData())[k]
                   : 0;
    };

    // The object number travels in wire bytes 6 and 7, high seven bits first.
    const int number = byteAt (6) * 128 + byteAt (7);
    // Wire bytes 6 and 7 of 32 and 2 give 32 * 128 + 2 = 4098; bytes past the end of a short
    // answer read as 0.
    return "Error  ID#" + juce::String (number) + " D: " + juce::String (byteAt (6)) +
           " M: " + juce::String (byteAt (9)) + " S: " + juce::String (byteAt (10)) +
           " I: " + juce::String (byteAt (11)) + " F: " + juce::String (byteAt (12));
}

void SpoolClass::reportDeviceError (const juce::MemoryBlock& answer)
{
    // An error is shown even by a spool started quietly.
    if (onPresent != nullptr)
        onPresent (composeDeviceError (answer));
}

juce::MemoryBlock SpoolClass::getEntryMessage (int index) const
{
    if (index < 0 || index >= entryCount)
        return {};
    return juce::MemoryBlock (static_cast<const char*> (messages.getData()) + starts[index],
                              (size_t) lengths[index]);
}

juce::String SpoolClass::getEntryLabel (int index) const
{
    return (index >= 0 && index < entryCount) ? labels[index] : juce::String();
}

int SpoolClass::getEntryCode (int index) const
{
    return (index >= 0 && index < entryCount) ? codes[index] : 0;
}

void SpoolClass::dispatch (int index)
{
    if (onDispatch != nullptr)
        onDispatch (getEntryMessage (index));
}

void SpoolClass::present (const juce::String& text)
{
    if (!quiet && onPresent != nullptr)
        onPresent (text);
}
