#pragma once

/** Hands the window system's events to the windows at a point the test chooses. Call on the
    message thread.

    The X server answers window maps, moves and pointer warps with events (crossing, motion, focus)
    that the event loop handles only when the X connection next wakes it, and Xlib may have read
    them into its own queue already, where nothing wakes the loop for them. Keys a test sends go to
    the peer at once, so without this the order of keys and pointer events would depend on timing.
    This makes the X server handle every request sent so far and then handles every event that is
    queued, in order, before it returns; then the same for any other connection to that server the
    event loop serves (one the code under test opens itself). Does nothing where there is no X
    connection.
*/
void dispatchWindowSystemEvents();

/** Has the X server carry out every request the windows have sent so far, without handling the
    events that this causes: they wait in the queue until dispatchWindowSystemEvents. So a test can
    have another program act on the server (destroy a host's window) between the windows' requests
    and the handling of their answers, as happens when the two race. Call on the message thread.
*/
void sendWindowSystemRequests();
