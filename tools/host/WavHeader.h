#pragma once

#include "tools/host/Outcome.h"

/** Reads and checks a WAV file's header before JUCE's reader sees the file.

    JUCE's WAV reader believes its header: arithmetic on hostile fields traps, and the data size
    it reports is what the tool would allocate. The header is walked here chunk by chunk from the
    stream, nothing is allocated from it, and only the formats the tool renders pass: one or two
    channels, a rate --rate accepts, 8/16/24/32-bit integer or 32/64-bit float samples, and one
    format and one data chunk, the samples all in the file.
*/
struct WavHeader
{
    int numChannels = 0;
    int bitsPerSample = 0;
    bool isFloat = false;
    double sampleRate = 0;
    juce::int64 dataStart = 0, dataBytes = 0;

    /** True when the stream starts like a WAV file (RIFF or RF64), so it must pass read(). */
    static bool looksLikeWav (juce::InputStream& stream);

    /** Reads the header from the stream's start; the file's name goes into the messages. */
    static Outcome read (juce::InputStream& stream, const juce::String& name, WavHeader& header);
};
