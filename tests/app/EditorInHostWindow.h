#pragma once

#include "Main_Class/MainComp.h"
#include "app/AboutPanel.h"
#include "app/VorpexAudioProcessor.h"
#include "app/VorpexAudioProcessorEditor.h"
#include "support/PeerPointer.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <memory>

// The plug-in's editor in a window of its host (with title bar and buttons of its own), the start-up
// box the first editor of the process opens with closed by a click.
struct EditorInHostWindow
{
    // The host takes the editor out of its window and tells the processor before deleting it.
    ~EditorInHostWindow()
    {
        window.clearContentComponent();
        if (processor != nullptr)
            processor->editorBeingDeleted (editor.get());
    }

    // Call through ASSERT_NO_FATAL_FAILURE.
    void open (VorpexAudioProcessor& p)
    {
        processor = &p;
        editor.reset (p.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        main =
            dynamic_cast<MainComp*> (dynamic_cast<VorpexAudioProcessorEditor&> (*editor).getMainComponent());
        ASSERT_NE (main, nullptr);
        window.setUsingNativeTitleBar (false);
        window.setContentNonOwned (editor.get(), true);
        window.setTopLeftPosition (0, 0);
        window.setVisible (true);
        ASSERT_NE (editor->getPeer(), nullptr);
        EXPECT_TRUE (testutil::runPendingMessages());
        if (auto* box = main->getAboutPanel())
        {
            ASSERT_TRUE (testutil::clickThroughPeer (*box, box->getLocalBounds().getCentre()));
            auto* m = main;
            ASSERT_TRUE (testutil::pumpUntil ([m] { return m->getAboutPanel() == nullptr; }));
        }
    }

    VorpexAudioProcessor* processor = nullptr;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    MainComp* main = nullptr;
    // Declared after the editor it shows, so it goes first.
    juce::DocumentWindow window{ "Host", juce::Colours::darkgrey, juce::DocumentWindow::allButtons, true };
};
