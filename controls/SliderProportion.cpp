/*
 * Computes a slider's plain linear position within its range.
 */
#include "controls/SliderProportion.h"

double linearSliderProportion (const juce::Slider& slider)
{
    const auto range = slider.getRange();
    const auto length = range.getEnd() - range.getStart();

    // Written as a negated test so that a NaN length also returns 0.
    if (! (length > 0.0))
        return 0.0;

    return (slider.getValue() - range.getStart()) / length;
}
