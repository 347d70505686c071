/*
 * Checks a panel that can fill itself with a colour and can own an exit button, both chosen in the
 * constructor and placed by setLayout. Painting is judged by a single pixel inside the panel,
 * drawn over white.
 */
#include "widgets/ContainerClass.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

TEST (ContainerClass, PaintsItsColourOnlyWhenAskedTo)
{
    for (const bool transparent : { false, true })
    {
        ContainerClass quiet (transparent, false, 0xff222222, false);
        quiet.setLayout (8, 14, 60, 40, 0, 0);
        // Opacity follows the first argument alone: a panel that is not transparent reports itself
        // opaque even when it fills nothing.
        EXPECT_EQ (quiet.isOpaque(), !transparent);
        EXPECT_TRUE (quiet.isVisible());
        const auto blank = widgettest::render (quiet, juce::Colours::white);
        EXPECT_EQ (blank.getPixelAt (30, 20).getARGB(), 0xffffffffu) << "draws nothing of its own";

        ContainerClass filled (transparent, true, 0xff222222, false);
        filled.setLayout (8, 14, 60, 40, 0, 0);
        EXPECT_EQ (widgettest::render (filled, juce::Colours::white).getPixelAt (30, 20).getARGB(),
                   0xff222222u);
    }
    ContainerClass panel (false, true, 0xff222222, false);
    panel.setLayout (8, 14, 300, 730, 0, 0);
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (8, 14, 300, 730));
    // Without the button getExitButton returns null, so callers have to check for it.
    EXPECT_EQ (panel.getExitButton(), nullptr);
    EXPECT_EQ (panel.getNumChildComponents(), 0);
}

TEST (ContainerClass, ExitButtonStaysHiddenUntilLaidOut)
{
    ContainerClass panel (true, false, 0x55000000, true);
    auto* exit = panel.getExitButton();
    ASSERT_NE (exit, nullptr);
    EXPECT_EQ (exit->getParentComponent(), &panel);
    EXPECT_FALSE (exit->isVisible());
    EXPECT_EQ (exit->getText(), "EXIT");
    EXPECT_EQ (exit->getId(), 0);
    EXPECT_EQ (exit->getStyle(), 6);
    EXPECT_TRUE (exit->noPressedLook);
    EXPECT_EQ (exit->getFontHeight(), 12.0f);
    EXPECT_EQ (exit->getBodyHeight(), 20);

    // The last two arguments place the button inside the panel; its size, 60 x 20, is not passed
    // in. This call also makes it visible.
    panel.setLayout (0, 0, 400, 300, 330, 270);
    EXPECT_TRUE (exit->isVisible());
    EXPECT_EQ (exit->getBounds(), juce::Rectangle<int> (330, 270, 60, 20));
}
