#pragma once

#include <array>

/** The five biquads of the equaliser (low cut, low, mid and high peaks, air shelf) for one or two
    channels, run as one cascade.

    Each stage is a transposed direct form II biquad computed with exactly the operations, in the
    same order, as juce::dsp::IIR::Filter::processSample, and its coefficients are normalised the
    way juce::dsp::IIR::Coefficients does it, so the output matches a chain of JUCE filters bit
    for bit. Running the stages together keeps coefficients and state in registers for a whole
    block, and the two channels share one SIMD register where the CPU has SSE2.

    The cascade runs either in single precision, like juce::dsp::IIR::Filter<float>, or in double
    precision, like juce::dsp::IIR::Filter<double> fed with each sample widened to double and
    rounded back to float after the last stage.
*/
class EqualiserCascade
{
public:
    enum Stage { lowCut, lowBand, midBand, highBand, airShelf, numStages };

    static constexpr int maxChannels = 2;

    /** The highest processing rate (host rate times oversampling factor) at which the cascade
        runs in single precision: 44.1 and 48 kHz without oversampling, and 22.05 kHz at 2x, sound
        exactly as they always have. Above it the low bands' poles sit so close to z = 1 (for the
        low cut about (2 pi f / rate)^2 away) that single-precision coefficients misplace them:
        already at 88.2 and 96 kHz a narrow low band is 0.15 to 0.2 dB off its design, at 384 kHz
        several decibels, and higher still the low cut goes unstable. Single precision stays
        within 0.06 dB of every design up to here, so above it the cascade runs in double.
    */
    static constexpr double maxSinglePrecisionRate = 48000.0;

    static constexpr bool needsDoublePrecision (double processingRate) noexcept
    {
        return processingRate > maxSinglePrecisionRate;
    }

    /** Which stages run, in the order of Stage. */
    using ActiveStages = std::array<bool, numStages>;

    /** Every stage starts as a pass-through with silent state, in single precision. */
    EqualiserCascade() noexcept;

    /** Switches between single and double precision. Each stage's state is carried over to the
        new precision, so a change does not restart the filters; the coefficients of the new
        precision must be set as well.
    */
    void setDoublePrecision (bool shouldUseDouble) noexcept;
    bool isDoublePrecision() const noexcept { return useDouble; }

    /** Sets a stage from raw coefficients { b0, b1, b2, a0, a1, a2 } as JUCE's coefficient makers
        return them, for the precision of the array; the stage's state is kept, so a change does
        not restart the filter.
    */
    void setCoefficients (Stage stage, const std::array<float, 6>& raw) noexcept;
    void setCoefficients (Stage stage, const std::array<double, 6>& raw) noexcept;

    /** Clears every stage's state on both channels. */
    void reset() noexcept;

    /** Runs the active stages in order over numChannels (1 or 2) channels in place. */
    void process (float* const* channels, int numChannels, int numSamples, const ActiveStages& active) noexcept;

    template <typename T> struct Biquad { T b0, b1, b2, a1, a2; };
    template <typename T> struct State  { T s1, s2; };

private:
    template <typename T>
    struct Precision
    {
        std::array<Biquad<T>, numStages> coefficients;
        std::array<std::array<State<T>, numStages>, maxChannels> state {};
    };

    template <typename T>
    static void processWith (Precision<T>& p, float* const* channels, int numChannels, int numSamples,
                             const ActiveStages& active) noexcept;

    Precision<float> single;
    Precision<double> wide;
    bool useDouble = false;
};
