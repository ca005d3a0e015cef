#pragma once

#include "controls/LargeButtonLookAndFeel.h"

/** The bypass button's look: only a thin outline, with the large button's text in 26 px bold. */
class BypassButtonLookAndFeel : public LargeButtonLookAndFeel
{
public:
    BypassButtonLookAndFeel();
    ~BypassButtonLookAndFeel() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BypassButtonLookAndFeel)
};
