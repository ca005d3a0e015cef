/*
 * Draws the two-state pictures. Each public function takes its sizes from the area's height, width
 * or smaller side, then lays down a soft shadow, a chrome or bakelite body, and the light that
 * depends on the state. Private helpers build the chrome bezel, the glass jewel, the power glyph
 * and the gear, and power and bandLamp share bezel and jewel. The on flag changes colours and
 * glows, and for the toggle it also decides which way the lever points. Output depends only on the
 * area and the state.
 */
#include "SwitchArt.h"

#include "Palette.h"
#include "Shading.h"

namespace
{
    // Gives the square bounds of a circle, used for every round fill and outline here.
    juce::Rectangle<float> circle (juce::Point<float> c, float r)
    {
        return juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (c);
    }

    juce::Path discPath (juce::Point<float> c, float r)
    {
        juce::Path p;
        p.addEllipse (circle (c, r));
        return p;
    }

    // A chrome bezel ring between two radii.
    void bezel (juce::Graphics& g, juce::Point<float> c, float outer, float inner)
    {
        juce::Path ring;
        ring.addEllipse (circle (c, outer));
        ring.addEllipse (circle (c, inner));
        // Even-odd winding turns the two ellipses into an annulus, so the fill leaves the centre
        // open for the jewel.
        ring.setUsingNonZeroWinding (false);

        g.setGradientFill (Shading::diagonal (c, outer, Palette::chrome, Palette::chromeLo));
        g.fillPath (ring);
        // The inner edge is dark at the top left and light at the bottom right, the reverse of the
        // outer edge, so the bezel reads as a raised ring around a sunken opening.
        Shading::bevelRing (g, c, inner + 0.5f, 1.0f, juce::Colours::black.withAlpha (0.7f), juce::Colours::white.withAlpha (0.6f));
        Shading::bevelRing (g, c, outer - 0.5f, 1.0f, juce::Colours::white.withAlpha (0.8f), juce::Colours::black.withAlpha (0.6f));
    }

    // A glass dome lit from inside (on) or showing only the room's reflection (off).
    void jewel (juce::Graphics& g, juce::Point<float> c, float r, bool on)
    {
        if (on)
        {
            // When lit, the hot centre sits slightly above the middle and fades through amber to
            // darkened amber at about the rim.
            juce::ColourGradient lit (Palette::amberHot, c.translated (0.0f, -r * 0.1f), Palette::amber.darker (0.35f), c.translated (r, 0.0f), true);
            lit.addColour (0.45, Palette::amber);
            g.setGradientFill (lit);
        }
        else
        {
            // When off, a dim amber centre sits below the middle and fades to near black at the
            // rim.
            juce::ColourGradient dark (Palette::amberDim, c.translated (0.0f, r * 0.3f), juce::Colour (0xff120a05), c.translated (r, 0.0f), true);
            g.setGradientFill (dark);
        }

        g.fillEllipse (circle (c, r));

        // Facets: a ring of faint spokes, as in a pressed-glass lens.
        for (int i = 0; i < 12; ++i)
        {
            const auto a = juce::MathConstants<float>::twoPi * (float) i / 12.0f;
            g.setColour ((on ? juce::Colours::white : juce::Colours::black).withAlpha (on ? 0.12f : 0.25f));
            // Spokes run from 35% to 95% of the radius, with a width of at least 0.6 px so they
            // survive on small lamps.
            g.drawLine ({ c.getPointOnCircumference (r * 0.35f, a), c.getPointOnCircumference (r * 0.95f, a) }, juce::jmax (0.6f, r * 0.04f));
        }

        // An oval highlight sits in the upper left and fades from its top edge to clear at its
        // bottom; it is brighter when on.
        const auto hi = juce::Rectangle<float> (r * 1.0f, r * 0.55f).withCentre (c.translated (-r * 0.22f, -r * 0.48f));
        g.setGradientFill ({ juce::Colours::white.withAlpha (on ? 0.6f : 0.16f), hi.getCentre().translated (0.0f, -hi.getHeight() * 0.5f),
                             juce::Colours::white.withAlpha (0.0f), hi.getCentre().translated (0.0f, hi.getHeight() * 0.5f), false });
        g.fillEllipse (hi);
    }

    juce::Path powerSymbol (juce::Point<float> c, float r)
    {
        juce::Path p;
        const auto gap = juce::MathConstants<float>::pi * 0.22f;
        // JUCE arc angles run clockwise from the top, so sweeping from gap to 2π minus gap leaves
        // a 0.44π opening at the top for the stem.
        p.addCentredArc (c.x, c.y, r, r, 0.0f, gap, juce::MathConstants<float>::twoPi - gap, true);
        // The stem starts above the arc at 1.25 r and ends 0.2 r above the centre, passing through
        // the opening.
        p.startNewSubPath (c.x, c.y - r * 1.25f);
        p.lineTo (c.x, c.y - r * 0.2f);
        return p;
    }

    juce::Path gear (juce::Point<float> c, float r, int teeth)
    {
        juce::Path p;
        // Uses four points per tooth: points 0 and 1 at the full radius form the top, and points 2
        // and 3 at 0.76 r form the root.
        const int steps = teeth * 4;

        for (int i = 0; i < steps; ++i)
        {
            // Each tooth: flat top, flat root, straight flanks.
            const auto a = juce::MathConstants<float>::twoPi * ((float) i + 0.5f) / (float) steps;
            const auto rr = (i % 4 == 0 || i % 4 == 1) ? r : r * 0.76f;
            const auto pt = c.getPointOnCircumference (rr, a);

            if (i == 0)
                p.startNewSubPath (pt);
            else
                p.lineTo (pt);
        }

        p.closeSubPath();
        p.addEllipse (circle (c, r * 0.34f));
        // Even-odd winding makes the 0.34 r circle a hole through the gear.
        p.setUsingNonZeroWinding (false);
        return p;
    }
}

namespace SwitchArt
{
    void toggle (juce::Graphics& g, juce::Rectangle<float> area, bool on)
    {
        const auto c = area.getCentre();
        const auto h = area.getHeight();

        // Washer and hex nut.
        Shading::softShadow (g, discPath (c, h * 0.3f), 4, { 1, 3 }, 0.7f);
        g.setGradientFill (Shading::diagonal (c, h * 0.3f, Palette::chrome, Palette::chromeLo));
        g.fillEllipse (circle (c, h * 0.3f));
        Shading::bevelRing (g, c, h * 0.3f - 0.5f, 1.0f, juce::Colours::white.withAlpha (0.8f), juce::Colours::black.withAlpha (0.6f));

        juce::Path nut;
        // A starting angle of 30 degrees puts hexagon corners at left and right, leaving flat
        // sides at the top and bottom.
        nut.addPolygon (c, 6, h * 0.22f, juce::MathConstants<float>::pi / 6.0f);
        g.setGradientFill (Shading::diagonal (c, h * 0.22f, Palette::chromeLo.brighter (0.6f), Palette::chromeLo.darker (0.5f)));
        g.fillPath (nut);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.strokePath (nut, juce::PathStrokeType (0.8f));

        // The bat: tapering from the pivot to a rounded tip, seen from above at a slant.
        const auto dir = on ? 1.0f : -1.0f;
        // The lever is 0.36 of the area's width long, and its tip is lifted 0.04 h to suggest the
        // slant.
        const auto length = area.getWidth() * 0.36f;
        const auto tip = c.translated (dir * length, -h * 0.04f);
        const auto tipR = h * 0.13f;

        // Wound clockwise either way round, so that it joins the round ends instead of cutting them.
        const auto side = dir * 0.07f * h;
        juce::Path bat;
        bat.startNewSubPath (c.translated (0.0f, -side));
        bat.lineTo (tip.translated (0.0f, -dir * tipR));
        bat.lineTo (tip.translated (0.0f, dir * tipR));
        bat.lineTo (c.translated (0.0f, side));
        bat.closeSubPath();
        // The round tip and the pivot cap are extra subpaths; the default non-zero winding merges
        // them with the body into one filled shape.
        bat.addEllipse (circle (tip, tipR));
        bat.addEllipse (circle (c, h * 0.08f));

        // The shadow falls 2 px toward the side the lever points to, and 5 px down.
        Shading::softShadow (g, bat, 4, { juce::roundToInt (dir * 2.0f), 5 }, 0.8f);

        const auto batBounds = bat.getBounds();
        // A vertical gradient across the bat's bounds, with a white band at 35%, reads as a
        // polished round bar.
        juce::ColourGradient metal = juce::ColourGradient::vertical (Palette::chrome, Palette::chromeLo.darker (0.3f), batBounds);
        metal.addColour (0.35, juce::Colours::white);
        metal.addColour (0.6, Palette::aluminiumLo);
        g.setGradientFill (metal);
        g.fillPath (bat);
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.strokePath (bat, juce::PathStrokeType (0.8f));

        // The lever's end catches the light.
        g.setColour (juce::Colours::white.withAlpha (0.8f));
        g.fillEllipse (circle (tip.translated (-tipR * 0.3f, -tipR * 0.35f), tipR * 0.35f));

        // A pilot light in the corner says which way round it is.
        const auto led = juce::Point<float> (area.getRight() - h * 0.16f, area.getY() + h * 0.16f);
        // A dark socket of 0.085 h goes first, then the glow when on, then a 0.06 h lens, so the
        // lens sits inside a black rim.
        g.setColour (juce::Colours::black.withAlpha (0.7f));
        g.fillEllipse (circle (led, h * 0.085f));

        if (on)
            Shading::radialGlow (g, led, h * 0.15f, Palette::amber, 0.7f);

        g.setGradientFill (Shading::diagonal (led, h * 0.06f, on ? Palette::amberHot : Palette::amberDim.brighter (0.2f),
                                              on ? Palette::amber : Palette::amberDim.darker (0.6f)));
        g.fillEllipse (circle (led, h * 0.06f));
    }

    void power (juce::Graphics& g, juce::Rectangle<float> area, bool on)
    {
        const auto c = area.getCentre();
        // Sizes come from the smaller side, so the button stays round in a non-square area. The
        // outer radius is 0.8 and the inner 0.62 of the half side, leaving room for the glow at
        // 0.99.
        const auto half = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;
        const auto outer = half * 0.8f;
        const auto inner = half * 0.62f;

        if (on)
            Shading::radialGlow (g, c, half * 0.99f, Palette::amber, 0.55f);

        Shading::softShadow (g, discPath (c, outer), 8, { 2, 5 }, 0.8f);
        bezel (g, c, outer, inner);

        // Knurled grip on the bezel.
        for (int i = 0; i < 72; ++i)
        {
            // Draws 72 ticks, one every 5 degrees, from 90% of the outer radius to 1 px inside the
            // rim.
            const auto a = juce::MathConstants<float>::twoPi * (float) i / 72.0f;
            g.setColour (juce::Colours::black.withAlpha (0.18f));
            g.drawLine ({ c.getPointOnCircumference (outer * 0.9f, a), c.getPointOnCircumference (outer - 1.0f, a) }, 1.0f);
        }

        // One pixel smaller than the opening, which keeps the jewel off the inner bevel line that
        // spans inner to inner + 1.
        jewel (g, c, inner - 1.0f, on);

        // The symbol sits 6% of the inner radius below the centre, with a radius of 0.42 inner.
        const auto symbol = powerSymbol (c.translated (0.0f, inner * 0.06f), inner * 0.42f);
        const juce::PathStrokeType stroke (inner * 0.11f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

        // When on, a wider faint white stroke goes under the symbol as a halo. When off, a dark
        // copy 1.5 px lower gives an engraved look. Both states then share the same final stroke
        // in their own colour.
        if (on)
        {
            g.setColour (juce::Colours::white.withAlpha (0.35f));
            g.strokePath (symbol, juce::PathStrokeType (inner * 0.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            g.setColour (juce::Colour (0xfffff6e0));
        }
        else
        {
            g.setColour (juce::Colours::black.withAlpha (0.6f));
            g.strokePath (symbol, stroke, juce::AffineTransform::translation (0.0f, 1.5f));
            g.setColour (juce::Colour (0xff6e5a48));
        }

        g.strokePath (symbol, stroke);
    }

    void bandLamp (juce::Graphics& g, juce::Rectangle<float> area, bool on)
    {
        const auto c = area.getCentre();
        const auto half = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;

        if (on)
            Shading::radialGlow (g, c, half, Palette::amber, 0.6f);

        Shading::softShadow (g, discPath (c, half * 0.74f), 3, { 1, 2 }, 0.7f);
        // The bezel runs from 0.74 to 0.54 of the half side, and the jewel fills the opening
        // exactly.
        bezel (g, c, half * 0.74f, half * 0.54f);
        jewel (g, c, half * 0.54f, on);
    }

    void settings (juce::Graphics& g, juce::Rectangle<float> area, bool on)
    {
        // Sizes come from the width, and the centre sits half a width below the top rather than at
        // the area's centre. In an area taller than wide, the drawing therefore stays in the top
        // square and leaves the bottom rows empty.
        const auto r = area.getWidth() * 0.32f;
        const auto c = juce::Point<float> (area.getCentreX(), area.getY() + area.getWidth() * 0.5f);

        if (on)
            Shading::radialGlow (g, c, r * 1.1f, Palette::amber, 0.35f);

        Shading::softShadow (g, discPath (c, r), 2, { 0, 1 }, 0.7f);
        g.setGradientFill (Shading::diagonal (c, r, Palette::bakeliteHi, Palette::ink));
        g.fillEllipse (circle (c, r));
        Shading::bevelRing (g, c, r - 0.6f, 1.2f, juce::Colours::white.withAlpha (0.35f), juce::Colours::black.withAlpha (0.7f));

        // An 8-tooth gear at 0.68 of the button radius.
        const auto cog = gear (c, r * 0.68f, 8);

        if (on)
        {
            // When on, an extra hot glow goes under the gear, which is filled amber.
            Shading::radialGlow (g, c, r * 0.9f, Palette::amberHot, 0.5f);
            g.setColour (Palette::amber);
        }
        else
        {
            g.setColour (juce::Colour (0xff8a8a8c));
        }

        g.fillPath (cog);
        g.setColour (juce::Colours::black.withAlpha (0.4f));
        g.strokePath (cog, juce::PathStrokeType (0.8f));
    }
}
