/*
 * Keeps posted values in five queues, plus the levels and a marker, and tells change listeners to
 * come and read them; nothing here removes an entry.
 */
#include "MIDI_Engine/HandlerComp.h"

HandlerComp::~HandlerComp() = default;

void HandlerComp::post (int value, float level)
{
    levels.add (level);
    queues[4].add (value);
    sendChangeMessage();
}

void HandlerComp::postPair (int value, int other, bool notifyListeners)
{
    marker = 99;
    queues[0].add (other);
    queues[1].add (value);
    if (notifyListeners)
        sendChangeMessage();
}

void HandlerComp::notify()
{
    sendChangeMessage();
}

void HandlerComp::postThird (int value)
{
    queues[2].add (value);
    sendChangeMessage();
}

void HandlerComp::postFourth (int value)
{
    queues[3].add (value);
    sendChangeMessage();
}

const juce::Array<int>& HandlerComp::getQueue (int number) const
{
    // Numbers are one-based and clamped: 0 reads the first queue, 9 the fifth, which post fills.
    return queues[juce::jlimit (1, 5, number) - 1];
}
