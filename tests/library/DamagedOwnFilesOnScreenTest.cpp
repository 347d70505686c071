// The library manager's own files in the data folder, as the player meets them when they could not
// be read whole: the status line says from the start what was taken from the file and what becomes
// of it, and a file the window could not read is never written over without a copy beside it.

#include "library/LibraryManagerOnScreen.h"

namespace
{
class DamagedOwnFilesOnScreen : public LibraryManagerOnScreen
{
public:
    static juce::File libraryFile() { return Lib_Manager_Comp::getLibraryFile(); }
    static juce::File libraryKept() { return libraryFile().getSiblingFile ("Library (damaged).qj7_arrlib"); }

    static void put (const juce::File& f, const juce::MemoryBlock& bytes)
    {
        ASSERT_TRUE (f.getParentDirectory().createDirectory());
        // Given no bytes, replaceWithData deletes the file: an empty file is made afresh.
        ASSERT_TRUE (bytes.isEmpty() ? f.deleteFile() && f.create().wasOk()
                                     : f.replaceWithData (bytes.getData(), bytes.getSize()));
        ASSERT_EQ (f.getSize(), (juce::int64) bytes.getSize());
    }
    static juce::MemoryBlock contentOf (const juce::File& f)
    {
        juce::MemoryBlock bytes;
        EXPECT_TRUE (f.loadFileAsData (bytes)) << f.getFullPathName();
        return bytes;
    }
    // The status line is painted whole: the pane's status colour on each of the lines the text
    // takes, and nothing drawn below the last.
    void expectStatusPainted (ArrangementPane& pane, const juce::Image& managerPicture, int lines)
    {
        const auto status = manager().getLocalArea (&pane, pane.statusBounds());
        const auto inkOnLine = [&] (int line)
        {
            int ink = 0;
            for (int y = status.getY() + line * ArrangementPane::statusLineHeight;
                 y < status.getY() + (line + 1) * ArrangementPane::statusLineHeight; ++y)
                for (int x = status.getX(); x < status.getRight(); ++x)
                    ink += managerPicture.getPixelAt (x, y).getARGB() != ArrangementPane::backgroundColour
                               ? 1
                               : 0;
            return ink;
        };
        for (int line = 0; line < ArrangementPane::statusMaxLines; ++line)
            EXPECT_EQ (inkOnLine (line) > 0, line < lines) << "status line " << line + 1;
    }
};
} // namespace

TEST_F (DamagedOwnFilesOnScreen, TheLibraryStatusSaysTheDamagedFileIsKeptOnlyWhenTheLibraryIsWritten)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    const juce::String keptTail = " The file stays as it is; if the library is written there as the window "
                                  "closes, the whole file is first kept as Library (damaged).qj7_arrlib.";
    const auto damaged = libraryWithADamagedThirdLength();
    const auto notes = testutil::text ("no library here");
    const struct
    {
        const char* what;
        juce::MemoryBlock own;
        bool addCurrent; // the player stores the current arrangement before DONE
        juce::String status;
        int entriesWritten; // -1: nothing written, the file stays as it was and no copy is made
    } cases[] = {
        { "damaged, closed without a change: the entries read are written", damaged, false,
          "Library.qj7_arrlib is damaged: 2 arrangements loaded." + keptTail, 2 },
        { "not a library, closed without a change: nothing is written", notes, false,
          "Library.qj7_arrlib holds no arrangements: nothing was loaded." + keptTail, -1 },
        { "not a library, ADD CURRENT then DONE", notes, true,
          "Library.qj7_arrlib holds no arrangements: nothing was loaded." + keptTail, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        libraryKept().deleteFile();
        put (libraryFile(), c.own);
        auto& pane = *openManager().getLibraryPane();
        EXPECT_EQ (pane.getStatusText(), c.status);
        const auto picture = testutil::pictureWithProgramLook (manager());
        if (!c.addCurrent && c.entriesWritten < 0)
            testutil::writePictureToBuildFolder (picture, "library_manager_unreadable_library.png");
        expectStatusPainted (pane, picture, 2);
        if (c.addCurrent)
            askAndAnswer (LibClass::addCurrentCommand, TextInputCont::okId, storedName) (*this, pane);

        closeWithDone();
        if (c.entriesWritten < 0)
        {
            EXPECT_EQ (contentOf (libraryFile()), c.own);
            EXPECT_FALSE (libraryKept().exists()) << "no copy is made while the file stays";
        }
        else
        {
            EXPECT_EQ (contentOf (libraryKept()), c.own);
            GvtFile written ({});
            EXPECT_EQ (written.loadFromFile (libraryFile()).status, GvtFile::LoadStatus::loaded);
            EXPECT_EQ (written.getNumEntries(), c.entriesWritten);
        }
        EXPECT_TRUE (messages.isEmpty());
    }
}
