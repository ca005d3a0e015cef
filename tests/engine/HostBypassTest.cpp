// The host's bypass and the power switch. With oversampling the processed signal leaves the
// reported latency late; audio that skips the chain must leave exactly as late, also when the
// host or the user switches between the two mid-stream, so that the track keeps its place
// against everything the host compensated.

#include "tests/engine/AssertionWatch.h"
#include "tests/engine/ChainHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace ChainHarness;

namespace
{
    /** Two tones and quiet noise, different on each channel. */
    juce::AudioBuffer<float> tonesInNoise (int numChannels, int numSamples)
    {
        juce::AudioBuffer<float> signal (numChannels, numSamples);
        std::mt19937 random (5);
        std::uniform_real_distribution<float> noise (-0.01f, 0.01f);

        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                signal.setSample (ch, i, 0.5f * std::sin (0.0576f * (float) i + (float) ch)
                                         + 0.3f * std::sin (0.1615f * (float) i) + noise (random));

        return signal;
    }

    struct Piece { int start, length; bool bypassed; };

    /** How a block skips the chain: the host's bypass, or the power switch turned off. */
    enum class Skip { hostBypass, powerOff };

    /** Cuts the signal into blocks from the plan, skipping the chain in every block whose number
        the pattern marks; returns the pieces as processed.
    */
    std::vector<Piece> play (GuipluginAudioProcessor& processor, const juce::AudioBuffer<float>& input,
                             juce::AudioBuffer<float>& output, const std::vector<int>& plan, const std::vector<bool>& pattern,
                             Skip skip)
    {
        output.makeCopyOf (input);
        std::vector<Piece> pieces;
        juce::MidiBuffer midi;

        for (int start = 0, n = 0; start < output.getNumSamples(); ++n)
        {
            const auto length = std::min (plan[(size_t) n % plan.size()], output.getNumSamples() - start);
            const auto bypassed = pattern[(size_t) n % pattern.size()];
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), output.getNumChannels(), start, length);

            if (skip == Skip::powerOff)
            {
                set (processor, "poweR power", bypassed ? 0.0f : 1.0f);
                processor.processBlock (block, midi);
            }
            else if (bypassed)
            {
                processor.processBlockBypassed (block, midi);
            }
            else
            {
                processor.processBlock (block, midi);
            }

            pieces.push_back ({ start, length, bypassed });
            start += length;
        }

        return pieces;
    }
}

TEST (HostBypassAndPowerSwitch, DelayByTheReportedLatencyAndKeepTimeAcrossSwitches)
{
    for (auto skip : { Skip::hostBypass, Skip::powerOff })
    {
        const std::vector<int> plans[] = { { 512 }, { 1, 7, 64, 13, 512, 100, 3, 300 } };
        const std::vector<bool> patterns[] = { { true }, { false, false, true, true, true, false, true } };
        const int expectedLatency[] = { 0, 4, 6, 6 };

        for (int numChannels : { 1, 2 })
        {
            for (int os = 0; os < 4; ++os)
            {
                for (const auto& plan : plans)
                {
                    for (const auto& pattern : patterns)
                    {
                        SCOPED_TRACE (testing::Message() << (skip == Skip::powerOff ? "power switch, " : "host bypass, ")
                                                         << numChannels << " ch, os " << os << ", " << plan.size()
                                                         << " block sizes, " << (pattern.size() == 1 ? "bypassed throughout" : "switching"));

                        AssertionWatch assertions;
                        GuipluginAudioProcessor processor;
                        set (processor, "os", (float) os);
                        prepare (processor, numChannels, 48000.0, 512);
                        const auto latency = processor.getLatencySamples();
                        EXPECT_EQ (latency, expectedLatency[os]);

                        const auto input = tonesInNoise (numChannels, 6000);
                        juce::AudioBuffer<float> output;
                        const auto pieces = play (processor, input, output, plan, pattern, skip);

                        const auto delayedInput = [&] (int ch, int i) { return i >= latency ? input.getSample (ch, i - latency) : 0.0f; };

                        for (const auto& piece : pieces)
                        {
                            for (int ch = 0; ch < numChannels; ++ch)
                            {
                                // Bypassed: the input, exactly, as late as the processed signal.
                                if (piece.bypassed)
                                {
                                    for (int i = piece.start; i < piece.start + piece.length; ++i)
                                        ASSERT_EQ (bitsOf (output.getSample (ch, i)), bitsOf (delayedInput (ch, i)))
                                            << "bypassed, channel " << ch << ", sample " << i;

                                    continue;
                                }

                                // Processed (the default settings are flat), once the gains have
                                // ramped up from silence (960 samples): the input as late as the
                                // latency, so of all lags that one leaves the least difference.
                                const auto from = std::max (piece.start + 32, 1024);

                                if (piece.start + piece.length - from < 96)
                                    continue;

                                int bestLag = -1;
                                double least = 0.0;

                                for (int lag = 0; lag <= 16; ++lag)
                                {
                                    double difference = 0.0;

                                    for (int i = from; i < piece.start + piece.length; ++i)
                                        difference += juce::square ((double) output.getSample (ch, i) - input.getSample (ch, i - lag));

                                    if (bestLag < 0 || difference < least)
                                    {
                                        bestLag = lag;
                                        least = difference;
                                    }
                                }

                                ASSERT_EQ (bestLag, latency) << "processed, channel " << ch << ", from sample " << piece.start;
                            }
                        }

                        EXPECT_EQ (assertions.failures(), "");
                    }
                }
            }
        }
    }
}
