// Each equaliser band measured with sine tones through the processor and compared with the
// textbook response of its filter, at two sample rates and every oversampling factor.

#include "tests/engine/ToneResponse.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace ChainHarness;
using namespace ToneResponse;

namespace
{
    struct Band
    {
        const char* name;
        const char* switchId;
        std::vector<std::pair<const char*, float>> settings;
        std::array<double, 3> frequencies; // below, at and above the band's own frequency
        std::function<std::array<double, 6> (double)> design;
        std::function<juce::dsp::IIR::Coefficients<float>::Ptr (double)> singlePrecision;
    };

    using Make = juce::dsp::IIR::Coefficients<float>;

    std::vector<Band> bands()
    {
        return {
            { "low cut", "lcutswitcH power", { { "knob12", 60.0f } },
              { 30.0, 60.0, 1000.0 }, [] (double fs) { return highPass (fs, 60.0, 0.5); },
              [] (double fs) { return Make::makeHighPass (fs, 60.0f, 0.5f); } },
            { "low band", "lswitcH power", { { "knob1", 100.0f }, { "knob9", 1.0f }, { "knob5", 8.0f } },
              { 25.0, 100.0, 400.0 }, [] (double fs) { return peak (fs, 100.0, 1.0, 8.0); },
              [] (double fs) { return Make::makePeakFilter (fs, 100.0f, 1.0f, juce::Decibels::decibelsToGain (8.0f)); } },
            { "mid band", "mswitcH power", { { "knob2", 500.0f }, { "knob10", 2.0f }, { "knob6", -6.0f } },
              { 250.0, 500.0, 1000.0 }, [] (double fs) { return peak (fs, 500.0, 2.0, -6.0); },
              [] (double fs) { return Make::makePeakFilter (fs, 500.0f, 2.0f, juce::Decibels::decibelsToGain (-6.0f)); } },
            { "high band", "hswitcH power", { { "knob3", 4000.0f }, { "knob11", 0.7f }, { "knob7", 10.0f } },
              { 1000.0, 4000.0, 9000.0 }, [] (double fs) { return peak (fs, 4000.0, 0.7, 10.0); },
              [] (double fs) { return Make::makePeakFilter (fs, 4000.0f, 0.7f, juce::Decibels::decibelsToGain (10.0f)); } },
            { "air shelf", "aswitcH power", { { "knob4", 10000.0f }, { "knob8", 6.0f } },
              { 1000.0, 10000.0, 16000.0 }, [] (double fs) { return highShelf (fs, 10000.0, 0.2, 6.0); },
              [] (double fs) { return Make::makeHighShelf (fs, 10000.0f, 0.2f, juce::Decibels::decibelsToGain (6.0f)); } },
        };
    }

    void onlyThisBand (GuipluginAudioProcessor& p, const Band& band)
    {
        for (auto* id : { "lcutswitcH power", "lswitcH power", "mswitcH power", "hswitcH power", "aswitcH power" })
            set (p, id, 0.0f);

        set (p, band.switchId, 1.0f);

        for (const auto& [id, value] : band.settings)
            set (p, id, value);
    }
}

TEST (BandResponse, TheTextbookDesignsHaveTheirDefiningValues)
{
    // What the expectations below rest on: a peak has its full gain at its centre, a shelf half
    // its gain at its corner, and a high-pass with Q 0.5 is 6 dB down at its cut-off.
    EXPECT_NEAR (toDb (magnitude (peak (44100.0, 100.0, 1.0, 8.0), 100.0, 44100.0)), 8.0, 1.0e-9);
    EXPECT_NEAR (toDb (magnitude (highShelf (44100.0, 10000.0, 0.2, 6.0), 10000.0, 44100.0)), 3.0, 1.0e-9);
    EXPECT_NEAR (toDb (magnitude (highShelf (44100.0, 10000.0, 0.2, 6.0), 22000.0, 44100.0)), 6.0, 0.05);
    EXPECT_NEAR (magnitude (highPass (44100.0, 60.0, 0.5), 60.0, 44100.0), 0.5, 1.0e-9);
}

TEST (BandResponse, EachBandMeasuredAtEveryRateAndFactor)
{
    for (double fs : { 44100.0, 96000.0 })
    {
        for (int os = 0; os < 4; ++os)
        {
            for (const auto& band : bands())
            {
                SCOPED_TRACE (testing::Message() << band.name << " at " << fs << " Hz, os " << os);

                GuipluginAudioProcessor processor;
                onlyThisBand (processor, band);
                set (processor, "os", (float) os);
                prepare (processor, 1, fs, 512);

                const auto processingRate = fs * (double) (1 << os);
                const auto measured = measure (processor, fs, band.frequencies);
                const auto filter = band.singlePrecision (processingRate);

                for (size_t k = 0; k < 3; ++k)
                {
                    const auto f = band.frequencies[k];
                    SCOPED_TRACE (testing::Message() << "at " << f << " Hz");

                    // Where the bands run in single precision: against the filter exactly as
                    // single precision makes it.
                    if (! EqualiserCascade::needsDoublePrecision (processingRate))
                    {
                        EXPECT_NEAR (toDb (measured[k]), toDb (filter->getMagnitudeForFrequency (f, processingRate)), 0.05);
                    }

                    // And at every rate: against the textbook design.
                    EXPECT_NEAR (toDb (measured[k]), toDb (magnitude (band.design (processingRate), f, processingRate)), 0.05);
                }
            }
        }
    }
}

TEST (BandResponse, ANewSampleRateWithoutReleaseMovesNoBand)
{
    // A host may prepare again at another rate without releasing first; coefficients made for
    // the old rate would put the high band's peak at 4000 × 96000 / 44100 Hz.
    const auto band = bands()[3];
    GuipluginAudioProcessor processor;
    onlyThisBand (processor, band);
    prepare (processor, 1, 44100.0, 512);
    measure (processor, 44100.0, band.frequencies);

    prepare (processor, 1, 96000.0, 512);
    const auto measured = measure (processor, 96000.0, band.frequencies);
    EXPECT_NEAR (toDb (measured[1]), 10.0, 0.05);
}

TEST (BandResponse, FlatBandsChangeNothingButRounding)
{
    // Every band switched on at 0 dB (the low cut stays off): the signal passes unchanged
    // within rounding.
    GuipluginAudioProcessor processor;
    prepare (processor, 1, 48000.0, 512);
    const auto measured = measure (processor, 48000.0, { 40.0, 1000.0, 15000.0 });

    for (auto gain : measured)
        EXPECT_NEAR (toDb (gain), 0.0, 0.001);
}
