#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A window manager in the test's hand, on an X connection of its own. A new top-level window
    that asks to be mapped waits until the test maps it, as a window manager maps it some time
    after it asked; the test then gives it the focus, as a window manager that focuses new windows
    does, or leaves the focus where it was. Moves and resizes that windows ask for are carried out
    whenever it looks at its requests. Windows that bypass a window manager (menus, tooltips, a
    host's bare windows) are not held.

    A display has one window manager at most: the test's own X server has none but this. Closing
    it (destroying this) ends its hold; windows still waiting stay unmapped. Use it on the message
    thread.
*/
class WindowManagerStandIn
{
public:
    WindowManagerStandIn();
    ~WindowManagerStandIn();

    /** False when there is no X server or another client manages its windows. */
    bool isAvailable() const;

    /** How many windows wait to be mapped. */
    int numWaitingWindows();

    /** Maps every waiting window, and gives the last one the focus when asked to. */
    void mapWaitingWindows (bool giveFocus);

    /** Gives a window the focus, as the user's click on it would under this window manager. */
    void setFocus (void* window);

private:
    void handleRequests();

    struct Connection;
    std::unique_ptr<Connection> connection;
};
