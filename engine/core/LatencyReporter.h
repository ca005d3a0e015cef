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
    - A change on the audio thread (automation inside the host's process call) only raises a
      flag: nothing locks or allocates there. The parameter store carries the new value into its
      tree on the message thread shortly after, and that reports it.
    - After a restore on another of the host's threads, flush() hands the report to the message
      thread.

    The report itself is the processor's: it sets the latency of the factor now in force.
*/
class LatencyReporter final : private juce::AudioProcessorValueTreeState::Listener,
                              private juce::ValueTree::Listener,
                              private StateRestoreTracker::Listener,
                              private juce::AsyncUpdater
{
public:
    /** parameterID names the parameter that decides the latency; reportLatency sets it. */
    LatencyReporter (juce::AudioProcessorValueTreeState& parameterStore, const juce::String& parameterID,
                     StateRestoreTracker& restores, std::function<void()> reportLatency);
    ~LatencyReporter() override;

    /** Reports a change still waiting: now on the message thread, outside a restore; otherwise
        soon, from the message thread. Never from the audio thread.
    */
    void flush();

private:
    void parameterChanged (const juce::String&, float) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void stateRestoreFinished() override;
    void handleAsyncUpdate() override;

    bool canReportNow() const;
    void reportIfPending();

    juce::AudioProcessorValueTreeState& store;
    const juce::String parameterID;
    StateRestoreTracker& restores;
    const std::function<void()> report;
    std::atomic<bool> pending { false };

    JUCE_DECLARE_NON_COPYABLE (LatencyReporter)
};
