#include "engine/core/PolyphaseOversampler.h"

#include "engine/core/PolyphaseDesign.h"

#if JUCE_USE_SSE_INTRINSICS
 #include <emmintrin.h>
#endif

#include <cmath>
#include <utility>

namespace
{
    using Lanes = PolyphaseOversampler::Lanes;
    using PairState = PolyphaseOversampler::PairState;
    using Coefficients = PolyphaseOversampler::Coefficients;

    constexpr auto& upDirect = PolyphaseOversampler::upDirect;
    constexpr auto& upDelayed = PolyphaseOversampler::upDelayed;
    constexpr auto& downDirect = PolyphaseOversampler::downDirect;
    constexpr auto& downDelayed = PolyphaseOversampler::downDelayed;

    //==============================================================================
    /** Lane-wise operations on four floats: one SSE2 register, or four floats one by one. Lanes
        0 and 1 hold one channel's direct and delayed branch, lanes 2 and 3 another channel's.
    */
    struct ScalarLanes
    {
        struct Reg { float v[4]; };

        static Reg load (const Lanes& l) noexcept               { return { { l.v[0], l.v[1], l.v[2], l.v[3] } }; }
        static void store (Reg r, Lanes& l) noexcept             { for (int i = 0; i < 4; ++i) l.v[(size_t) i] = r.v[i]; }
        static Reg broadcast (float x) noexcept                  { return { { x, x, x, x } }; }
        static Reg add (Reg a, Reg b) noexcept                   { for (int i = 0; i < 4; ++i) a.v[i] = a.v[i] + b.v[i]; return a; }
        static Reg sub (Reg a, Reg b) noexcept                   { for (int i = 0; i < 4; ++i) a.v[i] = a.v[i] - b.v[i]; return a; }
        static Reg mul (Reg a, Reg b) noexcept                   { for (int i = 0; i < 4; ++i) a.v[i] = a.v[i] * b.v[i]; return a; }

        /** [a, a, b, b]: one input sample for both branches of each channel. */
        static Reg split (const float* a, const float* b) noexcept { return { { *a, *a, *b, *b } }; }
        /** [a0, a1, b0, b1]: an even and an odd sample of each channel. */
        static Reg pairs (const float* a, const float* b) noexcept { return { { a[0], a[1], b[0], b[1] } }; }

        static Reg evens (Reg r) noexcept                        { return { { r.v[0], r.v[0], r.v[2], r.v[2] } }; }
        static Reg odds (Reg r) noexcept                         { return { { r.v[1], r.v[1], r.v[3], r.v[3] } }; }
        static Reg directOf (Reg a, Reg b) noexcept              { return { { a.v[0], b.v[1], a.v[2], b.v[3] } }; }
        static Reg evensOf (Reg a, Reg b) noexcept               { return { { a.v[0], b.v[0], a.v[2], b.v[2] } }; }

        static void storePairs (Reg r, float* a, float* b) noexcept { a[0] = r.v[0]; a[1] = r.v[1]; b[0] = r.v[2]; b[1] = r.v[3]; }
        static void storeEvens (Reg r, float* a, float* b) noexcept { *a = r.v[0]; *b = r.v[2]; }
        static void storePair (Reg r, float* a) noexcept            { a[0] = r.v[0]; a[1] = r.v[1]; }
        static void storeFirst (Reg r, float* a) noexcept           { *a = r.v[0]; }
    };

   #if JUCE_USE_SSE_INTRINSICS
    struct SseLanes
    {
        using Reg = __m128;

        static Reg load (const Lanes& l) noexcept               { return _mm_load_ps (l.v.data()); }
        static void store (Reg r, Lanes& l) noexcept             { _mm_store_ps (l.v.data(), r); }
        static Reg broadcast (float x) noexcept                  { return _mm_set1_ps (x); }
        static Reg add (Reg a, Reg b) noexcept                   { return _mm_add_ps (a, b); }
        static Reg sub (Reg a, Reg b) noexcept                   { return _mm_sub_ps (a, b); }
        static Reg mul (Reg a, Reg b) noexcept                   { return _mm_mul_ps (a, b); }

        static Reg split (const float* a, const float* b) noexcept
        {
            const auto ab = _mm_unpacklo_ps (_mm_load_ss (a), _mm_load_ss (b));
            return _mm_unpacklo_ps (ab, ab);
        }

        static Reg pairs (const float* a, const float* b) noexcept
        {
            return _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (a)),
                                 reinterpret_cast<const __m64*> (b));
        }

        static Reg evens (Reg r) noexcept                        { return _mm_shuffle_ps (r, r, _MM_SHUFFLE (2, 2, 0, 0)); }
        static Reg odds (Reg r) noexcept                         { return _mm_shuffle_ps (r, r, _MM_SHUFFLE (3, 3, 1, 1)); }

        static Reg directOf (Reg a, Reg b) noexcept
        {
            const auto t = _mm_shuffle_ps (a, b, _MM_SHUFFLE (3, 1, 2, 0));   // a0 a2 b1 b3
            return _mm_shuffle_ps (t, t, _MM_SHUFFLE (3, 1, 2, 0));           // a0 b1 a2 b3
        }

        static Reg evensOf (Reg a, Reg b) noexcept
        {
            const auto t = _mm_shuffle_ps (a, b, _MM_SHUFFLE (2, 0, 2, 0));   // a0 a2 b0 b2
            return _mm_shuffle_ps (t, t, _MM_SHUFFLE (3, 1, 2, 0));           // a0 b0 a2 b2
        }

        static void storePairs (Reg r, float* a, float* b) noexcept
        {
            _mm_storel_pi (reinterpret_cast<__m64*> (a), r);
            _mm_storeh_pi (reinterpret_cast<__m64*> (b), r);
        }

        static void storeEvens (Reg r, float* a, float* b) noexcept
        {
            _mm_store_ss (a, r);
            _mm_store_ss (b, _mm_movehl_ps (r, r));
        }

        static void storePair (Reg r, float* a) noexcept   { _mm_storel_pi (reinterpret_cast<__m64*> (a), r); }
        static void storeFirst (Reg r, float* a) noexcept  { _mm_store_ss (a, r); }
    };
   #endif

    //==============================================================================
    /** A pair of channels through all stages, states and coefficients held in registers for the
        whole block. Stage s runs between 2^s and 2^(s+1) times the base rate. With `both` false
        only the first channel of the pair is read and written; the second one's state is kept.
    */
    template <typename V, int numStages, bool both>
    class Kernel
    {
        using Reg = typename V::Reg;

        Kernel (const Coefficients& c, const PairState& s) noexcept
            : half (V::broadcast (0.5f)), thiranAlpha (V::broadcast (c.thiranAlpha))
        {
            for (int st = 0; st < numStages; ++st)
            {
                for (int j = 0; j < PolyphaseOversampler::maxAllpasses; ++j)
                {
                    upK[st][j]   = V::load (c.up[(size_t) st][(size_t) j]);
                    downK[st][j] = V::load (c.down[(size_t) st][(size_t) j]);
                    up[st][j]    = V::load (s.up[(size_t) st][(size_t) j]);
                    down[st][j]  = V::load (s.down[(size_t) st][(size_t) j]);
                }

                downDelay[st] = V::load (s.downDelay[(size_t) st]);
            }

            delayInput = V::load (s.delayInput);
            delayOutput = V::load (s.delayOutput);
        }

    public:
        /** One block of a pair: up-sampling numSamples samples of a and b into outA and outB,
            or down-sampling into numSamples samples.
        */
        template <bool upwards>
        static void run (const Coefficients& c, PairState& s, const float* a, const float* b,
                         float* outA, float* outB, size_t numSamples) noexcept
        {
            Kernel k (c, s);

            if constexpr (upwards)
                for (size_t i = 0; i < numSamples; ++i)
                    k.upSample (a, b, outA, outB, i);
            else if (c.thiranOn)
                for (size_t i = 0; i < numSamples; ++i)
                    k.downSample (a, b, outA, outB, i, true);
            else
                for (size_t i = 0; i < numSamples; ++i)
                    k.downSample (a, b, outA, outB, i, false);

            k.save (s);
        }

    private:
        void save (PairState& s) const noexcept
        {
            for (int st = 0; st < numStages; ++st)
            {
                for (int j = 0; j < PolyphaseOversampler::maxAllpasses; ++j)
                {
                    keep (up[st][j], s.up[(size_t) st][(size_t) j]);
                    keep (down[st][j], s.down[(size_t) st][(size_t) j]);
                }

                keep (downDelay[st], s.downDelay[(size_t) st]);
            }

            keep (delayInput, s.delayInput);
            keep (delayOutput, s.delayOutput);
        }

        /** Base-rate sample i of each channel in, 2^numStages samples of each out. */
        forcedinline void upSample (const float* a, const float* b, float* outA, float* outB, size_t i) noexcept
        {
            upStage<0> (V::split (a + i, b + i), outA, outB, i);
        }

        /** Base-rate sample i of each channel, from 2^numStages samples of each. */
        forcedinline void downSample (const float* a, const float* b, float* outA, float* outB,
                                      size_t i, bool thiranOn) noexcept
        {
            auto y = downStage<0> (a, b, i);

            if (thiranOn)
            {
                // First-order Thiran allpass: previous input + alpha * (input - previous output).
                const auto x = y;
                y = V::add (delayInput, V::mul (thiranAlpha, V::sub (x, delayOutput)));
                delayInput = x;
                delayOutput = y;
            }

            if constexpr (both)
                V::storeEvens (y, outA + i, outB + i);
            else
                V::storeFirst (y, outA + i);
        }

        /** A branch's cascade of allpasses, out = a x + s, s = x - a out, in JUCE's order. The
            branch with fewer allpasses takes its output from before the last one.
        */
        template <int direct, int delayed>
        static forcedinline Reg allpasses (Reg x, const Reg* k, Reg* state) noexcept
        {
            constexpr int n = direct > delayed ? direct : delayed;
            auto before = x;

            for (int j = 0; j < n; ++j)
            {
                before = x;
                const auto out = V::add (V::mul (k[j], x), state[j]);
                state[j] = V::sub (x, V::mul (k[j], out));
                x = out;
            }

            if constexpr (direct > delayed)
                return V::directOf (x, before);
            else if constexpr (delayed > direct)
                return V::directOf (before, x);
            else
                return x;
        }

        /** Input sample k of stage s: its two outputs, the direct then the delayed branch. */
        template <int s>
        forcedinline void upStage (Reg x, float* outA, float* outB, size_t k) noexcept
        {
            const auto y = allpasses<upDirect[s], upDelayed[s]> (x, upK[s], up[s]);

            if constexpr (s == numStages - 1)
            {
                if constexpr (both)
                    V::storePairs (y, outA + 2 * k, outB + 2 * k);
                else
                    V::storePair (y, outA + 2 * k);
            }
            else
            {
                upStage<s + 1> (V::evens (y), outA, outB, 2 * k);
                upStage<s + 1> (V::odds (y), outA, outB, 2 * k + 1);
            }
        }

        /** Output sample k of stage s, in lanes 0 and 2: (previous delayed + direct) * 0.5. */
        template <int s>
        forcedinline Reg downStage (const float* a, const float* b, size_t k) noexcept
        {
            Reg x;

            if constexpr (s == numStages - 1)
            {
                x = V::pairs (a + 2 * k, b + 2 * k);
            }
            else
            {
                const auto first = downStage<s + 1> (a, b, 2 * k);
                const auto second = downStage<s + 1> (a, b, 2 * k + 1);
                x = V::evensOf (first, second);
            }

            const auto y = allpasses<downDirect[s], downDelayed[s]> (x, downK[s], down[s]);
            const auto result = V::mul (V::add (downDelay[s], y), half);
            downDelay[s] = V::odds (y);
            return result;
        }

        /** Stores a register; for a single channel only its two lanes. */
        static void keep (Reg r, Lanes& target) noexcept
        {
            Lanes l;
            V::store (r, l);

            for (size_t i = 0; i < (both ? 4u : 2u); ++i)
                target.v[i] = l.v[i];
        }

        static constexpr int maxAllpasses = PolyphaseOversampler::maxAllpasses;
        static constexpr size_t stages = (size_t) numStages;
        Reg upK[stages][maxAllpasses], up[stages][maxAllpasses];
        Reg downK[stages][maxAllpasses], down[stages][maxAllpasses];
        Reg downDelay[stages];
        Reg delayInput, delayOutput;
        const Reg half, thiranAlpha;
    };

    /** Calls Kernel<V, stages, both>::run<upwards> for the oversampler's factor and the pair's channels. */
    template <typename V, bool upwards, typename... Args>
    void dispatch (int numStages, bool both, Args&&... args) noexcept
    {
        switch (numStages * 2 + (both ? 1 : 0))
        {
            case 2: Kernel<V, 1, false>::template run<upwards> (std::forward<Args> (args)...); break;
            case 3: Kernel<V, 1, true>::template run<upwards> (std::forward<Args> (args)...); break;
            case 4: Kernel<V, 2, false>::template run<upwards> (std::forward<Args> (args)...); break;
            case 5: Kernel<V, 2, true>::template run<upwards> (std::forward<Args> (args)...); break;
            case 6: Kernel<V, 3, false>::template run<upwards> (std::forward<Args> (args)...); break;
            case 7: Kernel<V, 3, true>::template run<upwards> (std::forward<Args> (args)...); break;
            default: jassertfalse; break;
        }
    }

    /** Runs the channels two at a time; an odd last channel runs alone. */
    template <bool upwards, typename From, typename To>
    void runPairs (const Coefficients& c, std::vector<PairState>& pairs, int numStages, [[maybe_unused]] bool vectorised,
                   size_t numChannels, size_t numSamples, From from, To to) noexcept
    {
        // An empty block has no channel pointers to ask for, and nothing to filter.
        if (numSamples == 0)
            return;

        for (size_t ch = 0; ch < numChannels; ch += 2)
        {
            const auto both = ch + 1 < numChannels;
            const float* a = from (ch);
            const float* b = both ? from (ch + 1) : a;
            float* outA = to (ch);
            float* outB = both ? to (ch + 1) : outA;
            auto& state = pairs[ch / 2];

           #if JUCE_USE_SSE_INTRINSICS
            if (vectorised)
                dispatch<SseLanes, upwards> (numStages, both, c, state, a, b, outA, outB, numSamples);
            else
           #endif
                dispatch<ScalarLanes, upwards> (numStages, both, c, state, a, b, outA, outB, numSamples);
        }
    }
}

//==============================================================================
PolyphaseOversampler::PolyphaseOversampler (size_t channels, size_t factorExponent)
    : numChannels (channels), numStages ((int) factorExponent)
{
    jassert (numChannels > 0 && numStages >= 1 && numStages <= maxStages);

    // Each stage's latency counts at its own rate.
    size_t order = 1;

    for (int stage = 0; stage < numStages; ++stage)
    {
        const auto latency = PolyphaseDesign::designStage (stage, coefficients);
        order *= 2;
        uncompensatedLatency += latency / static_cast<float> (order);
    }

    // The Thiran delay that makes the latency whole, as JUCE's integer latency adds it.
    fractionalDelay = 1.0f - (uncompensatedLatency - std::floor (uncompensatedLatency));

    if (juce::approximatelyEqual (fractionalDelay, 1.0f))
        fractionalDelay = 0.0f;
    else if (fractionalDelay < 0.618f)
        fractionalDelay += 1.0f;

    const auto delay = juce::jlimit (0.0f, 8.0f, fractionalDelay);
    auto delayInt = static_cast<int> (std::floor (delay));
    auto delayFrac = delay - (float) delayInt;

    if (delayFrac < 0.618f && delayInt >= 1)
    {
        delayFrac++;
        delayInt--;
    }

    // Between 0.618 and 1.618 samples the delay reads the newest and the previous input.
    jassert (fractionalDelay <= 0.0f || (delayInt == 0 && ! juce::approximatelyEqual (delayFrac, 0.0f)));

    coefficients.thiranOn = fractionalDelay > 0.0f;
    coefficients.thiranAlpha = (1 - delayFrac) / (1 + delayFrac);

    pairs.resize ((numChannels + 1) / 2);
    reset();
}

void PolyphaseOversampler::initProcessing (size_t maxSamplesBeforeOversampling)
{
    buffer.setSize ((int) numChannels, (int) (maxSamplesBeforeOversampling << numStages), false, false, true);
    isReady = true;
    reset();
}

void PolyphaseOversampler::reset() noexcept
{
    for (auto& pair : pairs)
        pair = {};

    buffer.clear();
}

bool PolyphaseOversampler::hasVectorPath() noexcept
{
   #if JUCE_USE_SSE_INTRINSICS
    return true;
   #else
    return false;
   #endif
}

juce::dsp::AudioBlock<float> PolyphaseOversampler::processSamplesUp (const juce::dsp::AudioBlock<const float>& input) noexcept
{
    if (! isReady)
        return {};

    const auto numSamples = input.getNumSamples();
    jassert (input.getNumChannels() <= numChannels);
    jassert ((numSamples << numStages) <= (size_t) buffer.getNumSamples());

    runPairs<true> (coefficients, pairs, numStages, vectorised, juce::jmin (input.getNumChannels(), numChannels), numSamples,
                  [&] (size_t ch) { return input.getChannelPointer (ch); },
                  [&] (size_t ch) { return buffer.getWritePointer ((int) ch); });

    snapStates (true);
    return juce::dsp::AudioBlock<float> (buffer).getSubBlock (0, numSamples << numStages);
}

void PolyphaseOversampler::processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept
{
    if (! isReady)
        return;

    const auto numSamples = output.getNumSamples();
    jassert (output.getNumChannels() <= numChannels);
    jassert ((numSamples << numStages) <= (size_t) buffer.getNumSamples());

    runPairs<false> (coefficients, pairs, numStages, vectorised, juce::jmin (output.getNumChannels(), numChannels), numSamples,
                    [&] (size_t ch) { return buffer.getReadPointer ((int) ch); },
                    [&] (size_t ch) { return output.getChannelPointer (ch); });

    snapStates (false);
}

void PolyphaseOversampler::snapStates (bool upStates) noexcept
{
    // JUCE clears filter states that have decayed to nearly nothing at the end of every call;
    // the Thiran delay and the down-sampler's one-sample delay are left as they are.
    for (auto& pair : pairs)
        for (auto& stage : upStates ? pair.up : pair.down)
            for (auto& lanes : stage)
                for (auto& x : lanes.v)
                    juce::dsp::util::snapToZero (x);
}
