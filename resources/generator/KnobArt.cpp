/*
 * Paints rotary knob frames from one parametric recipe. Each public function fills in a Knob
 * description, and paintKnob draws it back to front at the angle Shading::rotaryAngle gives for
 * the position: shadow, optional skirt, knurled body, rim and ridge shading, then a cap and
 * pointer. Sizes in a Knob are fractions, so one recipe scales to any frame size. The small knob
 * first draws a track and a value arc around the same body.
 */
#include "KnobArt.h"

#include "Palette.h"
#include "Shading.h"

namespace
{
    enum class Cap { none, metal, gloss };

    // The public functions fill this struct by position in this field order; those without a skirt
    // omit the last field and get 0.
    struct Knob
    {
        float bodyRadius;          // of half the area's smaller side
        int flutes;
        float fluteDepth;          // of the body radius
        juce::Colour bodyLight, bodyDark;
        Cap cap;
        float capRadius;           // of the body radius
        juce::Colour capColour;
        juce::Colour pointer;
        float skirtRadius = 0.0f;  // of half the area's smaller side; 0 = no skirt
    };

    juce::Path disc (juce::Point<float> centre, float radius)
    {
        juce::Path p;
        p.addEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
        return p;
    }

    void pointerLine (juce::Graphics& g, juce::Point<float> c, float angle, float from, float to,
                      float width, juce::Colour colour)
    {
        const auto a = c.getPointOnCircumference (from, angle);
        const auto b = c.getPointOnCircumference (to, angle);

        // A dark groove under the paint keeps the line legible on light metal.
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        // The groove is offset right and down and is 1.2 wider than the paint, so it shows as a
        // dark edge beside the line.
        g.drawLine ({ a.translated (0.6f, 0.9f), b.translated (0.6f, 0.9f) }, width + 1.2f);

        juce::Path line;
        line.startNewSubPath (a);
        line.lineTo (b);
        g.setColour (colour);
        g.strokePath (line, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    void glossCap (juce::Graphics& g, juce::Point<float> c, float r, juce::Colour colour)
    {
        g.setGradientFill (Shading::diagonal (c, r, colour.brighter (0.5f), colour.darker (0.6f)));
        g.fillPath (disc (c, r));

        // A slight dish: darker towards the rim.
        juce::ColourGradient dish (juce::Colours::transparentBlack, c,
                                   juce::Colours::black.withAlpha (0.35f), c.translated (r, 0.0f), true);
        g.setGradientFill (dish);
        g.fillPath (disc (c, r));

        // The lamp's reflection.
        const auto hi = juce::Rectangle<float> (r * 1.1f, r * 0.62f).withCentre (c.translated (-r * 0.28f, -r * 0.45f));
        // The highlight sits up and to the left of the centre, fading from 42% white at its top to
        // clear at its bottom.
        g.setGradientFill ({ juce::Colours::white.withAlpha (0.42f), hi.getCentre().translated (0.0f, -hi.getHeight() * 0.5f),
                             juce::Colours::white.withAlpha (0.0f), hi.getCentre().translated (0.0f, hi.getHeight() * 0.5f), false });
        g.fillEllipse (hi);

        Shading::bevelRing (g, c, r - 0.5f, 1.0f, juce::Colours::white.withAlpha (0.35f), juce::Colours::black.withAlpha (0.5f));
    }

    void paintKnob (juce::Graphics& g, juce::Rectangle<float> area, float position, const Knob& k)
    {
        const auto c = area.getCentre();
        const auto half = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;
        const auto angle = Shading::rotaryAngle (position);
        const auto bodyR = half * k.bodyRadius;
        // The shadow is cast by whichever is larger, skirt or body, and its blur and down-right
        // offset scale with half. For example, half = 70 gives a blur of 10 and an offset of (3,
        // 6).
        const auto outerR = juce::jmax (bodyR, half * k.skirtRadius);

        Shading::softShadow (g, disc (c, outerR), juce::roundToInt (half * 0.14f),
                             { juce::roundToInt (half * 0.04f), juce::roundToInt (half * 0.08f) }, 0.75f);

        if (k.skirtRadius > 0.0f)
        {
            const auto skirtR = half * k.skirtRadius;
            g.setGradientFill (Shading::diagonal (c, skirtR, k.bodyLight.brighter (0.25f), k.bodyDark));
            g.fillPath (disc (c, skirtR));

            // The skirt slopes up to the body: a soft dark band at the foot of the body.
            const auto foot = bodyR / skirtR;
            juce::ColourGradient slope (juce::Colours::black.withAlpha (0.6f), c,
                                        juce::Colours::black.withAlpha (0.0f), c.translated (skirtR, 0.0f), true);
            slope.addColour (foot, juce::Colours::black.withAlpha (0.6f));
            slope.addColour (foot + (1.0 - foot) * 0.4, juce::Colours::black.withAlpha (0.0f));
            g.setGradientFill (slope);
            g.fillPath (disc (c, skirtR));

            Shading::bevelRing (g, c, skirtR - 0.6f, 1.2f, juce::Colours::white.withAlpha (0.3f), juce::Colours::black.withAlpha (0.6f));
            // The skirt's own cream pointer is drawn before the body, running from just beyond the
            // body's edge to just inside the skirt's.
            pointerLine (g, c, angle, bodyR + half * 0.02f, skirtR - half * 0.05f, half * 0.045f, Palette::cream);
        }

        // Knurled body; the flutes turn with the knob.
        const auto body = Shading::flutedDisc (c, bodyR, k.fluteDepth, k.flutes, angle);
        g.setGradientFill (Shading::diagonal (c, bodyR, k.bodyLight, k.bodyDark));
        g.fillPath (body);

        juce::ColourGradient rim (juce::Colours::transparentBlack, c,
                                  juce::Colours::black.withAlpha (0.4f), c.translated (bodyR, 0.0f), true);
        // The stop at 0.7 keeps the inner 70% clear, so only the outer ring of the body darkens,
        // reaching 40% black at its edge.
        rim.addColour (0.7, juce::Colours::transparentBlack);
        g.setGradientFill (rim);
        g.fillPath (body);

        // Knurl ridges catch the light on the upper left and fall dark on the lower right.
        const auto lightAngle = -juce::MathConstants<float>::pi * 0.25f;

        for (int i = 0; i < k.flutes; ++i)
        {
            // Each ridge sits halfway between two flutes, and facing is the cosine of the angle
            // between its direction and the light. Ridges toward the upper left brighten up to 30%
            // white, and those facing away darken up to 35% black.
            const auto a = angle + juce::MathConstants<float>::twoPi * ((float) i + 0.5f) / (float) k.flutes;
            const auto facing = std::cos (a - lightAngle);
            g.setColour (facing > 0.0f ? juce::Colours::white.withAlpha (0.3f * facing)
                                       : juce::Colours::black.withAlpha (-0.35f * facing));
            g.drawLine ({ c.getPointOnCircumference (bodyR * 0.84f, a), c.getPointOnCircumference (bodyR * 0.98f, a) },
                        juce::jmax (1.0f, bodyR * 0.03f));
        }

        g.setGradientFill (Shading::diagonal (c, bodyR, juce::Colours::white.withAlpha (0.4f), juce::Colours::black.withAlpha (0.5f)));
        g.strokePath (body, juce::PathStrokeType (1.0f));

        // capRadius is a fraction of the body radius; for the frequency knob that is 0.74 × 0.8 of
        // half.
        const auto capR = bodyR * k.capRadius;

        switch (k.cap)
        {
            case Cap::metal:
                Shading::softShadow (g, disc (c, capR), 3, { 0, 1 }, 0.6f);
                Shading::turnedMetal (g, c, capR, k.capColour);
                Shading::bevelRing (g, c, capR - 0.6f, 1.2f, juce::Colours::white.withAlpha (0.7f), juce::Colours::black.withAlpha (0.45f));
                pointerLine (g, c, angle, capR * 0.3f, capR * 0.9f, juce::jmax (2.0f, capR * 0.09f), k.pointer);
                break;

            case Cap::gloss:
                glossCap (g, c, capR, k.capColour);
                // The gloss pointer starts on the cap but runs out to 0.9 of the body radius,
                // crossing the cap's edge, whereas the metal pointer stays within the cap.
                pointerLine (g, c, angle, capR * 0.3f, bodyR * 0.9f, juce::jmax (2.0f, bodyR * 0.075f), k.pointer);
                break;

            case Cap::none:
                pointerLine (g, c, angle, bodyR * 0.3f, bodyR * 0.88f, juce::jmax (2.0f, bodyR * 0.08f), k.pointer);
                break;
        }
    }
}

namespace KnobArt
{
    void frequency (juce::Graphics& g, juce::Rectangle<float> area, float position)
    {
        paintKnob (g, area, position, { 0.8f, 32, 0.045f, Palette::bakeliteHi, Palette::ink,
                                        Cap::metal, 0.74f, Palette::aluminium, Palette::amber });
    }

    void gain (juce::Graphics& g, juce::Rectangle<float> area, float position)
    {
        paintKnob (g, area, position, { 0.6f, 24, 0.05f, Palette::bakeliteHi, Palette::ink,
                                        Cap::metal, 0.7f, Palette::aluminium, Palette::ink, 0.86f });
    }

    void bandwidth (juce::Graphics& g, juce::Rectangle<float> area, float position)
    {
        paintKnob (g, area, position, { 0.78f, 20, 0.06f, Palette::bakeliteHi, Palette::ink,
                                        Cap::gloss, 0.68f, Palette::bakelite, Palette::cream });
    }

    void drive (juce::Graphics& g, juce::Rectangle<float> area, float position)
    {
        paintKnob (g, area, position, { 0.8f, 28, 0.05f, Palette::driveRedHi, Palette::driveRedLo,
                                        Cap::gloss, 0.72f, Palette::driveRed, Palette::cream });
    }

    // arcFrom is the position the value arc starts from: 0 for the normal knob, 1 for the reverse
    // one and 0.5 for the bipolar one.
    void small (juce::Graphics& g, juce::Rectangle<float> area, float arcFrom, float position)
    {
        const auto c = area.getCentre();
        const auto half = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;
        // The track at 0.84 of half lies outside the body's 0.62, so the body drawn afterwards
        // never covers it.
        const auto arcR = half * 0.84f;
        const auto arcWidth = half * 0.09f;

        juce::Path track;
        track.addCentredArc (c.x, c.y, arcR, arcR, 0.0f, Shading::rotaryAngle (0.0f), Shading::rotaryAngle (1.0f), true);
        g.setColour (Palette::ink.withAlpha (0.9f));
        g.strokePath (track, juce::PathStrokeType (arcWidth + 1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        // At rest, when the position equals arcFrom (such as the bipolar centre), no value arc is
        // drawn at all.
        if (std::abs (position - arcFrom) > 1.0e-4f)
        {
            juce::Path value;
            value.addCentredArc (c.x, c.y, arcR, arcR, 0.0f, Shading::rotaryAngle (arcFrom), Shading::rotaryAngle (position), true);
            // A wide translucent stroke under a narrow solid one gives the value arc a glow.
            g.setColour (Palette::amber.withAlpha (0.35f));
            g.strokePath (value, juce::PathStrokeType (arcWidth * 2.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            g.setColour (Palette::amber);
            g.strokePath (value, juce::PathStrokeType (arcWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        paintKnob (g, area, position, { 0.62f, 16, 0.06f, Palette::bakeliteHi, Palette::ink,
                                        Cap::gloss, 0.7f, Palette::bakelite, Palette::cream });
    }
}
