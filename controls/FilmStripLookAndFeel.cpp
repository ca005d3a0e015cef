#include "controls/FilmStripLookAndFeel.h"

#include "controls/SliderProportion.h"

void FilmStripLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                             float, float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    drawValueFrame (g, { x, y, width, height }, slider);
}

void FilmStripLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                             float, float, float, juce::Slider& slider)
{
    drawValueFrame (g, { x, y, width, height }, slider);
}

void FilmStripLookAndFeel::drawValueFrame (juce::Graphics& g, juce::Rectangle<int> area, const juce::Slider& slider) const
{
    if (filmStrip.getNumFrames() == 0)
        return;

    // The value's own proportion, not the slider's skewed position: the strip's frames are laid
    // out evenly over the value range.
    filmStrip.drawFrameAt ((float) linearSliderProportion (slider), g, area);
}
