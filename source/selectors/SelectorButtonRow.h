#pragma once

// One button of a selector page as its table gives it: caption, command id, drawing style, font
// height and its design rectangle (relative to the page's layout origin).
struct SelectorButtonRow
{
    const char* caption;
    int id;
    int style;
    float fontHeight;
    int x, y, w, h;
};
