/*
 * Draws only a half-transparent white outline as the background, ignoring the button's colour,
 * highlight and press state, and returns a bold 26 px font.
 */
#include "controls/BypassButtonLookAndFeel.h"

BypassButtonLookAndFeel::BypassButtonLookAndFeel() = default;
BypassButtonLookAndFeel::~BypassButtonLookAndFeel() = default;

void BypassButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                    bool, bool)
{
    g.setColour (juce::Colours::white.withAlpha (0.5f));
    // The half-pixel inset keeps the 1 px stroke wholly inside the button's bounds.
    g.drawRoundedRectangle (button.getLocalBounds().toFloat().reduced (0.5f), 4.0f, 1.0f);
}

juce::Font BypassButtonLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    return juce::FontOptions (26.0f, juce::Font::bold);
}
