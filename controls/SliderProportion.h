#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Where a slider's value lies in its range, linearly: (value - min) / (max - min). Unlike the
// position the slider itself reports, skew and custom range mappings do not enter, so a picture
// drawn from it follows the value's own units. A range without extent counts as its start (0).
double linearSliderProportion (const juce::Slider& slider);
