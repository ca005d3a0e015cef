#pragma once

#include "engine/processor/GuipluginAudioProcessor.h"

/** The processors a fuzz target works on, made once (a processor is costly to build), and the
    promise every state input must keep: what the processor then saves restores itself exactly.
*/
class FuzzProcessors
{
public:
    static GuipluginAudioProcessor& main();

    static juce::MemoryBlock stateOf (GuipluginAudioProcessor& processor);

    /** The main processor's saved state, loaded into a second one, saves the same bytes. */
    static void requireSavedStateRestoresItself();
};
