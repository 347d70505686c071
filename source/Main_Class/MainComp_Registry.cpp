#include "Main_Class/MainComp.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"

void MainComp::deleteAllPanels()
{
    // Mixer and keyboard drawer go first here once they exist.
    if (aboutPanel != nullptr)
    {
        aboutPanel->removeChangeListener (this);
        aboutPanel->close();
        aboutPanel.reset();
    }
    aboutShown = false;
    appBar.reset();
    appFoot.reset();
}

void MainComp::closeAboutPanel()
{
    if (aboutPanel == nullptr)
        return;
    aboutPanel->removeChangeListener (this);
    aboutPanel->close();
    aboutPanel.reset();
    aboutShown = false;
    // The program page that follows the start-up box opens here once the program selector exists.
}
