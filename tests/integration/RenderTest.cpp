/*
 * Checks that rendering through the plug-in module with the host tool gives the same samples and
 * latency as ReferenceRender produces in this process. The parameterised test covers four rates,
 * six block plans and mono or stereo, 48 cases with one oversampling factor each, comparing every
 * sample within 1e-6 after checking the output is finite. A demo test renders the tool's built-in
 * signal with no input file. A bypass test switches the host's bypass inside blocks and checks
 * that bypassed stretches are the input delayed by exactly the reported latency, and that
 * processed stretches keep that delay.
 */
#include "tests/integration/HostTool.h"
#include "tests/integration/ReferenceRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace
{
    const double rates[] = { 44100, 48000, 96000, 192000 };

    // The last plan gives several sizes in one render, passed to the tool as one comma-separated
    // --block list.
    const std::vector<int> blockPlans[] = { { 1 }, { 7 }, { 64 }, { 512 }, { 4096 },
                                            { 1, 7, 64, 13, 512, 100, 4096, 3 } };

    const char* oversampling[] = { "off", "2x", "4x", "8x" };

    struct RenderCase
    {
        int rateIndex, planIndex, numChannels;
    };

    /** Each case runs one oversampling factor; together they run each at several rates and plans. */
    const char* oversamplingOf (const RenderCase& c)
    {
        // The sum spreads the four factors over the cases: 44100 Hz (0), the block-7 plan (1) and
        // stereo (2) give index 3, "8x", while mono at the same rate and plan gets "4x".
        return oversampling[(c.rateIndex + c.planIndex + c.numChannels) % 4];
    }

    // What ctest and GoogleTest print for a case, instead of its raw bytes.
    void PrintTo (const RenderCase& c, std::ostream* os)
    {
        *os << (int) rates[c.rateIndex] << " Hz, blocks";

        for (auto size : blockPlans[c.planIndex])
            *os << ' ' << size;

        *os << (c.numChannels == 1 ? ", mono" : ", stereo") << ", os " << oversamplingOf (c);
    }

    // Names leave out the factor, since it follows from the other fields; for example
    // 96000Hz_varying_stereo or 44100Hz_block512_mono.
    std::string caseName (const testing::TestParamInfo<RenderCase>& info)
    {
        const auto& c = info.param;
        const auto& plan = blockPlans[c.planIndex];
        return std::to_string ((int) rates[c.rateIndex]) + "Hz_"
             + (plan.size() == 1 ? "block" + std::to_string (plan[0]) : std::string ("varying"))
             + (c.numChannels == 1 ? "_mono" : "_stereo");
    }

    std::vector<RenderCase> allCases()
    {
        std::vector<RenderCase> cases;

        // Rate, then plan, then channel count: 4 × 6 × 2 = 48 cases.
        for (int r = 0; r < (int) std::size (rates); ++r)
            for (int p = 0; p < (int) std::size (blockPlans); ++p)
                for (auto channels : { 1, 2 })
                    cases.push_back ({ r, p, channels });

        return cases;
    }

    /** Renders the input through the module with the reference's settings and block plan. */
    HostTool::Run renderThroughModule (const ReferenceRender& reference, const juce::AudioBuffer<float>& input,
                                       juce::AudioBuffer<float>& output)
    {
        const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
        // Fixed names under HOME, so each case overwrites the files of the case before it.
        const auto inputFile = home.getChildFile ("input.wav"), outputFile = home.getChildFile ("output.wav");
        HostTool::writeWav (inputFile, input, reference.sampleRate);

        auto arguments = reference.toolArguments();
        arguments.addArray ({ inputFile.getFullPathName(), "-o", outputFile.getFullPathName(),
                              "--block", reference.blockArgument(), "--tsv" });

        auto run = HostTool::runOnBundle ("render", arguments);

        // After a failed run the output is left untouched; callers assert the exit code before
        // reading it.
        if (run.exitCode == 0)
        {
            double rate = 0;
            output = HostTool::readWav (outputFile, rate);
            EXPECT_EQ (rate, reference.sampleRate);
        }

        return run;
    }

    void expectAllFinite (const juce::AudioBuffer<float>& signal)
    {
        // ASSERT stops at the first non-finite sample, reporting one sample rather than every one,
        // and returns only from this function.
        for (int ch = 0; ch < signal.getNumChannels(); ++ch)
            for (int i = 0; i < signal.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (signal.getSample (ch, i))) << "channel " << ch << " sample " << i;
    }
}

struct RenderThroughModule : testing::TestWithParam<RenderCase> {};

TEST_P (RenderThroughModule, GivesFiniteOutputEqualToTheInProcessProcessor)
{
    const auto& c = GetParam();
    const auto& plan = blockPlans[c.planIndex];

    ReferenceRender reference;
    reference.sampleRate = rates[c.rateIndex];
    reference.blockSizes = plan;

    // Every case runs the whole chain.
    reference.settings = { { "dswitcH power", "1" }, { "knob16", "1.6" }, { "knob5", "4" }, { "knob8", "3" },
                           { "knob13", "2" }, { "knob15", "80" }, { "lcutswitcH power", "1" },
                           { "os", oversamplingOf (c) } };

    // Half a second, less where tiny blocks make it slow.
    const auto maxBlock = *std::max_element (plan.begin(), plan.end());
    // Half a second, capped at 6000 blocks of the largest size: block 1 at 48000 Hz gives
    // min(24000, 6000) = 6000 samples, while block 7 gives the full 24000.
    const auto numSamples = std::min ((int) (reference.sampleRate / 2), 6000 * maxBlock);
    const auto input = ReferenceRender::testSignal (c.numChannels, numSamples, reference.sampleRate);

    juce::AudioBuffer<float> output;
    const auto run = renderThroughModule (reference, input, output);
    ASSERT_TRUE (run.exitedNormally()) << "signal " << run.signal;
    ASSERT_EQ (run.exitCode, 0) << run.err;
    ASSERT_EQ (output.getNumChannels(), c.numChannels);
    ASSERT_EQ (output.getNumSamples(), numSamples);
    expectAllFinite (output);

    // The reference renders after the module, from the same input buffer, with its own freshly
    // made processor.
    const auto expected = reference.process (input);
    // Compared as text, so a missing or non-numeric field fails as well as a wrong number.
    EXPECT_EQ (run.field ("latency"), juce::String (reference.latency));

    // ASSERT_NEAR ends the case at the first sample that differs, so one mismatch gives one
    // report.
    for (int ch = 0; ch < c.numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            ASSERT_NEAR (output.getSample (ch, i), expected.getSample (ch, i), 1.0e-6f) << "channel " << ch << " sample " << i;
}

INSTANTIATE_TEST_SUITE_P (RatesBlocksAndLayouts, RenderThroughModule, testing::ValuesIn (allCases()), caseName);

TEST (RenderDemo, RendersTheBuiltInSignalWithoutAnInputFile)
{
    const auto outputFile = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("out/demo.wav");
    const auto run = HostTool::runOnBundle ("render", { "-o", outputFile.getFullPathName(), "--seconds", "2", "--tsv",
                                                        "--set", "dswitcH power=1", "--set", "knob16=1.6" });
    ASSERT_EQ (run.exitCode, 0) << run.err;

    double rate = 0;
    const auto output = HostTool::readWav (outputFile, rate);
    EXPECT_EQ (rate, 48000.0);
    ASSERT_EQ (output.getNumChannels(), 2);
    // Two seconds at the asserted 48000 Hz is 96000 samples.
    EXPECT_EQ (output.getNumSamples(), 96000);
    expectAllFinite (output);

    // Something a newcomer can hear, and the levels printed for both sides.
    EXPECT_GT (output.getRMSLevel (0, 0, output.getNumSamples()), 0.01f);
    EXPECT_EQ (run.records ("level").size(), 4u);
    EXPECT_EQ (run.field ("input"), "the built-in demo signal");
}

TEST (RenderWithHostBypass, KeepsTheReportedLatencyBypassedAndAcrossSwitches)
{
    // 4x oversampling; the host's bypass throughout, then switched on and off mid-render at
    // points inside blocks, with the block size varying.
    const std::vector<int> toggleSets[] = { { 0 }, { 3000, 9001, 15000, 20313 } };

    for (const auto& toggles : toggleSets)
    {
        SCOPED_TRACE (toggles.size() == 1 ? "bypassed throughout" : "switching");

        ReferenceRender reference;
        reference.sampleRate = 48000;
        // Sizes include 7, so the toggle points fall at different offsets within blocks.
        reference.blockSizes = { 512, 100, 1024, 7 };
        reference.settings = { { "os", "4x" } };
        reference.bypassToggles = toggles;

        // Half a second at 48000 Hz, long enough to hold every toggle in the switching set.
        const auto numSamples = 24000;
        const auto input = ReferenceRender::testSignal (2, numSamples, reference.sampleRate);

        juce::AudioBuffer<float> output;
        const auto run = renderThroughModule (reference, input, output);
        ASSERT_EQ (run.exitCode, 0) << run.err;
        ASSERT_EQ (output.getNumSamples(), numSamples);

        const auto expected = reference.process (input);
        const auto latency = run.field ("latency").getIntValue();
        ASSERT_EQ (latency, reference.latency);
        ASSERT_GT (latency, 0);

        for (int ch = 0; ch < 2; ++ch)
        {
            for (int i = 0; i < numSamples; ++i)
            {
                // Which stretch the sample is in: an odd number of switches before it is bypassed.
                const auto passed = std::upper_bound (toggles.begin(), toggles.end(), i) - toggles.begin();

                // upper_bound counts toggles at or before i, so the sample at a toggle already
                // belongs to the new stretch: with { 0 } every sample is bypassed; with 3000 and
                // 9001, sample 3000 is bypassed and sample 9001 is processed again.
                if (passed % 2 == 1)
                {
                    // Bypassed output must be the input shifted by exactly the reported latency,
                    // with zeros before it, compared without tolerance.
                    const auto delayed = i >= latency ? input.getSample (ch, i - latency) : 0.0f;
                    ASSERT_EQ (output.getSample (ch, i), delayed) << "bypassed, channel " << ch << " sample " << i;
                }

                // Processed or bypassed, the module sounds like the processor in this process.
                ASSERT_NEAR (output.getSample (ch, i), expected.getSample (ch, i), 1.0e-6f) << "channel " << ch << " sample " << i;
            }
        }

        // Each processed stretch after the first switch is the input as late as the latency: of
        // all lags, that one leaves the least difference (the oversampling filters are nearly
        // transparent), so switching moved nothing in time.
        for (size_t t = 1; t + 1 < toggles.size(); t += 2)
        {
            // Odd t is a switch back to processing and t + 1 the next bypass: with four toggles
            // only t = 1 runs, comparing 9065 up to 15000, the first 64 samples after the switch
            // left out; with { 0 } the loop never runs.
            const auto from = toggles[t] + 64, to = toggles[t + 1];
            int bestLag = -1;
            double least = 0.0;

            // Lags from 0 up to twice the latency plus 4, so a delay too short or too long can
            // win; since from is thousands of samples in, i - lag never goes below 0.
            for (int lag = 0; lag <= 2 * latency + 4; ++lag)
            {
                double difference = 0.0;

                for (int ch = 0; ch < 2; ++ch)
                    for (int i = from; i < to; ++i)
                        difference += juce::square ((double) output.getSample (ch, i) - input.getSample (ch, i - lag));

                // Only a strictly smaller difference replaces the best, so on a tie the smaller
                // lag is kept.
                if (bestLag < 0 || difference < least)
                {
                    bestLag = lag;
                    least = difference;
                }
            }

            EXPECT_EQ (bestLag, latency) << "processed from " << toggles[t];
        }
    }
}
