#pragma once

#include <juce_graphics/juce_graphics.h>

// The knob pictures. Each draws one frame into the given area for a knob position of 0..1
// (0 = fully anticlockwise); the lighting stays put while the knob turns.
namespace KnobArt
{
    // Large black knob with a turned aluminium cap and an amber pointer.
    void frequency (juce::Graphics& g, juce::Rectangle<float> area, float position);

    // Skirted black knob: a cream line runs across the skirt to the aluminium cap.
    void gain (juce::Graphics& g, juce::Rectangle<float> area, float position);

    // Small black knob with a glossy cap and a cream pointer.
    void bandwidth (juce::Graphics& g, juce::Rectangle<float> area, float position);

    // The red drive knob.
    void drive (juce::Graphics& g, juce::Rectangle<float> area, float position);

    // The small 64 px knob with a value arc running from arcFrom to the position (both 0..1).
    void small (juce::Graphics& g, juce::Rectangle<float> area, float arcFrom, float position);
}
