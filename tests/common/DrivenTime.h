#pragma once

#include "tests/common/MessageThread.h"

#include <juce_gui_basics/juce_gui_basics.h>

/*  Window tests drive time themselves instead of sleeping: a loaded machine then changes how long
    a test takes, never what it sees. Everything here runs on the message thread (inside
    onMessageThread); a check made in the same message-thread turn as the action it follows sees
    the state that action left, because no timer or animation runs in between.
*/

/** Takes a timer off the clock while it lives: its callback runs only when the test steps it.
    The timer's own decisions are kept: getInterval() says what it would be running at now (0 when
    it stopped itself), and the timer is left that way again at the end.
*/
class SteppedTimer
{
public:
    explicit SteppedTimer (juce::Timer& timerToHold)
        : timer (timerToHold), interval (timerToHold.getTimerInterval())
    {
        timer.stopTimer();
    }

    ~SteppedTimer()
    {
        if (interval > 0)
            timer.startTimer (interval);
    }

    /** Runs the timer's callback as that many ticks would. */
    void step (int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
        {
            timer.timerCallback();
            interval = timer.isTimerRunning() ? timer.getTimerInterval() : 0;
            timer.stopTimer();
        }
    }

    /** Milliseconds between the ticks the timer asks for now; 0 when it stopped itself. */
    int getInterval() const noexcept    { return interval; }

private:
    juce::Timer& timer;
    int interval;

    JUCE_DECLARE_NON_COPYABLE (SteppedTimer)
};

/** Ends every fade or move the animator runs, at its final state, exactly as its own timer does at
    the end of the animation (a fade-out's snapshot is taken away with it).
*/
inline void finishAnimations (juce::ComponentAnimator& animator)
{
    animator.cancelAllAnimations (true);
}

/** Waits (from the test's thread) until the message thread has handled everything posted before
    this call: asynchronous callbacks, deferred deletions, menu and dialog results.
*/
inline void flushMessageThread()
{
    onMessageThread ([] {});
}
