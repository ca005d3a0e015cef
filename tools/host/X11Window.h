#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

/** A plain top-level X11 window on its own display connection, for a plug-in view to be
    embedded in. Its background is a colour no editor paints, so the host can tell which of its
    pixels the plug-in has not painted yet.
*/
class X11Window
{
public:
    ~X11Window();

    /** Opens the display named by $DISPLAY and maps a window of the given size. */
    static std::unique_ptr<X11Window> open (int width, int height, juce::String& error);

    /** The window's X id, as an X11EmbedWindowID view takes it. */
    unsigned long getWindowId() const noexcept;

    /** The display connection's descriptor, readable when X events wait. */
    int getConnectionFd() const noexcept;

    /** Reads and drops the events waiting on the connection. */
    void drainEvents();

    void setSize (int width, int height);
    int getWidth() const noexcept   { return width; }
    int getHeight() const noexcept  { return height; }

    /** How many windows of other clients are shown on the screen: the plug-in's menus and
        pop-ups, which sit on the desktop beside the window they came from.
    */
    int numWindowsShownByOthers();

    /** Moves the pointer to a point of the window through the X server, as a hand on the mouse
        does (XTest); false when the server lacks the XTest extension.
    */
    bool movePointerTo (int x, int y);

    /** Presses or releases the left mouse button where the pointer is, through the X server. */
    void setLeftButton (bool down);

    /** Destroys the window, with whatever is embedded in it, as a host does when its window
        closes; only the connection is left, and nothing may be asked of the window after this.
    */
    void destroy();

    /** Whether a window embedded in this one (the plug-in's view) is shown at this window's size. */
    bool embeddedWindowFits();

    /** Paints the window, embedded windows included, in the unpainted colour and asks the
        embedded windows to paint themselves again. After a resize to a smaller size the view's
        old picture still fills the window, so only this shows when the view has painted anew.
    */
    void clearToUnpainted();

    /** The window's pixels as the screen shows them, embedded windows included (only the part
        that lies on the screen).
    */
    juce::Image capture();

    /** Whether the area still shows the unpainted background anywhere. */
    static bool showsBackground (const juce::Image& image);

    static constexpr juce::uint32 unpaintedColour = 0xff00ff;

private:
    struct Connection;
    explicit X11Window (std::unique_ptr<Connection>);

    std::unique_ptr<Connection> connection;
    int width = 0, height = 0;
};
