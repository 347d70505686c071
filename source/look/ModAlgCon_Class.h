/*
 * Declares a panel that owns its two labels and hands out plain pointers to them, so that other
 * code can set their text or look.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// A small white 600 x 400 component with two fixed labels.
class ModAlgCon_Class : public juce::Component
{
public:
    ModAlgCon_Class();
    ~ModAlgCon_Class() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // The pointer stays owned by this component and must not be deleted or kept beyond its life.
    juce::Label* getLabel1() const { return label1.get(); }
    juce::Label* getLabel2() const { return label2.get(); }

private:
    std::unique_ptr<juce::Label> label1;
    std::unique_ptr<juce::Label> label2;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModAlgCon_Class)
};
