#pragma once

#include "controls/LargeButtonLookAndFeel.h"

/** The preset buttons' look: the large button with a 44 px plain font. */
class PresetNavButtonLookAndFeel : public LargeButtonLookAndFeel
{
public:
    PresetNavButtonLookAndFeel();
    ~PresetNavButtonLookAndFeel() override;

    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetNavButtonLookAndFeel)
};
