/*
 * Runs GuipluginAudioProcessor in this process to produce the expected output that tests compare
 * the host tool's render against. process gives the processor one input and one output bus of the
 * input's channel count, applies each setting by turning its text into a normalised value, then
 * hands it to Renderer::render with the block sizes and bypass toggles and keeps the latency that
 * render reports. toolArguments and blockArgument turn the same fields into the tool's
 * command-line arguments, so both sides get identical settings and block sequences.
 */
#include "tests/integration/ReferenceRender.h"

#include "engine/processor/GuipluginAudioProcessor.h"
#include "tools/host/Renderer.h"

#include <cmath>

namespace
{
    /** The normalised value the host tool derives from the text, by the same rules. */
    float normalisedFor (juce::RangedAudioParameter& parameter, const juce::String& text)
    {
        const auto steps = parameter.getNumSteps();

        // Discrete parameters with two or more steps are matched against each step's label,
        // ignoring case; with 4 steps the step values are 0, 1/3, 2/3 and 1, so a match at step 2
        // gives 2/3.
        if (parameter.isDiscrete() && steps >= 2)
        {
            for (int i = 0; i < steps; ++i)
                if (parameter.getText ((float) i / (float) (steps - 1), 1024).equalsIgnoreCase (text))
                    return (float) i / (float) (steps - 1);

            // No label matched, so the text is taken as a step number: "2" with 4 steps gives 2/3,
            // and text that is not a number reads as 0.
            return (float) text.getIntValue() / (float) (steps - 1);
        }

        return parameter.getValueForText (text);
    }
}

juce::AudioBuffer<float> ReferenceRender::process (const juce::AudioBuffer<float>& input)
{
    GuipluginAudioProcessor processor;
    const auto numChannels = input.getNumChannels();
    const auto set = juce::AudioChannelSet::canonicalChannelSet (numChannels);

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    // The layout is set before any parameter is touched and before the single render call.
    processor.setBusesLayout (layout);

    for (const auto& [id, text] : settings)
    {
        auto* parameter = processor.getValueTreeState().getParameter (id);
        jassert (parameter != nullptr);
        parameter->setValueNotifyingHost (normalisedFor (*parameter, text));
    }

    // The tool's own render loop, so that both see exactly the same sequence of blocks.
    juce::AudioBuffer<float> output;
    latency = Renderer::render (processor, sampleRate, blockSizes, input, output, bypassToggles).latency;
    return output;
}

juce::StringArray ReferenceRender::toolArguments() const
{
    juce::StringArray arguments;

    for (const auto& [id, text] : settings)
        arguments.addArray ({ "--set", id + "=" + text });

    if (! bypassToggles.empty())
    {
        juce::StringArray positions;

        for (auto position : bypassToggles)
            positions.add (juce::String (position));

        arguments.addArray ({ "--bypass-at", positions.joinIntoString (",") });
    }

    return arguments;
}

juce::String ReferenceRender::blockArgument() const
{
    juce::StringArray sizes;

    for (auto size : blockSizes)
        sizes.add (juce::String (size));

    return sizes.joinIntoString (",");
}

juce::AudioBuffer<float> ReferenceRender::testSignal (int numChannels, int numSamples, double rate)
{
    juce::AudioBuffer<float> signal (numChannels, numSamples);
    // The fixed seed makes every call yield the same noise, so repeated runs write identical input
    // files.
    juce::Random random (42);
    constexpr auto twoPi = juce::MathConstants<double>::twoPi;

    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* samples = signal.getWritePointer (ch);

        for (int i = 0; i < numSamples; ++i)
        {
            const auto t = i / rate;
            // The sweep restarts every quarter second; halfway through, at t = 0.125 s, it is 40
            // times the square root of 500, about 894 Hz.
            const auto sweep = 40.0 * std::pow (500.0, std::fmod (t, 0.25) / 0.25);   // 40 Hz to 20 kHz
            auto x = 0.35 * std::sin (twoPi * (110.0 + 30.0 * ch) * t)
                   + 0.2 * std::sin (twoPi * sweep * t)
                   + 0.1 * (random.nextDouble() * 2.0 - 1.0);

            // Every 4410th sample, sample 0 included, is replaced outright by 0.95 on every
            // channel.
            if (i % 4410 == 0)
                x = 0.95;   // a click

            samples[i] = (float) x;
        }
    }

    return signal;
}
