#include "look/LookImages.h"

#include <EmbeddedData.h>

namespace look
{
juce::Image loadEmbeddedImage (const juce::String& fileName)
{
    int size = 0;
    const auto resourceName = fileName.replaceCharacter ('.', '_');
    const auto* data = EmbeddedData::getNamedResource (resourceName.toRawUTF8(), size);
    if (data == nullptr || size <= 0)
        return {};
    return juce::ImageCache::getFromMemory (data, size);
}

void drawImagePiece (juce::Graphics& g, const juce::Image& image, int dx, int dy, int dw, int dh, int sx,
                     int sy, int sw, int sh)
{
    if (!image.isValid() || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    g.drawImage (image, dx, dy, dw, dh, sx, sy, sw, sh);
}
} // namespace look
