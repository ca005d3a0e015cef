#pragma once

#include <juce_graphics/juce_graphics.h>

// The maker's mark and the window background.
namespace PanelArt
{
    // The white "NH" monogram in a ring.
    void logo (juce::Graphics& g, juce::Rectangle<float> area);

    // Plain dark panel with the top bar set off; the editor's own layout draws over it.
    void background (juce::Graphics& g, juce::Rectangle<float> area);
}
