/*
 * Paints the valve window: tubes places three identical tubes across the area, and tube builds
 * each one from back to front. It draws the glow spilling onto the panel, the base and pins, the
 * faint glass, the silvered dome, the mica and plates with their heater slots, and the inner glow
 * clipped to the glass, then the sheen and outline on top. One heat value sets the heater colour
 * and, through glow equal to heat to the power 1.4, the alpha of every light. At heat 0 each glow
 * therefore has alpha 0, and radialGlow draws nothing.
 */
#include "TubeArt.h"

#include "Palette.h"
#include "Shading.h"

namespace
{
    // Heater colour: from a cold dull grey through cherry red to a hot amber.
    juce::Colour heaterColour (float heat)
    {
        const juce::Colour cold { 0xff3b3431 }, cherry { 0xffc2361a };

        // Heat is split at 0.45: from 0 to 0.45 it runs grey to cherry, and from 0.45 to 1 it runs
        // cherry to hot amber. For example, 0.725 lands halfway between cherry and amberHot.
        if (heat < 0.45f)
            return cold.interpolatedWith (cherry, heat / 0.45f);

        return cherry.interpolatedWith (Palette::amberHot, (heat - 0.45f) / 0.55f);
    }

    void tube (juce::Graphics& g, juce::Rectangle<float> glass, float heat)
    {
        const auto cx = glass.getCentreX();
        const auto w = glass.getWidth();
        // An exponent above 1 keeps the light low at partial heat: heat 0.5 gives a glow of about
        // 0.38.
        const auto glow = std::pow (heat, 1.4f);

        // Warm light spilling onto the panel behind the tube.
        Shading::radialGlow (g, { cx, glass.getCentreY() + w * 0.3f }, w * (0.8f + 0.8f * heat), Palette::amber, 0.5f * glow);

        // Base and pins.
        const auto base = juce::Rectangle<float> (w * 1.08f, w * 0.42f).withCentre ({ cx, glass.getBottom() + w * 0.12f });

        for (int i = 0; i < 5; ++i)
        {
            // Five pins are spread evenly between points 0.2 w inside each end of the base.
            const auto x = juce::jmap ((float) i, 0.0f, 4.0f, base.getX() + w * 0.2f, base.getRight() - w * 0.2f);
            g.setGradientFill (juce::ColourGradient::horizontal (Palette::chrome, Palette::chromeLo, juce::Rectangle<float> (x - 1.5f, 0.0f, 3.0f, 1.0f)));
            // Pins are drawn before the base and start 2 px above its bottom, so the base covers
            // their tops and only the lengths below it show.
            g.fillRect (juce::Rectangle<float> (x - 1.5f, base.getBottom() - 2.0f, 3.0f, w * 0.18f));
        }

        g.setGradientFill (juce::ColourGradient::horizontal (Palette::bakeliteHi, Palette::ink, base));
        g.fillRoundedRectangle (base, 4.0f);
        g.setColour (juce::Colours::white.withAlpha (0.15f));
        g.drawHorizontalLine (juce::roundToInt (base.getY() + 2.0f), base.getX() + 3.0f, base.getRight() - 3.0f);

        // The envelope: a cylinder with a domed top and the glass-blower's tip.
        juce::Path envelope;
        // Only the top corners are rounded, with radius w/2, which gives a semicircular dome over
        // square bottom corners.
        envelope.addRoundedRectangle (glass.getX(), glass.getY(), w, glass.getHeight(), w * 0.5f, w * 0.5f, true, true, false, false);
        const auto tip = juce::Rectangle<float> (w * 0.16f, w * 0.2f).withCentre ({ cx, glass.getY() - w * 0.02f });

        // A faint white wash marks the glass body and its tip.
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.fillPath (envelope);
        g.fillEllipse (tip);

        // Getter flash: the silvered dome.
        {
            juce::Graphics::ScopedSaveState state (g);
            // The clip makes the dome gradient follow the rounded top; the scoped state removes
            // the clip at the closing brace.
            g.reduceClipRegion (envelope);
            const auto dome = glass.withHeight (w * 0.62f);
            g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff9da2a8), juce::Colour (0x00202226), dome));
            g.fillRect (dome);
        }

        // Plate structure: two dark anodes with the heater showing through their slots.
        const auto plates = juce::Rectangle<float> (w * 0.64f, glass.getHeight() * 0.42f)
                                .withCentre ({ cx, glass.getY() + glass.getHeight() * 0.52f });
        const auto mica = juce::Colour (0xffd8d2c0).withAlpha (0.55f);

        g.setColour (mica);
        // Mica strips 4 px high sit 7 px above and 3 px below the plates, each 0.12 w wider on
        // both sides.
        g.fillRect (plates.withHeight (4.0f).translated (0.0f, -7.0f).expanded (w * 0.12f, 0.0f));
        g.fillRect (plates.withTop (plates.getBottom() + 3.0f).withHeight (4.0f).expanded (w * 0.12f, 0.0f));

        for (int side = 0; side < 2; ++side)
        {
            // The left plate takes 46% of the width and the right plate starts at 54%, leaving an
            // 8% gap in the middle.
            const auto plate = side == 0 ? plates.withWidth (plates.getWidth() * 0.46f)
                                         : plates.withLeft (plates.getX() + plates.getWidth() * 0.54f);
            g.setGradientFill (juce::ColourGradient::horizontal (juce::Colour (0xff5a5c60), juce::Colour (0xff1c1d20), plate));
            g.fillRect (plate);

            // The heater glows through a slot in each plate.
            const auto slot = plate.reduced (plate.getWidth() * 0.36f, plate.getHeight() * 0.12f);
            g.setColour (juce::Colours::black);
            g.fillRect (slot);
            g.setColour (heaterColour (heat));
            g.fillRect (slot.reduced (slot.getWidth() * 0.2f, 0.0f));
            Shading::radialGlow (g, slot.getCentre(), slot.getHeight() * (0.4f + 0.5f * heat), Palette::amber, 0.8f * glow);
        }

        // Light inside the glass, then the glass's own reflections on top.
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (envelope);
            // Clipped to the envelope so that the large inner glow stays inside the glass.
            Shading::radialGlow (g, plates.getCentre(), glass.getHeight() * 0.55f, Palette::amberHot, 0.45f * glow);
        }

        // The sheen runs across the glass: clear at both edges, bright at 16%, fading by 30%,
        // clear again, then a weaker second reflection at 90%.
        juce::ColourGradient sheen (juce::Colours::white.withAlpha (0.0f), glass.getX(), 0.0f,
                                    juce::Colours::white.withAlpha (0.0f), glass.getRight(), 0.0f, false);
        sheen.addColour (0.16, juce::Colours::white.withAlpha (0.42f));
        sheen.addColour (0.3, juce::Colours::white.withAlpha (0.04f));
        sheen.addColour (0.82, juce::Colours::white.withAlpha (0.0f));
        sheen.addColour (0.9, juce::Colours::white.withAlpha (0.16f));
        g.setGradientFill (sheen);
        g.fillPath (envelope);

        g.setColour (juce::Colours::white.withAlpha (0.3f));
        g.strokePath (envelope, juce::PathStrokeType (1.2f));
    }
}

namespace TubeArt
{
    void tubes (juce::Graphics& g, juce::Rectangle<float> area, float heat)
    {
        const auto tubeWidth = area.getWidth() * 0.15f;
        const auto glassHeight = area.getHeight() * 0.74f;

        for (int i = 0; i < 3; ++i)
        {
            // Tube centres sit at 26%, 50% and 74% of the area width. Each glass is 0.15 wide and
            // 74% tall, centred at 47% of the height, which leaves room below for the base.
            const auto cx = area.getX() + area.getWidth() * (0.26f + 0.24f * (float) i);
            const auto glass = juce::Rectangle<float> (tubeWidth, glassHeight)
                                   .withCentre ({ cx, area.getY() + area.getHeight() * 0.47f });
            tube (g, glass, heat);
        }
    }
}
