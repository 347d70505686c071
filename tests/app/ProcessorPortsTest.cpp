#include "app/ProcessorTestSupport.h"
#include "app/ShellQuit.h"
#include "support/SimulatedInstrument.h"
#include "support/VirtualMidiDevices.h"

// The processor over the simulated instrument, connected through its saved ports.
class ProcessorPortsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FileMan::setBaseFolderOverride (temp.get());
        instrument = std::make_unique<testutil::SimulatedInstrument> (devices);
        FileMan::getDataFolder().createDirectory();
        juce::MemoryBlock ports;
        auto add = [&ports] (const juce::String& s, juce::uint8 end)
        {
            ports.append (s.toRawUTF8(), s.getNumBytesAsUTF8());
            ports.append (&end, 1);
        };
        add (instrument->getInputName(), 0x0F);
        add (instrument->getOutputName(), 0x10);
        add ("NONE", 0x11);
        ASSERT_TRUE (FileMan::getPortsFile().replaceWithData (ports.getData(), ports.getSize()));
        processor = std::make_unique<VorpexAudioProcessor>();
        ASSERT_NE (processor->getHub().getPortControl(), nullptr);
        ASSERT_TRUE (processor->getHub().getPortControl()->isOutputOpen());
    }

    void TearDown() override
    {
        processor.reset();
        instrument.reset();
        FileMan::setBaseFolderOverride (juce::File());
    }

    testutil::TempFolder temp;
    testutil::VirtualMidiDevices devices;
    std::unique_ptr<testutil::SimulatedInstrument> instrument;
    std::unique_ptr<VorpexAudioProcessor> processor;
};

TEST_F (ProcessorPortsTest, ClosingTheEditorKeepsThePortsAndTheProcessorClosesThem)
{
    auto& p = *processor;
    for (int round = 0; round < 2; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditorIfNeeded());
        p.editorBeingDeleted (editor.get());
    }
    auto* ports = p.getHub().getPortControl();
    ASSERT_NE (ports, nullptr);
    EXPECT_TRUE (ports->isInputOpen());
    EXPECT_TRUE (ports->isOutputOpen());

    // The processor goes on sending after the editor is gone.
    instrument->clearLog();
    p.getHub().sendIdentityRequest();
    EXPECT_TRUE (instrument->waitForReceived (testutil::SimulatedInstrument::isIdentityRequest));

    processor.reset();
    EXPECT_FALSE (instrument->getToInstrument().isOpen());
}

TEST (ShellQuit, TheCloseCommandNeverStopsAHostsMessageLoop)
{
    // This process is not the desktop application, as in a plug-in host.
    EXPECT_FALSE (ShellQuit::quitIfStandaloneApp());
    bool delivered = false;
    juce::MessageManager::callAsync ([&delivered] { delivered = true; });
    EXPECT_TRUE (testutil::pumpUntil ([&delivered] { return delivered; }));
}
