/*
 * Gives the large button look a 44 px default font instead of its own 24 px.
 */
#include "controls/PresetNavButtonLookAndFeel.h"

PresetNavButtonLookAndFeel::PresetNavButtonLookAndFeel() = default;
PresetNavButtonLookAndFeel::~PresetNavButtonLookAndFeel() = default;

juce::Font PresetNavButtonLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    // The same size whatever the button's height.
    return juce::FontOptions (44.0f);
}
