#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The table of the 26 parameters: range, default, name and label of each, in the order they are
    created (ParameterIDs::all). The parameters are made from it, and the processor takes its
    fallback for a missing parameter from it, so a default is written once.
*/
struct ParameterLayout
{
    /** The parameters, for the parameter store; the choices are the "os" texts. */
    static juce::AudioProcessorValueTreeState::ParameterLayout create (const juce::StringArray& oversamplingChoices);

    /** The default of the parameter at this place in ParameterIDs::all, as its raw value: units for
        a float, 0 or 1 for a switch, the index for the choice.
    */
    static float defaultValue (int index) noexcept;
};
