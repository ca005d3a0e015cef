/*
 * Holds two serialised processor states, with stateAActive starting true. switchTo always captures
 * into the slot being left before restoring the other, so the latest edits survive every switch.
 */
#include "editor/ABComparison.h"

#include "editor/StateSnapshot.h"

ABComparison::ABComparison (juce::AudioProcessor& processorToUse)
    : processor (processorToUse)
{
}

void ABComparison::captureA()
{
    StateSnapshot::capture (processor, stateA);
    hasStateA = true;
}

bool ABComparison::selectA()
{
    return switchTo (true);
}

bool ABComparison::selectB()
{
    return switchTo (false);
}

bool ABComparison::switchTo (bool a)
{
    // Selecting the active slot again returns early, so the same slot is never captured over and
    // restored in one call.
    if (stateAActive == a)
        return false;

    auto& leaving = a ? stateB : stateA;
    const auto& arriving = a ? stateA : stateB;

    StateSnapshot::capture (processor, leaving);
    (a ? hasStateB : hasStateA) = true;

    // On the first switch to B, B is still empty, so the processor keeps its state. B then takes
    // that state when it is left.
    if (a ? hasStateA : hasStateB)
        StateSnapshot::restore (processor, arriving);

    stateAActive = a;
    return true;
}
