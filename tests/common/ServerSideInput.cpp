/*
 * Drives pointer and keyboard input through the X server's XTest extension, on a Display of its
 * own that the constructor keeps only when the extension is present. Each input method sends its
 * fake events and then calls sync, so by the time it returns the server has made them and queued
 * the events they cause for other clients. Key codes come from the server's current keyboard
 * mapping. The window methods act on raw X window IDs carried as void*.
 */
#include "tests/common/ServerSideInput.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// Xlib names an event type KeyPress, which would hide JUCE's class of that name here.
#undef KeyPress

// Holds the Xlib display, so the header needs no Xlib types.
struct ServerSideInput::Connection
{
    Display* display = nullptr;

    // Every call ends here: the server has made the input when the answer comes back.
    void sync() const    { XSync (display, False); }
};

ServerSideInput::ServerSideInput()
    : connection (std::make_unique<Connection>())
{
    connection->display = XOpenDisplay (nullptr);

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;

    // Without XTest the connection is closed and the display left null, which isAvailable reports.
    if (connection->display != nullptr
        && ! XTestQueryExtension (connection->display, &eventBase, &errorBase, &major, &minor))
    {
        XCloseDisplay (connection->display);
        connection->display = nullptr;
    }
}

ServerSideInput::~ServerSideInput()
{
    if (connection->display != nullptr)
        XCloseDisplay (connection->display);
}

bool ServerSideInput::isAvailable() const
{
    return connection->display != nullptr;
}

void ServerSideInput::moveTo (juce::Point<int> p)
{
    // Screen -1 means the screen the pointer is on; the position is in root-window pixels.
    XTestFakeMotionEvent (connection->display, -1, p.x, p.y, CurrentTime);
    connection->sync();
}

void ServerSideInput::press (int button)
{
    XTestFakeButtonEvent (connection->display, (unsigned int) button, True, CurrentTime);
    connection->sync();
}

void ServerSideInput::release (int button)
{
    XTestFakeButtonEvent (connection->display, (unsigned int) button, False, CurrentTime);
    connection->sync();
}

void ServerSideInput::tap (juce::Point<int> p)
{
    // All three events go out before one sync, so the server makes the move and the press and
    // release of button 1 back to back.
    XTestFakeMotionEvent (connection->display, -1, p.x, p.y, CurrentTime);
    XTestFakeButtonEvent (connection->display, 1, True, CurrentTime);
    XTestFakeButtonEvent (connection->display, 1, False, CurrentTime);
    connection->sync();
}

void ServerSideInput::key (int juceKeyCode)
{
    KeySym symbol = NoSymbol;

    // Only these six keys are mapped; any other code leaves NoSymbol and trips the assertion.
    if (juceKeyCode == juce::KeyPress::upKey)            symbol = XK_Up;
    else if (juceKeyCode == juce::KeyPress::downKey)     symbol = XK_Down;
    else if (juceKeyCode == juce::KeyPress::leftKey)     symbol = XK_Left;
    else if (juceKeyCode == juce::KeyPress::rightKey)    symbol = XK_Right;
    else if (juceKeyCode == juce::KeyPress::returnKey)   symbol = XK_Return;
    else if (juceKeyCode == juce::KeyPress::escapeKey)   symbol = XK_Escape;

    jassert (symbol != NoSymbol);
    const auto code = XKeysymToKeycode (connection->display, symbol);

    XTestFakeKeyEvent (connection->display, code, True, CurrentTime);
    XTestFakeKeyEvent (connection->display, code, False, CurrentTime);
    connection->sync();
}

void ServerSideInput::type (const juce::String& text)
{
    auto* display = connection->display;
    const auto shift = XKeysymToKeycode (display, XK_Shift_L);

    for (auto character : text)
    {
        // A printable ASCII character's keysym is its code.
        jassert (character >= 0x20 && character < 0x7f);
        // Printable ASCII maps to the keysym of the same value: 'A' (0x41) is XK_A.
        const auto symbol = (KeySym) character;
        const auto code = XKeysymToKeycode (display, symbol);
        jassert (code != 0);

        // The key's own symbol is its unshifted one; any other needs Shift.
        const auto shifted = XkbKeycodeToKeysym (display, code, 0, 0) != symbol;

        if (shifted)
            XTestFakeKeyEvent (display, shift, True, CurrentTime);

        XTestFakeKeyEvent (display, code, True, CurrentTime);
        XTestFakeKeyEvent (display, code, False, CurrentTime);

        if (shifted)
            XTestFakeKeyEvent (display, shift, False, CurrentTime);
    }

    // One sync for the whole text, so every key event is made before the method returns.
    connection->sync();
}

void* ServerSideInput::createHostWindow (juce::Rectangle<int> r)
{
    auto* display = connection->display;
    XSetWindowAttributes attributes {};
    attributes.background_pixel = BlackPixel (display, DefaultScreen (display));
    // A host's window without a window manager's frame: it stays where it is put.
    attributes.override_redirect = True;

    // The border width is 0, and the depth and visual are copied from the root. Only the
    // background pixel and override_redirect are set, as the mask says.
    const auto window = XCreateWindow (display, DefaultRootWindow (display), r.getX(), r.getY(),
                                       (unsigned int) r.getWidth(), (unsigned int) r.getHeight(), 0,
                                       CopyFromParent, InputOutput,
                                       nullptr,     // the visual: CopyFromParent, a plain 0 to Xlib
                                       CWBackPixel | CWOverrideRedirect, &attributes);
    XMapWindow (display, window);
    connection->sync();
    // The X window ID travels as a pointer-sized value; the other window methods cast it back the
    // same way.
    return reinterpret_cast<void*> (window);
}

void ServerSideInput::focusWindow (void* window)
{
    // If this window becomes unviewable, the focus reverts to its parent.
    XSetInputFocus (connection->display, (Window) reinterpret_cast<juce::pointer_sized_uint> (window),
                    RevertToParent, CurrentTime);
    connection->sync();
}

void ServerSideInput::mapWindow (void* window)
{
    XMapWindow (connection->display, (Window) reinterpret_cast<juce::pointer_sized_uint> (window));
    connection->sync();
}

void ServerSideInput::unmapWindow (void* window)
{
    XUnmapWindow (connection->display, (Window) reinterpret_cast<juce::pointer_sized_uint> (window));
    connection->sync();
}

void ServerSideInput::destroyWindow (void* window)
{
    XDestroyWindow (connection->display, (Window) reinterpret_cast<juce::pointer_sized_uint> (window));
    connection->sync();
}
