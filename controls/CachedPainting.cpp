#include "controls/CachedPainting.h"

void CachedPainting::draw (juce::Graphics& g, int width, int height, const Painter& painter)
{
    if (width <= 0 || height <= 0)
        return;

    if (! juce::exactlyEqual (g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0f))
    {
        painter (g);
        return;
    }

    if (pixels.getWidth() != width || pixels.getHeight() != height)
    {
        // The platform's own image type, so that the copy stays on the side the window draws on.
        pixels = juce::Image (juce::Image::ARGB, width, height, true);
        juce::Graphics cacheGraphics (pixels);
        painter (cacheGraphics);
    }

    // Only the part the context will show: the renderer's work on an image grows with its whole
    // height, however small the area repainted (a meter's, 30 times a second).
    const auto area = g.getClipBounds().getIntersection (pixels.getBounds());

    if (! area.isEmpty())
        g.drawImageAt (pixels.getClippedImage (area), area.getX(), area.getY());
}

void CachedPainting::reset()
{
    pixels = {};
}
