#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** Peak and RMS of each channel of a signal, and how many of its samples are not finite. */
struct SignalLevels
{
    std::vector<double> peak, rms;
    juce::int64 nonFiniteSamples = 0;

    static SignalLevels measure (const juce::AudioBuffer<float>& signal);

    /** A linear level in dBFS with one decimal, "-inf" for silence. */
    static juce::String toDecibels (double linear);
};
