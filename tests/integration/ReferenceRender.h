#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <utility>
#include <vector>

/** Renders through GuipluginAudioProcessor in this process, the way the host tool drives the
    module: layout first, then the settings, one prepare, then the same sequence of blocks.
*/
struct ReferenceRender
{
    using Setting = std::pair<juce::String, juce::String>;   // parameter ID, value as the tool takes it

    double sampleRate = 48000;
    std::vector<int> blockSizes { 512 };
    std::vector<Setting> settings;
    std::vector<int> bypassToggles;   // where the host's bypass switches, as --bypass-at takes them

    int latency = -1;   // as reported after prepareToPlay

    juce::AudioBuffer<float> process (const juce::AudioBuffer<float>& input);

    /** The --set (and --bypass-at) arguments that give the tool the same settings. */
    juce::StringArray toolArguments() const;

    /** The --block argument for the same block sequence. */
    juce::String blockArgument() const;

    /** A deterministic test input: tones, noise and clicks near full scale, channels differing. */
    static juce::AudioBuffer<float> testSignal (int numChannels, int numSamples, double sampleRate);
};
