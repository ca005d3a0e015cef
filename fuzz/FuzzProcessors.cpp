/*
 * Keeps two processors alive as function-local statics, each built on first use: main() is the one
 * a target drives, and the file-local second() only takes main's saved state.
 * requireSavedStateRestoresItself aborts unless that state, reloaded there, saves identical bytes.
 */
#include "fuzz/FuzzProcessors.h"

#include "fuzz/FuzzEnvironment.h"

namespace
{
    GuipluginAudioProcessor& second()
    {
        static GuipluginAudioProcessor processor;
        return processor;
    }
}

GuipluginAudioProcessor& FuzzProcessors::main()
{
    static GuipluginAudioProcessor processor;
    return processor;
}

juce::MemoryBlock FuzzProcessors::stateOf (GuipluginAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void FuzzProcessors::requireSavedStateRestoresItself()
{
    const auto saved = stateOf (main());
    second().setStateInformation (saved.getData(), (int) saved.getSize());
    FuzzEnvironment::require (stateOf (second()) == saved, "every state the processor saves restores itself exactly");
}
