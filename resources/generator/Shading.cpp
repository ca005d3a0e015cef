/*
 * Implements the shared shading helpers: the rotary angle mapping, a drop shadow, the fluted knob
 * outline, the spun-metal disc, a round glow, a bevel ring and the diagonal gradient that
 * bevelRing and other callers reuse. Every helper draws into the caller's Graphics. turnedMetal
 * alone saves and restores the Graphics state around its clip, while radialGlow and bevelRing
 * leave their gradient set as the current fill.
 */
#include "Shading.h"

namespace Shading
{
    float rotaryAngle (float position)
    {
        const auto sweep = juce::MathConstants<float>::pi * 1.5f;
        // Maps 0..1 linearly onto -135..+135 degrees, so 0.5 gives 0, which points straight up.
        return -sweep * 0.5f + sweep * position;
    }

    void softShadow (juce::Graphics& g, const juce::Path& shape, int blur, juce::Point<int> offset, float alpha)
    {
        juce::DropShadow (juce::Colours::black.withAlpha (alpha), blur, offset).drawForPath (g, shape);
    }

    juce::Path flutedDisc (juce::Point<float> centre, float radius, float depth, int flutes, float rotation)
    {
        juce::Path p;
        // Uses at least 90 segments and 12 per flute so that each valley stays smooth; 10 flutes
        // give 120 segments.
        const int steps = juce::jmax (90, flutes * 12);

        for (int i = 0; i <= steps; ++i)
        {
            const auto a = juce::MathConstants<float>::twoPi * (float) i / (float) steps;
            // Rounded valleys: the profile stays at the full radius most of the way round.
            const auto wave = std::pow (0.5f + 0.5f * std::cos ((float) flutes * (a - rotation)), 6.0f);
            // depth is a fraction of the radius: with depth 0.1 the valley floor (wave 1) sits at
            // 0.9 radius, and the sixth power keeps wave near 0 between the valleys.
            const auto r = radius * (1.0f - depth * wave);
            const auto pt = centre.getPointOnCircumference (r, a);

            if (i == 0)
                p.startNewSubPath (pt);
            else
                p.lineTo (pt);
        }

        p.closeSubPath();
        return p;
    }

    void turnedMetal (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour base)
    {
        // Restores the clip on return, so clipping to the disc doesn't carry over to the caller's
        // later drawing.
        juce::Graphics::ScopedSaveState state (g);

        juce::Path disc;
        disc.addEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
        g.reduceClipRegion (disc);

        g.setColour (base);
        g.fillPath (disc);

        // Two bright and two dark lobes, as a spun finish shows them under one lamp.
        const int wedges = 240;
        const auto lightAngle = -juce::MathConstants<float>::pi * 0.25f;

        for (int i = 0; i < wedges; ++i)
        {
            const auto a0 = juce::MathConstants<float>::twoPi * (float) i / (float) wedges;
            // Each wedge spans 1.25 steps instead of 1 and overlaps its neighbour, so no hairline
            // gaps show between fills. The wedges reach 1.2 radii, which keeps their straight
            // outer edge outside the clipped disc.
            const auto a1 = juce::MathConstants<float>::twoPi * (float) (i + 1.25f) / (float) wedges;
            const auto mid = (a0 + a1) * 0.5f;
            // The cosine of twice the angle gives two bright lobes, one at the light angle and one
            // opposite it, with two dark lobes at right angles. Cubing the highlights and squaring
            // the shadows makes the highlights sharper.
            const auto lobe = std::cos (2.0f * (mid - lightAngle));
            const auto tint = lobe > 0.0f ? juce::Colours::white.withAlpha (0.55f * std::pow (lobe, 3.0f))
                                          : juce::Colours::black.withAlpha (0.35f * std::pow (-lobe, 2.0f));

            juce::Path wedge;
            wedge.startNewSubPath (centre);
            wedge.lineTo (centre.getPointOnCircumference (radius * 1.2f, a0));
            wedge.lineTo (centre.getPointOnCircumference (radius * 1.2f, a1));
            wedge.closeSubPath();

            g.setColour (tint);
            g.fillPath (wedge);
        }

        // Machining rings, fixed seed so that every build draws the same picture.
        juce::Random random (0x5eed);

        // Draws a ring every 1.3 px from just inside the rim down to radius 1.5. Each ring is
        // randomly bright or dark, with alpha between 0.03 and 0.08.
        for (float r = radius - 0.8f; r > 1.5f; r -= 1.3f)
        {
            const auto bright = random.nextBool();
            g.setColour ((bright ? juce::Colours::white : juce::Colours::black).withAlpha (0.03f + 0.05f * random.nextFloat()));
            g.drawEllipse (juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (centre), 0.7f);
        }
    }

    void radialGlow (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour, float alpha)
    {
        // A radius or alpha of zero or below draws nothing, so callers can pass a zero glow
        // without checking it first.
        if (radius <= 0.0f || alpha <= 0.0f)
            return;

        // The extra stops at 0.3 and 0.65 soften the falloff, so alpha steps through alpha, 0.55,
        // 0.15 and 0 at the rim.
        juce::ColourGradient grad (colour.withAlpha (alpha), centre,
                                   colour.withAlpha (0.0f), centre.translated (radius, 0.0f), true);
        grad.addColour (0.3, colour.withAlpha (alpha * 0.55f));
        grad.addColour (0.65, colour.withAlpha (alpha * 0.15f));
        g.setGradientFill (grad);
        g.fillEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
    }

    void bevelRing (juce::Graphics& g, juce::Point<float> centre, float radius, float width,
                    juce::Colour light, juce::Colour dark)
    {
        // The ring is stroked with the diagonal gradient, so swapping light and dark inverts the
        // bevel; SwitchArt does this for sunken inner edges.
        g.setGradientFill (diagonal (centre, radius, light, dark));
        g.drawEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre), width);
    }

    juce::ColourGradient diagonal (juce::Point<float> centre, float radius, juce::Colour light, juce::Colour dark)
    {
        // d is the radius divided by the square root of 2, which puts the two end points on the
        // circle at its top-left and bottom-right 45-degree points.
        const auto d = radius * 0.7071f;
        return { light, centre.translated (-d, -d), dark, centre.translated (d, d), false };
    }
}
