/*
 * Answers which pictures a control style needs, from one constant table. imageNames turns the
 * widget kind into a bit, looks for a row with the same style whose users include that bit, and
 * returns the row's names in table order.
 */
#include "widgets/ControlStyle.h"

namespace controlstyle
{
namespace
{
// Bit flags, not plain numbers: both is 1 + 2, so a row marked with it matches either widget.
enum Users
{
    gvtOnly = 1,
    qorOnly = 2,
    both = 3,
};

// One row of the table. A style may have several rows if their users do not overlap, since the
// search stops at the first match.
struct StyleImages
{
    int style;
    int users;
    std::initializer_list<const char*> names;
};

// A GvtCont value box is drawn as a bar, a QorCont one as a box of three images.
const StyleImages styleImages[] = {
    { valueBox, gvtOnly, { "widget_bar_body.png", "widget_bar_cap.png", "widget_bar_overlay.png" } },
    { stepBox, both, { "widget_bar_body.png", "widget_bar_cap.png", "widget_bar_overlay.png" } },
    { wideBox, qorOnly, { "widget_bar_body.png", "widget_bar_cap.png", "widget_bar_overlay.png" } },
    { valueBox, qorOnly, { "qor_box_middle.png", "qor_box_left.png", "qor_box_right.png" } },
    { dragBox, qorOnly, { "qor_box_middle.png", "qor_box_left.png", "qor_box_right.png" } },
    { valueBoxFramed, qorOnly, { "qor_box_middle.png", "qor_box_left.png", "qor_box_right.png" } },
    { ledSwitch, both, { "cont_led_off.png", "cont_led_on.png" } },
    { ledUnderLabel, both, { "cont_led_off.png", "cont_led_on.png" } },
    { fader, gvtOnly, { "cont_fader_handle.png", "cont_fader_track.png", "cont_fader_segment.png" } },
    { handleFader, gvtOnly, { "cont_fader_handle.png", "cont_fader_track.png", "cont_fader_segment.png" } },
    { lampSwitch, gvtOnly, { "widget_valuebar_frame.png", "widget_valuebar_fill1.png" } },
    { tinySwitch,
      gvtOnly,
      { "cont_tiny_off.png", "cont_tiny_on.png", "cont_tiny_pressed_off.png", "cont_tiny_pressed_on.png" } },
    { markSwitch, gvtOnly, { "cont_mark_off.png", "cont_mark_on.png", "cont_mark_pressed.png" } },
    { chainBox, gvtOnly, { "cont_small_field.png" } },
    { textSwitch, both, { "cont_text_switch_up.png", "cont_text_switch_down.png" } },
    { mainSecButton, qorOnly, { "qor_small_button.png" } },
    { prePostButton, qorOnly, { "qor_small_button.png" } },
    { slider, qorOnly, { "qor_slider_thumb.png" } },
};
} // namespace

juce::StringArray imageNames (Widget widget, int style)
{
    // For style 0 and a qor widget the bit is 2: the first valueBox row has users 1 and is passed
    // over, and the later one with the three box pictures is taken.
    const int user = widget == Widget::gvt ? gvtOnly : qorOnly;
    for (const auto& row : styleImages)
        if (row.style == style && (row.users & user) != 0)
        {
            juce::StringArray names;
            for (const auto* n : row.names)
                names.add (n);
            return names;
        }
    // Styles without a row, such as knob, give an empty list.
    return {};
}
} // namespace controlstyle
