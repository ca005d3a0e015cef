#pragma once

#include <juce_graphics/juce_graphics.h>

// The maker's mark and the window background.
namespace PanelArt
{
    // The white "NH" monogram in a ring.
    void logo (juce::Graphics& g, juce::Rectangle<float> area);

    // The front panel behind the controls: a black anodised top bar with its trays, the tube
    // window, the section plates with their titles, scales and legends printed in the panel
    // font, the screws and the brushed finish.
    void background (juce::Graphics& g, juce::Rectangle<float> area, juce::Typeface::Ptr legendFont);
}
