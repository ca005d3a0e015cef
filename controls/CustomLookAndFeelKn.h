#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A small knob drawn from its strip of 60 frames.
// The frame follows the value's linear position in its range; skew does not enter.
class CustomLookAndFeelKn : public juce::LookAndFeel_V4
{
public:
    CustomLookAndFeelKn();
    ~CustomLookAndFeelKn() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider& slider) override;

    juce::Image knobImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeelKn)
};
