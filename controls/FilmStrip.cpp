#include "controls/FilmStrip.h"

void FilmStrip::setImage (juce::Image newImage, int newNumFrames)
{
    image = std::move (newImage);
    numFrames = newNumFrames;
}

void FilmStrip::drawFrameAt (float proportion, juce::Graphics& g, juce::Rectangle<int> bounds) const
{
    if (numFrames <= 0 || ! image.isValid())
        return;

    drawStripFrame (image, numFrames, frameIndexFor (proportion, numFrames), g, bounds);
}

void FilmStrip::drawFrame (int frameIndex, juce::Graphics& g, juce::Rectangle<int> bounds) const
{
    drawStripFrame (image, numFrames, frameIndex, g, bounds);
}

int FilmStrip::frameIndexFor (float proportion, int numFrames)
{
    const auto last = numFrames - 1;
    const auto position = (float) last * proportion;

    // Clamping before rounding gives the same frame as clamping the rounded index, but also keeps
    // huge, infinite and NaN positions (a runaway level) on the first or last frame instead of
    // whatever an out-of-range integer conversion would make of them.
    if (! (position > 0.0f))
        return 0;

    if (position >= (float) last)
        return last;

    return juce::roundToInt (position);
}

void FilmStrip::drawStripFrame (const juce::Image& image, int numFrames, int frameIndex,
                                juce::Graphics& g, juce::Rectangle<int> bounds)
{
    if (numFrames <= 0 || ! image.isValid())
        return;

    // Rows left over below the last whole frame are never shown.
    const auto frameHeight = image.getHeight() / numFrames;

    if (frameHeight <= 0)
        return;

    g.drawImage (image, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(),
                 0, frameIndex * frameHeight, image.getWidth(), frameHeight, false);
}
