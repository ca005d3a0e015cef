#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>

/** Measures how late a processor's audio leaves, as one would with a click through a host:
    silence first (past the start-up fade and what the last setting left ringing), then a
    band-limited click, a 64-sample raised cosine, whose peak is looked for in the output. Unlike
    a single-sample impulse, the click's peak moves by exactly the whole-sample delay through the
    oversampling filters too.
*/
namespace DelayProbe
{
    /** Processes one block; the default is the processor's own processBlock. */
    using Process = std::function<void (juce::AudioBuffer<float>&)>;

    /** The delay in samples, the same on every channel, or -1 when the channels disagree or no
        click comes out within 64 samples.
    */
    inline int measure (juce::AudioProcessor& processor, int numChannels, Process process = {}, int blockSize = 256)
    {
        if (! process)
            process = [&processor] (juce::AudioBuffer<float>& block)
            {
                juce::MidiBuffer midi;
                processor.processBlock (block, midi);
            };

        constexpr int silence = 2048, clickAt = 100, length = 1024;
        juce::AudioBuffer<float> signal (numChannels, silence + length);
        signal.clear();

        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < 64; ++i)
                signal.setSample (ch, silence + clickAt + i,
                                  0.5f * (1.0f - std::cos (juce::MathConstants<float>::twoPi * (float) i / 64.0f)));

        for (int start = 0; start < signal.getNumSamples(); start += blockSize)
        {
            juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), numChannels, start,
                                            juce::jmin (blockSize, signal.getNumSamples() - start));
            process (block);
        }

        int delay = -2;

        for (int ch = 0; ch < numChannels; ++ch)
        {
            const auto* samples = signal.getReadPointer (ch, silence);
            const auto peak = (int) (std::max_element (samples, samples + length,
                                                       [] (float a, float b) { return std::abs (a) < std::abs (b); }) - samples);
            const auto channelDelay = peak - (clickAt + 32);

            if (channelDelay < 0 || channelDelay > 64 || (delay != -2 && channelDelay != delay))
                return -1;

            delay = channelDelay;
        }

        return delay;
    }

    /** The latency each oversampling index gives, in whole samples. */
    inline int expectedLatency (int oversamplingIndex)
    {
        constexpr int latencies[] = { 0, 4, 6, 6 };
        return latencies[oversamplingIndex];
    }

    /** Counts what a host is told of new latencies. */
    struct LatencyNotices final : public juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            if (details.latencyChanged)
                ++count;
        }

        std::atomic<int> count { 0 };
    };
}
