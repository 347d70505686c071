#pragma once

#include "MIDI_Engine/DATA_OPER.h"
#include "MIDI_Engine/DamagedFile.h"
#include "MIDI_Engine/HubEventWords.h"
#include "MIDI_Engine/HubLinks.h"
#include "MIDI_Engine/MIDI_OUTListener.h"
#include "MIDI_Engine/MidiHandover.h"
#include "MIDI_Engine/stateListener.h"
#include "MIDI_Folder/MIDI_PORTS_IO.h"
#include "MIDI_Folder/Spool_Mem.h"
#include "instrument/VP_HolderClass.h"
#include "widgets/LastFirstListenerList.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <optional>

class WT5Class;
class FIFO_Class;
class ObjBankCore;
class ObjFXChainClass;
class ObjMultiClass;
class ObjMultiInfoClass;
class ObjProgramBankClass;
class ObjProgramEditClass;
class ObjSetupBankClass;
class ParDes;
class FeelAndLook;
class GvtResor;

// The one state object of the system: the parameter table, the settings, the files of the data
// folder, the per-channel MIDI state, the two event queues and their listeners.
//
// Threads: the MIDI input callback (and the plug-in's block processing) only updates the key
// states and hands complete messages over (see MidiInputHandover); the message thread drains them
// with drainMidiInput(), which runs the input handling (identification and System Exclusive
// dispatch included) and appends to the event queues. A port's input thread wakes the message thread
// with an asynchronous update; the host's audio thread wakes nobody (posting a message may block):
// it raises a flag that a short message-thread timer polls. The queues share one lock and are taken
// by swapping; the listener list has its own lock. The hub owns the port controller, which it creates
// when it opens the saved ports at start; every send leaves through the controller's one ordered
// sending thread.
class MidiCntrState : public juce::MidiInputCallback, public MIDI_OUTListener
{
public:
    static constexpr int numSettings = 55;
    static constexpr int numSpareSettings = 32;
    // The settings entries the system reads or writes by their index.
    static constexpr int windowWidthEntry = 6, windowHeightEntry = 7;
    static constexpr int timingMarkEntry = 10; // "333" once the timing block has its current layout
    static constexpr int timingMarkCurrent = 333;
    static constexpr int firstRateDelayEntry = 11; // 11 to 16: delays for sample-rate codes 0 to 5
    static constexpr int numRateDelays = 6;
    static constexpr int latencyPresetEntry = 17;    // 400 "USER" .. 403 "LARGE"
    static constexpr int latencyPresetDefault = 402; // "MEDIUM"
    static constexpr int bufferRangeDelayEntry = 18;
    static constexpr int midiChannelEntry = 42;
    static constexpr int entry47 = 47; // "1" by default; read at start and not applied
    static constexpr int favoritesSize = 96;
    // Each event queue keeps at most this many words; when nobody takes them (a plug-in without an
    // open editor) the oldest quarter makes room, and every word dropped so is counted.
    static constexpr int maxQueuedEvents = 65536;
    // How often the message thread looks for host MIDI handed over by the audio thread.
    static constexpr int hostInputPollMs = 5;

    MidiCntrState();
    ~MidiCntrState() override;

    // The instrument root: every object bank and edit buffer. Built with the hub, before start-up.
    // For the instrument layer, the hub itself and test fixtures; pages take what they need
    // through the accessors below.
    WT5Class& getRoot() const noexcept { return *root; }

    //==============================================================================
    // The root's banks, edit buffers and request builder, for the pages. Message thread only, like
    // everything the root holds; each lives as long as the hub.
    ObjProgramBankClass& getProgramBank() noexcept;
    ObjSetupBankClass& getSetupBank() noexcept;
    ObjFXChainClass& getFxChainBank() noexcept;
    ObjMultiInfoClass& getMultiInfoBank() noexcept;
    // The core of the type's bank, or nullptr for a type the root holds no bank for.
    ObjBankCore* getBankCore (int typeCode);
    // The program edit buffer of channel 0 to numProgramEdits - 1 (one per MIDI channel), or
    // nullptr for any other channel.
    static constexpr int numProgramEdits = 16;
    ObjProgramEditClass* getProgramEdit (int channel) noexcept;
    ObjMultiClass& getSetupEdit() noexcept;
    // The request builders and the record of the one object transfer that can run at a time.
    FIFO_Class& getRequestBuilder() noexcept;
    // The parameter descriptions, which also give the value menus their look.
    const ParDes& getParDes() const noexcept;
    // The text of a value by the root's text id (the value texts of the parameter widgets).
    juce::String getValueText (int textId, int value) const;

    // Links to the instrument root (set to the hub's own root when the hub is built; tests may
    // replace them).
    HubRootLinks rootLinks;

    //==============================================================================
    // Events and listeners
    void addStateListener (stateListener* listener);
    void removeStateListener (stateListener* listener);

    void postShortEvent (ShortEventWord word);
    void queueShortEvent (int status, int channel, int data1, int data2);
    void queueControllerEvent (int channel, int controller, int value);
    void queueProgramChangeEvent (int channel, int program);
    void queueParameterEvent (int type, int position, int value, int origin = 0);

    // Takes both queues in one step under the queue lock; they are empty afterwards.
    void takeEvents (juce::Array<ShortEventWord>& shortEventsOut,
                     juce::Array<ParameterEventWord>& parameterEventsOut);
    juce::Array<ShortEventWord> takeShortEvents();
    juce::Array<ParameterEventWord> takeParameterEvents();

    // The words each queue has dropped to make room, since the hub was built.
    int getNumDroppedShortEvents() const noexcept
    {
        return droppedShortEvents.load (std::memory_order_relaxed);
    }
    int getNumDroppedParameterEvents() const noexcept
    {
        return droppedParameterEvents.load (std::memory_order_relaxed);
    }

    //==============================================================================
    // MIDI input
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handlePartialSysexMessage (juce::MidiInput* source, const juce::uint8* data, int numBytesSoFar,
                                    double timestamp) override;
    // The plug-in host's MIDI, from its processing thread.
    void handleHostMidiMessage (const juce::MidiMessage& message);
    // Handles the host's messages when the message thread drains them (the processor sets it);
    // while it is empty they are dropped. Host MIDI never goes through the port input's handling.
    std::function<void (const juce::uint8* data, int size)> hostMessageHandler;

    // Message thread: handles the messages each input had handed over when the call began and
    // returns how many there were; what arrives meanwhile is handled on the next turn, which the
    // inputs schedule themselves.
    int drainMidiInput();

    MidiInputHandover& getPortInput() noexcept { return portInput; }
    MidiInputHandover& getHostInput() noexcept { return hostInput; }
    // A host wrote the setup position (any thread, the audio thread too: it only raises a flag).
    // The message thread's poll then takes the setup as one selected elsewhere (takeHostSetup).
    void noteHostSetupWrite() noexcept { hostSetupWaiting.store (true, std::memory_order_release); }
    // The setup a host wrote into position 2304, on the message thread: where the setup edit buffer
    // holds another setup, it takes the stored copy and a parameter event of 2304 (made elsewhere)
    // tells the window, which shows the setup selected as for an arrangement applied. Nothing is
    // sent: the instrument is told the setup before anything goes into its setup edit buffer
    // (tellCurrentSetup).
    void takeHostSetup();

    int getKeyState (int note) const noexcept;
    void clearKeyStatesOnPrepare();
    void clearKeyStatesOnRelease();

    int getChannelBankLsb (int channel) const noexcept;
    int getChannelProgram (int channel) const noexcept;
    int getChannelLastProgram (int channel) const noexcept;
    int getCombinedProgram (int channel) const noexcept;

    //==============================================================================
    // Ports: the port controller, the choice of ports by index and the ports file "qj7ports.dat".
    // Port index 0 is "NONE", k the k-th device name of the system's current list; the
    // controller's device index is the port index - 1.
    MIDI_PORTS_Control* getPortControl() noexcept { return ports.get(); }
    const juce::StringArray& getPortNames() const noexcept { return portNames; }

    void selectInputPort (int portIndex);
    void selectOutputPort (int portIndex);
    int findSavedInputPort (const juce::String& name);
    int findSavedOutputPort (const juce::String& name);
    void openSavedPorts();
    void loadOrSavePortsFile (int mode);
    bool writePortsFile();
    void readPortsFile();
    void openInputPort (int portIndex);
    void openOutputPort (int portIndex);
    void closeInputPort();
    void closeOutputPort();
    // Makes the given names the chosen input and output again and opens the devices that carry
    // exactly these names (a direction whose device is missing stays closed but keeps its name).
    void reopenPortsByName (const juce::String& inputName, const juce::String& outputName);

    // The port index of a name chosen from a list the set-up page was given earlier: 0 for "NONE",
    // k for the k-th name of the system's current list, -1 when the device is no longer there (the
    // list changed since the page was filled, a device was unplugged).
    int currentPortIndexOf (bool isInput, const juce::String& chosenName);

    // MIDI_OUTListener: opens the device at deviceIndex of the controller's input or output list.
    void openPort (bool isInput, int deviceIndex) override;
    void portNotice (const juce::String&) override {}

    Spool_Mem* getSpool (int index) noexcept
    {
        return index == 0 ? spool1.get() : index == 1 ? spool2.get() : nullptr;
    }

    //==============================================================================
    // Identification and System Exclusive dispatch
    void sendIdentityRequest();
    // A complete message, F0 first, on the message thread (after the hand-over).
    void dispatchSysex (const juce::uint8* data, int size);
    // Every reply sends channel 16's level as -1 dB, and asks for the master block that carries the
    // channels' programs.
    void handleIdentityReply (const juce::uint8* data, int size);
    // The channels take the programs the master block says the instrument plays, without sending.
    // The level an identity reply sent for channel 16 stays through the sync that answers it: the
    // instrument's channel did not change its program, so it plays on at that level.
    void syncZonePrograms();
    void onMidiActivity() {}
    // The device table: the name a reply gives (or the previous name when no row matches) and
    // whether it is the instrument this system controls.
    static juce::String nameForIdentityReply (const juce::uint8* data, int size, const juce::String& previous,
                                              bool& isTarget);

    //==============================================================================
    // Maker System Exclusive messages: F0 07 46 08 <device id> <payload> F7.
    juce::MemoryBlock buildSysexHeader() const;
    // block: four placeholder bytes, the payload and its closing F7.
    juce::MemoryBlock buildMakerSysex (const juce::MemoryBlock& block) const;
    void sendMakerSysex (const juce::MemoryBlock& block);
    void sendMakerByte (int payloadByte);
    void sendMakerCommand33();
    void sendChannelSelect (int channel);
    void selectChannelFromKeyboard (int channel);
    void sendObjectName (int objectClass, int object, int b8, int b9, int b10, const juce::String& name);
    void requestOpenObject (int objectClass, int object);
    // The byte a name character travels as: a character the instrument does not store
    // (namecharacters::isStored) as a blank.
    static juce::uint8 nameByteForWire (const juce::String& character);
    // The name bytes of the object-name message, which the instrument keeps as the object's name: the
    // first 16 characters, each as it travels, padded with blanks.
    static constexpr int objectNameLength = 16;
    static std::array<juce::uint8, objectNameLength> objectNameBytes (const juce::String& name);

    // The seven-controller command: controllers 110-114 carry a1-a5, 118 and 119 the value + 8192
    // in two seven-bit halves, on MIDI channel channel + 1.
    struct ControllerTriplet
    {
        int channel, controller, value;
    };
    juce::Array<ControllerTriplet> buildCommandTriplets (int channel, int a1, int a2, int a3, int a4, int a5,
                                                         int value);
    void sendControllerCommand (int channel, int a1, int a2, int a3, int a4, int a5, int value);

    // The command of a parameter widget: with a localKind other than 0 the edit buffer of the
    // channel takes the change first and the value sent is the one applyCommandLocally gives. The
    // spare byte is not used.
    void sendCommand (int localKind, int a1, int spare, int channel, int a2, int a3, int a4, int a5,
                      int value);
    int applyCommandLocally (int localKind, int channel, int a1, int a2, int a3, int a4, int a5, int value);
    // Nine controllers on MIDI channel channel + 1: 115 b, 111 p1, 112 p2, then e, f and g (bytes)
    // as 64 + x / 128 and x % 128 on 113/114, 116/117 and 118/119.
    void sendZoneCommand (int channel, int b, int p1, int p2, int e, int f, int g);

    // Sends one parameter position by its descriptor kind (nothing for a position outside the table).
    void sendParameter (int position, int value);
    // The same, with the controller messages handed to the output after the timing delay.
    void sendParameterTimed (int position, int value);
    // Sends a buffer at once, or after the timing delay while the clock-send switch is on.
    void sendBufferTimed (const juce::MidiBuffer& buffer);
    // The seven-controller command of a channel parameter by its sub-index; empty for a position
    // without a command address.
    juce::Array<ControllerTriplet> buildParameterTriplets (int zone, int position, int value);

    // Channel 1-16. With send the message goes out at once; the local side has nothing to do.
    void playController (int channel, int controller, int value, bool send, bool local);
    void playNoteOn (int channel, int note, int velocity, bool send, bool local);
    void playNoteOff (int channel, int note, bool send, bool local);
    void playPitchWheel (int channel, int value, bool send, bool local);
    void playChannelPressure (int channel, int value, bool send, bool local);
    void playAftertouch (int channel, int note, int value, bool send, bool local);

    // The stored program's three blocks (names, assignments, common block with its name) as object
    // messages to object 0, byte 7 = bank; the name is not used.
    void sendProgramBlocks (int programIndex, int bank, const juce::String& name);
    // The parameter-name block of channel bank's edit buffer (programIndex 0 or less only).
    void sendVirtualParamBlock (int programIndex, int bank, int b10);
    // Loads a zone block into zone `zone` of the multi edit buffer, keeping that zone's number, and
    // sends it to the instrument. False, with nothing stored or sent, for an empty block or a zone
    // the edited setup does not have.
    bool importZone (const juce::MemoryBlock& zoneBlock, int zone);

    //==============================================================================
    // Parameters
    DATA_OPER& getParameterTable() noexcept { return dataOper; }
    const DATA_OPER& getParameterTable() const noexcept { return dataOper; }

    int getParameterValue (int position) const noexcept { return dataOper.getValue (position); }
    bool storeParameterValue (int position, int value) noexcept
    {
        return dataOper.setValue (position, value);
    }

    int getZoneProgram (int zone) const noexcept;
    int getZoneFxChainSlot1 (int zone) const noexcept;
    int getZoneFxChainSlot2 (int zone) const noexcept;
    int getZoneFxChainSlot3 (int zone) const noexcept;
    int getCurrentMulti() const noexcept;

    //==============================================================================
    // Setting parameters and choosing programs
    void setParameter (int position, int value, bool send, bool notify);
    void setParameterFromHost (int position, int value, bool send);
    void setProgramParameter (int position, int program, bool send, bool notify);
    void setProgramParameterFromUi (int position, int program, bool send);
    // A program change from the instrument: applied without sending; an event only when the
    // zone's program position changes.
    void applyReceivedProgram (int channel, int program);
    // The setup select (parameter 2304), sent or not, and its parameter event (with the origin,
    // 0 for a select made elsewhere).
    void sendParameter2304 (int multi, bool send, int origin = 0);
    // The setup edit buffer takes the bank's copy of the setup (nothing for a number below 1).
    void loadMultiFromBank (int setup);
    // The setup whose stored copy the setup edit buffer took last (loadMultiFromBank), 0 for none
    // since the start: the edits made since are in the buffer.
    int getSetupInEditBuffer() const noexcept { return setupInEditBuffer; }
    // The setup the instrument was last told to select (every setup select sent goes through
    // sendParameter), 0 while none was told since the start or since an output port was opened
    // (whatever listens there may be another instrument), and since the setup edit buffer took a
    // setup without a select (chooseSetup): the instrument may hold an edit the buffer no longer
    // has, so the setup is selected again before anything is sent. A receive reads banks and leaves
    // the instrument's setup edit buffer alone, so it keeps the setup told. A setup chosen on the
    // instrument's own panel, or by another program, is not reported by the instrument and is not
    // seen here.
    int getSetupTold() const noexcept { return setupTold; }
    // Before anything is sent into the instrument's setup edit buffer (the setup selector's preview,
    // the setup editor): the instrument is told to select the current setup where it was not told
    // since the start or the last port opened. A select makes the instrument load the stored setup:
    // when the setup edit buffer holds more than the bank's copy (an edit the window holds), that
    // edit is sent after the select and kept; otherwise the buffer takes the bank's copy. Nothing is
    // sent for a setup the bank does not hold. True when a select went out.
    bool tellCurrentSetup();
    // The one place the setup changes for the window and the host: the setup select (sent or not)
    // with its parameter event (of the origin), position 2304 takes the setup, and the setup edit
    // buffer takes the stored setup when the select was sent or it holds another setup (a setup it
    // holds keeps its edits: they are what the instrument plays). So the setup shown, the current
    // setup and the setup in the buffer agree; the setup told follows before anything goes into the
    // instrument's setup edit buffer (tellCurrentSetup), and is forgotten where the buffer took a
    // stored setup without a select.
    void chooseSetup (int setup, bool send, int origin);
    // The window's own setup selects (the setup list, the editor's opening, tellCurrentSetup) go
    // through here: their parameter events carry fromWindowOrigin, which tells them apart from a
    // select made elsewhere (an arrangement applied, the host), even of the same setup; only after
    // those does the window take the stored setup again. Nothing is kept for them here.
    void selectSetupFromWindow (int setup, bool send);
    // Whether a parameter event of position 2304 is that of a selectSetupFromWindow.
    static bool isWindowSetupSelect (ParameterEventWord word) noexcept
    {
        return getParameterEventOrigin (word) == fromWindowOrigin;
    }
    // Whether the setup edit buffer holds something the bank's copy of the setup does not (its common
    // part or one of its zones differs); false for an empty buffer or a setup the bank does not hold.
    bool setupEditDiffersFromBank (int setup) const;
    // The setup edit buffer's zones, common block and header, and its Pads Control, sent into the
    // instrument's setup edit buffer.
    void sendSetupEdit();
    void applyFxChainSelection (int) {}
    // The channel's edit buffer takes the program from the bank, with the channel's FX chains, sends,
    // pan and level from its record. A program the bank does not hold leaves the buffer empty and the
    // channel's values those of no program, as at a first start. The program the channel was last
    // given is not loaded again (its edits stay).
    void applyProgramToZone (int program, int zone);
    // The next program applied to the zone is loaded even when it is the one the zone has: a select
    // the instrument is sent for the program a channel plays makes it load the program as stored
    // (an arrangement applied), and the channel's buffer does the same.
    void reloadProgramOnNextApply (int zone);
    // Whether the channel still waits for its program: its edit buffer holds no record (its program
    // was not in the bank when the channel got it) and the bank holds that program now.
    bool channelAwaitsItsProgram (int channel) const;
    // Whether the setup edit buffer still waits for the current setup: it holds no record (at a
    // first start the bank had no setup 1 to load) and the setup bank holds the current setup now.
    bool setupEditAwaitsItsSetup() const;
    // A receive from the instrument ended (finished or cancelled; a write's read-back is a receive
    // of one slot): the receive mode ends, every channel that awaits its program takes it as at
    // start, and a setup edit buffer that awaits the current setup takes it as choosing the setup
    // loads it, all without sending; the pages hear ShortEventCode::receiveEnded, with data 1 set when
    // the setup edit buffer took the setup. A channel whose program the receive took out of the bank
    // keeps its edit buffer and its values, which the instrument's channel still plays; the pages
    // show its number alone. A receive only reads: the setup told stays, and with it the setup
    // editor's edits.
    void endReceive();
    // A read of one object ended (a write's slot check or read-back, INFO's receive): it ends as every
    // receive does.
    void endObjectRead() { endReceive(); }
    // A write of the channel's edit buffer into the program slot was confirmed by its read-back.
    // When the channel is on that program (it wrote its own slot), it takes what came back, which
    // the instrument now holds there, and a parameter event of its program position tells the pages
    // (its name, its values, the lit row). Nothing is sent.
    void endProgramWrite (int channel, int program);
    void setZoneFxChain (int value, int kind, int zone);
    // A channel value the window sent into the instrument's program (a chain, the insert output
    // switch, an aux send, pan or level, by its channel parameter position) goes into the channel's
    // edit buffer as well, where the instrument keeps it: a later WRITE stores what the pages show.
    // Values that are never sent, and buffers without a record, change nothing.
    void storeChannelValueInProgram (int position, int value);
    void applyZoneFxChains (int zone, int insertChain, int aux1Chain, int aux2Chain);
    void rebuildZoneControllerMap (int zone);

    VP_HolderClass& getVPHolder() noexcept { return vpHolder; }
    const VP_HolderClass& getVPHolder() const noexcept { return vpHolder; }

    juce::String getParameterName (int position) const;
    juce::String getParameterShortName (int position) const;
    // The value's text in the position's display format. A channel's aux sends are its program's
    // send levels: on the message thread they read as the channel's program's aux type says (dB or
    // percent), as the program editor shows them; on any other thread (a plug-in host asking on its
    // own) the edit buffers are not read and the table's format stands.
    juce::String getParameterValueText (int position, int value) const;
    int getParameterDisplayFormat (int position) const;
    int showParameterValueMenu (int position);

    //==============================================================================
    // The one look of the user interface, handed to every panel by reference: the panel painter
    // and the widget images. Made on first use (message thread only), kept for the hub's life.
    FeelAndLook& getLook();
    GvtResor& getWidgetImages();

    // Page codes: a page records its own code when it shows (previous := current, then current :=
    // code); closing a selector returns to the previous page.
    void recordPage (PageId code) noexcept;

    //==============================================================================
    // Small accessors
    static int getAppBarHeight() noexcept { return 64; }
    int getCurrentChannel() const noexcept { return currentChannel.load() - 1; }
    void setCurrentChannel (int channel) noexcept;
    // The delay (ms) of the timing table's entry index, 0 in timing mode 100 and above. Safe on the
    // audio thread: it reads copies kept in atomics, never the table the message thread replaces.
    int getTimingDelay (int index) const noexcept;
    void handleKeyCommand (int) {}
    static int charToNameByte (const juce::String& text);
    juce::String getPaddedArrangementName();
    juce::Array<int> getArrangementNameAndValues() const;

    //==============================================================================
    // Data folder files
    static juce::File getProgramCacheFile();
    static juce::File getMultiCacheFile();
    static juce::File getFxChainCacheFile();
    static juce::File getMultiInfoCacheFile();
    static juce::File getKeyMapCacheFile();
    static juce::File getPatIntCacheFile();
    static juce::File getPatShiftCacheFile();
    static juce::File getPatVelCacheFile();
    static juce::File getSongCacheFile();
    static juce::File getAlgCacheFile();
    static juce::File getFavoritesFile();
    static juce::File getDrumPadSettingsFile();
    static juce::File getSettingsFile();
    static juce::String getSettingsFileName() { return "vexaipqj7.dat"; }

    // Writes the block as the file's whole content; an empty block deletes the file. On failure
    // the previous file is kept and the result is false.
    static bool replaceFileWithData (const juce::MemoryBlock& block, const juce::File& file);
    // A small settings file's whole content (ports, favourites, drum pads: a few kilobytes); a file
    // that is missing or larger than maxSettingsFileSize reads as empty, so its reader's defaults apply.
    static constexpr juce::int64 maxSettingsFileSize = 1 << 20;
    static juce::MemoryBlock loadFileData (const juce::File& file);
    // The same read into block; false when something stands in the file's place that could not be
    // read (a folder, a file larger than maxSettingsFileSize, or one the system would not open or
    // read whole), which is kept aside before anything is written there. A missing file reads empty.
    static bool readSmallFile (const juce::File& file, juce::MemoryBlock& block);

    // The ten caches in shutdown order; true when no write failed. The names of the files that could
    // not be written are added to notWritten, when given. A bank that holds nothing writes no file
    // and deletes none. A cache that could not be read at start, or that held bytes after its bank,
    // is first kept aside (DamagedFile) while it is still the file found then; while its bank is
    // just what that file held, it stays as it is.
    bool saveObjectCaches (juce::StringArray* notWritten = nullptr);
    // The cache files that were there at start but could not be read; a cache leaves the list once
    // it has been written again.
    juce::Array<juce::File> getUnreadCacheFiles() const;
    // What the player is told at start of the cache files that could not be read, by what becomes of
    // each kind, of those cut short inside an object (with the first object missing, and whether
    // RECEIVE DATA brings it back), and of those holding bytes after their bank; a file whose bank is
    // written is named with where it is kept before that. Empty when there are none (a missing file is
    // the first start, and says nothing).
    juce::String describeUnreadCaches() const;

    // Reads the 32 entries from the first 96 bytes of the favourites file, whatever its size; a
    // shorter file gives empty entries after its own. Favourites the file could not take stay as
    // the hub holds them: a read would bring back what they replaced.
    void loadFavorites();
    // Writes the favourites under the data folder's lock. Favourites another instance saved since
    // this one read or wrote the file are taken first, with the entries set here since over them; a
    // favourites file that could not be read is first kept aside, while it is still the file found.
    bool saveFavorites();
    // Favourites set since the file was last written (a write failed).
    bool hasUnsavedFavorites() const noexcept { return favoritesUnsaved; }
    // After the favourites file was found but could not be read, or held bytes after its favourites:
    // what the player is told, once a run for each such finding. Empty otherwise.
    juce::String takeFavoritesReadNotice();
    // True while the favourites were read from a file that holds bytes after them.
    bool favoritesFileHoldsMore() const noexcept { return favoritesHeldMore; }
    // True the first time a favourites notice of this text is asked about in this run (never for an
    // empty text): what the favourites pages tell is told once, however often they are shown.
    bool isFirstFavoritesNotice (const juce::String& text);
    // What the player is told when a favourite could not be written.
    static juce::String describeUnsavedFavorite();
    const juce::MemoryBlock& getFavoritesBlock() const noexcept { return favorites; }
    // Entry 0-31: kind 0 program, 1 setup; number 0 marks an empty entry.
    int getFavoriteKind (int entry) const;
    int getFavoriteNumber (int entry) const;
    bool setFavorite (int entry, int kind, int number);

    bool saveDrumPadSettings();
    void loadDrumPadSettings();
    juce::MemoryBlock& getDrumPadBlock() noexcept { return drumPadSettings; }

    //==============================================================================
    // Settings
    void loadOrSaveSettings (int mode);
    void setDefaultSettings();
    static juce::String joinSettings (const juce::StringArray& list);
    static juce::StringArray splitSettings (const juce::String& text);
    static juce::String readSettingsText (const juce::File& file);
    // The text of the settings file's bytes; empty when it is too short to hold an entry.
    static juce::String settingsText (const juce::MemoryBlock& block);
    static bool writeSettingsText (const juce::File& file, const juce::String& text);
    void upgradeSettings();
    void setTimingTable (int preset, const juce::Array<int>& delays);

    juce::String getSetting (int index) const;
    bool setSetting (int index, const juce::String& text);
    int getSettingInt (int index) const;
    int getNumSettings() const noexcept { return settings.size(); }
    const juce::StringArray& getSettings() const noexcept { return settings; }
    bool saveSettings();

    int getTimingMode() const noexcept { return timingMode.load(); }
    const juce::Array<int>& getTimingTable() const noexcept { return timingTable; }

    //==============================================================================
    // Shutdown: settings file, the ten bank caches, then the ports close. True when every file
    // was written.
    bool saveAllOnExit();
    // The files of the hub written at quit: the settings file, the ten bank caches, and the
    // favourites when a favourite could not be written before. One line per file that could not be
    // written (its name and what it holds), in that order; empty when every one was written.
    juce::StringArray saveFilesForQuit();
    // The favourites file's line among those.
    static juce::String favoritesFileLine();
    // What the player is told of such lines: the text of the box titled filesNotSavedTitle, with the
    // cause when the data folder is blocked, else the folder's path.
    static constexpr const char* filesNotSavedTitle = "Not saved";
    static juce::String describeFilesNotWritten (const juce::StringArray& lines);
    void closeMidiPorts();

    //==============================================================================
    // Plain state kept for the panels and the processor.
    std::atomic<bool> keyMouseHeld{ false }; // a key of the on-screen keyboard is held down by the mouse
    std::atomic<bool> touchMode{ false };
    double sampleRate = 44100.0;
    juce::int32 blockSize = 0;
    juce::String deviceName;
    std::atomic<int> timingIndex{ 0 };
    bool aboutBoxShown = false;
    std::atomic<bool> clockSend{ false };
    bool keyboardVisible = false;
    std::atomic<bool> receiveMode{ false };
    struct RequestRecord
    {
        int kind = 0, number = 0, zone = 0;
        bool pending = false;
    } requestRecord;
    int currentPluginProgram = 0;
    int keyboardOctave = 3;
    PageId currentPage = PageIds::mixer;
    PageId previousPage = PageIds::mixer;
    // The arpeggiator the arpeggiator editor works on: context 1 = the program in the program edit
    // buffer of channel arpEditIndex, 13 = zone arpEditIndex of the setup edit buffer. The editors
    // write both before they open it. Message thread only.
    juce::uint8 arpEditContext = 1;
    juce::uint8 arpEditIndex = 0;
    // The setup the setup selector showed last (0 at start). Message thread only.
    int shownSetup = 0;
    std::array<int, 6> lastCommand{};
    std::array<int, 16> zoneAppliedProgram{};
    // An identity reply sent channel 16's level and the program sync that answers it has not come
    // yet. Message thread only.
    bool identifiedLevelAwaitsSync = false;
    std::atomic<int> playMode{ 1 };
    std::atomic<bool> scanPanelShown{ false };
    std::atomic<bool> deviceRecognised{ false };
    juce::MidiBuffer pendingMidi;
    juce::String arrangementName;

private:
    void connectRoot();
    void initialise();
    void handleDrainedMessage (const juce::uint8* data, int size);
    void handleNote (int channel, int status, int note, int velocity);
    void handleController (int channel, int controller, int value);
    void handleProgramChange (int channel, int program);
    void handlePitchWheel (int channel, int value);
    // applyProgramToZone without its check of the program last given.
    void loadProgramIntoZone (int program, int zone);
    // The channel's mixer values (chains, output switches, aux sends, pan, level) as its edit
    // buffer's common block holds them (0 for the bytes it lacks); with announce, every value that
    // changed is announced, so the mixer and the program-mode page read what the editor reads (a
    // buffer too short to hold the block then changes nothing).
    void takeChannelValuesFromEdit (int zone, bool announce);
    // The channel values a byte of the channel's program holds (the mixer's level, pan, sends and
    // output switches), after the program editor changed that byte: the parameter table takes them
    // and each that changed is announced, so every page shows what the editor sent.
    void takeChannelValuesOfByte (int zone, int recordByte);
    void storeControllerValue (int channel, int controller, int value);
    void notifyListeners();
    int clampedSlotValue (int position) const noexcept;
    void selectPort (bool isInput, int portIndex);
    int findSavedPort (bool isInput, const juce::String& name);
    void setPortName (int entry, const juce::String& name);

    struct DrainTrigger : public juce::AsyncUpdater
    {
        explicit DrainTrigger (MidiCntrState& h)
            : hub (h)
        {
        }
        void handleAsyncUpdate() override { hub.drainMidiInput(); }
        MidiCntrState& hub;
    };

    // Drains the inputs on the message thread when the host's audio thread raised its flag.
    struct HostInputPoll : public juce::Timer
    {
        explicit HostInputPoll (MidiCntrState& h)
            : hub (h)
        {
        }
        void timerCallback() override;
        MidiCntrState& hub;
    };

    // Fills the buffer with the controller messages of a position; the maker messages of the
    // program, current-multi and play-mode kinds go out here at once.
    void addParameterMessages (int position, int value, juce::MidiBuffer& buffer);

    DATA_OPER dataOper;
    VP_HolderClass vpHolder;
    // The setup last sent in a setup select (getSetupTold). Message thread only.
    int setupTold = 0;
    // getSetupInEditBuffer. Message thread only.
    int setupInEditBuffer = 0;
    std::unique_ptr<WT5Class> root;
    juce::StringArray portNames;
    juce::MemoryBlock favorites;
    // The data-folder files found at start that could not be read, each with the name it is kept
    // under when it is first written over (message thread).
    std::map<int, DamagedFile::Found> unreadCaches; // by bank type code
    juce::File favoritesKeepAs;     // none while the favourites file was read whole (or missing)
    bool favoritesHeldMore = false; // the file read held bytes after the favourites
    bool favoritesUnsaved = false;
    // The favourites file as this instance last read or wrote it, and the entries set here since
    // (a bit each): a save lays those over favourites another instance saved meanwhile.
    DamagedFile::Found favoritesSeen;
    juce::uint32 favoritesSet = 0;
    juce::StringArray favoritesNoticesTold;
    // By bank type code, the caches whose bank was read at start in part (the file held bytes after
    // its bank, or was cut short inside an object), each as it was found, with the name the file is
    // kept under when the bank is first written over it (message thread).
    std::map<int, DamagedFile::Found> cachesReadInPart;
    // Of those, the caches cut short, with the first object number missing from each bank.
    std::map<int, int> cutShortCaches;
    // True when the quit writes the cache of the type: a bank the program writes, holding something.
    bool isCacheWritten (int typeCode) const;
    // The settings and the ports file as found when they could not be read (kept aside before they are
    // first written over, while they are still that file); none while they were read (or missing).
    std::optional<DamagedFile::Found> settingsUnread, portsUnread;
    // Reads a file as readSmallFile does; one that could not be read is looked at, to be known again
    // when it is first written over.
    static juce::MemoryBlock readDataFile (const juce::File& file, std::optional<DamagedFile::Found>& unread);
    // What writing one cache did: only a bank that was written says written.
    enum class CacheWrite
    {
        written,
        leftAsItIs, // nothing to write: the bank holds nothing, or just what its file held at start
        failed
    };
    CacheWrite writeCache (int typeCode, juce::StringArray* notWritten);

    juce::CriticalSection queueLock;
    juce::Array<ShortEventWord> shortEvents;
    juce::Array<ParameterEventWord> parameterEvents;
    std::atomic<int> droppedShortEvents{ 0 };
    std::atomic<int> droppedParameterEvents{ 0 };

    void publishTimingDelays() noexcept;

    std::atomic<juce::int32> timingMode{ 0 };
    juce::Array<int> timingTable; // message thread
    static constexpr int maxTimingDelays = 7;
    std::array<std::atomic<int>, maxTimingDelays> timingDelays{}; // copies for the audio thread
    std::atomic<int> numTimingDelays{ 0 };
    std::atomic<int> currentChannel{ 1 };
    juce::StringArray settings;

    std::array<juce::uint8, 16> channelBankLsb{};
    std::array<juce::uint8, 16> channelProgram{};
    // The program each channel plays as far as this side knows: set by the program changes received
    // (message thread, at the drain) and by every program select sent (any thread that sends one),
    // so a whole atomic word.
    std::array<std::atomic<int>, 16> channelLastProgram{};
    void noteChannelProgram (int channel, int program) noexcept;

    juce::MemoryBlock drumPadSettings;
    MidiInputHandover::KeyStates keyStates;
    juce::CriticalSection hubLock;
    LastFirstListenerList<stateListener> stateListeners;

    DrainTrigger drainTrigger{ *this };
    // Raised by the audio thread (host MIDI handed over), lowered by the message thread's poll.
    std::atomic<bool> hostInputWaiting{ false };
    // Raised by a host's write of the setup position, lowered by the message thread's poll.
    std::atomic<bool> hostSetupWaiting{ false };
    HostInputPoll hostInputPoll{ *this };
    MidiInputHandover portInput;
    MidiInputHandover hostInput;

    std::unique_ptr<Spool_Mem> spool1, spool2;
    struct Look;
    struct LookDeleter
    {
        void operator() (Look*) const;
    };
    std::unique_ptr<Look, LookDeleter> look;

    // Last member: it goes first, so no input thread calls into a hub that is being taken apart.
    std::unique_ptr<MIDI_PORTS_Control> ports;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiCntrState)
};
