#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The built-in test signal: a loop of chords, bass and drums at 120 beats per minute, made in
    code at any sample rate so that a render has something to listen to without an input file.
*/
class DemoSignal
{
public:
    /** Peaks at -6 dBFS; the same arguments always give the same samples. */
    static juce::AudioBuffer<float> create (double sampleRate, double seconds, int numChannels);
};
