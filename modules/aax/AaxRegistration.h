#pragma once

#include "modules/aax/AaxInterface.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** What the module tells a host when it registers: the effect, and one component per stem pair
    the processor accepts.
*/
class AaxRegistration
{
public:
    /** Describes the effect and its components. A temporary processor is made to ask for the
        name and the accepted layouts, and deleted again.
    */
    static VantorAaxResult registerEffect (const VantorAaxDescriber& describer);

    /** Describes the one class the factory makes. */
    static VantorAaxResult registerClasses (const VantorAaxDescriber& describer);

    /** A processor made as the AAX wrapper makes one. */
    static std::unique_ptr<juce::AudioProcessor> createProcessor();

    /** Whether the processor accepts this stem pair as its main input and output. */
    static bool accepts (const juce::AudioProcessor& processor, int inputStem, int outputStem);

    static juce::String componentId (int inputStem, int outputStem);
};
