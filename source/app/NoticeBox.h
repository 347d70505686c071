#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// The program's message boxes: a warning with one OK button, for what the player has to learn of
// (a file of the data folder that could not be read or written). Tests replace what shows them.
// Message thread only.
//
// One box is up at a time, in front of every window of the program: a box asked for while another
// is up waits until the player has answered that one, so the box the keyboard answers is always the
// one the player sees. A box is answered by its OK; a box whose modal state ends otherwise (the
// framework or the window manager took it away) comes up again.
namespace NoticeBox
{
enum class Wait
{
    no,         // the box is put up and the call returns
    untilClosed // the call returns when the player has closed the box
};
using Shower = std::function<void (const juce::String& title, const juce::String& text, Wait wait)>;

// Replaces how the boxes are shown; nullptr brings the message boxes back.
void setShowerOverride (Shower shower);

// What one box would have told.
struct Notice
{
    juce::String title, text;
    // What it tells of (a file's full path), or empty: a box that waits and tells of the same again
    // tells it as it stands then, in place of this one.
    juce::String subject = {};
};

// Asks for the box and returns at once: it comes up from the message loop, after the box up and
// the boxes asked for before it. While a Gathering lives, the box is gathered instead.
void show (const juce::String& title, const juce::String& text);
void show (const Notice& notice);
// Puts the box up and returns when the player has answered it (OK, or its keys Return and Escape):
// for what has to be read before the program goes on, such as the files a quit could not write,
// while the window is still there. The box up and the boxes waiting are taken into this one, their
// texts first: they are told here, not after it, but for the notices whose subject one of the
// notices given tells again. One box of the notices given (as asOneNotice). A box whose modal state
// ends without the answer comes up again. False only when the message loop stopped before the
// answer (nothing can be shown then).
bool showAndWait (const std::vector<Notice>& notices);
bool showAndWait (const juce::String& title, const juce::String& text);

// The file a subject names was written since: what the notices of that subject said no longer holds.
// The boxes waiting leave them out (a box left with nothing goes). A box up that told one goes from
// the screen: what else it told comes up again first, and then the boxes waiting.
void withdraw (const juce::String& subject);

// Every box fits the smallest window the program opens in: the application's window opens 1024 x
// 768, and a plug-in host opens the editor 730 high. A box comes up over the program's window (the
// one in front), kept 12 pixels inside the screen, at most as wide as the framework makes a box on a
// screen 1024 wide (seven tenths of it) and as high as that window leaves; so it looks the same on
// every screen. A text too long for that shows in a field of its own on the box, which scrolls.
constexpr int smallestWindowWidth = 1024, smallestWindowHeight = 730, screenMargin = 12;
constexpr int largestBoxWidth = smallestWindowWidth * 7 / 10;
constexpr int largestBoxHeight = smallestWindowHeight - 2 * screenMargin;

// The box both put up, not yet on the screen (for pictures).
std::unique_ptr<juce::AlertWindow> makeBox (const juce::String& title, const juce::String& text);

// The title of one box that tells several notices together: their title when they share one;
// otherwise each title once, in order, joined by "; ", where every title that ends in "not saved"
// counts as "Not saved" (a change not in its file, whichever file it is).
juce::String titleOf (const juce::StringArray& titles);
// The notices as one: titleOf their titles, their texts a paragraph each.
Notice asOneNotice (const std::vector<Notice>& notices);
// Shows the notices as one box (titleOf their titles, their texts a paragraph each); none shows
// nothing.
void showTogether (const std::vector<Notice>& notices);

// While one lives, what show() would put up is gathered instead: the quit tells of it together with
// its own files in one box, before the program ends, and a plug-in editor that closes tells of it
// nowhere. Gatherings nest; the innermost gathers.
class Gathering
{
public:
    Gathering();
    ~Gathering();

    // The texts gathered so far, in order; the gathering is emptied.
    juce::StringArray take();
    // The notices gathered so far, in order; the gathering is emptied.
    std::vector<Notice> takeNotices();

private:
    friend void show (const Notice&);
    friend void showTogether (const std::vector<Notice>&);
    Gathering* const outer;
    std::vector<Notice> notices;

    JUCE_DECLARE_NON_COPYABLE (Gathering)
};
} // namespace NoticeBox
