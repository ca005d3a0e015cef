#pragma once

#include <juce_events/juce_events.h>

/** Knows when the plug-in's state is being put back (a host restore, a preset load) and tells its
    listeners once the outermost such restore is over.

    While a restore replaces the parameter store's tree, the attachments move the editor's
    controls synchronously, so their actions run with the tree half replaced: the parameters are
    still being bound to the new tree, and reading the state then asserts or mixes old and new
    values. Whatever such an action would read waits for the end of the restore instead.

    Only restores on the message thread count: elsewhere the attachments move the controls later,
    on the message thread, once the restore is done. Message thread only.
*/
class StateRestoreTracker
{
public:
    StateRestoreTracker() = default;

    struct Listener
    {
        virtual ~Listener() = default;

        /** The outermost restore is over: the state is whole again. */
        virtual void stateRestoreFinished() = 0;
    };

    /** Marks a restore for as long as it lives; restores may nest. */
    class Scope
    {
    public:
        explicit Scope (StateRestoreTracker& trackerToUse);
        ~Scope();

    private:
        StateRestoreTracker& tracker;
        const bool counted;

        JUCE_DECLARE_NON_COPYABLE (Scope)
    };

    /** True while a restore on the message thread is replacing the state. */
    bool isRestoring() const noexcept    { return depth > 0; }

    void addListener (Listener* listener)       { listeners.add (listener); }
    void removeListener (Listener* listener)    { listeners.remove (listener); }

private:
    int depth = 0;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE (StateRestoreTracker)
};
