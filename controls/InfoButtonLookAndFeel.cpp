/*
 * Paints the info button as a circled letter. It ignores the colour and flags passed in and reads
 * toggle and hover state from the button itself.
 */
#include "controls/InfoButtonLookAndFeel.h"

InfoButtonLookAndFeel::InfoButtonLookAndFeel() = default;
InfoButtonLookAndFeel::~InfoButtonLookAndFeel() = default;

void InfoButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool, bool)
{
    const auto r = button.getLocalBounds().toFloat().reduced (2.0f);

    auto alpha = button.getToggleState() ? 0.8f : 0.35f;

    // Hover raises off to 0.55 and on to 1.0; jmin keeps it at most 1.
    if (button.isMouseOver (false))
        alpha = juce::jmin (1.0f, alpha + 0.2f);

    g.setColour (juce::Colours::white.withAlpha (alpha));
    g.drawEllipse (r, 1.5f);

    g.setFont (juce::FontOptions (r.getHeight() * 0.6f, juce::Font::bold));
    g.drawText ("i", r, juce::Justification::centred, true);
}
