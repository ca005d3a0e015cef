#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

/** What every fuzz target shares: a process of its own with a temporary HOME and JUCE's message
    manager (a processor needs one), and a way to stop at once on a broken promise, which the
    fuzzer then reports like a crash.
*/
class FuzzEnvironment
{
public:
    /** Called once before any input (libFuzzer calls LLVMFuzzerInitialize; so does our driver). */
    static void initialise();

    /** Ends a run of our own driver: removes the temporary HOME and leaves the process without
        tearing down the processors or JUCE.
    */
    [[noreturn]] static void finish (int exitCode);

    /** Stops the process with a message when a promise the code makes does not hold. */
    static void require (bool holds, const char* promise);

    /** The target's fixed inputs: typical files and every input that once broke something.
        Each target defines its own.
    */
    static std::vector<juce::MemoryBlock> seeds();
};
