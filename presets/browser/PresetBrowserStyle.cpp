/*
 * Static helpers that the preset pop-ups call from their paint and setup code, each giving the
 * same result for the same arguments: a layered shadow, seeded grain, a heart path, scroll bar
 * colours and a base font.
 */
#include "presets/browser/PresetBrowserStyle.h"

juce::Font PresetBrowserStyle::defaultTypefaceFont()
{
    // Takes the typeface that default font options resolve to and builds a new font from that
    // typeface alone.
    return juce::Font (juce::FontOptions (juce::Font (juce::FontOptions()).getTypefacePtr()));
}

void PresetBrowserStyle::styleScrollBar (juce::ScrollBar& bar)
{
    bar.setAutoHide (false);
    bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xff1a1a1a).withAlpha (0.5f));
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colours::white.withAlpha (0.7f));
    bar.setColour (juce::ScrollBar::trackColourId, juce::Colour (0xff2a2a2a).withAlpha (0.8f));
    bar.setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void PresetBrowserStyle::paintShadow (juce::Graphics& g, juce::Rectangle<float> bounds, int steps,
                                      float growthPerStep, float cornerSize)
{
    // Paints outermost first, each smaller layer over the last. Example: steps 15 and growth 0.5
    // give an outermost layer grown by 7.5 at alpha 0, ending with the unexpanded layer at 0.35.
    for (int k = steps; k >= 0; --k)
    {
        const auto fade = 1.0f - (float) k / (float) steps;
        g.setColour (juce::Colours::black.withAlpha (0.35f * fade * fade));
        g.fillRoundedRectangle (bounds.expanded ((float) k * growthPerStep), cornerSize);
    }
}

void PresetBrowserStyle::paintGrain (juce::Graphics& g, int seed, int dots, float width, float height,
                                     float maxAlpha, float dotSize)
{
    // Seeding fixes the sequence of floats the generator returns, and with it every dot.
    juce::Random random (seed);

    for (int i = 0; i < dots; ++i)
    {
        // Drawn in this order so the pattern stays the same.
        const auto x = random.nextFloat() * width;
        const auto y = random.nextFloat() * height;
        const auto a = random.nextFloat() * maxAlpha;

        g.setColour (juce::Colours::white.withAlpha (a));
        g.fillEllipse (x, y, dotSize, dotSize);
    }
}

juce::Path PresetBrowserStyle::heartPath (float x, float y, float halfWidth, float yScale)
{
    const auto dy = [y, yScale] (float offset) { return y + offset * yScale; };

    juce::Path heart;
    // Starts at the notch 2.7 (scaled) below the middle, sweeps the left lobe out to x −
    // halfWidth, down to the tip at 8.1, then mirrors the right side back up to the notch.
    heart.startNewSubPath (x, dy (2.7f));
    heart.cubicTo (x, dy (-1.8f), x - halfWidth, dy (-4.5f), x - halfWidth, y);
    heart.cubicTo (x - halfWidth, dy (4.5f), x, dy (8.1f), x, dy (8.1f));
    heart.cubicTo (x, dy (8.1f), x + halfWidth, dy (4.5f), x + halfWidth, y);
    heart.cubicTo (x + halfWidth, dy (-4.5f), x, dy (-1.8f), x, dy (2.7f));
    heart.closeSubPath();
    return heart;
}
