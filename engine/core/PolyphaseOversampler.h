#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

/** Oversampling by 2, 4 or 8 through cascaded half-band polyphase allpass stages, with the same
    output bits as juce::dsp::Oversampling<float> made with filterHalfBandPolyphaseIIR, maximum
    quality and integer latency: the same filter designs, every multiply and add in the same order,
    the same Thiran delay that rounds the latency up to whole samples, and the same snapping of
    tiny filter states to zero at the end of each call.

    Only the order of the independent work differs. Two channels and the two polyphase branches of
    a stage share the four lanes of one SIMD register, and every sample runs through all stages in
    one pass, so the stages' recursions overlap instead of each stage waiting for the one before.
    Where a branch has one allpass fewer than the other, its lanes skip the last one. Without SSE2
    a scalar path computes the same lanes one after the other, giving the same bits.
*/
class PolyphaseOversampler
{
public:
    /** factorExponent 1, 2 or 3 for 2x, 4x or 8x. Designs the filters; allocates. */
    PolyphaseOversampler (size_t numChannels, size_t factorExponent);

    /** Makes room for blocks of up to maxSamplesBeforeOversampling samples and clears every
        state; allocates.
    */
    void initProcessing (size_t maxSamplesBeforeOversampling);

    /** Clears the filter states and the latency delay. */
    void reset() noexcept;

    /** Up-samples the block's channels (at most the oversampler's) into the oversampler's own
        buffer and returns that buffer with all its channels, factor times as long. Before
        initProcessing it does nothing and returns an empty block, like JUCE's.
    */
    juce::dsp::AudioBlock<float> processSamplesUp (const juce::dsp::AudioBlock<const float>& input) noexcept;

    /** Down-samples what processSamplesUp returned (processed in place) into the block. */
    void processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept;

    /** Filters' latency plus the delay that makes it whole, in samples at the base rate. */
    float getLatencyInSamples() const noexcept     { return uncompensatedLatency + fractionalDelay; }

    size_t getOversamplingFactor() const noexcept  { return (size_t) 1 << numStages; }

    /** True where the SSE2 path exists; setVectorised (false) runs the scalar path (for tests). */
    static bool hasVectorPath() noexcept;
    void setVectorised (bool shouldUseVectors) noexcept  { vectorised = shouldUseVectors && hasVectorPath(); }

    /** Four lanes: the direct and the delayed branch of one channel, then of a second one. */
    struct alignas (16) Lanes
    {
        std::array<float, 4> v;
    };

    static constexpr int maxStages = 3, maxAllpasses = 4;

    // Allpasses per branch of each stage, as the maximum-quality designs come out (the design
    // checks it): stage 0 runs between the base rate and twice it.
    static constexpr int upDirect[maxStages]   = { 4, 3, 2 }, upDelayed[maxStages]   = { 3, 2, 2 };
    static constexpr int downDirect[maxStages] = { 3, 2, 2 }, downDelayed[maxStages] = { 3, 2, 1 };
    using StageLanes = std::array<std::array<Lanes, maxAllpasses>, maxStages>;

    /** The filter state of a pair of channels, in lanes. */
    struct PairState
    {
        StageLanes up, down;
        std::array<Lanes, maxStages> downDelay;   // each stage's last delayed-branch output
        Lanes delayInput, delayOutput;            // the Thiran delay's previous input and output
    };

    /** What every pair shares: allpass coefficients in lanes and the Thiran coefficient. */
    struct Coefficients
    {
        StageLanes up, down;
        float thiranAlpha = 0.0f;
        bool thiranOn = false;
    };

private:
    void snapStates (bool upStates) noexcept;

    size_t numChannels;
    int numStages;
    Coefficients coefficients;
    std::vector<PairState> pairs;
    juce::AudioBuffer<float> buffer;
    float uncompensatedLatency = 0.0f, fractionalDelay = 0.0f;
    bool vectorised = hasVectorPath(), isReady = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolyphaseOversampler)
};
