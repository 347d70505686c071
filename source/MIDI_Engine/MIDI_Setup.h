#pragma once

#include "MIDI_Engine/MIDI_SetupListener.h"
#include "widgets/GvtBut.h"
#include "widgets/LastFirstListenerList.h"
#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The page on which the player chooses the MIDI input and output port. It shows the chosen names,
// each with a lamp that is lit while the port is open, opens a pop-up list of the device names
// (beginning with "NONE") when a name box is clicked, and has the buttons OK and RECEIVE DATA
// (POLL and TRANSMIT DATA exist but are not shown). The page acts on nothing itself: every choice
// and click goes to its listeners as a code and a value; the owner applies them and writes the
// selections and lamps back.
//
// Message thread only.
class MIDI_Setup : public juce::Component, public gvtbutListener, public juce::ChangeListener
{
public:
    enum Code
    {
        pollCode = 201,
        okCode = 203,
        inputMenuCode = 300,
        thirdMenuCode = 301, // the third list, which the page does not offer
        outputMenuCode = 302,
        receiveCode = 2012,
        transmitCode = 2013
    };

    static constexpr juce::uint32 pageShade = 0x66000000;
    static constexpr juce::uint32 panelFill = 0xdd15222a;
    static constexpr juce::uint32 panelOutline = 0xdd457089;
    static constexpr juce::uint32 captionColour = 0xfff3f3f3;
    static constexpr juce::uint32 nameBoxFill = 0xff282626;
    static constexpr juce::uint32 nameBoxFrame = 0xfffbffff;
    static constexpr juce::uint32 lampOn = 0xffff0000;
    static constexpr juce::uint32 lampOff = 0xff432d24;
    static constexpr int inputRowY = 220;
    static constexpr int outputRowY = 310;
    static constexpr int rowX = 234, rowWidth = 550, rowHeight = 40;

    MIDI_Setup();
    ~MIDI_Setup() override;

    void addListener (MIDI_SetupListener* listener);
    // Calls every listener, the last added first.
    void notifyListeners (int code, int value);

    // Both lists begin with "NONE", followed by the device names.
    void setPortLists (const juce::StringArray& inputs, const juce::StringArray& outputs);
    // Places the children, sets the page's bounds and shows it.
    void setLayout (int x, int y, int w, int h);

    // The name box of the input or output row, with its one-pixel frame; paint, the click test and
    // the tests read it.
    static juce::Rectangle<int> portRowBounds (bool isInput) noexcept
    {
        return { rowX, isInput ? inputRowY : outputRowY, rowWidth, rowHeight };
    }
    // The menu a click at (mx, my) opens: inputMenuCode, outputMenuCode or 0 for none. A row answers
    // inside its box, its left and top frame lines excluded.
    static int menuCodeAt (int mx, int my);
    // The pop-up list of one port list: item id i + 1 for entry i.
    static juce::PopupMenu buildPortMenu (const juce::StringArray& list);
    // Shows the port menu of the code (nothing for a list with only "NONE"); the choice arrives
    // later in portMenuChosen.
    void showPortMenu (int code);
    // The menu's answer: item id r > 0 selects entry r - 1 and reports (code, r - 1); 0 (dismissed)
    // reports nothing.
    void portMenuChosen (int code, int result);

    // The text a row shows: the selected entry of its list, or "NONE" for a selection outside the
    // list (the owner's index can be older than a refreshed list).
    juce::String getShownName (bool isInput) const;

    const juce::StringArray& getInputList() const noexcept { return inputList; }
    const juce::StringArray& getOutputList() const noexcept { return outputList; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    GvtBut& getOkButton() noexcept { return *okButton; }
    GvtBut& getPollButton() noexcept { return *pollButton; }
    GvtBut& getReceiveButton() noexcept { return *receiveButton; }
    GvtBut& getTransmitButton() noexcept { return *transmitButton; }

    void mouseDown (const juce::MouseEvent& e) override;
    void buttonClicked (GvtBut* source, int id) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    void paint (juce::Graphics& g) override;

    // Written by the owner (and the selections by a menu choice).
    bool inputOpen = false;
    bool thirdOpen = false;
    bool outputOpen = false;
    juce::int32 inputSelection = 0;
    juce::int32 thirdSelection = 0;
    juce::int32 outputSelection = 0;

    // Shows a menu and later calls back with the chosen item id (0 for none). Replaceable, so
    // tests need no window; when empty the menu is shown asynchronously at the mouse.
    std::function<void (const juce::PopupMenu& menu, std::function<void (int)> chosen)> menuShower;

private:
    void paintPortRow (juce::Graphics& g, juce::Rectangle<int> row, const juce::String& name, bool open);

    LastFirstListenerList<MIDI_SetupListener> listeners;
    juce::Label titleLabel;
    juce::StringArray inputList{ "NONE" };
    juce::StringArray outputList{ "NONE" };
    std::unique_ptr<GvtBut> okButton, pollButton, receiveButton, transmitButton;
    juce::LookAndFeel_V4 menuLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_Setup)
};
