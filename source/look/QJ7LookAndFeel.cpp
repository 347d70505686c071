#include "look/QJ7LookAndFeel.h"

#include <EmbeddedData.h>

const char* const QJ7LookAndFeel::arialName = "Arial";

QJ7LookAndFeel::QJ7LookAndFeel()
    : regular (juce::Typeface::createSystemTypefaceFor (EmbeddedData::LiberationSansRegular_ttf,
                                                        (size_t) EmbeddedData::LiberationSansRegular_ttfSize))
    , bold (juce::Typeface::createSystemTypefaceFor (EmbeddedData::LiberationSansBold_ttf,
                                                     (size_t) EmbeddedData::LiberationSansBold_ttfSize))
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
