/*
 * Helpers shared by icon buttons: a release hit test, a paint step that recolours an SVG drawable
 * and fits it into the button, and a parser that turns SVG text into that drawable.
 */
#include "controls/IconButtonSupport.h"

namespace IconButtonSupport
{
    bool releasedInside (const juce::Component& button, const juce::MouseEvent& e)
    {
        return button.getLocalBounds().toFloat().contains (e.position);
    }

    void paintIcon (juce::Graphics& g, const juce::Drawable* icon, const juce::Component& button, bool hovered)
    {
        if (icon == nullptr)
            return;

        // Recolour a copy for this paint only; the stored icon stays black.
        auto copy = icon->createCopy();
        const auto enabled = button.isEnabled();
        // Only exactly black parts change; any other colour in the SVG keeps its own.
        copy->replaceColour (juce::Colours::black, enabled ? juce::Colours::white : juce::Colour (0xff666666));

        // The icon is fitted centred inside a 4 px margin, at opacity 1 or 0.7.
        copy->drawWithin (g, button.getLocalBounds().toFloat().reduced (4.0f),
                          juce::RectanglePlacement::centred, hovered && enabled ? 1.0f : 0.7f);
    }

    std::unique_ptr<juce::Drawable> parseIcon (const char* svgText)
    {
        return juce::Drawable::createFromImageData (svgText, std::strlen (svgText));
    }
}
