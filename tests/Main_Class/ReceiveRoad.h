#pragma once

// The player's road to a receive, for the window fixtures whose tests receive: MIDI, RECEIVE DATA,
// the type's button, the range, START; the dialog goes by itself at the end, then EXIT.

#include "Main_Class/WindowTestSupport.h"

#include "MIDI_Engine/MIDI_Setup.h"
#include "app/AppBar.h"
#include "instrument/ProgBar.h"
#include "instrument/RecTrn.h"

template <typename WindowFixture> class WithReceiveRoad : public WindowFixture
{
protected:
    // The transfer chooser's buttons.
    static constexpr int chooserExit = 0, chooserPrograms = 2, chooserMulti = 3, chooserFxChains = 4;

    void receive (int typeButton, int from, int to)
    {
        auto& main = this->main();
        this->click (*main.getAppBar()->getTab (AppBar::midiTab));
        ASSERT_NE (main.getMidiSetup(), nullptr);
        this->click (main.getMidiSetup()->getReceiveButton());
        auto* chooser = main.getRecTrn();
        ASSERT_NE (chooser, nullptr);
        this->click (chooser->getButton (typeButton));
        auto* dialog = chooser->getTransferDialog();
        ASSERT_NE (dialog, nullptr);
        dialog->getFromField().setText (juce::String (from));
        dialog->getToField().setText (juce::String (to));
        this->click (dialog->getStartButton());
        ASSERT_TRUE (testutil::pumpUntil ([chooser] { return chooser->getTransferDialog() == nullptr; }));
        this->settle();
        this->click (chooser->getButton (chooserExit));
        ASSERT_TRUE (testutil::pumpUntil ([&main] { return main.getRecTrn() == nullptr; }));
        this->settle();
    }
};
