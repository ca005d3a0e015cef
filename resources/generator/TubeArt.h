#pragma once

#include <juce_graphics/juce_graphics.h>

// Three preamp tubes seen through the panel window; heat runs from 0 (cold, unlit) to 1
// (full glow).
namespace TubeArt
{
    void tubes (juce::Graphics& g, juce::Rectangle<float> area, float heat);
}
