#pragma once

#include "MIDI_Engine/stateListener.h"
#include "app/MIDI_SetupListener.h"
#include "app/PrgSelListener.h"
#include "app/ShellWindowCommands.h"
#include "app/StpSelListener.h"
#include "app/iPrgSelListener.h"
#include "app/winToolListener.h"
#include "widgets/gvtbutListener.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

class VorpexAudioProcessor;
class MidiCntrState;
class AppBar;
class AppFoot;
class AboutPanel;
class FeelAndLook;

// The one component in which the whole user interface lives: the top bar, the foot bar, the
// keyboard drawer and every top-level panel. It is the content of the desktop main window and the
// child of the plug-in editor; all instrument state stays in the processor's hub.
//
// Still to come in this component: the channel mixer (created hidden after the layout flag and laid
// out over the panel area when shown) and the on-screen keyboard drawer (created hidden at the
// bottom position, moved by the foot bar's drag commands). Their places are marked in the code.
class MainComp : public juce::AudioProcessorEditor,
                 public juce::ChangeListener,
                 public gvtbutListener,
                 public juce::ChangeBroadcaster,
                 public stateListener,
                 public MIDI_SetupListener,
                 public winToolListener,
                 public iPrgSelListener,
                 public PrgSelListener,
                 public StpSelListener,
                 public juce::Timer,
                 public juce::AsyncUpdater
{
public:
    static constexpr juce::uint32 backgroundColour = 0xff191919;
    static constexpr juce::uint32 topBandColour = 0xff10181e;
    static constexpr int logoWidth = 500, logoHeight = 72;
    static constexpr int footBarHeight = 20;
    static constexpr int footBarBottomGap = 24; // the foot bar's top is this far above the bottom
    static constexpr int pageBottomGap = 20;
    static constexpr int selectorOffset = 88;
    static constexpr int keyboardHeight = 460;
    static constexpr int aboutWaitMs = 1000;
    static constexpr int settingsWidthEntry = 6, settingsHeightEntry = 7;

    // Builds everything and registers with the hub. A scanner factory may stand in for the
    // connection scanner of the start-up about box (tests); by default the real one is used.
    explicit MainComp (VorpexAudioProcessor& processor);
    ~MainComp() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Places every shown child.
    void layoutPanels();
    // (0, 64, width, height - 64)
    std::array<int, 4> getPanelArea() const;
    // Where the keyboard drawer goes: 460 high, as wide as the component.
    static juce::Rectangle<int> keyboardBounds (int width, int height, int footBarY, int y, bool atFootBar,
                                                bool atBottom) noexcept;

    // The keyboard drawer's handle: commands 124 press, 125 drag, 126 release of the foot bar.
    void onAppFootEvent (int command);

    // The desktop window (null inside a plug-in host). The window commands go through the seam.
    void setWindow (juce::DocumentWindow* desktopWindow);
    void setShellWindow (ShellWindow* window) noexcept { shellWindow = window; }
    ShellWindow* getShellWindow() const noexcept { return shellWindow; }
    // How the close command ends the application (the desktop application only, by default).
    std::function<void()> quitApplication;

    AppBar* getAppBar() const noexcept { return appBar.get(); }
    AppFoot* getAppFoot() const noexcept { return appFoot.get(); }
    AboutPanel* getAboutPanel() const noexcept { return aboutPanel.get(); }
    bool isAboutShown() const noexcept { return aboutShown; }
    bool isLayoutReady() const noexcept { return layoutReady; }
    MidiCntrState& getHub() const noexcept;

    // Closes and deletes the about box.
    void closeAboutPanel();
    // Brings every child up to the hub's state.
    void refreshAll();

    // The interface callbacks.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void buttonClicked (GvtBut* source, int id) override;
    void callback() override;                        // the hub's announcement
    void callback (int command) override;            // window commands
    void callback (int code, int index) override;    // MIDI set-up page
    void callback (juce::uint64 eventWord) override; // program and setup selectors
    void timerCallback() override;
    void handleAsyncUpdate() override;

    // Whether the start-up about box is created for the next main component of this process
    // (only the first main component on a hub shows it).
    static bool startUpBoxNeeded (const MidiCntrState& hub) noexcept;

private:
    void buildChildren();
    void deleteAllPanels();

    VorpexAudioProcessor& processor;
    MidiCntrState& hub;
    juce::DocumentWindow* desktopWindow = nullptr;
    std::unique_ptr<ShellWindow> ownShellWindow;
    ShellWindow* shellWindow = nullptr;

    std::unique_ptr<FeelAndLook> feelAndLook;
    std::unique_ptr<AppBar> appBar;
    std::unique_ptr<AppFoot> appFoot;
    std::unique_ptr<AboutPanel> aboutPanel;

    int pendingParameterPosition = 0;
    juce::Image logo, bottomStrip;
    bool layoutReady = false;
    bool aboutShown = false;
    bool registered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComp)
};
