#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A mouse event at the middle of a component, for calling its mouse handlers directly in tests
    that run without a window.
*/
inline juce::MouseEvent syntheticMouseEvent (juce::Component& component)
{
    const auto now = juce::Time::getCurrentTime();
    const auto centre = component.getLocalBounds().getCentre().toFloat();

    return { juce::Desktop::getInstance().getMainMouseSource(), centre, juce::ModifierKeys(),
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &component, &component, now, centre, now, 1, false };
}
