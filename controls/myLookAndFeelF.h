#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A button background drawn as one of two pictures cut from the settings-button image: on from
// the top, off from lower down. Text and everything else are the base look's.
class myLookAndFeelF : public juce::LookAndFeel_V4
{
public:
    myLookAndFeelF();
    ~myLookAndFeelF() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Image onImage;
    juce::Image offImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (myLookAndFeelF)
};
