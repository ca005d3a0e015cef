/*
 * Holds the single table that describes each of the editor's sixteen sliders, along with the
 * film-strip picture each look draws from and the order in which the editor places the sliders.
 * all() builds its rows once, on the first call, as a function-local static, so every caller
 * shares the same array. stripPicture turns a row's strip into its embedded image. placementOrder
 * lists row indices, so it must change whenever rows are added or moved.
 */
#include "editor/SliderSetup.h"

#include "engine/core/ParameterIDs.h"

#include <BinaryData.h>

#include <limits>

namespace
{
    // As a row's doubleClickValue, this quiet NaN means a double-click leaves the value alone; NaN
    // never equals itself, so a test for it needs std::isnan rather than ==.
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
}

const std::array<SliderSetup, SliderSetup::count>& SliderSetup::all()
{
    // Row order fixes each slider's index: frequencies 0 to 3, gains 4 to 7, Qs 8 to 10, the low
    // cut fader 11, the top-bar trims and mix 12 to 14, and the drive 15, matching
    // SliderSetup::drive. Only the low and mid gains reset to 1.0 on double-click.
    static const std::array<SliderSetup, count> rows
    {{
        { rotary,               freqStrip,  ParameterIDs::lowFreq,      { 726, 452, 137, 138 },  none, "", "", "LOW FREQ: Low band center frequency" },
        { rotary,               freqStrip,  ParameterIDs::midFreq,      { 1013, 452, 137, 138 }, none, "", "", "MID FREQ: Mid band center frequency" },
        { rotary,               freqStrip,  ParameterIDs::highFreq,     { 1299, 452, 137, 138 }, none, "", "", "HIGH FREQ: High band center frequency" },
        { rotary,               freqStrip,  ParameterIDs::airFreq,      { 1586, 452, 132, 132 }, none, "", "", "AIR FREQ: Air band shelf frequency" },
        { rotary,               gainStrip,  ParameterIDs::lowGain,      { 717, 684, 149, 145 },  1.0,  "", "", "LOW GAIN: Low band gain" },
        { rotary,               gainStrip,  ParameterIDs::midGain,      { 1004, 684, 149, 145 }, 1.0,  "", "", "MID GAIN: Mid band gain" },
        { rotary,               gainStrip,  ParameterIDs::highGain,     { 1288, 684, 149, 145 }, none, "", "", "HIGH GAIN: High band gain" },
        { rotary,               gainStrip,  ParameterIDs::airGain,      { 1575, 684, 149, 145 }, none, "", "", "AIR GAIN: Air band gain" },
        { rotary,               qStrip,     ParameterIDs::lowQ,         { 734, 857, 113, 118 },  none, "", "", "LOW Q: Low band bandwidth" },
        { rotary,               qStrip,     ParameterIDs::midQ,         { 1022, 857, 113, 118 }, none, "", "", "MID Q: Mid band bandwidth" },
        { rotary,               qStrip,     ParameterIDs::highQ,        { 1305, 857, 113, 118 }, none, "", "", "HIGH Q: High band bandwidth" },
        { fader,                faderStrip, ParameterIDs::lowCutFreq,   { 1531, 920, 260, 47 },  none, "", "", "LOW CUT: High-pass filter frequency" },
        { selfPaintedBipolar,   noStrip,    ParameterIDs::inputGain,    { 1341, 29, 59, 59 }, 0.0, "I", " dB", "INPUT: Input gain trim" },
        { selfPaintedBipolar,   noStrip,    ParameterIDs::outputGain,   { 1414, 29, 59, 59 }, 0.0, "O", " dB", "OUTPUT: Output gain trim" },
        { selfPaintedFromStart, noStrip,    ParameterIDs::mix,          { 1490, 29, 59, 59 }, 0.0, "M", " %", "MIX: Dry/wet blend" },
        { rotary,               driveStrip, ParameterIDs::heat,         { 409, 458, 143, 143 },  none, "", "", "DRIVE: Tube saturation amount" },
    }};

    return rows;
}

juce::Image SliderSetup::stripPicture (Strip strip)
{
    // ImageCache keeps each decoded picture, so sliders sharing a strip decode it only once.
    const auto fromCache = [] (const void* data, int size) { return juce::ImageCache::getFromMemory (data, size); };

    switch (strip)
    {
        case freqStrip:  return fromCache (BinaryData::FreqKnob_png, BinaryData::FreqKnob_pngSize);
        case gainStrip:  return fromCache (BinaryData::EQGainKnob_png, BinaryData::EQGainKnob_pngSize);
        case qStrip:     return fromCache (BinaryData::QKnob_png, BinaryData::QKnob_pngSize);
        case faderStrip: return fromCache (BinaryData::Fader_png, BinaryData::Fader_pngSize);
        case driveStrip: return fromCache (BinaryData::RedKnob_png, BinaryData::RedKnob_pngSize);
        case noStrip:    break;
    }

    // Reached only for noStrip, the self-painted knobs, which get a null image.
    return {};
}

// Each index from 0 to 15 appears exactly once here: 12, 13 and 14, then 0 to 11, then 15.
const std::array<size_t, SliderSetup::count>& SliderSetup::placementOrder()
{
    // The trims and mix of the top bar first, then the equaliser, the low cut and the drive.
    static const std::array<size_t, count> order { 12, 13, 14, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15 };
    return order;
}
