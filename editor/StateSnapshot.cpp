/*
 * Copies the processor's whole state out as the bytes getStateInformation writes, into a reused
 * block or a new one, and gives those bytes back through setStateInformation.
 */
#include "editor/StateSnapshot.h"

void StateSnapshot::capture (juce::AudioProcessor& processor, juce::MemoryBlock& block)
{
    block.reset();
    processor.getStateInformation (block);
}

juce::MemoryBlock StateSnapshot::capture (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void StateSnapshot::restore (juce::AudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}
