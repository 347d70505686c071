/*
 * Keeps four lists of controller numbers per channel, filled and read through shared static
 * helpers; the public methods only choose the list. Adding an entry also writes its name and value
 * into the parameter table, as the lists hold numbers alone. A refill has to begin with
 * resetChannel(), because adding appends after the current count and would otherwise lengthen the
 * old list.
 */
#include "instrument/VP_HolderClass.h"

#include "MIDI_Engine/DATA_OPER.h"

namespace
{
bool isChannel (int channel)
{
    return channel >= 0 && channel < VP_HolderClass::numChannels;
}
} // namespace

VP_HolderClass::VP_HolderClass() = default;

void VP_HolderClass::add (List& list, int channel, int controller, int value, const juce::String& name,
                          DATA_OPER& table, int basePosition)
{
    if (!isChannel (channel) || controller < 0 || controller > 127)
        return;
    const int n = list.counts[(size_t) channel];
    const int position = basePosition + controller;
    // Nothing is written until these checks have passed, so a refused entry changes neither list
    // nor table. getGroup() comes last because it is asked only about a position already found
    // valid.
    if (n < 0 || n >= entriesPerChannel || !DATA_OPER::isValidPosition (position) ||
        table.getGroup (position) != ParamGroup::ReceivedControllers)
        return;
    // Each channel has 128 consecutive cells: entry 5 of channel 2 lies at 2 * 128 + 5 = 261. The
    // limit of 127 on controllers lets the number fit an int8.
    list.entries[(size_t) (channel * entriesPerChannel + n)] = (juce::int8) controller;
    table.setControllerName (position, name);
    table.setValue (position, value);
    list.counts[(size_t) channel] = (juce::int16) (n + 1);
}

int VP_HolderClass::entry (const List& list, int channel, int n)
{
    // n is checked against the capacity, not the count, so callers must stop at the count
    // themselves; a 0 returned here looks the same as controller 0.
    if (!isChannel (channel) || n < 0 || n >= entriesPerChannel)
        return 0;
    return list.entries[(size_t) (channel * entriesPerChannel + n)];
}

int VP_HolderClass::count (const List& list, int channel)
{
    return isChannel (channel) ? list.counts[(size_t) channel] : 0;
}

void VP_HolderClass::addSynthEntry (int channel, int controller, int value, const juce::String& name,
                                    DATA_OPER& table, int basePosition)
{
    add (synth, channel, controller, value, name, table, basePosition);
}

void VP_HolderClass::addPrgInsertEntry (int channel, int controller, int value, const juce::String& name,
                                        DATA_OPER& table, int basePosition)
{
    add (prgInsert, channel, controller, value, name, table, basePosition);
}

void VP_HolderClass::addAux1Entry (int channel, int controller, int value, const juce::String& name,
                                   DATA_OPER& table, int basePosition)
{
    add (aux1, channel, controller, value, name, table, basePosition);
}

void VP_HolderClass::addAux2Entry (int channel, int controller, int value, const juce::String& name,
                                   DATA_OPER& table, int basePosition)
{
    add (aux2, channel, controller, value, name, table, basePosition);
}

int VP_HolderClass::getSynthEntry (int channel, int n) const
{
    return entry (synth, channel, n);
}

int VP_HolderClass::getPrgInsertEntry (int channel, int n) const
{
    return entry (prgInsert, channel, n);
}

int VP_HolderClass::getAux1Entry (int channel, int n) const
{
    return entry (aux1, channel, n);
}

int VP_HolderClass::getAux2Entry (int channel, int n) const
{
    return entry (aux2, channel, n);
}

int VP_HolderClass::getSynthCount (int channel) const
{
    return count (synth, channel);
}

int VP_HolderClass::getPrgInsertCount (int channel) const
{
    return count (prgInsert, channel);
}

int VP_HolderClass::getAux1Count (int channel) const
{
    return count (aux1, channel);
}

int VP_HolderClass::getAux2Count (int channel) const
{
    return count (aux2, channel);
}

void VP_HolderClass::resetChannel (int channel)
{
    if (!isChannel (channel))
        return;
    // Names and values already written to the parameter table are not undone here.
    for (auto* list : { &synth, &prgInsert, &aux1, &aux2 })
        list->counts[(size_t) channel] = 0;
}
