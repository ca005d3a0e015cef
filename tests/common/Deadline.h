#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

/** Runs a step that must not hang, with a generous bound: a hang cannot be stopped from inside
    the process, so past the bound the test program reports it and ends at once (a failure for
    CTest) instead of waiting for the suite's timeout. Steps that finish return normally.
*/
inline void runWithin (std::chrono::seconds bound, const char* what, std::function<void()> step)
{
    std::packaged_task<void()> task (std::move (step));
    auto done = task.get_future();
    std::thread worker (std::move (task));

    if (done.wait_for (bound) != std::future_status::ready)
    {
        std::fprintf (stderr, "HANG: \"%s\" did not finish within %lld s\n", what, (long long) bound.count());
        std::fflush (stderr);
        std::_Exit (1);
    }

    worker.join();
    done.get();
}
