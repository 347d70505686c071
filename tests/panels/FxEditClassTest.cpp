// The FX-slot pop-up: its page codes, its EXIT word and its picture.

#include "panels/FxEditClass.h"

#include "MIDI_Engine/HubTestSupport.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "support/PictureSheet.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

// Opens, closes and paints the FX pop-up on a hub and look of its own, and checks what each step
// leaves in the hub and the panel. Opening records page, channel, slot and chain; EXIT queues a
// word and a change message; hiding parks the panel off screen. The popup is declared last because
// it is built on hub and look, and so is destroyed before them.
class FxEditTest : public DataFolderTest
{
protected:
    MidiCntrState hub;
    FeelAndLook look;
    FxEditClass popup{ hub, look };
};

TEST_F (FxEditTest, OpeningMakesItTheCurrentPageAndExitPostsOnlyTheCode)
{
    hub.currentPage = 117; // the FX chain selector opened it
    // The arguments are channel, slot, x, y, width, height and chain; the page that was current
    // moves to previousPage.
    popup.open (4, 3, 0, 64, 1024, 714, 12);
    EXPECT_TRUE (popup.isOpen());
    EXPECT_TRUE (popup.isVisible());
    EXPECT_TRUE (popup.isAlwaysOnTop());
    EXPECT_EQ (hub.currentPage, 1171);
    EXPECT_EQ (hub.previousPage, 117);
    EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (0, 64, 1024, 714));
    EXPECT_EQ (popup.getChannel(), 4);
    EXPECT_EQ (popup.getSlot(), 3);
    EXPECT_EQ (popup.getChain(), 12);
    // EXIT sits 70 pixels in from the right and 50 up from the bottom.
    EXPECT_EQ (popup.getExitButton().getBounds(), juce::Rectangle<int> (954, 664, 60, 36));
    EXPECT_EQ (popup.getDisplay().getObjectId(), 0);
    EXPECT_TRUE (popup.getDisplay().getName().isEmpty());

    testutil::ChangeCounter counter (popup);
    popup.getExitButton().press();
    // The cast comes before the shift because moving a plain int by 48 bits would be undefined.
    EXPECT_EQ (popup.takeWords(), juce::Array<PanelEventWord> ({ (PanelEventWord) 13 << 48 }));
    popup.dispatchPendingMessages();
    EXPECT_EQ (counter.count, 1);

    popup.hidePanel();
    EXPECT_FALSE (popup.isOpen());
    EXPECT_FALSE (popup.isVisible());
    EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (-3200, -3000, 50, 50));

    // Opened again at the same size, EXIT is still in its corner.
    popup.open (0, 6, 0, 64, 1024, 714, 3);
    EXPECT_EQ (popup.getExitButton().getBounds(), juce::Rectangle<int> (954, 664, 60, 36));
}

TEST_F (FxEditTest, ClosedItPaintsNothingAndOpenItShowsItsPage)
{
    popup.setBounds (0, 0, 400, 300);
    juce::Image closed (juce::Image::RGB, 400, 300, true);
    {
        juce::Graphics g (closed);
        g.fillAll (juce::Colours::red);
        popup.paint (g);
    }
    EXPECT_EQ (closed.getPixelAt (200, 150), juce::Colours::red);

    popup.open (1, 0, 0, 0, 640, 400, 5);
    const auto picture = testutil::drawWithProgramLook ([this] { return widgettest::render (popup); });
    EXPECT_TRUE (testutil::writePictureToBuildFolder (picture, "fx_popup.png").existsAsFile());
    EXPECT_EQ (picture.getPixelAt (320, 200), juce::Colour (FxEditClass::panelColour));
    // EXIT starts at 640 - 70 = 570 and 400 - 50 = 350, so this point lies 10 pixels in and
    // halfway down its 36 rows.
    EXPECT_NE (picture.getPixelAt (580, 368), juce::Colour (FxEditClass::panelColour)); // the EXIT button
}
