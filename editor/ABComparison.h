#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Two slots, A and B, for comparing settings: each keeps the settings last made while it was
    the active one. Switching stores the present state in the slot being left and brings back the
    other slot's state, if it has one yet. Switching is no undo step of its own, and the undo
    history never touches the slots.
*/
class ABComparison
{
public:
    explicit ABComparison (juce::AudioProcessor& processorToUse);

    /** Stores the present state in slot A, the slot active at the start. */
    void captureA();

    /** Make A (or B) the active slot; false, with nothing captured or restored, when it already is. */
    bool selectA();
    bool selectB();

    bool isAActive() const noexcept    { return stateAActive; }

    bool hasA() const noexcept                          { return hasStateA; }
    bool hasB() const noexcept                          { return hasStateB; }
    const juce::MemoryBlock& getA() const noexcept      { return stateA; }
    const juce::MemoryBlock& getB() const noexcept      { return stateB; }

private:
    bool switchTo (bool a);

    juce::AudioProcessor& processor;

    juce::MemoryBlock stateA;
    bool hasStateA = false;
    juce::MemoryBlock stateB;
    bool hasStateB = false;
    bool stateAActive = true;

    JUCE_DECLARE_NON_COPYABLE (ABComparison)
};
