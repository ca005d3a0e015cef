// The processor's chain against the plain per-sample reference: same parameters, same input,
// every output sample and both levels equal to the bit.

#include "tests/engine/ChainHarness.h"
#include "tests/engine/ReferenceChain.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

using namespace ChainHarness;

namespace
{
    struct Scenario
    {
        double sampleRate;
        int numChannels;
        int oversampling;
        std::array<bool, 5> bands; // low cut, low, mid, high, air
        int drive;                 // 0 off, 1 pre plain, 2 pre heated, 3 post plain, 4 post heated
    };

    std::string describe (const Scenario& s)
    {
        juce::String text;
        text << s.sampleRate << " Hz, " << s.numChannels << " ch, os " << s.oversampling << ", bands";

        for (auto b : s.bands)
            text << (b ? " 1" : " 0");

        return (text << ", drive " << s.drive).toStdString();
    }

    void fill (juce::AudioBuffer<float>& buffer, std::mt19937& random, int offset)
    {
        std::uniform_real_distribution<float> noise (-0.4f, 0.4f);

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (ch, i, 1.2f * std::sin (0.031f * (float) (i + offset) * (float) (ch + 1)) + noise (random));
    }

    void expectSameBits (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected, int block)
    {
        ASSERT_EQ (actual.getNumChannels(), expected.getNumChannels());

        for (int ch = 0; ch < actual.getNumChannels(); ++ch)
            for (int i = 0; i < actual.getNumSamples(); ++i)
                if (bitsOf (actual.getSample (ch, i)) != bitsOf (expected.getSample (ch, i)))
                    FAIL() << "block " << block << ", channel " << ch << ", sample " << i << ": "
                           << actual.getSample (ch, i) << " instead of " << expected.getSample (ch, i);
    }

    /** Runs the processor and the reference side by side over a few blocks of uneven lengths,
        moving the mix, the gains, an equaliser value and the heat on the way.
    */
    void runScenario (const Scenario& s)
    {
        SCOPED_TRACE (describe (s));

        GuipluginAudioProcessor processor;
        const char* switches[] = { "lcutswitcH power", "lswitcH power", "mswitcH power", "hswitcH power", "aswitcH power" };

        for (size_t i = 0; i < 5; ++i)
            set (processor, switches[i], s.bands[i] ? 1.0f : 0.0f);

        set (processor, "dswitcH power", s.drive != 0 ? 1.0f : 0.0f);
        set (processor, "driveType power", s.drive == 2 || s.drive == 4 ? 1.0f : 0.0f);
        set (processor, "prePost power", s.drive >= 3 ? 1.0f : 0.0f);
        set (processor, "os", (float) s.oversampling);
        set (processor, "knob5", 6.0f);
        set (processor, "knob6", -4.5f);
        set (processor, "knob7", 3.0f);
        set (processor, "knob8", 5.0f);
        set (processor, "knob12", 70.0f);
        set (processor, "knob13", 3.5f);
        set (processor, "knob14", -2.0f);
        set (processor, "knob15", 80.0f);
        set (processor, "knob16", 1.6f);

        ReferenceChain reference (processor.getValueTreeState(), s.numChannels);
        prepare (processor, s.numChannels, s.sampleRate, 512);
        reference.prepare (s.sampleRate, 512);

        std::mt19937 random (7);
        const int lengths[] = { 512, 300, 1, 512, 77 };
        int offset = 0;

        for (int block = 0; block < 5; ++block)
        {
            if (block == 2) set (processor, "knob9", 1.3f);   // remakes the coefficients
            if (block == 3) set (processor, "knob16", 1.1f);  // heat only
            if (block == 4) set (processor, "knob15", 40.0f); // a new mix ramp

            juce::AudioBuffer<float> input (s.numChannels, lengths[block]);
            fill (input, random, offset);
            offset += lengths[block];

            juce::AudioBuffer<float> actual (input), expected (input);
            process (processor, actual);
            reference.process (expected);

            expectSameBits (actual, expected, block);
            EXPECT_EQ (bitsOf (processor.outputLevelLeft.load()), bitsOf (reference.levelLeft.load())) << "block " << block;
            EXPECT_EQ (bitsOf (processor.outputLevelRight.load()), bitsOf (reference.levelRight.load())) << "block " << block;

            if (testing::Test::HasFailure())
                return;
        }
    }

    /** Every on/off pattern of the five filters, with the drive mode cycling through off, both
        curves and both positions; then every drive mode with all filters on.
    */
    void runEveryCombination (double sampleRate, int numChannels, int oversampling)
    {
        for (int pattern = 0; pattern < 32; ++pattern)
        {
            std::array<bool, 5> bands;

            for (int b = 0; b < 5; ++b)
                bands[(size_t) b] = (pattern >> b) & 1;

            runScenario ({ sampleRate, numChannels, oversampling, bands, pattern % 5 });
        }

        for (int drive = 0; drive < 5; ++drive)
            runScenario ({ sampleRate, numChannels, oversampling, { true, true, true, true, true }, drive });
    }
}

TEST (ChainIdentity, MatchesThePlainChainForEverySwitchCombinationFactorAndLayout)
{
    for (int numChannels : { 1, 2 })
    {
        for (int oversampling = 0; oversampling < 4; ++oversampling)
        {
            runEveryCombination (48000.0, numChannels, oversampling);

            if (testing::Test::HasFailure())
                return;
        }
    }
}

TEST (ChainIdentity, MatchesThePlainChainAtRatesOnEitherSideOfDoublePrecision)
{
    // 48 kHz is the highest processing rate in single precision (22.05 kHz x 2 runs at 44.1);
    // the others run the equaliser in double precision, against JUCE's double-precision filters.
    // At 16 kHz the air shelf's 8 kHz lies above what that rate designs, so it is designed lower.
    const std::pair<double, int> rates[] = { { 16000.0, 0 }, { 22050.0, 1 }, { 44100.0, 0 }, { 32000.0, 1 },
                                             { 88200.0, 0 }, { 192000.0, 1 }, { 176400.0, 2 }, { 192000.0, 3 } };

    for (int numChannels : { 1, 2 })
    {
        for (const auto& [sampleRate, oversampling] : rates)
        {
            runEveryCombination (sampleRate, numChannels, oversampling);

            if (testing::Test::HasFailure())
                return;
        }
    }
}

TEST (ChainIdentity, OversamplingChangeWhilePreparedMatchesThePlainChain)
{
    // Each run stays in one precision, as the plain chain does not carry its filters' state from
    // one to the other: at 22.05 kHz "off" and 2x run in single precision, at 44.1 kHz every
    // factor and at 192 kHz everything in double. (The cascade's own test covers the change.)
    const std::pair<double, std::vector<float>> runs[] = { { 22050.0, { 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f } },
                                                           { 44100.0, { 1.0f, 2.0f, 1.0f, 3.0f, 2.0f, 3.0f } },
                                                           { 192000.0, { 2.0f, 3.0f, 3.0f, 2.0f, 3.0f, 2.0f } } };

    for (const auto& [sampleRate, factors] : runs)
    {
        for (int numChannels : { 1, 2 })
        {
            SCOPED_TRACE (testing::Message() << sampleRate << " Hz, " << numChannels << " ch");

            GuipluginAudioProcessor processor;
            everyStageOn (processor);
            set (processor, "os", factors.front());
            ReferenceChain reference (processor.getValueTreeState(), numChannels);
            prepare (processor, numChannels, sampleRate, 256);
            reference.prepare (sampleRate, 256);
            const auto preparedLatency = processor.getLatencySamples();

            std::mt19937 random (3);

            for (int block = 0; block < (int) factors.size(); ++block)
            {
                set (processor, "os", factors[(size_t) block]);
                juce::AudioBuffer<float> input (numChannels, 256);
                fill (input, random, block * 256);
                juce::AudioBuffer<float> actual (input), expected (input);
                process (processor, actual);
                reference.process (expected);
                expectSameBits (actual, expected, block);
            }

            // Prepared, the latency was the first factor's; now it is the last one's, as the
            // host was told when the factor moved.
            EXPECT_EQ (preparedLatency, reference.latency);
            const int latencyOf[] = { 0, 4, 6, 6 };
            EXPECT_EQ (processor.getLatencySamples(), latencyOf[(int) factors.back()]);
        }
    }
}

TEST (ChainIdentity, ReleaseAndPrepareAgainMatchesThePlainChain)
{
    // At 2x and 8x every round runs in double precision; "off" crosses into it (96 kHz) and back
    // (44.1 kHz).
    for (float os : { 0.0f, 1.0f, 3.0f })
    {
        SCOPED_TRACE (testing::Message() << "os " << os);

        GuipluginAudioProcessor processor;
        everyStageOn (processor);
        set (processor, "os", os);
        ReferenceChain reference (processor.getValueTreeState(), 2);
        std::mt19937 random (11);

        for (int round = 0; round < 3; ++round)
        {
            prepare (processor, 2, round == 1 ? 96000.0 : 44100.0, 128);
            reference.prepare (round == 1 ? 96000.0 : 44100.0, 128);

            for (int block = 0; block < 3; ++block)
            {
                juce::AudioBuffer<float> input (2, 128);
                fill (input, random, block * 128);
                juce::AudioBuffer<float> actual (input), expected (input);
                process (processor, actual);
                reference.process (expected);
                expectSameBits (actual, expected, block);
            }

            processor.releaseResources();
            reference.release();
        }
    }
}
