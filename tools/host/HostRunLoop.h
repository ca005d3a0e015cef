#pragma once

#include "tools/host/Vst3Interfaces.h"

#include <chrono>
#include <functional>
#include <vector>

/** The host's event loop as a Linux plug-in sees it: the plug-in registers file descriptors and
    timers through Steinberg::Linux::IRunLoop, and the loop calls them back on the thread that
    runs it (the tool's main thread, which is the plug-in's UI thread). The host adds its own
    descriptors (its X connection) the same way.

    Handlers may register and unregister others, or themselves, from inside a callback.
*/
class HostRunLoop final : public Steinberg::Linux::IRunLoop,
                          private RefCounted<HostRunLoop>
{
public:
    using Clock = std::chrono::steady_clock;

    HostRunLoop() = default;

    /** Registers the host's own descriptor; the function runs when it is readable. */
    void watch (int fd, std::function<void()> onReadable);
    void unwatch (int fd);

    /** Dispatches until the condition holds or the time is up; returns whether it held. */
    bool runUntil (const std::function<bool()>& condition, Clock::duration timeout);

    /** Dispatches whatever is ready, waiting at most the given time for something to be. */
    void runOnce (Clock::duration maxWait);

    int numRegisteredHandlers() const noexcept  { return (int) handlers.size(); }
    int numRegisteredTimers() const noexcept    { return (int) timers.size(); }

    //==============================================================================
    Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler*, Steinberg::Linux::FileDescriptor) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler*) override;
    Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler*, Steinberg::Linux::TimerInterval) override;
    Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler*) override;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override   { return addReference(); }
    Steinberg::uint32 PLUGIN_API release() override  { return releaseReference(); }

private:
    friend class RefCounted<HostRunLoop>;
    ~HostRunLoop() = default;

    struct Handler
    {
        Steinberg::IPtr<Steinberg::Linux::IEventHandler> handler;
        int fd;
        std::uint64_t serial;
    };

    struct TimerEntry
    {
        Steinberg::IPtr<Steinberg::Linux::ITimerHandler> handler;
        Clock::duration interval;
        Clock::time_point due;
        std::uint64_t serial;
    };

    struct HostWatch
    {
        int fd;
        std::function<void()> onReadable;
    };

    bool stillRegistered (std::uint64_t serial) const;
    void fireDueTimers();

    std::vector<Handler> handlers;
    std::vector<TimerEntry> timers;
    std::vector<HostWatch> hostWatches;
    std::uint64_t nextSerial = 1;
};
