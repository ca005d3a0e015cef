/*
 * Runs the host's poll-based event loop. Plug-in handlers and timers registered through IRunLoop
 * are stored with a serial number from one shared counter, and the host's own descriptors are
 * stored as watches. runOnce waits no longer than the nearest timer, polls a copy of every
 * descriptor, dispatches the readable ones and then fires due timers. runUntil repeats runOnce in
 * slices of at most 20 ms. Before each plug-in callback the copied entry's serial is looked up in
 * the live lists, so an entry unregistered during the pass is skipped.
 */
#include "tools/host/HostRunLoop.h"

#include <algorithm>
#include <poll.h>

using namespace Steinberg;

void HostRunLoop::watch (int fd, std::function<void()> onReadable)
{
    hostWatches.push_back ({ fd, std::move (onReadable) });
}

void HostRunLoop::unwatch (int fd)
{
    hostWatches.erase (std::remove_if (hostWatches.begin(), hostWatches.end(),
                                       [fd] (const HostWatch& w) { return w.fd == fd; }),
                       hostWatches.end());
}

tresult PLUGIN_API HostRunLoop::registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (handler == nullptr || fd < 0)
        return kInvalidArgument;

    // A fresh serial per registration means a handler unregistered and registered again in one
    // pass is not mistaken for its old snapshot entry.
    handlers.push_back ({ handler, fd, nextSerial++ });
    return kResultTrue;
}

tresult PLUGIN_API HostRunLoop::unregisterEventHandler (Linux::IEventHandler* handler)
{
    if (handler == nullptr)
        return kInvalidArgument;

    // One handler may watch several descriptors: unregistering drops all of them.
    const auto before = handlers.size();
    handlers.erase (std::remove_if (handlers.begin(), handlers.end(),
                                    [handler] (const Handler& h) { return h.handler.get() == handler; }),
                    handlers.end());

    // Nothing removed means the handler was never registered, which is reported as
    // kInvalidArgument.
    return handlers.size() < before ? kResultTrue : kInvalidArgument;
}

tresult PLUGIN_API HostRunLoop::registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    // A zero interval would leave the timer due on every pass, so runOnce would never wait.
    if (handler == nullptr || milliseconds == 0)
        return kInvalidArgument;

    const auto interval = std::chrono::milliseconds (milliseconds);
    // The first call comes one interval after registration, not at once.
    timers.push_back ({ handler, interval, Clock::now() + interval, nextSerial++ });
    return kResultTrue;
}

// A null handler matches no entry, because registerTimer refuses null, so it returns
// kInvalidArgument.
tresult PLUGIN_API HostRunLoop::unregisterTimer (Linux::ITimerHandler* handler)
{
    const auto before = timers.size();
    timers.erase (std::remove_if (timers.begin(), timers.end(),
                                  [handler] (const TimerEntry& t) { return t.handler.get() == handler; }),
                  timers.end());

    return timers.size() < before ? kResultTrue : kInvalidArgument;
}

tresult PLUGIN_API HostRunLoop::queryInterface (const TUID interfaceId, void** obj)
{
    if (offerInterface<Linux::IRunLoop> (this, interfaceId, obj))
        return kResultOk;

    *obj = nullptr;
    return kNoInterface;
}

//==============================================================================
bool HostRunLoop::stillRegistered (std::uint64_t serial) const
{
    return std::any_of (handlers.begin(), handlers.end(), [serial] (const Handler& h) { return h.serial == serial; })
        || std::any_of (timers.begin(), timers.end(), [serial] (const TimerEntry& t) { return t.serial == serial; });
}

void HostRunLoop::fireDueTimers()
{
    const auto now = Clock::now();
    // Due timers are copied out first because their callbacks may change the timers vector.
    std::vector<TimerEntry> due;

    for (auto& t : timers)
    {
        // With an interval of 100 ms, due at 1000 and now at 1350, due becomes 1350 rather than
        // 1100.
        if (t.due <= now)
        {
            due.push_back (t);
            // A late loop fires a timer once, not once per missed interval.
            t.due = std::max (t.due + t.interval, now);
        }
    }

    // A timer unregistered by an earlier callback in this loop is skipped.
    for (auto& t : due)
        if (stillRegistered (t.serial))
            t.handler->onTimer();
}

void HostRunLoop::runOnce (Clock::duration maxWait)
{
    auto wait = maxWait;
    const auto now = Clock::now();

    // Overdue timers clamp the wait to zero.
    for (auto& t : timers)
        wait = std::min (wait, std::max (Clock::duration::zero(), t.due - now));

    // A snapshot: callbacks below may change the registrations.
    const auto pluginHandlers = handlers;
    const auto ownWatches = hostWatches;
    std::vector<pollfd> fds;

    for (auto& h : pluginHandlers)
        fds.push_back ({ h.fd, POLLIN, 0 });

    for (auto& w : ownWatches)
        fds.push_back ({ w.fd, POLLIN, 0 });

    // Rounding up makes a 0.3 ms wait 1 ms rather than 0, so poll does not return before the timer
    // is due.
    const auto waitMs = (int) std::chrono::ceil<std::chrono::milliseconds> (wait).count();

    // The poll array holds plug-in handlers first and host watches after them, which is why the
    // watch indices are offset. A timeout (0) or error (-1) skips dispatch, but timers still fire.
    if (poll (fds.data(), (nfds_t) fds.size(), waitMs) > 0)
    {
        // Plug-in handlers are also called on hangup or error so they can notice a closed
        // descriptor. Host watches react only to POLLIN.
        for (size_t i = 0; i < pluginHandlers.size(); ++i)
            if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && stillRegistered (pluginHandlers[i].serial))
                pluginHandlers[i].handler->onFDIsSet (pluginHandlers[i].fd);

        for (size_t i = 0; i < ownWatches.size(); ++i)
            if ((fds[pluginHandlers.size() + i].revents & POLLIN) != 0)
                ownWatches[i].onReadable();
    }

    fireDueTimers();
}

bool HostRunLoop::runUntil (const std::function<bool()>& condition, Clock::duration timeout)
{
    const auto deadline = Clock::now() + timeout;

    while (! condition())
    {
        const auto left = deadline - Clock::now();

        // The condition is checked once more after the deadline, so one that came true in the last
        // pass still reports true.
        if (left <= Clock::duration::zero())
            return condition();

        // The 20 ms cap re-checks the condition at least that often even when nothing happens.
        runOnce (std::min<Clock::duration> (left, std::chrono::milliseconds (20)));
    }

    return true;
}
