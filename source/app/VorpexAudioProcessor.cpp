#include "app/VorpexAudioProcessor.h"

VorpexAudioProcessor::VorpexAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

VorpexAudioProcessor::~VorpexAudioProcessor() = default;

void VorpexAudioProcessor::prepareToPlay (double, int) {}

void VorpexAudioProcessor::releaseResources() {}

bool VorpexAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();
    return out == juce::AudioChannelSet::stereo() || out == juce::AudioChannelSet::mono();
}

void VorpexAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    for (int channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());
    midi.clear();
}

juce::AudioProcessorEditor* VorpexAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

bool VorpexAudioProcessor::hasEditor() const
{
    return true;
}

const juce::String VorpexAudioProcessor::getName() const
{
    return "QJ 7 Controller";
}

bool VorpexAudioProcessor::acceptsMidi() const
{
    return true;
}

bool VorpexAudioProcessor::producesMidi() const
{
    return true;
}

bool VorpexAudioProcessor::isMidiEffect() const
{
    return true;
}

double VorpexAudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
}

int VorpexAudioProcessor::getNumPrograms()
{
    return 1;
}

int VorpexAudioProcessor::getCurrentProgram()
{
    return 0;
}

void VorpexAudioProcessor::setCurrentProgram (int) {}

const juce::String VorpexAudioProcessor::getProgramName (int)
{
    return {};
}

void VorpexAudioProcessor::changeProgramName (int, const juce::String&) {}

void VorpexAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    destData.reset();
}

void VorpexAudioProcessor::setStateInformation (const void*, int) {}
