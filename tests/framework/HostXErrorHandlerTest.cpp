// JUCE's window system is declared in JUCE's own Linux headers, which its
// module header includes only when asked to, before any other JUCE header is read: this file is
// compiled without the precompiled JUCE headers (CMakeLists.txt beside it). GoogleTest comes
// first, as Xlib's macros (None, Bool) would break its headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include <gtest/gtest.h>

#include "tests/common/WindowSystemLibraries.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// JUCE outside an application, as inside a host: Xlib's error handler, one for the whole process,
// is the host's, and a GTK host's ends the process on any error that reaches it. The test is the
// host here, calling Xlib itself.
namespace
{
    std::vector<::Display*> errorsReachingTheHost;

    int hostHandler (::Display* display, XErrorEvent*)
    {
        errorsReachingTheHost.push_back (display);
        return 0;
    }

    XErrorHandler handlerBelowTheTop = nullptr;

    /** What a library that puts its own handler on top does with the errors it does not want. */
    int handlerOnTop (::Display* display, XErrorEvent* event)
    {
        return handlerBelowTheTop (display, event);
    }

    /** A request naming a window that has gone, answered before this returns. */
    void askAboutAGoneWindow (::Display* display)
    {
        XSetWindowAttributes attributes {};
        const auto window = XCreateWindow (display, DefaultRootWindow (display), 0, 0, 1, 1, 0, 0, InputOnly,
                                           nullptr, 0, &attributes);
        XDestroyWindow (display, window);

        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int numChildren = 0;

        if (XQueryTree (display, window, &root, &parent, &children, &numChildren) != 0 && children != nullptr)
            XFree (children);

        XSync (display, False);
    }

    /** The handler in place now, left in place. */
    XErrorHandler currentHandler()
    {
        const auto current = XSetErrorHandler (hostHandler);
        XSetErrorHandler (current);
        return current;
    }

    class HostXErrorHandlerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_EQ (juce::XWindowSystem::getInstanceWithoutCreating(), nullptr);
            keepWindowSystemLibrariesLoaded();
            errorsReachingTheHost.clear();

            // The host's handler is in place long before a plug-in opens its window system.
            XSetErrorHandler (hostHandler);
            ownDisplay = juce::XWindowSystem::getInstance()->getDisplay();
            otherDisplay = XOpenDisplay (nullptr);
            ASSERT_NE (ownDisplay, nullptr);
            ASSERT_NE (otherDisplay, nullptr);
        }

        void TearDown() override
        {
            juce::XWindowSystem::deleteInstance();

            if (otherDisplay != nullptr)
                XCloseDisplay (otherDisplay);
        }

        ::Display* ownDisplay = nullptr;
        ::Display* otherDisplay = nullptr;
    };
}

TEST_F (HostXErrorHandlerTest, ErrorsOnJucesOwnConnectionStayAwayAndOthersPassOn)
{
    askAboutAGoneWindow (ownDisplay);
    EXPECT_TRUE (errorsReachingTheHost.empty());

    askAboutAGoneWindow (otherDisplay);
    EXPECT_EQ (errorsReachingTheHost, std::vector<::Display*> { otherDisplay });

    // Gone with the window system, JUCE leaves the host's handler as it found it.
    juce::XWindowSystem::deleteInstance();
    EXPECT_EQ (currentHandler(), &hostHandler);
}

TEST_F (HostXErrorHandlerTest, AHandlerPutOnTopOfJucesStaysAndStillReachesTheHost)
{
    handlerBelowTheTop = XSetErrorHandler (handlerOnTop);

    juce::XWindowSystem::deleteInstance();
    EXPECT_EQ (currentHandler(), &handlerOnTop);

    askAboutAGoneWindow (otherDisplay);
    EXPECT_EQ (errorsReachingTheHost, std::vector<::Display*> { otherDisplay });

    // A new window system uses the handler still in the chain rather than adding itself again.
    errorsReachingTheHost.clear();
    ownDisplay = juce::XWindowSystem::getInstance()->getDisplay();
    EXPECT_EQ (currentHandler(), &handlerOnTop);

    askAboutAGoneWindow (ownDisplay);
    askAboutAGoneWindow (otherDisplay);
    EXPECT_EQ (errorsReachingTheHost, std::vector<::Display*> { otherDisplay });
}
