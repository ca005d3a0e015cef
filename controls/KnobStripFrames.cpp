#include "controls/KnobStripFrames.h"

#include "controls/SliderProportion.h"

namespace KnobStripFrames
{
    double positionOf (const juce::Slider& slider)
    {
        return juce::jlimit (0.0, 1.0, linearSliderProportion (slider));
    }

    int bipolarFrame (double position)
    {
        const auto m = (int) std::ceil (position * 128.0);
        return m <= 64 ? 64 - m : m;
    }

    int unipolarFrame (double position)
    {
        return (int) std::ceil (position * 58.0);
    }

    void draw (juce::Graphics& g, const juce::Image& strip, int numFrames, int frame, int width, int height)
    {
        if (! strip.isValid())
            return;

        const auto frameHeight = strip.getHeight() / numFrames;

        if (frameHeight <= 0)
            return;

        // The product first, then the division, so that a strip whose height is not a whole
        // multiple spreads the leftover rows between its frames.
        g.drawImage (strip, 0, 0, width, height,
                     0, strip.getHeight() * frame / numFrames, strip.getWidth(), frameHeight, false);
    }
}
