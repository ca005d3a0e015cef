#pragma once

#include "engine/core/StateRestoreTracker.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>

/** Tells the host the processor's new latency whenever the parameter that decides it (the
    oversampling factor) moves, by whatever path: the editor, the host's automation, a restored
    state, a preset, undo or A/B. The host then asks again and compensates the new delay.

    - A change on the message thread is reported at once, or, during a restore, as soon as the
      restore is over: a host may reactivate the plug-in when told, which must not happen while
      the state is half replaced.
    - A change anywhere else (automation inside the host's audio callback, a host restoring on a
      thread of its own) only raises a flag, which costs no lock or allocation of ours; a timer
      on the message thread reports it within a twentieth of a second.

    The report itself is the processor's: it sets the latency of the factor now in force, read
    from the parameter's own value (the parameter store's raw value may not have caught up yet
    when the report comes from the parameter's change).
*/
class LatencyReporter final : private juce::AudioProcessorParameter::Listener,
                              private StateRestoreTracker::Listener,
                              private juce::Timer
{
public:
    LatencyReporter (juce::AudioProcessorParameter& decidingParameter, StateRestoreTracker& restores,
                     std::function<void()> reportLatency);
    ~LatencyReporter() override;

    /** The timer that reports changes made off the message thread; tests step it. */
    juce::Timer& getTimer() noexcept    { return *this; }

private:
    void parameterValueChanged (int, float) override;
    void parameterGestureChanged (int, bool) override {}
    void stateRestoreFinished() override;
    void timerCallback() override;

    bool canReportNow() const;
    void reportIfPending();

    juce::AudioProcessorParameter& parameter;
    StateRestoreTracker& restores;
    const std::function<void()> report;
    std::atomic<bool> pending { false };

    JUCE_DECLARE_NON_COPYABLE (LatencyReporter)
};
