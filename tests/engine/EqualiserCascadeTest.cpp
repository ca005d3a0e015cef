// The equaliser cascade on its own: changing between single and double precision keeps the
// filters' memory of the signal.

#include "engine/core/EqualiserCascade.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    constexpr double rate = 48000.0;

    /** A low cut at 60 Hz and a +8 dB peak at 100 Hz in both precisions. */
    void design (EqualiserCascade& cascade)
    {
        using Single = juce::dsp::IIR::ArrayCoefficients<float>;
        using Double = juce::dsp::IIR::ArrayCoefficients<double>;
        const auto gain = juce::Decibels::decibelsToGain (8.0f);

        cascade.setCoefficients (EqualiserCascade::lowCut, Single::makeHighPass (rate, 60.0f, 0.5f));
        cascade.setCoefficients (EqualiserCascade::lowBand, Single::makePeakFilter (rate, 100.0f, 1.0f, gain));
        cascade.setCoefficients (EqualiserCascade::lowCut, Double::makeHighPass (rate, 60.0, 0.5));
        cascade.setCoefficients (EqualiserCascade::lowBand, Double::makePeakFilter (rate, 100.0, 1.0, (double) gain));
    }

    /** Runs numSamples of a different tone per channel through the cascade, from sample start. */
    std::vector<std::vector<float>> run (EqualiserCascade& cascade, int numChannels, int start, int numSamples)
    {
        std::vector<std::vector<float>> signal ((size_t) numChannels, std::vector<float> ((size_t) numSamples));

        for (size_t ch = 0; ch < signal.size(); ++ch)
            for (int i = 0; i < numSamples; ++i)
                signal[ch][(size_t) i] = 0.5f * std::sin (0.013f * (float) ((ch + 1) * (size_t) (start + i)));

        float* channels[2] = { signal[0].data(), numChannels > 1 ? signal[1].data() : nullptr };
        cascade.process (channels, numChannels, numSamples, { true, true, false, false, false });
        return signal;
    }
}

TEST (EqualiserCascade, ChangingPrecisionCarriesTheStateOver)
{
    for (int numChannels : { 1, 2 })
    {
        SCOPED_TRACE (testing::Message() << numChannels << " channels");

        // One cascade changes precision twice mid-signal, the other runs in double throughout.
        EqualiserCascade changing, steady;
        design (changing);
        design (steady);
        steady.setDoublePrecision (true);

        const bool precisions[] = { false, true, false };
        constexpr int length = 3000;

        for (int piece = 0; piece < 3; ++piece)
        {
            changing.setDoublePrecision (precisions[piece]);
            EXPECT_EQ (changing.isDoublePrecision(), precisions[piece]);

            const auto actual = run (changing, numChannels, piece * length, length);
            const auto expected = run (steady, numChannels, piece * length, length);

            // Carried over, only single precision's drift remains (under 2e-4 here); were the
            // state lost or stale, the samples after a change would be off by 0.2 and more.
            for (size_t ch = 0; ch < actual.size(); ++ch)
                for (size_t i = 0; i < (size_t) length; ++i)
                    ASSERT_NEAR (actual[ch][i], expected[ch][i], 1.0e-3f) << "piece " << piece << ", channel " << ch << ", sample " << i;
        }
    }
}
