#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An empty component that the front-panel control section and the drawbar panel each keep as a
// member; it is never shown and draws nothing.
class VexaRes : public juce::Component
{
public:
    VexaRes();
    ~VexaRes() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VexaRes)
};
