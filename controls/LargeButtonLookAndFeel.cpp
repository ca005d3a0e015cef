#include "controls/LargeButtonLookAndFeel.h"

namespace
{
    const juce::Colour slab (0xff2a2a2a);
    constexpr float cornerSize = 8.0f;
}

LargeButtonLookAndFeel::LargeButtonLookAndFeel() = default;
LargeButtonLookAndFeel::~LargeButtonLookAndFeel() = default;

// The colour passed in is ignored on purpose: the A and B buttons look alike whichever is active.
void LargeButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                   bool, bool shouldDrawButtonAsDown)
{
    const auto bounds = button.getLocalBounds().toFloat();
    auto fill = slab;

    if (shouldDrawButtonAsDown)
    {
        fill = slab.darker (0.2f);
    }
    else
    {
        if (button.isMouseOver (false))
            fill = slab.brighter (0.15f);

        g.setColour (juce::Colours::black.withAlpha (0.2f));
        g.fillRoundedRectangle (bounds.translated (0.0f, 2.0f), cornerSize);
    }

    g.setColour (fill);
    g.fillRoundedRectangle (bounds, cornerSize);

    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.drawRoundedRectangle (bounds.reduced (0.5f), cornerSize, 0.5f);
}

juce::Font LargeButtonLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    return juce::FontOptions (24.0f);
}

void LargeButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setFont (getTextButtonFont (button, button.getHeight()));

    const auto colourId = button.getToggleState() ? juce::TextButton::textColourOnId
                                                  : juce::TextButton::textColourOffId;
    g.setColour (button.findColour (colourId, false).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    // Raised by 2 px so the text sits in the middle of the slab rather than of slab and shadow.
    g.drawText (button.getButtonText(), button.getLocalBounds().toFloat().translated (0.0f, -2.0f),
                juce::Justification::centred, false);
}
