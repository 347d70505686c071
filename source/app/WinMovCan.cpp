/*
 * Turns pointer positions on a strip of window buttons into command codes and draws the strip from
 * one picture. Two layouts work, all three zones or close alone; any other mix gets the wide size
 * but draws nothing and ignores the pointer. The mouse overrides pass bare coordinates to the
 * position methods: a press stores its zone, and an accepted release goes to notifyListeners,
 * which quits or calls the listeners. A press blocked by a modal component comes in through a
 * desktop-wide listener and can only quit.
 */
#include "app/WinMovCan.h"

#include "app/ShellWindowCommands.h"
#include "look/LookImages.h"

WinMovCan::WinMovCan (bool withMinimise, bool withMaximise, bool withClose, bool quitWhenClosed)
    : quitApplication ([] { quitDesktopApplication(); })
    , quitOnClose (quitWhenClosed)
    , hasMinimise (withMinimise)
    , hasMaximise (withMaximise)
    , hasClose (withClose)
{
    picture = look::loadEmbeddedImage ("caption_strip.png");
    if (isCloseOnly())
    {
        minimiseStart = -37;
        maximiseStart = -17;
        closeStart = 0;
        setSize (17, 30);
    }
    else
    {
        minimiseStart = 0;
        maximiseStart = 20;
        closeStart = 37;
        setSize (54, 30);
    }
    // Only a strip that can quit has a use for blocked presses, so the others register no
    // desktop-wide listener.
    if (quitOnClose && hasClose)
        blockedPresses = std::make_unique<BlockedPressListener> (*this);
}

WinMovCan::~WinMovCan() = default;

WinMovCan::BlockedPressListener::BlockedPressListener (WinMovCan& s)
    : strip (s)
{
    juce::Desktop::getInstance().addGlobalMouseListener (this);
}

WinMovCan::BlockedPressListener::~BlockedPressListener()
{
    // The desktop holds a bare pointer to this listener, so it has to be taken out before the
    // object goes.
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
}

void WinMovCan::BlockedPressListener::mouseDown (const juce::MouseEvent& e)
{
    // Every press of the program passes here; only one aimed at the strip and held back from it
    // counts.
    if (e.eventComponent == &strip && strip.isCurrentlyBlockedByAnotherModalComponent())
        strip.blockedPressAt (e.getPosition().x);
}

void WinMovCan::addListener (winToolListener* listener)
{
    listeners.add (listener);
}

void WinMovCan::notifyListeners (int code)
{
    if (code == closeCode && quitOnClose)
    {
        if (quitApplication)
            quitApplication();
        return;
    }
    listeners.call ([code] (winToolListener& l) { l.callback (code); });
}

// Positions are not clamped: 19 gives minimise, 20 and 37 maximise, 38 close, but -5 also gives
// minimise and 500 close.
int WinMovCan::zoneCodeAt (int x) noexcept
{
    if (x < firstMaximiseX)
        return minimiseCode;
    if (x <= lastMaximiseX)
        return maximiseCode;
    return closeCode;
}

juce::Rectangle<int> WinMovCan::closeZoneBounds() const noexcept
{
    if (isCloseOnly())
        return getLocalBounds();
    if (!hasAllZones())
        return {};
    return getLocalBounds().withLeft (lastMaximiseX + 1);
}

void WinMovCan::light (bool minimise, bool maximise, bool close)
{
    if (minimise == minimiseLit && maximise == maximiseLit && close == closeLit)
        return;
    minimiseLit = minimise;
    maximiseLit = maximise;
    closeLit = close;
    repaint();
}

void WinMovCan::pointerMovedTo (int x)
{
    if (hasAllZones())
    {
        const int zone = zoneCodeAt (x);
        light (zone == minimiseCode, zone == maximiseCode, zone == closeCode);
    }
    else if (isCloseOnly())
        light (false, false, true);
}

void WinMovCan::pointerLeft()
{
    minimiseLit = maximiseLit = closeLit = false;
    repaint();
}

void WinMovCan::pressAt (int x)
{
    if (hasAllZones())
        pressedCode = zoneCodeAt (x);
    else if (isCloseOnly())
        pressedCode = closeCode;
}

void WinMovCan::releaseAt (int x, int y)
{
    // With a single zone there is nothing to compare, so neither the position nor the stored press
    // is looked at.
    if (isCloseOnly())
    {
        releasedCode = closeCode;
        notifyListeners (closeCode);
        return;
    }
    if (!hasAllZones())
        return;
    // A drag can end outside the strip, where zoneCodeAt still names a zone; without this check a
    // release at x -5 could pass as minimise.
    if (x < 0 || x > getWidth() || y < 0 || y > getHeight())
        return;
    releasedCode = zoneCodeAt (x);
    if (releasedCode != pressedCode)
        return;
    notifyListeners (releasedCode);
}

void WinMovCan::blockedPressAt (int x)
{
    // This guard makes sure that the closeCode sent below takes the quitting branch of
    // notifyListeners and does not reach the listeners.
    if (!quitOnClose || !hasClose)
        return;
    if (isCloseOnly() || (hasAllZones() && zoneCodeAt (x) == closeCode))
        notifyListeners (closeCode);
}

void WinMovCan::mouseMove (const juce::MouseEvent& e)
{
    pointerMovedTo (e.x);
}

void WinMovCan::mouseExit (const juce::MouseEvent&)
{
    pointerLeft();
}

void WinMovCan::mouseDown (const juce::MouseEvent& e)
{
    pressAt (e.x);
}

void WinMovCan::mouseUp (const juce::MouseEvent& e)
{
    releaseAt (e.x, e.y);
}

void WinMovCan::paint (juce::Graphics& g)
{
    if (!picture.isValid())
        return;
    if (hasAllZones())
    {
        // The plain strip is rows 0 to 14 of the picture; the lit pieces start at row 16 and are
        // laid over it at their zone's start.
        look::drawImagePiece (g, picture, 0, 0, 54, 15, 0, 0, 54, 15);
        if (minimiseLit)
            look::drawImagePiece (g, picture, minimiseStart, 0, 20, 16, 0, 16, 20, 16);
        if (maximiseLit)
            look::drawImagePiece (g, picture, maximiseStart, 0, 15, 16, 20, 16, 15, 16);
        if (closeLit)
            look::drawImagePiece (g, picture, closeStart, 0, 17, 16, 37, 16, 17, 16);
    }
    else if (isCloseOnly())
        look::drawImagePiece (g, picture, 0, 0, 17, 15, 36, 0, 17, 15);
}
