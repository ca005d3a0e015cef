/*
 * Acts as the display's window manager on a connection of its own, by selecting
 * SubstructureRedirectMask on the root window; the server grants this to one client only. Map and
 * configure requests from top-level windows then come here instead of taking effect.
 * handleRequests drains them, applying configure requests at once and queueing map requests in
 * arrival order. The public query and map methods call it first, so they see everything asked for
 * so far.
 */
#include "tests/common/WindowManagerStandIn.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace
{
    // File-scope because an Xlib error handler gets no user data; it is reset before each attempt.
    bool refused = false;

    int noteRefusal (Display*, XErrorEvent* error)
    {
        // BadAccess is the error a second redirecting client gets; other errors are passed over.
        refused = refused || error->error_code == BadAccess;
        return 0;
    }
}

struct WindowManagerStandIn::Connection
{
    Display* display = nullptr;
    // Windows whose MapRequest has arrived but that the test has not mapped yet, each held once,
    // in the order they asked.
    std::vector<Window> waiting;
};

WindowManagerStandIn::WindowManagerStandIn()
    : connection (std::make_unique<Connection>())
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return;

    // Only one client may redirect the root's children: another that does already is refused
    // with an error, which must not reach the process's own handler.
    refused = false;
    const auto previousHandler = XSetErrorHandler (noteRefusal);
    XSelectInput (display, DefaultRootWindow (display), SubstructureRedirectMask);
    // The sync makes a refusal arrive while noteRefusal is installed, before the old handler is
    // restored.
    XSync (display, False);
    XSetErrorHandler (previousHandler);

    if (refused)
    {
        XCloseDisplay (display);
        return;
    }

    connection->display = display;
}

WindowManagerStandIn::~WindowManagerStandIn()
{
    if (connection->display != nullptr)
        XCloseDisplay (connection->display);
}

bool WindowManagerStandIn::isAvailable() const
{
    return connection->display != nullptr;
}

void WindowManagerStandIn::handleRequests()
{
    auto* display = connection->display;

    // Everything the windows have asked for by now has reached this connection.
    XSync (display, False);

    while (XPending (display) > 0)
    {
        XEvent event {};
        XNextEvent (display, &event);

        if (event.type == MapRequest)
        {
            const auto window = event.xmaprequest.window;

            // A window that asks again is not queued twice.
            if (std::find (connection->waiting.begin(), connection->waiting.end(), window) == connection->waiting.end())
                connection->waiting.push_back (window);
        }
        else if (event.type == ConfigureRequest)
        {
            const auto& request = event.xconfigurerequest;
            XWindowChanges changes {};
            changes.x = request.x;
            changes.y = request.y;
            changes.width = request.width;
            changes.height = request.height;
            changes.border_width = request.border_width;
            changes.sibling = request.above;
            changes.stack_mode = request.detail;

            // Stacking against a sibling is left out: the sibling may be no sibling by now.
            auto mask = request.value_mask;

            // With a sibling, the stack mode is dropped too, since it refers to that sibling; a
            // bare raise or lower still applies.
            if ((mask & CWSibling) != 0)
                mask &= ~(unsigned long) (CWSibling | CWStackMode);

            XConfigureWindow (display, request.window, (unsigned int) mask, &changes);
        }
    }

    // Syncs so the configurations are done before this returns.
    XSync (display, False);
}

int WindowManagerStandIn::numWaitingWindows()
{
    handleRequests();
    return (int) connection->waiting.size();
}

void WindowManagerStandIn::mapWaitingWindows (bool giveFocus)
{
    handleRequests();
    auto* display = connection->display;

    // Maps in arrival order, so the focus below goes to the last window that asked.
    for (auto window : connection->waiting)
        XMapWindow (display, window);

    // Mapped first, so the window is viewable when the focus comes.
    if (giveFocus && ! connection->waiting.empty())
        XSetInputFocus (display, connection->waiting.back(), RevertToPointerRoot, CurrentTime);

    // Cleared, so numWaitingWindows reports 0 until new requests arrive.
    connection->waiting.clear();
    XSync (display, False);
}

void WindowManagerStandIn::setFocus (void* window)
{
    XSetInputFocus (connection->display, (Window) reinterpret_cast<juce::pointer_sized_uint> (window),
                    RevertToPointerRoot, CurrentTime);
    XSync (connection->display, False);
}
