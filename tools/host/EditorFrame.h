#pragma once

#include "tools/host/HostRunLoop.h"
#include "tools/host/Outcome.h"
#include "tools/host/X11Window.h"

#include <memory>

/** The host's side of one open editor: a real X11 window with the plug-in's view embedded in
    it, the view's frame (IPlugFrame, which also hands out the host's run loop, as a Linux
    plug-in asks of it) and what the host does to the view: open it, resize it, wait for it to
    paint, take a picture of it and close it.
*/
class EditorFrame final : public Steinberg::IPlugFrame,
                          private RefCounted<EditorFrame>
{
public:
    static Steinberg::IPtr<EditorFrame> create (Steinberg::IPtr<HostRunLoop> runLoop);

    /** Opens the view in a new window at the size the view asks for. */
    Outcome open (Steinberg::IPtr<Steinberg::IPlugView> view);

    /** Asks the view for this size, as a host does when the user drags the window's corner:
        the view's size constraint has the last word.
    */
    Outcome resize (int width, int height);

    /** Runs the loop until the view has the window's size and has painted all of it afresh,
        or fails after the timeout.
    */
    Outcome waitForPaint (std::chrono::milliseconds timeout);

    /** Clicks the left mouse button at a point of the window through the X server, as a hand
        does, and runs the loop until the plug-in shows a window of its own beside the editor
        (a menu) or the timeout has passed; says how many such windows are shown.
    */
    Outcome click (juce::Point<int> point, std::chrono::milliseconds timeout, int& windowsShown);

    juce::Image capture()              { return window->capture(); }
    int getWidth() const noexcept      { return window->getWidth(); }
    int getHeight() const noexcept     { return window->getHeight(); }

    /** Detaches the view and closes the window. */
    void close();

    /** Closes as some hosts do: destroys the window with the view still attached, lets the
        window manager rearrange the other windows, runs the loop for a while, and only then
        detaches the view.
    */
    Outcome closeByDestroyingWindow();

    //==============================================================================
    Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView*, Steinberg::ViewRect*) override;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override   { return addReference(); }
    Steinberg::uint32 PLUGIN_API release() override  { return releaseReference(); }

private:
    friend class RefCounted<EditorFrame>;
    explicit EditorFrame (Steinberg::IPtr<HostRunLoop>);
    ~EditorFrame();

    void applySize (const Steinberg::ViewRect&);
    void serveAWhile();

    Steinberg::IPtr<HostRunLoop> runLoop;
    Steinberg::IPtr<Steinberg::IPlugView> view;
    std::unique_ptr<X11Window> window;
    bool attached = false, resizedSincePaint = false;
};
