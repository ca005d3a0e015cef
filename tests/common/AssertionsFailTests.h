#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

/** Makes every JUCE assertion fail the test that hits it, so that a new one shows in the test
    results instead of scrolling past in the output.

    Debug builds hand each failed jassert to the current logger (JUCE_LOG_ASSERTIONS is set for
    them); while this logger is installed it reports the assertion to GoogleTest from whichever
    thread hit it, and writes every message to std::cerr as JUCE's own output does. Release
    builds compile assertions out, so there it only passes messages on. The test mains install
    one for the whole run.
*/
class AssertionsFailTests final : public juce::Logger
{
public:
    AssertionsFailTests();
    ~AssertionsFailTests() override;

    /** How many assertions failed while it was installed, inside a test or outside any. */
    int count() const noexcept    { return failures.load(); }

    /** The test main's result: a run with an assertion outside every test (at start-up or
        shutdown) fails too.
    */
    int resultFor (int testResult) const noexcept    { return testResult == 0 && count() > 0 ? 1 : testResult; }

private:
    void logMessage (const juce::String& message) override;

    std::atomic<int> failures { 0 };

    JUCE_DECLARE_NON_COPYABLE (AssertionsFailTests)
};
