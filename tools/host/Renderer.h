#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** Runs audio through a processor the way a DAW's offline render does: prepare once, then one
    block after another, then release.
*/
class Renderer
{
public:
    /** Block sizes cycle through the list (one size gives fixed blocks); the last block holds
        whatever is left. Returns the latency the processor reports once prepared.

        bypassToggles are sample positions, in rising order, where the host's bypass switches:
        on at the first, off at the second, and so on. A block that a toggle falls into is split
        there, so the switch lands on that very sample. Bypassed pieces go through
        processBlockBypassed, which for a hosted plug-in sets its bypass parameter, as a DAW does.
    */
    static int render (juce::AudioProcessor& processor, double sampleRate, const std::vector<int>& blockSizes,
                       const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output,
                       const std::vector<int>& bypassToggles = {});
};
