#include "Main_Class/WT6EditorApplication.h"

#include "Main_Class/MainComp.h"
#include "app/NoticeBox.h"
#include "app/ShellQuit.h"
#include "app/VorpexAudioProcessor.h"

#include <iostream>
#include <utility>

WT6EditorApplication::WT6EditorApplication() = default;

WT6EditorApplication::~WT6EditorApplication() = default;

const juce::String WT6EditorApplication::getApplicationName()
{
    return "QJ 7 Controller";
}

const juce::String WT6EditorApplication::getApplicationVersion()
{
    return JUCE_APPLICATION_VERSION_STRING;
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
    mainWindow->quitOnSignals();
}

void WT6EditorApplication::shutdown()
{
    mainWindow.reset();
}

void WT6EditorApplication::anotherInstanceStarted (const juce::String&) {}

void WT6EditorApplication::systemRequestedQuit()
{
    if (mainWindow != nullptr)
        mainWindow->quitAfterSaving();
    else
        quit();
}

WT6EditorApplication::MainWindow::MainWindow (const juce::String& name)
    : DocumentWindow (
          name,
          juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
          0, true)
    , quit ([] { ShellQuit::quitIfStandaloneApp(); })
{
    // The processor (with the hub, the settings, banks and ports) comes first, then the main
    // component on it.
    processor = std::make_unique<VorpexAudioProcessor>();

    mainComp = new MainComp (*processor);
    setContentOwned (mainComp, false);
    mainComp->setWindow (this);
    // The close button quits the way the desktop's close request does.
    mainComp->quitApplication = [this] { quitAfterSaving(); };

    setUsingNativeTitleBar (false);
    setTitleBarHeight (0);
    setResizable (true, false);
    // The size comes before the window is first shown: a window manager answering the map of a
    // window that is still being sized may keep the size it had then.
    setBounds (0, 0, 1024, 768);
    setVisible (true);
}

WT6EditorApplication::MainWindow::~MainWindow()
{
    // The main component goes first (it saves the settings and caches once); the processor after
    // it closes the MIDI ports.
    mainComp = nullptr;
    clearContentComponent();
    processor.reset();
    // The signals stay caught until all that is written: a SIGTERM meanwhile waits in the pipe
    // instead of ending the program halfway through the files.
    signals.reset();
}

void WT6EditorApplication::MainWindow::closeButtonPressed()
{
    quitAfterSaving();
}

void WT6EditorApplication::MainWindow::quitAfterSaving()
{
    if (quitPhase != QuitPhase::none)
        return;
    quitPhase = QuitPhase::ending;
    // Titled after what it tells: a write still in flight alone is no file left unsaved.
    // The program ends only once the player has answered the box; a box taken away unanswered comes
    // up again. When the message loop has stopped first, the program is ending already.
    if (const auto told = mainComp->saveBeforeQuit(); !told.empty())
    {
        quitPhase = QuitPhase::boxUp;
        const bool answered = NoticeBox::showAndWait (told);
        // The system's end under the box has written the files and ended the program.
        if (std::exchange (quitPhase, QuitPhase::ending) != QuitPhase::boxUp)
            return;
        saveAfterQuitBox (MainComp::AfterQuitBox::onlyWhatTheBoxDidNotName);
        if (!answered)
            return;
    }
    if (quit)
        quit();
}

void WT6EditorApplication::MainWindow::saveAfterQuitBox (MainComp::AfterQuitBox tell)
{
    if (const auto told = NoticeBox::asOneNotice (mainComp->saveAfterQuitBox (tell)); told.text.isNotEmpty())
        std::cerr << told.title << "\n" << told.text << std::endl;
}

void WT6EditorApplication::MainWindow::quitOnSignals()
{
    signals = std::make_unique<ShellQuit::QuitSignals> ([this] { quitAfterSaving(); },
                                                        [this] { endWithoutAsking(); });
}

void WT6EditorApplication::MainWindow::endWithoutAsking()
{
    switch (std::exchange (quitPhase, QuitPhase::ending))
    {
        case QuitPhase::none:
            // No box: nothing may wait for an answer now. The terminal still hears what was lost.
            if (const auto told = NoticeBox::asOneNotice (mainComp->saveBeforeQuit()); told.text.isNotEmpty())
                std::cerr << told.title << "\n" << told.text << std::endl;
            break;
        case QuitPhase::boxUp:
            // The quit has written the files; its box goes with the program. Every file is written
            // again (what came in under it, what the folder would not take then), and the terminal
            // hears of each that still could not be.
            saveAfterQuitBox (MainComp::AfterQuitBox::everyFileNotWritten);
            break;
        case QuitPhase::ending:
            break;
    }
    if (quit)
        quit();
}
