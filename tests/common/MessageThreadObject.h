#pragma once

#include "tests/common/MessageThread.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <type_traits>
#include <utility>

/*  The window tests' rule for what JUCE calls on the message thread (components, timers,
    listeners): each is made there and destroyed there, its timer stopped first. A fixture's
    member or a test's local is destroyed on the test's thread when the fixture or the test body
    ends, early on a failed ASSERT too, while the message thread may still be running the object's
    timers or painting it; held as a MessageThreadObject it is not, whoever lets go of it.
*/

/** Stops an object's timer and deletes it on the message thread, from whichever thread. */
struct DeleteOnMessageThread
{
    template <typename Object>
    void operator() (Object* object) const
    {
        const auto destroy = [object]
        {
            // A timer kept private (a tooltip window's) is its owner's to stop, on this thread.
            if constexpr (std::is_convertible_v<Object*, juce::Timer*>)
                object->stopTimer();

            delete object;
        };

        // Without a message manager there is no message thread left to wait for.
        if (juce::MessageManager::getInstanceWithoutCreating() == nullptr || juce::MessageManager::existsAndIsCurrentThread())
            destroy();
        else
            onMessageThread (destroy);
    }
};

/** Owns an object that must live and die on the message thread. */
template <typename Object>
using MessageThreadObject = std::unique_ptr<Object, DeleteOnMessageThread>;

/** Makes an object on the message thread, from whichever thread. */
template <typename Object, typename... Arguments>
MessageThreadObject<Object> makeOnMessageThread (Arguments&&... arguments)
{
    const auto make = [&] { return new Object (std::forward<Arguments> (arguments)...); };

    if (juce::MessageManager::existsAndIsCurrentThread())
        return MessageThreadObject<Object> (make());

    return MessageThreadObject<Object> (onMessageThread (make));
}
