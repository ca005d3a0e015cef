#include "engine/core/LatencyDelay.h"

void LatencyDelay::prepare (int numChannels, int delaySamples)
{
    delay = juce::jmax (0, delaySamples);
    line.setSize (juce::jmax (0, numChannels), delay);
    reset();
}

void LatencyDelay::reset() noexcept
{
    line.clear();
    writeIndex = 0;
}

int LatencyDelay::channelsOf (const juce::AudioBuffer<float>& buffer) const noexcept
{
    return delay > 0 ? juce::jmin (buffer.getNumChannels(), line.getNumChannels()) : 0;
}

void LatencyDelay::process (juce::AudioBuffer<float>& buffer) noexcept
{
    const auto numSamples = buffer.getNumSamples();
    const auto numChannels = channelsOf (buffer);

    if (numChannels == 0 || numSamples <= 0)
        return;

    // Each sample swaps places with the one stored `delay` samples ago.
    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* samples = buffer.getWritePointer (ch);
        auto* ring = line.getWritePointer (ch);
        auto index = writeIndex;

        for (int i = 0; i < numSamples; ++i)
        {
            std::swap (samples[i], ring[index]);

            if (++index == delay)
                index = 0;
        }
    }

    writeIndex = (int) (((juce::int64) writeIndex + numSamples) % delay);
}

void LatencyDelay::push (const juce::AudioBuffer<float>& buffer) noexcept
{
    const auto numSamples = buffer.getNumSamples();
    const auto numChannels = channelsOf (buffer);

    if (numChannels == 0 || numSamples <= 0)
        return;

    // Only the last `delay` samples can still be in the line once the block has gone through.
    const auto kept = juce::jmin (numSamples, delay);
    const auto first = numSamples - kept;
    const auto start = (int) (((juce::int64) writeIndex + first) % delay);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto* samples = buffer.getReadPointer (ch);
        auto* ring = line.getWritePointer (ch);
        auto index = start;

        for (int i = first; i < numSamples; ++i)
        {
            ring[index] = samples[i];

            if (++index == delay)
                index = 0;
        }
    }

    writeIndex = (int) (((juce::int64) writeIndex + numSamples) % delay);
}
