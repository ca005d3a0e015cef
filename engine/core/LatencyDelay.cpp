#include "engine/core/LatencyDelay.h"

void LatencyDelay::prepare (int numChannels, int maxDelaySamples)
{
    // The newest sample is written before the oldest is read, so the ring holds one more.
    ringLength = juce::jmax (0, maxDelaySamples) + 1;
    line.setSize (juce::jmax (0, numChannels), ringLength);
    reset();
}

void LatencyDelay::reset() noexcept
{
    line.clear();
    writeIndex = 0;
}

int LatencyDelay::channelsOf (const juce::AudioBuffer<float>& buffer) const noexcept
{
    return ringLength > 0 ? juce::jmin (buffer.getNumChannels(), line.getNumChannels()) : 0;
}

void LatencyDelay::advance (int numSamples) noexcept
{
    writeIndex = (int) (((juce::int64) writeIndex + numSamples) % ringLength);
}

void LatencyDelay::process (juce::AudioBuffer<float>& buffer, int delaySamples) noexcept
{
    const auto numSamples = buffer.getNumSamples();
    const auto numChannels = channelsOf (buffer);

    if (numChannels == 0 || numSamples <= 0)
        return;

    const auto delay = juce::jlimit (0, getMaxDelay(), delaySamples);

    if (delay == 0)
    {
        push (buffer);
        return;
    }

    // Each sample goes into the ring, and the one stored `delay` samples before it comes out.
    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* samples = buffer.getWritePointer (ch);
        auto* ring = line.getWritePointer (ch);
        auto index = writeIndex;
        auto readIndex = index >= delay ? index - delay : index - delay + ringLength;

        for (int i = 0; i < numSamples; ++i)
        {
            ring[index] = samples[i];
            samples[i] = ring[readIndex];

            if (++index == ringLength)
                index = 0;

            if (++readIndex == ringLength)
                readIndex = 0;
        }
    }

    advance (numSamples);
}

void LatencyDelay::push (const juce::AudioBuffer<float>& buffer) noexcept
{
    const auto numSamples = buffer.getNumSamples();
    const auto numChannels = channelsOf (buffer);

    if (numChannels == 0 || numSamples <= 0)
        return;

    // Only the last samples of the block, as many as the ring holds, can still be read later.
    const auto kept = juce::jmin (numSamples, ringLength);
    const auto first = numSamples - kept;
    const auto start = (int) (((juce::int64) writeIndex + first) % ringLength);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto* samples = buffer.getReadPointer (ch);
        auto* ring = line.getWritePointer (ch);
        auto index = start;

        for (int i = first; i < numSamples; ++i)
        {
            ring[index] = samples[i];

            if (++index == ringLength)
                index = 0;
        }
    }

    advance (numSamples);
}
