#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

class MidiCntrState;

// The connection scanner: looks for the instrument on every pair of MIDI ports when it has not
// answered the identity request. It opens each input in turn and, for each input, each output,
// sends the identity request after every change and gives the instrument one interval to answer.
// It stops at the first pair that answered, leaves those ports open and writes them to the ports
// file, so the next start opens them without a scan. It shows nothing while it scans: only when no
// pair answered does it open the ports chosen before the scan again and show a "NOT CONNECTED!"
// panel; a click on the panel ends it.
// Either end is reported with a change message. A scanner deleted while it scans ends the scan the
// same way, without the message.
//
// An answer carries nothing that ties it to its request, and on a busy machine the answer to one
// output can arrive after the scan has moved on to the next. So when more than one output was
// asked on the input that heard the answer, or the output open now is not the one asked, the scan
// asks again on each of those outputs in turn, the newest first, gives each up to confirmWaitMs,
// and keeps the first that answers its own request; when none does, it goes on where it was.
//
// Port indexes are those of the hub's port choice: 0 "NONE", k the k-th device name; the index one
// past the last device closes that direction and opens nothing.
//
// Message thread only (timer and mouse). The hub's device-recognised flag is atomic.
class MIDI_scan : public juce::Component, public juce::ChangeBroadcaster, public juce::Timer
{
public:
    static constexpr int panelX = 214;
    static constexpr int panelYBelowBar = 15;
    static constexpr int panelWidth = 600;
    static constexpr int panelHeight = 100;

    static constexpr juce::uint32 panelFill = 0xee15222a;
    static constexpr juce::uint32 panelOutline = 0xddffffff;
    static constexpr juce::uint32 linkTextColour = 0xcc8ed3ff;

    // How long an output asked again to confirm an answer is given to answer.
    static constexpr int confirmWaitMs = 2000;

    explicit MIDI_scan (MidiCntrState& hub);
    ~MIDI_scan() override;

    // Prepares a scan over the devices the system reports now and takes its first step. An
    // interval below 1 ms is taken as 1 ms (a timer of 0 ms would never run).
    void startScan (int intervalMs);
    // One step: the next input (with outStep reset) or the next output, then the timer is restarted
    // and the identity request goes out. The input step past the last input ends the scan instead.
    void scanStep (bool isInput, int inIndex, int outIndex);
    void nextStep();
    // One interval is over: the scan ends when the instrument answered, else the next step follows.
    void timerCallback() override;
    void showChecklist();
    void showNotConnected();
    void finishScan();

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // The checklist of instrument settings, one line per switch that is set (none is set anywhere).
    static juce::StringArray checklistLines (bool controllerSendReceive, bool parameterSendNrpn,
                                             bool parameterReceiveAll, bool outSelect);

    bool isScanning() const noexcept { return scanning; }
    bool isNotConnected() const noexcept { return notConnected; }
    bool isConfirming() const noexcept { return confirming; }
    bool isNextInput() const noexcept { return nextIsInput; }
    int getInStep() const noexcept { return inStep; }
    int getOutStep() const noexcept { return outStep; }
    int getInCount() const noexcept { return inCount; }
    int getOutCount() const noexcept { return outCount; }
    int getInterval() const noexcept { return interval; }
    juce::Rectangle<int> getStoredBounds() const { return { storedX, storedY, storedW, storedH }; }
    const juce::StringArray& getMessageLines() const noexcept { return messageLines; }
    const juce::HyperlinkButton& getHostSettingsLink() const noexcept { return hostSettingsLink; }

private:
    void applyStoredBounds();
    // Brings the panel to the front (always on top) and shows it; it is hidden until then.
    void showPanel();
    void reopenPortsChosenBefore();
    // Ends a scan still running: keeps the pair that answered, else opens the ports chosen before.
    void settlePorts();

    // The port index of the output open now (0: none).
    int openOutputIndex() const;
    void noteAskedOutput();
    bool answerIsFromThisPair() const;
    void startConfirming();
    void confirmNextOutput();

    MidiCntrState& hub;
    juce::int32 interval = 200;
    bool nextIsInput = true;
    bool notConnected = false;
    bool scanning = false;
    std::array<bool, 4> checklistSwitches{};
    juce::StringArray messageLines;
    juce::StringArray inputNames, outputNames;
    juce::String inputBefore, outputBefore;
    juce::int32 inStep = 0, outStep = 0;
    juce::int32 inCount = 0, outCount = 0;
    // The outputs (port indexes) asked since the current input was opened, in the order asked;
    // while confirming, those still to be asked again, the newest first.
    std::vector<int> askedOutputs, outputsToConfirm;
    bool confirming = false;
    int confirmTicksLeft = 0;
    juce::int32 storedX = 0, storedY = 0, storedW = 0, storedH = 0;
    juce::HyperlinkButton hostSettingsLink;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_scan)
};
