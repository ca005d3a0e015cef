/*
 * Installs itself as JUCE's logger for its lifetime and turns each logged assertion message into a
 * GoogleTest failure and a count, unless a live Expected names the file the assertion came from.
 * Expected objects add themselves to the installed logger's list when made and remove themselves
 * when destroyed. Both happen under expectedLock, because logMessage may run on whichever thread
 * asserted.
 */
#include "tests/common/AssertionsFailTests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

AssertionsFailTests::AssertionsFailTests()
{
    juce::Logger::setCurrentLogger (this);
}

AssertionsFailTests::~AssertionsFailTests()
{
    juce::Logger::setCurrentLogger (nullptr);
}

void AssertionsFailTests::logMessage (const juce::String& message)
{
    std::cerr << message << std::endl;

    // The text JUCE's logAssertion writes, followed by the file and line.
    if (! message.startsWith ("JUCE Assertion failure") || isExpected (message))
        return;

    ++failures;
    ADD_FAILURE() << message;
}

bool AssertionsFailTests::isExpected (const juce::String& message)
{
    // The file is the text after the last space, up to its last colon: a message ending in
    // "juce_String.cpp:57" gives "juce_String.cpp".
    const auto file = message.fromLastOccurrenceOf (" ", false, false).upToLastOccurrenceOf (":", false, false);
    const std::lock_guard<std::mutex> lock (expectedLock);

    return std::any_of (expected.begin(), expected.end(), [&] (const Expected* e)
    {
        return std::find (e->files.begin(), e->files.end(), file) != e->files.end();
    });
}

//==============================================================================
AssertionsFailTests::Expected::Expected (std::initializer_list<const char*> fileNames)
    : logger (dynamic_cast<AssertionsFailTests*> (juce::Logger::getCurrentLogger()))
{
    for (const auto* name : fileNames)
        files.emplace_back (name);

    // When another logger is installed, nothing is registered and the names have no effect.
    if (logger != nullptr)
    {
        const std::lock_guard<std::mutex> lock (logger->expectedLock);
        logger->expected.push_back (this);
    }
}

AssertionsFailTests::Expected::~Expected()
{
    if (logger != nullptr)
    {
        const std::lock_guard<std::mutex> lock (logger->expectedLock);
        logger->expected.erase (std::find (logger->expected.begin(), logger->expected.end(), this));
    }
}
