#include "fuzz/FuzzEnvironment.h"

#include "tests/common/TemporaryHome.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
    // Removed by finish(), or at exit with the other statics when libFuzzer ends the run.
    std::unique_ptr<TemporaryHome>& temporaryHome()
    {
        static std::unique_ptr<TemporaryHome> home;
        return home;
    }
}

void FuzzEnvironment::initialise()
{
    auto& home = temporaryHome();
    home = std::make_unique<TemporaryHome>();
    require (home->isValid(), "a temporary HOME can be made");

    // JUCE is never shut down: libFuzzer ends the process with exit(), and by the time a static
    // initialiser's destructor ran, JUCE's own statics made after it (the list of objects to
    // delete at shutdown) would be gone.
    [[maybe_unused]] static auto* const juce = new juce::ScopedJuceInitialiser_GUI();
}

void FuzzEnvironment::finish (int exitCode)
{
    temporaryHome().reset();
    std::fflush (stdout);
    std::fflush (stderr);

    // The processors and JUCE stay up to the end, as in a libFuzzer run.
    std::_Exit (exitCode);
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
