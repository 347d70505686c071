/*
 * Holds the entries of a library, shows them as rows and converts them to and from the bytes of a
 * library file. Reading passes from loadFromFile() through loadFromData() to decodeLibrary(),
 * which builds its result apart from the list, so data that yields nothing leaves the list alone.
 * Saving encodes the whole list into one block before the file is touched. A row's value is the
 * index of its entry, so the rows must be rebuilt whenever indexes shift. Edits set the modified
 * flag; a successful save or a file load that changed the list clears it.
 */
#include "library/GvtFile.h"

#include "MIDI_Engine/SafeFileWriter.h"
#include "library/Factory_Presets.h"
#include "library/FileMan.h"

namespace
{
constexpr int digitBase = 128;
constexpr int loadLibraryMode = 9, saveLibraryMode = 109;
// Far beyond any length a library holds, and small enough that adding lengths never overflows.
constexpr juce::uint64 saturatedNumber = (juce::uint64) 1 << 62;
constexpr int minLibrarySize = 12;
} // namespace

GvtFile::GvtFile (const juce::File& file)
    : ownFile (file)
{
}

// Defined here because the header merely forward-declares FileMan, and unique_ptr needs the
// complete type to delete it.
GvtFile::~GvtFile()
{
    fileMan.reset();
}

//==============================================================================
juce::MemoryBlock GvtFile::encodeNumber (juce::uint64 value)
{
    juce::MemoryBlock bytes ((size_t) numberSize, true);
    auto* b = static_cast<juce::uint8*> (bytes.getData());
    // 629 is 4 * 128 + 117, so it becomes the bytes 117, 4 and eight zeros. Ten digits of 7 bits
    // hold 70 bits, enough for every 64-bit value.
    for (int i = 0; i < numberSize; ++i)
    {
        b[i] = (juce::uint8) (value % digitBase);
        value /= digitBase;
    }
    return bytes;
}

GvtFile::Number GvtFile::decodeNumber (const juce::MemoryBlock& data, size_t p)
{
    Number number;
    // Subtracts instead of adding to p, so a huge p cannot wrap round. The number returned here is
    // 0 and still marked valid, so a caller that must tell missing bytes from a real 0 checks the
    // range itself, as decodeLibrary() does.
    if (p > data.getSize() || data.getSize() - p < (size_t) numberSize)
        return number;
    const auto* b = static_cast<const juce::uint8*> (data.getData()) + p;
    // From the most significant digit down, saturating, so that no digit pattern overflows.
    for (int i = numberSize - 1; i >= 0; --i)
    {
        if (b[i] >= digitBase)
            return { 0, false };
        // The limit is 2^62 / 128 = 2^55. Up to it, the product plus a digit is at most 2^62 +
        // 127, which fits in 64 bits and is then capped; once saturated, the value stays so.
        if (number.value > saturatedNumber / digitBase)
            number.value = saturatedNumber;
        else
            number.value = juce::jmin (saturatedNumber, number.value * digitBase + b[i]);
    }
    return number;
}

juce::MemoryBlock GvtFile::encodeBlock (const LibraryEntry& entry)
{
    // An empty entry still gets its length (0), so the count and the entries stay in step.
    auto block = encodeNumber (entry.getSize());
    block.append (entry.getData(), entry.getSize());
    return block;
}

GvtFile::Decoded GvtFile::decodeLibrary (const juce::MemoryBlock& data)
{
    Decoded decoded;
    const size_t size = data.getSize();
    if (size == (size_t) numberSize)
    {
        // The empty library: the count 0 and nothing after it.
        const auto count = decodeNumber (data, 0);
        if (count.valid && count.value == 0)
            decoded.status = LoadStatus::loaded;
        return decoded;
    }
    if (size < (size_t) minLibrarySize)
        return decoded;
    const auto count = decodeNumber (data, 0);
    if (!count.valid || count.value < 1)
        return decoded;

    // Starts as loaded and is lowered to damaged when something is amiss; entries read before that
    // point are kept.
    decoded.status = LoadStatus::loaded;
    size_t p = (size_t) numberSize;
    // Every entry takes at least its ten length bytes, so the loop ends with the data.
    for (juce::uint64 i = 0; i < count.value; ++i)
    {
        const auto length = decodeNumber (data, p);
        // p may lie past the end after a cut entry, and jmin keeps the subtraction from wrapping.
        // With 30 bytes and a first length of 15, the entry starts at 20, gets 10 bytes and leaves
        // p at 35; the next round finds 0 bytes left and stops.
        if (size - juce::jmin (size, p) < (size_t) numberSize || !length.valid ||
            length.value > (juce::uint64) maxEntrySize)
        {
            decoded.status = LoadStatus::damaged;
            break;
        }
        const size_t start = p + (size_t) numberSize;
        const size_t stated = (size_t) length.value;
        // The size check above bounds this allocation, whatever length the data states. It also
        // ensures that start does not exceed size, so the subtraction below cannot wrap.
        LibraryEntry entry (stated, true);
        const size_t present = juce::jmin (stated, size - start);
        if (present > 0)
            entry.copyFrom (static_cast<const char*> (data.getData()) + start, 0, present);
        if (present < stated)
            decoded.status = LoadStatus::damaged;
        decoded.entries.push_back (std::move (entry));
        p = start + stated;
    }
    // Nothing follows the last entry of a library this program wrote: bytes there are damage (a
    // file grown or overwritten past its end), which the reader reports as it reports a cut.
    if (decoded.status == LoadStatus::loaded && p < size)
        decoded.status = LoadStatus::damaged;
    // Overrides damaged as well: otherwise a file whose first length is unreadable would replace
    // the player's list with an empty one.
    if (decoded.entries.empty())
        decoded.status = LoadStatus::notALibrary;
    return decoded;
}

namespace
{
// The count, then each entry's block.
juce::MemoryBlock encodeEntries (const std::vector<const LibraryEntry*>& entries)
{
    auto bytes = GvtFile::encodeNumber ((juce::uint64) entries.size());
    for (const auto* entry : entries)
    {
        const auto block = GvtFile::encodeBlock (*entry);
        bytes.append (block.getData(), block.getSize());
    }
    return bytes;
}
} // namespace

juce::MemoryBlock GvtFile::encodeLibrary (WhenEmpty whenEmpty) const
{
    if (entries.isEmpty() && whenEmpty == WhenEmpty::writeNothing)
        return {};
    // The braces pass a begin and an end, so the vector copies the pointers, not the entries,
    // which stay owned by the list.
    return encodeEntries ({ entries.begin(), entries.end() });
}

juce::MemoryBlock GvtFile::encodeDefaultLibrary()
{
    // Must stay alive until the encoding is done, since the pointers collected below lead into its
    // vector.
    const auto decoded = decodeLibrary (Factory_Presets::getLibraryData());
    std::vector<const LibraryEntry*> entries;
    for (const auto& entry : decoded.entries)
        entries.push_back (&entry);
    return entries.empty() ? juce::MemoryBlock() : encodeEntries (entries);
}

//==============================================================================
void GvtFile::replaceEntries (std::vector<LibraryEntry> newEntries)
{
    // Sets the modified flag and empties the rows as a side effect. Rows for the new entries are
    // not made here; loadFromFile() and loadDefaultLibrary() do that and clear the flag.
    clearEntries();
    for (auto& entry : newEntries)
        entries.add (new LibraryEntry (std::move (entry)));
}

GvtFile::LoadReport GvtFile::loadFromData (const juce::MemoryBlock& data, EmptyLibrary emptyLibrary)
{
    auto decoded = decodeLibrary (data);
    if (decoded.status == LoadStatus::loaded && decoded.entries.empty() &&
        emptyLibrary == EmptyLibrary::changesNothing)
        decoded.status = LoadStatus::notALibrary;
    // Takes the count before the entries are moved out of decoded.
    LoadReport report{ decoded.status, (int) decoded.entries.size() };
    if (report.changedList())
        replaceEntries (std::move (decoded.entries));
    return report;
}

GvtFile::LoadReport GvtFile::loadFromFile (const juce::File& file, EmptyLibrary emptyLibrary)
{
    // Tested first, because existsAsFile() is false for a folder too and would have it reported as
    // missing.
    if (file.isDirectory())
        return { LoadStatus::folder, 0 };
    if (!file.existsAsFile())
        return { LoadStatus::missing, 0 };
    juce::MemoryBlock data;
    // The size is compared before reading, so a file above 64 MiB is not brought into memory.
    if (file.getSize() > maxFileSize || !file.loadFileAsData (data))
        return { LoadStatus::unreadable, 0 };
    const auto report = loadFromData (data, emptyLibrary);
    // A file that gave nothing leaves the list as the player left it: its selection, and its
    // changes still unsaved, so that the next LOAD asks to save them first.
    if (report.changedList())
    {
        // Needed even after a clean load, because replacing the entries has set the flag.
        modified = false;
        rebuildRows();
    }
    return report;
}

void GvtFile::loadDefaultLibrary()
{
    loadFromData (Factory_Presets::getLibraryData());
    modified = false;
    rebuildRows();
}

GvtFile::SaveStatus GvtFile::saveToFile (const juce::File& file, WhenEmpty whenEmpty)
{
    const auto bytes = encodeLibrary (whenEmpty);
    // Even the empty library takes ten bytes, so a shorter block means that encodeLibrary() had
    // nothing to write.
    if (bytes.getSize() < (size_t) numberSize)
        return SaveStatus::nothingToSave;
    // A failed write returns before the flag is cleared, so the changes still count as unsaved.
    if (!SafeFileWriter::writeBlock (file, bytes))
        return SaveStatus::failed;
    modified = false;
    return SaveStatus::saved;
}

void GvtFile::loadWithDialog (std::function<void (const juce::File&, LoadReport)> done)
{
    fileMan = std::make_unique<FileMan>();
    auto* fm = fileMan.get();
    juce::Component::SafePointer<GvtFile> self (this);
    fm->browse (FileMan::openOperation, loadLibraryMode, {},
                [self, fm, done] (bool chosen)
                {
                    // The order matters: self is tested before it is used, and fm is read after it
                    // has proved to be the current dialog and not one that a later call replaced.
                    if (self == nullptr || self->fileMan.get() != fm || !chosen)
                        return;
                    // Copied, because done may open another dialog, which destroys this FileMan.
                    const auto file = fm->chosenFile;
                    const auto report = self->loadFromFile (file, EmptyLibrary::changesNothing);
                    if (done != nullptr)
                        done (file, report);
                });
}

void GvtFile::saveWithDialog (std::function<void (bool, const juce::File&, SaveStatus)> done)
{
    fileMan = std::make_unique<FileMan>();
    auto* fm = fileMan.get();
    juce::Component::SafePointer<GvtFile> self (this);
    fm->browse (FileMan::saveOperation, saveLibraryMode, "Untitled",
                [self, fm, done] (bool chosen)
                {
                    if (self == nullptr || self->fileMan.get() != fm)
                        return;
                    const auto file = chosen ? fm->chosenFile : juce::File();
                    // A cancelled dialog also reports failed, so the receiver has to look at
                    // chosen first. Saving an empty list gives nothingToSave.
                    const auto status = chosen ? self->saveToFile (file) : SaveStatus::failed;
                    if (done != nullptr)
                        done (chosen, file, status);
                });
}

//==============================================================================
void GvtFile::addEntry (const juce::String& name, const juce::MemoryBlock& stateBlock)
{
    entries.add (new LibraryEntry (makeLibraryEntry (stateBlock, name, 0, 0, 0)));
    // The new entry is the last one, so its index is the size minus one; the earlier rows keep
    // their values.
    appendRow (entries.size() - 1);
    modified = true;
}

void GvtFile::deleteSelected()
{
    const int index = getSelectedEntry();
    if (index < 0 || index >= entries.size())
        return;
    modified = true;
    entries.remove (index);
    // Removing an entry moves the later ones down: after deleting index 1, the former entry 2 is
    // entry 1, and the old row values would name the wrong entries.
    rebuildRows();
}

void GvtFile::clearEntries()
{
    modified = true;
    entries.clear();
    rebuildRows();
}

void GvtFile::rebuildRows()
{
    juce::Array<int> rows;
    for (int i = 0; i < entries.size(); ++i)
        rows.add (i);
    setRows (rows);
}

bool GvtFile::renameEntry (int index, const juce::String& name)
{
    // OwnedArray gives nullptr for an index outside the list, so negative and too large indexes
    // end here.
    auto* entry = entries[index];
    if (entry == nullptr)
        return false;
    setEntryName (*entry, name);
    modified = true;
    // A repaint is enough: rows hold indexes, and getRowName() reads the name from the entry.
    repaint();
    return true;
}

int GvtFile::getSelectedEntry() const noexcept
{
    // Checked against the entries as well, so the result is either -1 or an index that can be used
    // at once.
    return getRowCount() > 0 && selectedValue >= 0 && selectedValue < entries.size() ? selectedValue : -1;
}

//==============================================================================
void GvtFile::setListBounds (int x, int y, int width, int height)
{
    setRowWidth (width - 32);
    setBounds (x, y, width, height);
}

void GvtFile::selectRow (int row, bool announce)
{
    // The selection comes first in the condition, so it is made even when announce is false.
    if (selectRowIndex (row) && announce)
        sendChangeMessage();
}

juce::String GvtFile::getRowName (int entryIndex) const
{
    const auto* entry = entries[entryIndex];
    return entry != nullptr ? getEntryName (*entry) : juce::String();
}

// Position and button are ignored: a right click sends the same message as a left one, and
// listeners ask for the selected entry themselves.
void GvtFile::rowPressed (int, bool)
{
    sendChangeMessage();
}

void GvtFile::doubleClicked()
{
    sendChangeMessage();
}
