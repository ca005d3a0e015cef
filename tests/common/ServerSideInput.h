#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The pointer and the keyboard driven through the X server, as a user's hand drives them: each
    call has the server make the input (with its XTest extension) and waits until it has, so the
    events it caused are queued for the windows' own connection, to be handled at the point the
    test chooses (dispatchWindowSystemEvents). Crossing events, implicit pointer grabs and the
    keyboard focus then act as they do on a desktop, unlike input handed straight to a peer.

    It has an X connection of its own, like another program. Use it on the message thread.
*/
class ServerSideInput
{
public:
    ServerSideInput();
    ~ServerSideInput();

    /** False when there is no X server or it lacks the XTest extension. */
    bool isAvailable() const;

    void moveTo (juce::Point<int> screenPosition);
    void press (int button = 1);
    void release (int button = 1);

    /** A press and release at a point, sent together: the server has made both before the
        windows see either, as a quick tap on a touchpad.
    */
    void tap (juce::Point<int> screenPosition);

    /** A press and release of a key, given as JUCE's key code (the arrow keys, Return, Escape). */
    void key (int juceKeyCode);

    /** Types text of printable ASCII characters key by key, with Shift held where a character
        needs it, as a hand on the keyboard does. The keys go to the window that has the focus.
    */
    void type (const juce::String& text);

    /** A top-level window of this connection's own, as a host's window that holds a plug-in's
        editor, mapped at once. Its handle is what JUCE takes as a native parent.
    */
    void* createHostWindow (juce::Rectangle<int> screenBounds);

    /** Gives the keyboard focus to a window, as a window manager does when the user switches to
        it; any window of any client.
    */
    void focusWindow (void* window);

    void mapWindow (void* window);
    void unmapWindow (void* window);
    void destroyWindow (void* window);

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};
