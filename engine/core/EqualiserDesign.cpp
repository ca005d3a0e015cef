/*
 * Turns the equaliser's values into biquad coefficients at the processing rate and sets them on
 * the cascade. apply first picks float or double from the rate, then designs all five stages with
 * JUCE's array coefficient makers in that precision.
 */
#include "engine/core/EqualiserDesign.h"

#include <juce_dsp/juce_dsp.h>

namespace
{
    template <typename T>
    void setStages (EqualiserCascade& cascade, double rate, const EqualiserDesign::Values& e) noexcept
    {
        using Make = juce::dsp::IIR::ArrayCoefficients<T>;
        const auto v = [] (float value) { return static_cast<T> (value); };
        // Each frequency passes through designFrequency in precision T before the JUCE design
        // call.
        const auto f = [rate] (float frequency) { return EqualiserDesign::designFrequency (static_cast<T> (frequency), rate); };
        const auto peak = [&] (const EqualiserDesign::Values::Peak& band) { return Make::makePeakFilter (rate, f (band.frequency), v (band.q), v (band.gainFactor)); };

        // In makeHighPass and makeHighShelf the argument after the frequency is the Q, fixed here
        // for the low cut and the air shelf.
        cascade.setCoefficients (EqualiserCascade::lowCut,   Make::makeHighPass  (rate, f (e.lowCutFrequency), static_cast<T> (0.5)));
        cascade.setCoefficients (EqualiserCascade::lowBand,  peak (e.low));
        cascade.setCoefficients (EqualiserCascade::midBand,  peak (e.mid));
        cascade.setCoefficients (EqualiserCascade::highBand, peak (e.high));
        cascade.setCoefficients (EqualiserCascade::airShelf, Make::makeHighShelf (rate, f (e.airFrequency), static_cast<T> (0.2), v (e.airGainFactor)));
    }
}

bool EqualiserDesign::Values::operator== (const Values& other) const noexcept
{
    const auto samePeak = [] (const Peak& a, const Peak& b)
    {
        return juce::exactlyEqual (a.frequency, b.frequency) && juce::exactlyEqual (a.q, b.q)
            && juce::exactlyEqual (a.gainFactor, b.gainFactor);
    };

    // Exact comparison: any difference in bits counts as a change, while 0.0f and -0.0f compare
    // equal.
    return juce::exactlyEqual (lowCutFrequency, other.lowCutFrequency)
        && samePeak (low, other.low) && samePeak (mid, other.mid) && samePeak (high, other.high)
        && juce::exactlyEqual (airFrequency, other.airFrequency)
        && juce::exactlyEqual (airGainFactor, other.airGainFactor);
}

void EqualiserDesign::apply (EqualiserCascade& cascade, double processingRate, const Values& values) noexcept
{
    const auto useDouble = EqualiserCascade::needsDoublePrecision (processingRate);
    // setDoublePrecision carries over only the state, so the set for the chosen precision is
    // designed right after; 48 kHz stays in float, while 48 kHz at 2x, that is 96 kHz, switches to
    // double.
    cascade.setDoublePrecision (useDouble);

    if (useDouble)
        setStages<double> (cascade, processingRate, values);
    else
        setStages<float> (cascade, processingRate, values);
}
