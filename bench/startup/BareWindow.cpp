// The yardstick of the start-up benchmark: the least a JUCE application does to put a window of
// the program's size on screen. One borderless 1024 x 768 window, drawn the way the program's main
// window is made (no native title bar, no title bar), painting a fill and a line of text.
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class Content : public juce::Component
{
public:
    Content() { setOpaque (true); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff202328));
        g.setColour (juce::Colours::white);
        g.setFont (20.0f);
        g.drawText ("A bare JUCE window", getLocalBounds(), juce::Justification::centred, false);
    }
};

class Window : public juce::DocumentWindow
{
public:
    Window()
        : DocumentWindow ("Bare window", juce::Colours::black, 0, true)
    {
        setUsingNativeTitleBar (false);
        setTitleBarHeight (0);
        setContentOwned (new Content(), false);
        setBounds (0, 0, 1024, 768);
        setVisible (true);
    }

    void closeButtonPressed() override { juce::JUCEApplication::quit(); }
};

class BareWindowApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Bare window"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void initialise (const juce::String&) override { window = std::make_unique<Window>(); }
    void shutdown() override { window.reset(); }

private:
    std::unique_ptr<Window> window;
};
} // namespace

START_JUCE_APPLICATION (BareWindowApplication)
