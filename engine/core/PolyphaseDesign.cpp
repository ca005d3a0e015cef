/*
 * Designs one oversampling stage's up- and down-sampling half-band filters with JUCE's polyphase
 * allpass method, measures each filter's latency by joining its two branches into a single IIR and
 * reading its phase near zero frequency, and writes the first-order allpass coefficients into
 * four-float lanes for the oversampler's kernels. designStage() is the only entry point; the rest
 * are its helpers.
 */
#include "engine/core/PolyphaseDesign.h"

namespace
{
    using Lanes = PolyphaseOversampler::Lanes;
    using Structure = juce::dsp::FilterDesign<float>::IIRPolyphaseAllpassStructure;

    /** The stage's response as one IIR filter, built exactly as JUCE's oversampler builds it to
        measure the latency.
    */
    juce::dsp::IIR::Coefficients<float> combinedResponse (const Structure& structure)
    {
        using Polynomial = juce::dsp::Polynomial<float>;
        constexpr auto one = 1.0f;

        // Each branch is a product of sections, kept as numerator and denominator polynomials that
        // start at 1.
        Polynomial numerator1 ({ one }), denominator1 ({ one }), numerator2 ({ one }), denominator2 ({ one });

        const auto multiply = [&] (const juce::ReferenceCountedArray<juce::dsp::IIR::Coefficients<float>>& path,
                                   Polynomial& numerator, Polynomial& denominator)
        {
            for (auto* i : path)
            {
                auto c = i->getRawCoefficients();

                // Raw coefficients hold the numerator terms then the denominator terms without its
                // leading 1: b0 b1 a1 for first order, b0 b1 b2 a1 a2 for second.
                if (i->getFilterOrder() == 1)
                {
                    numerator   = numerator  .getProductWith (Polynomial ({ c[0], c[1] }));
                    denominator = denominator.getProductWith (Polynomial ({ one,  c[2] }));
                }
                else
                {
                    numerator   = numerator  .getProductWith (Polynomial ({ c[0], c[1], c[2] }));
                    denominator = denominator.getProductWith (Polynomial ({ one,  c[3], c[4] }));
                }
            }
        };

        multiply (structure.directPath, numerator1, denominator1);
        multiply (structure.delayedPath, numerator2, denominator2);

        // The branches add, N1/D1 + N2/D2, so over the common denominator the numerator is N1 D2 +
        // N2 D1.
        auto numerator = numerator1.getProductWith (denominator2).getSumWith (numerator2.getProductWith (denominator1));
        auto denominator = denominator1.getProductWith (denominator2);

        juce::dsp::IIR::Coefficients<float> result;
        // Cleared so the array holds only the terms added below: numerator in full, then the
        // denominator from its second term, all divided by its first.
        result.coefficients.clear();
        const auto inversion = one / denominator[0];

        for (int i = 0; i <= numerator.getOrder(); ++i)
            result.coefficients.add (numerator[i] * inversion);

        for (int i = 1; i <= denominator.getOrder(); ++i)
            result.coefficients.add (denominator[i] * inversion);

        return result;
    }

    float latencyOf (const Structure& structure)
    {
        // The phase is read at 0.0001 of a sample rate of 1, close to zero frequency, where
        // dividing by -2π f gives the delay in samples: a pure delay of 3 samples gives
        // -2π·0.0001·3 and so returns 3.
        const auto phase = combinedResponse (structure).getPhaseForFrequency (0.0001, 1.0);
        return static_cast<float> (-phase / (0.0001 * juce::MathConstants<double>::twoPi));
    }

    /** Direct-branch coefficients in lanes 0 and 2, delayed-branch ones in lanes 1 and 3; the
        delayed branch's first element is the pure delay of the polyphase split, not an allpass.
        Lanes past a branch's last allpass hold 0 and are never used.
    */
    void toLanes (const Structure& structure, std::array<Lanes, PolyphaseOversampler::maxAllpasses>& lanes,
                  int direct, int delayed)
    {
        // The delayed branch holds one more element than its allpass count: the leading pure
        // delay.
        jassert (structure.directPath.size() == direct && structure.delayedPath.size() == delayed + 1);

        for (auto& l : lanes)
            l.v.fill (0.0f);

        for (int j = 0; j < direct; ++j)
            lanes[(size_t) j].v[0] = lanes[(size_t) j].v[2] = structure.directPath.getObjectPointer (j)->coefficients[0];

        for (int j = 0; j < delayed; ++j)
            lanes[(size_t) j].v[1] = lanes[(size_t) j].v[3] = structure.delayedPath.getObjectPointer (j + 1)->coefficients[0];
    }
}

float PolyphaseDesign::designStage (int stage, PolyphaseOversampler::Coefficients& coefficients)
{
    // JUCE's maximum-quality settings: the first stage, nearest the audio band, gets the
    // narrower transition band; each later stage 10 dB less stop-band rejection.
    const auto widthUp   = 0.10f * (stage == 0 ? 0.5f : 1.0f);
    // Stage 0 gets widths 0.05 and 0.06; stage 2 gets 0.10 and 0.12, with rejections of -70 and
    // -55 dB.
    const auto widthDown = 0.12f * (stage == 0 ? 0.5f : 1.0f);
    const auto rejectionUp   = -90.0f + 10.0f * (float) stage;
    const auto rejectionDown = -75.0f + 10.0f * (float) stage;

    using Design = juce::dsp::FilterDesign<float>;
    const auto structureUp   = Design::designIIRLowpassHalfBandPolyphaseAllpassMethod (widthUp, rejectionUp);
    const auto structureDown = Design::designIIRLowpassHalfBandPolyphaseAllpassMethod (widthDown, rejectionDown);

    // The two filters' latencies add, at the stage's own rate; the caller scales them to the base
    // rate.
    auto latency = latencyOf (structureUp);
    latency += latencyOf (structureDown);

    // The allpass counts per branch are fixed by the oversampler's tables; toLanes asserts that
    // the design gave exactly those counts.
    toLanes (structureUp, coefficients.up[(size_t) stage], PolyphaseOversampler::upDirect[stage], PolyphaseOversampler::upDelayed[stage]);
    toLanes (structureDown, coefficients.down[(size_t) stage], PolyphaseOversampler::downDirect[stage], PolyphaseOversampler::downDelayed[stage]);
    return latency;
}
