#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The frame rule of the small knob looks, whose strips of 64 x 64 pictures are indexed by the
// ceiling of the value's linear position rather than by rounding.
namespace KnobStripFrames
{
    // The slider's linear position, kept to 0..1 (an empty range counts as 0).
    double positionOf (const juce::Slider& slider);

    // 130-frame bipolar strip: frame 0 is the centre, 1..64 run down to the minimum,
    // 65..128 up to the maximum.
    int bipolarFrame (double position);

    // 60-frame strip: frames 0..58 run from minimum to maximum.
    int unipolarFrame (double position);

    // Draws the frame stretched over (0, 0, width, height); nothing when the image is not valid.
    void draw (juce::Graphics& g, const juce::Image& strip, int numFrames, int frame, int width, int height);
}
