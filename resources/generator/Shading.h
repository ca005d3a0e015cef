#pragma once

#include <juce_graphics/juce_graphics.h>

// Drawing helpers shared by all of the product's images: light always falls from the top left.
namespace Shading
{
    // Angle of a rotary control at position 0..1: 0 points straight up, the sweep is 270 degrees
    // clockwise, centred on the top.
    float rotaryAngle (float position);

    // A soft blurred shadow of the path, offset down and to the right.
    void softShadow (juce::Graphics& g, const juce::Path& shape, int blur, juce::Point<int> offset, float alpha);

    // A disc whose rim carries rounded flutes (a knurled knob edge), turned by rotation radians.
    juce::Path flutedDisc (juce::Point<float> centre, float radius, float depth, int flutes, float rotation);

    // Turned metal: a disc with the bright and dark lobes that a lathe-finished face shows under
    // one light, plus fine concentric machining rings.
    void turnedMetal (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour base);

    // A round light falling off to nothing at the given radius.
    void radialGlow (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour, float alpha);

    // A thin ring, light on the upper left and dark on the lower right, giving an edge its bevel.
    void bevelRing (juce::Graphics& g, juce::Point<float> centre, float radius, float width,
                    juce::Colour light, juce::Colour dark);

    // A gradient over a circle from its top-left to its bottom-right.
    juce::ColourGradient diagonal (juce::Point<float> centre, float radius, juce::Colour light, juce::Colour dark);
}
