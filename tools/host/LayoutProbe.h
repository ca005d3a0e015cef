#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** Offers a plug-in speaker arrangements for its main input and output bus through
    IAudioProcessor::setBusArrangements, the call in which a VST3 plug-in accepts or refuses a
    layout, and puts the plug-in's own arrangement back afterwards. "none" is the empty
    arrangement, a bus with no channels.
*/
class LayoutProbe
{
public:
    struct Result
    {
        juce::String input, output;
        bool accepted = false;
    };

    /** The instance must be a VST3 plug-in that is not prepared to play. */
    static std::vector<Result> run (juce::AudioPluginInstance& instance);
};
