#include "library/Plugin_File.h"

#include "MIDI_Engine/SafeFileWriter.h"
#include "app/VorpexAudioProcessor.h"
#include "library/FileMan.h"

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

// The thumb of the list's scroll bar, 25 x 43.
juce::Image makeThumbImage()
{
    juce::Image image (juce::Image::ARGB, 25, 43, true);
    juce::Graphics g (image);
    g.setColour (juce::Colour (0xff8a8f99));
    g.fillRoundedRectangle (2.0f, 1.0f, 21.0f, 41.0f, 4.0f);
    g.setColour (juce::Colour (0xff4b4f57));
    g.drawRoundedRectangle (2.0f, 1.0f, 21.0f, 41.0f, 4.0f, 1.5f);
    for (int i = 0; i < 3; ++i)
        g.fillRect (7, 16 + 5 * i, 11, 2);
    return image;
}
} // namespace

Plugin_File::Plugin_File (VorpexAudioProcessor* p, const juce::File& file)
    : processor (p)
    , ownerFile (file)
{
    thumbImage = makeThumbImage();
    setOpaque (true);
    if (processor != nullptr && !processor->isPresetBankFileBehind())
        loadBankFile (getPresetBankListFile());
}

Plugin_File::~Plugin_File()
{
    stopTimer();
    fileMan.reset();
    if (processor != nullptr)
        processor->setPresetBankFileBehind (!saveBankFile (getPresetBankListFile()));
}

//==============================================================================
juce::File Plugin_File::getPresetBankListFile()
{
    return FileMan::getDataFile ("qj7PresetBank.dat");
}

juce::MemoryBlock Plugin_File::parseBankFile (const juce::MemoryBlock& bytes)
{
    const int p = FileMan::findPattern (VorpexAudioProcessor::bankStateWord, bytes, 0, bankSearchStarts);
    if (p < 0 || (size_t) p + (size_t) VorpexAudioProcessor::bankStateSize > bytes.getSize())
        return {};
    return juce::MemoryBlock (static_cast<const char*> (bytes.getData()) + p,
                              (size_t) VorpexAudioProcessor::bankStateSize);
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
    // Nothing larger than a bank file with a generous margin is read into memory.
    if (file.getSize() > (juce::int64) bankFileSize * 16)
        return false;
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData (bytes))
        return false;
    const auto block = parseBankFile (bytes);
    if (block.isEmpty())
        return false;
    processor->setStateInformation (block.getData(), (int) block.getSize());
    modified = false;
    repaint();
    return true;
}

bool Plugin_File::saveBankFile (const juce::File& file)
{
    if (processor == nullptr)
        return false;
    const auto bytes = buildBankFile (*processor);
    if (bytes.getSize() <= 9 || !SafeFileWriter::writeBlock (file, bytes))
        return false;
    modified = false;
    return true;
}

bool Plugin_File::loadArrangementFile (const juce::File& file, int slot)
{
    if (processor == nullptr || !file.existsAsFile() || file.getSize() < ArrangementRecord::size ||
        file.getSize() > (juce::int64) bankFileSize * 16)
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

void Plugin_File::showChosenFileLater (std::function<void (const juce::File&)> action, int operation,
                                       int mode, const juce::String& defaultName)
{
    fileMan = std::make_unique<FileMan>();
    auto* fm = fileMan.get();
    juce::Component::SafePointer<Plugin_File> self (this);
    fm->browse (operation, mode, defaultName,
                [self, fm, action] (bool chosen)
                {
                    if (self == nullptr || self->fileMan.get() != fm || !chosen)
                        return;
                    action (fm->chosenFile);
                });
}

void Plugin_File::loadBankWithDialog()
{
    showChosenFileLater ([this] (const juce::File& f) { loadBankFile (f); }, FileMan::openOperation,
                         loadBankMode, {});
}

void Plugin_File::saveBankWithDialog()
{
    showChosenFileLater ([this] (const juce::File& f) { saveBankFile (f); }, FileMan::saveOperation,
                         saveBankMode, "Untitled");
}

void Plugin_File::loadPresetWithDialog (int slot)
{
    showChosenFileLater ([this, slot] (const juce::File& f) { loadArrangementFile (f, slot); },
                         FileMan::openOperation, loadProgramMode, {});
}

void Plugin_File::savePresetWithDialog (int slot)
{
    showChosenFileLater ([this, slot] (const juce::File& f) { saveArrangementFile (f, slot); },
                         FileMan::saveOperation, saveProgramMode, getPresetFileName (slot));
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
    selectedRow = -1;
    firstVisibleRow = 0;
    scrollPosition = 0;
    rowValues.clearQuick();
    for (int i = 0; i < VorpexAudioProcessor::numPrograms; ++i)
        rowValues.add (i);
    rowCount = rowValues.size();
}

void Plugin_File::setRowMetrics (int height)
{
    rowHeight = juce::jmax (1, height);
    numberFontHeight = 14.0f;
    nameFontHeight = 15.0f;
}

void Plugin_File::setDefaultColours()
{
    numberColour = 0xffaaaaaa;
    nameColour = 0xffcccccc;
    selectedNumberColour = 0xffeeeeee;
    selectedNameColour = 0xffffffff;
}

void Plugin_File::setStoredBounds (int x, int y, int width, int height)
{
    rowWidth = width - 32;
    storedX = x;
    storedY = y;
    storedW = width;
    storedH = height;
    setBounds (x, y, width, height);
}

int Plugin_File::getSelectedRow() const
{
    return rowCount > 0 ? selectedValue : -1;
}

int Plugin_File::visibleRows() const
{
    return getHeight() / rowHeight;
}

bool Plugin_File::isScrollBarShown() const
{
    return visibleRows() < rowCount;
}

int Plugin_File::computeThumbTop() const
{
    const int h = getHeight();
    const int travel = h - thumbHeight;
    if (!isScrollBarShown() || rowCount * rowHeight <= h - (h % rowHeight) || travel <= 0)
        return 0;
    const float s = (float) (rowCount - visibleRows()) / (float) travel;
    return s > 0.0f ? (int) ((float) scrollPosition / s) : 0;
}

void Plugin_File::selectRowAt (int x, int y, bool rightClick)
{
    rowPressed = false;
    thumbDragged = false;
    pressX = x;
    pressY = y;

    if (x > 0 && x < rowWidth - 30)
    {
        rowPressed = true;
        if (rowCount <= 0)
            return;
        const int row = juce::jlimit (0, rowCount - 1, y / rowHeight + firstVisibleRow);
        selectedRow = row;
        selectedValue = rowValues[row];
        repaint();
        postEvent (rowSelectedEvent);
        if (rightClick)
            postEvent (x >= 180 ? rightClickRightEvent : rightClickLeftEvent);
        return;
    }

    if (x > rowWidth - 30 && isScrollBarShown())
    {
        if (y > thumbTop && y < thumbTop + thumbHeight)
        {
            thumbDragged = true;
        }
        else if (y < thumbTop)
        {
            repeatDirection = 1;
            scrollTo (scrollPosition - 1);
            startTimer (200);
        }
        else if (y > thumbTop + thumbHeight)
        {
            repeatDirection = 0;
            scrollTo (scrollPosition + 1);
            startTimer (200);
        }
    }
}

void Plugin_File::moveFirstVisibleRow (int target)
{
    if (target < 0)
        return;
    target = juce::jmin (target, rowCount - 1);
    target = juce::jmin (target, rowCount - visibleRows());
    firstVisibleRow = juce::jmax (0, target);
}

void Plugin_File::scrollTo (int value)
{
    // The position always stays within the list, also when the same step is asked for again.
    scrollPosition = juce::jlimit (0, juce::jmax (0, rowCount - visibleRows()), value);
    if (value == lastScrollRequest)
        return;
    lastScrollRequest = value;
    moveFirstVisibleRow (scrollPosition);
    thumbTop = computeThumbTop();
    repaint();
}

void Plugin_File::dragThumbTo (int y)
{
    const int h = getHeight();
    const int travel = h - thumbHeight - (h % rowHeight);
    if (travel <= 0)
        return;
    const float s = (float) (rowCount - visibleRows()) / (float) travel;
    int yy = juce::jmax (0, y - thumbHeight);
    if (yy > travel)
        yy = travel + 1;
    scrollTo ((int) ((float) yy * s));
}

void Plugin_File::timerCallback()
{
    scrollTo (repeatDirection == 1 ? scrollPosition - 1 : scrollPosition + 1);
}

//==============================================================================
void Plugin_File::paint (juce::Graphics& g)
{
    const int h = getHeight();
    g.fillAll (juce::Colour (backgroundColour));

    const int shown = juce::jmin (visibleRows(), rowCount);
    for (int i = 0; i < shown; ++i)
    {
        const int r = firstVisibleRow + i;
        if (r >= rowCount)
            break;
        const bool selected = r == selectedRow;
        const int top = rowHeight * i;
        const auto box = juce::Rectangle<float> (0.0f, (float) (top + 4), (float) (rowWidth - 4), 26.0f);
        g.setColour (juce::Colour (selected ? 0xff7b7f95 : 0xff3b3b43));
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (juce::Colour (0xff000000));
        g.drawRoundedRectangle (box, 4.0f, 2.0f);

        g.setColour (juce::Colour (selected ? selectedNumberColour : numberColour));
        g.setFont (juce::Font ("Arial", numberFontHeight, selected ? juce::Font::bold : juce::Font::plain));
        g.drawSingleLineText (juce::String (r + 1), 7, top + 18);

        const juce::String name =
            processor != nullptr ? processor->getPlugBank().getRecordName (rowValues[r]) : "";
        g.setColour (juce::Colour (selected ? selectedNameColour : nameColour));
        g.setFont (juce::Font ("Arial", nameFontHeight, selected ? juce::Font::bold : juce::Font::plain));
        g.drawSingleLineText (name, 44, top + 22);
    }

    if (isScrollBarShown())
    {
        const int x0 = rowWidth + 2;
        const auto bar = juce::Rectangle<float> ((float) (x0 + 1), 0.0f, 24.0f, (float) h);
        g.setColour (juce::Colour (0x50323030));
        g.fillRoundedRectangle (bar, 3.0f);
        g.setColour (juce::Colour (0x5A4B4F57));
        g.drawRoundedRectangle (bar, 3.0f, 2.1f);
        if (rowCount * rowHeight > h - (h % rowHeight) && h > thumbHeight)
        {
            thumbTop = computeThumbTop();
            g.setOpacity (1.0f);
            g.drawImageAt (thumbImage, x0, thumbTop);
        }
    }
}

void Plugin_File::resized()
{
    currentWidth = getWidth();
    currentHeight = getHeight();
}

void Plugin_File::mouseDown (const juce::MouseEvent& e)
{
    selectRowAt (e.x, e.y, e.mods.isPopupMenu());
}

void Plugin_File::mouseDrag (const juce::MouseEvent& e)
{
    if (thumbDragged)
        dragThumbTo (e.y + 20);
    if (rowPressed)
    {
        if (e.y > getHeight())
            moveFirstVisibleRow (firstVisibleRow + 1);
        else if (e.y < 0)
            moveFirstVisibleRow (firstVisibleRow - 1);
        repaint();
    }
}

void Plugin_File::mouseUp (const juce::MouseEvent&)
{
    stopTimer();
}

void Plugin_File::mouseDoubleClick (const juce::MouseEvent&)
{
    postEvent (doubleClickEvent);
}

void Plugin_File::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (!isScrollBarShown())
        return;
    if (wheel.deltaY > 0.0f)
        scrollTo (scrollPosition - 1);
    else if (wheel.deltaY < 0.0f)
        scrollTo (scrollPosition + 1);
}
