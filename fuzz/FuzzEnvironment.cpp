#include "fuzz/FuzzEnvironment.h"

#include "tests/common/TemporaryHome.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>

void FuzzEnvironment::initialise()
{
    // The HOME goes at exit with the other statics. JUCE itself is never shut down: libFuzzer
    // ends the process with exit(), and by the time a static initialiser's destructor ran, JUCE's
    // own statics made after it (the list of objects to delete at shutdown) would be gone.
    static TemporaryHome home;
    require (home.isValid(), "a temporary HOME can be made");
    [[maybe_unused]] static auto* const juce = new juce::ScopedJuceInitialiser_GUI();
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
