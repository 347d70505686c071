#pragma once

#include "MIDI_Engine/DamagedFile.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "MIDI_Folder/ZR_MidiClock.h"
#include "app/HostValueTexts.h"
#include "app/NoticeBox.h"
#include "app/PlugBank.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The root object of the system. It owns the hub and the arrangement bank; every panel reaches
// the hub through it. As a plug-in it handles MIDI only: audio passes through (output channels
// without an input are cleared), the MIDI output stays empty, the 2314 positions of the parameter
// table are its parameters and the 64 arrangements its programs.
//
// Threads: a host may call the parameter, program and state operations from its own threads.
// Parameter values are single atomic words. The bank holds its own lock. Putting an arrangement
// into effect sends to the instrument and posts events, so it always runs on the message thread:
// called from another thread it is handed over and runs there shortly after. Value texts that name
// bank objects are read on other threads from texts the message thread keeps (HostValueTexts), never
// from the banks. The audio thread never waits but for the processor's MIDI lock: host MIDI is
// handed over (key states and a bounded queue) and the message thread, polling, turns it into events
// when it drains the hub's input; the MIDI clock goes to the sending thread through a lock-free ring.
class VorpexAudioProcessor : public juce::AudioProcessor, public juce::ChangeBroadcaster
{
public:
    static constexpr int numParameters = DATA_OPER::numPositions;   // 2314
    static constexpr int numPrograms = ArrangementRecord::numSlots; // 64
    static constexpr int defaultEditorWidth = 1028;
    static constexpr int defaultEditorHeight = 730;

    static const char* const programStateWord; // "QJ7___PluginSettings"
    static const char* const bankStateWord;    // "QJ7___Plugin_Bank"
    static const char* const stateVersionWord; // "Version100"
    static constexpr int programStateSize = 330;
    static constexpr int bankStateSize = 19227;
    static constexpr int programStateHeaderSize = 30;
    static constexpr int bankStateHeaderSize = 27;

    VorpexAudioProcessor();
    ~VorpexAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;
    // The block holds an arrangement of this program (its word and a whole record), the only kind
    // setCurrentProgramStateInformation puts into effect.
    static bool isProgramState (const void* data, int sizeInBytes) noexcept;

    // The parameter table as the host sees it: index = position, values normalised as
    // (value - minimum) / (maximum - minimum). Indexes outside 0..2313 give an empty name, 0.0
    // and an empty text, and are not set; a host value outside 0..1 is taken as 0 or 1.
    using juce::AudioProcessor::getParameterName;
    using juce::AudioProcessor::getParameterText;
    int getNumParameters() override;
    const juce::String getParameterName (int index) override;
    float getParameter (int index) override;
    const juce::String getParameterText (int index) override;
    void setParameter (int index, float newValue) override;

    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int index) const override;
    bool isOutputChannelStereoPair (int index) const override;
    bool silenceInProducesSilenceOut() const override;

    // The conversions behind the parameters: a value of the position from a normalised one (taken
    // as 0..1), the other way round, the number of values of its range, and the text of a value.
    // Each parameter's default is its position's value in a fresh parameter table, normalised so.
    int toParameterValue (int index, float normalised) const;
    float toNormalisedValue (int index, int value) const;
    int getNumValues (int index) const;
    juce::String getValueText (int index, int value) const;

    // The sample-rate code prepareToPlay writes to the hub's timingIndex: 48000 gives 1, 88200 2,
    // 96000 3, 176400 4, 192000 5, any other rate 0. It picks the entry of the timing table whose
    // delay the timed sends use.
    static int timingIndexForRate (double sampleRate) noexcept;

    // The texts that name bank objects, as host threads read them.
    HostValueTexts& getHostValueTexts() noexcept { return *hostTexts; }

    //==============================================================================
    MidiCntrState& getHub() noexcept { return *hub; }
    PlugBank& getPlugBank() noexcept { return bank; }

    // The panels' parameter entry: by the position's kind, a zone's program goes through the
    // program path, an FX chain reference loads the zone's chains; then the value is stored, sent
    // when send is set and a parameter event is posted when notifyUi is set.
    void setParameterFromUi (int position, int value, bool send, bool unusedFlag, bool notifyUi);
    // The parameter table's values, indexed by position (what an arrangement record is built from).
    juce::Array<int> getParameterValues() const;
    // Play mode 1 (program mode) or 2 (setup mode).
    void setMode (int mode);
    // Puts the arrangement that stands in the parameter table into effect (message thread).
    void applyArrangement();
    // One MIDI message from the host, turned into the hub's short events (message thread).
    void handleHostMidiMessage (const juce::MidiMessage& message);
    // Reads a bank state block from the file into the bank; true when the file held one.
    bool loadBankStateFile (const juce::File& file);
    static juce::File getDefaultBankFile();

    // The editor's size, kept for the next editor.
    int getEditorWidth() const noexcept { return editorWidth.load(); }
    int getEditorHeight() const noexcept { return editorHeight.load(); }
    void setEditorSize (int width, int height) noexcept;

    // What closing an editor saves: the settings, the bank caches and the favourites an earlier save
    // could not write. The MIDI ports stay open; they close with the processor. What it could not
    // write, the next close writes, or the processor's end (which prints what it still cannot write).
    bool saveOnEditorClose();
    // Favourites no save could write yet, which the hub keeps until one does: puts up the box that
    // names them, as the program's quit names them; nothing when there are none.
    void tellFavoritesLeftBehind();

    // The MIDI clock that follows the host's transport. Each audio block, while the output port is
    // open, it turns the host's position into timing clock, continue, stop and song position
    // messages and sends them to the instrument (after the timing delay while the clock-send switch
    // is on). Timing clocks go out only while that switch is on.
    ZR_MidiClock& getMidiClock() noexcept { return midiClock; }

    // The steps that belong to the program path and to sending a parameter by its kind: the hub's own
    // from construction on. Tests may put recorders in their place.
    struct ParameterPaths
    {
        std::function<void (int position, int program, bool send, bool notify)> setProgramParameter;
        std::function<void (int value, int kind, int zone)> setZoneFxChain;
        std::function<void (int position, int value)> sendParameter;
    };
    ParameterPaths parameterPaths;

    // What this instance last knew of the arrangement list's own bank file, which every instance
    // over the same data folder shares: its bytes when this instance first looked at it or last
    // read or wrote it, and the bank's generation when the bank was last read from or written to it.
    // A list writes the file only when the bank changed since, and first keeps a file another
    // instance saved after that beside it. A file that could not be read (too large, not readable,
    // a folder in its place) is known by its size and time instead of its bytes. Message thread only.
    struct PresetBankFileSight
    {
        bool seen = false;
        bool existed = false;
        bool readable = true;
        juce::MemoryBlock bytes;
        juce::int64 size = 0;
        juce::Time modified;
        bool inStep = false;
        juce::uint32 bankGeneration = 0;
    };
    PresetBankFileSight& getPresetBankFileSight() noexcept { return presetBankFileSight; }

    // Set when the arrangement list could not write its own bank file on closing: the file is then
    // not this bank, so the next list keeps the bank instead of loading the file (and writes it there
    // as it closes), and the desktop application's quit writes it there.
    bool isPresetBankFileBehind() const noexcept { return presetBankFileBehind.load(); }
    void setPresetBankFileBehind (bool behind) noexcept { presetBankFileBehind = behind; }
    // Set when a host restored the bank (setStateInformation) since the list last read or wrote
    // its own bank file: the arrangements are then the host's project's, and the next list does
    // not replace them with the file's. Cleared when the list reads or writes its file.
    bool isBankRestoredByHost() const noexcept { return bankRestoredByHost.load(); }
    void setBankRestoredByHost (bool restored) noexcept { bankRestoredByHost = restored; }
    // The library's own file as a library window writes it (LibClass): the library encoded (the
    // empty library too), the file as the window last read or wrote it, and the name the window
    // told for keeping a damaged file.
    struct LibraryWrite
    {
        juce::File file;
        juce::MemoryBlock library;
        DamagedFile::Found found;
        juce::File damagedKeep;
    };
    // A library the library window could not write to its own file as it went (at the quit, or
    // when its host closed the editor), kept here so that it is not lost with the window: the quit,
    // the next close of the plug-in's editor and the processor's end write it again, and the next
    // library window opens with it instead of the file. strandedAt: where a damaged file moved
    // aside stayed when it could not go back; changed: the library was changed in the window.
    // Message thread only.
    struct LibraryLeftBehind
    {
        LibraryWrite write;
        juce::File strandedAt;
        bool changed = false;
    };
    std::optional<LibraryLeftBehind> libraryLeftBehind;
    // Set when an editor closed without the program's quit (its host closed it) and left a library,
    // a preset bank or favourites unwritten, which no box could tell: the next editor tells of them;
    // where none comes, the processor's end writes them once more and prints what it still could not
    // write on the standard error output. Message thread only.
    bool filesLeftUntold = false;
    // The other boxes such a close would have put up (another instance's library or bank kept aside,
    // a damaged file kept under another name): the next editor puts them up, or the processor's end
    // prints them. Message thread only.
    std::vector<NoticeBox::Notice> untoldNotices;
    // Set when the last editor's close could not write all of the hub's files (saveOnEditorClose).
    // Message thread only.
    bool hubFilesLeftUnwritten = false;

    // The bank part of a state restore, as files and the host share it: true when the block held
    // the bank word and at least one whole record.
    bool restoreBankState (const void* data, int sizeInBytes);

    // Writes to the instrument whose slots had not come back when an editor closed without telling
    // them (a host closing the plug-in's editor while the write dialog waited): the processor
    // outlives its editors, so it keeps them until the next editor opens and tells them. The kind is
    // the write dialog's (program or setup). Message thread only.
    struct WritesNotBack
    {
        int kind = 0;
        std::vector<int> slots;
    };
    void keepWritesNotBack (WritesNotBack writes);
    // What was kept, oldest first; nothing is kept afterwards, so each is told once.
    std::vector<WritesNotBack> takeWritesNotBack();

private:
    void applyParameter (int position, int value, bool send, bool notify);
    void applyRecordValues (const juce::MemoryBlock& record);
    void runOnMessageThread (std::function<void()> step);
    void handleHostBytes (const juce::uint8* data, int size);
    void runMidiClock (int numSamples);
    std::unique_ptr<HostValueTexts> makeHostValueTexts();

    std::atomic<int> editorWidth{ defaultEditorWidth };
    std::atomic<int> editorHeight{ defaultEditorHeight };
    std::unique_ptr<MidiCntrState> hub;
    PlugBank bank;
    std::atomic<int> currentArrangement{ 0 };
    std::atomic<bool> presetBankFileBehind{ false };
    std::atomic<bool> bankRestoredByHost{ false };
    PresetBankFileSight presetBankFileSight;
    juce::CriticalSection midiLock;
    ZR_MidiClock midiClock;
    juce::MidiBuffer clockBuffer; // filled and emptied within one block
    std::unique_ptr<HostValueTexts> hostTexts;
    std::vector<WritesNotBack> writesNotBack;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorpexAudioProcessor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorpexAudioProcessor)
};
