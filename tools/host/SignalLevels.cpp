/*
 * Measures each channel's peak and RMS in double precision, skipping samples that are not finite
 * and counting them across all channels.
 */
#include "tools/host/SignalLevels.h"

#include <cmath>

SignalLevels SignalLevels::measure (const juce::AudioBuffer<float>& signal)
{
    SignalLevels levels;

    for (int ch = 0; ch < signal.getNumChannels(); ++ch)
    {
        double peak = 0, sumOfSquares = 0;
        const auto* samples = signal.getReadPointer (ch);

        for (int i = 0; i < signal.getNumSamples(); ++i)
        {
            const double x = samples[i];

            if (! std::isfinite (x))
            {
                ++levels.nonFiniteSamples;
                continue;
            }

            peak = std::max (peak, std::abs (x));
            sumOfSquares += x * x;
        }

        levels.peak.push_back (peak);
        // RMS divides by every sample, including skipped ones: [NaN, 1] gives sqrt(1/2) ≈ 0.707.
        // An empty signal gives 0 instead of dividing by zero.
        levels.rms.push_back (signal.getNumSamples() > 0 ? std::sqrt (sumOfSquares / signal.getNumSamples()) : 0.0);
    }

    return levels;
}

juce::String SignalLevels::toDecibels (double linear)
{
    if (linear <= 0.0)
        return "-inf";

    // For example, 0.5 gives 20 · log10(0.5) ≈ -6.02, printed as "-6.0".
    return juce::String (20.0 * std::log10 (linear), 1);
}
