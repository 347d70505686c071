#include "Main_Class/MainComp.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"
#include "app/VorpexAudioProcessor.h"
#include "look/FeelAndLook.h"
#include "look/LookImages.h"

MainComp::MainComp (VorpexAudioProcessor& p)
    : juce::AudioProcessorEditor (p)
    , quitApplication ([] { quitDesktopApplication(); })
    , processor (p)
    , hub (p.getHub())
{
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

    // On-screen keyboard: created here, hidden, always on top, at the bottom position, with its
    // octave strip and wheels heard, once it exists.

    appBar = std::make_unique<AppBar> (&hub);
    addAndMakeVisible (*appBar);
    appBar->setBounds (0, 0, VorpexAudioProcessor::defaultEditorWidth, MidiCntrState::getAppBarHeight());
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

    setSize (VorpexAudioProcessor::defaultEditorWidth, VorpexAudioProcessor::defaultEditorHeight);
    hub.sendIdentityRequest();
    layoutReady = true;

    // Mixer: created here on the processor, hidden, heard, once it exists.

    if (startUpBoxNeeded (hub))
    {
        showAboutPanel (true, aboutWaitMs);
        if (auto* box = getAboutPanel())
            box->startUpBox = true;
    }
    hub.aboutBoxShown = true;

    refreshAll();
    setSize (1024, 798);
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

    hub.getLook().fillPanel (g, 0, 0, w, MidiCntrState::getAppBarHeight(), topBandColour, false);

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
    // Any resize closes the keyboard drawer.
    if (hub.keyboardVisible)
        setKeyboardVisible (false);
    layoutPanels();
    hub.setSetting (settingsWidthEntry, juce::String (getWidth()));
    hub.setSetting (settingsHeightEntry, juce::String (getHeight()));
}

void MainComp::layoutPanels()
{
    const int w = getWidth(), h = getHeight();
    const int top = MidiCntrState::getAppBarHeight();
    const int pageHeight = h - top - pageBottomGap;
    if (appBar != nullptr)
    {
        appBar->setBounds (0, 0, w, top);
        appBar->getCaptionStrip()->setBounds (w - 60, 4, 54, 22);
    }
    // Mixer, when shown: laid out at (0, 64, w, pageHeight) and shown again.
    // Front-panel controls, when shown: the same.
    // Algorithm and key-map selectors, when shown: at (0, 152, w, pageHeight - 88).
    // FX chain selector, when shown: again for its channel, slot kind and value at (0, 64, w, pageHeight).
    // Intonation, shift-pattern and velocity-pattern selectors, when shown: (0, 152, w, pageHeight - 88).
    // Program selector, when shown: again for its channel at (0, 152, w, pageHeight - 88).
    // Setup selector, when shown: (0, 64, w, pageHeight).
    // Organ-mode program editor and program editor, when shown: again for their channel in the panel area.
    // Song selector, when shown: (0, 152, w, pageHeight - 88).
    // Write dialog, when shown: size (w, h).
    if (auto* page = panels.find (PanelId::midiSetup); page != nullptr && panels.isShown (PanelId::midiSetup))
        page->setSize (w, pageHeight);
    if (appFoot != nullptr)
        appFoot->setBounds (0, h - footBarBottomGap, w, footBarHeight);
    // Keyboard, when visible: at its current y, full width, 460 high.
    // A layout always closes the data-entry panel.
    showIControl (false, nullptr);
    if (auto* box = panels.find (PanelId::aboutBox); box != nullptr && aboutShown)
        box->setBounds (0, 0, w, h);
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
