#pragma once

#include "engine/core/EqualiserCascade.h"

/** Makes the equaliser's five filter designs (low cut, low, mid and high peaks, air shelf) for a
    processing rate, the host rate times the oversampling factor, from the equaliser's values.
*/
class EqualiserDesign
{
public:
    /** The values one set of designs is made from, band by band. */
    struct Values
    {
        struct Peak { float frequency, q, gainFactor; };

        float lowCutFrequency;
        Peak low, mid, high;
        float airFrequency, airGainFactor;

        /** Exact, value by value: only a real change remakes the coefficients. */
        bool operator== (const Values& other) const noexcept;
    };

    /** The highest design frequency, as a fraction of the processing rate.

        At low host rates a band's frequency can lie above the Nyquist frequency (the air shelf
        reaches 16 kHz, the high band 8 kHz): there the designs put their poles outside the unit
        circle and the output runs away to infinity. At the Nyquist frequency itself they sit on
        it. A band set higher than this is designed here instead, which keeps its poles well
        inside and its curve as near the intended one as the rate allows; a frequency at or
        below it is used exactly as set.
    */
    static constexpr double maxFrequencyRatio = 0.49;

    /** The frequency a band is designed at: as set, or the highest design frequency above it. */
    template <typename T>
    static T designFrequency (T frequency, double processingRate) noexcept
    {
        const auto highest = static_cast<T> (maxFrequencyRatio * processingRate);
        return frequency > highest ? highest : frequency;
    }

    /** Sets all five stages of the cascade for the rate, in the precision that rate needs,
        switching the cascade to it; the filters keep their state.
    */
    static void apply (EqualiserCascade& cascade, double processingRate, const Values& values) noexcept;
};
