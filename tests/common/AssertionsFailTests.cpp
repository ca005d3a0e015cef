#include "tests/common/AssertionsFailTests.h"

#include <gtest/gtest.h>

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
    if (! message.startsWith ("JUCE Assertion failure"))
        return;

    ++failures;
    ADD_FAILURE() << message;
}
