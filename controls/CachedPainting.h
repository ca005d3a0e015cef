#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

/** Keeps the pixels of a painting that changes only with its size (a panel's background), so
    that each repaint copies them instead of drawing them again.

    The copy shows exactly what drawing directly shows when the painting covers its whole area
    with opaque pixels (a background does): the same renderer drew them at the same place. A
    context that scales (a host's display scaling) has no one-to-one copy; there the painting is
    drawn directly, as it would be without the cache.
*/
class CachedPainting
{
public:
    using Painter = std::function<void (juce::Graphics&)>;

    /** Draws the painting of an area of the given size at the context's origin. The painter runs
        once for each new size and draws into the cache, or straight into a scaling context.
    */
    void draw (juce::Graphics& g, int width, int height, const Painter& painter);

    /** Drops the kept pixels, for when what the painter draws changes. */
    void reset();

private:
    juce::Image pixels;
};
