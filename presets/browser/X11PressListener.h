#pragma once

#include <functional>
#include <memory>

/** Hears every mouse-button press on an X11 desktop as it happens, in any client's window and
    whatever grab is active: the X server tells an X client only of presses in its own windows,
    so a plug-in's windows never see a press in the host's mixer or in another program.

    It opens an X connection of its own that selects the XInput2 raw button presses on the root
    window (XInput 2.1 or later) and serves it on the message thread through JUCE's event loop
    (inside a VST3 host, the host's run loop). Wheel steps are not presses. The X libraries are
    loaded at run time, as JUCE loads them, so a module built with this still loads on a machine
    without them.

    Make and destroy it on the message thread. onPress may destroy the listener.
*/
class X11PressListener
{
public:
    ~X11PressListener();

    /** Starts listening; nullptr when there is no X server, no XInput 2.1 or no X library
        (always, on other systems).
    */
    static std::unique_ptr<X11PressListener> start (std::function<void()> onPress);

private:
    struct Connection;

    explicit X11PressListener (std::shared_ptr<Connection>);

    std::shared_ptr<Connection> connection;
};
