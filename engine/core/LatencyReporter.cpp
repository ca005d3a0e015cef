#include "engine/core/LatencyReporter.h"

LatencyReporter::LatencyReporter (juce::AudioProcessorParameter& decidingParameter, StateRestoreTracker& restoresToWatch,
                                  std::function<void()> reportLatency)
    : parameter (decidingParameter), restores (restoresToWatch), report (std::move (reportLatency))
{
    // The parameter calls its own listeners under a lock it takes on every change anyway.
    parameter.addListener (this);
    restores.addListener (this);
    startTimerHz (20);
}

LatencyReporter::~LatencyReporter()
{
    // Stopped first, as the host may release the plug-in on another thread.
    stopTimer();
    restores.removeListener (this);
    parameter.removeListener (this);
}

bool LatencyReporter::canReportNow() const
{
    return juce::MessageManager::existsAndIsCurrentThread() && ! restores.isRestoring();
}

void LatencyReporter::reportIfPending()
{
    if (pending.exchange (false))
        report();
}

void LatencyReporter::parameterValueChanged (int, float)
{
    // Any thread, the audio thread included: only the flag is touched there.
    pending.store (true);

    if (canReportNow())
        reportIfPending();
}

void LatencyReporter::stateRestoreFinished()
{
    reportIfPending();
}

void LatencyReporter::timerCallback()
{
    if (! restores.isRestoring())
        reportIfPending();
}
