#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A whole-sample delay for the host's bypass: bypassed audio leaves as late as processed audio
    does, so a host that compensates the reported latency keeps the track in time.

    The delay line is sized when preparing and only read and written on the audio thread. It is
    fed every block, processed or bypassed, so it always holds the latest input and the bypass can
    be switched on at any block without a gap or a jump in time.
*/
class LatencyDelay
{
public:
    /** Sizes the line for numChannels channels of delaySamples samples, silent; allocates. */
    void prepare (int numChannels, int delaySamples);

    /** Silences the line. */
    void reset() noexcept;

    int getDelay() const noexcept { return delay; }

    /** Delays the first channels of the buffer in place, as many as the line was prepared for. */
    void process (juce::AudioBuffer<float>& buffer) noexcept;

    /** Takes in the block's samples without changing them: what process() would have stored. */
    void push (const juce::AudioBuffer<float>& buffer) noexcept;

private:
    int channelsOf (const juce::AudioBuffer<float>& buffer) const noexcept;

    juce::AudioBuffer<float> line;   // one ring of `delay` samples per channel
    int delay = 0, writeIndex = 0;
};
