#include "library/LibClass.h"

#include "MIDI_Engine/DamagedFile.h"
#include "MIDI_Engine/DataFolderLock.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "MIDI_Engine/SafeFileWriter.h"
#include "app/NoticeBox.h"
#include "app/VorpexAudioProcessor.h"
#include "library/FileMan.h"
#include "library/SharedOwnFile.h"

namespace
{
const char* const untitled = "Untitled";
const char* const saveQuestion = "Save changes?";
} // namespace

LibClass::LibClass (VorpexAudioProcessor* p, const juce::File& file)
    : ArrangementPane (previewWidth)
    , processor (p)
    , ownFile (file)
{
    list = std::make_unique<GvtFile> (ownFile);
    adoptList (*list);
    // A library an earlier pane could not write (its host closed the plug-in's editor) comes back
    // here in place of the file, which does not hold it.
    if (processor != nullptr && processor->libraryLeftBehind.has_value() &&
        processor->libraryLeftBehind->write.file == ownFile)
        takeLibraryLeftBehind (*std::exchange (processor->libraryLeftBehind, std::nullopt));
    else
        loadOwnFile();

    setSize (500, 600);
    notifyListeners();
}

LibClass::~LibClass()
{
    // A library the window's close already settled (written, or not written and the player chose to
    // close without it) is not written or told of again.
    if (settledAtClose != list->encodeLibrary (GvtFile::WhenEmpty::writeEmptyLibrary))
    {
        const bool changed = list->isModified();
        if (saveOwnFile() == GvtFile::SaveStatus::failed)
        {
            // The pane's window may be closing: the box outlives it (at quit it is told together
            // with the quit's own files, before the program ends).
            NoticeBox::show (describeLibraryNotWritten ({ ownFile, damagedFileStrandedAt }, changed));
            // The processor keeps it: the quit tries it again once its box is gone (the folder may
            // be writable by then), and in the plug-in so do the next pane and editor close.
            if (processor != nullptr)
                processor->libraryLeftBehind =
                    VorpexAudioProcessor::LibraryLeftBehind{ ownFileWrite(), damagedFileStrandedAt, changed };
        }
    }
    list->removeChangeListener (this);
    list.reset();
}

void LibClass::writeLibraryLeftBehind (VorpexAudioProcessor& processor)
{
    if (!processor.libraryLeftBehind.has_value())
        return;
    auto& left = *processor.libraryLeftBehind;
    const auto written = writeOwnFile (left.write);
    if (written.status == GvtFile::SaveStatus::failed)
    {
        left.strandedAt = written.outcome.strandedAt;
        NoticeBox::show (describeLibraryNotWritten ({ left.write.file, left.strandedAt }, left.changed));
        return;
    }
    // Another instance's save meanwhile is kept beside it: said once, now.
    if (written.keptAnotherSave())
        NoticeBox::show (anotherSaveKeptTitle,
                         describeKeptAnotherSave (left.write.file.getFullPathName(), written.outcome.keptAs));
    processor.libraryLeftBehind.reset();
}

void LibClass::tellLibraryLeftBehind (const VorpexAudioProcessor& processor)
{
    if (!processor.libraryLeftBehind.has_value())
        return;
    const auto& left = *processor.libraryLeftBehind;
    auto notice = describeLibraryNotWritten ({ left.write.file, left.strandedAt }, left.changed);
    notice.text << " The plug-in keeps the library: the library window opens with it and writes it there "
                   "as it closes, and the next close of the plug-in's window, or the plug-in's end, tries "
                   "again.";
    NoticeBox::show (notice);
}

NoticeBox::Notice LibClass::describeLibraryNotWritten (const NotWritten& where, bool changed)
{
    return { notSavedTitle, describeOwnFileNotWritten (where, changed), where.file.getFullPathName() };
}

bool LibClass::writeOwnFileForClose()
{
    const auto library = list->encodeLibrary (GvtFile::WhenEmpty::writeEmptyLibrary);
    const bool changed = list->isModified();
    const bool toldBefore = failureToldAtClose == library;
    if (saveOwnFile() != GvtFile::SaveStatus::failed || toldBefore)
    {
        // Written; or not, and the player, told so, asked again to close without it.
        settledAtClose = library;
        return true;
    }
    const auto notWritten = describeOwnFileNotWritten ({ ownFile, damagedFileStrandedAt }, changed);
    if (!changed)
    {
        // Nothing here is lost with the window: the file keeps what it held, as the window showed
        // it, or the default library comes back the next time.
        settledAtClose = library;
        NoticeBox::show ({ notSavedTitle, notWritten, ownFile.getFullPathName() });
        return true;
    }
    // The window stays with the changes, so that the player can save them elsewhere.
    failureToldAtClose = library;
    setStatus ("Could not write " + ownFile.getFileName() +
               ": SAVE the library to another file, or DONE again closes the window without the changes.");
    NoticeBox::show ({ notSavedTitle,
                       notWritten +
                           " The window stays open with them: SAVE them to another file, or press DONE "
                           "again to close the window without them.",
                       ownFile.getFullPathName() });
    return false;
}

juce::String LibClass::describeOwnFileNotWritten (const NotWritten& where, bool changed)
{
    // Where the earlier file stands now: under its own name, unless a damaged file moved aside could
    // not go back; or there was none.
    const auto text = "The library could not be written to " + where.file.getFullPathName() +
                      FileMan::dataFolderBlockedCause();
    if (where.strandedAt == juce::File() && !where.file.exists())
        return text + ". There is no such file" +
               (changed ? ": the changes made in the library window are in no file." : ".");
    return text +
           (where.strandedAt == juce::File()
                ? juce::String (". The file keeps what it held before")
                : ". What the file held before is now in " + where.strandedAt.getFullPathName()) +
           (changed ? ": the changes made in the library window are not in it." : ".");
}

juce::File LibClass::anotherSaveKeepName (const juce::File& file)
{
    return SharedOwnFile::anotherSaveKeepName (file, file.getFileExtension());
}

juce::String LibClass::describeKeptAnotherSave (const juce::String& path, const juce::File& keptAs)
{
    return SharedOwnFile::describeKeptAnotherSave (
        { "library", "library", "LOAD in the LIBRARY pane",
          "LOAD first offers to save this instance's library to a file of its own" },
        path, keptAs);
}

void LibClass::loadOwnFile()
{
    // Looked at before it is read: a save by another instance in between counts as one after.
    ownFileFound = DamagedFile::look (ownFile);
    const auto report = list->loadFromFile (ownFile);
    switch (report.status)
    {
        case GvtFile::LoadStatus::loaded:
            libraryInFile = list->encodeLibrary (GvtFile::WhenEmpty::writeEmptyLibrary);
            return;
        case GvtFile::LoadStatus::missing:
            list->loadDefaultLibrary();
            libraryInFile = list->encodeLibrary (GvtFile::WhenEmpty::writeEmptyLibrary);
            return;
        case GvtFile::LoadStatus::damaged:
        case GvtFile::LoadStatus::notALibrary:
        case GvtFile::LoadStatus::unreadable:
        case GvtFile::LoadStatus::folder:
            break;
    }
    // What could not be read stays in the file; the file (or a folder in its place) is kept whole
    // under another name before the library is written there, which happens only as the pane goes.
    damagedFileKeep = DamagedFile::keepName (ownFile);
    setStatus (describeLoad (report, ownFile) + " " +
               DamagedFile::describeUntilWritten ("the library is written there as the window closes",
                                                  ownFile, damagedFileKeep));
}

void LibClass::takeLibraryLeftBehind (const VorpexAudioProcessor::LibraryLeftBehind& left)
{
    list->loadFromData (left.write.library);
    list->rebuildRows();
    list->setModified (left.changed);
    // The file as that pane knew it: another instance's save since is kept aside at the write, and
    // a damaged file under the name told then.
    ownFileFound = left.write.found;
    damagedFileKeep = left.write.damagedKeep;
    damagedFileStrandedAt = left.strandedAt;
    libraryInFile.reset();
    setStatus ("The library here could not be written to " + ownFile.getFileName() +
               " as the window last closed: it is written there as this window closes.");
}

GvtFile::SaveStatus LibClass::saveOwnFile()
{
    const auto write = ownFileWrite();
    // Unchanged here: whatever the file holds now (another instance's library, perhaps) stays. A
    // file that could not be read whole is written over (kept aside first), also when it gave no
    // arrangement; an emptied library is written empty, or its old entries would come back.
    if (libraryInFile == write.library)
        return GvtFile::SaveStatus::nothingToSave;

    const auto written = writeOwnFile (write);
    if (written.status == GvtFile::SaveStatus::failed)
    {
        damagedFileStrandedAt = written.outcome.strandedAt;
        return written.status;
    }
    list->setModified (false);
    noteOwnFileWritten();
    if (written.keptAnotherSave())
        // Said once: the file now holds this library, so the next close writes only new changes.
        NoticeBox::show (anotherSaveKeptTitle,
                         describeKeptAnotherSave (ownFile.getFullPathName(), written.outcome.keptAs));
    return written.status;
}

LibClass::OwnFileWrite LibClass::ownFileWrite() const
{
    return { ownFile, list->encodeLibrary (GvtFile::WhenEmpty::writeEmptyLibrary), ownFileFound,
             damagedFileKeep };
}

LibClass::OwnFileWritten LibClass::writeOwnFile (const OwnFileWrite& write)
{
    // No other instance saves between the look and the write.
    const DataFolderLock lock (write.file);
    OwnFileWritten written;
    // A file saved by another instance since is kept under a name of its own; it is no damaged file,
    // even when the one this pane read was.
    written.anotherSave = write.file.exists() && !DamagedFile::stillAsFound (write.file, write.found);
    const auto anotherSaveKeep = written.anotherSave ? anotherSaveKeepName (write.file) : juce::File();
    const bool damaged = write.damagedKeep != juce::File() && !written.anotherSave;
    written.outcome = SharedOwnFile::write (
        write.file, { damaged, write.damagedKeep, written.anotherSave, anotherSaveKeep },
        [&write] { return SafeFileWriter::writeBlock (write.file, write.library); });
    written.status = written.outcome.written ? GvtFile::SaveStatus::saved : GvtFile::SaveStatus::failed;
    return written;
}

void LibClass::noteOwnFileWritten()
{
    libraryInFile = list->encodeLibrary (GvtFile::WhenEmpty::writeEmptyLibrary);
    ownFileFound = DamagedFile::look (ownFile);
    damagedFileKeep = juce::File();
    // What a box still up or waiting said of this file no longer holds.
    NoticeBox::withdraw (ownFile.getFullPathName());
}

void LibClass::addListener (LIB_Listener* listener)
{
    listeners.add (listener);
}

void LibClass::notifyListeners()
{
    // Every command and every change of the list comes through here, so the preview is brought in
    // line with the selection before anyone hears of the change, and a status line about an entry
    // goes when another is chosen (or none).
    if (statusEntry != nullptr &&
        (!hasSelection() || list->getEntry (list->getSelectedEntry()) != statusEntry))
    {
        statusEntry = nullptr;
        // Unless a file's status has taken its place since.
        if (getStatusText() == entryStatus)
            setStatus ({});
    }
    updatePreview();
    listeners.call ([] (LIB_Listener& l) { l.callback (0); });
}

bool LibClass::hasSelection() const noexcept
{
    return list->getNumEntries() > 0 && list->getSelectedEntry() >= 0;
}

//==============================================================================
// Commands

bool LibClass::runCommand (int buttonId)
{
    switch (buttonId)
    {
        case addCurrentCommand:
            addCurrent();
            return true;
        case applyCommand:
            applySelected();
            return true;
        case loadCommand:
            loadLibrary();
            return true;
        case saveCommand:
            saveLibrary();
            return true;
        case renameCommand:
            renameSelected();
            return true;
        case deleteCommand:
            deleteSelected();
            return true;
        case clearAllCommand:
            clearAll();
            return true;
        default:
            return false;
    }
}

void LibClass::addCurrent()
{
    showTextPrompt ("Arrangement name:", untitled, "CANCEL", "OK", addCurrentCommand);
}

void LibClass::applySelected()
{
    if (!hasSelection())
        return;
    // The processor checks the block (its word and size) and the arrangement's values before it
    // puts anything into effect; a block of another program (such as the default library's entries)
    // changes nothing and sends nothing, which the player is told of rather than left to guess.
    const auto& entry = *list->getEntry (list->getSelectedEntry());
    const auto state = getEntryStateBlock (entry);
    // Either way the status line says what this APPLY did, never what an earlier command did.
    if (!VorpexAudioProcessor::isProgramState (state.getData(), (int) state.getSize()))
        setStatus (describeNoPrograms (getEntryName (entry)));
    else if (processor != nullptr)
    {
        processor->setCurrentProgramStateInformation (state.getData(), (int) state.getSize());
        setStatus (describeApplied (getEntryName (entry)));
    }
    statusEntry = &entry;
    entryStatus = getStatusText();
    notifyListeners();
}

bool LibClass::isHeldElsewhere() const
{
    if (list->getNumEntries() == 0)
        return true;
    const auto library = list->encodeLibrary();
    // The default library is always there to be had again.
    return library == libraryInChosenFile || library == GvtFile::encodeDefaultLibrary();
}

void LibClass::loadLibrary()
{
    // The own file is no file the player chose: another instance's save, or a LOAD after this
    // one, may replace the library there.
    if (isHeldElsewhere())
    {
        finishLoadLibrary (false);
        return;
    }
    showChoicePrompt (saveQuestion, "CANCEL", "YES", "NO", loadCommand);
    notifyListeners();
}

void LibClass::saveLibrary()
{
    saveThen (nullptr);
    notifyListeners();
}

void LibClass::renameSelected()
{
    if (!hasSelection())
        return;
    const auto name = getEntryName (*list->getEntry (list->getSelectedEntry()));
    showTextPrompt ("Rename " + name + ":", name, "CANCEL", "OK", renameCommand);
}

void LibClass::deleteSelected()
{
    if (!hasSelection())
        return;
    const auto name = getEntryName (*list->getEntry (list->getSelectedEntry()));
    showChoicePrompt ("Delete " + name + " ?", "CANCEL", "OK", {}, deleteCommand);
    notifyListeners();
}

void LibClass::clearAll()
{
    if (list->getNumEntries() == 0)
        list->clearEntries();
    else
        showChoicePrompt (saveQuestion, "CANCEL", "YES", "NO", clearAllCommand);
    notifyListeners();
}

//==============================================================================
// Answers

void LibClass::onPromptResult (int requestCode, int buttonId)
{
    const bool ok = buttonId == TextInputCont::okId;
    const bool no = buttonId == TextInputCont::noId;
    switch (requestCode)
    {
        case addCurrentCommand:
            if (ok)
                storeCurrentAs (getPromptText());
            hidePrompt();
            return;
        case renameCommand:
            hidePrompt();
            if (ok)
                applyRename();
            return;
        case deleteCommand:
            hidePrompt();
            if (ok)
                applyDelete();
            return;
        case clearAllCommand:
            if (no)
                finishClearAll (false);
            hidePrompt();
            if (ok)
                finishClearAll (true);
            return;
        case loadCommand:
            hidePrompt();
            if (ok || no)
                finishLoadLibrary (ok);
            return;
        default:
            hidePrompt();
            return;
    }
}

void LibClass::storeCurrentAs (const juce::String& name)
{
    juce::MemoryBlock state;
    if (processor != nullptr)
        processor->getCurrentProgramStateInformation (state);
    list->addEntry (name.isEmpty() ? juce::String (untitled) : name, state);
    notifyListeners();
}

void LibClass::applyRename()
{
    const auto text = getPromptText();
    if (text.isNotEmpty() && hasSelection())
        list->renameEntry (list->getSelectedEntry(), text);
    notifyListeners();
}

void LibClass::applyDelete()
{
    if (!hasSelection())
        return;
    list->deleteSelected();
    notifyListeners();
}

void LibClass::finishClearAll (bool saveFirst)
{
    auto clear = [this]
    {
        list->clearEntries();
        notifyListeners();
    };
    if (saveFirst)
        saveThen (clear);
    else
        clear();
}

void LibClass::finishLoadLibrary (bool saveFirst)
{
    auto load = [this]
    {
        juce::Component::SafePointer<LibClass> self (this);
        list->loadWithDialog (
            [self] (const juce::File& file, GvtFile::LoadReport report)
            {
                if (self == nullptr)
                    return;
                if (report.changedList())
                    self->libraryInChosenFile = self->list->encodeLibrary();
                self->setStatus (describeLoad (report, file));
                self->notifyListeners();
            });
        notifyListeners();
    };
    if (saveFirst)
        saveThen (load);
    else
        load();
}

void LibClass::saveThen (std::function<void()> next)
{
    juce::Component::SafePointer<LibClass> self (this);
    const int entries = list->getNumEntries();
    list->saveWithDialog (
        [self, next, entries] (bool chosen, const juce::File& file, GvtFile::SaveStatus status)
        {
            if (self == nullptr)
                return;
            if (!chosen)
            {
                if (next != nullptr)
                    self->setStatus ("Not saved: the library is kept as it is.");
                return;
            }
            // Saved over the own file (the player chose it): the pane's own write, not another
            // instance's save, so the close keeps nothing aside and writes only later changes.
            if (status == GvtFile::SaveStatus::saved && file == self->ownFile)
                self->noteOwnFileWritten();
            if (status == GvtFile::SaveStatus::saved)
                self->libraryInChosenFile = self->list->encodeLibrary();
            self->setStatus (describeSave (status, file, entries));
            self->notifyListeners();
            if (status == GvtFile::SaveStatus::saved && next != nullptr)
                next();
        });
}

juce::String LibClass::describeSave (GvtFile::SaveStatus status, const juce::File& file, int entries)
{
    switch (status)
    {
        case GvtFile::SaveStatus::saved:
            return "Saved " + juce::String (entries) + (entries == 1 ? " arrangement" : " arrangements") +
                   " to " + file.getFileName() + ".";
        case GvtFile::SaveStatus::nothingToSave:
            return "The library is empty: nothing was saved.";
        case GvtFile::SaveStatus::failed:
            break;
    }
    return "Could not save " + file.getFileName() + ": nothing was written.";
}

juce::String LibClass::describeApplied (const juce::String& entryName)
{
    return "Applied " + (entryName.isEmpty() ? juce::String ("this arrangement") : entryName.trim()) + ".";
}

juce::String LibClass::describeNoPrograms (const juce::String& entryName)
{
    return (entryName.isEmpty() ? juce::String ("This arrangement") : entryName) +
           " holds no programs: APPLY sent nothing.";
}

juce::String LibClass::describeLoad (GvtFile::LoadReport report, const juce::File& file)
{
    const auto name = file.getFileName();
    const auto count =
        juce::String (report.entriesRead) + (report.entriesRead == 1 ? " arrangement" : " arrangements");
    switch (report.status)
    {
        case GvtFile::LoadStatus::loaded:
            return "Loaded " + count + " from " + name + ".";
        case GvtFile::LoadStatus::damaged:
            return name + " is damaged: " + count + " loaded.";
        case GvtFile::LoadStatus::notALibrary:
            return name + " holds no arrangements: nothing was loaded.";
        case GvtFile::LoadStatus::folder:
            return name + " is a folder, not a file: nothing was loaded.";
        case GvtFile::LoadStatus::missing:
        case GvtFile::LoadStatus::unreadable:
            break;
    }
    return name + " could not be read: nothing was loaded.";
}

//==============================================================================
// List and preview

void LibClass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != list.get())
        return;
    notifyListeners();
}

void LibClass::updatePreview()
{
    if (!hasSelection())
    {
        preview->setArrangementName ({}, true);
        return;
    }
    preview->setBounds (previewBounds());
    const auto& entry = *list->getEntry (list->getSelectedEntry());
    const auto state = getEntryStateBlock (entry);
    const auto programs = LibPreview::decodePrograms (state.getData(), state.getSize());
    if (processor != nullptr)
        preview->fillRows (programs, processor->getHub().getProgramBank());
    preview->setArrangementName (getEntryName (entry), false);
}

void LibClass::resized()
{
    list->setListBounds (listX, listY, listWidth, listHeight (getHeight()));
    layOutPrompt();
    notifyListeners();
}
