/*
 * Scopes made on the message thread raise the depth, and the one whose destructor brings it back
 * to zero notifies every listener.
 */
#include "engine/core/StateRestoreTracker.h"

StateRestoreTracker::Scope::Scope (StateRestoreTracker& trackerToUse)
    : tracker (trackerToUse),
      counted (juce::MessageManager::existsAndIsCurrentThread())
{
    if (counted)
        ++tracker.depth;
}

StateRestoreTracker::Scope::~Scope()
{
    if (counted && --tracker.depth == 0)
        tracker.listeners.call ([] (Listener& l) { l.stateRestoreFinished(); });
}
