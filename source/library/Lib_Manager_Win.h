#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VorpexAudioProcessor;
class Lib_Manager_Comp;

// The library manager's own top-level window: no title bar and nothing drawn or laid out by the
// window itself; its content covers it, and the opener sets the bounds of both.
class Lib_Manager_Win : public juce::DocumentWindow
{
public:
    explicit Lib_Manager_Win (VorpexAudioProcessor* processor);
    ~Lib_Manager_Win() override;

    Lib_Manager_Comp& getManager() const noexcept { return *manager; }

    void paint (juce::Graphics&) override {}
    void resized() override {}
    // The window system's close request (Alt+F4, the window manager's close) does what DONE does.
    void closeButtonPressed() override;

private:
    Lib_Manager_Comp* manager = nullptr; // the content, owned by the window

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lib_Manager_Win)
};
