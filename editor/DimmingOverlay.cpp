/*
 * Draws a half-opaque black layer and hides it on any mouse press.
 */
#include "editor/DimmingOverlay.h"

DimmingOverlay::DimmingOverlay() = default;
DimmingOverlay::~DimmingOverlay() = default;

void DimmingOverlay::mouseDown (const juce::MouseEvent&)
{
    setVisible (false);
}

void DimmingOverlay::paint (juce::Graphics& g)
{
    // Alpha 0.5 darkens the editor beneath while leaving it visible.
    g.fillAll (juce::Colours::black.withAlpha (0.5f));
}
