#include "MIDI_Engine/MIDI_scan.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "MIDI_Folder/MIDI_PORTS_IO.h"
#include "widgets/PagePlacement.h"

#include <algorithm>

namespace
{
const char* const checklistTexts[] = { "- MIDI Controller Send/Receive = ON", "- Parameter send = NRPN",
                                       "- Parameter Receive = ALL", "- MIDI Out select = OUT." };

juce::String chosenName (const juce::StringArray& names, int entry)
{
    const auto name = names[entry];
    return name.isEmpty() ? juce::String ("NONE") : name;
}
} // namespace

MIDI_scan::MIDI_scan (MidiCntrState& h)
    : hub (h)
    , hostSettingsLink ("Host settings", juce::URL())
{
    hostSettingsLink.setColour (juce::HyperlinkButton::textColourId, juce::Colour (linkTextColour));
    hostSettingsLink.setBounds (350, 10, 150, 24);
    addChildComponent (hostSettingsLink);
}

MIDI_scan::~MIDI_scan()
{
    // A scan cut short with its owner (the start-up box clicked or closed) leaves the ports as a
    // click on the panel does: never the pair it happened to be trying.
    stopTimer();
    settlePorts();
}

void MIDI_scan::startScan (int intervalMs)
{
    storedX = panelX;
    storedY = MidiCntrState::getAppBarHeight() + panelYBelowBar;
    storedW = panelWidth;
    storedH = panelHeight;

    juce::StringArray inputs, outputs;
    if (auto* ports = hub.getPortControl())
    {
        ports->getInputDeviceNames (inputs);
        ports->getOutputDeviceNames (outputs);
    }
    hub.deviceRecognised = false;

    inputNames = inputs;
    outputNames = outputs;
    inCount = inputNames.size();
    outCount = outputNames.size();

    // What the player chose: opened again when no pair answers.
    inputBefore = chosenName (hub.getPortNames(), 0);
    outputBefore = chosenName (hub.getPortNames(), 1);

    interval = juce::jmax (1, intervalMs);
    inStep = 0;
    outStep = 0;
    askedOutputs.clear();
    outputsToConfirm.clear();
    confirming = false;
    scanning = true;
    scanStep (true, 0, 0);
}

void MIDI_scan::scanStep (bool isInput, int inIndex, int outIndex)
{
    nextIsInput = isInput;
    if (isInput)
    {
        inStep = inIndex + 1;
        if (inIndex < inCount + 1)
        {
            hub.selectInputPort (inStep);
            askedOutputs.clear();
            outStep = 0;
            nextIsInput = false;
        }
        else
        {
            // Every input has been tried: the scan is over.
            if (hub.deviceRecognised)
            {
                finishScan();
            }
            else
            {
                reopenPortsChosenBefore();
                scanning = false;
                // Only now, with every pair tried, is the instrument known to be missing: a panel
                // shown earlier would say so while the scan may still find it.
                notConnected = true;
                applyStoredBounds();
                showNotConnected();
            }
            return;
        }
    }
    else
    {
        outStep = outIndex + 1;
        if (outIndex < outCount + 1)
            hub.selectOutputPort (outStep);
        else
            nextIsInput = true; // the pass over the outputs is over; the next step takes the next input
    }

    noteAskedOutput();
    startTimer (interval);
    hub.sendIdentityRequest();
}

void MIDI_scan::nextStep()
{
    scanStep (nextIsInput, inStep, outStep);
}

void MIDI_scan::timerCallback()
{
    stopTimer();
    if (confirming)
    {
        if (hub.deviceRecognised)
        {
            confirming = false;
            showChecklist();
        }
        else if (--confirmTicksLeft > 0)
            startTimer (interval);
        else
            confirmNextOutput();
        return;
    }
    if (hub.deviceRecognised)
    {
        if (answerIsFromThisPair())
            showChecklist();
        else
            startConfirming();
        return;
    }
    nextStep();
}

int MIDI_scan::openOutputIndex() const
{
    auto* ports = hub.getPortControl();
    if (ports == nullptr || !ports->isOutputOpen() || ports->currentOutputIndex < 0)
        return 0;
    return ports->currentOutputIndex + 1;
}

void MIDI_scan::noteAskedOutput()
{
    const int open = openOutputIndex();
    if (open > 0 && std::find (askedOutputs.begin(), askedOutputs.end(), open) == askedOutputs.end())
        askedOutputs.push_back (open);
}

bool MIDI_scan::answerIsFromThisPair() const
{
    // Only one output was asked on this input and it is still the one open: the answer is its.
    return askedOutputs.size() == 1 && askedOutputs.front() == openOutputIndex();
}

void MIDI_scan::startConfirming()
{
    outputsToConfirm.assign (askedOutputs.rbegin(), askedOutputs.rend());
    confirming = true;
    confirmNextOutput();
}

void MIDI_scan::confirmNextOutput()
{
    if (outputsToConfirm.empty())
    {
        // None answered again: the answer was not for this input's outputs. The scan goes on from
        // the output its last step had opened.
        confirming = false;
        hub.deviceRecognised = false;
        if (outStep >= 1 && openOutputIndex() != juce::jmin (outStep, outCount + 1))
            hub.selectOutputPort (juce::jmin (outStep, outCount + 1));
        nextStep();
        return;
    }
    const int output = outputsToConfirm.front();
    outputsToConfirm.erase (outputsToConfirm.begin());
    if (openOutputIndex() != output)
        hub.selectOutputPort (output);
    confirmTicksLeft = juce::jmax (1, confirmWaitMs / interval);
    startTimer (interval);
    hub.sendIdentityRequest();
}

juce::StringArray MIDI_scan::checklistLines (bool controllerSendReceive, bool parameterSendNrpn,
                                             bool parameterReceiveAll, bool outSelect)
{
    juce::StringArray lines;
    if (controllerSendReceive)
        lines.add (checklistTexts[0]);
    if (parameterSendNrpn)
        lines.add (checklistTexts[1]);
    if (parameterReceiveAll)
        lines.add (checklistTexts[2]);
    if (outSelect && !lines.isEmpty())
        lines.add (checklistTexts[3]);
    return lines;
}

void MIDI_scan::showChecklist()
{
    checklistSwitches.fill (false);
    messageLines = checklistLines (checklistSwitches[0], checklistSwitches[1], checklistSwitches[2],
                                   checklistSwitches[3]);
    if (messageLines.isEmpty())
    {
        finishScan();
        return;
    }
    storedH = 50 + 20 * messageLines.size();
    applyStoredBounds();
    showPanel();
}

void MIDI_scan::showNotConnected()
{
    showPanel();
}

void MIDI_scan::showPanel()
{
    pageplacement::bringToFront (*this);
    setVisible (true);
}

void MIDI_scan::finishScan()
{
    stopTimer();
    settlePorts();
    sendChangeMessage();
}

void MIDI_scan::settlePorts()
{
    confirming = false;
    if (scanning)
    {
        // The pair that answered is kept in the ports file, so the next start opens it without a
        // scan; a scan that found nothing goes back to the ports chosen before and writes nothing.
        if (hub.deviceRecognised)
            hub.loadOrSavePortsFile (1);
        else
            reopenPortsChosenBefore();
    }
    scanning = false;
}

void MIDI_scan::reopenPortsChosenBefore()
{
    hub.reopenPortsByName (inputBefore, outputBefore);
}

void MIDI_scan::applyStoredBounds()
{
    setBounds (storedX, storedY, storedW, storedH);
}

void MIDI_scan::mouseDown (const juce::MouseEvent&)
{
    finishScan();
}

void MIDI_scan::paint (juce::Graphics& g)
{
    if (!notConnected && messageLines.isEmpty())
        return;

    const auto frame = juce::Rectangle<float> (1.0f, 1.0f, (float) (storedW - 2), (float) (storedH - 2));
    g.setColour (juce::Colour (panelFill));
    g.fillRoundedRectangle (frame, 10.0f);
    g.setColour (juce::Colour (panelOutline));
    g.drawRoundedRectangle (frame, 10.0f, 3.0f);

    g.setColour (juce::Colours::white);
    if (notConnected)
    {
        g.setFont (juce::Font ("Arial", 17.0f, juce::Font::bold));
        g.drawSingleLineText ("NOT CONNECTED!", 10, 30);
        g.setFont (juce::Font ("Arial", 15.0f, juce::Font::plain));
        g.drawSingleLineText ("- Check USB/MIDI cables.", 30, 55);
        return;
    }
    g.setFont (juce::Font ("Arial", 15.0f, juce::Font::plain));
    for (int i = 0; i < messageLines.size(); ++i)
        g.drawSingleLineText (messageLines[i], 120, 50 + 20 * i);
}
