#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

// Every picture the plug-in embeds: its file name (which gives the resource name, e.g.
// "FreqKnob.png" becomes FreqKnob_png), its size, how many frames it stacks top to bottom, and
// how to draw one frame.
struct ImageSpec
{
    const char* fileName;
    int width;
    int height;
    int frames;
    std::function<void (juce::Graphics&, juce::Rectangle<float>, int frame)> paintFrame;

    int frameHeight() const     { return height / frames; }
};

// The panel's legends are printed in the given typeface (the embedded panel font).
std::vector<ImageSpec> imageCatalogue (juce::Typeface::Ptr panelFont);

// Draws every frame of the picture, each clipped to its own rows.
juce::Image renderImage (const ImageSpec& spec);
