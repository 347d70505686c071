#include "app/VorpexAudioProcessor.h"

#include "Main_Class/MainComp.h"
#include "app/NoticeBox.h"
#include "app/VorpexAudioProcessorEditor.h"
#include "instrument/WT5Class.h"
#include "library/FileMan.h"
#include "library/LibClass.h"
#include "library/Plugin_File.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <utility>

const char* const VorpexAudioProcessor::programStateWord = "QJ7___PluginSettings";
const char* const VorpexAudioProcessor::bankStateWord = "QJ7___Plugin_Bank";
const char* const VorpexAudioProcessor::stateVersionWord = "Version100";

namespace
{
constexpr int programNumberFormat = 2102;
// Display formats from here on name objects of a bank.
constexpr int firstObjectNameFormat = 2001;
constexpr int playModePosition = DATA_OPER::playModePosition;
constexpr int setupPosition = DATA_OPER::currentMultiPosition;
constexpr int setupMode = 2; // the play mode in which an arrangement selects its setup

bool startsWith (const void* data, int size, const char* word)
{
    const auto length = (int) std::strlen (word);
    return data != nullptr && size >= length && std::memcmp (data, word, (size_t) length) == 0;
}

// One position of the parameter table as the host sees it. Its identifier is "p" and the position
// in four digits, which every plug-in format can carry unchanged.
class HostParameter final : public juce::AudioProcessorParameterWithID
{
public:
    HostParameter (VorpexAudioProcessor& p, int position, float defaultValue)
        : juce::AudioProcessorParameterWithID (
              juce::ParameterID ("p" + juce::String (position).paddedLeft ('0', 4), 1), {})
        , owner (p)
        , index (position)
        , defaultNormalised (defaultValue)
    {
    }

    float getValue() const override { return owner.getParameter (index); }
    void setValue (float newValue) override { owner.setParameter (index, newValue); }
    float getDefaultValue() const override { return defaultNormalised; }
    juce::String getName (int maximumLength) const override
    {
        return owner.getParameterName (index).substring (0, juce::jmax (0, maximumLength));
    }
    juce::String getLabel() const override { return {}; }
    juce::String getText (float normalisedValue, int maximumLength) const override
    {
        return owner.getValueText (index, owner.toParameterValue (index, normalisedValue))
            .substring (0, juce::jmax (0, maximumLength));
    }
    float getValueForText (const juce::String& text) const override
    {
        return owner.toNormalisedValue (index, text.getIntValue());
    }
    int getNumSteps() const override { return owner.getNumValues (index); }

private:
    VorpexAudioProcessor& owner;
    const int index;
    const float defaultNormalised;
};

juce::Array<int> copyValues (const DATA_OPER& table)
{
    juce::Array<int> values;
    values.resize (DATA_OPER::numPositions);
    for (int p = 0; p < DATA_OPER::numPositions; ++p)
        values.set (p, table.getValue (p));
    return values;
}
} // namespace

VorpexAudioProcessor::VorpexAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , hub (std::make_unique<MidiCntrState>())
{
    clockBuffer.ensureSize (4096);
    hub->hostMessageHandler = [this] (const juce::uint8* data, int size) { handleHostBytes (data, size); };

    // The panels' parameter entry goes through the hub's program path, FX chain choice and sender.
    auto* h = hub.get();
    parameterPaths.setProgramParameter = [h] (int position, int program, bool send, bool notify)
    { h->setProgramParameter (position, program, send, notify); };
    parameterPaths.setZoneFxChain = [h] (int value, int kind, int zone)
    { h->setZoneFxChain (value, kind, zone); };
    parameterPaths.sendParameter = [h] (int position, int value) { h->sendParameter (position, value); };

    {
        const DATA_OPER initialTable;
        for (int position = 0; position < numParameters; ++position)
            addParameter (new HostParameter (*this, position,
                                             toNormalisedValue (position, initialTable.getValue (position))));
    }
    hostTexts = makeHostValueTexts();
    setLatencySamples (0);

    // The bank always holds 64 records; the default bank file replaces those it holds whole.
    bank.loadFactoryDefaults();
    loadBankStateFile (getDefaultBankFile());
}

VorpexAudioProcessor::~VorpexAudioProcessor()
{
    // A library or preset bank an editor's close left behind, which no editor told since, and the
    // settings, caches and favourites that close could not write: written once more; what still cannot be
    // written, what the write has to say and what that close could not tell go to the standard error output,
    // as no window of the program is left to tell them. (The program's quit tells of its own files itself.)
    if (filesLeftUntold || !untoldNotices.empty() || hubFilesLeftUnwritten)
    {
        NoticeBox::Gathering told;
        if (filesLeftUntold)
        {
            LibClass::writeLibraryLeftBehind (*this);
            Plugin_File::writeBankLeftBehind (*this);
        }
        // The settings, bank caches and favourites the last close could not write, as the quit
        // writes them.
        const auto notWritten = hubFilesLeftUnwritten ? hub->saveFilesForQuit() : juce::StringArray();
        for (auto& notice : told.takeNotices())
            untoldNotices.push_back (std::move (notice));
        if (const auto notice = MainComp::describeUnsaved (notWritten, untoldNotices);
            notice.text.isNotEmpty())
            std::cerr << notice.title << "\n" << notice.text << std::endl;
    }
    hostTexts.reset();
    hub->hostMessageHandler = nullptr;
    hub.reset(); // the MIDI ports close here
}

juce::File VorpexAudioProcessor::getDefaultBankFile()
{
    return FileMan::getDataFile ("preset bank.qj7_arrbank");
}

//==============================================================================
const juce::String VorpexAudioProcessor::getName() const
{
    return "Tamberon Vorpex";
}

int VorpexAudioProcessor::timingIndexForRate (double sampleRate) noexcept
{
    struct Row
    {
        double rate;
        int index;
    };
    static constexpr Row rows[] = {
        { 48000.0, 1 }, { 88200.0, 2 }, { 96000.0, 3 }, { 176400.0, 4 }, { 192000.0, 5 }
    };
    for (const auto& row : rows)
        if (sampleRate == row.rate)
            return row.index;
    return 0;
}

void VorpexAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    setLatencySamples (0);
    {
        const juce::ScopedLock sl (midiLock);
        // A rate that is not one keeps the last one, and its code with it.
        if (sampleRate > 0.0 && std::isfinite (sampleRate))
        {
            hub->sampleRate = sampleRate;
            hub->timingIndex = timingIndexForRate (sampleRate);
        }
        if (samplesPerBlock > 0)
            hub->blockSize = samplesPerBlock;
    }
    hub->clearKeyStatesOnPrepare();
}

void VorpexAudioProcessor::releaseResources()
{
    hub->clearKeyStatesOnRelease();
}

bool VorpexAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();
    const auto in = layouts.getMainInputChannelSet();
    const bool outOk = out == juce::AudioChannelSet::stereo() || out == juce::AudioChannelSet::mono() ||
                       out == juce::AudioChannelSet::disabled();
    const bool inOk = in == juce::AudioChannelSet::disabled() || in == out;
    return outOk && inOk;
}

void VorpexAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    {
        const juce::ScopedLock sl (midiLock);
        auto& handover = hub->getHostInput();
        for (const auto metadata : midi)
            handover.handleIncomingBytes (metadata.data, metadata.numBytes);
        midi.clear();
    }

    const int numSamples = buffer.getNumSamples();
    runMidiClock (numSamples);
    for (int channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        if (channel < buffer.getNumChannels())
            buffer.clear (channel, 0, numSamples);
}

void VorpexAudioProcessor::runMidiClock (int numSamples)
{
    if (numSamples <= 0)
        return;
    auto* head = getPlayHead();
    if (head == nullptr)
        return;
    const auto position = head->getPosition();
    if (!position.hasValue())
        return;

    const juce::ScopedLock sl (midiLock);
    auto* ports = hub->getPortControl();
    if (ports == nullptr || !ports->isOutputOpen())
        return;
    midiClock.enabled = hub->clockSend.load();
    midiClock.process (*position, &clockBuffer, numSamples, hub->sampleRate);
    if (!clockBuffer.isEmpty())
    {
        // With clock sending on, the hub's timing delay for the host's rate comes first. Either way
        // the messages keep their places within the block, counted in samples at the hub's rate,
        // and reach the sending thread without a lock.
        const int delayMs = midiClock.enabled ? hub->getTimingDelay (hub->timingIndex.load()) : 0;
        ports->sendDelayedFromAudioThread (clockBuffer, delayMs, hub->sampleRate);
        clockBuffer.clear();
    }
}

double VorpexAudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
}

bool VorpexAudioProcessor::acceptsMidi() const
{
    return true;
}

bool VorpexAudioProcessor::producesMidi() const
{
    return true;
}

juce::AudioProcessorEditor* VorpexAudioProcessor::createEditor()
{
    return new VorpexAudioProcessorEditor (*this);
}

bool VorpexAudioProcessor::hasEditor() const
{
    return true;
}

//==============================================================================
void VorpexAudioProcessor::handleHostBytes (const juce::uint8* data, int size)
{
    if (data == nullptr || size <= 0 || data[0] < 0x80 || data[0] >= 0xF0)
        return;
    handleHostMidiMessage (juce::MidiMessage (data, size));
}

void VorpexAudioProcessor::handleHostMidiMessage (const juce::MidiMessage& message)
{
    const int channel = message.getChannel() - 1;
    if (channel < 0 || channel > 15)
        return;

    if (message.isController())
    {
        const int controller = message.getControllerNumber();
        const int value = message.getControllerValue();
        if (controller == 1)
        {
            hub->queueShortEvent (ShortEventCode::controller, channel, 1, value);
        }
        else if (controller != 0)
        {
            hub->queueControllerEvent (channel, controller, value);
            if (controller == 123)
                for (int note = 0; note < 128; ++note)
                    hub->queueShortEvent (ShortEventCode::noteOff, channel, note, 0);
        }
        return;
    }

    // The key states were brought up to date when the message was handed over.
    if (message.isNoteOn())
        hub->queueShortEvent (ShortEventCode::noteOn, channel, message.getNoteNumber(),
                              message.getVelocity());
    else if (message.isNoteOff())
        hub->queueShortEvent (ShortEventCode::noteOff, channel, message.getNoteNumber(), 0);
    else if (message.isPitchWheel())
        hub->queueShortEvent (ShortEventCode::pitchWheel, channel, 0, message.getPitchWheelValue() & 0x3FFF);
    else if (message.isProgramChange())
        hub->queueProgramChangeEvent (channel, message.getProgramChangeNumber() & 0x7F);
}

//==============================================================================
int VorpexAudioProcessor::getNumPrograms()
{
    return numPrograms;
}

int VorpexAudioProcessor::getCurrentProgram()
{
    return currentArrangement.load();
}

void VorpexAudioProcessor::setCurrentProgram (int index)
{
    if (index < 0 || index >= numPrograms)
        return;
    currentArrangement = index;
    applyRecordValues (bank.getRecord (index));
    runOnMessageThread ([this] { applyArrangement(); });
}

const juce::String VorpexAudioProcessor::getProgramName (int index)
{
    if (index < 0 || index >= numPrograms)
        return {};
    // The record fills its name with blanks; a host shows the name without them.
    return bank.getRecordName (index).trimEnd();
}

void VorpexAudioProcessor::changeProgramName (int index, const juce::String& newName)
{
    if (index < 0 || index >= numPrograms)
        return;
    bank.renameRecord (index, newName);
    currentArrangement = index;
}

//==============================================================================
void VorpexAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    destData.append (bankStateWord, std::strlen (bankStateWord));
    destData.append (stateVersionWord, std::strlen (stateVersionWord));
    const auto records = bank.getAllRecords();
    destData.append (records.getData(), records.getSize());
}

juce::Array<int> VorpexAudioProcessor::getParameterValues() const
{
    return copyValues (hub->getParameterTable());
}

void VorpexAudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
    const int slot = currentArrangement.load();
    juce::MemoryBlock record;
    bank.buildRecordFromState (record, copyValues (hub->getParameterTable()), bank.getRecordName (slot),
                               slot);
    destData.append (programStateWord, std::strlen (programStateWord));
    destData.append (stateVersionWord, std::strlen (stateVersionWord));
    destData.append (record.getData(), record.getSize());
}

void VorpexAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (restoreBankState (data, sizeInBytes))
        bankRestoredByHost = true;
}

bool VorpexAudioProcessor::restoreBankState (const void* data, int sizeInBytes)
{
    if (!startsWith (data, sizeInBytes, bankStateWord) || sizeInBytes <= bankStateHeaderSize)
        return false;
    return bank.replaceRecords (static_cast<const char*> (data) + bankStateHeaderSize,
                                (size_t) (sizeInBytes - bankStateHeaderSize)) > 0;
}

bool VorpexAudioProcessor::isProgramState (const void* data, int sizeInBytes) noexcept
{
    return startsWith (data, sizeInBytes, programStateWord) && sizeInBytes >= programStateSize;
}

void VorpexAudioProcessor::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    if (!isProgramState (data, sizeInBytes))
        return;
    applyRecordValues (juce::MemoryBlock (static_cast<const char*> (data) + programStateHeaderSize,
                                          ArrangementRecord::size));
    runOnMessageThread ([this] { applyArrangement(); });
}

bool VorpexAudioProcessor::loadBankStateFile (const juce::File& file)
{
    // A bank state block, or a little more; anything much larger is not read into memory.
    if (!file.existsAsFile() || file.getSize() > (juce::int64) bankStateSize * 4)
        return false;
    juce::MemoryBlock content;
    if (!file.loadFileAsData (content))
        return false;
    const int size = (int) content.getSize();
    if (!startsWith (content.getData(), size, bankStateWord) ||
        size < bankStateHeaderSize + ArrangementRecord::size)
        return false;
    restoreBankState (content.getData(), size);
    return true;
}

//==============================================================================
int VorpexAudioProcessor::getNumParameters()
{
    return numParameters;
}

const juce::String VorpexAudioProcessor::getParameterName (int index)
{
    return DATA_OPER::isValidPosition (index) ? hub->getParameterName (index) : juce::String();
}

float VorpexAudioProcessor::getParameter (int index)
{
    if (!DATA_OPER::isValidPosition (index))
        return 0.0f;
    return toNormalisedValue (index, hub->getParameterValue (index));
}

float VorpexAudioProcessor::toNormalisedValue (int index, int value) const
{
    const auto& table = hub->getParameterTable();
    const int minimum = table.getMinimum (index);
    const int maximum = table.getMaximum (index);
    if (maximum <= minimum)
        return 0.0f;
    const float x = (float) (value - minimum) / (float) (maximum - minimum);
    return juce::jlimit (0.0f, 1.0f, x);
}

int VorpexAudioProcessor::toParameterValue (int index, float normalised) const
{
    const auto& table = hub->getParameterTable();
    const int minimum = table.getMinimum (index);
    const int maximum = table.getMaximum (index);
    const float x = std::isnan (normalised) ? 0.0f : juce::jlimit (0.0f, 1.0f, normalised);
    return juce::roundToInt (x * (float) (maximum - minimum)) + minimum;
}

int VorpexAudioProcessor::getNumValues (int index) const
{
    const auto& table = hub->getParameterTable();
    return juce::jmax (2, table.getMaximum (index) - table.getMinimum (index) + 1);
}

const juce::String VorpexAudioProcessor::getParameterText (int index)
{
    if (!DATA_OPER::isValidPosition (index))
        return {};
    return getValueText (index, hub->getParameterValue (index));
}

juce::String VorpexAudioProcessor::getValueText (int index, int value) const
{
    if (!DATA_OPER::isValidPosition (index))
        return {};
    const auto& table = hub->getParameterTable();
    const int format = table.getDisplayFormat (index);
    if (format == programNumberFormat && index > 0)
        value += 128 * table.getValue (index - 1);
    // A host thread never reads the banks, which the message thread may be changing.
    if (hostTexts != nullptr && hostTexts->keeps (format) &&
        !juce::MessageManager::existsAndIsCurrentThread())
        return hostTexts->getText (format, value);
    return hub->getParameterValueText (index, value);
}

std::unique_ptr<HostValueTexts> VorpexAudioProcessor::makeHostValueTexts()
{
    // Every display format of the table that names bank objects, over the values its positions take
    // (a program number counts its bank position before it, as the text does).
    const auto& table = hub->getParameterTable();
    std::vector<HostValueTexts::Range> ranges;
    for (int p = 0; p < numParameters; ++p)
    {
        const int format = table.getDisplayFormat (p);
        if (format < firstObjectNameFormat)
            continue;
        int low = table.getMinimum (p), high = table.getMaximum (p);
        if (format == programNumberFormat && p > 0)
        {
            low += 128 * table.getMinimum (p - 1);
            high += 128 * table.getMaximum (p - 1);
        }
        auto r = std::find_if (ranges.begin(), ranges.end(),
                               [format] (const auto& x) { return x.textId == format; });
        if (r == ranges.end())
            ranges.push_back ({ format, low, high });
        else
            *r = { format, juce::jmin (r->minimum, low), juce::jmax (r->maximum, high) };
    }

    auto* h = hub.get();
    // The root's banks: any store, load or receive changes a revision.
    std::vector<int> bankTypes;
    for (int type = 1; type < 256; ++type)
        if (WT5Class::getMaxId (type) > 0)
            bankTypes.push_back (type);
    auto revision = [h, bankTypes]
    {
        juce::uint64 combined = 17;
        for (auto type : bankTypes)
            if (const auto* core = h->getBankCore (type))
                combined = combined * 1000003u + (juce::uint64) (juce::pointer_sized_uint) core +
                           (juce::uint64) (juce::uint32) core->getRevision();
        return (juce::int64) combined;
    };
    auto text = [h] (int textId, int value) {
        return h->rootLinks.getValueText != nullptr ? h->rootLinks.getValueText (textId, value)
                                                    : juce::String();
    };
    return std::make_unique<HostValueTexts> (std::move (ranges), std::move (text), std::move (revision));
}

void VorpexAudioProcessor::setParameter (int index, float newValue)
{
    if (!DATA_OPER::isValidPosition (index) || std::isnan (newValue))
        return;
    hub->storeParameterValue (index, toParameterValue (index, newValue));
    // The setup changed under the window and the setup edit buffer: the message thread takes it as
    // a setup selected elsewhere. The host may call from its audio thread, which only raises a flag.
    if (index == setupPosition)
        hub->noteHostSetupWrite();
}

const juce::String VorpexAudioProcessor::getInputChannelName (int channelIndex) const
{
    return juce::String (channelIndex + 1);
}

const juce::String VorpexAudioProcessor::getOutputChannelName (int channelIndex) const
{
    return juce::String (channelIndex + 1);
}

bool VorpexAudioProcessor::isInputChannelStereoPair (int) const
{
    return true;
}

bool VorpexAudioProcessor::isOutputChannelStereoPair (int) const
{
    return true;
}

bool VorpexAudioProcessor::silenceInProducesSilenceOut() const
{
    return false;
}

//==============================================================================
void VorpexAudioProcessor::setParameterFromUi (int position, int value, bool send, bool, bool notifyUi)
{
    applyParameter (position, value, send, notifyUi);
}

void VorpexAudioProcessor::applyParameter (int position, int value, bool send, bool notify)
{
    auto& table = hub->getParameterTable();
    if (!DATA_OPER::isValidPosition (position))
        return;

    const auto kind = table.getKind (position);
    if (kind == ParamKind::ZoneProgram)
    {
        if (parameterPaths.setProgramParameter != nullptr)
            parameterPaths.setProgramParameter (position, value, send, notify);
        return;
    }

    if ((kind == ParamKind::FxChainInsert || kind == ParamKind::FxChainAux1 ||
         kind == ParamKind::FxChainAux2) &&
        parameterPaths.setZoneFxChain != nullptr)
        parameterPaths.setZoneFxChain (value, table.getKindCode (position), table.getZone (position));

    hub->storeParameterValue (position, value);
    if (send && parameterPaths.sendParameter != nullptr)
        parameterPaths.sendParameter (position, value);
    if (notify)
        hub->queueParameterEvent (parameterChangedEvent, position, value);
}

void VorpexAudioProcessor::setMode (int mode)
{
    hub->playMode = mode;
    setParameterFromUi (playModePosition, mode, true, false, true);
}

void VorpexAudioProcessor::applyArrangement()
{
    if (hub->getParameterValue (playModePosition) == 0)
        hub->storeParameterValue (playModePosition, 1);

    const int mode = hub->getParameterValue (playModePosition);
    if (mode == 1)
    {
        setMode (1);
    }
    else if (mode == setupMode)
    {
        setMode (setupMode);
        // The select makes the instrument load the setup as stored, and so does the setup edit
        // buffer, with or without a window to show it (an edit not written goes, as with the
        // channels' programs below).
        const int setup = hub->getParameterValue (setupPosition);
        applyParameter (setupPosition, setup, true, true);
        hub->loadMultiFromBank (setup);
    }

    for (int zone = 0; zone < 16; ++zone)
    {
        // Every channel is selected, one already on its program too: the instrument loads that
        // program as stored, and so does the channel's buffer (an edit not written goes, as with the
        // setup shown).
        const int position = DATA_OPER::channelParamPosition (zone, DATA_OPER::zoneProgramParam);
        hub->reloadProgramOnNextApply (zone);
        applyParameter (position, hub->getParameterValue (position), true, true);
    }

    hub->postShortEvent (makeShortEventWord (ShortEventCode::refreshAll, 0, 0, 0));
}

void VorpexAudioProcessor::applyRecordValues (const juce::MemoryBlock& record)
{
    juce::Array<int> values = copyValues (hub->getParameterTable());
    if (!bank.applyRecord (record, values))
        return;
    // Only an arrangement kept in setup mode selects its setup (applyArrangement). One kept in program
    // mode leaves the setup as it is: the table keeps the setup the window shows and the instrument
    // was told, so setup mode opens on that setup with its edit.
    if (values[playModePosition] != setupMode)
        values.set (setupPosition, hub->getParameterValue (setupPosition));
    for (const auto& f : ArrangementRecord::fields)
        hub->storeParameterValue (f.position, values[f.position]);
}

void VorpexAudioProcessor::runOnMessageThread (std::function<void()> step)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        step();
        return;
    }
    juce::WeakReference<VorpexAudioProcessor> self (this);
    juce::MessageManager::callAsync (
        [self, step = std::move (step)]
        {
            if (self.get() != nullptr)
                step();
        });
}

//==============================================================================
void VorpexAudioProcessor::setEditorSize (int width, int height) noexcept
{
    editorWidth = width;
    editorHeight = height;
}

bool VorpexAudioProcessor::saveOnEditorClose()
{
    const bool settingsSaved = hub->saveSettings();
    const bool cachesSaved = hub->saveObjectCaches();
    // A favourite an earlier save could not write is written here, as the program's quit writes it:
    // the host may end the processor next.
    const bool favoritesSaved = !hub->hasUnsavedFavorites() || hub->saveFavorites();
    hubFilesLeftUnwritten = !(settingsSaved && cachesSaved && favoritesSaved);
    return !hubFilesLeftUnwritten;
}

void VorpexAudioProcessor::tellFavoritesLeftBehind()
{
    if (hub->hasUnsavedFavorites())
        NoticeBox::show (MidiCntrState::filesNotSavedTitle,
                         MidiCntrState::describeFilesNotWritten ({ MidiCntrState::favoritesFileLine() }));
}

void VorpexAudioProcessor::keepWritesNotBack (WritesNotBack writes)
{
    if (!writes.slots.empty())
        writesNotBack.push_back (std::move (writes));
}

std::vector<VorpexAudioProcessor::WritesNotBack> VorpexAudioProcessor::takeWritesNotBack()
{
    return std::exchange (writesNotBack, {});
}
