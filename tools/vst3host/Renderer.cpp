/*
 * Runs an input buffer offline through an AudioProcessor in blocks whose sizes cycle through
 * blockSizes, copying each processed block into output at the same position. The processor is
 * prepared with the largest block size, so each block fits one scratch buffer allocated before the
 * loop. It returns the latency the processor reports after being prepared, and releases its
 * resources at the end.
 */
#include "tools/vst3host/Renderer.h"

#include <algorithm>

int Renderer::render (juce::AudioProcessor& processor, double sampleRate, const std::vector<int>& blockSizes,
                      const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output)
{
    jassert (! blockSizes.empty());

    const auto numChannels = input.getNumChannels();
    const auto numSamples = input.getNumSamples();
    const auto maxBlock = *std::max_element (blockSizes.begin(), blockSizes.end());

    processor.setNonRealtime (true);
    processor.prepareToPlay (sampleRate, maxBlock);
    const auto latency = processor.getLatencySamples();

    output.setSize (numChannels, numSamples);
    juce::AudioBuffer<float> scratch (numChannels, maxBlock);
    juce::MidiBuffer midi;
    size_t blockIndex = 0;

    for (int position = 0; position < numSamples;)
    {
        // The sizes repeat in order and the last block is cut to fit: sizes {64, 100} over 300
        // samples give 64, 100, 64, 72.
        const auto length = std::min (blockSizes[blockIndex++ % blockSizes.size()], numSamples - position);
        // The block borrows scratch's channel memory, so no buffer is allocated per block.
        juce::AudioBuffer<float> block (scratch.getArrayOfWritePointers(), numChannels, length);

        for (int ch = 0; ch < numChannels; ++ch)
            block.copyFrom (ch, 0, input, ch, position, length);

        // Emptied before each call, as processBlock may leave events in it.
        midi.clear();
        processor.processBlock (block, midi);

        for (int ch = 0; ch < numChannels; ++ch)
            output.copyFrom (ch, position, block, ch, 0, length);

        position += length;
    }

    processor.releaseResources();
    return latency;
}
