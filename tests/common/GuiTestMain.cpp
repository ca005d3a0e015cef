#include "tests/common/AssertionsFailTests.h"
#include "tests/common/TemporaryHome.h"
#include "tests/common/WindowSystemLibraries.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <thread>

namespace
{
    /** Runs the tests on a thread of their own while the message thread runs the application's
        real event loop, so windows, timers and animations behave as they do in a host; tests hand
        their GUI work to the message thread (see MessageThread.h) and wait in between.
    */
    class GuiTestApplication final : public juce::JUCEApplication
    {
    public:
        const juce::String getApplicationName() override       { return "Vantorv3 GUI tests"; }
        const juce::String getApplicationVersion() override    { return "1.0"; }
        bool moreThanOneInstanceAllowed() override             { return true; }

        void initialise (const juce::String&) override
        {
            runner = std::thread ([this]
            {
                const auto result = RUN_ALL_TESTS();

                juce::MessageManager::callAsync ([this, result]
                {
                    setApplicationReturnValue (result);
                    quit();
                });
            });
        }

        void shutdown() override
        {
            if (runner.joinable())
                runner.join();
        }

        // The run ends when the tests do, not when the window system asks.
        void systemRequestedQuit() override {}

    private:
        std::thread runner;
    };

    juce::JUCEApplicationBase* createGuiTestApplication()
    {
        return new GuiTestApplication();
    }
}

int main (int argc, char** argv)
{
    TemporaryHome home;

    if (! home.isValid())
        return 2;

    ::testing::InitGoogleTest (&argc, argv);

    // Listing the tests needs no event loop (and CTest lists them before any X server runs).
    if (GTEST_FLAG_GET (list_tests))
        return RUN_ALL_TESTS();

    keepWindowSystemLibrariesLoaded();
    AssertionsFailTests assertions;
    juce::JUCEApplicationBase::createInstance = &createGuiTestApplication;
    return assertions.resultFor (juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv)));
}
