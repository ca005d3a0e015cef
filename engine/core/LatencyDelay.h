#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A whole-sample delay for audio that skips the chain (the host's bypass, the power switch): it
    leaves as late as processed audio does, so a host that compensates the reported latency keeps
    the track in time.

    The line is sized for the longest delay when preparing and only read and written on the audio
    thread. It is fed every block, processed or not, so it always holds the latest input and the
    chain can be left or rejoined at any block without a gap or a jump in time. Each block names
    its delay, as the processed signal's latency follows the oversampling factor in force.
*/
class LatencyDelay
{
public:
    /** Sizes the line for numChannels channels and delays of up to maxDelaySamples, silent;
        allocates.
    */
    void prepare (int numChannels, int maxDelaySamples);

    /** Silences the line. */
    void reset() noexcept;

    int getMaxDelay() const noexcept { return juce::jmax (0, ringLength - 1); }

    /** Delays the first channels of the buffer in place, as many as the line was prepared for, by
        delaySamples (at most the longest delay prepared for).
    */
    void process (juce::AudioBuffer<float>& buffer, int delaySamples) noexcept;

    /** Takes in the block's samples without changing them: what process() would have stored. */
    void push (const juce::AudioBuffer<float>& buffer) noexcept;

private:
    int channelsOf (const juce::AudioBuffer<float>& buffer) const noexcept;
    void advance (int numSamples) noexcept;

    juce::AudioBuffer<float> line;   // one ring per channel, one sample longer than the longest delay
    int ringLength = 0, writeIndex = 0;
};
