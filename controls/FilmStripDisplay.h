#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A passive picture: the frame of a film strip for the value held in `value`, mapped through
// `range`. The owner refers `value` to the value it should follow (a slider's, say) and sets
// `range` to that value's range; every change repaints the picture.
class FilmStripDisplay : public juce::Component,
                         public juce::Value::Listener
{
public:
    FilmStripDisplay (juce::Image stripImage, int frameCount);
    ~FilmStripDisplay() override;

    void paint (juce::Graphics& g) override;
    void valueChanged (juce::Value& changed) override;

    juce::Value value;
    juce::NormalisableRange<float> range;

private:
    juce::Image image;
    int numFrames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmStripDisplay)
};
