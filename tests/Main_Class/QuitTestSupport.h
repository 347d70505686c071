#pragma once

// The program's message boxes, recorded instead of put up and drawn for a picture, and the window
// fixture whose quit only counts.

#include "Main_Class/WindowTestSupport.h"

#include "app/AppBar.h"
#include "app/NoticeBox.h"
#include "app/WinMovCan.h"
#include "support/BoxOnScreen.h"
#include "support/PictureSheet.h"

#include <gtest/gtest.h>

#include <vector>

// Records every box for the life of the object.
struct NoticeRecorder
{
    struct Notice
    {
        juce::String title, text;
        NoticeBox::Wait wait;
    };

    NoticeRecorder()
    {
        NoticeBox::setShowerOverride (
            [this] (const juce::String& title, const juce::String& text, NoticeBox::Wait wait) {
                notices.push_back ({ title, text, wait });
            });
    }
    ~NoticeRecorder() { NoticeBox::setShowerOverride (nullptr); }

    NoticeRecorder (const NoticeRecorder&) = delete;
    NoticeRecorder& operator= (const NoticeRecorder&) = delete;

    // The titles, in order.
    std::vector<juce::String> titles() const
    {
        std::vector<juce::String> result;
        for (const auto& n : notices)
            result.push_back (n.title);
        return result;
    }

    std::vector<Notice> notices;
};

// The box as the program puts it up, drawn with its look and written beside the test programs.
inline juce::Image noticePicture (const NoticeRecorder::Notice& notice, const juce::String& fileName)
{
    const auto image = testutil::drawWithProgramLook (
        [&notice]
        {
            const auto box = NoticeBox::makeBox (notice.title, notice.text);
            return box->createComponentSnapshot (box->getLocalBounds());
        });
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, fileName).existsAsFile());
    return image;
}

// The player, from the message loop the quit's box runs: reads the box that names the files the quit
// could not write, then answers it with Return.
struct QuitBoxReader : juce::Timer
{
    juce::String text;
    bool answered = false;
    void timerCallback() override
    {
        auto* box = testutil::boxOnScreen();
        if (box == nullptr || !box->isShowing() || !box->getDescription().contains ("These files in"))
            return;
        stopTimer();
        text = box->getDescription();
        if (auto* focused = juce::Component::getCurrentlyFocusedComponent(); focused != nullptr)
            if (auto* peer = focused->getPeer())
                answered = peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    }
};

// The window over the instrument with its boxes recorded; its quit only counts, and notes how many
// boxes were up by then (so a test sees that a box came before the program would end).
template <typename Instrument = testutil::SimulatedInstrument>
class QuitCountingWindowTest : public InstrumentWindowTest<Instrument>
{
protected:
    // Sets the counting quit on a window just opened.
    void countQuits()
    {
        this->window->quit = [this]
        {
            ++quits;
            boxesAtQuit = boxes.notices.size();
        };
    }

    // The player's click on the top bar's close button, through the window's peer.
    void clickCloseButton()
    {
        auto& strip = *this->main().getAppBar()->getCaptionStrip();
        this->click (strip, { strip.getWidth() - 8, strip.getHeight() / 2 });
    }

    // The quit came once, with `count` boxes put up before it, the last one "Not saved". Fatal when
    // the count is not `count`: callers read the boxes after it (ASSERT_NO_FATAL_FAILURE).
    void expectQuitAfterNotSaved (size_t count)
    {
        EXPECT_EQ (quits, 1);
        ASSERT_EQ (boxes.notices.size(), count);
        EXPECT_EQ (boxesAtQuit, count) << "told before the program ends";
        EXPECT_EQ (boxes.notices.back().title, "Not saved");
    }

    NoticeRecorder boxes;
    int quits = 0;
    size_t boxesAtQuit = 0;
};

// The window opened by the test itself, with the program's own boxes put up (not recorded): for the
// boxes as the player meets them on the screen.
class OwnBoxesWindowTest : public QuitCountingWindowTest<>
{
protected:
    OwnBoxesWindowTest()
    {
        opensWindowAtStart = false;
        NoticeBox::setShowerOverride (nullptr);
    }
};
