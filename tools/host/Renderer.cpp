#include "tools/host/Renderer.h"

#include <algorithm>

int Renderer::render (juce::AudioProcessor& processor, double sampleRate, const std::vector<int>& blockSizes,
                      const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output,
                      const std::vector<int>& bypassToggles)
{
    jassert (! blockSizes.empty());
    jassert (std::is_sorted (bypassToggles.begin(), bypassToggles.end()));

    const auto numChannels = input.getNumChannels();
    const auto numSamples = input.getNumSamples();
    const auto maxBlock = *std::max_element (blockSizes.begin(), blockSizes.end());

    processor.setNonRealtime (true);
    processor.prepareToPlay (sampleRate, maxBlock);
    const auto latency = processor.getLatencySamples();

    output.setSize (numChannels, numSamples);
    juce::AudioBuffer<float> scratch (numChannels, maxBlock);
    juce::MidiBuffer midi;
    size_t blockIndex = 0, togglesPassed = 0;

    for (int position = 0; position < numSamples;)
    {
        const auto blockEnd = position + std::min (blockSizes[blockIndex++ % blockSizes.size()], numSamples - position);

        // One piece per stretch of the block with the bypass on or off.
        while (position < blockEnd)
        {
            while (togglesPassed < bypassToggles.size() && bypassToggles[togglesPassed] <= position)
                ++togglesPassed;

            const auto pieceEnd = togglesPassed < bypassToggles.size() ? std::min (blockEnd, bypassToggles[togglesPassed]) : blockEnd;
            const auto length = pieceEnd - position;
            juce::AudioBuffer<float> block (scratch.getArrayOfWritePointers(), numChannels, length);

            for (int ch = 0; ch < numChannels; ++ch)
                block.copyFrom (ch, 0, input, ch, position, length);

            midi.clear();

            if (togglesPassed % 2 == 1)
                processor.processBlockBypassed (block, midi);
            else
                processor.processBlock (block, midi);

            for (int ch = 0; ch < numChannels; ++ch)
                output.copyFrom (ch, position, block, ch, 0, length);

            position = pieceEnd;
        }
    }

    processor.releaseResources();
    return latency;
}
