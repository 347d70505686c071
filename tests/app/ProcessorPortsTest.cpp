#include "app/ProcessorOverInstrument.h"
#include "app/ShellQuit.h"

class ProcessorPortsTest : public ProcessorOverInstrument
{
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

    // The processor goes on sending after the editor is gone (what the editors sent is in the log
    // before it is cleared).
    ASSERT_TRUE (wire::untilSentArrived (p.getHub(), *instrument));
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
