/*
 * Runs the plain reference chain sample by sample: IIR bands in a float or a double filter set, a
 * clipped arctangent drive before or after them, JUCE oversampling with matched wet and dry paths,
 * and input, output and dry/wet gains. prepare must run before process: it sizes the dry buffer,
 * builds three oversamplers per path and the envelope followers, and sets latency from the "os"
 * index at that moment. process reads every parameter each block and redesigns coefficients only
 * when the twelve EQ values or the index change. release clears filter, gain and oversampler state
 * and forces the next block to redesign.
 */
#include "tests/engine/ReferenceChain.h"

#include <algorithm>
#include <cmath>

template <typename T>
void ReferenceChain::Filters<T>::makeCoefficients (double rate, const std::array<float, 12>& eq)
{
    using Coefficients = juce::dsp::IIR::Coefficients<T>;
    // v only casts a setting to T; f also caps a frequency at 0.49 of the rate, e.g. at 44100 Hz,
    // 20000 Hz stays and 30000 Hz becomes 21609 Hz.
    const auto v = [&eq] (size_t i) { return (T) eq[i]; };
    const auto highest = (T) (0.49 * rate);
    const auto f = [&] (size_t i) { return std::min (v (i), highest); };

    // eq holds the low-cut frequency at 0, frequency, Q and linear gain of three peaks at 1–3, 4–6
    // and 7–9, and shelf frequency and gain at 10–11; low cut and shelf use fixed Q 0.5 and 0.2,
    // and both channel filters of a band get identical coefficients.
    for (auto& x : lowCut) x.coefficients = Coefficients::makeHighPass (rate, f (0), (T) 0.5);
    for (auto& x : low)    x.coefficients = Coefficients::makePeakFilter (rate, f (1), v (2), v (3));
    for (auto& x : mid)    x.coefficients = Coefficients::makePeakFilter (rate, f (4), v (5), v (6));
    for (auto& x : high)   x.coefficients = Coefficients::makePeakFilter (rate, f (7), v (8), v (9));
    for (auto& x : air)    x.coefficients = Coefficients::makeHighShelf (rate, f (10), (T) 0.2, v (11));
}

template <typename T>
void ReferenceChain::Filters<T>::prepare (const juce::dsp::ProcessSpec& spec)
{
    // Every band holds one filter per channel, so a mono chain still prepares and resets the
    // second one.
    for (auto* pair : { &lowCut, &low, &mid, &high, &air })
        for (auto& f : *pair)
            f.prepare (spec);
}

template <typename T>
void ReferenceChain::Filters<T>::reset()
{
    for (auto* pair : { &lowCut, &low, &mid, &high, &air })
        for (auto& f : *pair)
            f.reset();
}

template <typename T>
T ReferenceChain::Filters<T>::process (T x, int channel, const std::array<bool, 5>& on)
{
    // channel must be 0 or 1, the two entries of each band's array.
    const auto ch = (size_t) channel;

    // Stages run in a fixed order; a disabled one is skipped, so its state does not advance and
    // resumes where it stopped once switched back on.
    if (on[0]) x = lowCut[ch].processSample (x);
    if (on[1]) x = low[ch].processSample (x);
    if (on[2]) x = mid[ch].processSample (x);
    if (on[3]) x = high[ch].processSample (x);
    if (on[4]) x = air[ch].processSample (x);

    return x;
}

ReferenceChain::ReferenceChain (juce::AudioProcessorValueTreeState& p, int channels)
    : parameters (p), numChannels (channels)
{
    // Second-order coefficients from the start; the first processed block replaces them.
    const std::array<float, 12> initial { 20.0f, 20.0f, 1.0f, 1.0f, 20.0f, 1.0f, 1.0f, 20.0f, 1.0f, 1.0f, 12000.0f, 1.0f };
    // Designed at 44100 Hz so both sets hold valid coefficients before prepare runs.
    single.makeCoefficients (44100.0, initial);
    wide.makeCoefficients (44100.0, initial);

    // Together with cachedIndex of -1, makes the first processed block design coefficients for the
    // real rate and settings.
    cache.fill (-1.0f);
}

float ReferenceChain::get (const char* id) const
{
    // Reads the raw, not normalised, value; the id must name an existing parameter, since the
    // pointer is dereferenced.
    return parameters.getRawParameterValue (id)->load();
}

bool ReferenceChain::on (const char* id) const
{
    // Any value other than exactly 0 counts as on.
    return ! juce::exactlyEqual (get (id), 0.0f);
}

float ReferenceChain::drive (float x, float h, bool heated)
{
    const float twoOverPi = 0.63661975f;
    float y;

    if (heated)
    {
        // Heated curve: (2/π)·atan(h²·x) / (0.5·h²), with the atan and scaling in float and only
        // the division in double; h = 1, x = 1 gives atan 0.785, scaled 0.5, result 1.0.
        const float hSquared = h * h;
        const float product = hSquared * x;
        const float arc = std::atan (product);
        const float scaled = arc * twoOverPi;
        y = (float) ((double) scaled / (0.5 * (double) hSquared));
    }
    else
    {
        // Plain curve: atan(x)·2h·(2/π) in double, rounded to float, then divided by 1.2h; h = 1,
        // x = 1 gives 1.0 before and 0.833 after the division.
        const double arc = (double) std::atan (x);
        const double products = arc * (2.0 * (double) h) * (double) twoOverPi;
        const float rounded = (float) products;
        y = (float) ((double) rounded / (1.2 * (double) h));
    }

    // The plain curve stays within about ±1.67 whatever h is, so the clamp bites on the heated
    // curve, whose limit 2/h² passes 3 below h ≈ 0.82; h = 0.5 would reach 8 and is held at 3.
    if (y < -3.0f) y = -3.0f;
    if (y > 3.0f)  y = 3.0f;
    return y;
}

void ReferenceChain::prepare (double rate, int maxBlockSize)
{
    sampleRate = rate;
    dryBuffer.setSize (numChannels, maxBlockSize);

    // The index read here only picks the reported latency; all three factors are built below so
    // process can switch between them without allocating.
    const auto index = juce::roundToInt (get ("os"));

    // Slot i runs factor 2^(i+1), i.e. 2x, 4x and 8x; the dry path gets an identical oversampler
    // so it is delayed exactly as much as the wet one and the mix stays aligned.
    for (auto* slots : { &wetOversamplers, &dryOversamplers })
        for (size_t i = 0; i < 3; ++i)
        {
            (*slots)[i] = std::make_unique<juce::dsp::Oversampling<float>> ((size_t) numChannels, i + 1,
                juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
            (*slots)[i]->setUsingIntegerLatency (true);
            (*slots)[i]->initProcessing ((size_t) maxBlockSize * ((size_t) 1 << (i + 1)));
        }

    // Indices outside 0–3 leave latency at its previous value.
    if (index == 0)
        latency = 0;
    else if (index >= 1 && index <= 3)
        latency = (int) wetOversamplers[(size_t) index - 1]->getLatencyInSamples();

    const juce::dsp::ProcessSpec spec { rate, (juce::uint32) maxBlockSize, (juce::uint32) numChannels };

    single.prepare (spec);
    wide.prepare (spec);

    // A 0.02 s ramp is 960 samples at 48 kHz, so gain changes glide instead of stepping.
    for (auto* g : { &inputGain, &outputGain, &dryGain, &wetGain })
    {
        g->prepare (spec);
        g->setRampDurationSeconds (0.02);
    }

    // Followers are created on the first prepare only; later ones just retune their rate and keep
    // their state.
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
    single.reset();
    wide.reset();

    for (auto* g : { &inputGain, &outputGain, &dryGain, &wetGain })
        g->reset();

    for (auto* slots : { &wetOversamplers, &dryOversamplers })
        for (auto& o : *slots)
            o->reset();

    // Forces the next block to redesign coefficients for whatever rate and settings are then in
    // force.
    cache.fill (-1.0f);
    cachedIndex = -1;
}

void ReferenceChain::process (juce::AudioBuffer<float>& buffer)
{
    juce::ScopedNoDenormals noDenormals;
    const auto n = buffer.getNumSamples();

    // Turns a decibel setting into the linear gain the filter designs expect, used for the four EQ
    // gains.
    const auto gainOf = [this] (const char* id) { return juce::Decibels::decibelsToGain (get (id)); };

    const bool power = on ("poweR power");
    const int index = (int) get ("os");
    const bool heated = on ("driveType power"), driveOn = on ("dswitcH power"), post = on ("prePost power");
    const bool lowCutOn = on ("lcutswitcH power"), lowOn = on ("lswitcH power"), midOn = on ("mswitcH power"),
               highOn = on ("hswitcH power"), airOn = on ("aswitcH power");
    // m is the wet share of a 0–100 setting: 25 gives wet 0.25 and dry 0.75.
    const float m = get ("knob15") / 100.0f, h = get ("knob16");
    const std::array<float, 12> eq { get ("knob12"), get ("knob1"), get ("knob9"), gainOf ("knob5"),
                                     get ("knob2"), get ("knob10"), gainOf ("knob6"),
                                     get ("knob3"), get ("knob11"), gainOf ("knob7"),
                                     get ("knob4"), gainOf ("knob8") };

    // Targets are set before the power check, and ramps advance only while processing, so on
    // power-on the gains glide from their last processed values to the current knobs.
    inputGain.setGainDecibels (get ("knob13"));
    outputGain.setGainDecibels (get ("knob14"));
    dryGain.setGainLinear (1.0f - m);
    wetGain.setGainLinear (m);

    // Powered off, the buffer passes untouched and the levels are not updated.
    if (! power)
        return;

    // The dry copy is taken before the input gain, so only the wet path feels that gain.
    dryBuffer.makeCopyOf (buffer, true);
    juce::dsp::AudioBlock<float> block (buffer), dryBlock (dryBuffer);
    dryBlock = dryBlock.getSubBlock (0, (size_t) n);

    inputGain.process (juce::dsp::ProcessContextReplacing<float> (block));

    const bool oversampled = index >= 1 && index <= 3;
    // E.g. 48000 Hz at index 1 processes at 96000 Hz; index 0 keeps the host rate.
    const auto rate = oversampled ? sampleRate * (double) (1 << index) : sampleRate;

    // Strictly above 48000 Hz: 44100 Hz at 2x (88200 Hz) runs in double, 48000 Hz at 1x stays in
    // single.
    const bool inDouble = rate > maxSinglePrecisionRate;
    const std::array<bool, 5> stages { lowCutOn, lowOn, midOn, highOn, airOn };

    // Only the set in use is redesigned; the other keeps its older coefficients and state until a
    // later change finds it active.
    if (eq != cache || index != cachedIndex)
    {
        if (inDouble)
            wide.makeCoefficients (rate, eq);
        else
            single.makeCoefficients (rate, eq);

        cache = eq;
        cachedIndex = index;
    }

    // Starts as the host-rate block and is replaced by the oversampler's upsampled block when a
    // factor is active.
    juce::dsp::AudioBlock<float> work = block;

    if (oversampled)
    {
        // The dry path is upsampled and later downsampled without processing, purely to give it
        // the wet path's delay.
        dryOversamplers[(size_t) index - 1]->processSamplesUp (dryBlock);
        work = wetOversamplers[(size_t) index - 1]->processSamplesUp (block);
    }

    // At most two channels are processed, matching the two filters per band.
    const auto channels = numChannels < 2 ? 1 : 2;

    // Sample-major with channels inside, so each follower advances once per processed sample, at
    // the oversampled rate when one is active.
    for (size_t i = 0; i < work.getNumSamples(); ++i)
    {
        for (int ch = 0; ch < channels; ++ch)
        {
            auto x = work.getSample (ch, (int) i);

            if (driveOn && ! post) x = drive (x, h, heated);
            // The double set widens each sample and rounds the result back to float.
            x = inDouble ? (float) wide.process ((double) x, ch, stages) : single.process (x, ch, stages);
            if (driveOn && post)   x = drive (x, h, heated);

            work.setSample (ch, (int) i, x);

            // Mono feeds one follower into both levels so both meters agree.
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
        // Writes the processed wet audio back into block at the host rate.
        wetOversamplers[(size_t) index - 1]->processSamplesDown (block);
        dryOversamplers[(size_t) index - 1]->processSamplesDown (dryBlock);
    }

    dryGain.process (juce::dsp::ProcessContextReplacing<float> (dryBlock));
    wetGain.process (juce::dsp::ProcessContextReplacing<float> (block));

    // Sums the dry path into every buffer channel: with m = 0.25 the output is 0.75 dry plus 0.25
    // wet.
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        buffer.addFrom (ch, 0, dryBuffer, ch, 0, n);

    // Applied after the mix, so the output gain scales dry and wet alike.
    outputGain.process (juce::dsp::ProcessContextReplacing<float> (block));
}
