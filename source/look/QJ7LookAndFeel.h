#pragma once

#include "look/LookImages.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The program's default look and feel. Its one addition to JUCE's: the system's texts ask for the
// font "Arial", which is drawn with the embedded Liberation Sans (regular and bold, metric-compatible
// with Arial), so every machine draws the same glyphs whatever fonts it has installed.
//
// JUCE resolves every font's typeface through the default look and feel, so the program sets one
// of these as the default (juce::LookAndFeel::setDefaultLookAndFeel) before it draws any text, and
// clears the default again before the object is destroyed.
class QJ7LookAndFeel : public juce::LookAndFeel_V4
{
public:
    // With the embedded faces.
    QJ7LookAndFeel()
        : QJ7LookAndFeel (look::loadEmbeddedArialFace (false), look::loadEmbeddedArialFace (true))
    {
    }
    // With the faces given: the art generator's, read from the font files the program embeds.
    QJ7LookAndFeel (juce::Typeface::Ptr regularFace, juce::Typeface::Ptr boldFace);
    ~QJ7LookAndFeel() override;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    // The embedded face that stands in for "Arial" (bold or regular).
    juce::Typeface::Ptr getArialTypeface (bool bold) const;

    // The family name the stand-in replaces.
    static const char* const arialName;

private:
    juce::Typeface::Ptr regular;
    juce::Typeface::Ptr bold;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QJ7LookAndFeel)
};
