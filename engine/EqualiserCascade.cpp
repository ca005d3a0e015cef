/*
 * Runs the active biquad stages as one cascade over one or two channels in place. process() packs
 * the active stages' coefficients and per-channel state into contiguous arrays, then dispatches on
 * their count to a template whose stage count is fixed at compile time. Afterwards it writes the
 * state back to each stage's own slot, so a stage switched off keeps its state. runStereo carries
 * left and right in lanes 0 and 1 of SSE registers.
 */
#include "EqualiserCascade.h"

#include <juce_core/juce_core.h>

#if defined (__SSE2__) || defined (_M_X64) || (defined (_M_IX86_FP) && _M_IX86_FP >= 2)
 #include <emmintrin.h>
#endif

namespace
{
    using Biquad = EqualiserCascade::Biquad;
    using State = EqualiserCascade::State;

    // One channel through N stages. The per-stage arithmetic is JUCE's transposed direct form II,
    // operation for operation: out = b0 x + s1, s1 = (b1 x - a1 out) + s2, s2 = b2 x - a2 out.
    template <size_t N>
    void runMono (float* samples, int numSamples, const Biquad* c, State* s) noexcept
    {
        // A zero-stage cascade never reaches these templates: process() returns before dispatch
        // when no stage is active.
        static_assert (N > 0);
        Biquad k[N];
        float s1[N], s2[N];

        for (size_t j = 0; j < N; ++j)
        {
            k[j] = c[j];
            s1[j] = s[j].s1;
            s2[j] = s[j].s2;
        }

        // Each sample passes through every stage before the next sample starts, the output of
        // stage j becoming the input of stage j + 1.
        for (int i = 0; i < numSamples; ++i)
        {
            auto x = samples[i];

            for (size_t j = 0; j < N; ++j)
            {
                const auto out = (k[j].b0 * x) + s1[j];
                s1[j] = (k[j].b1 * x) - (k[j].a1 * out) + s2[j];
                s2[j] = (k[j].b2 * x) - (k[j].a2 * out);
                x = out;
            }

            samples[i] = x;
        }

        // The state goes back to the caller's arrays once, after the whole block.
        for (size_t j = 0; j < N; ++j)
            s[j] = { s1[j], s2[j] };
    }

#if defined (__SSE2__) || defined (_M_X64) || (defined (_M_IX86_FP) && _M_IX86_FP >= 2)
    // Both channels at once, left in lane 0 and right in lane 1: the same operations per lane as
    // runMono, so each channel's bits are those of the scalar code.
    template <size_t N>
    void runStereo (float* left, float* right, int numSamples, const Biquad* c, State* sl, State* sr) noexcept
    {
        static_assert (N > 0);
        __m128 b0[N], b1[N], b2[N], a1[N], a2[N], s1[N], s2[N];

        for (size_t j = 0; j < N; ++j)
        {
            // Both channels share the coefficients, so each one is broadcast to all four lanes.
            b0[j] = _mm_set1_ps (c[j].b0);
            b1[j] = _mm_set1_ps (c[j].b1);
            b2[j] = _mm_set1_ps (c[j].b2);
            a1[j] = _mm_set1_ps (c[j].a1);
            a2[j] = _mm_set1_ps (c[j].a2);
            // Lanes 2 and 3 start at 0 and, fed only zero input, stay 0; they are never read back.
            s1[j] = _mm_setr_ps (sl[j].s1, sr[j].s1, 0.0f, 0.0f);
            s2[j] = _mm_setr_ps (sl[j].s2, sr[j].s2, 0.0f, 0.0f);
        }

        for (int i = 0; i < numSamples; ++i)
        {
            // The result is { left[i], right[i], 0, 0 }: load_ss fills lane 0 and zeroes the rest,
            // and unpacklo interleaves the two low lanes.
            auto x = _mm_unpacklo_ps (_mm_load_ss (left + i), _mm_load_ss (right + i));

            for (size_t j = 0; j < N; ++j)
            {
                const auto out = _mm_add_ps (_mm_mul_ps (b0[j], x), s1[j]);
                s1[j] = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (b1[j], x), _mm_mul_ps (a1[j], out)), s2[j]);
                s2[j] = _mm_sub_ps (_mm_mul_ps (b2[j], x), _mm_mul_ps (a2[j], out));
                x = out;
            }

            _mm_store_ss (left + i, x);
            // The shuffle copies lane 1, the right result, into lane 0, the only lane store_ss
            // writes.
            _mm_store_ss (right + i, _mm_shuffle_ps (x, x, _MM_SHUFFLE (1, 1, 1, 1)));
        }

        for (size_t j = 0; j < N; ++j)
        {
            // _mm_store_ps requires 16-byte aligned destinations.
            alignas (16) float first[4], second[4];
            _mm_store_ps (first, s1[j]);
            _mm_store_ps (second, s2[j]);
            sl[j] = { first[0], second[0] };
            sr[j] = { first[1], second[1] };
        }
    }
#else
    // Without SSE2 the channels simply run one after the other.
    template <size_t N>
    void runStereo (float* left, float* right, int numSamples, const Biquad* c, State* sl, State* sr) noexcept
    {
        runMono<N> (left, numSamples, c, sl);
        runMono<N> (right, numSamples, c, sr);
    }
#endif

    template <size_t N>
    void run (float* const* channels, int numChannels, int numSamples, const Biquad* c, State* sl, State* sr) noexcept
    {
        // Only channels 0 and 1 are processed; more than two channels are treated as stereo.
        if (numChannels > 1)
            runStereo<N> (channels[0], channels[1], numSamples, c, sl, sr);
        else
            runMono<N> (channels[0], numSamples, c, sl);
    }
}

//==============================================================================
EqualiserCascade::EqualiserCascade() noexcept
{
    // b0 = 1 with every other coefficient 0 gives out = x and leaves both state values at 0.
    coefficients.fill ({ 1.0f, 0.0f, 0.0f, 0.0f, 0.0f });
}

void EqualiserCascade::setCoefficients (Stage stage, const std::array<float, 6>& raw) noexcept
{
    // Normalised by a0 through its reciprocal, exactly as JUCE's Coefficients class does.
    const auto a0 = raw[3];
    // For raw { 2, 0, 0, 2, 0, 0 }, a0Inv is 0.5 and the stage becomes b0 = 1, a pass-through. An
    // a0 approximately 0 makes a0Inv 0, and with it every stored coefficient.
    const auto a0Inv = ! juce::approximatelyEqual (a0, 0.0f) ? 1.0f / a0 : 0.0f;

    coefficients[(size_t) stage] = { raw[0] * a0Inv, raw[1] * a0Inv, raw[2] * a0Inv,
                                     raw[4] * a0Inv, raw[5] * a0Inv };
}

void EqualiserCascade::reset() noexcept
{
    for (auto& channel : state)
        channel.fill ({ 0.0f, 0.0f });
}

void EqualiserCascade::process (float* const* channels, int numChannels, int numSamples,
                                const ActiveStages& active) noexcept
{
    if (numChannels <= 0 || numSamples <= 0)
        return;

    // Only the active stages go into the cascade, in their fixed order.
    std::array<int, numStages> chosen {};
    int count = 0;

    // For active { true, false, true, false, true }, chosen starts { 0, 2, 4 } and count is 3.
    for (int i = 0; i < numStages; ++i)
        if (active[(size_t) i])
            chosen[(size_t) count++] = i;

    // Packed from slot 0 so the templates index stages 0 to N − 1 whichever stages are off.
    std::array<Biquad, numStages> c {};
    std::array<State, numStages> left {}, right {};

    for (int j = 0; j < count; ++j)
    {
        const auto stage = (size_t) chosen[(size_t) j];
        c[(size_t) j] = coefficients[stage];
        left[(size_t) j] = state[0][stage];
        right[(size_t) j] = state[1][stage];
    }

    auto* cp = c.data();
    auto* lp = left.data();
    auto* rp = right.data();
    const auto channelsToRun = numChannels > 1 ? 2 : 1;

    // With no active stage, count is 0 and the default returns, leaving the samples and every
    // stage's state untouched.
    switch (count)
    {
        case 1:  run<1> (channels, channelsToRun, numSamples, cp, lp, rp); break;
        case 2:  run<2> (channels, channelsToRun, numSamples, cp, lp, rp); break;
        case 3:  run<3> (channels, channelsToRun, numSamples, cp, lp, rp); break;
        case 4:  run<4> (channels, channelsToRun, numSamples, cp, lp, rp); break;
        case 5:  run<5> (channels, channelsToRun, numSamples, cp, lp, rp); break;
        default: return;
    }

    for (int j = 0; j < count; ++j)
    {
        const auto stage = (size_t) chosen[(size_t) j];
        state[0][stage] = left[(size_t) j];

        // In mono the right channel's stored state is left as it was.
        if (channelsToRun > 1)
            state[1][stage] = right[(size_t) j];
    }
}
