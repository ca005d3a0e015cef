#pragma once

#include "ImageCatalogue.h"

// One picture showing every embedded resource: sample frames of each strip, both states of
// each switch, the logo, the background and a line of the embedded font.
juce::Image makeContactSheet (const std::vector<ImageSpec>& catalogue, juce::Typeface::Ptr font,
                              const juce::String& fontName);
