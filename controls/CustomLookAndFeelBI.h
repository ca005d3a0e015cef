#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A bipolar knob: its strip of 130 frames starts at the centre, so the picture shows how far and
// which way the value lies from the middle of its range.
// The frame follows the value's linear position in its range; skew does not enter.
class CustomLookAndFeelBI : public juce::LookAndFeel_V4
{
public:
    CustomLookAndFeelBI();
    ~CustomLookAndFeelBI() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider& slider) override;

    juce::Image knobImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeelBI)
};
