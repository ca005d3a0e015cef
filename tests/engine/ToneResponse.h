#pragma once

#include "tests/engine/ChainHarness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <vector>

/** The textbook designs the equaliser's bands are meant to be, and a way to measure what the
    processor actually does to sine tones.
*/
namespace ToneResponse
{
    constexpr double pi = 3.14159265358979323846;

    /** |H| of a biquad { b0, b1, b2, a0, a1, a2 } at frequency f for sample rate fs. */
    inline double magnitude (const std::array<double, 6>& c, double f, double fs)
    {
        const auto z = std::polar (1.0, -2.0 * pi * f / fs);
        return std::abs ((c[0] + c[1] * z + c[2] * z * z) / (c[3] + c[4] * z + c[5] * z * z));
    }

    // The cookbook designs: peak, high shelf, second-order high-pass.
    inline std::array<double, 6> peak (double fs, double f0, double q, double gainDb)
    {
        const auto a = std::pow (10.0, gainDb / 40.0), w = 2.0 * pi * f0 / fs, alpha = std::sin (w) / (2.0 * q);
        return { 1.0 + alpha * a, -2.0 * std::cos (w), 1.0 - alpha * a, 1.0 + alpha / a, -2.0 * std::cos (w), 1.0 - alpha / a };
    }

    inline std::array<double, 6> highShelf (double fs, double f0, double q, double gainDb)
    {
        const auto a = std::pow (10.0, gainDb / 40.0), w = 2.0 * pi * f0 / fs, cs = std::cos (w);
        const auto beta = std::sqrt (a) * std::sin (w) / q;
        return { a * ((a + 1.0) + (a - 1.0) * cs + beta), -2.0 * a * ((a - 1.0) + (a + 1.0) * cs),
                 a * ((a + 1.0) + (a - 1.0) * cs - beta),
                 (a + 1.0) - (a - 1.0) * cs + beta, 2.0 * ((a - 1.0) - (a + 1.0) * cs), (a + 1.0) - (a - 1.0) * cs - beta };
    }

    inline std::array<double, 6> highPass (double fs, double f0, double q)
    {
        const auto w = 2.0 * pi * f0 / fs, cs = std::cos (w), alpha = std::sin (w) / (2.0 * q);
        return { (1.0 + cs) / 2.0, -(1.0 + cs), (1.0 + cs) / 2.0, 1.0 + alpha, -2.0 * cs, 1.0 - alpha };
    }

    inline double toDb (double gain) { return 20.0 * std::log10 (gain); }

    /** Plays three tones of amplitude 0.1 for 0.4 s through a mono processor and returns each
        one's gain over the last 0.2 s. The tones are multiples of 5 Hz, so 0.2 s holds whole
        periods of each.
    */
    inline std::array<double, 3> measure (GuipluginAudioProcessor& p, double fs, const std::array<double, 3>& f)
    {
        const auto total = (int) (0.4 * fs), window = (int) (0.2 * fs), blockSize = 512;
        std::array<std::complex<double>, 3> sums {};
        juce::AudioBuffer<float> block (1, blockSize);

        for (int start = 0; start < total; start += blockSize)
        {
            const auto n = std::min (blockSize, total - start);
            block.setSize (1, n, false, false, true);

            for (int i = 0; i < n; ++i)
            {
                double x = 0.0;

                for (auto freq : f)
                    x += 0.1 * std::sin (2.0 * pi * freq * (start + i) / fs);

                block.setSample (0, i, (float) x);
            }

            ChainHarness::process (p, block);

            for (int i = 0; i < n; ++i)
                if (start + i >= total - window)
                    for (size_t k = 0; k < 3; ++k)
                        sums[k] += (double) block.getSample (0, i) * std::polar (1.0, -2.0 * pi * f[k] * (start + i) / fs);
        }

        std::array<double, 3> gains;

        for (size_t k = 0; k < 3; ++k)
            gains[k] = 2.0 * std::abs (sums[k]) / window / 0.1;

        return gains;
    }

    /** Plays tones of amplitude 0.03 at once through a mono processor and returns each one's
        gain over `window` seconds after `settle` seconds. Each tone must fit the window a whole
        number of times (multiples of 10 Hz for 0.1 s).
    */
    inline std::vector<double> measureTones (GuipluginAudioProcessor& p, double fs, const std::vector<double>& f,
                                             double settle, double window)
    {
        constexpr double level = 0.03;
        const auto skip = (int) std::lround (settle * fs), length = (int) std::lround (window * fs), blockSize = 512;
        std::vector<std::complex<double>> sums (f.size());
        juce::AudioBuffer<float> block (1, blockSize);

        for (int start = 0; start < skip + length; start += blockSize)
        {
            const auto n = std::min (blockSize, skip + length - start);
            block.setSize (1, n, false, false, true);

            for (int i = 0; i < n; ++i)
            {
                double x = 0.0;

                for (auto freq : f)
                    x += level * std::sin (2.0 * pi * freq * (start + i) / fs);

                block.setSample (0, i, (float) x);
            }

            ChainHarness::process (p, block);

            for (int i = std::max (0, skip - start); i < n; ++i)
                for (size_t k = 0; k < f.size(); ++k)
                    sums[k] += (double) block.getSample (0, i) * std::polar (1.0, -2.0 * pi * f[k] * (start + i) / fs);
        }

        std::vector<double> gains;

        for (const auto& sum : sums)
            gains.push_back (2.0 * std::abs (sum) / length / level);

        return gains;
    }
}
