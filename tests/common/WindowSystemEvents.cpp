// The X connection and JUCE's handler for it are declared in JUCE's own Linux headers, which its
// module header includes only when asked to, before any other JUCE header is read: this file is
// compiled without the precompiled JUCE headers (tests/CMakeLists.txt).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "tests/common/WindowSystemEvents.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
 #include <juce_events/native/juce_EventLoopInternal_linux.h>
 #include <cstring>
 #include <sys/socket.h>
#endif

#if JUCE_LINUX || JUCE_BSD
namespace
{
    /** Both descriptors are connections to the same X server (the same address at the far end). */
    bool connectSameServer (int a, int b)
    {
        sockaddr_storage addressA {}, addressB {};
        auto lengthA = (socklen_t) sizeof (addressA), lengthB = (socklen_t) sizeof (addressB);

        return getpeername (a, reinterpret_cast<sockaddr*> (&addressA), &lengthA) == 0
            && getpeername (b, reinterpret_cast<sockaddr*> (&addressB), &lengthB) == 0
            && lengthA == lengthB && lengthA > sizeof (sa_family_t)
            && std::memcmp (&addressA, &addressB, lengthA) == 0;
    }

    /** The windows' X connection, or nullptr before JUCE has one. */
    ::Display* windowsDisplay()
    {
        auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
        return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    }
}
#endif

void dispatchWindowSystemEvents()
{
    JUCE_ASSERT_MESSAGE_THREAD

   #if JUCE_LINUX || JUCE_BSD
    auto* display = windowsDisplay();

    if (display == nullptr)
        return;

    auto* x = juce::X11Symbols::getInstance();
    int connection = -1;

    {
        // Waits for the server's answer to a request sent after all the others: every event they
        // caused is in Xlib's queue by then.
        juce::XWindowSystemUtilities::ScopedXLock lock;
        x->xSync (display, False);
        connection = x->xConnectionNumber (display);
    }

    // The event loop's own handler for the connection: it handles the queue until it is empty.
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection);

    // Then any other connection to the server the loop serves (code of ours may open one, as a
    // plug-in's may), as the loop would. What the server sent it before the answer above is in
    // its socket by now: the server sends out every client's events before it reads on.
    for (auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
        if (fd != connection && connectSameServer (fd, connection))
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
   #endif
}

void sendWindowSystemRequests()
{
    JUCE_ASSERT_MESSAGE_THREAD

   #if JUCE_LINUX || JUCE_BSD
    if (auto* display = windowsDisplay())
    {
        // The events land in Xlib's queue, where nothing wakes the event loop for them.
        juce::XWindowSystemUtilities::ScopedXLock lock;
        juce::X11Symbols::getInstance()->xSync (display, False);
    }
   #endif
}
