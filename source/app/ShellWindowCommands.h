#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

// The main window as the window commands see it; tests hand in a window of their own.
class ShellWindow
{
public:
    virtual ~ShellWindow() = default;
    virtual void minimise() = 0;
    virtual bool isFullScreen() const = 0;
    virtual void setFullScreen (bool on) = 0;
    virtual juce::Point<int> getTopLeft() const = 0;
    virtual void setTopLeft (juce::Point<int> topLeft) = 0;
};

// Quits only when this process is the desktop application; inside a plug-in host (where quitting
// would stop the host's own message loop) nothing happens. True when it quit.
bool quitDesktopApplication();

// Where a move command puts the window: the point where the top bar was pressed stays under the
// pointer.
juce::Point<int> movedTopLeft (juce::Point<int> windowTopLeft, juce::Point<int> pressPoint,
                               juce::Point<int> dragPoint) noexcept;

// The main component's window commands: 'x' minimise, 'y' full screen on and off, 'z' quit
// (through quit), '{' move by the top bar's press and drag points. Without a window (a plug-in
// editor) only 'z' is passed on; any other command does nothing.
void handleWindowCommand (int command, ShellWindow* window, juce::Point<int> pressPoint,
                          juce::Point<int> dragPoint, const std::function<void()>& quit);

// The desktop main window behind the seam. Full screen fills the user area of the display the
// window is on and returns to the former bounds; where no display holds the window (no display at
// all, for instance) the window stays as it is.
class DesktopShellWindow : public ShellWindow
{
public:
    // The user area of the display that holds a screen rectangle, if there is one.
    using DisplayFinder = std::function<std::optional<juce::Rectangle<int>> (juce::Rectangle<int>)>;

    explicit DesktopShellWindow (juce::ResizableWindow& window, DisplayFinder finder = findDisplayArea);

    static std::optional<juce::Rectangle<int>> findDisplayArea (juce::Rectangle<int> screenArea);

    void minimise() override;
    bool isFullScreen() const override { return fullScreen; }
    void setFullScreen (bool on) override;
    juce::Point<int> getTopLeft() const override;
    void setTopLeft (juce::Point<int> topLeft) override;

private:
    juce::ResizableWindow& window;
    DisplayFinder displayFinder;
    bool fullScreen = false;
    juce::Rectangle<int> formerBounds;
};
