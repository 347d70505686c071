#include "app/NoticeBox.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <optional>

namespace NoticeBox
{
namespace
{
// Set on a box by its OK button (clicked, or its keys Return and Escape): the player answered it.
const juce::Identifier answeredProperty ("answered");

bool wasAnswered (const juce::Component& box)
{
    return box.getProperties()[answeredProperty];
}

Shower& showerOverride()
{
    static Shower shower;
    return shower;
}

Gathering*& innermostGathering()
{
    static Gathering* gathering = nullptr;
    return gathering;
}

// The one box up at a time, and the boxes that wait for it, in order. Two boxes up at once cannot
// both be answered: only the last one takes the keyboard and the clicks, wherever the window manager
// stacks it.
//
// What is up is read from the box itself, never from a flag: a box that went without its answer
// (deleted with no callback, as when the modal state ends with a stopped message loop or a host
// that drops the framework's modal components) holds nothing up, and its notice comes up again.
// Boxes come up from the message loop, never inside the call that asks for one: a box put up while
// a window is still being made would be on the screen before that window, which then takes the
// keyboard and, with a window manager, the place in front.
// What one box tells: its notices, told together.
using Box = std::vector<Notice>;

struct Queue
{
    std::deque<Box> waiting;
    // The box up, the number it was put up under and what it tells (until it is answered).
    juce::Component::SafePointer<juce::AlertWindow> up;
    int upNumber = 0;
    std::optional<Box> upBox;
    bool comingUp = false;  // a call to put the next box up is on its way
    bool callWaits = false; // showAndWait has its box up: no other comes up beside it
};

Queue& queue()
{
    static Queue q;
    return q;
}

void putUpNext();

void putUpSoon()
{
    auto& q = queue();
    if (std::exchange (q.comingUp, true))
        return;
    juce::MessageManager::callAsync (
        []
        {
            queue().comingUp = false;
            putUpNext();
        });
}

// The end of the box's modal state: its answer, or an end without one (the framework ended it, as
// when the window manager hides it); then it comes up again, before the boxes that wait.
void boxGone (int number, bool answered)
{
    auto& q = queue();
    if (number != q.upNumber || !q.upBox.has_value())
        return; // taken into the box of showAndWait, or put up again already
    q.up = nullptr;
    if (!answered && !q.upBox->empty())
        q.waiting.push_front (*q.upBox);
    q.upBox.reset();
    putUpSoon();
}

void putUpNext()
{
    auto& q = queue();
    if (q.callWaits || q.up != nullptr)
        return; // a box is up, or its end is on its way to boxGone
    if (q.upBox.has_value())
    {
        // Deleted with no end of its modal state told: unanswered, so it comes up again.
        if (!q.upBox->empty())
            q.waiting.push_front (*q.upBox);
        q.upBox.reset();
    }
    if (q.waiting.empty())
        return;
    const auto next = q.waiting.front();
    q.waiting.pop_front();
    // The box deletes itself when its modal state ends; then boxGone puts the next one up.
    const auto told = asOneNotice (next);
    auto* box = makeBox (told.title, told.text).release();
    const int number = ++q.upNumber;
    q.up = box;
    q.upBox = next;
    juce::Component::SafePointer<juce::AlertWindow> safeBox (box);
    box->enterModalState (true,
                          juce::ModalCallbackFunction::create (
                              [number, safeBox] (int)
                              { boxGone (number, safeBox != nullptr && wasAnswered (*safeBox)); }),
                          true);
}
} // namespace

void setShowerOverride (Shower shower)
{
    showerOverride() = std::move (shower);
}

namespace
{
// The program's window the boxes come up over: the one that has the keyboard, else the frontmost
// window of the program's own on the screen (a plug-in editor in its host's window among them).
juce::Component* windowUnderBoxes()
{
    const auto isBox = [] (juce::Component* c) { return dynamic_cast<juce::AlertWindow*> (c) != nullptr; };
    if (auto* active = juce::TopLevelWindow::getActiveTopLevelWindow(); active != nullptr && !isBox (active))
        return active;
    auto& desktop = juce::Desktop::getInstance();
    juce::Component* largest = nullptr;
    for (int i = desktop.getNumComponents(); --i >= 0;)
    {
        auto* c = desktop.getComponent (i);
        if (c == nullptr || isBox (c) || !c->isShowing())
            continue;
        if (dynamic_cast<juce::TopLevelWindow*> (c) != nullptr)
            return c;
        if (largest == nullptr || c->getWidth() * c->getHeight() > largest->getWidth() * largest->getHeight())
            largest = c;
    }
    return largest;
}

// The largest text the framework's box shows whole in its own layout.
constexpr int longestBoxMessage = 2048;

// A box whose text is too long for it: the text in a read-only field that scrolls, between the title
// and OK.
class BoxWithTextField : public juce::AlertWindow
{
public:
    BoxWithTextField (const juce::String& title, const juce::String& text, int width)
        : juce::AlertWindow (title, {}, juce::MessageBoxIconType::WarningIcon)
    {
        field.setMultiLine (true, true);
        field.setReadOnly (true);
        field.setCaretVisible (false);
        field.setScrollbarsShown (true);
        // Return and Escape stay OK's.
        field.setWantsKeyboardFocus (false);
        field.setColour (juce::TextEditor::backgroundColourId, findColour (backgroundColourId));
        field.setColour (juce::TextEditor::textColourId, findColour (textColourId));
        field.setColour (juce::TextEditor::outlineColourId, findColour (outlineColourId));
        field.setFont (getLookAndFeel().getAlertWindowMessageFont());
        field.setText (text, false);
        // The box lays its field out 10 % of its width from each side; first at a trial height, which
        // tells how much of the box the rest takes.
        field.setSize (width * 8 / 10, trialHeight);
        addCustomComponent (&field);
        addButton ("OK", 0, juce::KeyPress (juce::KeyPress::escapeKey),
                   juce::KeyPress (juce::KeyPress::returnKey));
        // As high as the text needs, up to the largest box.
        const int rest = getHeight() - trialHeight;
        field.setSize (field.getWidth(),
                       juce::jmax (trialHeight, juce::jmin (field.getTextHeight() + fieldPadding,
                                                            largestBoxHeight - rest)));
        removeCustomComponent (0);
        addCustomComponent (&field);
        // The box puts OK a twentieth of its height above its bottom, into what it keeps for the
        // field in a tall box: the field ends a gap above OK.
        for (auto* child : getChildren())
            if (auto* ok = dynamic_cast<juce::TextButton*> (child);
                ok != nullptr && field.getBottom() + okGap > ok->getY())
                field.setSize (field.getWidth(), ok->getY() - okGap - field.getY());
        setDescription (title + ". " + text);
    }

    ~BoxWithTextField() override { removeCustomComponent (0); }

private:
    static constexpr int trialHeight = 100, fieldPadding = 8, okGap = 10;
    juce::TextEditor field;
};
// Centred over the window, inside its screen. The box keeps no pointer to the window, which may go
// while the box is up.
void centreOver (juce::Component& box, const juce::Component& window)
{
    const auto screen = window.getParentMonitorArea().reduced (screenMargin);
    box.setBounds (
        box.getBounds().withCentre (window.getScreenBounds().getCentre()).constrainedWithin (screen));
}
} // namespace

std::unique_ptr<juce::AlertWindow> makeBox (const juce::String& title, const juce::String& text)
{
    // Made as the framework makes its own message boxes, so the look's alert window is used; a text
    // that makes it larger than a box may be goes into a field of its own.
    auto* box = juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (
        title, text, "OK", {}, {}, juce::MessageBoxIconType::WarningIcon, 1, nullptr);
    if (box->getWidth() > largestBoxWidth || box->getHeight() > largestBoxHeight ||
        text.length() > longestBoxMessage)
    {
        const int width = juce::jmin (box->getWidth(), largestBoxWidth);
        delete box;
        box = new BoxWithTextField (title, text, width);
    }
    if (const auto* window = windowUnderBoxes())
        centreOver (*box, *window);
    // In front of the main window and the library manager's, whichever of them was raised last.
    box->setAlwaysOnTop (true);
    // OK (clicked, or Return or Escape, its keys) answers the box; every other end of its modal
    // state leaves it unanswered.
    for (auto* child : box->getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child))
            button->onClick = [box, close = button->onClick]
            {
                box->getProperties().set (answeredProperty, true);
                if (close)
                    close();
            };
    return std::unique_ptr<juce::AlertWindow> (box);
}

void show (const juce::String& title, const juce::String& text)
{
    show (Notice{ title, text });
}

void show (const Notice& notice)
{
    showTogether ({ notice });
}

void showTogether (const std::vector<Notice>& notices)
{
    if (notices.empty())
        return;
    if (auto* gathering = innermostGathering())
    {
        gathering->notices.insert (gathering->notices.end(), notices.begin(), notices.end());
        return;
    }
    if (const auto& shower = showerOverride(); shower != nullptr)
    {
        const auto together = asOneNotice (notices);
        shower (together.title, together.text, Wait::no);
        return;
    }
    queue().waiting.push_back (notices);
    putUpSoon();
}

void withdraw (const juce::String& subject)
{
    if (subject.isEmpty())
        return;
    auto& q = queue();
    const auto leaveOut = [&subject] (Box& box)
    {
        box.erase (std::remove_if (box.begin(), box.end(),
                                   [&subject] (const Notice& n) { return n.subject == subject; }),
                   box.end());
    };
    for (auto& box : q.waiting)
        leaveOut (box);
    q.waiting.erase (
        std::remove_if (q.waiting.begin(), q.waiting.end(), [] (const Box& box) { return box.empty(); }),
        q.waiting.end());
    if (!q.upBox.has_value())
        return;
    const auto told = q.upBox->size();
    leaveOut (*q.upBox);
    if (q.upBox->size() == told)
        return;
    // The box up no longer shows what holds: it goes from the screen, and what else it told comes up
    // again before the boxes waiting (the end of its modal state finds it taken, as by showAndWait).
    if (!q.upBox->empty())
        q.waiting.push_front (*q.upBox);
    q.upBox.reset();
    if (auto* box = q.up.getComponent())
    {
        box->exitModalState (0);
        box->setVisible (false);
    }
    q.up = nullptr;
    putUpSoon();
}

bool showAndWait (const juce::String& title, const juce::String& text)
{
    return showAndWait (std::vector<Notice>{ { title, text } });
}

bool showAndWait (const std::vector<Notice>& own)
{
    if (const auto& shower = showerOverride(); shower != nullptr)
    {
        const auto together = asOneNotice (own);
        shower (together.title, together.text, Wait::untilClosed);
        return true;
    }
    // What the box up and the boxes waiting tell comes first in this one, which takes their place:
    // one box at a time, and none left behind it unseen. A notice of theirs whose subject this box
    // tells again is told here as it stands now, once.
    auto& q = queue();
    std::vector<Notice> notices;
    const auto toldAgain = [&own] (const Notice& taken)
    {
        return taken.subject.isNotEmpty() &&
               std::any_of (own.begin(), own.end(),
                            [&taken] (const Notice& n) { return n.subject == taken.subject; });
    };
    const auto takeIn = [&notices, &toldAgain] (const Box& box)
    {
        std::copy_if (box.begin(), box.end(), std::back_inserter (notices),
                      [&toldAgain] (const Notice& n) { return !toldAgain (n); });
    };
    if (q.upBox.has_value())
        takeIn (*q.upBox);
    for (const auto& box : q.waiting)
        takeIn (box);
    notices.insert (notices.end(), own.begin(), own.end());
    q.waiting.clear();
    q.upBox.reset();
    if (auto* box = q.up.getComponent())
    {
        box->exitModalState (0);
        box->setVisible (false);
    }
    q.up = nullptr;
    const auto told = asOneNotice (notices);
    // Until the player has answered: a box whose modal state ended otherwise comes up again.
    const bool outerWaits = std::exchange (q.callWaits, true);
    bool answered = false;
    while (!answered)
    {
        // Read from the box itself, not from a callback of the framework's modal state: the end of
        // the wait does not hang on a message of the framework's.
        const auto box = makeBox (told.title, told.text);
        box->enterModalState (true, nullptr, false);
        bool loopRuns = true;
        while (box->isCurrentlyModal (false) && loopRuns)
            loopRuns = juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        answered = wasAnswered (*box);
        if (!loopRuns)
        {
            // The message loop has stopped: nothing can be shown any more.
            box->exitModalState (0);
            break;
        }
    }
    q.callWaits = outerWaits;
    putUpSoon();
    return answered;
}

juce::String titleOf (const juce::StringArray& titles)
{
    juce::StringArray distinct (titles);
    distinct.removeDuplicates (false);
    if (distinct.size() <= 1)
        return distinct[0];
    juce::StringArray kinds;
    for (const auto& title : distinct)
        kinds.addIfNotAlreadyThere (title.endsWithIgnoreCase ("not saved") ? juce::String ("Not saved")
                                                                           : title);
    return kinds.joinIntoString ("; ");
}

Notice asOneNotice (const std::vector<Notice>& notices)
{
    juce::StringArray titles, texts;
    for (const auto& notice : notices)
    {
        titles.add (notice.title);
        texts.add (notice.text);
    }
    return { titleOf (titles), texts.joinIntoString ("\n\n") };
}

Gathering::Gathering()
    : outer (innermostGathering())
{
    innermostGathering() = this;
}

Gathering::~Gathering()
{
    innermostGathering() = outer;
}

juce::StringArray Gathering::take()
{
    juce::StringArray texts;
    for (const auto& notice : takeNotices())
        texts.add (notice.text);
    return texts;
}

std::vector<Notice> Gathering::takeNotices()
{
    return std::exchange (notices, {});
}
} // namespace NoticeBox
