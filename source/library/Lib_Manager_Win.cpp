/*
 * Hosts the library manager's content in a borderless black window and passes each close request
 * to that content, closing nothing itself.
 */
#include "library/Lib_Manager_Win.h"

#include "library/Lib_Manager_Comp.h"

Lib_Manager_Win::Lib_Manager_Win (VorpexAudioProcessor* processor)
    : juce::DocumentWindow ({}, juce::Colour (0xff000000), 0, true)
{
    setTitleBarHeight (0);
    manager = new Lib_Manager_Comp (processor);
    setContentOwned (manager, true);
    manager->window = this;
}

Lib_Manager_Win::~Lib_Manager_Win()
{
    // The content goes first: its panes write their files.
    clearContentComponent();
    // The clear deleted the content, so the pointer would dangle.
    manager = nullptr;
}

void Lib_Manager_Win::closeButtonPressed()
{
    manager->askToClose();
}
