#pragma once

#include <juce_events/juce_events.h>

#include <optional>
#include <type_traits>

/** Runs a function on the message thread and waits for its result. GUI tests run on a thread of
    their own and use this for every touch of a component; between calls the message thread is
    free to run timers, animations and repaints, so a test that must see a state at a given moment
    looks at it in the same call (see DrivenTime.h).
*/
template <typename Function>
auto onMessageThread (Function&& function)
{
    using Result = std::invoke_result_t<Function>;
    juce::WaitableEvent done;

    if constexpr (std::is_void_v<Result>)
    {
        juce::MessageManager::callAsync ([&] { function(); done.signal(); });
        done.wait();
    }
    else
    {
        std::optional<Result> result;
        juce::MessageManager::callAsync ([&] { result.emplace (function()); done.signal(); });
        done.wait();
        return std::move (*result);
    }
}
