#pragma once

#include "tools/host/Outcome.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** Reading audio files and writing 32-bit float WAV files. */
class AudioFiles
{
public:
    /** Reads any format JUCE knows (WAV, AIFF, ...) into the buffer. */
    static Outcome read (const juce::File& file, juce::AudioBuffer<float>& signal, double& sampleRate);

    /** Writes a 32-bit float WAV; the file appears complete or not at all. */
    static Outcome writeFloatWav (const juce::File& file, const juce::AudioBuffer<float>& signal, double sampleRate);
};
