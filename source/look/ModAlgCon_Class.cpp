/*
 * Builds a plain white panel with two centred, read-only labels at fixed places; its mouse
 * handlers do nothing.
 */
#include "look/ModAlgCon_Class.h"

namespace
{
std::unique_ptr<juce::Label> makeLabel (juce::Component& parent)
{
    // The caller owns the label; the parent only shows it, so the pointer must be kept for as long
    // as the label should be visible.
    auto label = std::make_unique<juce::Label> ("new label", "label text");
    parent.addAndMakeVisible (*label);
    label->setFont (juce::Font ("Arial", 13.0f, juce::Font::plain));
    label->setJustificationType (juce::Justification::centred);
    label->setEditable (false, false, false);
    label->setColour (juce::Label::outlineColourId, juce::Colour (0xff000000));
    label->setColour (juce::TextEditor::textColourId, juce::Colour (0xff000000));
    label->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    return label;
}
} // namespace

ModAlgCon_Class::ModAlgCon_Class()
{
    // Both labels must exist before setSize, which calls resized(), where they are used without a
    // null check.
    label1 = makeLabel (*this);
    label2 = makeLabel (*this);
    setSize (600, 400);
}

ModAlgCon_Class::~ModAlgCon_Class()
{
    label1.reset();
    label2.reset();
}

void ModAlgCon_Class::mouseDown (const juce::MouseEvent&) {}

void ModAlgCon_Class::mouseDrag (const juce::MouseEvent&) {}

void ModAlgCon_Class::mouseUp (const juce::MouseEvent&) {}

void ModAlgCon_Class::mouseDoubleClick (const juce::MouseEvent&) {}

void ModAlgCon_Class::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffffffff));
}

void ModAlgCon_Class::resized()
{
    label1->setBounds (75, 60, 74, 16);
    label2->setBounds (158, 10, 100, 16);
}
