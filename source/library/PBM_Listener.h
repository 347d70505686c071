#pragma once

// Hears that the preset bank pane's list, selection or bank changed (the argument is always 0).
class PBM_Listener
{
public:
    virtual ~PBM_Listener() = default;
    virtual void callback (int unused) = 0;
};
