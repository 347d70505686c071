/*
 * Hands the framework a new processor, which the caller then owns.
 */
#include "app/VorpexAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VorpexAudioProcessor();
}
