#pragma once

#include "engine/EqualiserCascade.h"

#include <array>

/** Makes the equaliser's five filter designs (low cut, low, mid and high peaks, air shelf) for a
    processing rate, the host rate times the oversampling factor, from the twelve equaliser values
    in the order the processor caches them: low-cut frequency, low frequency, Q and gain factor,
    mid frequency, Q and gain factor, high frequency, Q and gain factor, air frequency and gain
    factor.
*/
class EqualiserDesign
{
public:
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
    static void apply (EqualiserCascade& cascade, double processingRate, const std::array<float, 12>& values) noexcept;
};
