#include "engine/core/LatencyReporter.h"

LatencyReporter::LatencyReporter (juce::AudioProcessorValueTreeState& parameterStore, const juce::String& parameterToWatch,
                                  StateRestoreTracker& restoresToWatch, std::function<void()> reportLatency)
    : store (parameterStore), parameterID (parameterToWatch), restores (restoresToWatch), report (std::move (reportLatency))
{
    // The store calls its parameter listeners once it holds the new value, so the report reads it.
    store.addParameterListener (parameterID, this);
    store.state.addListener (this);
    restores.addListener (this);
}

LatencyReporter::~LatencyReporter()
{
    cancelPendingUpdate();
    restores.removeListener (this);
    store.state.removeListener (this);
    store.removeParameterListener (parameterID, this);
}
bool LatencyReporter::canReportNow() const
{
    return juce::MessageManager::existsAndIsCurrentThread() && ! restores.isRestoring();
}

void LatencyReporter::reportIfPending()
{
    if (! pending.exchange (false))
        return;

    report();

    // Only a value that differs from the tree's shows as a change of the tree, and the store
    // writes a new value there only later. With the tree holding what was just reported,
    // automation that moves the value straight back still shows.
    if (auto* parameter = store.getParameter (parameterID))
        store.state.getChildWithProperty ("id", parameterID)
                   .setProperty ("value", parameter->convertFrom0to1 (parameter->getValue()), nullptr);
}

void LatencyReporter::parameterChanged (const juce::String&, float)
{
    // Any thread, the audio thread included: only the flag is touched there.
    pending.store (true);

    if (canReportNow())
        reportIfPending();
}

void LatencyReporter::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    // The parameter store writes values changed on the audio thread into its tree on the message
    // thread: the first moment such a change can be reported.
    if (pending.load() && canReportNow())
        reportIfPending();
}

void LatencyReporter::stateRestoreFinished()
{
    reportIfPending();
}

void LatencyReporter::flush()
{
    if (! pending.load())
        return;

    if (canReportNow())
        reportIfPending();
    else
        triggerAsyncUpdate();
}

void LatencyReporter::handleAsyncUpdate()
{
    // A restore that began since then reports when it ends.
    if (! restores.isRestoring())
        reportIfPending();
}
