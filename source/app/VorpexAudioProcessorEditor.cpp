#include "app/VorpexAudioProcessorEditor.h"

#include "Main_Class/MainComp.h"
#include "app/VorpexAudioProcessor.h"

namespace
{
VorpexAudioProcessorEditor::MainComponentFactory& mainComponentFactory()
{
    static VorpexAudioProcessorEditor::MainComponentFactory factory = [] (VorpexAudioProcessor& p)
    { return std::unique_ptr<juce::Component> (std::make_unique<MainComp> (p)); };
    return factory;
}

struct PlaceholderContent : public juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff10181e));
        g.setColour (juce::Colour (0xffd9d9d9));
        g.setFont (juce::Font ("Arial", 20.0f, juce::Font::bold));
        g.drawText ("QJ 7 Controller", getLocalBounds(), juce::Justification::centred);
    }
};
} // namespace

void VorpexAudioProcessorEditor::setMainComponentFactory (MainComponentFactory factory)
{
    mainComponentFactory() = std::move (factory);
}

VorpexAudioProcessorEditor::VorpexAudioProcessorEditor (VorpexAudioProcessor& p)
    : juce::AudioProcessorEditor (p)
    , owner (p)
{
    if (mainComponentFactory() != nullptr)
        mainComp = mainComponentFactory() (p);
    if (mainComp == nullptr)
        mainComp = std::make_unique<PlaceholderContent>();
    addAndMakeVisible (*mainComp);
    mainComp->setBounds (0, 0, 10, 10);

    corner = std::make_unique<juce::ResizableCornerComponent> (this, &constrainer);
    addAndMakeVisible (*corner);

    constrainer.setSizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    setSize (owner.getEditorWidth(), owner.getEditorHeight());
}

VorpexAudioProcessorEditor::~VorpexAudioProcessorEditor()
{
    // The main component saves the settings and the caches as it goes; the MIDI ports stay open
    // for the processor, which goes on working in the host.
    mainComp.reset();
    corner.reset();
}

void VorpexAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void VorpexAudioProcessorEditor::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (mainComp != nullptr)
        mainComp->setBounds (0, 0, w, h);
    if (corner != nullptr)
        corner->setBounds (w - 16, h - 16, 16, 16);
    owner.setEditorSize (w, h);
}
