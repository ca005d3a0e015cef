#include "engine/core/HeldParameterValues.h"

void HeldParameterValues::writeIntoState (juce::AudioProcessorValueTreeState& store)
{
    const juce::Identifier idProperty ("id"), valueProperty ("value");

    // Children of any type: when a whole tree is put in, the store binds a parameter to the last
    // child naming it, PARAM or not (only children added later must be PARAM).
    for (auto child : store.state)
    {
        const auto* held = store.getRawParameterValue (child.getProperty (idProperty).toString());

        if (held == nullptr)
            continue;

        // The store's own comparison and form (a float widened to a double), so that it never
        // finds anything left to write. Each write rebinds the parameter to that child, which
        // now holds the same value, so the parameter does not move.
        const auto value = held->load();
        const auto* stored = child.getPropertyPointer (valueProperty);

        if (stored == nullptr || ! juce::approximatelyEqual ((float) *stored, value))
            child.setProperty (valueProperty, value, nullptr);
    }
}
