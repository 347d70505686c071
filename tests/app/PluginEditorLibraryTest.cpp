// The library manager from the plug-in's editor: the same main component opens it, and its preset
// bank pane edits the arrangements the processor offers its host as programs.

#include "Main_Class/MainComp.h"
#include "app/ProcessorTestSupport.h"
#include "app/VorpexAudioProcessorEditor.h"
#include "library/Lib_Manager_Comp.h"
#include "library/Lib_Manager_Win.h"
#include "library/Plugin_Bank.h"
#include "library/Plugin_File.h"

namespace
{
// The plug-in's editor, its library manager opened on the PRESET BANK pane.
struct EditorOnPresetBank
{
    explicit EditorOnPresetBank (VorpexAudioProcessor& p)
        : processor (p)
    {
    }

    VorpexAudioProcessor& processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    Plugin_Bank* pane = nullptr;

    void open()
    {
        editor.reset (processor.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        auto* main =
            dynamic_cast<MainComp*> (dynamic_cast<VorpexAudioProcessorEditor&> (*editor).getMainComponent());
        ASSERT_NE (main, nullptr);
        main->showLibraryManager (true);
        auto* window = main->getLibraryManager();
        ASSERT_NE (window, nullptr);
        auto& manager = window->getManager();
        manager.openPresetBankPane();
        pane = manager.getPresetBankPane();
        ASSERT_NE (pane, nullptr);
    }
    // Chooses the slot's row and renames it through the pane's prompt.
    void renameSlot (int slot, const juce::String& name)
    {
        pane->getList().selectRowAt (50, 34 * slot + 5, false);
        EXPECT_TRUE (testutil::runPendingMessages());
        pane->promptRename();
        pane->getPrompt()->getEditor().setText (name, false);
        pane->getPrompt()->getOkButton().press();
        EXPECT_EQ (processor.getProgramName (slot).trim(), name);
    }
    // Closing the editor closes the manager; the bank goes to the pane's file.
    void close()
    {
        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }
};
} // namespace

TEST_F (ProcessorTest, ThePluginEditorsLibraryManagerEditsTheHostsPrograms)
{
    QJ7_SKIP_WITHOUT_DISPLAY();

    // An own bank file from an earlier session, then the host restores its project's bank.
    {
        VorpexAudioProcessor earlier;
        Plugin_File list (&earlier, {});
        earlier.getPlugBank().renameRecord (1, "From the file");
    }
    ASSERT_TRUE (Plugin_File::getPresetBankListFile().existsAsFile());
    VorpexAudioProcessor project;
    project.getPlugBank().renameRecord (1, "Project");
    juce::MemoryBlock state;
    project.getStateInformation (state);
    processor->setStateInformation (state.getData(), (int) state.getSize());

    EditorOnPresetBank editor (*processor);
    editor.open();
    ASSERT_NE (editor.pane, nullptr);
    EXPECT_EQ (processor->getProgramName (1).trim(), "Project"); // not replaced by the file's

    editor.renameSlot (1, "Renamed");
    EXPECT_EQ (processor->getProgramName (1).trim(), "Renamed");

    // Closing the editor closes the manager; the bank goes to the pane's file.
    editor.close();
    VorpexAudioProcessor next;
    Plugin_File reader (&next, {});
    EXPECT_EQ (next.getProgramName (1).trim(), "Renamed");
}

// In the plug-in too, an own bank file larger than the reader takes is kept aside whole and the
// bank written in its place as the editor closes: the slot renamed in the host is in the file.
TEST_F (ProcessorTest, ThePluginEditorWritesThePresetBankOverAFileTooLargeToRead)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    const auto own = Plugin_File::getPresetBankListFile();
    auto bytes = Plugin_File::buildBankFile (*processor);
    const juce::MemoryBlock megabytes ((size_t) 4 << 20, true);
    bytes.append (megabytes.getData(), megabytes.getSize());
    ASSERT_TRUE (own.getParentDirectory().createDirectory());
    ASSERT_TRUE (own.replaceWithData (bytes.getData(), bytes.getSize()));

    EditorOnPresetBank editor (*processor);
    editor.open();
    ASSERT_NE (editor.pane, nullptr);
    EXPECT_TRUE (
        editor.pane->getStatusText().startsWith ("qj7PresetBank.dat could not be read: nothing was loaded."))
        << editor.pane->getStatusText();
    editor.renameSlot (1, "Renamed");

    editor.close();
    const auto kept = own.getSiblingFile ("qj7PresetBank (damaged).dat");
    EXPECT_EQ (kept.getSize(), (juce::int64) bytes.getSize()) << "kept whole";
    ASSERT_EQ (own.getSize(), (juce::int64) Plugin_File::bankFileSize);
    VorpexAudioProcessor next;
    Plugin_File reader (&next, {});
    EXPECT_EQ (next.getProgramName (1).trim(), "Renamed");
}
