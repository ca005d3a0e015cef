#include "ReferenceChain.h"

#include <cmath>

ReferenceChain::ReferenceChain (juce::AudioProcessorValueTreeState& p, int channels)
    : parameters (p), numChannels (channels)
{
    for (auto* pair : { &low, &mid, &high })
        for (auto& f : *pair)
            f.coefficients = Coefficients::makePeakFilter (44100.0, 20.0f, 1.0f, 1.0f);

    for (auto& f : lowCut)
        f.coefficients = Coefficients::makeHighPass (44100.0, 20.0f);

    for (auto& f : air)
        f.coefficients = Coefficients::makeHighShelf (44100.0, 12000.0f, 1.0f, 1.0f);

    cache.fill (-1.0f);
}

float ReferenceChain::get (const char* id) const
{
    return parameters.getRawParameterValue (id)->load();
}

bool ReferenceChain::on (const char* id) const
{
    return ! juce::exactlyEqual (get (id), 0.0f);
}

float ReferenceChain::drive (float x, float h, bool heated)
{
    const float twoOverPi = 0.63661975f;
    float y;

    if (heated)
    {
        const float hSquared = h * h;
        const float product = hSquared * x;
        const float arc = std::atan (product);
        const float scaled = arc * twoOverPi;
        y = (float) ((double) scaled / (0.5 * (double) hSquared));
    }
    else
    {
        const double arc = (double) std::atan (x);
        const double products = arc * (2.0 * (double) h) * (double) twoOverPi;
        const float rounded = (float) products;
        y = (float) ((double) rounded / (1.2 * (double) h));
    }

    if (y < -3.0f) y = -3.0f;
    if (y > 3.0f)  y = 3.0f;
    return y;
}

void ReferenceChain::prepare (double rate, int maxBlockSize)
{
    sampleRate = rate;
    dryBuffer.setSize (numChannels, maxBlockSize);

    const auto index = juce::roundToInt (get ("os"));

    for (auto* slots : { &wetOversamplers, &dryOversamplers })
        for (size_t i = 0; i < 3; ++i)
        {
            (*slots)[i] = std::make_unique<juce::dsp::Oversampling<float>> ((size_t) numChannels, i + 1,
                juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
            (*slots)[i]->setUsingIntegerLatency (true);
            (*slots)[i]->initProcessing ((size_t) maxBlockSize * ((size_t) 1 << (i + 1)));
        }

    if (index == 0)
        latency = 0;
    else if (index >= 1 && index <= 3)
        latency = (int) wetOversamplers[(size_t) index - 1]->getLatencyInSamples();

    const juce::dsp::ProcessSpec spec { rate, (juce::uint32) maxBlockSize, (juce::uint32) numChannels };

    for (auto* pair : { &lowCut, &low, &mid, &high, &air })
        for (auto& f : *pair)
            f.prepare (spec);

    for (auto* g : { &inputGain, &outputGain, &dryGain, &wetGain })
    {
        g->prepare (spec);
        g->setRampDurationSeconds (0.02);
    }

    if (followerLeft == nullptr)
    {
        followerLeft = std::make_unique<EnvelopeFollower> ((float) rate);
        followerRight = std::make_unique<EnvelopeFollower> ((float) rate);
    }
    else
    {
        followerLeft->setSampleRate ((float) rate);
        followerRight->setSampleRate ((float) rate);
    }
}

void ReferenceChain::release()
{
    for (auto* pair : { &lowCut, &low, &mid, &high, &air })
        for (auto& f : *pair)
            f.reset();

    for (auto* g : { &inputGain, &outputGain, &dryGain, &wetGain })
        g->reset();

    for (auto* slots : { &wetOversamplers, &dryOversamplers })
        for (auto& o : *slots)
            o->reset();

    cache.fill (-1.0f);
    cachedIndex = -1;
}

void ReferenceChain::process (juce::AudioBuffer<float>& buffer)
{
    juce::ScopedNoDenormals noDenormals;
    const auto n = buffer.getNumSamples();

    const auto gainOf = [this] (const char* id) { return juce::Decibels::decibelsToGain (get (id)); };

    const bool power = on ("poweR power");
    const int index = (int) get ("os");
    const bool heated = on ("driveType power"), driveOn = on ("dswitcH power"), post = on ("prePost power");
    const bool lowCutOn = on ("lcutswitcH power"), lowOn = on ("lswitcH power"), midOn = on ("mswitcH power"),
               highOn = on ("hswitcH power"), airOn = on ("aswitcH power");
    const float m = get ("knob15") / 100.0f, h = get ("knob16");
    const std::array<float, 12> eq { get ("knob12"), get ("knob1"), get ("knob9"), gainOf ("knob5"),
                                     get ("knob2"), get ("knob10"), gainOf ("knob6"),
                                     get ("knob3"), get ("knob11"), gainOf ("knob7"),
                                     get ("knob4"), gainOf ("knob8") };

    inputGain.setGainDecibels (get ("knob13"));
    outputGain.setGainDecibels (get ("knob14"));
    dryGain.setGainLinear (1.0f - m);
    wetGain.setGainLinear (m);

    if (! power)
        return;

    dryBuffer.makeCopyOf (buffer, true);
    juce::dsp::AudioBlock<float> block (buffer), dryBlock (dryBuffer);
    dryBlock = dryBlock.getSubBlock (0, (size_t) n);

    inputGain.process (juce::dsp::ProcessContextReplacing<float> (block));

    const bool oversampled = index >= 1 && index <= 3;
    const auto rate = oversampled ? sampleRate * (double) (1 << index) : sampleRate;

    if (eq != cache || index != cachedIndex)
    {
        for (auto& f : lowCut) f.coefficients = Coefficients::makeHighPass (rate, eq[0], 0.5f);
        for (auto& f : low)    f.coefficients = Coefficients::makePeakFilter (rate, eq[1], eq[2], eq[3]);
        for (auto& f : mid)    f.coefficients = Coefficients::makePeakFilter (rate, eq[4], eq[5], eq[6]);
        for (auto& f : high)   f.coefficients = Coefficients::makePeakFilter (rate, eq[7], eq[8], eq[9]);
        for (auto& f : air)    f.coefficients = Coefficients::makeHighShelf (rate, eq[10], 0.2f, eq[11]);
        cache = eq;
        cachedIndex = index;
    }

    juce::dsp::AudioBlock<float> work = block;

    if (oversampled)
    {
        dryOversamplers[(size_t) index - 1]->processSamplesUp (dryBlock);
        work = wetOversamplers[(size_t) index - 1]->processSamplesUp (block);
    }

    const auto channels = numChannels < 2 ? 1 : 2;

    for (size_t i = 0; i < work.getNumSamples(); ++i)
    {
        for (int ch = 0; ch < channels; ++ch)
        {
            auto x = work.getSample (ch, (int) i);

            if (driveOn && ! post) x = drive (x, h, heated);
            if (lowCutOn)          x = lowCut[(size_t) ch].processSample (x);
            if (lowOn)             x = low[(size_t) ch].processSample (x);
            if (midOn)             x = mid[(size_t) ch].processSample (x);
            if (highOn)            x = high[(size_t) ch].processSample (x);
            if (airOn)             x = air[(size_t) ch].processSample (x);
            if (driveOn && post)   x = drive (x, h, heated);

            work.setSample (ch, (int) i, x);

            if (channels == 1)
            {
                const auto level = followerLeft->process (x);
                levelLeft.store (level);
                levelRight.store (level);
            }
            else if (ch == 0)
            {
                levelLeft.store (followerLeft->process (x));
            }
            else
            {
                levelRight.store (followerRight->process (x));
            }
        }
    }

    if (oversampled)
    {
        wetOversamplers[(size_t) index - 1]->processSamplesDown (block);
        dryOversamplers[(size_t) index - 1]->processSamplesDown (dryBlock);
    }

    dryGain.process (juce::dsp::ProcessContextReplacing<float> (dryBlock));
    wetGain.process (juce::dsp::ProcessContextReplacing<float> (block));

    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        buffer.addFrom (ch, 0, dryBuffer, ch, 0, n);

    outputGain.process (juce::dsp::ProcessContextReplacing<float> (block));
}
