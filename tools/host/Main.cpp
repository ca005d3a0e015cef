#include "tools/host/CommandLine.h"
#include "tools/host/HostCommands.h"
#include "tools/host/X11ErrorPolicy.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char* argv[])
{
    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::CharPointer_UTF8 (argv[i]));

    const juce::String program (CommandLine::programName);
    HostOptions options;

    if (auto parsed = CommandLine::parse (arguments, options); parsed.failed())
    {
        std::cerr << program << ": " << parsed.message << "\n"
                  << "Try '" << program << " --help'.\n";
        return parsed.status;
    }

    if (options.showHelp)
    {
        std::cout << CommandLine::usage (options.command);
        return 0;
    }

    if (options.showVersion)
    {
        std::cout << program << " " << VANTOR_HOST_VERSION << "\n";
        return 0;
    }

    // Any X error that reaches the host ends it, as in a GTK host: in place before any module loads.
    X11ErrorPolicy::makeUnexpectedErrorsFatal();

    // Plug-ins expect a message thread: this thread is it, for the whole run. Nothing here runs
    // a message loop, so no dialog or nested loop can start.
    juce::ScopedJuceInitialiser_GUI messageThread;
    const auto outcome = HostCommands::run (options, std::cout);

    std::cout.flush();

    if (outcome.failed())
    {
        std::cerr << program << ": " << outcome.message << "\n";

        if (outcome.status == Outcome::usageError)
            std::cerr << "Try '" << program << " --help'.\n";
    }

    return outcome.status;
}
