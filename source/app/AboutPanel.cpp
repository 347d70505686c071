/*
 * Draws the about box and runs the start-up wait as a one-shot timer. When the timer fires, the
 * hub's deviceRecognised flag decides between a change message and the scanner, whose own end
 * message comes back through changeListenerCallback and is passed on as the box's. The box doesn't
 * close itself at any of these points: it reports, and its listener is expected to call close.
 * showScanPanel keeps the hub's scanPanelShown flag in step with each request to show or hide.
 */
#include "app/AboutPanel.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/LookImages.h"

namespace
{
const char* const credits[] = { "QJ 7 Controller - editor, librarian and remote control for the QJ 7.",
                                "Design and programming: the QJ 7 Controller team.",
                                "Built with the JUCE framework." };
}

AboutPanel::AboutPanel (MidiCntrState* h, int waitMs, ScannerFactory scannerFactory)
    : hub (h)
    , makeScanner (std::move (scannerFactory))
{
    picture = look::loadEmbeddedImage ("about_picture.pixels");
    setOpaque (true);

    versionLabel = std::make_unique<juce::Label> ("version", versionText);
    versionLabel->setFont (juce::Font ("Arial", 15.0f, juce::Font::plain));
    versionLabel->setJustificationType (juce::Justification::centredLeft);
    versionLabel->setEditable (false, false, false);
    versionLabel->setColour (juce::Label::textColourId, juce::Colour (versionColour));
    addAndMakeVisible (*versionLabel);
    versionLabel->setBounds (50, 32, 150, 24);

    linkButton = std::make_unique<juce::HyperlinkButton> (linkText, juce::URL (webPage));
    linkButton->setTooltip (linkText);
    linkButton->setColour (juce::HyperlinkButton::textColourId, juce::Colour (linkColour));
    linkButton->setFont (juce::Font ("Arial", 20.0f, juce::Font::bold | juce::Font::underlined), false,
                         juce::Justification::centredLeft);
    addAndMakeVisible (*linkButton);
    linkButton->setBounds (50, 50, 150, 30);

    if (waitMs > 0)
        startWait (waitMs);
}

AboutPanel::~AboutPanel()
{
    stopTimer();
    if (scanner.panel != nullptr)
        showScanPanel (false);
}

void AboutPanel::startWait (int ms)
{
    waitRunning = true;
    startTimer (ms);
}

void AboutPanel::endWaitNow()
{
    if (waitRunning)
        timerCallback();
}

void AboutPanel::timerCallback()
{
    // The timer repeats by nature, so it is stopped here to make the wait end once; endWaitNow
    // tests the cleared flag and then does nothing.
    waitRunning = false;
    stopTimer();
    if (hub != nullptr && hub->deviceRecognised.load())
        sendChangeMessage();
    else
        showScanPanel (true);
}

void AboutPanel::showScanPanel (bool show)
{
    if (hub != nullptr)
        hub->scanPanelShown = show;
    if (show)
    {
        if (scanner.panel != nullptr || !makeScanner)
            return;
        scanner = makeScanner (hub);
        if (scanner.panel == nullptr)
        {
            scanner = {};
            return;
        }
        // Added hidden: the scanner shows its panel when it has something to say.
        addChildComponent (*scanner.panel);
        // The listener is added before the scan starts, so that the end of even a very short scan
        // is heard.
        if (scanner.endOfScan != nullptr)
            scanner.endOfScan->addChangeListener (this);
        if (scanner.start)
            scanner.start (scanStepMs);
    }
    else
        removeScanner();
}

void AboutPanel::removeScanner()
{
    if (scanner.panel == nullptr)
        return;
    // endOfScan is a plain pointer that may point into the panel itself, so it must be used before
    // the scanner is reset.
    if (scanner.endOfScan != nullptr)
        scanner.endOfScan->removeChangeListener (this);
    scanner.panel->setVisible (false);
    removeChildComponent (scanner.panel.get());
    scanner = {};
}

// The hub's flag is tested as well as the panel, because showScanPanel (true) sets it even when no
// factory was given or the factory made nothing.
void AboutPanel::close()
{
    if (waitRunning)
    {
        stopTimer();
        waitRunning = false;
    }
    // A scan ended by closing the box is over too: the hub must not go on believing it runs.
    if (scanner.panel != nullptr || (hub != nullptr && hub->scanPanelShown.load()))
        showScanPanel (false);
    setVisible (false);
    if (isCurrentlyModal (false))
        exitModalState (0);
}

void AboutPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Only the current scanner counts, and only while the hub still has the scan marked as shown;
    // a message from anything else is dropped.
    if (hub == nullptr || !hub->scanPanelShown.load() || source == nullptr || source != scanner.endOfScan)
        return;
    showScanPanel (false);
    sendChangeMessage();
}

void AboutPanel::mouseDown (const juce::MouseEvent&)
{
    // A click ends a scan in progress along with the box.
    if (scanner.panel != nullptr)
        showScanPanel (false);
    sendChangeMessage();
}

void AboutPanel::resized()
{
    // Label and link keep their places on the picture: in a box 1200 wide the picture starts at
    // 88, so both start at 138. In a box narrower than the picture the offset is negative.
    const int x0 = pictureX (getWidth());
    linkButton->setBounds (x0 + 50, 50, 150, 30);
    versionLabel->setBounds (x0 + 50, 32, 150, 24);
}

void AboutPanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    const int x0 = pictureX (getWidth());
    if (picture.isValid())
        g.drawImage (picture, x0, 0, pictureWidth, pictureHeight, 0, 0, picture.getWidth(),
                     picture.getHeight());
    g.setColour (juce::Colour (creditsColour));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    int baseLine = firstCreditsBaseLine (getHeight());
    for (const auto* line : credits)
    {
        g.drawSingleLineText (line, x0 + 570, baseLine);
        baseLine += creditsLineStep;
    }
}

int AboutPanel::firstCreditsBaseLine (int boxHeight) noexcept
{
    const int lines = (int) std::size (credits);
    // The last line must stay clear of the bottom margin. With three lines, a box 730 high gives
    // 730 - 6 - 32 = 692; at 768 the sum is 730, so the fixed 720 wins.
    return juce::jmin (creditsBaseLine, boxHeight - creditsBottomMargin - (lines - 1) * creditsLineStep);
}
