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
    // A value that holds nothing reads as 0. One outside the range shows the nearer end: it is
    // brought into the range first, as the range only takes values inside it.
    const auto proportion = range.convertTo0to1 (juce::jlimit (range.start, range.end, (float) (double) value.getValue()));

    if (numFrames > 0)
        FilmStrip::drawStripFrame (image, numFrames, FilmStrip::frameIndexFor (proportion, numFrames), g, getLocalBounds());
}

void FilmStripDisplay::valueChanged (juce::Value&)
{
    repaint();
}
