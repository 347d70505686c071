/*
 * Runs MainComp on a real VorpexAudioProcessor whose files live in a temporary folder, checking
 * layout, the about box, painting, event handling, window commands and the plug-in editor. Most
 * tests call build() and then drive the component directly or through the hub, which belongs to
 * the processor and so outlives a component. Change messages and hub events arrive through the
 * message loop, so the tests pump it before they look at a result.
 */
#include "Main_Class/MainComp.h"

#include "MIDI_Engine/HubEventWords.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"
#include "app/ShellTestSupport.h"
#include "app/VorpexAudioProcessor.h"
#include "app/VorpexAudioProcessorEditor.h"
#include "library/FileMan.h"
#include "support/PictureSheet.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

// A processor over a fresh data folder and the main component on it.
class MainCompTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the processor exists, so that whatever it looks up through FileMan while
        // being built already falls in the temporary folder.
        FileMan::setBaseFolderOverride (temp.get());
        processor = std::make_unique<VorpexAudioProcessor>();
    }

    void TearDown() override
    {
        // The component was built on a reference to the processor, so it goes first. The override
        // is lifted last, while the folder still exists, since the fixture's members outlive
        // TearDown.
        comp.reset();
        processor.reset();
        FileMan::setBaseFolderOverride (juce::File());
    }

    // A second call constructs the new component before the assignment destroys the old one, so
    // reset comp first if the two must not overlap on one hub.
    MainComp& build()
    {
        comp = std::make_unique<MainComp> (*processor);
        return *comp;
    }

    MidiCntrState& hub() { return processor->getHub(); }

    testutil::TempFolder temp;
    std::unique_ptr<VorpexAudioProcessor> processor;
    std::unique_ptr<MainComp> comp;
};

TEST_F (MainCompTest, BuildsItsChildrenAndLaysThemOutAtAnySize)
{
    auto& c = build();
    ASSERT_NE (c.getAppBar(), nullptr);
    ASSERT_NE (c.getAppFoot(), nullptr);
    EXPECT_TRUE (c.isLayoutReady());
    // The size the component has before any setSize; 798 is not one of the heights below, so the
    // first case already changes it.
    EXPECT_EQ (c.getBounds(), juce::Rectangle<int> (0, 0, 1024, 798));
    EXPECT_TRUE (c.getAppBar()->isVisible());
    EXPECT_TRUE (c.getAppFoot()->isVisible());

    struct Case
    {
        int w, h;
    };
    for (auto size : { Case{ 1024, 768 }, Case{ 800, 600 }, Case{ 1233, 1092 } })
    {
        SCOPED_TRACE (juce::String (size.w) + " x " + juce::String (size.h));
        c.setSize (size.w, size.h);
        EXPECT_EQ (c.getAppBar()->getBounds(), juce::Rectangle<int> (0, 0, size.w, 64));
        // In the top bar's own coordinates: at width 1024 the strip runs from 964 to 1018, six
        // pixels short of the right edge.
        EXPECT_EQ (c.getAppBar()->getCaptionStrip()->getBounds(),
                   juce::Rectangle<int> (size.w - 60, 4, 54, 22));
        // At height 768 the foot bar covers rows 744 to 763, which leaves four rows free under it.
        EXPECT_EQ (c.getAppFoot()->getBounds(), juce::Rectangle<int> (0, size.h - 24, size.w, 20));
        const auto area = c.getPanelArea();
        // Given as x, y, width, height. At 1024 x 768 this is 0, 64, 1024, 704, which reaches the
        // component's bottom and so includes the foot bar's rows.
        EXPECT_EQ (area, (std::array<int, 4>{ 0, 64, size.w, size.h - 64 }));
        // The new size is kept in the settings as decimal text.
        EXPECT_EQ (hub().getSetting (MidiCntrState::windowWidthEntry), juce::String (size.w));
        EXPECT_EQ (hub().getSetting (MidiCntrState::windowHeightEntry), juce::String (size.h));
        if (c.getAboutPanel() != nullptr)
        {
            EXPECT_EQ (c.getAboutPanel()->getBounds(), c.getLocalBounds());
        }
    }
}

TEST_F (MainCompTest, OnlyTheFirstMainComponentOnAHubShowsTheAboutBox)
{
    auto& first = build();
    ASSERT_NE (first.getAboutPanel(), nullptr);
    EXPECT_TRUE (first.isAboutShown());
    EXPECT_TRUE (first.getAboutPanel()->startUpBox);
    EXPECT_TRUE (first.getAboutPanel()->isAlwaysOnTop());
    EXPECT_TRUE (first.getAboutPanel()->isCurrentlyModal());
    // Only the component goes; the processor keeps its hub, so the next one meets a hub that has
    // already had a main component.
    comp.reset();

    // A plug-in editor opened again on the same hub.
    auto& second = build();
    EXPECT_EQ (second.getAboutPanel(), nullptr);
    EXPECT_FALSE (second.isAboutShown());
}

TEST_F (MainCompTest, TheAboutBoxClosesWhenItReports)
{
    auto& c = build();
    ASSERT_NE (c.getAboutPanel(), nullptr);
    // Delivery is asynchronous, so the panel is still there when this returns. The wait below asks
    // for the pointer afresh each time instead of keeping one to a panel that gets deleted.
    c.getAboutPanel()->sendChangeMessage();
    EXPECT_TRUE (testutil::pumpUntil ([&c] { return c.getAboutPanel() == nullptr; }));
    EXPECT_FALSE (c.isAboutShown());
}

TEST_F (MainCompTest, KeyboardBoundsFollowTheDrawerRule)
{
    // At the bottom it rests on the foot bar (744 in a 768-pixel component), which stays in view.
    EXPECT_EQ (MainComp::keyboardBounds (1024, 744, 10, false, true),
               juce::Rectangle<int> (0, 284, 1024, 460));
    // With the fourth argument true the top is 744 itself, so the full 460 pixels lie below the
    // limit.
    EXPECT_EQ (MainComp::keyboardBounds (1024, 744, 10, true, false),
               juce::Rectangle<int> (0, 744, 1024, 460));
    // With both flags false the third argument is used as the top.
    EXPECT_EQ (MainComp::keyboardBounds (900, 744, 123, false, false),
               juce::Rectangle<int> (0, 123, 900, 460));
}

TEST_F (MainCompTest, PaintsTheTopBandLogoAndBottomStrip)
{
    auto& c = build();
    // The about panel covers the whole component and would hide everything the snapshot is meant
    // to show.
    c.closeAboutPanel();
    c.setSize (1024, 768);
    const auto image =
        testutil::drawWithProgramLook ([&c] { return c.createComponentSnapshot (c.getLocalBounds()); });
    testutil::writePictureToBuildFolder (image, "main_component.png");

    // Background between the bands; the foot bar's strip at (0, height - 25, width, 20).
    EXPECT_EQ (image.getPixelAt (5, 400).getARGB(), MainComp::backgroundColour);
    // Row 753, inside the foot bar's rows 744 to 763.
    EXPECT_NE (image.getPixelAt (500, 768 - 25 + 10).getARGB(), MainComp::backgroundColour);

    // The component's own paint (under the top bar): the logo at half size, 270 pixels left of
    // the right edge at any width, and the dark top band elsewhere.
    for (int width : { 1024, 700 })
    {
        SCOPED_TRACE (width);
        c.setSize (width, 768);
        // Cleared to transparent, so a bright pixel can only come from paint(), which leaves out
        // the child components.
        juce::Image own (juce::Image::ARGB, width, 768, true);
        {
            // The inner scope destroys the Graphics before the pixels are read, so its drawing is
            // complete by then.
            juce::Graphics g (own);
            c.paint (g);
        }
        bool logoDrawn = false;
        // Stops at the first bright pixel; at width 1024 it looks through columns 754 to 1003.
        for (int x = width - 270; x < width - 20 && !logoDrawn; ++x)
            for (int y = 18; y < 54 && !logoDrawn; ++y)
                logoDrawn = own.getPixelAt (x, y).getBrightness() > 0.6f;
        EXPECT_TRUE (logoDrawn);
        for (int x = 0; x < width - 272; x += 7)
            ASSERT_LT (own.getPixelAt (x, 30).getBrightness(), 0.4f) << x;
    }
}

TEST_F (MainCompTest, AsynchronousUpdateTakesBothQueuesAndShowsTheConnectionNotices)
{
    auto& c = build();
    c.closeAboutPanel();
    // The condition is never true, so this simply runs the loop for its whole time limit and lets
    // start-up messages pass before any event is posted.
    testutil::pumpUntil ([] { return false; }, 50);

    // Set before the on-line event is handled, because the status text is put together from this
    // name.
    hub().deviceName = "TAMBERON QJ 7";
    hub().postShortEvent (makeShortEventWord (ShortEventCode::onLine, 0, 0, 0));
    hub().queueParameterEvent (parameterChangedEvent, 5, 3);
    EXPECT_TRUE (
        testutil::pumpUntil ([&c] { return c.getAppFoot()->getStatusText() == "TAMBERON QJ 7: ON-LINE"; }));
    // The parameter event changes no text, so the empty queues are what shows that both kinds were
    // taken.
    EXPECT_TRUE (hub().takeShortEvents().isEmpty());
    EXPECT_TRUE (hub().takeParameterEvents().isEmpty());

    hub().postShortEvent (makeShortEventWord (ShortEventCode::offLine, 0, 0, 0));
    EXPECT_TRUE (testutil::pumpUntil ([&c] { return c.getAppFoot()->getStatusText() == "OFF-LINE"; }));

    // Other short events leave the status as it is.
    hub().postShortEvent (makeShortEventWord (0x90, 0, 60, 100));
    hub().postShortEvent (makeShortEventWord (ShortEventCode::refreshAll, 0, 0, 0));
    // No change of text can be waited for here, so the pending messages are run and the old text
    // is then checked.
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_EQ (c.getAppFoot()->getStatusText(), "OFF-LINE");
}

TEST_F (MainCompTest, WindowCommandsFromTheCaptionStripReachTheWindow)
{
    auto& c = build();
    shelltest::FakeWindow window;
    // The component keeps using this local window until setShellWindow (nullptr) below, which
    // comes before the window goes out of scope; the component itself lives until TearDown.
    c.setShellWindow (&window);
    int quits = 0;
    // The close command ends in this callback, so a counter stands in for quitting.
    c.quitApplication = [&quits] { ++quits; };

    auto* strip = c.getAppBar()->getCaptionStrip();
    strip->notifyListeners (winToolListener::minimise);
    strip->notifyListeners (winToolListener::fullScreen);
    EXPECT_EQ (window.minimised, 1);
    EXPECT_TRUE (window.isFullScreen());
    // The same command toggles, so a second one leaves full screen.
    strip->notifyListeners (winToolListener::fullScreen);
    EXPECT_FALSE (window.isFullScreen());
    strip->notifyListeners (winToolListener::closeWindow);
    EXPECT_EQ (quits, 1);

    // A drag of the top bar moves the window so that the pressed point stays under the pointer.
    c.getAppBar()->pressAt ({ 300, 30 });
    c.getAppBar()->dragTo ({ 340, 10 });
    // Delivers the pending move now, so that the position can be checked at once.
    c.getAppBar()->dispatchPendingMessages();
    EXPECT_EQ (window.getTopLeft(), movedTopLeft ({ 100, 50 }, { 300, 30 }, { 340, 10 }));

    // Without a window (a plug-in editor) nothing but the close command is passed on.
    c.setShellWindow (nullptr);
    strip->notifyListeners (winToolListener::minimise);
    // Still 1 from the first minimise, so the command did not reach the detached window.
    EXPECT_EQ (window.minimised, 1);
}

TEST_F (MainCompTest, TheEditorCarriesTheMainComponentAndClosingItSavesOnce)
{
    const auto settingsFile = MidiCntrState::getSettingsFile();
    {
        // The caller owns the editor, which makes its own MainComp; build() is not used here.
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());
        auto* e = dynamic_cast<VorpexAudioProcessorEditor*> (editor.get());
        ASSERT_NE (e, nullptr);
        auto* main = dynamic_cast<MainComp*> (e->getMainComponent());
        ASSERT_NE (main, nullptr);
        EXPECT_EQ (main->getBounds(), e->getLocalBounds());
        // Removed while the editor is open, so that finding the file afterwards proves that
        // closing wrote it.
        settingsFile.deleteFile();
        // JUCE expects this call before an editor is deleted; the unique_ptr deletes it at the end
        // of the block.
        processor->editorBeingDeleted (editor.get());
    }
    EXPECT_TRUE (settingsFile.existsAsFile());
    // The port control belongs to the hub's side and has to remain after the editor is gone.
    EXPECT_NE (hub().getPortControl(), nullptr);
}
