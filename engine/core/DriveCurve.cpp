/*
 * Applies the drive curve to a run of samples in place, in two passes: each sample first becomes
 * its arctangent, then it is scaled, divided and limited to ±3. On SSE2 builds the second pass
 * takes four samples per step, and a scalar loop finishes the rest with the same operations as
 * process (float).
 */
#include "engine/core/DriveCurve.h"

#if defined (__SSE2__) || defined (_M_X64) || (defined (_M_IX86_FP) && _M_IX86_FP >= 2)
 #include <emmintrin.h>
#endif

// The per-heat constants are made once here; at heat 2 they are heatSquared 4, heatedDivisor 2,
// twiceHeat 4 and plainDivisor 2.4.
DriveCurve::DriveCurve (float heat, bool isHeated) noexcept
    : heated (isHeated),
      heatSquared (heat * heat),
      heatedDivisor (0.5 * (double) (heat * heat)),
      twiceHeat (2.0 * (double) heat),
      plainDivisor (1.2 * (double) heat)
{
}

void DriveCurve::process (float* samples, int numSamples) const noexcept
{
    // Two passes: the arctangents (one library call each), then the scaling, which runs four
    // samples at a time. Each sample sees the same operations as in process (float).
    if (heated)
        for (int i = 0; i < numSamples; ++i)
            samples[i] = std::atan (heatSquared * samples[i]);
    else
        for (int i = 0; i < numSamples; ++i)
            samples[i] = std::atan (samples[i]);

    // Shared by the vector loops and the scalar tail; without SSE2 it stays 0, so the tail loop
    // takes every sample.
    int i = 0;

#if defined (__SSE2__) || defined (_M_X64) || (defined (_M_IX86_FP) && _M_IX86_FP >= 2)
    const auto lowest = _mm_set1_ps (-3.0f), highest = _mm_set1_ps (3.0f);

    // max (lowest, y) and min (highest, y) hand back y itself when it is NaN, like limit().
    const auto clamp = [&] (__m128 y) { return _mm_min_ps (highest, _mm_max_ps (lowest, y)); };

    if (heated)
    {
        const auto k = _mm_set1_ps (twoOverPi);
        const auto divisor = _mm_set1_pd (heatedDivisor);

        for (; i + 4 <= numSamples; i += 4)
        {
            const auto shaped = _mm_mul_ps (_mm_loadu_ps (samples + i), k);
            // Each half of the four floats is widened to two doubles, because shapeHeated divides
            // in double, and then rounded back; movelh puts the halves back in their order.
            const auto low  = _mm_cvtpd_ps (_mm_div_pd (_mm_cvtps_pd (shaped), divisor));
            const auto high = _mm_cvtpd_ps (_mm_div_pd (_mm_cvtps_pd (_mm_movehl_ps (shaped, shaped)), divisor));
            _mm_storeu_ps (samples + i, clamp (_mm_movelh_ps (low, high)));
        }
    }
    else
    {
        const auto scale = _mm_set1_pd (twiceHeat), k = _mm_set1_pd ((double) twoOverPi);
        const auto divisor = _mm_set1_pd (plainDivisor);

        const auto half = [&] (__m128 arc)
        {
            // Rounded to float after the multiply and widened again before the divide, like the
            // two separate casts in shapePlain.
            const auto scaled = _mm_cvtpd_ps (_mm_mul_pd (_mm_mul_pd (_mm_cvtps_pd (arc), scale), k));
            return _mm_cvtpd_ps (_mm_div_pd (_mm_cvtps_pd (scaled), divisor));
        };

        for (; i + 4 <= numSamples; i += 4)
        {
            const auto arc = _mm_loadu_ps (samples + i);
            _mm_storeu_ps (samples + i, clamp (_mm_movelh_ps (half (arc), half (_mm_movehl_ps (arc, arc)))));
        }
    }
#endif

    // Takes the last numSamples mod 4 samples; for example, 10 samples leave 8 to the vector loop
    // and 2 to this one.
    if (heated)
        for (; i < numSamples; ++i)
            samples[i] = limit ((float) ((double) (samples[i] * twoOverPi) / heatedDivisor));
    else
        for (; i < numSamples; ++i)
            samples[i] = limit ((float) ((double) (float) ((double) samples[i] * twiceHeat * (double) twoOverPi) / plainDivisor));
}
