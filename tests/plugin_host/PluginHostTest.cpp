#include "support/TestHelpers.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

// The built plug-in, loaded by the framework's own hosting code as VST3 and as LV2: its own 2314
// parameters, its 64 arrangements as programs, a parameter set, blocks processed (audio passes
// through, the MIDI output stays empty) and its state carried into a second instance.
#if !defined(QJ7_VST3_BINARY_DIR) || !defined(QJ7_LV2_BUNDLE) || !defined(QJ7_LV2_URI)
// Built without the plug-in (the sanitizer build): there is nothing to load.
#define QJ7_VST3_BINARY_DIR ""
#define QJ7_LV2_BUNDLE ""
#define QJ7_LV2_URI ""
#endif

namespace
{
struct Format
{
    const char* name;
};

void PrintTo (const Format& f, std::ostream* os)
{
    *os << f.name;
}

class PluginHostTest : public ::testing::TestWithParam<Format>
{
protected:
    void SetUp() override
    {
        // The plug-in keeps its own copy of the system: its data folder follows HOME, which points
        // at a fresh folder here.
        previousHome = std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "";
        setenv ("HOME", home.get().getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_CONFIG_HOME", home.get().getChildFile (".config").getFullPathName().toRawUTF8(), 1);
        formats.addDefaultFormats();
    }

    void TearDown() override
    {
        setenv ("HOME", previousHome.toRawUTF8(), 1);
        unsetenv ("XDG_CONFIG_HOME");
    }

    bool isVst3() const { return juce::String (GetParam().name) == "VST3"; }

    juce::PluginDescription findPlugin()
    {
        juce::OwnedArray<juce::PluginDescription> found;
        for (auto* format : formats.getFormats())
        {
            if (format->getName() != GetParam().name)
                continue;
            if (isVst3())
            {
                const auto bundle =
                    juce::File (QJ7_VST3_BINARY_DIR).getParentDirectory().getParentDirectory();
                format->findAllTypesForFile (found, bundle.getFullPathName());
            }
            else
            {
                format->searchPathsForPlugins (
                    juce::FileSearchPath (juce::File (QJ7_LV2_BUNDLE).getParentDirectory().getFullPathName()),
                    true, false);
                format->findAllTypesForFile (found, QJ7_LV2_URI);
            }
        }
        return found.isEmpty() ? juce::PluginDescription() : *found[0];
    }

    std::unique_ptr<juce::AudioPluginInstance> load (const juce::PluginDescription& d)
    {
        juce::String error;
        auto instance = formats.createPluginInstance (d, 48000.0, 256, error);
        EXPECT_NE (instance, nullptr) << error;
        if (instance != nullptr)
        {
            instance->enableAllBuses();
            instance->prepareToPlay (48000.0, 256);
        }
        return instance;
    }

    static bool isHostProxy (const juce::String& name)
    {
        return name.startsWith ("MIDI CC ") || name == "Bypass" || name == "Program";
    }

    static juce::Array<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& p)
    {
        juce::Array<juce::AudioProcessorParameter*> own;
        for (auto* param : p.getParameters())
            if (!isHostProxy (param->getName (100)))
                own.add (param);
        return own;
    }

    static void processBlock (juce::AudioPluginInstance& p, juce::MidiBuffer& midi,
                              juce::AudioBuffer<float>& audio)
    {
        p.processBlock (audio, midi);
    }

    static juce::MemoryBlock stateOf (juce::AudioPluginInstance& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    juce::File dataFolder() const { return home.get().getChildFile (".config").getChildFile ("Vorpex QJ 7"); }

    testutil::TempFolder home;
    juce::String previousHome;
    juce::AudioPluginFormatManager formats;
};
} // namespace

TEST_P (PluginHostTest, LoadsWithItsParametersProgramsAndState)
{
    if (juce::String (QJ7_VST3_BINARY_DIR).isEmpty())
        GTEST_SKIP() << "the plug-in is not part of this build";
    const auto description = findPlugin();
    ASSERT_TRUE (description.fileOrIdentifier.isNotEmpty()) << "plug-in not found";

    auto second = load (description); // made before the bank file below exists: the default bank
    ASSERT_NE (second, nullptr);

    // A default bank file with one arrangement renamed: the first instance starts from it.
    {
        juce::MemoryBlock bank;
        bank.append ("QJ7___Plugin_BankVersion100", 27);
        for (int slot = 0; slot < 64; ++slot)
        {
            juce::MemoryBlock record (300, true);
            const auto name = (slot == 3 ? juce::String ("Hosted Three") : "Slot " + juce::String (slot))
                                  .paddedRight (' ', 24);
            record.copyFrom (name.toRawUTF8(), 0, 24);
            bank.append (record.getData(), 300);
        }
        ASSERT_TRUE (dataFolder().createDirectory());
        ASSERT_TRUE (dataFolder()
                         .getChildFile ("preset bank.qj7_arrbank")
                         .replaceWithData (bank.getData(), bank.getSize()));
    }
    auto first = load (description);
    ASSERT_NE (first, nullptr);
    auto& p = *first;

    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_TRUE (p.producesMidi());
    EXPECT_EQ (ownParameters (p).size(), 2314);

    std::vector<juce::String> names;
    for (int i = 0; i < p.getNumPrograms(); ++i)
        names.push_back (p.getProgramName (i));
    if (isVst3())
    {
        ASSERT_EQ (p.getNumPrograms(), 64);
        EXPECT_EQ (names[3], "Hosted Three")
            << "the instance's own bank, without the blanks that fill a name";
        EXPECT_EQ (std::set<juce::String> (names.begin(), names.end()).size(), 64u);
    }
    else
    {
        // LV2 lists the presets written into the bundle when it was built: the slots of the default
        // bank that hold an arrangement, without the blank records after them.
        EXPECT_EQ (std::set<juce::String> (names.begin(), names.end()),
                   std::set<juce::String> ({ "Starters", "Meat", "Potatoes", "Synths", "Slow Pads" }));
        EXPECT_EQ (names.size(), 5u);
    }

    // A parameter set by the host: "p2304" is the last but nine of the plug-in's own parameters.
    auto own = ownParameters (p);
    auto* setup = own[2304];
    ASSERT_NE (setup, nullptr);
    setup->setValueNotifyingHost (0.5f);

    // A block with a note: the audio comes back unchanged and no MIDI leaves the plug-in.
    juce::AudioBuffer<float> audio (juce::jmax (p.getTotalNumInputChannels(), p.getTotalNumOutputChannels()),
                                    256);
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = 0; i < 256; ++i)
            audio.setSample (ch, i, 0.25f * std::sin ((float) i * 0.1f));
    const juce::AudioBuffer<float> before (audio);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    midi.addEvent (juce::MidiMessage::noteOff (1, 60), 100);
    processBlock (p, midi, audio);
    EXPECT_TRUE (midi.isEmpty());
    ASSERT_GE (p.getTotalNumInputChannels(), 2);
    ASSERT_GE (p.getTotalNumOutputChannels(), 2);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            ASSERT_FLOAT_EQ (audio.getSample (ch, i), before.getSample (ch, i)) << ch << " " << i;
    EXPECT_NEAR (setup->getValue(), 0.5f, 1.0f / 126.0f);

    // The state goes into the second instance and comes back out of it unchanged.
    const auto saved = stateOf (p);
    ASSERT_GT (saved.getSize(), 19227u);
    juce::MidiBuffer none;
    processBlock (*second, none, audio);
    EXPECT_NE (stateOf (*second), saved);
    second->setStateInformation (saved.getData(), (int) saved.getSize());
    processBlock (*second, none, audio);
    EXPECT_EQ (stateOf (*second), saved);

    first->releaseResources();
    second->releaseResources();
}

std::string formatName (const ::testing::TestParamInfo<Format>& param)
{
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P (Formats, PluginHostTest, ::testing::Values (Format{ "VST3" }, Format{ "LV2" }),
                          formatName);
