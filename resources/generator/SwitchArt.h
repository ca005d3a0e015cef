#pragma once

#include <juce_graphics/juce_graphics.h>

// Two-state pictures: each draws one state into the given area.
namespace SwitchArt
{
    // A chrome bat-handle toggle lying sideways: lever to the left when off, to the right when on.
    void toggle (juce::Graphics& g, juce::Rectangle<float> area, bool on);

    // The large illuminated mains button with its power symbol.
    void power (juce::Graphics& g, juce::Rectangle<float> area, bool on);

    // The small jewel lamp-button of a band.
    void bandLamp (juce::Graphics& g, juce::Rectangle<float> area, bool on);

    // A round settings button with a gear. Keeps clear of its bottom rows, which another
    // state's picture may be cut together with.
    void settings (juce::Graphics& g, juce::Rectangle<float> area, bool on);
}
