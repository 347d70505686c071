#pragma once

// Hears that the library pane's list or selection changed (the argument is always 0).
class LIB_Listener
{
public:
    virtual ~LIB_Listener() = default;
    virtual void callback (int unused) = 0;
};
