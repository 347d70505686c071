#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VorpexAudioProcessor;

// The list of the 64 arrangement slots, and the reader and writer of the arrangement files: one
// arrangement as a VST 2 program file (".fxp", 390 bytes), all 64 as a VST 2 bank file (".fxb",
// 19,387 bytes) and the list's own bank file "qj7PresetBank.dat" in the data folder, which has the
// bank-file layout. The files' chunk is the processor's state block.
//
// The readers accept any file whose first bytes hold the state word (a bank file, a program file
// or a bare state block) and need the whole block behind the word; anything else loads nothing.
// Every file is written whole or not at all.
class Plugin_File : public juce::Component,
                    private juce::Timer,
                    public juce::ChangeListener,
                    public juce::ChangeBroadcaster
{
public:
    static constexpr int programFileSize = 390;
    static constexpr int bankFileSize = 19387;
    static constexpr int programFileHeaderSize = 60;
    static constexpr int bankFileHeaderSize = 160;

    // Event codes of the list.
    static constexpr int rowSelectedEvent = 7;
    static constexpr int doubleClickEvent = 13;
    static constexpr int rightClickRightEvent = 88;
    static constexpr int rightClickLeftEvent = 91;

    // Builds the list and reads the own bank file into the processor.
    Plugin_File (VorpexAudioProcessor* processor, const juce::File& file);
    // Writes the processor's bank back to the own bank file.
    ~Plugin_File() override;

    //==============================================================================
    // Files
    static juce::File getPresetBankListFile();

    // The 19,227-byte bank state block found in the bytes, or an empty block.
    static juce::MemoryBlock parseBankFile (const juce::MemoryBlock& bytes);
    // The 300-byte record found in the bytes, or an empty block.
    static juce::MemoryBlock parseArrangementFile (const juce::MemoryBlock& bytes);

    // The file images as they are written.
    static juce::MemoryBlock buildBankFile (VorpexAudioProcessor& processor);
    static juce::MemoryBlock buildArrangementFile (VorpexAudioProcessor& processor, int slot);

    // True when a bank or an arrangement was read.
    bool loadBankFile (const juce::File& file);
    bool loadArrangementFile (const juce::File& file, int slot);
    // True when the file was written; on failure the previous file is kept.
    bool saveBankFile (const juce::File& file);
    bool saveArrangementFile (const juce::File& file, int slot);

    // The file dialogs; nothing happens when the user cancels.
    void loadBankWithDialog();
    void saveBankWithDialog();
    void loadPresetWithDialog (int slot);
    void savePresetWithDialog (int slot);
    // The save dialog's proposed name for a slot: its name without outer blanks, made legal as a
    // file name.
    juce::String getPresetFileName (int slot) const;

    //==============================================================================
    // The list
    void resetRows();
    void setRowMetrics (int rowHeight);
    void setDefaultColours();
    void setStoredBounds (int x, int y, int width, int height);
    int getSelectedRow() const;
    int getRowCount() const noexcept { return rowCount; }
    int getFirstVisibleRow() const noexcept { return firstVisibleRow; }
    int getScrollPosition() const noexcept { return scrollPosition; }
    int getThumbTop() const noexcept { return thumbTop; }
    int getRowWidth() const noexcept { return rowWidth; }
    bool isModified() const noexcept { return modified; }
    void setModified (bool m) noexcept { modified = m; }
    const juce::File& getOwnerFile() const noexcept { return ownerFile; }

    // The event words: code in bits 63-48, the selected value in bits 15-0.
    juce::Array<juce::int64>& getEventQueue() noexcept { return eventQueue; }
    static juce::int64 makeEventWord (int code, int value) noexcept;

    juce::uint32 backgroundColour = 0xff373535;

    // The list's rules, called by the mouse handlers and by tests.
    void selectRowAt (int x, int y, bool rightClick);
    void scrollTo (int value);
    void moveFirstVisibleRow (int target);
    void dragThumbTo (int y);
    bool isScrollBarShown() const;
    // The thumb top for the current scroll position, as paint computes it (0 when no thumb).
    int computeThumbTop() const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress&) override { return false; }
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

    static constexpr int thumbHeight = 43;

private:
    void timerCallback() override;
    void postEvent (int code);
    int visibleRows() const;
    void showChosenFileLater (std::function<void (const juce::File&)> action, int operation, int mode,
                              const juce::String& defaultName);

    VorpexAudioProcessor* processor;
    juce::File ownerFile;
    juce::Array<juce::int64> eventQueue;
    bool modified = false;
    int rowHeight = 34;
    int rowCount = 0;
    juce::Array<int> rowValues;
    int selectedRow = -1;
    int selectedValue = -1;
    int firstVisibleRow = 0;
    int rowWidth = 0;
    int scrollPosition = 0;
    int lastScrollRequest = -1;
    int repeatDirection = 0;
    int pressX = 0, pressY = 0;
    int thumbTop = 0;
    int storedX = 0, storedY = 0, storedW = 0, storedH = 0;
    int currentWidth = 0, currentHeight = 0;
    float numberFontHeight = 14.0f, nameFontHeight = 15.0f;
    juce::uint32 numberColour = 0xffaaaaaa, nameColour = 0xffcccccc;
    juce::uint32 selectedNumberColour = 0xffeeeeee, selectedNameColour = 0xffffffff;
    bool rowPressed = false, thumbDragged = false;
    juce::Image thumbImage;
    std::unique_ptr<class FileMan> fileMan;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_File)
};
