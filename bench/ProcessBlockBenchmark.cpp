// processBlock at 48 kHz, stereo, 512-sample blocks, every stage on, for each oversampling
// factor; once with steady parameters and once with an equaliser value moving every block; the
// plain per-sample reference chain for comparison; the same chain with JUCE's oversampler and
// with ours side by side, and the two oversamplers alone; and the equaliser cascade alone in
// single and in double precision. Counters: nanoseconds per sample per channel, and how many times faster
// than real time one block runs.

#include "engine/core/DriveCurve.h"
#include "engine/core/EnvelopeFollower.h"
#include "engine/core/EqualiserDesign.h"
#include "engine/core/PolyphaseOversampler.h"
#include "engine/processor/GuipluginAudioProcessor.h"
#include "tests/engine/ReferenceChain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512, numChannels = 2;

    void set (GuipluginAudioProcessor& p, const char* id, float value)
    {
        auto* param = p.getValueTreeState().getParameter (id);
        param->setValueNotifyingHost (param->convertTo0to1 (value));
    }

    /** A prepared processor with drive, low cut and all four bands on and away from flat. */
    std::unique_ptr<GuipluginAudioProcessor> makeProcessor (int oversampling)
    {
        auto p = std::make_unique<GuipluginAudioProcessor>();

        for (auto [id, value] : { std::pair { "dswitcH power", 1.0f }, { "lcutswitcH power", 1.0f },
                                  { "knob5", 4.0f }, { "knob6", -3.0f }, { "knob7", 2.5f }, { "knob8", 3.0f },
                                  { "knob9", 0.7f }, { "knob10", 1.2f }, { "knob11", 0.9f }, { "knob13", 2.0f },
                                  { "knob15", 70.0f }, { "knob16", 1.4f }, { "os", (float) oversampling } })
            set (*p, id, value);

        p->setRateAndBufferSizeDetails (sampleRate, blockSize);
        p->prepareToPlay (sampleRate, blockSize);
        return p;
    }

    juce::AudioBuffer<float> makeInput()
    {
        juce::AudioBuffer<float> input (numChannels, blockSize);
        std::mt19937 random (1);
        std::uniform_real_distribution<float> noise (-0.3f, 0.3f);

        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < blockSize; ++i)
                input.setSample (ch, i, 0.5f * std::sin (0.05f * (float) i) + noise (random));

        return input;
    }

    /** ns per sample per channel: an inverted rate, shown in seconds with an SI prefix. */
    void addSampleCounter (benchmark::State& state)
    {
        using Counter = benchmark::Counter;
        state.counters["per_sample_ch"] = Counter (blockSize * numChannels, Counter::kIsIterationInvariantRate | Counter::kInvert);
    }

    /** ns per sample per channel and the realtime factor: seconds of audio processed per second
        of wall-clock time.
    */
    void addCounters (benchmark::State& state, double elapsedSeconds)
    {
        addSampleCounter (state);
        state.counters["realtime_x"] = (double) state.iterations() * blockSize / sampleRate / elapsedSeconds;
    }

    /** Each iteration processes a fresh copy of the same input (the copy costs well under 1 %). */
    template <typename Process>
    void run (benchmark::State& state, Process&& process, std::atomic<float>* moving = nullptr)
    {
        const auto input = makeInput();
        juce::AudioBuffer<float> buffer (numChannels, blockSize);
        juce::MidiBuffer midi;

        // Past the first blocks' gain ramps.
        for (int i = 0; i < 50; ++i)
        {
            buffer.makeCopyOf (input, true);
            process (buffer, midi);
        }

        bool flip = false;
        const auto start = std::chrono::steady_clock::now();

        for (auto _ : state)
        {
            if (moving != nullptr)
                moving->store ((flip = ! flip) ? 4.5f : 4.0f);

            buffer.makeCopyOf (input, true);
            process (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        addCounters (state, std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
    }

    void processBlockSteady (benchmark::State& state)
    {
        auto p = makeProcessor ((int) state.range (0));
        run (state, [&] (auto& b, auto& m) { p->processBlock (b, m); });
    }

    void processBlockEqualiserMoving (benchmark::State& state)
    {
        auto p = makeProcessor ((int) state.range (0));
        run (state, [&] (auto& b, auto& m) { p->processBlock (b, m); },
             p->getValueTreeState().getRawParameterValue ("knob5"));
    }

    /** The equaliser cascade alone, all five stages, stereo: single precision against the
        double precision it switches to above 48 kHz processing rate.
    */
    void equaliserCascade (benchmark::State& state)
    {
        const auto useDouble = state.range (0) != 0;
        const auto rate = useDouble ? 96000.0 : 48000.0;
        EqualiserCascade cascade;
        cascade.setDoublePrecision (useDouble);

        const auto designAll = [&] (auto zero)
        {
            using T = decltype (zero);
            using Make = juce::dsp::IIR::ArrayCoefficients<T>;
            cascade.setCoefficients (EqualiserCascade::lowCut,   Make::makeHighPass (rate, (T) 30, (T) 0.5));
            cascade.setCoefficients (EqualiserCascade::lowBand,  Make::makePeakFilter (rate, (T) 50, (T) 0.7, (T) 1.6));
            cascade.setCoefficients (EqualiserCascade::midBand,  Make::makePeakFilter (rate, (T) 100, (T) 1.2, (T) 0.7));
            cascade.setCoefficients (EqualiserCascade::highBand, Make::makePeakFilter (rate, (T) 1000, (T) 0.9, (T) 1.3));
            cascade.setCoefficients (EqualiserCascade::airShelf, Make::makeHighShelf (rate, (T) 8000, (T) 0.2, (T) 1.4));
        };

        if (useDouble)
            designAll (0.0);
        else
            designAll (0.0f);

        const auto input = makeInput();
        juce::AudioBuffer<float> buffer (numChannels, blockSize);

        for (auto _ : state)
        {
            buffer.makeCopyOf (input, true);
            cascade.process (buffer.getArrayOfWritePointers(), numChannels, blockSize, { true, true, true, true, true });
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        // Only the time per sample: these rates are not the host's.
        addSampleCounter (state);
    }

    /** The processor's oversampled path with the oversampler as a type parameter: gains, the dry
        copy through its own oversampler, drive after the equaliser, all five filters, a level
        store per sample, down-sampling and the mix, with makeProcessor's settings.
    */
    template <typename Oversampler>
    struct SideBySideChain
    {
        std::unique_ptr<Oversampler> wet, dry;
        EqualiserCascade equaliser;
        EnvelopeFollower left { (float) sampleRate }, right { (float) sampleRate };
        std::atomic<float> levelLeft { 0.0f }, levelRight { 0.0f };
        juce::dsp::Gain<float> inputGain, outputGain, dryGain, wetGain;
        juce::AudioBuffer<float> dryBuffer { numChannels, blockSize };
        const DriveCurve drive { 1.4f, false };

        explicit SideBySideChain (int exponent)
        {
            using Gains = juce::Decibels;

            if constexpr (std::is_same_v<Oversampler, PolyphaseOversampler>)
            {
                wet = std::make_unique<Oversampler> ((size_t) numChannels, (size_t) exponent);
                dry = std::make_unique<Oversampler> ((size_t) numChannels, (size_t) exponent);
            }
            else
            {
                for (auto* o : { &wet, &dry })
                {
                    *o = std::make_unique<Oversampler> ((size_t) numChannels, (size_t) exponent,
                                                        Oversampler::filterHalfBandPolyphaseIIR, true, false);
                    (*o)->setUsingIntegerLatency (true);
                }
            }

            for (auto* o : { wet.get(), dry.get() })
                o->initProcessing ((size_t) blockSize << exponent);

            EqualiserDesign::Values values;
            values.lowCutFrequency = 30.0f;
            values.low  = { 50.0f, 0.7f, Gains::decibelsToGain (4.0f) };
            values.mid  = { 100.0f, 1.2f, Gains::decibelsToGain (-3.0f) };
            values.high = { 1000.0f, 0.9f, Gains::decibelsToGain (2.5f) };
            values.airFrequency = 8000.0f;
            values.airGainFactor = Gains::decibelsToGain (3.0f);
            EqualiserDesign::apply (equaliser, sampleRate * (1 << exponent), values);

            for (auto* g : { &inputGain, &outputGain, &dryGain, &wetGain })
            {
                g->prepare ({ sampleRate, (juce::uint32) blockSize, (juce::uint32) numChannels });
                g->setRampDurationSeconds (0.02);
            }

            inputGain.setGainDecibels (2.0f);
            dryGain.setGainLinear (0.3f);
            wetGain.setGainLinear (0.7f);
        }

        void process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
        {
            using Context = juce::dsp::ProcessContextReplacing<float>;
            juce::ScopedNoDenormals noDenormals;
            auto wetBlock = juce::dsp::AudioBlock<float> (buffer);
            auto dryBlock = juce::dsp::AudioBlock<float> (dryBuffer);

            dryBlock.copyFrom (wetBlock);
            inputGain.process (Context (wetBlock));
            dry->processSamplesUp (dryBlock);
            const auto up = wet->processSamplesUp (wetBlock);

            float* const channels[] = { up.getChannelPointer (0), up.getChannelPointer (1) };
            const auto n = (int) up.getNumSamples();
            equaliser.process (channels, numChannels, n, { true, true, true, true, true });

            for (auto* c : channels)
                drive.process (c, n);

            for (int i = 0; i < n; ++i)
            {
                levelLeft.store (left.process (channels[0][i]));
                levelRight.store (right.process (channels[1][i]));
            }

            wet->processSamplesDown (wetBlock);
            dry->processSamplesDown (dryBlock);
            dryGain.process (Context (dryBlock));
            wetGain.process (Context (wetBlock));
            wetBlock.add (dryBlock);
            outputGain.process (Context (wetBlock));
        }
    };

    /** Whether both oversamplers give the chain the same output bits over a few blocks. */
    bool chainsAgree (int exponent)
    {
        SideBySideChain<juce::dsp::Oversampling<float>> theirs (exponent);
        SideBySideChain<PolyphaseOversampler> ours (exponent);
        const auto input = makeInput();
        juce::MidiBuffer midi;

        for (int block = 0; block < 4; ++block)
        {
            juce::AudioBuffer<float> a (input), b (input);
            theirs.process (a, midi);
            ours.process (b, midi);

            for (int ch = 0; ch < numChannels; ++ch)
                if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * blockSize) != 0)
                    return false;
        }

        return true;
    }

    template <typename Oversampler>
    void chainWith (benchmark::State& state)
    {
        if (! chainsAgree ((int) state.range (0)))
        {
            state.SkipWithError ("the two oversamplers give the chain different output");
            return;
        }

        SideBySideChain<Oversampler> chain ((int) state.range (0));
        run (state, [&] (auto& b, auto& m) { chain.process (b, m); });
    }

    void chainWithJuceOversampler (benchmark::State& state) { chainWith<juce::dsp::Oversampling<float>> (state); }
    void chainWithOurOversampler (benchmark::State& state)  { chainWith<PolyphaseOversampler> (state); }

    /** One oversampler alone: up-sampling and down-sampling a block, stereo. */
    template <typename Oversampler>
    void oversamplerAlone (benchmark::State& state)
    {
        SideBySideChain<Oversampler> chain ((int) state.range (0));
        const auto input = makeInput();
        juce::AudioBuffer<float> buffer (numChannels, blockSize);

        for (auto _ : state)
        {
            buffer.makeCopyOf (input, true);
            auto block = juce::dsp::AudioBlock<float> (buffer);
            chain.wet->processSamplesUp (block);
            chain.wet->processSamplesDown (block);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        addSampleCounter (state);
    }

    void juceOversamplerAlone (benchmark::State& state) { oversamplerAlone<juce::dsp::Oversampling<float>> (state); }
    void ourOversamplerAlone (benchmark::State& state)  { oversamplerAlone<PolyphaseOversampler> (state); }

    void plainReferenceSteady (benchmark::State& state)
    {
        auto p = makeProcessor ((int) state.range (0));
        ReferenceChain reference (p->getValueTreeState(), numChannels);
        reference.prepare (sampleRate, blockSize);
        run (state, [&] (auto& b, auto&) { reference.process (b); });
    }
}

BENCHMARK (processBlockSteady)->ArgName ("os")->DenseRange (0, 3);
BENCHMARK (processBlockEqualiserMoving)->ArgName ("os")->DenseRange (0, 3);
BENCHMARK (plainReferenceSteady)->ArgName ("os")->DenseRange (0, 3);
BENCHMARK (chainWithJuceOversampler)->ArgName ("os")->DenseRange (1, 3);
BENCHMARK (chainWithOurOversampler)->ArgName ("os")->DenseRange (1, 3);
BENCHMARK (juceOversamplerAlone)->ArgName ("os")->DenseRange (1, 3);
BENCHMARK (ourOversamplerAlone)->ArgName ("os")->DenseRange (1, 3);
BENCHMARK (equaliserCascade)->ArgName ("double")->DenseRange (0, 1);

int main (int argc, char** argv)
{
    // The parameter store needs JUCE's message machinery.
    juce::ScopedJuceInitialiser_GUI juce;

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
