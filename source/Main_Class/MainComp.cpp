#include "Main_Class/MainComp.h"

#include "MIDI_Engine/HubEventWords.h"
#include "MIDI_Engine/MIDI_scan.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"
#include "app/VorpexAudioProcessor.h"
#include "look/FeelAndLook.h"
#include "look/LookImages.h"

namespace
{
AboutPanel::Scanner makeConnectionScanner (MidiCntrState* hub)
{
    auto scanner = std::make_unique<MIDI_scan> (*hub);
    auto* raw = scanner.get();
    return AboutPanel::Scanner{ std::move (scanner), raw, [raw] (int stepMs) { raw->startScan (stepMs); } };
}
} // namespace

MainComp::MainComp (VorpexAudioProcessor& p)
    : juce::AudioProcessorEditor (p)
    , quitApplication ([] { quitDesktopApplication(); })
    , processor (p)
    , hub (p.getHub())
{
    feelAndLook = std::make_unique<FeelAndLook>();
    logo = look::loadEmbeddedImage ("main_logo.png");
    bottomStrip = look::loadEmbeddedImage ("main_bottom_strip.png");
    buildChildren();
    hub.addStateListener (this);
    registered = true;
}

MainComp::~MainComp()
{
    cancelPendingUpdate();
    stopTimer();
    deleteAllPanels();
    if (registered)
        hub.removeStateListener (this);
    // The settings and the bank caches are written here, once, whoever closes the component: the
    // desktop window at quit or a plug-in host closing its editor. The MIDI ports stay with the
    // processor.
    processor.saveOnEditorClose();
}

MidiCntrState& MainComp::getHub() const noexcept
{
    return hub;
}

bool MainComp::startUpBoxNeeded (const MidiCntrState& h) noexcept
{
    // The hub keeps whether a main component already showed its start-up box in this process.
    return !h.aboutBoxShown;
}

void MainComp::buildChildren()
{
    // No bulk transfer counts as running when a new main component starts.
    hub.receiveMode = false;

    // Keyboard drawer: created here, hidden, at the bottom position, when the on-screen keyboard
    // exists.

    appBar = std::make_unique<AppBar> (&hub, feelAndLook.get());
    addAndMakeVisible (*appBar);
    appBar->setBounds (0, 0, 1028, MidiCntrState::getAppBarHeight());
    appBar->addChangeListener (this);
    appBar->getCaptionStrip()->addListener (this);
    // The close zone ends the application through the same seam as the close command.
    appBar->getCaptionStrip()->quitApplication = [this]
    {
        if (quitApplication)
            quitApplication();
    };

    appFoot = std::make_unique<AppFoot> (&hub);
    addAndMakeVisible (*appFoot);
    appFoot->addChangeListener (this);

    setSize (1028, 730);
    hub.sendIdentityRequest();
    layoutReady = true;

    // Mixer: created here, hidden, when the channel mixer exists.

    if (startUpBoxNeeded (hub))
    {
        aboutShown = true;
        aboutPanel = std::make_unique<AboutPanel> (&hub, aboutWaitMs, makeConnectionScanner);
        addChildComponent (*aboutPanel);
        aboutPanel->startUpBox = true;
        aboutPanel->setBounds (0, 0, getWidth(), getHeight());
        aboutPanel->setAlwaysOnTop (true);
        aboutPanel->addChangeListener (this);
        // The component is not on the screen yet while it is built: the box takes no keyboard focus.
        aboutPanel->enterModalState (isShowing());
    }
    hub.aboutBoxShown = true;

    refreshAll();
    setSize (1024, 798);
}

std::array<int, 4> MainComp::getPanelArea() const
{
    const int top = MidiCntrState::getAppBarHeight();
    return { 0, top, getWidth(), getHeight() - top };
}

juce::Rectangle<int> MainComp::keyboardBounds (int width, int height, int footBarY, int y, bool atFootBar,
                                               bool atBottom) noexcept
{
    if (atBottom)
        return { 0, height - keyboardHeight, width, keyboardHeight };
    if (atFootBar)
        return { 0, footBarY, width, keyboardHeight };
    return { 0, y, width, keyboardHeight };
}

void MainComp::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.fillAll (juce::Colour (backgroundColour));

    feelAndLook->fillPanel (g, 0, 0, w, MidiCntrState::getAppBarHeight(), topBandColour, false);

    if (!hub.keyboardVisible && bottomStrip.isValid())
        g.drawImage (bottomStrip, 0, h - 25, w, 20, 0, 48, 10, 20);

    const int w2 = (int) (logoWidth * 0.5), h2 = (int) (logoHeight * 0.5);
    if (logo.isValid())
        g.drawImage (logo, w - w2 - 20, 18, w2, h2, 0, 0, logo.getWidth(), logo.getHeight());
}

void MainComp::resized()
{
    if (!layoutReady)
        return;
    // Any resize closes the keyboard drawer (once the keyboard exists).
    hub.keyboardVisible = false;
    layoutPanels();
    hub.setSetting (settingsWidthEntry, juce::String (getWidth()));
    hub.setSetting (settingsHeightEntry, juce::String (getHeight()));
}

void MainComp::layoutPanels()
{
    const int w = getWidth(), h = getHeight();
    if (appBar != nullptr)
    {
        appBar->setBounds (0, 0, w, MidiCntrState::getAppBarHeight());
        appBar->getCaptionStrip()->setBounds (w - 60, 4, 54, 22);
    }
    // Mixer at (0, 64, w, h - 84) when shown, once it exists; the other pages follow with their
    // own panels.
    if (appFoot != nullptr)
        appFoot->setBounds (0, h - footBarBottomGap, w, footBarHeight);
    if (aboutShown && aboutPanel != nullptr)
        aboutPanel->setBounds (0, 0, w, h);
}

void MainComp::onAppFootEvent (int command)
{
    // The drawer opens and closes the on-screen keyboard; without it nothing opens, but a release
    // still settles the flag so that the foot bar strip is painted.
    if (hub.keyboardVisible)
        return;
    if (command == AppFoot::releaseCommand)
    {
        hub.keyboardVisible = false;
        repaint();
    }
}

void MainComp::setWindow (juce::DocumentWindow* window)
{
    desktopWindow = window;
    ownShellWindow.reset();
    shellWindow = nullptr;
    if (window != nullptr)
    {
        ownShellWindow = std::make_unique<DesktopShellWindow> (*window);
        shellWindow = ownShellWindow.get();
    }
}
