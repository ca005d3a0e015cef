#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Whole-state snapshots of the plug-in: the bytes getStateInformation writes, put back through
    setStateInformation. The undo history and the A/B slots keep these.
*/
struct StateSnapshot
{
    /** Empties the block and fills it with the processor's present state. */
    static void capture (juce::AudioProcessor& processor, juce::MemoryBlock& block);

    static juce::MemoryBlock capture (juce::AudioProcessor& processor);

    /** Hands the bytes back to the processor; bytes it cannot read leave its state alone. */
    static void restore (juce::AudioProcessor& processor, const juce::MemoryBlock& block);
};
