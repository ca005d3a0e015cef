/*
 * Records whole-state steps onto the undo stack and puts off any step asked for during a restore
 * until the tracker reports its end. Undo and redo move snapshots between the two stacks through
 * one shared step().
 */
#include "editor/UndoHistory.h"

#include "editor/StateSnapshot.h"

#include <utility>

UndoHistory::UndoHistory (juce::AudioProcessor& processorToUse, StateRestoreTracker& restoresToWatch)
    : processor (processorToUse),
      restores (restoresToWatch)
{
    restores.addListener (this);
}

UndoHistory::~UndoHistory()
{
    restores.removeListener (this);
}

void UndoHistory::captureBaseline()
{
    StateSnapshot::capture (processor, lastState);
}

void UndoHistory::pushSnapshot()
{
    // Read now, the state would be half old, half new (and the parameter store asserts).
    if (restores.isRestoring())
    {
        // Several calls during one restore only set the flag again, so together they yield a
        // single step.
        stepAwaitsRestore = true;
        return;
    }

    recordStep();
}

void UndoHistory::stateRestoreFinished()
{
    if (! std::exchange (stepAwaitsRestore, false))
        return;

    recordStep();

    if (onStepRecorded != nullptr)
        onStepRecorded();
}

void UndoHistory::recordStep()
{
    // Before any baseline or capture, lastState is empty: the call then stores nothing and only
    // captures.
    if (! lastState.isEmpty())
    {
        undoStack.push_back (lastState);

        // Erasing the front drops the oldest entry, bringing a 16th push back to 15 entries.
        while (undoStack.size() > maxUndoEntries)
            undoStack.erase (undoStack.begin());

        redoStack.clear();
    }

    StateSnapshot::capture (processor, lastState);
}

bool UndoHistory::undo()
{
    return step (undoStack, redoStack);
}

bool UndoHistory::redo()
{
    return step (redoStack, undoStack);
}

bool UndoHistory::step (std::vector<juce::MemoryBlock>& from, std::vector<juce::MemoryBlock>& to)
{
    if (from.empty())
        return false;

    to.push_back (StateSnapshot::capture (processor));

    // Taken off before the restore, which may push snapshots onto both stacks.
    const auto entry = std::move (from.back());
    from.pop_back();

    StateSnapshot::restore (processor, entry);
    StateSnapshot::capture (processor, lastState);
    return true;
}
