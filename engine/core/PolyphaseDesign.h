#pragma once

#include "engine/core/PolyphaseOversampler.h"

/** The filters of one stage of the oversampler, designed as JUCE's oversampler designs them at
    maximum quality (half-band polyphase allpass), with the latency JUCE measures for them.
*/
class PolyphaseDesign
{
public:
    /** Writes the stage's up- and down-sampling allpass coefficients into their lanes and returns
        the two filters' latency, in samples at the stage's rate. Stage 0 is nearest the audio band.
    */
    static float designStage (int stage, PolyphaseOversampler::Coefficients& coefficients);
};
