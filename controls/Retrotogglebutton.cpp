/*
 * Draws the top or bottom half of toggleImage, chosen by the toggle state, at its own size. A
 * missing or too-short picture leaves the button undrawn.
 */
#include "controls/Retrotogglebutton.h"

Retrotogglebutton::Retrotogglebutton (const juce::String& name)
    : juce::ToggleButton (name)
{
}

Retrotogglebutton::~Retrotogglebutton() = default;

void Retrotogglebutton::paintButton (juce::Graphics& g, bool, bool)
{
    // An odd last row belongs to neither state.
    const auto half = toggleImage.getHeight() / 2;
    const auto w = toggleImage.getWidth();

    // A picture under 2 rows has half == 0 and would copy nothing.
    if (! toggleImage.isValid() || half == 0)
        return;

    const auto sourceY = getToggleState() ? half : 0;
    g.drawImage (toggleImage, 0, 0, w, half, 0, sourceY, w, half, false);
}
