#pragma once

#include "ImageCatalogue.h"

// The panel with the control pictures laid into their rectangles at one position each, scaled
// as the editor scales its design canvas: a way to judge the art at a window size without the
// plug-in.
juce::Image makePanelPreview (const std::vector<ImageSpec>& catalogue, float ratio);
