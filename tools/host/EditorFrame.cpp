#include "tools/host/EditorFrame.h"

using namespace Steinberg;

namespace
{
    juce::String describe (const ViewRect& r)
    {
        return juce::String (r.getWidth()) + " x " + juce::String (r.getHeight());
    }
}

IPtr<EditorFrame> EditorFrame::create (IPtr<HostRunLoop> loop)
{
    return owned (new EditorFrame (std::move (loop)));
}

EditorFrame::EditorFrame (IPtr<HostRunLoop> loop) : runLoop (std::move (loop)) {}

EditorFrame::~EditorFrame()
{
    close();
}

Outcome EditorFrame::open (IPtr<IPlugView> viewToOpen)
{
    view = std::move (viewToOpen);

    if (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) != kResultTrue)
        return Outcome::fail ("the plug-in's view cannot be embedded in an X11 window");

    ViewRect size;

    if (view->getSize (&size) != kResultOk || size.getWidth() <= 0 || size.getHeight() <= 0)
        size = { 0, 0, 640, 480 };

    juce::String error;
    window = X11Window::open (size.getWidth(), size.getHeight(), error);

    if (window == nullptr)
        return Outcome::fail (error);

    runLoop->watch (window->getConnectionFd(), [w = window.get()] { w->drainEvents(); });

    if (view->setFrame (this) != kResultOk)
        return Outcome::fail ("the plug-in's view refused the host's frame");

    if (view->attached ((void*) window->getWindowId(), kPlatformTypeX11EmbedWindowID) != kResultOk)
        return Outcome::fail ("the plug-in's view did not attach to the host's window");

    attached = true;

    // The view knows its size for sure once it is attached.
    if (view->getSize (&size) == kResultOk && size.getWidth() > 0 && size.getHeight() > 0)
        applySize (size);

    return Outcome::ok();
}

Outcome EditorFrame::resize (int width, int height)
{
    ViewRect wanted { 0, 0, width, height };

    if (view->canResize() != kResultTrue)
        return Outcome::fail ("the plug-in's view cannot be resized");

    auto size = wanted;

    if (view->checkSizeConstraint (&size) != kResultTrue)
        return Outcome::fail ("the plug-in's view refused the size " + describe (wanted));

    applySize (size);
    return view->onSize (&size) == kResultOk ? Outcome::ok()
                                             : Outcome::fail ("the plug-in's view refused the size " + describe (size));
}

void EditorFrame::applySize (const ViewRect& size)
{
    if (size.getWidth() != window->getWidth() || size.getHeight() != window->getHeight())
    {
        window->setSize (size.getWidth(), size.getHeight());
        resizedSincePaint = attached;   // a new window shows only the unpainted colour anyway
    }
}

Outcome EditorFrame::waitForPaint (std::chrono::milliseconds timeout)
{
    const auto deadline = HostRunLoop::Clock::now() + timeout;
    const auto timedOut = [&] { return HostRunLoop::Clock::now() >= deadline; };
    const auto fail = [&] (const juce::String& what)
    {
        return Outcome::fail ("the editor did not " + what + " within " + juce::String ((int) timeout.count()) + " ms");
    };

    if (resizedSincePaint)
    {
        // Until the view has taken the window's size, its old picture may still cover the window.
        while (! window->embeddedWindowFits())
        {
            if (timedOut())
                return fail ("take the window's size " + juce::String (getWidth()) + " x " + juce::String (getHeight()));

            serveAWhile();
        }

        // A smaller window keeps part of the old picture: wipe it, so only a paint after this counts.
        window->clearToUnpainted();
        resizedSincePaint = false;
    }

    // Checking the pixels costs a capture, so the loop runs a few rounds between checks.
    auto painted = [this]
    {
        window->drainEvents();
        return ! X11Window::showsBackground (window->capture());
    };

    while (! painted())
    {
        if (timedOut())
            return fail ("paint its window");

        serveAWhile();
    }

    return Outcome::ok();
}

Outcome EditorFrame::click (juce::Point<int> point, std::chrono::milliseconds timeout, int& windowsShown)
{
    const auto shownBefore = window->numWindowsShownByOthers();

    if (! window->movePointerTo (point.x, point.y))
        return Outcome::fail ("the X server has no XTest extension to move the pointer with");

    // The plug-in takes in each step before the next comes, as a hand is slower than the loop.
    serveAWhile();
    window->setLeftButton (true);
    serveAWhile();
    window->setLeftButton (false);

    const auto deadline = HostRunLoop::Clock::now() + timeout;

    while ((windowsShown = window->numWindowsShownByOthers()) <= shownBefore)
    {
        if (HostRunLoop::Clock::now() >= deadline)
            return Outcome::fail ("the editor showed no window of its own within " + juce::String ((int) timeout.count())
                                  + " ms of a click at " + juce::String (point.x) + ", " + juce::String (point.y));

        serveAWhile();
    }

    serveAWhile();
    windowsShown = window->numWindowsShownByOthers();
    return Outcome::ok();
}

Outcome EditorFrame::closeByDestroyingWindow()
{
    window->destroy();

    // A window manager then rearranges the windows left, and every client that watches the
    // desktop hears of it: here one more window of the host's, opened and resized.
    juce::String error;
    auto other = X11Window::open (160, 120, error);

    if (other == nullptr)
        return Outcome::fail (error);

    other->setSize (200, 150);

    // The plug-in handles what the server told it, and its timers run, before the view is told.
    for (int turn = 0; turn < 4; ++turn)
        serveAWhile();

    close();
    return Outcome::ok();
}

void EditorFrame::serveAWhile()
{
    for (int i = 0; i < 5; ++i)
        runLoop->runOnce (std::chrono::milliseconds (10));
}

void EditorFrame::close()
{
    if (view != nullptr)
    {
        if (attached)
            view->removed();

        view->setFrame (nullptr);
        view = nullptr;
    }

    attached = false;

    if (window != nullptr)
        runLoop->unwatch (window->getConnectionFd());

    window.reset();
}

//==============================================================================
tresult PLUGIN_API EditorFrame::resizeView (IPlugView* requester, ViewRect* newSize)
{
    if (requester == nullptr || newSize == nullptr || requester != view.get())
        return kInvalidArgument;

    // The plug-in asked for a size: the window follows, and the view is told, as the rules say.
    applySize (*newSize);
    view->onSize (newSize);
    return kResultTrue;
}

tresult PLUGIN_API EditorFrame::queryInterface (const TUID interfaceId, void** obj)
{
    if (offerInterface<IPlugFrame> (this, interfaceId, obj))
        return kResultOk;

    // A Linux plug-in asks the frame for the host's run loop.
    if (FUnknownPrivate::iidEqual (interfaceId, Linux::IRunLoop::iid))
        return runLoop->queryInterface (interfaceId, obj);

    *obj = nullptr;
    return kNoInterface;
}
