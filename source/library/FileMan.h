#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// Where every file path of the system starts, and the one place where the user is asked for a
// file. The base folder is the user's application-data folder; the data folder "Vorpex QJ 7" lies
// under it. The native open and save dialogs take their title and file pattern from the dialog
// mode and are shown asynchronously: browse() returns at once and the result arrives in the
// completion callback on the message thread. A FileMan must stay alive while its dialog is open
// (keep it as a member); destroying it closes the dialog without calling back.
class FileMan : public juce::Component
{
public:
    static constexpr int openOperation = 98;
    static constexpr int saveOperation = 99;

    // What the chooser is asked to show.
    struct DialogRequest
    {
        bool isSave = false;
        juce::String title;
        juce::File initialLocation;
        juce::String filter;
        bool warnAboutOverwriting = false;
    };

    // The chooser: shows the dialog for the request and later calls done with the file the user
    // confirmed, or with juce::File() when the dialog was cancelled.
    using Chooser = std::function<void (const DialogRequest&, std::function<void (const juce::File&)> done)>;

    FileMan();
    ~FileMan() override;

    static juce::File getBaseFolder();
    static juce::String getDataFolderName();                      // "Vorpex QJ 7" + separator
    static juce::File getDataFolder();                            // the data folder itself
    static juce::File getDataFile (const juce::String& fileName); // a file in the data folder
    static juce::File getPortsFile();                             // "qj7ports.dat"

    // Why no file of the data folder can be read or written when something other than a folder
    // stands in its place (a file of that name): what the player is told of it, naming the path and
    // what to do. Empty while the data folder is a folder (or missing: it is made at the first write).
    static juce::String describeDataFolderBlocked();
    static constexpr const char* dataFolderBlockedTitle = "Data folder is a file";
    // The same cause as a clause for the boxes that name a file not written there: ", because <path> is
    // a file, not a folder (move or rename it)"; empty while the data folder is not blocked.
    static juce::String dataFolderBlockedCause();

    // Tests point the base folder somewhere else; an empty file restores the platform's folder.
    static void setBaseFolderOverride (const juce::File& folder);

    // Replaces the native dialog for every FileMan that has no chooser of its own (tests);
    // nullptr restores the native dialog.
    static void setChooserOverride (Chooser chooser);
    void setChooser (Chooser chooser) { ownChooser = std::move (chooser); }

    static juce::String getArrangementExtension() { return ".qj7_arr"; }
    static juce::String getLibraryExtension() { return ".qj7_arrlib"; }

    // Opens the dialog of the operation (98 open, 99 save) with the mode's title and pattern.
    // Returns false at once, showing nothing, for any other operation. When the user confirms a
    // file it becomes chosenFile and whenDone gets true; a cancelled dialog gives false and leaves
    // chosenFile as it was. A saved name whose extension is shorter than 3 characters gets the
    // mode's extension; when a file of that extended name exists, the dialog is shown again with it.
    bool browse (int operation, int mode, const juce::String& defaultFileName,
                 std::function<void (bool)> whenDone);

    void setDialogMode (int mode);

    // The save dialog's rule for the chosen path: the extension is the text from the last "." of
    // the full path when that dot comes after the last separator; when it has fewer than 3
    // characters, the first pattern without its "*" is appended.
    static juce::File applySaveExtension (const juce::File& chosen, const juce::StringArray& patterns);

    // The first position p from start to start + count - 1 where the pattern matches the buffer's
    // bytes p, p + 1, ...; a match that would reach past the buffer's end does not count; -1 when
    // there is none.
    static int findPattern (const juce::String& pattern, const juce::MemoryBlock& buffer, int start,
                            int count);
    static int findPattern (const juce::MemoryBlock& pattern, const juce::MemoryBlock& buffer, int start,
                            int count);

    juce::File chosenFile;
    juce::String dialogTitle;
    juce::StringArray wildcards;

private:
    void launch (const DialogRequest& request, const juce::StringArray& patterns,
                 std::function<void (bool)> whenDone);
    void showNativeDialog (const DialogRequest& request, std::function<void (const juce::File&)> done);

    Chooser ownChooser;
    std::unique_ptr<juce::FileChooser> nativeChooser;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileMan)
};
