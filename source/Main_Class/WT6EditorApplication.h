#pragma once

#include "Main_Class/MainComp.h"
#include "look/QJ7LookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class VorpexAudioProcessor;
namespace ShellQuit
{
class QuitSignals;
}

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
        // The desktop's close request (Alt+F4 where the window manager binds it): quitAfterSaving.
        void closeButtonPressed() override;

        // Every quit comes here, the close button's as well: the files are written while the window
        // is still there, the player is told which could not be written (the box waits to be
        // answered), what came in while the box was up is written as well, and then the program
        // quits. A request while that runs does nothing.
        void quitAfterSaving();
        // What ends the program after that: the application's quit unless replaced (tests count it).
        std::function<void()> quit;

        // Quit requests by signal, from the application only (a plug-in's signals are its host's):
        // Ctrl+C in the terminal goes the way of the close button (quitAfterSaving), and the
        // system's request to end goes to endWithoutAsking. Until the window goes.
        void quitOnSignals();
        // The system ends the program (SIGTERM): the files the quit writes are written (each whole,
        // or not at all), nothing is asked, and the program ends, even while the quit's box is up
        // (what came in under the box is written too). What could not be written goes to the
        // standard error output.
        void endWithoutAsking();

        MainComp* getMainComp() const noexcept { return mainComp; }
        VorpexAudioProcessor* getProcessor() const noexcept { return processor.get(); }

    private:
        std::unique_ptr<VorpexAudioProcessor> processor;
        // Where a quit stands: asked for by none yet; its box up (the message loop runs under it, so
        // a signal may come); the program ending.
        enum class QuitPhase
        {
            none,
            boxUp,
            ending
        };
        // The files written again after the quit's box, as it ends; what could not be written goes
        // to the standard error output (the box is gone, nothing can be shown now).
        void saveAfterQuitBox (MainComp::AfterQuitBox tell);

        MainComp* mainComp = nullptr; // the content, owned by the window
        QuitPhase quitPhase = QuitPhase::none;
        std::unique_ptr<ShellQuit::QuitSignals> signals;
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
    };

private:
    QJ7LookAndFeel lookAndFeel;
    std::unique_ptr<MainWindow> mainWindow;
};
