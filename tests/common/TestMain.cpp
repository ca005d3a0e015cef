/*
 * Runs the non-window tests with JUCE initialised, inside a temporary HOME, counting JUCE
 * assertions into the exit code.
 */
#include "tests/common/AssertionsFailTests.h"
#include "tests/common/TemporaryHome.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    TemporaryHome home;

    if (! home.isValid())
        return 2;

    AssertionsFailTests assertions;
    int result = 0;

    {
        // Scoped so that JUCE shuts down before resultFor is asked.
        juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }

    return assertions.resultFor (result);
}
