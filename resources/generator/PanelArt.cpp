/*
 * Paints the fixed panel background and the round logo. The background covers the brushed plate,
 * the top bar and its trays, the tube window, the printed legends and knob scales, the range
 * chart, the nameplate, the screws and a vignette. background calls the section painters in a
 * fixed order, so later layers such as the screws and the vignette lie over earlier ones.
 * Positions come either from PanelLayout rectangles or from fixed pixel coordinates on the panel.
 * Text and painted lines go through Printer, which draws each item twice: a dark copy shifted
 * down, then the ink over it. The grain uses seeded random numbers, so every run produces the same
 * image.
 */
#include "PanelArt.h"

#include "Palette.h"
#include "PanelLayout.h"
#include "Shading.h"

namespace
{
    using R = juce::Rectangle<float>;
    using P = juce::Point<float>;

    // Default ink for Printer and for the engraved section outlines.
    const juce::Colour paint = Palette::cream;                  // silk-screened legends
    // The two ends of the main plate's vertical gradient.
    const juce::Colour plateTop { 0xff2e2d2b }, plateBottom { 0xff1f1e1d };
    // Height of the top bar in pixels. tubeWindow also starts its opening 6 px above this line, so
    // changing it moves both.
    constexpr float barHeight = 112.0f;

    //==============================================================================
    /** Printed text: cream ink with the faint dark edge that silk-screen paint casts on metal. */
    struct Printer
    {
        // A reference: background builds one Printer per paint and passes it down by const
        // reference, so it never outlives the Graphics it draws on.
        juce::Graphics& g;
        // Used for every text call and also for measuring titles in titleWidth.
        juce::Typeface::Ptr typeface;

        // The shadow copy sits 1.2 px lower at 55% of the ink's alpha; the default alpha of 0.92
        // gives a shadow alpha of about 0.51. No ellipsis is added when the text is wider than its
        // box.
        void text (const juce::String& s, R box, float height, juce::Justification just = juce::Justification::centred,
                   float alpha = 0.92f, float kerning = 0.12f, juce::Colour colour = paint) const
        {
            g.setFont (juce::Font (juce::FontOptions (typeface).withHeight (height)).withExtraKerningFactor (kerning));
            g.setColour (juce::Colours::black.withAlpha (0.55f * alpha));
            g.drawText (s, box.translated (0.0f, 1.2f), just, false);
            g.setColour (colour.withAlpha (alpha));
            g.drawText (s, box, just, false);
        }

        // Same two-pass scheme for strokes: a black copy 1 px lower at half the ink's alpha, then
        // the ink.
        void line (P a, P b, float width, float alpha = 0.8f) const
        {
            g.setColour (juce::Colours::black.withAlpha (0.5f * alpha));
            g.drawLine ({ a.translated (0.0f, 1.0f), b.translated (0.0f, 1.0f) }, width);
            g.setColour (paint.withAlpha (alpha));
            g.drawLine ({ a, b }, width);
        }
    };

    //==============================================================================
    void brushedPlate (juce::Graphics& g, R area, juce::Colour top, juce::Colour bottom, int seed)
    {
        // The gradient goes down first, and the grain is drawn over it.
        g.setGradientFill (juce::ColourGradient::vertical (top, bottom, area));
        g.fillRect (area);

        // Horizontal grain: one faint line per row, light or dark, fixed seed so every build matches.
        juce::Random random (seed);

        // One streak per pixel row. Each streak is light or dark, has an alpha between 0.012 and
        // 0.034, starts within the first 30% of the width and runs 50 to 100% of the width. The
        // four random draws per row come in a fixed order, so reordering them changes every
        // streak.
        for (auto y = area.getY(); y < area.getBottom(); y += 1.0f)
        {
            const auto light = random.nextBool();
            g.setColour ((light ? juce::Colours::white : juce::Colours::black).withAlpha (0.012f + 0.022f * random.nextFloat()));
            const auto start = area.getX() + random.nextFloat() * area.getWidth() * 0.3f;
            g.fillRect (R (start, y, area.getWidth() * (0.5f + 0.5f * random.nextFloat()), 1.0f));
        }
    }

    /** A tray pressed into the top bar: a darker well with a lit lower lip. */
    void tray (juce::Graphics& g, R area, float radius = 8.0f)
    {
        // The lip is a 7% white copy 1.5 px lower. The well is then filled over it, so only a 1.5
        // px lit sliver shows below the well.
        g.setColour (juce::Colours::white.withAlpha (0.07f));
        g.fillRoundedRectangle (area.translated (0.0f, 1.5f), radius);
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff050505), juce::Colour (0xff121212), area));
        g.fillRoundedRectangle (area, radius);
        g.setColour (juce::Colours::black.withAlpha (0.9f));
        // Inset by half a pixel so the 1 px dark edge lies inside the area.
        g.drawRoundedRectangle (area.reduced (0.5f), radius, 1.0f);
    }

    void screw (juce::Graphics& g, P c, float r, float slotAngle)
    {
        // Shadow, a dark ring 1.5 px wider than the head, the turned-metal head and its bevel, in
        // that order, each over the last.
        Shading::softShadow (g, [&] { juce::Path p; p.addEllipse (R (r * 2, r * 2).withCentre (c)); return p; }(), 4, { 1, 2 }, 0.7f);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillEllipse (R (r * 2 + 3, r * 2 + 3).withCentre (c));
        Shading::turnedMetal (g, c, r, Palette::aluminiumLo);
        Shading::bevelRing (g, c, r - 0.5f, 1.0f, juce::Colours::white.withAlpha (0.5f), juce::Colours::black.withAlpha (0.6f));

        // The slot, cut across the head.
        const auto a = c.getPointOnCircumference (r * 0.8f, slotAngle);
        // The slot runs between opposite points on a circle of 0.8 r and is 0.28 r wide: an 11 px
        // screw gets a slot about 3.1 px wide. A thin highlight 0.6 px right and 0.16 r lower
        // marks its lit edge.
        const auto b = c.getPointOnCircumference (r * 0.8f, slotAngle + juce::MathConstants<float>::pi);
        g.setColour (juce::Colours::black.withAlpha (0.85f));
        g.drawLine ({ a, b }, r * 0.28f);
        g.setColour (juce::Colours::white.withAlpha (0.25f));
        g.drawLine ({ a.translated (0.6f, r * 0.16f), b.translated (0.6f, r * 0.16f) }, 0.8f);
    }

    /** A section plate: an engraved outline with its title set into the top edge. */
    void sectionOutline (const Printer& print, R box, float titleLeft, float titleRight)
    {
        // The path starts 8 px right of the title, runs clockwise round the box with 10 px
        // quadratic corners and ends 8 px left of the title. It is never closed, so no stroke
        // crosses the title span between titleLeft and titleRight.
        auto& g = print.g;
        juce::Path outline;
        const auto r = 10.0f;
        outline.startNewSubPath (titleRight + 8.0f, box.getY());
        outline.lineTo (box.getRight() - r, box.getY());
        outline.quadraticTo (box.getRight(), box.getY(), box.getRight(), box.getY() + r);
        outline.lineTo (box.getRight(), box.getBottom() - r);
        outline.quadraticTo (box.getRight(), box.getBottom(), box.getRight() - r, box.getBottom());
        outline.lineTo (box.getX() + r, box.getBottom());
        outline.quadraticTo (box.getX(), box.getBottom(), box.getX(), box.getBottom() - r);
        outline.lineTo (box.getX(), box.getY() + r);
        outline.quadraticTo (box.getX(), box.getY(), box.getX() + r, box.getY());
        outline.lineTo (titleLeft - 8.0f, box.getY());

        g.setColour (juce::Colours::black.withAlpha (0.5f));
        // The dark copy is stroked wider (2.0 against 1.6) and 1.2 px lower, so it shows as a
        // shadow under the ink.
        g.strokePath (outline, juce::PathStrokeType (2.0f), juce::AffineTransform::translation (0.0f, 1.2f));
        g.setColour (paint.withAlpha (0.32f));
        g.strokePath (outline, juce::PathStrokeType (1.6f));
    }

    //==============================================================================
    /** Scale around a knob: ticks over the 270 degree sweep, the major ones longer, and numbers
        at chosen positions (0..1 along the sweep) outside the ticks.
    */
    struct Scale
    {
        // Radii from the knob centre. Major ticks run from inner to outer; minor ticks start 45%
        // of the way out.
        float inner, outer;
        int ticks;              // intervals; major ticks every majorEvery intervals
        int majorEvery;
        // Each pair is a position along the sweep (0..1) and the label printed there.
        std::vector<std::pair<float, juce::String>> numbers;
        float numberRadius, numberHeight;
    };

    // Draws ticks + 1 marks, so both ends of the sweep get one. With 10 intervals and majors every
    // 5, the marks sit at 0, 0.1 … 1, with the longer ones at 0, 0.5 and 1. Both ticks and
    // majorEvery must be non-zero for the division and the modulo.
    void knobScale (const Printer& print, R knob, const Scale& s)
    {
        const auto c = knob.getCentre();

        for (int i = 0; i <= s.ticks; ++i)
        {
            const auto pos = (float) i / (float) s.ticks;
            const auto major = i % s.majorEvery == 0;
            const auto angle = Shading::rotaryAngle (pos);
            const auto from = major ? s.inner : s.inner + (s.outer - s.inner) * 0.45f;
            print.line (c.getPointOnCircumference (from, angle), c.getPointOnCircumference (s.outer, angle),
                        major ? 2.2f : 1.3f, major ? 0.9f : 0.6f);
        }

        for (auto& [pos, label] : s.numbers)
        {
            const auto at = c.getPointOnCircumference (s.numberRadius, Shading::rotaryAngle (pos));
            // Each label is centred in a fixed 60 px wide box on its point at numberRadius, with
            // tight letter spacing.
            print.text (label, R (60.0f, s.numberHeight + 4.0f).withCentre (at), s.numberHeight, juce::Justification::centred, 0.8f, 0.04f);
        }
    }

    /** The legend in the gap at the bottom of a knob's sweep. */
    void knobLegend (const Printer& print, R knob, float radius, const juce::String& name, float height = 19.0f)
    {
        const auto c = knob.getCentre();
        // The legend is centred radius px straight below the knob centre, in a 120 px wide box.
        print.text (name, R (120.0f, height + 6.0f).withCentre (c.translated (0.0f, radius)), height, juce::Justification::centred, 0.95f, 0.16f);
    }

    /** A band title beside its lamp, like the engraving next to a panel light. */
    void titleBesideLamp (const Printer& print, R lamp, const juce::String& title)
    {
        // The title starts 10 px right of the lamp in a box of the lamp's height, at 24 px with
        // 0.2 kerning.
        print.text (title, R (lamp.getRight() + 10.0f, lamp.getY(), 200.0f, lamp.getHeight()), 24.0f,
                    juce::Justification::centredLeft, 0.96f, 0.2f);
    }

    float titleWidth (const Printer& print, const juce::String& title)
    {
        // Must use the same height and kerning as titleBesideLamp so the gap cut in sectionOutline
        // fits the title. Callers add 14 px: the 10 px gap after the lamp plus some air.
        const auto font = juce::Font (juce::FontOptions (print.typeface).withHeight (24.0f)).withExtraKerningFactor (0.2f);
        return juce::GlyphArrangement::getStringWidth (font, title);
    }

    //==============================================================================
    void topBar (const Printer& print, R area)
    {
        auto& g = print.g;
        // The bar spans the full width at the top of the area.
        const auto bar = area.withHeight (barHeight);

        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff1a1a1b), juce::Colour (0xff0e0e0f), bar));
        g.fillRect (bar);
        // Both gradient colours are fully transparent, so only the grain shows over the bar's own
        // fill. The 2 px inset keeps the grain off the bar's top and bottom edges, and the seed
        // differs from the main plate's so the patterns don't repeat.
        brushedPlate (g, bar.reduced (0.0f, 2.0f), juce::Colour (0x00000000), juce::Colour (0x00000000), 0xba5e);

        // The bar's lower edge: a bright chamfer, then the shadow it casts on the plate.
        g.setColour (juce::Colours::white.withAlpha (0.14f));
        // A 1.5 px bright line on the bar's bottom edge, then a 10 px shadow fading from 55% black
        // below it.
        g.fillRect (bar.withTop (bar.getBottom() - 1.5f).withHeight (1.5f));
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::black.withAlpha (0.55f), bar.getBottom(),
                                                           juce::Colours::transparentBlack, bar.getBottom() + 10.0f));
        g.fillRect (bar.withY (bar.getBottom()).withHeight (10.0f));

        using namespace PanelLayout;
        // Each tray spans a group of PanelLayout controls from its first to its last with a few
        // pixels of margin. The tops at 21 px and the heights of 72 or 84 px are fixed.
        tray (g, meter.expanded (6.0f, 4.0f), 6.0f);
        tray (g, R (undo.getX() - 6, 21, heart.getRight() - undo.getX() + 12, 72));
        tray (g, R (presetBar.getX() - 2, 21, presetButtons.getRight() - presetBar.getX() + 8, 72));
        tray (g, abButtons.expanded (8.0f, 6.0f));
        tray (g, R (input.getX() - 12, 21, mix.getRight() - input.getX() + 24, 84));
        tray (g, R (oversamplingCaption.getX() - 6, 21, oversampling.getRight() - oversamplingCaption.getX() + 12, 72));

        // Legends under the three small trims, inside their tray.
        for (auto [knob, name] : { std::pair { input, "IN" }, { output, "OUT" }, { mix, "MIX" } })
            print.text (name, R (knob.getCentreX() - 40, knob.getBottom() + 1.0f, 80, 15), 13.0f, juce::Justification::centred, 0.8f, 0.16f);

        // The maker's name to the right of the oversampling box.
        print.text ("NORDHAVEN", R (1760, 30, 140, 24), 15.0f, juce::Justification::centredLeft, 0.55f, 0.32f);
        print.text ("AUDIO WORKS", R (1760, 52, 140, 20), 10.0f, juce::Justification::centredLeft, 0.4f, 0.42f);
    }

    /** The window the tubes stand behind: a sunken, smoked-glass opening in a bevelled frame. */
    void tubeWindow (juce::Graphics& g, R glow)
    {
        // The opening starts 6 px above the bar's bottom edge, is inset 62 px on each side of the
        // glow area and runs down to the glow's bottom.
        const auto window = R (glow.getX() + 62.0f, barHeight - 6.0f, glow.getWidth() - 124.0f, glow.getBottom() - barHeight + 6.0f);

        // The frame: brushed aluminium, bevelled.
        const auto frame = window.expanded (10.0f);
        // The frame is 10 px larger than the opening on every side, with 12 px corners, and casts
        // a soft shadow first.
        Shading::softShadow (g, [&] { juce::Path p; p.addRoundedRectangle (frame, 12.0f); return p; }(), 10, { 2, 6 }, 0.75f);
        g.setGradientFill (juce::ColourGradient::vertical (Palette::aluminium.darker (0.1f), Palette::aluminiumLo.darker (0.5f), frame));
        g.fillRoundedRectangle (frame, 12.0f);
        g.setColour (juce::Colours::white.withAlpha (0.45f));
        g.drawRoundedRectangle (frame.reduced (0.75f), 12.0f, 1.2f);

        // The cavity: dark, with a warm back plate that the heaters light.
        g.setColour (juce::Colours::black);
        g.fillRoundedRectangle (window, 7.0f);
        // A radial gradient centred 62% of the way down the window. It fades from warm brown to
        // near black at the window's top-left corner, whose distance sets the radius.
        juce::ColourGradient back (juce::Colour (0xff2a1a10), window.getCentreX(), window.getY() + window.getHeight() * 0.62f,
                                   juce::Colour (0xff050404), window.getX(), window.getY(), true);
        g.setGradientFill (back);
        g.fillRoundedRectangle (window.reduced (3.0f), 6.0f);

        // Perforated back plate.
        {
            juce::Graphics::ScopedSaveState state (g);
            // The clip keeps the holes 4 px inside the opening. The saved state restores the clip
            // when the block ends.
            g.reduceClipRegion (window.reduced (4.0f).toNearestInt());

            // Holes sit on an 11 px grid, and odd rows shift by 5.5 px (half a pitch) to stagger
            // them. Each hole is a dark 5 px disc with a faint 1.2 px highlight in its upper half.
            for (float y = window.getY() + 10.0f; y < window.getBottom(); y += 11.0f)
                for (float x = window.getX() + 8.0f + (((int) (y / 11.0f)) % 2) * 5.5f; x < window.getRight(); x += 11.0f)
                {
                    g.setColour (juce::Colours::black.withAlpha (0.55f));
                    g.fillEllipse (x - 2.5f, y - 2.5f, 5.0f, 5.0f);
                    g.setColour (juce::Colours::white.withAlpha (0.04f));
                    g.fillEllipse (x - 2.5f, y - 1.5f, 5.0f, 1.2f);
                }
        }

        // Inner shadow on the upper edge, as the frame overhangs the cavity.
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::black.withAlpha (0.85f), window.getY(),
                                                           juce::Colours::transparentBlack, window.getY() + 26.0f));
        // Fades from 85% black to clear over the top 26 px of the opening.
        g.fillRoundedRectangle (window.withHeight (26.0f), 7.0f);
        g.setColour (juce::Colours::black);
        g.drawRoundedRectangle (window, 7.0f, 2.0f);
    }

    //==============================================================================
    void driveSection (const Printer& print)
    {
        using namespace PanelLayout;

        titleBesideLamp (print, driveLamp, "DRIVE");
        // The outline box is fixed in place. Its title gap runs from the lamp's left edge to the
        // end of the title text.
        sectionOutline (print, R (330.0f, 413.0f, 300.0f, 360.0f), driveLamp.getX(), driveLamp.getRight() + 14.0f + titleWidth (print, "DRIVE"));

        // 10 intervals with majors every 5 put major ticks under the labels 1, 1.5 and 2.
        knobScale (print, drive, { 64.0f, 76.0f, 10, 5, { { 0.0f, "1" }, { 0.5f, "1.5" }, { 1.0f, "2" } }, 92.0f, 16.0f });
        knobLegend (print, drive, 80.0f, "HEAT");

        // The two slide-over toggles: off on the left, on on the right, and what they choose.
        const auto switchLegends = [&print] (R sw, const char* caption, const char* off, const char* on)
        {
            // The off label ends 6 px left of the switch and the on label starts 6 px right of it,
            // both in 80 px boxes. The caption ends 94 px left of the switch, 8 px before the off
            // label's box. All are centred vertically on the switch in 18 px rows.
            const auto y = sw.getCentreY() - 9.0f;
            print.text (off, R (sw.getX() - 86.0f, y, 80.0f, 18.0f), 15.0f, juce::Justification::centredRight, 0.9f, 0.12f);
            print.text (on, R (sw.getRight() + 6.0f, y, 80.0f, 18.0f), 15.0f, juce::Justification::centredLeft, 0.9f, 0.12f);
            print.text (caption, R (sw.getX() - 190.0f, y, 96.0f, 18.0f), 13.0f, juce::Justification::centredRight, 0.6f, 0.24f);
        };

        switchLegends (driveType, "CURVE", "FIXED", "HEAT");
        switchLegends (prePost, "ORDER", "PRE", "POST");
    }

    void powerSection (const Printer& print)
    {
        using namespace PanelLayout;
        // Centred under the power control, 4 px below it.
        print.text ("POWER", R (power.getCentreX() - 60, power.getBottom() + 4.0f, 120, 22), 17.0f, juce::Justification::centred, 0.95f, 0.2f);
    }

    /** A printed chart of where each band reaches, on a 20 Hz to 20 kHz scale, as the lid of a
        hardware unit carries it: it fills the plate above the bands and reads like a spec sheet.
    */
    void rangeChart (const Printer& print)
    {
        auto& g = print.g;
        const auto box = R (658.0f, 150.0f, 1126.0f, 184.0f);
        // The axis leaves 118 px on the left for band names and 52 px on the right for the Hz
        // label.
        const auto axis = R (box.getX() + 118.0f, box.getY() + 28.0f, box.getWidth() - 170.0f, 120.0f);
        // Log scale over three decades: 20 Hz maps to the axis start and 20 kHz to its end. 200 Hz
        // gives log10(10)/3 = 1/3, about 319 px into the 956 px axis. Frequencies must be above
        // zero.
        const auto xOf = [axis] (float hz) { return axis.getX() + axis.getWidth() * std::log10 (hz / 20.0f) / 3.0f; };

        print.text ("RANGE", R (box.getX() + 24.0f, box.getY() - 14.0f, 200.0f, 28.0f), 24.0f, juce::Justification::centredLeft, 0.96f, 0.2f);
        sectionOutline (print, box, box.getX() + 24.0f, box.getX() + 24.0f + titleWidth (print, "RANGE"));

        // Grid: every 1-2-5 step, labelled at the decades and the fives.
        const int steps[] { 20, 30, 40, 50, 60, 70, 80, 90, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000,
                              2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 20000 };

        // One 1.2 px line per grid step. The decade lines and both ends are drawn at 28% alpha,
        // the rest at 10%.
        for (auto hz : steps)
        {
            const auto x = xOf ((float) hz);
            const auto strong = hz == 20 || hz == 100 || hz == 1000 || hz == 10000 || hz == 20000;
            g.setColour (paint.withAlpha (strong ? 0.28f : 0.1f));
            g.fillRect (R (x - 0.6f, axis.getY(), 1.2f, axis.getHeight()));
        }

        // Labels only at 1-2-5 steps, centred in 60 px boxes under each line.
        for (auto [hz, label] : { std::pair { 20.0f, "20" }, { 50.0f, "50" }, { 100.0f, "100" }, { 200.0f, "200" }, { 500.0f, "500" },
                                  { 1000.0f, "1k" }, { 2000.0f, "2k" }, { 5000.0f, "5k" }, { 10000.0f, "10k" }, { 20000.0f, "20k" } })
            print.text (label, R (xOf (hz) - 30.0f, axis.getBottom() + 4.0f, 60.0f, 18.0f), 14.0f, juce::Justification::centred, 0.75f, 0.04f);

        print.text ("Hz", R (axis.getRight() + 24.0f, axis.getBottom() + 4.0f, 30.0f, 18.0f), 12.0f, juce::Justification::centredLeft, 0.5f, 0.2f);

        // One bar per band, from its lowest to its highest setting, with end stops.
        const struct { const char* name; float from, to; } bands[]
        {
            { "LOW CUT", 30, 80 }, { "LOW", 50, 200 }, { "MID", 100, 820 }, { "HIGH", 600, 8000 }, { "AIR", 5000, 16000 },
        };
        // 120 px shared by five bands gives 24 px rows, and each bar is centred in its row.
        const auto rowHeight = axis.getHeight() / (float) std::size (bands);

        for (size_t i = 0; i < std::size (bands); ++i)
        {
            const auto y = axis.getY() + rowHeight * ((float) i + 0.5f);
            const auto x0 = xOf (bands[i].from), x1 = xOf (bands[i].to);
            print.text (bands[i].name, R (box.getX() + 14.0f, y - 9.0f, 100.0f, 18.0f), 13.0f, juce::Justification::centredRight, 0.85f, 0.16f);

            // The bar is 8 px tall from the lowest to the highest setting. LOW (50 to 200 Hz)
            // spans about 13% to 33% of the axis. An 18 px end stop is drawn at each end.
            const auto bar = R (x0, y - 4.0f, x1 - x0, 8.0f);
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            g.fillRoundedRectangle (bar.translated (0.0f, 1.2f), 4.0f);
            g.setGradientFill (juce::ColourGradient::vertical (Palette::amberHot.withAlpha (0.85f), Palette::amber.withAlpha (0.7f), bar));
            g.fillRoundedRectangle (bar, 4.0f);

            for (auto x : { x0, x1 })
                print.line ({ x, y - 9.0f }, { x, y + 9.0f }, 2.0f, 0.85f);
        }
    }

    void nameplate (const Printer& print)
    {
        auto& g = print.g;
        // The plate's position is fixed. The amber rule lies 136 px below its top and is inset 30
        // px from each side.
        const auto plate = R (136.0f, 812.0f, 480.0f, 210.0f);

        // A black anodised badge, screwed on.
        Shading::softShadow (g, [&] { juce::Path p; p.addRoundedRectangle (plate, 10.0f); return p; }(), 12, { 2, 6 }, 0.8f);
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff1c1c1d), juce::Colour (0xff0b0b0c), plate));
        g.fillRoundedRectangle (plate, 10.0f);
        g.setColour (juce::Colours::white.withAlpha (0.16f));
        g.drawRoundedRectangle (plate.reduced (0.75f), 10.0f, 1.2f);
        g.setColour (Palette::amber.withAlpha (0.6f));
        g.fillRect (plate.reduced (30.0f, 0.0f).withY (plate.getY() + 136.0f).withHeight (2.0f));

        print.text ("VANTOR", R (plate.getX(), plate.getY() + 26.0f, plate.getWidth(), 70.0f), 62.0f, juce::Justification::centred, 0.97f, 0.28f,
                    juce::Colour (0xfff3eee2));
        print.text ("V3", R (plate.getX(), plate.getY() + 92.0f, plate.getWidth(), 36.0f), 28.0f, juce::Justification::centred, 0.9f, 0.5f,
                    Palette::amber);
        print.text ("VALVE  EQUALISER", R (plate.getX(), plate.getY() + 148.0f, plate.getWidth(), 26.0f), 17.0f,
                    juce::Justification::centred, 0.75f, 0.4f);

        // Screws sit 16 px in from each corner, all with the same slot angle.
        for (auto corner : { plate.getTopLeft().translated (16, 16), plate.getTopRight().translated (-16, 16),
                             plate.getBottomLeft().translated (16, -16), plate.getBottomRight().translated (-16, -16) })
            screw (g, corner, 6.0f, 0.7f);
    }

    void equaliserSections (const Printer& print)
    {
        using namespace PanelLayout;
        const char* titles[] { "LOW", "MID", "HIGH", "AIR" };
        // Indexed by band like titles. LOW has four labels at thirds of the sweep; the others have
        // three, at the ends and the middle.
        const std::vector<std::pair<float, juce::String>> frequencyNumbers[]
        {
            { { 0.0f, "50" }, { 1.0f / 3.0f, "100" }, { 2.0f / 3.0f, "150" }, { 1.0f, "200" } },
            { { 0.0f, "100" }, { 0.5f, "460" }, { 1.0f, "820" } },
            { { 0.0f, "600" }, { 0.5f, "4.3k" }, { 1.0f, "8k" } },
            { { 0.0f, "5k" }, { 0.5f, "10.5k" }, { 1.0f, "16k" } },
        };

        for (int band = 0; band < 4; ++band)
        {
            const auto lamp = bandLamp[band];
            const auto column = bandGain[band].getCentreX();
            // The AIR box stops at 848 px to leave room for the low-cut section below it in the
            // same column.
            const auto bottom = band == 3 ? 848.0f : 1022.0f;
            // The box is 268 px wide, centred on the gain knob's column. Its top is at the lamp's
            // centre, so the outline's top edge runs level with the lamp and its title.
            const auto box = R (column - 134.0f, lamp.getCentreY(), 268.0f, bottom - lamp.getCentreY());

            titleBesideLamp (print, lamp, titles[band]);
            sectionOutline (print, box, lamp.getX(), lamp.getRight() + 14.0f + titleWidth (print, titles[band]));

            const auto freq = bandFrequency[band];
            // Scale radii follow the knob size: ticks run 6 to 16 px beyond 40% of the width,
            // numbers sit at 32 px beyond it. For a 120 px knob, fr is 48, ticks run from 54 to 64
            // px and numbers sit at 80 px.
            const auto fr = freq.getWidth() * 0.4f;
            // 12 intervals with majors every 3 give five major ticks, at 0, 0.25, 0.5, 0.75 and 1.
            knobScale (print, freq, { fr + 6.0f, fr + 16.0f, 12, 3, frequencyNumbers[band], fr + 32.0f, 14.0f });
            knobLegend (print, freq, fr + 24.0f, "FREQ");

            const auto gain = bandGain[band];
            // 20 intervals with majors every 5 put a major tick under each of the five dB labels.
            knobScale (print, gain, { 66.0f, 76.0f, 20, 5, { { 0.0f, "-10" }, { 0.25f, "-5" }, { 0.5f, "0" }, { 0.75f, "+5" }, { 1.0f, "+10" } }, 92.0f, 14.0f });
            knobLegend (print, gain, 82.0f, "GAIN");

            // Only the first three bands get a Q scale; AIR has none.
            if (band < 3)
            {
                const auto q = bandQ[band];
                knobScale (print, q, { 50.0f, 60.0f, 10, 5, { { 0.0f, "0.1" }, { 1.0f, "2" } }, 74.0f, 14.0f });
                knobLegend (print, q, 62.0f, "Q");
            }
        }

        // The low cut shares the air column, below it.
        const auto box = R (bandGain[3].getCentreX() - 134.0f, lowCutLamp.getCentreY(), 268.0f, 1022.0f - lowCutLamp.getCentreY());
        // The low-cut box uses the AIR column, from the low-cut lamp's centre down to 1022 px.
        titleBesideLamp (print, lowCutLamp, "LOW CUT");
        sectionOutline (print, box, lowCutLamp.getX(), lowCutLamp.getRight() + 14.0f + titleWidth (print, "LOW CUT"));

        // Hz marks under the fader's travel, 30 to 80 Hz in steps of 10: the cap's centre runs
        // from 21 px inside the left end to 21 px inside the right end.
        const auto travelLeft = lowCutFader.getX() + 21.0f, travelRight = lowCutFader.getRight() - 21.0f;

        for (int hz = 30; hz <= 80; hz += 10)
        {
            // Maps each frequency linearly onto the cap's travel. 50 Hz is 0.4 of the way along;
            // on a 300 px fader, 258 px of travel puts it about 103 px right of travelLeft.
            const auto x = juce::jmap ((float) hz, 30.0f, 80.0f, travelLeft, travelRight);
            print.text (juce::String (hz), R (x - 20.0f, lowCutFader.getBottom() + 4.0f, 40.0f, 18.0f), 14.0f, juce::Justification::centred, 0.85f, 0.04f);
        }

        // Right-aligned at the fader's end, 24 px below it, under the last number.
        print.text ("Hz", R (lowCutFader.getRight() - 40.0f, lowCutFader.getBottom() + 24.0f, 40.0f, 16.0f), 12.0f,
                    juce::Justification::centredRight, 0.6f, 0.2f);
    }
}

namespace PanelArt
{
    // Draws a white ring and an N and H that share their middle stem. r is half the smaller side
    // minus 3 px, so the ring's stroke of 0.09 r stays inside the area; a 64 px area gives r = 29
    // and a 2.6 px ring. The three stems are 0.15 r wide and 0.84 r tall, centred on the middle,
    // at -0.46 r, 0 and +0.46 r.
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

        // The N's diagonal: a parallelogram from the top of the left stem to the bottom of the
        // middle stem.
        mark.startNewSubPath (xs[0] - stem * 0.5f, top);
        mark.lineTo (xs[0] + stem * 0.5f, top);
        mark.lineTo (xs[1] + stem * 0.5f, top + height);
        mark.lineTo (xs[1] - stem * 0.5f, top + height);
        mark.closeSubPath();

        // The H's crossbar, from the middle stem's centre to the right stem's centre at
        // mid-height.
        mark.addRectangle (xs[1], c.y - stem * 0.5f, xs[2] - xs[1], stem);

        // The subpaths overlap. With non-zero winding the overlaps fill solid instead of leaving
        // holes, as even-odd filling would.
        mark.setUsingNonZeroWinding (true);
        g.fillPath (mark);
    }

    void background (juce::Graphics& g, juce::Rectangle<float> area, juce::Typeface::Ptr legendFont)
    {
        // One Printer serves every section for this paint.
        const Printer print { g, legendFont };

        // The main plate, then a soft pool of light from the upper left.
        brushedPlate (g, area, plateTop, plateBottom, 0x5eed);
        // A radial highlight centred 30% across and 200 px down, fading to clear at the
        // bottom-right corner.
        juce::ColourGradient light (juce::Colours::white.withAlpha (0.05f), area.getX() + area.getWidth() * 0.3f, area.getY() + 200.0f,
                                    juce::Colours::transparentWhite, area.getRight(), area.getBottom(), true);
        g.setGradientFill (light);
        g.fillRect (area);

        // The plate's edges: chamfered, a bright line top and left, dark bottom and right.
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        // A 2 px bright strip down the left edge, and 2 px dark strips down the right and along
        // the bottom.
        g.fillRect (area.withWidth (2.0f));
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillRect (area.withLeft (area.getRight() - 2.0f));
        g.fillRect (area.withTop (area.getBottom() - 2.0f));

        // The top bar is drawn before the tube window, so the window's frame, which starts 16 px
        // above the bar's bottom edge, lies over the bar.
        topBar (print, area);
        tubeWindow (g, PanelLayout::driveGlow);

        powerSection (print);
        driveSection (print);
        equaliserSections (print);
        rangeChart (print);
        nameplate (print);

        // Six screws at fixed panel positions. The slot angle comes from the position so each
        // screw looks turned differently; the screw at (40, 150) gets 0.5 + 0.124 + 0.255 ≈ 0.88
        // rad.
        for (auto c : { P (40, 150), P (1880, 150), P (40, 1040), P (1880, 1040), P (40, 595), P (1880, 595) })
            screw (g, c, 11.0f, 0.5f + c.x * 0.0031f + c.y * 0.0017f);

        // A faint vignette keeps the eye on the controls.
        juce::ColourGradient vignette (juce::Colours::transparentBlack, area.getCentre(),
                                       juce::Colours::black.withAlpha (0.3f), area.getTopLeft(), true);
        // Radial from clear at the centre to 30% black at the corner distance. The clear stop at
        // 0.7 keeps the inner 70% untouched, so only the outer band darkens, over everything drawn
        // before it.
        vignette.addColour (0.7, juce::Colours::transparentBlack);
        g.setGradientFill (vignette);
        g.fillRect (area);
    }
}
