// The plug-in's editor closed by its host while the library manager holds a library the data folder
// does not take: the processor keeps the library, the next editor tells of it, and it is written by
// the next library window, the next close of the editor or the processor's end; where no editor
// comes, the standard error output tells what could not be written.

#include "Main_Class/MainComp.h"
#include "app/AppBar.h"
#include "app/AppSetBarBut.h"
#include "app/EditorInHostWindow.h"
#include "app/NoticeBox.h"
#include "app/ProcessorTestSupport.h"
#include "library/GvtFile.h"
#include "library/LibClass.h"
#include "library/Lib_Manager_Comp.h"
#include "library/Lib_Manager_Win.h"
#include "library/LibraryEntry.h"
#include "library/TextInputCont.h"
#include "support/PeerPointer.h"
#include "support/TestHelpers.h"

#include <iostream>
#include <sstream>

namespace
{
const char* const keptName = "Kept in the plug-in";

class PluginEditorLibraryKept : public ProcessorTest
{
protected:
    void SetUp() override
    {
        ProcessorTest::SetUp();
        NoticeBox::setShowerOverride ([this] (const juce::String& title, const juce::String& text,
                                              NoticeBox::Wait) { boxes.add (title + ": " + text); });
    }

    void TearDown() override
    {
        inHost.reset();
        ProcessorTest::TearDown();
        NoticeBox::setShowerOverride (nullptr);
    }

    // The host opens the editor (call through ASSERT_NO_FATAL_FAILURE).
    void openEditor()
    {
        inHost = std::make_unique<EditorInHostWindow>();
        ASSERT_NO_FATAL_FAILURE (inHost->open (*processor));
    }
    // The host takes the editor out of its window and deletes it.
    void closeEditor() { inHost.reset(); }

    void click (juce::Component& target)
    {
        ASSERT_TRUE (testutil::clickThroughPeer (target, target.getLocalBounds().getCentre()))
            << "not on the screen";
        EXPECT_TRUE (testutil::runPendingMessages (4));
    }

    // The menu button opens the library manager on its LIBRARY pane.
    LibClass* openLibrary()
    {
        auto* main = inHost->main;
        click (*main->getAppBar()->getMenuButton());
        EXPECT_TRUE (testutil::pumpUntil ([main] { return main->getLibraryManager() != nullptr; }));
        auto* window = main->getLibraryManager();
        return window != nullptr ? window->getManager().getLibraryPane() : nullptr;
    }

    // ADD CURRENT, the name typed, OK.
    void addCurrent (LibClass& pane)
    {
        auto& manager = inHost->main->getLibraryManager()->getManager();
        click (*manager.findButton (LibClass::addCurrentCommand));
        ASSERT_NE (pane.getPrompt(), nullptr);
        pane.getPrompt()->getEditor().setText (keptName, false);
        click (pane.getPrompt()->getOkButton());
    }

    static juce::StringArray namesIn (GvtFile& list)
    {
        juce::StringArray names;
        for (int i = 0; i < list.getNumEntries(); ++i)
            names.add (getEntryName (*list.getEntry (i)));
        return names;
    }
    static juce::StringArray namesInFile()
    {
        GvtFile reader ({});
        reader.loadFromFile (Lib_Manager_Comp::getLibraryFile());
        return namesIn (reader);
    }

    // What the processor's end prints on the standard error output.
    std::string endProcessor()
    {
        std::ostringstream captured;
        auto* previous = std::cerr.rdbuf (captured.rdbuf());
        processor.reset();
        std::cerr.rdbuf (previous);
        return captured.str();
    }

    std::unique_ptr<EditorInHostWindow> inHost;
    juce::StringArray boxes;
};
} // namespace

TEST_F (PluginEditorLibraryKept, ALibraryTheHostsCloseCouldNotWriteIsKeptToldAndWrittenLater)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    const auto file = Lib_Manager_Comp::getLibraryFile();
    const auto notWritten = "Library not saved: The library could not be written to " +
                            file.getFullPathName() +
                            ". There is no such file: the changes made in the library window are in no file.";
    const juce::String keptByThePlugin =
        " The plug-in keeps the library: the library window opens with it and writes it there as it closes, "
        "and the next close of the plug-in's window, or the plug-in's end, tries again.";
    enum class Then
    {
        nextLibraryWindow, // the next editor's library window opens with it, and the host closes that editor
        nextEditorClosed,  // the host opens the editor and closes it again
        processorEnds,     // the host ends the plug-in without opening its editor again
        processorEndsReadOnly
    };
    const struct
    {
        const char* what;
        Then then;
    } cases[] = {
        { "the next editor's library window writes it", Then::nextLibraryWindow },
        { "the next close of the editor writes it", Then::nextEditorClosed },
        { "the processor's end writes it", Then::processorEnds },
        { "the processor's end with the folder still read-only prints it", Then::processorEndsReadOnly },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        file.deleteFile();
        makeProcessor();
        boxes.clear();
        ASSERT_NO_FATAL_FAILURE (openEditor());
        auto* pane = openLibrary();
        ASSERT_NE (pane, nullptr);
        ASSERT_NO_FATAL_FAILURE (addCurrent (*pane));
        ASSERT_TRUE (namesIn (pane->getList()).contains (keptName));
        {
            testutil::FailingWrites readOnly;
            closeEditor();
        }
        EXPECT_TRUE (boxes.isEmpty()) << "no box the host did not ask for: " << boxes.joinIntoString ("\n");
        ASSERT_FALSE (file.exists());

        switch (c.then)
        {
            case Then::nextLibraryWindow:
            case Then::nextEditorClosed:
            {
                ASSERT_NO_FATAL_FAILURE (openEditor());
                ASSERT_EQ (boxes.size(), 1);
                EXPECT_EQ (boxes[0], notWritten + keptByThePlugin);
                if (c.then == Then::nextLibraryWindow)
                {
                    pane = openLibrary();
                    ASSERT_NE (pane, nullptr);
                    EXPECT_TRUE (namesIn (pane->getList()).contains (keptName)) << "not dropped";
                    EXPECT_EQ (pane->getStatusText(),
                               "The library here could not be written to Library.qj7_arrlib as the window "
                               "last closed: it is written there as this window closes.");
                }
                closeEditor();
                EXPECT_TRUE (namesInFile().contains (keptName));
                EXPECT_EQ (boxes.size(), 1) << "written: nothing more to tell";
                EXPECT_TRUE (endProcessor().empty());
                break;
            }
            case Then::processorEnds:
                EXPECT_TRUE (endProcessor().empty());
                EXPECT_TRUE (namesInFile().contains (keptName));
                break;
            case Then::processorEndsReadOnly:
            {
                testutil::FailingWrites readOnly;
                EXPECT_EQ (endProcessor(),
                           (notWritten.replaceFirstOccurrenceOf (": ", "\n") + "\n").toStdString());
                EXPECT_FALSE (file.exists());
                break;
            }
        }
        EXPECT_TRUE (boxes.size() <= 1) << boxes.joinIntoString ("\n");
    }
}
