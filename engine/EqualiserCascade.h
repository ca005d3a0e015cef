#pragma once

#include <array>

/** The five biquads of the equaliser (low cut, low, mid and high peaks, air shelf) for one or two
    channels, run as one cascade.

    Each stage is a transposed direct form II biquad computed with exactly the operations, in the
    same order, as juce::dsp::IIR::Filter::processSample, and its coefficients are normalised the
    way juce::dsp::IIR::Coefficients does it, so the output matches a chain of JUCE filters bit
    for bit. Running the stages together keeps coefficients and state in registers for a whole
    block, and the two channels share one SIMD register where the CPU has SSE2.
*/
class EqualiserCascade
{
public:
    enum Stage { lowCut, lowBand, midBand, highBand, airShelf, numStages };

    static constexpr int maxChannels = 2;

    /** Which stages run, in the order of Stage. */
    using ActiveStages = std::array<bool, numStages>;

    /** Every stage starts as a pass-through with silent state. */
    EqualiserCascade() noexcept;

    /** Sets a stage from raw coefficients { b0, b1, b2, a0, a1, a2 } as JUCE's coefficient makers
        return them; the stage's state is kept, so a change does not restart the filter.
    */
    void setCoefficients (Stage stage, const std::array<float, 6>& raw) noexcept;

    /** Clears every stage's state on both channels. */
    void reset() noexcept;

    /** Runs the active stages in order over numChannels (1 or 2) channels in place. */
    void process (float* const* channels, int numChannels, int numSamples, const ActiveStages& active) noexcept;

    struct Biquad { float b0, b1, b2, a1, a2; };
    struct State  { float s1, s2; };

private:
    std::array<Biquad, numStages> coefficients;
    std::array<std::array<State, numStages>, maxChannels> state {};
};
