#include "controls/FilmStripDisplay.h"

#include "controls/FilmStrip.h"

FilmStripDisplay::FilmStripDisplay (juce::Image stripImage, int frameCount)
    : range (0.0f, 1.0f),
      image (std::move (stripImage)),
      numFrames (frameCount)
{
    value.addListener (this);
}

FilmStripDisplay::~FilmStripDisplay()
{
    value.removeListener (this);
}

void FilmStripDisplay::paint (juce::Graphics& g)
{
    // A value that holds nothing reads as 0; the range clamps to 0..1.
    const auto proportion = range.convertTo0to1 ((float) (double) value.getValue());

    if (numFrames > 0)
        FilmStrip::drawStripFrame (image, numFrames, FilmStrip::frameIndexFor (proportion, numFrames), g, getLocalBounds());
}

void FilmStripDisplay::valueChanged (juce::Value&)
{
    repaint();
}
