/*
 * Owns one display connection and one top-level window in a Connection, which destroys the window
 * and closes the display when the X11Window goes. open() creates, maps and waits for the window;
 * the other members query or drive the server on that same connection. Calls that look at windows
 * which another client may destroy run inside ExpectedErrors so their errors do not end the
 * process, and most calls that change something end with XSync so the server has acted before they
 * return. width and height hold the last size asked for, which clearToUnpainted, capture and
 * embeddedWindowFits go by.
 */
#include "tools/host/X11Window.h"

#include "tools/host/X11ErrorPolicy.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <vector>

struct X11Window::Connection
{
    ~Connection()
    {
        // window is 0 after destroy(), so the window is never destroyed twice.
        if (display != nullptr)
        {
            if (window != 0)
                XDestroyWindow (display, window);

            XCloseDisplay (display);
        }
    }

    Display* display = nullptr;
    Window window = 0;
};

X11Window::X11Window (std::unique_ptr<Connection> c) : connection (std::move (c)) {}
X11Window::~X11Window() = default;

std::unique_ptr<X11Window> X11Window::open (int w, int h, juce::String& error)
{
    auto c = std::make_unique<Connection>();
    c->display = XOpenDisplay (nullptr);

    if (c->display == nullptr)
    {
        error = "cannot open the X display (is DISPLAY set, e.g. under xvfb-run?)";
        return {};
    }

    auto* display = c->display;
    const auto screen = DefaultScreen (display);
    // The background pixel is unpaintedColour, so any area nothing has drawn reads back in that
    // colour.
    c->window = XCreateSimpleWindow (display, RootWindow (display, screen), 0, 0, (unsigned) w, (unsigned) h, 0,
                                     BlackPixel (display, screen), unpaintedColour);
    XStoreName (display, c->window, "vantor-host editor");
    // Only structure events are asked for, so the loop below sees MapNotify; other structure
    // events before it are read and dropped.
    XSelectInput (display, c->window, StructureNotifyMask);
    XMapWindow (display, c->window);

    // Without a window manager the window maps at once; wait for the server to say so.
    for (XEvent event;;)
    {
        XWindowEvent (display, c->window, StructureNotifyMask, &event);

        if (event.type == MapNotify)
            break;
    }

    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<X11Window> result (new X11Window (std::move (c)));
    result->width = w;
    result->height = h;
    return result;
}

unsigned long X11Window::getWindowId() const noexcept   { return connection->window; }
int X11Window::getConnectionFd() const noexcept         { return ConnectionNumber (connection->display); }

void X11Window::drainEvents()
{
    auto* display = connection->display;

    // XPending counts queued events without blocking, so this returns as soon as none are waiting.
    while (XPending (display) > 0)
    {
        XEvent event;
        XNextEvent (display, &event);
    }
}

void X11Window::setSize (int w, int h)
{
    width = w;
    height = h;
    XResizeWindow (connection->display, connection->window, (unsigned) w, (unsigned) h);
    // The size is stored before the resize is sent, so later checks compare against the new size.
    XSync (connection->display, False);
}

namespace
{
    std::vector<Window> childrenOf (Display* display, Window window)
    {
        // On failure, such as the window having gone already, the result is empty.
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        std::vector<Window> result;

        if (XQueryTree (display, window, &root, &parent, &children, &count) != 0 && children != nullptr)
        {
            result.assign (children, children + count);
            // Xlib allocates the list, so it is copied out and freed at once.
            XFree (children);
        }

        return result;
    }
}

int X11Window::numWindowsShownByOthers()
{
    auto* display = connection->display;
    const X11ErrorPolicy::ExpectedErrors othersMayDestroyTheirWindows (display);
    int count = 0;

    // Only direct children of the root are counted; this window is skipped, as are InputOnly
    // windows and windows that are not viewable.
    for (auto w : childrenOf (display, DefaultRootWindow (display)))
    {
        XWindowAttributes attributes;

        // XGetWindowAttributes returns 0 when the window vanished between the tree query and here;
        // that window is not counted.
        if (w != connection->window && XGetWindowAttributes (display, w, &attributes) != 0
            && attributes.map_state == IsViewable && attributes.c_class == InputOutput)
            ++count;
    }

    return count;
}

bool X11Window::movePointerTo (int x, int y)
{
    auto* display = connection->display;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;

    if (! XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor))
        return false;

    int rootX = 0, rootY = 0;
    Window child = 0;
    // XTest moves the pointer in root coordinates, so the window-relative point is translated
    // first.
    XTranslateCoordinates (display, connection->window, DefaultRootWindow (display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent (display, DefaultScreen (display), rootX, rootY, CurrentTime);
    XSync (display, False);
    return true;
}

void X11Window::setLeftButton (bool down)
{
    XTestFakeButtonEvent (connection->display, Button1, down ? True : False, CurrentTime);
    XSync (connection->display, False);
}

void X11Window::destroy()
{
    // X destroys the window's subwindows with it, which takes the embedded view too.
    XDestroyWindow (connection->display, connection->window);
    XSync (connection->display, False);
    // Zeroed so the Connection's destructor does not destroy the window again.
    connection->window = 0;
}

bool X11Window::embeddedWindowFits()
{
    auto* display = connection->display;
    const X11ErrorPolicy::ExpectedErrors pluginMayDestroyItsWindows (display);

    // Only direct children are looked at, so one of them must be both viewable and exactly width
    // by height.
    for (auto child : childrenOf (display, connection->window))
    {
        XWindowAttributes attributes;

        // Shown, too: a window mapped later would show its own background, not the unpainted colour.
        if (XGetWindowAttributes (display, child, &attributes) != 0 && attributes.map_state == IsViewable
            && attributes.width == width && attributes.height == height)
            return true;
    }

    return false;
}

void X11Window::clearToUnpainted()
{
    auto* display = connection->display;

    const X11ErrorPolicy::ExpectedErrors pluginMayDestroyItsWindows (display);

    // With the server held, the plug-in cannot paint between the two steps.
    XGrabServer (display);

    // An expose event tells each embedded window that its whole area needs painting. Should a
    // window have a background of its own, the clear paints that, so the fill comes after it.
    for (auto child : childrenOf (display, connection->window))
        XClearArea (display, child, 0, 0, 0, 0, True);

    // Drawn through the embedded windows, so their old pixels go too.
    XGCValues values;
    values.foreground = unpaintedColour;
    values.subwindow_mode = IncludeInferiors;
    // IncludeInferiors lets the fill draw over the child windows' areas as well.
    auto gc = XCreateGC (display, connection->window, GCForeground | GCSubwindowMode, &values);
    XFillRectangle (display, connection->window, gc, 0, 0, (unsigned) width, (unsigned) height);
    XFreeGC (display, gc);

    XUngrabServer (display);
    XSync (display, False);
}

juce::Image X11Window::capture()
{
    auto* display = connection->display;
    // Flushes earlier requests, such as a clear, so the image shows their result.
    XSync (display, False);

    // X only reads what is on the screen; the window sits at its top left corner.
    const auto screen = DefaultScreen (display);
    // Clamped to the screen: a window 1200 wide on a 1024-wide screen is read as 1024 wide.
    const auto w = juce::jmin (width, DisplayWidth (display, screen));
    const auto h = juce::jmin (height, DisplayHeight (display, screen));
    auto* ximage = XGetImage (display, connection->window, 0, 0, (unsigned) w, (unsigned) h, AllPlanes, ZPixmap);

    // A failed read gives an empty image, not an error.
    if (ximage == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, w, h, false, juce::SoftwareImageType());
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

    // The masks say where each channel sits, whatever the visual's order.
    const auto channel = [] (unsigned long value, unsigned long mask)
    {
        // The mask gives the channel's bit position and width: a mask of 0xf800 has shift 11 and 5
        // bits, so 31 scales to 31 * 255 / 31 = 255; with 8 or more bits the top 8 are kept.
        if (mask == 0)
            return (juce::uint8) 0;

        int shift = 0;

        while (((mask >> shift) & 1) == 0)
            ++shift;

        const auto bits = (unsigned long) juce::countNumberOfBits ((juce::uint32) (mask >> shift));
        const auto v = (value & mask) >> shift;
        return (juce::uint8) (bits >= 8 ? v >> (bits - 8) : (v * 255) / ((1ul << bits) - 1));
    };

    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const auto p = XGetPixel (ximage, x, y);
            pixels.setPixelColour (x, y, juce::Colour (channel (p, ximage->red_mask),
                                                       channel (p, ximage->green_mask),
                                                       channel (p, ximage->blue_mask)));
        }
    }

    XDestroyImage (ximage);
    return image;
}

bool X11Window::showsBackground (const juce::Image& image)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    // The alpha is forced to full, as pixels read from an RGB image come back opaque.
    const auto unpainted = juce::Colour ((juce::uint32) (0xff000000u | unpaintedColour));

    // Stops at the first exact match; a pixel only near the colour does not count.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (pixels.getPixelColour (x, y) == unpainted)
                return true;

    return false;
}
