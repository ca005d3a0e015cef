#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The tooltips on/off button: an "i" in a circle, brighter when tooltips are on and brighter
    still under the mouse; no background.
*/
class InfoButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    InfoButtonLookAndFeel();
    ~InfoButtonLookAndFeel() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoButtonLookAndFeel)
};
