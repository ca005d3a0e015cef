// Our oversampler against JUCE's own (half-band polyphase IIR, maximum quality, integer latency),
// bit for bit: the up-sampled block, the down-sampled output and the latency, over block lengths
// from 1 sample to the maximum, for mono and stereo, every factor, the SIMD and the scalar path.

#include "engine/core/PolyphaseOversampler.h"
#include "tests/common/AssertionsFailTests.h"
#include "tests/engine/ChainHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

using ChainHarness::bitsOf;

namespace
{
    using JuceOversampler = juce::dsp::Oversampling<float>;
    using Block = juce::dsp::AudioBlock<float>;
    using ConstBlock = juce::dsp::AudioBlock<const float>;

    constexpr int maxBlock = 96;

    std::unique_ptr<JuceOversampler> makeJuce (int numChannels, int exponent)
    {
        auto o = std::make_unique<JuceOversampler> ((size_t) numChannels, (size_t) exponent,
                                                     JuceOversampler::filterHalfBandPolyphaseIIR, true, false);
        o->setUsingIntegerLatency (true);
        o->initProcessing (maxBlock);
        return o;
    }

    std::unique_ptr<PolyphaseOversampler> makeOurs (int numChannels, int exponent, bool vectorised)
    {
        auto o = std::make_unique<PolyphaseOversampler> ((size_t) numChannels, (size_t) exponent);
        o->setVectorised (vectorised);
        o->initProcessing (maxBlock);
        return o;
    }

    enum class Signal { impulses, noise, quietNoise };

    /** Impulses now and then with silence between (the filter states decay into the range JUCE
        snaps to zero), full-scale noise with a tone, or noise near the snapping threshold.
    */
    struct Source
    {
        Signal signal;
        std::mt19937 random { 5 };
        long position = 0;

        float next (int channel)
        {
            std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
            const auto t = (float) position;

            switch (signal)
            {
                case Signal::impulses:   return position % 700 == (channel == 0 ? 3 : 351) ? (channel == 0 ? 1.0f : -0.6f) : 0.0f;
                case Signal::noise:      return 0.8f * std::sin (0.37f * t * (float) (channel + 1)) + 0.6f * noise (random);
                case Signal::quietNoise: return 3.0e-8f * noise (random);
            }

            return 0.0f;
        }

        void fill (juce::AudioBuffer<float>& buffer)
        {
            for (int i = 0; i < buffer.getNumSamples(); ++i, ++position)
                for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                    buffer.setSample (ch, i, next (ch));
        }
    };

    /** What a chain might do at the high rate, so that down-sampling gets more than what
        up-sampling gave: the same on both sides.
    */
    void shape (const Block& block)
    {
        for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
            for (size_t i = 0; i < block.getNumSamples(); ++i)
                block.setSample ((int) ch, (int) i, std::tanh (1.5f * block.getSample ((int) ch, (int) i)));
    }

    ::testing::AssertionResult sameBits (const Block& actual, const Block& expected, size_t numChannels)
    {
        if (actual.getNumSamples() != expected.getNumSamples())
            return ::testing::AssertionFailure() << actual.getNumSamples() << " samples instead of " << expected.getNumSamples();

        for (size_t ch = 0; ch < numChannels; ++ch)
            for (size_t i = 0; i < actual.getNumSamples(); ++i)
                if (bitsOf (actual.getSample ((int) ch, (int) i)) != bitsOf (expected.getSample ((int) ch, (int) i)))
                    return ::testing::AssertionFailure() << "channel " << ch << ", sample " << i << ": "
                                                         << actual.getSample ((int) ch, (int) i) << " instead of "
                                                         << expected.getSample ((int) ch, (int) i);

        return ::testing::AssertionSuccess();
    }

    /** One of ours and one of JUCE's, fed the same blocks. */
    struct Pair
    {
        std::unique_ptr<PolyphaseOversampler> ours;
        std::unique_ptr<JuceOversampler> juce;

        ::testing::AssertionResult process (const juce::AudioBuffer<float>& input, int numChannels)
        {
            juce::AudioBuffer<float> a (input), b (input);
            auto blockA = Block (a).getSubsetChannelBlock (0, (size_t) numChannels);
            auto blockB = Block (b).getSubsetChannelBlock (0, (size_t) numChannels);

            // JUCE's oversampler asks an empty block for its channels, which JUCE's own block
            // asserts against: around JUCE's calls, for an empty block, that one is JUCE's.
            std::optional<AssertionsFailTests::Expected> jucesOwn;
            const auto juceSide = [&] (auto call)
            {
                if (input.getNumSamples() == 0)
                    jucesOwn.emplace (std::initializer_list<const char*> { "juce_AudioBlock.h" });

                call();
                jucesOwn.reset();
            };

            auto upA = ours->processSamplesUp (ConstBlock (blockA));
            Block upB;
            juceSide ([&] { upB = juce->processSamplesUp (ConstBlock (blockB)); });

            if (auto r = sameBits (upA, upB, (size_t) numChannels); ! r)
                return r << " (up-sampled)";

            shape (upA.getSubsetChannelBlock (0, (size_t) numChannels));
            shape (upB.getSubsetChannelBlock (0, (size_t) numChannels));
            ours->processSamplesDown (blockA);
            juceSide ([&] { juce->processSamplesDown (blockB); });

            if (auto r = sameBits (blockA, blockB, (size_t) numChannels); ! r)
                return r << " (down-sampled)";

            return ::testing::AssertionSuccess();
        }
    };

    const int lengths[] = { 1, 96, 17, 1, 64, 3, 95, 1, 2, 33, 0, 96, 5 };

    struct Case
    {
        int numChannels;
        bool vectorised;
        Signal signal;
    };

    const Case cases[] = {
        { 2, true, Signal::impulses }, { 2, true, Signal::noise }, { 2, true, Signal::quietNoise },
        { 1, true, Signal::impulses }, { 1, true, Signal::noise }, { 1, true, Signal::quietNoise },
        { 2, false, Signal::impulses }, { 2, false, Signal::noise }, { 2, false, Signal::quietNoise },
        { 1, false, Signal::noise },
    };
}

TEST (PolyphaseOversampler, HasJucesLatencyAndFactor)
{
    // Before initProcessing it touches nothing, as JUCE's does.
    PolyphaseOversampler unprepared (2, 3);
    juce::AudioBuffer<float> input (2, 8);
    input.clear();
    EXPECT_EQ (unprepared.processSamplesUp (ConstBlock (Block (input))).getNumSamples(), 0u);

    for (int exponent = 1; exponent <= 3; ++exponent)
    {
        for (int numChannels : { 1, 2 })
        {
            const auto ours = makeOurs (numChannels, exponent, true);
            const auto juce = makeJuce (numChannels, exponent);
            EXPECT_EQ (bitsOf (ours->getLatencyInSamples()), bitsOf (juce->getLatencyInSamples())) << exponent;
            EXPECT_EQ (ours->getOversamplingFactor(), juce->getOversamplingFactor());
        }
    }
}

TEST (PolyphaseOversampler, MatchesJuceBitForBitOverEveryBlockLength)
{
    for (const auto& c : cases)
    {
        for (int exponent = 1; exponent <= 3; ++exponent)
        {
            SCOPED_TRACE (testing::Message() << c.numChannels << " ch, 2^" << exponent << (c.vectorised ? ", SIMD" : ", scalar")
                                             << ", signal " << (int) c.signal);

            if (c.vectorised && ! PolyphaseOversampler::hasVectorPath())
                continue;

            Pair pair { makeOurs (c.numChannels, exponent, c.vectorised), makeJuce (c.numChannels, exponent) };
            Source source { c.signal };

            // Long enough for the impulses' tails to fall below the snapping threshold.
            for (int round = 0; round < 12; ++round)
            {
                for (auto length : lengths)
                {
                    juce::AudioBuffer<float> input (c.numChannels, length);
                    source.fill (input);
                    ASSERT_TRUE (pair.process (input, c.numChannels)) << "round " << round << ", length " << length;
                }
            }
        }
    }
}

TEST (PolyphaseOversampler, FactorChangesAndResetContinueLikeJuce)
{
    // Three oversamplers per side, one per factor, used in turn the way the processor switches
    // between them: each continues from its own last state; a reset clears all three.
    const int schedule[] = { 1, 1, 3, 2, 3, 3, 1, 2, 2, 1, 3, -1, 2, 3, 1, 1, 3 };

    for (int numChannels : { 1, 2 })
    {
        for (bool vectorised : { true, false })
        {
            SCOPED_TRACE (testing::Message() << numChannels << " ch" << (vectorised ? ", SIMD" : ", scalar"));
            std::vector<Pair> pairs;

            for (int exponent = 1; exponent <= 3; ++exponent)
                pairs.push_back ({ makeOurs (numChannels, exponent, vectorised), makeJuce (numChannels, exponent) });

            Source source { Signal::noise };
            int block = 0;

            for (auto exponent : schedule)
            {
                if (exponent < 0)
                {
                    for (auto& p : pairs)
                    {
                        p.ours->reset();
                        p.juce->reset();
                    }

                    continue;
                }

                juce::AudioBuffer<float> input (numChannels, lengths[block++ % (int) std::size (lengths)]);
                source.fill (input);
                ASSERT_TRUE (pairs[(size_t) exponent - 1].process (input, numChannels)) << "block " << block;
            }
        }
    }
}

TEST (PolyphaseOversampler, AShorterBlockLeavesTheOtherChannelAlone)
{
    // A stereo oversampler given only its first channel now and then: the second channel goes on
    // as if those blocks had not happened. Each channel is held against a mono JUCE oversampler
    // that sees only that channel's blocks. (JUCE's own stereo oversampler would run its later
    // stages over stale samples of the channel it was not given.)
    for (int exponent = 1; exponent <= 3; ++exponent)
    {
        SCOPED_TRACE (exponent);
        const auto ours = makeOurs (2, exponent, true);
        const auto left = makeJuce (1, exponent), right = makeJuce (1, exponent);
        Source source { Signal::noise };

        for (int block = 0; block < 12; ++block)
        {
            const auto numChannels = block % 3 == 1 ? 1 : 2;
            juce::AudioBuffer<float> input (2, 1 + 7 * block);
            source.fill (input);

            juce::AudioBuffer<float> actual (input);
            auto actualBlock = Block (actual).getSubsetChannelBlock (0, (size_t) numChannels);
            shape (ours->processSamplesUp (ConstBlock (actualBlock)).getSubsetChannelBlock (0, (size_t) numChannels));
            ours->processSamplesDown (actualBlock);

            for (int ch = 0; ch < numChannels; ++ch)
            {
                juce::AudioBuffer<float> expected (1, input.getNumSamples());
                expected.copyFrom (0, 0, input, ch, 0, input.getNumSamples());
                auto& reference = ch == 0 ? *left : *right;
                auto expectedBlock = Block (expected);
                shape (reference.processSamplesUp (ConstBlock (expectedBlock)));
                reference.processSamplesDown (expectedBlock);

                ASSERT_TRUE (sameBits (actualBlock.getSingleChannelBlock ((size_t) ch), expectedBlock, 1))
                    << "block " << block << ", channel " << ch;
            }
        }
    }
}
