/*
 * Answers JUCE's requests for a typeface: a font named Arial gets the regular or bold face held
 * here, while another name, or an Arial whose face is null, falls through to LookAndFeel_V4.
 */
#include "look/QJ7LookAndFeel.h"

const char* const QJ7LookAndFeel::arialName = "Arial";

QJ7LookAndFeel::QJ7LookAndFeel (juce::Typeface::Ptr regularFace, juce::Typeface::Ptr boldFace)
    : regular (std::move (regularFace))
    , bold (std::move (boldFace))
{
}

QJ7LookAndFeel::~QJ7LookAndFeel() = default;

juce::Typeface::Ptr QJ7LookAndFeel::getArialTypeface (bool wantBold) const
{
    return wantBold ? bold : regular;
}

juce::Typeface::Ptr QJ7LookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (font.getTypefaceName() == arialName)
        if (auto face = getArialTypeface (font.isBold()))
            return face;
    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}
