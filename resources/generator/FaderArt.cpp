/*
 * Draws one frame of the horizontal fader at a 0..1 position, painting back to front: scale ticks,
 * the sunken slot, the cap's shadow and body, its dished top, the end plates, a centre line and
 * finally the outline. Everything is placed relative to the area, so the same code serves every
 * frame of the strip.
 */
#include "FaderArt.h"

#include "Palette.h"
#include "Shading.h"

namespace FaderArt
{
    void fader (juce::Graphics& g, juce::Rectangle<float> area, float position)
    {
        const auto capWidth = 26.0f;
        const auto capHeight = area.getHeight() - 7.0f;
        // The cap's centre travels between these two points, so at 0 and at 1 its edge stays 8
        // pixels inside the area. In a 240-wide frame that is 21 to 219, putting a tick every 19.8
        // pixels.
        const auto travelLeft = area.getX() + 8.0f + capWidth * 0.5f;
        const auto travelRight = area.getRight() - 8.0f - capWidth * 0.5f;
        const auto cy = area.getCentreY();

        // Scale: eleven ticks above and below the slot, the ends and the centre longer.
        for (int i = 0; i <= 10; ++i)
        {
            const auto x = juce::jmap ((float) i, 0.0f, 10.0f, travelLeft, travelRight);
            const auto len = (i == 0 || i == 5 || i == 10) ? 7.0f : 4.0f;
            g.setColour (Palette::cream.withAlpha (i % 5 == 0 ? 0.75f : 0.45f));
            g.fillRect (juce::Rectangle<float> (x - 0.75f, area.getY() + 2.0f, 1.5f, len));
            g.fillRect (juce::Rectangle<float> (x - 0.75f, area.getBottom() - 2.0f - len, 1.5f, len));
        }

        // The slot, sunk into the panel.
        const auto slot = juce::Rectangle<float> (area.getX() + 6.0f, cy - 3.5f, area.getWidth() - 12.0f, 7.0f);
        // A faint white copy one pixel lower shows as a lit lower lip once the dark slot is drawn
        // over it.
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.fillRoundedRectangle (slot.translated (0.0f, 1.0f), 3.5f);
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::black, Palette::bakelite, slot));
        g.fillRoundedRectangle (slot, 3.5f);
        g.setColour (juce::Colours::black);
        g.drawRoundedRectangle (slot, 3.5f, 1.0f);

        // The cap.
        const auto cx = juce::jmap (position, travelLeft, travelRight);
        const auto cap = juce::Rectangle<float> (capWidth, capHeight).withCentre ({ cx, cy });

        juce::Path capShape;
        capShape.addRoundedRectangle (cap, 3.0f);
        Shading::softShadow (g, capShape, 5, { 2, 3 }, 0.8f);

        g.setGradientFill (juce::ColourGradient::vertical (Palette::bakeliteHi.brighter (0.2f), Palette::ink, cap));
        g.fillPath (capShape);

        // A dished top: light on the near edge, dark across the middle ridge.
        const auto top = cap.reduced (3.0f, 4.0f);
        // Both ends of the gradient lie on the same row, so the shading varies only across the
        // cap's width.
        juce::ColourGradient dish (Palette::bakelite, top.getX(), 0.0f, Palette::bakelite, top.getRight(), 0.0f, false);
        dish.addColour (0.15, Palette::bakeliteHi.brighter (0.3f));
        dish.addColour (0.5, Palette::ink);
        dish.addColour (0.85, Palette::bakeliteHi);
        g.setGradientFill (dish);
        g.fillRoundedRectangle (top, 2.0f);

        // Chrome end plates catch the light.
        for (auto plate : { cap.withHeight (3.0f), cap.withTop (cap.getBottom() - 3.0f) })
        {
            g.setGradientFill (juce::ColourGradient::horizontal (Palette::chrome, Palette::chromeLo, plate));
            g.fillRoundedRectangle (plate.reduced (0.5f, 0.0f), 1.5f);
        }

        g.setColour (Palette::cream);
        // The cream line marks the exact position at cx.
        g.fillRect (juce::Rectangle<float> (cx - 1.0f, top.getY() + 1.0f, 2.0f, top.getHeight() - 2.0f));

        g.setColour (juce::Colours::black);
        // The outline is stroked last so the edge sits over the plates and the dished top.
        g.strokePath (capShape, juce::PathStrokeType (1.0f));
    }
}
