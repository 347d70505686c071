/*
 * Sets up and tears down a processor around each test, and swaps three callbacks of its parameter
 * paths for lambdas that append one line of text per call to a shared list. A test drives the
 * processor, then compares that list with the calls it expects, in order.
 */
#pragma once

#include "MIDI_Engine/HubTestSupport.h"
#include "app/VorpexAudioProcessor.h"

#include <memory>

// A processor over a fresh data folder, with the program path, the FX chain loader and the
// parameter sender recording what they are asked to do.
class ProcessorTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        makeProcessor();
    }

    void TearDown() override
    {
        // The processor goes while the data folder fixture is still up.
        processor.reset();
        DataFolderTest::TearDown();
    }

    void makeProcessor()
    {
        // Destroys the old processor before building the next, so two never coexist; recorded
        // calls are kept.
        processor.reset();
        processor = std::make_unique<VorpexAudioProcessor>();
        auto& paths = processor->parameterPaths;
        paths.setProgramParameter = [this] (int position, int program, bool send, bool notify)
        {
            calls.add ("program " + juce::String (position) + "=" + juce::String (program) +
                       (send ? " send" : "") + (notify ? " notify" : ""));
            // Stores the value too, so later hub reads see the new program.
            processor->getHub().storeParameterValue (position, program);
        };
        paths.setZoneFxChain = [this] (int value, int kind, int zone)
        {
            calls.add ("chain " + juce::String (value) + " kind " + juce::String (kind) + " zone " +
                       juce::String (zone));
        };
        paths.sendParameter = [this] (int position, int value)
        { calls.add ("send " + juce::String (position) + "=" + juce::String (value)); };
    }

    MidiCntrState& hub() { return processor->getHub(); }

    std::unique_ptr<VorpexAudioProcessor> processor;
    juce::StringArray calls;
};
