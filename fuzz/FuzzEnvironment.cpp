#include "fuzz/FuzzEnvironment.h"

#include "tests/common/TemporaryHome.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>

void FuzzEnvironment::initialise()
{
    // Kept for the whole run and left to the end of the process, as the fuzzer never returns.
    static TemporaryHome home;
    require (home.isValid(), "a temporary HOME can be made");
    static juce::ScopedJuceInitialiser_GUI juce;
}

void FuzzEnvironment::require (bool holds, const char* promise)
{
    if (holds)
        return;

    std::fprintf (stderr, "BROKEN PROMISE: %s\n", promise);
    std::fflush (stderr);
    std::abort();
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzEnvironment::initialise();
    return 0;
}
