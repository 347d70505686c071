#pragma once

#include "app/VorpexAudioProcessor.h"
#include "library/FileMan.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <memory>

// A processor over a fresh data folder, with the program path, the FX chain loader and the
// parameter sender recording what they are asked to do.
class ProcessorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FileMan::setBaseFolderOverride (temp.get());
        makeProcessor();
    }

    void TearDown() override
    {
        processor.reset();
        FileMan::setBaseFolderOverride (juce::File());
    }

    void makeProcessor()
    {
        processor.reset();
        processor = std::make_unique<VorpexAudioProcessor>();
        auto& paths = processor->parameterPaths;
        paths.setProgramParameter = [this] (int position, int program, bool send, bool notify)
        {
            calls.add ("program " + juce::String (position) + "=" + juce::String (program) +
                       (send ? " send" : "") + (notify ? " notify" : ""));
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

    juce::File dataFile (const juce::String& name) const
    {
        return temp.get().getChildFile ("Vorpex QJ 7").getChildFile (name);
    }

    MidiCntrState& hub() { return processor->getHub(); }

    testutil::TempFolder temp;
    std::unique_ptr<VorpexAudioProcessor> processor;
    juce::StringArray calls;
};
