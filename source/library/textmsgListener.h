#pragma once

// Hears the text prompt's answer: the request code the prompt was shown with and the id of the
// button pressed (1201 OK, 1202 cancel, 1200 NO).
class textmsgListener
{
public:
    virtual ~textmsgListener() = default;
    virtual void callback (int requestCode, int buttonId) = 0;
};
