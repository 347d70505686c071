#include "instrument/ReceiveResult.h"

juce::String ReceiveResult::describe() const
{
    if (!isKnown())
        return {};
    const auto objects = [] (int n) { return juce::String (n) + (n == 1 ? " object" : " objects"); };
    auto text = cancelled ? "Receive of " + what + " cancelled: " : "Received " + what + ": ";
    text << objects (stored) << " stored";
    if (notStored() > 0)
    {
        juce::StringArray why;
        if (refused > 0)
            why.add (juce::String (refused) + " refused by the instrument");
        if (damaged > 0)
            why.add (juce::String (damaged) + " damaged on the way");
        if (unusable > 0)
            why.add (juce::String (unusable) + " unusable");
        if (waitedInVain())
            why.add (waitedFor + " did not come: " + whyWaited);
        text << ", " << notStored() << " not stored (" << why.joinIntoString (", ") << ")";
    }
    if (empty > 0)
        text << ", " << empty << " empty on the instrument";
    return text + ".";
}
