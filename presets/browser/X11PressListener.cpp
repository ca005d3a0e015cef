#include "presets/browser/X11PressListener.h"

#include <juce_events/juce_events.h>

#if JUCE_LINUX || JUCE_BSD

#include <type_traits>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace
{
    /** The few X functions used here, from the libraries JUCE loads itself (libX11 is in the
        process already), resolved once and kept for the life of the process.
    */
    struct XLibraries
    {
        XLibraries()
        {
            if (! x11.open ("libX11.so.6") || ! xi.open ("libXi.so.6"))
                return;

            const auto get = [] (juce::DynamicLibrary& library, auto& function, const char* name)
            {
                function = reinterpret_cast<std::remove_reference_t<decltype (function)>> (library.getFunction (name));
                return function != nullptr;
            };

            loaded = get (x11, openDisplay, "XOpenDisplay")
                  && get (x11, closeDisplay, "XCloseDisplay")
                  && get (x11, queryExtension, "XQueryExtension")
                  && get (x11, connectionNumber, "XConnectionNumber")
                  && get (x11, defaultRootWindow, "XDefaultRootWindow")
                  && get (x11, flush, "XFlush")
                  && get (x11, pending, "XPending")
                  && get (x11, nextEvent, "XNextEvent")
                  && get (x11, getEventData, "XGetEventData")
                  && get (x11, freeEventData, "XFreeEventData")
                  && get (xi, queryVersion, "XIQueryVersion")
                  && get (xi, selectEvents, "XISelectEvents");
        }

        static const XLibraries* get()
        {
            static const XLibraries libraries;
            return libraries.loaded ? &libraries : nullptr;
        }

        juce::DynamicLibrary x11, xi;
        bool loaded = false;

        decltype (&XOpenDisplay) openDisplay = nullptr;
        decltype (&XCloseDisplay) closeDisplay = nullptr;
        decltype (&XQueryExtension) queryExtension = nullptr;
        decltype (&XConnectionNumber) connectionNumber = nullptr;
        decltype (&XDefaultRootWindow) defaultRootWindow = nullptr;
        decltype (&XFlush) flush = nullptr;
        decltype (&XPending) pending = nullptr;
        decltype (&XNextEvent) nextEvent = nullptr;
        decltype (&XGetEventData) getEventData = nullptr;
        decltype (&XFreeEventData) freeEventData = nullptr;
        decltype (&XIQueryVersion) queryVersion = nullptr;
        decltype (&XISelectEvents) selectEvents = nullptr;
    };

    // Buttons 4 to 7 are the wheel's steps, up, down, left and right.
    bool isWheelStep (int button)    { return button >= 4 && button <= 7; }
}

struct X11PressListener::Connection
{
    Connection (const XLibraries& x, ::Display* d, int opcode, std::function<void()> callback)
        : xlib (x), display (d), xiOpcode (opcode), onPress (std::move (callback))
    {
    }

    ~Connection()
    {
        xlib.closeDisplay (display);
    }

    /** Empties the queue; true when it held a press. Only requests that cannot fail go to the
        server here: in a host, any X error reaches the host's handler, which may end the process.
    */
    bool takePresses()
    {
        auto pressed = false;

        while (xlib.pending (display) > 0)
        {
            XEvent event;
            xlib.nextEvent (display, &event);
            auto& cookie = event.xcookie;

            if (cookie.type != GenericEvent || cookie.extension != xiOpcode || ! xlib.getEventData (display, &cookie))
                continue;

            if (cookie.evtype == XI_RawButtonPress && ! isWheelStep (static_cast<const XIRawEvent*> (cookie.data)->detail))
                pressed = true;

            xlib.freeEventData (display, &cookie);
        }

        return pressed;
    }

    const XLibraries& xlib;
    ::Display* const display;
    const int xiOpcode;
    const std::function<void()> onPress;
};

std::unique_ptr<X11PressListener> X11PressListener::start (std::function<void()> onPress)
{
    const auto* xlib = XLibraries::get();

    if (xlib == nullptr)
        return {};

    // The server JUCE's own connection goes to.
    const auto name = juce::SystemStats::getEnvironmentVariable ("DISPLAY", ":0");
    auto* display = xlib->openDisplay (name.toRawUTF8());

    if (display == nullptr)
        return {};

    int opcode = 0, firstEvent = 0, firstError = 0, major = 2, minor = 2;

    // XInput 2.2 delivers raw events whatever grab is active; 2.1 has them at least.
    if (! xlib->queryExtension (display, "XInputExtension", &opcode, &firstEvent, &firstError)
        || xlib->queryVersion (display, &major, &minor) != Success
        || major < 2 || (major == 2 && minor < 1))
    {
        xlib->closeDisplay (display);
        return {};
    }

    auto connection = std::make_shared<Connection> (*xlib, display, opcode, std::move (onPress));

    unsigned char bits[XIMaskLen (XI_LASTEVENT)] = {};
    XISetMask (bits, XI_RawButtonPress);
    XIEventMask mask { XIAllMasterDevices, (int) sizeof (bits), bits };
    xlib->selectEvents (display, xlib->defaultRootWindow (display), &mask, 1);
    xlib->flush (display);

    // The loop may still call a copy of the callback in the round it was removed in: a weak
    // reference, so a listener gone by then is not touched.
    juce::LinuxEventLoop::registerFdCallback (xlib->connectionNumber (display),
                                              [weak = std::weak_ptr<Connection> (connection)] (int)
    {
        // The connection stays open until this call returns, even if onPress ends the listener.
        if (auto c = weak.lock(); c != nullptr && c->takePresses())
            c->onPress();
    });

    return std::unique_ptr<X11PressListener> (new X11PressListener (std::move (connection)));
}

X11PressListener::~X11PressListener()
{
    juce::LinuxEventLoop::unregisterFdCallback (connection->xlib.connectionNumber (connection->display));
}

#else

struct X11PressListener::Connection {};

std::unique_ptr<X11PressListener> X11PressListener::start (std::function<void()>)
{
    return {};
}

X11PressListener::~X11PressListener() = default;

#endif

X11PressListener::X11PressListener (std::shared_ptr<Connection> c)
    : connection (std::move (c))
{
}
