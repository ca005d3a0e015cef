#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** The plug-in's VST3 component, made through JUCE's VST3 client wrapper built into this process
    and driven as a host drives it, on JUCE's message thread: state bytes go in through the
    component's setState and come out of its getState, private section and all.
*/
class FuzzVst3Component
{
public:
    FuzzVst3Component();
    ~FuzzVst3Component();

    /** Hands the bytes to setState in a stream, as a host does when it loads a project. */
    void setState (const void* data, size_t size);

    /** What getState writes. */
    juce::MemoryBlock getState();

    /** A component state as the wrapper lays it out: the processor's own part, eight zero bytes,
        the private section, its size, and the text that marks it.
    */
    static juce::MemoryBlock withPrivateSection (const juce::MemoryBlock& own, const juce::MemoryBlock& section);

    /** True when the bytes end with a private section the wrapper refuses: one whose size does
        not fit, or whose bytes form no tree. Such a state must change nothing.
    */
    static bool hasRefusedPrivateSection (const void* data, size_t size);

private:
    void create();

    struct Instance;
    std::unique_ptr<Instance> instance;
};
