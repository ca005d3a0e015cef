#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <initializer_list>
#include <mutex>
#include <vector>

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

    /** Lets assertions raised in the named JUCE files pass while it lives, for a test that hands
        JUCE something its assertions exist to flag (an empty range, malformed UTF-8) to show what
        comes of it anyway. Every other assertion still fails the test.
    */
    class Expected
    {
    public:
        Expected (std::initializer_list<const char*> fileNames);
        ~Expected();

    private:
        friend class AssertionsFailTests;

        AssertionsFailTests* logger;
        std::vector<juce::String> files;

        JUCE_DECLARE_NON_COPYABLE (Expected)
    };

    /** How many assertions failed while it was installed, inside a test or outside any. */
    int count() const noexcept    { return failures.load(); }

    /** The test main's result: a run with an assertion outside every test (at start-up or
        shutdown) fails too.
    */
    int resultFor (int testResult) const noexcept    { return testResult == 0 && count() > 0 ? 1 : testResult; }

private:
    void logMessage (const juce::String& message) override;

    bool isExpected (const juce::String& message);

    std::atomic<int> failures { 0 };
    std::mutex expectedLock;
    std::vector<const Expected*> expected;

    JUCE_DECLARE_NON_COPYABLE (AssertionsFailTests)
};
