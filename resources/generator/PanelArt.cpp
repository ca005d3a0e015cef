#include "PanelArt.h"

#include "Palette.h"

namespace PanelArt
{
    void logo (juce::Graphics& g, juce::Rectangle<float> area)
    {
        const auto c = area.getCentre();
        const auto r = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f - 3.0f;
        const auto white = juce::Colour (0xfff4f4f2);

        g.setColour (white);
        g.drawEllipse (juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (c), r * 0.09f);

        // N and H share their middle stem: | \ | - |
        const auto stem = r * 0.15f;
        const auto top = c.y - r * 0.42f;
        const auto height = r * 0.84f;
        const float xs[] = { c.x - r * 0.46f, c.x, c.x + r * 0.46f };

        juce::Path mark;

        for (auto x : xs)
            mark.addRectangle (x - stem * 0.5f, top, stem, height);

        mark.startNewSubPath (xs[0] - stem * 0.5f, top);
        mark.lineTo (xs[0] + stem * 0.5f, top);
        mark.lineTo (xs[1] + stem * 0.5f, top + height);
        mark.lineTo (xs[1] - stem * 0.5f, top + height);
        mark.closeSubPath();

        mark.addRectangle (xs[1], c.y - stem * 0.5f, xs[2] - xs[1], stem);

        mark.setUsingNonZeroWinding (true);
        g.fillPath (mark);
    }

    void background (juce::Graphics& g, juce::Rectangle<float> area)
    {
        g.setGradientFill (juce::ColourGradient::vertical (Palette::panel, Palette::panelLo, area));
        g.fillRect (area);

        // Top bar and its edge.
        const auto bar = area.withHeight (110.0f);
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff151516), juce::Colour (0xff0f0f10), bar));
        g.fillRect (bar);
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.fillRect (bar.withTop (bar.getBottom()).withHeight (1.0f));
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillRect (bar.withTop (bar.getBottom() + 1.0f).withHeight (2.0f));

        // Soft vignette towards the edges.
        juce::ColourGradient vignette (juce::Colours::transparentBlack, area.getCentre(),
                                       juce::Colours::black.withAlpha (0.35f), area.getTopLeft(), true);
        vignette.addColour (0.6, juce::Colours::transparentBlack);
        g.setGradientFill (vignette);
        g.fillRect (area);
    }
}
