#include "controls/FilmStripComponent.h"

#include "controls/FilmStrip.h"

FilmStripComponent::FilmStripComponent (const float* levelSource, float drawOpacity)
    : source (levelSource),
      opacity (drawOpacity)
{
}

FilmStripComponent::~FilmStripComponent()
{
    stopTimer();
}

void FilmStripComponent::setImage (juce::Image stripImage, int frameCount)
{
    image = std::move (stripImage);
    numFrames = frameCount;
    startTimerHz (30);
}

void FilmStripComponent::paint (juce::Graphics& g)
{
    if (source == nullptr || numFrames <= 0)
        return;

    // The level is not clamped first: the frame rule's own clamp keeps overs on the last frame.
    g.setOpacity (opacity);
    FilmStrip::drawStripFrame (image, numFrames, FilmStrip::frameIndexFor (*source, numFrames), g, getLocalBounds());
}

void FilmStripComponent::timerCallback()
{
    repaint();
}
