#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's large text buttons: a dark rounded slab with a faint outline and a soft shadow,
    lighter under the mouse and darker while pressed, whatever colour the button asks for.
    Subclasses choose the font.
*/
class LargeButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    LargeButtonLookAndFeel();
    ~LargeButtonLookAndFeel() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** 24 px plain, whatever the button's height. */
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LargeButtonLookAndFeel)
};
