// The library manager from the plug-in's editor: the same main component opens it, and its preset
// bank pane edits the arrangements the processor offers its host as programs.

#include "Main_Class/MainComp.h"
#include "app/ProcessorTestSupport.h"
#include "app/VorpexAudioProcessorEditor.h"
#include "library/Lib_Manager_Comp.h"
#include "library/Lib_Manager_Win.h"
#include "library/Plugin_Bank.h"
#include "library/Plugin_File.h"

TEST_F (ProcessorTest, ThePluginEditorsLibraryManagerEditsTheHostsPrograms)
{
    QJ7_SKIP_WITHOUT_DISPLAY();

    // An own bank file from an earlier session, then the host restores its project's bank.
    {
        VorpexAudioProcessor earlier;
        earlier.getPlugBank().renameRecord (1, "From the file");
        Plugin_File list (&earlier, {});
    }
    ASSERT_TRUE (Plugin_File::getPresetBankListFile().existsAsFile());
    VorpexAudioProcessor project;
    project.getPlugBank().renameRecord (1, "Project");
    juce::MemoryBlock state;
    project.getStateInformation (state);
    processor->setStateInformation (state.getData(), (int) state.getSize());

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    auto* main =
        dynamic_cast<MainComp*> (dynamic_cast<VorpexAudioProcessorEditor&> (*editor).getMainComponent());
    ASSERT_NE (main, nullptr);

    main->showLibraryManager (true);
    auto* window = main->getLibraryManager();
    ASSERT_NE (window, nullptr);
    auto& manager = window->getManager();
    manager.openPresetBankPane();
    auto* pane = manager.getPresetBankPane();
    ASSERT_NE (pane, nullptr);
    EXPECT_EQ (processor->getProgramName (1).trim(), "Project"); // not replaced by the file's

    pane->getList().selectRowAt (50, 34 + 5, false);
    EXPECT_TRUE (testutil::runPendingMessages());
    pane->promptRename();
    pane->getPrompt()->getEditor().setText ("Renamed", false);
    pane->getPrompt()->getOkButton().press();
    EXPECT_EQ (processor->getProgramName (1).trim(), "Renamed");

    // Closing the editor closes the manager; the bank goes to the pane's file.
    processor->editorBeingDeleted (editor.get());
    editor.reset();
    VorpexAudioProcessor next;
    Plugin_File reader (&next, {});
    EXPECT_EQ (next.getProgramName (1).trim(), "Renamed");
}
