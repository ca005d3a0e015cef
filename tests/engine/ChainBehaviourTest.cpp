// What the chain does around the filters: identity, power, mix, latency and alignment, the
// output levels, the start-up fade, blocks longer than announced, and when coefficients are made.

#include "tests/engine/ChainHarness.h"
#include "tests/engine/ReferenceChain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

using namespace ChainHarness;

namespace
{
    constexpr double pi = 3.14159265358979323846;

    juce::AudioBuffer<float> noise (int numChannels, int numSamples, unsigned seed = 5, float amplitude = 0.5f)
    {
        juce::AudioBuffer<float> buffer (numChannels, numSamples);
        std::mt19937 random (seed);
        std::uniform_real_distribution<float> dist (-amplitude, amplitude);

        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (ch, i, dist (random));

        return buffer;
    }

    void allStagesOff (GuipluginAudioProcessor& p)
    {
        for (auto* id : { "dswitcH power", "lcutswitcH power", "lswitcH power", "mswitcH power", "hswitcH power", "aswitcH power" })
            set (p, id, 0.0f);
    }

    bool sameBits (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
            return false;

        for (int ch = 0; ch < a.getNumChannels(); ++ch)
            for (int i = 0; i < a.getNumSamples(); ++i)
                if (bitsOf (a.getSample (ch, i)) != bitsOf (b.getSample (ch, i)))
                    return false;

        return true;
    }

    /** Runs a block through the processor and returns the result, leaving the input alone. */
    juce::AudioBuffer<float> run (GuipluginAudioProcessor& p, const juce::AudioBuffer<float>& input)
    {
        juce::AudioBuffer<float> output (input);
        process (p, output);
        return output;
    }
}

TEST (Chain, UnityPathIsExactAfterTheRamps)
{
    for (int numChannels : { 1, 2 })
    {
        GuipluginAudioProcessor processor;
        allStagesOff (processor);
        prepare (processor, numChannels, 44100.0, 1024);

        run (processor, noise (numChannels, 1024)); // the first 882 samples fade in

        const auto input = noise (numChannels, 1024, 9);
        EXPECT_TRUE (sameBits (run (processor, input), input)) << numChannels << " channels";
    }
}

TEST (Chain, PowerOffPassesTheInputAsLateAsTheLatencyAndKeepsTheLevels)
{
    for (int os = 0; os < 4; ++os)
    {
        SCOPED_TRACE (testing::Message() << "os " << os);

        GuipluginAudioProcessor processor;
        everyStageOn (processor);
        set (processor, "os", (float) os);
        prepare (processor, 2, 48000.0, 256);
        const auto latency = processor.getLatencySamples();

        const auto before = noise (2, 256);
        run (processor, before);
        const auto left = processor.outputLevelLeft.load(), right = processor.outputLevelRight.load();
        ASSERT_GT (left, 0.0f);

        // Untouched but for the delay the host compensates: the last samples of the block before
        // come first. Without oversampling that is the block itself.
        set (processor, "poweR power", 0.0f);
        const auto input = noise (2, 256, 4, 0.9f);
        const auto output = run (processor, input);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                ASSERT_EQ (bitsOf (output.getSample (ch, i)),
                           bitsOf (i >= latency ? input.getSample (ch, i - latency) : before.getSample (ch, 256 - latency + i)))
                    << "channel " << ch << ", sample " << i;

        EXPECT_EQ (processor.outputLevelLeft.load(), left);
        EXPECT_EQ (processor.outputLevelRight.load(), right);
    }
}

TEST (Chain, DryOnlyMixIsTheInputTimesTheOutputGain)
{
    GuipluginAudioProcessor processor;
    everyStageOn (processor);
    set (processor, "knob15", 0.0f);
    set (processor, "knob13", 12.0f); // acts on the processed signal only
    set (processor, "knob14", -6.0f);
    prepare (processor, 2, 44100.0, 1024);
    run (processor, noise (2, 1024));

    const auto input = noise (2, 512, 8);
    const auto output = run (processor, input);
    const auto gain = juce::Decibels::decibelsToGain (-6.0f);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (output.getSample (ch, i), input.getSample (ch, i) * gain) << ch << ", " << i;
}

TEST (Chain, LatencyIsWholeSamplesAndDryAndWetStayAligned)
{
    for (int os = 0; os < 4; ++os)
    {
        SCOPED_TRACE (testing::Message() << "os " << os);

        // A smooth bump, so its peak moves by exactly the group delay the latency stands for.
        juce::AudioBuffer<float> bump (1, 2048);
        bump.clear();

        for (int i = 0; i < 64; ++i)
            bump.setSample (0, 1000 + i, 0.5f * (1.0f - std::cos (2.0f * (float) pi * (float) i / 64.0f)));

        juce::AudioBuffer<float> impulse (1, 2048);
        impulse.clear();
        impulse.setSample (0, 1000, 1.0f);

        std::map<float, juce::AudioBuffer<float>> outputs;

        for (float mix : { 0.0f, 50.0f })
        {
            GuipluginAudioProcessor processor;
            set (processor, "os", (float) os);
            set (processor, "knob15", mix);
            prepare (processor, 1, 44100.0, 2048);

            const int expectedLatency[] = { 0, 4, 6, 6 };
            EXPECT_EQ (processor.getLatencySamples(), expectedLatency[os]);

            juce::AudioBuffer<float> silence (1, 2048);
            silence.clear();
            run (processor, silence); // past the start-up fade

            const auto shifted = run (processor, bump);
            const auto peak = std::max_element (shifted.getReadPointer (0), shifted.getReadPointer (0) + 2048) - shifted.getReadPointer (0);
            EXPECT_EQ (peak, 1032 + processor.getLatencySamples()) << "mix " << mix;

            run (processor, silence);
            outputs[mix] = run (processor, impulse);
        }

        // Half dry, half processed (all filters flat) is the dry path alone: a second, offset
        // copy of the impulse would show up here.
        for (int i = 0; i < 2048; ++i)
            ASSERT_NEAR (outputs[50.0f].getSample (0, i), outputs[0.0f].getSample (0, i), 1.0e-5f) << "sample " << i;
    }
}

TEST (Chain, LevelsFollowTheProcessedSignalPerChannel)
{
    for (int os = 0; os < 4; ++os)
    {
        SCOPED_TRACE (testing::Message() << "os " << os);

        // Stereo with the left channel only: the right level never moves from 0. The level is
        // taken before the mix and the output gain, after the input gain.
        GuipluginAudioProcessor stereo;
        allStagesOff (stereo);
        set (stereo, "os", (float) os);
        set (stereo, "knob13", 6.0f);
        set (stereo, "knob14", -12.0f);
        set (stereo, "knob15", 50.0f);
        prepare (stereo, 2, 48000.0, 480);

        juce::AudioBuffer<float> leftOnly (2, 480);
        leftOnly.clear();

        for (int block = 0; block < 20; ++block)
        {
            for (int i = 0; i < 480; ++i)
                leftOnly.setSample (0, i, 0.25f * std::sin (2.0f * (float) pi * 1000.0f * (float) i / 48000.0f));

            process (stereo, leftOnly);
            ASSERT_EQ (stereo.outputLevelRight.load(), 0.0f);
        }

        EXPECT_NEAR (stereo.outputLevelLeft.load(), 0.25f * juce::Decibels::decibelsToGain (6.0f), 0.01f);

        // Mono: both levels are the one channel's.
        GuipluginAudioProcessor mono;
        everyStageOn (mono);
        set (mono, "os", (float) os);
        prepare (mono, 1, 48000.0, 480);

        for (int block = 0; block < 5; ++block)
        {
            run (mono, noise (1, 480, (unsigned) block));
            ASSERT_GT (mono.outputLevelLeft.load(), 0.0f);
            ASSERT_EQ (mono.outputLevelRight.load(), mono.outputLevelLeft.load());
        }
    }
}

TEST (Chain, FirstBlockFadesInFromSilenceOverTwentyMilliseconds)
{
    GuipluginAudioProcessor processor;
    allStagesOff (processor);
    set (processor, "knob13", 3.0f);
    set (processor, "knob14", -3.0f);
    prepare (processor, 1, 44100.0, 2048);

    juce::AudioBuffer<float> constant (1, 2048);
    constant.clear();
    constant.applyGain (0.0f);

    for (int i = 0; i < 2048; ++i)
        constant.setSample (0, i, 0.5f);

    const auto first = run (processor, constant);
    const auto* y = first.getReadPointer (0);
    const auto settled = y[2047];

    EXPECT_NEAR (settled, 0.5f, 1.0e-5f);
    EXPECT_LT (y[0], 1.0e-6f);

    // 0.02 s at 44100 Hz is 882 samples: rising all the way, flat from the 882nd on.
    for (int i = 1; i < 882; ++i)
        ASSERT_GT (y[i], y[i - 1]) << i;

    EXPECT_LT (y[880], settled);

    for (int i = 881; i < 2048; ++i)
        ASSERT_EQ (y[i], settled) << i;

    // Preparing again keeps the gains where they were: no second fade.
    processor.releaseResources();
    prepare (processor, 1, 44100.0, 2048);
    EXPECT_EQ (run (processor, constant).getSample (0, 0), settled);
}

TEST (Chain, DrivePositionIsBeforeTheFiltersOrAfterThem)
{
    // Low band +10 dB at 100 Hz and the heated curve at full heat (ceiling 0.5): after the band
    // the drive caps the boosted signal; before it the band boosts the driven signal.
    const auto peakOf = [] (bool driveOn, bool post)
    {
        GuipluginAudioProcessor processor;
        allStagesOff (processor);
        set (processor, "lswitcH power", 1.0f);
        set (processor, "knob1", 100.0f);
        set (processor, "knob9", 1.0f);
        set (processor, "knob5", 10.0f);
        set (processor, "dswitcH power", driveOn ? 1.0f : 0.0f);
        set (processor, "driveType power", 1.0f);
        set (processor, "knob16", 2.0f);
        set (processor, "prePost power", post ? 1.0f : 0.0f);
        prepare (processor, 1, 48000.0, 4800);

        juce::AudioBuffer<float> sine (1, 4800);
        float peak = 0.0f;

        for (int block = 0; block < 4; ++block)
        {
            for (int i = 0; i < 4800; ++i)
                sine.setSample (0, i, 0.5f * std::sin (2.0f * (float) pi * 100.0f * (float) i / 48000.0f));

            process (processor, sine);
            peak = sine.getMagnitude (0, 0, 4800);
        }

        return peak;
    };

    EXPECT_LT (peakOf (true, true), 0.5f);
    EXPECT_GT (peakOf (true, false), 1.0f);
    EXPECT_EQ (peakOf (false, true), peakOf (false, false));
}

TEST (Chain, BlocksLongerThanAnnouncedRunSafelyAndSoundTheSame)
{
    struct Case { int announced, sent; int oversampling; };

    // Twice, four times and twenty times the announced size, and a host announcing nothing.
    for (auto c : { Case { 256, 512, 0 }, Case { 256, 1000, 1 }, Case { 256, 5120, 3 }, Case { 0, 64, 2 },
                    Case { 3, 100, 3 } })
    {
        SCOPED_TRACE (testing::Message() << c.announced << " announced, " << c.sent << " sent, os " << c.oversampling);

        GuipluginAudioProcessor processor;
        everyStageOn (processor);
        set (processor, "os", (float) c.oversampling);
        prepare (processor, 2, 48000.0, c.announced);

        // The same audio sent in blocks of the announced size, through the plain chain.
        const auto piece = std::max (1, c.announced);
        ReferenceChain reference (processor.getValueTreeState(), 2);
        reference.prepare (48000.0, piece);

        for (int block = 0; block < 2; ++block)
        {
            const auto input = noise (2, c.sent, (unsigned) block);
            juce::AudioBuffer<float> expected (input);

            for (int start = 0; start < c.sent; start += piece)
            {
                juce::AudioBuffer<float> part (expected.getArrayOfWritePointers(), 2, start, std::min (piece, c.sent - start));
                reference.process (part);
            }

            EXPECT_TRUE (sameBits (run (processor, input), expected)) << "block " << block;
        }
    }
}

TEST (Chain, CoefficientsAreRemadeOnlyForEqualiserValuesAndTheFactor)
{
    GuipluginAudioProcessor processor;
    prepare (processor, 2, 44100.0, 64);
    const auto input = noise (2, 64);

    run (processor, input);
    EXPECT_EQ (processor.getCoefficientUpdateCount(), 1); // the first block always makes them

    const auto updatesAfter = [&] (const char* id, float value)
    {
        const auto before = processor.getCoefficientUpdateCount();
        set (processor, id, value);
        run (processor, input);
        run (processor, input);
        return processor.getCoefficientUpdateCount() - before;
    };

    for (auto [id, value] : { std::pair { "knob16", 1.8f }, { "driveType power", 1.0f }, { "dswitcH power", 1.0f },
                              { "prePost power", 0.0f }, { "lcutswitcH power", 1.0f }, { "lswitcH power", 0.0f },
                              { "mswitcH power", 0.0f }, { "hswitcH power", 0.0f }, { "aswitcH power", 0.0f },
                              { "knob13", 4.0f }, { "knob14", -4.0f }, { "knob15", 30.0f } })
        EXPECT_EQ (updatesAfter (id, value), 0) << id;

    for (auto [id, value] : { std::pair { "knob12", 45.0f }, { "knob1", 80.0f }, { "knob9", 0.5f }, { "knob5", 2.0f },
                              { "knob2", 300.0f }, { "knob10", 0.6f }, { "knob6", -2.0f },
                              { "knob3", 2000.0f }, { "knob11", 1.5f }, { "knob7", 1.0f },
                              { "knob4", 9000.0f }, { "knob8", -1.0f }, { "os", 1.0f }, { "os", 3.0f } })
        EXPECT_EQ (updatesAfter (id, value), 1) << id;

    // Preparing again at the same rate keeps them; releasing drops them.
    prepare (processor, 2, 44100.0, 64);
    EXPECT_EQ (updatesAfter ("knob16", 1.2f), 0);
    processor.releaseResources();
    prepare (processor, 2, 44100.0, 64);
    EXPECT_EQ (updatesAfter ("knob16", 1.3f), 1);
}
