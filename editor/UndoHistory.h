#pragma once

#include "engine/core/StateRestoreTracker.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

/** The editor's way back through earlier settings: whole-state snapshots on an undo stack and a
    redo stack, living only as long as the editor.

    A snapshot call stores the state that the previous capture took (the last snapshot call,
    undo or redo step, or the baseline) and captures the present state for the next call. So a
    drag started right after another stores the same state again, and one undo then takes both
    drags back. A snapshot call keeps at most 15 undo entries, dropping the oldest; a redo step
    adds its entry without that limit.

    Restoring a state can run snapshot calls of its own (a switch or the oversampling box that
    the restore changes takes a snapshot as if clicked), which change both stacks: an undo or
    redo step therefore takes its entry off the stack before it restores it. Such a call comes
    while the restore is still replacing the state, so it waits for the end of the restore: a
    restore records at most one step, which captures the state the restore leaves.
*/
class UndoHistory : private StateRestoreTracker::Listener
{
public:
    static constexpr size_t maxUndoEntries = 15;

    /** Restores are those the tracker knows of (the processor's). */
    UndoHistory (juce::AudioProcessor& processorToUse, StateRestoreTracker& restoresToWatch);
    ~UndoHistory() override;

    /** Captures the present state as the one the first snapshot call stores. */
    void captureBaseline();

    /** Stores the previous capture on the undo stack, empties the redo stack, and captures the
        present state. During a restore this happens once the restore is over, and then
        onStepRecorded runs.
    */
    void pushSnapshot();

    /** Runs after a step that waited for the end of a restore was recorded. */
    std::function<void()> onStepRecorded;

    /** One step back; false (and nothing done) when there is nothing to undo. */
    bool undo();

    /** One step forward again; false (and nothing done) when there is nothing to redo. */
    bool redo();

    bool canUndo() const noexcept    { return ! undoStack.empty(); }
    bool canRedo() const noexcept    { return ! redoStack.empty(); }

    const std::vector<juce::MemoryBlock>& getUndoStack() const noexcept    { return undoStack; }
    const std::vector<juce::MemoryBlock>& getRedoStack() const noexcept    { return redoStack; }
    const juce::MemoryBlock& getLastState() const noexcept                 { return lastState; }

private:
    /** Moves the newest entry of `from` to the present state, after putting the present state
        on `to`.
    */
    bool step (std::vector<juce::MemoryBlock>& from, std::vector<juce::MemoryBlock>& to);

    void recordStep();
    void stateRestoreFinished() override;

    juce::AudioProcessor& processor;
    StateRestoreTracker& restores;
    bool stepAwaitsRestore = false;

    std::vector<juce::MemoryBlock> undoStack;   // oldest first
    std::vector<juce::MemoryBlock> redoStack;   // newest at the back
    juce::MemoryBlock lastState;

    JUCE_DECLARE_NON_COPYABLE (UndoHistory)
};
