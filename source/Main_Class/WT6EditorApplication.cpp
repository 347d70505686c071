#include "Main_Class/WT6EditorApplication.h"

#include "app/VorpexAudioProcessor.h"

WT6EditorApplication::WT6EditorApplication() = default;

WT6EditorApplication::~WT6EditorApplication() = default;

const juce::String WT6EditorApplication::getApplicationName()
{
    return "QJ 7 Controller";
}

const juce::String WT6EditorApplication::getApplicationVersion()
{
    return "1.0.2";
}

bool WT6EditorApplication::moreThanOneInstanceAllowed()
{
    return true;
}

void WT6EditorApplication::initialise (const juce::String&)
{
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    juce::Typeface::clearTypefaceCache();
    mainWindow = std::make_unique<MainWindow> (getApplicationName());
}

void WT6EditorApplication::shutdown()
{
    mainWindow.reset();
}

void WT6EditorApplication::anotherInstanceStarted (const juce::String&) {}

void WT6EditorApplication::systemRequestedQuit()
{
    quit();
}

WT6EditorApplication::MainWindow::MainWindow (const juce::String& name)
    : DocumentWindow (
          name,
          juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
          0, true)
{
    processor = std::make_unique<VorpexAudioProcessor>();

    auto* content = new juce::Component();
    content->setSize (1024, 768);
    setContentOwned (content, false);

    setUsingNativeTitleBar (false);
    setTitleBarHeight (0);
    setResizable (true, false);
    setVisible (true);
    setBounds (0, 0, 1024, 768);
    setVisible (true);
}

WT6EditorApplication::MainWindow::~MainWindow()
{
    clearContentComponent();
    processor.reset();
}

void WT6EditorApplication::MainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}
