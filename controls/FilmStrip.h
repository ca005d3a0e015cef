#pragma once

#include <juce_graphics/juce_graphics.h>

// One image holding equal-height frames stacked top to bottom, plus how many there are.
// Drawing it for a proportion 0..1 shows the frame that belongs to it, stretched into the bounds.
// Copies share the image's pixels.
class FilmStrip
{
public:
    // Takes both unchanged; the image is shared, not copied.
    void setImage (juce::Image newImage, int newNumFrames);

    // Frame round((frames - 1) * proportion), halves to even, clamped to the strip.
    // Draws nothing while there is no strip.
    void drawFrameAt (float proportion, juce::Graphics& g, juce::Rectangle<int> bounds) const;

    // Draws the given frame as it is (callers pass 0 .. frames - 1).
    void drawFrame (int frameIndex, juce::Graphics& g, juce::Rectangle<int> bounds) const;

    int getNumFrames() const noexcept    { return numFrames; }

    // The frame rule on its own, shared with the other film-strip drawers.
    static int frameIndexFor (float proportion, int numFrames);

    // Draws one frame of any strip; nothing when there is no strip or the frame has no rows.
    static void drawStripFrame (const juce::Image& image, int numFrames, int frameIndex,
                                juce::Graphics& g, juce::Rectangle<int> bounds);

private:
    juce::Image image;
    int numFrames = 0;
};
