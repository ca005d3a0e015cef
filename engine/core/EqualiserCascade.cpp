/*
 * Runs the equaliser's biquad cascade over one or two channels in place, in float or in double.
 * process sends the call to processWith for the active precision. processWith gathers only the
 * active stages' coefficients and state into compact arrays and dispatches on their count to run.
 * run picks runStereo, an SSE2 pair of lanes or two runMono calls, or picks runMono alone. Each of
 * these runs the same per-stage arithmetic and writes the state back at the end.
 * setDoublePrecision carries the state between the two Precision sets, and setCoefficients
 * normalises raw coefficients into the set of the array's precision.
 */
#include "engine/core/EqualiserCascade.h"

#include <juce_core/juce_core.h>

#if defined (__SSE2__) || defined (_M_X64) || (defined (_M_IX86_FP) && _M_IX86_FP >= 2)
 #include <emmintrin.h>
#endif

namespace
{
    template <typename T> using Biquad = EqualiserCascade::Biquad<T>;
    template <typename T> using State = EqualiserCascade::State<T>;

    // One channel through N stages. The per-stage arithmetic is JUCE's transposed direct form II,
    // operation for operation: out = b0 x + s1, s1 = (b1 x - a1 out) + s2, s2 = b2 x - a2 out.
    // In double precision the sample is widened on the way in and rounded once on the way out.
    template <typename T, size_t N>
    void runMono (float* samples, int numSamples, const Biquad<T>* c, State<T>* s) noexcept
    {
        static_assert (N > 0);
        // Coefficients and state are copied into local arrays for the whole block and written back
        // only at the end; N must be positive, because a zero-sized array cannot be declared.
        Biquad<T> k[N];
        T s1[N], s2[N];

        for (size_t j = 0; j < N; ++j)
        {
            k[j] = c[j];
            s1[j] = s[j].s1;
            s2[j] = s[j].s2;
        }

        for (int i = 0; i < numSamples; ++i)
        {
            // In float this cast changes nothing; in double each sample is widened once here and
            // rounded once on the way out.
            auto x = static_cast<T> (samples[i]);

            for (size_t j = 0; j < N; ++j)
            {
                const auto out = (k[j].b0 * x) + s1[j];
                s1[j] = (k[j].b1 * x) - (k[j].a1 * out) + s2[j];
                s2[j] = (k[j].b2 * x) - (k[j].a2 * out);
                x = out;
            }

            samples[i] = static_cast<float> (x);
        }

        // The caller's state arrays receive the values left after the last sample, so the next
        // block carries on from there.
        for (size_t j = 0; j < N; ++j)
            s[j] = { s1[j], s2[j] };
    }

#if defined (__SSE2__) || defined (_M_X64) || (defined (_M_IX86_FP) && _M_IX86_FP >= 2)
    // Left in lane 0 and right in lane 1 of one register, for either precision.
    struct FloatLanes
    {
        using Register = __m128;
        static Register broadcast (float v) noexcept              { return _mm_set1_ps (v); }
        // Only lanes 0 and 1 carry channels; the upper two lanes are zero and never read back.
        static Register pair (float l, float r) noexcept          { return _mm_setr_ps (l, r, 0.0f, 0.0f); }
        static Register add (Register a, Register b) noexcept     { return _mm_add_ps (a, b); }
        static Register sub (Register a, Register b) noexcept     { return _mm_sub_ps (a, b); }
        static Register mul (Register a, Register b) noexcept     { return _mm_mul_ps (a, b); }
        // load_ss puts one sample in lane 0 and zeroes the rest; unpacklo interleaves the two,
        // giving (l, r, 0, 0).
        static Register load (const float* l, const float* r) noexcept { return _mm_unpacklo_ps (_mm_load_ss (l), _mm_load_ss (r)); }

        static void store (Register x, float* l, float* r) noexcept
        {
            _mm_store_ss (l, x);
            // The shuffle moves lane 1 into lane 0 so that store_ss can write the right-channel
            // sample.
            _mm_store_ss (r, _mm_shuffle_ps (x, x, _MM_SHUFFLE (1, 1, 1, 1)));
        }

        static void split (Register x, float& l, float& r) noexcept
        {
            alignas (16) float lanes[4];
            _mm_store_ps (lanes, x);
            l = lanes[0];
            r = lanes[1];
        }
    };

    struct DoubleLanes
    {
        using Register = __m128d;
        static Register broadcast (double v) noexcept             { return _mm_set1_pd (v); }
        static Register pair (double l, double r) noexcept        { return _mm_setr_pd (l, r); }
        static Register add (Register a, Register b) noexcept     { return _mm_add_pd (a, b); }
        static Register sub (Register a, Register b) noexcept     { return _mm_sub_pd (a, b); }
        static Register mul (Register a, Register b) noexcept     { return _mm_mul_pd (a, b); }

        static Register load (const float* l, const float* r) noexcept
        {
            // Loaded as floats and then widened, so each lane starts from exactly the float
            // sample, as runMono's static_cast does.
            return _mm_cvtps_pd (_mm_unpacklo_ps (_mm_load_ss (l), _mm_load_ss (r)));
        }

        static void store (Register x, float* l, float* r) noexcept
        {
            // Each lane is rounded to float once here, which is the single rounding runMono does
            // after its last stage.
            FloatLanes::store (_mm_cvtpd_ps (x), l, r);
        }

        static void split (Register x, double& l, double& r) noexcept
        {
            _mm_storel_pd (&l, x);
            _mm_storeh_pd (&r, x);
        }
    };

    template <typename T> struct LanesFor;
    template <> struct LanesFor<float>  { using Type = FloatLanes; };
    template <> struct LanesFor<double> { using Type = DoubleLanes; };

    // Both channels at once: the same operations per lane as runMono, so each channel's bits are
    // those of the scalar code.
    template <typename T, size_t N>
    void runStereo (float* left, float* right, int numSamples, const Biquad<T>* c, State<T>* sl, State<T>* sr) noexcept
    {
        static_assert (N > 0);
        using L = typename LanesFor<T>::Type;
        // Every coefficient is broadcast to both lanes because both channels use the same stage
        // design, while each s1 and s2 pair holds the left and right channels' own memory.
        typename L::Register b0[N], b1[N], b2[N], a1[N], a2[N], s1[N], s2[N];

        for (size_t j = 0; j < N; ++j)
        {
            b0[j] = L::broadcast (c[j].b0);
            b1[j] = L::broadcast (c[j].b1);
            b2[j] = L::broadcast (c[j].b2);
            a1[j] = L::broadcast (c[j].a1);
            a2[j] = L::broadcast (c[j].a2);
            s1[j] = L::pair (sl[j].s1, sr[j].s1);
            s2[j] = L::pair (sl[j].s2, sr[j].s2);
        }

        for (int i = 0; i < numSamples; ++i)
        {
            auto x = L::load (left + i, right + i);

            for (size_t j = 0; j < N; ++j)
            {
                const auto out = L::add (L::mul (b0[j], x), s1[j]);
                s1[j] = L::add (L::sub (L::mul (b1[j], x), L::mul (a1[j], out)), s2[j]);
                s2[j] = L::sub (L::mul (b2[j], x), L::mul (a2[j], out));
                x = out;
            }

            L::store (x, left + i, right + i);
        }

        for (size_t j = 0; j < N; ++j)
        {
            L::split (s1[j], sl[j].s1, sr[j].s1);
            L::split (s2[j], sl[j].s2, sr[j].s2);
        }
    }
#else
    // Without SSE2 the channels simply run one after the other.
    template <typename T, size_t N>
    void runStereo (float* left, float* right, int numSamples, const Biquad<T>* c, State<T>* sl, State<T>* sr) noexcept
    {
        runMono<T, N> (left, numSamples, c, sl);
        runMono<T, N> (right, numSamples, c, sr);
    }
#endif

    template <typename T, size_t N>
    void run (float* const* channels, int numChannels, int numSamples, const Biquad<T>* c, State<T>* sl, State<T>* sr) noexcept
    {
        // With more than one channel, only channels 0 and 1 run; processWith already passes 2 at
        // most.
        if (numChannels > 1)
            runStereo<T, N> (channels[0], channels[1], numSamples, c, sl, sr);
        else
            runMono<T, N> (channels[0], numSamples, c, sl);
    }

    // Normalised by a0 through its reciprocal, exactly as JUCE's Coefficients class does.
    template <typename T>
    Biquad<T> normalise (const std::array<T, 6>& raw) noexcept
    {
        const auto a0 = raw[3];
        // An a0 that is approximately zero gives a reciprocal of zero, so every normalised
        // coefficient becomes zero instead of infinite; raw { 2, 0, 0, 2, 1, 0 } gives { 1, 0, 0,
        // 0.5, 0 }.
        const auto a0Inv = ! juce::approximatelyEqual (a0, T()) ? static_cast<T> (1) / a0 : T();
        return { raw[0] * a0Inv, raw[1] * a0Inv, raw[2] * a0Inv, raw[4] * a0Inv, raw[5] * a0Inv };
    }
}

//==============================================================================
EqualiserCascade::EqualiserCascade() noexcept
{
    // With b0 1 and all other coefficients zero, out = x and s1 and s2 stay zero, so each stage
    // passes the signal unchanged.
    single.coefficients.fill ({ 1.0f, 0.0f, 0.0f, 0.0f, 0.0f });
    wide.coefficients.fill ({ 1.0, 0.0, 0.0, 0.0, 0.0 });
}

void EqualiserCascade::setDoublePrecision (bool shouldUseDouble) noexcept
{
    // Returning early here keeps the state as it is; converting it again would round double state
    // to float for no reason.
    if (shouldUseDouble == useDouble)
        return;

    // The state is the filters' memory of the signal: carried over, the sound goes on without
    // a click where the precision changes.
    for (size_t ch = 0; ch < (size_t) maxChannels; ++ch)
    {
        for (size_t j = 0; j < (size_t) numStages; ++j)
        {
            auto& s = single.state[ch][j];
            auto& w = wide.state[ch][j];

            // Going to double, the conversion is exact; going back to float rounds each state
            // value once.
            if (shouldUseDouble)
                w = { (double) s.s1, (double) s.s2 };
            else
                s = { (float) w.s1, (float) w.s2 };
        }
    }

    // Only the state is carried over; the coefficients of the newly chosen set are whatever was
    // last set for that precision.
    useDouble = shouldUseDouble;
}

void EqualiserCascade::setCoefficients (Stage stage, const std::array<float, 6>& raw) noexcept
{
    single.coefficients[(size_t) stage] = normalise (raw);
}

void EqualiserCascade::setCoefficients (Stage stage, const std::array<double, 6>& raw) noexcept
{
    wide.coefficients[(size_t) stage] = normalise (raw);
}

void EqualiserCascade::reset() noexcept
{
    for (auto& channel : single.state)
        channel.fill ({ 0.0f, 0.0f });

    for (auto& channel : wide.state)
        channel.fill ({ 0.0, 0.0 });
}

void EqualiserCascade::process (float* const* channels, int numChannels, int numSamples,
                                const ActiveStages& active) noexcept
{
    if (numChannels <= 0 || numSamples <= 0)
        return;

    if (useDouble)
        processWith (wide, channels, numChannels, numSamples, active);
    else
        processWith (single, channels, numChannels, numSamples, active);
}

template <typename T>
void EqualiserCascade::processWith (Precision<T>& p, float* const* channels, int numChannels, int numSamples,
                                    const ActiveStages& active) noexcept
{
    // Only the active stages go into the cascade, in their fixed order.
    std::array<int, numStages> chosen {};
    int count = 0;

    // Stages keep their Stage order; for example, active { true, false, true, false, true } gives
    // chosen { 0, 2, 4 } and count 3.
    for (int i = 0; i < numStages; ++i)
        if (active[(size_t) i])
            chosen[(size_t) count++] = i;

    std::array<Biquad<T>, numStages> c {};
    std::array<State<T>, numStages> left {}, right {};

    for (int j = 0; j < count; ++j)
    {
        const auto stage = (size_t) chosen[(size_t) j];
        c[(size_t) j] = p.coefficients[stage];
        left[(size_t) j] = p.state[0][stage];
        right[(size_t) j] = p.state[1][stage];
    }

    auto* cp = c.data();
    auto* lp = left.data();
    auto* rp = right.data();
    // Any channel count above two is reduced to two, so channels from index 2 onward are left
    // unprocessed.
    const auto channelsToRun = numChannels > 1 ? 2 : 1;

    // The stage count must be a template argument, so each possible count gets its own
    // instantiation; a count of 0 returns at once and leaves the samples and every state
    // untouched.
    switch (count)
    {
        case 1:  run<T, 1> (channels, channelsToRun, numSamples, cp, lp, rp); break;
        case 2:  run<T, 2> (channels, channelsToRun, numSamples, cp, lp, rp); break;
        case 3:  run<T, 3> (channels, channelsToRun, numSamples, cp, lp, rp); break;
        case 4:  run<T, 4> (channels, channelsToRun, numSamples, cp, lp, rp); break;
        case 5:  run<T, 5> (channels, channelsToRun, numSamples, cp, lp, rp); break;
        default: return;
    }

    for (int j = 0; j < count; ++j)
    {
        const auto stage = (size_t) chosen[(size_t) j];
        p.state[0][stage] = left[(size_t) j];

        // With a single channel, the right state was copied in but never run, so it is not written
        // back and stays as it was.
        if (channelsToRun > 1)
            p.state[1][stage] = right[(size_t) j];
    }
}
