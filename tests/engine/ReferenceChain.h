#pragma once

#include "engine/core/EnvelopeFollower.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <memory>

/** The processing chain written the plain way, for the tests to hold the processor against: one
    sample and one channel at a time through ten juce::dsp::IIR::Filter objects, the drive curves
    spelt out step by step, JUCE's oversamplers and gains. It reads the same parameter store.

    Up to 48 kHz processing rate (host rate times oversampling factor) the filters are JUCE's
    single-precision ones; above it they are juce::dsp::IIR::Filter<double> made with the
    double-precision designs, each sample widened before the first and rounded after the last.
    It does not carry filter state across that boundary: an "os" change that crosses it is for
    the processor's own tests. Band frequencies above 0.49 of the processing rate are designed
    at 0.49 of it.
*/
class ReferenceChain
{
public:
    ReferenceChain (juce::AudioProcessorValueTreeState& parameters, int numChannels);

    /** maxBlockSize may exceed what the processor was told: this one never splits a block. */
    void prepare (double sampleRate, int maxBlockSize);
    void release();
    void process (juce::AudioBuffer<float>& buffer);

    /** Published once per sample with sequentially consistent stores, like the processor's. */
    std::atomic<float> levelLeft { 0.0f }, levelRight { 0.0f };
    int latency = 0;

    /** The drive curve exactly as the precision rules spell it out. */
    static float drive (float x, float heat, bool heated);

private:
    template <typename T>
    struct Filters
    {
        std::array<juce::dsp::IIR::Filter<T>, 2> lowCut, low, mid, high, air;

        void makeCoefficients (double rate, const std::array<float, 12>& eq);
        void prepare (const juce::dsp::ProcessSpec& spec);
        void reset();
        T process (T x, int channel, const std::array<bool, 5>& on);
    };

    /** The highest processing rate that runs in single precision. */
    static constexpr double maxSinglePrecisionRate = 48000.0;

    float get (const char* id) const;
    bool on (const char* id) const;

    juce::AudioProcessorValueTreeState& parameters;
    int numChannels;
    double sampleRate = 0.0;

    Filters<float> single;
    Filters<double> wide;
    juce::AudioBuffer<float> dryBuffer;
    std::array<std::unique_ptr<juce::dsp::Oversampling<float>>, 3> wetOversamplers, dryOversamplers;
    std::unique_ptr<EnvelopeFollower> followerLeft, followerRight;
    juce::dsp::Gain<float> inputGain, outputGain, dryGain, wetGain;
    std::array<float, 12> cache;
    int cachedIndex = -1;
};
