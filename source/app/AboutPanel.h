#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class MidiCntrState;

// The about box: the product picture over the whole main component, the version line and a link to
// the product's web page. At start-up it also waits for the instrument: when the wait ends and the
// instrument has answered, the box reports (change message) and the main component closes it;
// otherwise it runs the connection scanner, hidden until it shows itself ("NOT CONNECTED!" once
// every pair was tried without an answer), which reports when its scan ends. A click anywhere on
// the box reports at once.
class AboutPanel : public juce::Component,
                   public juce::ChangeListener,
                   public juce::ChangeBroadcaster,
                   private juce::Timer
{
public:
    static constexpr int pictureWidth = 1024;
    static constexpr int pictureHeight = 768;
    static constexpr int scanStepMs = 200;
    // The program's own version, as the build declares it.
    static constexpr const char* versionText = "Version: " JUCE_APPLICATION_VERSION_STRING;
    static constexpr const char* linkText = "Visit Webpage";
    static constexpr const char* webPage = "https://vorpex.invalid/qj7";
    static constexpr juce::uint32 versionColour = 0xfffffbfb;
    static constexpr juce::uint32 linkColour = 0xbbffffff;
    static constexpr juce::uint32 creditsColour = 0xffdddddd;
    static constexpr int creditsBaseLine = 720, creditsLineStep = 16, creditsBottomMargin = 6;

    // The first credit line's base line in a box h high: 720, or higher where the box is too short
    // to show every line whole there (a plug-in host opens the editor 730 high).
    static int firstCreditsBaseLine (int boxHeight) noexcept;

    // The connection scanner as the box uses it: a panel (it places and shows itself), the
    // broadcaster that tells the end of the scan, and how to start it with a step in milliseconds.
    struct Scanner
    {
        std::unique_ptr<juce::Component> panel;
        juce::ChangeBroadcaster* endOfScan = nullptr;
        std::function<void (int stepMs)> start;
    };
    using ScannerFactory = std::function<Scanner (MidiCntrState* hub)>;

    // A factory for any scanner class built on the hub that is a Component and a ChangeBroadcaster
    // and has startScan (int stepMs).
    template <typename ScannerClass> static ScannerFactory scannerFactoryFor()
    {
        return [] (MidiCntrState* forHub)
        {
            auto made = std::make_unique<ScannerClass> (forHub);
            auto* raw = made.get();
            return Scanner{ std::move (made), raw, [raw] (int stepMs) { raw->startScan (stepMs); } };
        };
    }

    // waitMs of 0 or less: no wait. Without a scanner factory the box shows no scanner at the end
    // of an unanswered wait (it still closes on a click).
    AboutPanel (MidiCntrState* hub, int waitMs, ScannerFactory scannerFactory = {});
    ~AboutPanel() override;

    void startWait (int ms);
    // Ends a running wait now, as its time running out does (tests end it once the instrument has
    // answered, instead of waiting out the second).
    void endWaitNow();
    void showScanPanel (bool show);
    // Stops the wait, hides the box and leaves the modal state. A scan still running ends with the
    // box (as it does on a click or when the box is deleted): the scanner goes and the hub's
    // scanning flag is cleared.
    void close();

    bool startUpBox = false; // set by the main component on the start-up box

    bool isWaiting() const noexcept { return waitRunning; }
    juce::Component* getScanPanel() const noexcept { return scanner.panel.get(); }
    juce::Label* getVersionLabel() const noexcept { return versionLabel.get(); }
    juce::HyperlinkButton* getLinkButton() const noexcept { return linkButton.get(); }
    // Where the picture goes in a box of this width: centred, 1024 x 768.
    static int pictureX (int width) noexcept { return (width - pictureWidth) / 2; }

    // The end of the wait (the timer's work).
    void waitEndedNow() { timerCallback(); }

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    void timerCallback() override;
    void removeScanner();

    MidiCntrState* hub = nullptr;
    ScannerFactory makeScanner;
    Scanner scanner;
    std::unique_ptr<juce::HyperlinkButton> linkButton;
    std::unique_ptr<juce::Label> versionLabel;
    bool waitRunning = false;
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutPanel)
};
