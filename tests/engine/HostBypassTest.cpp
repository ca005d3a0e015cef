// The host's bypass. With oversampling the processed signal leaves the reported latency late;
// bypassed audio must leave exactly as late, also when the host switches between the two
// mid-stream, so that the track keeps its place against everything the host compensated.

#include "AssertionWatch.h"
#include "ChainHarness.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace ChainHarness;

namespace
{
    constexpr int clickSpacing = 97;

    /** Quiet noise with a click every 97 samples, different on each channel. */
    juce::AudioBuffer<float> clicksInNoise (int numChannels, int numSamples)
    {
        juce::AudioBuffer<float> signal (numChannels, numSamples);
        std::mt19937 random (5);
        std::uniform_real_distribution<float> noise (-0.01f, 0.01f);

        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                signal.setSample (ch, i, (i + 13 * ch) % clickSpacing == 0 ? 0.9f : noise (random));

        return signal;
    }

    struct Piece { int start, length; bool bypassed; };

    /** Cuts the signal into blocks from the plan, bypassing every block whose number the
        pattern marks; returns the pieces as processed.
    */
    std::vector<Piece> play (GuipluginAudioProcessor& processor, const juce::AudioBuffer<float>& input,
                             juce::AudioBuffer<float>& output, const std::vector<int>& plan, const std::vector<bool>& pattern)
    {
        output.makeCopyOf (input);
        std::vector<Piece> pieces;
        juce::MidiBuffer midi;

        for (int start = 0, n = 0; start < output.getNumSamples(); ++n)
        {
            const auto length = std::min (plan[(size_t) n % plan.size()], output.getNumSamples() - start);
            const auto bypassed = pattern[(size_t) n % pattern.size()];
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), output.getNumChannels(), start, length);

            if (bypassed)
                processor.processBlockBypassed (block, midi);
            else
                processor.processBlock (block, midi);

            pieces.push_back ({ start, length, bypassed });
            start += length;
        }

        return pieces;
    }
}

TEST (HostBypass, DelaysByTheReportedLatencyAndKeepsTimeAcrossSwitches)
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
                    SCOPED_TRACE (testing::Message() << numChannels << " ch, os " << os << ", " << plan.size()
                                                     << " block sizes, " << (pattern.size() == 1 ? "bypassed throughout" : "switching"));

                    AssertionWatch assertions;
                    GuipluginAudioProcessor processor;
                    set (processor, "os", (float) os);
                    prepare (processor, numChannels, 48000.0, 512);
                    const auto latency = processor.getLatencySamples();
                    EXPECT_EQ (latency, expectedLatency[os]);

                    const auto input = clicksInNoise (numChannels, 6000);
                    juce::AudioBuffer<float> output;
                    const auto pieces = play (processor, input, output, plan, pattern);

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

                            // Processed (the default settings are flat): each click peaks
                            // exactly the latency later.
                            for (int click = piece.start + 32; click + 24 <= piece.start + piece.length; ++click)
                            {
                                if ((click + 13 * ch) % clickSpacing != 0)
                                    continue;

                                int loudest = click;

                                for (int i = click; i < click + 24; ++i)
                                    if (std::abs (output.getSample (ch, i)) > std::abs (output.getSample (ch, loudest)))
                                        loudest = i;

                                ASSERT_EQ (loudest - click, latency) << "processed, channel " << ch << ", click at " << click;
                            }
                        }
                    }

                    EXPECT_EQ (assertions.failures(), "");
                }
            }
        }
    }
}
