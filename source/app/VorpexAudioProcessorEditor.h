#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class VorpexAudioProcessor;

// The plug-in's window: the main component over the whole editor, a resizing corner, size limits
// 452 x 150 to 1233 x 1092, and a tooltip window. It opens at the size the processor kept and
// writes its size back on every resize. The editor and everything in it draw with the project's look
// (QJ7LookAndFeel), as the desktop application does, whatever look the host's process has.
class VorpexAudioProcessorEditor : public juce::AudioProcessorEditor, public juce::ChangeListener
{
public:
    static constexpr int minimumWidth = 452;
    static constexpr int minimumHeight = 150;
    static constexpr int maximumWidth = 1233;
    static constexpr int maximumHeight = 1092;

    // Makes the editor's main component for a processor; by default the system's main component.
    // A factory that makes nothing leaves a plain placeholder.
    using MainComponentFactory = std::function<std::unique_ptr<juce::Component> (VorpexAudioProcessor&)>;
    static void setMainComponentFactory (MainComponentFactory factory);

    explicit VorpexAudioProcessorEditor (VorpexAudioProcessor& processor);
    ~VorpexAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

    juce::Component* getMainComponent() const noexcept { return mainComp.get(); }
    const juce::ComponentBoundsConstrainer& getConstrainer() const noexcept { return constrainer; }

private:
    // One look for every open editor; built first and let go of last.
    struct ProjectLook;
    juce::SharedResourcePointer<ProjectLook> projectLook;

    VorpexAudioProcessor& owner;
    juce::ComponentBoundsConstrainer constrainer;
    juce::TooltipWindow tooltipWindow{ nullptr, 700 };
    std::unique_ptr<juce::Component> mainComp;
    std::unique_ptr<juce::ResizableCornerComponent> corner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorpexAudioProcessorEditor)
};
