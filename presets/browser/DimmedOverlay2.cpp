#include "presets/browser/DimmedOverlay2.h"

DimmedOverlay2::DimmedOverlay2() = default;
DimmedOverlay2::~DimmedOverlay2() = default;

void DimmedOverlay2::mouseDown (const juce::MouseEvent&)
{
    // The handler deletes this layer, and with it onClick itself: run a copy, and touch nothing
    // of the layer afterwards.
    if (auto handler = onClick)
        handler();
}

void DimmedOverlay2::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (alpha));
}
