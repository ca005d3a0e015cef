#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A film strip that follows a level: it shows the frame for the float at `source` (0..1, read at
// every paint) and redraws itself 30 times a second once it has a strip. The level must outlive
// the component.
class FilmStripComponent : public juce::Component,
                           public juce::Timer
{
public:
    FilmStripComponent (const float* levelSource, float drawOpacity);
    ~FilmStripComponent() override;

    // Stores the strip and starts the redraw timer.
    void setImage (juce::Image stripImage, int frameCount);

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

private:
    const float* source;
    juce::Image image;
    int numFrames = 0;
    float opacity;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmStripComponent)
};
