/*
 * Builds the sentence clause by clause from the result's counts: the stored count is given even
 * when it is 0, the others only when they apply.
 */
#include "instrument/ReceiveResult.h"

juce::String ReceiveResult::describe() const
{
    if (!isKnown())
        return {};
    const auto objects = [] (int n) { return juce::String (n) + (n == 1 ? " object" : " objects"); };
    const auto missing =
        waitedFor + (whyWaited.isEmpty() ? " did not come before CANCEL" : " did not come: " + whyWaited);
    auto text = cancelled ? "Receive of " + what + " cancelled: " : "Received " + what + ": ";
    text << objects (stored) << " stored";
    // Each reason added below stands for one term of notStored(), so with damaged 1 and an object
    // waited for, the text reads "2 not stored (1 damaged on the way, ...".
    if (notStored() > 0)
    {
        juce::StringArray why;
        if (damaged > 0)
            why.add (juce::String (damaged) + " damaged on the way");
        if (unusable > 0)
            why.add (juce::String (unusable) + " unusable");
        if (waitedForObject())
            why.add (missing);
        text << ", " << notStored() << " not stored (" << why.joinIntoString (", ") << ")";
    }
    if (empty > 0)
        text << ", " << empty << " empty on the instrument";
    if (waitedForMultiInfo)
        text << "; " << missing;
    return text + ".";
}
