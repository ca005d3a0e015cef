#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A toggle shown as one half of a two-state picture: off in the upper half, on in the lower.
// The state is drawn at the picture's own size from the top-left corner; the button text is
// never drawn.
class Retrotogglebutton : public juce::ToggleButton
{
public:
    explicit Retrotogglebutton (const juce::String& name);
    ~Retrotogglebutton() override;

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Image toggleImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Retrotogglebutton)
};
