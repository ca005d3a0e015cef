#pragma once

#include "engine/processor/GuipluginAudioProcessor.h"

#include <cstdint>
#include <cstring>
#include <memory>

/** Small helpers for driving the processor the way a host does. */
namespace ChainHarness
{
    inline void set (GuipluginAudioProcessor& p, const char* id, float value)
    {
        auto* param = p.getValueTreeState().getParameter (id);
        param->setValueNotifyingHost (param->convertTo0to1 (value));
    }

    /** A processor with the given channel layout (1 or 2), prepared like a host would. */
    inline void prepare (GuipluginAudioProcessor& p, int numChannels, double sampleRate, int blockSize)
    {
        const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        p.setBusesLayout (layout);
        p.setRateAndBufferSizeDetails (sampleRate, blockSize);
        p.prepareToPlay (sampleRate, blockSize);
    }

    inline void process (juce::AudioProcessor& p, juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
    }

    inline std::uint32_t bitsOf (float x)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &x, sizeof bits);
        return bits;
    }

    /** Every stage on: drive, low cut and all four bands moved away from flat. */
    inline void everyStageOn (GuipluginAudioProcessor& p)
    {
        set (p, "dswitcH power", 1.0f);
        set (p, "lcutswitcH power", 1.0f);
        set (p, "knob5", 4.0f);
        set (p, "knob6", -3.0f);
        set (p, "knob7", 2.5f);
        set (p, "knob8", 3.0f);
        set (p, "knob9", 0.7f);
        set (p, "knob10", 1.2f);
        set (p, "knob11", 0.9f);
        set (p, "knob16", 1.4f);
    }
}
