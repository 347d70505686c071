#pragma once

#include "look/QJ7LookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VorpexAudioProcessor;
class MainComp;

// The desktop application: one borderless, resizable main window.
class WT6EditorApplication : public juce::JUCEApplication
{
public:
    WT6EditorApplication();
    ~WT6EditorApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    void systemRequestedQuit() override;

    class MainWindow : public juce::DocumentWindow
    {
    public:
        explicit MainWindow (const juce::String& name);
        ~MainWindow() override;
        void closeButtonPressed() override;

        MainComp* getMainComp() const noexcept { return mainComp; }
        VorpexAudioProcessor* getProcessor() const noexcept { return processor.get(); }

    private:
        std::unique_ptr<VorpexAudioProcessor> processor;
        MainComp* mainComp = nullptr; // the content, owned by the window
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
    };

private:
    QJ7LookAndFeel lookAndFeel;
    std::unique_ptr<MainWindow> mainWindow;
};
