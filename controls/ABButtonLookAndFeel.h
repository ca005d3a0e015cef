#pragma once

#include "controls/LargeButtonLookAndFeel.h"

/** The A and B buttons' look: the large button with a 44 px bold font. */
class ABButtonLookAndFeel : public LargeButtonLookAndFeel
{
public:
    ABButtonLookAndFeel();
    ~ABButtonLookAndFeel() override;

    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ABButtonLookAndFeel)
};
