#pragma once

#include <juce_graphics/juce_graphics.h>

// The horizontal low-cut fader: a slot with a scale and a cap that travels from left (0) to
// right (1).
namespace FaderArt
{
    void fader (juce::Graphics& g, juce::Rectangle<float> area, float position);
}
