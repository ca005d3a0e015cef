#pragma once

#include "tools/host/Outcome.h"

/** The state files save-state writes, for either module format, and their conversion.

    A VST3 state is the document JUCE's VST3 hosting writes ("VST3PluginState", the component's
    bytes in "IComponent"). An AAX state is the tool's own document ("AAXPluginState") holding the
    module's state chunk. Both carry the same processor state: the VST3 component's bytes are the
    chunk followed by a private section the VST3 wrapper appends, so a state saved through one
    module restores through the other.
*/
class StateFile
{
public:
    enum class Format { vst3, aax };

    /** The bytes to hand to a plug-in of the target format, from a file of either format. A
        failure's message reads after the file's name ("is not a plug-in state ...").
    */
    static Outcome convert (const juce::MemoryBlock& fileBytes, Format target, juce::MemoryBlock& result);

    /** Wraps an AAX state chunk in the tool's document, and reads it back. */
    static juce::MemoryBlock makeAaxDocument (const juce::MemoryBlock& chunk);
    static bool readAaxDocument (const void* data, int size, juce::MemoryBlock& chunk);

    /** The processor's bytes in a VST3 component state: the wrapper's private section removed.
        False when the section is announced but malformed.
    */
    static bool processorStateOfVst3Component (const juce::MemoryBlock& component, juce::MemoryBlock& result);
};
