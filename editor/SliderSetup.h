#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** How the editor makes, binds and places each of its sixteen sliders: one row per slider, so the
    parameter, the look, the rectangle and the help text of a slider cannot drift apart. Row 0 is
    "knob1".
*/
struct SliderSetup
{
    enum Kind { rotary, fader, selfPaintedFromStart, selfPaintedBipolar };

    /** The film-strip look that draws the slider; the self-painted knobs have none. */
    enum Strip { freqStrip, gainStrip, qStrip, faderStrip, driveStrip, noStrip };
    static constexpr size_t numStrips = noStrip;

    /** The 60-frame film strip of a look. */
    static juce::Image stripPicture (Strip);

    Kind kind;
    Strip strip;
    const char* parameterID;
    juce::Rectangle<int> designBounds;  // on the 1920 x 1120 design canvas
    double doubleClickValue;            // NaN: a double-click leaves the value alone
    const char* label;
    const char* suffix;
    const char* statusText;

    /** True for the sliders drawn by a film-strip look (the others paint themselves). */
    bool usesFilmStrip() const noexcept     { return strip != noStrip; }

    static constexpr size_t count = 16;
    static constexpr size_t drive = 15;  // "knob16"

    static const std::array<SliderSetup, count>& all();

    /** The order in which the editor places the sliders (indices into all()). */
    static const std::array<size_t, count>& placementOrder();
};
