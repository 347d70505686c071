#include "MIDI_Engine/DamagedFile.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/WT5Class.h"
#include "library/FileMan.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjProgramEditClass.h"

namespace
{
const juce::String noPort ("NONE");

// Names are stored as UTF-8. A file written as one byte per character (a name with characters
// beyond ASCII) is not valid UTF-8; its bytes are then taken as those characters.
juce::String textFromBytes (const juce::uint8* data, int size)
{
    if (size <= 0)
        return {};
    const auto* chars = reinterpret_cast<const char*> (data);
    if (juce::CharPointer_UTF8::isValidString (chars, size))
        return juce::String::fromUTF8 (chars, size);
    juce::String text;
    for (int i = 0; i < size; ++i)
        text += juce::String::charToString ((juce::juce_wchar) data[i]);
    return text;
}

// Answers come from the instrument on the ports open now: after a port change no answer to a
// request sent before it can arrive, so the edit buffers wait for none (an answer that came now
// would otherwise be taken for one of them, and dropped when an edit had outdated it).
void forgetWaitingAnswers (WT5Class& root)
{
    for (int channel = 0; channel < MidiCntrState::numProgramEdits; ++channel)
        if (auto* edit = root.getProgramEdit (channel))
            edit->forgetRequests();
    if (root.multiEdit != nullptr)
        root.multiEdit->forgetRequests();
}
} // namespace

void MidiCntrState::setPortName (int entry, const juce::String& name)
{
    while (portNames.size() <= entry)
        portNames.add (noPort);
    portNames.set (entry, name);
}

void MidiCntrState::selectInputPort (int portIndex)
{
    selectPort (true, portIndex);
}

void MidiCntrState::selectOutputPort (int portIndex)
{
    selectPort (false, portIndex);
}

void MidiCntrState::selectPort (bool isInput, int portIndex)
{
    if (ports == nullptr)
        return;
    juce::StringArray names;
    if (isInput)
        ports->getInputDeviceNames (names);
    else
        ports->getOutputDeviceNames (names);

    const int entry = isInput ? 0 : 1;
    if (portIndex == 0)
        setPortName (entry, noPort);
    else if (portIndex >= 1 && portIndex <= names.size())
        setPortName (entry, names[portIndex - 1]);

    if (isInput)
        openInputPort (portIndex);
    else
        openOutputPort (portIndex);
}

int MidiCntrState::findSavedInputPort (const juce::String& name)
{
    return findSavedPort (true, name);
}

int MidiCntrState::findSavedOutputPort (const juce::String& name)
{
    return findSavedPort (false, name);
}

int MidiCntrState::findSavedPort (bool isInput, const juce::String& name)
{
    if (ports == nullptr || name.length() <= 2)
        return 0;
    juce::StringArray names;
    if (isInput)
        ports->getInputDeviceNames (names);
    else
        ports->getOutputDeviceNames (names);
    return names.indexOf (name, false) + 1;
}

void MidiCntrState::openSavedPorts()
{
    if (ports == nullptr)
        ports = std::make_unique<MIDI_PORTS_Control> (MidiDeviceServices::getCurrent());
    loadOrSavePortsFile (0);
    openInputPort (findSavedInputPort (portNames[0]));
    openOutputPort (findSavedOutputPort (portNames[1]));
}

void MidiCntrState::loadOrSavePortsFile (int mode)
{
    if (portNames.size() < 3)
        for (int i = portNames.size(); i < 3; ++i)
            portNames.add (noPort);

    // A missing file is written at once; one that is there is read at start.
    if (mode == 0 && FileMan::getPortsFile().exists())
        readPortsFile();
    else
        writePortsFile();
}

bool MidiCntrState::writePortsFile()
{
    const auto text = portNames[0] + juce::String::charToString (0x0F) + portNames[1] +
                      juce::String::charToString (0x10) + portNames[2] + juce::String::charToString (0x11);
    const auto utf8 = text.toUTF8();
    const juce::MemoryBlock block (utf8.getAddress(), utf8.sizeInBytes() - 1);
    const auto file = FileMan::getPortsFile();
    return DamagedFile::writeKeepingFound (file, portsUnread,
                                           [&block, &file] { return replaceFileWithData (block, file); })
        .written;
}

void MidiCntrState::readPortsFile()
{
    // A file too short to name a port gives no port and is written again at once; one that could not
    // be read is first kept aside.
    const auto block = readDataFile (FileMan::getPortsFile(), portsUnread);
    const auto size = (int) block.getSize();
    if (size <= 2)
    {
        writePortsFile();
        return;
    }

    const auto* data = static_cast<const juce::uint8*> (block.getData());
    int p = -1, q = -1;
    for (int i = 0; i < size; ++i)
    {
        if (data[i] == 0x0F)
            p = i;
        else if (data[i] == 0x10)
            q = i;
    }

    // Both separators, in this order; anything else leaves the names as they are.
    if (p > 0 && q > p)
    {
        setPortName (0, textFromBytes (data, p));
        setPortName (1, textFromBytes (data + p + 1, q - p - 1));
    }
}

void MidiCntrState::openInputPort (int portIndex)
{
    closeInputPort();
    forgetWaitingAnswers (*root);
    if (ports != nullptr && portIndex >= 1)
    {
        ports->updateDeviceList (true);
        openPort (true, portIndex - 1);
    }
}

void MidiCntrState::openOutputPort (int portIndex)
{
    closeOutputPort();
    // Whatever instrument listens on the port now has not been told which setup the window shows:
    // it is selected again before anything goes into its setup edit buffer (also after a select sent
    // with no port open).
    setupTold = 0;
    forgetWaitingAnswers (*root);
    if (ports != nullptr && portIndex >= 1)
    {
        ports->updateDeviceList (false);
        openPort (false, portIndex - 1);
    }
}

void MidiCntrState::reopenPortsByName (const juce::String& inputName, const juce::String& outputName)
{
    if (ports == nullptr)
        return;
    setPortName (0, inputName);
    setPortName (1, outputName);
    openInputPort (findSavedInputPort (inputName));
    openOutputPort (findSavedOutputPort (outputName));
}

void MidiCntrState::closeInputPort()
{
    if (ports != nullptr && ports->currentInputIndex >= 0)
        ports->closeDevice (true, ports->currentInputIndex);
}

void MidiCntrState::closeOutputPort()
{
    if (ports != nullptr && ports->currentOutputIndex >= 0)
        ports->closeDevice (false, ports->currentOutputIndex);
}

void MidiCntrState::openPort (bool isInput, int deviceIndex)
{
    if (ports == nullptr)
        return;
    ports->refreshNames (isInput);
    ports->openDevice (isInput, deviceIndex, this);
}

int MidiCntrState::currentPortIndexOf (bool isInput, const juce::String& chosenName)
{
    if (chosenName == noPort)
        return 0;
    if (ports == nullptr)
        return -1;
    juce::StringArray names;
    if (isInput)
        ports->getInputDeviceNames (names);
    else
        ports->getOutputDeviceNames (names);
    const int index = names.indexOf (chosenName, false);
    return index < 0 ? -1 : index + 1;
}
