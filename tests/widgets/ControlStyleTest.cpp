#include "widgets/ControlStyle.h"
#include "look/LookImages.h"

#include <gtest/gtest.h>

using controlstyle::Widget;

// Both controls read their pictures from the one style table; a row meant for one of them must not
// reach the other (a GvtCont value box is a bar, a QorCont one a box), and every picture must exist.
TEST (ControlStyle, EachControlGetsThePicturesOfItsOwnLook)
{
    const juce::StringArray bar{ "widget_bar_body.png", "widget_bar_cap.png", "widget_bar_overlay.png" };
    const juce::StringArray box{ "qor_box_middle.png", "qor_box_left.png", "qor_box_right.png" };
    const juce::StringArray led{ "cont_led_off.png", "cont_led_on.png" };
    const juce::StringArray fader{ "cont_fader_handle.png", "cont_fader_track.png",
                                   "cont_fader_segment.png" };
    const juce::StringArray textSwitch{ "cont_text_switch_up.png", "cont_text_switch_down.png" };
    struct Case
    {
        Widget widget;
        int style;
        juce::StringArray expected;
    };
    const Case cases[] = {
        { Widget::gvt, 0, bar },
        { Widget::qor, 0, box },
        { Widget::gvt, 8, bar },
        { Widget::qor, 8, bar },
        { Widget::qor, 54, bar },
        { Widget::gvt, 54, {} },
        { Widget::qor, 50, box },
        { Widget::qor, 55, box },
        { Widget::gvt, 1, led },
        { Widget::qor, 101, led },
        { Widget::gvt, 4, fader },
        { Widget::gvt, 10, fader },
        { Widget::qor, 4, {} }, // the parameter fader draws its cap from the image set
        { Widget::gvt, 13, { "widget_valuebar_frame.png", "widget_valuebar_fill1.png" } },
        { Widget::gvt,
          200,
          { "cont_tiny_off.png", "cont_tiny_on.png", "cont_tiny_pressed_off.png",
            "cont_tiny_pressed_on.png" } },
        { Widget::gvt, 201, { "cont_mark_off.png", "cont_mark_on.png", "cont_mark_pressed.png" } },
        { Widget::gvt, 202, { "cont_small_field.png" } },
        { Widget::gvt, 203, textSwitch },
        { Widget::qor, 203, textSwitch },
        { Widget::qor, 51, { "qor_small_button.png" } },
        { Widget::qor, 52, { "qor_small_button.png" } },
        { Widget::qor, 40, { "qor_slider_thumb.png" } },
        { Widget::gvt, 40, {} },
        { Widget::gvt, 3, {} }, // knobs come from the image set
        { Widget::qor, 77, {} },
        { Widget::gvt, -1, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.widget == Widget::gvt ? "GvtCont " : "QorCont ") +
                      juce::String (c.style));
        const auto names = controlstyle::imageNames (c.widget, c.style);
        EXPECT_EQ (names, c.expected);
        for (const auto& name : names)
            EXPECT_TRUE (look::loadEmbeddedImage (name).isValid()) << name;
    }
}
