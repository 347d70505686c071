#pragma once

class LibBut;

// Hears a library button's press: the button and its id.
class LibButListener
{
public:
    virtual ~LibButListener() = default;
    virtual void callback (LibBut* source, int buttonId) = 0;
};
