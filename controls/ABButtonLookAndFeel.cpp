/*
 * Keeps the large button's drawing and returns a bold 44 px font, whatever the button's height.
 */
#include "controls/ABButtonLookAndFeel.h"

ABButtonLookAndFeel::ABButtonLookAndFeel() = default;
ABButtonLookAndFeel::~ABButtonLookAndFeel() = default;

juce::Font ABButtonLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    return juce::FontOptions (44.0f, juce::Font::bold);
}
