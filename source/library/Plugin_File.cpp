#include "library/Plugin_File.h"

#include "MIDI_Engine/DamagedFile.h"
#include "MIDI_Engine/DataFolderLock.h"
#include "MIDI_Engine/SafeFileWriter.h"
#include "app/NoticeBox.h"
#include "app/VorpexAudioProcessor.h"
#include "library/FileMan.h"
#include "library/SharedOwnFile.h"

namespace
{
constexpr int bankSearchStarts = 200;
constexpr int programSearchStarts = 300;
constexpr int pluginVersion = 65536;
constexpr int loadBankMode = 10, saveBankMode = 110, loadProgramMode = 11, saveProgramMode = 111;

void appendInt32 (juce::MemoryBlock& block, juce::uint32 value)
{
    const juce::uint8 b[4] = { (juce::uint8) (value >> 24), (juce::uint8) (value >> 16),
                               (juce::uint8) (value >> 8), (juce::uint8) value };
    block.append (b, 4);
}

void appendText (juce::MemoryBlock& block, const char* text)
{
    block.append (text, std::strlen (text));
}

using FileSight = VorpexAudioProcessor::PresetBankFileSight;

// The own bank file as it is now. A file too large to be a bank, one the system does not let this
// program read and a folder in its place are not read: they are known by size and time.
FileSight lookAt (const juce::File& file)
{
    FileSight now;
    now.seen = true;
    now.existed = file.exists();
    if (!now.existed)
        return now;
    now.size = file.getSize();
    now.modified = file.getLastModificationTime();
    now.readable = file.existsAsFile() && now.size <= Plugin_File::maxReadableFileSize &&
                   file.loadFileAsData (now.bytes);
    return now;
}

// Whether the file is still the one this instance knew. An unreadable file that kept its size and
// time is the same one: only another save changes those.
bool sameFile (const FileSight& a, const FileSight& b)
{
    if (a.existed != b.existed || a.readable != b.readable)
        return false;
    if (!a.readable)
        return a.size == b.size && a.modified == b.modified;
    return a.bytes == b.bytes;
}

void rememberFile (FileSight& known, const FileSight& now)
{
    known.seen = true;
    known.existed = now.existed;
    known.readable = now.readable;
    known.bytes = now.bytes;
    known.size = now.size;
    known.modified = now.modified;
}

// Writes a built bank file whole (a build of 9 bytes or less is no bank); true when written.
bool writeBankImage (const juce::File& file, const juce::MemoryBlock& bytes)
{
    return bytes.getSize() > 9 && SafeFileWriter::writeBlock (file, bytes);
}
} // namespace

Plugin_File::Plugin_File (VorpexAudioProcessor* p, const juce::File& file)
    : processor (p)
    , ownerFile (file)
{
    if (processor == nullptr)
        return;
    auto& known = processor->getPresetBankFileSight();
    const auto ownFile = getPresetBankListFile();
    const auto now = lookAt (ownFile);
    if (!known.seen)
        rememberFile (known, now);
    const auto found = now.readable ? findBankRecords (now.bytes) : BankRecords();
    ownFileRead.existed = now.existed;
    ownFileRead.folder = now.existed && ownFile.isDirectory();
    ownFileRead.whole = found.whole;
    if (now.existed && !found.whole)
        ownFileRead.damagedKeep = DamagedFile::keepName (ownFile);
    // The own bank file replaces the bank only while it is in step with it: not when the bank
    // holds what the file could not take, nor when a host has restored its project's arrangements
    // since.
    ownFileRead.bankKept = processor->isPresetBankFileBehind() || processor->isBankRestoredByHost();
    // Behind a file that changed since this instance last knew it: another instance saved there.
    ownFileRead.savedElsewhere = processor->isPresetBankFileBehind() && !sameFile (now, known);
    if (ownFileRead.savedElsewhere && now.existed)
        ownFileRead.anotherSaveKeep = anotherSaveKeepName (ownFile);
    if (!now.existed && !ownFileRead.bankKept)
    {
        // No file: the bank is as the missing file leaves it, as the library is the default one
        // then. A list closed with nothing changed writes none, and tells of nothing not saved.
        rememberFile (known, now);
        known.inStep = true;
        known.bankGeneration = processor->getPlugBank().getGeneration();
        return;
    }
    if (ownFileRead.bankKept || found.records == 0 || !takeBankState (found.state))
        return;
    ownFileRead.slotsRead = found.records;
    rememberFile (known, now);
    // A damaged file gave part of the bank at most: the bank is not in step with it, so the list
    // writes the bank there as it closes (keeping the damaged file aside first).
    known.inStep = found.whole;
    if (!found.whole)
        return;
    known.bankGeneration = processor->getPlugBank().getGeneration();
    processor->setBankRestoredByHost (false);
}

Plugin_File::~Plugin_File()
{
    fileMan.reset();
    // The names the pane's status line told.
    if (processor != nullptr)
        writeOwnBankAndTell (*processor, { ownFileRead.damagedKeep, ownFileRead.anotherSaveKeep });
}

void Plugin_File::writeOwnBankAndTell (VorpexAudioProcessor& processor, Keep told)
{
    const auto file = getPresetBankListFile();
    auto kept = told;
    // The file held this bank before it changed here; otherwise it never held this bank.
    const bool changedHere = processor.getPresetBankFileSight().inStep;
    switch (saveOwnBankFile (processor, &kept))
    {
        case OwnFileSave::failed:
            NoticeBox::show (describeBankNotWritten (changedHere));
            break;
        case OwnFileSave::anotherSaveKept:
            // Said once: the file now holds this bank, so the next close writes only new changes.
            NoticeBox::show (anotherSaveKeptTitle,
                             describeKeptAnotherSave (file.getFullPathName(), kept.anotherSave,
                                                      !holdsFactoryBank (processor)));
            break;
        case OwnFileSave::saved:
            // A damaged file kept aside under a name the pane's status line did not tell.
            if (kept.damaged != juce::File() && kept.damaged != told.damaged)
                NoticeBox::show (damagedKeptTitle, file.getFullPathName() +
                                                       " could not be read whole. Before the preset bank was "
                                                       "written there, that file was kept whole as " +
                                                       kept.damaged.getFullPathName() + ".");
            break;
        case OwnFileSave::unchanged:
            break;
    }
}

juce::String Plugin_File::describeNotWritten (bool fileThere, bool changedHere)
{
    if (!fileThere)
        return "There is no such file: the preset bank is in no file.";
    return changedHere
               ? "The file keeps what it held before: the changes made to the preset bank are not in it."
               : "The file keeps what it held before, which is not this preset bank.";
}

NoticeBox::Notice Plugin_File::describeBankNotWritten (bool changedHere)
{
    const auto file = getPresetBankListFile();
    return { notSavedTitle,
             "The preset bank could not be written to " + file.getFullPathName() +
                 FileMan::dataFolderBlockedCause() + ". " + describeNotWritten (file.exists(), changedHere),
             file.getFullPathName() };
}

void Plugin_File::writeBankLeftBehind (VorpexAudioProcessor& processor)
{
    if (processor.isPresetBankFileBehind())
        writeOwnBankAndTell (processor);
}

void Plugin_File::tellBankLeftBehind (VorpexAudioProcessor& processor)
{
    if (!processor.isPresetBankFileBehind())
        return;
    auto notice = describeBankNotWritten (processor.getPresetBankFileSight().inStep);
    notice.text
        << " The plug-in keeps the bank: the PRESET BANK pane opens with it and writes it there as "
           "it closes, and the next close of the plug-in's window, or the plug-in's end, tries again.";
    NoticeBox::show (notice);
}

juce::File Plugin_File::anotherSaveKeepName (const juce::File& file)
{
    return SharedOwnFile::anotherSaveKeepName (file, ".fxb");
}

juce::String Plugin_File::describeKeptAnotherSave (const juce::String& path, const juce::File& keptAs,
                                                   bool loadBankOffersSave)
{
    return SharedOwnFile::describeKeptAnotherSave (
        { "preset bank", "bank", "LOAD BANK in the PRESET BANK pane",
          loadBankOffersSave ? "LOAD BANK first offers to save this instance's bank to a file of its own"
                             : "" },
        path, keptAs);
}

Plugin_File::OwnFileSave Plugin_File::saveOwnBankFile (VorpexAudioProcessor& processor, Keep* keep)
{
    auto& known = processor.getPresetBankFileSight();
    const auto& bank = processor.getPlugBank();
    const auto file = getPresetBankListFile();
    // No other instance saves between the look and the write.
    const DataFolderLock lock (file);
    const auto onDisk = lookAt (file);
    const auto bytes = buildBankFile (processor);
    const auto generation = bank.getGeneration();
    // The bank did not change since this instance last read or wrote the file: whatever the file
    // holds now stays (another instance's save too). Or the file holds it byte for byte.
    if (known.inStep && generation == known.bankGeneration)
        return OwnFileSave::unchanged;
    if (onDisk.readable && onDisk.bytes == bytes)
    {
        noteOwnBankWritten (processor, bytes, generation);
        return OwnFileSave::unchanged;
    }

    const auto write = [&file, &bytes] { return writeBankImage (file, bytes); };
    // Another instance saved the file after this one read it: that bank is kept whole under a name of
    // its own before this one is written. A file that is not a whole bank holds what this list could
    // not read: it is kept aside the same way.
    const bool anotherSave = known.seen && onDisk.existed && !sameFile (onDisk, known);
    const bool damaged = onDisk.existed && !(onDisk.readable && findBankRecords (onDisk.bytes).whole);
    const auto told = keep != nullptr ? *keep : Keep();
    const auto outcome = SharedOwnFile::write (
        file,
        { damaged, told.damaged, anotherSave,
          told.anotherSave != juce::File() ? told.anotherSave : anotherSaveKeepName (file) },
        write);
    if (!outcome.written)
    {
        // The bank stays here, and the next list does not load the file over it.
        processor.setPresetBankFileBehind (true);
        return OwnFileSave::failed;
    }
    noteOwnBankWritten (processor, bytes, generation);
    if (keep != nullptr)
        (damaged ? keep->damaged : keep->anotherSave) = outcome.keptAs;
    return anotherSave && !damaged ? OwnFileSave::anotherSaveKept : OwnFileSave::saved;
}

void Plugin_File::noteOwnBankWritten (VorpexAudioProcessor& processor, const juce::MemoryBlock& bytes,
                                      juce::uint32 generation)
{
    auto& known = processor.getPresetBankFileSight();
    FileSight written;
    written.existed = true;
    written.bytes = bytes;
    rememberFile (known, written);
    known.inStep = true;
    known.bankGeneration = generation;
    processor.setPresetBankFileBehind (false);
    processor.setBankRestoredByHost (false);
    // What a box still up or waiting said of this file no longer holds.
    NoticeBox::withdraw (getPresetBankListFile().getFullPathName());
}

//==============================================================================
juce::File Plugin_File::getPresetBankListFile()
{
    return FileMan::getDataFile ("qj7PresetBank.dat");
}

juce::MemoryBlock Plugin_File::parseBankFile (const juce::MemoryBlock& bytes)
{
    auto found = findBankRecords (bytes);
    return found.whole ? std::move (found.state) : juce::MemoryBlock();
}

Plugin_File::BankRecords Plugin_File::findBankRecords (const juce::MemoryBlock& bytes)
{
    BankRecords found;
    const int p = FileMan::findPattern (VorpexAudioProcessor::bankStateWord, bytes, 0, bankSearchStarts);
    if (p < 0)
        return found;
    constexpr auto header = (size_t) VorpexAudioProcessor::bankStateHeaderSize;
    const size_t behind = bytes.getSize() - (size_t) p;
    const size_t records = behind < header ? 0 : (behind - header) / (size_t) ArrangementRecord::size;
    if (records == 0)
        return found;
    found.records = (int) juce::jmin (records, (size_t) ArrangementRecord::numSlots);
    found.whole = found.records == ArrangementRecord::numSlots;
    found.state = juce::MemoryBlock (static_cast<const char*> (bytes.getData()) + p,
                                     header + (size_t) found.records * (size_t) ArrangementRecord::size);
    return found;
}

juce::MemoryBlock Plugin_File::parseArrangementFile (const juce::MemoryBlock& bytes)
{
    const int p =
        FileMan::findPattern (VorpexAudioProcessor::programStateWord, bytes, 0, programSearchStarts);
    if (p < 0 || (size_t) p + (size_t) VorpexAudioProcessor::programStateSize > bytes.getSize())
        return {};
    return juce::MemoryBlock (static_cast<const char*> (bytes.getData()) + p +
                                  VorpexAudioProcessor::programStateHeaderSize,
                              (size_t) ArrangementRecord::size);
}

juce::MemoryBlock Plugin_File::buildBankFile (VorpexAudioProcessor& proc)
{
    juce::MemoryBlock state;
    proc.getStateInformation (state);

    juce::MemoryBlock file;
    appendText (file, "CcnK");
    appendInt32 (file, (juce::uint32) (bankFileHeaderSize - 8 + (int) state.getSize()));
    appendText (file, "FBCh");
    appendInt32 (file, 1);
    appendText (file, "Q9N2");
    appendInt32 (file, pluginVersion);
    appendInt32 (file, (juce::uint32) VorpexAudioProcessor::numPrograms);
    const juce::MemoryBlock zeros (128, true);
    file.append (zeros.getData(), zeros.getSize());
    appendInt32 (file, (juce::uint32) state.getSize());
    file.append (state.getData(), state.getSize());
    return file;
}

juce::MemoryBlock Plugin_File::buildArrangementFile (VorpexAudioProcessor& proc, int slot)
{
    auto& bank = proc.getPlugBank();
    const auto record = bank.getRecord (slot);

    juce::MemoryBlock file;
    appendText (file, "CcnK");
    appendInt32 (file, (juce::uint32) (programFileSize - 8));
    appendText (file, "FPCh");
    appendInt32 (file, 1);
    appendText (file, "Q9N2");
    appendInt32 (file, pluginVersion);
    appendInt32 (file, (juce::uint32) VorpexAudioProcessor::numParameters);
    const auto nameBytes = bank.getRecordNameBytes (slot);
    file.append (nameBytes.getData(), nameBytes.getSize());
    appendText (file, "-");
    const juce::MemoryBlock zeros (4, true);
    file.append (zeros.getData(), zeros.getSize());
    appendInt32 (file, (juce::uint32) VorpexAudioProcessor::programStateSize);
    appendText (file, VorpexAudioProcessor::programStateWord);
    appendText (file, VorpexAudioProcessor::stateVersionWord);
    file.append (record.getData(), record.getSize());
    return file;
}

bool Plugin_File::loadBankFile (const juce::File& file)
{
    if (processor == nullptr || !file.existsAsFile())
        return false;
    if (file.getSize() > maxReadableFileSize)
        return false;
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData (bytes) || !loadBankBytes (bytes))
        return false;
    chosenFileGeneration = processor->getPlugBank().getGeneration();
    return true;
}

bool Plugin_File::isModified() const
{
    if (modified)
        return true;
    if (processor == nullptr)
        return false;
    if (chosenFileGeneration == processor->getPlugBank().getGeneration())
        return false;
    return !holdsFactoryBank (*processor);
}

bool Plugin_File::holdsFactoryBank (VorpexAudioProcessor& processor)
{
    const auto records = processor.getPlugBank().getAllRecords();
    for (int slot = 0; slot < ArrangementRecord::numSlots; ++slot)
    {
        const auto factory = PlugBank::getFactoryRecord (slot);
        const auto at = (size_t) slot * factory.getSize();
        if (records.getSize() < at + factory.getSize() ||
            std::memcmp (records.begin() + at, factory.getData(), factory.getSize()) != 0)
            return false;
    }
    return true;
}

bool Plugin_File::loadBankBytes (const juce::MemoryBlock& bytes)
{
    if (processor == nullptr)
        return false;
    const auto block = parseBankFile (bytes);
    return !block.isEmpty() && takeBankState (block);
}

bool Plugin_File::takeBankState (const juce::MemoryBlock& state)
{
    if (!processor->restoreBankState (state.getData(), (int) state.getSize()))
        return false;
    modified = false;
    repaint();
    return true;
}

bool Plugin_File::saveBankFile (const juce::File& file)
{
    return processor != nullptr && writeBankBytes (file, buildBankFile (*processor));
}

bool Plugin_File::writeBankBytes (const juce::File& file, const juce::MemoryBlock& bytes)
{
    if (!writeBankImage (file, bytes))
        return false;
    modified = false;
    if (processor != nullptr)
    {
        chosenFileGeneration = processor->getPlugBank().getGeneration();
        // Saved over the own bank file (the player chose it): this instance's own write, not
        // another instance's save, so the close keeps nothing aside and writes only later changes.
        if (file == getPresetBankListFile())
            noteOwnBankWritten (*processor, bytes, *chosenFileGeneration);
    }
    return true;
}

bool Plugin_File::loadArrangementFile (const juce::File& file, int slot)
{
    if (processor == nullptr || !file.existsAsFile() || file.getSize() < ArrangementRecord::size ||
        file.getSize() > maxReadableFileSize)
        return false;
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData (bytes))
        return false;
    const auto record = parseArrangementFile (bytes);
    if (record.isEmpty() || !processor->getPlugBank().putRecord (slot, record))
        return false;
    repaint();
    return true;
}

bool Plugin_File::saveArrangementFile (const juce::File& file, int slot)
{
    if (processor == nullptr || slot < 0 || slot >= VorpexAudioProcessor::numPrograms)
        return false;
    const auto bytes = buildArrangementFile (*processor, slot);
    return bytes.getSize() > 9 && SafeFileWriter::writeBlock (file, bytes);
}

juce::String Plugin_File::getPresetFileName (int slot) const
{
    if (processor == nullptr)
        return {};
    return juce::File::createLegalFileName (processor->getPlugBank().getRecordName (slot).trim());
}

void Plugin_File::showChosenFileLater (std::function<bool (const juce::File&)> action, int operation,
                                       int mode, const juce::String& defaultName, DialogDone done)
{
    fileMan = std::make_unique<FileMan>();
    auto* fm = fileMan.get();
    juce::Component::SafePointer<Plugin_File> self (this);
    fm->browse (operation, mode, defaultName,
                [self, fm, action, done] (bool chosen)
                {
                    if (self == nullptr || self->fileMan.get() != fm)
                        return;
                    const auto file = chosen ? fm->chosenFile : juce::File();
                    const bool succeeded = chosen && action (file);
                    if (done != nullptr)
                        done (chosen, file, succeeded);
                });
}

void Plugin_File::loadBankWithDialog (DialogDone done)
{
    showChosenFileLater ([this] (const juce::File& f) { return loadBankFile (f); }, FileMan::openOperation,
                         loadBankMode, {}, std::move (done));
}

void Plugin_File::saveBankWithDialog (DialogDone done)
{
    showChosenFileLater ([this] (const juce::File& f) { return saveBankFile (f); }, FileMan::saveOperation,
                         saveBankMode, "Untitled", std::move (done));
}

void Plugin_File::loadPresetWithDialog (int slot, DialogDone done)
{
    showChosenFileLater ([this, slot] (const juce::File& f) { return loadArrangementFile (f, slot); },
                         FileMan::openOperation, loadProgramMode, {}, std::move (done));
}

void Plugin_File::savePresetWithDialog (int slot, DialogDone done)
{
    showChosenFileLater ([this, slot] (const juce::File& f) { return saveArrangementFile (f, slot); },
                         FileMan::saveOperation, saveProgramMode, getPresetFileName (slot), std::move (done));
}

//==============================================================================
juce::int64 Plugin_File::makeEventWord (int code, int value) noexcept
{
    return (juce::int64) (((juce::uint64) (juce::uint32) code << 48) +
                          (juce::uint64) ((juce::uint32) value & 0xFFFFu));
}

void Plugin_File::postEvent (int code)
{
    eventQueue.add (makeEventWord (code, selectedValue));
    sendChangeMessage();
}

void Plugin_File::resetRows()
{
    juce::Array<int> slots;
    for (int i = 0; i < VorpexAudioProcessor::numPrograms; ++i)
        slots.add (i);
    setRows (slots);
}

void Plugin_File::setStoredBounds (int x, int y, int width, int height)
{
    setRowWidth (width - 32);
    setBounds (x, y, width, height);
}

int Plugin_File::getSelectedRow() const
{
    return getRowCount() > 0 ? selectedValue : -1;
}

juce::String Plugin_File::getRowName (int slot) const
{
    return processor != nullptr ? processor->getPlugBank().getRecordName (slot) : juce::String();
}

void Plugin_File::rowPressed (int x, bool rightClick)
{
    postEvent (rowSelectedEvent);
    if (rightClick)
        postEvent (x >= 180 ? rightClickRightEvent : rightClickLeftEvent);
}

void Plugin_File::doubleClicked()
{
    postEvent (doubleClickEvent);
}
