#include "app/VorpexAudioProcessorEditor.h"

#include "Main_Class/MainComp.h"
#include "app/VorpexAudioProcessor.h"
#include "look/QJ7LookAndFeel.h"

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

// The framework finds every font's typeface through the default look, so besides being the
// editor's own look, the project's look is the default while an editor is open, unless the program
// already has a look of the project as its default (the desktop application). The plug-in's framework
// code is its own, so this changes nothing for the host or other plug-ins.
struct VorpexAudioProcessorEditor::ProjectLook
{
    ProjectLook()
        : previousDefault (&juce::LookAndFeel::getDefaultLookAndFeel())
        , madeDefault (dynamic_cast<QJ7LookAndFeel*> (previousDefault.get()) == nullptr)
    {
        if (madeDefault)
            setDefault (&look);
    }

    ~ProjectLook()
    {
        // The look the process had before comes back, if it still exists.
        if (madeDefault && &juce::LookAndFeel::getDefaultLookAndFeel() == &look)
            setDefault (previousDefault.get());
    }

    static void setDefault (juce::LookAndFeel* newDefault)
    {
        juce::LookAndFeel::setDefaultLookAndFeel (newDefault);
        // Faces found through the previous default are not used again.
        juce::Typeface::clearTypefaceCache();
    }

    QJ7LookAndFeel look;
    juce::WeakReference<juce::LookAndFeel> previousDefault;
    const bool madeDefault;
};

void VorpexAudioProcessorEditor::setMainComponentFactory (MainComponentFactory factory)
{
    mainComponentFactory() = std::move (factory);
}

VorpexAudioProcessorEditor::VorpexAudioProcessorEditor (VorpexAudioProcessor& p)
    : juce::AudioProcessorEditor (p)
    , owner (p)
{
    setLookAndFeel (&projectLook->look);
    tooltipWindow.setLookAndFeel (&projectLook->look);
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
    tooltipWindow.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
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
