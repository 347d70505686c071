#include "app/NoticeBox.h"

#include <deque>

namespace NoticeBox
{
namespace
{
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

// The boxes asked for while one was up, in order, and whether one is up. Two boxes up at once
// cannot both be answered: only the last one takes the keyboard and the clicks, wherever the window
// manager stacks it.
std::deque<Notice>& waitingBoxes()
{
    static std::deque<Notice> waiting;
    return waiting;
}

bool& aBoxIsUp()
{
    static bool up = false;
    return up;
}

void putUp (const Notice& notice)
{
    aBoxIsUp() = true;
    // The box deletes itself when it is closed (and tells so also when it goes unanswered with the
    // program); then the next waiting box comes up.
    makeBox (notice.title, notice.text)
        .release()
        ->enterModalState (true,
                           juce::ModalCallbackFunction::create (
                               [] (int)
                               {
                                   aBoxIsUp() = false;
                                   if (waitingBoxes().empty())
                                       return;
                                   const auto next = waitingBoxes().front();
                                   waitingBoxes().pop_front();
                                   putUp (next);
                               }),
                           true);
}
} // namespace

void setShowerOverride (Shower shower)
{
    showerOverride() = std::move (shower);
}

std::unique_ptr<juce::AlertWindow> makeBox (const juce::String& title, const juce::String& text)
{
    // Made as the framework makes its own message boxes, so the look's alert window is used.
    auto* box = juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (
        title, text, "OK", {}, {}, juce::MessageBoxIconType::WarningIcon, 1, nullptr);
    // In front of the main window and the library manager's, whichever of them was raised last.
    box->setAlwaysOnTop (true);
    return std::unique_ptr<juce::AlertWindow> (box);
}

void show (const juce::String& title, const juce::String& text)
{
    if (auto* gathering = innermostGathering())
    {
        gathering->notices.push_back ({ title, text });
        return;
    }
    if (const auto& shower = showerOverride(); shower != nullptr)
    {
        shower (title, text, Wait::no);
        return;
    }
    if (aBoxIsUp())
        waitingBoxes().push_back ({ title, text });
    else
        putUp ({ title, text });
}

void showAndWait (const juce::String& title, const juce::String& text)
{
    if (const auto& shower = showerOverride(); shower != nullptr)
    {
        shower (title, text, Wait::untilClosed);
        return;
    }
    makeBox (title, text)->runModalLoop();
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

void showTogether (const std::vector<Notice>& notices)
{
    if (notices.empty())
        return;
    juce::StringArray titles, texts;
    for (const auto& notice : notices)
    {
        titles.add (notice.title);
        texts.add (notice.text);
    }
    show (titleOf (titles), texts.joinIntoString ("\n\n"));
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
