#pragma once

#include <juce_core/juce_core.h>

/** What a step of the tool came to, carrying the process exit status the step calls for:
    0 on success, 1 when something failed while running, 2 when the command line was wrong.
*/
struct Outcome
{
    enum Status { success = 0, failure = 1, usageError = 2 };

    Status status = success;
    juce::String message;

    static Outcome ok()                            { return {}; }
    static Outcome fail (const juce::String& m)    { return { failure, m }; }
    static Outcome usage (const juce::String& m)   { return { usageError, m }; }

    bool failed() const noexcept                   { return status != success; }
};
